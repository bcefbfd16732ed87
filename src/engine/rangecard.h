// SPDX-License-Identifier: GPL-3.0-or-later
// What a printed range card says, as texts: the title and date, the inputs
// as label/value lines, the table's cells as the grid shows them, the
// picture's values and the dope card. The page layout (outside the engine)
// only places these; the wind window and ballisto-table fill them.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/dopecard.h"
#include "engine/windplot.h"
#include "engine/windsettings.h"

namespace engine {

struct WindInputs;
struct WindTable;

struct RangeCard {
    bool english = false;
    std::string title;   // the profile or the description
    std::string date;    // "25.12.2026", "2026-12-25"
    std::vector<std::pair<std::string, std::string>> inputs;
    std::string tableTitle;  // unit, clicks and step of the table
    std::vector<std::string> headings;
    std::vector<std::vector<std::string>> cells;
    // One flag per row of cells below the minimum energy (empty: none asked
    // for); the pages print those rows in their own colour.
    std::vector<bool> lowEnergy;
    PlotInput plot;
    DopeCard dope;
};

// The label/value lines of a report text (lines "label :<TAB>...value"), the
// summary lines after its heading, whatever lines it holds: a label loses
// its blanks and colon, a value its TABs. Lines without a TAB are skipped.
std::vector<std::pair<std::string, std::string>> ReportInputLines(const std::string& report);

// The wind window's inputs as such lines, in its language.
std::vector<std::pair<std::string, std::string>> WindInputLines(const WindInputs& in);

// The line above the table: correction unit, click value and step.
std::string WindTableTitle(const WindInputs& in);

// The whole card of the wind window's table; without a title the load's
// name stands in its place.
RangeCard WindRangeCard(const WindInputs& in, const WindTable& table, const std::string& title,
                        const std::string& date);

// A number on the card: up to `decimals` decimals, none for a whole number
// ("4", "0,25"), "0" for nothing.
std::string ShortNumber(double x, char decimalSeparator, int decimals = 2);

// "MOA", "mil", "cm/100 m" or "in/100 yd".
std::string DialUnitText(DialUnit unit, bool english);

// A name for a load without a description: "150 grain · G7 0,23".
std::string LoadName(double weightGrains, const std::string& curve, double coefficient, char decimalSeparator);

// "25.12.2026" in German, "2026-12-25" in English.
std::string DateText(int year, int month, int day, bool english);

// A file name for the card's PDF: the title with the characters no file
// name may hold replaced by "_", or "Flugbahn" / "trajectory" with the
// bullet's weight when there is no title; ".pdf" added.
std::string PdfFileName(const std::string& title, double weightGrains, bool english);

} // namespace engine
