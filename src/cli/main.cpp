// SPDX-License-Identifier: GPL-3.0-or-later
// ballisto-table: the trajectory table from the command line, for scripts,
// printing and spreadsheets.
#include <clocale>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "cli/options.h"
#include "cli/output.h"
#include "engine/hitprobability.h"
#include "engine/pointmass.h"
#include "engine/tablerows.h"
#include "engine/numtext.h"
#include "engine/trajectory.h"
#include "engine/truing.h"
#include "engine/units.h"
#include "engine/estimate.h"
#include "program_version.h"

namespace {

constexpr int kUsageError = 2;

char LocaleDecimalSeparator() {
    std::setlocale(LC_ALL, "");
    const std::lconv* lc = std::localeconv();
    const char sep = (lc && lc->decimal_point && lc->decimal_point[0] == ',') ? ',' : '.';
    // Every number is written by the engine, which ignores the locale; keeping
    // LC_NUMERIC at "C" makes sure nothing else picks up the comma by accident.
    std::setlocale(LC_NUMERIC, "C");
    return sep;
}

bool Write(const std::string& text) {
    return std::fwrite(text.data(), 1, text.size(), stdout) == text.size() && std::fflush(stdout) == 0;
}

// Solves for the velocity or coefficient that gives the observed correction
// and puts it into the state and the inputs, so the table uses it. False
// (with the message written) when none in the bracket does.
bool TrueTable(const cli::Options& o, engine::State& s, engine::PointMassInputs& in, cli::Computed& computed) {
    const bool velocity = o.trueFor == engine::TrueFor::Velocity;
    const engine::TruingResult t =
        engine::TrueToCorrection(in, o.trueFor, o.trueAtRangeM, o.trueAtCorrection, o.corrections);
    if (t.status != engine::TruingStatus::Ok) {
        // In the units the options were typed in.
        const double perFps = velocity ? (o.feetPerSecond ? 1 : 1 / engine::kFeetPerMetre) : 1;
        const std::string vu = velocity ? (o.feetPerSecond ? " ft/s" : " m/s") : "";
        const double range = o.yards ? o.trueAtRangeM / 0.9144 : o.trueAtRangeM;
        const std::string unit = o.corrections == engine::CorrectionUnit::Mil ? " mil" : " MOA";
        const std::string what = velocity ? "muzzle velocity" : "ballistic coefficient";
        const std::string low = engine::PatternText(t.low * perFps, velocity ? "###0.0#" : "0.000#", '.');
        const std::string high = engine::PatternText(t.high * perFps, velocity ? "###0.0#" : "0.000#", '.');
        std::fprintf(stderr, "ballisto-table: --true-at: no %s from %s to %s%s gives %s%s at %s %s\n", what.c_str(),
                     low.c_str(), high.c_str(), vu.c_str(),
                     engine::PatternText(o.trueAtCorrection, "###0.0##", '.').c_str(), unit.c_str(),
                     engine::PatternText(range, std::abs(range - std::round(range)) < 1e-9 ? "###0" : "###0.0#", '.')
                         .c_str(),
                     o.yards ? "yd" : "m");
        return false;
    }
    if (velocity) {
        computed.givenValue = s.MuzzleVelocityMs;
        in.muzzleVelocityFps = t.value;
        s.MuzzleVelocityFps = t.value;
        s.MuzzleVelocityMs = t.value / engine::kFeetPerMetre;
        s.MainVelocityFps = s.MuzzleVelocityMs * 3.281; // the main window's own constant
        engine::Recalc(s);
        computed.truedValue = s.MuzzleVelocityMs;
    } else {
        computed.givenValue = s.BallisticCoefficient;
        in.ballisticCoefficient = t.value;
        s.BallisticCoefficient = t.value;
        computed.truedValue = t.value;
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    cli::ParseResult parsed = cli::ParseOptions(args, LocaleDecimalSeparator());
    if (!parsed.ok) {
        std::fprintf(stderr, "ballisto-table: %s\n", cli::ValidUtf8(parsed.error).c_str());
        return kUsageError;
    }
    if (parsed.options.help) return Write(cli::HelpText()) ? 0 : 1;
    if (parsed.options.version) return Write(program::kVersionText) ? 0 : 1;

    const cli::Options& o = parsed.options;
    engine::State& s = parsed.options.state;
    s.BulletDescription = cli::ValidUtf8(s.BulletDescription);
    cli::Computed computed;
    if (o.model == cli::Model::Siacci) {
        const engine::TrajectoryOutcome outcome = engine::ComputeTrajectory(s);
        if (outcome.status != engine::TrajectoryStatus::Ok) {
            std::fprintf(stderr, "ballisto-table: %s\n", engine::StatusMessage(outcome, s.IsEnglish).c_str());
            return 1;
        }
        if (outcome.outsideDragTable) {
            std::fprintf(stderr, "ballisto-table: %s\n", engine::StatusMessage(outcome, s.IsEnglish).c_str());
        }
        computed.rows = engine::SiacciTableRows(s, o.wind);
    } else {
        const engine::DragModel model = o.model == cli::Model::G7       ? engine::DragModel::G7
                                      : o.model == cli::Model::Custom ? engine::DragModel::Custom
                                                                      : engine::DragModel::G1;
        engine::PointMassInputs in = engine::PointMassInputsFromState(s, model, o.wind, o.pressureHpa);
        in.bands = o.bands;
        in.dragCurve = o.dragCurve;
        in.windZones = o.windZones;
        in.longRange = o.longRange;
        in.farBelowSightM = o.farBelowSightM;
        if (o.hasTruing && !TrueTable(o, s, in, computed)) return kUsageError;
        engine::PointMassResult result = engine::SolvePointMass(in);
        if (result.status != engine::PointMassStatus::Ok) {
            std::fprintf(stderr, "ballisto-table: %s\n", engine::PointMassMessage(result, s.IsEnglish).c_str());
            return 1;
        }
        if (result.end != engine::RowsEnd::Complete) {
            std::fprintf(stderr, "ballisto-table: %s\n", engine::PointMassMessage(result, s.IsEnglish).c_str());
        }
        if (const std::string w = engine::StabilityWarning(result.stabilityFactor, s.IsEnglish); !w.empty())
            std::fprintf(stderr, "ballisto-table: %s\n", w.c_str());
        engine::StorePointMassInState(result, s);
        computed.muzzleVelocityUsedFps = result.muzzleVelocityUsedFps;
        computed.stabilityFactor = result.stabilityFactor;
        computed.effects = std::move(result.effects);
        computed.airDensityKgM3 = result.airDensityKgM3;
        computed.speedOfSoundMs = result.speedOfSoundMs;
        computed.pressureHpa = in.pressureHpa ? *in.pressureHpa : engine::StandardPressureHpa(in.elevationFt);
        computed.rowsEnd = result.end == engine::RowsEnd::BulletStopped ? "stopped"
                         : result.end == engine::RowsEnd::FarBelowSight ? "far below sight" : "complete";
        if (o.hasTarget) {
            const engine::HitResult hit = engine::HitProbabilities(in, result, o.spread, o.target);
            if (hit.status != engine::PointMassStatus::Ok) {
                std::fprintf(stderr, "ballisto-table: %s\n",
                             s.IsEnglish ? "The spread given makes a flight impossible; no hit column."
                                         : "Mit der angegebenen Streuung ist kein Flug möglich; keine Trefferspalte.");
                return 1;
            }
            computed.hit = hit.rows;
        }
        computed.rows = std::move(result.rows);
    }
    return Write(cli::FormatOutput(s, o, computed)) ? 0 : 1;
}
