// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/loadplot.h"

#include <algorithm>
#include <cmath>

#include "engine/numtext.h"

namespace engine {

namespace {

// Lays out the load development charts as lists of lines, texts, circles and rectangles in twips,
// each with a role; nothing is drawn here. VelocityPlot and GroupSizePlot find the range of their
// values, pass the axes to Frame, which adds grid, labels and border, and place their data through
// the Chart it returns. TargetPlot takes its scale from TargetScale instead. TargetShot inverts
// that scale, so a click needs the view of the same shots, statistics, unit and size as the
// picture it was made on.
constexpr double kPad = 90;      // twips between texts and lines
constexpr double kDot = 45;      // radius of a mean or a shot
constexpr double kCap = 60;      // half the width of an SD bar's cap
constexpr int kMostTicks = 50;   // whatever the values, the tick loops end

// hi must stay above lo, because Chart divides by their difference.
struct Axis {
    double lo = 0, hi = 1;
};

// Widens a narrow range to least around its middle, then adds share of the width on both sides.
// With 800 to 804, share 0.1 and least 10 this gives 797 to 807, then 796 to 808. Equal values
// thus still get an axis with a width.
Axis Padded(double lo, double hi, double share, double least) {
    if (!std::isfinite(lo) || !std::isfinite(hi)) return {0, 1};
    if (hi - lo < least) {
        const double mid = (lo + hi) / 2;
        lo = mid - least / 2;
        hi = mid + least / 2;
    }
    const double pad = (hi - lo) * share;
    return {lo - pad, hi + pad};
}

std::vector<double> Ticks(const Axis& a) {
    const double step = NiceStep(a.hi - a.lo, 5);
    std::vector<double> t;
    // Without this, a zero or NaN step would go into the division below.
    if (!(step > 0) || !std::isfinite(step)) return t;
    // Rounds up to the first multiple of the step inside the axis: from 796 with step 5 the first
    // tick is 800.
    double x = std::ceil(a.lo / step) * step;
    // Repeated adding gathers rounding errors. The small tolerance keeps a tick that falls on the
    // upper end, and a tick that should be zero but is a tiny remainder becomes exactly 0.
    for (int i = 0; i < kMostTicks && x <= a.hi + step * 1e-9; ++i, x += step) t.push_back(std::fabs(x) < step * 1e-9 ? 0 : x);
    return t;
}

// A tick's text with as many decimals as the step needs.
std::string TickText(double x, double step, char separator) {
    const char* pattern = step >= 1 ? "0" : step >= 0.1 ? "0.0" : step >= 0.01 ? "0.00" : "0.000";
    return PatternText(x, pattern, separator);
}

// The frame of a chart and the mapping of its values into it.
struct Chart {
    double left = 0, top = 0, right = 0, bottom = 0;
    Axis x, y;
    double X(double v) const { return left + (v - x.lo) / (x.hi - x.lo) * (right - left); }
    // Twips grow downwards, so y.lo lands on the bottom edge and larger values get smaller
    // coordinates.
    double Y(double v) const { return bottom - (v - y.lo) / (y.hi - y.lo) * (bottom - top); }
};

// Appends the fixed parts of a chart to p and returns the mapping for the data. The left edge
// depends on the widest y label, so those ticks are made and measured first; c.X and c.Y are valid
// only once all four edges are set.
Chart Frame(LoadPicture& p, Axis x, Axis y, const std::string& title, const std::string& xTitle, double width,
            double height, const TextWidth& textWidth, double textHeight, char separator) {
    Chart c;
    c.x = x;
    c.y = y;
    const std::vector<double> yTicks = Ticks(y);
    // The step is recovered from the ticks themselves; a single tick has none, and 1 gives it a
    // label without decimals.
    const double yStep = yTicks.size() > 1 ? yTicks[1] - yTicks[0] : 1;
    double labelWidth = 0;
    for (double t : yTicks) labelWidth = std::max(labelWidth, textWidth(TickText(t, yStep, separator)));
    c.left = labelWidth + 2 * kPad;
    c.top = textHeight + 2 * kPad;
    // In a very small window the margins exceed the width; at least one twip is kept so the frame
    // does not turn inside out. The bottom edge is held the same way.
    c.right = std::max(c.left + 1, width - 3 * kPad);
    c.bottom = std::max(c.top + 1, height - 2 * textHeight - 2 * kPad);
    p.texts.push_back({kPad, kPad, title, LoadRole::Text});
    // Right-aligned with the frame, but a title wider than the frame starts at its left edge.
    p.texts.push_back({std::max(c.left, c.right - textWidth(xTitle)), height - textHeight - kPad / 2, xTitle,
                       LoadRole::Text});
    for (double t : yTicks) {
        const double yy = c.Y(t);
        p.lines.push_back({c.left, yy, c.right, yy, LoadRole::Grid});
        const std::string s = TickText(t, yStep, separator);
        // Right-aligned one pad left of the frame and centred on its grid line.
        p.texts.push_back({c.left - kPad - textWidth(s), yy - textHeight / 2, s, LoadRole::Text});
    }
    const std::vector<double> xTicks = Ticks(x);
    const double xStep = xTicks.size() > 1 ? xTicks[1] - xTicks[0] : 1;
    for (double t : xTicks) {
        const double xx = c.X(t);
        p.lines.push_back({xx, c.top, xx, c.bottom, LoadRole::Grid});
        const std::string s = TickText(t, xStep, separator);
        p.texts.push_back({xx - textWidth(s) / 2, c.bottom + kPad / 2, s, LoadRole::Text});
    }
    p.lines.push_back({c.left, c.top, c.right, c.top, LoadRole::Frame});
    p.lines.push_back({c.right, c.top, c.right, c.bottom, LoadRole::Frame});
    p.lines.push_back({c.right, c.bottom, c.left, c.bottom, LoadRole::Frame});
    p.lines.push_back({c.left, c.bottom, c.left, c.top, LoadRole::Frame});
    return c;
}

std::string ChargeUnit(const LadderPlotUnits& u, bool english) {
    return u.grams ? "g" : english ? "gr" : "grain";
}

Axis ChargeAxis(const Ladder& l) {
    double lo = 0, hi = 0;
    bool any = false;
    for (const LadderStep& s : l.steps) {
        // The first charge sets both ends, otherwise the starting 0 would always be the minimum.
        lo = any ? std::min(lo, s.charge) : s.charge;
        hi = any ? std::max(hi, s.charge) : s.charge;
        any = true;
    }
    // A single charge of 41.5 is widened to 41 to 42 and padded to 40.92 to 42.08.
    return any ? Padded(lo, hi, 0.08, 1) : Axis{0, 1};
}

} // namespace

LoadPicture VelocityPlot(const Ladder& l, const LadderPlotUnits& u, const LoadTextOptions& o, double width,
                         double height, const TextWidth& textWidth, double textHeight) {
    LoadPicture p;
    double lo = 0, hi = 0;
    bool any = false;
    for (const LadderStep& s : l.steps) {
        if (!s.mean) continue;
        // The range covers the ends of the bars, not just the means: 815 with an SD of 4 counts as
        // 811 to 819. A missing SD counts as 0.
        const double sd = s.sd.value_or(0);
        lo = any ? std::min(lo, *s.mean - sd) : *s.mean - sd;
        hi = any ? std::max(hi, *s.mean + sd) : *s.mean + sd;
        any = true;
    }
    const std::string v = u.feetPerSecond ? "ft/s" : "m/s";
    const std::string title = (o.english ? "velocity ± SD (" : "Geschwindigkeit ± SD (") + v + ")";
    const std::string xTitle = (o.english ? "charge (" : "Ladung (") + ChargeUnit(u, o.english) + ")";
    // The charge axis spans all steps, also those without velocities, and the frame is drawn even
    // when there are no values.
    const Chart c = Frame(p, ChargeAxis(l), any ? Padded(lo, hi, 0.1, 10) : Axis{0, 1}, title, xTitle, width, height,
                          textWidth, textHeight, o.decimalSeparator);
    if (l.node) {
        // Shaded from half-way to the charge below the node to half-way to the one above.
        const double from = c.X(l.node->from), to = c.X(l.node->to);
        // With three evenly spaced charges a quarter of the node's width is half a spacing: 800
        // twips give 200 on each side. The lower bound keeps a node of a single charge visible,
        // 240 twips wide.
        const double widen = std::max(kCap * 2, (to - from) / 4);
        p.rects.push_back({from - widen, c.top, to - from + 2 * widen, c.bottom - c.top, LoadRole::Node});
        const std::string word = o.english ? "node" : "Knoten";
        p.texts.push_back({(from + to) / 2 - textWidth(word) / 2, c.top + kPad / 2, word, LoadRole::Node});
    }
    if (!any) {
        const std::string none = o.english ? "no velocities yet" : "noch keine Geschwindigkeiten";
        p.texts.push_back({(c.left + c.right) / 2 - textWidth(none) / 2, (c.top + c.bottom) / 2, none, LoadRole::Text});
        return p;
    }
    // The last step that had a mean, so the line bridges charges without velocities.
    const LadderStep* previous = nullptr;
    for (const LadderStep& s : l.steps) {
        if (!s.mean) continue;
        const double x = c.X(s.charge), y = c.Y(*s.mean);
        if (previous) p.lines.push_back({c.X(previous->charge), c.Y(*previous->mean), x, y, LoadRole::Velocity, 2});
        if (s.sd) {
            const double y1 = c.Y(*s.mean - *s.sd), y2 = c.Y(*s.mean + *s.sd);
            p.lines.push_back({x, y1, x, y2, LoadRole::Spread});
            p.lines.push_back({x - kCap, y1, x + kCap, y1, LoadRole::Spread});
            p.lines.push_back({x - kCap, y2, x + kCap, y2, LoadRole::Spread});
        }
        p.circles.push_back({x, y, kDot, LoadRole::Velocity, true});
        previous = &s;
    }
    return p;
}

LoadPicture GroupSizePlot(const Ladder& l, const LadderPlotUnits& u, const LoadTextOptions& o, double width,
                          double height, const TextWidth& textWidth, double textHeight) {
    LoadPicture p;
    double hi = 0;
    bool any = false;
    for (const LadderStep& s : l.steps) {
        if (s.group && s.group->extremeSpread) {
            // Only the extreme spread sets the top, since a mean radius about the group's centre
            // cannot exceed it.
            hi = std::max(hi, *s.group->extremeSpread);
            any = true;
        }
    }
    const std::string unit = LengthUnitName(u.unit);
    const std::string title = o.english ? "extreme spread and mean radius (" + unit + ")"
                                        : "Streukreis und mittlerer Radius (" + unit + ")";
    const std::string xTitle = (o.english ? "charge (" : "Ladung (") + ChargeUnit(u, o.english) + ")";
    // Starts at 0 so that heights compare as sizes. A largest spread of 40 gives a top of 46; if
    // all spreads are 0, the top is 1, as an axis of no height would divide by zero.
    const Axis y = {0, any && hi > 0 ? hi * 1.15 : 1};
    const Chart c =
        Frame(p, ChargeAxis(l), y, title, xTitle, width, height, textWidth, textHeight, o.decimalSeparator);
    if (!any) {
        const std::string none = o.english ? "no groups yet" : "noch keine Trefferbilder";
        p.texts.push_back({(c.left + c.right) / 2 - textWidth(none) / 2, (c.top + c.bottom) / 2, none, LoadRole::Text});
        return p;
    }
    const LadderStep* previous = nullptr;
    for (const LadderStep& s : l.steps) {
        // Both values are required because the next step reads both through previous.
        if (!(s.group && s.group->extremeSpread && s.group->meanRadius)) continue;
        const double x = c.X(s.charge);
        const double es = c.Y(*s.group->extremeSpread), mr = c.Y(*s.group->meanRadius);
        if (previous) {
            const double px = c.X(previous->charge);
            p.lines.push_back({px, c.Y(*previous->group->extremeSpread), x, es, LoadRole::GroupSize, 2});
            p.lines.push_back({px, c.Y(*previous->group->meanRadius), x, mr, LoadRole::MeanRadius, 1});
        }
        p.circles.push_back({x, es, kDot, LoadRole::GroupSize, true});
        p.circles.push_back({x, mr, kDot, LoadRole::MeanRadius, false});
        previous = &s;
    }
    return p;
}

TargetView TargetScale(const std::vector<Impact>& shots, const GroupStats& g, LengthUnit unit, double width,
                       double height) {
    // The least target: 50 mm, 5 cm or 2 inch across.
    double half = unit == LengthUnit::Mm ? 25 : unit == LengthUnit::Cm ? 2.5 : 1;
    // The target is a square centred on the aim, so the farthest coordinate on either axis
    // decides, plus 15 %: a shot at x = -40 mm gives a half span of 46.
    for (const Impact& s : shots) half = std::max({half, std::fabs(s.x) * 1.15, std::fabs(s.y) * 1.15});
    if (g.shots > 0 && g.meanRadius) {
        // Makes room for the whole mean radius circle, not only its centre: a centre at 30 with
        // radius 20 needs 57.5.
        half = std::max({half, (std::fabs(g.centerX) + *g.meanRadius) * 1.15, (std::fabs(g.centerY) + *g.meanRadius) * 1.15});
    }
    // An infinite coordinate would otherwise bring the scale down to its floor.
    if (!std::isfinite(half) || half <= 0) half = 25;
    TargetView v;
    v.aimX = width / 2;
    v.aimY = height / 2;
    v.halfSpan = half;
    // The shorter side decides, so the square fits. 5000 by 4000 twips with a half span of 25 give
    // (2000 - 90) / 25 = 76.4 twips per unit. The floor keeps the scale positive in a tiny window,
    // since TargetShot divides by it.
    v.twipsPerUnit = std::max(1e-9, (std::min(width, height) / 2 - kPad) / half);
    return v;
}

Impact TargetShot(const TargetView& v, double xTwips, double yTwips) {
    auto hundredth = [](double x) { return std::round(x * 100) / 100; };
    // y is turned round because shots count upwards and twips downwards. At 76.4 twips per unit, a
    // click 764 right of the aim and 100 above it becomes 10 and 1.31.
    return {hundredth((xTwips - v.aimX) / v.twipsPerUnit), hundredth((v.aimY - yTwips) / v.twipsPerUnit)};
}

LoadPicture TargetPlot(const std::vector<Impact>& shots, const GroupStats& g, LengthUnit unit, const LoadTextOptions& o,
                       double width, double height, const TextWidth& textWidth, double textHeight) {
    LoadPicture p;
    const TargetView v = TargetScale(shots, g, unit, width, height);
    const double half = v.halfSpan * v.twipsPerUnit;
    const double left = v.aimX - half, right = v.aimX + half, top = v.aimY - half, bottom = v.aimY + half;
    const double step = NiceStep(2 * v.halfSpan, 6);
    if (step > 0 && std::isfinite(step)) {
        // Grid lines are counted outwards from the aim, so they lie symmetrically about it; k
        // starts at 1 because the aim lines are added separately. A half span of 25 with step 10
        // gives lines at ±10 and ±20.
        for (int k = 1; k < kMostTicks && k * step <= v.halfSpan; ++k) {
            for (double sign : {-1.0, 1.0}) {
                const double d = sign * k * step * v.twipsPerUnit;
                p.lines.push_back({v.aimX + d, top, v.aimX + d, bottom, LoadRole::Grid});
                p.lines.push_back({left, v.aimY + d, right, v.aimY + d, LoadRole::Grid});
            }
        }
    }
    p.lines.push_back({v.aimX, top, v.aimX, bottom, LoadRole::Aim});
    p.lines.push_back({left, v.aimY, right, v.aimY, LoadRole::Aim});
    p.lines.push_back({left, top, right, top, LoadRole::Frame});
    p.lines.push_back({right, top, right, bottom, LoadRole::Frame});
    p.lines.push_back({right, bottom, left, bottom, LoadRole::Frame});
    p.lines.push_back({left, bottom, left, top, LoadRole::Frame});
    const std::string grid = (o.english ? "grid " : "Raster ") + PatternText(step, "0.###", o.decimalSeparator);
    std::string gridText = grid;
    // Whole steps can leave a bare separator from the optional decimals: "10," becomes "10".
    if (!gridText.empty() && gridText.back() == o.decimalSeparator) gridText.pop_back();
    gridText += std::string(" ") + LengthUnitName(unit);
    p.texts.push_back({left + kPad / 2, top + kPad / 2, gridText, LoadRole::Text});
    for (const Impact& s : shots) {
        p.circles.push_back({v.aimX + s.x * v.twipsPerUnit, v.aimY - s.y * v.twipsPerUnit, kDot * 1.5, LoadRole::Impact, true});
    }
    // Without shots there is no centre to mark, and the hint takes its place.
    if (g.shots > 0) {
        const double cx = v.aimX + g.centerX * v.twipsPerUnit, cy = v.aimY - g.centerY * v.twipsPerUnit;
        p.lines.push_back({cx - kCap * 2, cy, cx + kCap * 2, cy, LoadRole::Centre, 2});
        p.lines.push_back({cx, cy - kCap * 2, cx, cy + kCap * 2, LoadRole::Centre, 2});
        if (g.meanRadius) p.circles.push_back({cx, cy, *g.meanRadius * v.twipsPerUnit, LoadRole::MeanRadius, false});
    } else {
        const std::string hint = o.english ? "click to add a shot" : "Klicken setzt einen Schuss";
        p.texts.push_back({v.aimX - textWidth(hint) / 2, bottom - textHeight - kPad / 2, hint, LoadRole::Text});
    }
    return p;
}

} // namespace engine
