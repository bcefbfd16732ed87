// SPDX-License-Identifier: GPL-3.0-or-later
// The load of the worked examples: 150 grains at 2800 ft/s, G1 0.4, sight
// 1.5 inch over the bore, zeroed at 100 m, 0 to 300 m in 50 m steps,
// standard climate, 0.308 inch diameter.
#pragma once

#include <string>

#include "engine/numtext.h"
#include "engine/state.h"

namespace testing_support {

inline void SetLanguage(engine::State& s, bool english) {
    s.IsEnglish = english;
    s.IsEnglishSet = true;
    engine::SetOutputFactors(s, english);
}

inline engine::State ExampleState(bool english = false) {
    engine::State s;
    SetLanguage(s, english);
    s.MuzzleVelocityFps = 2800;
    s.BallisticCoefficient = 0.4;
    s.BulletWeightGrains = 150;
    s.MainWeightGrains = 150;
    s.MuzzleVelocityMs = 853.44;
    s.SightHeightInch = 1.5;
    s.ZeroRangeM = 100;
    s.RangeStartM = 0;
    s.RangeEndM = 300;
    s.RangeStepM = 50;
    s.MuzzleEnergyJ = 3540;
    s.BulletDiameter = 0.308f;
    s.DiameterUnit = "zoll";
    s.TemperatureF = 59;
    s.ElevationFt = 0;
    s.HumidityPercent = 78;
    return s;
}

// x as shown with the given number of decimals, to compare with the digits
// of a worked example.
inline std::string Shown(double x, int decimals) {
    std::string pattern = "0";
    if (decimals > 0) pattern += "." + std::string(static_cast<std::size_t>(decimals), '0');
    return engine::PatternText(x, pattern, '.');
}

} // namespace testing_support
