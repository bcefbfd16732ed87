// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/truing.h"

#include <cmath>
#include <optional>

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

} // namespace

// Bisection: the solver runs at both ends of the bracket, then at midpoints, keeping the half in
// which the result crosses `correction`.
TruingResult TrueToCorrection(const PointMassInputs& in, TrueFor what, double rangeM, double correction,
                              CorrectionUnit unit) {
    TruingResult out;
    const double given = what == TrueFor::Velocity ? in.muzzleVelocityFps : in.ballisticCoefficient;
    // Set before the checks, so a failed search reports its bracket too. A given 2800 ft/s is
    // searched from 1960 to 3640.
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
    // Ends of 12 and 9 against a wanted 8 leave 4 and 1: no change of sign to close in on.
    if ((gLo > 0 && gHi > 0) || (gLo < 0 && gHi < 0)) {
        out.status = TruingStatus::NoSolution;
        return out;
    }
    // An exact hit at an end must leave here, as the loop's sign test counts 0 as not positive.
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
        // With ends at 3 and -2, a midpoint at 1 replaces lo and one at -1 replaces hi, so the
        // crossing stays between them.
        if ((g > 0) == (gLo > 0)) {
            lo = mid;
            gLo = g;
        } else {
            hi = mid;
        }
    }
    // For 2800 ft/s the width of 1680 drops below the tolerance of about 0.033 after 16 halvings.
    out.value = (lo + hi) / 2;
    return out;
}

} // namespace engine
