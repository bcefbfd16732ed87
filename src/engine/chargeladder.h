// SPDX-License-Identifier: GPL-3.0-or-later
// The charge ladder: charges, each with its velocity string (and its group
// where one was measured), the figures of each step and the node, where
// the velocity changes least with the charge.
//
// The node is the run of three neighbouring charges (in charge order) whose
// mean velocities lie closest together: the smallest highest-minus-lowest of
// the three means, the lower run on a tie. Fewer than three charges with
// velocities give no node, and a message says so.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/groupstats.h"

namespace engine {

// No charge and no velocity is larger (grains, grams, m/s or ft/s alike),
// so that every sum stays a number.
inline constexpr double kMaxLadderValue = 1e5;

struct ChargeStep {
    double charge = 0;             // grains or grams, as the ladder counts
    std::vector<double> velocities;
    std::optional<GroupStats> group;
};

struct LadderStep {
    double charge = 0;
    int shots = 0;
    std::optional<double> mean;    // from one velocity on
    std::optional<double> sd;      // sample SD, from two on
    std::optional<double> es;      // highest - lowest, from two on
    // Velocity per charge unit from the step before (with a mean); none for
    // the first, or beside a step of the same charge.
    std::optional<double> slope;
    std::optional<GroupStats> group;
};

struct LadderNode {
    std::size_t first = 0;         // index into Ladder::steps of the lowest charge
    std::size_t middleIndex = 0;
    std::size_t last = 0;
    double from = 0, middle = 0, to = 0; // the three charges
    double spread = 0;             // highest - lowest of their means
};

struct Ladder {
    std::vector<LadderStep> steps; // in charge order (equal charges as given)
    std::optional<LadderNode> node;
    LoadMessage message = LoadMessage::None;
};

Ladder AnalyseLadder(std::vector<ChargeStep> steps);

// --- the text form: one charge a line, then its velocities -----------------------

struct LadderFileParse {
    bool ok = true;
    int errorLine = 0;     // 1-based; 0 for a fault of the whole file
    std::string errorText; // English
    std::vector<ChargeStep> steps;
};

// Items separated as in the shot file (";" or TAB: "," may be the decimal
// mark). A first line that does not start with a number is a header and
// skipped; "#" lines and empty lines are skipped. A charge and each velocity
// must be above 0; a charge given twice, a charge without velocities and a
// file without a charge are faults.
LadderFileParse ParseLadderFile(std::string_view text);

} // namespace engine
