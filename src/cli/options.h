// Command-line options of ballisto-table and how they become the engine state.
#pragma once

#include <string>
#include <vector>

#include "engine/state.h"

namespace cli {

enum class Format { Report, Tsv, Csv, Json };

struct Options {
    bool help = false;
    Format format = Format::Report;
    engine::State state; // ready for ComputeTrajectory
};

struct ParseResult {
    bool ok = false;
    std::string error; // one line without line end, naming the option and its limits
    Options options;
};

// defaultSeparator: the decimal separator of the user's locale.
ParseResult ParseOptions(const std::vector<std::string>& args, char defaultSeparator);

std::string HelpText();

} // namespace cli
