// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/loadreport.h"

#include <cmath>

#include "engine/numtext.h"

namespace engine {

namespace {

// A missing value and a NaN or infinite one both come out as "-", so a figure that could not be
// computed never reaches PatternText. The texts below for sizes, angles, charges and velocities go
// through here and differ only in their pattern.
std::string Pattern(const std::optional<double>& x, const char* pattern, const LoadTextOptions& o) {
    if (!x || !std::isfinite(*x)) return "-";
    return PatternText(*x, pattern, o.decimalSeparator);
}

// Characters, not bytes: the captions hold umlauts.
std::size_t Width(const std::string& s) {
    // Bytes of the form 10xxxxxx continue a UTF-8 character and are not counted: "Schüsse" is 8
    // bytes but 7 characters.
    std::size_t n = 0;
    for (unsigned char c : s) n += (c & 0xC0) != 0x80;
    return n;
}

// The width is compared before it is subtracted because the sizes are unsigned and a longer
// caption would wrap to a huge count. Such a caption gets one blank, so the value never sticks to
// it. "Streukreis" (10) padded to 24 gets 14 blanks.
std::string Padded(const std::string& caption, std::size_t width) {
    return caption + std::string(width > Width(caption) ? width - Width(caption) : 1, ' ');
}

// The longest caption, "point of impact (x, y)", has 22 characters, so at least two blanks stand
// before the values. A longer caption added later needs a larger width, or its value leaves the
// column.
constexpr std::size_t kCaptionWidth = 24;

std::string CountText(int n) { return PatternText(n, "0", '.'); }

// An angle that is absent is left out rather than shown as "-", so a caller passes nullopt for an
// angle that its line should not carry. The size must be present for anything but "-" to appear.
std::string WithAngles(const std::optional<double>& size, const std::optional<double>& moa,
                       const std::optional<double>& mil, LengthUnit unit, const LoadTextOptions& o) {
    if (!size) return "-";
    std::string t = SizeText(size, unit, o) + " " + LengthUnitName(unit);
    if (moa) t += "   " + MoaText(moa, o) + " MOA";
    if (mil) t += "   " + MilText(mil, o) + " mil";
    return t;
}

// The number is written from the absolute value and the sign goes into the word: with "0.00",
// -0.17 gives "0.17 MOA down", while -0.004 gives "0.00 MOA" with no word. The test for zero
// formats again with "." so that it works for any decimal separator.
std::string Direction(double x, const char* positive, const char* negative, const char* unit, const char* pattern,
                      const LoadTextOptions& o) {
    const std::string number = PatternText(std::fabs(x), pattern, o.decimalSeparator);
    // A correction that rounds to nothing has no direction.
    if (PatternText(std::fabs(x), pattern, '.').find_first_not_of("0.") == std::string::npos)
        return number + " " + unit;
    return number + " " + unit + " " + (x > 0 ? positive : negative);
}

} // namespace

// The unit only sets the number of decimals; the size is not converted and must already be in that
// unit.
std::string SizeText(const std::optional<double>& size, LengthUnit unit, const LoadTextOptions& o) {
    return Pattern(size, unit == LengthUnit::Mm ? "0.00" : "0.000", o);
}

std::string MoaText(const std::optional<double>& moa, const LoadTextOptions& o) { return Pattern(moa, "0.00", o); }
std::string MilText(const std::optional<double>& mil, const LoadTextOptions& o) { return Pattern(mil, "0.000", o); }
// One decimal is always written and up to three if needed, so 42 gives "42.0". The plain double
// becomes the optional that Pattern takes, so a NaN charge gives "-" as well.
std::string ChargeText(double charge, const LoadTextOptions& o) { return Pattern(charge, "0.0##", o); }
std::string VelocityText(const std::optional<double>& v, const LoadTextOptions& o) { return Pattern(v, "0.0", o); }

// The texts fill GroupCaptions by position, so both lists must keep the order of its fields. A
// swapped pair still compiles and puts a wrong caption on a figure.
GroupCaptions GroupCaptionTexts(bool english) {
    if (english) {
        return {"shots", "point of impact (x, y)", "extreme spread", "mean radius", "median radius",
                "SD x", "SD y", "radial SD", "SD per axis (hit)", "correction"};
    }
    return {"Schüsse", "Treffpunktlage (x, y)", "Streukreis", "mittlerer Radius", "Median-Radius",
            "Standardabw. x", "Standardabw. y", "radiale Standardabw.", "Streuung je Achse", "Korrektur"};
}

// The vertical part comes first, then the horizontal one; positive angles mean up and right. Each
// part loses its direction word on its own when it rounds to zero.
std::string CorrectionText(const GroupAngles& a, bool mil, const LoadTextOptions& o) {
    const char* up = o.english ? "up" : "hoch";
    const char* down = o.english ? "down" : "tief";
    const char* right = o.english ? "right" : "rechts";
    const char* left = o.english ? "left" : "links";
    const char* unit = mil ? "mil" : "MOA";
    const char* pattern = mil ? "0.000" : "0.00";
    return Direction(mil ? a.upMil : a.upMoa, up, down, unit, pattern, o) + ", " +
           Direction(mil ? a.rightMil : a.rightMoa, right, left, unit, pattern, o);
}

// The report stops early for an empty group and shows a message in place of the sizes when the
// statistics carry one. Title and shot count are written in either case.
std::vector<std::string> GroupReportLines(const std::string& name, int number, const GroupStats& g,
                                          const GroupAngles& a, LengthUnit unit, const LoadTextOptions& o) {
    const GroupCaptions c = GroupCaptionTexts(o.english);
    std::vector<std::string> lines;
    const std::string title =
        name.empty() ? std::string(o.english ? "Group " : "Gruppe ") + CountText(number) : name;
    lines.push_back(title);
    auto line = [&lines](const std::string& caption, const std::string& value) {
        lines.push_back("  " + Padded(caption, kCaptionWidth) + value);
    };
    line(c.shots, CountText(g.shots));
    // Without shots there is no centre, hence no correction either, so the message ends the
    // report.
    if (g.shots == 0) {
        lines.push_back("  " + LoadMessageText(g.message, o.english));
        return lines;
    }
    line(c.center, SizeText(g.centerX, unit, o) + "   " + SizeText(g.centerY, unit, o) + " " + LengthUnitName(unit));
    // The message replaces only the sizes. The centre above and the correction below are still
    // written.
    if (g.message != LoadMessage::None) {
        lines.push_back("  " + LoadMessageText(g.message, o.english));
    } else {
        line(c.extremeSpread, WithAngles(g.extremeSpread, a.extremeSpreadMoa, a.extremeSpreadMil, unit, o));
        line(c.meanRadius, WithAngles(g.meanRadius, a.meanRadiusMoa, a.meanRadiusMil, unit, o));
        line(c.medianRadius, WithAngles(g.medianRadius, std::nullopt, std::nullopt, unit, o));
        line(c.sdX, WithAngles(g.sdX, a.sdXMoa, std::nullopt, unit, o));
        line(c.sdY, WithAngles(g.sdY, a.sdYMoa, std::nullopt, unit, o));
        line(c.radialSd, WithAngles(g.radialSd, a.radialSdMoa, std::nullopt, unit, o));
        line(c.perAxis, MoaText(a.precisionMoa, o) + " MOA");
    }
    // The correction is given twice, in MOA and then in mil; the empty caption is padded like the
    // others, so the second value stands under the first.
    line(c.correction, CorrectionText(a, false, o));
    line("", CorrectionText(a, true, o));
    // Clicks are written only when both axes have them. Pattern "0" rounds to whole clicks, and a
    // part such as 0.4 becomes "0 clicks" without a direction.
    if (a.upClicks && a.rightClicks) {
        const char* clicks = o.english ? "clicks" : "Klicks";
        const std::string t =
            Direction(*a.upClicks, o.english ? "up" : "hoch", o.english ? "down" : "tief", clicks, "0", o) + ", " +
            Direction(*a.rightClicks, o.english ? "right" : "rechts", o.english ? "left" : "links", clicks, "0", o);
        line("", t);
    }
    return lines;
}

// The cells must stand in the order in which LadderRowCells fills them, and withGroups must be the
// same for both, or captions and figures no longer match. The flags choose unit names only;
// nothing is converted.
std::string LadderHeading(bool grams, bool feetPerSecond, bool withGroups, LengthUnit unit, const LoadTextOptions& o) {
    const std::string c = grams ? "g" : o.english ? "gr" : "grain";
    const std::string v = feetPerSecond ? "ft/s" : "m/s";
    std::string t = o.english ? "charge (" + c + ")\tshots\tmean (" + v + ")\tSD (" + v + ")\tES (" + v +
                                    ")\tslope (" + v + " per " + c + ")"
                              : "Ladung (" + c + ")\tSchüsse\tMittel (" + v + ")\tSD (" + v + ")\tES (" + v +
                                    ")\tSteigung (" + v + " je " + c + ")";
    if (withGroups) {
        // The leading std::string is needed because two character pointers cannot be added.
        t += std::string("\t") + (o.english ? "extreme spread (" : "Streukreis (") + LengthUnitName(unit) + ")" +
             (o.english ? "\tmean radius (" : "\tmittlerer Radius (") + LengthUnitName(unit) + ")";
    }
    return t;
}

// A row has six cells, or eight with groups, whatever is missing: gaps are filled with "-" so that
// later columns do not shift.
std::vector<std::string> LadderRowCells(const LadderStep& s, bool withGroups, LengthUnit unit, const LoadTextOptions& o) {
    std::vector<std::string> cells = {ChargeText(s.charge, o), CountText(s.shots), VelocityText(s.mean, o),
                                      VelocityText(s.sd, o), VelocityText(s.es, o), VelocityText(s.slope, o)};
    if (withGroups) {
        // A step without a group and a group without the figure both show "-".
        cells.push_back(s.group ? SizeText(s.group->extremeSpread, unit, o) : "-");
        cells.push_back(s.group ? SizeText(s.group->meanRadius, unit, o) : "-");
    }
    return cells;
}

// Without a node the ladder's message says why. As in the heading, the flags only name the units,
// so the ladder's numbers must already be in them.
std::string LadderNodeText(const Ladder& l, bool grams, bool feetPerSecond, const LoadTextOptions& o) {
    if (!l.node) return LoadMessageText(l.message, o.english);
    const std::string c = grams ? "g" : o.english ? "gr" : "grain";
    const std::string v = feetPerSecond ? "ft/s" : "m/s";
    const LadderNode& n = *l.node;
    return o.english ? "node: " + ChargeText(n.from, o) + " to " + ChargeText(n.to, o) + " " + c + ", middle " +
                           ChargeText(n.middle, o) + " " + c + " (means within " + VelocityText(n.spread, o) + " " + v + ")"
                     : "Knoten: " + ChargeText(n.from, o) + " bis " + ChargeText(n.to, o) + " " + c + ", Mitte " +
                           ChargeText(n.middle, o) + " " + c + " (Mittelwerte innerhalb " + VelocityText(n.spread, o) +
                           " " + v + ")";
}

} // namespace engine
