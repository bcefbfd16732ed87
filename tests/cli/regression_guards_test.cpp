// SPDX-License-Identifier: GPL-3.0-or-later
// ballisto-table at edges a one-character slip would move unseen: the floor
// of 100 m below the line of sight for short tables, the drift column of
// the Earth's rotation alone, wind zones in mph, and a zone's clock.
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "run_table.h"

namespace {

using clitest::Result;
using clitest::RunTable;
using clitest::With;

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t nl; (nl = text.find('\n', start)) != std::string::npos; start = nl + 1)
        lines.push_back(text.substr(start, nl - start));
    if (start < text.size()) lines.push_back(text.substr(start));
    return lines;
}

std::string LastCell(const std::string& line) { return line.substr(line.rfind('\t') + 1); }

// --- short tables go on to 100 m below the line of sight ----------------------------------

// 100 m/s and a coefficient of a few hundredths: the bullet sinks tens of
// metres within 200 m. A third of the table's end would be 67 m.
const std::vector<std::string> kSlow = {"--model", "g1", "--weight", "150", "--velocity", "100", "--zero", "50",
                                        "--end", "200", "--step", "25", "--format", "tsv", "--lang", "en"};

TEST(ShortTableFloor, ABulletSeventyFourMetresBelowTheSightLineStillHasItsRows) {
    const Result r = RunTable(With(kSlow, {"--bc", "0.02"}));
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    const std::vector<std::string> lines = Lines(r.out);
    ASSERT_EQ(lines.size(), 9u) << r.out;
    EXPECT_EQ(lines.back().rfind("200.00\t", 0), 0u) << lines.back();
}

TEST(ShortTableFloor, TheTableEndsOneHundredMetresBelowTheSightLine) {
    const Result r = RunTable(With(kSlow, {"--bc", "0.01"}));
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "ballisto-table: The bullet falls more than 100 m below the line of sight; the table ends there.\n");
    const std::vector<std::string> lines = Lines(r.out);
    ASSERT_EQ(lines.size(), 6u) << r.out;
    EXPECT_EQ(lines.back().rfind("125.00\t", 0), 0u) << lines.back();
}

// --- the Earth's rotation alone shows its drift ----------------------------------------

const std::vector<std::string> kMatch = {"--model", "g7", "--weight", "168", "--velocity", "810", "--bc", "0.223",
                                         "--sight-height", "4", "--end", "1000", "--step", "250",
                                         "--latitude", "48", "--azimuth", "90"};

TEST(RotationDrift, LatitudeAndAzimuthAloneGiveTheDriftColumn) {
    const Result alone = RunTable(With(kMatch, {"--format", "tsv"}));
    // A calm wind shows the column too: the drift is then the rotation's alone.
    const Result calm = RunTable(With(kMatch, {"--format", "tsv", "--wind", "0"}));
    ASSERT_EQ(alone.status, 0) << alone.err;
    ASSERT_EQ(calm.status, 0) << calm.err;
    EXPECT_EQ(alone.out, calm.out);
    const std::vector<std::string> lines = Lines(alone.out);
    ASSERT_EQ(lines.size(), 5u) << alone.out;
    EXPECT_EQ(LastCell(lines.front()), "00.00");
    EXPECT_NE(LastCell(lines.back()), "00.00") << lines.back();

    const Result csv = RunTable(With(kMatch, {"--format", "csv"}));
    ASSERT_EQ(csv.status, 0) << csv.err;
    std::string heading = Lines(csv.out).front();
    if (!heading.empty() && heading.back() == '\r') heading.pop_back();
    EXPECT_EQ(heading.substr(heading.rfind(',') + 1), "Abdrift (cm)") << heading;
}

// --- wind zones in English are in mph -------------------------------------------------

struct ZoneUnitCase {
    const char* name;
    std::vector<std::string> args;
};

void PrintTo(const ZoneUnitCase& c, std::ostream* os) { *os << c.name; }

class EnglishZones : public ::testing::TestWithParam<ZoneUnitCase> {};

// A zone over the whole table is the plain wind, which English gives in mph.
TEST_P(EnglishZones, OneZoneOfTenMphDriftsAsTenMphOfWind) {
    const std::vector<std::string> load = With({"--lang", "en", "--model", "g7", "--weight", "175", "--velocity", "790",
                                                "--bc", "0.243", "--end", "1000", "--step", "100", "--format", "tsv"},
                                               GetParam().args);
    const Result wind = RunTable(With(load, {"--wind", "10", "--wind-from", "3"}));
    const Result zone = RunTable(With(load, {"--wind-zone", "1000:10:3"}));
    ASSERT_EQ(wind.status, 0) << wind.err;
    ASSERT_EQ(zone.status, 0) << zone.err;
    EXPECT_EQ(zone.out, wind.out);
    EXPECT_NE(LastCell(Lines(zone.out).back()), "00.00");
}

INSTANTIATE_TEST_SUITE_P(RangeUnits, EnglishZones,
                         ::testing::Values(ZoneUnitCase{"Metres", {}}, ZoneUnitCase{"Yards", {"--range-unit", "yd"}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ZoneClock, ClockZeroIsRefused) {
    const Result r = RunTable({"--lang", "en", "--model", "g7", "--weight", "175", "--velocity", "790", "--bc", "0.243",
                               "--wind-zone", "300:2:3", "--wind-zone", "600:3:0"});
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "ballisto-table: --wind-zone 600:3:0: the clock '0' must be a number from 1 to 12 o'clock\n");
}

} // namespace
