// SPDX-License-Identifier: GPL-3.0-or-later
// The case file "muni3": the line a case becomes, reading good and malformed
// files, and the save that appends one case without ever losing one.
#include <gtest/gtest.h>

#include <ostream>

#include <algorithm>
#include <cerrno>
#include <sys/stat.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/casefile.h"
#include "../support/tempdir.h"

namespace {

namespace fs = std::filesystem;
using testsupport::TempDir;

using testsupport::Read;
using testsupport::Write;

// The bottleneck case with groove of the editor's worked example.
engine::CaseRecord Example()
{
    // The fourteen dimensions are in hundredths of a millimetre, so 860 stands for 8.60 mm. Most
    // tests below start from this record and change only what they are about.
    engine::CaseRecord r;
    r.name = ".308 Win";
    r.dims = {860, 798, 870, 360, 1150, 3680, 1190, 1190, 1090, 75, 75, 1200, 1200, 130};
    r.remark = "Lapua";
    return r;
}

// Sixteen fields, the name, fourteen values and the remark, need fifteen commas, and the line ends
// with CR and LF. The save tests compare whole files with this text.
const char* const kExampleLine = ".308 Win,860,798,870,360,1150,3680,1190,1190,1090,75,75,1200,1200,130,Lapua\r\n";

TEST(CaseLine, NameValuesAndRemarkSeparatedByCommas)
{
    EXPECT_EQ(engine::CaseLine(Example()), kExampleLine);
}

TEST(CaseLine, ValuesAreWholeHundredthsSoNoSeparatorCanSplitTheLine)
{
    engine::CaseRecord r = Example();
    r.dims[0] = 860.5;     // 8.605 mm typed
    r.dims[1] = 797.4999;
    // Rounding a half upwards takes -12.5 to -12, not to -13; likewise 860.5 becomes 861, while
    // 797.4999 stays at 797 and 0.25 becomes 0.
    r.dims[2] = -12.5;     // halves upwards
    r.dims[3] = 0.25;
    const std::string line = engine::CaseLine(r);
    EXPECT_EQ(line.substr(0, line.find(",1150")), ".308 Win,861,797,-12,0");
    // A decimal comma in any value would add to the fifteen separators and shift the fields after
    // it.
    EXPECT_EQ(std::count(line.begin(), line.end(), ','), 15);
    // The search starts at 1 to pass over the point that begins the name .308 Win.
    EXPECT_EQ(line.find('.', 1), std::string::npos) << line;
}

TEST(CaseLine, CommasTabsAndLineBreaksInTextsCannotSplitTheRecord)
{
    engine::CaseRecord r = Example();
    r.name = "7,62x51\tNATO";
    r.remark = "Lapua, neu\r\nzweite Zeile\nund\rdritte";
    const std::string line = engine::CaseLine(r);
    EXPECT_EQ(line.substr(0, line.find(',')), "7.62x51 NATO");
    // A comma in a text becomes a point, and each control character becomes one blank of its own,
    // so the CR and LF after "neu" leave two blanks.
    EXPECT_EQ(line.substr(line.rfind(',') + 1), "Lapua. neu  zweite Zeile und dritte\r\n");
    const engine::CaseFileContents back = engine::ParseCaseText(line);
    ASSERT_EQ(back.records.size(), 1u);
    EXPECT_EQ(back.error, 0);
    EXPECT_EQ(back.records[0].name, "7.62x51 NATO");
    EXPECT_EQ(back.records[0].remark, "Lapua. neu  zweite Zeile und dritte");
}

TEST(CaseLine, AnyControlCharacterInATextBecomesABlankSoTheCaseReadsBack)
{
    // Pasted text can carry a form feed, an escape or a NUL; the reader takes
    // such a line for a garbled one, so the case would be lost.
    engine::CaseRecord r = Example();
    // The literal is split because \x01B would be read as a single hexadecimal escape. The blank
    // made from the last character is gone again after reading, hence "A B".
    r.name = std::string("A\x01" "B\x1b", 4);
    // The length is given because the text contains a NUL, at which a plain C string would end.
    r.remark = std::string("x\0y\x0cz\x1f", 6);
    const engine::CaseFileContents back = engine::ParseCaseText(engine::CaseLine(r));
    EXPECT_EQ(back.error, 0);
    ASSERT_EQ(back.records.size(), 1u);
    EXPECT_EQ(back.records[0].name, "A B");
    EXPECT_EQ(back.records[0].remark, "x y z");
    EXPECT_EQ(back.records[0].dims, Example().dims);
}

TEST(CaseLine, TextsAreWrittenInTheFilesCodePage)
{
    engine::CaseRecord r = Example();
    r.name = "Hülse Ø";
    // In the file each of the two letters takes one byte, so the name has 7 bytes; in this UTF-8
    // source it has 9. The reader has to turn them back.
    EXPECT_EQ(engine::CaseLine(r).substr(0, 7), "H\xFClse \xD8");
    EXPECT_EQ(engine::ParseCaseText(engine::CaseLine(r)).records.at(0).name, "Hülse Ø");
}

TEST(CaseFile, ReadsEveryLineEndAndValuesWithBlanks)
{
    // The four records end in CR LF, LF, CR and the end of the text. They also bring blanks around
    // a value, an empty remark after a last comma, an exponent (1.5E+3 is 1500) and a record that
    // stops after its last value.
    const std::string text = std::string(kExampleLine) + "B, 1 ,2,3,4,5,6,7,8,9,10,11,12,13,14,\nC,1,2,3,4,5,6,7,8,9,10,11,12,13,1.5E+3,rem\r"
                             "D,0,0,0,0,1,2,3,4,5,6,7,8,9,10";
    const engine::CaseFileContents c = engine::ParseCaseText(text);
    EXPECT_EQ(c.error, 0);
    ASSERT_EQ(c.records.size(), 4u);
    EXPECT_EQ(c.records[0].dims, Example().dims);
    EXPECT_EQ(c.records[0].remark, "Lapua");
    EXPECT_EQ(c.records[1].name, "B");
    EXPECT_EQ(c.records[1].dims[0], 1);
    EXPECT_EQ(c.records[1].remark, "");
    EXPECT_EQ(c.records[2].dims[13], 1500);
    EXPECT_EQ(c.records[3].dims[13], 10);  // no remark at all
    EXPECT_EQ(c.records[3].remark, "");
}

struct BadLine {
    const char* name;
    std::string line;
    int error;
};

// GoogleTest prints the parameter through this operator, so a failing case shows its name instead
// of raw bytes.
std::ostream& operator<<(std::ostream& os, const BadLine& c) { return os << c.name; }

class MalformedCaseLine : public ::testing::TestWithParam<BadLine> {};

// The bad line stands between two good ones: it is skipped, reported with
// its line number, and both good records are read.
TEST_P(MalformedCaseLine, IsSkippedAndReportedWhileTheOthersAreRead)
{
    const std::string text = std::string(kExampleLine) + GetParam().line + "\r\n" + kExampleLine;
    const engine::CaseFileContents c = engine::ParseCaseText(text);
    EXPECT_EQ(c.records.size(), 2u);
    EXPECT_EQ(c.error, GetParam().error);
    EXPECT_EQ(c.errorLine, 2);
}

// The first three cases have fewer than fourteen values. The binary line is short as well but is
// expected as not a number, so the kind of error depends on more than the count. Its length is
// given to keep the NUL bytes, and 1e999 is too large for a double.
INSTANTIATE_TEST_SUITE_P(
    CaseFile, MalformedCaseLine,
    ::testing::Values(BadLine{"TooFewValues", "A,1,2,3,4,5,6,7,8,9,10,11,12,13", engine::kCaseErrorShortRecord},
                      BadLine{"NameOnly", "nur ein Name", engine::kCaseErrorShortRecord},
                      BadLine{"EmptyLine", "", engine::kCaseErrorShortRecord},
                      BadLine{"TextForANumber", "A,1,2,drei,4,5,6,7,8,9,10,11,12,13,14,x", engine::kCaseErrorNotANumber},
                      BadLine{"NumberWithTrailingText", "A,1,2,3mm,4,5,6,7,8,9,10,11,12,13,14,x", engine::kCaseErrorNotANumber},
                      BadLine{"EmptyValue", "A,1,,3,4,5,6,7,8,9,10,11,12,13,14,x", engine::kCaseErrorNotANumber},
                      BadLine{"Binary", std::string("\x7f" "ELF\x02\x01\x01\0\0\0,1,2", 14), engine::kCaseErrorNotANumber},
                      BadLine{"Infinity", "A,1,2,3,4,5,6,7,8,9,10,11,12,13,1e999,x", engine::kCaseErrorNotANumber}),
    [](const ::testing::TestParamInfo<BadLine>& info) { return std::string(info.param.name); });

TEST(CaseFile, OnlyTheFirstBadLineIsReported)
{
    const std::string text = std::string("x\r\n") + kExampleLine + "A,b\r\n" + kExampleLine;
    const engine::CaseFileContents c = engine::ParseCaseText(text);
    EXPECT_EQ(c.records.size(), 2u);
    EXPECT_EQ(c.errorLine, 1);
}

TEST(CaseFile, MissingFileIsEmptyWithItsErrorNumber)
{
    TempDir dir;
    const engine::CaseFileContents c = engine::LoadCaseFile(dir.file("muni3"));
    EXPECT_TRUE(c.records.empty());
    EXPECT_EQ(c.error, engine::kCaseErrorFileMissing);
    EXPECT_EQ(c.errorLine, 0);
    EXPECT_EQ(engine::CaseErrorText(c.error, c.errorLine), "Fehler Nr. 53 ist in Zeile 0 aufgetreten.");
}

TEST(CaseFile, AFolderOrPipeIsRefusedWithoutBlocking)
{
    TempDir dir;
    fs::create_directory(dir.file("muni3"));
    EXPECT_EQ(engine::LoadCaseFile(dir.file("muni3")).error, engine::kCaseErrorFileAccess);
    // Opening a pipe for reading normally waits until someone opens it for writing. Nobody does
    // here, so a loader that simply opened it would hang the test.
    ASSERT_EQ(::mkfifo(dir.file("pipe").c_str(), 0600), 0);
    EXPECT_EQ(engine::LoadCaseFile(dir.file("pipe")).error, engine::kCaseErrorFileAccess);
}

TEST(CaseSave, FirstSaveWithoutAFileWritesOneLineAndNoBackup)
{
    TempDir dir;
    const engine::FileStatus st = engine::AppendCase(Example(), dir.file("muni3"), dir.file("muni3.bak"));
    ASSERT_TRUE(st.ok) << st.reason;
    EXPECT_EQ(Read(dir.file("muni3")), kExampleLine);
    EXPECT_FALSE(fs::exists(dir.file("muni3.bak")));
}

TEST(CaseSave, KeepsEveryExistingByteAndAppendsTheNewLine)
{
    TempDir dir;
    // A malformed line, LF line ends and no line end at the close: all of it
    // belongs to the user and stays as it is.
    const std::string before = "alt,1,2\nB,1,2,3,4,5,6,7,8,9,10,11,12,13,14,x";
    Write(dir.file("muni3"), before);
    ASSERT_TRUE(engine::AppendCase(Example(), dir.file("muni3"), dir.file("muni3.bak")).ok);
    // A line end is put in first because the old text had none; otherwise the new case would run
    // on in the remark of record B.
    EXPECT_EQ(Read(dir.file("muni3")), before + "\r\n" + kExampleLine);
    EXPECT_EQ(Read(dir.file("muni3.bak")), before);
    // The same case again is one more line.
    ASSERT_TRUE(engine::AppendCase(Example(), dir.file("muni3"), dir.file("muni3.bak")).ok);
    // This time the file already ends with a line break, so none is added, and equal cases are not
    // merged.
    EXPECT_EQ(Read(dir.file("muni3")), before + "\r\n" + kExampleLine + kExampleLine);
    // The backup is the file as it was just before this save, so it holds one example line where
    // the file now holds two.
    EXPECT_EQ(Read(dir.file("muni3.bak")), before + "\r\n" + kExampleLine);
}

} // namespace

namespace engine {
// GoogleTest finds this function by the namespace of its argument, so it has to stand in engine
// and not in the unnamed namespace.
void PrintTo(SaveStep step, std::ostream* os)
{
    // The step's numeric value is the index, so the names must keep the order of the enumerators,
    // and a new step needs an entry here.
    static const char* const names[] = {"CreateTemp", "WriteTemp", "Backup", "Rename", "PlainWrite"};
    *os << names[static_cast<int>(step)];
}
} // namespace engine

namespace {

class CaseSaveFault : public ::testing::TestWithParam<engine::SaveStep> {};

TEST_P(CaseSaveFault, LeavesTheFileAndItsBackupAsTheyWere)
{
    TempDir dir;
    Write(dir.file("muni3"), kExampleLine);
    Write(dir.file("muni3.bak"), "older\r\n");
    // Both files exist beforehand with different contents, so a backup replaced too early would
    // show up as the example line instead of "older".
    engine::InjectSaveFault(GetParam(), ENOSPC);
    const engine::FileStatus st = engine::AppendCase(Example(), dir.file("muni3"), dir.file("muni3.bak"));
    // The fault is global to the process and has to be cleared, or saves in later tests would fail
    // too.
    engine::ClearSaveFault();
    EXPECT_FALSE(st.ok);
    EXPECT_EQ(st.error, ENOSPC);
    EXPECT_FALSE(st.reason.empty());
    EXPECT_EQ(Read(dir.file("muni3")), kExampleLine);
    EXPECT_EQ(Read(dir.file("muni3.bak")), "older\r\n");
}

// The backup step is not among these values, because a save whose backup fails still succeeds; the
// next test shows that.
INSTANTIATE_TEST_SUITE_P(CaseSave, CaseSaveFault,
                         ::testing::Values(engine::SaveStep::WriteTemp, engine::SaveStep::Rename),
                         [](const ::testing::TestParamInfo<engine::SaveStep>& info) {
                             // The names returned here become part of the test names and must
                             // differ, so two steps that both fell to the default could not be
                             // used together.
                             switch (info.param) {
                             case engine::SaveStep::WriteTemp: return std::string("WriteTemp");
                             case engine::SaveStep::Backup: return std::string("Backup");
                             case engine::SaveStep::Rename: return std::string("Rename");
                             default: return std::string("Other");
                             }
                         });

// A backup that cannot be replaced no longer refuses the case: it is saved
// and the status says which backup was not kept.
TEST(CaseSave, ABackupThatCannotBeMadeDoesNotStopTheSave)
{
    TempDir dir;
    Write(dir.file("muni3"), kExampleLine);
    fs::create_directory(dir.file("muni3.bak"));
    // A file inside keeps the folder from being replaced or removed as an empty one, so making the
    // backup is bound to fail.
    Write(dir.file("muni3.bak") + "/inside", "x");
    const engine::FileStatus st = engine::AppendCase(Example(), dir.file("muni3"), dir.file("muni3.bak"));
    EXPECT_TRUE(st.ok);
    EXPECT_TRUE(st.backupFailed);
    EXPECT_EQ(st.backupPath, dir.file("muni3.bak"));
    // The new line is there although the backup failed; a caller that looks only at ok would miss
    // that, so backupFailed has to be checked separately.
    EXPECT_EQ(Read(dir.file("muni3")), std::string(kExampleLine) + engine::CaseLine(Example()));
    EXPECT_TRUE(fs::is_directory(dir.file("muni3.bak")));
}

TEST(CaseSave, AFileThatCannotBeReadIsNeverReplaced)
{
    TempDir dir;
    // A folder under the file's name cannot be read as text. The save must report that and not
    // treat it as a missing file, which would start a new one.
    fs::create_directory(dir.file("muni3"));
    const engine::FileStatus st = engine::AppendCase(Example(), dir.file("muni3"), dir.file("muni3.bak"));
    EXPECT_FALSE(st.ok);
    EXPECT_EQ(st.error, EISDIR);
    EXPECT_TRUE(fs::is_directory(dir.file("muni3")));
    EXPECT_FALSE(fs::exists(dir.file("muni3.bak")));

    Write(dir.file("locked"), kExampleLine);
    // The file can now be written but not read. A save that took it for empty would lose the cases
    // it holds.
    fs::permissions(dir.file("locked"), fs::perms::owner_write, fs::perm_options::replace);
    // The superuser may read the file whatever its permissions, so the save runs without those
    // rights. The result comes back as a number: 0 for the expected refusal, 1 for anything else,
    // 99 if the rights could not be dropped.
    const int rc = testsupport::RunUnprivileged([&] {
        const engine::FileStatus s = engine::AppendCase(Example(), dir.file("locked"), dir.file("locked.bak"));
        return !s.ok && s.error == EACCES ? 0 : 1;
    });
    if (rc == 99)
        GTEST_SKIP() << "cannot drop the superuser's rights here";
    EXPECT_EQ(rc, 0);
    // Reading is allowed again first, since the comparison below has to open the file itself.
    fs::permissions(dir.file("locked"), fs::perms::owner_all, fs::perm_options::replace);
    EXPECT_EQ(Read(dir.file("locked")), kExampleLine);
}

} // namespace
