// SPDX-License-Identifier: GPL-3.0-or-later
// The rifle as it was zeroed: the air and the powder of the day the sights
// were set, where the group sat then, the rifle turned about the line of
// sight when it is fired (cant) and the vertical kick a crosswind gives a
// spinning bullet at the muzzle (aerodynamic jump). The point-mass solver
// zeroes in the zero's air at the zero's velocity and flies the table in
// the day's; everything here is off at its defaults, so that a table
// without it is exactly what it was.
#pragma once

#include <cmath>
#include <optional>

namespace engine {

struct PointMassInputs;

// In the engine's units: °F, hPa, %, feet above sea level, inches, degrees.
// A missing zero value is the day's: the zero pressure follows from the
// zero altitude when only that is given, else it is the day's pressure.
struct ZeroingInputs {
    std::optional<double> temperatureF;
    std::optional<double> pressureHpa;   // station pressure
    std::optional<double> humidityPercent;
    std::optional<double> elevationFt;
    std::optional<double> powderTemperatureF;
    // Where the group sat at the zero range when the sights were set,
    // above and to the right of the aim.
    double offsetUpInch = 0;
    double offsetRightInch = 0;
    // Positive clockwise as the shooter sees it, -kMaxCantDeg to kMaxCantDeg;
    // the rifle was zeroed upright.
    double cantDeg = 0;
    // Needs a twist, length and diameter (the stability factor).
    bool aerodynamicJump = false;
};

inline constexpr double kMaxCantDeg = 45;
inline constexpr double kMaxZeroOffsetInch = 40;

// The offset and the cant within those limits (not a NaN); the shot's check
// names the input, the solver refuses the flight.
inline bool ZeroOffsetWithinLimits(const ZeroingInputs& z)
{
    return std::abs(z.offsetUpInch) <= kMaxZeroOffsetInch && std::abs(z.offsetRightInch) <= kMaxZeroOffsetInch;
}
inline bool CantWithinLimits(const ZeroingInputs& z) { return std::abs(z.cantDeg) <= kMaxCantDeg; }

// Any of the inputs away from its default.
inline bool AnyZeroing(const ZeroingInputs& z)
{
    return z.temperatureF || z.pressureHpa || z.humidityPercent || z.elevationFt || z.powderTemperatureF ||
           z.offsetUpInch != 0 || z.offsetRightInch != 0 || z.cantDeg != 0 || z.aerodynamicJump;
}

// The conditions of the zeroing flight, the day's where none is given.
struct ZeroConditions {
    double temperatureF = 59;
    double pressureHpa = 0;
    double humidityPercent = 78;
    double powderTemperatureF = 59;
};
ZeroConditions ResolveZeroConditions(const PointMassInputs& in);
// The day's conditions in the same terms (the powder: the air's when none).
ZeroConditions DayConditions(const PointMassInputs& in);
// Whether the zero's air differs from the day's (temperature, pressure or
// humidity); the velocity is compared by the solver.
bool ZeroAirDiffers(const PointMassInputs& in);

// The zeroing flight's muzzle velocity: the day's unless the zero's powder
// or air temperature is given, then at the zero's powder temperature.
double ZeroMuzzleVelocityFps(const PointMassInputs& in);
// The zero's air or velocity differs from the day's.
bool ZeroDiffers(const PointMassInputs& in);

// Litz's estimate of the jump, true MOA per mph of crosswind:
// 0.01 Sg - 0.0024 L + 0.032, L the bullet's length in calibres.
double AerodynamicJumpMoaPerMph(double stabilityFactor, double lengthCalibres);
// The vertical jump in true MOA, positive up: a right-hand twist lifts the
// impact in a wind from the left (crosswind to the right positive, m/s), a
// left-hand twist lowers it.
double AerodynamicJumpMoa(double stabilityFactor, double lengthCalibres, double twistInch, double crosswindToRightMs);

// The bore of a rifle zeroed upright with the bore elevationRad above and
// yawRad to the right of the line of sight, turned by cantRad about the line
// of sight (clockwise positive), lifted by jumpRad and inclined with the
// line of sight by lookRad: its unit direction and the muzzle's place in the
// frame of the shot (x along the horizontal line of fire, y up, z to the
// right; the sight at the origin, sightM above the bore).
struct BoreLine {
    double dx = 1, dy = 0, dz = 0;
    double muzzleX = 0, muzzleY = 0, muzzleZ = 0;
};
BoreLine TurnedBore(double elevationRad, double yawRad, double cantRad, double jumpRad, double lookRad, double sightM);

} // namespace engine
