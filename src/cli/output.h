// The output formats of ballisto-table, built from a computed state.
#pragma once

#include <string>

#include "cli/options.h"
#include "engine/state.h"

namespace cli {

// report: the clipboard text; tsv: the row lines; csv: headings and rows;
// json: inputs, outputs and the unrounded arrays.
std::string FormatOutput(engine::State& s, Format format);

// Invalid UTF-8 sequences replaced by U+FFFD, so every output is valid UTF-8.
std::string ValidUtf8(const std::string& text);

} // namespace cli
