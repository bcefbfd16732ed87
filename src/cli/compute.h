// SPDX-License-Identifier: GPL-3.0-or-later
// One run of ballisto-table's model for its options: the Siacci table or the
// point-mass solver, the rows left in the state and in Computed.
#pragma once

#include <string>
#include <vector>

#include "cli/options.h"
#include "cli/output.h"
#include "engine/shot.h"

namespace cli {

struct RunStatus {
    bool ok = false;
    std::string error;    // why there is no table
    bool usageError = false;  // the options ask for what cannot be (truing without a solution)
    std::vector<std::string> warnings;  // the table is there, but the user should know these
};

// The shot the parsed options describe.
engine::Shot ShotFromOptions(const Options& o);

// Fills s (from o.state, changed in place) and c.
RunStatus Compute(Options& o, Computed& c);

} // namespace cli
