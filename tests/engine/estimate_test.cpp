// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/estimate.h"

#include <cmath>
#include <limits>
#include <ostream>

#include <gtest/gtest.h>

#include "engine/numtext.h"
#include "engine/trajectory.h"
#include "engine/units.h"
#include "example_state.h"

namespace {

using engine::State;

// Checks the small calculations around the main window: sectional density, the estimated ballistic
// coefficient, rear-sight height, the zeroing elevation read from a computed table, and energy,
// penetration and factor with their display texts. The zeroing tests first fill a State through
// ComputeTrajectory and then query its rows, while the Recalc tests fill the input fields, call
// Recalc and only then ask MainOutputs for the texts. Missing or NaN input is expected to end in 0
// in these results, not in NaN or infinity.
TEST(SectionalDensity, GrainsOverSevenThousandDiameterSquared) {
    EXPECT_EQ(engine::PatternText(engine::SectionalDensity(150, 0.308), "0.0000", '.'), "0.2259");
    EXPECT_DOUBLE_EQ(engine::SectionalDensity(2030, 1), 0.29);
    EXPECT_EQ(engine::SectionalDensity(150, 0), 0);
    EXPECT_EQ(engine::SectionalDensity(150, -0.3), 0);
    EXPECT_EQ(engine::SectionalDensity(std::numeric_limits<double>::quiet_NaN(), 0.308), 0);
    EXPECT_EQ(engine::SectionalDensity(150, std::numeric_limits<double>::quiet_NaN()), 0);
}

// stored tells whether the estimate must also be written to the state; if not, the old coefficient
// has to survive.
struct EstimateCase {
    const char* name;
    double grains, diameterInch;
    int shape;
    double expected;
    bool stored;
};

void PrintTo(const EstimateCase& c, std::ostream* os) { *os << c.name; }

class EstimateBCTest : public ::testing::TestWithParam<EstimateCase> {};

TEST_P(EstimateBCTest, CutToTwoDecimals) {
    const EstimateCase& c = GetParam();
    State s;
    // No case expects 0.555, so an untouched coefficient can be told from a stored one.
    s.BallisticCoefficient = 0.555;
    const double bc = engine::EstimateBC(s, c.grains, c.diameterInch, c.shape);
    EXPECT_DOUBLE_EQ(bc, c.expected);
    EXPECT_DOUBLE_EQ(s.BallisticCoefficient, c.stored ? c.expected : 0.555);
}

// The first five cases differ only in shape. Shape 3 leaves the sectional density as it is, 150 /
// (7000 * 0.308 * 0.308) = 0.2259, cut to 0.22. A missing weight or diameter stores 0, but a shape
// outside 1 to 5 returns 0 and stores nothing.
INSTANTIATE_TEST_SUITE_P(
    Cases, EstimateBCTest,
    ::testing::Values(
        EstimateCase{"Pointed", 150, 0.308, 1, 0.34, true},      // 0.3475 cut, not 0.35
        EstimateCase{"SemiPointed", 150, 0.308, 2, 0.30, true},  // 0.3012
        EstimateCase{"RoundHead", 150, 0.308, 3, 0.22, true},    // 0.2259
        EstimateCase{"BigFlatHead", 150, 0.308, 4, 0.16, true},  // 0.1613
        EstimateCase{"Wadcutter", 150, 0.308, 5, 0.07, true},    // 0.0753
        // 100 * 0.29 is 28.999999999999996 in binary; the user still expects 0.29.
        EstimateCase{"ExactTwoDecimals", 2030, 1, 3, 0.29, true},
        EstimateCase{"NoDiameter", 150, 0, 1, 0, true},
        EstimateCase{"NoWeight", 0, 0.308, 1, 0, true},
        EstimateCase{"NoShape", 150, 0.308, 0, 0, false},
        EstimateCase{"ShapeSix", 150, 0.308, 6, 0, false},
        EstimateCase{"NegativeShape", 150, 0.308, -1, 0, false}),
    [](const auto& info) { return info.param.name; });

TEST(RearSight, HeightAndPicturePosition) {
    const double h = engine::RearSightHeightMm(600, 3.9565);
    EXPECT_EQ(engine::PatternText(h, "##0.00", '.'), "0.69");
    // 1000 - 0.69 * 25, with the height rounded as shown.
    EXPECT_DOUBLE_EQ(engine::SightPictureTopTwips(h), 982.75);
    EXPECT_EQ(engine::RearSightHeightMm(0, 3.9565), 0);
    EXPECT_EQ(engine::SightPictureTopTwips(0), 1000);
    EXPECT_DOUBLE_EQ(engine::SightPictureTopTwips(40), 0);
    EXPECT_LT(engine::SightPictureTopTwips(40.01), 0); // caller leaves the picture alone
    // The double nearest to 1.005 lies just below it, and rounding 1.005 * 100 in binary would
    // give 1.00 and a position of 975. The height has to round as its decimal digits read, to
    // 1.01, which gives 974.75.
    EXPECT_DOUBLE_EQ(engine::SightPictureTopTwips(1.005), 1000 - 1.01 * 25);
}

// The zeroing entry of the sight-height window against real rows.
engine::State TableOf(double startM, double endM, double stepM) {
    engine::State s = testing_support::ExampleState();
    s.RangeStartM = startM;
    s.RangeEndM = endM;
    s.RangeStepM = stepM;
    // An ASSERT cannot stand in a function that returns a value, so a failed table is reported
    // here and the test goes on.
    EXPECT_EQ(engine::ComputeTrajectory(s).status, engine::TrajectoryStatus::Ok);
    return s;
}

TEST(ZeroingElevation, TheDialogsOwnTableAnswersEveryWholeMetreWithItsRow) {
    const engine::State s = TableOf(0, 100, 1);
    // With 101 rows from 0 m in steps of 1 m the row index equals the metre, which the loop below
    // relies on.
    ASSERT_EQ(s.TableRowCount, 101);
    for (int m = 0; m <= 100; ++m) {
        const engine::SightZeroing z = engine::ZeroingElevation(s, m);
        EXPECT_EQ(z.elevationMoa, s.Rows.ElevationMoa[std::size_t(m)]) << m;
        EXPECT_EQ(z.rangeM, m);
        EXPECT_FALSE(z.aboveLastRow) << m;
    }
    // 100.5 rounds up to 101, one past the last row.
    EXPECT_TRUE(engine::ZeroingElevation(s, 100.5).aboveLastRow);
    // Fractions answer as they always have there: the row of the entry
    // rounded half up, not a value between two rows.
    struct Fraction { double entry; std::size_t row; };
    for (const Fraction& f : {Fraction{50.4, 50}, Fraction{50.5, 51}, Fraction{0.49, 0},
                              Fraction{99.5, 100}}) {
        EXPECT_EQ(engine::ZeroingElevation(s, f.entry).elevationMoa, s.Rows.ElevationMoa[f.row])
            << f.entry;
    }
}

TEST(ZeroingElevation, MetresBetweenRowsAreInterpolatedAndHeldToTheRowsOffered) {
    const engine::State s = TableOf(100, 1000, 50);  // rows 100, 150 .. 1000 m
    const std::vector<double>& e = s.Rows.ElevationMoa;
    const int last = s.TableRowCount - 1;
    // The rows hold feet, so the last range is converted back and matches 950 only within
    // rounding.
    const double lastM = s.Rows.RangeFt[std::size_t(last)] / engine::kFeetPerMetre;
    ASSERT_NEAR(lastM, 950, 1e-9);
    struct Case { double entry; double rangeM; double elevation; bool above; };
    // 225 m lies halfway between row 2 at 200 m and row 3 at 250 m; 210 m lies 10 / 50 = 0.2 of
    // the way. Above the last row both elevation and range are held to that row, below the first
    // row only the elevation is.
    const Case cases[] = {
        {200, 200, e[2], false},
        {225, 225, (e[2] + e[3]) / 2, false},
        {210, 210, e[2] + (e[3] - e[2]) * 0.2, false},
        {50, 50, e[0], false},   // below the first row: its elevation, the entry kept
        {0, 0, e[0], false},
        {950, 950, e[std::size_t(last)], false},
        {1000, lastM, e[std::size_t(last)], true},  // row 18 is computed but not offered
        {1e300, lastM, e[std::size_t(last)], true},
    };
    for (const Case& c : cases) {
        const engine::SightZeroing z = engine::ZeroingElevation(s, c.entry);
        EXPECT_NEAR(z.elevationMoa, c.elevation, 1e-12) << c.entry;
        EXPECT_NEAR(z.rangeM, c.rangeM, 1e-9) << c.entry;
        EXPECT_EQ(z.aboveLastRow, c.above) << c.entry;
    }
}

TEST(ZeroingElevation, NoRowsOrNoNumberGiveZero) {
    engine::State s;
    // NaN fails every comparison, so limits alone would not catch it; without rows even a valid
    // entry has nothing to read.
    for (double entry : {0.0, 50.0, std::numeric_limits<double>::quiet_NaN()}) {
        const engine::SightZeroing z = engine::ZeroingElevation(s, entry);
        EXPECT_EQ(z.elevationMoa, 0);
        EXPECT_FALSE(z.aboveLastRow);
    }
    s = TableOf(0, 100, 1);
    EXPECT_EQ(engine::ZeroingElevation(s, std::numeric_limits<double>::quiet_NaN()).elevationMoa, 0);
}

State MainWindow(double grams, double ms, float diameter, const char* unit) {
    State s;
    s.MainWeightGrams = grams;
    s.MuzzleVelocityMs = ms;
    s.BulletDiameter = diameter;
    s.DiameterUnit = unit;
    // A divisor and an energy factor of 1 let the texts show the values unscaled.
    s.FactorDivisor = 1;
    s.EnergyDisplayFactor = 1;
    return s;
}

TEST(Recalc, WorkedExample) {
    State s = MainWindow(8, 360, 9, "mm");
    engine::Recalc(s);
    // Half of 0.008 kg times 360 squared is 518.4 J, and 8 * 360 / 10 is the factor of 288.
    EXPECT_DOUBLE_EQ(s.MuzzleEnergyJ, 518.4);
    EXPECT_NEAR(s.MainPenetrationMm, 2.404, 0.0005);
    EXPECT_DOUBLE_EQ(s.MipValue, 288);

    s.DecimalSeparator = ',';   // the fields still show "."
    engine::MainOutputTexts t = engine::MainOutputs(s);
    EXPECT_EQ(t.energy, "518.4");
    EXPECT_EQ(t.penetration, "2.4");
    EXPECT_EQ(t.factor, "288.");

    s.FactorDivisor = 1.976;      // IPSC
    s.EnergyDisplayFactor = 0.73757;
    // Only the display changes, so Recalc need not run again: 288 / 1.976 = 145.749 is shown as
    // 145.75, and 518.4 * 0.73757 = 382.356 as 382.36.
    t = engine::MainOutputs(s);
    EXPECT_EQ(t.factor, "145.75");
    EXPECT_EQ(t.energy, "382.36");
    // PlainText keeps a leading blank where a minus sign would stand.
    EXPECT_EQ(engine::PlainText(s.MipValue / s.FactorDivisor), " 145.748987854251");

    s.FactorDivisor = 0;          // never set: taken as 1, not a division by zero
    EXPECT_EQ(engine::MainOutputs(s).factor, "288.");
}

TEST(Recalc, DiameterUnitsAndMissingValues) {
    // The same 9 mm bullet given in inches must penetrate equally deep.
    State inch = MainWindow(8, 360, 9 / 25.4f, "zoll");
    engine::Recalc(inch);
    EXPECT_NEAR(inch.MainPenetrationMm, 2.404, 0.0005);

    // Each state lacks just one input: diameter, unit, weight or velocity.
    for (State s : {MainWindow(8, 360, 0, "mm"), MainWindow(8, 360, 9, ""),
                     MainWindow(0, 360, 9, "mm"), MainWindow(8, 0, 9, "mm")}) {
        engine::Recalc(s);
        EXPECT_EQ(s.MainPenetrationMm, 0);
        EXPECT_EQ(engine::MainOutputs(s).penetration, "0.0");
    }
    State noVelocity = MainWindow(8, 0, 9, "mm");
    engine::Recalc(noVelocity);
    EXPECT_EQ(noVelocity.MuzzleEnergyJ, 0);
    EXPECT_EQ(noVelocity.MipValue, 0);

    State bad = MainWindow(std::numeric_limits<double>::quiet_NaN(), 360, 9, "mm");
    engine::Recalc(bad);
    EXPECT_EQ(bad.MuzzleEnergyJ, 0);
    EXPECT_EQ(bad.MainPenetrationMm, 0);
    EXPECT_EQ(bad.MipValue, 0);
}

} // namespace
