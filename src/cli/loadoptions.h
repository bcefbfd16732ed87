// SPDX-License-Identifier: GPL-3.0-or-later
// ballisto-load: the options of its two verbs, from its own table of rows
// read by the same machinery as ballisto-table's.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "cli/optiontable.h"
#include "engine/groupstats.h"

namespace cli {

enum class LoadVerb { Group, Ladder };
enum class LoadFormat { Report, Json, Csv };

struct LoadOptions {
    bool help = false;
    bool version = false;
    LoadVerb verb = LoadVerb::Group;
    std::string file;
    bool english = false;
    char decimalSeparator = '.';
    LoadFormat format = LoadFormat::Report;
    std::string outputPath;
    // group
    double range = 0;            // as typed, in the range unit
    bool yards = false;
    double rangeM = 0;
    engine::LengthUnit unit = engine::LengthUnit::Mm;
    std::optional<double> click; // in clickUnit
    engine::ClickUnit clickUnit = engine::ClickUnit::Moa;
    // ladder
    bool grams = false;          // the charges in g, else grains
    bool feetPerSecond = false;  // the velocities in ft/s, else m/s
    std::string groupsFile;      // --groups: each charge's group beside it
};

struct LoadParse {
    bool ok = false;
    std::string error; // one line without line end
    LoadOptions options;
};

std::span<const OptionRow> LoadOptionTable();
std::string LoadHelpText();
LoadParse ParseLoadOptions(const std::vector<std::string>& args, char defaultSeparator);

} // namespace cli
