// SPDX-License-Identifier: GPL-3.0-or-later
// The reloading log "muni2": one entry per line, 20 cells separated by TABs,
// Windows-1252 with CR LF (LF or CR alone accepted on reading). The first
// line is the header row. The log window writes each cell followed by a TAB;
// the load-data dialog appends entries without the trailing TAB. Both forms
// read alike, and cells beyond the 20th are kept but not shown.
//
// Saving goes through SaveFile with the backup "muni2.bak"; so does an
// append, which writes the old bytes unchanged plus the new line, so that a
// failure never damages the log. Texts handed in and out are UTF-8.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/savefile.h"
#include "engine/state.h"

namespace engine {

inline constexpr const char* kLogFileName = "muni2";
inline constexpr const char* kLogBackupName = "muni2.bak";
inline constexpr int kLogColumnCount = 20;

struct LogColumn {
    const char* header;  // UTF-8
    bool numeric;        // typing "." gives ",", letters are refused
    int defaultWidth;    // twips, for a stored width of 0
};

const std::array<LogColumn, kLogColumnCount>& LogColumns();
bool IsNumericLogColumn(int col);

// The 20 headers joined by TABs: the first line of a log the load-data
// dialog creates (UTF-8).
std::string LogHeaderLine();

// --- reading ------------------------------------------------------------------

struct LogText {
    bool exists = false;   // there was a file (a missing one is no error)
    FileStatus status;     // failure: a file that exists but cannot be read
    std::string bytes;     // the whole file, Windows-1252, as read
};

// Reads the whole log; only regular files are read.
LogText ReadLog(const std::string& path = kLogFileName);

// The first 20 cells of a line, UTF-8; a line of fewer cells gives fewer.
std::vector<std::string> LogCells(std::string_view line);

// What a line holds beyond its 20th cell: the bytes after its 20th TAB.
std::string_view LogLineTail(std::string_view line);

// A line that holds nothing but TABs (an empty row).
bool IsBlankLogLine(std::string_view line);

// A cell as a number: "," and "." both read as the decimal separator, since
// the grid turns a typed "." into ","; text without a leading number gives 0.
double LogCellNumber(std::string_view cell);

// --- saving -------------------------------------------------------------------

// One row as the log window writes it: each of the 20 cells followed by a
// TAB, then `tail` (cells beyond the 20th the row had in the file), in
// Windows-1252; a character it cannot hold becomes "?".
std::string LogLineFromCells(const std::vector<std::string>& cellsUtf8, std::string_view tail = {});

// The new text of the log from the window's rows (Windows-1252 lines, row 0
// first): empty rows at the end are left out (row 0 always stays), and the
// lines that were added to the file after the window read `loaded` (the file
// is now `current`) follow the rows, so that an entry appended meanwhile
// survives the save.
std::string LogSaveText(const std::vector<std::string>& rowLines, std::string_view loaded,
                        std::string_view current);

// Writes the log with its backup.
FileStatus SaveLog(std::string_view bytes, const std::string& path = kLogFileName,
                   const std::string& backupPath = kLogBackupName);

// The text of "copy all" (UTF-8): the fixed header line, then each line of
// the file after a CR.
std::string CopyAllText(std::string_view fileBytes);

// --- take-over into the main window ----------------------------------------------

struct TakeOver {
    std::optional<std::string> mass;      // Text1 of the main window, by MassUnit
    std::optional<std::string> velocity;  // Text2, by VelocityUnit
    std::optional<std::string> diameter;  // Text5, by DiameterUnit
    double coefficient = 0;
    std::string description;              // a blank, then the name
};

// What a row hands to the main window; empty or non-numeric cells give 0.
TakeOver TakeOverTexts(const State& s, const std::vector<std::string>& cellsUtf8);

// --- the load-data dialog's entry --------------------------------------------------

enum class CrimpType { None, Kein, Factory, Taper, Roll };
enum class CrimpAmount { None, Leicht, Mittel, Stark };

// "kein", "Factory", "Taper" or "Roll", and unless "kein" " leicht",
// " mittel" or " stark"; empty when nothing is chosen.
std::string CrimpText(CrimpType type, CrimpAmount amount);

// The dialog's fields as typed (UTF-8).
struct LoadEntry {
    std::string date, name, pieces, caseMaker, bulletType, seatingDepth;
    std::string propellant, charge, primer, crimp, remark;
};

// The 20 fields joined by TABs, without a trailing TAB (UTF-8). Numbers take
// their field's value as LogCellNumber reads it (a pasted "," is the decimal
// mark a typed one becomes) and the main window's current values;
// a TAB, CR or LF in a text becomes a blank, so the entry stays one line.
std::string LoadRecord(const State& s, const LoadEntry& e);

// Appends one entry (UTF-8, without line end): the old bytes unchanged, then
// the entry and CR LF. A new or empty log starts with the header line; a file
// whose last line has no line end gets one first.
FileStatus AppendLogRecord(const std::string& recordUtf8, const std::string& path = kLogFileName,
                           const std::string& backupPath = kLogBackupName);

} // namespace engine
