// SPDX-License-Identifier: GPL-3.0-or-later
// --format pdf: the range card's pages written to --output through the one
// save function. Qt is started here only, on its offscreen platform, so
// that no display is needed and the text formats never start it.
#pragma once

#include "cli/compute.h"

namespace cli {

// Writes the card; on failure says why on stderr. The exit status.
int WritePdf(const Options& parsed, Options& o, const Computed& c, int argc, char** argv);

} // namespace cli
