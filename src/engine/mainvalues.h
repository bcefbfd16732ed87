// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's conversions, kept apart from the window: what a typed
// mass, velocity or diameter means in the other units, and the limits that
// are checked while the user types. The window reads its fields, calls these,
// and writes its fields.
#pragma once

#include <string>

#include "engine/state.h"
#include "engine/units.h"

namespace engine {

inline constexpr double kIpscDivisor = 1.976;
// A conversion that moves a value by less than this keeps the old value, so
// that switching a unit back and forth does not creep.
inline constexpr double kChangeTolerance = 0.001;
inline constexpr double kMaxVelocityMs = 1500;
inline constexpr double kMaxVelocityFps = 4500;

// `next`, unless it differs from `previous` by less than kChangeTolerance.
double KeepWithinTolerance(double previous, double next);

// The mass field holds `value` in MassUnit: both mass values, the trajectory
// input, and then energy, penetration and factor.
void StoreMass(engine::State& s, double value);

enum class VelocityCheck { Accepted, AboveLimit, BelowZero };

// The velocity field holds `v` in VelocityUnit. Inside 0 .. the limit of the
// unit both velocity values are stored and the outputs recomputed; outside,
// nothing changes and the caller shows the limit.
VelocityCheck StoreVelocity(engine::State& s, double v);
double VelocityLimit(const engine::State& s);            // 1500 m/s or 4500 ft/s
const char* VelocityLimitMessage(const engine::State& s); // German in both languages

// The diameter field holds `value` in DiameterUnit (`empty`: the field is empty).
void StoreDiameter(engine::State& s, double value, bool empty);

// Diameter unit switches; false when the unit already was the asked one.
bool SwitchDiameterToMm(engine::State& s);
bool SwitchDiameterToInch(engine::State& s);

// The clear button: every main-window value back to 0.
void ClearMainValues(engine::State& s);

// Mass, velocity and diameter are all given (the ballistics dialogs need them).
bool MainInputsComplete(const engine::State& s);

} // namespace engine
