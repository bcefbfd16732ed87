// SPDX-License-Identifier: GPL-3.0-or-later
// --version of both programs, and the manual pages the build writes.
#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "cli/optiontable.h"
#include "engine/casefile.h"
#include "engine/files.h"
#include "engine/logfile.h"
#include "engine/windsettings.h"
#include "run_table.h"

namespace {

using clitest::ReadFile;

// A status of -1 means there was no exit code: the shell could not be started or the command did
// not end normally. No expected status equals it, so such a run fails the tests.
struct Outcome {
    int status = -1;
    std::string out;
};

// stdout of a command line; stderr is dropped.
Outcome Capture(const std::string& command) {
    Outcome r;
    // popen hands the line to the shell, so paths in the command have to be quoted by the caller.
    FILE* p = ::popen((command + " 2>/dev/null").c_str(), "r");
    if (!p) return r;
    char buf[4096];
    // The output is read to its end before pclose, so a long help text cannot fill the pipe and
    // leave the program waiting. Appending by count keeps NUL bytes as well.
    for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, p)) > 0;) r.out.append(buf, n);
    // pclose returns a wait status, not the exit code; WEXITSTATUS has a meaning only after
    // WIFEXITED.
    const int w = ::pclose(p);
    r.status = WIFEXITED(w) ? WEXITSTATUS(w) : -1;
    return r;
}

// Inside single quotes the shell leaves blanks and dollar signs alone. The path itself must not
// contain a single quote.
std::string Quoted(const std::string& path) { return "'" + path + "'"; }

// The version macro is a string literal joined in at compile time. Both programs are compared with
// this text byte for byte, so any change of wording has to be made here too.
const std::string kVersionText =
    "Ballisto 2 " BALLISTO_PROJECT_VERSION "\n"
    "License GPL-3.0-or-later: GNU General Public License, version 3 or later "
    "<https://www.gnu.org/licenses/gpl-3.0.html>\n"
    "This is free software: you are free to change and redistribute it.\n"
    "There is NO WARRANTY, to the extent permitted by law.\n";

TEST(Version, TableToolPrintsVersionAndLicence) {
    // --version wins wherever it stands: alone, after a complete load, and before a weight of 0.
    for (const char* args : {"--version", "--weight 150 --velocity 800 --bc 0.4 --version",
                             "--version --weight 0"}) {
        const Outcome r = Capture(Quoted(BALLISTO_TABLE_EXE) + " " + args);
        EXPECT_EQ(r.status, 0) << args;
        EXPECT_EQ(r.out, kVersionText) << args;
    }
}

TEST(Version, ProgramPrintsItWithoutADisplay) {
    // env -u takes the variables away from the child only, so the program finds neither a display
    // nor a chosen Qt platform and must answer before it needs one.
    const Outcome r = Capture("env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM " + Quoted(BALLISTO_EXE) +
                          " --version");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, kVersionText);
}

// The page as a reader sees it: fonts dropped, escapes turned back into
// characters, every run of white space one blank.
std::string PlainText(const std::string& roff) {
    std::string t;
    // Each branch moves i by the length of its escape less one, because the loop adds the last
    // step. For \fB that is 2, for \(de it is 3.
    for (std::size_t i = 0; i < roff.size(); ++i) {
        // compare cuts the range at the end of the text, so a short tail simply does not match.
        // The extra bound makes sure a font letter follows; without one the characters are copied
        // as they are.
        if (roff.compare(i, 2, "\\f") == 0 && i + 2 < roff.size()) {
            i += 2;
        } else if (roff.compare(i, 2, "\\-") == 0) {
            t += '-';
            ++i;
        } else if (roff.compare(i, 2, "\\&") == 0) {
            ++i;
        } else if (roff.compare(i, 2, "\\e") == 0) {
            t += '\\';
            ++i;
        } else if (roff.compare(i, 4, "\\(de") == 0) {
            t += "\xC2\xB0";
            i += 3;
        } else if (roff[i] == '\n' || roff[i] == ' ' || roff[i] == '\t') {
            // A blank is added only after a character that is not one: "a \n b" gives "a b".
            // Blanks at the start vanish, while one may remain at the end.
            if (!t.empty() && t.back() != ' ') t += ' ';
        } else {
            t += roff[i];
        }
    }
    return t;
}

struct HelpItem {
    std::string option; // "--weight"
    std::string text;   // its words, continuation lines included
};

// The option lines of --help: two blanks, the option, its text; deeper
// indented lines continue the text.
std::vector<HelpItem> HelpItems(const std::string& help) {
    std::vector<HelpItem> items;
    std::istringstream in(help);
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("  --", 0) == 0) {
            // The option ends at the first blank after the indent, and the rest, argument name
            // included, goes into the text with its leading blank. Option and text can therefore
            // be joined again without a separator.
            const std::size_t end = line.find(' ', 2);
            items.push_back({line.substr(2, end == std::string::npos ? std::string::npos : end - 2),
                             end == std::string::npos ? "" : line.substr(end)});
        } else if (!items.empty() && line.rfind("   ", 0) == 0) {
            items.back().text += " " + line;
        } else if (!line.empty() && line[0] != ' ') {
            // The empty item catches indented lines that follow a heading or paragraph, which
            // would otherwise be added to the option before it. A blank line alone does not end an
            // item.
            if (!items.empty()) items.push_back({"", ""}); // a paragraph ends an item
        }
    }
    // The empty catching items are dropped here, so callers see real options only.
    std::erase_if(items, [](const HelpItem& i) { return i.option.empty(); });
    return items;
}

TEST(Manual, TablePageHasEveryOptionOfHelpWithItsText) {
    const Outcome help = Capture(Quoted(BALLISTO_TABLE_EXE) + " --help");
    ASSERT_EQ(help.status, 0);
    const std::string roff = ReadFile(BALLISTO_TABLE_MANUAL);
    ASSERT_FALSE(roff.empty()) << BALLISTO_TABLE_MANUAL;
    const std::string page = PlainText(roff);

    const std::vector<HelpItem> items = HelpItems(help.out);
    // Without a lower bound a help text that no longer parses would give an empty list, and the
    // loop below would pass without checking anything.
    ASSERT_GE(items.size(), 20u) << help.out;
    for (const HelpItem& item : items) {
        std::string escaped;
        // The page writes each hyphen as \-, so --weight is looked for as \-\-weight.
        for (char c : item.option) escaped += c == '-' ? std::string("\\-") : std::string(1, c);
        // Each option is an entry of its own, in bold.
        EXPECT_NE(roff.find(".TP\n\\fB" + escaped + "\\fR"), std::string::npos) << item.option;
        // The help text goes through PlainText too, since its column padding and line breaks
        // differ from those of the page.
        EXPECT_NE(page.find(PlainText(item.option + item.text)), std::string::npos)
            << item.option << ": " << PlainText(item.text);
    }
    // Both kinds of option line that fill the option column to its end.
    EXPECT_NE(page.find("--decimal-separator .|, default: the one of the system locale"), std::string::npos);
    EXPECT_NE(page.find("--diameter-unit mm|zoll unit of --diameter"), std::string::npos);
    EXPECT_NE(roff.find("\"Ballisto 2 " BALLISTO_PROJECT_VERSION "\""), std::string::npos);
    for (const char* section : {".SH SYNOPSIS", ".SH OPTIONS", ".SH OUTPUT FORMATS", ".SH EXIT STATUS",
                                ".SH EXAMPLES"})
        EXPECT_NE(roff.find(section), std::string::npos) << section;
}

// --help and the page are made from the option table: each of its options,
// and nothing else, under its heading.
TEST(Manual, HelpAndPageHaveEveryOptionOfTheTable) {
    const Outcome help = Capture(Quoted(BALLISTO_TABLE_EXE) + " --help");
    ASSERT_EQ(help.status, 0);
    const std::string roff = ReadFile(BALLISTO_TABLE_MANUAL);
    ASSERT_FALSE(roff.empty()) << BALLISTO_TABLE_MANUAL;
    for (const cli::OptionRow& row : cli::OptionTable()) {
        const std::string option = std::string("--") + row.name;
        // An option without an argument has an empty string in arg, not a null pointer, because
        // the first character is read unchecked. The leading line break ties the match to the
        // start of a line.
        const std::string line = "\n  " + option + (*row.arg ? std::string(" ") + row.arg : "");
        const std::size_t at = help.out.find(line);
        ASSERT_NE(at, std::string::npos) << option;
        // The character after the match must end the word, or a name that is only the beginning of
        // a longer one would pass.
        const char after = help.out[at + line.size()];
        EXPECT_TRUE(after == ' ' || after == '\n') << option;
        std::string escaped;
        for (char c : option) escaped += c == '-' ? std::string("\\-") : std::string(1, c);
        EXPECT_NE(roff.find(".TP\n\\fB" + escaped + "\\fR"), std::string::npos) << option;
        // Under the heading of its group: the last line above it that stands at the margin.
        const std::string title = cli::GroupTitle(row.group);
        // The match begins at the line break before the option, so this cut holds only the
        // complete lines above it.
        std::istringstream above(help.out.substr(0, at));
        std::string heading;
        for (std::string l; std::getline(above, l);) {
            // Each heading replaces the one before, so the nearest above the option is left.
            // Option lines are indented and cannot be mistaken for one.
            if (!l.empty() && l[0] != ' ' && l.back() == ':') heading = l;
        }
        EXPECT_EQ(heading, title) << option;
        // The title carries its colon in the help but not in the page, so the last character is
        // cut off.
        EXPECT_NE(roff.find(".SS " + title.substr(0, title.size() - 1) + "\n"), std::string::npos) << title;
    }
    // This is the other direction: an option printed by the help but absent from the table is
    // found here. FindOption is given the name without its two hyphens.
    for (const HelpItem& item : HelpItems(help.out))
        EXPECT_NE(cli::FindOption(item.option.substr(2)), nullptr) << item.option << " is not in the table";
    // The long-range options hold for every point-mass model.
    EXPECT_EQ(help.out.find("g1 and g7 only"), std::string::npos);
    EXPECT_NE(help.out.find("\nLong range (g1, g7 and custom):\n"), std::string::npos);
    // How the heights on an incline are meant.
    const std::string incline = "the heights are taken in the vertical plane through the target and shown "
                                "perpendicular to the line of sight";
    EXPECT_NE(PlainText(help.out).find(incline), std::string::npos);
    EXPECT_NE(PlainText(roff).find(incline), std::string::npos);
}

TEST(Manual, ProgramPageNamesItsFiles) {
    const std::string roff = ReadFile(BALLISTO_MANUAL);
    ASSERT_FALSE(roff.empty()) << BALLISTO_MANUAL;
    EXPECT_NE(roff.find("\"Ballisto 2 " BALLISTO_PROJECT_VERSION "\""), std::string::npos);
    // The names come from the engine's own constants, so a renamed file fails here until the
    // manual page names it as well.
    for (const char* file : {engine::kSetupFileName, engine::kLogFileName, engine::kLogBackupName,
                             engine::kCaseFileName, engine::kCaseBackupName, engine::kWindFileName})
        EXPECT_NE(roff.find(std::string(".TP\n.I ") + file + "\n"), std::string::npos) << file;
}

} // namespace
