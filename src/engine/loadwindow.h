// SPDX-License-Identifier: GPL-3.0-or-later
// What the load development window shows in its fields and converts when
// the ladder's rows were kept in other units: its numbers without a bare
// separator at the end, its range in metres, an entry brought to one shot
// unit and one velocity unit.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/groupstats.h"
#include "engine/loadfile.h"

namespace engine {

// PatternText, a whole number without the separator after it ("812", "812,5").
std::string TrimmedPatternText(double x, std::string_view pattern, char decimalSeparator);

// The velocities as the window's field shows them: "0.##" each, a blank between.
std::string VelocityFieldText(const std::vector<double>& values, char decimalSeparator);

// A range in yards or metres, in metres, and back.
double RangeMetres(double range, bool yards);
double RangeFromMetres(double metres, bool yards);

// The entry's shots in `unit` and its velocities in ft/s or m/s; the range
// is left as it is.
void ConvertLadderEntry(LadderEntry& e, LengthUnit unit, bool feetPerSecond);

} // namespace engine
