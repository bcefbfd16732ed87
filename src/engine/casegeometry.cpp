// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/casegeometry.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>

#include "engine/numtext.h"

namespace engine {

namespace {

// Both sides of a line that is mirrored at the axis: `l` and `r` are the
// distances of its ends from the axis, positive outwards.
void Mirrored(CaseDrawing& out, double cx, double l1, double y1, double l2, double y2, Ink ink = Ink::Text)
{
    // With cx = 1000, l1 = 200 and l2 = 150 the left line runs from x = 800 to 850 and the right
    // one from 1200 to 1150. Callers must pass half diameters here, while Across() takes the full
    // one.
    out.lines.push_back({cx - l1, y1, cx - l2, y2, ink, 1});
    out.lines.push_back({cx + l1, y1, cx + l2, y2, ink, 1});
}

void Across(CaseDrawing& out, double cx, double dia, double y, Ink ink = Ink::Text)
{
    out.lines.push_back({cx - dia / 2, y, cx + dia / 2, y, ink, 1});
}

// More ticks than a screen has pixel rows.
constexpr double kMaxRulerTicks = 20000;

// Profile values are hundredths of a millimetre, so 1234 is printed as the number 12.34.
std::string Mm(double hundredths) { return PlainText(hundredths / 100) + " mm"; }

// Ten times the editor's limits: a neck length is the difference of two
// lengths, and no value the editor takes is ever cut.
constexpr double kDrawnLimit = 10 * kCaseLargestMm * 100;

// Replaces a value that is not finite by 0 and clamps the others, so the sums and products of the
// drawing stay finite. Negative values within the limit are kept, because a length derived as a
// difference can be negative.
CaseProfile Drawable(const CaseProfile& p)
{
    CaseProfile d{};
    for (std::size_t k = 0; k < p.size(); ++k)
        d[k] = std::isfinite(p[k]) ? std::clamp(p[k], -kDrawnLimit, kDrawnLimit) : 0;
    return d;
}

// A zoom of 0 is let through: the outline then shrinks to a point and AddRuler() draws nothing.
double DrawableZoom(double zoom) { return std::isfinite(zoom) ? std::clamp(zoom, 0.0, 100.0) : 1; }

double DrawableSize(double twips) { return std::isfinite(twips) ? std::clamp(twips, 0.0, 1e7) : 0; }

} // namespace

// Turns typed text in millimetres into hundredths within the editor's limits. `outside` is decided
// before the clamping, so the caller can tell a cut value from one typed at the limit. Text
// without a leading number counts as 0 and is not outside.
CaseFieldValue ReadCaseField(std::string_view text)
{
    double mm = ParseNumber(text);
    bool lost = false;
    if (mm == 0) {
        // ParseNumber reads a number beyond the doubles as 0: a leading
        // number with a digit other than 0 was such a one, far above the
        // limits or far below them as the place of that digit says.
        std::size_t i = text.find_first_not_of(" \t");
        bool negative = false;
        if (i != std::string_view::npos && (text[i] == '+' || text[i] == '-'))
            negative = text[i++] == '-';
        // Digits after the first one other than 0 raise the place until the decimal point: a 1
        // followed by 400 zeros gives 400. Zeros between the point and that digit lower it.
        long place = 0;  // of the first digit other than 0, as a power of ten
        bool point = false;
        for (; i < text.size() && (std::isdigit(static_cast<unsigned char>(text[i])) || text[i] == '.'); ++i) {
            if (text[i] == '.')
                point = true;
            else if (lost)
                place += point ? 0 : 1;
            else if (text[i] != '0')
                lost = true;
            else if (point)
                --place;
        }
        // from_chars() accepts a minus sign but no plus, so a "+" is stepped over first. For
        // "1e999" the place becomes 999, for "1e-999" it becomes -999. The length test keeps
        // text[i + 1] inside the text.
        if (lost && i + 1 < text.size() && (text[i] == 'e' || text[i] == 'E')) {
            int exponent = 0;
            const char* first = text.data() + i + 1 + (text[i + 1] == '+' ? 1 : 0);
            std::from_chars(first, text.data() + text.size(), exponent);
            place += exponent;
        }
        // Twice the limit is just a value sure to lie beyond it. "1e999" ends at the upper limit,
        // "-1e999" and "1e-999" end at 0, and `lost` marks all three as outside.
        if (lost)
            mm = place > 0 ? (negative ? -1 : 1) * kCaseLargestMm * 2 : 0;
    }
    CaseFieldValue v;
    v.outside = lost || mm < 0 || mm > kCaseLargestMm;
    v.hundredths = std::clamp(mm, 0.0, kCaseLargestMm) * 100;
    return v;
}

// Splits the dimensions, most of them measured from the base, into the lengths of the single
// sections. For a case with a shoulder, neck, shoulder, body, both groove widths and head add up
// to `overall` again; keep that sum when changing a term. For a straight case the rest adds up to
// shoulderBot.
CaseProfile DeriveProfile(const CaseDimensions& d)
{
    CaseProfile p{};
    const double w = d.groove ? kGrooveWidth : 0;
    p[CaseGrooveW1] = w;
    p[CaseGrooveW2] = w;
    // The profile starts out as zeros, so a straight case keeps 0 for mouth, neck and shoulder.
    // ShowcaseDrawing() takes a mouth diameter of 0 as the sign of such a case.
    if (!d.straight) {
        p[CaseMouthDia] = d.mouthDia;
        p[CaseNeckLen] = d.overall - d.shoulderTop;
        p[CaseShoulderTopDia] = d.shoulderTopDia;
        p[CaseShoulderLen] = d.shoulderTop - d.shoulderBot;
    }
    p[CaseShoulderBotDia] = d.shoulderBotDia;
    p[CaseBodyLen] = d.shoulderBot - d.head - 2 * w;
    p[CaseGrooveTopDia] = d.grooveTopDia;
    p[CaseGrooveDia1] = d.grooveTopDia;
    if (d.groove) {
        // The groove is normally cut from the body's lower diameter. If that still leaves it as
        // wide as the rim or wider, the depth is taken from the rim instead.
        const double inGroove = d.grooveTopDia - kGrooveDepth;
        // The groove never reaches beyond the rim.
        p[CaseGrooveDia2] = inGroove >= d.baseDia ? d.baseDia - kGrooveDepth : inGroove;
    } else {
        // With both widths 0 and equal diameters the groove's lines fall together with the lower
        // edge of the body, so the drawing code needs no separate path for a case without a
        // groove.
        p[CaseGrooveDia2] = d.grooveTopDia;
    }
    p[CaseBaseDia] = d.baseDia;
    p[CaseBaseDia2] = d.chamfer ? d.baseDia - kChamfer : d.baseDia;
    p[CaseHeadThick] = d.head;
    return p;
}

// Scales lengths and diameters alike. At zoom 1 a hundredth of a millimetre takes one drawing
// unit, which is why AddRuler() steps 100 * zoom for a millimetre.
CaseProfile Zoomed(const CaseProfile& p, double zoom)
{
    CaseProfile z{};
    for (std::size_t k = 0; k < p.size(); ++k)
        z[k] = p[k] * zoom;
    return z;
}

// y grows downwards and y0 is the upper end of the body: neck and shoulder are subtracted, the
// rest is added. With y0 = 1000, shoulder 200, neck 300 and body 3000, the shoulder starts at 800,
// the mouth lies at 500 and the body ends at 4000. The profile must already be zoomed, since y0 is
// a position in the drawing.
CaseLevels Levels(const CaseProfile& s, double y0)
{
    CaseLevels v{};
    v.bodyTop = y0;
    v.shoulderTop = y0 - s[CaseShoulderLen];
    v.mouth = v.shoulderTop - s[CaseNeckLen];
    v.bodyBottom = y0 + s[CaseBodyLen];
    v.groove = v.bodyBottom + s[CaseGrooveW1];
    v.rimTop = v.groove + s[CaseGrooveW2];
    v.base = v.rimTop + s[CaseHeadThick];
    return v;
}

// Expects the zoomed profile. For a straight case mouth, shoulder top and body top share one
// level, so the shoulder lines lie flat on the upper edge of the body and nothing appears above
// it.
void AddOutline(CaseDrawing& out, const CaseProfile& s, double cx, double y0)
{
    const CaseLevels v = Levels(s, y0);
    Across(out, cx, s[CaseMouthDia], v.mouth);
    Across(out, cx, s[CaseShoulderTopDia], v.shoulderTop);
    Mirrored(out, cx, s[CaseMouthDia] / 2, v.mouth, s[CaseShoulderTopDia] / 2, v.shoulderTop);
    Mirrored(out, cx, s[CaseShoulderTopDia] / 2, v.shoulderTop, s[CaseShoulderBotDia] / 2, v.bodyTop);
    Across(out, cx, s[CaseShoulderBotDia], v.bodyTop);
    Across(out, cx, s[CaseGrooveTopDia], v.bodyBottom);
    Across(out, cx, s[CaseGrooveDia2], v.groove);
    Mirrored(out, cx, s[CaseShoulderBotDia] / 2, v.bodyTop, s[CaseGrooveTopDia] / 2, v.bodyBottom);
    Mirrored(out, cx, s[CaseGrooveDia1] / 2, v.bodyBottom, s[CaseGrooveDia2] / 2, v.groove);
    // Without a groove these walls would have no length.
    if (s[CaseGrooveW2] > 0)
        Mirrored(out, cx, s[CaseGrooveDia2] / 2, v.groove, s[CaseGrooveDia2] / 2, v.rimTop);
    Across(out, cx, s[CaseBaseDia], v.rimTop);
    Across(out, cx, s[CaseBaseDia2], v.base);
    Mirrored(out, cx, s[CaseBaseDia] / 2, v.rimTop, s[CaseBaseDia2] / 2, v.base);
}

// Repeats the outer walls further inwards with each pass. Passes 0, 1 and 2 have t = 1, 1.5 and 2,
// so a is 15, 33.75 and 60 and the gaps widen towards the axis. The offsets are not zoomed; only
// the walls they follow are.
void AddHatching(CaseDrawing& out, const CaseProfile& s, double cx, double y0)
{
    const CaseLevels v = Levels(s, y0);
    for (int pass = 0; pass < kHatchPasses; ++pass) {
        const double t = 1 + 0.5 * pass;
        const double a = 15 * t * t;
        const double b = a / 2;
        Mirrored(out, cx, s[CaseShoulderBotDia] / 2 - a, v.bodyTop, s[CaseGrooveTopDia] / 2 - a, v.bodyBottom);
        Mirrored(out, cx, s[CaseGrooveDia1] / 2 - a, v.bodyBottom, s[CaseGrooveDia2] / 2 - a, v.groove);
        if (s[CaseGrooveW2] > 0)
            Mirrored(out, cx, s[CaseGrooveDia2] / 2 - a, v.groove, s[CaseGrooveDia2] / 2 - a, v.rimTop);
        Mirrored(out, cx, s[CaseBaseDia] / 2 - a, v.rimTop, s[CaseBaseDia2] / 2 - a, v.base);
        // The neck uses half the offset of the body. The shoulder line after it starts at b and
        // ends at a, so that each hatch line runs on from neck to body without a jump.
        Mirrored(out, cx, s[CaseMouthDia] / 2 - b, v.mouth, s[CaseShoulderTopDia] / 2 - b, v.shoulderTop);
        Mirrored(out, cx, s[CaseShoulderTopDia] / 2 - b, v.shoulderTop, s[CaseShoulderBotDia] / 2 - a, v.bodyTop);
    }
}

void AddRuler(CaseDrawing& out, double yBase, double zoom, double bottomLimit, double lineHeight)
{
    // Written as !(zoom > 0) so that NaN is refused too; a zoom of 0 would make the divisions by
    // the step below meaningless.
    if (!(zoom > 0) || !std::isfinite(zoom) || !std::isfinite(yBase))
        return;
    // Keeps the uppermost ten millimetres of the scale free of ticks. If the base itself lies in
    // that strip, there is no ruler.
    const double top = 1000 * zoom;
    const double step = 100 * zoom;
    if (yBase < top)
        return;
    // Ticks below the bottom edge are never seen: start at the first visible
    // one, but keep counting millimetres from the base.
    double first = 0;
    // With zoom 1, yBase = 5000 and bottomLimit = 4750 this is ceil(2.5) = 3, and the first tick
    // lies at y = 4700.
    if (yBase > bottomLimit)
        first = std::ceil((yBase - bottomLimit) / step);
    // The small addend keeps a quotient that rounding left just under a whole number from losing
    // its last tick. In the same example last is 40, so ticks 3 to 40 are drawn, the highest at y
    // = 1000.
    const double last = std::floor((yBase - top) / step + 1e-9);
    bool anyTick = false;
    bool anyLabel = false;
    double topTick = 0;
    double topLabel = 0;
    // Counted in whole steps with a fixed cap: far-off values lose the
    // precision to step by one, and the loop must end all the same.
    const double ticks = std::min(last - first + 1, kMaxRulerTicks);
    for (int i = 0; i < ticks; ++i) {
        const double n = first + i;
        const double y = yBase - n * step;
        out.lines.push_back({300, y + zoom, 450 * zoom, y + zoom, Ink::Text, 1});
        anyTick = true;
        topTick = y + zoom;
        // Only even counts are written, each one step above its tick. n counts from the base, not
        // from the first visible tick, so the numbers stay right when the lower end is cut off.
        if (std::fmod(n, 2) == 0) {
            const double ly = y + zoom - step;
            out.pixels.push_back({450 * zoom, ly, Ink::White});
            char count[32];
            std::snprintf(count, sizeof count, "%.0f", n);
            out.texts.push_back({450 * zoom, ly, std::string(10, ' ') + count});
            anyLabel = true;
            topLabel = ly;
        }
    }
    // The unit heads the column of counts, one text line above the highest.
    if (anyLabel)
        out.texts.push_back({450 * zoom, topLabel - lineHeight, "   mm"});
    else if (anyTick)
        out.texts.push_back({450 * zoom, topTick - lineHeight, "   mm"});
    // A second run draws the ten-millimetre ticks longer and thicker over the ordinary ones, by
    // the same reckoning. In the example above they are counts 1 to 4, at y = 4000 to 1000.
    const double longStep = 1000 * zoom;
    double firstLong = 0;
    if (yBase > bottomLimit)
        firstLong = std::ceil((yBase - bottomLimit) / longStep);
    const double lastLong = std::floor((yBase - top) / longStep + 1e-9);
    const double longTicks = std::min(lastLong - firstLong + 1, kMaxRulerTicks);
    for (int i = 0; i < longTicks; ++i) {
        const double y = yBase - (firstLong + i) * longStep;
        out.lines.push_back({300, y + zoom, 650 * zoom, y + zoom, Ink::Text, 2});
    }
}

CaseDrawing EditorDrawing(const CaseProfile& typed, double typedZoom, bool hatching, double typedW, double typedH,
                          double lineHeight)
{
    // All inputs are limited before anything is multiplied, so the zoomed profile is finite
    // whatever was typed.
    const CaseProfile profile = Drawable(typed);
    const double zoom = DrawableZoom(typedZoom);
    const double w = DrawableSize(typedW);
    const double h = DrawableSize(typedH);
    CaseDrawing out;
    const CaseProfile s = Zoomed(profile, zoom);
    const double cx = w / 2;
    // Centres the body, not the whole case: with h = 6000 and a zoomed body of 3000 it runs from
    // 1500 to 4500, with neck and head outside that range.
    const double y0 = h / 2 - s[CaseBodyLen] / 2;
    AddOutline(out, s, cx, y0);
    if (hatching)
        AddHatching(out, s, cx, y0);
    AddRuler(out, Levels(s, y0).base, zoom, h, lineHeight);
    return out;
}

CaseDrawing ShowcaseDrawing(const CaseProfile& stored, double zoom, bool hatching, double storedW, double storedH,
                            double lineHeight, double textFloor)
{
    // `d` stays in hundredths of a millimetre because the labels print it, so each position taken
    // from it needs the factor z. `s`, made further down, is already zoomed and must not be
    // multiplied again.
    const CaseProfile d = Drawable(stored);
    const double w = DrawableSize(storedW);
    const double h = DrawableSize(storedH);
    CaseDrawing out;
    const double z = DrawableZoom(zoom);
    const double cx = w / 2;
    const double cy = h / 2 - d[CaseBodyLen] * z / 2;
    const double belowBody = d[CaseBodyLen] + d[CaseGrooveW1] + d[CaseGrooveW2] + d[CaseHeadThick];
    const double right = cx + d[CaseGrooveTopDia] * z;
    // The lower "Ø Hülse" text, and "Ø Fuß" 300 twips under it.
    double underCase = cy + belowBody * z + 450;
    // Leaves room for both labels and the height of the lower one: with textFloor = 6000 and
    // lineHeight = 240 the upper label starts at 5460 at the lowest, the other at 5760, and its
    // text ends at 6000. A floor of 0 or less sets no limit.
    if (textFloor > 0)
        underCase = std::min(underCase, textFloor - lineHeight - 300);
    if (d[CaseShoulderBotDia] > 0) {
        // Above a long neck the label would leave the drawing; it stays at the top edge.
        out.texts.push_back({cx - 700, std::max(0.0, cy - (d[CaseNeckLen] + d[CaseShoulderLen]) * z - 1500),
                             "Ø Hülse " + Mm(d[CaseShoulderBotDia])});
        out.texts.push_back({cx - 700, underCase, "Ø Hülse " + Mm(d[CaseGrooveTopDia])});
        out.texts.push_back({right + 200, cy + d[CaseBodyLen] * z / 2 - 100, Mm(d[CaseBodyLen])});
    }
    if (d[CaseBaseDia] > 0) {
        out.texts.push_back({cx - 700, underCase + 300, "Ø Fuß " + Mm(d[CaseBaseDia])});
        out.texts.push_back({right + 100,
                             cy + (d[CaseBodyLen] + d[CaseGrooveW1] + d[CaseGrooveW2]) * z + d[CaseHeadThick] * z / 2,
                             "Fuß " + Mm(d[CaseHeadThick])});
    }
    // The profile holds no overall length, so it is added up from the sections. A straight case
    // adds 0 for neck and shoulder.
    const double overall = d[CaseNeckLen] + d[CaseShoulderLen] + belowBody;
    out.texts.push_back({right + 100, cy + overall * z / 2 + 100, "Länge ü.A." + Mm(overall)});

    const CaseProfile s = Zoomed(d, z);
    AddOutline(out, s, cx, cy);
    if (hatching)
        AddHatching(out, s, cx, cy);

    const CaseLevels v = Levels(s, cy);
    const double xR = cx + s[CaseGrooveTopDia] + 100;
    // Each line starts 100 outside the contour and ends at the common xR. With cx = 5000 and a
    // lower body diameter of 1200 the line at the body's lower edge runs from 5700 to 6300.
    const auto dimension = [&](double y, double halfDia, Ink ink) {
        out.lines.push_back({cx + 100 + halfDia, y, xR, y, ink, 1});
    };
    dimension(v.bodyTop, s[CaseShoulderBotDia] / 2, Ink::Grey);
    dimension(v.bodyBottom, s[CaseGrooveTopDia] / 2, Ink::Grey);
    // A straight case has its mouth at the level of the body top, which already has its line.
    if (s[CaseMouthDia] > 0) {
        dimension(v.mouth, s[CaseMouthDia] / 2, Ink::Text);
        dimension(v.shoulderTop, s[CaseShoulderTopDia] / 2, Ink::Grey);
    }
    dimension(v.rimTop, s[CaseBaseDia] / 2, Ink::Grey);
    dimension(v.base, s[CaseBaseDia2] / 2, Ink::Grey);

    if (s[CaseMouthDia] > 0) {
        out.lines.push_back({cx - s[CaseMouthDia], cy - 100, cx - s[CaseMouthDia], cy - 1000, Ink::Red, 1});
    } else {
        Mirrored(out, cx, s[CaseShoulderBotDia] / 2, cy - 100, s[CaseShoulderBotDia] / 2, cy - 1000, Ink::Grey);
    }
    Mirrored(out, cx, s[CaseBaseDia] / 2, v.base + 100, s[CaseBaseDia] / 2, v.base + 1000, Ink::Grey);

    AddRuler(out, v.base, z, h, lineHeight);
    return out;
}

// The zoom counted in whole tenths, so that repeated steps never drift.
double ShowcaseZoomIn(double zoom)
{
    // A zoom of 0.7 is rounded to 7 tenths and gives 0.8. From 5 one more step leads to 5.1, where
    // it stops. The negated test returns NaN unchanged instead of handing it to lround().
    if (!(zoom <= 5 + 1e-9))
        return zoom;
    return double(std::lround(zoom * 10) + 1) / 10;
}

double ShowcaseZoomOut(double zoom)
{
    // The lower end is 0.5: 0.6 still steps down to it, while 0.5 itself comes back unchanged. The
    // tolerance keeps a 0.5 with a rounding error from going one step further.
    if (!(zoom > 0.5 + 1e-9))
        return zoom;
    return double(std::lround(zoom * 10) - 1) / 10;
}

} // namespace engine
