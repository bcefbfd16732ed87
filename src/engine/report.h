// SPDX-License-Identifier: GPL-3.0-or-later
// How a trajectory run is presented: table headings and row texts, the
// column line, the summary report as one text (mode 1) and as label/value rows
// (mode 2), and the text the table's Copy puts on the clipboard.
// All texts are UTF-8; numbers use s.DecimalSeparator.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/state.h"

namespace engine {

// The eight column headings of the trajectory table.
std::vector<std::string> TableHeadings(bool english);

// Row i (0 .. Rows.RowsComputed - 1) as eight TAB-separated pattern texts in
// the display units of VelocityFactor, EnergyFactor and LengthFactor. The
// penetration cell is empty when the run had no penetration.
std::string RowText(const State& s, int i);

// The short column names, TAB-separated, ending with CR LF.
std::string ColumnLine(bool english);

// Mode 1: the summary as one text with CR LF line ends; also stored in s.ReportText.
std::string BuildReportText(State& s);

// Mode 2: the summary as (label, value) rows for the curve-information grid.
std::vector<std::pair<std::string, std::string>> BuildReportRows(const State& s);

// Report, an empty line, the column line and one CR LF line per row.
std::string ClipboardText(State& s);

} // namespace engine
