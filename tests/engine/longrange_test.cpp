// SPDX-License-Identifier: GPL-3.0-or-later
// The long-range effects of the point-mass solver against what can be worked
// by hand: the Earth's rotation from the table's own range and time columns,
// Miller's stability and Litz's spin drift, the incline by the component of
// gravity across the line of sight, the powder temperature's velocity.
#include <cmath>
#include <numbers>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "engine/pointmass.h"
#include "pointmass_support.h"

namespace {

using engine::DragModel;
using engine::PointMassInputs;
using engine::PointMassResult;
using engine::PointMassStatus;
using engine::RowsEnd;

constexpr double kInch = 0.0254;
constexpr double kOmega = 7.292115e-5;
constexpr double kRad = std::numbers::pi / 180;

// A .308 match load: 175 grains at 2600 ft/s, G7 0.243, sight 1.5 inch,
// zeroed at 100 m, calm standard air, 0 to 1000 m in 1 m steps.
PointMassInputs Load308() {
    PointMassInputs in;
    in.model = DragModel::G7;
    in.muzzleVelocityFps = 2600;
    in.ballisticCoefficient = 0.243;
    in.bulletWeightGrains = 175;
    in.sightHeightInch = 1.5;
    in.zeroRangeM = 100;
    in.rangeStartM = 0;
    in.rangeEndM = 1000;
    in.rangeStepM = 1;
    return in;
}

using pointmass_test::Solved;

struct RotationCase {
    const char* name;
    double latitudeDeg, azimuthDeg;
};
void PrintTo(const RotationCase& c, std::ostream* os) { *os << c.name; }

class Rotation : public ::testing::TestWithParam<RotationCase> {};

// With drag the rotation's lateral velocity decays like any other, so the
// deflection after time T at range X is 2 Omega sin(lat) (T X - integral of X
// dt) to the side and 2 Omega cos(lat) sin(az) times the same upwards.
TEST_P(Rotation, DeflectionIsTheHandFormulaOfTheRows) {
    const RotationCase& c = GetParam();
    PointMassInputs in = Load308();
    const PointMassResult still = Solved(in);
    in.longRange.latitudeDeg = c.latitudeDeg;
    in.longRange.azimuthDeg = c.azimuthDeg;
    const PointMassResult r = Solved(in);
    ASSERT_EQ(r.rows.size(), 1001u);
    ASSERT_EQ(r.effects.size(), r.rows.size());
    const double lat = c.latitudeDeg * kRad, az = c.azimuthDeg * kRad;
    double integral = 0; // of X dt, by the trapezoid over the 1 m rows
    for (std::size_t i = 1; i < r.rows.size(); ++i) {
        const auto& a = r.rows[i - 1];
        const auto& b = r.rows[i];
        integral += (a.rangeM + b.rangeM) / 2 * (b.timeS - a.timeS);
        if (b.rangeM != 500 && b.rangeM != 1000) continue;
        const double lag = b.timeS * b.rangeM - integral; // m s
        const double side = 2 * kOmega * std::sin(lat) * lag / kInch;
        const double up = 2 * kOmega * std::cos(lat) * std::sin(az) * lag / kInch;
        const double scale = std::hypot(side, up);
        SCOPED_TRACE(b.rangeM);
        EXPECT_NEAR(r.effects[i].coriolisDriftInch, side, 0.02 * scale);
        EXPECT_NEAR(r.effects[i].coriolisHeightInch, up, 0.02 * scale);
        // The parts are what the rows differ by from the table without rotation
        // (to the integrator's micrometres: that table takes steps of its own).
        EXPECT_NEAR(b.driftInch - still.rows[i].driftInch, r.effects[i].coriolisDriftInch, 1e-4);
        EXPECT_NEAR(b.heightOverSightInch - still.rows[i].heightOverSightInch, r.effects[i].coriolisHeightInch,
                    1e-4);
        // Less than the flat-fire Omega X T sin(lat), which leaves out the drag.
        if (side != 0) { EXPECT_LT(std::abs(side), std::abs(kOmega * b.rangeM * b.timeS * std::sin(lat) / kInch)); }
        if (b.rangeM == 1000) {
            // Right in the north, left in the south; east lifts, west lowers.
            if (c.latitudeDeg > 0) { EXPECT_GT(r.effects[i].coriolisDriftInch, 0.5); }
            if (c.latitudeDeg < 0) { EXPECT_LT(r.effects[i].coriolisDriftInch, -0.5); }
            if (c.azimuthDeg == 90) { EXPECT_GT(r.effects[i].coriolisHeightInch, 0.5); }
            if (c.azimuthDeg == 270) { EXPECT_LT(r.effects[i].coriolisHeightInch, -0.5); }
        }
    }
    EXPECT_EQ(r.effects[0].coriolisDriftInch, 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, Rotation,
                         ::testing::Values(RotationCase{"North45FiringNorth", 45, 0},
                                           RotationCase{"North45FiringEast", 45, 90},
                                           RotationCase{"North45FiringWest", 45, 270},
                                           RotationCase{"South45FiringNorth", -45, 0},
                                           RotationCase{"South30FiringEast", -30, 90},
                                           RotationCase{"EquatorFiringEast", 0, 90},
                                           RotationCase{"North70FiringSouthWest", 70, 225}),
                         [](const auto& info) { return std::string(info.param.name); });

// Where the drag or the wind jumps the bullets fly one after the other; the
// parts come out the same as side by side (calm zones change nothing else).
TEST(LongRange, EffectsAlikeInWindZones) {
    PointMassInputs in = Load308();
    in.longRange.latitudeDeg = 48;
    in.longRange.azimuthDeg = 90;
    in.longRange.twistInchPerTurn = 10;
    in.longRange.bulletLengthInch = 1.24;
    in.longRange.bulletDiameterInch = 0.308;
    in.longRange.lookAngleDeg = 10;
    const PointMassResult side = Solved(in);
    in.windZones = {{300, {0, 3}}, {2000, {0, 3}}};
    const PointMassResult zoned = Solved(in);
    ASSERT_EQ(zoned.effects.size(), side.effects.size());
    for (std::size_t i : {300u, 700u, 1000u}) {
        EXPECT_NEAR(zoned.effects[i].coriolisHeightInch, side.effects[i].coriolisHeightInch, 1e-3);
        EXPECT_NEAR(zoned.effects[i].coriolisDriftInch, side.effects[i].coriolisDriftInch, 1e-3);
        EXPECT_NEAR(zoned.effects[i].spinDriftInch, side.effects[i].spinDriftInch, 1e-3);
        EXPECT_NEAR(zoned.rows[i].heightOverSightInch, side.rows[i].heightOverSightInch, 1e-3);
    }
    EXPECT_GT(zoned.effects[1000].coriolisHeightInch, 1);
}

TEST(LongRange, WithoutLatitudeNoEffectsAndNoRotation) {
    PointMassInputs in = Load308();
    in.longRange.azimuthDeg = 90; // alone it means nothing
    const PointMassResult r = Solved(in);
    EXPECT_TRUE(r.effects.empty());
    const PointMassResult plain = Solved(Load308());
    EXPECT_EQ(r.rows.back().heightOverSightInch, plain.rows.back().heightOverSightInch);
}

// Miller: t = 12 / 0.308 = 38.961 calibres, l = 1.215 / 0.308 = 3.9448,
// 30 * 168 / (38.961^2 * 0.308^3 * 3.9448 * (1 + 3.9448^2)) = 1.73937;
// at 2650 ft/s times (2650 / 2800)^(1/3) = 0.981814: 1.70774.
// Litz after 1.5 s: 1.25 * (1.70774 + 1.2) * 1.5^1.83 = 7.6333 inch.
TEST(LongRange, MillerAndLitzByHand) {
    EXPECT_NEAR(engine::MillerStability(168, 0.308, 1.215, 12, 2800, 59, 29.92), 1.73937, 1e-5);
    EXPECT_NEAR(engine::MillerStability(168, 0.308, 1.215, 12, 2650, 59, 29.92), 1.70774, 1e-5);
    EXPECT_NEAR(engine::MillerStability(168, 0.308, 1.215, -12, 2650, 59, 29.92), 1.70774, 1e-5);
    // Thinner air, more stability: 95 °F and 25 inHg.
    EXPECT_NEAR(engine::MillerStability(168, 0.308, 1.215, 12, 2650, 95, 25),
                1.70774 * (555.0 / 519) * (29.92 / 25), 1e-4);
    EXPECT_NEAR(engine::SpinDriftInch(1.70774, 1.5), 7.6333, 1e-4);
    EXPECT_EQ(engine::SpinDriftInch(1.70774, 0), 0);
}

TEST(LongRange, SpinDriftGoesWithTheTwist) {
    PointMassInputs in = Load308();
    in.bulletWeightGrains = 168;
    const PointMassResult plain = Solved(in);
    in.longRange.twistInchPerTurn = 12;
    in.longRange.bulletLengthInch = 1.215;
    in.longRange.bulletDiameterInch = 0.308;
    const PointMassResult right = Solved(in);
    // Standard air here: 59 °F, 29.53 inHg.
    EXPECT_NEAR(right.stabilityFactor,
                engine::MillerStability(168, 0.308, 1.215, 12, 2600, 59, 29.53), 1e-12);
    EXPECT_NEAR(right.stabilityFactor, 1.73937 * std::cbrt(2600.0 / 2800) * 29.92 / 29.53, 1e-4);
    in.longRange.twistInchPerTurn = -12;
    const PointMassResult left = Solved(in);
    ASSERT_EQ(right.effects.size(), 1001u);
    for (std::size_t i : {100u, 500u, 1000u}) {
        const double litz = engine::SpinDriftInch(right.stabilityFactor, right.rows[i].timeS);
        EXPECT_NEAR(right.effects[i].spinDriftInch, litz, 1e-12);
        EXPECT_NEAR(right.rows[i].driftInch - plain.rows[i].driftInch, litz, 1e-9);
        EXPECT_NEAR(left.rows[i].driftInch - plain.rows[i].driftInch, -litz, 1e-9);
        // Height and time are untouched.
        EXPECT_EQ(right.rows[i].heightOverSightInch, plain.rows[i].heightOverSightInch);
    }
    EXPECT_GT(right.rows[1000].driftInch, 5);
    EXPECT_EQ(right.rows[0].driftInch, 0);
}

TEST(LongRange, StabilityWarnings) {
    EXPECT_EQ(engine::StabilityWarning(0, true), "");
    EXPECT_EQ(engine::StabilityWarning(1.5, true), "");
    EXPECT_EQ(engine::StabilityWarning(1.2, true), "The bullet's stability is marginal (Sg 1.20, below 1.4).");
    EXPECT_EQ(engine::StabilityWarning(0.8, false), "Das Geschoss ist nicht stabil (Sg 0.80, unter 1.0).");
}

TEST(LongRange, PowderAtTheMeasuringTemperatureChangesNothing) {
    PointMassInputs in = Load308();
    const PointMassResult plain = Solved(in);
    in.longRange.powderSensitivityPercent = 1.5;
    in.longRange.powderTemperatureF = 77;
    in.longRange.velocityTemperatureF = 77;
    const PointMassResult same = Solved(in);
    ASSERT_EQ(same.rows.size(), plain.rows.size());
    for (std::size_t i = 0; i < plain.rows.size(); ++i) {
        EXPECT_EQ(same.rows[i].heightOverSightInch, plain.rows[i].heightOverSightInch);
        EXPECT_EQ(same.rows[i].velocityFps, plain.rows[i].velocityFps);
    }
    // 15 °C (27 °F) warmer at 1 % per 15 °C: 1 % faster, and zeroed for it.
    in.longRange.powderSensitivityPercent = 1;
    in.longRange.powderTemperatureF = 59 + 27;
    in.longRange.velocityTemperatureF = 59;
    const PointMassResult warm = Solved(in);
    EXPECT_DOUBLE_EQ(warm.muzzleVelocityUsedFps, 2626);
    EXPECT_DOUBLE_EQ(warm.rows[0].velocityFps, 2626);
    EXPECT_NEAR(warm.rows[100].heightOverSightInch, 0, 1e-3);
    EXPECT_GT(warm.rows[1000].heightOverSightInch, plain.rows[1000].heightOverSightInch);
    // Without a powder temperature it is the air's: 20 °F colder air and powder.
    in.longRange.powderTemperatureF.reset();
    in.temperatureF = 39;
    EXPECT_DOUBLE_EQ(Solved(in).muzzleVelocityUsedFps, 2600 * (1 - 0.01 * (20 / 1.8) / 15));
}

// Across the inclined line of sight gravity pulls with g cos(angle), so the
// bullet falls from the bore line by about the level drop times cos(angle),
// and the height gains the level drop times (1 - cos(angle)).
TEST(LongRange, InclineTakesTheCosineOfGravity) {
    const PointMassResult level = Solved(Load308());
    for (double angle : {-30.0, 20.0, 30.0, 45.0}) {
        SCOPED_TRACE(angle);
        PointMassInputs in = Load308();
        in.longRange.lookAngleDeg = angle;
        const PointMassResult r = Solved(in);
        const double c = std::cos(angle * kRad);
        for (std::size_t i : {300u, 600u}) {
            const double drop = level.rows[i].dropInch;
            EXPECT_NEAR(r.rows[i].dropInch, drop * c, 0.02 * drop * c);
            const double gain = drop * (1 - c);
            EXPECT_NEAR(r.rows[i].heightOverSightInch - level.rows[i].heightOverSightInch, gain, 0.05 * gain);
        }
        EXPECT_NEAR(r.rows[0].heightOverSightInch, -1.5, 1e-12);
        EXPECT_EQ(r.rows[600].rangeM, 600); // slant ranges
    }
    // Uphill and downhill alike to within the along-track pull of gravity.
    PointMassInputs up = Load308(), down = Load308();
    up.longRange.lookAngleDeg = 30;
    down.longRange.lookAngleDeg = -30;
    const double hu = Solved(up).rows[600].heightOverSightInch;
    const double hd = Solved(down).rows[600].heightOverSightInch;
    EXPECT_NEAR(hu, hd, 0.03 * std::abs(hu));
    EXPECT_LT(hu, hd); // uphill the bullet slows more and falls longer
}

// On a steep uphill line of sight the muzzle lies ahead of the sight (the
// sight height times the sine of the angle, 11 cm with 5 inch at 60 degrees):
// the first rows' vertical planes lie behind it, and the bullet is still at
// the muzzle there. No row may run backwards in time or be faster than the
// muzzle.
struct InclineStart {
    const char* name;
    double startM, stepM, lookDeg, sightInch;
};
void PrintTo(const InclineStart& c, std::ostream* os) { *os << c.name; }

class SteepFirstRows : public ::testing::TestWithParam<InclineStart> {};

TEST_P(SteepFirstRows, AreAtOrAfterTheMuzzle) {
    const InclineStart& c = GetParam();
    PointMassInputs in = Load308();
    in.muzzleVelocityFps = 790 * 3.2808399; // 790 m/s
    in.sightHeightInch = c.sightInch;
    in.longRange.lookAngleDeg = c.lookDeg;
    in.rangeStartM = c.startM;
    in.rangeStepM = c.stepM;
    in.rangeEndM = c.startM + 60 * c.stepM;
    const PointMassResult r = Solved(in);
    ASSERT_EQ(r.rows.size(), 61u);
    const double behind = c.sightInch * kInch * std::tan(c.lookDeg * kRad); // slant range of the muzzle's plane
    for (std::size_t i = 0; i < r.rows.size(); ++i) {
        SCOPED_TRACE(r.rows[i].rangeM);
        const engine::TableRow& row = r.rows[i];
        EXPECT_GE(row.timeS, 0);
        EXPECT_LE(row.velocityFps, r.muzzleVelocityUsedFps);
        if (row.rangeM <= behind) {
            EXPECT_EQ(row.timeS, 0);
            EXPECT_EQ(row.velocityFps, r.muzzleVelocityUsedFps);
            EXPECT_EQ(row.heightOverSightInch, -c.sightInch);
            EXPECT_EQ(row.dropInch, 0);
        }
        if (i > 0) {
            const engine::TableRow& before = r.rows[i - 1];
            EXPECT_GE(row.timeS, before.timeS);
            EXPECT_LE(row.velocityFps, before.velocityFps);
            EXPECT_GE(row.dropInch, before.dropInch);
            // Near the muzzle the bullet climbs towards the line of sight.
            if (row.rangeM < 20) { EXPECT_GE(row.heightOverSightInch, before.heightOverSightInch); }
        }
    }
    // Past the muzzle's plane the time is the distance over about the muzzle velocity.
    const engine::TableRow& last = r.rows.back();
    const double flown = (last.rangeM - behind) * std::cos(c.lookDeg * kRad); // metres along the ground, roughly
    EXPECT_NEAR(last.timeS, flown / std::cos(c.lookDeg * kRad) / 790, 0.1 * last.timeS + 1e-3);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SteepFirstRows,
    ::testing::Values(InclineStart{"Uphill60Sight5Start1cm", 0.01, 1, 60, 5},
                      InclineStart{"Uphill60Sight5FineSteps", 0.01, 0.01, 60, 5},
                      InclineStart{"Uphill45Sight4FromZero", 0, 0.05, 45, 4},
                      InclineStart{"Uphill30Sight1_5", 0.01, 0.02, 30, 1.5},
                      InclineStart{"Uphill60Sight10", 0.1, 0.1, 60, 10},
                      InclineStart{"Downhill60Sight5", 0.01, 0.01, -60, 5},
                      InclineStart{"Level", 0.01, 0.01, 0, 5}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LongRange, RowsEndAtTheFloorGiven) {
    PointMassInputs in = Load308();
    in.rangeEndM = 3000;
    in.rangeStepM = 10;
    const PointMassResult near = engine::SolvePointMass(in);
    ASSERT_EQ(near.status, PointMassStatus::Ok);
    EXPECT_EQ(near.end, RowsEnd::FarBelowSight);
    EXPECT_LT(near.rows.back().rangeM, 2000);
    in.farBelowSightM = 1000;
    const PointMassResult far = Solved(in);
    EXPECT_EQ(far.rows.back().rangeM, 3000);
    EXPECT_LT(far.rows.back().velocityFps, 1000); // subsonic at the end
    in.farBelowSightM = 300;
    const PointMassResult mid = engine::SolvePointMass(in);
    EXPECT_EQ(mid.end, RowsEnd::FarBelowSight);
    EXPECT_NE(engine::PointMassMessage(mid, true).find("more than 300 m below"), std::string::npos);
    EXPECT_NEAR(mid.rows.back().heightOverSightInch * kInch, -300, 40);
}

struct RefusedCase {
    const char* name;
    void (*change)(PointMassInputs&);
};
void PrintTo(const RefusedCase& c, std::ostream* os) { *os << c.name; }

class RefusedEffects : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(RefusedEffects, GiveTheirStatusAndNoRows) {
    PointMassInputs in = Load308();
    GetParam().change(in);
    const PointMassResult r = engine::SolvePointMass(in);
    EXPECT_EQ(r.status, PointMassStatus::EffectOutOfRange);
    EXPECT_TRUE(r.rows.empty());
    EXPECT_NE(engine::PointMassMessage(r, true), "");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RefusedEffects,
    ::testing::Values(
        RefusedCase{"TwistWithoutLength", [](PointMassInputs& in) {
                        in.longRange.twistInchPerTurn = 10;
                        in.longRange.bulletDiameterInch = 0.308;
                    }},
        RefusedCase{"TwistWithoutDiameter", [](PointMassInputs& in) {
                        in.longRange.twistInchPerTurn = 10;
                        in.longRange.bulletLengthInch = 1.2;
                    }},
        // Sizes no bullet has once gave an infinite stability factor with status Ok.
        RefusedCase{"TinyBullet", [](PointMassInputs& in) {
                        in.longRange.twistInchPerTurn = 10;
                        in.longRange.bulletLengthInch = 1e-300;
                        in.longRange.bulletDiameterInch = 1e-300;
                    }},
        RefusedCase{"ThinnerThanAHair", [](PointMassInputs& in) {
                        in.longRange.twistInchPerTurn = 10;
                        in.longRange.bulletLengthInch = 1.2;
                        in.longRange.bulletDiameterInch = 0.005;
                    }},
        RefusedCase{"ShorterThanAHair", [](PointMassInputs& in) {
                        in.longRange.twistInchPerTurn = 10;
                        in.longRange.bulletLengthInch = 1e-320;
                        in.longRange.bulletDiameterInch = 0.308;
                    }},
        RefusedCase{"LongerThanAGun", [](PointMassInputs& in) {
                        in.longRange.twistInchPerTurn = 10;
                        in.longRange.bulletLengthInch = 1e300;
                        in.longRange.bulletDiameterInch = 0.308;
                    }},

        RefusedCase{"SteeperThan80Degrees", [](PointMassInputs& in) { in.longRange.lookAngleDeg = -85; }},
        RefusedCase{"LatitudeBeyondThePole", [](PointMassInputs& in) { in.longRange.latitudeDeg = 91; }},
        RefusedCase{"NoFloor", [](PointMassInputs& in) { in.farBelowSightM = 0; }}),
    [](const auto& info) { return std::string(info.param.name); });

// The bullets at the bounds of a size are computed, with a finite stability.
TEST(LongRange, BulletsAtTheSizeBoundsAreStable) {
    for (double length : {engine::kMinBulletInch, 1.2, engine::kMaxBulletInch}) {
        for (double diameter : {engine::kMinBulletInch, 0.308, engine::kMaxBulletInch}) {
            SCOPED_TRACE(std::to_string(length) + " x " + std::to_string(diameter));
            PointMassInputs in = Load308();
            in.rangeEndM = 200;
            in.longRange.twistInchPerTurn = 10;
            in.longRange.bulletLengthInch = length;
            in.longRange.bulletDiameterInch = diameter;
            const PointMassResult r = Solved(in);
            EXPECT_TRUE(std::isfinite(r.stabilityFactor));
            EXPECT_GT(r.stabilityFactor, 0);
            EXPECT_TRUE(std::isfinite(r.rows.back().driftInch));
        }
    }
}

TEST(LongRange, NotFiniteEffectInputsAreRefused) {
    PointMassInputs in = Load308();
    in.longRange.azimuthDeg = std::nan("");
    EXPECT_EQ(engine::SolvePointMass(in).status, PointMassStatus::NotFinite);
}

} // namespace

// A weight that would make the stability factor infinite is refused before
// the stability is reached: no bullet weighs that much.
TEST(RefusedWeight, BeyondAnyBulletBeforeTheStabilityIsReached) {
    PointMassInputs in = Load308();
    in.bulletWeightGrains = 1.7e308;
    in.longRange.twistInchPerTurn = 10;
    in.longRange.bulletLengthInch = 1.2;
    in.longRange.bulletDiameterInch = 0.308;
    const PointMassResult r = engine::SolvePointMass(in);
    EXPECT_EQ(r.status, PointMassStatus::WeightTooHigh);
    EXPECT_TRUE(r.rows.empty());
    EXPECT_EQ(r.stabilityFactor, 0);
}
