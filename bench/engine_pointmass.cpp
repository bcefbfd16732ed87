// SPDX-License-Identifier: GPL-3.0-or-later
// Point-mass table: 0 to 1000 m in 1 m steps (1001 rows), zeroed at 100 m,
// 10 mph from 3 o'clock. items_per_second counts rows, so per-row time is
// its inverse. The same table with a G7 coefficient in five velocity bands,
// with a drag curve of 100 points of the user's, and (AllEffects) with a 10
// degree incline, spin drift (1:12 twist), the Earth's rotation and a powder
// temperature; and (AsZeroed) zeroed in other air, high and right, fired
// canted with the aerodynamic jump.
#include <benchmark/benchmark.h>

#include "engine/pointmass.h"
#include "thousand_metres.h"

namespace {

using bench::ThousandMetres;

engine::PointMassInputs AllEffects() {
    engine::PointMassInputs in = ThousandMetres(engine::DragModel::G7);
    in.longRange.lookAngleDeg = 10;
    in.longRange.twistInchPerTurn = 12;
    in.longRange.bulletLengthInch = 1.215;
    in.longRange.bulletDiameterInch = 0.308;
    in.longRange.latitudeDeg = 48;
    in.longRange.azimuthDeg = 90;
    in.longRange.powderSensitivityPercent = 1;
    in.longRange.powderTemperatureF = 86;
    return in;
}

void Run(benchmark::State& state, const engine::PointMassInputs& in) {
    std::size_t rows = 0;
    for (auto _ : state) {
        engine::PointMassResult r = engine::SolvePointMass(in);
        rows = r.rows.size();
        benchmark::DoNotOptimize(r.rows.data());
    }
    state.SetItemsProcessed(state.iterations() * static_cast<long>(rows));
    state.counters["rows"] = static_cast<double>(rows);
}

void BM_PointMassG7(benchmark::State& state) { Run(state, ThousandMetres(engine::DragModel::G7)); }
BENCHMARK(BM_PointMassG7);

void BM_PointMassG1(benchmark::State& state) { Run(state, ThousandMetres(engine::DragModel::G1)); }
BENCHMARK(BM_PointMassG1);

void BM_PointMassG7AllEffects(benchmark::State& state) { Run(state, AllEffects()); }
BENCHMARK(BM_PointMassG7AllEffects);
// Five bands as makers publish them; the bullet crosses four edges.
void BM_PointMassG7Bands(benchmark::State& state) {
    engine::PointMassInputs in = ThousandMetres(engine::DragModel::G7);
    in.bands = {{0.21, 2600}, {0.205, 2300}, {0.2, 2000}, {0.195, 1700}, {0.19, 1400}};
    Run(state, in);
}
BENCHMARK(BM_PointMassG7Bands);

// A radar curve of 100 points (the G7 function at every 0.05 Mach).
void BM_PointMassCustomCurve(benchmark::State& state) {
    engine::PointMassInputs in = ThousandMetres(engine::DragModel::Custom);
    in.ballisticCoefficient = 0.2;
    for (int j = 0; j < 100; ++j) {
        const double mach = 0.05 * j;
        in.dragCurve.push_back({mach, engine::DragCoefficient(engine::DragModel::G7, mach)});
    }
    Run(state, in);
}
BENCHMARK(BM_PointMassCustomCurve);

// The rifle as it was zeroed: zeroed in summer air (25 °C, 1013 hPa, 50 %)
// with the powder at 30 °C, 4 cm high and 2 cm right, fired in winter air
// canted 5 degrees, with the aerodynamic jump (1:12 twist).
void BM_PointMassG7AsZeroed(benchmark::State& state) {
    engine::PointMassInputs in = ThousandMetres(engine::DragModel::G7);
    in.temperatureF = 23;
    in.pressureHpa = 960;
    in.humidityPercent = 80;
    in.longRange.twistInchPerTurn = 12;
    in.longRange.bulletLengthInch = 1.215;
    in.longRange.bulletDiameterInch = 0.308;
    in.longRange.powderSensitivityPercent = 1;
    engine::ZeroingInputs& z = in.zeroing;
    z.temperatureF = 77;
    z.pressureHpa = 1013;
    z.humidityPercent = 50;
    z.powderTemperatureF = 86;
    z.offsetUpInch = 4 / 2.54;
    z.offsetRightInch = 2 / 2.54;
    z.cantDeg = 5;
    z.aerodynamicJump = true;
    Run(state, in);
}
BENCHMARK(BM_PointMassG7AsZeroed);

} // namespace
