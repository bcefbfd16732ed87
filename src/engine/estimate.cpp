// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/estimate.h"

#include <charconv>
#include <cmath>

#include "engine/numtext.h"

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
