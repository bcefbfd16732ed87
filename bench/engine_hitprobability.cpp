// SPDX-License-Identifier: GPL-3.0-or-later
// The hit column for the 1001 rows of a point-mass table (0 to 1000 m in
// 1 m steps) with all five sources of spread, against the table itself:
// BM_HitProbabilityTable1001Rows solves the table, BM_HitProbability1001Rows
// computes the hit column of that table (its extra flights included).
#include <benchmark/benchmark.h>

#include "engine/hitprobability.h"
#include "engine/pointmass.h"

namespace {

engine::PointMassInputs ThousandMetres() {
    engine::PointMassInputs in;
    in.muzzleVelocityFps = 2800;
    in.ballisticCoefficient = 0.4;
    in.bulletWeightGrains = 150;
    in.sightHeightInch = 1.5;
    in.zeroRangeM = 100;
    in.rangeStartM = 0;
    in.rangeEndM = 1000;
    in.rangeStepM = 1;
    in.wind = {4.4704, 3};
    return in;
}

engine::Uncertainties AllSources() {
    engine::Uncertainties u;
    u.velocityFps = 10 * 3.2808;
    u.coefficientPercent = 3;
    u.crosswindMs = 1;
    u.rangeM = 10;
    u.precisionMoa = 0.5;
    return u;
}

void BM_HitProbabilityTable1001Rows(benchmark::State& state) {
    const engine::PointMassInputs in = ThousandMetres();
    for (auto _ : state) {
        engine::PointMassResult r = engine::SolvePointMass(in);
        benchmark::DoNotOptimize(r.rows.data());
    }
}
BENCHMARK(BM_HitProbabilityTable1001Rows);

void BM_HitProbability1001Rows(benchmark::State& state) {
    const engine::PointMassInputs in = ThousandMetres();
    const engine::PointMassResult table = engine::SolvePointMass(in);
    const engine::HitTarget plate{20, 20};
    std::size_t rows = 0;
    for (auto _ : state) {
        engine::HitResult hit = engine::HitProbabilities(in, table, AllSources(), plate);
        rows = hit.rows.size();
        benchmark::DoNotOptimize(hit.rows.data());
    }
    state.counters["rows"] = static_cast<double>(rows);
}
BENCHMARK(BM_HitProbability1001Rows);

} // namespace
