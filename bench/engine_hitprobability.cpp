// SPDX-License-Identifier: GPL-3.0-or-later
// The hit column for the 1001 rows of a point-mass table (0 to 1000 m in
// 1 m steps) with all five sources of spread, against the table itself:
// BM_HitProbabilityTable1001Rows solves the table, BM_HitProbability1001Rows
// computes the hit column of that table (its extra flights included).
#include <benchmark/benchmark.h>

#include "engine/hitprobability.h"
#include "engine/pointmass.h"
#include "thousand_metres.h"

namespace {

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
    const engine::PointMassInputs in = bench::ThousandMetres(engine::DragModel::G1);
    for (auto _ : state) {
        engine::PointMassResult r = engine::SolvePointMass(in);
        benchmark::DoNotOptimize(r.rows.data());
    }
}
BENCHMARK(BM_HitProbabilityTable1001Rows);

void BM_HitProbability1001Rows(benchmark::State& state) {
    const engine::PointMassInputs in = bench::ThousandMetres(engine::DragModel::G1);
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
