// SPDX-License-Identifier: GPL-3.0-or-later
// Command-line options of ballisto-table and how they become the engine state.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/pointmass.h"
#include "engine/state.h"

namespace cli {

enum class Format { Report, Tsv, Csv, Json, Pdf };

// siacci: the closed-form G1 table; g1 and g7: the point-mass model.
enum class Model { Siacci, G1, G7 };

struct Options {
    bool help = false;
    bool version = false;
    Format format = Format::Report;
    std::string outputPath;            // --output: a file instead of stdout
    engine::State state; // ready for ComputeTrajectory
    Model model = Model::Siacci;
    std::optional<double> pressureHpa; // point-mass models only
    bool hasWind = false;              // --wind given: the drift column
    engine::Wind wind;                 // speed in m/s
    engine::CorrectionUnit corrections = engine::CorrectionUnit::None;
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
