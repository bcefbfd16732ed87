// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/windplot.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/numtext.h"

namespace engine {

double NiceStep(double span, int parts)
{
    if (!(span > 0) || !std::isfinite(span) || parts < 1)
        return 1;
    const double raw = span / parts;
    // A quotient that underflows (below the smallest normal double) would
    // give a power of ten of 0: the smallest normal one instead.
    if (!(raw >= std::numeric_limits<double>::min()))
        return 1e-307;
    const double p = std::pow(10.0, std::floor(std::log10(raw)));
    for (double m : {1.0, 2.0, 5.0})
        if (raw <= m * p * 1.0000001)
            return std::isfinite(m * p) ? m * p : p;  // 2e308 and 5e308 overflow
    return 10 * p;
}

namespace {

// Far beyond any table's ranges and heights (3000 m, a few hundred metres of
// drop); a value beyond it is left out as one that is not finite, so that
// tick labels stay a few digits long and no sum of coordinates overflows.
constexpr double kLargestPlotted = 1e7;

bool Plottable(double v) { return std::isfinite(v) && std::abs(v) <= kLargestPlotted; }

std::string TickText(double v, double step, char sep)
{
    // As many decimals as the step needs, no more.
    std::string pattern = "#0";
    if (step < 1) {
        // Clamped before the conversion: a step of 0 gives log10(0) = -inf.
        const double wanted = std::ceil(-std::log10(step) - 1e-9);
        const int decimals = wanted > 6 ? 6 : wanted > 1 ? static_cast<int>(wanted) : 1;
        pattern += "." + std::string(static_cast<std::size_t>(decimals), '0');
    }
    std::string t = PatternText(v, pattern, sep);
    return t.empty() ? "0" : t;
}

// The ticks from `first` by `step` while not beyond `last`, as the sums the
// loop has always made; at most kMostTicks, and none once the step no longer
// changes the value (a span of a few units in the last place of the range).
std::vector<double> Ticks(double first, double last, double step)
{
    constexpr std::size_t kMostTicks = 100;
    std::vector<double> ticks;
    for (double v = first; v <= last && ticks.size() < kMostTicks;) {
        ticks.push_back(v);
        const double next = v + step;
        if (!(next > v))
            break;
        v = next;
    }
    return ticks;
}

} // namespace

PlotGeometry TrajectoryPlot(const PlotInput& in, double width, double height,
                            const TextWidth& textWidth, double textHeight)
{
    PlotGeometry g;
    const bool en = in.english;
    const std::string unit = en ? "inch" : "cm";
    const std::string xTitle = std::string(en ? "range (" : "Entfernung (") + (in.yards ? "yd)" : "m)");
    const std::string yTitle = en ? "inch" : "cm";
    const std::string heightName = en ? "height over line of sight" : "Höhe über Visierlinie";
    const std::string driftName = en ? "wind drift (+ right)" : "Windabdrift (+ rechts)";

    // Value ranges: range on x; height and drift share the y axis, with 0
    // (the line of sight) always in view.
    const std::size_t n = std::min({in.rangeM.size(), in.height.size(), in.drift.size()});
    double x0 = HUGE_VAL, x1 = -HUGE_VAL, y0 = 0, y1 = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const double x = in.rangeM[i];
        if (!Plottable(x))
            continue;
        x0 = std::min(x0, x);
        x1 = std::max(x1, x);
        for (double y : {in.height[i], in.drift[i]})
            if (Plottable(y)) {
                y0 = std::min(y0, y);
                y1 = std::max(y1, y);
            }
    }
    if (!(x1 > x0)) {
        x0 = std::isfinite(x0) ? x0 : 0;
        x1 = x0 + 100;
    }
    if (!(y1 > y0)) {
        y0 = -1;
        y1 = 1;
    }
    const double xStep = NiceStep(x1 - x0, 8);
    const double yStep = NiceStep(y1 - y0, 6);
    const double ys = std::floor(y0 / yStep) * yStep;
    const double ye = std::ceil(y1 / yStep) * yStep;

    // Room for the tick labels left of the y axis and under the x axis.
    double labelWidth = 0;
    for (double v : Ticks(ys, ye + yStep / 2, yStep))
        labelWidth = std::max(labelWidth, textWidth(TickText(v, yStep, in.decimalSeparator)));
    const double pad = 90;
    g.left = pad + labelWidth + 60;
    g.right = width - pad - textWidth(TickText(x1, xStep, in.decimalSeparator)) / 2;
    g.top = pad + textHeight * 1.2;
    g.bottom = height - pad - textHeight * 2.2;
    if (g.right - g.left < 300)
        g.right = g.left + 300;
    if (g.bottom - g.top < 300)
        g.bottom = g.top + 300;

    auto X = [&](double x) { return g.left + (x - x0) / (x1 - x0) * (g.right - g.left); };
    auto Y = [&](double y) { return g.bottom - (y - ys) / (ye - ys) * (g.bottom - g.top); };

    // Grid and ticks.
    for (double v : Ticks(std::ceil(x0 / xStep) * xStep, x1 + xStep * 1e-6, xStep)) {
        const double x = X(v);
        g.lines.push_back({{x, g.top}, {x, g.bottom}, PlotRole::Grid});
        g.lines.push_back({{x, g.bottom}, {x, g.bottom + 60}, PlotRole::Frame});
        const std::string t = TickText(v, xStep, in.decimalSeparator);
        g.texts.push_back({{x - textWidth(t) / 2, g.bottom + 75}, t});
    }
    for (double v : Ticks(ys, ye + yStep * 1e-6, yStep)) {
        const double y = Y(v);
        const bool zero = std::abs(v) < yStep * 1e-6;
        g.lines.push_back({{g.left, y}, {g.right, y}, zero ? PlotRole::Zero : PlotRole::Grid});
        g.lines.push_back({{g.left - 60, y}, {g.left, y}, PlotRole::Frame});
        const std::string t = TickText(zero ? 0 : v, yStep, in.decimalSeparator);
        g.texts.push_back({{g.left - 75 - textWidth(t), y - textHeight / 2}, t});
    }
    // The frame round the plotting area.
    g.lines.push_back({{g.left, g.top}, {g.right, g.top}, PlotRole::Frame});
    g.lines.push_back({{g.right, g.top}, {g.right, g.bottom}, PlotRole::Frame});
    g.lines.push_back({{g.right, g.bottom}, {g.left, g.bottom}, PlotRole::Frame});
    g.lines.push_back({{g.left, g.bottom}, {g.left, g.top}, PlotRole::Frame});

    // Axis titles: the unit above the y axis, the range under the x axis.
    g.texts.push_back({{g.left - textWidth(yTitle) / 2, pad / 2}, yTitle});
    g.texts.push_back({{(g.left + g.right) / 2 - textWidth(xTitle) / 2,
                        g.bottom + 75 + textHeight * 1.1},
                       xTitle});

    // The curves, one point per row; points a pixel apart are enough.
    PlotCurve hc{{}, PlotRole::Height};
    PlotCurve dc{{}, PlotRole::Drift};
    hc.points.reserve(n);
    dc.points.reserve(n);
    double lastX = -HUGE_VAL;
    for (std::size_t i = 0; i < n; ++i) {
        if (!Plottable(in.rangeM[i]))
            continue;
        const double x = X(in.rangeM[i]);
        if (x - lastX < 15 && i + 1 != n)
            continue;
        lastX = x;
        if (Plottable(in.height[i]))
            hc.points.push_back({x, Y(in.height[i])});
        if (Plottable(in.drift[i]))
            dc.points.push_back({x, Y(in.drift[i])});
    }
    g.curves.push_back(std::move(hc));
    g.curves.push_back(std::move(dc));

    // Legend in the top-right corner above the plot: a sample of each line
    // and its name, in the colour of its curve.
    const double sample = 300;
    double x = g.right;
    for (const auto& [name, role] : {std::pair{driftName, PlotRole::Drift},
                                     std::pair{heightName, PlotRole::Height}}) {
        x -= textWidth(name);
        g.texts.push_back({{x, pad / 2}, name, role});
        x -= 60 + sample;
        const double y = pad / 2 + textHeight / 2;
        g.lines.push_back({{x, y}, {x + sample, y}, role, 2});
        x -= 240;
    }
    return g;
}

} // namespace engine
