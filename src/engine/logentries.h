// SPDX-License-Identifier: GPL-3.0-or-later
// The reloading log as a list to pick a load from (the wind window's "From
// log..."): its entries newest first, and what one hands over, converted as
// the log's take-over into the main window converts it. Read only: the log
// is never written here.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct LogEntry {
    int line = 0;                    // in the file, 1 = the header
    std::vector<std::string> cells;  // UTF-8, at most 20
    std::string date, name, weightGrains, velocityMs, coefficient;  // as the log holds them
};

// The entries of the log's bytes (Windows-1252): the header and empty rows
// left out, the last line of the file (the newest entry) first.
std::vector<LogEntry> LogEntriesNewestFirst(std::string_view bytes);

// Whether the entry's date, name, weight, velocity or coefficient holds
// `search` (UTF-8), letters of either case alike; an empty search holds all.
bool LogEntryMatches(const LogEntry& e, std::string_view search);

// What an entry fills into the wind window: weight in grains, V0 in m/s,
// the diameter in mm (inch in English) and the coefficient as the texts the
// take-over writes; no value for an empty or unreadable cell.
struct LogLoad {
    std::optional<std::string> weightGrains, velocityMs, diameter;
    double coefficient = 0;
};
LogLoad LogLoadOf(const LogEntry& e, bool english, char decimalSeparator);

} // namespace engine
