// SPDX-License-Identifier: GPL-3.0-or-later
// The yard, the mph and the powder's degrees for the command-line tools, in
// one place beside the engine's units (which keep theirs inside the engine).
#pragma once

#include "engine/units.h"

namespace cli {

inline constexpr double kMetresPerYard = 0.9144;
inline constexpr double kMetresPerSecondPerMph = 0.44704;

// The powder's temperatures convert exactly; the air's go by the engine's
// rules for the parameters field and the report (17.77 and 17.78).
constexpr double FahrenheitFromCelsius(double c) { return c * 1.8 + 32; }
constexpr double CelsiusFromFahrenheit(double f) { return (f - 32) / 1.8; }

} // namespace cli
