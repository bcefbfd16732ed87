// SPDX-License-Identifier: GPL-3.0-or-later
// ballisto-table --format pdf and --output: the pages read back with
// pdftotext hold every row as the table prints it, the headings on every
// table page and the dope card on the last; page counts, paper by locale,
// both languages, and failed writes that leave nothing behind.
#include <fcntl.h>
#include <pwd.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "../support/pdftext.h"
#include "run_table.h"

// POSIX leaves this declaration to the program. It has to stand outside the unnamed namespace,
// where it would declare a different variable.
extern char** environ;

namespace {

using clitest::ReadFile;
using clitest::With;

namespace fs = std::filesystem;

// Belongs to the RunTable below, which controls the child's environment and rights. Only ReadFile
// and With are taken from clitest, so its own Result and RunTable do not clash with these. A
// status of -1 means that the program did not end by a normal exit.
struct Result {
    int status = -1;
    std::string out, err;
};

// A scratch folder that lives as long as the object and is deleted with what it holds, also when
// an ASSERT leaves the test early.
class Folder {
public:
    Folder() {
        // The process id keeps test programs that run at the same time apart, the counter keeps
        // folders within one program apart. A folder left by an earlier process with the same id
        // is removed first.
        path_ = fs::temp_directory_path() / ("ballisto-pdf-" + std::to_string(::getpid()) + "-" + std::to_string(count_++));
        fs::remove_all(path_);
        fs::create_directories(path_);
        fs::permissions(path_, fs::perms::all); // an unprivileged run may write here
    }
    ~Folder() {
        // The overloads with an error_code do not throw on a file system error, which matters in a
        // destructor. The owner gets full rights back first, since entries cannot be deleted from
        // a folder without write permission.
        std::error_code ec;
        fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ec);
        fs::remove_all(path_, ec);
    }
    // Builds the path and creates nothing, so it can also name a file that must not exist.
    std::string file(const std::string& name) const { return (path_ / name).string(); }
    const fs::path& path() const { return path_; }
    // The order of a directory_iterator is unspecified; sorting makes the list comparable with a
    // written one. Subfolders are listed too, but not what is in them.
    std::vector<std::string> names() const {
        std::vector<std::string> n;
        for (const auto& e : fs::directory_iterator(path_)) n.push_back(e.path().filename().string());
        std::sort(n.begin(), n.end());
        return n;
    }

private:
    fs::path path_;
    static inline int count_ = 0;
};

struct RunOptions {
    std::string locale = "C";     // LC_ALL and LANG of the child
    bool noDisplay = false;       // no DISPLAY, WAYLAND_DISPLAY or QT_QPA_PLATFORM
    bool unprivileged = false;    // as "nobody" when run by the superuser
};

// Starts the program in a child process and returns its exit status and both streams. They go to
// files, so the parent can wait without reading; a full pipe would block the child. The folder io
// is separate from the test's own, so names() there shows nothing of this function.
Result RunTable(const std::vector<std::string>& args, const RunOptions& ro = {}) {
    Folder io;
    const std::string outPath = io.file("out"), errPath = io.file("err");
    std::vector<std::string> argStore{BALLISTO_TABLE_EXE};
    argStore.insert(argStore.end(), args.begin(), args.end());
    std::vector<std::string> envStore;
    for (char** e = environ; *e; ++e) {
        const std::string v = *e;
        // Locale variables of the caller are dropped, since a leftover LANGUAGE or LC_ entry would
        // make the result depend on the machine. The display variables go only on request.
        const bool locale = v.rfind("LC_", 0) == 0 || v.rfind("LANG=", 0) == 0 || v.rfind("LANGUAGE=", 0) == 0;
        const bool display = v.rfind("DISPLAY=", 0) == 0 || v.rfind("WAYLAND_DISPLAY=", 0) == 0 ||
                             v.rfind("QT_QPA_PLATFORM=", 0) == 0;
        if (!locale && !(ro.noDisplay && display)) envStore.push_back(v);
    }
    // LC_ALL outranks LANG and the other LC_ variables; both are set so that a program reading
    // either one sees the same locale.
    envStore.push_back("LC_ALL=" + ro.locale);
    envStore.push_back("LANG=" + ro.locale);
    const pid_t pid = ::fork();
    if (pid == 0) {
        // The files are opened before the rights are dropped; an open descriptor stays usable
        // afterwards.
        const int out = ::open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
        const int err = ::open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
        ::dup2(out, 1);
        ::dup2(err, 2);
        // The group must change before the user, because after setuid the process no longer has
        // the right to change its group. For an ordinary user the step is skipped. Exit status 125
        // marks a failure here and 127 a program that could not be started, so neither looks like
        // a status the tests expect.
        if (ro.unprivileged && ::geteuid() == 0) {
            const passwd* nobody = ::getpwnam("nobody");
            if (!nobody || ::setgid(nobody->pw_gid) != 0 || ::setuid(nobody->pw_uid) != 0) ::_exit(125);
        }
        // execve wants arrays of char pointers that end in a null pointer. They point into
        // argStore and envStore, which must stay unchanged until the call.
        std::vector<char*> argv, envp;
        for (std::string& a : argStore) argv.push_back(a.data());
        argv.push_back(nullptr);
        for (std::string& e : envStore) envp.push_back(e.data());
        envp.push_back(nullptr);
        ::execve(argv[0], argv.data(), envp.data());
        ::_exit(127);
    }
    Result r;
    int wstatus = 0;
    // A child that was ended by a signal has no exit status and is reported as -1, as are a failed
    // fork and a failed wait.
    if (pid > 0 && ::waitpid(pid, &wstatus, 0) == pid) r.status = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : -1;
    r.out = ReadFile(outPath);
    r.err = ReadFile(errPath);
    return r;
}

// The load shared by these tests. Its sight height of 3.81 cm is 1.5 inch, which English cases
// pass again as 1.5 because the number is then read in inches. The description holds a space and
// must stay one argument.
std::vector<std::string> Load() {
    return {"--weight", "150", "--velocity", "853.45", "--bc", "0.4", "--sight-height", "3.81", "--diameter", "7.82",
            "--description", "308 Match"};
}

// Returns the cells of each line. The tsv output has no heading line, so rows[0] is the first
// range and not a title.
std::vector<std::vector<std::string>> TsvRows(const std::string& tsv) {
    std::vector<std::vector<std::string>> rows;
    std::istringstream in(tsv);
    std::string line;
    while (std::getline(in, line)) {
        std::vector<std::string> cells;
        std::size_t pos = 0;
        // Runs until no tab is left and then keeps the rest, even if it is empty: "5\t" gives "5"
        // and "". The positions of the cells therefore stay true in rows with empty ones.
        for (;;) {
            const std::size_t tab = line.find('\t', pos);
            cells.push_back(line.substr(pos, tab == std::string::npos ? std::string::npos : tab - pos));
            if (tab == std::string::npos) break;
            pos = tab + 1;
        }
        rows.push_back(cells);
    }
    return rows;
}

// The newline keeps the last line of a page from running into the first line of the next.
std::string Joined(const std::vector<std::string>& pages) {
    std::string t;
    for (const std::string& p : pages) t += p + "\n";
    return t;
}

struct LangCase {
    const char* name;
    std::vector<std::string> args;
    const char* separator;
    const char* heading;     // a word of the headings
    const char* pageWord;    // "Seite" / "page"
    const char* dopeWord;
};

void PrintTo(const LangCase& c, std::ostream* os) { *os << c.name; }

class PdfPages : public ::testing::TestWithParam<LangCase> {};

// Every row of the table is a line of the PDF's text with the cells the tsv
// format prints, the headings stand on every table page, the footer counts
// the pages, and the last page is the dope card.
TEST_P(PdfPages, EveryRowAsTheTablePrintsItWithTheHeadingsOnEveryPage) {
    const LangCase& c = GetParam();
    Folder f;
    // Both formats get the same options, so the tsv output can serve as the expected content of
    // the PDF.
    const std::vector<std::string> options =
        With(With(Load(), c.args), {"--end", "1000", "--step", "1", "--wind", "4", "--corrections", "mil",
                                    "--decimal-separator", c.separator});
    const Result pdf = RunTable(With(options, {"--format", "pdf", "--output", f.file("card.pdf")}));
    ASSERT_EQ(pdf.status, 0) << pdf.err;
    // The pages go to the file; nothing may be printed beside them.
    EXPECT_EQ(pdf.out, "");
    EXPECT_EQ(pdf.err, "");
    const Result tsv = RunTable(With(options, {"--format", "tsv"}));
    ASSERT_EQ(tsv.status, 0);
    const auto rows = TsvRows(tsv.out);
    // 0 to 1000 m in steps of 1 m, both ends included.
    ASSERT_EQ(rows.size(), 1001u);

    const std::vector<std::string> pages = pdfsupport::Pages(f.file("card.pdf"));
    // 1001 rows of 8 pt lines: 54 on the first page under the inputs, 65 on
    // each further one (16 pages), the picture under the last 37 rows, and
    // the card.
    ASSERT_EQ(pages.size(), 17u);
    // The sum behind 17: 54 + 14 × 65 = 964 rows fill fifteen pages, the other 37 rows take the
    // sixteenth, and the card follows. The number the file itself declares must agree with the
    // pages read back.
    EXPECT_EQ(pdfsupport::Info(f.file("card.pdf"), "Pages"), "17");
    const std::vector<std::string> lines = pdfsupport::WordLines(Joined(pages));
    const std::set<std::string> lineSet(lines.begin(), lines.end());
    for (const auto& row : rows) {
        // Rows are compared by their words, because the spacing between columns is not kept as
        // tabs in the text of a page. EXPECT lets the loop go on and list each missing row.
        EXPECT_TRUE(lineSet.count(pdfsupport::RowWords(row))) << "row not in the PDF: " << pdfsupport::RowWords(row);
    }
    // Stops before the last page, which is the card. The footer counts from 1 and includes the
    // card in the total: the third page says "Seite 3 von 17".
    for (std::size_t p = 0; p + 1 < pages.size(); ++p) {
        EXPECT_NE(pages[p].find(c.heading), std::string::npos) << "page " << p + 1;
        EXPECT_NE(pages[p].find(std::string(c.pageWord) + " " + std::to_string(p + 1) +
                                (std::string(c.pageWord) == "Seite" ? " von 17" : " of 17")),
                  std::string::npos)
            << "page " << p + 1;
    }
    EXPECT_NE(pages.back().find(c.dopeWord), std::string::npos);
    EXPECT_EQ(pages.back().find(c.heading), std::string::npos);  // the card has its own headings
}

// The separator is part of the case, so the cells are searched once with commas and once with
// points. The heading is a word of the table that must not occur on the card, as the test checks
// its absence there.
INSTANTIATE_TEST_SUITE_P(Languages, PdfPages, ::testing::Values(
    LangCase{"GermanComma", {}, ",", "Höhenkorr.", "Seite", "Dope-Karte"},
    LangCase{"English", {"--lang", "en", "--sight-height", "1.5"}, ".", "windage", "page", "Dope card"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Pdf, AShortTableIsTwoPagesAndTheDopeCardRowsAreTheTablesCorrections) {
    Folder f;
    const std::vector<std::string> options = With(Load(), {"--end", "600", "--step", "50", "--corrections", "moa",
                                                           "--decimal-separator", ","});
    ASSERT_EQ(RunTable(With(options, {"--format", "pdf", "--output", f.file("short.pdf")})).status, 0);
    const std::vector<std::string> pages = pdfsupport::Pages(f.file("short.pdf"));
    ASSERT_EQ(pages.size(), 2u);
    // The child runs in the C locale here, and the paper is then A4.
    EXPECT_EQ(pdfsupport::Info(f.file("short.pdf"), "Page size"), "595 x 842 pts (A4)");
    // The inputs are the report's lines.
    EXPECT_NE(pages[0].find("308 Match"), std::string::npos);
    EXPECT_NE(pages[0].find("Fleckschußentfernung:"), std::string::npos);
    EXPECT_NE(pages[0].find("Korrektur in MOA, Schritt 50 m"), std::string::npos);

    // The card: 100 to 600 m in 50 m, the elevation as the table's column,
    // the windage as tables with 2, 4 and 6 m/s from 3 o'clock give it.
    const auto table = TsvRows(RunTable(With(options, {"--format", "tsv"})).out);
    // Indexed by wind, then row, then cell. The three tables are printed with a wind of 2, 4 and 6
    // m/s, so the card's windage is checked against the program's own tables and not against
    // written numbers.
    std::vector<std::vector<std::vector<std::string>>> winds;
    for (const char* w : {"2", "4", "6"})
        winds.push_back(TsvRows(RunTable(With(options, {"--format", "tsv", "--wind", w, "--wind-from", "3"})).out));
    const std::vector<std::string> card = pdfsupport::WordLines(pages[1]);
    const std::set<std::string> cardLines(card.begin(), card.end());
    EXPECT_TRUE(cardLines.count("Fleckschuss 100 m · Korrektur in MOA"));
    EXPECT_TRUE(cardLines.count("Entf. (m) Höhe (MOA) 2 m/s 4 m/s 6 m/s"));
    for (int range = 100; range <= 600; range += 50) {
        // The table starts at 0 m with a step of 50 m, so the range of 100 m is row 2 and 600 m is
        // row 12.
        const std::size_t i = static_cast<std::size_t>(range / 50);
        // Cell 8 is the elevation correction. The windage correction is cell 10 and is read from
        // the tables printed with wind.
        const std::string elevation = table[i][8];
        std::string line = std::to_string(range) + " " + elevation;
        for (const auto& w : winds) line += " " + w[i][10];
        // A line of the card has five words: the range without decimals, the elevation and the
        // three windages, separated by single spaces.
        EXPECT_TRUE(cardLines.count(line)) << line;
    }
}

// The card's rows: the lines of the last page that start with a range.
std::vector<std::vector<std::string>> CardRows(const std::string& pdf) {
    std::vector<std::vector<std::string>> rows;
    const std::vector<std::string> pages = pdfsupport::Pages(pdf);
    if (pages.empty()) return rows;
    for (const std::string& line : pdfsupport::WordLines(pages.back())) {
        const std::vector<std::string> w = pdfsupport::Words(line);
        // Five words with a digit at the front tell the rows from the title and the headings. The
        // cast is needed because isdigit is undefined for negative values, and bytes of "ö" or "·"
        // can be negative as plain char.
        if (w.size() == 5 && !w[0].empty() && std::isdigit(static_cast<unsigned char>(w[0][0]))) rows.push_back(w);
    }
    return rows;
}

TEST(Pdf, WindZonesGiveWayToTheFullValueWindsOfTheCard) {
    Folder f;
    // The table's step is 10 m here, but the card still goes in 50 m. The calm run has no wind at
    // all, so its card shows the standard winds alone.
    const auto options = With(Load(), {"--model", "g7", "--bc", "0.25", "--end", "600", "--step", "10",
                                       "--corrections", "mil"});
    ASSERT_EQ(RunTable(With(options, {"--format", "pdf", "--output", f.file("calm.pdf")})).status, 0);
    const Result zoned = RunTable(With(options, {"--wind-zone", "200:8:9", "--wind-zone", "600:3:12", "--format",
                                                 "pdf", "--output", f.file("zones.pdf")}));
    ASSERT_EQ(zoned.status, 0) << zoned.err;
    const auto calm = CardRows(f.file("calm.pdf"));
    const auto zones = CardRows(f.file("zones.pdf"));
    ASSERT_EQ(calm.size(), 11u);  // 100 .. 600 m in 50 m
    ASSERT_EQ(zones.size(), calm.size());
    for (std::size_t i = 0; i < calm.size(); ++i) {
        EXPECT_EQ(zones[i][0], calm[i][0]);
        // Cells 2 to 4 are the windages for the three standard winds and must not depend on the
        // zones. The elevation in cell 1 is not compared.
        for (std::size_t k = 2; k < 5; ++k) EXPECT_EQ(zones[i][k], calm[i][k]) << "range " << calm[i][0];
    }
    // The table itself does have the zones' drift.
    EXPECT_NE(pdfsupport::Pages(f.file("zones.pdf"))[0], pdfsupport::Pages(f.file("calm.pdf"))[0]);
}

TEST(Pdf, InYardsTheTableTheCardAndThePictureCountInYards) {
    Folder f;
    const auto options = With(Load(), {"--lang", "en", "--sight-height", "1.5", "--range-unit", "yd", "--model",
                                       "g7", "--bc", "0.25", "--end", "1000", "--step", "25", "--corrections", "moa"});
    const Result r = RunTable(With(options, {"--format", "pdf", "--output", f.file("yd.pdf")}));
    ASSERT_EQ(r.status, 0) << r.err;
    const auto pages = pdfsupport::Pages(f.file("yd.pdf"));
    ASSERT_GE(pages.size(), 2u);
    const std::string all = Joined(pages);
    EXPECT_NE(all.find("Corrections in MOA, step 25 yd"), std::string::npos);
    EXPECT_NE(all.find("range (yd)"), std::string::npos);
    const std::vector<std::string> lines = pdfsupport::WordLines(all);
    const std::set<std::string> lineSet(lines.begin(), lines.end());
    const auto rows = TsvRows(RunTable(With(options, {"--format", "tsv"})).out);
    // 0 to 1000 yd in steps of 25 yd makes 41 rows.
    ASSERT_EQ(rows.size(), 41u);
    for (const auto& row : rows) EXPECT_TRUE(lineSet.count(pdfsupport::RowWords(row))) << pdfsupport::RowWords(row);
    // The card from 100 to 1000 yd in 100 yd, its elevation the table's.
    const auto card = CardRows(f.file("yd.pdf"));
    ASSERT_EQ(card.size(), 10u);
    for (std::size_t i = 0; i < card.size(); ++i) {
        EXPECT_EQ(card[i][0], std::to_string(100 * (i + 1)));
        // Four table steps of 25 yd make one card step of 100 yd, so card row 0 belongs to table
        // row 4 and row 9 to table row 40. The elevation is counted from the end of the row, as
        // the last cell but one.
        EXPECT_EQ(card[i][1], rows[4 * (i + 1)][rows[0].size() - 2]) << card[i][0] << " yd";
    }
    // With English units the card's winds are 5, 10 and 15 mph in place of 2, 4 and 6 m/s.
    EXPECT_TRUE(lineSet.count("Range (yd) Elev. (MOA) 5 mph 10 mph 15 mph"));
}

// The locale is set for the child through LC_ALL and LANG, and its region decides on Letter, which
// is 8.5 by 11 inch or 612 by 792 points.
TEST(Pdf, LetterWhereTheLocaleMeasuresInInches) {
    Folder f;
    RunOptions us;
    us.locale = "en_US.UTF-8";
    ASSERT_EQ(RunTable(With(Load(), {"--lang", "en", "--format", "pdf", "--output", f.file("us.pdf")}), us).status, 0);
    EXPECT_EQ(pdfsupport::Info(f.file("us.pdf"), "Page size"), "612 x 792 pts (letter)");
}

TEST(Pdf, WrittenWithoutADisplayAndTheTextFormatsNeedNoneEither) {
    Folder f;
    RunOptions bare;
    // Removes QT_QPA_PLATFORM as well, so the caller cannot help the program with a platform
    // chosen from outside.
    bare.noDisplay = true;
    const Result pdf = RunTable(With(Load(), {"--format", "pdf", "--output", f.file("a.pdf")}), bare);
    EXPECT_EQ(pdf.status, 0) << pdf.err;
    // By the page sizes above, 54 of the 101 rows fit on the first page and the other 47 on the
    // second.
    EXPECT_EQ(pdfsupport::Pages(f.file("a.pdf")).size(), 3u);  // 101 rows on two pages, the card
    const Result report = RunTable(Load(), bare);
    EXPECT_EQ(report.status, 0);
    EXPECT_NE(report.out.find("Schuss - Tabelle für 308 Match"), std::string::npos);
}

TEST(Output, EveryTextFormatWritesToTheFileWhatItPrintsAndLeavesStdoutEmpty) {
    Folder f;
    for (const char* format : {"report", "tsv", "csv", "json"}) {
        const auto options = With(Load(), {"--format", format, "--wind", "3"});
        // The printed run is the reference for the written one, so the output must not change from
        // run to run, for instance by a time of day.
        const Result printed = RunTable(options);
        ASSERT_EQ(printed.status, 0);
        const Result written = RunTable(With(options, {"--output", f.file(std::string("t.") + format)}));
        ASSERT_EQ(written.status, 0) << written.err;
        EXPECT_EQ(written.out, "");
        EXPECT_EQ(ReadFile(f.file(std::string("t.") + format)), printed.out) << format;
    }
    // Besides the four results nothing may remain, such as a temporary file from writing. The
    // expected names are in sorted order, as names() returns them.
    EXPECT_EQ(f.names(), (std::vector<std::string>{"t.csv", "t.json", "t.report", "t.tsv"}));
}

TEST(Output, PdfNeedsAFileAndAnEmptyNameIsRefused) {
    const Result noFile = RunTable(With(Load(), {"--format", "pdf"}));
    // Status 2 stands for a command line that is refused. A file that cannot be written, as in the
    // next test, gives status 1.
    EXPECT_EQ(noFile.status, 2);
    EXPECT_EQ(noFile.out, "");
    EXPECT_EQ(noFile.err, "ballisto-table: --format pdf: needs --output FILE (the pages are not written to the terminal)\n");
    // The empty string is passed as an argument of its own, so the option has a value and the
    // message differs from the one for a missing value.
    const Result empty = RunTable(With(Load(), {"--output", ""}));
    EXPECT_EQ(empty.status, 2);
    EXPECT_EQ(empty.err, "ballisto-table: --output: needs a file name\n");
}

TEST(Output, AFolderThatCannotBeWrittenIsSaidAndLeavesNothingBehind) {
    Folder f;
    const std::string missing = f.file("no such folder/card.pdf");
    const Result r = RunTable(With(Load(), {"--format", "pdf", "--output", missing}));
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "ballisto-table: " + missing + " could not be written: No such file or directory\n");
    // The program must not create the missing folder on its own either.
    EXPECT_TRUE(f.names().empty());

    // A read-only folder; permissions do not bind the superuser, so the run
    // drops its rights.
    fs::create_directory(f.path() / "ro");
    // Replaces the folder's mode with read and enter for everybody and write for nobody. The
    // folder around it is open to all, so the unprivileged child can still reach this one.
    fs::permissions(f.path() / "ro", fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                         fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
    RunOptions nobody;
    nobody.unprivileged = true;
    // One paged and one text format, because both have to report the failure in the same words.
    for (const char* format : {"pdf", "csv"}) {
        const std::string target = f.file("ro/card." + std::string(format));
        const Result ro = RunTable(With(Load(), {"--format", format, "--output", target}), nobody);
        EXPECT_EQ(ro.status, 1) << ro.err;
        EXPECT_EQ(ro.err, "ballisto-table: " + target + " could not be written: Permission denied\n");
        // Neither the target nor a partly written file may be left in the folder.
        EXPECT_TRUE(fs::is_empty(f.path() / "ro"));
    }
}

TEST(Pdf, TheHitColumnIsOnTheCardWhenATargetIsSet) {
    Folder f;
    // A target is accepted with the point-mass models only, hence --model g1. The spreads of
    // velocity and wind and the precision lower the chance of a hit with distance.
    const std::vector<std::string> options =
        With(Load(), {"--model", "g1", "--end", "800", "--step", "100", "--corrections", "moa", "--target", "50x50",
                      "--sd-velocity", "10", "--sd-wind", "1", "--precision-moa", "0.5"});
    ASSERT_EQ(RunTable(With(options, {"--format", "pdf", "--output", f.file("hit.pdf")})).status, 0);
    const auto rows = TsvRows(RunTable(With(options, {"--format", "tsv"})).out);
    ASSERT_EQ(rows.size(), 9u);
    const std::vector<std::string> pages = pdfsupport::Pages(f.file("hit.pdf"));
    // front() below needs at least one page.
    ASSERT_FALSE(pages.empty());
    // The heading as the text gives it back: "ff" may come as its ligature.
    EXPECT_TRUE(pages.front().find("Treffer") != std::string::npos ||
                pages.front().find("Tre\xEF\xAC\x80" "er") != std::string::npos);
    const std::vector<std::string> lines = pdfsupport::WordLines(Joined(pages));
    const std::set<std::string> lineSet(lines.begin(), lines.end());
    // Each row with its hit cell last, as the table prints it.
    for (const auto& row : rows)
        EXPECT_TRUE(lineSet.count(pdfsupport::RowWords(row))) << "row not in the PDF: " << pdfsupport::RowWords(row);
    // The hit cell of the 800 m row must be less than certain; a column filled with 100.0 would
    // otherwise pass the comparison with the PDF.
    EXPECT_NE(rows.back().back(), "100.0");
}

} // namespace
