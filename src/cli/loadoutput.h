// SPDX-License-Identifier: GPL-3.0-or-later
// ballisto-load's output formats: the report (the texts the load
// development window copies), JSON and CSV.
#pragma once

#include <string>
#include <vector>

#include "cli/loadoptions.h"
#include "engine/chargeladder.h"
#include "engine/groupstats.h"

namespace cli {

std::string GroupOutput(const LoadOptions& o, const std::vector<engine::NamedGroup>& groups);
std::string LadderOutput(const LoadOptions& o, const engine::Ladder& ladder);

} // namespace cli
