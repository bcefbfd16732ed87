// SPDX-License-Identifier: GPL-3.0-or-later
// The load the point-mass benchmarks fly: 150 grains at 2800 ft/s, sight
// 1.5 inch, zeroed at 100 m, 0 to 1000 m in 1 m steps (1001 rows), 10 mph
// from 3 o'clock.
#pragma once

#include "engine/pointmass.h"

namespace bench {

inline engine::PointMassInputs ThousandMetres(engine::DragModel model) {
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

} // namespace bench
