// SPDX-License-Identifier: GPL-3.0-or-later
// What the point-mass tests share: a table that must be computed whole.
#pragma once

#include <ostream>

#include <gtest/gtest.h>

#include "engine/pointmass.h"

namespace pointmass_test {

// The table of the inputs; a refusal or rows ending early fail the test.
inline engine::PointMassResult Solved(const engine::PointMassInputs& in) {
    engine::PointMassResult r = engine::SolvePointMass(in);
    EXPECT_EQ(r.status, engine::PointMassStatus::Ok) << engine::PointMassMessage(r, true);
    EXPECT_EQ(r.end, engine::RowsEnd::Complete);
    return r;
}

} // namespace pointmass_test
