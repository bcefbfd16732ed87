// SPDX-License-Identifier: GPL-3.0-or-later
// The lead on moving game: the target moves on while the bullet flies, so the
// aim goes ahead of it by the target's speed times the time of flight. The
// columns of the table for it: the lead as a length and, with corrections,
// as an angle.
#pragma once

#include <string>
#include <vector>

#include "engine/pointmass.h"

namespace engine {

// Inches ahead of the target; positive to the right for a target moving to
// the right (a negative speed: to the left).
double LeadInch(double targetSpeedMs, double timeS);
// The lead of a row; 0 at the muzzle.
double RowLeadInch(const TableRow& row, double targetSpeedMs);
// The same as an angle (MOA or mil), positive to the right.
double LeadAngle(const TableRow& row, double targetSpeedMs, CorrectionUnit unit);

// "Vorhalt (cm)" / "Lead (inch)", then with corrections "Vorhalt (MOA)" /
// "Lead (mil)".
std::vector<std::string> LeadHeadings(bool english, CorrectionUnit corrections);
// The short names for the column line, each after a TAB.
std::string LeadColumnNames(bool english, CorrectionUnit corrections);
// A row's cells in the order of LeadHeadings: cm (inch in English), and the
// angle in the unit of the corrections.
std::vector<std::string> LeadCells(const TableRow& row, double targetSpeedMs, bool english,
                                   CorrectionUnit corrections, char decimalSeparator);

} // namespace engine
