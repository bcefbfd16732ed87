// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/compute.h"

#include <cmath>

#include "engine/estimate.h"
#include "engine/hitprobability.h"
#include "engine/numtext.h"
#include "engine/pointmass.h"
#include "engine/tablerows.h"
#include "engine/trajectory.h"
#include "engine/truing.h"
#include "engine/units.h"

namespace cli {

namespace {

// Solves for the velocity or coefficient that gives the observed correction
// and puts it into the state and the inputs, so the table uses it. The
// message naming the bracket when none in it does.
std::string TrueTable(const Options& o, engine::State& s, engine::PointMassInputs& in, Computed& computed) {
    const bool velocity = o.trueFor == engine::TrueFor::Velocity;
    const engine::TruingResult t =
        engine::TrueToCorrection(in, o.trueFor, o.trueAtRangeM, o.trueAtCorrection, o.corrections);
    if (t.status != engine::TruingStatus::Ok) {
        // In the units the options were typed in.
        const double perFps = velocity ? (o.feetPerSecond ? 1 : 1 / engine::kFeetPerMetre) : 1;
        const std::string vu = velocity ? (o.feetPerSecond ? " ft/s" : " m/s") : "";
        const double range = o.yards ? o.trueAtRangeM / 0.9144 : o.trueAtRangeM;
        const char* pattern = velocity ? "###0.0#" : "0.000#";
        return "--true-at: no " + std::string(velocity ? "muzzle velocity" : "ballistic coefficient") + " from " +
               engine::PatternText(t.low * perFps, pattern, '.') + " to " +
               engine::PatternText(t.high * perFps, pattern, '.') + vu + " gives " +
               engine::PatternText(o.trueAtCorrection, "###0.0##", '.') +
               (o.corrections == engine::CorrectionUnit::Mil ? " mil" : " MOA") + " at " +
               engine::PatternText(range, std::abs(range - std::round(range)) < 1e-9 ? "###0" : "###0.0#", '.') +
               (o.yards ? " yd" : " m");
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
    return {};
}

} // namespace

RunStatus Compute(Options& o, Computed& c) {
    RunStatus st;
    engine::State& s = o.state;
    if (o.model == Model::Siacci) {
        const engine::TrajectoryOutcome outcome = engine::ComputeTableWithinDragTable(s);
        if (outcome.status != engine::TrajectoryStatus::Ok) {
            st.error = engine::StatusMessage(outcome, s.IsEnglish);
            // The options ask for a table the drag table cannot give.
            st.usageError = outcome.status == engine::TrajectoryStatus::ZeroBelowDragTable ||
                            outcome.status == engine::TrajectoryStatus::StartBelowDragTable;
            return st;
        }
        if (outcome.outsideDragTable || outcome.endsBelowDragTable)
            st.warnings.push_back(engine::StatusMessage(outcome, s.IsEnglish));
        c.rows = engine::SiacciTableRows(s, o.wind);
    } else {
        const engine::DragModel model = o.model == Model::G7       ? engine::DragModel::G7
                                      : o.model == Model::Custom ? engine::DragModel::Custom
                                                                 : engine::DragModel::G1;
        engine::PointMassInputs in = engine::PointMassInputsFromState(s, model, o.wind, o.pressureHpa);
        in.bands = o.bands;
        in.dragCurve = o.dragCurve;
        in.windZones = o.windZones;
        in.longRange = o.longRange;
        in.farBelowSightM = o.farBelowSightM;
        if (o.hasTruing) {
            st.error = TrueTable(o, s, in, c);
            if (!st.error.empty()) {
                st.usageError = true;
                return st;
            }
        }
        engine::PointMassResult result = engine::SolvePointMass(in);
        if (result.status != engine::PointMassStatus::Ok) {
            st.error = engine::PointMassMessage(result, s.IsEnglish);
            return st;
        }
        if (result.end != engine::RowsEnd::Complete) st.warnings.push_back(engine::PointMassMessage(result, s.IsEnglish));
        if (std::string w = engine::StabilityWarning(result.stabilityFactor, s.IsEnglish); !w.empty())
            st.warnings.push_back(std::move(w));
        engine::StorePointMassInState(result, s);
        c.muzzleVelocityUsedFps = result.muzzleVelocityUsedFps;
        c.stabilityFactor = result.stabilityFactor;
        c.effects = std::move(result.effects);
        c.airDensityKgM3 = result.airDensityKgM3;
        c.speedOfSoundMs = result.speedOfSoundMs;
        c.pressureHpa = in.pressureHpa ? *in.pressureHpa : engine::StandardPressureHpa(in.elevationFt);
        c.rowsEnd = result.end == engine::RowsEnd::BulletStopped ? "stopped"
                  : result.end == engine::RowsEnd::FarBelowSight ? "far below sight" : "complete";
        if (o.hasTarget) {
            const engine::HitResult hit = engine::HitProbabilities(in, result, o.spread, o.target);
            if (hit.status != engine::PointMassStatus::Ok) {
                st.error = s.IsEnglish ? "The spread given makes a flight impossible; no hit column."
                                       : "Mit der angegebenen Streuung ist kein Flug möglich; keine Trefferspalte.";
                return st;
            }
            c.hit = hit.rows;
        }
        c.rows = std::move(result.rows);
    }
    st.ok = true;
    return st;
}

} // namespace cli
