// SPDX-License-Identifier: GPL-3.0-or-later
// The dope card: the small card of corrections a shooter tapes to the stock.
// From the zero range to the table's end in a round step (25, 50 or 100 m or
// yd, coarser for very long tables) with at most 15 rows, or 30 where that
// takes a round step to the end itself; per row the
// elevation correction in the table's unit and in clicks, and the windage for
// three full-value winds. The rows come from the solver at exactly those
// ranges, through a callback, so that the wind window and ballisto-table
// both fill the card from their own model and inputs.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

namespace engine {

struct WindInputs;

inline constexpr int kDopeCardMaxRows = 15;
inline constexpr int kDopeCardLongMaxRows = 30;

// The round step, in metres, that takes the card from `fromM` to `toM`: the
// smallest that gives at most kDopeCardMaxRows rows where its last row is
// `toM`; else the next finer one whose last row is `toM` on at most
// kDopeCardLongMaxRows rows, else (`toM` on no such step) that smallest of
// at most kDopeCardMaxRows rows.
// unitM is the length of the range unit (1 for metres, 0.9144 for yards).
// 0 when the range is not finite.
double DopeCardStep(double fromM, double toM, double unitM = 1);

// The ranges of the card, in metres: the zero range, then one step after the
// other up to the end. A zero range beyond the end starts the card at the
// table's start (the first step when that is the muzzle).
std::vector<double> DopeCardRanges(double zeroM, double startM, double endM, double unitM = 1);

// The full-value winds (across the line of fire, from the right): 2, 4 and
// 6 m/s in German, 5, 10 and 15 mph in English, in the unit of the language.
std::array<double, 3> DopeCardWinds(bool english);

// What one solver run gives: the range of each row in metres and its cell
// texts as the table shows them (the clicks may be empty: no click value).
struct DopeRun {
    bool ok = false;
    std::string message;  // why not
    std::vector<double> rangeM;
    std::vector<std::string> elevation, clicks, windage;
    // Rows whose energy is below the minimum energy (empty: none asked for).
    std::vector<bool> lowEnergy;
};

// Runs the solver from startM to endM in steps of stepM. windShown: a
// full-value wind from 3 o'clock in the unit of the language, or a negative
// value for the wind of the table itself.
using DopeSolver = std::function<DopeRun(double startM, double stepM, double endM, double windShown)>;

struct DopeCardSetup {
    std::string title;      // the load's name
    double zeroRangeM = 100;
    double startM = 0;
    double endM = 100;
    double rangeUnitM = 1;
    std::string rangeUnit = "m";
    std::string correctionUnit;  // "MOA", "mil", "cm/100 m"
    std::string click;           // the click value as text; empty: none
    bool english = false;
    char decimalSeparator = '.';
};

struct DopeCard {
    std::string title;
    std::string zero;        // "Fleckschuss 100 m · Korrektur in MOA · Klick 0,25"
    std::string note;        // what the windage columns mean
    std::vector<std::string> headings;
    std::vector<std::vector<std::string>> rows;
    std::string message;     // why there are no rows
    // One flag per row below the minimum energy; empty without one.
    std::vector<bool> lowEnergy;
};

DopeCard BuildDopeCard(const DopeCardSetup& setup, const DopeSolver& solve);

// The card of the wind window's inputs, computed as its table is.
DopeCard WindDopeCard(const WindInputs& in, const std::string& title);

} // namespace engine
