// SPDX-License-Identifier: GPL-3.0-or-later
// ballisto-table's long-range options: ranges to 3000 m and in yards, the
// input units, incline, spin drift, the Earth's rotation and the powder
// temperature, their report lines and JSON fields, and their refusals.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "run_table.h"

namespace {

using clitest::Result;
using clitest::RunTable;
using clitest::With;

// A .308 match load, point mass G7.
const std::vector<std::string> kLoad = {"--model", "g7", "--weight", "168", "--velocity", "810", "--bc", "0.223",
                                        "--sight-height", "4", "--diameter", "7.82"};

// Cuts the text at each separator and adds the rest only if it is not empty. So "a\nb\n" gives two
// parts, not three, and a count of lines is a count of table rows. An empty part in the middle
// stays, but an empty last cell is dropped too: "1\t" gives one cell.
std::vector<std::string> Split(const std::string& text, char sep) {
    std::vector<std::string> parts;
    std::string cur;
    for (char c : text) {
        if (c == sep) {
            parts.push_back(cur);
            cur.clear();
        } else {
            cur += c;
        }
    }
    if (!cur.empty()) parts.push_back(cur);
    return parts;
}

// Runs the same load twice, once with the distances typed in yards and once with the same
// distances in metres, and compares the rows as printed text.
TEST(LongRangeCli, YardRowsAreTheMetreRowsAt0_9144) {
    for (const char* model : {"siacci", "g1", "g7"}) {
        SCOPED_TRACE(model);
        const std::vector<std::string> load = {"--model", model, "--weight", "168", "--velocity", "810",
                                               "--bc", "0.45", "--wind", "3", "--corrections", "mil",
                                               "--format", "tsv"};
        // A yard is 0.9144 m, so 100 yd is 91.44 m and 600 yd is 548.64 m. Zero, end and step must
        // all be converted alike, or the two runs would describe different shots.
        const Result yd = RunTable(With(load, {"--range-unit", "yd", "--zero", "100", "--end", "600", "--step", "100"}));
        const Result m = RunTable(With(load, {"--zero", "91.44", "--end", "548.64", "--step", "91.44"}));
        ASSERT_EQ(yd.status, 0) << yd.err;
        ASSERT_EQ(m.status, 0) << m.err;
        const auto ydLines = Split(yd.out, '\n'), mLines = Split(m.out, '\n');
        // 0 to 600 in steps of 100 makes seven rows. These are ASSERTs because the loop below
        // indexes both lists with the same i.
        ASSERT_EQ(ydLines.size(), 7u);
        ASSERT_EQ(mLines.size(), 7u);
        for (std::size_t i = 0; i < ydLines.size(); ++i) {
            auto a = Split(ydLines[i], '\t'), b = Split(mLines[i], '\t');
            ASSERT_EQ(a.size(), b.size());
            // The first cell is the range in the unit asked for, with two decimals: row 3 of the
            // yard table starts with "300.00".
            EXPECT_EQ(a[0], std::to_string(i * 100) + ".00");
            // The range cells differ by design (100.00 against 91.44) and are removed; the cells
            // left over must agree to the last printed digit.
            a.erase(a.begin());
            b.erase(b.begin());
            EXPECT_EQ(a, b) << ydLines[i];
        }
    }
}

TEST(LongRangeCli, YardsInHeadingsReportAndJson) {
    const Result csv = RunTable(With(kLoad, {"--range-unit", "yd", "--end", "300", "--step", "100", "--format", "csv",
                                             "--lang", "en", "--sight-height", "1.5"}));
    ASSERT_EQ(csv.status, 0) << csv.err;
    // rfind with position 0 finds the text at the very start or not at all, so this is a "starts
    // with" test. The same idiom is used for rows and messages further down.
    EXPECT_EQ(csv.out.rfind("range (yd),", 0), 0u) << csv.out;
    const Result rep = RunTable(With(kLoad, {"--range-unit", "yd", "--end", "300", "--step", "100"}));
    // Without --lang the report is in German, and its lines end in CR LF. Tabs and line ends are
    // part of the expected text.
    EXPECT_NE(rep.out.find("Entfernungen in : \tyd\r\n"), std::string::npos) << rep.out;
    EXPECT_NE(rep.out.find("\r\nyd\tV\tE\t"), std::string::npos);
    const Result json = RunTable(With(kLoad, {"--range-unit", "yd", "--end", "300", "--step", "100", "--format", "json"}));
    EXPECT_NE(json.out.find("\"rangeUnit\": \"yd\""), std::string::npos);
    EXPECT_NE(json.out.find("\"rangeYd\": [0, 100, 200, 300]"), std::string::npos) << json.out;
    // The array of ranges is named after its unit, so the metre array must be gone. The closing
    // quote in the pattern keeps "rangeStartM" and "rangeEndM" from mattering here.
    EXPECT_EQ(json.out.find("\"rangeM\""), std::string::npos);
    // The limits of the table stay in metres whatever the range unit is: 300 yd × 0.9144 = 274.32
    // m.
    EXPECT_NE(json.out.find("\"rangeStartM\": 0,"), std::string::npos);
    EXPECT_NE(json.out.find("\"rangeEndM\": 274.32"), std::string::npos);
}

TEST(LongRangeCli, InputUnitsGiveTheSameTable) {
    const std::vector<std::string> base = {"--model", "g1", "--bc", "0.4", "--end", "500", "--step", "100",
                                           "--format", "tsv", "--diameter", "0.308"};
    const Result metric = RunTable(With(base, {"--weight", "150", "--velocity", "853.4503779566",
                                               "--diameter-unit", "zoll"}));
    const Result imperial = RunTable(With(base, {"--weight", "9.7200622", "--weight-unit", "g", "--velocity", "2800",
                                                 "--velocity-unit", "ft/s", "--diameter-unit", "inch"}));
    ASSERT_EQ(metric.status, 0) << metric.err;
    ASSERT_EQ(imperial.status, 0) << imperial.err;
    EXPECT_EQ(metric.out, imperial.out);
}

TEST(LongRangeCli, PointMassTablesRunTo3000Metres) {
    // Zeroed at 300 m; the rows go on to 3000 m, falling far more than 100 m.
    const Result r = RunTable(With(kLoad, {"--zero", "300", "--end", "3000", "--step", "500", "--format", "tsv"}));
    // The exit status comes first, with the program's own message as the explanation; the rows
    // mean nothing if the run was refused.
    ASSERT_EQ(r.status, 0) << r.err;
    // A long table is no reason for a warning, so the error stream has to stay empty as well.
    EXPECT_EQ(r.err, "");
    const auto lines = Split(r.out, '\n');
    // 0 to 3000 m in steps of 500 m is seven rows; the check of the last one shows that the table
    // was not cut short at the far end.
    ASSERT_EQ(lines.size(), 7u);
    EXPECT_EQ(lines.back().rfind("3000.00\t", 0), 0u) << lines.back();
    // Siacci keeps its 1000 m.
    const Result s = RunTable({"--weight", "168", "--velocity", "810", "--bc", "0.45", "--end", "1500"});
    // No --model is given, which selects siacci. Its upper limit for --end is 1000 m, so 1500 is
    // refused with status 2 before a table is printed.
    EXPECT_EQ(s.status, 2);
    EXPECT_EQ(s.err, "ballisto-table: --end: 1500 is outside the limits (10 to 1000 m)\n");
}

// Turns on incline, spin, rotation and powder temperature together, then looks for each of them in
// the report, in the JSON and in the table's columns.
TEST(LongRangeCli, EffectsInReportJsonAndColumns) {
    const std::vector<std::string> effects = {"--end", "1000", "--step", "500", "--twist", "12", "--length", "1.215",
                                              "--latitude", "48", "--azimuth", "90", "--look-angle", "10",
                                              "--powder-temperature", "30", "--powder-sensitivity", "1"};
    const Result rep = RunTable(With(With(kLoad, effects), {"--wind", "4"}));
    ASSERT_EQ(rep.status, 0) << rep.err;
    EXPECT_EQ(rep.err, "");
    // The velocity used follows from the powder: 1 % per 15 C, and 30 C lies 15 C above the 15 C
    // of the measurement, so 810 × 1.01 = 818.10 m/s. The 15.0 C is not passed in and is the
    // default.
    for (const char* line : {"Geländewinkel : \t\t10.0 grad\r\n", "Drall : \t\t\t1:12.0 Zoll, rechts\r\n",
                             "Geschosslänge : \t\t1.215 Zoll\r\n", "Stabilität (Sg) : \t\t1.74\r\n",
                             "Breitengrad : \t\t48.0 grad\r\n", "Schussrichtung : \t\t90.0 grad\r\n",
                             "Pulvertemperatur : \t30.0 C\r\n", "v0 gemessen bei : \t15.0 C\r\n",
                             "Temperaturempfindl. : \t1.0 % je 15 C\r\n", "v0 verwendet : \t\t818.10 meter/sek.\r\n"})
        EXPECT_NE(rep.out.find(line), std::string::npos) << line << rep.out;
    // English input takes the powder temperature in °F, so 86 °F repeats the 30 °C of the report.
    // The option now stands twice, and the JSON must show the later value. The diameter would be
    // read in inches, hence the explicit mm for 7.82.
    const Result json = RunTable(With(With(kLoad, effects), {"--format", "json", "--lang", "en", "--sight-height", "1.5", "--diameter-unit", "mm",
                                                            "--powder-temperature", "86"}));
    ASSERT_EQ(json.status, 0) << json.err;
    // The patterns are literal pieces of the JSON. A "\n" in place of the comma marks the last
    // field of an object, "1.7" without an end accepts further digits, and "[0, " demands that an
    // effect is zero in the first row. The 59 °F is the default 15 °C.
    for (const char* field : {"\"lookAngleDeg\": 10,", "\"twistInchPerTurn\": 12,", "\"bulletLengthInch\": 1.215,",
                              "\"latitudeDeg\": 48,", "\"azimuthDeg\": 90,", "\"powderTemperatureF\": 86,",
                              "\"velocityTemperatureF\": 59,", "\"powderSensitivityPercent\": 1\n",
                              "\"muzzleVelocityUsedFps\": ", "\"stabilityFactor\": 1.7", "\"spinDriftInch\": [0, ",
                              "\"coriolisHeightInch\": [0, ", "\"coriolisDriftInch\": [0, "})
        EXPECT_NE(json.out.find(field), std::string::npos) << field << json.out;
    // Spin drift alone brings the drift column, with the drift to the right.
    const Result tsv = RunTable(With(kLoad, {"--twist", "12", "--length", "1.215", "--end", "1000", "--step", "1000",
                                             "--format", "tsv"}));
    const auto cells = Split(Split(tsv.out, '\n').back(), '\t');
    // Guards the access to cells[8], which is the drift in the last column of the 1000 m row. It
    // must be positive for the right-hand twist of 12.
    ASSERT_EQ(cells.size(), 9u) << tsv.out;
    EXPECT_GT(std::stod(cells[8]), 20) << tsv.out;
    // Only the look angle: the other inputs are null, so are the effect rows.
    const Result look = RunTable(With(kLoad, {"--look-angle", "-20", "--format", "json"}));
    // Inputs that were not given appear as null and are not left out, so a reader of the JSON
    // finds the same keys in either case.
    EXPECT_NE(look.out.find("\"twistInchPerTurn\": null,"), std::string::npos);
    EXPECT_NE(look.out.find("\"spinDriftInch\": null,"), std::string::npos);
    EXPECT_NE(look.out.find("\"stabilityFactor\": null\n"), std::string::npos);
}

TEST(LongRangeCli, UnstableBulletWarnsAndStillPrints) {
    // 1:16 is too slow a twist for a long 168 grain .308: by Miller 0.978 in
    // 59 °F and 29.92 inHg, 0.973 at 2657 ft/s and 29.53 inHg.
    const Result r = RunTable(With(kLoad, {"--twist", "16", "--length", "1.215", "--lang", "en", "--sight-height", "1.5",
                                           "--diameter-unit", "mm"}));
    // An unstable bullet is a warning and no refusal: the status stays 0, the text goes to the
    // error stream and the table is still printed.
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "ballisto-table: The bullet is not stable (Sg 0.97, below 1.0).\n");
    EXPECT_NE(r.out.find("stability (Sg) : \t\t0.97\r\n"), std::string::npos) << r.out;
    // A negative twist is a left-hand one; the report prints 1:14.0 with "links" and no minus
    // sign. Stability grows with the inverse square of the twist length: 0.97 × (16/14)² is about
    // 1.27, which lies between 1.0 and 1.4 and brings the milder message.
    const Result marginal = RunTable(With(kLoad, {"--twist", "-14", "--length", "1.215"}));
    EXPECT_EQ(marginal.err, "ballisto-table: Die Stabilität des Geschosses ist knapp (Sg 1.27, unter 1.4).\n");
    EXPECT_NE(marginal.out.find("Drall : \t\t\t1:14.0 Zoll, links\r\n"), std::string::npos) << marginal.out;
}

// A command line that must be refused. err holds the message without the leading program name and
// without the newline, which the test adds.
struct Refusal {
    const char* name;
    std::vector<std::string> args;
    std::string err;
};
// GoogleTest finds this by its signature and prints the name of a case; otherwise it would dump
// the bytes of the struct.
void PrintTo(const Refusal& c, std::ostream* os) { *os << c.name; }

class RefusedLongRange : public ::testing::TestWithParam<Refusal> {};

TEST_P(RefusedLongRange, OneLineNamingTheOptionAndExit2) {
    const Refusal& c = GetParam();
    const Result r = RunTable(c.args);
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "");
    // Compares the whole error stream, so a second message after the first would fail the case
    // too.
    EXPECT_EQ(r.err, "ballisto-table: " + c.err + "\n");
}

// Complete and valid loads, so that the arguments added by a case are the sole reason for its
// refusal. kSiacci names no model and gets the default.
const std::vector<std::string> kG1 = {"--model", "g1", "--weight", "168", "--velocity", "810", "--bc", "0.45"};
const std::vector<std::string> kSiacci = {"--weight", "168", "--velocity", "810", "--bc", "0.45"};
// A full set of spin inputs. With one of them missing, the rule that they belong together could
// speak instead of the rule about the model.
const std::vector<std::string> kSpin = {"--twist", "12", "--length", "1.2", "--diameter", "7.8"};

// The cases cover a word for a number, a value past a limit, a partner option that is missing and
// an option the model does not take. Limits are quoted in the unit in force: -30 to 60 °C becomes
// -22 to 140 °F, so 141 is refused in English. A case name becomes part of the test name and must
// be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, RefusedLongRange,
    ::testing::Values(
        Refusal{"LookAngleNotANumber", With(kG1, {"--look-angle", "steep"}),
                "--look-angle: 'steep' is not a number (-60 to 60 degrees)"},
        Refusal{"LookAngleTooSteep", With(kG1, {"--look-angle", "61"}),
                "--look-angle: 61 is outside the limits (-60 to 60 degrees)"},
        Refusal{"LookAngleWithSiacci", With(kSiacci, {"--look-angle", "5"}),
                "--look-angle: only with --model g1, g7 or custom (-60 to 60 degrees)"},
        Refusal{"TwistTooFast", With(kG1, {"--twist", "3", "--length", "1.2", "--diameter", "7.8"}),
                "--twist: 3 is outside the limits (4 to 40 inch per turn, negative for a left-hand twist)"},
        Refusal{"TwistWithoutLength", With(kG1, {"--twist", "12", "--diameter", "7.8"}),
                "--length is required with --twist (above 0 to 4 inch)"},
        Refusal{"TwistWithoutDiameter", With(kG1, {"--twist", "12", "--length", "1.2"}),
                "--diameter is required with --twist (above 0 to 100)"},
        Refusal{"LengthWithoutTwist", With(kG1, {"--length", "1.2"}),
                "--twist is required with --length (4 to 40 inch per turn, negative for a left-hand twist)"},
        Refusal{"LengthTooLong", With(kG1, {"--twist", "12", "--length", "4.5", "--diameter", "7.8"}),
                "--length: 4.5 is outside the limits (above 0 to 4 inch)"},
        Refusal{"SpinWithSiacci", With(kSiacci, kSpin),
                "--twist: only with --model g1, g7 or custom (4 to 40 inch per turn, negative for a left-hand twist)"},
        Refusal{"LatitudeWithoutAzimuth", With(kG1, {"--latitude", "48"}),
                "--azimuth is required with --latitude (0 to 360 degrees)"},
        Refusal{"AzimuthWithoutLatitude", With(kG1, {"--azimuth", "48"}),
                "--latitude is required with --azimuth (-90 to 90 degrees)"},
        Refusal{"LatitudeBeyondThePole", With(kG1, {"--latitude", "-91", "--azimuth", "0"}),
                "--latitude: -91 is outside the limits (-90 to 90 degrees)"},
        Refusal{"AzimuthPastTheCircle", With(kG1, {"--latitude", "10", "--azimuth", "361"}),
                "--azimuth: 361 is outside the limits (0 to 360 degrees)"},
        Refusal{"RotationWithSiacci", With(kSiacci, {"--latitude", "10", "--azimuth", "90"}),
                "--latitude: only with --model g1, g7 or custom (-90 to 90 degrees)"},
        Refusal{"PowderTooHot", With(kG1, {"--powder-temperature", "61"}),
                "--powder-temperature: 61 is outside the limits (-30 to 60 °C)"},
        Refusal{"PowderTooHotInFahrenheit", With(kG1, {"--lang", "en", "--powder-temperature", "141"}),
                "--powder-temperature: 141 is outside the limits (-22 to 140 °F)"},
        Refusal{"MeasuredNotANumber", With(kG1, {"--velocity-temperature", "warm"}),
                "--velocity-temperature: 'warm' is not a number (-30 to 60 °C)"},
        Refusal{"SensitivityTooHigh", With(kG1, {"--powder-sensitivity", "10.5"}),
                "--powder-sensitivity: 10.5 is outside the limits (0 to 10 % per 15 °C)"},
        Refusal{"PowderWithSiacci", With(kSiacci, {"--powder-sensitivity", "1"}),
                "--powder-sensitivity: only with --model g1, g7 or custom (0 to 10 % per 15 °C)"},
        Refusal{"EndPast3000", With(kG1, {"--end", "3001"}), "--end: 3001 is outside the limits (10 to 3000 m)"},
        Refusal{"EndPast3000Yards", With(kG1, {"--range-unit", "yd", "--end", "3001"}),
                "--end: 3001 is outside the limits (10 to 3000 yd)"},
        Refusal{"RangeUnitFeet", With(kG1, {"--range-unit", "ft"}), "--range-unit: 'ft' is not one of 'm', 'yd'"},
        Refusal{"VelocityInFeetTooFast", With(kSiacci, {"--velocity-unit", "ft/s", "--velocity", "7000"}),
                "--velocity: 7000 is outside the limits (330 to 6560 ft/s)"},
        Refusal{"WeightInGramsTooHeavy", With(kSiacci, {"--weight-unit", "g", "--weight", "40"}),
                "--weight: 40 is outside the limits (0.33 to 38.8 g)"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
