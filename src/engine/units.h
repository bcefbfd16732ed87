// SPDX-License-Identifier: GPL-3.0-or-later
// Conversion constants, exactly as the program has always used them. The
// main window converts velocities with 3.281 ft/m, the trajectory side with
// 3.2808; both are kept so that stored values and shown results stay as users
// know them.
#pragma once

namespace engine {

inline constexpr double kGrainsPerGram = 15.432;
inline constexpr double kFeetPerMetre = 3.2808;        // trajectory side
inline constexpr double kMainFeetPerMetre = 3.281;     // main window
inline constexpr double kMmPerInch = 25.4;
inline constexpr double kCmPerInch = 2.54;
inline constexpr double kMetresPerInch = 0.0254;
inline constexpr double kInchPerMetre = 1 / kMetresPerInch;
inline constexpr double kFootPoundsPerJoule = 0.73757;
// The energy column's factor from ft-lb to joules.
inline constexpr double kJoulesPerFootPound = 1.3558;
inline constexpr double kMetresPerYard = 0.9144;
inline constexpr double kMetresPerSecondPerMph = 0.44704;

// The exact conversion of the long-range inputs (15 °C is 59 °F); the main
// window's temperature field keeps its own (fieldrules.h).
constexpr double FahrenheitFromCelsius(double c) { return c * 1.8 + 32; }
constexpr double CelsiusFromFahrenheit(double f) { return (f - 32) / 1.8; }

// The heaviest projectile the solvers take: 1,000,000 grains (65 kg), far
// beyond any bullet, so that its energy stays a number in joules too.
inline constexpr double kMaxBulletWeightGrains = 1e6;

} // namespace engine
