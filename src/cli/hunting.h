// SPDX-License-Identifier: GPL-3.0-or-later
// ballisto-table's hunting figures: the point-blank zero found before the
// table, the law's verdicts and the minimum energy after it, the lead
// columns, and their report lines and JSON fields. Without the hunting
// options none of these adds anything.
#pragma once

#include <string>
#include <vector>

#include "cli/options.h"
#include "cli/output.h"
#include "engine/shot.h"

namespace cli {

bool AnyHunting(const Options& o);

// With --point-blank: finds the zero and sets it in the shot and the state
// (the table is then computed with it). Without a zero that serves the shot
// keeps its own and c says why.
void ApplyPointBlank(const Options& o, engine::Shot& shot, engine::State& s, Computed& c);

// After the table: the first row below --min-energy and the law's verdicts.
void JudgeHunting(const Options& o, const engine::Shot& shot, const engine::State& s, Computed& c);

// The report's lines, CR LF each; empty without the hunting options.
std::string HuntingReportLines(const engine::State& s, const Options& o, const Computed& c);

// The lead columns' headings, short names (each after a TAB) and a row's
// cells; nothing without --target-speed.
std::vector<std::string> LeadHeadingsFor(const Options& o);
std::string LeadColumnNamesFor(const Options& o);
std::vector<std::string> LeadCellsFor(const Options& o, const engine::TableRow& row, char decimalSeparator);

// JSON lines (each "    \"name\": value,\n") for the inputs, the results
// and the rows; empty without the hunting options.
std::string HuntingJsonInputs(const Options& o);
std::string HuntingJsonResults(const Options& o, const Computed& c);
std::string HuntingJsonRows(const Options& o, const Computed& c);

} // namespace cli
