// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/tablerows.h"

#include <algorithm>
#include <cmath>

#include "engine/hitprobability.h"
#include "engine/numtext.h"
#include "engine/report.h"
#include "engine/units.h"

namespace engine {

namespace {

// Turns trajectory rows into display text and carries results between the arrays in State and the
// TableRow lists that the text functions take. SiacciTableRows reads the arrays of an earlier run.
// For the point-mass model, PointMassInputsFromState gathers the inputs and StorePointMassInState
// writes the result back into the same arrays. Headings, column line and cells each append the
// optional columns in one order, drift, elevation, windage, so a new column has to be added at the
// same place in all three.
const char* UnitName(CorrectionUnit u) { return u == CorrectionUnit::Mil ? "mil" : "MOA"; }

} // namespace

std::vector<std::string> TableRowHeadings(const RowTextOptions& o) {
    std::vector<std::string> h = TableHeadings(o.english);
    if (o.yards) h[0] = o.english ? "range (yd)" : "Strecke (yd)";
    if (o.drift) h.push_back(o.english ? "wind drift (inch)" : "Abdrift (cm)");
    if (o.corrections != CorrectionUnit::None) {
        const std::string unit = UnitName(o.corrections);
        h.push_back((o.english ? "elevation corr. (" : "Höhenkorr. (") + unit + ")");
        h.push_back((o.english ? "windage corr. (" : "Seitenkorr. (") + unit + ")");
    }
    return h;
}

std::string TableRowColumnLine(const RowTextOptions& o) {
    std::string line = ColumnLine(o.english);
    // The optional names must go in before the line end, so it is cut here and put back in the
    // return. ColumnLine has to give at least two characters, or the unsigned subtraction wraps.
    line.resize(line.size() - 2); // without its CR LF
    // Replaces exactly one character, so it holds only while ColumnLine starts with a
    // one-character range name.
    if (o.yards) line.replace(0, 1, "yd");
    if (o.drift) line += o.english ? "\tdrift" : "\tAbdrift";
    if (o.corrections != CorrectionUnit::None) line += o.english ? "\telev.\twind." : "\tHöhenk.\tSeitenk.";
    return line + "\r\n";
}

std::vector<std::string> TableRowCells(const TableRow& row, const RowTextOptions& o) {
    const char sep = o.decimalSeparator;
    const double velocityFactor = o.english ? 1 : 0.3048;
    const double energyFactor = o.english ? 1 : 1.3558;
    const double lengthFactor = o.english ? 1 : 2.54;
    std::vector<std::string> c;
    // Eight fixed cells, one for drift and two for corrections.
    c.reserve(11);
    // Yards come from rangeM but metres from rangeFt, so a row must have both filled: 91.44 m
    // prints as 100 yd.
    c.push_back(PatternText(o.yards ? row.rangeM / kMetresPerYard : row.rangeFt / kFeetPerMetre, "###0.00", sep));
    c.push_back(PatternText(row.velocityFps * velocityFactor, "###0.00", sep));
    c.push_back(PatternText(row.energyFtLb * energyFactor, "###0.00", sep));
    // An empty cell is still pushed, so the columns after it stay under their headings.
    c.push_back(o.hasPenetration ? PatternText(row.penetrationMm, "##0.00", sep) : std::string{});
    c.push_back(PatternText(row.angleDeg, "##0.000", sep));
    c.push_back(PatternText(row.heightOverSightInch * lengthFactor, "##00.00", sep));
    c.push_back(PatternText(row.dropInch * lengthFactor, "###0.00", sep));
    c.push_back(PatternText(row.timeS, "#0.00", sep));
    if (o.drift) c.push_back(PatternText(row.driftInch * lengthFactor, "##00.00", sep));
    if (o.corrections == CorrectionUnit::Moa) {
        c.push_back(PatternText(row.elevationMoa, "##0.00", sep));
        c.push_back(PatternText(row.windageMoa, "##0.00", sep));
    } else if (o.corrections == CorrectionUnit::Mil) {
        c.push_back(PatternText(row.elevationMil, "##0.00", sep));
        c.push_back(PatternText(row.windageMil, "##0.00", sep));
    }
    return c;
}

// An empty cell keeps its TAB: "a", "", "c" gives two TABs between a and c. An empty list gives an
// empty string.
std::string JoinCells(const std::vector<std::string>& cells) {
    std::string t;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        if (i) t += '\t';
        t += cells[i];
    }
    return t;
}

std::vector<TableRow> SiacciTableRows(const State& s, const Wind& wind) {
    const TrajectoryArrays& a = s.Rows;
    std::vector<TableRow> rows;
    // Checked against RangeFt alone; the other arrays are indexed with the same k and must be at
    // least as long.
    const int n = std::min<int>(a.RowsComputed, static_cast<int>(a.RangeFt.size()));
    rows.reserve(static_cast<std::size_t>(std::max(n, 0)));
    for (int i = 0; i < n; ++i) {
        const auto k = static_cast<std::size_t>(i);
        TableRow r;
        // Rebuilt from the inputs, not read from the arrays, so start and step must be unchanged
        // since the run. Start 0 and step 25 put row 4 at 100 m.
        r.rangeM = s.RangeStartM + i * s.RangeStepM;
        r.rangeFt = a.RangeFt[k];
        r.velocityFps = a.VelocityFps[k];
        r.energyFtLb = a.EnergyFtLb[k];
        r.penetrationMm = a.PenetrationMm[k];
        r.angleDeg = a.ElevationMoa[k] / 60;
        r.heightOverSightInch = a.HeightOverSightInch[k];
        r.dropInch = a.DropInch[k];
        r.timeS = a.TimeS[k];
        // At the muzzle the table's time may differ from 0 in the last bits.
        r.driftInch = r.rangeFt > 0 ? SiacciDriftInch(r.timeS, r.rangeFt, s.MuzzleVelocityFps, wind) : 0;
        r.elevationMoa = CorrectionMoa(r.heightOverSightInch, r.rangeFt);
        // Needs the drift set above, as does windageMil.
        r.windageMoa = CorrectionMoa(r.driftInch, r.rangeFt);
        r.elevationMil = CorrectionMil(r.heightOverSightInch, r.rangeFt);
        r.windageMil = CorrectionMil(r.driftInch, r.rangeFt);
        rows.push_back(r);
    }
    return rows;
}

PointMassInputs PointMassInputsFromState(const State& s, DragModel model, const Wind& wind,
                                         std::optional<double> pressureHpa) {
    PointMassInputs in;
    in.model = model;
    in.muzzleVelocityFps = s.MuzzleVelocityFps;
    in.ballisticCoefficient = s.BallisticCoefficient;
    in.bulletWeightGrains = s.BulletWeightGrains;
    in.sightHeightInch = s.SightHeightInch;
    in.zeroRangeM = s.ZeroRangeM;
    in.rangeStartM = s.RangeStartM;
    in.rangeEndM = s.RangeEndM;
    in.rangeStepM = s.RangeStepM;
    in.temperatureF = s.TemperatureF;
    in.humidityPercent = s.HumidityPercent;
    in.elevationFt = s.ElevationFt;
    in.pressureHpa = pressureHpa;
    in.wind = wind;
    in.diameterCm = PenetrationDiameterCm(s);
    return in;
}

double PenetrationDiameterCm(const State& s) {
    const double d = s.BulletDiameter;
    // 9 mm gives 0.9 cm and 0.355 zoll gives 0.9017 cm; any other unit text gives 0, which means
    // no penetration.
    const double cm = s.DiameterUnit == "mm" ? d / 10 : s.DiameterUnit == "zoll" ? d * 2.54 : 0;
    return s.MuzzleEnergyJ > 0 && cm > 0 ? cm : 0;
}

void StorePointMassInState(const PointMassResult& result, State& s) {
    if (result.status != PointMassStatus::Ok) return;
    TrajectoryArrays a;
    const std::size_t n = result.rows.size();
    // Counted in metres with one metre of tolerance: 0 to 300 by 25 gives floor(301 / 25) = 12, so
    // 13 elements for rows 0 to 12. The step must be above 0, and s must still hold the ranges of
    // this run.
    const int bound = static_cast<int>(std::floor((s.RangeEndM - s.RangeStartM + 1) / s.RangeStepM));
    // A result with more rows than the bound still fits, and a negative bound counts as 0.
    const std::size_t size = std::max<std::size_t>(n, static_cast<std::size_t>(std::max(bound, 0)) + 1);
    for (std::vector<double>* v : {&a.RangeFt, &a.VelocityFps, &a.EnergyFtLb, &a.ElevationMoa, &a.DropInch,
                                   &a.HeightOverSightInch, &a.DepartureLineCm, &a.PenetrationMm, &a.TimeS,
                                   &a.ElevationDiffMoa})
        v->assign(size, 0.0);
    const double departureMinutes = result.boreAngleDeg * 60;
    constexpr double kRadPerDeg = 3.141592653589793 / 180;
    for (std::size_t i = 0; i < n; ++i) {
        const TableRow& r = result.rows[i];
        a.RangeFt[i] = r.rangeFt;
        a.VelocityFps[i] = r.velocityFps;
        a.EnergyFtLb[i] = r.energyFtLb;
        // The inverse of the division by 60 in SiacciTableRows, so angleDeg survives being stored
        // and read back.
        a.ElevationMoa[i] = r.angleDeg * 60;
        a.DropInch[i] = r.dropInch;
        a.HeightOverSightInch[i] = r.heightOverSightInch;
        // Metres times the tangent, then to cm: 100 m at 0.1 degrees gives about 17.45 cm.
        a.DepartureLineCm[i] = r.rangeM * std::tan(r.angleDeg * kRadPerDeg) * 100;
        a.PenetrationMm[i] = r.penetrationMm;
        a.TimeS[i] = r.timeS;
        a.ElevationDiffMoa[i] = r.rangeM == 0 ? 0 : a.ElevationMoa[i] - departureMinutes;
    }
    a.RowsComputed = static_cast<int>(n);
    a.HasPenetration = result.hasPenetration;
    // Moved in only once complete, replacing the former arrays as a whole.
    s.Rows = std::move(a);
    // This is the bound, not the number of filled rows; elements from RowsComputed on hold zeros.
    s.TableRowCount = bound;
    s.DepartureAngleMoa = departureMinutes;
    s.MaxHeightInch = result.maxHeightInch;
    s.MaxHeightRow = result.maxHeightRow;
    s.LowHeightInch = result.lowHeightInch;
}

} // namespace engine

namespace engine {

// The hit column is not part of TableRowHeadings or TableRowCells; a caller that shows it adds
// heading, short name and cell itself.
std::string HitHeading(bool english) { return english ? "Hit (%)" : "Treffer (%)"; }

std::string HitColumnName(bool english) { return english ? "hit" : "Treffer"; }

std::string HitCellText(const HitRow& row, char decimalSeparator) {
    // hitPercent is read only when known is set.
    return row.known ? PatternText(row.hitPercent, "##0.0", decimalSeparator) : std::string{};
}

} // namespace engine
