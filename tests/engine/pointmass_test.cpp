// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/pointmass.h"

#include <cmath>
#include <limits>
#include <numbers>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/report.h"
#include "engine/tablerows.h"
#include "engine/trajectory.h"
#include "engine/units.h"

namespace {

using engine::DragModel;
using engine::PointMassInputs;
using engine::PointMassResult;
using engine::PointMassStatus;
using engine::RowsEnd;
using engine::SolvePointMass;

constexpr double kG = 9.80665;
constexpr double kInch = 0.0254;
constexpr double kFeetPerMetre = 3.2808;
constexpr double kMph = 0.44704;

// The program's worked load: 150 grains at 2800 ft/s, G1 coefficient 0.4,
// sight 1.5 inch, zeroed at 100 m; 0 to 1000 m in steps of 1 m.
PointMassInputs Load(DragModel model = DragModel::G1) {
    PointMassInputs in;
    in.model = model;
    in.muzzleVelocityFps = 2800;
    in.ballisticCoefficient = model == DragModel::G7 ? 0.2 : 0.4;
    in.bulletWeightGrains = 150;
    in.sightHeightInch = 1.5;
    in.zeroRangeM = 100;
    in.rangeStartM = 0;
    in.rangeEndM = 1000;
    in.rangeStepM = 1;
    return in;
}

PointMassResult Solved(const PointMassInputs& in) {
    PointMassResult r = SolvePointMass(in);
    EXPECT_EQ(r.status, PointMassStatus::Ok) << engine::PointMassMessage(r, true);
    return r;
}

TEST(PointMass, WithoutAirTheRowsAreTheVacuumParabola) {
    PointMassInputs in = Load();
    in.airDensityKgM3 = 0;
    in.sightHeightInch = 2;
    in.zeroRangeM = 300;
    in.rangeStepM = 50;
    const PointMassResult r = Solved(in);
    ASSERT_EQ(r.rows.size(), 21u);
    const double v0 = 2800 / kFeetPerMetre;
    const double sight = 2 * kInch;
    const double a = r.boreAngleDeg * std::numbers::pi / 180;
    // The bore angle that puts the parabola through the line of sight at 300 m.
    EXPECT_NEAR(300 * std::tan(a) - kG * 300 * 300 / (2 * v0 * v0 * std::cos(a) * std::cos(a)), sight, 1e-9);
    for (const engine::TableRow& row : r.rows) {
        const double x = row.rangeM;
        const double t = x / (v0 * std::cos(a));
        const double y = -sight + x * std::tan(a) - kG * t * t / 2;
        const double vy = v0 * std::sin(a) - kG * t;
        const double vx = v0 * std::cos(a);
        SCOPED_TRACE("range " + std::to_string(x));
        EXPECT_NEAR(row.timeS, t, 1e-12);
        EXPECT_NEAR(row.heightOverSightInch * kInch, y, 1e-9);
        EXPECT_NEAR(row.dropInch * kInch, kG * x * x / (2 * v0 * v0), 1e-9); // the level shot
        EXPECT_NEAR(row.velocityFps / kFeetPerMetre, std::hypot(vx, vy), 1e-9);
        EXPECT_EQ(row.driftInch, 0);
    }
}

struct HalvingCase {
    const char* name;
    PointMassInputs in;
};

void PrintTo(const HalvingCase& c, std::ostream* os) { *os << c.name; }

PointMassInputs With(PointMassInputs in, void (*change)(PointMassInputs&)) {
    change(in);
    return in;
}

class HalvedStep : public ::testing::TestWithParam<HalvingCase> {};

TEST_P(HalvedStep, ChangesNothingPrinted) {
    const PointMassInputs in = GetParam().in;
    PointMassInputs halved = in;
    halved.stepScale = 0.5;
    const PointMassResult a = Solved(in);
    const PointMassResult b = Solved(halved);
    ASSERT_EQ(a.rows.size(), b.rows.size());
    ASSERT_FALSE(a.rows.empty());
    // Every row, in metres: far below the 0.1 mm the table prints.
    for (std::size_t i = 0; i < a.rows.size(); ++i) {
        SCOPED_TRACE("row " + std::to_string(i));
        EXPECT_NEAR(a.rows[i].heightOverSightInch * 25.4, b.rows[i].heightOverSightInch * 25.4, 0.002);
        EXPECT_NEAR(a.rows[i].dropInch * 25.4, b.rows[i].dropInch * 25.4, 0.002);
        EXPECT_NEAR(a.rows[i].driftInch * 25.4, b.rows[i].driftInch * 25.4, 0.002);
        EXPECT_NEAR(a.rows[i].velocityFps, b.rows[i].velocityFps, 1e-3);
        EXPECT_NEAR(a.rows[i].timeS, b.rows[i].timeS, 1e-7);
    }
    // The printed table every 25 m: not one digit moves.
    for (const engine::CorrectionUnit unit : {engine::CorrectionUnit::Moa, engine::CorrectionUnit::Mil}) {
        for (const bool english : {false, true}) {
            engine::RowTextOptions o;
            o.english = english;
            o.hasPenetration = a.hasPenetration;
            o.drift = true;
            o.corrections = unit;
            for (std::size_t i = 0; i < a.rows.size(); i += 25)
                ASSERT_EQ(engine::TableRowCells(a.rows[i], o), engine::TableRowCells(b.rows[i], o)) << "row " << i;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Loads, HalvedStep,
    ::testing::Values(
        HalvingCase{"G1Rifle", Load()},
        HalvingCase{"G7RifleInWind", With(Load(DragModel::G7), [](PointMassInputs& i) { i.wind = {6, 4}; })},
        // Through the sound barrier to subsonic flight.
        HalvingCase{"G1Transonic", With(Load(), [](PointMassInputs& i) {
                        i.ballisticCoefficient = 0.2;
                        i.diameterCm = 0.782;
                    })},
        HalvingCase{"G7SubsonicPistol", With(Load(DragModel::G7), [](PointMassInputs& i) {
                        i.muzzleVelocityFps = 1000;
                        i.ballisticCoefficient = 0.08;
                        i.zeroRangeM = 25;
                        i.rangeEndM = 200;
                        i.wind = {3, 9};
                    })},
        HalvingCase{"HotHighAndHumid", With(Load(), [](PointMassInputs& i) {
                        i.temperatureF = 104;
                        i.humidityPercent = 95;
                        i.elevationFt = 6000;
                        i.zeroRangeM = 300;
                    })}),
    [](const auto& info) { return std::string(info.param.name); });

// The steps end on band edges, on the corners of a curve of the user's and on
// zone ends, so that a jump in drag or wind costs no accuracy.
INSTANTIATE_TEST_SUITE_P(
    DragAndWind, HalvedStep,
    ::testing::Values(
        HalvingCase{"G1FiveBands", With(Load(), [](PointMassInputs& i) {
                        i.bands = {{0.45, 2600}, {0.42, 2200}, {0.39, 1800}, {0.36, 1400}, {0.33, 1100}};
                        i.wind = {4, 3};
                    })},
        HalvingCase{"OwnCurveTransonic", With(Load(), [](PointMassInputs& i) {
                        i.model = DragModel::Custom;
                        i.ballisticCoefficient = 0.225;
                        i.dragCurve = {{0.5, 0.12}, {0.8, 0.125}, {0.95, 0.2}, {1.05, 0.38}, {1.2, 0.4}, {2, 0.31},
                                       {3, 0.26}};
                    })},
        HalvingCase{"ThreeWindZones", With(Load(DragModel::G7), [](PointMassInputs& i) {
                        i.windZones = {{300, {2, 3}}, {600, {6, 1.5}}, {800, {4, 10}}};
                    })}),
    [](const auto& info) { return std::string(info.param.name); });

// The closed-form Siacci table of the same load in the same standard air.
engine::State SiacciTable(double fps, double bc) {
    engine::State s;
    s.BulletWeightGrains = 150;
    s.MuzzleVelocityFps = fps;
    s.BallisticCoefficient = bc;
    s.SightHeightInch = 1.5;
    s.ZeroRangeM = 100;
    s.RangeEndM = 1000;
    s.RangeStepM = 1;
    s.TemperatureF = 59;
    s.HumidityPercent = 78;
    EXPECT_EQ(engine::ComputeTrajectory(s).status, engine::TrajectoryStatus::Ok);
    return s;
}

TEST(PointMass, G1AgreesWithTheSiacciTable) {
    const engine::State s = SiacciTable(2800, 0.4);
    const PointMassResult g = Solved(Load());
    ASSERT_EQ(g.rows.size(), 1001u);
    // Every metre: the largest gaps lie between the 50 m marks.
    for (std::size_t i = 100; i <= 1000; ++i) {
        SCOPED_TRACE("range " + std::to_string(i));
        // The Siacci space function's quadratic pieces follow the G1 law within
        // about 2 % in drag, so its velocity strays by up to 2.2 ft/s (near
        // 414 m, 1860 ft/s); the same law integrated level without gravity
        // stays within 0.6 ft/s of the point-mass rows.
        EXPECT_NEAR(g.rows[i].velocityFps, s.Rows.VelocityFps[i], 2.5);
        EXPECT_NEAR(g.rows[i].timeS, s.Rows.TimeS[i], 0.003);
        // The Siacci drop uses a fitted drop factor; it reads up to 1.4 % high
        // once the bullet turns transonic near 1000 m, where the two times of
        // flight still agree to 0.05 %.
        const double tolerance = i <= 850 ? 0.01 : 0.015;
        EXPECT_NEAR(g.rows[i].dropInch / s.Rows.DropInch[i], 1, tolerance);
    }
}

TEST(PointMass, CrosswindsFromBothSidesDriftAlikeAndHeadWindNotAtAll) {
    auto drift = [](double clock) {
        PointMassInputs in = Load();
        in.wind = {10 * kMph, clock};
        return Solved(in).rows;
    };
    const auto right = drift(3), left = drift(9), head = drift(12), tail = drift(6);
    ASSERT_EQ(right.size(), 1001u);
    for (std::size_t i = 100; i <= 1000; i += 100) {
        SCOPED_TRACE("range " + std::to_string(i));
        EXPECT_LT(right[i].driftInch, 0);          // from the right: to the left
        EXPECT_GT(left[i].driftInch, 0);           // from the left: to the right
        EXPECT_NEAR(left[i].driftInch, -right[i].driftInch, 1e-9);
        EXPECT_EQ(head[i].driftInch, 0);
        EXPECT_EQ(tail[i].driftInch, 0);
        EXPECT_GT(right[i].windageMoa, 0);         // hold to the right
    }
    // Point-mass drift in a steady crosswind is close to the wind times the
    // time lost against a vacuum flight, W (t - X / V0).
    for (std::size_t i : {300u, 600u, 1000u}) {
        const double lag = right[i].timeS - right[i].rangeFt / 2800;
        EXPECT_NEAR(right[i].driftInch / (-10 * kMph * kFeetPerMetre * 12 * lag), 1, 0.02) << i;
    }
    // A head wind costs speed, a tail wind gives some.
    EXPECT_LT(head[1000].velocityFps, right[1000].velocityFps);
    EXPECT_GT(tail[1000].velocityFps, right[1000].velocityFps);
}

TEST(PointMass, SiacciDriftIsTheLagTimesTheCrosswind) {
    // 1 s of flight over 2000 ft at 2800 ft/s: 0.2857 s of lag.
    const double lag = 1 - 2000.0 / 2800;
    const double w = 10 * kMph;
    EXPECT_NEAR(engine::SiacciDriftInch(1, 2000, 2800, {w, 3}), -w * kFeetPerMetre * lag * 12, 1e-9);
    EXPECT_NEAR(engine::SiacciDriftInch(1, 2000, 2800, {w, 9}), w * kFeetPerMetre * lag * 12, 1e-9);
    EXPECT_EQ(engine::SiacciDriftInch(1, 2000, 2800, {w, 12}), 0);
    EXPECT_EQ(engine::SiacciDriftInch(1, 2000, 2800, {w, 6}), 0);
    // Half past one: half the wind across.
    EXPECT_NEAR(engine::SiacciDriftInch(1, 2000, 2800, {w, 1}), -0.5 * w * kFeetPerMetre * lag * 12, 1e-9);
}

TEST(PointMass, ZeroingRangeNeedsNoCorrection) {
    for (const DragModel model : {DragModel::G1, DragModel::G7}) {
        for (const double zero : {50.0, 100.0, 300.0}) {
            PointMassInputs in = Load(model);
            in.zeroRangeM = zero;
            const PointMassResult r = Solved(in);
            const engine::TableRow& row = r.rows[static_cast<std::size_t>(zero)];
            ASSERT_EQ(row.rangeM, zero);
            EXPECT_LT(std::abs(row.heightOverSightInch) * 25.4, 0.01) << zero; // solved to 0.01 mm
            EXPECT_LT(std::abs(row.elevationMoa), 1e-3);
            EXPECT_LT(std::abs(row.elevationMil), 1e-3);
            EXPECT_EQ(row.windageMoa, 0);
            engine::RowTextOptions o;
            o.corrections = engine::CorrectionUnit::Moa;
            const auto cells = engine::TableRowCells(row, o);
            EXPECT_EQ(cells[8], "0.00");
            EXPECT_EQ(cells[9], "0.00");
        }
    }
}

TEST(PointMass, CorrectionsAreTrueMinutesAndMilliradians) {
    // 10 inches low at 100 yards: 10 / 3600 rad up.
    EXPECT_NEAR(engine::CorrectionMil(-10, 300), 1000 * std::atan(10.0 / 3600), 1e-12);
    EXPECT_NEAR(engine::CorrectionMoa(-10, 300), std::atan(10.0 / 3600) * 180 / std::numbers::pi * 60, 1e-12);
    EXPECT_NEAR(engine::CorrectionMoa(-1.047, 300), 1.0, 0.001); // the true minute is 1.047 in at 100 yd
    EXPECT_LT(engine::CorrectionMoa(5, 300), 0);                  // high: come down
    EXPECT_EQ(engine::CorrectionMoa(5, 0), 0);
}

TEST(PointMass, G7LosesLessSpeedThanG1AtTheSameCoefficient) {
    PointMassInputs g1 = Load(DragModel::G1), g7 = Load(DragModel::G7);
    g7.ballisticCoefficient = g1.ballisticCoefficient;
    EXPECT_GT(Solved(g7).rows.back().velocityFps, Solved(g1).rows.back().velocityFps + 300);
}

TEST(PointMass, DragTablesAreReadAsPublished) {
    EXPECT_DOUBLE_EQ(engine::DragCoefficient(DragModel::G1, 0), 0.2629);
    EXPECT_DOUBLE_EQ(engine::DragCoefficient(DragModel::G1, 0.725), 0.2230);
    EXPECT_DOUBLE_EQ(engine::DragCoefficient(DragModel::G1, 5), 0.4988);
    EXPECT_DOUBLE_EQ(engine::DragCoefficient(DragModel::G1, 9), 0.4988); // held beyond the table
    EXPECT_DOUBLE_EQ(engine::DragCoefficient(DragModel::G7, 5), 0.1618);
    EXPECT_DOUBLE_EQ(engine::DragCoefficient(DragModel::G7, 5.3), 0.1618);
    EXPECT_DOUBLE_EQ(engine::DragCoefficient(DragModel::G7, HUGE_VAL), 0.1618);
    // Halfway between 0.60 (0.2034) and 0.70 (0.2165): linear.
    EXPECT_NEAR(engine::DragCoefficient(DragModel::G1, 0.65), (0.2034 + 0.2165) / 2, 1e-12);
    EXPECT_NEAR(engine::DragCoefficient(DragModel::G7, 0), 0.1198, 1e-12);
    EXPECT_NEAR(engine::DragCoefficient(DragModel::G7, 1.0), 0.3803, 1e-12);
}

TEST(PointMass, AirFromTemperaturePressureAndHumidity) {
    // Dry air at 15 °C and 1013.25 hPa: the ISA sea level density.
    EXPECT_NEAR(engine::AirDensityKgM3(59, 1013.25, 0), 1.2250, 0.0005);
    // The Siacci table's standard air: 59 °F, 29.53 inHg, 78 %.
    EXPECT_NEAR(engine::StandardPressureHpa(0), 1000.0, 0.01);
    EXPECT_NEAR(engine::AirDensityKgM3(59, engine::StandardPressureHpa(0), 78), 1.2029, 0.0005);
    // Humid air is lighter; thinner air up the mountain.
    EXPECT_LT(engine::AirDensityKgM3(86, 1000, 90), engine::AirDensityKgM3(86, 1000, 10));
    EXPECT_NEAR(engine::StandardPressureHpa(1000 * kFeetPerMetre) / engine::StandardPressureHpa(0), 0.8870, 0.0005);
    EXPECT_NEAR(engine::SpeedOfSoundMs(59), 340.3, 0.1);
    EXPECT_NEAR(engine::SpeedOfSoundMs(32), 331.3, 0.1);
    // Given pressure wins over the altitude.
    PointMassInputs in = Load();
    in.elevationFt = 10000;
    in.pressureHpa = 1000.0;
    EXPECT_NEAR(Solved(in).airDensityKgM3, 1.2029, 0.0005);
}

TEST(PointMass, SlowBulletEndsTheRowsFarBelowTheSight) {
    PointMassInputs in = Load();
    in.muzzleVelocityFps = 330;
    in.ballisticCoefficient = 0.01;
    in.zeroRangeM = 10;
    in.rangeStepM = 10;
    const PointMassResult r = SolvePointMass(in);
    ASSERT_EQ(r.status, PointMassStatus::Ok);
    EXPECT_EQ(r.end, RowsEnd::FarBelowSight);
    EXPECT_EQ(r.rowsExpected, 101);
    ASSERT_GT(r.rows.size(), 2u);
    ASSERT_LT(r.rows.size(), 101u);
    EXPECT_GT(r.rows.back().heightOverSightInch * kInch, -engine::kFarBelowSightM);
    EXPECT_NE(engine::PointMassMessage(r, false), "");
}

TEST(PointMass, BulletBlownToRestEndsTheRows) {
    // A slow, light bullet into a 50 m/s head wind stops before it falls far.
    PointMassInputs in = Load();
    in.muzzleVelocityFps = 328;
    in.ballisticCoefficient = 0.005;
    in.zeroRangeM = 10;
    in.rangeStepM = 10;
    in.wind = {50, 12};
    const PointMassResult r = SolvePointMass(in);
    ASSERT_EQ(r.status, PointMassStatus::Ok);
    EXPECT_EQ(r.end, RowsEnd::BulletStopped);
    EXPECT_EQ(r.rowsExpected, 101);
    ASSERT_GE(r.rows.size(), 2u);
    ASSERT_LT(r.rows.size(), 101u);
    EXPECT_GT(r.rows.back().heightOverSightInch * kInch, -engine::kFarBelowSightM);
    EXPECT_GT(r.rows.back().velocityFps, 0);
    const std::string message = engine::PointMassMessage(r, true);
    EXPECT_NE(message.find("comes to rest"), std::string::npos) << message;
}

// 1750 m/s at -4 °F is Mach 5.3, beyond the drag tables' last point: the
// flight holds the last drag coefficient there (and once read the table of
// corners past its end). Over the first metre the speed falls as
// exp(-(pi/8) rho Cd / BC), with Cd the value at Mach 5.
struct AboveMachFiveCase {
    const char* name;
    DragModel model;
    double cdAtMachFive;
};

void PrintTo(const AboveMachFiveCase& c, std::ostream* os) { *os << c.name; }

class AboveMachFive : public ::testing::TestWithParam<AboveMachFiveCase> {};

TEST_P(AboveMachFive, HoldsTheLastDragCoefficient) {
    PointMassInputs in = Load(GetParam().model);
    in.muzzleVelocityFps = 1750 * kFeetPerMetre;
    in.bulletWeightGrains = 300;
    in.ballisticCoefficient = 0.4;
    in.temperatureF = -4;
    in.rangeEndM = 100;
    in.sightHeightInch = 0;
    const PointMassResult r = Solved(in);
    ASSERT_EQ(r.rows.size(), 101u);
    EXPECT_GT(1750 / r.speedOfSoundMs, 5.2);
    const double v0 = in.muzzleVelocityFps;
    const double k = std::numbers::pi / 8 * r.airDensityKgM3 * GetParam().cdAtMachFive / (0.4 * 703.0696);
    // Gravity's share over one metre is below 1e-7 of the speed.
    EXPECT_NEAR(r.rows[1].velocityFps, v0 * std::exp(-k), v0 * 1e-6);
    // Halving the steps changes no row by more than a trace.
    PointMassInputs half = in;
    half.stepScale = 0.5;
    const PointMassResult h = Solved(half);
    ASSERT_EQ(h.rows.size(), r.rows.size());
    EXPECT_NEAR(h.rows.back().heightOverSightInch, r.rows.back().heightOverSightInch, 1e-4);
    EXPECT_NEAR(h.rows.back().velocityFps, r.rows.back().velocityFps, 1e-4);
}

INSTANTIATE_TEST_SUITE_P(Cases, AboveMachFive,
                         ::testing::Values(AboveMachFiveCase{"G1", DragModel::G1, 0.4988},
                                           AboveMachFiveCase{"G7", DragModel::G7, 0.1618}),
                         [](const auto& info) { return std::string(info.param.name); });

// The last row lies at the end or before it, never past it (a foot of
// tolerance once added a row at 100.25 m to a table ending at 100 m), and
// ranges that meet the end after rounding still reach it.
struct RangeCase {
    const char* name;
    double startM, endM, stepM;
    std::size_t rows;
    double lastM;
};
void PrintTo(const RangeCase& c, std::ostream* os) { *os << c.name; }

class TableRanges : public ::testing::TestWithParam<RangeCase> {};

TEST_P(TableRanges, EndAtTheLastRangeNotPastIt) {
    const RangeCase& c = GetParam();
    PointMassInputs in = Load();
    in.rangeStartM = c.startM;
    in.rangeEndM = c.endM;
    in.rangeStepM = c.stepM;
    const PointMassResult r = Solved(in);
    ASSERT_EQ(r.rows.size(), c.rows);
    EXPECT_EQ(r.rowsExpected, static_cast<int>(c.rows));
    EXPECT_EQ(r.end, RowsEnd::Complete);
    EXPECT_NEAR(r.rows.back().rangeM, c.lastM, 1e-9);
    EXPECT_LE(r.rows.back().rangeM, c.endM + 1e-9);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TableRanges,
    ::testing::Values(RangeCase{"QuarterMetres", 0, 100, 0.25, 401, 100},
                      RangeCase{"StepJustPastTheEnd", 0.1, 100, 1, 100, 99.1},
                      RangeCase{"TenthsOfAMetre", 0, 10, 0.1, 101, 10},
                      RangeCase{"Yards", 0, 914.4, 0.9144, 1001, 914.4},
                      RangeCase{"ThirdsOfAMetre", 0, 100, 1.0 / 3, 301, 100},
                      RangeCase{"OneRow", 50, 50, 10, 1, 50}),
    [](const auto& info) { return std::string(info.param.name); });

struct BadCase {
    const char* name;
    void (*change)(PointMassInputs&);
    PointMassStatus status;
};

void PrintTo(const BadCase& c, std::ostream* os) { *os << c.name; }

class RefusedInputs : public ::testing::TestWithParam<BadCase> {};

TEST_P(RefusedInputs, GiveTheirStatusAndNoRows) {
    PointMassInputs in = Load();
    GetParam().change(in);
    const PointMassResult r = SolvePointMass(in);
    EXPECT_EQ(r.status, GetParam().status);
    EXPECT_TRUE(r.rows.empty());
    EXPECT_NE(engine::PointMassMessage(r, false), "");
    EXPECT_NE(engine::PointMassMessage(r, true), "");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RefusedInputs,
    ::testing::Values(
        BadCase{"NoCoefficient", [](PointMassInputs& i) { i.ballisticCoefficient = 0; }, PointMassStatus::CoefficientNotPositive},
        BadCase{"NoVelocity", [](PointMassInputs& i) { i.muzzleVelocityFps = -1; }, PointMassStatus::VelocityNotPositive},
        BadCase{"NoWeight", [](PointMassInputs& i) { i.bulletWeightGrains = 0; }, PointMassStatus::WeightNotPositive},
        BadCase{"NoStep", [](PointMassInputs& i) { i.rangeStepM = 0; }, PointMassStatus::StepNotPositive},
        BadCase{"NoIntegrationStep", [](PointMassInputs& i) { i.stepScale = 0; }, PointMassStatus::StepNotPositive},
        BadCase{"EndBeforeStart", [](PointMassInputs& i) { i.rangeEndM = -5; }, PointMassStatus::EndBeforeStart},
        BadCase{"TooManyRows", [](PointMassInputs& i) { i.rangeEndM = 1e6; }, PointMassStatus::TooManyRows},
        BadCase{"NaN", [](PointMassInputs& i) { i.wind.speedMs = std::nan(""); }, PointMassStatus::NotFinite},
        BadCase{"BelowAbsoluteZero", [](PointMassInputs& i) { i.temperatureF = -500; }, PointMassStatus::ClimateOutOfRange},
        BadCase{"NoPressure", [](PointMassInputs& i) { i.pressureHpa = 0.0; }, PointMassStatus::ClimateOutOfRange},
        // Feet that overflow once gave rows of NaN.
        BadCase{"StepFeetOverflow", [](PointMassInputs& i) { i.rangeStepM = 1e308; }, PointMassStatus::NotFinite},
        BadCase{"RangeFeetOverflow", [](PointMassInputs& i) {
                    i.rangeStartM = 1e308;
                    i.rangeEndM = 1e308;
                }, PointMassStatus::TooManyRows},
        // The step is lost in the first range: every next range equals it,
        // and the row count once ran on to INT_MAX.
        BadCase{"StepLostInHugeRange", [](PointMassInputs& i) {
                    i.rangeStartM = 1e20;
                    i.rangeEndM = 1e20;
                    i.rangeStepM = 1e-10;
                }, PointMassStatus::TooManyRows},
        // An infinite speed of sound, an infinite energy, an infinite speed
        // in flight: once Ok with infinite values (or a speed converted to an
        // index).
        BadCase{"HugeTemperature", [](PointMassInputs& i) {
                    i.temperatureF = 1e306;  // dry air of this temperature has a density, its sound no speed
                    i.humidityPercent = 0;
                }, PointMassStatus::NotFinite},
        BadCase{"HugeTemperatureGivenAir", [](PointMassInputs& i) {
                    i.temperatureF = 1e308;
                    i.airDensityKgM3 = 1.2;
                }, PointMassStatus::NotFinite},
        // Here even the air is thinner than any double: no valid density.
        BadCase{"LargestTemperature", [](PointMassInputs& i) { i.temperatureF = 1e308; }, PointMassStatus::ClimateOutOfRange},
        BadCase{"HugeWeight", [](PointMassInputs& i) { i.bulletWeightGrains = 1.7e308; }, PointMassStatus::WeightTooHigh},
        // One slow row: its energy in foot-pounds was a number, in joules
        // infinite, and the German energy cell came out empty with status Ok.
        BadCase{"LargestWeightOnOneSlowRow", [](PointMassInputs& i) {
                    i.bulletWeightGrains = std::numeric_limits<double>::max();
                    i.muzzleVelocityFps = 650;
                    i.rangeStartM = i.rangeEndM = 100;
                }, PointMassStatus::WeightTooHigh},
        BadCase{"JustAboveTheHeaviest", [](PointMassInputs& i) {
                    i.bulletWeightGrains = std::nextafter(engine::kMaxBulletWeightGrains, 2e6);
                }, PointMassStatus::WeightTooHigh},
        BadCase{"HugeVelocity", [](PointMassInputs& i) { i.muzzleVelocityFps = 1e300; }, PointMassStatus::NotFinite},
        BadCase{"ZeroOutOfReach", [](PointMassInputs& i) {
                    i.muzzleVelocityFps = 330;
                    i.ballisticCoefficient = 0.01;
                    i.zeroRangeM = 2000;
                }, PointMassStatus::ZeroNotReached}),
    [](const auto& info) { return std::string(info.param.name); });

// The heaviest weight taken still shows its energy, in joules as in foot-pounds.
TEST(PointMass, TheHeaviestBulletTakenShowsItsEnergyInBothLanguages) {
    PointMassInputs in = Load();
    in.bulletWeightGrains = engine::kMaxBulletWeightGrains * 1.001;
    const PointMassResult heavier = SolvePointMass(in);
    EXPECT_EQ(engine::PointMassMessage(heavier, true), "The bullet weight must be at most 1000000 grains.");
    EXPECT_EQ(engine::PointMassMessage(heavier, false), "Das Geschossgewicht darf höchstens 1000000 grain betragen.");
    in.bulletWeightGrains = engine::kMaxBulletWeightGrains;
    in.rangeEndM = 300;
    in.rangeStepM = 100;
    const PointMassResult r = Solved(in);
    ASSERT_EQ(r.rows.size(), 4u);
    for (const bool english : {false, true}) {
        engine::RowTextOptions o;
        o.english = english;
        o.decimalSeparator = english ? '.' : ',';
        for (const engine::TableRow& row : r.rows) {
            const std::string cell = engine::TableRowCells(row, o)[2];
            ASSERT_FALSE(cell.empty()) << row.rangeM << " m";
            const double shown = std::stod(cell.substr(0, cell.find_first_of(".,")));
            EXPECT_NEAR(shown, row.energyFtLb * (english ? 1 : 1.3558), row.energyFtLb * 1e-6) << cell;
        }
    }
}

// The cell texts are one function for every model: for a Siacci run its
// first eight cells must be the table's own row texts.
struct TextCase {
    const char* name;
    bool english;
    char separator;
    bool penetration;
};

void PrintTo(const TextCase& c, std::ostream* os) { *os << c.name; }

class SiacciCells : public ::testing::TestWithParam<TextCase> {};

TEST_P(SiacciCells, AreTheTableRowTexts) {
    const TextCase& c = GetParam();
    engine::State s;
    engine::SetOutputFactors(s, c.english);
    s.IsEnglish = c.english;
    s.DecimalSeparator = c.separator;
    s.BulletWeightGrains = 150;
    s.MuzzleVelocityFps = 2800;
    s.BallisticCoefficient = 0.4;
    s.SightHeightInch = 1.5;
    s.ZeroRangeM = 100;
    s.RangeStartM = 0;
    s.RangeEndM = 1000;
    s.RangeStepM = 7;
    s.TemperatureF = 59;
    s.HumidityPercent = 78;
    if (c.penetration) {
        s.BulletDiameter = 0.308f;
        s.DiameterUnit = "zoll";
        s.MuzzleEnergyJ = 3540;
    }
    ASSERT_EQ(engine::ComputeTrajectory(s).status, engine::TrajectoryStatus::Ok);
    const auto rows = engine::SiacciTableRows(s, {4, 3});
    ASSERT_EQ(static_cast<int>(rows.size()), s.Rows.RowsComputed);
    engine::RowTextOptions o;
    o.english = c.english;
    o.decimalSeparator = c.separator;
    o.hasPenetration = s.Rows.HasPenetration;
    for (std::size_t i = 0; i < rows.size(); ++i)
        ASSERT_EQ(engine::JoinCells(engine::TableRowCells(rows[i], o)), engine::RowText(s, static_cast<int>(i)));
    EXPECT_EQ(engine::TableRowHeadings(o), engine::TableHeadings(c.english));
    EXPECT_EQ(engine::TableRowColumnLine(o), engine::ColumnLine(c.english));

    // The extra columns follow the eight.
    o.drift = true;
    o.corrections = engine::CorrectionUnit::Mil;
    EXPECT_EQ(engine::TableRowHeadings(o).size(), 11u);
    const auto cells = engine::TableRowCells(rows[50], o);
    ASSERT_EQ(cells.size(), 11u);
    EXPECT_EQ(engine::JoinCells({cells.begin(), cells.begin() + 8}), engine::RowText(s, 50));
    EXPECT_EQ(cells[8].front(), '-'); // wind from the right: drift to the left
}

INSTANTIATE_TEST_SUITE_P(Cases, SiacciCells,
                         ::testing::Values(TextCase{"GermanComma", false, ',', true},
                                           TextCase{"GermanPoint", false, '.', false},
                                           TextCase{"EnglishPoint", true, '.', true},
                                           TextCase{"EnglishComma", true, ',', false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PointMass, ExtraColumnsInBothLanguages) {
    engine::RowTextOptions o;
    o.drift = true;
    o.corrections = engine::CorrectionUnit::Moa;
    const auto de = engine::TableRowHeadings(o);
    EXPECT_EQ(de[8], "Abdrift (cm)");
    EXPECT_EQ(de[9], "Höhenkorr. (MOA)");
    EXPECT_EQ(de[10], "Seitenkorr. (MOA)");
    o.english = true;
    o.corrections = engine::CorrectionUnit::Mil;
    const auto en = engine::TableRowHeadings(o);
    EXPECT_EQ(en[8], "wind drift (inch)");
    EXPECT_EQ(en[9], "elevation corr. (mil)");
    EXPECT_EQ(en[10], "windage corr. (mil)");
    EXPECT_EQ(engine::TableRowColumnLine(o), "m\tV\tE\tsteel\tangle\theight\tdrop\ttof\tdrift\telev.\twind.\r\n");

    engine::TableRow row;
    row.rangeFt = 100 * kFeetPerMetre;
    row.driftInch = -1.5;
    row.elevationMil = 0.125;
    row.windageMil = -2;
    const auto cells = engine::TableRowCells(row, o);
    EXPECT_EQ(cells[8], "-01.50");
    EXPECT_EQ(cells[9], "0.13");
    EXPECT_EQ(cells[10], "-2.00");
    o.english = false;
    EXPECT_EQ(engine::TableRowCells(row, o)[8], "-03.81"); // cm in German
}

TEST(PointMass, StoredInTheStateForTheReport) {
    engine::State s;
    s.RangeStartM = 0;
    s.RangeEndM = 300;
    s.RangeStepM = 50;
    PointMassInputs in = Load();
    in.rangeEndM = 300;
    in.rangeStepM = 50;
    const PointMassResult r = Solved(in);
    engine::StorePointMassInState(r, s);
    EXPECT_EQ(s.Rows.RowsComputed, 7);
    EXPECT_EQ(s.TableRowCount, 6);
    EXPECT_DOUBLE_EQ(s.DepartureAngleMoa, r.boreAngleDeg * 60);
    EXPECT_EQ(s.MaxHeightRow, 2); // the 100 m zero is the highest row
    EXPECT_DOUBLE_EQ(s.Rows.HeightOverSightInch[6], r.rows[6].heightOverSightInch);
    EXPECT_DOUBLE_EQ(s.LowHeightInch, r.rows[6].heightOverSightInch);
}

} // namespace
