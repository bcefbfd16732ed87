// SPDX-License-Identifier: GPL-3.0-or-later
// Reading a drag curve of the user's: the ways spreadsheets and radar
// programs write one.
#include "engine/dragfile.h"

#include <ostream>
#include <string>

#include <gtest/gtest.h>

namespace {

// Feeds one curve of three points to the parser in several spellings and expects the same numbers
// from each, then checks the message for a bad line. Each case holds a whole file as text, so its
// separators and line ends are part of the test.
struct TextCase {
    const char* name;
    const char* text;
};

void PrintTo(const TextCase& c, std::ostream* os) { *os << c.name; }

class DragText : public ::testing::TestWithParam<TextCase> {};

TEST_P(DragText, GivesTheThreePoints) {
    const engine::DragFile f = engine::ParseDragText(GetParam().text, "curve.csv");
    ASSERT_TRUE(f.ok) << f.error;
    ASSERT_EQ(f.points.size(), 3u);
    // The values are compared exactly, so each spelling must be read to the nearest double, .4 as
    // well as 0.4.
    EXPECT_EQ(f.points[0].mach, 0.5);
    EXPECT_EQ(f.points[0].cd, 0.25);
    EXPECT_EQ(f.points[1].mach, 1);
    EXPECT_EQ(f.points[1].cd, 0.4);
    EXPECT_EQ(f.points[2].mach, 2.5);
    EXPECT_EQ(f.points[2].cd, 0.3125);
}

// The bytes EF BB BF are the UTF-8 byte order mark, which must not spoil the header behind it.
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

} // namespace
