// SPDX-License-Identifier: GPL-3.0-or-later
// Trajectory engine: 0 to 1000 m in 1 m steps (1001 rows), standard climate.
// items_per_second counts rows, so per-row time is its inverse.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/report.h"
#include "engine/state.h"
#include "engine/trajectory.h"

namespace {

// Sets up one fixed load in a State and times ComputeTrajectory on it, alone and together with the
// text of each row. The State is built once per benchmark, before the timed loop, and every
// iteration computes into the same s.Rows, which the text loop and the counters then read.
engine::State ThousandMetres() {
    engine::State s;
    engine::SetOutputFactors(s, false);
    s.DecimalSeparator = ',';
    s.BulletWeightGrains = s.MainWeightGrains = 150;
    s.MuzzleVelocityFps = 2800;
    s.BallisticCoefficient = 0.4;
    s.SightHeightInch = 1.5;
    s.ZeroRangeM = 100;
    s.RangeStartM = 0;
    s.RangeEndM = 1000;
    s.RangeStepM = 1;
    s.TemperatureF = 59;
    s.ElevationFt = 0;
    s.HumidityPercent = 78;
    s.BulletDiameter = 0.308f;
    s.DiameterUnit = "zoll";
    s.MuzzleEnergyJ = 3540;
    return s;
}

void BM_ComputeTrajectory(benchmark::State& state) {
    engine::State s = ThousandMetres();
    for (auto _ : state) {
        engine::TrajectoryOutcome o = engine::ComputeTrajectory(s);
        benchmark::DoNotOptimize(o);
        benchmark::DoNotOptimize(s.Rows.HeightOverSightInch.data());
    }
    // Read after the loop, when the iteration count is final and RowsComputed is set: 10
    // iterations of 1001 rows count as 10010 items.
    state.SetItemsProcessed(state.iterations() * s.Rows.RowsComputed);
    state.counters["rows"] = s.Rows.RowsComputed;
}
BENCHMARK(BM_ComputeTrajectory);

void BM_TrajectoryTexts(benchmark::State& state) {
    engine::State s = ThousandMetres();
    for (auto _ : state) {
        // The computation is timed here too; subtract BM_ComputeTrajectory's time per row to get
        // the cost of the texts alone.
        engine::TrajectoryOutcome o = engine::ComputeTrajectory(s);
        benchmark::DoNotOptimize(o);
        std::size_t bytes = 0;
        for (int i = 0; i < s.Rows.RowsComputed; ++i) {
            std::string row = engine::RowText(s, i);
            bytes += row.size();
            benchmark::DoNotOptimize(row.data());
        }
        benchmark::DoNotOptimize(bytes);
    }
    state.SetItemsProcessed(state.iterations() * s.Rows.RowsComputed);
    state.counters["rows"] = s.Rows.RowsComputed;
}
BENCHMARK(BM_TrajectoryTexts);

} // namespace
