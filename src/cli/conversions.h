// SPDX-License-Identifier: GPL-3.0-or-later
// The yard and the mph for the command-line tools, in one place beside the
// engine's units (which keep theirs inside the engine). Both are exact.
#pragma once

#include "engine/units.h"

namespace cli {

inline constexpr double kMetresPerYard = 0.9144;
inline constexpr double kMetresPerSecondPerMph = 0.44704;

} // namespace cli
