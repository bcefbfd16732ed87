// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/loadwindow.h"

#include "engine/numtext.h"
#include "engine/units.h"

namespace engine {

// A pattern with optional decimals leaves the separator behind a whole number: "812." becomes
// "812", while "812.5" stays. Only one character is removed, and only if it is the given
// separator.
std::string TrimmedPatternText(double x, std::string_view pattern, char decimalSeparator) {
    std::string t = PatternText(x, pattern, decimalSeparator);
    if (!t.empty() && t.back() == decimalSeparator)
        t.pop_back();
    return t;
}

std::string VelocityFieldText(const std::vector<double>& values, char decimalSeparator) {
    std::string v;
    for (double x : values)
        v += (v.empty() ? "" : " ") + TrimmedPatternText(x, "0.##", decimalSeparator);
    return v;
}

double RangeMetres(double range, bool yards) { return yards ? range * kMetresPerYard : range; }

double RangeFromMetres(double metres, bool yards) { return yards ? metres / kMetresPerYard : metres; }

// Shots and velocities are converted independently, and only if their unit differs, so values
// already in the right unit are not rounded again. The entry's unit is updated with its values; a
// second call changes nothing.
void ConvertLadderEntry(LadderEntry& e, LengthUnit unit, bool feetPerSecond) {
    if (e.unit != unit) {
        // The factor goes through millimetres: inch to cm is 25.4 / 10 = 2.54.
        const double f = MillimetresPer(e.unit) / MillimetresPer(unit);
        for (Impact& s : e.shots)
            s = {s.x * f, s.y * f};
        e.unit = unit;
    }
    if (e.feetPerSecond != feetPerSecond) {
        for (double& v : e.velocities)
            v = feetPerSecond ? v * kFeetPerMetre : v / kFeetPerMetre;
        e.feetPerSecond = feetPerSecond;
    }
}

} // namespace engine
