// SPDX-License-Identifier: GPL-3.0-or-later
// DrawSketch of a 1001-row trajectory (0 to 1000 m in 1 m steps) with range
// marks and measure bar, into the board's persistent image.
#include <benchmark/benchmark.h>

#include "engine/sketch.h"
#include "engine/state.h"
#include "engine/trajectory.h"
#include "graphics/BALKURVE.h"
#include "ui/forms.h"
#include "ui/messages.h"
#include "ui/surface.h"

namespace {

struct Program {
    Program()
    {
        engine::SetOutputFactors(s, false);
        s.BulletWeightGrains = s.MainWeightGrains = 150;
        s.MuzzleVelocityFps = 2800;
        s.BallisticCoefficient = 0.4;
        s.SightHeightInch = 1.5;
        s.ZeroRangeM = 100;
        s.RangeStartM = 0;
        s.RangeEndM = 1000;
        s.RangeStepM = 1;
        s.TemperatureF = 59;
        s.HumidityPercent = 78;
        ok = engine::ComputeTrajectory(s).status == engine::TrajectoryStatus::Ok;
    }
    engine::State s;
    ui::RecordingMessages messages;
    ui::Forms forms{s, messages};
    bool ok = false;
};

void BM_DrawSketch1001Rows(benchmark::State& bs)
{
    Program program;
    if (!program.ok || program.s.Rows.RowsComputed != 1001)
        bs.SkipWithError("the trajectory did not give 1001 rows");
    // The board stays hidden, so its controller never opens.
    Grafik& board = program.forms.get<Grafik>();
    const engine::SketchOptions options;  // trajectory, marks and measure bar
    for (auto _ : bs) {
        board.DrawSketch(options);
        benchmark::DoNotOptimize(board.Surface1->image().constBits());
    }
    bs.counters["items"] = static_cast<double>(engine::DrawSketch(program.s, options).items.size());
}
BENCHMARK(BM_DrawSketch1001Rows)->Unit(benchmark::kMillisecond);

// The geometry alone, without painting.
void BM_SketchGeometry1001Rows(benchmark::State& bs)
{
    Program program;
    if (!program.ok)
        bs.SkipWithError("trajectory refused");
    engine::OpenSketch(program.s);
    const engine::SketchOptions options;
    for (auto _ : bs)
        benchmark::DoNotOptimize(engine::DrawSketch(program.s, options).items.size());
}
BENCHMARK(BM_SketchGeometry1001Rows)->Unit(benchmark::kMillisecond);

} // namespace
