// SPDX-License-Identifier: GPL-3.0-or-later
// The program's text files. They are Windows-1252 with CR LF line ends, as the
// files of earlier versions are; reading also takes LF or CR alone, and short,
// long or garbled files never fail a read: what cannot be read keeps its default.
//
// "setup.bal" holds the units of the main window, the language and the grid
// column widths, one item per line, 41 lines:
//    1 "Version 09.01.2000 2.16"        2 "[Parameter]"        3 empty
//    4 MassUnit  5 DiameterUnit  6 VelocityUnit  7 FactorMode
//    8 IsEnglish: -1 English, 0 German, empty line when never switched
//    9 "[Spaltenbreiten Ladetabelle]"  10 empty
//   11-31 LogColumnWidths 0..19 and the spare value
//   32 "[Spaltenbreiten Schusstafel]"  33 empty
//   34-41 TableColumnWidths 0..7
// Numbers are written with a leading blank (a minus sign when negative) and a
// trailing blank; a value never set is an empty line.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/savefile.h"
#include "engine/state.h"

namespace engine {

inline constexpr const char* kSetupFileName = "setup.bal";
inline constexpr const char* kSetupVersion = "09.01.2000 2.16";
inline constexpr int kSetupLineCount = 41;
inline constexpr int kDefaultColumnWidth = 500;  // twips

// The values before the file is read: the four units, the IPSC divisor of MIP,
// log widths 0..19 and table widths 0..5 of 500 twips. The language, the
// spare log width and table widths 6 and 7 are left as they are.
void SetSetupDefaults(State& s);

// Takes the values from the text of a settings file (any line ends). A line
// that cannot be read as its item is skipped, so the value keeps what it held:
// a unit that is none of the known ones, a width that is not a number. An
// empty width line or language line means "never set".
void ApplySetupText(State& s, std::string_view fileBytes);

// Defaults, then the file. Returns false when there was no file to read.
bool LoadSetup(State& s, const std::string& path = kSetupFileName);

// The 41 lines as they are written, Windows-1252 with CR LF.
std::string SetupText(const State& s);

// Writes the settings; the old file stays untouched when this fails.
FileStatus SaveSetup(const State& s, const std::string& path = kSetupFileName);

// Reads a whole file (at most maxBytes of it); false when it cannot be opened
// or is no regular file. Never waits: a named pipe under the name is refused.
bool ReadFileBytes(const std::string& path, std::string& bytes,
                   std::size_t maxBytes = 1 << 20);

// Splits a file's text into lines at CR LF, LF or CR. The lines are views
// into `text`, so a temporary text is refused.
std::vector<std::string_view> SplitLines(std::string_view text);
std::vector<std::string_view> SplitLines(std::string&& text) = delete;

// Without the blanks and tabs at either end.
std::string_view TrimBlanks(std::string_view s);

// The text after the UTF-8 byte order mark that editors and spreadsheets on
// Windows write before it; the text itself where there is none.
std::string_view WithoutByteOrderMark(std::string_view text);

} // namespace engine
