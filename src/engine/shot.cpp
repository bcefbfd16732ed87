// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/shot.h"

#include <algorithm>
#include <cmath>

#include "engine/estimate.h"
#include "engine/tablerows.h"

namespace engine {

namespace {

// The custom model without a coefficient of its own takes the sectional
// density from weight and diameter.
bool DensityFromDiameter(const Shot& shot)
{
    // The negated comparison makes 0, a negative value and NaN all count as no coefficient. A
    // coefficient above 0 wins over the diameter, which then plays no part in the density.
    return shot.load.model == ShotModel::Custom && !(shot.load.coefficient > 0) && shot.load.diameterInch > 0;
}

bool Banded(const Shot& shot)
{
    // Bands left in a Siacci or custom shot are ignored, so such a shot still needs a coefficient
    // or, for custom, a diameter.
    return (shot.load.model == ShotModel::G1 || shot.load.model == ShotModel::G7) && !shot.load.bands.empty();
}

ShotFault Fault(ShotInput input, bool en, const char* english, const char* german)
{
    return ShotFault{input, en ? english : german};
}

// The rifle as it was zeroed: the engine's own limits; the zero's air and
// powder are the solver's to judge (no valid air, no velocity).
std::optional<ShotFault> ValidateAsZeroed(const Shot& shot)
{
    const bool en = shot.output.english;
    const ZeroingInputs& z = shot.asZeroed;
    if (!ZeroOffsetWithinLimits(z))
        return Fault(ShotInput::ZeroOffset, en, "The zero offset must lie within 40 inch (101.6 cm) up, down and to each side.",
                     "Die Treffpunktlage beim Einschießen muss innerhalb von 101,6 cm (40 Zoll) nach jeder Seite liegen.");
    if (!CantWithinLimits(z))
        return Fault(ShotInput::Cant, en, "The cant must lie from -45 to 45 degrees.",
                     "Die Verkantung muss zwischen -45 und 45 Grad liegen.");
    // ValidateShot has already refused a twist without length or diameter when it calls this, so
    // on that path only a jump with twist 0 fails here. The test still names all three values so
    // that it holds on its own.
    if (z.aerodynamicJump && !(shot.rifle.twistInch != 0 && shot.load.lengthInch > 0 && shot.load.diameterInch > 0))
        return Fault(ShotInput::AerodynamicJump, en, "The aerodynamic jump needs twist, bullet length and diameter.",
                     "Der aerodynamische Sprung braucht Drall, Geschosslänge und Durchmesser.");
    return std::nullopt;
}

} // namespace

// Custom counts as point mass too; only the closed-form table stays outside the twist, zeroing and
// hit rules.
bool PointMass(const Shot& shot) { return shot.load.model != ShotModel::Siacci; }

DragModel ShotDragModel(ShotModel model)
{
    // Siacci also falls through to G1, but RunShot has returned with its own table before this
    // mapping is needed.
    return model == ShotModel::G7 ? DragModel::G7 : model == ShotModel::Custom ? DragModel::Custom : DragModel::G1;
}

// Stops at the first fault, so the order of the checks decides which message the user sees. The
// tests are written as !(x > 0) because NaN fails every comparison and would slip past x <= 0;
// isfinite then catches infinity.
std::optional<ShotFault> ValidateShot(const Shot& shot)
{
    const bool en = shot.output.english;
    const ShotLoad& l = shot.load;
    const ShotRanges& r = shot.ranges;
    // What no front end lets through, for the callers of the engine alone.
    if (!(l.weightGrains > 0) || !std::isfinite(l.weightGrains))
        return Fault(ShotInput::Weight, en, "The bullet weight must be greater than 0.",
                     "Das Geschossgewicht muss größer als 0 sein.");
    if (!(l.velocityFps > 0) || !std::isfinite(l.velocityFps))
        return Fault(ShotInput::Velocity, en, "V0 must be greater than 0.", "V0 muss größer als 0 sein.");
    if (!(r.stepM > 0) || !std::isfinite(r.stepM))
        return Fault(ShotInput::Step, en, "The step must be greater than 0.", "Der Schritt muss größer als 0 sein.");
    if (!std::isfinite(r.startM) || !std::isfinite(r.endM) || !(r.startM >= 0))
        return Fault(ShotInput::Start, en, "The range start must be 0 or more.", "Der Anfang muss 0 oder mehr sein.");
    if (!(shot.zero.rangeM > 0) || !std::isfinite(shot.zero.rangeM))
        return Fault(ShotInput::ZeroRange, en, "The zeroing range must be greater than 0.",
                     "Die Fleckschussentfernung muss größer als 0 sein.");

    if (l.model == ShotModel::Custom && l.dragCurve.empty())
        return Fault(ShotInput::DragCurve, en, "The model of its own needs a drag curve file (Mach,Cd lines).",
                     "Das eigene Modell braucht eine Datei mit der Widerstandskurve (Zeilen Mach,Cd).");
    // Three sources can supply the coefficient: bands, weight with diameter, or the field itself.
    // A G7 shot with one band and coefficient 0 passes, while a G1 shot with only a diameter does
    // not.
    if (!Banded(shot) && !DensityFromDiameter(shot) && !(l.coefficient > 0)) {
        if (l.model == ShotModel::G7)
            return Fault(ShotInput::Coefficient, en, "The G7 coefficient is missing.", "Der G7-Koeffizient fehlt.");
        if (l.model == ShotModel::Custom)
            return Fault(ShotInput::Coefficient, en,
                         "The sectional density (lb/in^2) is missing: in the G1 field, or a diameter.",
                         "Die Querschnittsbelastung (lb/in^2) fehlt: im Feld G1, oder ein Durchmesser.");
        return Fault(ShotInput::Coefficient, en, "The ballistic coefficient is missing.", "Der ball. Koeffizient fehlt.");
    }
    // Equal ends are refused as well: 100 to 100 fails, 0 to 100 passes.
    if (!(r.endM > r.startM))
        return Fault(ShotInput::End, en, "The range end must be greater than the start.",
                     "Das Ende muss größer als der Anfang sein.");
    // Spin drift needs all three.
    if (PointMass(shot) && shot.rifle.twistInch != 0) {
        if (!(l.lengthInch > 0))
            return Fault(ShotInput::Length, en, "A twist needs the bullet length (above 0 to 4 inch).",
                         "Zum Drall fehlt die Geschosslänge (über 0 bis 4 Zoll).");
        if (!(l.diameterInch > 0))
            return Fault(ShotInput::Diameter, en, "A twist needs the bullet diameter (above 0 to 100 inch).",
                         "Zum Drall fehlt der Durchmesser (über 0 bis 100 mm).");
    }
    // The zeroing comes last, after the twist checks it builds on, and a Siacci shot skips it
    // because FillSiacciState does not pass it on.
    if (PointMass(shot)) {
        if (auto fault = ValidateAsZeroed(shot))
            return fault;
    }
    return std::nullopt;
}

// Expects a shot that ValidateShot has passed and checks nothing again. The coefficient is set
// first from the load and may then be overwritten by the bands or by the sectional density; those
// two cannot both apply, since bands need G1 or G7 and the density needs custom.
PointMassInputs BuildPointMassInputs(const Shot& shot)
{
    const ShotLoad& l = shot.load;
    PointMassInputs p;
    p.model = ShotDragModel(l.model);
    p.muzzleVelocityFps = l.velocityFps;
    p.ballisticCoefficient = l.coefficient;
    // One band is a plain coefficient; two or more replace it, the muzzle's
    // band standing for it.
    if (Banded(shot)) {
        if (l.bands.size() == 1)
            p.ballisticCoefficient = l.bands.front().coefficient;
        else {
            p.bands = l.bands;
            p.ballisticCoefficient = BandCoefficient(l.bands, l.velocityFps);
        }
    }
    if (l.model == ShotModel::Custom)
        p.dragCurve = l.dragCurve;
    // For example, 168 grains at 0.308 inch give 168 / 7000 / 0.308², about 0.253 lb/in^2.
    if (DensityFromDiameter(shot))
        p.ballisticCoefficient = SectionalDensity(l.weightGrains, l.diameterInch);
    p.bulletWeightGrains = l.weightGrains;
    p.sightHeightInch = shot.rifle.sightHeightInch;
    p.zeroRangeM = shot.zero.rangeM;
    p.rangeStartM = shot.ranges.startM;
    p.rangeEndM = shot.ranges.endM;
    p.rangeStepM = shot.ranges.stepM;
    const ShotAir& a = shot.air;
    p.temperatureF = a.temperatureF;
    p.humidityPercent = a.humidityPercent;
    p.elevationFt = a.altitudeFt;
    p.pressureHpa = a.pressureHpa;
    p.wind = shot.wind.wind;
    p.windZones = shot.wind.zones;
    p.diameterCm = shot.output.penetrationDiameterCm;
    LongRangeInputs& lr = p.longRange;
    lr.lookAngleDeg = shot.longRange.lookAngleDeg;
    // Without a twist the length and diameter are held back too, so values entered for other
    // purposes cannot bring in spin drift.
    if (shot.rifle.twistInch != 0) {
        lr.twistInchPerTurn = shot.rifle.twistInch;
        lr.bulletLengthInch = l.lengthInch;
        lr.bulletDiameterInch = l.diameterInch;
    }
    // This asks whether a latitude was given, not whether it is nonzero, so 0 (the equator) still
    // counts. An azimuth alone is dropped.
    if (shot.longRange.latitudeDeg) {
        lr.latitudeDeg = shot.longRange.latitudeDeg;
        lr.azimuthDeg = shot.longRange.azimuthDeg;
    }
    lr.powderSensitivityPercent = a.powderSensitivityPercent;
    lr.powderTemperatureF = a.powderTemperatureF;
    lr.velocityTemperatureF = a.velocityTemperatureF;
    // Long tables go on further below the line of sight.
    p.farBelowSightM = std::max(100.0, shot.ranges.endM / 3);
    p.zeroing = shot.asZeroed;
    return p;
}

// Station pressure, powder, bands, twist, look angle and zeroing conditions have no counterpart
// here, so they do not affect the Siacci table. The wind is not stored either; RunShot hands it to
// SiacciTableRows afterwards.
void FillSiacciState(const Shot& shot, State& s)
{
    const bool en = shot.output.english;
    s.IsEnglish = en;
    SetOutputFactors(s, en);
    s.DecimalSeparator = shot.output.decimalSeparator;
    s.BulletWeightGrains = shot.load.weightGrains;
    s.MuzzleVelocityFps = shot.load.velocityFps;
    s.BallisticCoefficient = shot.load.coefficient;
    s.SightHeightInch = shot.rifle.sightHeightInch;
    s.ZeroRangeM = shot.zero.rangeM;
    s.RangeStartM = shot.ranges.startM;
    s.RangeEndM = shot.ranges.endM;
    s.RangeStepM = shot.ranges.stepM;
    s.TemperatureF = shot.air.temperatureF;
    s.HumidityPercent = shot.air.humidityPercent;
    s.ElevationFt = shot.air.altitudeFt;
}

// RunShot dereferences the target on the strength of this test, so the has_value check must stay
// part of it.
bool HitColumn(const Shot& shot) { return PointMass(shot) && shot.spread.target.has_value(); }

// Each stage that fails returns early with rows empty, so a caller looks at fault, then
// adjustError, then the status of the solver that ran. A fault leaves s untouched.
ShotRun RunShot(const Shot& shot, State& s, const std::function<std::string(PointMassInputs&, State&)>& beforeSolve)
{
    ShotRun run;
    run.fault = ValidateShot(shot);
    if (run.fault)
        return run;
    // This branch returns before beforeSolve is looked at, so the callback never runs for a Siacci
    // shot.
    if (!PointMass(shot)) {
        FillSiacciState(shot, s);
        run.siacci = ComputeTableWithinDragTable(s);
        if (run.siacci.status == TrajectoryStatus::Ok)
            run.rows = SiacciTableRows(s, shot.wind.wind);
        return run;
    }
    run.inputs = BuildPointMassInputs(shot);
    // An empty std::function throws when called, hence the test. The callback works on run.inputs
    // itself, and what it changes goes to the solver without another validation.
    if (beforeSolve) {
        run.adjustError = beforeSolve(run.inputs, s);
        if (!run.adjustError.empty())
            return run;
    }
    run.pointMass = SolvePointMass(run.inputs);
    if (run.pointMass.status != PointMassStatus::Ok)
        return run;
    // The probabilities use run.inputs, not the shot, so they match the trajectory as flown,
    // including changes made by beforeSolve.
    if (HitColumn(shot)) {
        run.hasHit = true;
        run.hit = HitProbabilities(run.inputs, run.pointMass, shot.spread.sd, *shot.spread.target);
    }
    // Copied so that callers can read run.rows for either model, while pointMass keeps its own
    // full result.
    run.rows = run.pointMass.rows;
    return run;
}

} // namespace engine
