// SPDX-License-Identifier: GPL-3.0-or-later
// The sight-height window's zeroing row: rounded to the nearest row, halves
// up, and kept inside the table.
#include "engine/fieldrules.h"

#include <utility>

#include <gtest/gtest.h>

namespace {

TEST(ZeroingRow, RoundsToTheNearestRowInsideTheTable)
{
    const std::pair<double, int> cases[] = {
        {0, 0}, {-5, 0}, {0.4, 0}, {0.5, 1}, {49.5, 50}, {99.9, 100}, {100, 100}, {250, 100},
        // Just below a whole number: once one row too far.
        {0.99999999999999989, 1}, {1.9999999999999998, 2}, {49.999999999999993, 50},
    };
    for (auto [entry, row] : cases)
        EXPECT_EQ(engine::ZeroingRow(entry, 100), row) << entry;
    EXPECT_EQ(engine::ZeroingRow(7, -3), 0);
}

} // namespace
