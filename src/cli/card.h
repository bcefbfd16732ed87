// SPDX-License-Identifier: GPL-3.0-or-later
// The range card of a ballisto-table run as texts: the report's lines as the
// inputs, the table's cells, the picture's values and the dope card, whose
// rows come from runs of the same model at the card's ranges.
#pragma once

#include <string>

#include "cli/compute.h"
#include "engine/rangecard.h"

namespace cli {

// parsed: the options as read (the dope card runs its own ranges and winds
// from them); s, o and c: the run of the table itself.
engine::RangeCard TableRangeCard(const Options& parsed, engine::State& s, const Options& o, const Computed& c,
                                 const std::string& date);

} // namespace cli
