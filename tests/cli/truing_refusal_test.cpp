// SPDX-License-Identifier: GPL-3.0-or-later
// Truing from a range where the correction hardly moves is refused in one
// line; from a range that can tell the value it goes on.
#include <algorithm>
#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "run_table.h"

namespace {

using clitest::Result;
using clitest::RunTable;
using clitest::With;

// The velocity is left out so that each test gives its own: 790 for the refusals, a wrong 820 for
// the truing. Rows stand every 100 m up to 1000, which is what lets the last test pick the 600 m
// value by its index.
const std::vector<std::string> kLoad = {"--model", "g7", "--weight", "175", "--bc", "0.243", "--sight-height", "4",
                                        "--zero", "100", "--end", "1000", "--step", "100"};

struct Refused {
    const char* name;
    std::vector<std::string> args;
    const char* start;   // of the line, up to the figure
    const char* end;
};

void PrintTo(const Refused& c, std::ostream* os) { *os << c.name; }

class TruingRefusals : public ::testing::TestWithParam<Refused> {};

TEST_P(TruingRefusals, OneLineAndNoTable) {
    const Refused& c = GetParam();
    // The case's own arguments come last. In the yard case --range-unit also applies to the zero
    // of 100 from the shared load, so --true-at 100:0 asks exactly at the zero range.
    const Result r = RunTable(With(With(kLoad, {"--velocity", "790"}), c.args));
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    // A search allowed to match only at position 0 is a prefix test. The figure between start and
    // end is not compared, so the solver's last digits do not matter here.
    EXPECT_EQ(r.err.rfind(c.start, 0), 0u) << r.err;
    const std::string end = c.end;
    // Without this stop a shorter message would make the unsigned difference below wrap round, and
    // substr would throw instead of showing the text.
    ASSERT_GE(r.err.size(), end.size()) << r.err;
    EXPECT_EQ(r.err.substr(r.err.size() - end.size()), end) << r.err;
}

INSTANTIATE_TEST_SUITE_P(
    BallistoTable, TruingRefusals,
    ::testing::Values(
        Refused{"halfTheZeroRange",
                {"--corrections", "moa", "--true-at", "50:0.5"},
                "ballisto-table: --true-at: at 50 m a change of 0.25 MOA in the correction would move the muzzle "
                "velocity by ",
                " %; true at a longer range\n"},
        Refused{"coefficientAtTheZeroInYards",
                {"--range-unit", "yd", "--corrections", "mil", "--true", "bc", "--true-at", "100:0"},
                "ballisto-table: --true-at: at 100 yd a change of 0.1 mil in the correction would move the "
                "ballistic coefficient by more than 1000 %",
                "; true at a longer range\n"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(BallistoTable, TruingAtALongerRangeGoesOn) {
    const Result table = RunTable(With(kLoad, {"--velocity", "790", "--corrections", "moa", "--format", "json"}));
    ASSERT_EQ(table.status, 0) << table.err;
    // The 600 m correction of the table, read to a hundredth as a shooter would.
    const std::string key = "\"elevationCorrectionMoa\": [";
    const std::size_t at = table.out.find(key);
    ASSERT_NE(at, std::string::npos) << table.out;
    std::vector<double> row;
    // Seven values are read, index 0 to 6, for 0 to 600 m. stod reports how many characters it
    // used, and 2 more skip the comma and blank between values.
    for (std::size_t p = at + key.size(); row.size() < 7;) {
        std::size_t used = 0;
        row.push_back(std::stod(table.out.substr(p), &used));
        p += used + 2;
    }
    char observed[32];
    std::snprintf(observed, sizeof observed, "600:%.2f", row[6]);
    // The load starts 30 m/s too fast, with the correction observed at 790, so truing has to find
    // its way back.
    const Result trued = RunTable(With(kLoad, {"--velocity", "820", "--corrections", "moa", "--true-at", observed,
                                               "--format", "json"}));
    ASSERT_EQ(trued.status, 0) << trued.err;
    EXPECT_EQ(trued.err, "");
    const std::string velocity = "\"truedVelocityMs\": ";
    const std::size_t v = trued.out.find(velocity);
    ASSERT_NE(v, std::string::npos) << trued.out;
    // The observed correction was rounded to a hundredth, so the velocity comes back only nearly;
    // 1 m/s allows for that.
    EXPECT_NEAR(std::stod(trued.out.substr(v + velocity.size())), 790, 1);
}

} // namespace
