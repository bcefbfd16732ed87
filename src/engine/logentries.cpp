// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/logentries.h"

#include "engine/codepage.h"
#include "engine/files.h"
#include "engine/logfile.h"
#include "engine/state.h"

namespace engine {

namespace {

// A line may hold fewer cells than there are columns, so a column past its end reads as an empty
// text instead of running off the vector.
std::string Cell(const std::vector<std::string>& cells, std::size_t i)
{
    return i < cells.size() ? cells[i] : std::string();
}

// Lower case in the log's code page, where the German letters are single
// bytes: A-Z and À-Þ (but not the multiplication sign).
std::string Folded(std::string_view utf8)
{
    std::string t = Utf8ToCp1252(utf8);
    for (char& c : t) {
        const auto u = static_cast<unsigned char>(c);
        // In this code page a capital letter and its small form lie 32 apart: "A" 0x41 becomes
        // 0x61, "Ä" 0xC4 becomes 0xE4. "ß" (0xDF) lies just outside the range and stays as it is.
        if ((u >= 'A' && u <= 'Z') || (u >= 0xC0 && u <= 0xDE && u != 0xD7))
            c = static_cast<char>(u + 32);
    }
    return t;
}

} // namespace

std::vector<LogEntry> LogEntriesNewestFirst(std::string_view bytes)
{
    const std::vector<std::string_view> lines = SplitLines(bytes);
    std::vector<LogEntry> out;
    // Counts down and stops before index 0, the header: three lines give 2, then 1. An empty list
    // or a lone header ends the loop at once, without wrapping the unsigned index.
    for (std::size_t i = lines.size(); i-- > 1;) {
        if (lines[i].empty() || IsBlankLogLine(lines[i]))
            continue;
        LogEntry e;
        e.line = static_cast<int>(i) + 1;
        e.cells = LogCells(lines[i]);
        e.date = Cell(e.cells, 0);
        e.name = Cell(e.cells, 1);
        e.weightGrains = Cell(e.cells, 7);
        e.velocityMs = Cell(e.cells, 10);
        e.coefficient = Cell(e.cells, 16);
        out.push_back(std::move(e));
    }
    return out;
}

bool LogEntryMatches(const LogEntry& e, std::string_view search)
{
    if (search.empty())
        return true;
    const std::string s = Folded(search);
    for (const std::string* t : {&e.date, &e.name, &e.weightGrains, &e.velocityMs, &e.coefficient})
        if (Folded(*t).find(s) != std::string::npos)
            return true;
    return false;
}

LogLoad LogLoadOf(const LogEntry& e, bool english, char decimalSeparator)
{
    // The take-over of the log window with the units of the wind window.
    State s;
    // These units choose the cells TakeOverTexts reads: 7 for grains, 10 for m/s, 8 for mm, 9 for
    // zoll. The cells tested below have to be the same ones.
    s.MassUnit = "grains";
    s.VelocityUnit = "m/s";
    s.DiameterUnit = english ? "zoll" : "mm";
    s.DecimalSeparator = decimalSeparator;
    const TakeOver t = TakeOverTexts(s, e.cells);
    LogLoad l;
    auto given = [&](std::size_t cell, const std::optional<std::string>& text) -> std::optional<std::string> {
        // TakeOverTexts turns an empty cell into the text " 0", so the cell itself is checked;
        // otherwise a missing weight would be handed over as a weight of zero.
        if (!text || Cell(e.cells, cell).find_first_not_of(' ') == std::string::npos)
            return std::nullopt;
        return text;
    };
    l.weightGrains = given(7, t.mass);
    l.velocityMs = given(10, t.velocity);
    l.diameter = given(english ? 9 : 8, t.diameter);
    l.coefficient = t.coefficient;
    return l;
}

} // namespace engine
