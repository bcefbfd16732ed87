// SPDX-License-Identifier: GPL-3.0-or-later
// The hunting law's limits on a load and the minimum energy of a table.
// The German federal hunting law (§ 19 BJagdG) forbids shooting roe deer
// with less than 1000 J at 100 m, and all other hoofed game with a calibre
// below 6.5 mm or less than 2000 J at 200 m. Its thresholds stand here as
// data, one row per kind of game; the energies come from the shot's own
// model at exactly those ranges, whatever rows the table has.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/pointmass.h"
#include "engine/shot.h"
#include "engine/state.h"

namespace engine {

struct GameLimit {
    const char* gameGerman;
    const char* gameEnglish;
    double rangeM;         // where the energy is taken
    double minEnergyJ;     // at least this
    double minCalibreMm;   // 0: no calibre rule
};

inline constexpr GameLimit kGermanGameLimits[] = {
    {"Rehwild", "roe deer", 100, 1000, 0},
    {"übriges Schalenwild", "other hoofed game", 200, 2000, 6.5},
};

std::span<const GameLimit> GameLimits(HuntingLaw law);

// Joule from ft-lb with the factor of the table's energy column, so that a
// limit is judged on the energy the table shows.
double EnergyJ(double energyFtLb);
double EnergyFtLb(double energyJ);

struct LawVerdict {
    std::optional<double> energyJ;     // at the limit's range; none: not reached
    std::optional<bool> meets;         // none: the calibre is not known
};

struct LawResult {
    std::optional<double> energy100J, energy200J;  // none where the bullet does not get there
    std::optional<double> calibreMm;               // the bullet's diameter; none: not given
    std::vector<LawVerdict> verdicts;              // one per GameLimits row
};

// One limit: met when the energy is at least the limit's and the calibre (if
// the limit has a calibre rule) at least its; a bullet that does not reach
// the range fails; an unknown calibre leaves the answer open unless the
// energy alone fails it.
std::optional<bool> MeetsLimit(const GameLimit& limit, std::optional<double> energyJ,
                               std::optional<double> calibreMm);

// The energies at 100 and 200 m from the shot's model at its zero (scratch as
// for FindPointBlank), and the law's verdicts.
LawResult JudgeLoad(const Shot& shot, const State& scratch);

// The report's lines for the law: label and value, in the language.
std::vector<std::pair<std::string, std::string>> LawLines(const LawResult& r, bool english, char decimalSeparator);

// The first row whose energy is below minEnergyFtLb; none when no row is.
std::optional<std::size_t> FirstRowBelowEnergy(const std::vector<TableRow>& rows, double minEnergyFtLb);

} // namespace engine
