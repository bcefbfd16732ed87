// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/velocitystring.h"

#include <algorithm>
#include <charconv>
#include <map>
#include <cmath>
#include <optional>

#include "engine/files.h"
#include "engine/numtext.h"

namespace engine {

namespace {

bool IsSeparator(char c, bool decimalComma)
{
    return c == ' ' || c == '\t' || c == ';' || (c == ',' && !decimalComma);
}

// Sums are taken in units of a power of two near the largest value, so that
// they neither overflow nor underflow whatever the values; a power of two
// changes no bit of the result.
int ScaleExponent(double low, double high) {
    const double largest = std::max(std::fabs(low), std::fabs(high));
    // frexp leaves the exponent of an infinity or a NaN unspecified.
    if (!std::isfinite(largest)) return 0;
    int exponent = 0;
    std::frexp(largest, &exponent);
    return exponent;
}

// The mean in those units.
double ScaledMean(const std::vector<double>& values, int exponent) {
    double sum = 0;
    for (double v : values) sum += std::ldexp(v, -exponent);
    return sum / static_cast<double>(values.size());
}

} // namespace

std::optional<double> ParseVelocity(std::string_view item, bool decimalComma) {
    std::string t = decimalComma ? CommaToPoint(std::string(item)) : std::string(item);
    if (!t.empty() && t[0] == '+') t.erase(0, 1);
    if (!t.empty() && t[0] == '.') t.insert(0, "0");
    double x = 0;
    const auto res = std::from_chars(t.data(), t.data() + t.size(), x, std::chars_format::fixed);
    if (t.empty() || res.ec != std::errc{} || res.ptr != t.data() + t.size() || !std::isfinite(x) || !(x > 0))
        return std::nullopt;
    return x;
}

namespace {

std::vector<std::string_view> Items(std::string_view line, bool decimalComma) {
    std::vector<std::string_view> items;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && IsSeparator(line[i], decimalComma)) ++i;
        const std::size_t start = i;
        while (i < line.size() && !IsSeparator(line[i], decimalComma)) ++i;
        if (i > start) items.push_back(line.substr(start, i - start));
    }
    return items;
}

// Digits with marks and signs only, such as "812,5,808" or "1.234,5": a
// mistyped velocity, not a column name.
bool LooksLikeANumber(std::string_view item) {
    return item.find_first_of("0123456789") != std::string_view::npos &&
           item.find_first_not_of("0123456789.,+-") == std::string_view::npos;
}

} // namespace

VelocityStringParse ParseVelocityString(std::string_view text, bool decimalComma) {
    VelocityStringParse out;
    const std::vector<std::string_view> lines = SplitLines(WithoutByteOrderMark(text));
    for (std::size_t n = 0; n < lines.size(); ++n) {
        const std::string_view line = lines[n];
        const std::vector<std::string_view> items = Items(line, decimalComma);
        if (items.empty() || items.front().front() == '#') continue;
        std::vector<double> values;
        std::string_view bad;
        for (std::string_view item : items) {
            if (const auto v = ParseVelocity(item, decimalComma)) values.push_back(*v);
            else if (bad.empty()) bad = item;
        }
        // Words before the first velocity are the column names. Typed with
        // the decimal comma, a first line of nothing but "812,5,808" is a
        // typing fault: skipped as a header it would lose its shots unseen.
        if (values.empty() && out.values.empty() &&
            !(decimalComma && std::all_of(items.begin(), items.end(), LooksLikeANumber)))
            continue;
        if (!bad.empty()) {
            out.ok = false;
            out.errorLine = static_cast<int>(n + 1);
            out.errorText = std::string(bad);
            out.values.clear();
            return out;
        }
        out.values.insert(out.values.end(), values.begin(), values.end());
    }
    if (out.values.size() < 2) {
        out.ok = false;
        out.errorLine = 0;
        out.values.clear();
    }
    return out;
}

VelocityStats VelocityStatistics(const std::vector<double>& values) {
    VelocityStats s;
    if (values.size() < 2) return s;
    s.count = static_cast<int>(values.size());
    const auto [low, high] = std::minmax_element(values.begin(), values.end());
    const int exponent = ScaleExponent(*low, *high);
    const double mean = ScaledMean(values, exponent);
    // Two passes: the squares of deviations, not of the velocities, so no
    // digits are lost to cancellation.
    double squares = 0;
    for (double v : values) {
        const double d = std::ldexp(v, -exponent) - mean;
        squares += d * d;
    }
    s.mean = std::ldexp(mean, exponent);
    s.sd = std::ldexp(std::sqrt(squares / (s.count - 1)), exponent);
    s.lowest = *low;
    s.highest = *high;
    s.es = s.highest - s.lowest;
    return s;
}

std::string VelocityListText(const std::vector<double>& values) {
    std::string text;
    for (double v : values) {
        const std::string t = PositionalText(v);
        const std::string_view digits = !t.empty() && t.front() == ' ' ? std::string_view(t).substr(1) : t;
        if (!digits.empty() && digits.front() == '.') text += '0';
        text += digits;
        text += '\n';
    }
    return text;
}

DotPlot DotPlotGeometry(const std::vector<double>& values, double widthTwips, double heightTwips) {
    DotPlot plot;
    plot.axisY = heightTwips - kDotPlotBelowAxis;
    plot.lowX = kDotPlotMargin;
    plot.highX = std::max(kDotPlotMargin, widthTwips - kDotPlotMargin);
    plot.meanX = (plot.lowX + plot.highX) / 2;
    if (values.empty()) return plot;
    const auto [lowest, highest] = std::minmax_element(values.begin(), values.end());
    const double low = *lowest;
    const double spread = *highest - low;
    auto at = [&plot, low, spread](double v) {
        return spread > 0 ? plot.lowX + (v - low) / spread * (plot.highX - plot.lowX) : (plot.lowX + plot.highX) / 2;
    };
    const int exponent = ScaleExponent(low, *highest);
    plot.meanX = at(std::ldexp(ScaledMean(values, exponent), exponent));
    if (!(spread > 0)) plot.lowX = plot.highX = plot.meanX;
    // Dots in the same column of a dot's width are stacked; the stack stops
    // at the top of the picture, however many shots there are.
    const double top = kDotPlotDotStep / 2;
    std::map<long, int> stacked;
    for (double v : values) {
        const double x = at(v);
        const int below = stacked[std::lround(x / kDotPlotDotStep)]++;
        const double y = plot.axisY - kDotPlotDotStep / 2 - 15 - below * kDotPlotDotStep;
        plot.dots.push_back({x, std::max(y, top)});
    }
    return plot;
}

std::string VelocityStringMessage(const VelocityStringParse& p, const std::string& source, bool english) {
    if (p.ok) return {};
    // A fault of the whole text has no line or item to name, so it is handled before the message
    // that quotes them.
    if (p.errorLine == 0)
        return source + (english ? ": fewer than two velocities" : ": weniger als zwei Geschwindigkeiten");
    return source + (english ? ", line " : ", Zeile ") + std::to_string(p.errorLine) + ": '" + p.errorText +
           (english ? "' is not a number" : "' ist keine Zahl");
}

} // namespace engine
