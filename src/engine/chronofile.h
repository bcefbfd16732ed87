// SPDX-License-Identifier: GPL-3.0-or-later
// "chrono.bal": velocity strings kept by name, in the working directory.
//
// Windows-1252 text with CR LF (LF accepted on reading), a signature line,
// then one string a line, its items separated by TAB:
//    Ballisto 2 Chrono 1
//    <name> TAB <unit: m/s or ft/s> TAB <velocity> TAB <velocity> ...
// A name holds no TAB or line end (they become blanks). A line that cannot be
// read is skipped and its number reported; a file without the signature is
// not ours: all of it is skipped, and saving keeps it as "chrono.bak".
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/savefile.h"

namespace engine {

inline constexpr const char* kChronoFileName = "chrono.bal";
inline constexpr const char* kChronoBackupName = "chrono.bak";
inline constexpr const char* kChronoFileSignature = "Ballisto 2 Chrono 1";

struct ChronoString {
    std::string name;               // UTF-8
    bool feetPerSecond = false;     // the unit the velocities were typed in
    std::vector<double> velocities;
};

struct ChronoFile {
    std::vector<ChronoString> strings;
    bool damaged = false;           // something in the file was skipped
    bool notOurs = false;           // no signature: the whole file skipped
    std::vector<int> damagedLines;  // 1-based
};

ChronoFile ParseChronoFile(std::string_view bytes);
std::string ChronoFileText(const std::vector<ChronoString>& strings);

// No file, or no regular file: no strings and nothing damaged.
ChronoFile LoadChronoFile(const std::string& path = kChronoFileName);
// backupPath: where a file found damaged is kept before it is replaced.
FileStatus SaveChronoFile(const std::vector<ChronoString>& strings, const std::string& path = kChronoFileName,
                          const std::string& backupPath = {});

// The message a window shows for a damaged file (empty for a sound one).
std::string ChronoFileMessage(const ChronoFile& f, const std::string& path, bool english);

// False for a name with a character the file's code page cannot hold: it
// would come back as "?", and two such names as one.
bool ChronoNameFits(std::string_view name);

// Adds or replaces the string of that name (names compared exactly).
void PutChronoString(std::vector<ChronoString>& strings, const ChronoString& s);

} // namespace engine
