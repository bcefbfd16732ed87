// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/mainvalues.h"

#include <cmath>

#include "engine/estimate.h"

namespace engine {

double KeepWithinTolerance(double previous, double next)
{
    // The tolerance is absolute, in the unit of the value: with 100.0004 stored, a converted 100
    // keeps 100.0004, while 100.002 replaces it.
    return std::fabs(next - previous) < kChangeTolerance ? previous : next;
}

void StoreMass(engine::State& s, double value)
{
    // The typed value is stored exactly as given; only its counterpart in the other unit goes
    // through the tolerance. With neither unit chosen both weights stay, but the lines after the
    // branches still run.
    if (s.MassUnit == "gramm") {
        s.MainWeightGrams = value;
        s.MassInUnit = value;
        s.MainWeightGrains = KeepWithinTolerance(s.MainWeightGrains, value * kGrainsPerGram);
    } else if (s.MassUnit == "grains") {
        s.MainWeightGrains = value;
        s.MassInUnit = value;
        s.MainWeightGrams = KeepWithinTolerance(s.MainWeightGrams, value / kGrainsPerGram);
    }
    s.BulletWeightGrains = s.MainWeightGrains;
    engine::Recalc(s);
}

double VelocityLimit(const engine::State& s)
{
    // Any unit other than "fps" gets the limit for m/s; StoreVelocity has already returned for
    // units it does not know.
    return s.VelocityUnit == "fps" ? kMaxVelocityFps : kMaxVelocityMs;
}

const char* VelocityLimitMessage(const engine::State& s)
{
    return s.VelocityUnit == "fps" ? "Nicht weniger als 300 und nicht mehr als 4500 ft/s eingeben !"
                                   : "Nicht weniger als 100 und nicht mehr als 1500 m/s eingeben !";
}

VelocityCheck StoreVelocity(engine::State& s, double v)
{
    const bool ms = s.VelocityUnit == "m/s";
    if (!ms && s.VelocityUnit != "fps")
        return VelocityCheck::Accepted;  // no unit chosen: nothing to store
    // Checked on every keystroke, so the lower limit is 0: one digit of a
    // longer number has to pass.
    if (v < 0)
        return VelocityCheck::BelowZero;
    // The limit itself is accepted: 1500 m/s passes. Both checks come before the first assignment,
    // so a refused value leaves the state untouched.
    if (v > VelocityLimit(s))
        return VelocityCheck::AboveLimit;
    if (ms) {
        s.MuzzleVelocityMs = v;
        s.MainVelocityFps = KeepWithinTolerance(s.MainVelocityFps, v * kMainFeetPerMetre);
    } else {
        s.MainVelocityFps = v;
        s.MuzzleVelocityMs = KeepWithinTolerance(s.MuzzleVelocityMs, v / kMainFeetPerMetre);
    }
    engine::Recalc(s);
    return VelocityCheck::Accepted;
}

void StoreDiameter(engine::State& s, double value, bool empty)
{
    // Rounded to single precision first; the millimetres are then derived from the rounded value,
    // so both fields describe the same diameter.
    s.BulletDiameter = engine::ToSingle(value);
    if (s.DiameterUnit == "mm")
        s.DiameterMm = s.BulletDiameter;
    else if (s.DiameterUnit == "zoll")
        s.DiameterMm = s.BulletDiameter * kMmPerInch;
    // Comes after the conversion and before Recalc, so that the recalculation starts from a
    // diameter of 0.
    if (empty) {
        s.BulletDiameter = 0;
        s.MainPenetrationMm = 0;
    }
    engine::Recalc(s);
}

bool SwitchDiameterToMm(engine::State& s)
{
    // Also false when no unit is chosen. The check keeps a second call from multiplying a value
    // that is already in millimetres.
    if (s.DiameterUnit != "zoll")
        return false;
    s.DiameterUnit = "mm";
    s.BulletDiameter = engine::ToSingle(s.BulletDiameter * kMmPerInch);
    s.DiameterMm = s.BulletDiameter;
    return true;
}

bool SwitchDiameterToInch(engine::State& s)
{
    if (s.DiameterUnit != "mm")
        return false;
    s.DiameterUnit = "zoll";
    // The millimetres have to be saved before the next line divides BulletDiameter; in the other
    // order DiameterMm would receive the inches.
    s.DiameterMm = s.BulletDiameter;
    s.BulletDiameter = engine::ToSingle(s.BulletDiameter / kMmPerInch);
    return true;
}

void ClearMainValues(engine::State& s)
{
    // Energy and penetration are set to 0 directly, without a Recalc. The chosen units stay.
    s.MassInUnit = 0;
    s.MainWeightGrams = 0;
    s.MainWeightGrains = 0;
    s.MuzzleVelocityMs = 0;
    s.MainVelocityFps = 0;
    s.MuzzleEnergyJ = 0;
    s.BulletDiameter = 0;
    s.MainPenetrationMm = 0;
}

bool MainInputsComplete(const engine::State& s)
{
    // 0 stands for "not given", which is also what ClearMainValues leaves behind.
    return s.MuzzleVelocityMs != 0 && s.MassInUnit != 0 && s.BulletDiameter != 0;
}

} // namespace engine
