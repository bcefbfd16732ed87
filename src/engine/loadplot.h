// SPDX-License-Identifier: GPL-3.0-or-later
// The pictures of load development as pure geometry, in twips from the
// top-left corner (y down): the velocity with its SD against the charge with
// the node marked, the group size against the charge, and a group on its
// target with the point of impact and the mean-radius circle. The window
// and the printed sheet only paint what these return; a click on the drawn
// target is turned back into a shot here too.
#pragma once

#include <string>
#include <vector>

#include "engine/chargeladder.h"
#include "engine/loadreport.h"
#include "engine/windplot.h"

namespace engine {

enum class LoadRole { Frame, Grid, Text, Velocity, Spread, Node, GroupSize, MeanRadius, Impact, Centre, Aim };

struct LoadLine {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    LoadRole role = LoadRole::Frame;
    int widthPx = 1;
};

struct LoadCircle {
    double x = 0, y = 0, r = 0;
    LoadRole role = LoadRole::Impact;
    bool filled = false;
};

struct LoadRect {
    double x = 0, y = 0, w = 0, h = 0;
    LoadRole role = LoadRole::Node;
};

struct LoadText {
    double x = 0, y = 0;  // top-left corner
    std::string text;     // UTF-8
    LoadRole role = LoadRole::Text;
};

struct LoadPicture {
    std::vector<LoadRect> rects;     // painted first
    std::vector<LoadLine> lines;
    std::vector<LoadCircle> circles;
    std::vector<LoadText> texts;
};

struct LadderPlotUnits {
    bool grams = false;
    bool feetPerSecond = false;
    LengthUnit unit = LengthUnit::Mm;
};

// Mean velocity and its SD (a bar of one SD each way) against the charge,
// the means joined, the node's three charges shaded.
LoadPicture VelocityPlot(const Ladder& l, const LadderPlotUnits& u, const LoadTextOptions& o, double width,
                         double height, const TextWidth& textWidth, double textHeight);
// Extreme spread and mean radius against the charge, for the charges with
// a group of two shots or more.
LoadPicture GroupSizePlot(const Ladder& l, const LadderPlotUnits& u, const LoadTextOptions& o, double width,
                          double height, const TextWidth& textWidth, double textHeight);

// Where the aim stands and how many twips one unit of the target is.
struct TargetView {
    double aimX = 0, aimY = 0;
    double twipsPerUnit = 1;
    double halfSpan = 1;  // units from the aim to the edge of the drawn target
};

TargetView TargetScale(const std::vector<Impact>& shots, const GroupStats& g, LengthUnit unit, double width,
                       double height);
// A point on the drawn target as a shot, to a hundredth of the unit.
Impact TargetShot(const TargetView& v, double xTwips, double yTwips);
LoadPicture TargetPlot(const std::vector<Impact>& shots, const GroupStats& g, LengthUnit unit, const LoadTextOptions& o,
                       double width, double height, const TextWidth& textWidth, double textHeight);

} // namespace engine
