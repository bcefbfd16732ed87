// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/trajectory.h"
#include "engine/numtext.h"
#include "engine/units.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

namespace engine {

namespace {


bool AllFinite(std::initializer_list<double> values) {
    for (double v : values) {
        if (!std::isfinite(v)) return false;
    }
    return true;
}

// Diameter in cm for the penetration formula; 0 means "no penetration".
double DiameterCm(const State& s) {
    const double d = s.BulletDiameter;
    if (s.DiameterUnit == "mm") return d / 10;
    if (s.DiameterUnit == "zoll") return d * 2.54;
    return 0;
}

// Krupp's armour formula, energy converted to joule, diameter in cm (given
// as its fifth power, the same for every row), result mm.
double PenetrationMm(double energyFtLb, double diameterCmPow5) {
    const double e = energyFtLb > 0 ? energyFtLb * 1.3558 : 0;
    return 0.0194 * std::sqrt(std::sqrt(e * e * e / diameterCmPow5));
}

} // namespace

TrajectorySetup MakeSetup(const State& s) {
    TrajectorySetup t;
    t.climate = ClimateFactors(s.TemperatureF, s.ElevationFt, s.HumidityPercent);
    t.pseudoVelocity = s.MuzzleVelocityFps / t.climate.theta;
    const DragBand& band = BandByVelocity(t.pseudoVelocity);
    t.s0 = SpaceFunction(band, t.pseudoVelocity);
    t.t0 = TimeFunction(band, t.pseudoVelocity);
    t.muzzleVelocityFps = s.MuzzleVelocityFps;
    t.coefficient = s.BallisticCoefficient;
    t.weightGrains = s.BulletWeightGrains;
    t.sightHeightInch = s.SightHeightInch;
    t.outsideDragTable = !(t.pseudoVelocity >= kTableLowestVelocity &&
                           t.pseudoVelocity <= kTableHighestVelocity);
    return t;
}

TrajectoryPoint PointAt(const TrajectorySetup& setup, double rangeFt) {
    const Climate& c = setup.climate;
    const double s = setup.s0 + c.rho * rangeFt / setup.coefficient;
    const DragBand& band = BandBySpace(s);
    const double u = VelocityFromSpace(band, s);

    TrajectoryPoint p;
    // Not "!(s <= ...)": a NaN is found by the finite checks, not here.
    p.belowDragTable = s > kG1Bands.front().sUpTo;
    p.outsideDragTable = setup.outsideDragTable || p.belowDragTable;
    p.velocityFps = u * c.theta;
    p.energyFtLb = p.velocityFps * p.velocityFps * setup.weightGrains / 450400;
    // Half the gravity, reduced as the bullet slows down: 16.08 ft/s^2 at
    // v = V0, in powers of (v / V0 - 0.65).
    const double dr = p.velocityFps / setup.muzzleVelocityFps - 0.65;
    const double dropFactor = 14.0069 + 6.59285 * dr - 1.94051 * dr * dr;
    p.timeS = setup.coefficient / (c.rho * c.theta) * (TimeFunction(band, u) - setup.t0);
    p.dropInch = 12 * dropFactor * p.timeS * p.timeS;
    // Elevation in the program's minute: inches per hundred yards.
    p.elevationMoa = rangeFt == 0 ? 0 : (p.dropInch + setup.sightHeightInch) / (rangeFt / 300);
    return p;
}

HeightMarks MarkHeights(const std::vector<double>& heights, int count, HeightMarks marks) {
    const auto n = std::min(heights.size(), static_cast<std::size_t>(std::max(count, 0)));
    for (std::size_t i = 1; i < n; ++i) {
        const double h = heights[i];
        const double before = heights[i - 1];
        // Only a rise moves the highest point: of two equal rows at the top
        // the first stays, as the report names its range.
        if (h > before) {
            marks.maxHeightInch = h;
            marks.maxHeightRow = static_cast<int>(i);
        }
        if (h < before) marks.lowHeightInch = h;
    }
    return marks;
}

namespace {

TrajectoryOutcome Compute(State& s, bool withinDragTable) {
    TrajectoryOutcome out;
    auto fail = [&out](TrajectoryStatus status) {
        out.status = status;
        out.outsideDragTable = false;
        out.muzzleOutsideDragTable = false;
        return out;
    };

    if (!AllFinite({s.BulletWeightGrains, s.MuzzleVelocityFps, s.BallisticCoefficient,
                    s.SightHeightInch, s.ZeroRangeM, s.RangeStartM, s.RangeEndM, s.RangeStepM,
                    s.TemperatureF, s.ElevationFt, s.HumidityPercent,
                    static_cast<double>(s.BulletDiameter), s.MuzzleEnergyJ}))
        return fail(TrajectoryStatus::NotFinite);
    if (!(s.BallisticCoefficient > 0)) return fail(TrajectoryStatus::CoefficientNotPositive);
    if (!(s.MuzzleVelocityFps > 0)) return fail(TrajectoryStatus::VelocityNotPositive);
    if (!(s.BulletWeightGrains <= kMaxBulletWeightGrains)) return fail(TrajectoryStatus::WeightTooHigh);
    if (!(s.RangeStepM > 0)) return fail(TrajectoryStatus::StepNotPositive);
    if (s.RangeEndM < s.RangeStartM) return fail(TrajectoryStatus::EndBeforeStart);
    // In the unit the fields take it in, converted as they convert it, so
    // that 100 cm is the limit in German as 40 inch is in English.
    const double maxSightInch = s.IsEnglish ? kMaxSightHeightInch : kMaxSightHeightCm / kCmPerInch;
    if (!(s.SightHeightInch >= 0 && s.SightHeightInch <= maxSightInch))
        return fail(TrajectoryStatus::SightHeightOutOfRange);

    const double startFt = s.RangeStartM * kFeetPerMetre;
    const double lastFt = s.RangeEndM * kFeetPerMetre + 1; // one foot of tolerance
    const double stepFt = s.RangeStepM * kFeetPerMetre;
    const double span = (lastFt - startFt) / stepFt;
    if (!(span < 10.0 * kMaxTableRows)) return fail(TrajectoryStatus::TooManyRows);
    // A step whose feet overflow would give rows of NaN (0 * inf); an
    // overflowing end is too many rows above.
    if (!AllFinite({startFt, lastFt, stepFt})) return fail(TrajectoryStatus::NotFinite);
    // Count the rows exactly as the loop below will produce them.
    auto rangeOf = [&](int i) { return startFt + static_cast<double>(i) * stepFt; };
    int last = static_cast<int>(std::floor(span));
    while (last > 0 && rangeOf(last) > lastFt) --last;
    // Bounded: where a step is lost in rounding (a step of 1e-10 m at 1e20 m)
    // every next range equals the last and the count would never end.
    while (last < kMaxTableRows && rangeOf(last + 1) <= lastFt) ++last;
    const int rowCount = last + 1; // the first row is always computed
    if (rowCount > kMaxTableRows) return fail(TrajectoryStatus::TooManyRows);

    const TrajectorySetup setup = MakeSetup(s);
    if (!(setup.climate.theta > 0) || !(setup.climate.rho > 0))
        return fail(TrajectoryStatus::ClimateOutOfRange);

    // Bound N counted in metres, as the table has always been sized; the rows
    // counted in feet never need more than N + 1 elements.
    const double bound = std::floor((s.RangeEndM - s.RangeStartM + 1) / s.RangeStepM);
    if (!(bound <= 10.0 * kMaxTableRows)) return fail(TrajectoryStatus::TooManyRows);
    const int n = static_cast<int>(bound);

    // Work on a fresh result so that a failure leaves the caller's state alone.
    TrajectoryArrays rows;
    const std::size_t size = static_cast<std::size_t>(std::max(n, rowCount - 1)) + 1;
    for (std::vector<double>* a : {&rows.RangeFt, &rows.VelocityFps, &rows.EnergyFtLb,
                                   &rows.ElevationMoa, &rows.DropInch, &rows.HeightOverSightInch,
                                   &rows.DepartureLineCm, &rows.PenetrationMm, &rows.TimeS,
                                   &rows.ElevationDiffMoa})
        a->assign(size, 0.0);

    const TrajectoryPoint zero = PointAt(setup, kFeetPerMetre * s.ZeroRangeM);
    if (withinDragTable && zero.belowDragTable) return fail(TrajectoryStatus::ZeroBelowDragTable);
    const double ez = zero.elevationMoa;
    bool outside = zero.outsideDragTable;

    const double diameterCm = DiameterCm(s);
    rows.HasPenetration = s.MuzzleEnergyJ > 0 && diameterCm > 0;
    const double diameterPow5 = std::pow(diameterCm, 5);

    constexpr double kRadPerMoa = (1.0 / 60) * (3.141593 / 180);

    auto rowsToCompute = static_cast<std::size_t>(rowCount);
    bool endsBelow = false;
    for (std::size_t i = 0; i < rowsToCompute; ++i) {
        const double x = rangeOf(static_cast<int>(i)); // from i, not accumulated
        const TrajectoryPoint p = PointAt(setup, x);
        if (withinDragTable && p.belowDragTable) {
            if (i == 0) return fail(TrajectoryStatus::StartBelowDragTable);
            endsBelow = true;
            rowsToCompute = i;
            break;
        }
        outside = outside || p.outsideDragTable;

        rows.RangeFt[i] = x;
        rows.VelocityFps[i] = p.velocityFps;
        rows.ElevationMoa[i] = p.elevationMoa;
        rows.EnergyFtLb[i] = p.energyFtLb;
        rows.DropInch[i] = p.dropInch;
        rows.TimeS[i] = p.timeS;
        if (x == 0) {
            // The bullet leaves the muzzle one sight height below the line of sight.
            rows.ElevationDiffMoa[i] = 0;
            rows.HeightOverSightInch[i] = -s.SightHeightInch;
        } else {
            rows.ElevationDiffMoa[i] = p.elevationMoa - ez;
            // (ez - elevation) rather than -(elevation - ez): same value, but
            // the zero range comes out as 0 and not as -0.
            rows.HeightOverSightInch[i] = (ez - p.elevationMoa) * (x / 3) / 100;
        }
        rows.DepartureLineCm[i] = (x / kFeetPerMetre) * std::tan(p.elevationMoa * kRadPerMoa) * 100;
        if (rows.HasPenetration) rows.PenetrationMm[i] = PenetrationMm(p.energyFtLb, diameterPow5);
    }
    int tableRowCount = n;
    if (endsBelow) {
        // The arrays and the count as for a table whose last range is the
        // last row made, so that drawings and reports end with the rows.
        for (std::vector<double>* a : {&rows.RangeFt, &rows.VelocityFps, &rows.EnergyFtLb,
                                       &rows.ElevationMoa, &rows.DropInch, &rows.HeightOverSightInch,
                                       &rows.DepartureLineCm, &rows.PenetrationMm, &rows.TimeS,
                                       &rows.ElevationDiffMoa})
            a->resize(rowsToCompute);
        tableRowCount = static_cast<int>(rowsToCompute) - 1;
    }
    rows.RowsComputed = static_cast<int>(rowsToCompute);
    const HeightMarks marks = MarkHeights(rows.HeightOverSightInch, rows.RowsComputed,
                                          HeightMarks{0, s.MaxHeightRow, s.LowHeightInch});
    const double maxHeight = marks.maxHeightInch;
    const int maxRow = marks.maxHeightRow;
    const double lowHeight = marks.lowHeightInch;

    if (!AllFinite({ez, maxHeight, lowHeight})) return fail(TrajectoryStatus::NotFinite);
    for (std::size_t k = 0; k < rowsToCompute; ++k) {
        if (!AllFinite({rows.VelocityFps[k], rows.EnergyFtLb[k], rows.ElevationMoa[k],
                        rows.DropInch[k], rows.HeightOverSightInch[k], rows.DepartureLineCm[k],
                        rows.PenetrationMm[k], rows.TimeS[k]}))
            return fail(TrajectoryStatus::NotFinite);
    }

    s.Rows = std::move(rows);
    s.TableRowCount = tableRowCount;
    s.DepartureAngleMoa = ez;
    s.MaxHeightInch = maxHeight;
    s.MaxHeightRow = maxRow;
    s.LowHeightInch = lowHeight;
    out.outsideDragTable = outside;
    out.muzzleOutsideDragTable = setup.outsideDragTable;
    out.endsBelowDragTable = endsBelow;
    return out;
}

} // namespace

TrajectoryOutcome ComputeTrajectory(State& s) { return Compute(s, false); }

TrajectoryOutcome ComputeTableWithinDragTable(State& s) { return Compute(s, true); }

std::string StatusMessage(const TrajectoryOutcome& outcome, bool english) {
    switch (outcome.status) {
    case TrajectoryStatus::Ok: {
        std::string text;
        if (outcome.outsideDragTable)
            text = english
                ? "Warning: the velocity leaves the G1 table (300 to 4500 ft/s); the values are extrapolated."
                : "Achtung: die Geschwindigkeit liegt außerhalb der G1-Tabelle (300 bis 4500 ft/s); die Werte sind extrapoliert.";
        if (outcome.endsBelowDragTable)
            text += std::string(text.empty() ? "" : " ") +
                    (english ? "The velocity falls below the G1 table (300 ft/s) before the last range; the table ends there."
                             : "Die Geschwindigkeit fällt vor der Endentfernung unter die G1-Tabelle (300 ft/s); die Tabelle endet dort.");
        return text;
    }
    case TrajectoryStatus::ZeroBelowDragTable:
        return english ? "The velocity falls below the G1 table (300 ft/s) before the zeroing range; no table can be zeroed."
                       : "Die Geschwindigkeit fällt vor der Fleckschussentfernung unter die G1-Tabelle (300 ft/s); keine Tabelle lässt sich einschießen.";
    case TrajectoryStatus::StartBelowDragTable:
        return english ? "The velocity falls below the G1 table (300 ft/s) before the first range; the table has no row."
                       : "Die Geschwindigkeit fällt vor der Anfangsentfernung unter die G1-Tabelle (300 ft/s); die Tabelle hat keine Zeile.";
    case TrajectoryStatus::CoefficientNotPositive:
        return english ? "The ballistic coefficient must be greater than 0."
                       : "Der ball. Koeffizient muss größer als 0 sein.";
    case TrajectoryStatus::StepNotPositive:
        return english ? "The range step must be greater than 0."
                       : "Die Schrittweite muss größer als 0 sein.";
    case TrajectoryStatus::EndBeforeStart:
        return english ? "The last range must not be below the first range."
                       : "Die Endentfernung darf nicht kleiner als die Anfangsentfernung sein.";
    case TrajectoryStatus::NotFinite:
        return english ? "An input is not a valid number, or the inputs give no finite result."
                       : "Eine Eingabe ist keine gültige Zahl, oder die Eingaben ergeben kein endliches Ergebnis.";
    case TrajectoryStatus::TooManyRows:
        return english ? "The table would have more than 10000 rows; choose a larger step."
                       : "Die Tabelle hätte mehr als 10000 Zeilen; bitte eine größere Schrittweite wählen.";
    case TrajectoryStatus::VelocityNotPositive:
        return english ? "The muzzle velocity must be greater than 0."
                       : "Die Anfangsgeschwindigkeit muss größer als 0 sein.";
    case TrajectoryStatus::SightHeightOutOfRange:
        return english ? "The height of the sight above the bore must be between 0 and 100 cm (0 and 40 inch)."
                       : "Die Höhe der Visierung über dem Lauf muss zwischen 0 und 100 cm liegen.";
    case TrajectoryStatus::WeightTooHigh:
        return english ? "The bullet weight must be at most " + PatternText(kMaxBulletWeightGrains, "#", '.') + " grains."
                       : "Das Geschossgewicht darf höchstens " + PatternText(kMaxBulletWeightGrains, "#", '.') +
                             " grain betragen.";
    case TrajectoryStatus::ClimateOutOfRange:
        return english ? "The climate values give no valid air density (check temperature, humidity and elevation)."
                       : "Die Klimawerte ergeben keine gültige Luftdichte (Temperatur, Luftfeuchtigkeit und Höhe prüfen).";
    }
    return {};
}

} // namespace engine
