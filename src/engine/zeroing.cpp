// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/zeroing.h"

#include <cmath>

#include "engine/pointmass.h"
#include "engine/units.h"

namespace engine {

namespace {

// The elevation counts only when no pressure was entered; with both given, elevationFt has no
// effect.
double DayPressureHpa(const PointMassInputs& in)
{
    return in.pressureHpa ? *in.pressureHpa : StandardPressureHpa(in.elevationFt);
}

} // namespace

ZeroConditions DayConditions(const PointMassInputs& in)
{
    ZeroConditions c;
    c.temperatureF = in.temperatureF;
    c.pressureHpa = DayPressureHpa(in);
    c.humidityPercent = in.humidityPercent;
    c.powderTemperatureF = in.longRange.powderTemperatureF.value_or(in.temperatureF);
    return c;
}

// Starts from the day's conditions and overrides them field by field, so a zero with nothing
// entered equals the day exactly. A zero pressure takes precedence over a zero elevation.
ZeroConditions ResolveZeroConditions(const PointMassInputs& in)
{
    const ZeroingInputs& z = in.zeroing;
    ZeroConditions c = DayConditions(in);
    c.temperatureF = z.temperatureF.value_or(c.temperatureF);
    c.humidityPercent = z.humidityPercent.value_or(c.humidityPercent);
    if (z.pressureHpa)
        c.pressureHpa = *z.pressureHpa;
    else if (z.elevationFt)
        c.pressureHpa = StandardPressureHpa(*z.elevationFt);
    // The fallback is the day's powder temperature, not the zero's air: with the day's air at 70
    // °F, no powder temperature entered and the zero's air at 30 °F, this stays 70.
    c.powderTemperatureF = z.powderTemperatureF.value_or(c.powderTemperatureF);
    return c;
}

bool ZeroAirDiffers(const PointMassInputs& in)
{
    if (!in.zeroing.temperatureF && !in.zeroing.pressureHpa && !in.zeroing.humidityPercent && !in.zeroing.elevationFt)
        return false;
    const ZeroConditions day = DayConditions(in);
    const ZeroConditions zero = ResolveZeroConditions(in);
    // Exact comparison works because a missing zero value is a copy of the day's. A value entered
    // equal to the day's counts as no difference.
    return zero.temperatureF != day.temperatureF || zero.pressureHpa != day.pressureHpa ||
           zero.humidityPercent != day.humidityPercent;
}

double ZeroMuzzleVelocityFps(const PointMassInputs& in)
{
    const double day = PowderVelocityFps(in.muzzleVelocityFps, in.longRange, in.temperatureF);
    // The powder temperature is tested separately because ZeroAirDiffers ignores it.
    if (!in.zeroing.powderTemperatureF && !ZeroAirDiffers(in))
        return day;
    const ZeroConditions zero = ResolveZeroConditions(in);
    // Works on a copy, so the day's powder settings in the input stay untouched.
    LongRangeInputs powder = in.longRange;
    powder.powderTemperatureF = zero.powderTemperatureF;
    return PowderVelocityFps(in.muzzleVelocityFps, powder, zero.temperatureF);
}

bool ZeroDiffers(const PointMassInputs& in)
{
    // The second test catches a zero that differs only in its powder temperature.
    return ZeroAirDiffers(in) ||
           ZeroMuzzleVelocityFps(in) != PowderVelocityFps(in.muzzleVelocityFps, in.longRange, in.temperatureF);
}

double AerodynamicJumpMoaPerMph(double stabilityFactor, double lengthCalibres)
{
    // For a stability of 1.5 and a length of 4 calibres: 0.015 - 0.0096 + 0.032 = 0.0374.
    return 0.01 * stabilityFactor - 0.0024 * lengthCalibres + 0.032;
}

double AerodynamicJumpMoa(double stabilityFactor, double lengthCalibres, double twistInch, double crosswindToRightMs)
{
    if (twistInch == 0)
        return 0;
    // The sign of the twist carries its hand, positive being right-hand; its size does not enter
    // here.
    const double hand = twistInch > 0 ? 1 : -1;
    const double jump = hand * AerodynamicJumpMoaPerMph(stabilityFactor, lengthCalibres) * crosswindToRightMs / kMetresPerSecondPerMph;
    // Turns a negative zero, as a left-hand twist gives in still air, into a plain 0.
    return jump == 0 ? 0 : jump;
}

BoreLine TurnedBore(double elevationRad, double yawRad, double cantRad, double jumpRad, double lookRad, double sightM)
{
    // In the rifle's own frame (forward, up, right) ...
    const double forward = std::cos(elevationRad) * std::cos(yawRad);
    const double up = std::sin(elevationRad);
    const double right = std::cos(elevationRad) * std::sin(yawRad);
    // ... turned about the line of sight: the rifle's top goes right ...
    const double cosCant = std::cos(cantRad), sinCant = std::sin(cantRad);
    // With no yaw, a cant of 30° leaves 0.866 of the bore's rise upwards and moves 0.5 of it to
    // the right.
    const double u = up * cosCant - right * sinCant;
    const double r = up * sinCant + right * cosCant;
    // ... lifted by the jump and tilted with the line of sight, both about
    // the axis across it.
    const double tilt = lookRad + jumpRad;
    BoreLine b;
    b.dx = forward * std::cos(tilt) - u * std::sin(tilt);
    b.dy = forward * std::sin(tilt) + u * std::cos(tilt);
    // The tilt turns only forward and up, so the sideways part passes through and the direction
    // keeps its unit length.
    b.dz = r;
    // The muzzle sits sightM below the sight along the rifle's up, which the
    // cant turns to the right.
    const double muzzleUp = -sightM * cosCant;
    // Only lookRad turns the muzzle's place; the jump changes the direction alone. With sightM
    // 0.05, no cant and a look angle of 30°, muzzleX is 0.025 and muzzleY about -0.043.
    b.muzzleX = -muzzleUp * std::sin(lookRad);
    b.muzzleY = muzzleUp * std::cos(lookRad);
    b.muzzleZ = -sightM * sinCant;
    return b;
}

} // namespace engine
