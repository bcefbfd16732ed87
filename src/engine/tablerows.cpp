#include "engine/tablerows.h"

#include <algorithm>

#include "engine/numtext.h"
#include "engine/report.h"
#include "engine/units.h"

namespace engine {

namespace {

const char* UnitName(CorrectionUnit u) { return u == CorrectionUnit::Mil ? "mil" : "MOA"; }

} // namespace

std::vector<std::string> TableRowHeadings(const RowTextOptions& o) {
    std::vector<std::string> h = TableHeadings(o.english);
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
    line.resize(line.size() - 2); // without its CR LF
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
    c.reserve(11);
    c.push_back(PatternText(row.rangeFt / kFeetPerMetre, "###0.00", sep));
    c.push_back(PatternText(row.velocityFps * velocityFactor, "###0.00", sep));
    c.push_back(PatternText(row.energyFtLb * energyFactor, "###0.00", sep));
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
    const int n = std::min<int>(a.RowsComputed, static_cast<int>(a.RangeFt.size()));
    rows.reserve(static_cast<std::size_t>(std::max(n, 0)));
    for (int i = 0; i < n; ++i) {
        const auto k = static_cast<std::size_t>(i);
        TableRow r;
        r.rangeM = s.RangeStartM + i * s.RangeStepM;
        r.rangeFt = a.RangeFt[k];
        r.velocityFps = a.VelocityFps[k];
        r.energyFtLb = a.EnergyFtLb[k];
        r.penetrationMm = a.PenetrationMm[k];
        r.angleDeg = a.ElevationMoa[k] / 60;
        r.heightOverSightInch = a.HeightOverSightInch[k];
        r.dropInch = a.DropInch[k];
        r.timeS = a.TimeS[k];
        r.driftInch = SiacciDriftInch(r.timeS, r.rangeFt, s.MuzzleVelocityFps, wind);
        r.elevationMoa = CorrectionMoa(r.heightOverSightInch, r.rangeFt);
        r.windageMoa = CorrectionMoa(r.driftInch, r.rangeFt);
        r.elevationMil = CorrectionMil(r.heightOverSightInch, r.rangeFt);
        r.windageMil = CorrectionMil(r.driftInch, r.rangeFt);
        rows.push_back(r);
    }
    return rows;
}

} // namespace engine
