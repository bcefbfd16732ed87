// SPDX-License-Identifier: GPL-3.0-or-later
// "setup.bal" and the Windows code page: the bytes written, what a read makes
// of short, long, broken and foreign-line-ended files, and a save that fails.
#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <future>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#ifdef __unix__
#include <csignal>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include "engine/codepage.h"
#include "engine/files.h"
#include "engine/state.h"
#include "../support/tempdir.h"

namespace {

// The lines of a file's text, owning their characters.
std::vector<std::string> LinesOf(const std::string& text)
{
    // Callers pass the temporary string returned by SetupText, so each piece is copied into its
    // own string here; pieces that only viewed the text would dangle once the full expression
    // ends.
    const auto views = engine::SplitLines(text);
    return {views.begin(), views.end()};
}

namespace fs = std::filesystem;
using testsupport::TempDir;

// Every line gets the end, the last one too, so an empty last element still adds one line break.
// Cases that need a file without a final break cut the two bytes of "\r\n" off afterwards.
std::string Join(const std::vector<std::string>& lines, const std::string& end = "\r\n")
{
    std::string out;
    for (const auto& l : lines)
        out += l + end;
    return out;
}

// The file of a first run in German, line by line.
std::vector<std::string> DefaultLines()
{
    // The position in this vector is the position in the file, and the tests index by it: 3 to 6
    // hold the units and the factor mode, 7 the language, 10 to 30 the log widths 0 to 20, 33 to
    // 40 the table widths 0 to 7.
    std::vector<std::string> l = {"Version 09.01.2000 2.16", "[Parameter]", "", "gramm", "mm",
                                  "m/s", "MIP", "", "[Spaltenbreiten Ladetabelle]", ""};
    for (int i = 0; i < 20; ++i)
        l.push_back(" 500 ");
    // Log width 20 has no default, so its line is written empty instead of with 500.
    l.push_back("");
    l.push_back("[Spaltenbreiten Schusstafel]");
    l.push_back("");
    for (int i = 0; i < 6; ++i)
        l.push_back(" 500 ");
    // Table widths 6 and 7 have no default either. With these two lines the count is 10 + 20 + 1 +
    // 2 + 6 + 2 = 41.
    l.push_back("");
    l.push_back("");
    return l;
}

// The language stays unset here, because SetSetupDefaults does not touch it; a test that wants a
// language sets both IsEnglishSet and IsEnglish itself.
engine::State Defaults()
{
    engine::State s;
    engine::SetSetupDefaults(s);
    return s;
}

// An EXPECT is used because gtest's ASSERT macros need a function returning void. After a failed
// read the test goes on and compares whatever is in the string, so one missing file can show up as
// two failures.
std::string ReadAll(const std::string& path)
{
    std::string bytes;
    EXPECT_TRUE(engine::ReadFileBytes(path, bytes));
    return bytes;
}

// The last line is empty but still has its line break. The count of 41 therefore also pins that
// SplitLines makes no extra empty line out of the final break.
TEST(SetupFile, DefaultFileIsByteExact)
{
    const std::string text = engine::SetupText(Defaults());
    EXPECT_EQ(text, Join(DefaultLines()));
    EXPECT_EQ(engine::SplitLines(text).size(), 41u);
}

// Numbers are written with a place for the sign in front and a blank behind, hence "-1 " but " 0
// ". An empty line stands for a language that was not chosen, which differs from a chosen German,
// written as 0.
TEST(SetupFile, LanguageLineIsMinusOneZeroOrEmpty)
{
    engine::State s = Defaults();
    EXPECT_EQ(LinesOf(engine::SetupText(s))[7], "");
    s.IsEnglishSet = true;
    s.IsEnglish = true;
    EXPECT_EQ(LinesOf(engine::SetupText(s))[7], "-1 ");
    s.IsEnglish = false;
    EXPECT_EQ(LinesOf(engine::SetupText(s))[7], " 0 ");
}

// The line numbers follow from the first width line of each block: 10 + 20 = 30 and 10 + 3 = 13
// for the log, 33 + 7 = 40 for the table. Zero and negative widths are kept as values, not taken
// for a missing one.
TEST(SetupFile, SpareLogWidthAndNegativeWidthsPassThrough)
{
    engine::State s = Defaults();
    s.LogColumnWidths[20] = 1234;    // the spare value nobody uses
    s.LogColumnWidths[3] = -15;
    s.TableColumnWidths[7] = 0;
    const auto lines = LinesOf(engine::SetupText(s));
    EXPECT_EQ(lines[30], " 1234 ");
    EXPECT_EQ(lines[13], "-15 ");
    EXPECT_EQ(lines[40], " 0 ");

    // Loading from a path that does not exist is a way to get the defaults into the state. The
    // text applied next must then replace the 500s with the negative and zero widths as well.
    engine::State back;
    engine::LoadSetup(back, "/nonexistent/setup.bal");
    engine::ApplySetupText(back, engine::SetupText(s));
    EXPECT_EQ(back.LogColumnWidths, s.LogColumnWidths);
    EXPECT_EQ(back.TableColumnWidths, s.TableColumnWidths);
}

// The units, the factor mode and the language all differ from what a state with defaults holds, so
// a line that is skipped on reading shows up as a default.
TEST(SetupFile, RoundTripKeepsEveryValueAndEveryByte)
{
    engine::State s = Defaults();
    s.MassUnit = "grains";
    s.DiameterUnit = "zoll";
    s.VelocityUnit = "fps";
    s.FactorMode = "IPSC";
    s.IsEnglish = true;
    s.IsEnglishSet = true;
    // Each width gets a different number, 100 to 240 for log columns 0 to 20 and 900 to 977 for
    // table columns 0 to 7, so a width that lands in a neighbouring slot or in the other block is
    // noticed.
    for (std::size_t i = 0; i < s.LogColumnWidths.size(); ++i)
        s.LogColumnWidths[i] = static_cast<int>(100 + 7 * i);
    for (std::size_t i = 0; i < s.TableColumnWidths.size(); ++i)
        s.TableColumnWidths[i] = static_cast<int>(900 + 11 * i);
    const std::string text = engine::SetupText(s);

    engine::State back;
    engine::SetSetupDefaults(back);
    engine::ApplySetupText(back, text);
    EXPECT_EQ(back.MassUnit, "grains");
    EXPECT_EQ(back.DiameterUnit, "zoll");
    EXPECT_EQ(back.VelocityUnit, "fps");
    EXPECT_EQ(back.FactorMode, "IPSC");
    EXPECT_TRUE(back.IsEnglish);
    EXPECT_TRUE(back.IsEnglishSet);
    EXPECT_EQ(back.LogColumnWidths, s.LogColumnWidths);
    EXPECT_EQ(back.TableColumnWidths, s.TableColumnWidths);
    // Writing the reread state again compares the complete text, which also covers blanks,
    // headings and line order that the checks on single values do not see.
    EXPECT_EQ(engine::SetupText(back), text);
}

// What a read makes of a file: one row per kind of file met in practice.
struct ReadCase {
    // Also used as the last part of the gtest name, so it must be unique in the suite and hold
    // nothing but letters, digits and underscores.
    const char* name;
    // A std::string and not a C string, because one case contains zero bytes.
    std::string file;
    std::string massUnit, diameterUnit, velocityUnit, factorMode;
    std::optional<bool> english;  // nullopt: never set
    // Columns 0 have the default 500, so an unreadable line leaves 500 there. Log 20 and table 6
    // have none, so for them nullopt means that the width must still be unset.
    std::optional<int> log0, log20, table0, table6;
};

// The case's name in the test output, not its bytes.
void PrintTo(const ReadCase& c, std::ostream* os) { *os << c.name; }

std::vector<std::string> EnglishInchesLines()
{
    auto l = DefaultLines();
    l[3] = "grains";
    l[4] = "zoll";
    l[5] = "fps";
    l[6] = "IPSC";
    l[7] = "-1 ";
    l[10] = " 777 ";
    l[30] = " 42 ";
    l[33] = " 1500 ";
    l[39] = " 600 ";
    return l;
}

std::vector<ReadCase> ReadCases()
{
    const auto en = EnglishInchesLines();
    std::vector<std::string> cut(en.begin(), en.begin() + 8);
    std::vector<std::string> cutMidWidths(en.begin(), en.begin() + 12);
    auto longer = en;
    for (int i = 0; i < 50; ++i)
        longer.push_back("garbage " + std::to_string(i));
    auto malformed = en;
    malformed[3] = "kilogramm";   // unknown units keep the default
    malformed[4] = "";
    malformed[5] = " 12 ";
    malformed[6] = "\"IPSC\"";    // a quoted string is still a string
    malformed[7] = "maybe";       // not a number: not read
    malformed[10] = "wide";       // not a number: the default stays
    malformed[30] = "";           // empty: never set
    malformed[33] = "1e300";      // beyond any width
    // Fractions are rounded to the nearest whole number. The half goes up to 613; cutting it off,
    // or rounding halves to the even number, would give 612.
    malformed[39] = " 612.5 ";
    auto blanks = en;
    // Blanks and tabs around a unit and its letter case do not matter; the state still gets the
    // plain "grains".
    blanks[3] = "  GRAINS \t";
    // The language is read as a number, so leading blanks are fine and a missing trailing blank is
    // too. Zero means set and not English, which is why this case expects false and not nullopt.
    blanks[7] = "   0";
    auto asText = [](const std::vector<std::string>& l, const std::string& end = "\r\n") { return Join(l, end); };
    std::string noFinalBreak = asText(en);
    noFinalBreak.resize(noFinalBreak.size() - 2);

    // After the name and the file come the four texts, the language, then log 0, log 20, table 0
    // and table 6. The binary case gives its length of 7 explicitly, because its literal starts
    // with a zero byte and would otherwise end up as an empty string.
    return {
        {"EmptyFile", "", "gramm", "mm", "m/s", "MIP", std::nullopt, 500, std::nullopt, 500, std::nullopt},
        {"DefaultFile", asText(DefaultLines()), "gramm", "mm", "m/s", "MIP", std::nullopt, 500, std::nullopt, 500, std::nullopt},
        {"EnglishInches", asText(en), "grains", "zoll", "fps", "IPSC", true, 777, 42, 1500, 600},
        {"CutAfterLine8", asText(cut), "grains", "zoll", "fps", "IPSC", true, 500, std::nullopt, 500, std::nullopt},
        {"CutInsideLogWidths", asText(cutMidWidths), "grains", "zoll", "fps", "IPSC", true, 777, std::nullopt, 500, std::nullopt},
        {"LineFeedsOnly", asText(en, "\n"), "grains", "zoll", "fps", "IPSC", true, 777, 42, 1500, 600},
        {"CarriageReturnsOnly", asText(en, "\r"), "grains", "zoll", "fps", "IPSC", true, 777, 42, 1500, 600},
        {"NoFinalLineBreak", noFinalBreak, "grains", "zoll", "fps", "IPSC", true, 777, 42, 1500, 600},
        {"LongerThan41Lines", asText(longer), "grains", "zoll", "fps", "IPSC", true, 777, 42, 1500, 600},
        {"Malformed", asText(malformed), "gramm", "mm", "m/s", "IPSC", std::nullopt, 500, std::nullopt, 500, 613},
        {"BlanksAndCase", asText(blanks), "grains", "zoll", "fps", "IPSC", false, 777, 42, 1500, 600},
        {"BinaryGarbage", std::string("\0\xff\x81\r\n\0\0", 7) + std::string(3000, '\xfe'), "gramm", "mm", "m/s", "MIP", std::nullopt, 500, std::nullopt, 500, std::nullopt},
    };
}

class SetupRead : public ::testing::TestWithParam<ReadCase> {};

// Each line is judged by itself: one that makes sense replaces the default, one that does not
// leaves it, and a bad line does not stop the lines after it from being read.
TEST_P(SetupRead, TakesWhatCanBeReadAndKeepsTheRest)
{
    const ReadCase& c = GetParam();
    engine::State s;
    engine::SetSetupDefaults(s);
    engine::ApplySetupText(s, c.file);
    EXPECT_EQ(s.MassUnit, c.massUnit);
    EXPECT_EQ(s.DiameterUnit, c.diameterUnit);
    EXPECT_EQ(s.VelocityUnit, c.velocityUnit);
    EXPECT_EQ(s.FactorMode, c.factorMode);
    EXPECT_EQ(s.IsEnglishSet, c.english.has_value());
    // With no language in the file the flag must still be false, as in a new state.
    EXPECT_EQ(s.IsEnglish, c.english.value_or(false));
    EXPECT_EQ(s.LogColumnWidths[0], c.log0);
    EXPECT_EQ(s.LogColumnWidths[20], c.log20);
    EXPECT_EQ(s.TableColumnWidths[0], c.table0);
    EXPECT_EQ(s.TableColumnWidths[6], c.table6);
}

INSTANTIATE_TEST_SUITE_P(Files, SetupRead, ::testing::ValuesIn(ReadCases()),
                         [](const auto& info) { return std::string(info.param.name); });

// Table column 5 is the last one that gets 500. Everything without a default keeps what it held,
// so applying the defaults to a state in use does not lose the chosen language.
TEST(SetupFile, DefaultsLeaveLanguageAndSpareValuesAlone)
{
    engine::State s;
    s.IsEnglish = true;
    s.IsEnglishSet = true;
    s.LogColumnWidths[20] = 9;
    s.TableColumnWidths[7] = 8;
    s.MassUnit = "grains";
    engine::SetSetupDefaults(s);
    EXPECT_EQ(s.MassUnit, "gramm");
    EXPECT_EQ(s.FactorDivisor, 1);
    EXPECT_TRUE(s.IsEnglish);
    EXPECT_EQ(s.LogColumnWidths[20], 9);
    EXPECT_EQ(s.TableColumnWidths[7], 8);
    EXPECT_EQ(s.TableColumnWidths[5], 500);
}

// The result is false, yet the state has been reset: "grains" from before the call is gone. A
// caller can go on with the state whether or not there was a file.
TEST(SetupFile, LoadWithoutFileGivesDefaults)
{
    TempDir dir;
    engine::State s;
    s.MassUnit = "grains";
    EXPECT_FALSE(engine::LoadSetup(s, dir.file("setup.bal")));
    EXPECT_EQ(s.MassUnit, "gramm");
    EXPECT_EQ(s.LogColumnWidths[0], 500);
    EXPECT_FALSE(s.IsEnglishSet);
}

TEST(SetupFile, SaveWritesTheFileAndLeavesNoTemporary)
{
    TempDir dir;
    const std::string path = dir.file("setup.bal");
    {
        // The block ends the stream's life before the save, so the old bytes are in the file and
        // the file is closed when SaveSetup replaces it.
        std::ofstream old(path, std::ios::binary);
        old << "an older and much longer file than the new one will be\r\n";
    }
    engine::State s = Defaults();
    const engine::FileStatus st = engine::SaveSetup(s, path);
    ASSERT_TRUE(st.ok) << st.reason;
    EXPECT_EQ(ReadAll(path), Join(DefaultLines()));
    EXPECT_FALSE(fs::exists(path + ".tmp"));
    // No defaults are set first; LoadSetup has to do that itself, or the lines left empty would
    // compare against an undefined start.
    engine::State back;
    EXPECT_TRUE(engine::LoadSetup(back, path));
    EXPECT_EQ(engine::SetupText(back), engine::SetupText(s));
}

// The folder must survive the attempt, and the error has to reach the caller as a code and as a
// text that can be shown.
TEST(SetupFile, SaveOverAFolderFailsWithAReason)
{
    TempDir dir;
    fs::create_directory(dir.file("setup.bal"));
    const engine::FileStatus st = engine::SaveSetup(Defaults(), dir.file("setup.bal"));
    EXPECT_FALSE(st.ok);
    EXPECT_EQ(st.error, EISDIR);
    EXPECT_FALSE(st.reason.empty());
    EXPECT_TRUE(fs::is_directory(dir.file("setup.bal")));
    EXPECT_FALSE(fs::exists(dir.file("setup.bal.tmp")));
}

// A save does not create the folders above the file; the missing one comes back as ENOENT.
TEST(SetupFile, SaveIntoAMissingFolderFails)
{
    TempDir dir;
    const engine::FileStatus st = engine::SaveSetup(Defaults(), dir.file("gone/setup.bal"));
    EXPECT_FALSE(st.ok);
    EXPECT_EQ(st.error, ENOENT);
    EXPECT_FALSE(st.reason.empty());
}

#ifdef __unix__
// A file the user made read-only is reported and kept; a read-only folder
// holding a writable file is written in place. Permissions do not bind the
// superuser, so the cases run without its rights.
TEST(SetupFile, ReadOnlyFileIsReportedAndKeptReadOnlyFolderIsWrittenInPlace)
{
    TempDir dir;
    const std::string path = dir.file("setup.bal");
    { std::ofstream(path, std::ios::binary) << "old"; }
    ::chmod(dir.path().c_str(), 0777);
    ::chmod(path.c_str(), 0444);
    // The folder is open to all here, so a rename over the file would succeed in spite of its mode
    // 0444. The save has to look at the file's own permission to answer EACCES. The verdict is
    // handed back as a number, 0 for the expected outcome, and checked outside.
    const int readOnlyFile = testsupport::RunUnprivileged([&] {
        const engine::FileStatus st = engine::SaveSetup(Defaults(), path);
        return !st.ok && st.error == EACCES ? 0 : 1;
    });
    EXPECT_EQ(readOnlyFile, 0);
    EXPECT_EQ(ReadAll(path), "old");

    ::chmod(path.c_str(), 0666);
    ::chmod(dir.path().c_str(), 0555);
    // Now the modes are swapped: no temporary file can be made in the folder, but the file itself
    // may be written. The folder gets its write permission back right afterwards, since its
    // entries could not be deleted without it.
    const int readOnlyFolder = testsupport::RunUnprivileged([&] { return engine::SaveSetup(Defaults(), path).ok ? 0 : 1; });
    ::chmod(dir.path().c_str(), 0755);
    EXPECT_EQ(readOnlyFolder, 0);
    EXPECT_EQ(ReadAll(path), engine::SetupText(Defaults()));
}

// A write that stops half way (a full disk, here a file-size limit) leaves
// the old file as it was.
TEST(SetupFile, WriteFailingHalfWayKeepsTheOldFile)
{
    TempDir dir;
    const std::string path = dir.file("setup.bal");
    const std::string old = Join(EnglishInchesLines());
    // The old file must be in place before the limit is lowered, because the limit applies to
    // every file the process writes.
    ASSERT_TRUE(engine::SaveFile(path, old).ok);

    rlimit before{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &before), 0);
    // Going over the limit raises SIGXFSZ, whose default action ends the process. Ignored, it lets
    // the write return EFBIG instead.
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = before;
    // Far less than the default text needs, so the write starts and then runs out. Just the soft
    // limit is lowered; a process may raise that again up to the hard limit without special
    // rights.
    small.rlim_cur = 100;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    // Nothing may return between lowering and restoring the limit, or the tests that follow would
    // run with 100 bytes per file. That is why the checks wait until both limit and signal handler
    // are back.
    const engine::FileStatus st = engine::SaveSetup(Defaults(), path);
    ::setrlimit(RLIMIT_FSIZE, &before);
    std::signal(SIGXFSZ, previousHandler);

    EXPECT_FALSE(st.ok);
    EXPECT_EQ(st.error, EFBIG);
    EXPECT_EQ(ReadAll(path), old);
    EXPECT_FALSE(fs::exists(path + ".tmp"));
}
#endif

// The two texts are the same characters in both encodings, and the test converts each into the
// other, so a pair must be reversible to be listed here.
struct CodePageCase {
    const char* name;
    std::string cp1252;
    std::string utf8;
};

// The case's name in the test output, not its bytes.
void PrintTo(const CodePageCase& c, std::ostream* os) { *os << c.name; }

class CodePage : public ::testing::TestWithParam<CodePageCase> {};

TEST_P(CodePage, ConvertsBothWays)
{
    EXPECT_EQ(engine::Cp1252ToUtf8(GetParam().cp1252), GetParam().utf8);
    EXPECT_EQ(engine::Utf8ToCp1252(GetParam().utf8), GetParam().cp1252);
}

// The five bytes that Windows-1252 leaves undefined map to the control characters of the same
// number, such as 0x81 to U+0081, so they are not lost. In new cases mind that a hex escape
// swallows all hex digits after it; "\xfcl" works because l is not one.
INSTANTIATE_TEST_SUITE_P(Files, CodePage, ::testing::Values(
    CodePageCase{"Ascii", "m/s 500", "m/s 500"},
    CodePageCase{"Umlauts", "H\xfclsendaten \xe4\xf6\xdf\xc4\xd6\xdc", "H\u00fclsendaten \u00e4\u00f6\u00df\u00c4\u00d6\u00dc"},
    CodePageCase{"HighControls", "\x80\x8a\x9f\x96", "\u20ac\u0160\u0178\u2013"},
    CodePageCase{"UndefinedBytes", "\x81\x8d\x8f\x90\x9d", "\u0081\u008d\u008f\u0090\u009d"}),
    [](const auto& info) { return std::string(info.param.name); });

// Any byte that had no counterpart in UTF-8, or shared one with another byte, would come back
// changed, so this shows that a file in the code page can be read and written without loss.
TEST(CodePageBytes, EveryByteSurvivesTheRoundTrip)
{
    std::string all;
    for (int b = 0; b < 256; ++b)
        all += static_cast<char>(b);
    EXPECT_EQ(engine::Utf8ToCp1252(engine::Cp1252ToUtf8(all)), all);
}

// A valid character missing from the code page gives one replacement however many bytes it has,
// while a broken sequence gives one per byte: the three bytes of the surrogate become "___". The
// optional second argument picks the replacement.
TEST(CodePageBytes, UnmappableAndBrokenUtf8BecomeTheReplacement)
{
    EXPECT_EQ(engine::Utf8ToCp1252("\u65e5x\u2190"), "?x?");
    EXPECT_EQ(engine::Utf8ToCp1252("a\xc3"), "a?");        // cut sequence
    EXPECT_EQ(engine::Utf8ToCp1252("\xc0\xaf"), "??");     // overlong "/"
    EXPECT_EQ(engine::Utf8ToCp1252("\xed\xa0\x80", '_'), "___");  // surrogate
}


// Reading from the file itself: what the line-by-line reader makes of long
// lines and missing line ends.
struct LoadCase {
    const char* name;
    std::string file;
    std::string massUnit;
    // Table 7 is the last line of the file and has no default, so it tells whether that line was
    // read at all.
    std::optional<int> log0, table0, table7;
};

// gtest finds this through the argument's type, so it has to stay in the same namespace as
// LoadCase.
void PrintTo(const LoadCase& c, std::ostream* os) { *os << c.name; }

std::vector<LoadCase> LoadCases()
{
    const auto en = EnglishInchesLines();  // grains, log 0 = 777, table 0 = 1500
    // The first line carries no setting, but it must still count as exactly one line. A reader
    // that broke it up at some buffer size would push the unit and all widths to wrong line
    // numbers.
    auto longFirst = en;
    longFirst[0] = "Version " + std::string(70 * 1024, 'x');  // beyond 64 KiB
    // The overlong number has to be dropped as a whole: width 0 keeps 500 instead of taking the
    // first digits, and table 0 further down is still found.
    auto longWidth = en;
    longWidth[10] = " " + std::string(100 * 1024, '7') + " ";  // no width is that long
    // Both values lie just below a whole number, and cutting off the fraction would give 0 and
    // 1499. The first also has no digit before the point and must be accepted as a number.
    auto justBelowOne = en;
    justBelowOne[10] = ".99999999999999994";
    justBelowOne[33] = " 1499.9999999999998 ";
    auto lastWidth = en;
    lastWidth[40] = " 321 ";
    std::string noFinalBreak = Join(lastWidth);
    noFinalBreak.resize(noFinalBreak.size() - 2);
    // The line has 8 + 4087 = 4095 characters, so CR is byte 4096 and LF the first byte after it.
    // Counting the pair as two line ends would move every later line down by one.
    auto crLfAcrossReads = en;
    crLfAcrossReads[0] = "Version " + std::string(4095 - 8, 'x');  // CR the last byte of 4 KiB
    return {
        {"LongFirstLine", Join(longFirst), "grains", 777, 1500, std::nullopt},
        {"LongFirstLineLineFeeds", Join(longFirst, "\n"), "grains", 777, 1500, std::nullopt},
        {"LongFirstLineCarriageReturns", Join(longFirst, "\r"), "grains", 777, 1500, std::nullopt},
        {"LongWidthLineKeepsItsDefault", Join(longWidth), "grains", 500, 1500, std::nullopt},
        {"WidthJustBelowOneIsOne", Join(justBelowOne), "grains", 1, 1500, std::nullopt},
        {"LastLineWithoutLineEnd", noFinalBreak, "grains", 777, 1500, 321},
        {"LastLineWithLineEnd", Join(lastWidth), "grains", 777, 1500, 321},
        {"CrLfAcrossReads", Join(crLfAcrossReads), "grains", 777, 1500, std::nullopt},
    };
}

class SetupLoad : public ::testing::TestWithParam<LoadCase> {};

TEST_P(SetupLoad, ReadsTheLinesAfterAnyLongLine)
{
    const LoadCase& c = GetParam();
    TempDir dir;
    const std::string path = dir.file("setup.bal");
    // The temporary stream is destroyed at the end of this statement, so the file is complete and
    // closed before it is loaded.
    std::ofstream(path, std::ios::binary) << c.file;
    engine::State s;
    ASSERT_TRUE(engine::LoadSetup(s, path));
    EXPECT_EQ(s.MassUnit, c.massUnit);
    // This holds for every case because they are all built from the English file and leave its
    // language line alone.
    EXPECT_TRUE(s.IsEnglish);
    EXPECT_EQ(s.LogColumnWidths[0], c.log0);
    EXPECT_EQ(s.TableColumnWidths[0], c.table0);
    EXPECT_EQ(s.TableColumnWidths[7], c.table7);
}

INSTANTIATE_TEST_SUITE_P(Files, SetupLoad, ::testing::ValuesIn(LoadCases()),
                         [](const auto& info) { return std::string(info.param.name); });

#ifdef __unix__
// A named pipe (or a device) under the file's name must not hold up the start:
// nothing is read and the defaults stand.
TEST(SetupFile, NamedPipeIsNotReadAndDoesNotBlock)
{
    TempDir dir;
    const std::string path = dir.file("setup.bal");
    ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
    // The load runs in its own thread so that a blocking open shows up as a timeout and does not
    // hang the whole test program.
    auto load = std::async(std::launch::async, [&] {
        engine::State s;
        const bool read = engine::LoadSetup(s, path);
        return std::make_pair(read, s.MassUnit);
    });
    const bool finished = load.wait_for(std::chrono::seconds(5)) == std::future_status::ready;
    if (!finished) {
        // Let the blocked reader go: a writer that opens and closes at once.
        const int fd = ::open(path.c_str(), O_WRONLY | O_NONBLOCK);
        // Opening the pipe for writing without waiting fails when nobody has it open for reading,
        // so there may be no descriptor to close. If there is one, closing it gives the reader its
        // end of file, and get() below can return.
        if (fd >= 0)
            ::close(fd);
    }
    const auto [read, unit] = load.get();
    EXPECT_TRUE(finished) << "reading a named pipe blocked";
    EXPECT_FALSE(read);
    EXPECT_EQ(unit, "gramm");
    // Filled beforehand to show that a refused read empties the caller's string and does not leave
    // old content behind.
    std::string bytes = "untouched";
    EXPECT_FALSE(engine::ReadFileBytes(path, bytes));
    EXPECT_TRUE(bytes.empty());
}

// As with a missing file, the result is false and the defaults are in the state.
TEST(SetupFile, FolderUnderTheNameIsNotRead)
{
    TempDir dir;
    fs::create_directory(dir.file("setup.bal"));
    engine::State s;
    EXPECT_FALSE(engine::LoadSetup(s, dir.file("setup.bal")));
    EXPECT_EQ(s.TableColumnWidths[0], 500);
}
#endif

} // namespace
