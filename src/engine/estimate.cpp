// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/estimate.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "engine/numtext.h"
#include "engine/units.h"

namespace engine {

namespace {

// x on its 15-significant-digit decimal form, so that 0.29 computed as
// 28.999999999999996 / 100 is cut to 0.29 and not to 0.28.
double Round15(double x) {
    if (!std::isfinite(x) || x == 0) return x;
    char buf[32];
    auto res = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::scientific, 14);
    double y = x;
    std::from_chars(buf, res.ptr, y);
    return y;
}

double FormFactor(int shape) {
    switch (shape) {
    case 1: return 0.65; // pointed
    case 2: return 0.75; // semi-pointed
    case 3: return 1;    // round or flat head
    case 4: return 1.4;  // big flat head or semi-wadcutter
    case 5: return 3;    // wadcutter
    default: return 0;
    }
}

} // namespace

double SectionalDensity(double grains, double diameterInch) {
    if (!(diameterInch > 0)) return 0;
    const double sd = grains / (7000 * diameterInch * diameterInch);
    return std::isfinite(sd) ? sd : 0;
}

double EstimateBC(State& s, double grains, double diameterInch, int shape) {
    const double i = FormFactor(shape);
    if (i == 0) return 0;
    const double bc = std::floor(Round15(100 * SectionalDensity(grains, diameterInch) / i)) / 100;
    s.BallisticCoefficient = bc;
    return bc;
}

double RearSightHeightMm(double sightLengthMm, double elevationMoa) {
    return sightLengthMm * std::tan((elevationMoa / 60) * (3.141593 / 180));
}

SightZeroing ZeroingElevation(const State& s, double entryM) {
    const TrajectoryArrays& r = s.Rows;
    const std::size_t filled = std::min({static_cast<std::size_t>(std::max(0, r.RowsComputed)),
                                         r.RangeFt.size(), r.ElevationMoa.size()});
    const std::size_t rows = std::min(filled, static_cast<std::size_t>(std::max(1, s.TableRowCount)));
    SightZeroing z;
    if (rows == 0 || !(entryM == entryM))
        return z;
    // Zeroing ranges are whole metres, as the dialog's own 1 m table has
    // always read them: 50.4 stays the 50 m answer, 50.5 the 51 m one.
    entryM = RoundHalfUp(entryM);
    const auto rangeOf = [&](std::size_t i) { return r.RangeFt[i] / kFeetPerMetre; };
    // The ranges are metres turned into feet and back: 3 m may come back as
    // 3.0000000000000004, and an entry that close names the row itself.
    const auto onRow = [&](std::size_t i) {
        return std::fabs(entryM - rangeOf(i)) <= 1e-9 * std::max(1.0, std::fabs(entryM));
    };
    const std::size_t last = rows - 1;
    z.rangeM = entryM;
    if (entryM <= rangeOf(0) || onRow(0)) {
        z.elevationMoa = r.ElevationMoa[0];
        return z;
    }
    if (entryM >= rangeOf(last) || onRow(last)) {
        z.aboveLastRow = entryM > rangeOf(last) && !onRow(last);
        if (z.aboveLastRow)
            z.rangeM = rangeOf(last);
        z.elevationMoa = r.ElevationMoa[last];
        return z;
    }
    // Ranges grow with the row: halve [lo, hi] until the entry lies between
    // two neighbours, rangeOf(lo) < entry < rangeOf(hi).
    std::size_t lo = 0, hi = last;
    while (hi - lo > 1) {
        const std::size_t mid = lo + (hi - lo) / 2;
        (rangeOf(mid) <= entryM ? lo : hi) = mid;
    }
    if (onRow(lo) || onRow(hi)) {
        z.elevationMoa = r.ElevationMoa[onRow(lo) ? lo : hi];
        return z;
    }
    const double r0 = rangeOf(lo), r1 = rangeOf(hi);
    const double e0 = r.ElevationMoa[lo], e1 = r.ElevationMoa[hi];
    z.elevationMoa = r1 > r0 ? e0 + (e1 - e0) * (entryM - r0) / (r1 - r0) : e0;
    return z;
}

double SightPictureTopTwips(double heightMm) {
    const double shown = ParseNumber(PatternText(heightMm, "##0.00", '.'));
    return 1000 - shown * 25;
}

void Recalc(State& s) {
    const double e = (s.MainWeightGrams / 1000) * s.MuzzleVelocityMs * s.MuzzleVelocityMs / 2;
    s.MuzzleEnergyJ = std::isfinite(e) ? e : 0;

    double k = 0; // calibre in cm
    if (s.DiameterUnit == "mm") k = s.BulletDiameter / 10.0;
    else if (s.DiameterUnit == "zoll") k = s.BulletDiameter * 2.54;

    double penetration = 0;
    if (s.MuzzleEnergyJ > 0 && k > 0) {
        const double e3 = s.MuzzleEnergyJ * s.MuzzleEnergyJ * s.MuzzleEnergyJ;
        penetration = 0.0194 * std::sqrt(std::sqrt(e3 / std::pow(k, 5)));
    }
    s.MainPenetrationMm = std::isfinite(penetration) ? penetration : 0;

    const double mip = s.MainWeightGrams * s.MuzzleVelocityMs * 0.1;
    s.MipValue = std::isfinite(mip) ? mip : 0;
}

MainOutputTexts MainOutputs(const State& s) {
    const double divisor = s.FactorDivisor == 0 ? 1 : s.FactorDivisor;
    const char sep = s.DecimalSeparator;
    return {CommaToPoint(PatternText(s.MuzzleEnergyJ * s.EnergyDisplayFactor, "###0.0#", sep)),
            CommaToPoint(PatternText(s.MainPenetrationMm, "###0.0#", sep)),
            CommaToPoint(PatternText(s.MipValue / divisor, "###0.##", sep))};
}

} // namespace engine
