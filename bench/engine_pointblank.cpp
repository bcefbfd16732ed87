// SPDX-License-Identifier: GPL-3.0-or-later
// The point-blank search: a bisection of whole flights from the muzzle, for
// the Siacci table and the point-mass solver.
#include <benchmark/benchmark.h>

#include "engine/pointblank.h"
#include "engine/shot.h"
#include "engine/state.h"

namespace {

// 7x64, 162 gr at 870 m/s, 4.5 cm sight, an 8 cm zone.
engine::Shot Load(engine::ShotModel model)
{
    engine::Shot s;
    s.load.model = model;
    s.load.weightGrains = 162;
    s.load.velocityFps = 870 * 3.2808;
    s.load.coefficient = model == engine::ShotModel::G7 ? 0.303 : 0.45;
    s.rifle.sightHeightInch = 4.5 / 2.54;
    s.hunting.pointBlankZoneInch = 8 / 2.54;
    return s;
}

void Search(benchmark::State& state, engine::ShotModel model)
{
    const engine::Shot shot = Load(model);
    const engine::State base;
    for (auto _ : state) {
        engine::PointBlankResult r = engine::FindPointBlank(shot, base, 3000);
        benchmark::DoNotOptimize(r);
    }
}

void BM_PointBlankSiacci(benchmark::State& state) { Search(state, engine::ShotModel::Siacci); }
BENCHMARK(BM_PointBlankSiacci)->Unit(benchmark::kMicrosecond);

void BM_PointBlankG7(benchmark::State& state) { Search(state, engine::ShotModel::G7); }
BENCHMARK(BM_PointBlankG7)->Unit(benchmark::kMicrosecond);

} // namespace
