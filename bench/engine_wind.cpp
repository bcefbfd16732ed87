// SPDX-License-Identifier: GPL-3.0-or-later
// The wind window's table without the window: the point-mass G7 run with
// wind for 0 to 1000 m in 1 m steps and every cell text of its grid.
#include <benchmark/benchmark.h>

#include "engine/windtable.h"

namespace {

void BM_WindTableG7(benchmark::State& bs)
{
    engine::WindInputs in;
    in.weightGrains = 150;
    in.velocityFps = 860 * 3.2808;
    in.coefficientG1 = 0.4;
    in.sightHeightInch = 1.5;
    in.zeroRangeM = 100;
    in.startM = 0;
    in.endM = 1000;
    in.stepM = 1;
    in.settings.model = engine::WindModel::PointMassG7;
    in.settings.g7Coefficient = 0.2;
    in.settings.windMs = 4;
    in.settings.unit = engine::DialUnit::Mil;
    in.settings.click = 0.1;
    std::size_t rows = 0;
    for (auto _ : bs) {
        const engine::WindTable t = engine::ComputeWindTable(in);
        rows = t.cells.size();
        benchmark::DoNotOptimize(rows);
    }
    if (rows != 1001)
        bs.SkipWithError("not 1001 rows");
    bs.counters["rows"] = static_cast<double>(rows);
}
BENCHMARK(BM_WindTableG7)->Unit(benchmark::kMillisecond);

} // namespace
