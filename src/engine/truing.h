// SPDX-License-Identifier: GPL-3.0-or-later
// Truing: the muzzle velocity (or ballistic coefficient) for which the
// point-mass table's elevation correction at a range equals the correction
// that was observed to hit there. The sights stay zeroed at the table's zero
// range for every trial value, as they were on the rifle.
#pragma once

#include <string>

#include "engine/pointmass.h"

namespace engine {

enum class TrueFor { Velocity, Coefficient };

enum class TruingStatus {
    Ok,
    NoSolution,   // the correction is not reached within the bracket
    BadInput,     // no range, no correction unit, or a value that is not finite
    // The correction hardly moves at the range: a change of the observed
    // correction by one reading step would move the value by more than
    // kTruingMaxMovePercent (movePercent), whether one was found or not.
    TooInsensitive,
};

// Searched within ±30 % of the given value, to 0.01 m/s or 0.0005.
inline constexpr double kTruingBracket = 0.30;
inline constexpr double kTruingVelocityToleranceMs = 0.01;
inline constexpr double kTruingCoefficientTolerance = 0.0005;

// What a shooter can tell apart on the turret, and how far a value may move
// for that step before it means nothing.
inline constexpr double kTruingStepMoa = 0.25;
inline constexpr double kTruingStepMil = 0.1;
inline constexpr double kTruingMaxMovePercent = 5;
inline constexpr double kTruingMoveCapPercent = 1000;

struct TruingResult {
    TruingStatus status = TruingStatus::Ok;
    // ft/s or lb/in^2, as the inputs hold them; with TooInsensitive the
    // value found, or the given one when none in the bracket gives the
    // correction.
    double value = 0;
    double low = 0;     // the bracket searched, same unit
    double high = 0;
    // With Ok and TooInsensitive: how far value moves, in % of it, for a
    // change of the correction by kTruingStepMoa or kTruingStepMil (to first
    // order; kTruingMoveCapPercent where the correction does not move at all).
    double movePercent = 0;
};

// correction: up positive, in `unit` (Moa or Mil).
TruingResult TrueToCorrection(const PointMassInputs& in, TrueFor what, double rangeM, double correction,
                              CorrectionUnit unit);

// The one-line refusal for TooInsensitive (empty for any other status),
// asking for a longer range; the range shown in yards when yards is set.
std::string TruingRefusal(const TruingResult& t, TrueFor what, double rangeM, CorrectionUnit unit, bool yards);

} // namespace engine
