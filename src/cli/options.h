// SPDX-License-Identifier: GPL-3.0-or-later
// Command-line options of ballisto-table and how they become the engine state.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/hitprobability.h"
#include "engine/pointmass.h"
#include "engine/truing.h"
#include "engine/velocitystring.h"
#include "engine/state.h"
#include "cli/optiontable.h"

namespace cli {

enum class Format { Report, Tsv, Csv, Json, Pdf };

// siacci: the closed-form G1 table; g1 and g7: the point-mass model;
// custom: the point-mass model with a drag curve from a file.
enum class Model { Siacci, G1, G7, Custom };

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

    // Hit probability (point-mass models): the hit column with --target.
    bool hasTarget = false;
    engine::HitTarget target;              // inches
    engine::Uncertainties spread;          // engine units (ft/s, m/s, m)
    // Truing (point-mass models): the elevation correction that hit at a range.
    bool hasTruing = false;
    engine::TrueFor trueFor = engine::TrueFor::Velocity;
    double trueAtRangeM = 0;               // metres (typed in the range unit)
    double trueAtCorrection = 0;           // in the unit of --corrections
    // The unit of --velocity (and so of --sd-velocity and the string) is ft/s.
    bool feetPerSecond = false;
    // --velocity-string: its figures, in the unit of --velocity; count 0 without one.
    engine::VelocityStats string;
    std::string stringFile;
    // Long range: the ranges in yards (read and written), and the effects of
    // the point-mass models in the engine's units; the flags say what was given.
    bool yards = false;
    bool rangeUnitGiven = false;
    double rangeStartYd = 0, rangeStepYd = 0; // as typed, with yards
    bool lookAngleGiven = false;
    bool twistGiven = false;
    bool rotationGiven = false;
    bool powderGiven = false;
    engine::LongRangeInputs longRange;
    // --bc as a list of two points or more (one point is a plain --bc),
    // in the order given, velocities in ft/s.
    std::vector<engine::CoefficientBand> bands;
    // --model custom: the curve of --drag-table and the file's name.
    std::vector<engine::MachCd> dragCurve;
    std::string dragName;
    bool sectionalDensityFromDiameter = false; // no --bc: from --weight and --diameter
    // --wind-zone, in the order given (ascending), metres and m/s; hasWind too.
    std::vector<engine::WindZone> windZones;

    // The rifle as it was zeroed (point-mass models), in the engine's units;
    // a zero value left out is none (the day's).
    engine::ZeroingInputs asZeroed;
};

struct ParseResult {
    bool ok = false;
    std::string error; // one line without line end, naming the option and its limits
    Options options;
};

// defaultSeparator: the decimal separator of the user's locale.
ParseResult ParseOptions(const std::vector<std::string>& args, char defaultSeparator);


} // namespace cli
