// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/chronofile.h"

#include <limits>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "../support/tempdir.h"

namespace {

using engine::ChronoFile;
using engine::ChronoString;

TEST(ChronoFile, WindowsTextWithCrLfAndBack) {
    testsupport::TempDir dir;
    const std::string path = dir.file("chrono.bal");
    // The tab inside the second name is deliberate. Tabs separate the fields of a line, so the
    // name is written with a space instead and comes back as "Match long", not as it was passed
    // in.
    const std::vector<ChronoString> strings{{"Rehbock 3,2 g Vorlage", false, {812.5, 808, 815.25}},
                                            {"Match\tlong", true, {2650, 2661.5}}};
    const engine::FileStatus st = engine::SaveChronoFile(strings, path);
    ASSERT_TRUE(st.ok) << st.reason;
    // Compared byte for byte: a header line, then per string the name, the unit and its
    // velocities. Whole numbers carry no decimal point, and the comma in the first name stays
    // because it separates nothing.
    EXPECT_EQ(testsupport::Read(path), "Ballisto 2 Chrono 1\r\n"
                             "Rehbock 3,2 g Vorlage\tm/s\t812.5\t808\t815.25\r\n"
                             "Match long\tft/s\t2650\t2661.5\r\n");
    const ChronoFile back = engine::LoadChronoFile(path);
    EXPECT_FALSE(back.damaged);
    ASSERT_EQ(back.strings.size(), 2u);
    EXPECT_EQ(back.strings[0].name, "Rehbock 3,2 g Vorlage");
    EXPECT_FALSE(back.strings[0].feetPerSecond);
    EXPECT_EQ(back.strings[0].velocities, (std::vector<double>{812.5, 808, 815.25}));
    EXPECT_EQ(back.strings[1].name, "Match long");
    EXPECT_TRUE(back.strings[1].feetPerSecond);
}

TEST(ChronoFile, NamesAreWindows1252) {
    // The literal is split after \xDC because a hex escape takes in every hex digit that follows,
    // and the b of "bungsreihe" is one.
    const std::string text = engine::ChronoFileText({{"Übungsreihe ä", false, {800, 801}}});
    EXPECT_EQ(text, "Ballisto 2 Chrono 1\r\n\xDC" "bungsreihe \xE4\tm/s\t800\t801\r\n");
    const ChronoFile back = engine::ParseChronoFile(text);
    ASSERT_EQ(back.strings.size(), 1u);
    EXPECT_EQ(back.strings[0].name, "Übungsreihe ä");
}

struct Damaged {
    const char* name;
    const char* bytes;
    std::vector<int> lines;
    int kept;
};

class DamagedFiles : public ::testing::TestWithParam<Damaged> {};

TEST_P(DamagedFiles, BadLinesSkippedAndNamed) {
    const ChronoFile f = engine::ParseChronoFile(GetParam().bytes);
    EXPECT_TRUE(f.damaged);
    // A bad line under a valid header counts as damage, not as a foreign file, even when no string
    // is left, as in noVelocity.
    EXPECT_FALSE(f.notOurs);
    EXPECT_EQ(f.damagedLines, GetParam().lines);
    EXPECT_EQ(static_cast<int>(f.strings.size()), GetParam().kept);
    const std::string message = engine::ChronoFileMessage(f, "chrono.bal", true);
    EXPECT_NE(message.find("\"chrono.bal\""), std::string::npos) << message;
    EXPECT_NE(message.find(std::to_string(GetParam().lines.front())), std::string::npos) << message;
}

// One bad field drops its whole line: in notANumber the good 800 goes with "8o1", while the next
// line is kept. The unknownUnit text ends its lines with a bare \n, so that form has to read too.
INSTANTIATE_TEST_SUITE_P(
    ChronoFile, DamagedFiles,
    ::testing::Values(
        Damaged{"notANumber", "Ballisto 2 Chrono 1\r\na\tm/s\t800\t8o1\r\nb\tm/s\t800\t801\r\n", {2}, 1},
        Damaged{"unknownUnit", "Ballisto 2 Chrono 1\nb\tkm/h\t800\t801\nc\tm/s\t800\t801\n", {2}, 1},
        Damaged{"noVelocity", "Ballisto 2 Chrono 1\r\nb\tm/s\r\n", {2}, 0},
        Damaged{"noName", "Ballisto 2 Chrono 1\r\n\tm/s\t800\r\nx\tm/s\t1\t2\r\n", {2}, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ChronoFile, NotOursIsSkippedWholeAndKeptOnSave) {
    testsupport::TempDir dir;
    const std::string path = dir.file("chrono.bal");
    testsupport::Write(path, "something else\r\n800\r\n");
    const ChronoFile f = engine::LoadChronoFile(path);
    EXPECT_TRUE(f.notOurs);
    EXPECT_TRUE(f.strings.empty());
    EXPECT_NE(engine::ChronoFileMessage(f, "chrono.bal", false).find("\"chrono.bal\""), std::string::npos);
    // The third argument names the backup: the foreign bytes must be found there once the new file
    // has taken their place.
    ASSERT_TRUE(engine::SaveChronoFile({{"a", false, {800, 801}}}, path, dir.file("chrono.bak")).ok);
    EXPECT_EQ(testsupport::Read(dir.file("chrono.bak")), "something else\r\n800\r\n");
    EXPECT_EQ(engine::LoadChronoFile(path).strings.size(), 1u);
}

TEST(ChronoFile, NoFileIsNoStrings) {
    testsupport::TempDir dir;
    const ChronoFile f = engine::LoadChronoFile(dir.file("chrono.bal"));
    EXPECT_FALSE(f.damaged);
    EXPECT_TRUE(f.strings.empty());
    EXPECT_EQ(engine::ChronoFileMessage(f, "chrono.bal", true), "");
    // A folder under the name is no file either.
    const ChronoFile folder = engine::LoadChronoFile(dir.path().string());
    EXPECT_TRUE(folder.strings.empty());
}

TEST(ChronoFile, PutReplacesByName) {
    std::vector<ChronoString> strings;
    engine::PutChronoString(strings, {"a", false, {800, 801}});
    engine::PutChronoString(strings, {"b", false, {700, 701}});
    // The second "a" takes over the first one's slot, unit and velocities included, so the size
    // stays 2 and "b" keeps its position.
    engine::PutChronoString(strings, {"a", true, {2600, 2610}});
    ASSERT_EQ(strings.size(), 2u);
    EXPECT_EQ(strings[0].name, "a");
    EXPECT_TRUE(strings[0].feetPerSecond);
    EXPECT_EQ(strings[0].velocities.front(), 2600);
}

// Every velocity the window takes is written so that it reads back: once
// "1E+15" and "6.29E-05" made the line damaged and the string was dropped.
TEST(ChronoFile, EveryMagnitudeIsWrittenWithoutExponentAndReadsBack) {
    const std::vector<double> v = {1e15, 6.29e-05, 1e300, std::numeric_limits<double>::max(), 4.9e-324, 812.5};
    const std::string text = engine::ChronoFileText({{"Grenzen", false, v}});
    // The search starts at the first tab because the name "Grenzen" itself contains an e.
    EXPECT_EQ(text.find_first_of("eE", text.find('\t')), std::string::npos) << text;
    EXPECT_NE(text.find("\tm/s\t1000000000000000\t.0000629\t1"), std::string::npos) << text;
    const ChronoFile back = engine::ParseChronoFile(text);
    EXPECT_FALSE(back.damaged);
    ASSERT_EQ(back.strings.size(), 1u);
    ASSERT_EQ(back.strings[0].velocities.size(), v.size());
    // The tolerance is relative. For 4.9e-324 the product underflows to 0, so the smallest double
    // must come back exactly.
    for (std::size_t i = 0; i < v.size(); ++i)
        EXPECT_NEAR(back.strings[0].velocities[i], v[i], v[i] * 1e-14) << i;
}

// What earlier versions wrote still reads; a line that no version wrote is
// still named.
TEST(ChronoFile, TheExponentFormOfEarlierVersionsStillReads) {
    const ChronoFile f = engine::ParseChronoFile(
        "Ballisto 2 Chrono 1\r\nalt\tm/s\t1E+15\t6.29E-05\t812.5\r\nkaputt\tm/s\t800\t1E\r\n"
        "inf\tm/s\t800\t1E+999\r\n");
    ASSERT_EQ(f.strings.size(), 1u);
    EXPECT_EQ(f.strings[0].velocities, (std::vector<double>{1e15, 6.29e-05, 812.5}));
    EXPECT_EQ(f.damagedLines, (std::vector<int>{3, 4}));
}

} // namespace
