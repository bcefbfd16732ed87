// SPDX-License-Identifier: GPL-3.0-or-later
// The one description of a shot: the rules its builder applies to the
// solver's inputs, the check that names the faulty input, and the run.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <ostream>
#include <string>

#include "engine/estimate.h"
#include "engine/shot.h"
#include "engine/tablerows.h"

namespace {

using engine::PointMassInputs;
using engine::Shot;
using engine::ShotInput;
using engine::ShotModel;

// 175 grains at 2600 ft/s, G7 0.243, 1.5 inch sight, zeroed at 100 m, 0..600 m in 100 m.
Shot Load(ShotModel model = ShotModel::G7)
{
    // The tests change single fields of this shot, so it must be valid as it stands: each expected
    // fault or rule then comes from the one change made.
    Shot s;
    s.load.model = model;
    s.load.weightGrains = 175;
    s.load.velocityFps = 2600;
    // 0.243 applies to G7 and 0.475 to every other model, the custom one included. A test that
    // wants the coefficient derived from something else has to set it to 0 first.
    s.load.coefficient = model == ShotModel::G7 ? 0.243 : 0.475;
    // A custom shot is refused without a curve, so the helper supplies one of four points; the
    // builder test counts them again.
    if (model == ShotModel::Custom)
        s.load.dragCurve = {{0.5, 0.12}, {1.0, 0.38}, {2.0, 0.30}, {3.0, 0.25}};
    s.rifle.sightHeightInch = 1.5;
    s.zero.rangeM = 100;
    s.ranges = {0, 600, 100};
    return s;
}

// --- the builder: each shared rule, once ---------------------------------------

struct BuildCase {
    const char* name;
    // Receives the G7 shot from Load. It may edit it or, as the custom cases do, replace it as a
    // whole.
    std::function<void(Shot&)> change;
    std::function<void(const PointMassInputs&)> check;
};

void PrintTo(const BuildCase& c, std::ostream* os) { *os << c.name; }

class ShotBuilder : public ::testing::TestWithParam<BuildCase> {};

TEST_P(ShotBuilder, AppliesTheRule)
{
    Shot s = Load();
    GetParam().change(s);
    // The rules are meant for shots that pass the check, so a case that is invalid by mistake
    // stops here with the check's own message. That message is read just when the assertion fails,
    // when there is a fault to read it from.
    ASSERT_FALSE(engine::ValidateShot(s)) << engine::ValidateShot(s)->message;
    GetParam().check(engine::BuildPointMassInputs(s));
}

// Each case pins one rule. The two on farBelowSightM have the least obvious numbers: it is a third
// of the table's end but at least 100 m, so 290 m gives 100, as a third would be under 97, and
// 1500 m gives 500.
const BuildCase kBuildCases[] = {
    {"OneBandIsAPlainCoefficient",
     [](Shot& s) {
         // With the plain coefficient at 0, the 0.251 in the result can come from nowhere but the
         // band. A single band applies at every velocity, so it is passed on as an ordinary
         // coefficient and the band list stays empty.
         s.load.coefficient = 0;
         s.load.bands = {{0.251, 1800}};
     },
     [](const PointMassInputs& p) {
         EXPECT_TRUE(p.bands.empty());
         EXPECT_EQ(p.ballisticCoefficient, 0.251);
     }},
    {"TwoBandsReplaceTheCoefficientWithTheMuzzlesBand",
     [](Shot& s) {
         // The 0.3 matches neither band, so it would show if it won over them. Each band is a
         // coefficient and the velocity in ft/s from which it applies.
         s.load.coefficient = 0.3;
         s.load.bands = {{0.240, 1800}, {0.250, 2500}};
     },
     [](const PointMassInputs& p) {
         ASSERT_EQ(p.bands.size(), 2u);
         EXPECT_EQ(p.ballisticCoefficient, 0.250);  // 2600 ft/s lies in the band from 2500
     }},
    {"TwoBandsMuzzleInTheLowerBand",
     [](Shot& s) {
         // 2000 ft/s is above 1800 and below 2500, so the muzzle lies in the lower band and its
         // 0.240 is taken.
         s.load.velocityFps = 2000;
         s.load.bands = {{0.240, 1800}, {0.250, 2500}};
     },
     [](const PointMassInputs& p) { EXPECT_EQ(p.ballisticCoefficient, 0.240); }},
    {"CustomWithoutCoefficientTakesTheSectionalDensityOfTheDiameter",
     [](Shot& s) {
         s = Load(ShotModel::Custom);
         s.load.coefficient = 0;
         s.load.diameterInch = 0.308;
     },
     [](const PointMassInputs& p) {
         EXPECT_EQ(p.model, engine::DragModel::Custom);
         // The weight in pounds over the squared diameter: 175 / 7000 = 0.025, divided by 0.308
         // squared, gives about 0.2635. The comparison leaves room for the last bits, since the
         // builder may multiply and divide in another order.
         EXPECT_DOUBLE_EQ(p.ballisticCoefficient, 175 / 7000.0 / (0.308 * 0.308));
         EXPECT_EQ(p.dragCurve.size(), 4u);
     }},
    {"CustomWithACoefficientKeepsIt",
     [](Shot& s) {
         s = Load(ShotModel::Custom);
         // Close to the 0.2635 that the diameter would give but not equal to it, so an exact
         // comparison tells the two sources apart.
         s.load.coefficient = 0.26;
         s.load.diameterInch = 0.308;
     },
     [](const PointMassInputs& p) { EXPECT_EQ(p.ballisticCoefficient, 0.26); }},
    {"BandsAreNotForTheCustomCurve",
     [](Shot& s) {
         s = Load(ShotModel::Custom);
         s.load.bands = {{0.240, 1800}, {0.250, 2500}};
     },
     [](const PointMassInputs& p) {
         // The bands are dropped without a fault and the coefficient that came with the shot stays
         // in force.
         EXPECT_TRUE(p.bands.empty());
         EXPECT_EQ(p.ballisticCoefficient, 0.475);
     }},
    {"FarBelowSightAtLeast100Metres", [](Shot& s) { s.ranges.endM = 290; },
     [](const PointMassInputs& p) { EXPECT_EQ(p.farBelowSightM, 100); }},
    {"FarBelowSightAThirdOfALongTable", [](Shot& s) { s.ranges.endM = 1500; },
     [](const PointMassInputs& p) { EXPECT_EQ(p.farBelowSightM, 500); }},
    {"SpinDriftWithTwistLengthAndDiameter",
     [](Shot& s) {
         // The sign has to survive the builder, so the case uses a negative twist.
         s.rifle.twistInch = -10;
         s.load.lengthInch = 1.24;
         s.load.diameterInch = 0.308;
     },
     [](const PointMassInputs& p) {
         EXPECT_EQ(p.longRange.twistInchPerTurn, -10);
         EXPECT_EQ(p.longRange.bulletLengthInch, 1.24);
         EXPECT_EQ(p.longRange.bulletDiameterInch, 0.308);
     }},
    {"NoSpinDriftWithoutATwist",
     [](Shot& s) {
         s.load.lengthInch = 1.24;
         s.load.diameterInch = 0.308;
     },
     [](const PointMassInputs& p) {
         // Twist, length and diameter go to the solver together or not at all. Without a twist the
         // other two are passed as 0 although the shot has them.
         EXPECT_EQ(p.longRange.twistInchPerTurn, 0);
         EXPECT_EQ(p.longRange.bulletLengthInch, 0);
         EXPECT_EQ(p.longRange.bulletDiameterInch, 0);
     }},
    {"NoRotationWithoutALatitude", [](Shot& s) { s.longRange.azimuthDeg = 90; },
     [](const PointMassInputs& p) {
         // The azimuth means nothing to the solver by itself, so it is reset to 0 along with the
         // missing latitude.
         EXPECT_FALSE(p.longRange.latitudeDeg);
         EXPECT_EQ(p.longRange.azimuthDeg, 0);
     }},
    {"RotationWithLatitudeAndAzimuth",
     [](Shot& s) {
         s.longRange.latitudeDeg = 48.1;
         s.longRange.azimuthDeg = 270;
     },
     [](const PointMassInputs& p) {
         EXPECT_EQ(p.longRange.latitudeDeg, 48.1);
         EXPECT_EQ(p.longRange.azimuthDeg, 270);
     }},
    {"PowderAtTheAirsTemperatureUnlessGiven",
     [](Shot& s) {
         // Air and velocity temperature differ, 86 against 50, so a builder that mixed them up or
         // copied one into the powder temperature would be caught.
         s.air.temperatureF = 86;
         s.air.powderSensitivityPercent = 1.2;
         s.air.velocityTemperatureF = 50;
     },
     [](const PointMassInputs& p) {
         EXPECT_FALSE(p.longRange.powderTemperatureF);  // the solver's "the air's"
         EXPECT_EQ(p.longRange.velocityTemperatureF, 50);
         EXPECT_EQ(p.longRange.powderSensitivityPercent, 1.2);
         EXPECT_EQ(p.temperatureF, 86);
     }},
    {"PressureOnlyWhenGiven", [](Shot&) {}, [](const PointMassInputs& p) { EXPECT_FALSE(p.pressureHpa); }},
};

INSTANTIATE_TEST_SUITE_P(Rules, ShotBuilder, ::testing::ValuesIn(kBuildCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The heights are compared for exact equality, not within a tolerance: both shots must lead to the
// same solver inputs, so every step of the flight is the same calculation.
TEST(ShotBuilder, OneBandFliesAsThePlainCoefficient)
{
    Shot plain = Load();
    plain.load.coefficient = 0.251;
    Shot band = Load();
    band.load.coefficient = 0;
    band.load.bands = {{0.251, 1800}};
    const engine::PointMassResult a = engine::SolvePointMass(engine::BuildPointMassInputs(plain));
    const engine::PointMassResult b = engine::SolvePointMass(engine::BuildPointMassInputs(band));
    ASSERT_EQ(a.status, engine::PointMassStatus::Ok);
    // Stops the test before the loop, which indexes both row lists with one counter.
    ASSERT_EQ(a.rows.size(), b.rows.size());
    for (std::size_t i = 0; i < a.rows.size(); ++i)
        EXPECT_EQ(a.rows[i].heightOverSightInch, b.rows[i].heightOverSightInch) << i;
}

TEST(ShotBuilder, SiacciStateTakesTheLoadAndLeavesTheRestOfTheState)
{
    Shot s = Load(ShotModel::Siacci);
    s.output.english = true;
    s.output.decimalSeparator = ',';
    s.air.temperatureF = 40;
    engine::State st;
    // A field that the shot knows nothing about. It must come through unchanged, because the
    // caller hands in its own state, which may hold more than the shot.
    st.BulletDescription = "kept";
    engine::FillSiacciState(s, st);
    EXPECT_EQ(st.BallisticCoefficient, 0.475);
    EXPECT_EQ(st.MuzzleVelocityFps, 2600);
    EXPECT_EQ(st.RangeEndM, 600);
    EXPECT_EQ(st.TemperatureF, 40);
    EXPECT_EQ(st.LengthFactor, 1);  // English: inches
    EXPECT_EQ(st.DecimalSeparator, ',');
    EXPECT_EQ(st.BulletDescription, "kept");
}

// --- the check names the faulty input ----------------------------------------

struct FaultCase {
    const char* name;
    // Starts from the valid shot of Load, so it should break one thing; with two faults, the
    // result would depend on the order of the checks.
    std::function<void(Shot&)> change;
    std::optional<ShotInput> input;  // none: the shot flies
    const char* english;             // part of the message
};

void PrintTo(const FaultCase& c, std::ostream* os) { *os << c.name; }

class ShotCheck : public ::testing::TestWithParam<FaultCase> {};

TEST_P(ShotCheck, NamesTheFaultyInput)
{
    const FaultCase& c = GetParam();
    Shot s = Load();
    c.change(s);
    // Set after the change, so the messages are English for every case, even those that replace
    // the whole shot.
    s.output.english = true;
    const auto fault = engine::ValidateShot(s);
    // For shots that should fly the test ends here. The message is read just when the expectation
    // fails, so the empty result is not touched otherwise.
    if (!c.input) {
        EXPECT_FALSE(fault) << fault->message;
        return;
    }
    // Has to be an ASSERT, since the lines below read the fault's fields.
    ASSERT_TRUE(fault);
    EXPECT_EQ(fault->input, *c.input);
    EXPECT_NE(fault->message.find(c.english), std::string::npos) << fault->message;
    // The run refuses it the same way, with no rows.
    engine::State st;
    // RunShot must apply the same check before it computes anything; a caller that skips
    // ValidateShot still gets the same fault and no rows.
    const engine::ShotRun run = engine::RunShot(s, st);
    ASSERT_TRUE(run.fault);
    EXPECT_EQ(run.fault->input, *c.input);
    EXPECT_TRUE(run.rows.empty());
}

// A comparison with NaN is false, so a check that merely asks for zero or less would let it
// through.
const double kNaN = std::numeric_limits<double>::quiet_NaN();

// Cases without an input are as important as the faults: they show where one value may stand in
// for another, and where an input is ignored instead of refused.
const FaultCase kFaultCases[] = {
    {"AsLoaded", [](Shot&) {}, std::nullopt, ""},
    {"NoWeight", [](Shot& s) { s.load.weightGrains = 0; }, ShotInput::Weight, "weight"},
    {"VelocityNaN", [](Shot& s) { s.load.velocityFps = kNaN; }, ShotInput::Velocity, "V0"},
    {"StepZero", [](Shot& s) { s.ranges.stepM = 0; }, ShotInput::Step, "step"},
    {"NoZero", [](Shot& s) { s.zero.rangeM = -1; }, ShotInput::ZeroRange, "zeroing range"},
    {"NegativeStart", [](Shot& s) { s.ranges.startM = -5; }, ShotInput::Start, "start"},
    {"CustomWithoutCurve",
     [](Shot& s) {
         // The shot still has its coefficient of 0.243, so the curve is the one thing missing.
         s.load.model = ShotModel::Custom;
         s.load.dragCurve.clear();
     },
     ShotInput::DragCurve, "drag curve file"},
    {"G7WithoutCoefficient", [](Shot& s) { s.load.coefficient = 0; }, ShotInput::Coefficient,
     "The G7 coefficient is missing."},
    {"G1WithoutCoefficient",
     [](Shot& s) {
         s.load.model = ShotModel::G1;
         s.load.coefficient = 0;
     },
     ShotInput::Coefficient, "The ballistic coefficient is missing."},
    {"G1BandsInPlaceOfTheCoefficient",
     [](Shot& s) {
         // Bands stand in for the coefficient with the G1 model, so the 0 is no fault here. The
         // same bands on the Siacci model below are refused.
         s.load.model = ShotModel::G1;
         s.load.coefficient = 0;
         s.load.bands = {{0.462, 2600}, {0.447, 1800}};
     },
     std::nullopt, ""},
    {"SiacciTakesNoBands",
     [](Shot& s) {
         s.load.model = ShotModel::Siacci;
         s.load.coefficient = 0;
         s.load.bands = {{0.462, 2600}, {0.447, 1800}};
     },
     ShotInput::Coefficient, "The ballistic coefficient is missing."},
    {"CustomWithoutCoefficientOrDiameter",
     [](Shot& s) {
         s = Load(ShotModel::Custom);
         s.load.coefficient = 0;
     },
     ShotInput::Coefficient, "sectional density"},
    {"CustomDiameterStandsForTheCoefficient",
     [](Shot& s) {
         // For a custom curve the diameter is enough, because the sectional density can be worked
         // out from it and the weight.
         s = Load(ShotModel::Custom);
         s.load.coefficient = 0;
         s.load.diameterInch = 0.308;
     },
     std::nullopt, ""},
    {"G7DiameterIsNoCoefficient",
     [](Shot& s) {
         s.load.coefficient = 0;
         s.load.diameterInch = 0.308;
     },
     ShotInput::Coefficient, "G7"},
    {"EndAtTheStart", [](Shot& s) { s.ranges = {100, 100, 10}; }, ShotInput::End, "greater than the start"},
    {"TwistWithoutLength",
     [](Shot& s) {
         // A twist asks for both length and diameter. Each of the two cases gives one of them, so
         // the fault must name the other.
         s.rifle.twistInch = 10;
         s.load.diameterInch = 0.308;
     },
     ShotInput::Length, "length"},
    {"TwistWithoutDiameter",
     [](Shot& s) {
         s.rifle.twistInch = 10;
         s.load.lengthInch = 1.24;
     },
     ShotInput::Diameter, "diameter"},
    {"TwistOnTheSiacciTableIsIgnored",
     [](Shot& s) {
         // The same twist without length or diameter is no fault here, as the Siacci model does
         // not ask for them.
         s.load.model = ShotModel::Siacci;
         s.rifle.twistInch = 10;
     },
     std::nullopt, ""},
};

INSTANTIATE_TEST_SUITE_P(Inputs, ShotCheck, ::testing::ValuesIn(kFaultCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The shot is the same in both calls and just the language flag changes, so the fault and its
// limits must agree in both texts. German is what a shot speaks unless told otherwise.
TEST(ShotCheck, SpeaksTheShotsLanguage)
{
    Shot s = Load();
    s.rifle.twistInch = 10;
    s.load.diameterInch = 0.308;
    EXPECT_EQ(engine::ValidateShot(s)->message, "Zum Drall fehlt die Geschosslänge (über 0 bis 4 Zoll).");
    s.output.english = true;
    EXPECT_EQ(engine::ValidateShot(s)->message, "A twist needs the bullet length (above 0 to 4 inch).");
}

// --- the run -------------------------------------------------------------------

TEST(ShotRun, PointMassWithATargetGivesAHitForEveryRow)
{
    Shot s = Load();
    s.spread.sd.velocityFps = 30;
    s.spread.target = engine::HitTarget{12, 20};
    engine::State st;
    const engine::ShotRun run = engine::RunShot(s, st);
    ASSERT_FALSE(run.fault);
    ASSERT_EQ(run.pointMass.status, engine::PointMassStatus::Ok);
    // From 0 to 600 m in steps of 100 m makes 7 rows, both ends included. Row 1 is therefore 100 m
    // and row 6 is 600 m in the comparison below.
    ASSERT_EQ(run.rows.size(), 7u);
    ASSERT_TRUE(run.hasHit);
    // Hits are matched to table rows by index, so the two lists must have the same length.
    ASSERT_EQ(run.hit.rows.size(), run.rows.size());
    // Far fewer hits at 600 m than at 100 m.
    EXPECT_GT(run.hit.rows[1].hitPercent, run.hit.rows[6].hitPercent);

    // The spread in velocity is still set, so this shows that it takes a target to get hits. The
    // run also reuses the state of the first one, which must not carry the old hits over.
    s.spread.target.reset();
    EXPECT_FALSE(engine::RunShot(s, st).hasHit);
}

TEST(ShotRun, TheCallersChangeBeforeTheFlightCountsAndItsRefusalEndsTheRun)
{
    const Shot s = Load();
    engine::State st;
    const engine::ShotRun plain = engine::RunShot(s, st);
    // The function gets the finished solver inputs and may change them before the flight. An empty
    // string lets the run go on; any other text ends it and is returned as adjustError.
    const engine::ShotRun faster = engine::RunShot(s, st, [](PointMassInputs& in, engine::State&) {
        in.muzzleVelocityFps = 2800;
        return std::string();
    });
    ASSERT_EQ(faster.rows.size(), plain.rows.size());
    EXPECT_GT(faster.rows.back().velocityFps, plain.rows.back().velocityFps);
    // The run reports the inputs as they were flown, with the caller's change, and not as the
    // builder made them.
    EXPECT_EQ(faster.inputs.muzzleVelocityFps, 2800);

    const engine::ShotRun refused =
        engine::RunShot(s, st, [](PointMassInputs&, engine::State&) { return std::string("no"); });
    EXPECT_EQ(refused.adjustError, "no");
    // A refusal leaves no rows behind, so a caller cannot mistake the result for a table.
    EXPECT_TRUE(refused.rows.empty());
}

TEST(ShotRun, SiacciRunsInTheGivenState)
{
    const Shot s = Load(ShotModel::Siacci);
    engine::State st;
    const engine::ShotRun run = engine::RunShot(s, st);
    // The outcome of this model is in run.siacci, not in run.pointMass, so a caller has to look at
    // the status that belongs to the shot's model.
    ASSERT_EQ(run.siacci.status, engine::TrajectoryStatus::Ok);
    ASSERT_EQ(run.rows.size(), 7u);
    EXPECT_FALSE(run.hasHit);
    // The state holds the table the rows were read from.
    const std::vector<engine::TableRow> again = engine::SiacciTableRows(st, s.wind.wind);
    // The rows are read a second time from the caller's state and compared with those of the run,
    // which fails if RunShot worked on a copy and left the given state unfilled.
    ASSERT_EQ(again.size(), run.rows.size());
    EXPECT_EQ(again.back().velocityFps, run.rows.back().velocityFps);
    EXPECT_LT(run.rows.back().velocityFps, 2600);
}

} // namespace
