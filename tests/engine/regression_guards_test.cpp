// SPDX-License-Identifier: GPL-3.0-or-later
// Edges that a one-character slip would move without any other test seeing
// it: the reloading log's trailing TAB, the extractor groove held under the
// rim at equality, the stability warning's threshold, wind zones in mph and
// their clock, a drag file's repeated Mach number, a key given twice in a
// profile, and the quoting of the wind table's CSV cells.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "engine/casegeometry.h"
#include "engine/dragfile.h"
#include "engine/logentries.h"
#include "engine/logfile.h"
#include "engine/pointmass.h"
#include "engine/pointmasstext.h"
#include "engine/profiles.h"
#include "engine/windtable.h"
#include "../support/tempdir.h"

namespace {

using Cells = std::vector<std::string>;

// --- the reloading log ---------------------------------------------------------

struct CellsCase {
    const char* name;
    std::string line;
    Cells cells;
};

void PrintTo(const CellsCase& c, std::ostream* os) { *os << c.name; }

class LogLineCells : public ::testing::TestWithParam<CellsCase> {};

// The log window writes every cell followed by a TAB; the TAB closes the
// cell, it opens none.
TEST_P(LogLineCells, ATrailingTabClosesTheLastCellAndAddsNone)
{
    EXPECT_EQ(engine::LogCells(GetParam().line), GetParam().cells);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, LogLineCells,
    ::testing::Values(CellsCase{"TwoCellsWithTab", "12.03.2021\t308 Match\t", {"12.03.2021", "308 Match"}},
                      CellsCase{"TwoCellsWithoutTab", "12.03.2021\t308 Match", {"12.03.2021", "308 Match"}},
                      CellsCase{"EmptyCellInsideKept", "a\t\tc\t", {"a", "", "c"}},
                      CellsCase{"EmptyLastCellBeforeTheTab", "a\t\t", {"a", ""}},
                      CellsCase{"OnlyATab", "\t", {""}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LogLineCells, AnEntryWrittenByTheWindowReadsBackWithItsOwnCellsOnly)
{
    const std::string log = engine::LogHeaderLine() + "\r\n" + "12.03.2021\t308 Match\t25\t\r\n";
    const std::vector<engine::LogEntry> entries = engine::LogEntriesNewestFirst(log);
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].cells, (Cells{"12.03.2021", "308 Match", "25"}));
    // Written again, the short row is the same three cells and the TABs of
    // the cells it lacks.
    EXPECT_EQ(engine::LogLineFromCells(entries[0].cells), "12.03.2021\t308 Match\t25" + std::string(18, '\t'));
}

// --- the case profile ------------------------------------------------------------

// 12 mm base; everything else as a bottleneck case with a groove.
engine::CaseDimensions GroovedCase(double grooveTopDia)
{
    engine::CaseDimensions d;
    d.groove = true;
    d.overall = 5118;
    d.shoulderTop = 4320;
    d.shoulderBot = 3960;
    d.head = 130;
    d.mouthDia = 860;
    d.shoulderTopDia = 870;
    d.shoulderBotDia = 1150;
    d.grooveTopDia = grooveTopDia;
    d.baseDia = 1200;
    return d;
}

struct GrooveCase {
    const char* name;
    double grooveTopDia;
    double grooveDia;
};

void PrintTo(const GrooveCase& c, std::ostream* os) { *os << c.name; }

class GrooveUnderTheRim : public ::testing::TestWithParam<GrooveCase> {};

// The groove is 1 mm narrower than the body above it, but never reaches the
// rim's diameter: from there on it lies 1 mm under the rim.
TEST_P(GrooveUnderTheRim, TheGrooveDiameter)
{
    const engine::CaseProfile p = engine::DeriveProfile(GroovedCase(GetParam().grooveTopDia));
    EXPECT_EQ(p[engine::CaseGrooveDia2], GetParam().grooveDia);
    EXPECT_EQ(p[engine::CaseGrooveDia1], GetParam().grooveTopDia);
    EXPECT_EQ(p[engine::CaseBaseDia], 1200);
}

INSTANTIATE_TEST_SUITE_P(Diameters, GrooveUnderTheRim,
                         ::testing::Values(GrooveCase{"JustUnderTheRim", 1299, 1199},
                                           GrooveCase{"AtTheRim", 1300, 1100},
                                           GrooveCase{"BeyondTheRim", 1301, 1100}),
                         [](const auto& info) { return std::string(info.param.name); });

// --- the stability warning ---------------------------------------------------------

struct StabilityCase {
    const char* name;
    double sg;
    bool english;
    const char* warning;
};

void PrintTo(const StabilityCase& c, std::ostream* os) { *os << c.name; }

class StabilityThreshold : public ::testing::TestWithParam<StabilityCase> {};

TEST_P(StabilityThreshold, MarginalBelow1_4Only)
{
    EXPECT_EQ(engine::StabilityWarning(GetParam().sg, GetParam().english), GetParam().warning);
}

INSTANTIATE_TEST_SUITE_P(
    Factors, StabilityThreshold,
    ::testing::Values(StabilityCase{"AtTheThreshold", 1.4, true, ""},
                      StabilityCase{"Between1_4And1_5", 1.45, true, ""},
                      StabilityCase{"JustUnder1_5German", 1.49, false, ""},
                      StabilityCase{"JustUnderTheThreshold", 1.39, true,
                                    "The bullet's stability is marginal (Sg 1.39, below 1.4)."},
                      StabilityCase{"JustUnderTheThresholdGerman", 1.39, false,
                                    "Die Stabilität des Geschosses ist knapp (Sg 1.39, unter 1.4)."},
                      StabilityCase{"AtOne", 1.0, true, "The bullet's stability is marginal (Sg 1.00, below 1.4)."}),
    [](const auto& info) { return std::string(info.param.name); });

// --- wind zones ------------------------------------------------------------------------

struct ZoneCase {
    const char* name;
    bool english;
    bool yards;
    double untilM;
    double speedMs;
};

void PrintTo(const ZoneCase& c, std::ostream* os) { *os << c.name; }

class ZoneUnits : public ::testing::TestWithParam<ZoneCase> {};

// "300:10:3": in English the speed is mph, the zone holds m/s.
TEST_P(ZoneUnits, TheZoneHoldsMetresAndMetresPerSecond)
{
    const ZoneCase& c = GetParam();
    std::string error;
    const auto zone = engine::ParseWindZone("300:10:3", c.english, c.yards, {}, error);
    ASSERT_TRUE(zone.has_value()) << error;
    EXPECT_EQ(error, "");
    EXPECT_DOUBLE_EQ(zone->untilM, c.untilM);
    EXPECT_DOUBLE_EQ(zone->wind.speedMs, c.speedMs);
    EXPECT_DOUBLE_EQ(zone->wind.fromClock, 3);
}

INSTANTIATE_TEST_SUITE_P(Languages, ZoneUnits,
                         ::testing::Values(ZoneCase{"GermanMetres", false, false, 300, 10},
                                           ZoneCase{"EnglishMph", true, false, 300, 4.4704},
                                           ZoneCase{"EnglishMphInYards", true, true, 274.32, 4.4704}),
                         [](const auto& info) { return std::string(info.param.name); });

struct ClockCase {
    const char* name;
    const char* text;
    bool accepted;
};

void PrintTo(const ClockCase& c, std::ostream* os) { *os << c.name; }

class ZoneClock : public ::testing::TestWithParam<ClockCase> {};

TEST_P(ZoneClock, OneToTwelveOClock)
{
    const ClockCase& c = GetParam();
    for (const bool english : {false, true}) {
        std::string error;
        const auto zone = engine::ParseWindZone(c.text, english, false, {}, error);
        EXPECT_EQ(zone.has_value(), c.accepted) << (english ? "English" : "German");
        EXPECT_EQ(error.empty(), c.accepted) << error;
    }
}

INSTANTIATE_TEST_SUITE_P(Clocks, ZoneClock,
                         ::testing::Values(ClockCase{"Zero", "300:4:0", false},
                                           ClockCase{"BelowOne", "300:4:0.5", false},
                                           ClockCase{"One", "300:4:1", true},
                                           ClockCase{"Twelve", "300:4:12", true},
                                           ClockCase{"AboveTwelve", "300:4:12.5", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ZoneClock, ClockZeroIsRefusedNamingTheLimits)
{
    std::string error;
    EXPECT_FALSE(engine::ParseWindZone("300:4:0", true, false, {}, error).has_value());
    EXPECT_EQ(error, "--wind-zone 300:4:0: the clock '0' must be a number from 1 to 12 o'clock");
}

// --- a drag curve of one's own -------------------------------------------------------

TEST(DragFileMach, TheSameMachNumberTwiceIsRefused)
{
    const engine::DragFile f = engine::ParseDragText("mach,cd\n0.5,0.2\n0.5,0.25\n1.0,0.3\n", "curve.csv");
    EXPECT_FALSE(f.ok);
    EXPECT_TRUE(f.points.empty());
    EXPECT_EQ(f.error, "curve.csv, line 3: Mach 0.5 is not above the line before (0.5); Mach must increase");

    // The closest step a curve may take above the line before is a point of its own.
    const engine::DragFile close = engine::ParseDragText("0.5,0.2\n0.500001,0.25\n", "curve.csv");
    ASSERT_TRUE(close.ok) << close.error;
    ASSERT_EQ(close.points.size(), 2u);
    EXPECT_EQ(close.points[1].mach, 0.500001);
    EXPECT_EQ(close.points[1].cd, 0.25);
}

// --- profiles ------------------------------------------------------------------------

using Items = std::vector<std::pair<std::string, std::string>>;

TEST(ProfileKeys, AKeyGivenTwiceIsOneItemWithTheLaterValue)
{
    testsupport::TempDir dir;
    const std::string path = dir.file("profile.bal");
    testsupport::Write(path, "Ballisto 2 Profile 1\r\n"
                             "[A]\r\nGewicht=150\r\nV0=2600\r\nGewicht=175\r\n"
                             "[B]\r\nGewicht=160\r\n");
    const engine::ProfileList list = engine::LoadProfiles(true, path);
    EXPECT_TRUE(list.problems.empty()) << list.problems.front();
    ASSERT_EQ(list.profiles.size(), 2u);
    EXPECT_EQ(list.profiles[0].name, "A");
    EXPECT_EQ(list.profiles[0].items, (Items{{"Gewicht", "175"}, {"V0", "2600"}}));
    // The next profile's own item of the same key is no repetition.
    EXPECT_EQ(list.profiles[1].name, "B");
    EXPECT_EQ(list.profiles[1].items, (Items{{"Gewicht", "160"}}));
}

// --- the wind table as CSV -------------------------------------------------------------

struct CsvCase {
    const char* name;
    Cells cells;
    const char* line;
};

void PrintTo(const CsvCase& c, std::ostream* os) { *os << c.name; }

class WindCsvLine : public ::testing::TestWithParam<CsvCase> {};

TEST_P(WindCsvLine, QuotesWhatWouldSplitTheCell)
{
    EXPECT_EQ(engine::CsvLine(GetParam().cells), GetParam().line);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, WindCsvLine,
    ::testing::Values(CsvCase{"Plain", {"100.00", "Strecke (m)", ""}, "100.00,Strecke (m),\r\n"},
                      CsvCase{"Comma", {"1,5", "x"}, "\"1,5\",x\r\n"},
                      CsvCase{"CommaAlone", {","}, "\",\"\r\n"},
                      CsvCase{"Quote", {"5\" drift"}, "\"5\"\" drift\"\r\n"},
                      CsvCase{"LineBreaks", {"a\r\nb", "c\nd"}, "\"a\r\nb\",\"c\nd\"\r\n"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
