// SPDX-License-Identifier: GPL-3.0-or-later
// Runs the built ballisto-table and checks what it prints and returns.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/fieldrules.h"
#include "engine/report.h"
#include "engine/state.h"
#include "engine/trajectory.h"
#include "engine/windtable.h"
#include "run_table.h"

namespace {

using clitest::ReadFile;
using clitest::Result;
using clitest::RunTable;
using clitest::With;

// Splits text at the given line ending. A last piece without an ending is kept, while an ending at
// the very end adds no empty line: "a\r\nb\r\n" gives two lines and an empty text none. The ending
// must not be empty, or the position would stop advancing and the loop would not end.
std::vector<std::string> Lines(const std::string& text, const std::string& end) {
    std::vector<std::string> lines;
    std::size_t pos = 0;
    while (pos < text.size()) {
        const std::size_t e = text.find(end, pos);
        if (e == std::string::npos) {
            lines.push_back(text.substr(pos));
            break;
        }
        lines.push_back(text.substr(pos, e - pos));
        pos = e + end.size();
    }
    return lines;
}

// 853.4503779566 m/s is 2800 ft/s: the worked example, through the command line.
const std::vector<std::string> kExample = {"--weight", "150", "--velocity", "853.4503779566",
                                           "--bc", "0.4", "--sight-height", "3.81", "--end", "300",
                                           "--step", "50", "--diameter", "0.308", "--diameter-unit", "zoll"};

// The program's report must equal what the engine makes of a state filled in by hand, byte for
// byte. The fixed lines after that comparison catch a change that alters the engine and the
// program alike.
TEST(BallistoTable, ReportIsTheClipboardText) {
    const Result r = RunTable(With(kExample, {"--description", "Jagd für Rehwild"}));
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");

    // The same load set up by hand, as the windows would leave it.
    engine::State s;
    // Metres per foot, joules per foot-pound and centimetres per inch: the engine computes in feet
    // and inches, and these factors turn the printed figures into the German units.
    s.VelocityFactor = 0.3048;
    s.EnergyFactor = 1.3558;
    s.LengthFactor = 2.54;
    s.BulletWeightGrains = s.MainWeightGrains = 150;
    s.MuzzleVelocityMs = 853.4503779566;
    // Feet are made with 3.2808 but turned back with 0.3048, which are not exact inverses. That is
    // why the first row below shows 853.44 while the report line shows 853.45.
    s.MuzzleVelocityFps = 853.4503779566 * 3.2808;
    s.BallisticCoefficient = 0.4;
    s.SightHeightInch = 3.81 / 2.54;
    s.ZeroRangeM = 100;
    s.RangeEndM = 300;
    s.RangeStepM = 50;
    s.TemperatureF = 59;
    s.HumidityPercent = 78;
    s.BulletDiameter = 0.308f;
    s.DiameterUnit = "zoll";
    // Half the mass times the velocity squared, with 15.432 grains to the gram: 150 grains are
    // 0.00972 kg, and the energy comes to about 3540 J.
    s.MuzzleEnergyJ = 150 / 15.432 / 1000 * 853.4503779566 * 853.4503779566 / 2;
    s.BulletDescription = "Jagd für Rehwild";
    // ClipboardText prints the rows held in the state, so the trajectory has to be computed before
    // it is called.
    ASSERT_EQ(engine::ComputeTrajectory(s).status, engine::TrajectoryStatus::Ok);
    EXPECT_EQ(r.out, engine::ClipboardText(s));

    const auto lines = Lines(r.out, "\r\n");
    // Report (the credit line holds LF CR LF), empty line, column line, rows.
    ASSERT_EQ(lines.size(), 15u + 1 + 1 + 7);
    EXPECT_EQ(lines[0], "Schuss - Tabelle für Jagd für Rehwild");
    // Lines splits at CR LF only, so the single LF ahead of it stays at the end of this line.
    EXPECT_EQ(lines[2], "Ballisto 2 (2000)\n");
    EXPECT_EQ(lines[4], "Anfangsgeschwindigkeit : \t853.45 meter/sek.");
    EXPECT_EQ(lines[15], "");
    EXPECT_EQ(lines[16], "m\tV\tE\tBlech\tWinkel\tHöhe\tFall\tSek.");
    // At the muzzle the bullet is below the line of sight by the sight height, hence -03.81. At
    // the zero range, two rows on, the height is 00.00.
    EXPECT_EQ(lines[17], "0.00\t853.44\t3540.01\t12.10\t0.000\t-03.81\t0.00\t0.00");
    EXPECT_EQ(lines[19], "100.00\t778.18\t2943.21\t10.54\t0.066\t00.00\t7.18\t0.12");
    EXPECT_EQ(lines[23], "300.00\t639.42\t1987.15\t7.85\t0.155\t-44.65\t73.81\t0.41");
}

TEST(BallistoTable, EnglishInchesAndComma) {
    // The sight height is given twice, and the later value counts: the first row starts at -01,50.
    // With --lang en it is read in inches, while the velocity is still typed in m/s and shown as
    // 2800 feet per second.
    const Result r = RunTable(With(kExample, {"--lang", "en", "--sight-height", "1.5", "--decimal-separator", ","}));
    ASSERT_EQ(r.status, 0) << r.err;
    const auto lines = Lines(r.out, "\r\n");
    ASSERT_EQ(lines.size(), 24u);
    EXPECT_EQ(lines[0], "Trejectory-Info ");
    EXPECT_EQ(lines[4], "muzzle velocity : \t2800,0 feet/sec.");
    EXPECT_EQ(lines[16], "m\tV\tE\tsteel\tangle\theight\tdrop\ttof");
    EXPECT_EQ(lines[17], "0,00\t2800,00\t2611,01\t12,10\t0,000\t-01,50\t0,00\t0,00");
    // The angle, penetration and time equal those of the German table. Velocity, energy, height
    // and drop change their unit: 7.18 cm of drop are 2.83 inch.
    EXPECT_EQ(lines[19], "100,00\t2553,09\t2170,83\t10,54\t0,066\t00,00\t2,83\t0,12");
}

// Without --decimal-separator the locale of the process decides between point and comma. The "C"
// locale is tried first, then a German one.
TEST(BallistoTable, DecimalSeparatorFollowsTheLocale) {
    const Result c = RunTable(kExample, "C");
    ASSERT_EQ(c.status, 0);
    EXPECT_NE(c.out.find("\r\n100.00\t778.18\t"), std::string::npos);
    // A German locale, built for this test where the system has none.
    const auto dir = std::filesystem::temp_directory_path() / ("bt_locale_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::string build = "localedef -i de_DE -f UTF-8 '" + (dir / "de_DE.UTF-8").string() + "' >/dev/null 2>&1";
    // localedef can return a non-zero status for mere warnings and still write the locale, so an
    // existing result counts as built too.
    const bool built = std::system(build.c_str()) == 0 || std::filesystem::exists(dir / "de_DE.UTF-8");
    if (!built) {
        // GTEST_SKIP returns from the test, so the folder has to be removed before it.
        std::filesystem::remove_all(dir);
        GTEST_SKIP() << "cannot build a German locale (localedef or its sources missing)";
    }
    const Result de = RunTable(kExample, "de_DE.UTF-8", dir.string());
    std::filesystem::remove_all(dir);
    ASSERT_EQ(de.status, 0) << de.err;
    EXPECT_NE(de.out.find("\r\n100,00\t778,18\t"), std::string::npos) << de.out;
    // Report lines take the locale's comma as well as the rows, here in the ballistic coefficient.
    EXPECT_NE(de.out.find("ballistischer Koeffizient :\t\t0,4\r\n"), std::string::npos);
    // An explicit separator wins over the locale.
    const Result point = RunTable(With(kExample, {"--decimal-separator", "."}), "de_DE.UTF-8", dir.string());
    EXPECT_NE(point.out.find("\r\n100.00\t778.18\t"), std::string::npos);
}

// This format is the rows alone, without report or headings. It ends its lines with a plain LF and
// honours the decimal separator.
TEST(BallistoTable, TsvIsTheRowLines) {
    const Result r = RunTable(With(kExample, {"--format", "tsv", "--decimal-separator", ","}));
    ASSERT_EQ(r.status, 0);
    const auto lines = Lines(r.out, "\n");
    ASSERT_EQ(lines.size(), 7u);
    EXPECT_EQ(lines[0], "0,00\t853,44\t3540,01\t12,10\t0,000\t-03,81\t0,00\t0,00");
    EXPECT_EQ(r.out.find('\r'), std::string::npos);
}

// In this format the comma separates the fields, so the numbers keep their point even when a
// decimal comma is asked for.
TEST(BallistoTable, CsvHasHeadingsAndPointDecimals) {
    const Result r = RunTable(With(kExample, {"--format", "csv", "--decimal-separator", ","}));
    ASSERT_EQ(r.status, 0);
    const auto lines = Lines(r.out, "\r\n");
    ASSERT_EQ(lines.size(), 8u);
    EXPECT_EQ(lines[0], "Strecke (m),Geschw. (m/s),Energie (J),durch Blech (mm),Winkel (grad),"
                        "Höhe über Visierlinie (cm),Fall b. horiz. Schuß (cm),Flugzeit (s)");
    EXPECT_EQ(lines[3], "100.00,778.18,2943.21,10.54,0.066,00.00,7.18,0.12");
    // Without a diameter the penetration field is empty.
    const Result n = RunTable({"--weight", "150", "--velocity", "800", "--bc", ".4", "--format", "csv", "--end", "10"});
    ASSERT_EQ(n.status, 0);
    // Two commas in a row are the empty field. Its place is kept, so the later columns do not move
    // to the left.
    EXPECT_NE(Lines(n.out, "\r\n")[1].find(",,"), std::string::npos) << n.out;
}

// Rounding is left to the printed formats: the JSON carries the engine's figures at full length.
// The quotes and the tab in the description must arrive escaped.
TEST(BallistoTable, JsonHasInputsAndUnroundedArrays) {
    const Result r = RunTable(With(kExample, {"--format", "json", "--description", "a \"b\"\tc"}));
    ASSERT_EQ(r.status, 0);
    const std::string& j = r.out;
    EXPECT_NE(j.find("\"description\": \"a \\\"b\\\"\\tc\""), std::string::npos) << j;
    EXPECT_NE(j.find("\"weightGrains\": 150,"), std::string::npos);
    // The comma belongs to the search. A single-precision 0.308 written as a double would read
    // 0.307999998 and not match.
    EXPECT_NE(j.find("\"diameter\": 0.308,"), std::string::npos) << j;
    EXPECT_NE(j.find("\"diameterUnit\": \"zoll\","), std::string::npos);
    EXPECT_NE(j.find("\"temperatureF\": 59,"), std::string::npos);
    EXPECT_NE(j.find("\"humidityPercent\": 78,"), std::string::npos);
    EXPECT_NE(j.find("\"elevationFt\": 0,"), std::string::npos);
    // Rows count from 0, so this is the 100 m row. The heights climb from -1.5 inch to 0 there and
    // fall afterwards.
    EXPECT_NE(j.find("\"maxHeightRow\": 2,"), std::string::npos);
    EXPECT_NE(j.find("\"rowsComputed\": 7"), std::string::npos);
    EXPECT_NE(j.find("\"rangeM\": [0, 50, 100, 150, 200, 250, 300]"), std::string::npos) << j;
    // 50 m times 3.2808 are 164.04 ft.
    EXPECT_NE(j.find("\"rangeFt\": [0, 164.04"), std::string::npos) << j;
    EXPECT_NE(j.find("\"heightOverSightInch\": [-1.5, -0.0240"), std::string::npos) << j;
    int depth = 0;
    for (char c : j) {
        // Adds 1 for an opening bracket and takes 1 off for a closing one. The depth may not drop
        // below 0 on the way and must end at 0. Brackets inside strings would count too; the
        // description used here has none.
        depth += (c == '{' || c == '[') - (c == '}' || c == ']');
        EXPECT_GE(depth, 0);
    }
    EXPECT_EQ(depth, 0);
    // JSON has no way to write a NaN, so one in the output would make it unreadable to a parser.
    EXPECT_EQ(j.find("nan"), std::string::npos);

    const Result n = RunTable({"--weight", "150", "--velocity", "800", "--bc", ".4", "--format", "json"});
    EXPECT_NE(n.out.find("\"penetrationMm\": null"), std::string::npos);
}

// The expected texts are compared as text. Where one ends in a comma it fixes the whole number:
// "59," does not match 59.5.
struct ClimateCase {
    const char* name;
    std::vector<std::string> args;
    const char *temperatureF, *elevationFt, *humidity; // JSON text up to the comma
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name. Without it a
// failure would show the bytes of the struct.
void PrintTo(const ClimateCase& c, std::ostream* os) { *os << c.name; }

class Climate : public ::testing::TestWithParam<ClimateCase> {};

// An air value that is given must not disturb the others, which stay at 59 °F, 0 ft and 78 %. The
// load is the same in all cases.
TEST_P(Climate, OthersKeepTheirStandardValues) {
    const ClimateCase& c = GetParam();
    const Result r = RunTable(With({"--weight", "150", "--velocity", "800", "--bc", ".4", "--format", "json"}, c.args));
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find(std::string("\"temperatureF\": ") + c.temperatureF), std::string::npos) << r.out;
    EXPECT_NE(r.out.find(std::string("\"elevationFt\": ") + c.elevationFt), std::string::npos) << r.out;
    EXPECT_NE(r.out.find(std::string("\"humidityPercent\": ") + c.humidity), std::string::npos) << r.out;
}

// 1000 m of altitude become 3280.8 ft. The Celsius case stops at 67.98599999 without a comma,
// because the last digits depend on rounding. With --lang en the temperature is already Fahrenheit
// and passes unchanged.
INSTANTIATE_TEST_SUITE_P(
    Cases, Climate,
    ::testing::Values(
        ClimateCase{"None", {}, "59,", "0,", "78,"},
        ClimateCase{"AltitudeOnly", {"--altitude", "1000"}, "59,", "3280.8,", "78,"},
        ClimateCase{"HumidityOnly", {"--humidity", "20"}, "59,", "0,", "20,"},
        // (20 + 17.77) * 1.8 = 67.986, not exactly representable
        ClimateCase{"CelsiusTwenty", {"--temperature", "20"}, "67.98599999", "0,", "78,"},
        ClimateCase{"Fahrenheit", {"--lang", "en", "--temperature", "80"}, "80,", "0,", "78,"}),
    [](const auto& info) { return info.param.name; });

// One call that must be refused. The error line has to hold both texts, so the user learns which
// option is wrong and what it accepts.
struct BadCase {
    const char* name;
    std::vector<std::string> args;
    const char* mentions; // the option named in the message
    const char* limits;   // and its limits
};

void PrintTo(const BadCase& c, std::ostream* os) { *os << c.name; }

class BadArguments : public ::testing::TestWithParam<BadCase> {};

// A refused call leaves standard output empty, so a script that redirects it does not get half a
// table.
TEST_P(BadArguments, OneLineOnStderrAndExitTwo) {
    const BadCase& c = GetParam();
    const Result r = RunTable(c.args);
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "");
    ASSERT_FALSE(r.err.empty());
    // The first line feed is also the last character, which rules out a second line and a line
    // without an ending.
    EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << r.err; // exactly one line
    EXPECT_NE(r.err.find(c.mentions), std::string::npos) << r.err;
    EXPECT_NE(r.err.find(c.limits), std::string::npos) << r.err;
}

// The smallest complete load, with further options behind it. An option repeated there replaces
// the value given here: Base({"--bc", "0"}) runs with a coefficient of 0 and not 0.4.
std::vector<std::string> Base(const std::vector<std::string>& more) {
    return With({"--weight", "150", "--velocity", "800", "--bc", "0.4"}, more);
}

// Numeric limits are tried from just outside, such as 4.9 and 601 for a weight of 5 to 600; the
// values on the limits are in LimitsAccepted. A missing option is reported with its limits too.
// The English cases carry other limits, because the same option is then read in inches, Fahrenheit
// or mph.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadArguments,
    ::testing::Values(
        BadCase{"MissingWeight", {"--velocity", "800", "--bc", ".4"}, "--weight", "5 to 600"},
        BadCase{"MissingVelocity", {"--weight", "150", "--bc", ".4"}, "--velocity", "100 to 2000"},
        BadCase{"MissingBc", {"--weight", "150", "--velocity", "800"}, "--bc", "0.01 to 2"},
        BadCase{"NoArguments", {}, "--weight", "5 to 600"},
        BadCase{"Unknown", Base({"--speed", "3"}), "--speed", "--help"},
        BadCase{"Positional", Base({"300"}), "300", "--help"},
        BadCase{"ValueMissing", Base({"--step"}), "--step", "1 m or more"},
        BadCase{"NotANumber", Base({"--weight", "abc"}), "--weight", "5 to 600"},
        BadCase{"TrailingText", Base({"--weight", "150gr"}), "--weight", "5 to 600"},
        BadCase{"NaN", Base({"--bc", "nan"}), "--bc", "0.01 to 2"},
        BadCase{"Infinite", Base({"--zero", "inf"}), "--zero", "10 to 2000"},
        BadCase{"WeightLow", Base({"--weight", "4.9"}), "--weight", "5 to 600"},
        BadCase{"WeightHigh", Base({"--weight", "601"}), "--weight", "5 to 600"},
        BadCase{"VelocityLow", Base({"--velocity", "99"}), "--velocity", "100 to 2000"},
        BadCase{"VelocityHigh", Base({"--velocity", "2001"}), "--velocity", "100 to 2000"},
        BadCase{"BcZero", Base({"--bc", "0"}), "--bc", "0.01 to 2"},
        BadCase{"BcNegative", Base({"--bc", "-0.3"}), "--bc", "0.01 to 2"},
        // Once accepted: heights that rise again, and a time of 0.00 on every row.
        BadCase{"BcBelowTheWindowsLimit", Base({"--bc", "0.009"}), "--bc", "0.01 to 2"},
        BadCase{"BcOfTheLargestDoubles", Base({"--bc", "1e300"}), "--bc", "0.01 to 2"},
        BadCase{"SightNegative", Base({"--sight-height", "-1"}), "--sight-height", "0 to 100 cm"},
        BadCase{"SightNegativeEnglish", Base({"--lang", "en", "--sight-height", "-1"}), "--sight-height", "0 to 40 inch"},
        BadCase{"SightHigh", Base({"--sight-height", "100.01"}), "--sight-height", "0 to 100 cm"},
        BadCase{"SightHighEnglish", Base({"--lang", "en", "--sight-height", "40.01"}), "--sight-height", "0 to 40 inch"},
        // Once printed a report line without its number and cells of hundreds of digits.
        BadCase{"SightOfTheLargestDoubles", {"--lang", "en", "--weight", "150", "--velocity", "800", "--bc", "0.4",
                                             "--sight-height", "1e308", "--start", "300", "--zero", "300",
                                             "--end", "301", "--step", "10"}, "--sight-height", "0 to 40 inch"},
        BadCase{"ZeroLow", Base({"--zero", "9"}), "--zero", "10 to 2000"},
        BadCase{"ZeroHigh", Base({"--zero", "2001"}), "--zero", "10 to 2000"},
        BadCase{"StartNegative", Base({"--start", "-1"}), "--start", "0 to 300"},
        BadCase{"StartHigh", Base({"--start", "301"}), "--start", "0 to 300"},
        BadCase{"EndLow", Base({"--end", "9"}), "--end", "10 to 1000"},
        BadCase{"EndHigh", Base({"--end", "1001"}), "--end", "10 to 1000"},
        BadCase{"EndNotAboveStart", Base({"--start", "50", "--end", "50"}), "--end", "above --start"},
        BadCase{"StepSmall", Base({"--step", "0.5"}), "--step", "1 m or more"},
        // Its feet overflow: once printed "rangeFt": [-nan] with exit 0.
        BadCase{"StepOfTheLargestDoubles", Base({"--step", "1e308", "--format", "json"}), "--step", "1 m or more"},
        BadCase{"StepOfTheLargestDoublesPointMass", Base({"--model", "g1", "--step", "1e308", "--format", "json"}),
                "--step", "1 m or more"},
        BadCase{"CelsiusLow", Base({"--temperature", "-21"}), "--temperature", "-20 to 50"},
        BadCase{"CelsiusHigh", Base({"--temperature", "51"}), "--temperature", "-20 to 50"},
        BadCase{"FahrenheitLow", Base({"--lang", "en", "--temperature", "-5"}), "--temperature", "-4 to 122"},
        BadCase{"FahrenheitHigh", Base({"--lang", "en", "--temperature", "123"}), "--temperature", "-4 to 122"},
        BadCase{"HumidityHundred", Base({"--humidity", "100"}), "--humidity", "below 100"},
        BadCase{"HumidityNegative", Base({"--humidity", "-1"}), "--humidity", "below 100"},
        BadCase{"AltitudeHigh", Base({"--altitude", "4001"}), "--altitude", "0 to 4000"},
        BadCase{"AltitudeNegative", Base({"--altitude", "-1"}), "--altitude", "0 to 4000"},
        BadCase{"DiameterZero", Base({"--diameter", "0"}), "--diameter", "above 0 to 100 mm"},
        BadCase{"DiameterHuge", Base({"--diameter", "1e40", "--diameter-unit", "zoll"}), "--diameter", "above 0 to 100 inch"},
        BadCase{"DiameterUnit", Base({"--diameter-unit", "cm"}), "--diameter-unit", "'inch'"},
        BadCase{"Lang", Base({"--lang", "fr"}), "--lang", "'en'"},
        BadCase{"Separator", Base({"--decimal-separator", ";"}), "--decimal-separator", "','"},
        BadCase{"Format", Base({"--format", "xml"}), "--format", "'json'"},
        BadCase{"Model", Base({"--model", "g8"}), "--model", "'g7'"},
        BadCase{"PressureWithSiacci", Base({"--pressure", "1000"}), "--pressure", "--model g1, g7 or custom"},
        BadCase{"PressureLow", Base({"--model", "g1", "--pressure", "499"}), "--pressure", "500 to 1100 hPa"},
        BadCase{"PressureHigh", Base({"--model", "g7", "--pressure", "1101"}), "--pressure", "500 to 1100 hPa"},
        BadCase{"WindHigh", Base({"--wind", "51"}), "--wind", "0 to 50 m/s"},
        BadCase{"WindNegative", Base({"--wind", "-1"}), "--wind", "0 to 50 m/s"},
        BadCase{"WindHighEnglish", Base({"--lang", "en", "--wind", "50.5"}), "--wind", "0 to 50 mph"},
        BadCase{"WindFromZero", Base({"--wind-from", "0"}), "--wind-from", "1 to 12"},
        BadCase{"WindFromThirteen", Base({"--wind-from", "13"}), "--wind-from", "1 to 12"},
        BadCase{"Corrections", Base({"--corrections", "deg"}), "--corrections", "'mil'"}),
    [](const auto& info) { return info.param.name; });

// The row count is what LimitsAccepted compares. ReportValues uses the same struct and does not
// read it, so its cases hold 0.
struct GoodCase {
    const char* name;
    std::vector<std::string> args;
    std::size_t rows;
};

void PrintTo(const GoodCase& c, std::ostream* os) { *os << c.name; }

class LimitsAccepted : public ::testing::TestWithParam<GoodCase> {};

// In tsv format one line is one row, so counting lines counts rows. A value on its limit must also
// give finite numbers, hence the search for nan and inf.
TEST_P(LimitsAccepted, ExitZero) {
    const GoodCase& c = GetParam();
    const Result r = RunTable(With(c.args, {"--format", "tsv"}));
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(Lines(r.out, "\n").size(), c.rows);
    EXPECT_EQ(r.out.find("nan"), std::string::npos);
    EXPECT_EQ(r.out.find("inf"), std::string::npos);
}

// The rows are (end - start) / step + 1, with step 1 and end 100 where a case gives none.
// "Highest" has (1000 - 300) / 1 + 1 = 701 and the step of 2,5 up to 10 gives 5. That case also
// shows that --step=VALUE and a decimal comma are accepted.
INSTANTIATE_TEST_SUITE_P(
    Cases, LimitsAccepted,
    ::testing::Values(
        GoodCase{"Defaults", Base({}), 101},
        // The slowest load needs a coefficient of 0.011 to stay in the drag
        // table up to the smallest zero range (siacci_low_bc_test.cpp).
        GoodCase{"Lowest", {"--weight", "5", "--velocity", "100", "--bc", "0.02", "--zero", "10",
                            "--end", "10", "--temperature", "-20", "--humidity", "0", "--altitude", "0"}, 11},
        GoodCase{"LowestCoefficient", {"--weight", "5", "--velocity", "800", "--bc", "0.01", "--zero", "10",
                                       "--end", "10"}, 11},
        GoodCase{"Highest", {"--weight", "600", "--velocity", "2000", "--bc", "2", "--zero", "2000",
                             "--start", "300", "--end", "1000", "--temperature", "50", "--humidity", "99.9",
                             "--altitude", "4000", "--diameter", "12.7"}, 701},
        GoodCase{"ThousandOneRows", Base({"--end", "1000"}), 1001},
        GoodCase{"CommaAndEqualsForms", Base({"--step=2,5", "--end", "10"}), 5},
        GoodCase{"FahrenheitLimits", Base({"--lang", "en", "--temperature", "-4"}), 101},
        GoodCase{"SightHeightLimit", Base({"--sight-height", "100"}), 101},
        GoodCase{"SightHeightLimitEnglish", Base({"--lang", "en", "--sight-height", "40"}), 101}),
    [](const auto& info) { return info.param.name; });

// The report part of the output: every line that has a label and tabs also
// has its value after them.
class ReportValues : public ::testing::TestWithParam<GoodCase> {};

TEST_P(ReportValues, NoLabelWithoutItsValue) {
    const GoodCase& c = GetParam();
    const Result r = RunTable(c.args);
    ASSERT_EQ(r.status, 0) << r.err;
    // The column line starts alike in both languages and marks the end of the report part. Cutting
    // there keeps the tabbed table rows out of the count below.
    const std::size_t columns = r.out.find("m\tV\tE\t");
    ASSERT_NE(columns, std::string::npos) << r.out;
    int labelled = 0;
    for (const std::string& line : Lines(r.out.substr(0, columns), "\r\n")) {
        // A label may be followed by several tabs for alignment, so the value starts after the
        // last one.
        const std::size_t tab = line.find_last_of('\t');
        if (tab == std::string::npos) continue;
        ++labelled;
        const std::string value = line.substr(tab + 1);
        // A number, or the bare point that "###.##" makes of 0 (humidity 0 %).
        EXPECT_NE(value.find_first_of("0123456789."), std::string::npos) << "line '" << line << "'";
        // A number printed with hundreds of digits would pass the check above; the length stops
        // it.
        EXPECT_LT(value.size(), 40u) << "line '" << line << "'";
    }
    // A fixed count makes the test fail when a line loses its tab or disappears, which the loop
    // alone would skip over.
    EXPECT_EQ(labelled, 12);
}

// Values at both ends of the limits give the longest and the shortest numbers a report line has to
// carry, in German and in English.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReportValues,
    ::testing::Values(
        GoodCase{"Highest", {"--weight", "600", "--velocity", "2000", "--bc", "2", "--zero", "2000",
                             "--start", "300", "--end", "1000", "--temperature", "50", "--humidity", "99.9",
                             "--altitude", "4000", "--diameter", "100", "--sight-height", "100"}, 0},
        GoodCase{"HighestEnglish", {"--lang", "en", "--weight", "600", "--velocity", "2000", "--bc", "2",
                                    "--zero", "2000", "--start", "300", "--end", "301", "--step", "10",
                                    "--temperature", "122", "--diameter", "100", "--diameter-unit", "zoll",
                                    "--sight-height", "40"}, 0},
        GoodCase{"Lowest", {"--weight", "5", "--velocity", "100", "--bc", "0.02", "--zero", "10",
                            "--end", "10", "--temperature", "-20", "--humidity", "0"}, 0}),
    [](const auto& info) { return info.param.name; });

TEST(BallistoTable, JsonNeverWritesMinusZero) {
    // The height at the muzzle is minus the sight height: -0 for no sight.
    for (const char* lang : {"de", "en"}) {
        const Result r = RunTable(Base({"--format", "json", "--lang", lang, "--end", "10"}));
        ASSERT_EQ(r.status, 0) << r.err;
        // Base gives no sight height, so the height at the muzzle is the negative of 0, which as a
        // floating-point number keeps its sign unless it is removed.
        EXPECT_NE(r.out.find("\"heightOverSightInch\": [0, "), std::string::npos) << r.out;
        // Looks at each "-0" in the text. A point, an e or a digit behind it means a longer number
        // such as -0.5 or the exponent of 1e-05; anything else is a bare minus zero.
        for (std::size_t at = r.out.find("-0"); at != std::string::npos; at = r.out.find("-0", at + 1)) {
            // At the end of the text a blank stands in for the next character, so a -0 there
            // counts as bare and nothing past the end is read.
            const char next = at + 2 < r.out.size() ? r.out[at + 2] : ' ';
            EXPECT_TRUE(next == '.' || next == 'e' || (next >= '0' && next <= '9'))
                << "a bare -0 at " << at << ": " << r.out.substr(at > 20 ? at - 20 : 0, 40);
        }
    }
}

// Leaving the drag table is a warning and not an error. The table is still printed and the status
// stays 0, with the one line going to standard error so that redirected output is unchanged.
TEST(BallistoTable, OutsideTheDragTableWarnsOnStderr) {
    const Result r = RunTable(Base({"--velocity", "2000", "--temperature", "-20"}));
    EXPECT_EQ(r.status, 0);
    EXPECT_NE(r.err.find("G1"), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find('\n'), r.err.size() - 1);
    // 2000 m/s = 6561.6 ft/s, shown with 0.3048 m per foot.
    EXPECT_NE(r.out.find("\r\n0.00\t1999.98\t"), std::string::npos) << r.out;
}

// Help goes to standard output with status 0 and needs none of the options a table needs. The last
// check adds --help to a complete load, which must end with status 0 too.
TEST(BallistoTable, Help) {
    const Result r = RunTable({"--help"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "");
    for (const char* option : {"--weight", "--velocity", "--bc", "--sight-height", "--zero", "--start",
                               "--end", "--step", "--temperature", "--humidity", "--altitude",
                               "--diameter", "--diameter-unit", "--description", "--lang",
                               "--decimal-separator", "--format", "--model", "--pressure", "--wind",
                               "--wind-from", "--corrections"})
        EXPECT_NE(r.out.find(option), std::string::npos) << option;
    EXPECT_EQ(RunTable(Base({"--help"})).status, 0);
}

// The bytes FF and FE occur nowhere in valid UTF-8. Each becomes a replacement character of its
// own, and the text around them, umlaut included, is kept.
TEST(BallistoTable, OutputIsValidUtf8) {
    const Result r = RunTable(Base({"--description", "Jäger \xff\xfe Munition", "--end", "10"}));
    ASSERT_EQ(r.status, 0);
    EXPECT_EQ(r.out.find("Schuss - Tabelle für Jäger \xEF\xBF\xBD\xEF\xBF\xBD Munition\r\n"), 0u) << r.out;
}

// The plain table as it was printed before the models, wind and corrections
// existed (a 0 to 20 m run in steps of 10 m).
const char* const kPlainJson = R"json({
  "inputs": {
    "lang": "de",
    "description": "",
    "weightGrains": 150,
    "velocityMs": 800,
    "velocityFps": 2624.6400000000003,
    "ballisticCoefficient": 0.4,
    "sightHeightInch": 0,
    "zeroRangeM": 100,
    "rangeStartM": 0,
    "rangeEndM": 20,
    "rangeStepM": 10,
    "temperatureF": 59,
    "humidityPercent": 78,
    "elevationFt": 0,
    "diameter": 0,
    "diameterUnit": "mm",
    "muzzleEnergyJ": 3110.4199066874025
  },
  "results": {
    "departureAngleMoa": 2.9191640090209217,
    "maxHeightInch": 0.5166209183424424,
    "maxHeightRow": 2,
    "lowHeightInch": 0,
    "tableRowCount": 2,
    "rowsComputed": 3
  },
  "rows": {
    "rangeM": [0, 10, 20],
    "rangeFt": [0, 32.808, 65.616],
    "velocityFps": [2624.6400000000003, 2600.2980368258545, 2576.085657675937],
    "energyFtLb": [2294.2057492007107, 2251.8483171582125, 2210.1078982072595],
    "penetrationMm": null,
    "elevationMoa": [0, 0.27723062515874775, 0.5571444482014151],
    "heightOverSightInch": [0, 0.28892183485916734, 0.5166209183424424],
    "dropInch": [0, 0.03031794116736065, 0.12185863371061349],
    "departureLineCm": [0, 0.08064312900669973, 0.3241335395894187],
    "timeS": [0, 0.012555093504586879, 0.025209266301228085]
  }
}
)json";

// Options added to the example load. The test looks through them for "en" and "," to set up its
// own state in the same way.
struct PlainCase {
    const char* name;
    std::vector<std::string> args;
};

void PrintTo(const PlainCase& c, std::ostream* os) { *os << c.name; }

class PlainTable : public ::testing::TestWithParam<PlainCase> {};

// Without the new options every format prints what the Siacci table's own
// row texts and headings give, and saying --model siacci changes nothing.
TEST_P(PlainTable, IsPrintedAsBefore) {
    // The expected text comes from the engine's RowText and TableHeadings on a state built here,
    // and the program's output is compared with it in three formats.
    const std::vector<std::string>& args = GetParam().args;
    engine::State s;
    const bool english = std::find(args.begin(), args.end(), "en") != args.end();
    const bool comma = std::find(args.begin(), args.end(), ",") != args.end();
    // Has to run before the rows are printed, because RowText uses these factors for its units.
    engine::SetOutputFactors(s, english);
    s.IsEnglish = english;
    s.DecimalSeparator = comma ? ',' : '.';
    s.BulletWeightGrains = s.MainWeightGrains = 150;
    s.MuzzleVelocityMs = 853.4503779566;
    s.MuzzleVelocityFps = 853.4503779566 * 3.2808;
    s.BallisticCoefficient = 0.4;
    // The example passes --sight-height 3.81 in both languages. That is 3.81 inch in English, but
    // 3.81 cm, or 1.5 inch, in German.
    s.SightHeightInch = english ? 3.81 : 3.81 / 2.54;
    s.ZeroRangeM = 100;
    s.RangeEndM = 300;
    s.RangeStepM = 50;
    s.TemperatureF = 59;
    s.HumidityPercent = 78;
    s.BulletDiameter = 0.308f;
    s.DiameterUnit = "zoll";
    s.MuzzleEnergyJ = 1; // gives the penetration column
    ASSERT_EQ(engine::ComputeTrajectory(s).status, engine::TrajectoryStatus::Ok);

    // The second round names the default model. It must print what the first round prints, so both
    // are held against the same expected text.
    for (const bool sayModel : {false, true}) {
        std::vector<std::string> all = With(kExample, args);
        if (sayModel) all = With(all, {"--model", "siacci"});
        const Result tsv = RunTable(With(all, {"--format", "tsv"}));
        ASSERT_EQ(tsv.status, 0) << tsv.err;
        // The rows are counted by RowsComputed and not by the size of the state's arrays, which
        // can be longer than the table.
        std::string expected;
        for (int i = 0; i < s.Rows.RowsComputed; ++i) expected += engine::RowText(s, i) + "\n";
        EXPECT_EQ(tsv.out, expected);

        const Result csv = RunTable(With(all, {"--format", "csv"}));
        const auto lines = Lines(csv.out, "\r\n");
        ASSERT_EQ(lines.size(), 8u);
        std::string heading;
        for (const std::string& h : engine::TableHeadings(english)) heading += (heading.empty() ? "" : ",") + h;
        EXPECT_EQ(lines[0], heading);
        // Works on a copy, so the csv row gets its point while the state for the tsv text of the
        // next round keeps its comma.
        engine::State point = s;
        point.DecimalSeparator = '.';
        std::string row = engine::RowText(point, 3);
        std::replace(row.begin(), row.end(), '\t', ',');
        EXPECT_EQ(lines[4], row);

        const Result report = RunTable(With(all, {"--format", "report"}));
        // The 24 lines are 15 of report, an empty one, the column line and 7 rows. A model line
        // would raise the number, and the next two checks look for the word itself.
        EXPECT_EQ(Lines(report.out, "\r\n").size(), 24u);
        EXPECT_EQ(report.out.find("Modell"), std::string::npos);
        EXPECT_EQ(report.out.find("model"), std::string::npos);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, PlainTable,
                         ::testing::Values(PlainCase{"German", {}},
                                           PlainCase{"GermanComma", {"--decimal-separator", ","}},
                                           PlainCase{"English", {"--lang", "en"}}),
                         [](const auto& info) { return std::string(info.param.name); });

// The comparison covers each byte, full-length doubles and layout included. A key for wind,
// corrections or a model may therefore appear only when its option asks for it.
TEST(BallistoTable, PlainJsonIsPrintedAsBefore) {
    const std::vector<std::string> args = {"--weight", "150", "--velocity", "800", "--bc", "0.4",
                                           "--format", "json", "--end", "20", "--step", "10"};
    EXPECT_EQ(RunTable(args).out, kPlainJson);
    EXPECT_EQ(RunTable(With(args, {"--model", "siacci"})).out, kPlainJson);
}

// Splits a row at its tabs. The list starts with one empty cell, so n tabs give n + 1 cells, an
// empty line gives one and a trailing tab leaves an empty last cell.
std::vector<std::string> Cells(const std::string& line) {
    std::vector<std::string> cells(1);
    for (char c : line) {
        if (c == '\t') cells.emplace_back();
        else cells.back() += c;
    }
    return cells;
}

// Wind and corrections are tied to no model: the Siacci table and both point-mass models must show
// the same extra columns in all formats.
TEST(BallistoTable, WindAndCorrectionsAddColumnsToEveryModel) {
    for (const char* model : {"siacci", "g1", "g7"}) {
        SCOPED_TRACE(model);
        const auto args = With(kExample, {"--model", model, "--wind", "4", "--corrections", "mil"});
        const Result tsv = RunTable(With(args, {"--format", "tsv"}));
        ASSERT_EQ(tsv.status, 0) << tsv.err;
        const auto rows = Lines(tsv.out, "\n");
        ASSERT_EQ(rows.size(), 7u);
        const auto zero = Cells(rows[2]); // 100 m, the zeroing range
        // Eight plain columns, then drift at index 8 and the corrections in height and to the side
        // at 9 and 10.
        ASSERT_EQ(zero.size(), 11u);
        EXPECT_EQ(zero[0], "100.00");
        EXPECT_EQ(zero[8].front(), '-');  // wind from 3 o'clock: drift to the left
        EXPECT_EQ(zero[9], "0.00");       // nothing to correct in height at the zero
        EXPECT_NE(zero[10], "0.00");      // but the wind must be held off
        const Result csv = RunTable(With(args, {"--format", "csv"}));
        EXPECT_NE(csv.out.find(",Abdrift (cm),Höhenkorr. (mil),Seitenkorr. (mil)\r\n"), std::string::npos) << csv.out;
        const Result report = RunTable(args);
        EXPECT_NE(report.out.find("\tSek.\tAbdrift\tHöhenk.\tSeitenk.\r\n"), std::string::npos);
        // No --wind-from is given, so this also checks the default direction of 3 o'clock.
        EXPECT_NE(report.out.find("Wind : \t\t\t4.0 m/s von 3 Uhr\r\n"), std::string::npos) << report.out;
        const Result json = RunTable(With(args, {"--format", "json"}));
        EXPECT_NE(json.out.find(std::string("\"model\": \"") + model + "\""), std::string::npos);
        // The drift is 0 at the muzzle and negative from the next row on, because the wind from
        // the right pushes to the left.
        EXPECT_NE(json.out.find("\"driftInch\": [0, -"), std::string::npos) << json.out;
        EXPECT_NE(json.out.find("\"elevationCorrectionMil\": ["), std::string::npos);
    }
}

TEST(BallistoTable, CrosswindsFromThreeAndNineMirrorEachOther) {
    for (const char* model : {"siacci", "g7"}) {
        SCOPED_TRACE(model);
        // Runs the load with the wind from the given hour and returns the drift cell of the last
        // row. Row 6 is 300 m and cell 8 the drift; at() throws if the table is shorter than
        // expected.
        auto driftAt300 = [&](const char* clock) {
            const Result r = RunTable(With(kExample, {"--model", model, "--lang", "en", "--wind", "10",
                                                      "--wind-from", clock, "--format", "tsv"}));
            EXPECT_EQ(r.status, 0) << r.err;
            return Cells(Lines(r.out, "\n").at(6)).at(8);
        };
        const std::string right = driftAt300("3"), left = driftAt300("9");
        // Compared as text: the same digits, with a minus sign for the wind from the right.
        EXPECT_EQ(right, "-" + left);
        EXPECT_NE(left, "00.00");
        // A headwind has no part across the line of fire, and the cell must read plain 00.00
        // without a sign left over from rounding.
        EXPECT_EQ(driftAt300("12"), "00.00");
    }
    // 10 mph in English is 4.4704 m/s in German: the same drift, in inches and cm.
    const Result en = RunTable(With(kExample, {"--lang", "en", "--wind", "10", "--format", "json"}));
    const Result de = RunTable(With(kExample, {"--wind", "4.4704", "--format", "json"}));
    // Cuts the text at the drift array, since the inputs ahead of it differ between the two calls.
    // The first 80 characters cover its leading numbers.
    const auto drift = [](const std::string& j) { return j.substr(j.find("\"driftInch\"")); };
    EXPECT_EQ(drift(en.out).substr(0, 80), drift(de.out).substr(0, 80));
}

// The point-mass models print the air they compute with. The given 950 hPa must appear as typed
// and lower the density that follows from it; only the first decimals of the density are fixed.
TEST(BallistoTable, PointMassReportsItsAir) {
    const Result r = RunTable(With(kExample, {"--model", "g7", "--bc", "0.2", "--pressure", "950"}));
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("Modell : \t\t\tPunktmasse G7\r\nLuftdruck : \t\t950.0 hPa\r\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("Luftdichte : \t\t1.14"), std::string::npos) << r.out;
    // Without a pressure it follows from the altitude.
    const Result high = RunTable(With(kExample, {"--model", "g1", "--altitude", "1000", "--format", "json"}));
    // Without --pressure the 1000 m of altitude alone decide, and only the leading digits are
    // compared.
    EXPECT_NE(high.out.find("\"pressureHpa\": 886.99"), std::string::npos) << high.out;
}

TEST(BallistoTable, PointMassEndsTheRowsWithALineOnStderr) {
    // Up to 300 m the rows end 100 m below the line of sight.
    const Result r = RunTable({"--weight", "150", "--velocity", "100", "--bc", "0.01", "--model", "g1",
                               "--zero", "10", "--end", "300", "--step", "10", "--format", "tsv"});
    EXPECT_EQ(r.status, 0);
    // A full table from 0 to 300 m in steps of 10 would have 31 rows. Fewer rows are a valid
    // result with status 0, explained by one line on standard error.
    EXPECT_LT(Lines(r.out, "\n").size(), 31u);
    EXPECT_NE(r.err.find("100 m"), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find('\n'), r.err.size() - 1);
    // A zero the bullet cannot reach is an error.
    const Result z = RunTable({"--weight", "150", "--velocity", "100", "--bc", "0.01", "--model", "g1", "--zero", "2000"});
    // Status 1 and not 2: each argument is within its limits, but the computation finds no
    // trajectory that reaches the zero range. No part of a table is printed.
    EXPECT_EQ(z.status, 1);
    EXPECT_EQ(z.out, "");
    EXPECT_NE(z.err, "");
}

// Lines of the report that carry a unit: the calibre in the unit it was
// given in, the wind in m/s or mph as typed.
struct ReportLineCase {
    const char* name;
    std::vector<std::string> args;
    // The whole line, without its line ending.
    const char* line;
};

void PrintTo(const ReportLineCase& c, std::ostream* os) { *os << c.name; }

class ReportLine : public ::testing::TestWithParam<ReportLineCase> {};

// The line is looked for between two CR LF, so extra text before or after it, such as a second
// unit, makes the test fail.
TEST_P(ReportLine, CarriesTheUnitOfItsValue) {
    const Result r = RunTable(GetParam().args);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find(std::string("\r\n") + GetParam().line + "\r\n"), std::string::npos) << r.out;
}

// The calibre without a unit option is in mm in German and in inches in English, and
// --diameter-unit overrides both. For the wind, 10 mph are 4.4704 m/s inside, so a missed
// conversion shows up as 4.5 and a doubled one as 22.4.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReportLine,
    ::testing::Values(
        ReportLineCase{"CalibreMm", Base({"--diameter", "7.82"}), "Geschosskaliber : \t\t7.82 mm"},
        ReportLineCase{"CalibreZoll", Base({"--diameter", "0.308", "--diameter-unit", "zoll"}),
                       "Geschosskaliber : \t\t0.308''"},
        ReportLineCase{"CalibreInchEnglish", Base({"--lang", "en", "--diameter", "0.308"}),
                       "bullet diameter : \t\t0.308''"},
        ReportLineCase{"CalibreMmEnglish", Base({"--lang", "en", "--diameter", "7.82", "--diameter-unit", "mm"}),
                       "bullet diameter : \t\t7.82 mm"},
        ReportLineCase{"WindMetresPerSecond", Base({"--wind", "4.5", "--wind-from", "9"}),
                       "Wind : \t\t\t4.5 m/s von 9 Uhr"},
        // Typed in mph, kept in m/s, shown in mph again: 10, not 4.47 or 22.37.
        ReportLineCase{"WindMph", Base({"--lang", "en", "--wind", "10"}), "wind : \t\t\t10.0 mph from 3 o'clock"},
        ReportLineCase{"WindMphHalfPast", Base({"--lang", "en", "--wind", "12.5", "--wind-from", "4.5"}),
                       "wind : \t\t\t12.5 mph from 4.5 o'clock"}),
    [](const auto& info) { return std::string(info.param.name); });

// The penetration column: one calibre in either unit gives the same cells,
// and every model gives the muzzle the penetration of the muzzle energy in
// joules (the point-mass rows keep their energy in ft-lb).
TEST(BallistoTable, PenetrationIsTheSameForEveryUnitAndModel) {
    const std::vector<std::string> load = {"--weight", "150", "--velocity", "853.4503779566", "--bc", "0.4",
                                           "--end", "300", "--step", "50", "--format", "tsv"};
    // Returns the penetration cell, index 3, of all rows for one model and one way of giving the
    // calibre.
    auto penetration = [&](const std::string& model, const std::vector<std::string>& diameter) {
        const Result r = RunTable(With(With(load, {"--model", model}), diameter));
        EXPECT_EQ(r.status, 0) << r.err;
        std::vector<std::string> cells;
        for (const std::string& row : Lines(r.out, "\n")) cells.push_back(Cells(row).at(3));
        return cells;
    };
    // 7.8232 mm are 0.308 * 25.4, so both spellings of the calibre below describe the same bullet.
    const std::vector<std::string> siacci = penetration("siacci", {"--diameter", "7.8232"});
    ASSERT_EQ(siacci.size(), 7u);
    EXPECT_EQ(siacci[0], "12.10");
    for (const std::string model : {"siacci", "g1", "g7"}) {
        SCOPED_TRACE(model);
        const std::vector<std::string> mm = penetration(model, {"--diameter", "7.8232"});
        EXPECT_EQ(penetration(model, {"--diameter", "0.308", "--diameter-unit", "zoll"}), mm);
        ASSERT_EQ(mm.size(), 7u);
        // Only the muzzle row is compared between models, since their velocities part from the
        // second row on.
        EXPECT_EQ(mm[0], siacci[0]);
    }
}

// The JSON text: control characters escaped, only valid UTF-8, and every
// row array exactly as long as the rows computed.
TEST(BallistoTable, JsonEscapesEveryControlCharacter) {
    // The literal is split after each hex escape because \x takes all hex digits that follow:
    // "\x1fb" would be read as one larger number.
    const Result r = RunTable(Base({"--format", "json", "--description", "a\x1f" "b\x01" "c\x7f" "d"}));
    ASSERT_EQ(r.status, 0);
    // JSON asks for escapes below 0x20 only, so 0x7f passes through as it is.
    EXPECT_NE(r.out.find("\"description\": \"a\\u001fb\\u0001c\x7f" "d\""), std::string::npos) << r.out;
}

// A description as bytes and the bytes that must come out in the first report line.
struct Utf8Case {
    const char* name;
    const char* in;
    const char* out;
};

void PrintTo(const Utf8Case& c, std::ostream* os) { *os << c.name; }

class Utf8 : public ::testing::TestWithParam<Utf8Case> {};

TEST_P(Utf8, OnlyValidSequencesPass) {
    const Result r = RunTable(Base({"--description", GetParam().in, "--end", "10"}));
    ASSERT_EQ(r.status, 0);
    // Compares the first line up to its CR LF, with the fixed heading in front of the expected
    // text.
    EXPECT_EQ(r.out.substr(0, r.out.find("\r\n")), std::string("Schuss - Tabelle für ") + GetParam().out);
}

// A macro, because adjacent string literals are joined by the compiler. Kept as a literal of its
// own, its last hex escape cannot swallow a letter that follows.
#define FFFD "\xEF\xBF\xBD"
// The cases sit on both sides of each border: U+D7FF and U+E000 pass while the surrogates between
// them do not, and U+10FFFF passes while the next value does not. One replacement is written per
// refused byte, so a three-byte surrogate becomes three and a sequence cut after two bytes becomes
// two.
INSTANTIATE_TEST_SUITE_P(
    Cases, Utf8,
    ::testing::Values(
        Utf8Case{"LastBeforeSurrogates", "a\xED\x9F\xBF" "b", "a\xED\x9F\xBF" "b"},      // U+D7FF
        Utf8Case{"FirstSurrogate", "a\xED\xA0\x80" "b", "a" FFFD FFFD FFFD "b"},          // U+D800
        Utf8Case{"LastSurrogate", "a\xED\xBF\xBF" "b", "a" FFFD FFFD FFFD "b"},           // U+DFFF
        Utf8Case{"FirstAfterSurrogates", "a\xEE\x80\x80" "b", "a\xEE\x80\x80" "b"},       // U+E000
        Utf8Case{"Highest", "\xF4\x8F\xBF\xBF", "\xF4\x8F\xBF\xBF"},                      // U+10FFFF
        Utf8Case{"AboveHighest", "\xF4\x90\x80\x80", FFFD FFFD FFFD FFFD},                // U+110000
        Utf8Case{"Overlong", "\xC0\xAF", FFFD FFFD},
        Utf8Case{"Cut", "a\xE2\x82", "a" FFFD FFFD}),
    [](const auto& info) { return std::string(info.param.name); });
#undef FFFD

// The number of elements of each array of the "rows" object.
std::vector<std::pair<std::string, std::size_t>> RowArrays(const std::string& json) {
    std::vector<std::pair<std::string, std::size_t>> arrays;
    // The text must contain the rows object; otherwise substr throws for a position past the end.
    const std::size_t rows = json.find("\"rows\": {");
    for (const std::string& line : Lines(json.substr(rows), "\n")) {
        const std::size_t open = line.find('['), close = line.find(']');
        // Relies on an array being written on a single line. Lines without both brackets are
        // skipped, and so is a column that is null as a whole.
        if (open == std::string::npos || close == std::string::npos) continue;
        const std::string inside = line.substr(open + 1, close - open - 1);
        // Counts one more than the commas, and 0 for nothing between the brackets: "0, 10, 20"
        // gives 3.
        std::size_t n = inside.empty() ? 0 : 1;
        for (char c : inside) n += c == ',';
        arrays.emplace_back(line.substr(0, open), n);
    }
    return arrays;
}

// A reader of the JSON pairs the arrays by index, so none may be longer or shorter than
// rowsComputed.
TEST(BallistoTable, JsonArraysHaveOneElementPerRow) {
    struct Case {
        std::vector<std::string> args;
        // 0 means that the number is not fixed by the case, as for the table that ends early.
        std::size_t rows;
    };
    // 50.25 m steps to 100 m: two rows, but three elements of the state's
    // arrays (they are sized by the range counted in metres); a point-mass
    // table that ends early; one with the extra columns.
    const std::vector<Case> cases = {
        {Base({"--end", "100", "--step", "50.25"}), 2},
        {{"--weight", "150", "--velocity", "100", "--bc", "0.01", "--model", "g1", "--zero", "10", "--end", "1000",
          "--step", "50"}, 0},
        {Base({"--model", "g7", "--end", "100", "--step", "50.25", "--wind", "3", "--corrections", "moa"}), 2},
    };
    for (const Case& c : cases) {
        const Result r = RunTable(With(c.args, {"--format", "json"}));
        ASSERT_EQ(r.status, 0) << r.err;
        const std::size_t at = r.out.find("\"rowsComputed\": ");
        ASSERT_NE(at, std::string::npos);
        // 16 is the length of the key with its quotes, colon and blank. std::stoul stops at the
        // first character that is not a digit.
        const std::size_t rows = std::stoul(r.out.substr(at + 16));
        if (c.rows > 0) {
            EXPECT_EQ(rows, c.rows);
        }
        EXPECT_GE(rows, 2u);
        const auto arrays = RowArrays(r.out);
        // A plain table has ten row entries. Penetration is null without a calibre and is not
        // counted, which leaves nine; wind and corrections add more.
        EXPECT_GE(arrays.size(), 9u);
        for (const auto& [name, n] : arrays) EXPECT_EQ(n, rows) << name << r.out;
    }
}

// One limit per value: the command line, the wind window's check on leaving
// a field and the parameters dialog (its field rule, then the engine) take
// and refuse the same entries.
struct LimitCase {
    const char* name;
    const char* option;
    bool english;
    double entry;
    bool taken;
};

void PrintTo(const LimitCase& c, std::ostream* os) { *os << c.name; }

class OneLimit : public ::testing::TestWithParam<LimitCase> {};

// Puts one value through three entrances and compares the answers with the same expectation. A
// limit changed in only one of them fails here.
TEST_P(OneLimit, InEveryWindowAndTheCommandLine) {
    const LimitCase& c = GetParam();
    const bool humidity = std::string(c.option) == "--humidity";
    char text[32];
    // 17 significant digits bring the same double back when the program reads the text, so a value
    // next to a limit is not rounded across it. The longest such text fits the buffer.
    std::snprintf(text, sizeof text, "%.17g", c.entry);
    std::vector<std::string> args = Base({c.option, text});
    if (c.english) args = With(args, {"--lang", "en"});
    EXPECT_EQ(RunTable(args).status, c.taken ? 0 : 2) << "ballisto-table";

    engine::WindInputs wind;
    wind.english = c.english;
    // The check returns something only when it refuses the entry, so the negation means taken.
    EXPECT_EQ(!engine::CheckWindField(wind, humidity ? engine::WindField::Humidity : engine::WindField::SightHeight,
                                      c.entry),
              c.taken)
        << "wind window";

    // Stays false when the field rule refuses the entry. The engine is then not asked at all.
    bool dialog = false;
    if (humidity) {
        dialog = engine::HumidityFromEntry(c.entry).has_value();
    } else if (const auto inch = engine::SightHeightInchFromEntry(c.entry, c.english)) {
        // An ordinary load in all other values, so that the sight height is the one thing the
        // engine could refuse.
        engine::State s;
        s.IsEnglish = c.english;
        s.MuzzleVelocityFps = 2800;
        s.BallisticCoefficient = 0.4;
        s.BulletWeightGrains = 150;
        s.ZeroRangeM = 100;
        s.RangeEndM = 100;
        s.RangeStepM = 1;
        s.TemperatureF = 59;
        s.HumidityPercent = 78;
        s.SightHeightInch = *inch;
        dialog = engine::ComputeTrajectory(s).status == engine::TrajectoryStatus::Ok;
    }
    EXPECT_EQ(dialog, c.taken) << "parameters dialog";
}

// For humidity 0 is taken and 100 is not, so the upper side is tried at 99.95 and 99.99. The sight
// height takes both its ends, 100 cm or 40 inch, and is refused just beyond them.
INSTANTIATE_TEST_SUITE_P(
    Cases, OneLimit,
    ::testing::Values(LimitCase{"HumidityZero", "--humidity", false, 0, true},
                      LimitCase{"HumidityBelowZero", "--humidity", false, -0.1, false},
                      LimitCase{"HumidityJustBelowHundred", "--humidity", false, 99.95, true},
                      LimitCase{"HumidityHundred", "--humidity", false, 100, false},
                      LimitCase{"HumidityJustBelowHundredEnglish", "--humidity", true, 99.99, true},
                      LimitCase{"SightZero", "--sight-height", false, 0, true},
                      LimitCase{"SightBelowZero", "--sight-height", false, -0.5, false},
                      LimitCase{"SightHundredCm", "--sight-height", false, 100, true},
                      LimitCase{"SightAboveHundredCm", "--sight-height", false, 100.5, false},
                      LimitCase{"SightFortyInch", "--sight-height", true, 40, true},
                      LimitCase{"SightAboveFortyInch", "--sight-height", true, 40.01, false}),
    [](const auto& info) { return std::string(info.param.name); });

// --- the load's spread: hit column, truing, velocity strings ---------------

// Outputs of the program as it was before the hit column, truing and
// velocity strings came: every one must stay as it was, byte for byte.
TEST(BallistoTable, OutputsWithoutTheNewOptionsAreAsBefore) {
    // The expected outputs lie beside a list that names, per line, an output file and the
    // arguments that made it.
    const std::filesystem::path dir = std::filesystem::path(BALLISTO_FIXTURES) / "table_outputs";
    std::istringstream cases(ReadFile(dir / "cases.txt"));
    std::string line;
    int count = 0;
    while (std::getline(cases, line)) {
        // The first word is the file and the rest are arguments. Splitting at blanks means that an
        // argument in the list cannot contain one.
        std::istringstream words(line);
        std::string file, word;
        words >> file;
        std::vector<std::string> args;
        while (words >> word) args.push_back(word);
        // Adds the line of the list to a failure message; otherwise the cases could not be told
        // apart inside the loop.
        SCOPED_TRACE(line);
        const Result r = RunTable(args);
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.out, ReadFile(dir / file));
        ++count;
    }
    // An unreadable or shortened list would run fewer cases, or none, and pass. The number has to
    // be raised when a case is added.
    EXPECT_EQ(count, 24);
}

// The numbers of one array of the JSON rows ("null" as NaN).
std::vector<double> JsonRow(const std::string& j, const std::string& name) {
    std::vector<double> values;
    // The bracket is part of the search, so a key whose value is null as a whole gives an empty
    // list, just like a missing key.
    const std::size_t at = j.find("\"" + name + "\": [");
    if (at == std::string::npos) return values;
    std::size_t pos = j.find('[', at) + 1;
    const std::size_t end = j.find(']', pos);
    while (pos < end) {
        // Behind the last number the next comma lies beyond the closing bracket or does not exist.
        // Taking the smaller position ends the item at the bracket, and the step past it ends the
        // loop.
        const std::size_t comma = std::min(j.find(',', pos), end);
        const std::string item = j.substr(pos, comma - pos);
        values.push_back(item.find("null") != std::string::npos ? std::nan("") : std::stod(item));
        pos = comma + 1;
    }
    return values;
}

// Returns NaN for a missing key, which fails any EXPECT_NEAR it is put into. A value of null makes
// std::stod throw instead. The 4 again counts the two quotes, the colon and the blank.
double JsonValue(const std::string& j, const std::string& name) {
    const std::size_t at = j.find("\"" + name + "\": ");
    if (at == std::string::npos) return std::nan("");
    return std::stod(j.substr(at + name.size() + 4));
}

// Starts at 100 m, so the table has ten rows and row i is (i + 1) * 100 m: index 7 is 800 m. Tests
// that leave out --start have 800 m at index 8.
const std::vector<std::string> kLongRange = {"--weight", "168", "--velocity", "800", "--bc", ".45", "--model", "g1",
                                              "--sight-height", "4", "--start", "100", "--end", "1000",
                                              "--step", "100", "--wind", "3"};
// The target is in cm. The spreads are 10 m/s of velocity, 3 % of coefficient, 1 m/s of wind, 10 m
// of range, and the rifle's own 0.5 MOA.
const std::vector<std::string> kSpread = {"--target", "50x50", "--sd-velocity", "10", "--sd-bc", "3",
                                          "--sd-wind", "1", "--sd-range", "10", "--precision-moa", "0.5"};

// The hit column comes last in the printed formats. The JSON holds the unrounded figure and the
// parts it is made from, and serves as the reference for the tsv cells.
TEST(BallistoTable, HitColumnInEveryFormat) {
    const Result report = RunTable(With(With(kLongRange, kSpread), {"--corrections", "moa"}));
    ASSERT_EQ(report.status, 0) << report.err;
    EXPECT_NE(report.out.find("Ziel : \t\t\t50.0 x 50.0 cm\r\n"), std::string::npos) << report.out;
    EXPECT_NE(report.out.find("\tHöhenk.\tSeitenk.\tTreffer\r\n"), std::string::npos) << report.out;

    const Result tsv = RunTable(With(With(kLongRange, kSpread), {"--format", "tsv", "--decimal-separator", ","}));
    const Result json = RunTable(With(With(kLongRange, kSpread), {"--format", "json"}));
    ASSERT_EQ(tsv.status, 0) << tsv.err;
    const std::vector<double> hit = JsonRow(json.out, "hitPercent");
    const auto lines = Lines(tsv.out, "\n");
    ASSERT_EQ(lines.size(), 10u);
    ASSERT_EQ(hit.size(), 10u);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // The last cell is the JSON's figure with one decimal.
        std::string cell = lines[i].substr(lines[i].rfind('\t') + 1);
        // Turns the German comma into the point that std::stod expects here.
        std::replace(cell.begin(), cell.end(), ',', '.');
        // One decimal is off by half a unit at most, 0.05; the small addition covers a value that
        // lies right on that edge.
        EXPECT_NEAR(std::stod(cell), hit[i], 0.05 + 1e-9) << lines[i];
    }
    EXPECT_GT(hit[0], hit[9]); // farther is harder
    EXPECT_GT(hit[9], 0);
    EXPECT_LT(hit[7], 60);
    // Each source's part is there, and the rifle's own spread is 0.5 MOA.
    const std::vector<double> own = JsonRow(json.out, "sdPrecisionInch");
    ASSERT_EQ(own.size(), 10u);
    // The range goes to inches, 800 * 3.2808 * 12 = 31495.68, and times the tangent of 0.5 MOA
    // this is about 4.58 inch.
    EXPECT_NEAR(own[7], 800 * 3.2808 * 12 * std::tan(0.5 / 60 * 3.14159265358979 / 180), 1e-9);
    // Each named part must be above 0 at 800 m, which shows that every spread option reaches its
    // own column and is not dropped on the way.
    for (const char* name : {"sdHeightInch", "sdDriftInch", "sdHeightVelocityInch", "sdDriftWindInch",
                             "sdHeightBcInch", "sdHeightRangeInch"})
        EXPECT_GT(JsonRow(json.out, name).at(7), 0) << name;
    EXPECT_DOUBLE_EQ(JsonValue(json.out, "sdRangeM"), 10);

    const Result csv = RunTable(With(With(kLongRange, kSpread), {"--format", "csv", "--lang", "en",
                                                                 "--target", "20x20"}));
    ASSERT_EQ(csv.status, 0) << csv.err;
    EXPECT_NE(Lines(csv.out, "\r\n")[0].find(",Hit (%)"), std::string::npos) << csv.out;
}

// Without any spread the shots have no deviation, so even a target of 1 x 1 cm is hit 100 % of the
// time. A target without area has the probability 0 whatever the spread; both ends must be exact
// and not merely close.
TEST(BallistoTable, NoSpreadHitsEveryTimeAndAZeroTargetNever) {
    const Result all = RunTable(With(kLongRange, {"--target", "1x1", "--format", "json"}));
    ASSERT_EQ(all.status, 0) << all.err;
    for (double h : JsonRow(all.out, "hitPercent")) EXPECT_EQ(h, 100);
    const Result none = RunTable(With(With(kLongRange, kSpread), {"--target", "0x0", "--format", "json"}));
    ASSERT_EQ(none.status, 0) << none.err;
    const std::vector<double> zero = JsonRow(none.out, "hitPercent");
    ASSERT_EQ(zero.size(), 10u);
    for (double h : zero) EXPECT_EQ(h, 0);
}

// Turns a computed value into text for the command line. With 17 significant digits the program
// reads back the same double, so no rounding enters between two runs.
std::string Digits(double x) {
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.17g", x);
    return buf;
}

TEST(BallistoTable, EnglishTargetAndWindSpreadAreInchAndMph) {
    // 20 x 20 inch is 50.8 x 50.8 cm; 2.2369362920544 mph is 1 m/s. The
    // mean wind and the sight the same in both: 5 m/s, 11.184681460272 mph;
    // 4 inch, 10.16 cm.
    const Result de = RunTable(With(kLongRange, {"--target", "50.8x50.8", "--sd-wind", "1", "--wind", "5",
                                                 "--sight-height", "10.16", "--format", "json"}));
    // The sight height is not repeated: the 4 from the long-range load is read as inches here,
    // which equals the 10.16 cm of the German call.
    const Result en = RunTable(With(kLongRange, {"--lang", "en", "--target", "20x20", "--sd-wind", "2.2369362920544",
                                                 "--wind", "11.184681460272", "--format", "json"}));
    ASSERT_EQ(de.status, 0) << de.err;
    ASSERT_EQ(en.status, 0) << en.err;
    EXPECT_NEAR(JsonValue(en.out, "targetWidthInch"), 20, 1e-12);
    EXPECT_NEAR(JsonValue(de.out, "targetWidthInch"), 20, 1e-12);
    EXPECT_NEAR(JsonValue(en.out, "sdWindMs"), 1, 1e-12);
    const std::vector<double> a = JsonRow(de.out, "hitPercent"), b = JsonRow(en.out, "hitPercent");
    ASSERT_EQ(a.size(), 10u);
    ASSERT_EQ(b.size(), 10u);
    for (std::size_t i = 0; i < a.size(); ++i) EXPECT_NEAR(a[i], b[i], 1e-9);
    // If the last row were 100 % too, the comparison above would only have matched hundreds with
    // hundreds.
    EXPECT_LT(a.back(), 100);
}

// Takes the options whose unit depends on --velocity-unit or --range-unit and compares them with
// the same quantity in metric units.
TEST(BallistoTable, SpreadAndTruingFollowTheRangeAndVelocityUnits) {
    // 2624.64 ft/s is 800 m/s and 32.808 ft/s is 10 m/s with the table's
    // own 3.2808 feet per metre: the same hit column.
    const Result ms = RunTable(With(With(kLongRange, kSpread), {"--format", "json"}));
    const Result fps = RunTable(With(With(kLongRange, kSpread), {"--velocity-unit", "ft/s", "--velocity", "2624.64",
                                                                 "--sd-velocity", "32.808", "--format", "json"}));
    ASSERT_EQ(fps.status, 0) << fps.err;
    const std::vector<double> a = JsonRow(ms.out, "hitPercent"), b = JsonRow(fps.out, "hitPercent");
    ASSERT_EQ(b.size(), a.size());
    for (std::size_t i = 0; i < a.size(); ++i) EXPECT_NEAR(a[i], b[i], 1e-9);
    EXPECT_NEAR(JsonValue(fps.out, "sdVelocityMs"), 10, 1e-12);

    // Yards: the range error and the truing range are yards too.
    const std::vector<std::string> yd = {"--weight", "168", "--bc", ".45", "--model", "g1", "--sight-height", "4",
                                         "--range-unit", "yd", "--end", "1000", "--step", "100",
                                         "--corrections", "moa", "--format", "json"};
    const Result table = RunTable(With(yd, {"--velocity", "800", "--target", "50x50", "--sd-range", "10"}));
    ASSERT_EQ(table.status, 0) << table.err;
    // 10 yd are 9.144 m; the JSON keeps the range spread in metres whatever unit it was typed in.
    EXPECT_NEAR(JsonValue(table.out, "sdRangeM"), 9.144, 1e-12);
    // The table starts at 0 and steps by 100 yd, so index 8 is 800 yd.
    const double at800yd = JsonRow(table.out, "elevationCorrectionMoa").at(8);
    // The correction belongs to a load of 800 m/s, but the call claims 830. Truing has to find its
    // way back to 800, and the range in the pair must be read as 800 yd, which is 731.52 m.
    const Result trued = RunTable(With(yd, {"--velocity", "830", "--true-at", "800:" + Digits(at800yd)}));
    ASSERT_EQ(trued.status, 0) << trued.err;
    EXPECT_NEAR(JsonValue(trued.out, "truedVelocityMs"), 800, 0.1);
    EXPECT_NEAR(JsonValue(trued.out, "trueAtRangeM"), 731.52, 1e-9);
    // The same truing with the velocity in ft/s: 2723 ft/s are about 830 m/s. The report line has
    // to repeat the given velocity and the range in the units they were typed in.
    const Result report = RunTable({"--weight", "168", "--bc", ".45", "--model", "g1", "--range-unit", "yd",
                                    "--velocity-unit", "ft/s", "--velocity", "2723", "--end", "1000", "--step", "100",
                                    "--corrections", "moa", "--true-at", "800:" + Digits(at800yd)});
    ASSERT_EQ(report.status, 0) << report.err;
    EXPECT_NE(report.out.find(" ft/s (gegeben 2723.00 ft/s; "), std::string::npos) << report.out;
    EXPECT_NE(report.out.find(" MOA bei 800 yd)\r\n"), std::string::npos) << report.out;
}

struct TrueCase {
    const char* name;
    // Together with "believed" this sets up the round trip: one run makes the correction, the
    // other starts from a different value and must recover the first.
    std::vector<std::string> table;     // the load the correction is observed with
    std::vector<std::string> believed;  // what the shooter gives
    // Picks the quantity to be trued. Left empty, the program trues the velocity.
    std::vector<std::string> truing;
    const char* corrections;
    const char* correctionRow;
    const char* result;
    double expected;
    double tolerance;
};

class TrueRoundTrips : public ::testing::TestWithParam<TrueCase> {};

// The first run plays the real rifle and yields a correction at 800 m. The second gets the
// believed load and that correction, and must report the value the first run was made with.
TEST_P(TrueRoundTrips, GiveBackTheTablesValue) {
    const TrueCase& c = GetParam();
    const std::vector<std::string> base = {"--weight", "168", "--bc", ".45", "--model", "g1", "--sight-height", "4",
                                           "--end", "1000", "--step", "100", "--corrections", c.corrections,
                                           "--format", "json"};
    const Result table = RunTable(With(base, c.table));
    ASSERT_EQ(table.status, 0) << table.err;
    const double correction = JsonRow(table.out, c.correctionRow).at(8); // 800 m
    // The correction is passed at full length. Rounded to the two decimals of a report it would
    // point to a slightly different velocity.
    const Result trued = RunTable(With(With(With(base, c.believed), c.truing), {"--true-at", "800:" + Digits(correction)}));
    ASSERT_EQ(trued.status, 0) << trued.err;
    EXPECT_NEAR(JsonValue(trued.out, c.result), c.expected, c.tolerance) << trued.out;
    // The table is the trued one: its correction at 800 m is the one observed.
    EXPECT_NEAR(JsonRow(trued.out, c.correctionRow).at(8), correction, 0.01);
}

// The believed velocity lies once above and once below the real one, so the search has to work in
// both directions. The last case keeps the velocity right and gives a coefficient of 0.5 in place
// of 0.45.
INSTANTIATE_TEST_SUITE_P(
    BallistoTable, TrueRoundTrips,
    ::testing::Values(
        TrueCase{"velocityMoa", {"--velocity", "800"}, {"--velocity", "830"}, {}, "moa", "elevationCorrectionMoa",
                 "truedVelocityMs", 800, 0.1},
        TrueCase{"velocityMil", {"--velocity", "800"}, {"--velocity", "770"}, {"--true", "velocity"}, "mil",
                 "elevationCorrectionMil", "truedVelocityMs", 800, 0.1},
        TrueCase{"coefficient", {"--velocity", "800"}, {"--velocity", "800", "--bc", ".5"}, {"--true", "bc"}, "moa",
                 "elevationCorrectionMoa", "truedBallisticCoefficient", 0.45, 0.001}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(BallistoTable, TruingReportLineAndNoSolution) {
    const std::vector<std::string> base = {"--weight", "168", "--velocity", "830", "--bc", ".45", "--model", "g1",
                                           "--end", "1000", "--step", "100", "--corrections", "moa"};
    const Result r = RunTable(With(base, {"--true-at", "800:32.13", "--lang", "en"}));
    ASSERT_EQ(r.status, 0) << r.err;
    // Only the leading 8 of the trued velocity is fixed; the given values behind it are compared
    // in full.
    EXPECT_NE(r.out.find("trued velocity : \t8"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find(" (given 830.00 m/s; 32.13 MOA at 800 m)\r\n"), std::string::npos) << r.out;
    // 1 MOA is far too little for 800 m, so no velocity in the range searched fits. That range is
    // 30 % to either side of the given 830 m/s: 581.0 and 1079.0. The run ends with status 2 and
    // prints no table.
    const Result none = RunTable(With(base, {"--true-at", "800:1"}));
    EXPECT_EQ(none.status, 2);
    EXPECT_EQ(none.out, "");
    EXPECT_EQ(none.err, "ballisto-table: --true-at: no muzzle velocity from 581.0 to 1079.0 m/s gives 1.0 MOA "
                        "at 800 m\n");
}

// The velocity comes from a file of measured shots instead of --velocity. The six shots sum to
// 4870, so the mean is 811.67; their squared deviations sum to 3738 / 36 and are divided by 5.
TEST(BallistoTable, VelocityStringGivesVelocityAndItsSpread) {
    const auto path = std::filesystem::temp_directory_path() / ("bt_string_" + std::to_string(::getpid()) + ".csv");
    {
        // The inner block closes the stream, so the file is complete before the program reads it.
        // It mixes a heading, a comment line, CR LF, and commas with blanks and semicolons as
        // separators.
        std::ofstream out(path, std::ios::binary);
        out << "Shot;Velocity (m/s)\r\n# session 1\r\n812.5, 808.0; 815.5\r\n810\r\n806.0;818.0\r\n";
    }
    const std::vector<std::string> base = {"--weight", "168", "--bc", ".45", "--velocity-string", path.string()};
    const Result json = RunTable(With(base, {"--format", "json"}));
    const Result report = RunTable(base);
    // The same mean given directly, at full length, for the comparison of the rows further down.
    const Result direct = RunTable({"--weight", "168", "--bc", ".45", "--velocity", Digits(4870.0 / 6), "--format", "json"});
    // Removed before the first ASSERT, which could leave the test and the file behind.
    std::filesystem::remove(path);
    ASSERT_EQ(json.status, 0) << json.err;
    EXPECT_DOUBLE_EQ(JsonValue(json.out, "stringCount"), 6);
    EXPECT_NEAR(JsonValue(json.out, "stringMean"), 4870.0 / 6, 1e-9);
    EXPECT_NEAR(JsonValue(json.out, "stringSd"), std::sqrt(3738.0 / 36 / 5), 1e-9);
    EXPECT_DOUBLE_EQ(JsonValue(json.out, "stringEs"), 12);
    EXPECT_DOUBLE_EQ(JsonValue(json.out, "stringLowest"), 806);
    EXPECT_DOUBLE_EQ(JsonValue(json.out, "stringHighest"), 818);
    EXPECT_NEAR(JsonValue(json.out, "velocityMs"), 4870.0 / 6, 1e-9);
    // Exact equality: a velocity taken from the string must go through the same computation as one
    // that was typed.
    EXPECT_EQ(JsonRow(json.out, "velocityFps"), JsonRow(direct.out, "velocityFps"));
    EXPECT_NE(report.out.find("Reihe : \t\t\tn = 6, Mittel 811.67 m/s, SD 4.56, ES 12.00, kleinste 806.00, "
                              "größte 818.00\r\n"),
              std::string::npos)
        << report.out;
}

// One faulty call. A null fileText means that no velocity string is written or passed, so the case
// gives its own velocity or path.
struct SpreadError {
    const char* name;
    std::vector<std::string> args;
    const char* fileText; // written to the velocity-string file when not null
    const char* expected; // part of the one line on stderr
};

class SpreadErrors : public ::testing::TestWithParam<SpreadError> {};

TEST_P(SpreadErrors, OneLineAndExitTwo) {
    const SpreadError& c = GetParam();
    const auto path = std::filesystem::temp_directory_path() / ("bt_bad_" + std::to_string(::getpid()) + ".txt");
    std::vector<std::string> args = {"--weight", "168", "--bc", ".45"};
    // The option is put ahead of the case's own arguments, and only together with its file.
    if (c.fileText) {
        std::ofstream(path, std::ios::binary) << c.fileText;
        args.insert(args.end(), {"--velocity-string", path.string()});
    }
    const Result r = RunTable(With(args, c.args));
    // Removing a file that was not written does no harm, so this needs no condition.
    std::filesystem::remove(path);
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err.find(c.expected), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << r.err;
}

INSTANTIATE_TEST_SUITE_P(
    BallistoTable, SpreadErrors,
    ::testing::Values(
        SpreadError{"targetNeedsPointMass", {"--velocity", "800", "--target", "30x30"}, nullptr,
                    "--target: only with a point-mass model (--model g1, g7 or custom)"},
        SpreadError{"sdNeedsTarget", {"--velocity", "800", "--model", "g1", "--sd-wind", "1"}, nullptr,
                    "--sd-wind: only with --target"},
        SpreadError{"targetNotAPair", {"--velocity", "800", "--model", "g1", "--target", "30"}, nullptr,
                    "--target: '30' is not WIDTHxHEIGHT"},
        SpreadError{"targetTooWide", {"--velocity", "800", "--model", "g1", "--target", "2000x30"}, nullptr,
                    "0 to 1000 cm"},
        SpreadError{"sdTooLarge", {"--velocity", "800", "--model", "g1", "--target", "30x30", "--sd-bc", "60"},
                    nullptr, "--sd-bc: 60 is outside the limits (0 to 50 %)"},
        SpreadError{"trueAtNeedsCorrections", {"--velocity", "800", "--model", "g1", "--true-at", "800:30"}, nullptr,
                    "--true-at: needs --corrections"},
        SpreadError{"trueAtNotAPair",
                    {"--velocity", "800", "--model", "g1", "--corrections", "moa", "--true-at", "800"}, nullptr,
                    "--true-at: '800' is not RANGE:CORRECTION"},
        SpreadError{"trueWithoutTrueAt", {"--velocity", "800", "--model", "g1", "--true", "bc"}, nullptr,
                    "--true: only with --true-at"},
        SpreadError{"trueUnknown",
                    {"--velocity", "800", "--model", "g1", "--corrections", "moa", "--true-at", "800:30", "--true",
                     "weight"},
                    nullptr, "--true: 'weight' is not one of 'velocity', 'bc'"},
        SpreadError{"trueBcWithBands",
                    {"--velocity", "800", "--model", "g1", "--bc", "0.45@800,0.43@500", "--corrections", "moa",
                     "--true-at", "800:30", "--true", "bc"},
                    nullptr, "--true bc: not with coefficients in velocity bands"},
        SpreadError{"stringAndVelocity", {"--velocity", "800"}, "800 810", "not both"},
        SpreadError{"stringAndItsSd", {"--model", "g1", "--target", "1x1", "--sd-velocity", "3"}, "800 810",
                    "leave out --sd-velocity"},
        SpreadError{"stringWithAWord", {}, "v\n800\n810\n8l5\n", ", line 4: '8l5' is not a number"},
        SpreadError{"stringOfOne", {}, "v\n800\n", ": fewer than two velocities"},
        SpreadError{"stringTooSlow", {}, "50 60", "the mean 55 m/s is outside the limits"},
        SpreadError{"stringMissing", {"--velocity-string", "/nonexistent/chrono.csv"}, nullptr,
                    "cannot read '/nonexistent/chrono.csv'"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
