// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/compute.h"

#include <cmath>
#include <functional>

#include "cli/hunting.h"
#include "engine/estimate.h"
#include "engine/hitprobability.h"
#include "engine/numtext.h"
#include "engine/pointmass.h"
#include "engine/tablerows.h"
#include "engine/trajectory.h"
#include "engine/truing.h"
#include "engine/units.h"

namespace cli {

namespace {

// Solves for the velocity or coefficient that gives the observed correction
// and puts it into the state and the inputs, so the table uses it. The
// message naming the bracket when none in it does.
std::string TrueTable(const Options& o, engine::State& s, engine::PointMassInputs& in, Computed& computed) {
    // Both refusals return before any of the assignments further down, so a failed truing puts no
    // new velocity or coefficient into the state or the inputs.
    const bool velocity = o.trueFor == engine::TrueFor::Velocity;
    const engine::TruingResult t =
        engine::TrueToCorrection(in, o.trueFor, o.trueAtRangeM, o.trueAtCorrection, o.corrections);
    // Tested before the general case, which would otherwise claim that no value in the bracket
    // fits.
    if (t.status == engine::TruingStatus::TooInsensitive)
        return engine::TruingRefusal(t, o.trueFor, o.trueAtRangeM, o.corrections, o.yards);
    if (t.status != engine::TruingStatus::Ok) {
        // In the units the options were typed in.
        const double perFps = velocity ? (o.feetPerSecond ? 1 : 1 / engine::kFeetPerMetre) : 1;
        // The solver's velocity limits are in ft/s, so for input in m/s a limit of 2800 is printed
        // as about 853.4. A coefficient has no unit and keeps the factor 1.
        const std::string vu = velocity ? (o.feetPerSecond ? " ft/s" : " m/s") : "";
        // Converting metres back to yards can leave a tiny remainder, so the message treats a
        // range within 1e-9 of a whole number as whole and prints it without decimals.
        const double range = o.yards ? o.trueAtRangeM / engine::kMetresPerYard : o.trueAtRangeM;
        const char* pattern = velocity ? "###0.0#" : "0.000#";
        return "--true-at: no " + std::string(velocity ? "muzzle velocity" : "ballistic coefficient") + " from " +
               engine::PatternText(t.low * perFps, pattern, '.') + " to " +
               engine::PatternText(t.high * perFps, pattern, '.') + vu + " gives " +
               engine::PatternText(o.trueAtCorrection, "###0.0##", '.') +
               (o.corrections == engine::CorrectionUnit::Mil ? " mil" : " MOA") + " at " +
               engine::PatternText(range, std::abs(range - std::round(range)) < 1e-9 ? "###0" : "###0.0#", '.') +
               (o.yards ? " yd" : " m");
    }
    if (velocity) {
        // The typed value has to be saved before it is overwritten. Both the given and the trued
        // velocity are kept in m/s, although the solver works in ft/s.
        computed.givenValue = s.MuzzleVelocityMs;
        in.muzzleVelocityFps = t.value;
        s.MuzzleVelocityFps = t.value;
        s.MuzzleVelocityMs = t.value / engine::kFeetPerMetre;
        // Three velocity fields must move together. A trued 2800 ft/s becomes about 853.44 m/s,
        // and this constant turns that into about 2800.14, slightly off MuzzleVelocityFps.
        s.MainVelocityFps = s.MuzzleVelocityMs * 3.281; // the main window's own constant
        // Comes after the velocity fields, so that the recalculation starts from the trued values.
        engine::Recalc(s);
        computed.truedValue = s.MuzzleVelocityMs;
    } else {
        // As with the velocity, the given value is saved first; the inputs and the state then get
        // the same coefficient, so the run and the texts made from the state agree.
        computed.givenValue = s.BallisticCoefficient;
        in.ballisticCoefficient = t.value;
        s.BallisticCoefficient = t.value;
        computed.truedValue = t.value;
    }
    // An empty text means success; ComputeTable treats a text that is not empty as a refusal.
    return {};
}

// The command line's own words for an input the shot's check refuses; the
// options' parsing names these first, so they are a last guard.
std::string FaultText(const engine::ShotFault& f, const Options& o) {
    using engine::ShotInput;
    // An input without a case of its own leaves the switch and gets the fault's own message.
    switch (f.input) {
    case ShotInput::DragCurve: return "--model custom needs --drag-table FILE (Mach,Cd lines)";
    case ShotInput::Coefficient:
        return o.model == Model::Custom ? "--model custom needs --bc (the sectional density, lb/in^2) or --diameter to compute it"
                                        : "--bc is required (greater than 0)";
    case ShotInput::Length: return "--length is required with --twist (above 0 to 4 inch)";
    case ShotInput::Diameter: return "--diameter is required with --twist (above 0 to 100)";
    case ShotInput::End: return "--end: must be above --start";
    case ShotInput::Weight: return "--weight: must be greater than 0";
    case ShotInput::Velocity: return "--velocity: must be greater than 0";
    case ShotInput::ZeroRange: return "--zero: must be greater than 0";
    case ShotInput::Start: return "--start: must be 0 or more";
    case ShotInput::Step: return "--step: must be greater than 0";
    // The rifle as it was zeroed.
    case ShotInput::ZeroOffset: return "--zero-offset: outside the limits (-100 to 100 cm, -40 to 40 inch with --lang en)";
    case ShotInput::Cant: return "--cant: outside the limits (-45 to 45 degrees)";
    case ShotInput::AerodynamicJump: return "--twist is required with --aerodynamic-jump on (4 to 40 inch per turn)";
    }
    return f.message;
}

} // namespace

// Only gathers values and does not judge them; ComputeTable hands the shot to RunShot and words a
// reported fault with FaultText. The options are left unchanged.
engine::Shot ShotFromOptions(const Options& o) {
    const engine::State& s = o.state;
    const engine::LongRangeInputs& lr = o.longRange;
    engine::Shot shot;
    engine::ShotLoad& l = shot.load;
    // Whatever is not G7, G1 or Custom ends up as Siacci, so a new model needs its own branch
    // here.
    l.model = o.model == Model::G7       ? engine::ShotModel::G7
            : o.model == Model::G1       ? engine::ShotModel::G1
            : o.model == Model::Custom ? engine::ShotModel::Custom
                                       : engine::ShotModel::Siacci;
    l.weightGrains = s.BulletWeightGrains;
    l.velocityFps = s.MuzzleVelocityFps;
    // The parsing leaves the coefficient of the bands' muzzle velocity, or
    // the sectional density from --diameter, here.
    l.coefficient = s.BallisticCoefficient;
    l.bands = o.bands;
    l.dragCurve = o.dragCurve;
    // The diameter as typed comes with a twist; without one the state's
    // (single precision) describes the bullet, and only the penetration
    // column, which takes the state's own, uses a diameter.
    l.diameterInch = o.twistGiven ? lr.bulletDiameterInch : s.DiameterMm / engine::kMmPerInch;
    l.lengthInch = lr.bulletLengthInch;
    // Units are mixed on purpose of the fields' names: sight height and twist are in inches, the
    // zero and the table's ranges in metres.
    shot.rifle.sightHeightInch = s.SightHeightInch;
    shot.rifle.twistInch = lr.twistInchPerTurn;
    shot.zero.rangeM = s.ZeroRangeM;
    shot.ranges = {s.RangeStartM, s.RangeEndM, s.RangeStepM};
    engine::ShotAir& a = shot.air;
    a.temperatureF = s.TemperatureF;
    a.humidityPercent = s.HumidityPercent;
    a.altitudeFt = s.ElevationFt;
    // May be absent. ComputeTable then reports the standard pressure for the altitude instead.
    a.pressureHpa = o.pressureHpa;
    a.powderTemperatureF = lr.powderTemperatureF;
    a.velocityTemperatureF = lr.velocityTemperatureF;
    a.powderSensitivityPercent = lr.powderSensitivityPercent;
    shot.wind.wind = o.wind;
    shot.wind.zones = o.windZones;
    shot.longRange.lookAngleDeg = lr.lookAngleDeg;
    shot.longRange.latitudeDeg = lr.latitudeDeg;
    shot.longRange.azimuthDeg = lr.azimuthDeg;
    shot.spread.sd = o.spread;
    // Without a target the shot keeps its default one; the spread is passed on either way.
    if (o.hasTarget) shot.spread.target = o.target;
    engine::ShotOutput& out = shot.output;
    out.english = s.IsEnglish;
    out.yards = o.yards;
    out.corrections = o.corrections;
    out.decimalSeparator = s.DecimalSeparator;
    out.penetrationDiameterCm = engine::PenetrationDiameterCm(s);
    shot.asZeroed = o.asZeroed;
    shot.hunting = o.hunting;
    return shot;
}

namespace {

// The result counts as failed until the last lines set ok, so each early return is a failure. By
// then c may already hold part of the run and must not be used as a table.
RunStatus ComputeTable(Options& o, Computed& c) {
    RunStatus st;
    engine::State& s = o.state;
    engine::Shot shot = ShotFromOptions(o);
    // Has to come before RunShot, so that the table is flown at the zero the search settled on.
    ApplyPointBlank(o, shot, s, c);
    std::function<std::string(engine::PointMassInputs&, engine::State&)> truing;
    // Without truing the function stays empty. It captures o and c by reference, which is enough
    // because it is used only while this call runs.
    if (o.hasTruing)
        truing = [&o, &c](engine::PointMassInputs& in, engine::State& state) { return TrueTable(o, state, in, c); };
    engine::ShotRun run = engine::RunShot(shot, s, truing);
    if (run.fault) {
        st.error = FaultText(*run.fault, o);
        st.usageError = true;
        return st;
    }
    if (!run.adjustError.empty()) {
        // The options ask for a truing that has no solution, hence a usage error just like a
        // refused input.
        st.error = run.adjustError;
        st.usageError = true;
        return st;
    }
    // The run keeps a separate outcome for each kind of model, and only the matching one is read.
    // A Siacci table leaves the stability, air and hit values in c as they were.
    if (o.model == Model::Siacci) {
        const engine::TrajectoryOutcome& outcome = run.siacci;
        if (outcome.status != engine::TrajectoryStatus::Ok) {
            st.error = engine::StatusMessage(outcome, s.IsEnglish);
            // The options ask for a table the drag table cannot give.
            st.usageError = outcome.status == engine::TrajectoryStatus::ZeroBelowDragTable ||
                            outcome.status == engine::TrajectoryStatus::StartBelowDragTable;
            return st;
        }
        // Leaving the drag table does not discard the rows; the user gets them with a warning.
        if (outcome.outsideDragTable || outcome.endsBelowDragTable)
            st.warnings.push_back(engine::StatusMessage(outcome, s.IsEnglish));
        c.rows = std::move(run.rows);
    } else {
        engine::PointMassResult& result = run.pointMass;
        // The inputs as they were run, so the pressure and zero conditions below belong to this
        // flight.
        const engine::PointMassInputs& in = run.inputs;
        if (result.status != engine::PointMassStatus::Ok) {
            // Unlike the refusals above, this failure is not marked as a usage error.
            st.error = engine::PointMassMessage(result, s.IsEnglish);
            return st;
        }
        // A flight that ended early still gives a table, so this is a warning; rowsEnd below
        // records the reason as well.
        if (result.end != engine::RowsEnd::Complete) st.warnings.push_back(engine::PointMassMessage(result, s.IsEnglish));
        if (std::string w = engine::StabilityWarning(result.stabilityFactor, s.IsEnglish); !w.empty())
            st.warnings.push_back(std::move(w));
        // Needs the result whole, so it stays ahead of the line that moves the effects out.
        engine::StorePointMassInState(result, s);
        c.muzzleVelocityUsedFps = result.muzzleVelocityUsedFps;
        c.stabilityFactor = result.stabilityFactor;
        c.effects = std::move(result.effects);
        c.airDensityKgM3 = result.airDensityKgM3;
        c.speedOfSoundMs = result.speedOfSoundMs;
        c.pressureHpa = in.pressureHpa ? *in.pressureHpa : engine::StandardPressureHpa(in.elevationFt);
        c.zeroDiffers = result.zeroDiffers;
        c.zeroConditions = engine::ResolveZeroConditions(in);
        c.zeroAirDensityKgM3 = result.zeroAirDensityKgM3;
        c.zeroMuzzleVelocityFps = result.zeroMuzzleVelocityFps;
        c.aerodynamicJumpMoa = result.aerodynamicJumpMoa;
        // Fixed English words whatever the language; any ending other than these two is given as
        // complete.
        c.rowsEnd = result.end == engine::RowsEnd::BulletStopped ? "stopped"
                  : result.end == engine::RowsEnd::FarBelowSight ? "far below sight" : "complete";
        if (run.hasHit) {
            // The table itself has succeeded here, but a spread that cannot be flown still fails
            // the whole run rather than dropping the hit column quietly.
            if (run.hit.status != engine::PointMassStatus::Ok) {
                st.error = s.IsEnglish ? "The spread given makes a flight impossible; no hit column."
                                       : "Mit der angegebenen Streuung ist kein Flug möglich; keine Trefferspalte.";
                return st;
            }
            c.hit = run.hit.rows;
        }
        c.rows = std::move(run.rows);
    }
    // Placed after both branches because it works on c, which has its rows only now.
    JudgeHunting(o, shot, s, c);
    st.ok = true;
    return st;
}

} // namespace

// Changes o.state, and truing or a point-blank zero can replace typed values there. A caller that
// needs the options again passes a copy, as DopeRun does.
RunStatus Compute(Options& o, Computed& c) {
    RunStatus st = ComputeTable(o, c);
    // Without a point-blank zero the table at the zero it kept may not fly
    // either; the search's reason is the one to give.
    if (!st.ok && c.pointBlank && c.pointBlank->status != engine::PointBlankStatus::Ok) {
        // Replaces the flight's error. If the search failed but the table flies, this is skipped
        // and the run stays ok.
        st.error = engine::PointBlankFailure(*c.pointBlank, o.state.IsEnglish, '.');
        // Set here because the flight's own failure may not have been marked as a usage error.
        st.usageError = true;
    }
    return st;
}

} // namespace cli
