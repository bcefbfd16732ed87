// SPDX-License-Identifier: GPL-3.0-or-later
// The trajectory table as texts, whichever model computed it: headings, the
// short column line and the cells of each row. The command line and the
// windows print through these, so both show the same texts.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/pointmass.h"
#include "engine/state.h"

namespace engine {

struct RowTextOptions {
    bool english = false;          // imperial display units and English headings
    char decimalSeparator = '.';
    bool hasPenetration = false;   // false: the penetration cell is empty
    bool drift = false;            // adds the wind drift column
    CorrectionUnit corrections = CorrectionUnit::None; // adds elevation and windage columns
    bool yards = false;            // the range column in yards
};

// The eight columns of the table, then drift, then the two corrections, as
// far as the options ask for them.
std::vector<std::string> TableRowHeadings(const RowTextOptions& o);

// Short names for the line above the rows of the copied text, TAB-separated,
// ending with CR LF.
std::string TableRowColumnLine(const RowTextOptions& o);

// The cells of one row, in the order of TableRowHeadings. The first eight are
// exactly the cells of the Siacci table's RowText.
std::vector<std::string> TableRowCells(const TableRow& row, const RowTextOptions& o);

// The cells joined by TAB, no trailing TAB.
std::string JoinCells(const std::vector<std::string>& cells);

// The rows of the last ComputeTrajectory run in s, with the drift of the
// wind (W * (t - X / V0)) and the corrections. angleDeg is the table's own
// angle (ElevationMoa / 60).
std::vector<TableRow> SiacciTableRows(const State& s, const Wind& wind);

// The point-mass inputs for the load and climate held in s (ranges, sight,
// temperature, humidity, altitude, the penetration diameter as the Siacci
// table takes it).
PointMassInputs PointMassInputsFromState(const State& s, DragModel model, const Wind& wind,
                                         std::optional<double> pressureHpa);
// The diameter of the penetration column in cm, as the Siacci table takes it:
// only with a muzzle energy and a diameter; 0 without.
double PenetrationDiameterCm(const State& s);

// Leaves a point-mass result in s as ComputeTrajectory leaves its own (rows,
// TableRowCount, DepartureAngleMoa = bore angle in minutes of a degree,
// MaxHeightInch, MaxHeightRow, LowHeightInch), so that the report, the
// drawings and the copied text show it. Only for status Ok.
void StorePointMassInState(const PointMassResult& result, State& s);

} // namespace engine

namespace engine {

struct HitRow;

// The hit column: its heading ("Treffer (%)" / "Hit (%)"), its short name in
// the column line, and a row's cell (empty when the row has no figure).
std::string HitHeading(bool english);
std::string HitColumnName(bool english);
std::string HitCellText(const HitRow& row, char decimalSeparator);

} // namespace engine
