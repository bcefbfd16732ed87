// SPDX-License-Identifier: GPL-3.0-or-later
// The point-mass solver with coefficients in velocity bands, a drag curve of
// the bullet's own and wind zones along the range.
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/dragfile.h"
#include "engine/pointmass.h"
#include "pointmass_support.h"

namespace {

using engine::CoefficientBand;
using engine::DragModel;
using engine::MachCd;
using engine::PointMassInputs;
using engine::PointMassResult;
using engine::PointMassStatus;
using engine::WindZone;

// Flies one rifle load through the point-mass solver and compares whole tables of rows, mostly
// against a second run that must come out equal, nearly equal or bounded in a known direction.
// Load gives the common inputs, a test changes the bands, curve or wind zones, Solved runs them
// and fails the test on a refusal or an early end, and ExpectRowsNear compares the rows. The
// lookups BandCoefficient and DragCoefficient are also checked directly, without a flight. Inputs
// that must be refused go to SolvePointMass itself, since Solved would fail on them.
PointMassInputs Load(DragModel model = DragModel::G7) {
    PointMassInputs in;
    in.model = model;
    in.muzzleVelocityFps = 2600;
    in.ballisticCoefficient = model == DragModel::G7 ? 0.243 : 0.4;
    in.bulletWeightGrains = 175;
    in.sightHeightInch = 1.5;
    in.zeroRangeM = 100;
    in.rangeEndM = 1000;
    in.rangeStepM = 10;
    in.diameterCm = 0.782;
    return in;
}

using pointmass_test::Solved;

// Every row value of two tables within the tolerances (inch, ft/s, s).
void ExpectRowsNear(const PointMassResult& a, const PointMassResult& b, double inch, double fps, double s) {
    // Row counts come first because the loop indexes both tables by a's size. A failed ASSERT
    // leaves this function alone; the calling test runs on.
    ASSERT_EQ(a.rows.size(), b.rows.size());
    for (std::size_t i = 0; i < a.rows.size(); ++i) {
        SCOPED_TRACE("row " + std::to_string(i));
        EXPECT_NEAR(a.rows[i].velocityFps, b.rows[i].velocityFps, fps);
        EXPECT_NEAR(a.rows[i].heightOverSightInch, b.rows[i].heightOverSightInch, inch);
        EXPECT_NEAR(a.rows[i].dropInch, b.rows[i].dropInch, inch);
        EXPECT_NEAR(a.rows[i].driftInch, b.rows[i].driftInch, inch);
        EXPECT_NEAR(a.rows[i].timeS, b.rows[i].timeS, s);
    }
}

std::vector<MachCd> G7File() {
    const engine::DragFile f = engine::ReadDragFile(std::string(BALLISTO_TEST_DATA) + "/drag/G7.csv");
    // A function that returns a value cannot use ASSERT, so a failed read is reported here and the
    // points still go back; the caller checks their count.
    EXPECT_TRUE(f.ok) << f.error;
    return f.points;
}

TEST(CoefficientBands, OneBandIsThePlainCoefficient) {
    for (const DragModel model : {DragModel::G1, DragModel::G7}) {
        PointMassInputs banded = Load(model);
        // One band holds above and below its own edge, so 1800 ft/s must change nothing although
        // the bullet slows past it, and the rows are compared exactly.
        banded.bands = {{banded.ballisticCoefficient, 1800}};
        banded.ballisticCoefficient = 0; // not used beside a band
        const PointMassResult a = Solved(Load(model));
        const PointMassResult b = Solved(banded);
        ASSERT_EQ(a.rows.size(), b.rows.size());
        for (std::size_t i = 0; i < a.rows.size(); ++i) {
            EXPECT_EQ(a.rows[i].velocityFps, b.rows[i].velocityFps);
            EXPECT_EQ(a.rows[i].heightOverSightInch, b.rows[i].heightOverSightInch);
            EXPECT_EQ(a.rows[i].dropInch, b.rows[i].dropInch);
            EXPECT_EQ(a.rows[i].timeS, b.rows[i].timeS);
        }
    }
}

TEST(CoefficientBands, EachHoldsFromItsVelocityUpToTheNextHigher) {
    // As makers publish them, in any order: 0.462 above 2600 ft/s, 0.447 below.
    const std::vector<CoefficientBand> bands = {{0.447, 1800}, {0.462, 2600}};
    // An edge belongs to its own band: 2600 gives 0.462, 2599.9 gives 0.447. The lowest band also
    // holds below its edge, so 1000 gives 0.447 although that edge is 1800.
    EXPECT_EQ(engine::BandCoefficient(bands, 3000), 0.462);
    EXPECT_EQ(engine::BandCoefficient(bands, 2600), 0.462);
    EXPECT_EQ(engine::BandCoefficient(bands, 2599.9), 0.447);
    EXPECT_EQ(engine::BandCoefficient(bands, 1800), 0.447);
    EXPECT_EQ(engine::BandCoefficient(bands, 1000), 0.447);
    // Neither rising nor falling: at 2000 ft/s the highest edge not above it is 1800, hence 0.4.
    const std::vector<CoefficientBand> three = {{0.5, 2400}, {0.3, 1200}, {0.4, 1800}};
    EXPECT_EQ(engine::BandCoefficient(three, 2000), 0.4);
    EXPECT_EQ(engine::BandCoefficient(three, 1500), 0.3);
    EXPECT_EQ(engine::BandCoefficient(three, 100), 0.3);
    // Two bands at one velocity leave no single answer, and the lookup gives 0; the solver refuses
    // such a list with BandsInvalid.
    EXPECT_EQ(engine::BandCoefficient({{0.4, 2000}, {0.5, 2000}}, 2000), 0);
}

TEST(CoefficientBands, TwoBandsLieBetweenTheirSingleCoefficients) {
    // A higher coefficient means less drag, so high is the upper bound for speed and low the upper
    // bound for time.
    PointMassInputs high = Load(DragModel::G1), low = Load(DragModel::G1);
    high.ballisticCoefficient = 0.5;
    low.ballisticCoefficient = 0.4;
    PointMassInputs banded = Load(DragModel::G1);
    banded.bands = {{0.5, 2200}, {0.4, 1500}}; // 0.5 above 2200 ft/s, 0.4 below
    const PointMassResult h = Solved(high), l = Solved(low), b = Solved(banded);
    ASSERT_EQ(b.rows.size(), 101u);
    bool crossed = false;
    for (std::size_t i = 1; i < b.rows.size(); ++i) {
        SCOPED_TRACE("row " + std::to_string(i));
        const engine::TableRow& r = b.rows[i];
        EXPECT_LE(r.velocityFps, h.rows[i].velocityFps + 1e-9);
        EXPECT_GE(r.velocityFps, l.rows[i].velocityFps - 1e-9);
        EXPECT_LE(r.timeS, l.rows[i].timeS + 1e-12);
        EXPECT_GE(r.timeS, h.rows[i].timeS - 1e-12);
        if (r.velocityFps > 2200) {
            // Above the edge the bullet flies with 0.5 alone.
            EXPECT_NEAR(r.velocityFps, h.rows[i].velocityFps, 1e-6);
        } else {
            crossed = true;
            EXPECT_LT(r.velocityFps, h.rows[i].velocityFps - 1e-3);
        }
    }
    // A load too fast to fall to 2200 ft/s would leave the else branch, and with it the lower
    // band, untried.
    EXPECT_TRUE(crossed);
    // Lower drag above the edge: less drop at 1000 m than with 0.4 alone.
    EXPECT_GT(b.rows.back().heightOverSightInch, l.rows.back().heightOverSightInch + 1);
    // Heights below the sight are negative, so the greater value is the flatter flight.
    EXPECT_LT(b.rows.back().heightOverSightInch, h.rows.back().heightOverSightInch - 1);
}

TEST(CoefficientBands, AnEdgeFarAboveEverySpeedLeavesTheLowerBandAlone) {
    PointMassInputs plain = Load(DragModel::G1);
    PointMassInputs banded = Load(DragModel::G1);
    // The bullet starts at 2600 ft/s, so 0.9 is out of its reach and 0.4 holds throughout, even
    // below its edge of 1000. An edge whose square would overflow a double must not disturb the
    // flight.
    banded.bands = {{0.9, 1e300}, {0.4, 1000}};
    ExpectRowsNear(Solved(banded), Solved(plain), 1e-4, 1e-4, 1e-8); // to the integration error
}

TEST(DragCurve, LinearBetweenItsPointsAndHeldBeyondTheEnds) {
    const std::vector<MachCd> curve = {{0.5, 0.2}, {1.0, 0.4}, {2.0, 0.3}};
    const struct {
        double mach, cd;
    } cases[] = {{0, 0.2}, {0.3, 0.2}, {0.5, 0.2}, {0.75, 0.3}, {1.0, 0.4}, {1.5, 0.35}, {2.0, 0.3}, {4.0, 0.3}};
    // Mach 0.75 lies halfway between 0.5 and 1.0 and gives (0.2 + 0.4) / 2 = 0.3; Mach 0 and 4
    // take the first and last Cd.
    for (const auto& c : cases) EXPECT_NEAR(engine::DragCoefficient(curve, c.mach), c.cd, 1e-15) << c.mach;
    EXPECT_EQ(engine::DragCoefficient(std::vector<MachCd>{{1, 0.3}}, 1), 0); // one point is no curve
}

TEST(DragCurve, TheG7TableAsACurveFliesAsG7) {
    const std::vector<MachCd> points = G7File();
    ASSERT_EQ(points.size(), 84u);
    for (const MachCd& p : points) EXPECT_NEAR(engine::DragCoefficient(points, p.mach), p.cd, 1e-15);
    // Steps of 0.0137 land between the table's points, and the run to 6 passes Mach 5, beyond
    // which the built-in table holds its last Cd and the curve must match it.
    for (double mach = 0; mach < 6; mach += 0.0137)
        EXPECT_NEAR(engine::DragCoefficient(points, mach), engine::DragCoefficient(DragModel::G7, mach), 1e-14);
    PointMassInputs custom = Load(DragModel::Custom);
    custom.dragCurve = points;
    // Load gives 0.4 to a custom curve, so the G7 coefficient has to be set for the two flights to
    // be comparable.
    custom.ballisticCoefficient = 0.243;
    custom.wind = {4, 3};
    PointMassInputs g7 = Load(DragModel::G7);
    g7.wind = {4, 3};
    // To the integration error: micrometres at 1000 m.
    ExpectRowsNear(Solved(custom), Solved(g7), 1e-4, 1e-4, 1e-8);
}

// Curves at the bounds still fly: a radar curve of 5001 points 0.001 Mach
// apart flies as the table it samples, and points a millionth apart or a Cd
// of 10 are taken.
TEST(DragCurve, FineAndExtremeCurvesWithinTheBoundsFly) {
    std::vector<MachCd> fine;
    for (int j = 0; j <= 5000; ++j) fine.push_back({j * 0.001, engine::DragCoefficient(DragModel::G7, j * 0.001)});
    PointMassInputs custom = Load(DragModel::Custom);
    custom.dragCurve = fine;
    custom.ballisticCoefficient = 0.243;
    ExpectRowsNear(Solved(custom), Solved(Load(DragModel::G7)), 1e-3, 1e-3, 1e-7);

    PointMassInputs edge = Load(DragModel::Custom);
    edge.ballisticCoefficient = 0.243;
    edge.rangeEndM = 300;
    // Between 0.5 and 0.500001 the slope is 0.01 / 0.000001, about 10000 per Mach. The load starts
    // near Mach 2.3 in ordinary air, far below the point at 50, so the Cd of 10 is looked up
    // directly after the flight.
    edge.dragCurve = {{0, 0.2}, {0.5, 0.25}, {0.500001, 0.26}, {1, 0.4}, {3, 0.3}, {50, 10}, {100, 0.3}};
    const PointMassResult r = Solved(edge);
    EXPECT_EQ(r.end, engine::RowsEnd::Complete);
    EXPECT_EQ(r.rows.back().rangeM, 300);
    EXPECT_EQ(engine::DragCoefficient(edge.dragCurve, 50), 10);
    for (const engine::TableRow& row : r.rows) ASSERT_TRUE(std::isfinite(row.heightOverSightInch));
}

TEST(WindZones, ThreeZonesOfOneWindAreThatWind) {
    PointMassInputs plain = Load();
    plain.wind = {4, 2};
    PointMassInputs zoned = Load();
    // 505.5 m falls between two rows, 250 and 800 m on one; a boundary without a change of wind
    // must leave no mark in either case.
    zoned.windZones = {{250, {4, 2}}, {505.5, {4, 2}}, {800, {4, 2}}};
    ExpectRowsNear(Solved(zoned), Solved(plain), 1e-4, 1e-4, 1e-8);
}

TEST(WindZones, AWindOnlyBeyond500mLeavesTheRowsUpToItWithoutDrift) {
    PointMassInputs in = Load();
    // With steps of 1 m the row index is the range in metres, so rows 500 and 501 lie on the
    // boundary and just past it.
    in.rangeStepM = 1;
    in.windZones = {{500, {0, 3}}, {1000, {5, 9}}};
    const PointMassResult r = Solved(in);
    PointMassInputs calm = Load();
    calm.rangeStepM = 1;
    const PointMassResult c = Solved(calm);
    ASSERT_EQ(r.rows.size(), 1001u);
    for (std::size_t i = 0; i <= 500; ++i) {
        SCOPED_TRACE("row " + std::to_string(i));
        EXPECT_EQ(r.rows[i].driftInch, 0); // the row at the boundary too: only the wind before it
        EXPECT_NEAR(r.rows[i].heightOverSightInch, c.rows[i].heightOverSightInch, 1e-4);
        EXPECT_NEAR(r.rows[i].velocityFps, c.rows[i].velocityFps, 1e-4);
    }
    EXPECT_GT(r.rows[501].driftInch, 0); // from the left: to the right
    for (std::size_t i = 502; i < r.rows.size(); ++i) EXPECT_GT(r.rows[i].driftInch, r.rows[i - 1].driftInch);
}

TEST(WindZones, TheLastZoneHoldsBeyondItsEndAndARowAtAnEndHasTheWindBefore) {
    PointMassInputs plain = Load();
    plain.wind = {6, 3};
    PointMassInputs zoned = Load();
    // Rows are 10 m apart, so row 40 is 400 m, row 60 is 600 m and row 100 is 1000 m. The last
    // zone ends 300 m short of the table.
    zoned.windZones = {{400, {6, 3}}, {600, {0, 3}}, {700, {6, 3}}};
    const PointMassResult p = Solved(plain), z = Solved(zoned);
    // Up to 400 m the same wind; the row at 400 m has not felt the calm yet.
    for (std::size_t i = 0; i <= 40; ++i) EXPECT_NEAR(z.rows[i].driftInch, p.rows[i].driftInch, 1e-6) << i;
    // Calm from 400 m to 600 m: the drift grows by the sideways speed alone.
    // (from 3 o'clock: to the left, negative).
    EXPECT_GT(z.rows[60].driftInch, p.rows[60].driftInch + 1);
    EXPECT_LT(z.rows[60].driftInch, z.rows[40].driftInch);
    // From 600 m on the wind again, beyond 700 m as well: the same as a last
    // zone that ends beyond the table.
    PointMassInputs longer = zoned;
    // Only the end of the last zone moves, from 700 to 5000 m; equal rows show that its wind went
    // on past 700 m in the first run.
    longer.windZones.back().untilM = 5000;
    ExpectRowsNear(z, Solved(longer), 1e-9, 1e-9, 1e-12);
    EXPECT_LT(z.rows[100].driftInch, z.rows[90].driftInch - 10);
}

struct RefusedCase {
    const char* name;
    // A plain function pointer, so a lambda fits if it captures nothing. It spoils an otherwise
    // valid Load, so the status can be traced to that one change.
    void (*change)(PointMassInputs&);
    PointMassStatus status;
};

void PrintTo(const RefusedCase& c, std::ostream* os) { *os << c.name; }

class Refused : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(Refused, GivesItsStatusAndAMessage) {
    PointMassInputs in = Load();
    GetParam().change(in);
    // Not through Solved, which fails the test on any status but Ok.
    const PointMassResult r = engine::SolvePointMass(in);
    EXPECT_EQ(r.status, GetParam().status);
    EXPECT_TRUE(r.rows.empty());
    EXPECT_FALSE(engine::PointMassMessage(r, true).empty());
    EXPECT_FALSE(engine::PointMassMessage(r, false).empty());
}

// A curve is invalid when it has fewer than two points, its Mach numbers do not rise or a Cd is
// not positive; it is out of range when it is well ordered but its values lie beyond the limits.
// Wind zones need rising ends above 0 and finite winds; two zones that both end at 500 m already
// break the order.
INSTANTIATE_TEST_SUITE_P(
    DragAndWind, Refused,
    ::testing::Values(
        RefusedCase{"TwoBandsAtOneVelocity", [](PointMassInputs& i) { i.bands = {{0.2, 2000}, {0.3, 2000}}; },
                    PointMassStatus::BandsInvalid},
        RefusedCase{"BandNotPositive", [](PointMassInputs& i) { i.bands = {{0.2, 2000}, {0, 1500}}; },
                    PointMassStatus::BandsInvalid},
        RefusedCase{"BandNotANumber", [](PointMassInputs& i) { i.bands = {{0.2, 2000}, {0.3, NAN}}; },
                    PointMassStatus::BandsInvalid},
        RefusedCase{"BandsWithACurve",
                    [](PointMassInputs& i) {
                        i.model = DragModel::Custom;
                        i.dragCurve = {{0, 0.2}, {1, 0.3}};
                        // The curve by itself would be taken; the bands beside it are what is
                        // refused.
                        i.bands = {{0.2, 2000}, {0.3, 1000}};
                    },
                    PointMassStatus::BandsInvalid},
        RefusedCase{"OnePointCurve",
                    [](PointMassInputs& i) {
                        i.model = DragModel::Custom;
                        i.dragCurve = {{1, 0.3}};
                    },
                    PointMassStatus::DragCurveInvalid},
        RefusedCase{"MachNotIncreasing",
                    [](PointMassInputs& i) {
                        i.model = DragModel::Custom;
                        i.dragCurve = {{0.5, 0.2}, {0.5, 0.3}};
                    },
                    PointMassStatus::DragCurveInvalid},
        RefusedCase{"CdZero",
                    [](PointMassInputs& i) {
                        i.model = DragModel::Custom;
                        i.dragCurve = {{0.5, 0.2}, {1, 0}};
                    },
                    PointMassStatus::DragCurveInvalid},
        // Beyond the bounds of a curve the law's slopes overflowed into NaN rows.
        RefusedCase{"CdNearTheLargestNumber",
                    [](PointMassInputs& i) {
                        i.model = DragModel::Custom;
                        // The slope (1.7e308 - 0.2) / 0.5 is 3.4e308, more than a double holds.
                        i.dragCurve = {{0.5, 0.2}, {1, 1.7e308}, {2, 0.3}};
                    },
                    PointMassStatus::DragCurveOutOfRange},
        RefusedCase{"MachPointsAHairApart",
                    [](PointMassInputs& i) {
                        i.model = DragModel::Custom;
                        // The slope 0.1 / 1e-292 is 1e291: finite, but its square overflows.
                        i.dragCurve = {{0, 0.2}, {1e-292, 0.3}, {2e-292, 0.2}, {3, 0.3}};
                    },
                    PointMassStatus::DragCurveOutOfRange},
        RefusedCase{"MachBeyondAHundred",
                    [](PointMassInputs& i) {
                        i.model = DragModel::Custom;
                        i.dragCurve = {{0.5, 0.2}, {1, 0.4}, {1e300, 0.3}};
                    },
                    PointMassStatus::DragCurveOutOfRange},
        RefusedCase{"NegativeMach",
                    [](PointMassInputs& i) {
                        i.model = DragModel::Custom;
                        // The points rise and each Cd is positive, so this counts as a matter of
                        // range, not as an invalid curve.
                        i.dragCurve = {{-0.5, 0.2}, {1, 0.4}};
                    },
                    PointMassStatus::DragCurveOutOfRange},
        RefusedCase{"ZonesOutOfOrder", [](PointMassInputs& i) { i.windZones = {{500, {3, 3}}, {300, {3, 3}}}; },
                    PointMassStatus::WindZonesInvalid},
        RefusedCase{"ZonesOverlapping", [](PointMassInputs& i) { i.windZones = {{500, {3, 3}}, {500, {3, 9}}}; },
                    PointMassStatus::WindZonesInvalid},
        RefusedCase{"ZoneAtTheMuzzle", [](PointMassInputs& i) { i.windZones = {{0, {3, 3}}}; },
                    PointMassStatus::WindZonesInvalid},
        RefusedCase{"ZoneWindNotANumber", [](PointMassInputs& i) { i.windZones = {{100, {INFINITY, 3}}}; },
                    PointMassStatus::WindZonesInvalid}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
