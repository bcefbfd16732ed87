// SPDX-License-Identifier: GPL-3.0-or-later
// The reloading log "muni2": reading both line forms, the text a save
// writes, the load-data dialog's entry and its append, take-over values.
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/codepage.h"
#include "engine/logfile.h"
#include "../support/tempdir.h"

namespace {

namespace fs = std::filesystem;
using testsupport::TempDir;

using testsupport::Read;
using testsupport::Write;

// A row of n empty cells. Tabs(20) is the form with a TAB after each cell and Tabs(19) the form
// without the last one. The cast is there because the string constructor takes an unsigned count,
// so n must not be negative.
std::string Tabs(int n) { return std::string(static_cast<std::size_t>(n), '\t'); }

// 20 cells "c0" .. "c19", joined by TABs.
std::string Entry(const std::string& prefix, bool trailingTab)
{
    std::string out;
    for (int i = 0; i < 20; ++i) {
        out += prefix + std::to_string(i);
        // Without trailingTab only the TAB after cell 19 is left out, so the two line forms differ
        // by exactly one byte.
        if (i < 19 || trailingTab)
            out += '\t';
    }
    return out;
}

// Keeps a fault injected for one scope. The destructor clears it even when an ASSERT leaves the
// test early, so it cannot reach the next test. The guard must be a named variable that is still
// alive when the save under test runs.
struct FaultGuard {
    FaultGuard(engine::SaveStep step, int error) { engine::InjectSaveFault(step, error); }
    ~FaultGuard() { engine::ClearSaveFault(); }
};

// --- reading -----------------------------------------------------------------

TEST(LogCells, BothLineFormsGiveTheSameTwentyCells)
{
    const auto withTab = engine::LogCells(Entry("c", true));
    const auto withoutTab = engine::LogCells(Entry("c", false));
    // ASSERT rather than EXPECT, because the index 19 below would run past the end of a shorter
    // vector.
    ASSERT_EQ(withTab.size(), 20u);
    EXPECT_EQ(withTab, withoutTab);
    EXPECT_EQ(withTab[0], "c0");
    EXPECT_EQ(withTab[19], "c19");
}

TEST(LogCells, CellsBeyondTheTwentiethAreNotShownButKeptForWriting)
{
    // The prefix already ends with the twentieth TAB, so "extra" starts the twenty-first cell. The
    // tail is what follows that TAB, with its own TABs unsplit, and it is empty for a line that
    // stops before it.
    const std::string line = Entry("c", true) + "extra\tmore";
    const auto cells = engine::LogCells(line);
    ASSERT_EQ(cells.size(), 20u);
    EXPECT_EQ(cells[19], "c19");
    EXPECT_EQ(engine::LogLineTail(line), "extra\tmore");
    EXPECT_EQ(engine::LogLineTail(Entry("c", false)), "");
}

TEST(LogCells, WindowsCodePageIsReadAsUtf8)
{
    // 0xFC and 0xDF are u-umlaut and sharp s in Windows-1252. Two cells come back, so a short line
    // is not filled up to twenty. A hex escape takes in every hex digit after it, so these
    // literals work only because the next character is not one.
    const auto cells = engine::LogCells("H\xfclse\tGescho\xdf");
    ASSERT_EQ(cells.size(), 2u);
    EXPECT_EQ(cells[0], "H\u00fclse");
    EXPECT_EQ(cells[1], "Gescho\u00df");
}

TEST(LogCellNumber, CommaAndPointBothReadAsDecimals)
{
    EXPECT_DOUBLE_EQ(engine::LogCellNumber("10,89"), 10.89);
    EXPECT_DOUBLE_EQ(engine::LogCellNumber("10.89"), 10.89);
    // Empty and non-numeric cells read as 0, so a caller cannot tell them from a real zero.
    // Leading blanks are skipped.
    EXPECT_DOUBLE_EQ(engine::LogCellNumber(""), 0);
    EXPECT_DOUBLE_EQ(engine::LogCellNumber("Sierra"), 0);
    EXPECT_DOUBLE_EQ(engine::LogCellNumber(" 0.462"), 0.462);
}

TEST(ReadLog, AMissingFileIsNoErrorAFolderIs)
{
    TempDir dir;
    // The same path is read twice, first absent and then as a folder. "exists" and "status" have
    // to be looked at together: absent is not there but ok, a folder is there but failed.
    const engine::LogText missing = engine::ReadLog(dir.file("muni2"));
    EXPECT_FALSE(missing.exists);
    EXPECT_TRUE(missing.status.ok);
    fs::create_directory(dir.file("muni2"));
    const engine::LogText folder = engine::ReadLog(dir.file("muni2"));
    EXPECT_TRUE(folder.exists);
    EXPECT_FALSE(folder.status.ok);
    EXPECT_EQ(folder.status.error, EISDIR);
}

TEST(ReadLog, AFileWithoutReadPermissionIsAFailureNotAnEmptyLog)
{
    TempDir dir;
    const std::string path = dir.file("muni2");
    Write(path, "head\r\n");
    fs::permissions(path, fs::perms::owner_write);
    // The folder is opened to everyone so that the unprivileged reader can reach the file, and the
    // refusal comes from the file's own mode.
    fs::permissions(dir.path(), fs::perms::all, fs::perm_options::add);
    // Permission bits do not stop a superuser, so the check runs without those rights. The
    // callback's number names the outcome: 1 for a read not reported as a failure on an existing
    // file, 2 for an append that went through, 0 for success.
    const int result = testsupport::RunUnprivileged([&path] {
        const engine::LogText t = engine::ReadLog(path);
        if (t.status.ok || !t.exists)
            return 1;
        // Nor may an append treat it as new and replace it.
        return engine::AppendLogRecord("x", path, path + ".bak").ok ? 2 : 0;
    });
    EXPECT_EQ(result, 0);
    // Reading is allowed again before the bytes are compared, or Read would meet the same refusal.
    fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(Read(path), "head\r\n");
}

TEST(ReadLog, ReadsALogOfManyMegabytesWhole)
{
    TempDir dir;
    std::string big;
    // Each line is 152 bytes: 130 of cell text, 20 TABs and the line end. The loop stops at the
    // first whole line past 12 MiB, which is 82783 lines or 12583016 bytes.
    while (big.size() < 12u * 1024 * 1024)
        big += Entry("zelle", true) + "\r\n";
    Write(dir.file("muni2"), big);
    const engine::LogText t = engine::ReadLog(dir.file("muni2"));
    ASSERT_TRUE(t.status.ok);
    EXPECT_EQ(t.bytes.size(), big.size());
}

// --- the text of a save -----------------------------------------------------------

TEST(LogSaveText, EmptyRowsAtTheEndAreLeftOutThoseBetweenEntriesStay)
{
    // The last three rows are the three shapes of an empty row: twenty TABs, no text at all, and
    // nineteen TABs. All are dropped, while the empty row between "a" and "b" keeps its place.
    const std::vector<std::string> rows = {"head\t", "a\t", Tabs(20), "b\t", Tabs(20), "", Tabs(19)};
    EXPECT_EQ(engine::LogSaveText(rows, "", ""),
              "head\t\r\na\t\r\n" + Tabs(20) + "\r\nb\t\r\n");
}

TEST(LogSaveText, TheHeaderRowStaysEvenWhenEmpty)
{
    EXPECT_EQ(engine::LogSaveText({Tabs(20), Tabs(20)}, "", ""), Tabs(20) + "\r\n");
}

TEST(LogSaveText, LinesAppendedAfterReadingFollowTheRows)
{
    // "loaded" is the file as it was read and "current" the file at the time of saving. As current
    // begins with loaded, the rest is what was appended meanwhile. It goes after the edited rows,
    // once the empty last row has been dropped.
    const std::string loaded = "head\r\nold\r\n";
    const std::string current = loaded + "new one\r\nnew two\r\n";
    EXPECT_EQ(engine::LogSaveText({"head", "edited", Tabs(20)}, loaded, current),
              "head\r\nedited\r\nnew one\r\nnew two\r\n");
}

TEST(LogSaveText, AnAppendToALastLineWithoutLineEndIsItsOwnLine)
{
    const std::string loaded = "head\r\nold";
    // Here the appended part begins with the line end that closes "old". The row "old" gets a line
    // end of its own when written, so taking over both would leave an empty line between the
    // entries.
    EXPECT_EQ(engine::LogSaveText({"head", "old"}, loaded, loaded + "\r\nnew\r\n"),
              "head\r\nold\r\nnew\r\n");
}

TEST(LogSaveText, ALogCreatedMeanwhileGivesItsEntriesNotASecondHeader)
{
    const std::string header = engine::Utf8ToCp1252(engine::LogHeaderLine());
    const std::string created = header + "\r\nnew\r\n";
    // The grid's header row ends in a TAB that the header in the file lacks, and still only one
    // header may come out, the one from the rows. An empty loaded text stands for a log that was
    // not there when it was read.
    const std::string headerRow = header + "\t";
    EXPECT_EQ(engine::LogSaveText({headerRow, Tabs(20)}, "", created), headerRow + "\r\nnew\r\n");
}

TEST(LogSaveText, AFileRewrittenOtherwiseIsReplacedByTheRows)
{
    // The current text does not begin with the loaded one, so no appended part can be told apart
    // and none of the other file's lines are kept.
    EXPECT_EQ(engine::LogSaveText({"head", "a"}, "head\r\na\r\n", "other\r\nfile\r\nlonger\r\n"),
              "head\r\na\r\n");
}

TEST(LogLineFromCells, EachCellIsFollowedByATabAndUnknownCharactersBecomeQuestionMarks)
{
    std::vector<std::string> cells(20);
    cells[0] = "1,5";
    cells[3] = "H\u00fclse \u2192";
    const std::string line = engine::LogLineFromCells(cells, "x\ty");
    // Cells 1 and 2 add two TABs and cells 4 to 19 add sixteen, which with those after cells 0 and
    // 3 makes twenty. The tail follows unchanged, the counterpart of LogLineTail. The arrow has no
    // place in Windows-1252 and becomes "?".
    EXPECT_EQ(line, "1,5\t\t\tH\xfclse ?\t" + Tabs(16) + "x\ty");
}

TEST(CopyAllText, FixedHeaderThenEachLineOfTheFileAfterACr)
{
    const std::string text = engine::CopyAllText("Datum\tH\xfclse\r\nzeile\r\n");
    EXPECT_EQ(text.substr(0, 30), "Ladedatum\tBezeichnung\tStckzahl");
    EXPECT_NE(text.find("\tGeschoss\t"), std::string::npos);
    // The file's own header follows the fixed one as an ordinary line. Each CR LF turns into a
    // single CR, and the last line end leaves nothing behind.
    const std::string end = "\tBemerkung\rDatum\tH\u00fclse\rzeile";
    EXPECT_EQ(text.substr(text.size() - end.size()), end);
    EXPECT_EQ(text.find('\n'), std::string::npos);
}

// --- take-over --------------------------------------------------------------------------

std::vector<std::string> LogRow()
{
    // Mass and diameter stand in the row in both units: cell 6 in grams, 7 in grains, 8 in
    // millimetres and 9 in inches. Velocity is there in m/s alone. The coefficient in cell 16 is
    // written with a point, the other decimals with a comma.
    std::vector<std::string> c(20);
    c[1] = ".308 Match";
    c[6] = "10,89";
    c[7] = "168,00";
    c[8] = "7,82";
    c[9] = "0,308";
    c[10] = "800";
    c[16] = "0.462";
    return c;
}

TEST(TakeOverTexts, MetricUnits)
{
    engine::State s;
    s.MassUnit = "gramm";
    s.VelocityUnit = "m/s";
    s.DiameterUnit = "mm";
    const engine::TakeOver t = engine::TakeOverTexts(s, LogRow());
    // The comma of the cell comes out as a point, and a blank stands before the number.
    EXPECT_EQ(t.mass, " 10.89");
    EXPECT_EQ(t.velocity, " 800");
    EXPECT_EQ(t.diameter, " 7.82");
    EXPECT_DOUBLE_EQ(t.coefficient, 0.462);
    EXPECT_EQ(t.description, " .308 Match");
}

TEST(TakeOverTexts, GrainsFeetPerSecondAndInches)
{
    engine::State s;
    s.MassUnit = "grains";
    s.VelocityUnit = "fps";
    s.DiameterUnit = "zoll";
    // The system's comma must not show in the results, which keep the point. Mass comes from the
    // grains cell, "168,00" giving " 168", and the diameter from the inch cell, here without a
    // leading blank.
    s.DecimalSeparator = ',';
    const engine::TakeOver t = engine::TakeOverTexts(s, LogRow());
    EXPECT_EQ(t.mass, " 168");
    EXPECT_EQ(t.velocity, " 2624.64");  // 800 m/s * 3.2808
    EXPECT_EQ(t.diameter, "0.308");
}

TEST(TakeOverTexts, EmptyOrTextCellsGiveZero)
{
    engine::State s;
    s.MassUnit = "gramm";
    s.VelocityUnit = "m/s";
    s.DiameterUnit = "mm";
    // Three cells only, so the number cells from 6 on do not exist at all. A short row has to read
    // as zeros and not past its end, and even a row without cells gives the description's blank.
    std::vector<std::string> c(3, "abc");
    const engine::TakeOver t = engine::TakeOverTexts(s, c);
    EXPECT_EQ(t.mass, " 0");
    EXPECT_EQ(t.velocity, " 0");
    EXPECT_EQ(t.diameter, " 0");
    EXPECT_EQ(t.coefficient, 0);
    EXPECT_EQ(t.description, " abc");
    EXPECT_EQ(engine::TakeOverTexts(s, {}).description, " ");
}

// --- the load-data dialog's entry ------------------------------------------------------

struct CrimpCase {
    // The name becomes part of the test's name, so it must be unique and made of letters, digits
    // or underscores.
    const char* name;
    engine::CrimpType type;
    engine::CrimpAmount amount;
    const char* text;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// CrimpCase. Without it a failure would print the struct's raw bytes.
void PrintTo(const CrimpCase& c, std::ostream* os) { *os << c.name; }

class CrimpTexts : public ::testing::TestWithParam<CrimpCase> {};

TEST_P(CrimpTexts, Text)
{
    EXPECT_EQ(engine::CrimpText(GetParam().type, GetParam().amount), GetParam().text);
}

using T = engine::CrimpType;
using A = engine::CrimpAmount;
// The blank before the amount stays when there is no type, hence " mittel", while Kein drops the
// amount altogether.
INSTANTIATE_TEST_SUITE_P(
    Crimp, CrimpTexts,
    ::testing::Values(CrimpCase{"Nothing", T::None, A::None, ""},
                      CrimpCase{"OnlyAmount", T::None, A::Mittel, " mittel"},
                      CrimpCase{"KeinIgnoresAmount", T::Kein, A::Stark, "kein"},
                      CrimpCase{"FactoryLight", T::Factory, A::Leicht, "Factory leicht"},
                      CrimpCase{"TaperMedium", T::Taper, A::Mittel, "Taper mittel"},
                      CrimpCase{"RollHeavy", T::Roll, A::Stark, "Roll stark"},
                      CrimpCase{"RollAlone", T::Roll, A::None, "Roll"}),
    [](const ::testing::TestParamInfo<CrimpCase>& i) { return std::string(i.param.name); });

engine::State MainValues(char separator)
{
    engine::State s;
    s.DecimalSeparator = separator;
    // Several values carry digits that the record's patterns must round away: 10.886 becomes 10.89
    // and 800.4 becomes 800. The diameter is given in millimetres only, and 7.82 / 25.4 yields the
    // 0.308 inch expected in the record.
    s.MainWeightGrams = 10.886;
    s.MainWeightGrains = 168;
    s.DiameterMm = 7.82;
    s.MuzzleVelocityMs = 800.4;
    s.MuzzleEnergyJ = 3487.5;
    s.MipValue = 1344;
    s.BallisticCoefficient = 0.35;
    return s;
}

std::vector<std::string> Split(const std::string& line)
{
    // Starting with one empty cell makes the result one longer than the number of TABs. Unlike
    // LogCells, a trailing TAB therefore shows up as an extra cell, and a size of 20 proves there
    // are exactly 19 TABs.
    std::vector<std::string> out(1);
    for (char c : line) {
        if (c == '\t')
            out.emplace_back();
        else
            out.back() += c;
    }
    return out;
}

TEST(LoadRecord, FieldsPatternsAndTheSystemSeparator)
{
    engine::LoadEntry e;
    e.date = "12.03.2024";
    e.name = " .308 Match";
    e.pieces = "50";
    e.caseMaker = "Lapua";
    e.bulletType = "HPBT";
    e.seatingDepth = "71.1";
    e.propellant = "N140";
    e.charge = "42.5";
    e.primer = "CCI";
    e.crimp = " mittel";
    e.remark = "gut";
    const std::string record = engine::LoadRecord(MainValues(','), e);
    const std::vector<std::string> f = Split(record);
    ASSERT_EQ(f.size(), 20u) << record;
    // The comma is used in each decimal number but the coefficient, which keeps its point as
    // "0.350". Typed numbers are brought to two places, 71.1 to "71,10", while the texts keep even
    // their leading blank.
    const std::vector<std::string> expected = {
        "12.03.2024", " .308 Match", "50", "Lapua", "HPBT", "71,10", "10,89", "168,00",
        "7,82", "0,308", "800", "3487,50", "N140", "42,50", "CCI", " mittel", "0.350",
        "1344,00", "680,16", "gut"};
    EXPECT_EQ(f, expected);
    EXPECT_NE(record.back(), '\t');
}

TEST(LoadRecord, EmptyFieldsGiveEmptyTextCellsAndZeroNumbers)
{
    engine::State s;
    const std::vector<std::string> f = Split(engine::LoadRecord(s, {}));
    ASSERT_EQ(f.size(), 20u);
    EXPECT_EQ(f[0], "");
    EXPECT_EQ(f[2], "");       // "####" of 0
    // This pattern prints no digit before the point for a zero, whereas the three-place ones give
    // "0.000".
    EXPECT_EQ(f[5], ".00");
    EXPECT_EQ(f[9], "0.000");
    EXPECT_EQ(f[10], "");
    EXPECT_EQ(f[16], "0.000");
    EXPECT_EQ(f[19], "");
}

TEST(LoadRecord, TabsAndLineBreaksInTextsBecomeBlanks)
{
    engine::LoadEntry e;
    e.name = "a\tb";
    e.remark = "line\r\nbreak\n";
    const std::string record = engine::LoadRecord(MainValues('.'), e);
    const std::vector<std::string> f = Split(record);
    ASSERT_EQ(f.size(), 20u);
    EXPECT_EQ(f[1], "a b");
    // Each character is replaced by itself, so CR LF gives two blanks. Left as it was, a TAB would
    // shift the cells after it and a line break would cut the record into two log lines.
    EXPECT_EQ(f[19], "line  break ");
    EXPECT_EQ(record.find_first_of("\r\n"), std::string::npos);
}

TEST(LoadRecord, ACoefficientOfOneOrMoreKeepsItsValue)
{
    engine::State s = MainValues('.');
    s.BallisticCoefficient = 1.05;
    // The digit before the point belongs to the value and is not a fixed zero: 0.35 gives "0.350"
    // and 1.05 gives "1.050".
    EXPECT_EQ(Split(engine::LoadRecord(s, {}))[16], "1.050");
}

// --- appending ----------------------------------------------------------------------------

TEST(AppendLogRecord, ANewLogStartsWithTheHeaderLine)
{
    TempDir dir;
    const std::string path = dir.file("muni2");
    ASSERT_TRUE(engine::AppendLogRecord("eins", path, dir.file("muni2.bak")).ok);
    EXPECT_EQ(Read(path), engine::Utf8ToCp1252(engine::LogHeaderLine()) + "\r\neins\r\n");
    EXPECT_EQ(Read(path).substr(0, 26), "Datum\tBezeichnung\tStckzahl");
    // There was no earlier log, so there is nothing to back up.
    EXPECT_FALSE(fs::exists(dir.file("muni2.bak")));
}

TEST(AppendLogRecord, OldBytesStayAndTheBackupHoldsThem)
{
    TempDir dir;
    const std::string path = dir.file("muni2");
    // The length is given because the text holds a NUL byte, at which a plain literal would end.
    // The old bytes finish with a bare LF, which counts as a line end, so no CR LF is put before
    // the new entry.
    const std::string old = std::string("head\t\r\nH\xfclse\0x\t\n", 16);
    Write(path, old);
    ASSERT_TRUE(engine::AppendLogRecord("Z\u00fcnder", path, dir.file("muni2.bak")).ok);
    EXPECT_EQ(Read(path), old + "Z\xfcnder\r\n");
    EXPECT_EQ(Read(dir.file("muni2.bak")), old);
}

TEST(AppendLogRecord, ALastLineWithoutLineEndGetsOneFirst)
{
    TempDir dir;
    const std::string path = dir.file("muni2");
    Write(path, "head\r\nlast");
    ASSERT_TRUE(engine::AppendLogRecord("new", path, dir.file("muni2.bak")).ok);
    EXPECT_EQ(Read(path), "head\r\nlast\r\nnew\r\n");
}

TEST(AppendLogRecord, AFailedSaveLeavesLogAndBackupAsTheyWere)
{
    for (engine::SaveStep step : {engine::SaveStep::WriteTemp, engine::SaveStep::Rename}) {
        TempDir dir;
        const std::string path = dir.file("muni2");
        Write(path, "head\r\nold\r\n");
        Write(dir.file("muni2.bak"), "older\r\n");
        // Set after the two files are in place, and cleared before the folder goes, as locals are
        // destroyed in reverse order.
        FaultGuard fault(step, ENOSPC);
        const engine::FileStatus st = engine::AppendLogRecord("new", path, dir.file("muni2.bak"));
        EXPECT_FALSE(st.ok) << static_cast<int>(step);
        EXPECT_EQ(st.error, ENOSPC);
        // The error names the log itself, not a temporary file.
        EXPECT_EQ(st.path, path);
        EXPECT_EQ(Read(path), "head\r\nold\r\n");
        // The earlier backup has to survive too: a save that fails must not use it up.
        EXPECT_EQ(Read(dir.file("muni2.bak")), "older\r\n");
    }
}

TEST(AppendLogRecord, ABackupThatCannotBeMadeDoesNotStopTheEntry)
{
    TempDir dir;
    const std::string path = dir.file("muni2");
    const std::string bak = dir.file("muni2.bak");
    Write(path, "head\r\nold\r\n");
    fs::create_directory(bak);
    Write((fs::path(bak) / "inside").string(), "x");  // a folder that rename cannot replace
    const engine::FileStatus st = engine::AppendLogRecord("new", path, bak);
    // A failed backup is reported beside the success, so a caller that looks at "ok" alone would
    // miss it.
    EXPECT_TRUE(st.ok);
    EXPECT_TRUE(st.backupFailed);
    EXPECT_EQ(st.backupPath, bak);
    EXPECT_EQ(st.backupError, EISDIR);
    EXPECT_FALSE(st.backupReason.empty());
    EXPECT_EQ(Read(path), "head\r\nold\r\nnew\r\n");
    EXPECT_TRUE(fs::is_directory(bak));
}

// A log that exists but cannot be read gets no entry: appending would
// replace what nobody has seen. A dangling link is such a log, and the
// append must not create the file it points to.
TEST(AppendLogRecord, ALogThatCannotBeReadGetsNoEntry)
{
    TempDir dir;
    const std::string path = dir.file("muni2");
    fs::create_symlink(dir.file("nowhere"), path);
    engine::FileStatus st = engine::AppendLogRecord("new", path, dir.file("muni2.bak"));
    EXPECT_FALSE(st.ok);
    EXPECT_EQ(st.path, path);
    // fs::exists follows links and is_symlink does not, so these two lines check the target and
    // the link separately.
    EXPECT_FALSE(fs::exists(dir.file("nowhere")));
    EXPECT_TRUE(fs::is_symlink(path));
    EXPECT_FALSE(fs::exists(dir.file("muni2.bak")));

    const std::string locked = dir.file("locked");
    Write(locked, "head\r\nold\r\n");
    fs::permissions(locked, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::replace);
    const int rc = testsupport::RunUnprivileged([&] {
        const engine::FileStatus s = engine::AppendLogRecord("new", locked, dir.file("locked.bak"));
        // A write-only file must fail with EACCES for the log's own path, although writing to it
        // would be allowed.
        return !s.ok && s.error == EACCES && s.path == locked ? 0 : 1;
    });
    // 99 is the helper's answer when the rights cannot be dropped. The skip ends the test here,
    // after the checks on the dangling link have run.
    if (rc == 99)
        GTEST_SKIP() << "cannot drop the superuser's rights here";
    EXPECT_EQ(rc, 0);
    fs::permissions(locked, fs::perms::owner_all, fs::perm_options::replace);
    EXPECT_EQ(Read(locked), "head\r\nold\r\n");
    EXPECT_FALSE(fs::exists(dir.file("locked.bak")));
}

TEST(AppendLogRecord, ALogThatIsAFolderIsReported)
{
    TempDir dir;
    fs::create_directory(dir.file("muni2"));
    const engine::FileStatus st = engine::AppendLogRecord("new", dir.file("muni2"), dir.file("muni2.bak"));
    EXPECT_FALSE(st.ok);
    EXPECT_EQ(st.error, EISDIR);
    EXPECT_TRUE(fs::is_directory(dir.file("muni2")));
}

TEST(SaveLog, AFaultBetweenWritingAndRenamingKeepsBothFiles)
{
    TempDir dir;
    const std::string path = dir.file("muni2");
    Write(path, "current\r\n");
    Write(dir.file("muni2.bak"), "previous\r\n");
    // At this step the replacement text has been written but has not taken the log's place, so the
    // log still holds its old bytes and the backup the ones before.
    FaultGuard fault(engine::SaveStep::Rename, EIO);
    EXPECT_FALSE(engine::SaveLog("replacement\r\n", path, dir.file("muni2.bak")).ok);
    EXPECT_EQ(Read(path), "current\r\n");
    EXPECT_EQ(Read(dir.file("muni2.bak")), "previous\r\n");
}

} // namespace
