// SPDX-License-Identifier: GPL-3.0-or-later
// Reading a drag curve of the user's: the ways spreadsheets and radar
// programs write one.
#include "engine/dragfile.h"

#include <ostream>
#include <string>

#include <gtest/gtest.h>

namespace {

// Every case writes the same curve, (0.5, 0.25), (1, 0.4) and (2.5, 0.3125), in another layout, so
// one set of expectations serves them all.
struct TextCase {
    const char* name;
    const char* text;
};

void PrintTo(const TextCase& c, std::ostream* os) { *os << c.name; }

class DragText : public ::testing::TestWithParam<TextCase> {};

TEST_P(DragText, GivesTheThreePoints) {
    const engine::DragFile f = engine::ParseDragText(GetParam().text, "curve.csv");
    ASSERT_TRUE(f.ok) << f.error;
    // Also shows that headers, comments and empty lines were not taken for points; the indexes
    // below need the three.
    ASSERT_EQ(f.points.size(), 3u);
    EXPECT_EQ(f.points[0].mach, 0.5);
    EXPECT_EQ(f.points[0].cd, 0.25);
    EXPECT_EQ(f.points[1].mach, 1);
    // 0.4 has no exact binary form, but the nearest double is the same for the text and the
    // literal, so the comparison can be exact.
    EXPECT_EQ(f.points[1].cd, 0.4);
    EXPECT_EQ(f.points[2].mach, 2.5);
    EXPECT_EQ(f.points[2].cd, 0.3125);
}

INSTANTIATE_TEST_SUITE_P(
    Written, DragText,
    ::testing::Values(TextCase{"Commas", "0.5,0.25\n1,0.4\n2.5,0.3125\n"},
                      TextCase{"TabsAndCrLf", "0.5\t0.25\r\n1\t0.4\r\n2.5\t0.3125\r\n"},
                      TextCase{"BlanksNoLastLineEnd", "  0.5   0.25\n1 0.4\n2.5 0.3125"},
                      TextCase{"CommaAndBlanks", "0.5 , 0.25\n1, 0.4\n2.5 ,0.3125\n"},
                      TextCase{"SpreadsheetWithMarkAndHeader", "\xEF\xBB\xBFMach;Cd\r\n0.5,0.25\r\n1,0.4\r\n2.5,0.3125\r\n"},
                      TextCase{"CommentsEmptyLinesHeader",
                               "# radar, 2024\n\nMach number\tdrag coefficient\n# first\n0.5,0.25\n\n1,0.4\n  # x\n"
                               "2.5,0.3125\n\n"},
                      TextCase{"ExponentsAndSigns", "+5e-1,2.5E-1\n1.0,.4\n25e-1,0.3125\n"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DragText, TheErrorNamesFileAndLine) {
    const engine::DragFile f = engine::ParseDragText("mach,cd\n0.5,0.2\n\n# c\n0.7,x\n", "own.csv");
    EXPECT_FALSE(f.ok);
    EXPECT_TRUE(f.points.empty());
    EXPECT_EQ(f.error, "own.csv, line 5: Cd 'x' is not a number (\".\" decimals)");
}

// Values no bullet has, at which the solver's drag law would overflow: the
// line and the value named; the bounds themselves are taken.
struct BoundCase {
    const char* name;
    const char* text;
    const char* error; // empty: read
};
void PrintTo(const BoundCase& c, std::ostream* os) { *os << c.name; }

class DragBounds : public ::testing::TestWithParam<BoundCase> {};

TEST_P(DragBounds, RefuseWhatNoBulletHas) {
    const BoundCase& c = GetParam();
    const engine::DragFile f = engine::ParseDragText(c.text, "radar.txt");
    // An empty `error` marks a case that must be read; it is tested first because a refused file
    // has no points to count.
    if (std::string(c.error).empty()) {
        EXPECT_TRUE(f.ok) << f.error;
        EXPECT_EQ(f.points.size(), 3u);
    } else {
        EXPECT_FALSE(f.ok);
        EXPECT_TRUE(f.points.empty());
        // The message prints the number in short form and not as typed: 1.7e308 comes back as
        // 1.7e+308.
        EXPECT_EQ(f.error, c.error);
    }
}

// The bounds are a Cd of 10, a Mach number of 100 and a distance of 1e-06 between lines.
// AtTheBounds meets all three exactly, so a comparison that shut out its own limit would fail
// there.
INSTANTIATE_TEST_SUITE_P(
    Cases, DragBounds,
    ::testing::Values(
        BoundCase{"CdNearTheLargestNumber", "0.5,0.2\n1,1.7e308\n2,0.3\n",
                  "radar.txt, line 2: Cd 1.7e+308 is above 10 (no drag coefficient is that large)"},
        BoundCase{"MachAHairAbove", "0,0.2\n1e-292,0.3\n3,0.3\n",
                  "radar.txt, line 2: Mach 1e-292 is less than 1e-06 above the line before (0)"},
        BoundCase{"MachBeyondAHundred", "0.5,0.2\n1,0.4\n1e300,0.3\n", "radar.txt, line 3: Mach 1e+300 is above 100"},
        BoundCase{"AtTheBounds", "0,0.2\n0.000001,10\n100,0.3\n", ""},
        BoundCase{"RadarSpacing", "0.9,0.3\n0.901,0.31\n0.902,0.32\n", ""}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
