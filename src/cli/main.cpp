// SPDX-License-Identifier: GPL-3.0-or-later
// ballisto-table: the trajectory table from the command line, for scripts,
// printing and spreadsheets.
#include <clocale>
#include <cstdio>
#include <string>
#include <vector>

#include "cli/options.h"
#include "cli/output.h"
#include "engine/pointmass.h"
#include "engine/tablerows.h"
#include "engine/trajectory.h"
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
        computed.rows = std::move(result.rows);
    }
    return Write(cli::FormatOutput(s, o, computed)) ? 0 : 1;
}
