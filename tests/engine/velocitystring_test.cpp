// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/velocitystring.h"

#include <cmath>
#include <limits>
#include <vector>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

using engine::ParseVelocityString;

// Checks the path from the text of a chronograph file to its statistics and back to text.
// ParseVelocityString must skip headers and comments, split the rest into velocities and, when it
// refuses, name the line and the item and hand out no values. VelocityStatistics takes those
// values and must stay right for numbers whose squares leave the range of a double. The parser has
// two modes: by default a comma separates values, and with the second argument true it is the
// decimal mark.
TEST(VelocityString, HeaderCommasAndSemicolonsAgainstAHandComputation) {
    const engine::VelocityStringParse p = ParseVelocityString(
        "Shot;Velocity (m/s)\r\n# session 1\r\n812.5, 808.0; 815.5\r\n810\r\n\r\n806.0;818.0\t\r\n");
    ASSERT_TRUE(p.ok) << p.errorLine << " " << p.errorText;
    const engine::VelocityStats s = engine::VelocityStatistics(p.values);
    EXPECT_EQ(s.count, 6);
    // Sum 4870, so the mean is 811 2/3; the deviations times 6 are
    // 5, -22, 23, -10, -34, 38, whose squares add up to 3738.
    EXPECT_NEAR(s.mean, 4870.0 / 6, 1e-9);
    // Dividing by 36 undoes the factor 6 in the squared deviations; the 5 is n - 1, so this is the
    // sample standard deviation, about 4.56.
    EXPECT_NEAR(s.sd, std::sqrt(3738.0 / 36 / 5), 1e-9);
    EXPECT_DOUBLE_EQ(s.es, 12);
    EXPECT_DOUBLE_EQ(s.lowest, 806);
    EXPECT_DOUBLE_EQ(s.highest, 818);
}

struct Good {
    const char* name;
    const char* text;
    int count;
    double mean;
};

class GoodStrings : public ::testing::TestWithParam<Good> {};

TEST_P(GoodStrings, Read) {
    const engine::VelocityStringParse p = ParseVelocityString(GetParam().text);
    ASSERT_TRUE(p.ok) << p.errorLine << " " << p.errorText;
    EXPECT_EQ(static_cast<int>(p.values.size()), GetParam().count);
    EXPECT_NEAR(engine::VelocityStatistics(p.values).mean, GetParam().mean, 1e-9);
}

// Lines of words before the first velocity are headers, however many there are, and a # line is
// left out anywhere: with its 900 the last mean would be 836.7, not 805. The byte order mark is
// written as hex escapes, and the v can follow directly because it is no hex digit. In
// leadingPoint .5 counts as 0.5, so the sum is 2400.5.
INSTANTIATE_TEST_SUITE_P(
    VelocityString, GoodStrings,
    ::testing::Values(Good{"oneLine", "800 802 804", 3, 802}, Good{"lfOnly", "800\n810\n", 2, 805},
                      Good{"tabs", "800\t810\t820", 3, 810}, Good{"byteOrderMark", "\xEF\xBB\xBFv\n800\n810", 2, 805},
                      Good{"twoHeaderLines", "Chrono export\nShot,Speed\n800,810", 2, 805},
                      Good{"leadingPoint", "800.5 .5\n1599.5", 3, 800.1666666666667},
                      Good{"commentAfter", "800\n# 900\n810", 2, 805}),
    [](const auto& info) { return std::string(info.param.name); });

struct Bad {
    const char* name;
    const char* text;
    int line; // 0: the whole text
    const char* item;
};

class BadStrings : public ::testing::TestWithParam<Bad> {};

TEST_P(BadStrings, NameTheLine) {
    const engine::VelocityStringParse p = ParseVelocityString(GetParam().text);
    EXPECT_FALSE(p.ok);
    EXPECT_EQ(p.errorLine, GetParam().line);
    EXPECT_EQ(p.errorText, GetParam().item);
    // Velocities read before the bad item are dropped too, so a caller cannot end up with part of
    // a string.
    EXPECT_TRUE(p.values.empty());
}

INSTANTIATE_TEST_SUITE_P(
    VelocityString, BadStrings,
    ::testing::Values(Bad{"empty", "", 0, ""}, Bad{"oneVelocity", "v\n800\n", 0, ""},
                      Bad{"headerOnly", "Shot Speed\n", 0, ""}, Bad{"wordAfterVelocities", "800\n810\nabc\n", 3, "abc"},
                      Bad{"wordBesideVelocity", "800 fps\n810\n", 1, "fps"},
                      Bad{"germanDecimal", "800\n812,5x\n", 2, "5x"}, Bad{"negative", "800\n-810\n", 2, "-810"},
                      Bad{"zero", "800 0\n", 1, "0"}, Bad{"infinite", "800\ninf\n", 2, "inf"}),
    [](const auto& info) { return std::string(info.param.name); });

// Typed in German the comma is the decimal mark; blanks, semicolons, TABs
// and line ends separate.
struct Comma {
    const char* name;
    const char* text;
    // Also stands for the expected ok flag, since a refused text leaves no values.
    std::vector<double> values;  // empty: refused
    int line;
    const char* item;
};

void PrintTo(const Comma& c, std::ostream* os) { *os << c.name; }

class DecimalComma : public ::testing::TestWithParam<Comma> {};

TEST_P(DecimalComma, Read) {
    const Comma& c = GetParam();
    const engine::VelocityStringParse p = ParseVelocityString(c.text, true);
    // Exact comparison is meant: each item must give the same double as the literal in the table.
    EXPECT_EQ(p.values, c.values);
    EXPECT_EQ(p.ok, !c.values.empty());
    EXPECT_EQ(p.errorLine, c.line);
    EXPECT_EQ(p.errorText, c.item);
}

// An item with two commas, or with a point and a comma, is refused whole and not split or guessed
// at. In twoMarksFirst this holds for the first line as well, which must not pass for a header,
// while "Reihe vom 3.5." does. Shot numbers in a column of their own are read as values, hence the
// 1 and 2 in tabsAndHeader.
INSTANTIATE_TEST_SUITE_P(
    VelocityString, DecimalComma,
    ::testing::Values(
        Comma{"sixShots", "812,5 808,0; 815,5\n810\n806,0;818,0", {812.5, 808, 815.5, 810, 806, 818}, 0, ""},
        Comma{"tabsAndHeader", "Schuss;V0\r\n1\t800,25\r\n2\t801,75", {1, 800.25, 2, 801.75}, 0, ""},
        Comma{"pointsStillRead", "812.5 ,5 810,", {812.5, 0.5, 810}, 0, ""},
        Comma{"twoMarks", "800\n812,5,3\n", {}, 2, "812,5,3"},
        Comma{"twoMarksFirst", "812,5,808\n810\n815", {}, 1, "812,5,808"},
        Comma{"wordsFirst", "Reihe vom 3.5.\n810\n815", {810, 815}, 0, ""},
        Comma{"commaAsSeparator", "800\n800,5,801,5", {}, 2, "800,5,801,5"},
        Comma{"thousands", "800 1.234,5", {}, 1, "1.234,5"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(VelocityString, WithoutTheDecimalCommaACommaSeparatesAsInChronographFiles) {
    EXPECT_EQ(ParseVelocityString("812,5 808").values, (std::vector<double>{812, 5, 808}));
    EXPECT_EQ(ParseVelocityString("812,5 808", true).values, (std::vector<double>{812.5, 808}));
}

TEST(VelocityString, Messages) {
    EXPECT_EQ(engine::VelocityStringMessage(ParseVelocityString("800\nabc"), "a.csv", true),
              "a.csv, line 2: 'abc' is not a number");
    EXPECT_EQ(engine::VelocityStringMessage(ParseVelocityString("800"), "a.csv", false),
              "a.csv: weniger als zwei Geschwindigkeiten");
    EXPECT_EQ(engine::VelocityStringMessage(ParseVelocityString("800 810"), "a.csv", true), "");
}

TEST(VelocityString, StatisticsNeedTwoValues) {
    EXPECT_EQ(engine::VelocityStatistics({}).count, 0);
    // A single velocity gives count 0, not 1: the count tells whether there are figures at all.
    EXPECT_EQ(engine::VelocityStatistics({800}).count, 0);
    const engine::VelocityStats s = engine::VelocityStatistics({800, 800});
    EXPECT_EQ(s.count, 2);
    EXPECT_EQ(s.sd, 0);
    EXPECT_EQ(s.es, 0);
}

// Values a chronograph never shows but the window takes: the list of a saved
// string is typed text again, so each must read back, without an exponent.
TEST(VelocityString, TheListOfAStringReadsBackAtEveryMagnitude) {
    // Includes both ends of the doubles. Rounded to fifteen digits the largest would become
    // 1.79769313486232e308, which is beyond them.
    const std::vector<double> values = {1e15, 6.29e-05, 812.5, 1234567890123456789.0, 1e300,
                                        std::numeric_limits<double>::max(), 5e-324, 0.25};
    const std::string list = engine::VelocityListText(values);
    EXPECT_EQ(list.find_first_of("eE"), std::string::npos) << list;
    // rfind with position 0 tests the beginning of the text. The fourth value shows the rounding
    // to fifteen significant digits, 1234567890123456789 becoming 1234567890123460000.
    EXPECT_EQ(list.rfind("1000000000000000\n0.0000629\n812.5\n1234567890123460000\n1", 0), 0u) << list;
    const engine::VelocityStringParse p = ParseVelocityString(list);
    ASSERT_TRUE(p.ok) << p.errorLine << " " << p.errorText;
    // Fatal, because the loop below indexes both lists by the same i.
    ASSERT_EQ(p.values.size(), values.size());
    // The tolerance is relative and leaves room for fifteen digits; the fourth value is off by
    // about 2.6e-15 of itself. For 5e-324 the product underflows to 0, so that value must return
    // exactly.
    for (std::size_t i = 0; i < values.size(); ++i)
        EXPECT_NEAR(p.values[i], values[i], std::abs(values[i]) * 1e-14) << i;
}

struct Huge {
    const char* name;
    std::vector<double> values;
    double mean, sd;
};

void PrintTo(const Huge& c, std::ostream* os) { *os << c.name; }

class HugeStrings : public ::testing::TestWithParam<Huge> {};

// The squares of deviations beyond 1e154 once overflowed to an SD of inf.
TEST_P(HugeStrings, FiguresAreFiniteAndRight) {
    const engine::VelocityStats s = engine::VelocityStatistics(GetParam().values);
    // Tolerances scale with the expected figure, as one absolute tolerance could not serve both
    // 1e300 and 1e-300.
    EXPECT_NEAR(s.mean, GetParam().mean, GetParam().mean * 1e-15);
    EXPECT_NEAR(s.sd, GetParam().sd, GetParam().sd * 1e-15);
    EXPECT_TRUE(std::isfinite(s.es));
    const engine::DotPlot plot = engine::DotPlotGeometry(GetParam().values, 6280, 1300);
    EXPECT_TRUE(std::isfinite(plot.meanX));
    // Each case has differing values, so the mean must be drawn strictly between the lowest and
    // the highest.
    EXPECT_GT(plot.meanX, plot.lowX);
    EXPECT_LT(plot.meanX, plot.highX);
}

const double kLargest = std::numeric_limits<double>::max();

// For 1e160 and 3e160 the deviations are 1e160 each, and their squares add up to 2e320, past the
// largest double of about 1.8e308; the SD itself, 1.41e160, fits easily. In Tiny the squares would
// be near 1e-600 and vanish, giving an SD of 0. For Largest the deviations are a quarter of
// kLargest, and sqrt(2) / 4 equals 1 / (2 * sqrt(2)).
INSTANTIATE_TEST_SUITE_P(
    Cases, HugeStrings,
    ::testing::Values(Huge{"Above1e154", {1e160, 3e160}, 2e160, std::sqrt(2.0) * 1e160},
                      Huge{"Near1e300", {1e300, 2e300, 3e300}, 2e300, 1e300},
                      // The sum of these two is beyond the doubles.
                      Huge{"Largest", {kLargest / 2, kLargest}, kLargest * 0.75, kLargest / 2 / std::sqrt(2.0)},
                      // And the squares of these below them.
                      Huge{"Tiny", {1e-300, 3e-300}, 2e-300, std::sqrt(2.0) * 1e-300}),
    [](const auto& info) { return std::string(info.param.name); });

// Counted in units of a power of two, a plain string keeps every bit.
TEST(VelocityString, PlainFiguresAreThoseOfTheDirectSums) {
    // Compared below with EXPECT_EQ, bit for bit, so the sums here run in list order:
    // floating-point addition in another order may round differently.
    const std::vector<double> v = {812.5, 808.1, 815.3, 810.7, 806.9, 818.2};
    double sum = 0;
    for (double x : v) sum += x;
    const double mean = sum / 6;
    double squares = 0;
    for (double x : v) squares += (x - mean) * (x - mean);
    const engine::VelocityStats s = engine::VelocityStatistics(v);
    EXPECT_EQ(s.mean, mean);
    EXPECT_EQ(s.sd, std::sqrt(squares / 5));
}

} // namespace
