// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/trajectory.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <ostream>

#include <gtest/gtest.h>

#include "engine/report.h"
#include "engine/units.h"
#include "example_state.h"

namespace {

using engine::ComputeTrajectory;
using engine::State;
using engine::TrajectoryStatus;
using testing_support::ExampleState;
using testing_support::Shown;

// The same rounded factor has to be in the engine. PointAt.MatchesTheRowsOfARun multiplies 100 m
// by it and expects results equal to the last bit, which a more exact factor would break.
constexpr double kFeetPerMetre = 3.2808;

// Takes the state by value, so the caller's input stays usable for a second run. ASSERT macros
// need a void function, so a bad status is only recorded here and the caller goes on with whatever
// the state then holds.
State Computed(State s) {
    const engine::TrajectoryOutcome o = ComputeTrajectory(s);
    EXPECT_EQ(o.status, TrajectoryStatus::Ok);
    return s;
}

// Row of the worked example at a range in metres.
struct ExampleRow {
    // Index into the computed rows, not a position in the list below. With the example's 50 m
    // step, index 4 is the row at 200 m.
    int index;
    // Kept as text so that rounding and the number of decimals are tested along with the value;
    // "12.10" must keep its last zero.
    const char *rangeM, *velocity, *energy, *time, *drop, *elevation, *height, *penetration;
};

// GoogleTest finds PrintTo through the namespace of its argument, so it has to stay beside the
// type. Without it a failing case would be printed as raw bytes.
void PrintTo(const ExampleRow& c, std::ostream* os) { *os << "row " << c.index; }

class WorkedExampleRow : public ::testing::TestWithParam<ExampleRow> {};

// The body runs once per listed row and computes the whole table anew each time, so the rows can
// be run singly and in any order.
TEST_P(WorkedExampleRow, MatchesTheDigitsShown) {
    const ExampleRow& e = GetParam();
    const State s = Computed(ExampleState());
    const auto& r = s.Rows;
    const auto i = static_cast<std::size_t>(e.index);
    EXPECT_EQ(Shown(r.RangeFt[i] / kFeetPerMetre, 0), e.rangeM);
    EXPECT_EQ(Shown(r.VelocityFps[i], 2), e.velocity);
    EXPECT_EQ(Shown(r.EnergyFtLb[i], 2), e.energy);
    EXPECT_EQ(Shown(r.TimeS[i], 4), e.time);
    EXPECT_EQ(Shown(r.DropInch[i], 3), e.drop);
    EXPECT_EQ(Shown(r.ElevationMoa[i], 3), e.elevation);
    EXPECT_EQ(Shown(r.HeightOverSightInch[i], 3), e.height);
    EXPECT_EQ(Shown(r.PenetrationMm[i], 2), e.penetration);
}

// The columns can be checked against each other. Elevation is (drop + 1.5) divided by the range in
// hundreds of yards: at 200 m, 13.523 / 2.1872 = 6.183. Height is the zero row's elevation minus
// the row's own, times the same range: (3.956 - 6.183) * 2.1872 = -4.87. Change one figure and its
// neighbours must follow. The index makes a unique test name of letters and digits, as GoogleTest
// requires.
INSTANTIATE_TEST_SUITE_P(
    ZeroAt100m, WorkedExampleRow,
    ::testing::Values(
        ExampleRow{0, "0", "2800.00", "2611.01", "0.0000", "0.000", "0.000", "-1.500", "12.10"},
        ExampleRow{1, "50", "2674.84", "2382.81", "0.0601", "0.687", "4.000", "-0.024", "11.30"},
        ExampleRow{2, "100", "2553.09", "2170.83", "0.1229", "2.827", "3.956", "0.000", "10.54"},
        ExampleRow{4, "200", "2319.10", "1791.15", "0.2574", "12.023", "6.183", "-4.869", "9.12"},
        ExampleRow{6, "300", "2097.83", "1465.67", "0.4067", "29.057", "9.314", "-17.577", "7.85"}),
    [](const auto& info) { return "Row" + std::to_string(info.param.index); });

TEST(ComputeTrajectory, WorkedExampleOutputs) {
    const State s = Computed(ExampleState());
    // The departure angle is the elevation of the zero range, here row 2, in minutes. Dividing by
    // 60 gives the degrees checked next.
    EXPECT_EQ(Shown(s.DepartureAngleMoa, 4), "3.9565");
    EXPECT_EQ(Shown(s.DepartureAngleMoa / 60, 4), "0.0659");
    // The bound is the index of the last row here, not the number of rows: 0 to 300 m in 50 m
    // steps are six steps and seven rows. RowCount has cases where the two relate differently.
    EXPECT_EQ(s.TableRowCount, 6);
    EXPECT_EQ(s.Rows.RowsComputed, 7);
    EXPECT_EQ(s.Rows.RangeFt.size(), 7u);
    EXPECT_TRUE(s.Rows.HasPenetration);
    // Heights rise to the 100 m row and fall after it.
    EXPECT_NEAR(s.MaxHeightInch, 0, 1e-12);
    // The heights run -1.500, -0.024, 0.000 and then fall, so the last rise is into row 2.
    EXPECT_EQ(s.MaxHeightRow, 2);
    EXPECT_EQ(Shown(s.LowHeightInch, 3), "-17.577");
}

TEST(ComputeTrajectory, ZeroedAt150mIn25mSteps) {
    State in = ExampleState();
    in.ZeroRangeM = 150;
    in.RangeStepM = 25;
    const State s = Computed(in);
    // Follows from the first example, because the zero range does not change a row's own
    // elevation. At 100 m the height is (4.9031 - 3.9565) * 1.0936 = 1.035, and at 300 m it is
    // (4.9031 - 9.314) * 3.2808 = -14.471.
    EXPECT_EQ(Shown(s.DepartureAngleMoa, 4), "4.9031");
    EXPECT_EQ(Shown(s.DepartureAngleMoa / 60, 4), "0.0817");
    EXPECT_EQ(Shown(s.MaxHeightInch, 3), "1.035");
    // Row 4 is 100 m at 25 m per row. The row number depends on the step, so it can't be compared
    // with that of the 50 m table.
    EXPECT_EQ(s.MaxHeightRow, 4);
    EXPECT_EQ(Shown(s.LowHeightInch, 3), "-14.471");
}

TEST(ComputeTrajectory, MuzzleAndZeroRangeRows) {
    const State s = Computed(ExampleState());
    const auto& r = s.Rows;
    // The muzzle row is compared exactly: in the example's climate nothing may be lost in rounding
    // on the way through the drag table and back.
    EXPECT_EQ(r.VelocityFps[0], 2800);
    // Two decimals are enough to tell the constants apart: 450400 gives 2611.01 and 450436 would
    // give 2610.80.
    EXPECT_DOUBLE_EQ(r.EnergyFtLb[0], 2800.0 * 2800 * 150 / 450400); // 450400, not 450436
    EXPECT_EQ(r.TimeS[0], 0);
    EXPECT_EQ(r.DropInch[0], 0);
    EXPECT_EQ(r.ElevationMoa[0], 0);
    EXPECT_EQ(r.HeightOverSightInch[0], -1.5);
    EXPECT_EQ(r.DepartureLineCm[0], 0);
    // The zero range row: elevation difference 0, so height 0.
    EXPECT_NEAR(r.ElevationDiffMoa[2], 0, 1e-12);
    EXPECT_NEAR(r.HeightOverSightInch[2], 0, 1e-12);
    // Line of departure at 300 m with the row's own 9.314 minutes.
    EXPECT_NEAR(r.DepartureLineCm[6], 300 * std::tan(r.ElevationMoa[6] / 60 * 3.141593 / 180) * 100, 1e-9);
    // 9.314 / 60 is 0.15523 degrees, whose tangent times 30000 cm is 81.28. The check above
    // repeats the engine's shortened pi on purpose: full precision would move the result by about
    // 9e-6 cm, far beyond its tolerance of 1e-9.
    EXPECT_NEAR(r.DepartureLineCm[6], 81.28, 0.01);
}

struct RowCountCase {
    const char* name;
    double start, end, step;
    // Sizes the row arrays, which hold at least bound + 1 elements. The rows really made can be
    // fewer.
    int bound;        // TableRowCount, N
    int rows;         // RowsComputed, n
    double lastRangeM;
};

void PrintTo(const RowCountCase& c, std::ostream* os) { *os << c.name; }

class RowCount : public ::testing::TestWithParam<RowCountCase> {};

TEST_P(RowCount, BoundAndRows) {
    const RowCountCase& c = GetParam();
    State in = ExampleState();
    in.RangeStartM = c.start;
    in.RangeEndM = c.end;
    in.RangeStepM = c.step;
    const State s = Computed(in);
    EXPECT_EQ(s.TableRowCount, c.bound);
    EXPECT_EQ(s.Rows.RowsComputed, c.rows);
    // Must be an ASSERT, since the next line indexes row c.rows - 1. No case lists more than bound
    // + 1 rows, so this size keeps that index in range.
    ASSERT_GE(s.Rows.RangeFt.size(), static_cast<std::size_t>(c.bound) + 1);
    EXPECT_NEAR(s.Rows.RangeFt[static_cast<std::size_t>(c.rows - 1)] / kFeetPerMetre, c.lastRangeM, 1e-9);
    // Elements beyond the computed rows exist but hold no row.
    for (std::size_t i = static_cast<std::size_t>(c.rows); i < s.Rows.RangeFt.size(); ++i) {
        // In Step1m the bound is 101 but only rows 0 to 100 are made, so element 101 has to be
        // zero. Code that walks the arrays must therefore stop at RowsComputed and not at their
        // size.
        EXPECT_EQ(s.Rows.RangeFt[i], 0);
        EXPECT_EQ(s.Rows.VelocityFps[i], 0);
    }
}

// The bounds fit (end - start + 1) / step in metres, rounded down: 101 / 5 gives 20, 1 / 1 gives
// 1, 101 / 1000 gives 0. The rows follow the one foot of tolerance instead. For 8.6 m the limit is
// 28.21 + 1 = 29.21 ft, so the row at 29.53 ft is left out; in Step1m a row at 101 m (331.36 ft)
// lies beyond 329.08 ft.
INSTANTIATE_TEST_SUITE_P(
    Cases, RowCount,
    ::testing::Values(
        RowCountCase{"Step1m", 0, 100, 1, 101, 101, 100},
        RowCountCase{"Step5m", 0, 100, 5, 20, 21, 100},
        // One foot of tolerance: 9 m = 29.53 ft <= 8.8 m + 1 ft = 29.87 ft.
        RowCountCase{"ToleranceTakesRow", 0, 8.8, 3, 3, 4, 9},
        RowCountCase{"ToleranceLeavesRow", 0, 8.6, 3, 3, 3, 6},
        RowCountCase{"SingleRange", 50, 50, 1, 1, 1, 50},
        RowCountCase{"HugeStep", 0, 100, 1000, 0, 1, 0},
        RowCountCase{"ThousandMetres", 0, 1000, 1, 1001, 1001, 1000}),
    [](const auto& info) { return info.param.name; });

TEST(ComputeTrajectory, PenetrationNeedsEnergyAndDiameter) {
    // Each change alone is enough to drop the penetration, and each is applied to a fresh example
    // so that they don't add up. None of them is an error: Computed still expects Ok.
    const std::function<void(State&)> cases[] = {
        [](State& s) { s.MuzzleEnergyJ = 0; },
        [](State& s) { s.BulletDiameter = 0; },
        [](State& s) { s.DiameterUnit = "cm"; },
        [](State& s) { s.DiameterUnit = ""; },
    };
    for (const auto& change : cases) {
        State in = ExampleState();
        change(in);
        const State s = Computed(in);
        EXPECT_FALSE(s.Rows.HasPenetration);
        // The elements stay zero instead of being removed, so HasPenetration is what tells a
        // missing value from a computed one.
        for (double p : s.Rows.PenetrationMm) EXPECT_EQ(p, 0);
        // The fourth cell (penetration) is empty, the fifth (angle) is not.
        const std::string row = engine::RowText(s, 1);
        std::size_t third = 0;
        // Each pass moves to just behind the next tab. After three passes the index stands at the
        // start of the fourth cell, and if that cell is empty the character there is already the
        // tab that ends it.
        for (int k = 0; k < 3; ++k) third = row.find('\t', third) + 1;
        EXPECT_EQ(row[third], '\t') << row;
        // The angle cell is in degrees: row 1 has 4.000 minutes, and 4 / 60 rounds to 0.067.
        EXPECT_EQ(row.substr(third + 1, 5), "0.067") << row;
    }
}

TEST(ComputeTrajectory, MillimetresAndInchesGiveTheSamePenetration) {
    State mm = ExampleState();
    mm.BulletDiameter = 7.82f;
    mm.DiameterUnit = "mm";
    State inch = ExampleState();
    // 7.82 / 25.4 = 0.307874. The unit is left as the example sets it, so this test relies on the
    // example being in inches.
    inch.BulletDiameter = 0.307874f;
    const State a = Computed(mm), b = Computed(inch);
    for (std::size_t i = 0; i < 7; ++i) {
        EXPECT_EQ(Shown(a.Rows.PenetrationMm[i], 2), Shown(b.Rows.PenetrationMm[i], 2)) << i;
        // Not exact, because both diameters are floats and the inch value is rounded to six
        // decimals.
        EXPECT_NEAR(a.Rows.PenetrationMm[i], b.Rows.PenetrationMm[i], 1e-4);
    }
}

TEST(ComputeTrajectory, RunBeyondTheHighestPointKeepsMaxRow) {
    State in = ExampleState();
    // The rows are now 150, 200, 250 and 300 m, all past the highest point of a 100 m zero, so
    // each is lower than the one before. Index 3 below is the 300 m row.
    in.RangeStartM = 150;
    in.MaxHeightRow = 77;     // left by an earlier run
    in.MaxHeightInch = 5;
    const State s = Computed(in);
    // The height is reset but the row number is not. When no row rises, the two therefore don't
    // belong together, and the row may even lie outside the table.
    EXPECT_EQ(s.MaxHeightInch, 0);   // reset on every run
    EXPECT_EQ(s.MaxHeightRow, 77);   // no row rose
    EXPECT_EQ(s.LowHeightInch, s.Rows.HeightOverSightInch[3]);
}

TEST(ComputeTrajectory, SingleRowChangesNeitherMaxRowNorLowHeight) {
    State in = ExampleState();
    // Both marks come from comparing a row with the one before it. A single row has no such
    // neighbour, so the values set here must survive the run.
    in.RangeStartM = in.RangeEndM = 200;
    in.MaxHeightRow = 9;
    in.LowHeightInch = -3.25;
    const State s = Computed(in);
    EXPECT_EQ(s.Rows.RowsComputed, 1);
    EXPECT_EQ(s.MaxHeightRow, 9);
    EXPECT_EQ(s.LowHeightInch, -3.25);
}

TEST(ComputeTrajectory, ThinAirCarriesFurther) {
    State in = ExampleState();
    in.TemperatureF = 86;
    in.ElevationFt = 3000;
    in.HumidityPercent = 50;
    const State thin = Computed(in);
    const State standard = Computed(ExampleState());
    // A tolerance is needed where the exact check of the example has none: outside the standard
    // climate the velocity is scaled by theta for the drag table and back, which can cost the last
    // bits.
    EXPECT_NEAR(thin.Rows.VelocityFps[0], 2800, 1e-9);
    EXPECT_GT(thin.Rows.VelocityFps[6], standard.Rows.VelocityFps[6] + 50);
    EXPECT_LT(thin.Rows.DropInch[6], standard.Rows.DropInch[6]);
}

// --- bad input -----------------------------------------------------------

const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();

struct BadCase {
    const char* name;
    // A std::function, since each lambda has its own type and the cases need a common one. It
    // edits a state that is valid and already computed, so the change is the only reason for a
    // refusal.
    std::function<void(State&)> change;
    TrajectoryStatus status;
};

void PrintTo(const BadCase& c, std::ostream* os) { *os << c.name; }

class BadInput : public ::testing::TestWithParam<BadCase> {};

TEST_P(BadInput, RefusedAndStateUntouched) {
    const BadCase& c = GetParam();
    // The state needs real results first. From an empty one, "left alone" could not be told from
    // "cleared".
    const State before = Computed(ExampleState());
    State s = before;
    c.change(s);
    const State changedInput = s;
    const engine::TrajectoryOutcome o = ComputeTrajectory(s);
    // The exact status matters, not just the refusal, since StatusMessage makes the user's text
    // from this outcome.
    EXPECT_EQ(o.status, c.status);
    EXPECT_FALSE(o.outsideDragTable);
    // Results of the previous run stay as they were.
    EXPECT_EQ(s.Rows.RowsComputed, before.Rows.RowsComputed);
    // Compares length and every element exactly, so a resize or a single rewritten row shows up.
    // All inputs must be checked before the first result is written.
    EXPECT_EQ(s.Rows.VelocityFps, before.Rows.VelocityFps);
    EXPECT_EQ(s.Rows.HeightOverSightInch, before.Rows.HeightOverSightInch);
    EXPECT_EQ(s.TableRowCount, before.TableRowCount);
    EXPECT_EQ(s.MaxHeightRow, before.MaxHeightRow);
    EXPECT_EQ(s.LowHeightInch, before.LowHeightInch);
    EXPECT_EQ(s.DepartureAngleMoa, before.DepartureAngleMoa);
    EXPECT_EQ(s.MaxHeightInch, changedInput.MaxHeightInch);
    // The flag chooses the language: false for German, true for English. Both texts must exist and
    // differ, so a status without its translation fails here.
    const std::string de = engine::StatusMessage(o, false);
    const std::string en = engine::StatusMessage(o, true);
    EXPECT_FALSE(de.empty());
    EXPECT_FALSE(en.empty());
    EXPECT_NE(de, en);
    EXPECT_EQ(de.find('\n'), std::string::npos);
}

// The expected statuses also fix the order of the checks. A NaN step must be NotFinite and not
// StepNotPositive. 1e308 m is finite, but times 3.2808 it passes the largest double (about
// 1.8e308), so the step is NotFinite once in feet. With that end and a step of 1e307 the metres
// alone would give about ten rows, yet TooManyRows is expected. At 1e20 m, adding 1e-10 changes
// nothing, so a loop that adds the step would not advance.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadInput,
    ::testing::Values(
        BadCase{"StepZero", [](State& s) { s.RangeStepM = 0; }, TrajectoryStatus::StepNotPositive},
        BadCase{"StepNegative", [](State& s) { s.RangeStepM = -5; }, TrajectoryStatus::StepNotPositive},
        BadCase{"EndBeforeStart", [](State& s) { s.RangeStartM = 200; s.RangeEndM = 100; },
                TrajectoryStatus::EndBeforeStart},
        BadCase{"CoefficientZero", [](State& s) { s.BallisticCoefficient = 0; },
                TrajectoryStatus::CoefficientNotPositive},
        BadCase{"CoefficientNegative", [](State& s) { s.BallisticCoefficient = -0.2; },
                TrajectoryStatus::CoefficientNotPositive},
        BadCase{"VelocityZero", [](State& s) { s.MuzzleVelocityFps = 0; },
                TrajectoryStatus::VelocityNotPositive},
        BadCase{"VelocityNaN", [](State& s) { s.MuzzleVelocityFps = kNaN; }, TrajectoryStatus::NotFinite},
        BadCase{"CoefficientInfinite", [](State& s) { s.BallisticCoefficient = kInf; },
                TrajectoryStatus::NotFinite},
        BadCase{"WeightNaN", [](State& s) { s.BulletWeightGrains = kNaN; }, TrajectoryStatus::NotFinite},
        BadCase{"SightNaN", [](State& s) { s.SightHeightInch = kNaN; }, TrajectoryStatus::NotFinite},
        BadCase{"ZeroRangeInfinite", [](State& s) { s.ZeroRangeM = kInf; }, TrajectoryStatus::NotFinite},
        BadCase{"EndInfinite", [](State& s) { s.RangeEndM = kInf; }, TrajectoryStatus::NotFinite},
        BadCase{"StepNaN", [](State& s) { s.RangeStepM = kNaN; }, TrajectoryStatus::NotFinite},
        BadCase{"TemperatureNaN", [](State& s) { s.TemperatureF = kNaN; }, TrajectoryStatus::NotFinite},
        BadCase{"HumidityInfinite", [](State& s) { s.HumidityPercent = -kInf; }, TrajectoryStatus::NotFinite},
        BadCase{"DiameterNaN", [](State& s) { s.BulletDiameter = std::numeric_limits<float>::quiet_NaN(); },
                TrajectoryStatus::NotFinite},
        BadCase{"EnergyNaN", [](State& s) { s.MuzzleEnergyJ = kNaN; }, TrajectoryStatus::NotFinite},
        BadCase{"SightHigherThanAnySight", [](State& s) { s.SightHeightInch = 1e308; },
                TrajectoryStatus::SightHeightOutOfRange},
        BadCase{"SightJustAbove40Inch", [](State& s) { s.SightHeightInch = 40.000001; },
                TrajectoryStatus::SightHeightOutOfRange},
        BadCase{"SightBelowTheBore", [](State& s) { s.SightHeightInch = -0.1; },
                TrajectoryStatus::SightHeightOutOfRange},
        // A step lost in rounding at these ranges once counted rows to INT_MAX.
        BadCase{"StepLostAt1e20m", [](State& s) { s.RangeStartM = 1e20; s.RangeEndM = 1e20; s.RangeStepM = 1e-10; },
                TrajectoryStatus::TooManyRows},
        BadCase{"StepLostAt6e15m", [](State& s) { s.RangeStartM = 6e15; s.RangeEndM = 6e15; s.RangeStepM = 1e-10; },
                TrajectoryStatus::TooManyRows},

        // Its feet overflow: once a row of NaN (0 * inf).
        BadCase{"StepOverflowsInFeet", [](State& s) { s.RangeStepM = 1e308; }, TrajectoryStatus::NotFinite},
        BadCase{"EndOverflowsInFeet", [](State& s) { s.RangeEndM = 1e308; s.RangeStepM = 1e307; },
                TrajectoryStatus::TooManyRows},
        BadCase{"TenThousandAndOneRows", [](State& s) { s.RangeEndM = 10000; s.RangeStepM = 1; },
                TrajectoryStatus::TooManyRows},
        BadCase{"TinyStep", [](State& s) { s.RangeStepM = 1e-9; }, TrajectoryStatus::TooManyRows},
        BadCase{"BelowAbsoluteZero", [](State& s) { s.TemperatureF = -500; },
                TrajectoryStatus::ClimateOutOfRange},
        // A slow row of this weight has an energy in foot-pounds but none in
        // joules: the German energy cell came out empty.
        BadCase{"LargestWeightOnOneSlowRow", [](State& s) {
                    // The largest double is still finite, so it passes the NotFinite check and has
                    // to be caught by the weight limit.
                    s.BulletWeightGrains = std::numeric_limits<double>::max();
                    s.MuzzleVelocityFps = 650;
                    s.RangeStartM = s.RangeEndM = 100;
                }, TrajectoryStatus::WeightTooHigh},
        BadCase{"JustAboveTheHeaviest", [](State& s) {
                    // The very next double above the limit. Together with the test below, which
                    // accepts the limit itself, this pins the comparison to "greater than".
                    s.BulletWeightGrains = std::nextafter(engine::kMaxBulletWeightGrains, 2e6);
                }, TrajectoryStatus::WeightTooHigh},
        BadCase{"AbsurdHumidity", [](State& s) { s.TemperatureF = 60; s.HumidityPercent = 1e6; },
                TrajectoryStatus::ClimateOutOfRange}),
    [](const auto& info) { return info.param.name; });

TEST(ComputeTrajectory, TheHeaviestBulletTakenShowsItsEnergyInBothLanguages) {
    State heavier = ExampleState();
    // 1001000 grains. The message must give the limit as a plain number, without an exponent or
    // separators.
    heavier.BulletWeightGrains = engine::kMaxBulletWeightGrains * 1.001;
    const engine::TrajectoryOutcome refused = ComputeTrajectory(heavier);
    EXPECT_EQ(engine::StatusMessage(refused, true), "The bullet weight must be at most 1000000 grains.");
    EXPECT_EQ(engine::StatusMessage(refused, false), "Das Geschossgewicht darf höchstens 1000000 grain betragen.");
    for (const bool english : {false, true}) {
        State in = ExampleState(english);
        in.BulletWeightGrains = engine::kMaxBulletWeightGrains;
        const State s = Computed(in);
        ASSERT_EQ(s.Rows.RowsComputed, 7);
        for (int i = 0; i < s.Rows.RowsComputed; ++i) {
            const std::string row = engine::RowText(s, i);
            // The energy is the third cell, between the second and third tab.
            const std::size_t a = row.find('\t'), b = row.find('\t', a + 1), c = row.find('\t', b + 1);
            ASSERT_NE(c, std::string::npos) << row;
            const std::string energy = row.substr(b + 1, c - b - 1);
            // RowText shows the energy in the unit of the language. The row stores foot-pounds,
            // and EnergyFactor converts them.
            const double shown = s.Rows.EnergyFtLb[static_cast<std::size_t>(i)] * s.EnergyFactor;
            // Guards the point of the test: at this weight even the 300 m row has 1465.67 / 150 *
            // 1e6, about 9.8 million foot-pounds.
            ASSERT_GT(shown, 1e6);
            // Two decimals can be off by 0.005 through rounding; the rest is room for floating
            // point. The German cell has a decimal comma, which must become a point before
            // parsing.
            EXPECT_NEAR(engine::ParseNumber(engine::CommaToPoint(energy)), shown, 0.006) << row;
        }
    }
}

TEST(ComputeTrajectory, SightHeightsUpTo40InchAreComputed) {
    // 39.37 inch is about the German limit of 100 cm and 40 the English one. The state must be
    // English, or the last value would be refused.
    for (double sight : {0.0, 39.37, 40.0}) {
        State s = ExampleState(true);
        s.SightHeightInch = sight;
        EXPECT_EQ(ComputeTrajectory(s).status, TrajectoryStatus::Ok) << sight;
        EXPECT_DOUBLE_EQ(s.Rows.HeightOverSightInch[0], -sight);
    }
}

// The limit lies in the unit the fields take: 100 cm in German (converted
// as the fields convert it), 40 inch in English; 101 cm is 39.76 inch.
TEST(ComputeTrajectory, SightHeightLimitIsInTheUnitOfTheLanguage) {
    struct Case {
        bool english;
        double inch;
        TrajectoryStatus status;
    };
    // 100 / 2.54 is 39.3701 and must be written as this division, because the limit is inclusive
    // and a rounded literal might fall on the wrong side. 101 / 2.54 = 39.7638 appears twice: too
    // high in German, allowed in English.
    for (const Case& c : {Case{false, 100 / 2.54, TrajectoryStatus::Ok},
                          Case{false, 100.01 / 2.54, TrajectoryStatus::SightHeightOutOfRange},
                          Case{false, 101 / 2.54, TrajectoryStatus::SightHeightOutOfRange},
                          Case{true, 101 / 2.54, TrajectoryStatus::Ok},
                          Case{true, 40.01, TrajectoryStatus::SightHeightOutOfRange}}) {
        State s = ExampleState(c.english);
        s.SightHeightInch = c.inch;
        EXPECT_EQ(ComputeTrajectory(s).status, c.status) << c.english << " " << c.inch;
    }
}

TEST(ComputeTrajectory, TenThousandRowsAreAllowed) {
    State in = ExampleState();
    // 0 to 9999 m in 1 m steps is exactly 10000 rows. The case TenThousandAndOneRows goes one
    // metre further and is refused, so the limit is inclusive.
    in.RangeEndM = 9999;
    in.RangeStepM = 1;
    const State s = Computed(in);
    EXPECT_EQ(s.Rows.RowsComputed, engine::kMaxTableRows);
}

// --- outside the drag table: extrapolated, finite, flagged -----------------

bool AllTextsClean(const State& s) {
    for (int i = 0; i < s.Rows.RowsComputed; ++i) {
        const std::string t = engine::RowText(s, i);
        // A double that is not finite prints as "nan" or "inf", so searching the text also catches
        // values that arise only while formatting, such as in a unit conversion.
        if (t.find("nan") != std::string::npos || t.find("inf") != std::string::npos) return false;
        // Eight cells, every one but penetration filled.
        int tabs = 0;
        // Adds 1 for each tab. Eight cells need seven separators, and an empty penetration cell
        // keeps its own.
        for (char c : t) tabs += c == '\t';
        if (tabs != 7) return false;
    }
    return true;
}

// Looks at the stored numbers where AllTextsClean looks at the shown ones. Only computed rows
// count, and a negative velocity fails too: a bullet may come to a stop but not fly back.
bool AllFinite(const State& s) {
    const auto& r = s.Rows;
    for (int i = 0; i < r.RowsComputed; ++i) {
        const auto k = static_cast<std::size_t>(i);
        for (double v : {r.VelocityFps[k], r.EnergyFtLb[k], r.TimeS[k], r.DropInch[k],
                         r.ElevationMoa[k], r.HeightOverSightInch[k], r.DepartureLineCm[k],
                         r.PenetrationMm[k]}) {
            if (!std::isfinite(v)) return false;
        }
        if (r.VelocityFps[k] < 0) return false;
    }
    return std::isfinite(s.MaxHeightInch) && std::isfinite(s.LowHeightInch);
}

struct OutsideCase {
    const char* name;
    double velocityFps, coefficient, endM;
    // False when the bullet starts within the table and slows out of it later. outsideDragTable is
    // expected in both situations.
    bool muzzleOutside;  // the case the windows warn about
};

void PrintTo(const OutsideCase& c, std::ostream* os) { *os << c.name; }

class OutsideDragTable : public ::testing::TestWithParam<OutsideCase> {};

TEST_P(OutsideDragTable, ExtrapolatesAndWarns) {
    const OutsideCase& c = GetParam();
    State s = ExampleState();
    s.MuzzleVelocityFps = c.velocityFps;
    s.BallisticCoefficient = c.coefficient;
    s.RangeEndM = c.endM;
    s.RangeStepM = 10;
    const engine::TrajectoryOutcome o = ComputeTrajectory(s);
    // Leaving the drag table is a warning and not a refusal: the status stays Ok, and only the
    // flags and the message tell.
    ASSERT_EQ(o.status, TrajectoryStatus::Ok);
    EXPECT_TRUE(o.outsideDragTable);
    EXPECT_EQ(o.muzzleOutsideDragTable, c.muzzleOutside);
    EXPECT_FALSE(engine::StatusMessage(o, false).empty());
    EXPECT_FALSE(engine::StatusMessage(o, true).empty());
    EXPECT_TRUE(AllFinite(s));
    EXPECT_TRUE(AllTextsClean(s));
    // The extrapolated piece still starts at the muzzle velocity.
    EXPECT_NEAR(s.Rows.VelocityFps[0], c.velocityFps, 1e-6 * c.velocityFps);
    for (int i = 1; i < s.Rows.RowsComputed; ++i) {
        const auto k = static_cast<std::size_t>(i);
        // Equality is allowed here, unlike in WithinDragTable, because a bullet at a standstill
        // repeats its velocity from row to row.
        EXPECT_LE(s.Rows.VelocityFps[k], s.Rows.VelocityFps[k - 1]) << i;
        EXPECT_GE(s.Rows.TimeS[k], s.Rows.TimeS[k - 1]) << i;
    }
}

// The table covers 300 to 4500 ft/s. The first case starts at 6561.6 and the second at 250, both
// outside; the others start inside and leave it at the lower end. With a coefficient of 1e-310 a
// range of 32.8 ft divided by it is beyond the largest double, while 0 divided by it is still 0,
// so only the muzzle row keeps a finite argument.
INSTANTIATE_TEST_SUITE_P(
    Cases, OutsideDragTable,
    ::testing::Values(
        OutsideCase{"Fast2000ms", 2000 * 3.2808, 0.4, 1000, true},     // the dialog's upper limit
        OutsideCase{"Slow250fps", 250, 0.4, 100, true},
        OutsideCase{"SlowsDownBelowTable", 1000, 0.05, 1000, false},
        OutsideCase{"SlowsDownToStandstill", 2800, 0.001, 1000, false},
        // S overflows to infinity at every range beyond the muzzle.
        OutsideCase{"CoefficientAlmostZero", 2800, 1e-310, 1000, false}),
    [](const auto& info) { return info.param.name; });

// --- the table of the command line and the wind window: within the drag table --

// The velocity of a row as the table's pseudo-velocity.
double PseudoFps(const State& s, std::size_t i) {
    // The drag table is entered with the velocity divided by theta, so its limit of 300 ft/s
    // applies to this value and not to the velocity shown. That is why the cases below vary the
    // temperature.
    return s.Rows.VelocityFps[i] / engine::MakeSetup(s).climate.theta;
}

struct SmallCoefficientCase {
    const char* name;
    double velocityFps, coefficient, zeroM, temperatureF;
};

void PrintTo(const SmallCoefficientCase& c, std::ostream* os) { *os << c.name; }

class WithinDragTable : public ::testing::TestWithParam<SmallCoefficientCase> {};

// Runs the same input through both functions. ComputeTableWithinDragTable must give the leading
// rows of the extrapolated table unchanged and stop before the first row below the limit.
TEST_P(WithinDragTable, RowsEndWhereTheVelocityLeavesTheTable) {
    const SmallCoefficientCase& c = GetParam();
    State in = ExampleState();
    in.MuzzleVelocityFps = c.velocityFps;
    in.BallisticCoefficient = c.coefficient;
    in.ZeroRangeM = c.zeroM;
    in.TemperatureF = c.temperatureF;
    in.RangeEndM = 1000;
    in.RangeStepM = 1;
    State within = in;
    const engine::TrajectoryOutcome o = engine::ComputeTableWithinDragTable(within);
    ASSERT_EQ(o.status, TrajectoryStatus::Ok);
    EXPECT_TRUE(o.endsBelowDragTable);
    EXPECT_FALSE(o.outsideDragTable);
    const int n = within.Rows.RowsComputed;
    // The checks from row 1 on compare neighbours and would pass without testing anything if there
    // were only one row.
    ASSERT_GE(n, 2);
    EXPECT_EQ(within.TableRowCount, n - 1);
    // The arrays are cut to the rows made and the bound to the last index, so there are no spare
    // zero elements as ComputeTrajectory can leave.
    EXPECT_EQ(within.Rows.VelocityFps.size(), static_cast<std::size_t>(n));
    EXPECT_NE(engine::StatusMessage(o, true).find("the table ends there"), std::string::npos);

    // The rows made are those of the extrapolated table, to the last bit,
    // and the first one left out is the first below 300 ft/s.
    const State all = Computed(in);
    // Row n of the full table is read below, so it has to exist.
    ASSERT_GT(all.Rows.RowsComputed, n);
    EXPECT_EQ(within.DepartureAngleMoa, all.DepartureAngleMoa);
    for (std::size_t i = 0; i < static_cast<std::size_t>(n); ++i) {
        EXPECT_EQ(within.Rows.VelocityFps[i], all.Rows.VelocityFps[i]) << i;
        EXPECT_EQ(within.Rows.HeightOverSightInch[i], all.Rows.HeightOverSightInch[i]) << i;
        EXPECT_EQ(within.Rows.TimeS[i], all.Rows.TimeS[i]) << i;
        // The tiny allowance is for the division by theta, which can put a row at the limit just
        // under it.
        EXPECT_GE(PseudoFps(within, i), engine::kTableLowestVelocity * (1 - 1e-9)) << i;
    }
    EXPECT_LT(PseudoFps(all, static_cast<std::size_t>(n)), engine::kTableLowestVelocity);

    // No standstill and no bullet that rises again after its highest point.
    const auto& h = within.Rows.HeightOverSightInch;
    // max_element returns the first of equal maxima. Before that row the heights may rise, so only
    // the rows after it must fall strictly.
    const auto highest = static_cast<std::size_t>(std::max_element(h.begin(), h.end()) - h.begin());
    for (std::size_t i = 1; i < static_cast<std::size_t>(n); ++i) {
        EXPECT_LT(within.Rows.VelocityFps[i], within.Rows.VelocityFps[i - 1]) << i;
        EXPECT_GT(within.Rows.TimeS[i], within.Rows.TimeS[i - 1]) << i;
        if (i > highest) {
            EXPECT_LT(h[i], h[i - 1]) << i;
        }
    }
    EXPECT_TRUE(AllFinite(within));
    EXPECT_TRUE(AllTextsClean(within));
}

// The zero range has to be reached above 300 ft/s or the call is refused, hence only 10 m for a
// coefficient of 0.001. 2624.64 ft/s is 800 m/s times 3.2808.
INSTANTIATE_TEST_SUITE_P(
    Cases, WithinDragTable,
    ::testing::Values(SmallCoefficientCase{"Thousandth", 2800, 0.001, 10, 59},
                      SmallCoefficientCase{"Hundredth", 2624.64, 0.01, 100, 59},
                      SmallCoefficientCase{"HundredthCold", 2624.64, 0.01, 50, -4},
                      SmallCoefficientCase{"TwoHundredths", 2624.64, 0.02, 100, 86},
                      SmallCoefficientCase{"Tenth", 1800, 0.1, 300, 59},
                      SmallCoefficientCase{"TenthSlow", 1200, 0.1, 100, 59}),
    [](const auto& info) { return info.param.name; });

// May share the fixture's name: the parameterized tests are registered as Cases/WithinDragTable,
// so the two suites don't collide.
TEST(WithinDragTable, AFastMuzzleIsStillExtrapolatedAndSaidWithTheEnd) {
    State s = ExampleState();
    s.MuzzleVelocityFps = 2000 * kFeetPerMetre;
    s.BallisticCoefficient = 0.05;
    s.RangeEndM = 1000;
    const engine::TrajectoryOutcome o = engine::ComputeTableWithinDragTable(s);
    ASSERT_EQ(o.status, TrajectoryStatus::Ok);
    // Only the lower end of the drag table cuts the rows. 6561.6 ft/s is above 4500 and still
    // extrapolated, so both flags are set and the message joins both sentences with a space.
    EXPECT_TRUE(o.muzzleOutsideDragTable);
    EXPECT_TRUE(o.endsBelowDragTable);
    EXPECT_EQ(engine::StatusMessage(o, true),
              "Warning: the velocity leaves the G1 table (300 to 4500 ft/s); the values are extrapolated. The velocity "
              "falls below the G1 table (300 ft/s) before the last range; the table ends there.");
}

// Inside the drag table the two functions are one table.
TEST(WithinDragTable, AValidTableIsTheSameAsEver) {
    // With these coefficients the bullet is still above the lower limit at 1000 m, so nothing may
    // be cut. The rows are compared as text, which covers every cell the user sees.
    for (double coefficient : {0.2, 0.4, 0.7}) {
        State in = ExampleState();
        in.BallisticCoefficient = coefficient;
        in.RangeEndM = 1000;
        State within = in;
        const engine::TrajectoryOutcome o = engine::ComputeTableWithinDragTable(within);
        ASSERT_EQ(o.status, TrajectoryStatus::Ok);
        EXPECT_FALSE(o.endsBelowDragTable);
        EXPECT_EQ(engine::StatusMessage(o, false), "");
        const State all = Computed(in);
        EXPECT_EQ(within.TableRowCount, all.TableRowCount);
        EXPECT_EQ(within.MaxHeightInch, all.MaxHeightInch);
        ASSERT_EQ(within.Rows.RowsComputed, all.Rows.RowsComputed);
        for (int i = 0; i < all.Rows.RowsComputed; ++i)
            EXPECT_EQ(engine::RowText(within, i), engine::RowText(all, i)) << i;
    }
}

struct NoTableCase {
    const char* name;
    std::function<void(State&)> change;
    TrajectoryStatus status;
};

void PrintTo(const NoTableCase& c, std::ostream* os) { *os << c.name; }

class WithinDragTableRefused : public ::testing::TestWithParam<NoTableCase> {};

TEST_P(WithinDragTableRefused, LeavesTheStateAsItWas) {
    State s = Computed(ExampleState());
    const State before = s;
    GetParam().change(s);
    // Taken after the change, so that the comparison below shows what the call did and not what
    // the case did.
    const State asked = s;
    const engine::TrajectoryOutcome o = engine::ComputeTableWithinDragTable(s);
    EXPECT_EQ(o.status, GetParam().status);
    EXPECT_FALSE(o.endsBelowDragTable);
    EXPECT_EQ(s.Rows.RowsComputed, before.Rows.RowsComputed);
    EXPECT_EQ(s.Rows.VelocityFps, before.Rows.VelocityFps);
    EXPECT_EQ(s.TableRowCount, asked.TableRowCount);
    EXPECT_FALSE(engine::StatusMessage(o, false).empty());
    EXPECT_FALSE(engine::StatusMessage(o, true).empty());
}

// The zero range is judged before the first row: at 250 ft/s both lie below the table, and
// ZeroBelowDragTable is the answer, even for a zero range of 0. Only StartBeyond gets past that
// check, with its zero at 50 m and its first row at 200 m. ComputeTrajectory accepts 250 ft/s and
// the coefficient 1e-310; the refusal belongs to this function alone.
INSTANTIATE_TEST_SUITE_P(
    Cases, WithinDragTableRefused,
    ::testing::Values(
        NoTableCase{"ZeroBeyond", [](State& s) { s.BallisticCoefficient = 0.01; s.ZeroRangeM = 300; },
                    TrajectoryStatus::ZeroBelowDragTable},
        NoTableCase{"MuzzleBelowTheTable", [](State& s) { s.MuzzleVelocityFps = 250; },
                    TrajectoryStatus::ZeroBelowDragTable},
        NoTableCase{"ZeroAtTheMuzzleBelowTheTable", [](State& s) { s.MuzzleVelocityFps = 250; s.ZeroRangeM = 0; },
                    TrajectoryStatus::ZeroBelowDragTable},
        NoTableCase{"CoefficientAlmostZero", [](State& s) { s.BallisticCoefficient = 1e-310; },
                    TrajectoryStatus::ZeroBelowDragTable},
        NoTableCase{"StartBeyond",
                    [](State& s) { s.BallisticCoefficient = 0.01; s.ZeroRangeM = 50; s.RangeStartM = 200; s.RangeEndM = 400; },
                    TrajectoryStatus::StartBelowDragTable}),
    [](const auto& info) { return info.param.name; });

TEST(ComputeTrajectory, NoWarningInsideTheTable) {
    State s = ExampleState();
    const engine::TrajectoryOutcome o = ComputeTrajectory(s);
    EXPECT_EQ(o.status, TrajectoryStatus::Ok);
    EXPECT_FALSE(o.outsideDragTable);
    EXPECT_FALSE(o.muzzleOutsideDragTable);
    // An empty text means there is nothing to report, so a caller can test the message alone.
    EXPECT_EQ(engine::StatusMessage(o, false), "");
}

TEST(ComputeTrajectory, AbsurdVelocityGivesDefinedResult) {
    State s = ExampleState();
    s.MuzzleVelocityFps = 1e6;
    const engine::TrajectoryOutcome o = ComputeTrajectory(s);
    // Either outcome is accepted. What is pinned down is that a result called Ok is finite and
    // flagged, and that a refusal has this one reason.
    if (o.status == TrajectoryStatus::Ok) {
        EXPECT_TRUE(o.outsideDragTable);
        EXPECT_TRUE(AllFinite(s));
        EXPECT_TRUE(AllTextsClean(s));
    } else {
        EXPECT_EQ(o.status, TrajectoryStatus::NotFinite);
    }
}

TEST(PointAt, MatchesTheRowsOfARun) {
    const State s = Computed(ExampleState());
    const engine::TrajectorySetup setup = engine::MakeSetup(s);
    const engine::TrajectoryPoint p = engine::PointAt(setup, 100 * kFeetPerMetre);
    // The run's departure angle is the elevation at the zero range of 100 m. The exact comparisons
    // require PointAt and the table to use the same arithmetic in the same order.
    EXPECT_EQ(p.elevationMoa, s.DepartureAngleMoa);
    EXPECT_EQ(p.velocityFps, s.Rows.VelocityFps[2]);
    EXPECT_EQ(p.timeS, s.Rows.TimeS[2]);
}

} // namespace

// --- the highest point --------------------------------------------------------

namespace {

struct MarkCase {
    const char* name;
    // Heights as the rows would give them; MarkHeights can be tested on them without computing a
    // trajectory.
    std::vector<double> heights;
    int expectedRow;
    double expectedMax, expectedLow;
};

void PrintTo(const MarkCase& c, std::ostream* os) { *os << c.name; }

class HighestPoint : public ::testing::TestWithParam<MarkCase> {};

TEST_P(HighestPoint, IsTheRowOfTheLastRise) {
    const MarkCase& c = GetParam();
    // Maximum, its row and the low of an earlier run. None of these values occurs in the lists, so
    // one found in the result was kept and not computed.
    const engine::HeightMarks before{99, 7, -99};
    // The results fit a walk over neighbours: a higher row sets the maximum and its row, a lower
    // one sets the low, an equal one changes nothing. For -1.5, 0.5, 1.2, 1.2, 0.8 the rises end
    // at row 2 with 1.2, the equal row 3 is passed over, and the fall into row 4 sets the low to
    // 0.8.
    const engine::HeightMarks m =
        engine::MarkHeights(c.heights, static_cast<int>(c.heights.size()), before);
    EXPECT_EQ(m.maxHeightRow, c.expectedRow);
    EXPECT_EQ(m.maxHeightInch, c.expectedMax);
    EXPECT_EQ(m.lowHeightInch, c.expectedLow);
}

// The low is the row after the latest fall. RisesToTheLastRow has no fall and keeps -99, though
// its first row is lower than the rest; FallsOnly moves the low to -4 but keeps maximum and row;
// FlatOnly keeps all three.
INSTANTIATE_TEST_SUITE_P(
    Cases, HighestPoint,
    ::testing::Values(
        MarkCase{"SinglePeak", {-1.5, 0.5, 1.2, 0.8, -0.4}, 2, 1.2, -0.4},
        // The report names the range of the first of two equal rows at the top.
        MarkCase{"TwoEqualRowsAtTheTop", {-1.5, 0.5, 1.2, 1.2, 0.8}, 2, 1.2, 0.8},
        MarkCase{"ThreeEqualRowsAtTheTop", {-1.5, 1.2, 1.2, 1.2, -3}, 1, 1.2, -3},
        MarkCase{"RisesToTheLastRow", {-1.5, -0.5, 0.25}, 2, 0.25, -99},
        // Nothing rises: the row and the low of the run before stay.
        MarkCase{"FallsOnly", {-1.5, -2, -4}, 7, 99, -4},
        MarkCase{"FlatOnly", {-1.5, -1.5}, 7, 99, -99}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
