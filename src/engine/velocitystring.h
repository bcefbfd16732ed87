// SPDX-License-Identifier: GPL-3.0-or-later
// Velocity strings as chronographs and their phone apps export them: one or
// more velocities a line, separated by blanks, commas, semicolons or TABs,
// "." decimals, "#" lines skipped, a header of words before the first
// velocity skipped. Typed in German, the comma is the decimal mark, as in
// every German field, and only blanks, semicolons, TABs and line ends
// separate. And the figures a reloader reads off a string.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// One velocity: a positive number with "." decimals and nothing else; with
// decimalComma a "," may stand for the ".".
std::optional<double> ParseVelocity(std::string_view item, bool decimalComma = false);

struct VelocityStringParse {
    bool ok = true;
    int errorLine = 0;          // 1-based; 0 when the fault is the whole text
    std::string errorText;      // the item that is not a number
    std::vector<double> values;
};

// A text that is not a number, after the first velocity or in a line that
// also holds one, is a fault named by its line; a text of fewer than two
// velocities is a fault of the whole (errorLine 0). decimalComma: "812,5" is
// one velocity, not two, and "812,5,3" is no number, in a first line too.
VelocityStringParse ParseVelocityString(std::string_view text, bool decimalComma = false);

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

// The velocities one a line, "." decimals, as the parser reads them back.
std::string VelocityListText(const std::vector<double>& values);

// The dot plot of a string: each shot a dot over a horizontal axis from the
// lowest to the highest velocity, shots that fall on the same spot stacked
// upwards; twips from the picture's top-left corner, y downwards.
struct DotPlotPoint {
    double x = 0;
    double y = 0;
};

struct DotPlot {
    std::vector<DotPlotPoint> dots;   // in the order of the values
    double axisY = 0;
    double lowX = 0;                  // where the lowest and the highest stand
    double highX = 0;
    double meanX = 0;
};

inline constexpr double kDotPlotMargin = 300;   // left and right of the axis
inline constexpr double kDotPlotBelowAxis = 300; // room for the figures under it
inline constexpr double kDotPlotDotStep = 90;   // one dot above the other

DotPlot DotPlotGeometry(const std::vector<double>& values, double widthTwips, double heightTwips);

// "FILE, line 3: 'abc' is not a velocity" or "FILE: fewer than two velocities".
std::string VelocityStringMessage(const VelocityStringParse& p, const std::string& source, bool english);

} // namespace engine
