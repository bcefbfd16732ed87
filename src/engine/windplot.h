// SPDX-License-Identifier: GPL-3.0-or-later
// The picture of the wind window as pure geometry: the height over the line
// of sight and the wind drift against range, with axes, ticks, tick labels,
// axis titles and a legend, in twips from the top-left corner (y down). The
// window only paints what this returns.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {

enum class PlotRole { Frame, Grid, Zero, Height, Drift, Text };

struct PlotPoint {
    double x = 0;
    double y = 0;
};

struct PlotLine {
    PlotPoint a, b;
    PlotRole role = PlotRole::Frame;
    int widthPx = 1;
};

struct PlotText {
    PlotPoint topLeft;
    std::string text;  // UTF-8
    PlotRole role = PlotRole::Text;
};

struct PlotCurve {
    std::vector<PlotPoint> points;
    PlotRole role = PlotRole::Height;
};

struct PlotGeometry {
    std::vector<PlotLine> lines;
    std::vector<PlotCurve> curves;
    std::vector<PlotText> texts;
    // The plotting area inside the axes.
    double left = 0, top = 0, right = 0, bottom = 0;
};

struct PlotInput {
    std::vector<double> rangeM;  // in yards when `yards`
    std::vector<double> height;  // over the line of sight, cm or inch
    std::vector<double> drift;   // the same unit
    bool english = false;
    bool yards = false;
    char decimalSeparator = '.';
};

// How wide a text is, in twips, in the face the window writes with.
using TextWidth = std::function<double(const std::string&)>;

// A picture of width x height twips. Values that are not finite, or beyond
// ten million (no table holds them), are left out of the curves; fewer than
// two points give the axes alone.
PlotGeometry TrajectoryPlot(const PlotInput& in, double width, double height,
                            const TextWidth& textWidth, double textHeight);

// A step of 1, 2 or 5 times a power of ten that cuts `span` into about
// `parts` parts (at least one part; 1 for a span that is not positive).
double NiceStep(double span, int parts);

} // namespace engine
