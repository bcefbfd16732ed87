// SPDX-License-Identifier: GPL-3.0-or-later
// Truing: the muzzle velocity (or ballistic coefficient) for which the
// point-mass table's elevation correction at a range equals the correction
// that was observed to hit there. The sights stay zeroed at the table's zero
// range for every trial value, as they were on the rifle.
#pragma once

#include "engine/pointmass.h"

namespace engine {

enum class TrueFor { Velocity, Coefficient };

enum class TruingStatus {
    Ok,
    NoSolution,   // the correction is not reached within the bracket
    BadInput,     // no range, no correction unit, or a value that is not finite
};

// Searched within ±30 % of the given value, to 0.01 m/s or 0.0005.
inline constexpr double kTruingBracket = 0.30;
inline constexpr double kTruingVelocityToleranceMs = 0.01;
inline constexpr double kTruingCoefficientTolerance = 0.0005;

struct TruingResult {
    TruingStatus status = TruingStatus::Ok;
    double value = 0;   // ft/s or lb/in^2, as the inputs hold them
    double low = 0;     // the bracket searched, same unit
    double high = 0;
};

// correction: up positive, in `unit` (Moa or Mil).
TruingResult TrueToCorrection(const PointMassInputs& in, TrueFor what, double rangeM, double correction,
                              CorrectionUnit unit);

} // namespace engine
