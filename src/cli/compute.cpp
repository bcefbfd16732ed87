// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/compute.h"

#include "engine/pointmass.h"
#include "engine/tablerows.h"
#include "engine/trajectory.h"

namespace cli {

RunStatus Compute(Options& o, Computed& c) {
    RunStatus st;
    engine::State& s = o.state;
    if (o.model == Model::Siacci) {
        const engine::TrajectoryOutcome outcome = engine::ComputeTrajectory(s);
        if (outcome.status != engine::TrajectoryStatus::Ok) {
            st.error = engine::StatusMessage(outcome, s.IsEnglish);
            return st;
        }
        if (outcome.outsideDragTable) st.warnings.push_back(engine::StatusMessage(outcome, s.IsEnglish));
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
        c.rows = std::move(result.rows);
    }
    st.ok = true;
    return st;
}

} // namespace cli
