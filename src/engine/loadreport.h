// SPDX-License-Identifier: GPL-3.0-or-later
// The texts of load development in the shooter's words, German or English:
// the lines of a group and of a charge ladder as ballisto-load prints them
// and the load development window copies them. Every number is written by
// numtext with the caller's decimal separator.
#pragma once

#include <string>
#include <vector>

#include "engine/chargeladder.h"
#include "engine/groupstats.h"

namespace engine {

struct LoadTextOptions {
    bool english = false;
    char decimalSeparator = '.';
};

// A size in its unit's digits ("12.34" mm, "1.234" cm or inch); "-" for none.
std::string SizeText(const std::optional<double>& size, LengthUnit unit, const LoadTextOptions& o);
std::string MoaText(const std::optional<double>& moa, const LoadTextOptions& o);  // "0.42"
std::string MilText(const std::optional<double>& mil, const LoadTextOptions& o);  // "0.123"
std::string ChargeText(double charge, const LoadTextOptions& o);                  // "41.5", "41.55"
std::string VelocityText(const std::optional<double>& v, const LoadTextOptions& o); // "812.3"

// The captions: "Streukreis" / "extreme spread" and so on.
struct GroupCaptions {
    std::string shots, center, extremeSpread, meanRadius, medianRadius, sdX, sdY, radialSd, perAxis, correction;
};
GroupCaptions GroupCaptionTexts(bool english);

// The lines of one group at its range, without line ends: a title line,
// then one line a figure. name: empty gives "Gruppe N" / "Group N" of number.
std::vector<std::string> GroupReportLines(const std::string& name, int number, const GroupStats& g,
                                          const GroupAngles& a, LengthUnit unit, const LoadTextOptions& o);

// The correction in words: "0.17 MOA down, 0.17 MOA left"; clicks rounded
// to whole ones when the angles carry them.
std::string CorrectionText(const GroupAngles& a, bool mil, const LoadTextOptions& o);

// The ladder's column line and rows (TAB between the cells), and the node
// line (or the message when there is none).
std::string LadderHeading(bool grams, bool feetPerSecond, bool withGroups, LengthUnit unit, const LoadTextOptions& o);
std::vector<std::string> LadderRowCells(const LadderStep& s, bool withGroups, LengthUnit unit, const LoadTextOptions& o);
std::string LadderNodeText(const Ladder& l, bool grams, bool feetPerSecond, const LoadTextOptions& o);

} // namespace engine
