// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/truing.h"

#include <cmath>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "engine/numtext.h"

namespace {

using engine::CorrectionUnit;
using engine::PointMassInputs;
using engine::TrueFor;
using engine::TruingStatus;

// Checks that a muzzle velocity or ballistic coefficient can be worked back from the elevation
// correction seen at a known range. Load builds the inputs of one fixed rifle, CorrectionAt reads
// the correction such inputs give from the solved table, and TrueToCorrection must then lead from
// a wrong starting value back to the one behind the table. The remaining tests cover the other
// outcomes: ranges where the correction says too little, corrections out of reach within the
// bracket, unusable input, and the wording of a refusal. Velocities are in m/s in the tests but in
// feet per second inside the engine, so they are converted on the way in and out.
constexpr double kFeetPerMetre = 3.2808;

// Everything but velocity and coefficient is fixed, so two calls differ just in what is being
// trued.
PointMassInputs Load(double velocityMs, double bc) {
    PointMassInputs in;
    in.muzzleVelocityFps = velocityMs * kFeetPerMetre;
    in.ballisticCoefficient = bc;
    in.bulletWeightGrains = 168;
    in.sightHeightInch = 1.5;
    // The refused cases at 50 and 100 m are chosen against this zero; moving it changes what they
    // test.
    in.zeroRangeM = 100;
    in.rangeStartM = 0;
    in.rangeEndM = 1000;
    // CorrectionAt finds just the ranges that get a row, so the round trips use multiples of 100 m
    // such as 600 or 900.
    in.rangeStepM = 100;
    in.wind = {3, 3};
    return in;
}

// Ranges are compared exactly, which works for whole multiples of the step. A missing row is
// reported with ADD_FAILURE because the fatal macros return no value and cannot be used in a
// function returning double; the test then goes on with 0.
double CorrectionAt(const PointMassInputs& in, double rangeM, CorrectionUnit unit) {
    const engine::PointMassResult r = engine::SolvePointMass(in);
    for (const engine::TableRow& row : r.rows) {
        if (row.rangeM == rangeM) return unit == CorrectionUnit::Mil ? row.elevationMil : row.elevationMoa;
    }
    ADD_FAILURE() << "no row at " << rangeM << " m";
    return 0;
}

struct RoundTrip {
    const char* name;
    TrueFor what;
    double tableValue;   // m/s or coefficient the correction comes from
    double givenValue;   // what the shooter believed
    double rangeM;
    CorrectionUnit unit;
    double tolerance;
};

class RoundTrips : public ::testing::TestWithParam<RoundTrip> {};

TEST_P(RoundTrips, GiveBackTheTablesValue) {
    const RoundTrip& c = GetParam();
    const bool velocity = c.what == TrueFor::Velocity;
    // The quantity not being trued is the same on both sides: coefficient 0.45 for a velocity
    // case, 800 m/s for a coefficient case.
    const PointMassInputs truth = velocity ? Load(c.tableValue, 0.45) : Load(800, c.tableValue);
    const PointMassInputs believed = velocity ? Load(c.givenValue, 0.45) : Load(800, c.givenValue);
    const double observed = CorrectionAt(truth, c.rangeM, c.unit);
    const engine::TruingResult t = engine::TrueToCorrection(believed, c.what, c.rangeM, observed, c.unit);
    ASSERT_EQ(t.status, TruingStatus::Ok);
    // A trued velocity comes back in feet per second; after the division the tolerance of 0.1 is
    // in m/s.
    const double found = velocity ? t.value / kFeetPerMetre : t.value;
    EXPECT_NEAR(found, c.tableValue, c.tolerance);
    EXPECT_GT(t.movePercent, 0);
    EXPECT_LE(t.movePercent, engine::kTruingMaxMovePercent);
}

// Each quantity is approached from a starting value above and one below the true one, and each in
// both MOA and mil. The first case believes 830 m/s, is given the correction of an 800 m/s table
// at 800 m, and must come back to within 0.1 of 800.
INSTANTIATE_TEST_SUITE_P(
    Truing, RoundTrips,
    ::testing::Values(RoundTrip{"velocityFromAbove", TrueFor::Velocity, 800, 830, 800, CorrectionUnit::Moa, 0.1},
                      RoundTrip{"velocityFromBelow", TrueFor::Velocity, 800, 760, 600, CorrectionUnit::Mil, 0.1},
                      RoundTrip{"coefficientFromAbove", TrueFor::Coefficient, 0.45, 0.5, 800, CorrectionUnit::Moa,
                                0.001},
                      RoundTrip{"coefficientFromBelow", TrueFor::Coefficient, 0.45, 0.40, 900, CorrectionUnit::Mil,
                                0.001}),
    [](const auto& info) { return std::string(info.param.name); });

struct Insensitive {
    const char* name;
    TrueFor what;
    double rangeM;
    double correction;
    CorrectionUnit unit;
};

// GoogleTest finds this by argument-dependent lookup; without it a failing case would be printed
// as the raw bytes of the struct.
void PrintTo(const Insensitive& c, std::ostream* os) { *os << c.name; }

class InsensitiveRanges : public ::testing::TestWithParam<Insensitive> {};

// The corrections are given directly, not read from a table, so ranges without a row such as 50
// and 150 m can be used.
TEST_P(InsensitiveRanges, AreRefused) {
    const Insensitive& c = GetParam();
    const engine::TruingResult t = engine::TrueToCorrection(Load(800, 0.45), c.what, c.rangeM, c.correction, c.unit);
    EXPECT_EQ(t.status, TruingStatus::TooInsensitive);
    EXPECT_GT(t.movePercent, engine::kTruingMaxMovePercent);
    // The figure stays finite even at the zero range, where the correction does not respond to
    // velocity at all: it is held at the cap.
    EXPECT_LE(t.movePercent, engine::kTruingMoveCapPercent);
    const std::string line = engine::TruingRefusal(t, c.what, c.rangeM, c.unit, false);
    EXPECT_NE(line.find("true at a longer range"), std::string::npos) << line;
    EXPECT_EQ(line.find('\n'), std::string::npos) << line;
}

INSTANTIATE_TEST_SUITE_P(
    Truing, InsensitiveRanges,
    ::testing::Values(
        // +28 % from half a minute at half the zero range.
        Insensitive{"halfTheZeroRange", TrueFor::Velocity, 50, 0.5, CorrectionUnit::Moa},
        // The zero range itself: every velocity gives 0.
        Insensitive{"atTheZero", TrueFor::Velocity, 100, 0, CorrectionUnit::Moa},
        // Outside the bracket too, but the range is the thing to change.
        Insensitive{"notReachedNearby", TrueFor::Velocity, 150, 3, CorrectionUnit::Moa},
        Insensitive{"coefficientAt300m", TrueFor::Coefficient, 300, 1.7, CorrectionUnit::Mil}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Truing, MoveIsWhatAReadingStepDoes) {
    // At 300 m the value holds; re-trued from a quarter minute more, it
    // moves by the figure given (to first order).
    const PointMassInputs truth = Load(800, 0.45);
    const double observed = CorrectionAt(truth, 300, CorrectionUnit::Moa);
    const PointMassInputs believed = Load(820, 0.45);
    const engine::TruingResult t = engine::TrueToCorrection(believed, TrueFor::Velocity, 300, observed,
                                                            CorrectionUnit::Moa);
    ASSERT_EQ(t.status, TruingStatus::Ok);
    // A smaller correction belongs to a faster bullet, so up.value lies above t.value and the
    // movement comes out positive.
    const engine::TruingResult up = engine::TrueToCorrection(believed, TrueFor::Velocity, 300,
                                                             observed - engine::kTruingStepMoa, CorrectionUnit::Moa);
    ASSERT_EQ(up.status, TruingStatus::Ok);
    const double moved = 100 * (up.value - t.value) / t.value;
    // The tolerance is a tenth of the figure itself, since correction and velocity are not related
    // by a straight line and a whole step shows some of the curve.
    EXPECT_NEAR(moved, t.movePercent, 0.1 * t.movePercent);
    EXPECT_GT(t.movePercent, 1);
    EXPECT_EQ(engine::TruingRefusal(t, TrueFor::Velocity, 300, CorrectionUnit::Moa, false), "");
}

TEST(Truing, RefusalLine) {
    const engine::TruingResult v =
        engine::TrueToCorrection(Load(800, 0.45), TrueFor::Velocity, 50, 0.5, CorrectionUnit::Moa);
    ASSERT_EQ(v.status, TruingStatus::TooInsensitive);
    // The percentage is formatted from the result, so the test fixes the wording and the one
    // decimal but not the solver's exact figure.
    EXPECT_EQ(engine::TruingRefusal(v, TrueFor::Velocity, 50, CorrectionUnit::Moa, false),
              "--true-at: at 50 m a change of 0.25 MOA in the correction would move the muzzle velocity by " +
                  engine::PatternText(v.movePercent, "###0.0", '.') + " %; true at a longer range");
    // Built by hand to hold exactly the cap; the text must then say "more than 1000 %" instead of
    // giving a figure.
    engine::TruingResult flat;
    flat.status = TruingStatus::TooInsensitive;
    flat.movePercent = engine::kTruingMoveCapPercent;
    // With the last argument true the range is shown in yards: 91.44 / 0.9144 = 100.
    EXPECT_EQ(engine::TruingRefusal(flat, TrueFor::Coefficient, 91.44, CorrectionUnit::Mil, true),
              "--true-at: at 100 yd a change of 0.1 mil in the correction would move the ballistic coefficient by "
              "more than 1000 %; true at a longer range");
    // The first 21 characters end just after the range, and 45.72 m must show there as 50 yd.
    EXPECT_EQ(engine::TruingRefusal(flat, TrueFor::Velocity, 45.72, CorrectionUnit::Moa, true).substr(0, 21),
              "--true-at: at 50 yd a");
}

TEST(Truing, NoSolutionNamesTheBracket) {
    const PointMassInputs in = Load(800, 0.45);
    // 1 MOA at 800 m would take a bullet far faster than 1040 m/s.
    const engine::TruingResult t = engine::TrueToCorrection(in, TrueFor::Velocity, 800, 1, CorrectionUnit::Moa);
    EXPECT_EQ(t.status, TruingStatus::NoSolution);
    // The bracket reaches 30 % to either side of the value given: 0.7 * 800 = 560 and 1.3 * 800 =
    // 1040.
    EXPECT_NEAR(t.low / kFeetPerMetre, 560, 1e-9);
    EXPECT_NEAR(t.high / kFeetPerMetre, 1040, 1e-9);
    // 200 MOA misses at the other end, asking for more drop than even the lowest coefficient
    // gives. The bracket is again 30 % each way: 0.7 * 0.45 = 0.315 and 1.3 * 0.45 = 0.585.
    const engine::TruingResult b = engine::TrueToCorrection(in, TrueFor::Coefficient, 800, 200, CorrectionUnit::Moa);
    EXPECT_EQ(b.status, TruingStatus::NoSolution);
    EXPECT_NEAR(b.low, 0.315, 1e-12);
    EXPECT_NEAR(b.high, 0.585, 1e-12);
}

// Each call spoils one argument and leaves the others usable, so the status can be traced to it.
TEST(Truing, BadInputs) {
    const PointMassInputs in = Load(800, 0.45);
    EXPECT_EQ(engine::TrueToCorrection(in, TrueFor::Velocity, 800, 30, CorrectionUnit::None).status,
              TruingStatus::BadInput);
    EXPECT_EQ(engine::TrueToCorrection(in, TrueFor::Velocity, 0, 30, CorrectionUnit::Moa).status,
              TruingStatus::BadInput);
    // A NaN compares false with everything, so a check written as "too small or too large" would
    // let it through.
    EXPECT_EQ(engine::TrueToCorrection(in, TrueFor::Velocity, 800, std::nan(""), CorrectionUnit::Moa).status,
              TruingStatus::BadInput);
}

} // namespace
