// SPDX-License-Identifier: GPL-3.0-or-later
// Point-mass table: 0 to 1000 m in 1 m steps (1001 rows), zeroed at 100 m,
// 10 mph from 3 o'clock. items_per_second counts rows, so per-row time is
// its inverse.
#include <benchmark/benchmark.h>

#include "engine/pointmass.h"

namespace {

engine::PointMassInputs ThousandMetres(engine::DragModel model) {
    engine::PointMassInputs in;
    in.model = model;
    in.muzzleVelocityFps = 2800;
    in.ballisticCoefficient = model == engine::DragModel::G7 ? 0.2 : 0.4;
    in.bulletWeightGrains = 150;
    in.sightHeightInch = 1.5;
    in.zeroRangeM = 100;
    in.rangeStartM = 0;
    in.rangeEndM = 1000;
    in.rangeStepM = 1;
    in.wind = {4.4704, 3};
    in.diameterCm = 0.782;
    return in;
}

void Run(benchmark::State& state, engine::DragModel model) {
    const engine::PointMassInputs in = ThousandMetres(model);
    std::size_t rows = 0;
    for (auto _ : state) {
        engine::PointMassResult r = engine::SolvePointMass(in);
        rows = r.rows.size();
        benchmark::DoNotOptimize(r.rows.data());
    }
    state.SetItemsProcessed(state.iterations() * static_cast<long>(rows));
    state.counters["rows"] = static_cast<double>(rows);
}

void BM_PointMassG7(benchmark::State& state) { Run(state, engine::DragModel::G7); }
BENCHMARK(BM_PointMassG7);

void BM_PointMassG1(benchmark::State& state) { Run(state, engine::DragModel::G1); }
BENCHMARK(BM_PointMassG1);

} // namespace
