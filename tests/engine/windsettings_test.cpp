// SPDX-License-Identifier: GPL-3.0-or-later
// "wind.bal": what the wind window keeps, read back after a restart, and
// every file that is not one of ours (or is damaged) giving the defaults.
#include <gtest/gtest.h>

#include <cerrno>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>
#include <sys/stat.h>

#include "engine/windsettings.h"
#include "../support/tempdir.h"

namespace {

using engine::DialUnit;
using engine::WindModel;
using engine::WindSettings;
using testsupport::TempDir;

using testsupport::Read;
using testsupport::Write;

// Checks that the wind window's settings survive being written to a small key=value file and read
// again, and that unreadable content falls back to defaults. Sample gives one filled-in set, With
// gives the German defaults with a few changes, and ExpectSame compares two sets field by field.
// Reading works line by line after a signature: without the signature nothing is taken, and after
// it a bad line costs just its own value. The language passed to the loader decides the defaults,
// not the meaning of what is stored. The last tests cover a save that fails and the description in
// the README.
WindSettings Sample()
{
    WindSettings w;
    w.model = WindModel::PointMassG7;
    w.g7Coefficient = 0.243;
    engine::SetWindShown(w, 4.5, false);
    w.clock = 10;
    w.unit = DialUnit::Mil;
    engine::SetClickShown(w, 0.1, false);
    return w;
}

// Doubles are compared exactly, so the text must hold enough digits to give back the same value. A
// field added to WindSettings has to be added here as well, or its loss in the file goes
// unnoticed.
void ExpectSame(const WindSettings& a, const WindSettings& b)
{
    EXPECT_EQ(a.model, b.model);
    EXPECT_EQ(a.g7Coefficient, b.g7Coefficient);
    EXPECT_EQ(a.windMs, b.windMs);
    EXPECT_EQ(a.windTypedInMph, b.windTypedInMph);
    EXPECT_EQ(a.windMph, b.windMph);
    EXPECT_EQ(a.clock, b.clock);
    EXPECT_EQ(a.unit, b.unit);
    EXPECT_EQ(a.click, b.click);
    EXPECT_EQ(a.clickInInch, b.clickInInch);
}

TEST(WindSettingsFile, TheLinesAsWritten)
{
    // Pins the bytes: CRLF line ends, the order of the keys, and numbers below 1 without a leading
    // zero. The wind carries its unit, while a click in mil has none because an angle needs no
    // choice between cm and inch.
    EXPECT_EQ(engine::WindSettingsText(Sample()),
              "Ballisto 2 Wind 1\r\nModell=g7\r\nG7=.243\r\nWind=4.5 m/s\r\nVon=10\r\n"
              "Korrektur=mil\r\nKlick=.1\r\n");
}

TEST(WindSettingsFile, SavedAndLoadedAgainInBothLanguages)
{
    TempDir dir;
    const std::string path = dir.file("wind.bal");
    WindSettings inch = Sample();
    // Length is the unit for which it matters whether the click was typed in inch or cm, so this
    // set covers the file's unit suffix.
    inch.unit = DialUnit::Length;
    engine::SetWindShown(inch, 10, true);
    engine::SetClickShown(inch, 0.25, true);
    for (const WindSettings& w : {Sample(), inch, engine::DefaultWindSettings(true)}) {
        ASSERT_TRUE(engine::SaveWindSettings(w, path).ok);
        // Every set is loaded under both languages. All its lines are present, so the language's
        // defaults must not show through.
        ExpectSame(engine::LoadWindSettings(false, path), w);
        ExpectSame(engine::LoadWindSettings(true, path), w);
    }
    // Relies on the loop's order: the file now holds the last set saved, the English defaults.
    EXPECT_EQ(engine::LoadWindSettings(true, path).windMph, 0);
}

TEST(WindSettingsFile, ValuesTypedInOneLanguageShowInTheOtherUnit)
{
    WindSettings w = engine::DefaultWindSettings(true);
    engine::SetWindShown(w, 10, true);  // mph
    EXPECT_DOUBLE_EQ(engine::WindShown(w, true), 10);
    // 1 mph is 0.44704 m/s, so 10 mph show as 4.4704.
    EXPECT_DOUBLE_EQ(engine::WindShown(w, false), 4.4704);
    w.unit = DialUnit::Length;
    engine::SetClickShown(w, 1, false);  // 1 cm per 100 m
    EXPECT_DOUBLE_EQ(engine::ClickShown(w, false), 1);
    // The same angle over the shorter distance: 1 cm at 100 m is 0.9144 cm at 100 yd, and 0.9144 /
    // 2.54 = 0.36 inch.
    EXPECT_NEAR(engine::ClickShown(w, true), 0.36, 1e-12);  // inch per 100 yd
    // Just the unit changes here; the stored 1 is now read as an angle and shown without
    // conversion.
    w.unit = DialUnit::Mil;  // an angle is the same in both
    EXPECT_DOUBLE_EQ(engine::ClickShown(w, true), 1);
}

TEST(WindSettingsFile, NoFileOrNoRegularFileGivesTheLanguagesDefaults)
{
    TempDir dir;
    // Missing files show that the defaults depend on the language: mil in German, MOA in English.
    EXPECT_EQ(engine::LoadWindSettings(false, dir.file("none")).unit, DialUnit::Mil);
    EXPECT_EQ(engine::LoadWindSettings(true, dir.file("none")).unit, DialUnit::Moa);
    // A folder or a FIFO under the name: defaults, and the read never blocks.
    std::filesystem::create_directory(dir.file("folder"));
    EXPECT_EQ(engine::LoadWindSettings(false, dir.file("folder")).model, WindModel::Siacci);
    // Opening a FIFO for reading normally waits for a writer, and none comes here, so a plain open
    // would hang the test.
    ASSERT_EQ(::mkfifo(dir.file("fifo").c_str(), 0600), 0);
    EXPECT_EQ(engine::LoadWindSettings(false, dir.file("fifo")).clock, 3);
}

struct DamagedCase {
    const char* name;
    // A std::string and not a C string, because the Binary case begins with a zero byte and must
    // keep all 13 of its bytes.
    std::string bytes;
    WindSettings expected;
};

void PrintTo(const DamagedCase& c, std::ostream* os) { *os << c.name; }

// Naming just the changed fields keeps an expected set in step with the defaults if those change.
WindSettings With(std::function<void(WindSettings&)> change)
{
    WindSettings w = engine::DefaultWindSettings(false);
    change(w);
    return w;
}

class WindSettingsDamaged : public ::testing::TestWithParam<DamagedCase> {};

TEST_P(WindSettingsDamaged, WhatCannotBeReadKeepsItsDefault)
{
    ExpectSame(engine::ParseWindSettings(GetParam().bytes, false), GetParam().expected);
}

// Needed before any key is looked at: the SetupBal case has a valid Modell=g7 line but another
// first line, and gets plain defaults.
const std::string kSig = "Ballisto 2 Wind 1\r\n";

// A refused value leaves the other lines in force: with Modell=g8 the model stays at its default,
// yet Von=4 is taken. The order of the lines does not matter either, as Klick=1 cm counts although
// Korrektur=laenge follows it. A length click without cm or inch is ambiguous and dropped, while
// the unit itself is kept. Numbers must be complete and in range, so "0.2 0.3", 4.5 for the clock
// and a wind without unit are all refused.
INSTANTIATE_TEST_SUITE_P(
    Cases, WindSettingsDamaged,
    ::testing::Values(
        DamagedCase{"Empty", "", engine::DefaultWindSettings(false)},
        // The old settings file, or any other text, is not ours.
        DamagedCase{"SetupBal", "Version 09.01.2000 2.16\r\n[Parameter]\r\nModell=g7\r\n",
                    engine::DefaultWindSettings(false)},
        DamagedCase{"Binary", std::string("\0\xff\xfe\x01Modell=g7", 13), engine::DefaultWindSettings(false)},
        DamagedCase{"LfLineEnds", "Ballisto 2 Wind 1\nModell=g1\nVon=9\n",
                    With([](WindSettings& w) { w.model = WindModel::PointMassG1; w.clock = 9; })},
        DamagedCase{"UnknownModel", kSig + "Modell=g8\r\nVon=4\r\n", With([](WindSettings& w) { w.clock = 4; })},
        DamagedCase{"ClockOutside", kSig + "Von=13\r\n", engine::DefaultWindSettings(false)},
        // The clock runs from 1 to 12: 0 is no position, 12 is the wind from the front.
        DamagedCase{"ClockZero", kSig + "Von=0\r\n", engine::DefaultWindSettings(false)},
        DamagedCase{"ClockNegative", kSig + "Von=-3\r\n", engine::DefaultWindSettings(false)},
        DamagedCase{"ClockTwelve", kSig + "Von=12\r\n", With([](WindSettings& w) { w.clock = 12; })},
        DamagedCase{"ClockOne", kSig + "Von=1\r\n", With([](WindSettings& w) { w.clock = 1; })},
        DamagedCase{"ClockFraction", kSig + "Von=4.5\r\n", engine::DefaultWindSettings(false)},
        DamagedCase{"WindTooStrong", kSig + "Wind=51 m/s\r\n", engine::DefaultWindSettings(false)},
        DamagedCase{"WindNoUnit", kSig + "Wind=5\r\n", engine::DefaultWindSettings(false)},
        DamagedCase{"WindNegative", kSig + "Wind=-2 m/s\r\n", engine::DefaultWindSettings(false)},
        DamagedCase{"WindMph", kSig + "Wind=10 mph\r\n",
                    With([](WindSettings& w) { engine::SetWindShown(w, 10, true); })},
        DamagedCase{"G7Garbage", kSig + "G7=abc\r\nKorrektur=moa\r\n",
                    With([](WindSettings& w) { w.unit = DialUnit::Moa; })},
        DamagedCase{"G7TwoNumbers", kSig + "G7=0.2 0.3\r\n", engine::DefaultWindSettings(false)},
        DamagedCase{"G7TooLarge", kSig + "G7=9\r\n", engine::DefaultWindSettings(false)},
        DamagedCase{"ClickBeforeItsUnit", kSig + "Klick=1 cm\r\nKorrektur=laenge\r\n",
                    With([](WindSettings& w) { w.unit = DialUnit::Length; w.click = 1; })},
        DamagedCase{"LengthClickWithoutUnit", kSig + "Korrektur=laenge\r\nKlick=1\r\n",
                    With([](WindSettings& w) { w.unit = DialUnit::Length; })},
        DamagedCase{"ClickTooSmall", kSig + "Klick=0.001\r\n", engine::DefaultWindSettings(false)},
        DamagedCase{"NoEqualsSign", kSig + "Modell g7\r\n", engine::DefaultWindSettings(false)}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(WindSettingsFile, AFailedSaveLeavesTheOldFile)
{
    TempDir dir;
    const std::string path = dir.file("wind.bal");
    Write(path, "old");
    // Both the write to the temporary file and the plain write are made to fail; with one of them
    // still working the save might succeed.
    engine::InjectSaveFault(engine::SaveStep::WriteTemp, ENOSPC);
    engine::InjectSaveFault(engine::SaveStep::PlainWrite, ENOSPC);
    const engine::FileStatus st = engine::SaveWindSettings(Sample(), path);
    // Cleared before the checks, so that the injected faults cannot reach a later save.
    engine::ClearSaveFault();
    EXPECT_FALSE(st.ok);
    EXPECT_EQ(st.error, ENOSPC);
    // The old content must be whole: a file emptied before the failed write would show here.
    EXPECT_EQ(Read(path), "old");
}

// The README describes the file as it is written: the signature, then one
// key=value line per key it names, as many as it says.
TEST(WindSettingsFile, ReadmeDescribesTheLinesWritten)
{
    const std::string fixtures = BALLISTO_FIXTURES;  // <source>/tests/fixtures, which need not exist
    // Cuts the path at its last /tests/, so <source>/tests/fixtures becomes <source>/README.md.
    // This works on the text alone, and a fixtures folder that does not exist does no harm.
    std::ifstream readme(fixtures.substr(0, fixtures.rfind("/tests/")) + "/README.md", std::ios::binary);
    ASSERT_TRUE(readme) << "README.md not found";
    std::string row;
    for (std::string line; std::getline(readme, line);)
        if (line.rfind("| `wind.bal` |", 0) == 0)
            row = line;
    ASSERT_FALSE(row.empty());

    std::vector<std::string> keys;
    const std::string text = engine::WindSettingsText(Sample());
    std::istringstream lines(text);
    std::string line;
    std::getline(lines, line);  // the signature
    // The file is written with CRLF, so each line still ends in a carriage return; taking just the
    // part before the equals sign drops it.
    while (std::getline(lines, line))
        if (const std::size_t eq = line.find('='); eq != std::string::npos)
            keys.push_back(line.substr(0, eq));
    // The number appears again as the word "six" in the phrase below; a new key means changing
    // both, and the README with them.
    ASSERT_EQ(keys.size(), 6u) << text;

    const std::string said = "a signature line and six `key=value` lines (";
    const std::size_t at = row.find(said);
    ASSERT_NE(at, std::string::npos) << row;
    std::string listed;
    // Builds the list as the README writes it, each key in backquotes and separated by commas, in
    // the order of the file.
    for (const std::string& k : keys)
        listed += (listed.empty() ? "`" : ", `") + k + "`";
    // One character more than the list is compared, the closing bracket, so a further key named in
    // the README fails the test too.
    EXPECT_EQ(row.substr(at + said.size(), listed.size() + 1), listed + ")");
}

} // namespace
