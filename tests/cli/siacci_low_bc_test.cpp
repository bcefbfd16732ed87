// SPDX-License-Identifier: GPL-3.0-or-later
// The Siacci table at small coefficients: below the G1 table (300 ft/s) the
// continued first piece once slowed the bullet to 0 m/s and let it rise
// again. Now the rows end where the velocity leaves the table, with a note,
// and a zero range beyond that gives one message and exit 2.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "run_table.h"

namespace {

using clitest::Result;
using clitest::RunTable;

std::vector<std::vector<double>> Rows(const std::string& tsv) {
    std::vector<std::vector<double>> rows;
    std::istringstream in(tsv);
    for (std::string line; std::getline(in, line);) {
        std::vector<double> cells;
        std::istringstream cellsIn(line);
        for (std::string cell; std::getline(cellsIn, cell, '\t');)
            cells.push_back(cell.empty() ? 0 : std::strtod(cell.c_str(), nullptr));
        rows.push_back(cells);
    }
    return rows;
}

struct LowCase {
    const char* name;
    const char* velocity;  // m/s
    const char* bc;
    const char* zero;
};

void PrintTo(const LowCase& c, std::ostream* os) { *os << c.name; }

class SmallCoefficients : public ::testing::TestWithParam<LowCase> {};

TEST_P(SmallCoefficients, EndWhereTheVelocityLeavesTheTable) {
    const LowCase& c = GetParam();
    const Result r = RunTable({"--model", "siacci", "--weight", "150", "--velocity", c.velocity, "--bc", c.bc, "--zero",
                               c.zero, "--end", "1000", "--step", "10", "--format", "tsv", "--lang", "en"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err,
              "ballisto-table: The velocity falls below the G1 table (300 ft/s) before the last range; the table "
              "ends there.\n");
    const auto rows = Rows(r.out);
    ASSERT_GE(rows.size(), 3u);
    EXPECT_LT(rows.size(), 101u);
    std::size_t highest = 0;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        ASSERT_EQ(rows[i].size(), 8u) << i;
        EXPECT_GE(rows[i][1], 290) << "ft/s at row " << i;  // 300 ft/s less the climate's few percent
        if (i > 0) {
            EXPECT_LT(rows[i][1], rows[i - 1][1]) << i;
            EXPECT_GT(rows[i][7], rows[i - 1][7]) << "time at row " << i;
        }
        if (rows[i][5] > rows[highest][5]) highest = i;
    }
    // Once past the highest point the bullet only falls.
    for (std::size_t i = highest + 1; i < rows.size(); ++i)
        EXPECT_LT(rows[i][5], rows[i - 1][5]) << "height at row " << i;
}

INSTANTIATE_TEST_SUITE_P(Cases, SmallCoefficients,
                         ::testing::Values(LowCase{"Hundredth", "800", "0.01", "50"},
                                           LowCase{"Hundredth100m", "800", "0.01", "100"},
                                           LowCase{"TwoHundredths", "800", "0.02", "100"},
                                           LowCase{"FiveHundredths", "800", "0.05", "100"},
                                           LowCase{"Tenth", "400", "0.1", "300"}),
                         [](const auto& info) { return std::string(info.param.name); });

struct NoTableCase {
    const char* name;
    std::vector<std::string> args;
    const char* message;
};

void PrintTo(const NoTableCase& c, std::ostream* os) { *os << c.name; }

class NoTable : public ::testing::TestWithParam<NoTableCase> {};

TEST_P(NoTable, OneMessageAndExitTwo) {
    const NoTableCase& c = GetParam();
    std::vector<std::string> args = {"--weight", "150", "--velocity", "800", "--bc", "0.01"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    for (const char* format : {"tsv", "report", "json"}) {
        std::vector<std::string> withFormat = args;
        withFormat.insert(withFormat.end(), {"--format", format});
        const Result r = RunTable(withFormat);
        EXPECT_EQ(r.status, 2) << format;
        EXPECT_EQ(r.out, "") << format;
        EXPECT_EQ(r.err, std::string("ballisto-table: ") + c.message + "\n") << format;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NoTable,
    ::testing::Values(
        NoTableCase{"ZeroBeyond", {"--zero", "300", "--lang", "en"},
                    "The velocity falls below the G1 table (300 ft/s) before the zeroing range; no table can be "
                    "zeroed."},
        NoTableCase{"ZeroBeyondGerman", {"--zero", "150"},
                    "Die Geschwindigkeit fällt vor der Fleckschussentfernung unter die G1-Tabelle (300 ft/s); keine "
                    "Tabelle lässt sich einschießen."},
        NoTableCase{"StartBeyond", {"--zero", "50", "--start", "200", "--end", "400", "--lang", "en"},
                    "The velocity falls below the G1 table (300 ft/s) before the first range; the table has no row."},
        // The slowest load at the window's smallest coefficient does not reach its smallest zero range.
        NoTableCase{"SlowestLoad", {"--velocity", "100", "--zero", "10", "--temperature", "-20"},
                    "Die Geschwindigkeit fällt vor der Fleckschussentfernung unter die G1-Tabelle (300 ft/s); keine "
                    "Tabelle lässt sich einschießen."}),
    [](const auto& info) { return std::string(info.param.name); });

// Where the velocity stays in the table the rows and the output are as they
// always were: no note, every range.
TEST(SmallCoefficients, ATableInsideTheDragTableHasNoNote) {
    const Result r = RunTable({"--weight", "150", "--velocity", "800", "--bc", "0.4", "--end", "1000", "--step", "10",
                               "--format", "tsv"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(Rows(r.out).size(), 101u);
}

} // namespace
