// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/hitprobability.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <numbers>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

using engine::HitProbabilities;
using engine::HitResult;
using engine::HitTarget;
using engine::PointMassInputs;
using engine::PointMassResult;
using engine::PointMassStatus;
using engine::SolvePointMass;
using engine::Uncertainties;

// The rounded factor, which makes 800 m/s into 2624.64 ft/s.
constexpr double kFeetPerMetre = 3.2808;
// A minute of angle is a sixtieth of a degree, about 0.000291 rad.
constexpr double kRadPerMoa = std::numbers::pi / (180 * 60);

// 168 grains at 800 m/s, G1 0.45, sight 1.5 inch, zeroed at 100 m, 3 m/s
// from 3 o'clock; rows every 100 m from 100 to 800 m.
PointMassInputs Load() {
    PointMassInputs in;
    in.muzzleVelocityFps = 800 * kFeetPerMetre;
    in.ballisticCoefficient = 0.45;
    in.bulletWeightGrains = 168;
    in.sightHeightInch = 1.5;
    in.zeroRangeM = 100;
    in.rangeStartM = 100;
    in.rangeEndM = 800;
    in.rangeStepM = 100;
    // Speed in m/s, then the clock hour the wind comes from; at 3 the whole speed blows across.
    in.wind = {3, 3};
    return in;
}

// All five are single standard deviations, not limits. Each is above zero, so every source has a
// part in the result.
Uncertainties Spread() {
    Uncertainties u;
    u.velocityFps = 10 * kFeetPerMetre;
    u.coefficientPercent = 3;
    u.crosswindMs = 1;
    u.rangeM = 10;
    u.precisionMoa = 0.5;
    return u;
}

// 50 cm each way, in the inches the solver's heights and drifts use.
const HitTarget kPlate{50 / 2.54, 50 / 2.54};

// Normal draws of our own (Box-Muller on a fixed engine), so the figures are
// the same with every standard library.
class Normal {
public:
    explicit Normal(std::uint64_t seed) : engine_(seed) {}
    double operator()() {
        // The method yields two independent normals from two uniform numbers; the second is kept
        // and handed out by the next call without drawing again.
        if (spare_) {
            spare_ = false;
            return next_;
        }
        // The shift keeps the top 53 bits, as many as a double holds. The added 1 moves the range
        // from [0, 1) to (0, 1], so the logarithm below is not given a zero.
        const double u1 = (static_cast<double>(engine_() >> 11) + 1) * 0x1.0p-53;
        const double u2 = static_cast<double>(engine_() >> 11) * 0x1.0p-53;
        const double r = std::sqrt(-2 * std::log(u1));
        next_ = r * std::sin(2 * std::numbers::pi * u2);
        spare_ = true;
        return r * std::cos(2 * std::numbers::pi * u2);
    }

private:
    std::mt19937_64 engine_;
    bool spare_ = false;
    // Holds a value to use while `spare_` is true.
    double next_ = 0;
};

// Hit rates of draws flown by the solver itself: each draw's load, wind
// and range error, the sights as zeroed for the mean load, the corrections
// dialled for the misjudged range from the mean trajectory, and the rifle's
// own spread on top.
std::vector<double> MonteCarloPercent(const PointMassInputs& in, const PointMassResult& table, const Uncertainties& u,
                                      const HitTarget& target, int draws) {
    // A fixed seed, so each run flies the same shots and a failure can be repeated.
    Normal z(20260522);
    std::vector<int> hits(table.rows.size(), 0);
    for (int d = 0; d < draws; ++d) {
        PointMassInputs shot = in;
        // The angle found for the mean load is carried over: a slower bullet must land low, not be
        // zeroed afresh.
        shot.boreAngleDeg = table.boreAngleDeg;
        shot.muzzleVelocityFps += u.velocityFps * z();
        // The coefficient's error is relative: at 3 percent, a draw of +1 turns 0.45 into 0.4635.
        shot.ballisticCoefficient *= 1 + u.coefficientPercent / 100 * z();
        shot.wind = engine::WithCrosswindAdded(in.wind, u.crosswindMs * z());
        const double e = u.rangeM * z();
        // The draws are taken in the order of these statements, so moving one changes every figure
        // of the run.
        const double ownX = z(), ownY = z();
        const PointMassResult flown = SolvePointMass(shot);

        // What the shooter reads off the table: the mean load in the mean wind, at ranges wrong by
        // this draw's error.
        PointMassInputs judged = in;
        judged.boreAngleDeg = table.boreAngleDeg;
        // Start and end move by the same amount, so row i of the dialled table still belongs to
        // row i of the true one.
        judged.rangeStartM += e;
        judged.rangeEndM += e;
        const PointMassResult dial = SolvePointMass(judged);
        EXPECT_EQ(flown.status, PointMassStatus::Ok);
        EXPECT_EQ(dial.status, PointMassStatus::Ok);
        // An ASSERT cannot stand in a function that returns a value, so the failure is added by
        // hand and the empty result stops the caller at its size check.
        if (flown.rows.size() != table.rows.size() || dial.rows.size() != table.rows.size()) {
            ADD_FAILURE() << "draw " << d << " lost rows";
            return {};
        }
        for (std::size_t i = 0; i < table.rows.size(); ++i) {
            const double rangeInch = table.rows[i].rangeFt * 12;
            const double dialInch = dial.rows[i].rangeFt * 12;
            // The correction is an angle, the judged row's height over its range, and is applied
            // at the true range. If the judged row says -200 inch at 20000 inch, the sights lift
            // the shot by 196 inch at 19600; a bullet that is 190 inch low there lands 6 inch
            // high. The rifle's own spread comes on top as an angle.
            const double y = flown.rows[i].heightOverSightInch -
                             rangeInch * dial.rows[i].heightOverSightInch / dialInch +
                             rangeInch * std::tan(u.precisionMoa * kRadPerMoa * ownY);
            const double x = flown.rows[i].driftInch - rangeInch * dial.rows[i].driftInch / dialInch +
                             rangeInch * std::tan(u.precisionMoa * kRadPerMoa * ownX);
            // Both axes have to be inside for a hit, and a shot on the very edge counts.
            if (std::abs(x) <= target.widthInch / 2 && std::abs(y) <= target.heightInch / 2) ++hits[i];
        }
    }
    std::vector<double> percent;
    // 100.0 makes the division a floating one; two ints would cut off the fraction.
    for (int h : hits) percent.push_back(100.0 * h / draws);
    return percent;
}

TEST(HitProbability, FirstOrderMatchesMonteCarloOfTheSolverTo800m) {
    const PointMassInputs in = Load();
    const PointMassResult table = SolvePointMass(in);
    ASSERT_EQ(table.status, PointMassStatus::Ok);
    ASSERT_EQ(table.rows.size(), 8u);
    const HitResult hit = HitProbabilities(in, table, Spread(), kPlate);
    ASSERT_EQ(hit.status, PointMassStatus::Ok);
    ASSERT_EQ(hit.rows.size(), 8u);
    // With 4000 draws the standard error of a rate near 50 percent is sqrt(0.25 / 4000), about 0.8
    // points, so the margin of 3 leaves room for chance and for what a first-order figure
    // neglects.
    const std::vector<double> mc = MonteCarloPercent(in, table, Spread(), kPlate, 4000);
    ASSERT_EQ(mc.size(), 8u);
    for (std::size_t i = 0; i < 8; ++i) {
        SCOPED_TRACE("row at " + std::to_string(table.rows[i].rangeM) + " m");
        EXPECT_TRUE(hit.rows[i].known);
        EXPECT_NEAR(hit.rows[i].hitPercent, mc[i], 3.0);
    }
    // The test means something only where the chance is neither 0 nor 100.
    EXPECT_LT(hit.rows[7].hitPercent, 60);
    EXPECT_GT(hit.rows[7].hitPercent, 10);
}

TEST(HitProbability, NoSpreadHitsAnyTarget) {
    const PointMassInputs in = Load();
    const PointMassResult table = SolvePointMass(in);
    // A default Uncertainties has no spread at all, so even a target of a hundredth of an inch
    // must be hit for certain.
    const HitResult hit = HitProbabilities(in, table, Uncertainties{}, HitTarget{0.01, 0.01});
    ASSERT_EQ(hit.rows.size(), table.rows.size());
    for (const engine::HitRow& r : hit.rows) {
        EXPECT_EQ(r.hitPercent, 100);
        EXPECT_EQ(r.sdHeightInch, 0);
        EXPECT_EQ(r.sdDriftInch, 0);
    }
}

struct ZeroTarget {
    const char* name;
    HitTarget target;
};

class ZeroTargets : public ::testing::TestWithParam<ZeroTarget> {};

TEST_P(ZeroTargets, NeverHit) {
    const PointMassInputs in = Load();
    const PointMassResult table = SolvePointMass(in);
    // The run without spread is the case where two rules meet: no spread means a certain hit, but
    // a side of 0 wins over it and gives 0.
    for (const Uncertainties& u : {Uncertainties{}, Spread()}) {
        const HitResult hit = HitProbabilities(in, table, u, GetParam().target);
        ASSERT_EQ(hit.rows.size(), table.rows.size());
        for (const engine::HitRow& r : hit.rows) EXPECT_EQ(r.hitPercent, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(HitProbability, ZeroTargets,
                         ::testing::Values(ZeroTarget{"both", {0, 0}}, ZeroTarget{"width", {0, 20}},
                                           ZeroTarget{"height", {20, 0}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(HitProbability, EachSourceActsOnItsOwnAxis) {
    const PointMassInputs in = Load();
    const PointMassResult table = SolvePointMass(in);
    // The row is copied, so it outlives the temporary result it is taken from.
    const engine::HitRow at800 = HitProbabilities(in, table, Spread(), kPlate).rows.back();
    // A crosswind moves the shot sideways, a slower load moves it down.
    EXPECT_GT(at800.wind.driftInch, 5 * at800.wind.heightInch);
    EXPECT_GT(at800.velocity.heightInch, 5 * at800.velocity.driftInch);
    EXPECT_GT(at800.range.heightInch, 0);
    // The rifle's own spread: one standard deviation of 0.5 true MOA.
    const double own = table.rows.back().rangeFt * 12 * std::tan(0.5 * kRadPerMoa);
    EXPECT_DOUBLE_EQ(at800.precision.heightInch, own);
    EXPECT_DOUBLE_EQ(at800.precision.driftInch, own);
    const double sy = std::hypot(at800.velocity.heightInch, at800.coefficient.heightInch, at800.wind.heightInch);
    // Independent sources add as squares: `sy` joins velocity, coefficient and wind, then range
    // and the rifle's own spread are added under one root.
    EXPECT_NEAR(at800.sdHeightInch, std::sqrt(sy * sy + at800.range.heightInch * at800.range.heightInch + own * own),
                1e-9);
    // With the wind from the right a slower or poorer bullet and a target
    // farther than judged all land lower and farther left: the three shared
    // sources tie height and drift with one sign; the wind's spread and the
    // rifle's stay apart.
    const double covariance = at800.velocity.heightInch * at800.velocity.driftInch +
                              at800.coefficient.heightInch * at800.coefficient.driftInch +
                              at800.range.heightInch * at800.range.driftInch;
    // The covariance over both standard deviations; the latter contain all sources, so wind and
    // precision weaken the tie without adding to it.
    EXPECT_NEAR(at800.correlation, covariance / (at800.sdHeightInch * at800.sdDriftInch), 1e-9);
    EXPECT_GT(at800.correlation, 0.05);
    // Feeds the row's own deviations and correlation back into the rectangle, which shows that the
    // percentage belongs to the other figures of the row.
    EXPECT_NEAR(at800.hitPercent,
                100 * engine::CentredRectangle(kPlate.widthInch, kPlate.heightInch, at800.sdDriftInch,
                                               at800.sdHeightInch, at800.correlation),
                1e-9);
}

TEST(HitProbability, WithoutCrosswindTheAxesStayApart) {
    PointMassInputs in = Load();
    // Straight from the front: there is speed, but none of it across.
    in.wind = {4, 12};
    const PointMassResult table = SolvePointMass(in);
    const HitResult hit = HitProbabilities(in, table, Spread(), kPlate);
    ASSERT_EQ(hit.rows.size(), table.rows.size());
    for (const engine::HitRow& r : hit.rows) {
        EXPECT_EQ(r.correlation, 0);
        // For one axis the chance of staying within half a width w / 2 is erf(w / (2 * sqrt(2) *
        // sd)); without correlation the two chances multiply.
        EXPECT_DOUBLE_EQ(r.hitPercent, 100 * std::erf(kPlate.widthInch / (2 * std::numbers::sqrt2 * r.sdDriftInch)) *
                                           std::erf(kPlate.heightInch / (2 * std::numbers::sqrt2 * r.sdHeightInch)));
    }
    // Keeps the comparison from passing merely because both sides have reached 100.
    EXPECT_LT(hit.rows.back().hitPercent, 90);
}

class RangeErrors : public ::testing::TestWithParam<double> {};

TEST_P(RangeErrors, FollowTheSlopeOfTheDrop) {
    // Only the range error: the first-order figure against a table whose
    // ranges are moved by the error, dialled as the shooter would; level
    // and along an inclined line of sight.
    PointMassInputs in = Load();
    in.longRange.lookAngleDeg = GetParam();
    const PointMassResult table = SolvePointMass(in);
    ASSERT_EQ(table.status, PointMassStatus::Ok);
    Uncertainties u;
    // Half a metre is small enough for the slope of the drop to stand for the curve itself.
    u.rangeM = 0.5;
    const HitResult hit = HitProbabilities(in, table, u, kPlate);
    // Read from the table before the ranges move, so the second run keeps the sights of the first.
    in.boreAngleDeg = table.boreAngleDeg;
    in.rangeStartM += u.rangeM;
    in.rangeEndM += u.rangeM;
    const PointMassResult moved = SolvePointMass(in);
    ASSERT_EQ(moved.rows.size(), table.rows.size());
    for (std::size_t i = 0; i < table.rows.size(); ++i) {
        const double r = table.rows[i].rangeFt * 12;
        // The same scaling of the dialled angle as in the Monte Carlo run, with the range as the
        // one thing that is wrong.
        const double miss = table.rows[i].heightOverSightInch -
                            r * moved.rows[i].heightOverSightInch / (moved.rows[i].rangeFt * 12);
        // One percent is left for the curvature a slope cannot follow; the small fixed part
        // matters where the miss is close to 0.
        EXPECT_NEAR(hit.rows[i].range.heightInch, std::abs(miss), 0.01 * std::abs(miss) + 1e-6)
            << table.rows[i].rangeM << " m";
    }
    EXPECT_GT(hit.rows.back().range.heightInch, 0.1);
}

INSTANTIATE_TEST_SUITE_P(HitProbability, RangeErrors, ::testing::Values(0.0, 25.0, -30.0),
                         [](const auto& info) {
                             // A test name may hold neither a minus sign nor a point, so the angle
                             // is put into words.
                             return info.param == 0 ? std::string("level")
                                                    : info.param > 0 ? std::string("uphill") : std::string("downhill");
                         });

TEST(HitProbability, BandsAndWindZonesMoveLikeTheirPlainForms) {
    // Equal bands are the plain coefficient, zones of one wind the plain
    // wind: each source's part must come out the same.
    const PointMassInputs plain = Load();
    PointMassInputs split = plain;
    split.bands = {{0.45, 3000}, {0.45, 1500}};
    // The second zone ends at 2000 m, well past the last row at 800, so the whole flight lies in a
    // zone.
    split.windZones = {{300, plain.wind}, {2000, plain.wind}};
    // Cleared, so that the drift can come from the zones alone.
    split.wind = {};
    const PointMassResult a = SolvePointMass(plain), b = SolvePointMass(split);
    ASSERT_EQ(b.status, PointMassStatus::Ok);
    const HitResult ha = HitProbabilities(plain, a, Spread(), kPlate);
    const HitResult hb = HitProbabilities(split, b, Spread(), kPlate);
    ASSERT_EQ(hb.rows.size(), ha.rows.size());
    for (std::size_t i = 0; i < ha.rows.size(); ++i) {
        EXPECT_NEAR(hb.rows[i].coefficient.heightInch, ha.rows[i].coefficient.heightInch, 1e-6);
        EXPECT_NEAR(hb.rows[i].wind.driftInch, ha.rows[i].wind.driftInch, 1e-6);
        EXPECT_NEAR(hb.rows[i].hitPercent, ha.rows[i].hitPercent, 1e-6);
    }
    // The comparisons above would also hold if both sides were 0; this makes sure the bands are
    // really varied.
    EXPECT_GT(hb.rows.back().coefficient.heightInch, 0);
}

struct CrosswindCase {
    const char* name;
    engine::Wind wind;
    double add;
};

class Crosswinds : public ::testing::TestWithParam<CrosswindCase> {};

TEST_P(Crosswinds, OnlyTheCrossPartChanges) {
    const CrosswindCase& c = GetParam();
    const engine::Wind moved = engine::WithCrosswindAdded(c.wind, c.add);
    // The sign counts a push to the right as positive. A wind of 1 m/s from 3 o'clock pushes left
    // and stands at -1; adding 3 gives +2, which is a wind from the left.
    EXPECT_NEAR(engine::CrosswindToRightMs(moved), engine::CrosswindToRightMs(c.wind) + c.add, 1e-12);
    // An hour of the clock is 30 degrees, pi / 6, so the cosine is 1 at 12 and 0 at 3 and 9. This
    // part has to survive the change.
    auto head = [](const engine::Wind& w) { return w.speedMs * std::cos(w.fromClock * std::numbers::pi / 6); };
    EXPECT_NEAR(head(moved), head(c.wind), 1e-12);
    // Twelve o'clock is written as 12, not as 0, also when the crosswind cancels out and leaves no
    // direction.
    EXPECT_GT(moved.fromClock, 0);
    EXPECT_LE(moved.fromClock, 12);
}

INSTANTIATE_TEST_SUITE_P(
    HitProbability, Crosswinds,
    ::testing::Values(CrosswindCase{"fromRightLess", {4, 3}, 1}, CrosswindCase{"fromRightTurnsToLeft", {1, 3}, 3},
                      CrosswindCase{"headWindGetsCross", {3, 12}, 4}, CrosswindCase{"calmGetsCross", {0, 3}, -2},
                      CrosswindCase{"halfPast", {5, 4.5}, 0.5}, CrosswindCase{"cancelled", {2, 9}, -2}),
    [](const auto& info) { return std::string(info.param.name); });


struct BadHitInput {
    const char* name;
    Uncertainties spread;
    HitTarget target;
    engine::HitRefusal refused;
};

// Changes one field of a valid spread through a pointer to member, so a refusal can be put down to
// that field.
Uncertainties SpreadWith(double Uncertainties::*field, double value) {
    Uncertainties u = Spread();
    u.*field = value;
    return u;
}

class BadHitInputs : public ::testing::TestWithParam<BadHitInput> {};

TEST_P(BadHitInputs, AreRefused) {
    const PointMassInputs in = Load();
    const PointMassResult table = SolvePointMass(in);
    const HitResult hit = HitProbabilities(in, table, GetParam().spread, GetParam().target);
    // The status is the same for negative, infinite and merely too large values; `refused` tells
    // whether the spread or the target was at fault.
    EXPECT_EQ(hit.status, PointMassStatus::NotFinite);
    EXPECT_EQ(hit.refused, GetParam().refused);
    EXPECT_TRUE(hit.rows.empty());
}

constexpr double kInf = std::numeric_limits<double>::infinity();
const double kNan = std::nan("");

// The spreads are tried on either side of their range and as values that are not finite. The
// precision of 5400 MOA is 90 degrees, where the tangent has no finite value.
INSTANTIATE_TEST_SUITE_P(
    HitProbability, BadHitInputs,
    ::testing::Values(
        BadHitInput{"negativeVelocity", SpreadWith(&Uncertainties::velocityFps, -1), kPlate, engine::HitRefusal::Spread},
        BadHitInput{"hugeVelocity", SpreadWith(&Uncertainties::velocityFps, 331), kPlate, engine::HitRefusal::Spread},
        BadHitInput{"nanCoefficient", SpreadWith(&Uncertainties::coefficientPercent, kNan), kPlate,
                    engine::HitRefusal::Spread},
        BadHitInput{"hugeCoefficient", SpreadWith(&Uncertainties::coefficientPercent, 1e300), kPlate,
                    engine::HitRefusal::Spread},
        BadHitInput{"negativeWind", SpreadWith(&Uncertainties::crosswindMs, -0.5), kPlate, engine::HitRefusal::Spread},
        BadHitInput{"infiniteWind", SpreadWith(&Uncertainties::crosswindMs, kInf), kPlate, engine::HitRefusal::Spread},
        BadHitInput{"negativeRange", SpreadWith(&Uncertainties::rangeM, -10), kPlate, engine::HitRefusal::Spread},
        BadHitInput{"hugeRange", SpreadWith(&Uncertainties::rangeM, 1e308), kPlate, engine::HitRefusal::Spread},
        BadHitInput{"negativePrecision", SpreadWith(&Uncertainties::precisionMoa, -0.5), kPlate,
                    engine::HitRefusal::Spread},
        BadHitInput{"hugePrecision", SpreadWith(&Uncertainties::precisionMoa, 5400), kPlate, engine::HitRefusal::Spread},
        BadHitInput{"negativeWidth", Spread(), {-1, 20}, engine::HitRefusal::Target},
        BadHitInput{"nanHeight", Spread(), {20, kNan}, engine::HitRefusal::Target},
        BadHitInput{"infiniteWidth", Spread(), {kInf, 20}, engine::HitRefusal::Target}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(HitProbability, SpreadAtItsLimitsGivesFiguresInRange) {
    const PointMassInputs in = Load();
    const PointMassResult table = SolvePointMass(in);
    // Filled by position, so the order must be that of the struct's fields: velocity, coefficient,
    // crosswind, range, precision.
    const Uncertainties most{engine::kMaxSdVelocityFps, engine::kMaxSdCoefficientPercent, engine::kMaxSdCrosswindMs,
                             engine::kMaxSdRangeM, engine::kMaxPrecisionMoa};
    // Sides of 1e300 and 1e-300 inch push the ratio of side to spread to its extremes; the chance
    // still has to be a percentage.
    for (const HitTarget& t : {kPlate, HitTarget{1e300, 1e300}, HitTarget{1e-300, 1e-300}}) {
        const HitResult hit = HitProbabilities(in, table, most, t);
        ASSERT_EQ(hit.status, PointMassStatus::Ok);
        ASSERT_EQ(hit.rows.size(), table.rows.size());
        for (const engine::HitRow& r : hit.rows) {
            ASSERT_TRUE(r.known);
            EXPECT_GE(r.hitPercent, 0);
            EXPECT_LE(r.hitPercent, 100);
            EXPECT_TRUE(std::isfinite(r.sdHeightInch) && std::isfinite(r.sdDriftInch));
            EXPECT_GE(r.correlation, -1);
            EXPECT_LE(r.correlation, 1);
        }
    }
}

// The chance of a centred rectangle by brute force: the height axis in
// 40000 Simpson steps, the width axis given the height by its conditional
// normal.
double RectangleBySimpson(double h, double k, double r) {
    // The spread of the width once the height is known. It shrinks to 0 as r nears 1 or -1 and is
    // divided by below, so r itself must stay short of both.
    const double s = std::sqrt(1 - r * r);
    // Beyond 12 standard deviations the density is under 1e-31, so cutting there costs nothing and
    // keeps the steps short.
    const double top = std::min(k, 12.0);
    // Simpson's rule needs an even number. It is this large for the nearly tied cases: at r =
    // 0.999999 the width's own spread is about 0.0014, and with k = 2 a step is 0.0001, fine
    // enough to follow it.
    const int n = 40000;
    const double step = 2 * top / n;
    auto cdf = [](double x) { return 0.5 * std::erfc(-x / std::numbers::sqrt2); };
    // The density of the height at t, times the chance that the width lies within h either way
    // when its mean has moved to r * t.
    auto f = [&](double t) {
        return std::exp(-t * t / 2) / std::sqrt(2 * std::numbers::pi) * (cdf((h - r * t) / s) - cdf((-h - r * t) / s));
    };
    double sum = f(-top) + f(top);
    // Inner points weigh 4 and 2 in turn, starting with 4; the two ends were added once above.
    for (int i = 1; i < n; ++i) sum += (i % 2 ? 4 : 2) * f(-top + i * step);
    return sum * step / 3;
}

struct RectangleCase {
    const char* name;
    double h, k;   // half width and half height in standard deviations
    double r;
};

class Rectangles : public ::testing::TestWithParam<RectangleCase> {};

TEST_P(Rectangles, MatchBruteForce) {
    const RectangleCase& c = GetParam();
    // Two different spreads, so a mix-up of width and height would show.
    const double sdW = 1.3, sdH = 0.7;
    // The function wants full sides in length units: h = 1 with a spread of 1.3 is a width of 2.6.
    const double p = engine::CentredRectangle(2 * c.h * sdW, 2 * c.k * sdH, sdW, sdH, c.r);
    EXPECT_NEAR(p, RectangleBySimpson(c.h, c.k, c.r), 1e-9);
    // Tied axes never lose hits against independent ones, nor gain beyond
    // the narrower side's interval.
    const double across = engine::CentredInterval(2 * c.h * sdW, sdW), up = engine::CentredInterval(2 * c.k * sdH, sdH);
    EXPECT_GE(p, across * up - 1e-12);
    EXPECT_LE(p, std::min(across, up) + 1e-12);
    // The rectangle is its own mirror image: the sign of the correlation
    // and the naming of the axes do not matter.
    EXPECT_NEAR(engine::CentredRectangle(2 * c.h * sdW, 2 * c.k * sdH, sdW, sdH, -c.r), p, 1e-12);
    EXPECT_NEAR(engine::CentredRectangle(2 * c.k * sdH, 2 * c.h * sdW, sdH, sdW, c.r), p, 1e-12);
}

// The cases run from almost independent axes to almost a single line, where the distribution is
// thinnest. The lines cross the rectangle once at its corners, with equal half sides, and once
// through a side.
INSTANTIATE_TEST_SUITE_P(
    HitProbability, Rectangles,
    ::testing::Values(RectangleCase{"square", 1, 1, 0.5}, RectangleCase{"strongCrosswind", 0.64, 0.66, 0.86},
                      RectangleCase{"wideLow", 2, 0.3, -0.7}, RectangleCase{"tall", 1, 3, 0.99},
                      RectangleCase{"nearlyALine", 1.5, 1.6, 0.9999}, RectangleCase{"lineOnTheDiagonal", 1.5, 1.5, -0.9999},
                      RectangleCase{"lineThroughASide", 0.5, 2, 0.999999}, RectangleCase{"large", 6, 5, 0.95},
                      RectangleCase{"tiny", 0.01, 0.02, 0.3}, RectangleCase{"weak", 1.2, 0.8, 1e-6}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(HitProbability, RectangleEdges) {
    // No correlation: the product of the two intervals, to the last bit.
    EXPECT_EQ(engine::CentredRectangle(3, 2, 1.5, 0.8, 0),
              engine::CentredInterval(3, 1.5) * engine::CentredInterval(2, 0.8));
    // Fully correlated: one normal, stopped by the nearer side (0.5 SD).
    EXPECT_NEAR(engine::CentredRectangle(2, 1, 2, 1, 1), std::erf(0.5 / std::numbers::sqrt2), 1e-15);
    EXPECT_NEAR(engine::CentredRectangle(2, 1, 2, 1, -1), std::erf(0.5 / std::numbers::sqrt2), 1e-15);
    // A side of 0 or less leaves nothing to hit, whatever the other side is.
    EXPECT_EQ(engine::CentredRectangle(0, 1, 2, 1, 0.5), 0);
    EXPECT_EQ(engine::CentredRectangle(2, -1, 2, 1, 0.5), 0);
    // A width without spread is hit for certain, so the height alone decides.
    EXPECT_EQ(engine::CentredRectangle(2, 1, 0, 1, 0.5), engine::CentredInterval(1, 1));
    // The ratio of side to spread, 1e600, is more than a double can hold; the answer must still be
    // a certain hit and not a value that is no number.
    EXPECT_EQ(engine::CentredRectangle(1e300, 1e300, 1e-300, 1e-300, 0.9), 1);
    // The last value is a little above 1, as rounding can leave a computed correlation; it has to
    // be taken like 1 and not end in the root of a negative number.
    for (double r : {0.5, 0.999999999, 1.0 + 1e-15}) {
        const double p = engine::CentredRectangle(1e-300, 1e-300, 1e300, 1e300, r);
        EXPECT_GE(p, 0);
        EXPECT_LT(p, 1e-300);
    }
}

// A load and its spread in the units a shooter gives them.
struct FlightCase {
    const char* name;
    engine::DragModel model;
    double bc, grains, velocityMs, sightCm;
    engine::Wind wind;
    double startM, endM, stepM;
    // Single standard deviations; those of velocity, wind and range are absolute, that of the
    // coefficient is in percent.
    double sdVelocityMs, sdBcPercent, sdWindMs, sdRangeM, precisionMoa;
    double targetWidthCm, targetHeightCm;
};

void PrintTo(const FlightCase& c, std::ostream* os) { *os << c.name; }

class AgainstMonteCarlo : public ::testing::TestWithParam<FlightCase> {};

TEST_P(AgainstMonteCarlo, HitColumnWithinFourPoints) {
    const FlightCase& c = GetParam();
    PointMassInputs in;
    in.model = c.model;
    in.ballisticCoefficient = c.bc;
    in.bulletWeightGrains = c.grains;
    // The solver takes feet per second and inches, while the cases are written in metres and
    // centimetres.
    in.muzzleVelocityFps = c.velocityMs * kFeetPerMetre;
    in.sightHeightInch = c.sightCm / 2.54;
    in.zeroRangeM = 100;
    in.rangeStartM = c.startM;
    in.rangeEndM = c.endM;
    in.rangeStepM = c.stepM;
    in.wind = c.wind;
    Uncertainties u;
    u.velocityFps = c.sdVelocityMs * kFeetPerMetre;
    u.coefficientPercent = c.sdBcPercent;
    u.crosswindMs = c.sdWindMs;
    u.rangeM = c.sdRangeM;
    u.precisionMoa = c.precisionMoa;
    const HitTarget target{c.targetWidthCm / 2.54, c.targetHeightCm / 2.54};
    const PointMassResult table = SolvePointMass(in);
    ASSERT_EQ(table.status, PointMassStatus::Ok);
    const HitResult hit = HitProbabilities(in, table, u, target);
    ASSERT_EQ(hit.rows.size(), table.rows.size());
    // Fewer draws than in the test at 800 m: the standard error is up to sqrt(0.25 / 1500), about
    // 1.3 points, hence the wider margin of 4.
    const std::vector<double> mc = MonteCarloPercent(in, table, u, target, 1500);
    ASSERT_EQ(mc.size(), table.rows.size());
    // Becomes true once a row has a chance between 15 and 85 percent; rows near 0 or 100 would
    // agree even for a poor approximation.
    bool between = false;
    for (std::size_t i = 0; i < mc.size(); ++i) {
        SCOPED_TRACE("row at " + std::to_string(table.rows[i].rangeM) + " m");
        ASSERT_TRUE(hit.rows[i].known);
        EXPECT_NEAR(hit.rows[i].hitPercent, mc[i], 4.0);
        between = between || (hit.rows[i].hitPercent > 15 && hit.rows[i].hitPercent < 85);
        // A crosswind ties height and drift together, and only a crosswind here.
        if (engine::CrosswindToRightMs(c.wind) == 0) EXPECT_EQ(hit.rows[i].correlation, 0);
        else EXPECT_NE(hit.rows[i].correlation, 0);

    }
    EXPECT_TRUE(between) << "no row where the chance is far from 0 and 100";
}

// The first two cases differ in the wind alone, so what sets them apart is the tie between height
// and drift that a crosswind brings. The far cases go out to 1800 m, where the slope of the drop
// is steepest.
INSTANTIATE_TEST_SUITE_P(
    HitProbability, AgainstMonteCarlo,
    ::testing::Values(
        FlightCase{"strongCrosswind", engine::DragModel::G7, 0.243, 175, 790, 4, {10, 3}, 400, 800, 200, 15, 3, 0, 0,
                   0.1, 30, 50},
        FlightCase{"calm", engine::DragModel::G7, 0.243, 175, 790, 4, {0, 3}, 400, 800, 200, 15, 3, 0, 0, 0.1, 30, 50},
        FlightCase{"quartering", engine::DragModel::G1, 0.45, 168, 800, 4, {4, 4}, 300, 900, 300, 10, 3, 1, 10, 0.5,
                   50, 50},
        FlightCase{"farFromTheLeft", engine::DragModel::G7, 0.38, 300, 830, 5, {6, 9}, 1200, 1800, 300, 8, 2, 1, 15,
                   0.4, 150, 150},
        FlightCase{"farStrongCrosswind", engine::DragModel::G7, 0.38, 300, 830, 5, {9, 3}, 1200, 1800, 300, 8, 2, 0, 10,
                   0.3, 100, 150},
        FlightCase{"farHeadwind", engine::DragModel::G7, 0.38, 300, 830, 5, {5, 12}, 1200, 1800, 300, 8, 2, 1, 15,
                   0.4, 150, 150}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(HitProbability, CentredInterval) {
    // No width and no spread at once: the missing width decides, and the answer is 0.
    EXPECT_EQ(engine::CentredInterval(0, 0), 0);
    EXPECT_EQ(engine::CentredInterval(1, 0), 1);
    EXPECT_EQ(engine::CentredInterval(-1, 2), 0);
    // ±1 standard deviation holds 68.27 %.
    EXPECT_NEAR(engine::CentredInterval(2, 1), 0.682689, 1e-6);
    // 3.92 is twice 1.96, the half width that holds 95 percent of a normal distribution.
    EXPECT_NEAR(engine::CentredInterval(3.92, 1), 0.95, 1e-4);
}

} // namespace
