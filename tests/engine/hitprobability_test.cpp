// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/hitprobability.h"

#include <cmath>
#include <cstdint>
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

// Compares the first-order hit chances of HitProbabilities with shots flown one by one through the
// solver, then checks its parts separately. Load gives the mean shot and SolvePointMass its table;
// that table, the same inputs, an Uncertainties and a target go into HitProbabilities, which
// answers with one row for each table row. Inputs and table must therefore belong together.
// Further tests cover the limits without spread or without a target, the share of each error
// source, and the two helpers for crosswind and centred intervals.
constexpr double kFeetPerMetre = 3.2808;
// One minute of angle is pi / 10800, about 0.000291 rad.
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
    // The rows start at 100 m, not 0, because corrections are worked out as height divided by
    // range.
    in.rangeStartM = 100;
    in.rangeEndM = 800;
    in.rangeStepM = 100;
    in.wind = {3, 3};
    return in;
}

// Every figure is one standard deviation, as the Monte Carlo multiplies each by a standard normal
// draw.
Uncertainties Spread() {
    Uncertainties u;
    u.velocityFps = 10 * kFeetPerMetre;
    u.coefficientPercent = 3;
    u.crosswindMs = 1;
    u.rangeM = 10;
    u.precisionMoa = 0.5;
    return u;
}

// A square plate of 50 cm, about 19.69 inches a side.
const HitTarget kPlate{50 / 2.54, 50 / 2.54};

// Normal draws of our own (Box-Muller on a fixed engine), so the figures are
// the same with every standard library.
class Normal {
public:
    explicit Normal(std::uint64_t seed) : engine_(seed) {}
    // One pair of uniform numbers yields two independent normal values, by cosine and sine; the
    // second is kept for the next call.
    double operator()() {
        if (spare_) {
            spare_ = false;
            return next_;
        }
        // The shift leaves 53 bits, which a double holds exactly. Adding 1 puts u1 between 2^-53
        // and 1, so the logarithm never meets 0; u2 may be 0.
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
    double next_ = 0;
};

// Hit rates of draws flown by the solver itself: each draw's load, wind
// and range error, the sights as zeroed for the mean load, the corrections
// dialled for the misjudged range from the mean trajectory, and the rifle's
// own spread on top.
std::vector<double> MonteCarloPercent(const PointMassInputs& in, const PointMassResult& table, const Uncertainties& u,
                                      const HitTarget& target, int draws) {
    // The fixed seed makes every run draw the same shots, so the comparison cannot pass one time
    // and fail the next.
    Normal z(20260522);
    std::vector<int> hits(table.rows.size(), 0);
    for (int d = 0; d < draws; ++d) {
        PointMassInputs shot = in;
        // The sights stay as set for the mean load: a slower draw then really strikes lower
        // instead of being zeroed for its own velocity.
        shot.boreAngleDeg = table.boreAngleDeg;
        shot.muzzleVelocityFps += u.velocityFps * z();
        shot.ballisticCoefficient *= 1 + u.coefficientPercent / 100 * z();
        shot.wind = engine::WithCrosswindAdded(in.wind, u.crosswindMs * z());
        const double e = u.rangeM * z();
        // These are the last of six values per shot. Changing the order of the draws changes every
        // figure that follows.
        const double ownX = z(), ownY = z();
        const PointMassResult flown = SolvePointMass(shot);

        PointMassInputs judged = in;
        judged.boreAngleDeg = table.boreAngleDeg;
        // Start and end move together and the step stays, so row i of this table is row i of the
        // original plus the error e. With 10 m as the standard deviation, the first row would
        // reach 0 m only at an error of ten deviations.
        judged.rangeStartM += e;
        judged.rangeEndM += e;
        const PointMassResult dial = SolvePointMass(judged);
        EXPECT_EQ(flown.status, PointMassStatus::Ok);
        EXPECT_EQ(dial.status, PointMassStatus::Ok);
        // The loop below indexes all three tables by the same i. The empty result makes the caller
        // stop at its size check.
        if (flown.rows.size() != table.rows.size() || dial.rows.size() != table.rows.size()) {
            ADD_FAILURE() << "draw " << d << " lost rows";
            return {};
        }
        for (std::size_t i = 0; i < table.rows.size(); ++i) {
            const double rangeInch = table.rows[i].rangeFt * 12;
            const double dialInch = dial.rows[i].rangeFt * 12;
            // The shooter dials the angle of the misjudged range, and that angle acts at the true
            // one. If the table showed -102 inches at 510 m, the correction would be worth -100
            // inches at 500 m, and the miss is what remains of the flown height.
            const double y = flown.rows[i].heightOverSightInch -
                             rangeInch * dial.rows[i].heightOverSightInch / dialInch +
                             rangeInch * std::tan(u.precisionMoa * kRadPerMoa * ownY);
            const double x = flown.rows[i].driftInch - rangeInch * dial.rows[i].driftInch / dialInch +
                             rangeInch * std::tan(u.precisionMoa * kRadPerMoa * ownX);
            // The target is centred on the point of aim, so half its size counts to each side, and
            // a shot on the edge is a hit.
            if (std::abs(x) <= target.widthInch / 2 && std::abs(y) <= target.heightInch / 2) ++hits[i];
        }
    }
    std::vector<double> percent;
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
    const std::vector<double> mc = MonteCarloPercent(in, table, Spread(), kPlate, 4000);
    ASSERT_EQ(mc.size(), 8u);
    for (std::size_t i = 0; i < 8; ++i) {
        SCOPED_TRACE("row at " + std::to_string(table.rows[i].rangeM) + " m");
        EXPECT_TRUE(hit.rows[i].known);
        // With 4000 draws a rate near 50 % has a standard error of about 0.8 points, so 3 points
        // leave room for chance as well as for the first-order simplification.
        EXPECT_NEAR(hit.rows[i].hitPercent, mc[i], 3.0);
    }
    // The test means something only where the chance is neither 0 nor 100.
    EXPECT_LT(hit.rows[7].hitPercent, 60);
    EXPECT_GT(hit.rows[7].hitPercent, 10);
}

TEST(HitProbability, NoSpreadHitsAnyTarget) {
    const PointMassInputs in = Load();
    const PointMassResult table = SolvePointMass(in);
    // With all deviations 0 each shot goes to the centre, so even a target of 0.01 inch is hit.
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
    // Without spread a shot would hit any target of some size, so this also settles that a zero
    // side wins over a zero deviation.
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
    // The row is copied, since the result it comes from is gone at the end of this statement.
    const engine::HitRow at800 = HitProbabilities(in, table, Spread(), kPlate).rows.back();
    // A crosswind moves the shot sideways, a slower load moves it down.
    EXPECT_GT(at800.wind.driftInch, 5 * at800.wind.heightInch);
    EXPECT_GT(at800.velocity.heightInch, 5 * at800.velocity.driftInch);
    EXPECT_GT(at800.range.heightInch, 0);
    // The rifle's own spread: one standard deviation of 0.5 true MOA.
    const double own = table.rows.back().rangeFt * 12 * std::tan(0.5 * kRadPerMoa);
    EXPECT_DOUBLE_EQ(at800.precision.heightInch, own);
    EXPECT_DOUBLE_EQ(at800.precision.driftInch, own);
    // Independent errors add as squares. Velocity, coefficient and wind are joined first, then the
    // range error and the rifle's own spread.
    const double sy = std::hypot(at800.velocity.heightInch, at800.coefficient.heightInch, at800.wind.heightInch);
    EXPECT_NEAR(at800.sdHeightInch, std::sqrt(sy * sy + at800.range.heightInch * at800.range.heightInch + own * own),
                1e-9);
    // For a centred normal spread, erf(w / (2 * sqrt(2) * sd)) is the chance to lie within half of
    // w on either side. The two axes are taken as independent, so their chances are multiplied.
    EXPECT_NEAR(at800.hitPercent,
                100 * std::erf(kPlate.widthInch / (2 * std::numbers::sqrt2 * at800.sdDriftInch)) *
                    std::erf(kPlate.heightInch / (2 * std::numbers::sqrt2 * at800.sdHeightInch)),
                1e-9);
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
    // Half a metre is small enough for the drop to be nearly straight over the error, as a
    // first-order figure assumes.
    u.rangeM = 0.5;
    const HitResult hit = HitProbabilities(in, table, u, kPlate);
    in.boreAngleDeg = table.boreAngleDeg;
    in.rangeStartM += u.rangeM;
    in.rangeEndM += u.rangeM;
    const PointMassResult moved = SolvePointMass(in);
    ASSERT_EQ(moved.rows.size(), table.rows.size());
    for (std::size_t i = 0; i < table.rows.size(); ++i) {
        const double r = table.rows[i].rangeFt * 12;
        const double miss = table.rows[i].heightOverSightInch -
                            r * moved.rows[i].heightOverSightInch / (moved.rows[i].rangeFt * 12);
        // The reported part has no sign, hence the absolute miss. The added 1e-6 keeps the limit
        // usable where the miss itself is almost 0.
        EXPECT_NEAR(hit.rows[i].range.heightInch, std::abs(miss), 0.01 * std::abs(miss) + 1e-6)
            << table.rows[i].rangeM << " m";
    }
    EXPECT_GT(hit.rows.back().range.heightInch, 0.1);
}

INSTANTIATE_TEST_SUITE_P(HitProbability, RangeErrors, ::testing::Values(0.0, 25.0, -30.0),
                         [](const auto& info) {
                             // Test names may hold only letters, digits and underscores, so an
                             // angle such as -30.0 needs a word.
                             return info.param == 0 ? std::string("level")
                                                    : info.param > 0 ? std::string("uphill") : std::string("downhill");
                         });

TEST(HitProbability, BandsAndWindZonesMoveLikeTheirPlainForms) {
    // Equal bands are the plain coefficient, zones of one wind the plain
    // wind: each source's part must come out the same.
    const PointMassInputs plain = Load();
    PointMassInputs split = plain;
    split.bands = {{0.45, 3000}, {0.45, 1500}};
    split.windZones = {{300, plain.wind}, {2000, plain.wind}};
    // The plain wind is cleared so that any drift of the split load has to come from its zones.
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
    // Two zeros would agree as well, so the coefficient must have some effect.
    EXPECT_GT(hb.rows.back().coefficient.heightInch, 0);
}

struct CrosswindCase {
    const char* name;
    engine::Wind wind;
    // Positive values push the shot to the right, as a wind from 9 o'clock does.
    double add;
};

class Crosswinds : public ::testing::TestWithParam<CrosswindCase> {};

TEST_P(Crosswinds, OnlyTheCrossPartChanges) {
    const CrosswindCase& c = GetParam();
    const engine::Wind moved = engine::WithCrosswindAdded(c.wind, c.add);
    EXPECT_NEAR(engine::CrosswindToRightMs(moved), engine::CrosswindToRightMs(c.wind) + c.add, 1e-12);
    // An hour on the clock is 30 degrees, pi / 6, so 12 o'clock gives the full speed as head wind
    // and 3 o'clock none.
    auto head = [](const engine::Wind& w) { return w.speedMs * std::cos(w.fromClock * std::numbers::pi / 6); };
    EXPECT_NEAR(head(moved), head(c.wind), 1e-12);
    // The direction stays above 0 and up to 12, so a pure head wind reads 12, not 0.
    EXPECT_GT(moved.fromClock, 0);
    EXPECT_LE(moved.fromClock, 12);
}

// In fromRightTurnsToLeft, 1 m/s from the right is -1, and adding 3 leaves 2 m/s from the left. In
// headWindGetsCross, 3 ahead and 4 across make 5 m/s. In cancelled nothing is left, yet the clock
// must stay in range.
INSTANTIATE_TEST_SUITE_P(
    HitProbability, Crosswinds,
    ::testing::Values(CrosswindCase{"fromRightLess", {4, 3}, 1}, CrosswindCase{"fromRightTurnsToLeft", {1, 3}, 3},
                      CrosswindCase{"headWindGetsCross", {3, 12}, 4}, CrosswindCase{"calmGetsCross", {0, 3}, -2},
                      CrosswindCase{"halfPast", {5, 4.5}, 0.5}, CrosswindCase{"cancelled", {2, 9}, -2}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(HitProbability, CentredInterval) {
    // Width comes first, then the deviation. Without spread the answer is 1 for any real width but
    // 0 for none.
    EXPECT_EQ(engine::CentredInterval(0, 0), 0);
    EXPECT_EQ(engine::CentredInterval(1, 0), 1);
    EXPECT_EQ(engine::CentredInterval(-1, 2), 0);
    // ±1 standard deviation holds 68.27 %.
    EXPECT_NEAR(engine::CentredInterval(2, 1), 0.682689, 1e-6);
    // 3.92 is twice 1.96, the usual limit for 95 %.
    EXPECT_NEAR(engine::CentredInterval(3.92, 1), 0.95, 1e-4);
}

} // namespace
