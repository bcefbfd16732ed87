// SPDX-License-Identifier: GPL-3.0-or-later
// Case profiles and their drawing: the values derived from the editor's
// dimensions, the outline of one bottleneck case worked out by hand, the
// hatching, the ruler and any dimension drawing in bounded time.
#include <gtest/gtest.h>

#include <ostream>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <string>

#include "engine/casegeometry.h"

namespace {

using engine::CaseProfile;

// 51.18 mm overall, shoulder 43.2 / 39.6 mm, mouth 8.6, shoulder top 8.7,
// shoulder bottom 11.5, above the groove 11.9, base 12.0, head 1.3, groove.
engine::CaseDimensions Bottleneck()
{
    engine::CaseDimensions d;
    d.groove = true;
    d.overall = 5118;
    d.shoulderTop = 4320;
    d.shoulderBot = 3960;
    d.head = 130;
    d.mouthDia = 860;
    d.shoulderTopDia = 870;
    d.shoulderBotDia = 1150;
    d.grooveTopDia = 1190;
    d.baseDia = 1200;
    return d;
}

struct ProfileCase {
    const char* name;
    engine::CaseDimensions dims;
    CaseProfile expected;
};

std::ostream& operator<<(std::ostream& os, const ProfileCase& c) { return os << c.name; }

engine::CaseDimensions With(engine::CaseDimensions d, void (*change)(engine::CaseDimensions&))
{
    change(d);
    return d;
}

class DeriveProfile : public ::testing::TestWithParam<ProfileCase> {};

TEST_P(DeriveProfile, GivesTheFourteenValues)
{
    EXPECT_EQ(engine::DeriveProfile(GetParam().dims), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Case, DeriveProfile,
    ::testing::Values(
        // Neck 51.18 - 43.2, shoulder 43.2 - 39.6, body 39.6 - 1.3 - 2 x 0.75.
        ProfileCase{"BottleneckWithGroove", Bottleneck(),
                    {860, 798, 870, 360, 1150, 3680, 1190, 1190, 1090, 75, 75, 1200, 1200, 130}},
        ProfileCase{"WithoutGroove", With(Bottleneck(), [](engine::CaseDimensions& d) { d.groove = false; }),
                    {860, 798, 870, 360, 1150, 3830, 1190, 1190, 1190, 0, 0, 1200, 1200, 130}},
        ProfileCase{"Chamfered", With(Bottleneck(), [](engine::CaseDimensions& d) { d.chamfer = true; }),
                    {860, 798, 870, 360, 1150, 3680, 1190, 1190, 1090, 75, 75, 1200, 1150, 130}},
        // 13.2 - 1 mm would be wider than the 12 mm base: the groove is 1 mm under the base.
        ProfileCase{"GrooveHeldUnderTheBase",
                    With(Bottleneck(), [](engine::CaseDimensions& d) { d.grooveTopDia = 1320; }),
                    {860, 798, 870, 360, 1150, 3680, 1320, 1320, 1100, 75, 75, 1200, 1200, 130}},
        // The overall length is in Text3 and the mouth in Text7; the shoulder fields count for nothing.
        ProfileCase{"Straight",
                    [] {
                        engine::CaseDimensions d = Bottleneck();
                        d.straight = true;
                        d.shoulderBot = 2280;
                        d.shoulderBotDia = 1200;
                        d.grooveTopDia = 1210;
                        d.baseDia = 1220;
                        d.head = 120;
                        return d;
                    }(),
                    {0, 0, 0, 0, 1200, 2010, 1210, 1210, 1110, 75, 75, 1220, 1220, 120}}),
    [](const ::testing::TestParamInfo<ProfileCase>& info) { return std::string(info.param.name); });

const CaseProfile kExample = engine::DeriveProfile(Bottleneck());

bool Has(const engine::CaseDrawing& d, double x1, double y1, double x2, double y2, engine::Ink ink = engine::Ink::Text)
{
    return std::any_of(d.lines.begin(), d.lines.end(), [&](const engine::CaseLine2D& l) {
        return l.ink == ink && std::abs(l.x1 - x1) < 1e-9 && std::abs(l.y1 - y1) < 1e-9 &&
               std::abs(l.x2 - x2) < 1e-9 && std::abs(l.y2 - y2) < 1e-9;
    });
}

const engine::CaseText* TextAt(const engine::CaseDrawing& d, const std::string& text)
{
    for (const engine::CaseText& t : d.texts)
        if (t.text == text)
            return &t;
    return nullptr;
}

// In the 10080 x 8025 twips window at zoom 1: the axis at 5040, the body top
// at 8025 / 2 - 3680 / 2 = 2172.5, the shoulder top 360 higher, the mouth
// another 798 higher; below the body 75 + 75 of groove and 130 of head.
TEST(CaseOutline, BottleneckCaseByHand)
{
    const engine::CaseDrawing d = engine::ShowcaseDrawing(kExample, 1, false, 10080, 8025, 200);
    EXPECT_TRUE(Has(d, 4610, 1014.5, 5470, 1014.5));     // mouth
    EXPECT_TRUE(Has(d, 4605, 1812.5, 5475, 1812.5));     // shoulder top
    EXPECT_TRUE(Has(d, 4610, 1014.5, 4605, 1812.5));     // neck, left
    EXPECT_TRUE(Has(d, 5470, 1014.5, 5475, 1812.5));     // neck, right
    EXPECT_TRUE(Has(d, 4605, 1812.5, 4465, 2172.5));     // shoulder, left
    EXPECT_TRUE(Has(d, 4465, 2172.5, 5615, 2172.5));     // body top
    EXPECT_TRUE(Has(d, 4465, 2172.5, 4445, 5852.5));     // body, left
    EXPECT_TRUE(Has(d, 5615, 2172.5, 5635, 5852.5));     // body, right
    EXPECT_TRUE(Has(d, 4445, 5852.5, 5635, 5852.5));     // body bottom
    EXPECT_TRUE(Has(d, 4445, 5852.5, 4495, 5927.5));     // groove bevel
    EXPECT_TRUE(Has(d, 4495, 5927.5, 5585, 5927.5));     // groove line
    EXPECT_TRUE(Has(d, 4495, 5927.5, 4495, 6002.5));     // groove side
    EXPECT_TRUE(Has(d, 4440, 6002.5, 5640, 6002.5));     // rim top
    EXPECT_TRUE(Has(d, 4440, 6132.5, 5640, 6132.5));     // base
    EXPECT_TRUE(Has(d, 4440, 6002.5, 4440, 6132.5));     // rim side

    // Dimension lines end at 5040 + 1190 + 100; the mouth's in the text colour.
    EXPECT_TRUE(Has(d, 5570, 1014.5, 6330, 1014.5));
    EXPECT_TRUE(Has(d, 5715, 2172.5, 6330, 2172.5, engine::Ink::Grey));
    EXPECT_TRUE(Has(d, 5740, 6132.5, 6330, 6132.5, engine::Ink::Grey));
    // The red mark stands one mouth diameter left of the axis; the grey
    // marks under the base at the rim.
    EXPECT_TRUE(Has(d, 4180, 2072.5, 4180, 1172.5, engine::Ink::Red));
    EXPECT_TRUE(Has(d, 4440, 6232.5, 4440, 7132.5, engine::Ink::Grey));
    EXPECT_TRUE(Has(d, 5640, 6232.5, 5640, 7132.5, engine::Ink::Grey));

    const engine::CaseText* overall = TextAt(d, "Länge ü.A. 51.18 mm");
    ASSERT_NE(overall, nullptr);
    EXPECT_DOUBLE_EQ(overall->x, 6330);
    EXPECT_DOUBLE_EQ(overall->y, 2172.5 + 2559 + 100);
    const engine::CaseText* body = TextAt(d, " 36.8 mm");
    ASSERT_NE(body, nullptr);
    EXPECT_DOUBLE_EQ(body->x, 6430);
    EXPECT_DOUBLE_EQ(body->y, 2172.5 + 1840 - 100);
    ASSERT_NE(TextAt(d, "Ø Hülse  11.9 mm"), nullptr);
    EXPECT_DOUBLE_EQ(TextAt(d, "Ø Hülse  11.9 mm")->y, 2172.5 + 3960 + 450);
    ASSERT_NE(TextAt(d, "Ø Fuß  12 mm"), nullptr);
    ASSERT_NE(TextAt(d, "Fuß  1.3 mm"), nullptr);
    EXPECT_DOUBLE_EQ(TextAt(d, "Fuß  1.3 mm")->y, 2172.5 + 3830 + 65);
    // 1500 above the mouth would be outside the drawing: held at the top edge.
    ASSERT_NE(TextAt(d, "Ø Hülse  11.5 mm"), nullptr);
    EXPECT_DOUBLE_EQ(TextAt(d, "Ø Hülse  11.5 mm")->y, 0);
}

// At zoom 1 the texts under a 51 mm case would reach the list and the remark
// field at the bottom edge; held above them, they keep their 300-twip spacing.
TEST(CaseTexts, UnderTheCaseHeldAboveTheControls)
{
    const auto find = [](const engine::CaseDrawing& d, const std::string& start) {
        for (const engine::CaseText& t : d.texts)
            if (t.text.rfind(start, 0) == 0 && t.x < 5040)
                return t.y;
        return -1.0;
    };
    const engine::CaseDrawing free = engine::ShowcaseDrawing(kExample, 1, false, 10080, 8025, 200);
    const engine::CaseDrawing held = engine::ShowcaseDrawing(kExample, 1, false, 10080, 8025, 200, 6840);
    // 2172.5 + (3680 + 75 + 75 + 130) + 750 = 6882.5 for "Ø Fuß" where nothing holds it.
    EXPECT_DOUBLE_EQ(find(free, "Ø Fuß"), 6882.5);
    EXPECT_DOUBLE_EQ(find(held, "Ø Fuß"), 6840 - 200);
    EXPECT_DOUBLE_EQ(find(held, "Ø Hülse  11.9"), 6840 - 200 - 300);
    // A small case at small zoom stays where the formula puts it.
    const engine::CaseDrawing small = engine::ShowcaseDrawing(kExample, 0.5, false, 10080, 8025, 200, 6840);
    const engine::CaseDrawing smallFree = engine::ShowcaseDrawing(kExample, 0.5, false, 10080, 8025, 200);
    EXPECT_DOUBLE_EQ(find(small, "Ø Fuß"), find(smallFree, "Ø Fuß"));
}

TEST(CaseOutline, ZoomScalesTheCaseButNotTheCentre)
{
    const engine::CaseDrawing d = engine::ShowcaseDrawing(kExample, 2, false, 10080, 8025, 200);
    const double cy = 4012.5 - 3680;  // body top at zoom 2
    EXPECT_TRUE(Has(d, 5040 - 1150, cy, 5040 + 1150, cy));
    EXPECT_TRUE(Has(d, 5040 - 1200, cy + 2 * 3960, 5040 + 1200, cy + 2 * 3960));
}

TEST(CaseOutline, CaseWithoutShoulderHasGreyBodyTopMarksAndNoRedOne)
{
    const CaseProfile straight = {0, 0, 0, 0, 1200, 2010, 1210, 1210, 1110, 75, 75, 1220, 1220, 120};
    const engine::CaseDrawing d = engine::ShowcaseDrawing(straight, 1, true, 10080, 8025, 200);
    const double cy = 4012.5 - 1005;
    EXPECT_TRUE(Has(d, 4440, cy - 100, 4440, cy - 1000, engine::Ink::Grey));
    EXPECT_TRUE(Has(d, 5640, cy - 100, 5640, cy - 1000, engine::Ink::Grey));
    EXPECT_TRUE(std::none_of(d.lines.begin(), d.lines.end(),
                             [](const engine::CaseLine2D& l) { return l.ink == engine::Ink::Red; }));
    // The mouth edge shrinks to a point at the axis; no mouth dimension line.
    EXPECT_TRUE(Has(d, 5040, cy, 5040, cy));
    EXPECT_FALSE(Has(d, 5140, cy, 6350, cy));
}

TEST(CaseHatching, NineInwardCopiesAndTheOutlineUnchanged)
{
    const engine::CaseDrawing plain = engine::ShowcaseDrawing(kExample, 1, false, 10080, 8025, 200);
    const engine::CaseDrawing shaded = engine::ShowcaseDrawing(kExample, 1, true, 10080, 8025, 200);
    // Six mirrored wall lines, nine passes.
    ASSERT_EQ(shaded.lines.size(), plain.lines.size() + 9 * 6 * 2);
    for (const engine::CaseLine2D& l : plain.lines)
        EXPECT_TRUE(Has(shaded, l.x1, l.y1, l.x2, l.y2, l.ink));
    // Body side moved inward by 15 t^2 for t = 1 ... 5, at any zoom.
    for (const double a : {15.0, 33.75, 60.0, 93.75, 135.0, 183.75, 240.0, 303.75, 375.0}) {
        EXPECT_TRUE(Has(shaded, 4465 + a, 2172.5, 4445 + a, 5852.5)) << a;
        EXPECT_TRUE(Has(shaded, 5615 - a, 2172.5, 5635 - a, 5852.5)) << a;
        // The neck by half of it; the shoulder from there to the body's offset.
        EXPECT_TRUE(Has(shaded, 4610 + a / 2, 1014.5, 4605 + a / 2, 1812.5)) << a;
        EXPECT_TRUE(Has(shaded, 4605 + a / 2, 1812.5, 4465 + a, 2172.5)) << a;
    }
}

int Count(const engine::CaseDrawing& d, int width)
{
    return int(std::count_if(d.lines.begin(), d.lines.end(), [&](const engine::CaseLine2D& l) {
        return l.widthPx == width && l.x1 == 300;
    }));
}

TEST(CaseRuler, MillimetreTicksFromTheBaseWithEverySecondLabelled)
{
    engine::CaseDrawing d;
    // Base at 6132.5: ticks at 6133.5, 6033.5 ... down to 1033.5 (n = 0 ... 51).
    engine::AddRuler(d, 6132.5, 1, 8025, 200);
    EXPECT_EQ(Count(d, 1), 52);
    EXPECT_EQ(Count(d, 2), 6);  // 0, 10 ... 50 mm
    ASSERT_EQ(d.texts.size(), 27u);
    EXPECT_EQ(d.texts[0].text, "          0");
    EXPECT_DOUBLE_EQ(d.texts[0].y, 6133.5 - 100);
    EXPECT_DOUBLE_EQ(d.texts[0].x, 450);
    EXPECT_EQ(d.texts[25].text, "          50");
    // "   mm" one text line above the highest count.
    EXPECT_EQ(d.texts[26].text, "   mm");
    EXPECT_DOUBLE_EQ(d.texts[26].x, 450);
    EXPECT_DOUBLE_EQ(d.texts[26].y, 6133.5 - 5000 - 100 - 200);
    EXPECT_EQ(d.pixels.size(), 26u);
}

TEST(CaseRuler, ScalesWithTheZoomAndStartsAtTheFirstVisibleTick)
{
    engine::CaseDrawing d;
    // Base far below the 8025 twips: counting goes on from there, at zoom 2
    // a tick every 200 twips up to 2000.
    engine::AddRuler(d, 20000, 2, 8025, 200);
    const double first = std::ceil((20000 - 8025) / 200.0);  // 60
    EXPECT_EQ(Count(d, 1), int(std::floor((20000 - 2000) / 200.0) - first + 1));
    ASSERT_FALSE(d.texts.empty());
    EXPECT_EQ(d.texts[0].text, "          60");
    EXPECT_DOUBLE_EQ(d.texts[0].x, 900);
    EXPECT_DOUBLE_EQ(d.texts[0].y, 20000 - 60 * 200 + 2 - 200);
    const auto longTick = std::find_if(d.lines.begin(), d.lines.end(),
                                       [](const engine::CaseLine2D& l) { return l.widthPx == 2; });
    ASSERT_NE(longTick, d.lines.end());
    EXPECT_DOUBLE_EQ(longTick->x2, 1300);
    EXPECT_DOUBLE_EQ(longTick->y1, 20000 - 6 * 2000 + 2);
    // Base above the top limit: no ruler at all.
    engine::CaseDrawing none;
    engine::AddRuler(none, 1500, 2, 8025, 200);
    EXPECT_TRUE(none.lines.empty());
    EXPECT_TRUE(none.texts.empty());
}

struct Extreme {
    const char* name;
    double value;
    double zoom;
};

std::ostream& operator<<(std::ostream& os, const Extreme& c) { return os << c.name; }

class ExtremeDimensions : public ::testing::TestWithParam<Extreme> {};

// Every value the same: zero, negative, huge, beyond what a float holds.
TEST_P(ExtremeDimensions, DrawInBoundedTimeAndSize)
{
    CaseProfile p;
    p.fill(GetParam().value);
    const auto start = std::chrono::steady_clock::now();
    const engine::CaseDrawing d = engine::ShowcaseDrawing(p, GetParam().zoom, true, 10080, 8025, 200);
    const engine::CaseDrawing e = engine::EditorDrawing(p, GetParam().zoom, true, 11400, 8070, 200);
    const auto took = std::chrono::steady_clock::now() - start;
    EXPECT_LT(took, std::chrono::seconds(1));
    EXPECT_LT(d.lines.size(), 2000u);
    EXPECT_LT(e.lines.size(), 2000u);
    // Every coordinate a number, and every figure with its number.
    for (const engine::CaseDrawing* drawing : {&d, &e}) {
        for (const engine::CaseLine2D& l : drawing->lines)
            ASSERT_TRUE(std::isfinite(l.x1) && std::isfinite(l.y1) && std::isfinite(l.x2) && std::isfinite(l.y2));
        for (const engine::CasePixel& px : drawing->pixels)
            ASSERT_TRUE(std::isfinite(px.x) && std::isfinite(px.y));
        for (const engine::CaseText& t : drawing->texts) {
            ASSERT_TRUE(std::isfinite(t.x) && std::isfinite(t.y)) << t.text;
            if (t.text.size() > 3 && t.text.compare(t.text.size() - 3, 3, " mm") == 0 && t.text != "   mm") {
                EXPECT_NE(t.text.find_first_of("0123456789"), std::string::npos) << t.text;
            }
            EXPECT_EQ(t.text.find("nan"), std::string::npos) << t.text;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Case, ExtremeDimensions,
                         ::testing::Values(Extreme{"Zero", 0, 1}, Extreme{"Negative", -5000, 1},
                                           Extreme{"BillionMillimetres", 1e11, 5.1},
                                           Extreme{"BillionAtSmallestZoom", 1e11, 0.1},
                                           Extreme{"NegativeBillion", -1e11, 0.1},
                                           Extreme{"BeyondFloat", 1e300, 5.1},
                                           Extreme{"LargestDouble", 1.7e308, 5.1},
                                           Extreme{"NegativeLargest", -1.7e308, 5.1},
                                           Extreme{"Infinite", INFINITY, 1}, Extreme{"NotANumber", NAN, 1},
                                           Extreme{"InfiniteZoom", 1000, INFINITY}),
                         [](const ::testing::TestParamInfo<Extreme>& info) { return std::string(info.param.name); });

TEST(CaseZoom, StepsOfATenthBetweenHalfAndFivePointOne)
{
    EXPECT_DOUBLE_EQ(engine::ShowcaseZoomIn(0), 0.1);  // not set yet: the smallest drawing
    double z = 1;
    for (int i = 0; i < 60; ++i)
        z = engine::ShowcaseZoomIn(z);
    EXPECT_DOUBLE_EQ(z, 5.1);
    for (int i = 0; i < 60; ++i)
        z = engine::ShowcaseZoomOut(z);
    EXPECT_DOUBLE_EQ(z, 0.5);
    EXPECT_DOUBLE_EQ(engine::ShowcaseZoomOut(0.1), 0.1);
    EXPECT_DOUBLE_EQ(engine::ShowcaseZoomIn(5), 5.1);
    EXPECT_DOUBLE_EQ(engine::ShowcaseZoomOut(0.6), 0.5);
}

struct FieldCase {
    const char* name;
    std::string text;
    double hundredths;
    bool outside;
};

void PrintTo(const FieldCase& c, std::ostream* os) { *os << c.name; }

class CaseFields : public ::testing::TestWithParam<FieldCase> {};

TEST_P(CaseFields, AreHeldWithinTheLimits)
{
    const engine::CaseFieldValue v = engine::ReadCaseField(GetParam().text);
    EXPECT_DOUBLE_EQ(v.hundredths, GetParam().hundredths);
    EXPECT_EQ(v.outside, GetParam().outside);
}

INSTANTIATE_TEST_SUITE_P(
    Case, CaseFields,
    ::testing::Values(FieldCase{"Empty", "", 0, false}, FieldCase{"Typed", "51.18", 5118, false},
                      FieldCase{"Zero", "0.000", 0, false}, FieldCase{"TheLimit", "1000", 100000, false},
                      FieldCase{"AboveTheLimit", "1000.5", 100000, true},
                      FieldCase{"Negative", "-0.5", 0, true},
                      FieldCase{"TheBadOldCase", "1.8e306", 100000, true},
                      FieldCase{"DigitsBeyondTheDoubles", "9" + std::string(400, '9'), 100000, true},
                      FieldCase{"NegativeBeyondTheDoubles", "-9" + std::string(400, '9'), 0, true},
                      FieldCase{"ExponentBeyondTheDoubles", "2e400", 100000, true},
                      FieldCase{"BelowTheDoubles", "1e-400", 0, true},
                      FieldCase{"ZerosBeforeTheDigit", "0." + std::string(400, '0') + "1", 0, true}),
    [](const ::testing::TestParamInfo<FieldCase>& info) { return std::string(info.param.name); });

} // namespace
