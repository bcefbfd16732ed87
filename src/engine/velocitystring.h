// SPDX-License-Identifier: GPL-3.0-or-later
// Velocity strings as chronographs and their phone apps export them: one or
// more velocities a line, separated by blanks, commas, semicolons or TABs,
// "." decimals, "#" lines skipped, a header of words before the first
// velocity skipped. And the figures a reloader reads off a string.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct VelocityStringParse {
    bool ok = true;
    int errorLine = 0;          // 1-based; 0 when the fault is the whole text
    std::string errorText;      // the item that is not a number
    std::vector<double> values;
};

// A text that is not a number, after the first velocity or in a line that
// also holds one, is a fault named by its line; a text of fewer than two
// velocities is a fault of the whole (errorLine 0).
VelocityStringParse ParseVelocityString(std::string_view text);

struct VelocityStats {
    int count = 0;
    double mean = 0;
    double sd = 0;          // sample standard deviation (n - 1)
    double es = 0;          // extreme spread: highest - lowest
    double lowest = 0;
    double highest = 0;
};

// Needs two values at least (count 0 otherwise).
VelocityStats VelocityStatistics(const std::vector<double>& values);

// "FILE, line 3: 'abc' is not a velocity" or "FILE: fewer than two velocities".
std::string VelocityStringMessage(const VelocityStringParse& p, const std::string& source, bool english);

} // namespace engine
