// SPDX-License-Identifier: GPL-3.0-or-later
// ballisto-table on a steep incline with a high sight: the first rows lie
// behind the muzzle and show the bullet at the muzzle, never a negative
// time of flight or more than the muzzle velocity.
#include <cmath>
#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "run_table.h"

namespace {

using clitest::JsonArray;
using clitest::JsonNumber;

struct InclineCase {
    const char* name;
    std::vector<std::string> args;
    bool firstAtMuzzle; // uphill: the first row's plane lies behind the muzzle
};
void PrintTo(const InclineCase& c, std::ostream* os) { *os << c.name; }

class InclineFirstRows : public ::testing::TestWithParam<InclineCase> {};

TEST_P(InclineFirstRows, NeverRunBackwardsNorFasterThanTheMuzzle) {
    std::vector<std::string> args = {"--weight", "175", "--velocity", "790", "--bc", "0.243", "--model", "g7",
                                     "--end", "30", "--format", "json", "--lang", "en"};
    args.insert(args.end(), GetParam().args.begin(), GetParam().args.end());
    const clitest::Result r = clitest::RunTable(args);
    ASSERT_EQ(r.status, 0) << r.err;
    const std::vector<double> time = JsonArray(r.out, "timeS");
    const std::vector<double> speed = JsonArray(r.out, "velocityFps");
    const double muzzle = JsonNumber(r.out, "muzzleVelocityUsedFps");
    ASSERT_GT(muzzle, 2500);
    ASSERT_GE(time.size(), 20u);
    ASSERT_EQ(time.size(), speed.size());
    if (GetParam().firstAtMuzzle) {
        EXPECT_EQ(time[0], 0);
        EXPECT_EQ(speed[0], muzzle);
    }
    for (std::size_t i = 0; i < time.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_GE(time[i], 0);
        EXPECT_LE(speed[i], muzzle);
        if (i > 0) {
            EXPECT_GT(time[i], time[i - 1] - 1e-12);
            EXPECT_LE(speed[i], speed[i - 1]);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, InclineFirstRows,
    ::testing::Values(InclineCase{"Uphill60Sight5", {"--start", "0.01", "--look-angle", "60", "--sight-height", "5"}, true},
                      InclineCase{"Uphill45Sight12", {"--start", "0.1", "--look-angle", "45", "--sight-height", "12"}, true},
                      InclineCase{"Uphill60InYards",
                                  {"--start", "0.01", "--look-angle", "60", "--sight-height", "5", "--range-unit", "yd"},
                                  true},
                      InclineCase{"Downhill60Sight5", {"--start", "0.01", "--look-angle", "-60", "--sight-height", "5"},
                                  false}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
