// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/groupstats.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <numbers>

#include "engine/files.h"
#include "engine/numtext.h"
#include "engine/units.h"

namespace engine {

// The factor that takes a size in the given unit to millimetres. SizeToMoa and SizeToMil multiply
// by it, so shot coordinates stay in the unit they were entered in.
double MillimetresPer(LengthUnit u) {
    switch (u) {
    case LengthUnit::Mm: return 1;
    case LengthUnit::Cm: return 10;
    case LengthUnit::Inch: return kMmPerInch;
    }
    return 1;
}

const char* LengthUnitName(LengthUnit u) {
    switch (u) {
    case LengthUnit::Mm: return "mm";
    case LengthUnit::Cm: return "cm";
    case LengthUnit::Inch: return "inch";
    }
    return "mm";
}

std::string LoadMessageText(LoadMessage m, bool english) {
    switch (m) {
    case LoadMessage::None: return {};
    case LoadMessage::NoShots: return english ? "no shots" : "keine Schüsse";
    case LoadMessage::OneShot:
        return english ? "one shot has no spread: shoot two at least"
                       : "ein Schuss hat keine Streuung: mindestens zwei schießen";
    case LoadMessage::FewerThanThreeCharges:
        return english ? "no node: it takes three charges at least"
                       : "kein Knoten: dazu braucht es mindestens drei Ladungen";
    }
    return {};
}

namespace {

// Needs at least one value, as an empty vector would divide 0 by 0 and give NaN; AnalyseGroup
// returns before that case.
double Mean(const std::vector<double>& v) {
    double sum = 0;
    for (double x : v) sum += x;
    return sum / static_cast<double>(v.size());
}

// Sample SD about a known mean; two values at least.
double SampleSd(const std::vector<double>& v, double mean) {
    double sum = 0;
    for (double x : v) sum += (x - mean) * (x - mean);
    return std::sqrt(sum / static_cast<double>(v.size() - 1));
}

// Takes its own copy because sorting reorders it, and needs at least one value. An even count
// averages the two middle values: 1, 2, 4, 9 gives 3.
double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

} // namespace

// Fills the result in stages: no shots give only the count and a message, one shot adds the
// centre, two or more add the spread values. Spread values that were not reached stay unset, and
// GroupAtRange passes them on as unset angles.
GroupStats AnalyseGroup(const std::vector<Impact>& shots) {
    GroupStats g;
    g.shots = static_cast<int>(shots.size());
    if (shots.empty()) {
        g.message = LoadMessage::NoShots;
        return g;
    }
    std::vector<double> xs, ys;
    for (const Impact& s : shots) {
        xs.push_back(s.x);
        ys.push_back(s.y);
    }
    g.centerX = Mean(xs);
    g.centerY = Mean(ys);
    if (shots.size() < 2) {
        g.message = LoadMessage::OneShot;
        return g;
    }
    // Compares every pair of shots once. For (0,0), (3,4) and (0,1) the distances are 5, 1 and
    // about 4.24, so the extreme spread is 5.
    double widest = 0;
    for (std::size_t i = 0; i < shots.size(); ++i) {
        for (std::size_t j = i + 1; j < shots.size(); ++j)
            widest = std::max(widest, std::hypot(shots[i].x - shots[j].x, shots[i].y - shots[j].y));
    }
    std::vector<double> radii;
    for (const Impact& s : shots) radii.push_back(std::hypot(s.x - g.centerX, s.y - g.centerY));
    g.extremeSpread = widest;
    g.meanRadius = Mean(radii);
    g.medianRadius = Median(radii);
    g.sdX = SampleSd(xs, g.centerX);
    g.sdY = SampleSd(ys, g.centerY);
    // The two axis deviations add as squares: 3 across and 4 up give 5.
    g.radialSd = std::sqrt(*g.sdX * *g.sdX + *g.sdY * *g.sdY);
    return g;
}

// Gives true minutes, 1/60 of a degree, not the 1 inch per 100 yd minute: 29.09 mm at 100 m is
// about 1. The sign of the size is kept, which GroupAtRange needs for its corrections. The range
// must be above 0, since a size of 0 at range 0 gives NaN.
double SizeToMoa(double size, LengthUnit unit, double rangeM) {
    return std::atan(size * MillimetresPer(unit) / (rangeM * 1000)) * 180 / std::numbers::pi * 60;
}

// The angle in thousandths of a radian, so 10 cm at 100 m comes to about 1.
double SizeToMil(double size, LengthUnit unit, double rangeM) {
    return std::atan(size * MillimetresPer(unit) / (rangeM * 1000)) * 1000;
}

GroupAngles GroupAtRange(const GroupStats& g, LengthUnit unit, double rangeM, std::optional<double> clickValue,
                         ClickUnit clickUnit) {
    GroupAngles a;
    // An unset size gives an unset angle, so a single shot shows no spread rather than a spread of
    // 0.
    auto moa = [&](const std::optional<double>& size) -> std::optional<double> {
        if (!size) return std::nullopt;
        return SizeToMoa(*size, unit, rangeM);
    };
    auto mil = [&](const std::optional<double>& size) -> std::optional<double> {
        if (!size) return std::nullopt;
        return SizeToMil(*size, unit, rangeM);
    };
    a.extremeSpreadMoa = moa(g.extremeSpread);
    a.extremeSpreadMil = mil(g.extremeSpread);
    a.meanRadiusMoa = moa(g.meanRadius);
    a.meanRadiusMil = mil(g.meanRadius);
    a.sdXMoa = moa(g.sdX);
    a.sdYMoa = moa(g.sdY);
    a.radialSdMoa = moa(g.radialSd);
    // The root mean square of the two axis deviations, which is the radial one divided by the
    // square root of 2: 3 and 4 give about 3.54.
    if (g.sdX && g.sdY) a.precisionMoa = moa(std::sqrt((*g.sdX * *g.sdX + *g.sdY * *g.sdY) / 2));
    if (g.shots > 0) {
        // The correction runs against the offset of the centre, hence the minus signs: a group
        // 29.09 mm low at 100 m (centerY negative) gives about +1 minute up.
        a.upMoa = -SizeToMoa(g.centerY, unit, rangeM);
        a.rightMoa = -SizeToMoa(g.centerX, unit, rangeM);
        a.upMil = -SizeToMil(g.centerY, unit, rangeM);
        a.rightMil = -SizeToMil(g.centerX, unit, rangeM);
    }
    // Clicks are worked out only for a click value above 0, which must be in the unit clickUnit
    // names. They are not rounded here; 1 minute at 0.25 per click gives 4.
    if (clickValue && *clickValue > 0) {
        const bool inMil = clickUnit == ClickUnit::Mil;
        a.upClicks = (inMil ? a.upMil : a.upMoa) / *clickValue;
        a.rightClicks = (inMil ? a.rightMil : a.rightMoa) / *clickValue;
    }
    return a;
}

// --- the text form --------------------------------------------------------------

std::vector<std::string> NumberItems(std::string_view line) {
    // A semicolon or TAB anywhere in the line turns commas into decimal signs. "1,5;2" gives two
    // items, while "1,5 2" gives three: 1, 5 and 2.
    const bool decimalComma = line.find_first_of(";\t") != std::string_view::npos;
    auto separates = [decimalComma](char c) {
        return c == ' ' || c == '\t' || c == ';' || c == '\r' || c == '\n' || (c == ',' && !decimalComma);
    };
    std::vector<std::string> items;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && separates(line[i])) ++i;
        const std::size_t start = i;
        while (i < line.size() && !separates(line[i])) ++i;
        if (i > start) items.emplace_back(line.substr(start, i - start));
    }
    return items;
}

// The whole item must be a finite number with either decimal sign. "12mm" and "1.234,5" give no
// value, the latter because it becomes "1.234.5" and reading stops at the second point.
std::optional<double> ItemNumber(const std::string& item) {
    std::string t = item;
    std::replace(t.begin(), t.end(), ',', '.');
    std::size_t start = 0;
    bool negative = false;
    if (!t.empty() && (t[0] == '+' || t[0] == '-')) {
        negative = t[0] == '-';
        start = 1;
    }
    // from_chars takes no leading "." and no sign of its own here.
    if (start < t.size() && t[start] == '.') t.insert(start, "0");
    // Demanding a digit here also keeps out "inf" and "nan", which from_chars would accept, and a
    // second sign as in "+-5".
    if (start >= t.size() || !std::isdigit(static_cast<unsigned char>(t[start]))) return std::nullopt;
    double x = 0;
    const char* first = t.data() + start;
    const char* last = t.data() + t.size();
    const auto res = std::from_chars(first, last, x, std::chars_format::general);
    if (res.ec != std::errc{} || res.ptr != last || !std::isfinite(x)) return std::nullopt;
    return negative ? -x : x;
}

namespace {


// The tag matches in any case but must end the line or be followed by a blank or TAB, so "#groups"
// is not a group line.
bool IsGroupLine(std::string_view line) {
    constexpr std::string_view kTag = "#group";
    if (line.size() < kTag.size()) return false;
    for (std::size_t i = 0; i < kTag.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(line[i])) != kTag[i]) return false;
    }
    return line.size() == kTag.size() || line[kTag.size()] == ' ' || line[kTag.size()] == '\t';
}

} // namespace

// Reads shots parted by semicolons or line ends. The first bad one ends the parse with its number
// and text, and the shots already read are dropped, so a failed result holds no partial list.
ShotListParse ParseShotList(std::string_view text, bool decimalComma) {
    ShotListParse p;
    std::size_t start = 0;
    int pair = 0;
    // start may equal the text's length, which yields one empty last item; the step to end + 1
    // then ends the loop.
    while (start <= text.size()) {
        const std::size_t end = std::min(text.find_first_of(";\r\n", start), text.size());
        const std::string_view item = TrimBlanks(text.substr(start, end - start));
        start = end + 1;
        if (item.empty()) continue;
        // Only items with content are counted, so in "1 2;;3" the faulty pair is number 2.
        ++pair;
        std::vector<std::string> parts;
        std::size_t i = 0;
        auto separates = [decimalComma](char c) { return c == ' ' || c == '\t' || (c == ',' && !decimalComma); };
        while (i < item.size()) {
            while (i < item.size() && separates(item[i])) ++i;
            const std::size_t from = i;
            while (i < item.size() && !separates(item[i])) ++i;
            if (i > from) parts.emplace_back(item.substr(from, i - from));
        }
        std::optional<double> x, y;
        if (parts.size() == 2) {
            x = ItemNumber(parts[0]);
            y = ItemNumber(parts[1]);
        }
        // An offset exactly at the limit is still taken. The count is tested before the shot is
        // added, so a list never exceeds kMaxShotsPerGroup.
        if (!x || !y || std::fabs(*x) > kMaxShotOffset || std::fabs(*y) > kMaxShotOffset ||
            p.shots.size() >= static_cast<std::size_t>(kMaxShotsPerGroup)) {
            p.ok = false;
            p.errorPair = pair;
            p.errorText = std::string(item);
            p.shots.clear();
            return p;
        }
        p.shots.push_back({*x, *y});
    }
    return p;
}

std::string ShotListText(const std::vector<Impact>& shots, char decimalSeparator) {
    std::string t;
    for (const Impact& s : shots) {
        t += (t.empty() ? "" : "; ") + PatternText(s.x, "0.##", decimalSeparator) + " " +
             PatternText(s.y, "0.##", decimalSeparator);
    }
    // A whole number keeps no separator after it.
    std::string out;
    for (std::size_t i = 0; i < t.size(); ++i) {
        // A separator is dropped only before a blank, a semicolon or the end: "3, 4,5" becomes "3
        // 4,5". ParseShotList reads that back when told that the comma is decimal.
        if (t[i] == decimalSeparator && (i + 1 == t.size() || t[i + 1] == ' ' || t[i + 1] == ';')) continue;
        out += t[i];
    }
    return out;
}

// The byte order mark goes first, as it would otherwise keep a "#group" on the first line from
// being recognised. Any error ends the parse with no groups.
ShotFileParse ParseShotFile(std::string_view text) {
    text = WithoutByteOrderMark(text);
    ShotFileParse p;
    auto fail = [&p](int line, std::string what) {
        p.ok = false;
        p.errorLine = line;
        p.errorText = std::move(what);
        p.groups.clear();
        return p;
    };
    const std::vector<std::string_view> lines = SplitLines(text);
    int shotCount = 0;
    for (std::size_t n = 0; n < lines.size(); ++n) {
        // Counted from 1 with blank and comment lines included, so the number matches what an
        // editor shows.
        const int lineNo = static_cast<int>(n + 1);
        const std::string_view line = TrimBlanks(lines[n]);
        if (line.empty()) continue;
        // Must come before the test for "#", which would skip group lines as comments. The text
        // after the six characters of the tag becomes the group's name and may be empty.
        if (IsGroupLine(line)) {
            p.groups.push_back({std::string(TrimBlanks(line.substr(6))), {}});
            continue;
        }
        if (line.front() == '#') continue;
        const std::vector<std::string> items = NumberItems(line);
        if (items.size() != 2) {
            return fail(lineNo, "'" + std::string(line) + "' is not one shot \"x y\" (" + std::to_string(items.size()) +
                                    (items.size() == 1 ? " item" : " items") +
                                    "; with decimal commas put \";\" or a TAB between x and y)");
        }
        Impact s;
        for (int k = 0; k < 2; ++k) {
            const std::optional<double> v = ItemNumber(items[static_cast<std::size_t>(k)]);
            if (!v) return fail(lineNo, "'" + items[static_cast<std::size_t>(k)] + "' is not a number");
            if (std::fabs(*v) > kMaxShotOffset)
                return fail(lineNo, "'" + items[static_cast<std::size_t>(k)] + "' lies farther from the aim than 1000000");
            (k == 0 ? s.x : s.y) = *v;
        }
        // Shots ahead of the first group line go into a group without a name, so a plain list of
        // shots needs no tag.
        if (p.groups.empty()) p.groups.push_back({});
        if (p.groups.back().shots.size() >= static_cast<std::size_t>(kMaxShotsPerGroup))
            return fail(lineNo, "more than " + std::to_string(kMaxShotsPerGroup) + " shots in one group");
        p.groups.back().shots.push_back(s);
        ++shotCount;
    }
    if (shotCount == 0) return fail(0, "no shot in the file (one shot a line, \"x y\")");
    return p;
}

} // namespace engine
