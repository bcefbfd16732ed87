// SPDX-License-Identifier: GPL-3.0-or-later
// The case file "muni3": one cartridge case per line, written by the
// case-data editor and shown by the case drawing window.
//
//   name,v1,v2,...,v14,remark          (Windows-1252, CR LF)
//
// v1 ... v14 are the profile values in hundredths of a millimetre (see
// casegeometry.h for their meaning), each written as a whole number without
// blanks. Commas in the name and the remark would split the line and are
// written as "."; TAB, CR, LF and the other control characters become blanks.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/savefile.h"

namespace engine {

inline constexpr const char* kCaseFileName = "muni3";
inline constexpr const char* kCaseBackupName = "muni3.bak";
inline constexpr int kCaseValueCount = 14;

// Error numbers of the "Fehler Nr. ..." message.
inline constexpr int kCaseErrorFileMissing = 53;   // no "muni3"
inline constexpr int kCaseErrorShortRecord = 62;   // a line ends before its 14 values
inline constexpr int kCaseErrorNotANumber = 13;    // text where a value belongs
inline constexpr int kCaseErrorFileAccess = 75;    // not a file, unreadable, too large

// A case file of this size holds far more cases than anyone records; a larger
// one is refused rather than read in part.
inline constexpr std::size_t kCaseFileMaxBytes = 16u << 20;

struct CaseRecord {
    std::string name;                         // UTF-8
    std::array<double, kCaseValueCount> dims{};
    std::string remark;                       // UTF-8
};

struct CaseFileContents {
    std::vector<CaseRecord> records;          // the good lines, in file order
    int error = 0;                            // 0, or the number of the first failure
    int errorLine = 0;                        // line of the first bad record (from 1); 0 for the file
};

// Reads the records of a file's text. A malformed line (too few values, text
// where a number belongs, an empty or binary line) is skipped; the first one
// is reported, and the lines after it are still read.
CaseFileContents ParseCaseText(std::string_view bytes);

// The file at `path`; a missing file gives no records and kCaseErrorFileMissing.
CaseFileContents LoadCaseFile(const std::string& path = kCaseFileName);

// The text as it is written into names and remarks: commas as ".", TAB, CR,
// LF and every other control character as blanks.
std::string CaseFieldText(std::string_view utf8);

// One record as its line, CR LF included, Windows-1252. Values are rounded
// to whole hundredths, so no decimal separator can appear in them.
std::string CaseLine(const CaseRecord& record);

// Appends one record to the case file. The lines already in the file are kept
// byte for byte; the new file replaces the old one by rename, and the old one
// becomes the backup. On failure both files are as they were and the status
// says why; an existing file that cannot be read is never overwritten.
FileStatus AppendCase(const CaseRecord& record, const std::string& path = kCaseFileName,
                      const std::string& backupPath = kCaseBackupName);

// "Fehler Nr. 62 ist in Zeile 3 aufgetreten."
std::string CaseErrorText(int error, int line);

} // namespace engine
