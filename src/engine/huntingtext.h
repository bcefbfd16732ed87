// SPDX-License-Identifier: GPL-3.0-or-later
// The hunting figures as label/value lines, as a shooter reads them: whole
// metres (or yards), the height at 100 m to the millimetre (a tenth of an
// inch), the law's answers. The command line's report, the wind window and
// the range card all show these.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/huntinglaw.h"
#include "engine/pointblank.h"

namespace engine {

using HuntingLine = std::pair<std::string, std::string>;

// The point-blank zero, the near zero, where the bullet enters the zone
// (when the sight stands higher than half of it), the point-blank range and
// the height at 100 m (100 yd with yards); one line naming the failure
// where no zero serves.
std::vector<HuntingLine> PointBlankLines(const PointBlankResult& r, bool english, bool yards, char decimalSeparator);

// "Mindestenergie 2000 J: unterschritten ab 250 m", or "nicht unterschritten
// bis" the last row's range.
HuntingLine MinEnergyLine(double minEnergyFtLb, std::optional<double> firstBelowM, std::optional<double> lastRowM,
                          bool english, bool yards, char decimalSeparator);

// "2000 J" (ft-lb in English), as the minimum energy is named in its line
// and in the range card's title.
std::string MinEnergyText(double minEnergyFtLb, bool english, char decimalSeparator);

// "Zielgeschwindigkeit: 4,0 m/s nach rechts".
HuntingLine TargetSpeedLine(double targetSpeedMs, bool english, char decimalSeparator);

} // namespace engine
