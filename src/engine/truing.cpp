// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/truing.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/numtext.h"
#include "engine/units.h"

namespace engine {

namespace {

// The elevation correction at rangeM with the trial value, or none when the
// solver has no row there (zero not reached, the bullet stopped).
std::optional<double> CorrectionAt(PointMassInputs in, TrueFor what, double value, double rangeM,
                                   CorrectionUnit unit) {
    (what == TrueFor::Velocity ? in.muzzleVelocityFps : in.ballisticCoefficient) = value;
    // Start and end coincide, so the first row is the one at rangeM. `in` is a copy; the caller's
    // inputs keep their values.
    in.rangeStartM = rangeM;
    in.rangeEndM = rangeM;
    in.rangeStepM = 1;
    const PointMassResult r = SolvePointMass(in);
    if (r.status != PointMassStatus::Ok || r.rows.empty()) return std::nullopt;
    return unit == CorrectionUnit::Mil ? r.rows.front().elevationMil : r.rows.front().elevationMoa;
}

// How far the found value moves, in % of it, for one reading step of the
// correction: the correction's slope over ±1 % of the value.
double MovePercent(const PointMassInputs& in, TrueFor what, double value, double rangeM, CorrectionUnit unit) {
    double lo = value * 0.99, hi = value * 1.01;
    std::optional<double> below = CorrectionAt(in, what, lo, rangeM, unit);
    std::optional<double> above = CorrectionAt(in, what, hi, rangeM, unit);
    if (!below) {
        lo = value;
        below = CorrectionAt(in, what, lo, rangeM, unit);
    }
    if (!above) {
        hi = value;
        above = CorrectionAt(in, what, hi, rangeM, unit);
    }
    // No slope to be had: nothing to judge the value by.
    if (!below || !above || !(hi > lo)) return 0;
    const double slope = std::abs(*above - *below) / (hi - lo);
    const double step = unit == CorrectionUnit::Mil ? kTruingStepMil : kTruingStepMoa;
    const double move = 100 * step / value;
    if (!(slope * kTruingMoveCapPercent > move)) return kTruingMoveCapPercent;
    return move / slope;
}

// The value in the bracket that gives the correction, by bisection.
TruingResult Search(const PointMassInputs& in, TrueFor what, double rangeM, double correction, CorrectionUnit unit) {
    TruingResult out;
    const double given = what == TrueFor::Velocity ? in.muzzleVelocityFps : in.ballisticCoefficient;
    out.low = given * (1 - kTruingBracket);
    out.high = given * (1 + kTruingBracket);
    if (unit == CorrectionUnit::None || !(rangeM > 0) || !std::isfinite(correction) || !std::isfinite(given) ||
        !(given > 0)) {
        out.status = TruingStatus::BadInput;
        return out;
    }
    const double tolerance = what == TrueFor::Velocity ? kTruingVelocityToleranceMs * kFeetPerMetre
                                                       : kTruingCoefficientTolerance;
    double lo = out.low, hi = out.high;
    const std::optional<double> fLo = CorrectionAt(in, what, lo, rangeM, unit);
    const std::optional<double> fHi = CorrectionAt(in, what, hi, rangeM, unit);
    if (!fLo || !fHi) {
        out.status = TruingStatus::NoSolution;
        return out;
    }
    double gLo = *fLo - correction;
    const double gHi = *fHi - correction;
    if ((gLo > 0 && gHi > 0) || (gLo < 0 && gHi < 0)) {
        out.status = TruingStatus::NoSolution;
        return out;
    }
    if (gLo == 0 || gHi == 0) {
        out.value = gLo == 0 ? lo : hi;
        return out;
    }
    // The correction falls steadily with a faster or better bullet; halving
    // the bracket 60 times reaches any tolerance a double can hold.
    for (int i = 0; i < 60 && hi - lo > tolerance; ++i) {
        const double mid = (lo + hi) / 2;
        const std::optional<double> f = CorrectionAt(in, what, mid, rangeM, unit);
        if (!f) {
            out.status = TruingStatus::NoSolution;
            return out;
        }
        const double g = *f - correction;
        if (g == 0) {
            lo = hi = mid;
            break;
        }
        if ((g > 0) == (gLo > 0)) {
            lo = mid;
            gLo = g;
        } else {
            hi = mid;
        }
    }
    out.value = (lo + hi) / 2;
    return out;
}

} // namespace

TruingResult TrueToCorrection(const PointMassInputs& in, TrueFor what, double rangeM, double correction,
                              CorrectionUnit unit) {
    TruingResult out = Search(in, what, rangeM, correction, unit);
    if (out.status == TruingStatus::BadInput) return out;
    // Found or not, a range where the correction hardly moves cannot tell
    // the value; that is the thing to say then.
    const bool found = out.status == TruingStatus::Ok;
    const double at = found ? out.value : (what == TrueFor::Velocity ? in.muzzleVelocityFps : in.ballisticCoefficient);
    out.movePercent = MovePercent(in, what, at, rangeM, unit);
    if (out.movePercent > kTruingMaxMovePercent) {
        out.status = TruingStatus::TooInsensitive;
        out.value = at;
    }
    return out;
}

std::string TruingRefusal(const TruingResult& t, TrueFor what, double rangeM, CorrectionUnit unit, bool yards) {
    if (t.status != TruingStatus::TooInsensitive) return {};
    const double range = yards ? rangeM / kMetresPerYard : rangeM;
    const std::string rangeText =
        PatternText(range, std::abs(range - std::round(range)) < 1e-9 ? "###0" : "###0.0#", '.') + (yards ? " yd" : " m");
    const std::string step = unit == CorrectionUnit::Mil ? "0.1 mil" : "0.25 MOA";
    const std::string move = t.movePercent >= kTruingMoveCapPercent
                               ? "more than " + PatternText(kTruingMoveCapPercent, "###0", '.') + " %"
                               : PatternText(t.movePercent, "###0.0", '.') + " %";
    return "--true-at: at " + rangeText + " a change of " + step + " in the correction would move the " +
           (what == TrueFor::Velocity ? "muzzle velocity" : "ballistic coefficient") + " by " + move +
           "; true at a longer range";
}

} // namespace engine
