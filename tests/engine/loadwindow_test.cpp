// SPDX-License-Identifier: GPL-3.0-or-later
// The load development window's field texts and the conversions that bring
// kept entries to the ladder's units.
#include "engine/loadwindow.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

using engine::LadderEntry;
using engine::LengthUnit;

// Velocities, the decimal mark to write them with, and the field text expected.
struct FieldTextCase {
    std::vector<double> values;
    char separator;
    std::string want;
};

class VelocityFieldTexts : public ::testing::TestWithParam<FieldTextCase> {};

TEST_P(VelocityFieldTexts, TwoDecimalsAtMostAndNoBareSeparator) {
    const FieldTextCase& c = GetParam();
    EXPECT_EQ(engine::VelocityFieldText(c.values, c.separator), c.want);
}

// 2650.004 and 2649.996 both round to 2650.00 at two decimals, and then the zeros go together with
// the mark. 809.25 keeps both its decimals.
INSTANTIATE_TEST_SUITE_P(
    Cases, VelocityFieldTexts,
    ::testing::Values(FieldTextCase{{}, ',', ""}, FieldTextCase{{812}, ',', "812"},
                      FieldTextCase{{812.5, 809.25, 811}, ',', "812,5 809,25 811"},
                      FieldTextCase{{2650.004, 2649.996}, '.', "2650 2650"},
                      FieldTextCase{{0.5}, '.', "0.5"}));

// The pattern "0.#" alone would leave "100," for a whole number; only that last mark is dropped.
// 100.25 lies exactly halfway and goes up to 100,3.
TEST(TrimmedPatternText, DropsOnlyTheSeparatorAtTheEnd) {
    EXPECT_EQ(engine::TrimmedPatternText(100, "0.#", ','), "100");
    EXPECT_EQ(engine::TrimmedPatternText(100.25, "0.#", ','), "100,3");
    EXPECT_EQ(engine::TrimmedPatternText(0.505, "0.###", '.'), "0.505");
    EXPECT_EQ(engine::TrimmedPatternText(7, "0.###", '.'), "7");
}

// The flag says that the figure outside is in yards; the other side is in metres, at 0.9144 m to
// the yard.
TEST(RangeMetres, YardsThereAndBack) {
    EXPECT_DOUBLE_EQ(engine::RangeMetres(100, true), 91.44);
    EXPECT_DOUBLE_EQ(engine::RangeMetres(100, false), 100);
    EXPECT_DOUBLE_EQ(engine::RangeFromMetres(91.44, true), 100);
    EXPECT_DOUBLE_EQ(engine::RangeFromMetres(300, false), 300);
}

// The entry is changed in place, its unit fields along with its numbers, so that it still
// describes itself correctly.
TEST(ConvertLadderEntry, ShotsAndVelocitiesToTheLadderUnits) {
    LadderEntry e;
    e.unit = LengthUnit::Inch;
    e.feetPerSecond = true;
    e.range = 100;
    e.yards = true;
    e.shots = {{1, -0.5}, {0, 2}};
    e.velocities = {3280.8, 2624.64};
    engine::ConvertLadderEntry(e, LengthUnit::Mm, false);
    EXPECT_EQ(e.unit, LengthUnit::Mm);
    EXPECT_FALSE(e.feetPerSecond);
    ASSERT_EQ(e.shots.size(), 2u);
    EXPECT_DOUBLE_EQ(e.shots[0].x, 25.4);
    EXPECT_DOUBLE_EQ(e.shots[0].y, -12.7);
    EXPECT_DOUBLE_EQ(e.shots[1].y, 50.8);
    ASSERT_EQ(e.velocities.size(), 2u);
    // The factor is 3.2808 feet to the metre: 3280.8 / 3.2808 is 1000. The exact foot of 0.3048 m
    // would give 999.98784 and fail here.
    EXPECT_DOUBLE_EQ(e.velocities[0], 1000);
    EXPECT_DOUBLE_EQ(e.velocities[1], 800);
    // The range keeps its own unit; the window decides it.
    EXPECT_EQ(e.range, 100);
    EXPECT_TRUE(e.yards);

    // Starts from the values just converted, so both directions are covered: 25.4 mm to 2.54 cm,
    // and 800 m/s back to 2624.64 ft/s.
    engine::ConvertLadderEntry(e, LengthUnit::Cm, true);
    EXPECT_DOUBLE_EQ(e.shots[0].x, 2.54);
    EXPECT_DOUBLE_EQ(e.velocities[1], 2624.64);
}

TEST(ConvertLadderEntry, AlreadyInTheUnitsStaysExactlyAsKept) {
    LadderEntry e;
    e.unit = LengthUnit::Cm;
    e.feetPerSecond = false;
    e.shots = {{0.1, 0.7}};
    e.velocities = {812.3};
    const LadderEntry before = e;
    engine::ConvertLadderEntry(e, LengthUnit::Cm, false);
    // Compared with == on purpose, as even a change in the last bit from a needless conversion
    // must show.
    EXPECT_EQ(e, before);
}

} // namespace
