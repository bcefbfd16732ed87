// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/drag.h"

#include <cmath>
#include <ostream>

#include <gtest/gtest.h>

namespace {

using engine::BandBySpace;
using engine::BandByVelocity;
using engine::ClimateFactors;
using engine::kG1Bands;
using engine::SpaceFunction;
using engine::TimeFunction;
using engine::VelocityFromSpace;

// Checks the climate factors and the 22-piece G1 table behind the S and T functions. Piece takes
// the piece number counted from 1, so Piece(22) reads element 21 and 0 must not be passed. The
// table tests go from single values to the joins between pieces, then to the lookups by velocity
// and by S, and last to the inverse that leads from S back to velocity, also beyond both ends of
// the table. Throughout, S falls as velocity rises.
const engine::DragBand& Piece(int n) { return kG1Bands[static_cast<std::size_t>(n - 1)]; }

// A tolerance of 0 demands the exact value, which only the standard-climate rows ask for.
struct ClimateCase {
    const char* name;
    double temperatureF, elevationFt, humidity;
    double rho, rhoTolerance;
    double theta, thetaTolerance;
};

void PrintTo(const ClimateCase& c, std::ostream* os) { *os << c.name; }

class ClimateTest : public ::testing::TestWithParam<ClimateCase> {};

// JustOffStandard shows that the exact result is a special case: 0.0001 degrees more already moves
// rho from 1 to 1.000205, because humidity then counts.
TEST_P(ClimateTest, Factors) {
    const ClimateCase& c = GetParam();
    const engine::Climate k = ClimateFactors(c.temperatureF, c.elevationFt, c.humidity);
    EXPECT_NEAR(k.rho, c.rho, c.rhoTolerance);
    EXPECT_NEAR(k.theta, c.theta, c.thetaTolerance);
}

INSTANTIATE_TEST_SUITE_P(
    Worked, ClimateTest,
    ::testing::Values(
        // The standard test is exact, humidity plays no part then.
        ClimateCase{"Standard", 59, 0, 78, 1, 0, 1, 0},
        ClimateCase{"StandardDry", 59, 0, 0, 1, 0, 1, 0},
        ClimateCase{"StandardWet", 59, 0, 100, 1, 0, 1, 0},
        ClimateCase{"JustOffStandard", 59.0001, 0, 78, 1.000205, 5e-7, 1.0000001, 5e-8},
        ClimateCase{"HotAndHigh", 86, 3000, 50, 0.842673, 5e-7, 1.025698, 5e-7},
        ClimateCase{"Freezing", 32, 0, 78, 1.058789, 5e-7, 0.973624, 5e-7}),
    [](const auto& info) { return info.param.name; });

TEST(DragTable, PieceOneAtItsLimits) {
    EXPECT_NEAR(SpaceFunction(Piece(1), 300), 43041.0, 0.05);
    EXPECT_NEAR(SpaceFunction(Piece(1), 400), 36664.2, 0.05);
    EXPECT_NEAR(TimeFunction(Piece(1), 300), 60.100, 0.0005);
    EXPECT_NEAR(TimeFunction(Piece(1), 400), 41.650, 0.0005);
    // Pieces 1 and 2 share the limit 400 ft/s, so both must give 41.650 there.
    EXPECT_NEAR(TimeFunction(Piece(2), 400), 41.650, 0.0005);
}

// Catches a mistyped coefficient: every piece must meet its neighbours and its
// own S limits (to about 2 ft, as the table was fitted).
TEST(DragTable, PiecesJoinWithoutGaps) {
    for (std::size_t i = 0; i < kG1Bands.size(); ++i) {
        const engine::DragBand& b = kG1Bands[i];
        SCOPED_TRACE(b.piece);
        EXPECT_EQ(b.piece, static_cast<int>(i) + 1);
        // S falls with velocity, so the lower velocity limit belongs to the upper S limit: for
        // piece 1, 300 ft/s goes with about 43041.
        EXPECT_NEAR(SpaceFunction(b, b.uFrom), b.sUpTo, 2.5);
        EXPECT_NEAR(SpaceFunction(b, b.uBelow), b.sAbove, 2.5);
        if (i + 1 < kG1Bands.size()) {
            const engine::DragBand& next = kG1Bands[i + 1];
            // The shared limits are compared exactly, since even a tiny difference would leave
            // values between two pieces that belong to neither.
            EXPECT_EQ(b.uBelow, next.uFrom);
            EXPECT_EQ(b.sAbove, next.sUpTo);
            // Both sides lie within about 2 ft of the common limit.
            EXPECT_NEAR(SpaceFunction(b, b.uBelow), SpaceFunction(next, next.uFrom), 4.5);
            EXPECT_NEAR(TimeFunction(b, b.uBelow), TimeFunction(next, next.uFrom), 0.01);
        }
    }
}

TEST(DragTable, TopOfTable) {
    EXPECT_EQ(BandByVelocity(4500).piece, 22);
    const double s = SpaceFunction(Piece(22), 4500);
    EXPECT_NEAR(s, 2812.39, 0.005);
    EXPECT_EQ(BandBySpace(s).piece, 22);
}

struct BandCase {
    double value;
    int piece;
};

TEST(DragTable, BandByVelocityTakesLowerLimitIn) {
    // A limit belongs to the faster piece: 399.999 is still piece 1, 400 is piece 2.
    const BandCase cases[] = {{300, 1}, {399.999, 1}, {400, 2}, {1099.9, 10}, {1100, 11},
                              {1110, 12}, {3999, 21}, {4000, 22}, {4500, 22},
                              // extrapolated: the nearest piece
                              {299, 1}, {0, 1}, {-50, 1}, {4500.1, 22}, {7000, 22}};
    for (const BandCase& c : cases) EXPECT_EQ(BandByVelocity(c.value).piece, c.piece) << c.value;
}

TEST(DragTable, BandBySpaceTakesUpperLimitIn) {
    // The S limits run the other way but agree with the velocity lookup: 36664.2, the S at 400
    // ft/s, also gives piece 2, and 36664.3 gives piece 1.
    const BandCase cases[] = {{43041, 1}, {36664.2, 2}, {36664.3, 1}, {14447, 15}, {14447.1, 14},
                              {3958.11, 22}, {3958.12, 21},
                              // beyond the table: piece 1 above, piece 22 below
                              {43041.1, 1}, {1e6, 1}, {2812.29, 22}, {0, 22}, {-500, 22}};
    for (const BandCase& c : cases) EXPECT_EQ(BandBySpace(c.value).piece, c.piece) << c.value;
}

TEST(DragTable, VelocityFromSpaceInvertsS) {
    for (const engine::DragBand& b : kG1Bands) {
        // a0 and u0 are a matching pair: the inverse at S = a0 must return u0.
        EXPECT_DOUBLE_EQ(VelocityFromSpace(b, b.a0), b.u0) << b.piece;
        for (double u : {b.uFrom, (b.uFrom + b.uBelow) / 2, b.uBelow}) {
            EXPECT_NEAR(VelocityFromSpace(b, SpaceFunction(b, u)), u, 1e-6) << b.piece << " " << u;
        }
    }
}

TEST(DragTable, AboveTheTableSAndTFallOnAndInvert) {
    const engine::DragBand& b = Piece(22);
    double s = SpaceFunction(b, 4500), t = TimeFunction(b, 4500);
    // Each step is compared with the one before, so S and T must fall strictly all the way; a
    // curve that turned round would give two velocities for one S.
    for (double u = 4600; u <= 12000; u += 100) {
        const double s2 = SpaceFunction(b, u), t2 = TimeFunction(b, u);
        EXPECT_LT(s2, s) << u;
        EXPECT_LT(t2, t) << u;
        EXPECT_NEAR(VelocityFromSpace(b, s2), u, 1e-6) << u;
        s = s2;
        t = t2;
    }
    // The tangent meets the quadratic smoothly at 4500 ft/s.
    EXPECT_NEAR(SpaceFunction(b, 4500.001), SpaceFunction(b, 4500) - 0.001 * 2.1623755, 1e-7);
    EXPECT_NEAR(VelocityFromSpace(b, SpaceFunction(b, 4499)), 4499, 1e-6);
}

TEST(DragTable, ExtrapolationNeverFailsOnTheRoot) {
    // Piece 1 below the vertex of its quadratic: no real root, discriminant taken as 0.
    const double u1 = VelocityFromSpace(Piece(1), 1000);
    // The root of a negative discriminant would be NaN, which would fail here.
    EXPECT_TRUE(std::isfinite(u1));
    EXPECT_GT(u1, 700);
    // Piece 1 far above its S range would give a negative velocity: 0 instead.
    EXPECT_EQ(VelocityFromSpace(Piece(1), 1e7), 0);
    // Just beyond the table the extrapolation continues smoothly.
    const double below = VelocityFromSpace(Piece(1), 43500);
    // 43500 lies above the 43041 of 300 ft/s, so the velocity must come out a little lower than
    // 300.
    EXPECT_LT(below, 300);
    EXPECT_GT(below, 280);
}

} // namespace
