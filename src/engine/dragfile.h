// SPDX-License-Identifier: GPL-3.0-or-later
// A drag curve of the user's from a text file: one "Mach,Cd" point a line
// (comma, TAB or blanks between, "." decimals), lines starting with "#" and
// empty lines skipped, one header line of words before the points skipped.
#pragma once

#include <string>
#include <vector>

#include "engine/dragtables.h"

namespace engine {

inline constexpr int kMaxDragFileLines = 10000;
inline constexpr int kMaxDragLineLength = 200;

struct DragFile {
    bool ok = false;
    std::vector<MachCd> points;  // at least two, Mach 0 to kMaxCurveMach strictly increasing by
                                 // kMinMachSpacing at least, Cd above 0 to kMaxCurveCd
    std::string name;            // the file's name without its folders
    // Why not: one line naming the file, the line and what is wrong, e.g.
    // "g7.txt, line 12: Mach 0.5 is not above the line before (0.55)".
    std::string error;
};

// Reads at most kMaxDragFileLines lines of at most kMaxDragLineLength bytes
// each; a longer file, a longer line or binary bytes are refused at once.
// The error is English, as the command line says it, or German for a
// German window (`german`).
DragFile ReadDragFile(const std::string& path, bool german = false);

// The same for a text already read; fileName names it in the messages.
DragFile ParseDragText(const std::string& text, const std::string& fileName, bool german = false);

} // namespace engine
