// SPDX-License-Identifier: GPL-3.0-or-later
// The output formats of ballisto-table, built from a computed state.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "cli/options.h"
#include "engine/hitprobability.h"
#include "engine/huntinglaw.h"
#include "engine/pointblank.h"
#include "engine/state.h"
#include "engine/tablerows.h"

namespace cli {

// What a run computed besides the state: the rows with drift and
// corrections, and for the point-mass models the air it used.
struct Computed {
    std::vector<engine::TableRow> rows;
    double airDensityKgM3 = 0;
    double speedOfSoundMs = 0;
    double pressureHpa = 0;
    std::string rowsEnd; // "complete", "stopped" or "far below sight"
    std::vector<engine::HitRow> hit;   // one a row with --target
    double givenValue = 0;             // with truing: the velocity (m/s) or coefficient given
    double truedValue = 0;             // ... and the one found
    double muzzleVelocityUsedFps = 0;          // point mass: after the powder temperature
    double stabilityFactor = 0;                // Sg with a twist
    std::vector<engine::RowEffects> effects;   // with spin drift or the Earth's rotation

    // The rifle as it was zeroed (point mass): the zero's conditions as
    // flown, the day's where none was given.
    bool zeroDiffers = false;                  // its air or velocity differs from the day's
    engine::ZeroConditions zeroConditions;
    double zeroAirDensityKgM3 = 0;
    double zeroMuzzleVelocityFps = 0;
    double aerodynamicJumpMoa = 0;
    // Hunting: what the point-blank search found, the law's verdicts and the
    // first row below the minimum energy.
    std::optional<engine::PointBlankResult> pointBlank;
    std::optional<engine::LawResult> law;
    std::optional<std::size_t> belowMinEnergyRow;
};

// report: the clipboard text; tsv: the row lines; csv: headings and rows;
// json: inputs, outputs and the unrounded arrays. The columns and lines of the
// point-mass models, the wind and the corrections appear only when asked for,
// so that a plain table prints what it always has.
// The cell options of the table for the options: language, separator,
// penetration, drift and corrections.
engine::RowTextOptions TextOptions(const engine::State& s, const Options& o);

std::string FormatOutput(engine::State& s, const Options& o, const Computed& c);

// Invalid UTF-8 sequences replaced by U+FFFD, so every output is valid UTF-8.
std::string ValidUtf8(const std::string& text);
// A number of the JSON output, shortest form; NaN and infinity as null.
std::string JsonDouble(double x);

// For the tools' main: the decimal separator of the user's locale, leaving
// LC_NUMERIC at "C".
char LocaleDecimalSeparator();
// The text on stdout, flushed; false when not all of it got there.
bool WriteStdout(const std::string& text);
// The text to path (through the one save function) or, for none, to stdout;
// the exit status, a failed save named on stderr after "tool: ".
int WriteOutput(const char* tool, const std::string& path, const std::string& text);

} // namespace cli
