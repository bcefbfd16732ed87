// SPDX-License-Identifier: GPL-3.0-or-later
// Cartridge-case profiles: the 14 profile values derived from the dimensions
// a user types, and the drawing of a case as lines and texts in twips (one
// hundredth of a millimetre is one twip at zoom 1). Pure functions; the
// windows only paint what they return.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Indices of the 14 profile values, hundredths of a millimetre, in the order
// in which the case file stores them.
enum CaseValue : std::size_t {
    CaseMouthDia,        // 0 for a case without shoulder
    CaseNeckLen,
    CaseShoulderTopDia,
    CaseShoulderLen,
    CaseShoulderBotDia,  // top of the body (the mouth of a case without shoulder)
    CaseBodyLen,
    CaseGrooveTopDia,    // bottom of the body
    CaseGrooveDia1,      // where the extractor groove begins
    CaseGrooveDia2,      // groove diameter
    CaseGrooveW1,        // bevelled part of the groove
    CaseGrooveW2,        // straight part of the groove
    CaseBaseDia,         // rim
    CaseBaseDia2,        // rim at the base (smaller when chamfered)
    CaseHeadThick,
};

using CaseProfile = std::array<double, 14>;

// What the case-data editor's fields hold, already in hundredths of a millimetre.
struct CaseDimensions {
    bool straight = false;   // case without shoulder
    bool groove = false;     // extractor groove
    bool chamfer = false;    // chamfered base
    double overall = 0;      // L (a bottleneck case)
    double shoulderTop = 0;  // S1, length to the top of the shoulder
    double shoulderBot = 0;  // S2, length to the bottom of the shoulder (overall length of a straight case)
    double head = 0;         // H
    double mouthDia = 0;
    double shoulderTopDia = 0;
    double shoulderBotDia = 0;  // the mouth of a straight case
    double grooveTopDia = 0;
    double baseDia = 0;
};

inline constexpr double kGrooveWidth = 75;       // each part of the groove
inline constexpr double kGrooveDepth = 100;      // diameter lost in the groove
inline constexpr double kChamfer = 50;           // diameter lost at the chamfered base

// The editor takes every length and diameter from 0 to this (no case is a
// metre long); a value outside goes to the nearer limit.
inline constexpr double kCaseLargestMm = 1000;

// A field's text as the editor reads it: millimetres in hundredths, held
// within the limits; `outside` when the text was not (a number beyond the
// double range included, which reads as 0).
struct CaseFieldValue {
    double hundredths = 0;
    bool outside = false;
};
CaseFieldValue ReadCaseField(std::string_view text);

CaseProfile DeriveProfile(const CaseDimensions& d);

// Every value times the zoom.
CaseProfile Zoomed(const CaseProfile& p, double zoom);

enum class Ink { Text, Grey, Red, White };

struct CaseLine2D {
    double x1, y1, x2, y2;
    Ink ink = Ink::Text;
    int widthPx = 1;
};

struct CaseText {
    double x, y;          // top-left corner
    std::string text;     // UTF-8
};

struct CasePixel {
    double x, y;
    Ink ink;
};

struct CaseDrawing {
    std::vector<CaseLine2D> lines;
    std::vector<CasePixel> pixels;
    std::vector<CaseText> texts;
};

// Levels of a zoomed profile whose body top stands at y0.
struct CaseLevels {
    double mouth, shoulderTop, bodyTop, bodyBottom, groove, rimTop, base;
};
CaseLevels Levels(const CaseProfile& scaled, double y0);

// The outline of a zoomed profile around the axis cx, the body top at y0.
void AddOutline(CaseDrawing& out, const CaseProfile& scaled, double cx, double y0);

// The nine wall-hatching passes: copies of the wall lines moved towards the
// axis by 15 t^2 twips (t = 1, 1.5 ... 5), the neck by half of that. The
// offsets do not grow with the zoom.
void AddHatching(CaseDrawing& out, const CaseProfile& scaled, double cx, double y0);
inline constexpr int kHatchPasses = 9;

// The millimetre ruler on the left, from the base yBase up to the height
// 1000 * zoom: a tick every millimetre, every second one labelled with ten
// blanks and its count, "   mm" after the ticks, a 2-pixel tick every ten
// millimetres. Only the ticks inside the band from 0 to `bottomLimit` are
// produced, so any base position ends quickly. "   mm" heads the column of
// counts, one text line (`lineHeight` twips) above the highest.
void AddRuler(CaseDrawing& out, double yBase, double zoom, double bottomLimit, double lineHeight);

// The two drawings take each profile value within ten times the editor's
// limits and a zoom from 0 to 100, so that every coordinate and every figure
// is a finite number whatever the file or the fields held.

// The case-data editor's drawing in a window of w x h twips.
CaseDrawing EditorDrawing(const CaseProfile& profile, double zoom, bool hatching, double w, double h,
                          double lineHeight);

// The case drawing window's drawing of one stored case in its w x h twips:
// texts, outline, hatching, dimension lines, vertical marks and ruler. With a
// textFloor (> 0) the two diameter texts under the case are held above it, so
// the controls along the bottom edge never cover them.
CaseDrawing ShowcaseDrawing(const CaseProfile& profile, double zoom, bool hatching, double w, double h,
                            double lineHeight, double textFloor = 0);

// The zoom steps of the case drawing window: +0.1 up to 5.1, -0.1 down to
// 0.5, held to whole tenths so that the limits come out exactly.
double ShowcaseZoomIn(double zoom);
double ShowcaseZoomOut(double zoom);

} // namespace engine
