// SPDX-License-Identifier: GPL-3.0-or-later
// The command line, the wind window and a profile describe the same shot the
// same way: options parsed as ballisto-table parses them, fields typed as the
// window takes them and a profile saved and read again give one Shot, and so
// the same inputs of the solver.
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "cli/compute.h"
#include "cli/options.h"
#include "engine/profiles.h"
#include "engine/shot.h"
#include "engine/windtable.h"

namespace {

using engine::WindField;
using engine::WindInputs;
using engine::WindModel;

// The custom-curve case gives this path both to --drag-table and to the window's dragFile, so the
// two sides read the same file. It has to stay above kPathCases, whose initialiser uses it:
// globals of one source file are built in the order they are written.
const std::string kG7File = std::string(BALLISTO_TEST_DATA) + "/drag/G7.csv";

// One shot written down twice, as command-line arguments and as entries in the window. Nothing
// ties the two halves together but the tests, so a number changed in one must be changed in the
// other. The name becomes part of the GoogleTest name and therefore has to be unique and made of
// letters, digits or underscores.
struct PathCase {
    const char* name;
    std::vector<std::string> args;
    // Each case starts by assigning a fresh Window(...) to its argument, so whatever the caller
    // had in it is lost. Anything a test wants to set itself has to be set after this call.
    std::function<void(WindInputs&)> type;  // the same shot typed into the window's fields
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// PathCase. Without it a failure would print the raw bytes of the struct.
void PrintTo(const PathCase& c, std::ostream* os) { *os << c.name; }

// 175 grains at 790 m/s (2600 ft/s in English, the English window's unit),
// 4 cm (or 1.5 inch) sight, zeroed at 100, 0 to 800 in 100.
WindInputs Window(bool english, WindModel model) {
    WindInputs in;
    in.english = english;
    // The defaults replace the whole settings object, so the model has to be set after them.
    in.settings = engine::DefaultWindSettings(english);
    in.settings.model = model;
    engine::SetFieldValue(in, WindField::Weight, 175);
    // The two languages describe slightly different shots, not one shot converted: 2600 ft/s is
    // about 792.5 m/s, not 790, and 1.5 inch is 3.81 cm, not 4. That does no harm, as a comparison
    // stays within one case and so within one language.
    engine::SetFieldValue(in, WindField::Velocity, english ? 2600 : 790);
    engine::SetFieldValue(in, WindField::SightHeight, english ? 1.5 : 4);
    // Args passes neither --zero nor --start. A case that adds no --zero of its own therefore also
    // checks that the command line's defaults agree with the 100 and the 0 typed here.
    engine::SetFieldValue(in, WindField::ZeroRange, 100);
    engine::SetFieldValue(in, WindField::Start, 0);
    engine::SetFieldValue(in, WindField::End, 800);
    engine::SetFieldValue(in, WindField::Step, 100);
    return in;
}

// The counterpart of Window: weight, velocity, sight height, end and step must hold the same
// numbers in both. The options of the single case come last, after the common ones.
std::vector<std::string> Args(bool english, const std::string& model, std::vector<std::string> more) {
    std::vector<std::string> a = {"--weight", "175", "--velocity", english ? "2600" : "790", "--sight-height",
                                  english ? "1.5" : "4", "--end", "800", "--step", "100", "--model", model};
    // The unit is named outright, so that 2600 is read as feet per second, as in the English
    // window.
    if (english) a.insert(a.end(), {"--lang", "en", "--velocity-unit", "ft/s"});
    a.insert(a.end(), more.begin(), more.end());
    return a;
}

// The comparison is exact, without a tolerance: both paths must convert units by the same
// arithmetic, as even a difference in the last bit fails. The fields are listed by hand, so a new
// solver input is compared only once it is added here.
void ExpectSameInputs(const engine::PointMassInputs& cli, const engine::PointMassInputs& win) {
    EXPECT_EQ(cli.model, win.model);
    EXPECT_EQ(cli.muzzleVelocityFps, win.muzzleVelocityFps);
    EXPECT_EQ(cli.ballisticCoefficient, win.ballisticCoefficient);
    EXPECT_EQ(cli.bulletWeightGrains, win.bulletWeightGrains);
    EXPECT_EQ(cli.sightHeightInch, win.sightHeightInch);
    EXPECT_EQ(cli.zeroRangeM, win.zeroRangeM);
    EXPECT_EQ(cli.rangeStartM, win.rangeStartM);
    EXPECT_EQ(cli.rangeEndM, win.rangeEndM);
    EXPECT_EQ(cli.rangeStepM, win.rangeStepM);
    EXPECT_EQ(cli.temperatureF, win.temperatureF);
    EXPECT_EQ(cli.humidityPercent, win.humidityPercent);
    EXPECT_EQ(cli.elevationFt, win.elevationFt);
    EXPECT_EQ(cli.pressureHpa, win.pressureHpa);
    EXPECT_EQ(cli.airDensityKgM3, win.airDensityKgM3);
    EXPECT_EQ(cli.wind.speedMs, win.wind.speedMs);
    EXPECT_EQ(cli.wind.fromClock, win.wind.fromClock);
    // The sizes are asserted first because the loop indexes both lists by the length of the first.
    // A failed ASSERT leaves only this function; the calling test goes on after the call.
    ASSERT_EQ(cli.windZones.size(), win.windZones.size());
    for (std::size_t i = 0; i < cli.windZones.size(); ++i) {
        EXPECT_EQ(cli.windZones[i].untilM, win.windZones[i].untilM) << i;
        EXPECT_EQ(cli.windZones[i].wind.speedMs, win.windZones[i].wind.speedMs) << i;
        EXPECT_EQ(cli.windZones[i].wind.fromClock, win.windZones[i].wind.fromClock) << i;
    }
    ASSERT_EQ(cli.bands.size(), win.bands.size());
    for (std::size_t i = 0; i < cli.bands.size(); ++i) {
        EXPECT_EQ(cli.bands[i].coefficient, win.bands[i].coefficient) << i;
        EXPECT_EQ(cli.bands[i].velocityFps, win.bands[i].velocityFps) << i;
    }
    ASSERT_EQ(cli.dragCurve.size(), win.dragCurve.size());
    for (std::size_t i = 0; i < cli.dragCurve.size(); ++i) {
        EXPECT_EQ(cli.dragCurve[i].mach, win.dragCurve[i].mach) << i;
        EXPECT_EQ(cli.dragCurve[i].cd, win.dragCurve[i].cd) << i;
    }
    // The penetration column is the command line's alone (diameterCm).
    const engine::LongRangeInputs& a = cli.longRange;
    const engine::LongRangeInputs& b = win.longRange;
    EXPECT_EQ(a.lookAngleDeg, b.lookAngleDeg);
    EXPECT_EQ(a.twistInchPerTurn, b.twistInchPerTurn);
    EXPECT_EQ(a.bulletLengthInch, b.bulletLengthInch);
    EXPECT_EQ(a.bulletDiameterInch, b.bulletDiameterInch);
    EXPECT_EQ(a.latitudeDeg, b.latitudeDeg);
    EXPECT_EQ(a.azimuthDeg, b.azimuthDeg);
    EXPECT_EQ(a.powderSensitivityPercent, b.powderSensitivityPercent);
    EXPECT_EQ(a.powderTemperatureF, b.powderTemperatureF);
    EXPECT_EQ(a.velocityTemperatureF, b.velocityTemperatureF);
    // No case sets these three directly, so this checks that both paths arrive at the same values
    // unasked.
    EXPECT_EQ(cli.farBelowSightM, win.farBelowSightM);
    EXPECT_EQ(cli.stepScale, win.stepScale);
    EXPECT_EQ(cli.boreAngleDeg, win.boreAngleDeg);
}

// The fixture holds no state. Both TEST_P bodies use it, so the four cases make eight tests.
class OneShotTwoPaths : public ::testing::TestWithParam<PathCase> {};

TEST_P(OneShotTwoPaths, GiveTheSameSolverInputsAndHitInputs) {
    const PathCase& c = GetParam();
    const cli::ParseResult parsed = cli::ParseOptions(c.args, '.');
    // A failed parse ends the test here, before its options are turned into a shot.
    ASSERT_TRUE(parsed.ok) << parsed.error;
    const engine::Shot fromCli = cli::ShotFromOptions(parsed.options);

    WindInputs in;
    c.type(in);
    std::string error;
    const engine::Shot fromWindow = engine::ShotFromWindInputs(in, error);
    ASSERT_EQ(error, "");
    ASSERT_FALSE(engine::FirstFieldOutside(in));

    // The streamed message is evaluated only when the assertion fails, which is just when there is
    // a result to dereference.
    ASSERT_FALSE(engine::ValidateShot(fromCli)) << engine::ValidateShot(fromCli)->message;
    ASSERT_FALSE(engine::ValidateShot(fromWindow)) << engine::ValidateShot(fromWindow)->message;
    ExpectSameInputs(engine::BuildPointMassInputs(fromCli), engine::BuildPointMassInputs(fromWindow));

    // Both shots must agree on having a hit column before either target is read. The check on one
    // shot then covers the dereferences of both, and cases without a target skip the block.
    ASSERT_EQ(engine::HitColumn(fromCli), engine::HitColumn(fromWindow));
    if (engine::HitColumn(fromCli)) {
        const engine::Uncertainties& a = fromCli.spread.sd;
        const engine::Uncertainties& b = fromWindow.spread.sd;
        EXPECT_EQ(a.velocityFps, b.velocityFps);
        EXPECT_EQ(a.coefficientPercent, b.coefficientPercent);
        EXPECT_EQ(a.crosswindMs, b.crosswindMs);
        EXPECT_EQ(a.rangeM, b.rangeM);
        EXPECT_EQ(a.precisionMoa, b.precisionMoa);
        EXPECT_EQ(fromCli.spread.target->widthInch, fromWindow.spread.target->widthInch);
        EXPECT_EQ(fromCli.spread.target->heightInch, fromWindow.spread.target->heightInch);
    }
}

// The order matters: two other tests take element 0 by index, and one of them compares hit
// percentages, so the first case has to keep its target.
const PathCase kPathCases[] = {
    {"G7CrosswindWithTarget",
     Args(false, "g7",
          {"--bc", "0.243", "--wind", "10", "--wind-from", "3", "--target", "30x50", "--sd-velocity", "15", "--sd-bc",
           "3", "--sd-wind", "1.5", "--sd-range", "10", "--precision-moa", "0.1", "--corrections", "mil"}),
     [](WindInputs& in) {
         in = Window(false, WindModel::PointMassG7);
         engine::SetFieldValue(in, WindField::CoefficientG7, 0.243);
         engine::SetFieldValue(in, WindField::WindSpeed, 10);
         // The clock is a setting, not a numeric field, so it is assigned directly and matches
         // --wind-from 3.
         in.settings.clock = 3;
         // --target 30x50 is width, then height. The --corrections option has no counterpart here,
         // since the test against the command line does not compare output settings.
         engine::SetFieldValue(in, WindField::TargetWidth, 30);
         engine::SetFieldValue(in, WindField::TargetHeight, 50);
         engine::SetFieldValue(in, WindField::SdVelocity, 15);
         engine::SetFieldValue(in, WindField::SdCoefficient, 3);
         engine::SetFieldValue(in, WindField::SdWind, 1.5);
         engine::SetFieldValue(in, WindField::SdRange, 10);
         engine::SetFieldValue(in, WindField::Precision, 0.1);
     }},
    {"G1BandsClimateAndEveryLongRangeEffect",
     Args(false, "g1",
          {"--bc", "0.462@800,0.447@600", "--temperature", "25", "--humidity", "40", "--altitude", "500",
           "--pressure", "950", "--look-angle", "5", "--twist", "10", "--length", "1.24", "--diameter", "7.82",
           "--latitude", "48.1", "--azimuth", "270", "--powder-temperature", "30", "--velocity-temperature", "15",
           "--powder-sensitivity", "1.2", "--wind", "4", "--wind-from", "9"}),
     [](WindInputs& in) {
         in = Window(false, WindModel::PointMassG1);
         in.bandsText = "0.462@800,0.447@600";
         // All numbers of this case differ from each other, so two fields mixed up on one path
         // would show, such as the powder temperature of 30 and the velocity temperature of 15.
         engine::SetFieldValue(in, WindField::Temperature, 25);
         engine::SetFieldValue(in, WindField::Humidity, 40);
         engine::SetFieldValue(in, WindField::Altitude, 500);
         engine::SetFieldValue(in, WindField::Pressure, 950);
         engine::SetFieldValue(in, WindField::LookAngle, 5);
         engine::SetFieldValue(in, WindField::Twist, 10);
         engine::SetFieldValue(in, WindField::Length, 1.24);
         engine::SetFieldValue(in, WindField::Diameter, 7.82);
         engine::SetFieldValue(in, WindField::Latitude, 48.1);
         engine::SetFieldValue(in, WindField::Azimuth, 270);
         engine::SetFieldValue(in, WindField::PowderTemperature, 30);
         engine::SetFieldValue(in, WindField::VelocityTemperature, 15);
         engine::SetFieldValue(in, WindField::PowderSensitivity, 1.2);
         engine::SetFieldValue(in, WindField::WindSpeed, 4);
         in.settings.clock = 9;
     }},
    {"OneBandInYardsEnglish",
     Args(true, "g7", {"--bc", "0.243@2600", "--range-unit", "yd", "--zero", "200", "--wind", "10", "--temperature",
                       "40", "--target", "12x18", "--sd-range", "15"}),
     [](WindInputs& in) {
         in = Window(true, WindModel::PointMassG7);
         // Yards are switched on before the ranges are typed. End and step are entered again,
         // though the numbers are those of Window, so that 800 and 100 are given with yards in
         // force, as with --range-unit yd. The start needs no repeat, as 0 is the same in both
         // units.
         in.yards = true;
         engine::SetFieldValue(in, WindField::ZeroRange, 200);
         engine::SetFieldValue(in, WindField::End, 800);
         engine::SetFieldValue(in, WindField::Step, 100);
         in.bandsText = "0.243@2600";
         // The arguments give no --wind-from, so this case also compares the default wind
         // direction of both sides.
         engine::SetFieldValue(in, WindField::WindSpeed, 10);
         engine::SetFieldValue(in, WindField::Temperature, 40);
         engine::SetFieldValue(in, WindField::TargetWidth, 12);
         engine::SetFieldValue(in, WindField::TargetHeight, 18);
         engine::SetFieldValue(in, WindField::SdRange, 15);
     }},
    {"CustomCurveDensityFromTheDiameterAndWindZones",
     Args(false, "custom", {"--drag-table", kG7File, "--diameter", "7.82", "--wind-zone", "300:4:3", "--wind-zone",
                            "600:6:2"}),
     [](WindInputs& in) {
         in = Window(false, WindModel::PointMassCustom);
         in.dragFile = kG7File;
         // dragFile only names the file; this call has to follow it to bring in the curve's
         // points.
         engine::LoadDragCurve(in);
         engine::SetFieldValue(in, WindField::Diameter, 7.82);
         // The window takes all zones in one text, separated by a blank, where the command line
         // repeats --wind-zone. 300:4:3 is a wind of 4 from 3 o'clock up to 300.
         in.zonesText = "300:4:3 600:6:2";
     }},
};

// This also covers the TEST_P further down, because GoogleTest joins cases and test bodies only
// when it is initialised.
INSTANTIATE_TEST_SUITE_P(Shots, OneShotTwoPaths, ::testing::ValuesIn(kPathCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Saved as a profile and read back into a window of other inputs, each case
// is the same shot again.
TEST_P(OneShotTwoPaths, AProfileRestoresTheShot) {
    WindInputs in;
    GetParam().type(in);
    // The process id keeps test processes running side by side out of each other's folder.
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("bt-shot-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const std::string file = (folder / "profile.bal").string();
    ASSERT_TRUE(engine::SaveProfiles({engine::MakeProfile("Load", in)}, file, (folder / "profile.bak").string()).ok);
    const engine::ProfileList list = engine::LoadProfiles(in.english, file);
    // Removed before the assertions below, so that a wrong profile count does not leave the folder
    // behind.
    std::filesystem::remove_all(folder);
    ASSERT_EQ(list.profiles.size(), 1u);
    EXPECT_TRUE(list.problems.empty());

    // Another load in the window, in the same language.
    WindInputs other;
    // The first case fills the window with a wind, a target and spreads that the profile has to
    // replace. A target left over would show in the hit column check for the G1 case, which has
    // none.
    kPathCases[0].type(other);
    // This must follow type(), which has just set the window to metric.
    other.english = in.english;
    WindInputs restored = engine::ApplyProfile(other, list.profiles[0]);
    engine::LoadDragCurve(restored);
    std::string error;
    const engine::Shot a = engine::ShotFromWindInputs(in, error);
    const engine::Shot b = engine::ShotFromWindInputs(restored, error);
    ASSERT_EQ(error, "");
    EXPECT_EQ(a.load.model, b.load.model);
    ExpectSameInputs(engine::BuildPointMassInputs(a), engine::BuildPointMassInputs(b));
    // Units and corrections belong to the output, not to the solver inputs, so ExpectSameInputs
    // does not see them.
    EXPECT_EQ(a.output.yards, b.output.yards);
    EXPECT_EQ(a.output.corrections, b.output.corrections);
    ASSERT_EQ(engine::HitColumn(a), engine::HitColumn(b));
    if (engine::HitColumn(a)) {
        EXPECT_EQ(a.spread.sd.velocityFps, b.spread.sd.velocityFps);
        EXPECT_EQ(a.spread.sd.coefficientPercent, b.spread.sd.coefficientPercent);
        EXPECT_EQ(a.spread.sd.crosswindMs, b.spread.sd.crosswindMs);
        EXPECT_EQ(a.spread.sd.rangeM, b.spread.sd.rangeM);
        EXPECT_EQ(a.spread.sd.precisionMoa, b.spread.sd.precisionMoa);
        EXPECT_EQ(a.spread.target->widthInch, b.spread.target->widthInch);
        EXPECT_EQ(a.spread.target->heightInch, b.spread.target->heightInch);
    }
}

// The command line's run takes the shot's path: a parsed table's rows are
// the rows of the shot the options describe.
TEST(OneShotTwoPaths, TheCommandLinesRunIsTheShotsRun) {
    const cli::ParseResult parsed = cli::ParseOptions(kPathCases[0].args, '.');
    ASSERT_TRUE(parsed.ok) << parsed.error;
    cli::Options o = parsed.options;
    cli::Computed c;
    ASSERT_TRUE(cli::Compute(o, c).ok);

    // The rows above came from the arguments; these come from the typed fields of the same case,
    // so the test spans both paths through to the results.
    WindInputs in;
    kPathCases[0].type(in);
    std::string error;
    engine::State s;
    const engine::ShotRun run = engine::RunShot(engine::ShotFromWindInputs(in, error), s);
    ASSERT_EQ(run.rows.size(), c.rows.size());
    // The loop reads one hit entry for each table row, which is why this test needs a case with a
    // target.
    ASSERT_EQ(run.hit.rows.size(), c.hit.size());
    for (std::size_t i = 0; i < c.rows.size(); ++i) {
        EXPECT_EQ(run.rows[i].heightOverSightInch, c.rows[i].heightOverSightInch) << i;
        EXPECT_EQ(run.rows[i].driftInch, c.rows[i].driftInch) << i;
        EXPECT_EQ(run.hit.rows[i].hitPercent, c.hit[i].hitPercent) << i;
    }
}

} // namespace
