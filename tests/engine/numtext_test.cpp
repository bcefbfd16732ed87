// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/numtext.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

namespace {

using engine::CommaToPoint;
using engine::ParseNumber;
using engine::PatternText;
using engine::PlainText;
using engine::RoundHalfUp;

// Checks the conversions between numbers and text against tables of values and expected results.
// Several tests send a writer's text back through ParseNumber or strtod to see how much of the
// value survives. PatternText runs as one parameterized suite fed by three lists, so each of its
// cases is a test with its own name. NaN is expected to give empty text in every writer tested.
const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();

struct ParseCase {
    const char* text;
    double expected;
};

TEST(ParseNumber, TakesTheLongestLeadingNumber) {
    // Reading stops at the first character that cannot extend the number: "2e+" lacks exponent
    // digits and gives 2, "1,5" stops at the comma and gives 1. A blank is skipped before the sign
    // but not after it, so " - 5" gives 0. "1e400" overflows a double and gives 0, not infinity.
    const ParseCase cases[] = {
        {"12abc", 12},  {"1/2", 1},      {" .5", 0.5},    {" 360", 360},   {"\t7", 7},
        {"-1.5", -1.5}, {"+2", 2},       {"-.25", -0.25}, {"5.", 5},       {"1,5", 1},
        {"1e3", 1000},  {"1E-2", 0.01},  {"2e", 2},       {"2e+", 2},      {"3.5.1", 3.5},
        {"", 0},        {"abc", 0},      {".", 0},        {"-", 0},        {" - 5", 0},
        {"1e400", 0},   {"nan", 0},      {"inf", 0},      {"-1e-400", 0},
    };
    for (const ParseCase& c : cases) {
        const double got = ParseNumber(c.text);
        EXPECT_DOUBLE_EQ(got, c.expected) << "text '" << c.text << "'";
        EXPECT_TRUE(std::isfinite(got)) << c.text;
    }
}

TEST(ParseNumber, ZeroIsNeverNegative) {
    // -0.0 == 0.0 is true, so an equality check would pass either zero; the sign bit tells them
    // apart.
    EXPECT_FALSE(std::signbit(ParseNumber("-0")));
    EXPECT_FALSE(std::signbit(ParseNumber("-0.000")));
}

struct PlainCase {
    double x;
    const char* expected;
};

TEST(PlainText, ShortestFormWithLeadingBlankOrMinus) {
    // Fifteen significant digits at most, without trailing zeros: 0.1 + 0.2 is 0.30000000000000004
    // and gives " .3". 999999999999999 still fits, while 1e15 needs sixteen digits and turns to an
    // exponent.
    const PlainCase cases[] = {
        {360, " 360"},
        {0.25, " .25"},
        {-1.5, "-1.5"},
        {-0.25, "-.25"},
        {0, " 0"},
        {-0.0, " 0"},
        {1500, " 1500"},
        {288 / 1.976, " 145.748987854251"},
        {0.1 + 0.2, " .3"},
        {999999999999999, " 999999999999999"},
        {1e15, " 1E+15"},
        {1e20, " 1E+20"},
        {-2.5e21, "-2.5E+21"},
        {1e-6, " 1E-06"},
        {0.0001, " .0001"},
        {kNaN, ""},
        {kInf, ""},
        {-kInf, ""},
    };
    for (const PlainCase& c : cases) EXPECT_EQ(PlainText(c.x), c.expected) << c.x;
}

TEST(PlainText, IsReadBackByParseNumber) {
    for (double x : {360.0, 0.25, -1.5, 288 / 1.976, 1e20, 1e-6, -3.0e-7, 123456.789, 2.0 / 3}) {
        const double back = ParseNumber(PlainText(x));
        EXPECT_NEAR(back, x, std::fabs(x) * 1e-14) << PlainText(x);
    }
}

// The digits of PlainText, the point moved instead of the exponent.
TEST(PlainTextUnsigned, DropsOnlyTheSignBlank) {
    EXPECT_EQ(engine::PlainTextUnsigned(360), "360");
    EXPECT_EQ(engine::PlainTextUnsigned(0.25), ".25");
    EXPECT_EQ(engine::PlainTextUnsigned(0), "0");
    // The minus stays; what is dropped is the blank in front of other numbers.
    EXPECT_EQ(engine::PlainTextUnsigned(-1.5), "-1.5");
    EXPECT_EQ(engine::PlainTextUnsigned(std::nan("")), "");
}

TEST(PositionalText, TheDigitsOfPlainTextWithoutExponent) {
    // Digits stop at fifteen here too, and zeros fill the places up to the point:
    // 1.23456789012345e16 ends in 00, and the quarter in 1.5e15 + 0.25 is lost.
    const PlainCase cases[] = {
        {360, " 360"},
        {0.25, " .25"},
        {-1.5, "-1.5"},
        {1e15, " 1000000000000000"},
        {-2.5e21, "-2500000000000000000000"},
        {1.23456789012345e16, " 12345678901234500"},
        {1.5e15 + 0.25, " 1500000000000000"},
        {6.29e-05, " .0000629"},
        {-1.25e-7, "-.000000125"},
        {1e-6, " .000001"},
        {0.0001, " .0001"},
        {0, " 0"},
        {kNaN, ""},
        {kInf, ""},
    };
    for (const PlainCase& c : cases) EXPECT_EQ(engine::PositionalText(c.x), c.expected) << c.x;
    // The ends of the double range. For 4.9e-324 the tolerance x * 1e-14 underflows to 0, so that
    // value must read back exactly.
    for (double x : {1e300, 1.7976931348623157e308, 4.9e-324, 2.2250738585072014e-308}) {
        const std::string t = engine::PositionalText(x);
        EXPECT_EQ(t.find('E'), std::string::npos);
        EXPECT_NEAR(ParseNumber(t), x, x * 1e-14) << x;
    }
}

struct PatternCase {
    double x;
    // A '0' is a place filled even with a zero, a '#' one that may stay empty: 5.3 with "##00.00"
    // gives "05.30". The places after the point set the rounding; those before it do not limit the
    // number, as 1234 with "##" shows.
    const char* pattern;
    char separator;
    const char* expected;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// PatternCase; without it a failure would show the struct's raw bytes.
void PrintTo(const PatternCase& c, std::ostream* os) { *os << c.x << " \"" << c.pattern << "\""; }

class PatternTextTest : public ::testing::TestWithParam<PatternCase> {};

// A test name that tells the case: 5.3 with "##00.00" is 5p3_as_hh00p00,
// -1.5 with "##00.00" and a comma is minus1p5_as_hh00p00_comma.
std::string PatternCaseName(const ::testing::TestParamInfo<PatternCase>& info)
{
    const PatternCase& c = info.param;
    char number[32];
    // Six significant digits: 123456789.123456789 becomes 1.23457e+08, and 1p23457e08 in the name.
    // Values in one list that differ only beyond those digits need different patterns, as test
    // names must be unique.
    std::snprintf(number, sizeof number, "%g", c.x);
    std::string name;
    for (const char* p = number; *p; ++p) {
        if (*p == '-') name += "minus";
        else if (*p == '.') name += 'p';
        else if (*p != '+') name += *p;
    }
    name += "_as_";
    for (const char* p = c.pattern; *p; ++p) name += *p == '#' ? 'h' : *p == '.' ? 'p' : *p;
    // 0.308 with "###.0##" is listed with both separators; without this suffix the two would share
    // a name.
    if (c.separator == ',') name += "_comma";
    return name;
}

TEST_P(PatternTextTest, Formats) {
    const PatternCase& c = GetParam();
    EXPECT_EQ(PatternText(c.x, c.pattern, c.separator), c.expected)
        << c.x << " with \"" << c.pattern << "\"";
}

// The point stays when no decimals follow it: 78 with "###.##" gives "78.". With neither '0' nor a
// point in the pattern, a value that rounds to zero gives no text: 0.4 with "####" is empty, while
// 0.5 with "#" gives "1".
INSTANTIATE_TEST_SUITE_P(
    Examples, PatternTextTest,
    ::testing::Values(
        PatternCase{5.3, "##00.00", '.', "05.30"},
        PatternCase{0.308, "###.0##", '.', ".308"},
        PatternCase{0.308, "###.0##", ',', ",308"},
        PatternCase{1, "##0.###", '.', "1."},
        PatternCase{1, "##0.###", ',', "1,"},
        PatternCase{15.007, "##0.0#", '.', "15.01"},
        PatternCase{59, "##0.0#", '.', "59.0"},
        PatternCase{0, "####", '.', ""},
        PatternCase{0.4, "####", '.', ""},
        PatternCase{0.5, "#", '.', "1"},
        PatternCase{1234, "##", '.', "1234"},
        PatternCase{-1.5 * 2.54, "##00.00", '.', "-03.81"},
        PatternCase{-1.5, "##00.00", ',', "-01,50"},
        PatternCase{78, "###.##", '.', "78."},
        PatternCase{0, "###0.0#", '.', "0.0"},
        PatternCase{288, "###0.##", '.', "288."},
        PatternCase{2.5, "###0.0#", '.', "2.5"},
        PatternCase{518.456, "###0.0#", '.', "518.46"},
        PatternCase{8.5, "###0.##", '.', "8.5"},
        PatternCase{0.2259, "##0.###", '.', "0.226"},
        PatternCase{2, "##0.###", '.', "2."},
        PatternCase{3.9565 / 60, "##0.000", '.', "0.066"}),
    PatternCaseName);

// Halves go away from zero here, so -1.035 gives -1.04, unlike RoundHalfUp, which takes -2.5 to
// -2. A carry may add a digit: 999.995 gives "1000.00".
INSTANTIATE_TEST_SUITE_P(
    Rounding, PatternTextTest,
    ::testing::Values(
        // 1.035 is 1.03499999999999992 in binary; users expect the half to go up.
        PatternCase{1.035, "##0.0#", '.', "1.04"},
        PatternCase{-1.035, "##0.0#", '.', "-1.04"},
        PatternCase{2.675, "0.00", '.', "2.68"},
        PatternCase{0.125, "0.00", '.', "0.13"},
        PatternCase{999.995, "##0.00", '.', "1000.00"},
        PatternCase{9.9999, "#0.0", '.', "10.0"},
        PatternCase{0.0004, "##0.000", '.', "0.000"},
        PatternCase{0.0005, "##0.000", '.', "0.001"},
        PatternCase{1e20, "###0.00", '.', "100000000000000000000.00"},
        PatternCase{1e-20, "##0.00", '.', "0.00"},
        PatternCase{123456789.123456789, "0.00", '.', "123456789.12"}),
    PatternCaseName);

INSTANTIATE_TEST_SUITE_P(
    NoNegativeZero, PatternTextTest,
    ::testing::Values(
        // Time of flight at 0 m and the height at the zero range carry such noise.
        PatternCase{-1e-16, "#0.00", '.', "0.00"},
        PatternCase{-1e-16, "##00.00", ',', "00,00"},
        PatternCase{-0.0, "###0.00", '.', "0.00"},
        PatternCase{-0.004, "##0.00", '.', "0.00"},
        PatternCase{-0.005, "##0.00", '.', "-0.01"},
        PatternCase{-0.4, "####", '.', ""}),
    PatternCaseName);

TEST(PatternText, NonFiniteGivesEmptyText) {
    for (double x : {kNaN, kInf, -kInf}) {
        EXPECT_EQ(PatternText(x, "###0.00", '.'), "");
        EXPECT_EQ(PatternText(x, "####", ','), "");
    }
}

TEST(CommaToPoint, ReplacesEveryComma) {
    EXPECT_EQ(CommaToPoint("1,25"), "1.25");
    EXPECT_EQ(CommaToPoint("1.234,5"), "1.234.5");
    EXPECT_EQ(CommaToPoint(",,"), "..");
    EXPECT_EQ(CommaToPoint("abc"), "abc");
    EXPECT_EQ(CommaToPoint(""), "");
}

TEST(RoundHalfUp, HalvesGoUp) {
    // A half goes toward plus infinity on both sides of zero. An expected 0 also passes for -0.0,
    // since the comparison is by value.
    const std::pair<double, double> cases[] = {
        {0.5, 1}, {0.49, 0}, {-0.5, 0}, {3, 3}, {2.5, 3}, {-2.5, -2}, {-2.6, -3}, {-0.4, 0}, {1e15 + 0.5, 1e15 + 1},
    };
    for (auto [x, expected] : cases) EXPECT_EQ(RoundHalfUp(x), expected) << x;
}

// Adding 0.5 before taking the floor would fail here too: 0.49999999999999994 + 0.5 rounds to 1.
// 4503599627370495.5 is the last double below 2^52, from where on doubles have no fraction.
TEST(RoundHalfUp, JustBelowAWholeNumberStaysBelowTheHalf) {
    // x + 1 rounds up to the next whole number for these, which once made
    // 0.99999999999999989 into 2 and -1e-20 into 1.
    const std::pair<double, double> cases[] = {
        {0.99999999999999989, 1}, {1.9999999999999998, 2}, {-1e-20, 0}, {-0.49999999999999994, 0},
        {0.49999999999999994, 0}, {4503599627370495.5, 4503599627370496}, {-1e-300, 0},
        {std::nextafter(3.0, 0.0), 3}, {std::nextafter(-2.0, 0.0), -2},
    };
    for (auto [x, expected] : cases) EXPECT_EQ(RoundHalfUp(x), expected) << std::hexfloat << x;
}

TEST(PlainText, LargestDoublesReadBack) {
    // Fifteen digits of these round past the largest double; the text must
    // still read back as a number of the same size, not as 0.
    const double largest = std::numeric_limits<double>::max();
    // At fifteen digits 1.7976931348623157e308 rounds to 1.79769313486232e308, above the largest
    // double, and ParseNumber gives 0 for text that overflows. The last digit must therefore be
    // cut to 1, not rounded to 2.
    for (double x : {largest, -largest, std::nextafter(largest, 0.0), 1.797693134862315e308,
                     1.7976931348623155e308, 1.79769313486231e308}) {
        const std::string text = PlainText(x);
        const double back = ParseNumber(text);
        EXPECT_TRUE(std::isfinite(back)) << text;
        EXPECT_NEAR(back, x, std::fabs(x) * 1e-14) << text;
        EXPECT_LE(std::fabs(back), std::fabs(x)) << text;
    }
    EXPECT_EQ(PlainText(largest), " 1.79769313486231E+308");
}

// Values written for machines (JSON, profile files) read back to the last bit;
// a float keeps the digits it was typed with.
TEST(ExactText, ReadsBackAndKeepsAFloatAsTyped) {
    for (double x : {0.1, 2624.64, 1.4960629921259843, -5.0, 1e-320,
                     std::numeric_limits<double>::max()}) {
        EXPECT_EQ(std::strtod(engine::ExactText(x).c_str(), nullptr), x) << engine::ExactText(x);
    }
    EXPECT_EQ(engine::ExactText(-5), "-5");
    EXPECT_EQ(engine::ExactFloatText(0.308f), "0.308");
    // Widening 0.308f to double exposes the float's rounding error, so a float has to reach
    // ExactFloatText as a float to keep its short form.
    EXPECT_EQ(engine::ExactText(static_cast<double>(0.308f)), "0.30799999833106995");
    const double inf = std::numeric_limits<double>::infinity();
    for (double bad : {inf, -inf, std::nan("")}) {
        EXPECT_EQ(engine::ExactText(bad), "");
        EXPECT_EQ(engine::ExactFloatText(static_cast<float>(bad)), "");
    }
}

} // namespace
