// SPDX-License-Identifier: GPL-3.0-or-later
// ballisto-table's coefficients in velocity bands, drag curve from a file and
// wind zones: what they print and how they are refused.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "../support/tempdir.h"
#include "run_table.h"

namespace {

using clitest::Result;
using clitest::RunTable;
using clitest::With;

// Runs the table program with one shared load plus the options under test, then checks exit
// status, standard output and error text. Three kinds of check are used: two spellings of the same
// physics must print identical bytes, exact fragments must appear in the report or JSON, and bad
// input must end in status 2 with a message that names the cause. Argument lists are built from
// kLoad through With and handed to RunTable, and curve files go through a TempFolder first because
// the program takes their path. The row counts and range lookups rest on the end and step in
// kLoad.
const std::string kG7File = std::string(BALLISTO_TEST_DATA) + "/drag/G7.csv";

// Ranges 0 to 1000 in steps of 25 give 41 rows, and tests look up rows such as 500.00 and 525.00,
// so changing the end or step breaks them. Model and coefficient are left out because each test
// sets its own or checks what happens without them.
const std::vector<std::string> kLoad = {"--weight", "175", "--velocity", "790", "--sight-height", "4",
                                        "--end", "1000", "--step", "25"};

// A folder of its own for the files one test writes.
class TempFolder : public testsupport::TempDir {
public:
    // Returns the full path for use as an option value. The name matters to callers: the program
    // repeats it in the curve's description and in its error lines.
    std::string Write(const std::string& name, const std::string& text) const {
        const std::string p = file(name);
        testsupport::Write(p, text);
        return p;
    }
};

// A single band has no neighbour to switch to, so its velocity must not influence the result. A
// wind is set so that drift is compared as well.
TEST(DragWindOptions, OnePointOfBandsIsAPlainCoefficientByteForByte) {
    for (const char* model : {"g1", "g7"}) {
        for (const char* format : {"report", "json"}) {
            // A std::string rather than const char*, so that the comparison with "en" below
            // compares text and not pointers.
            for (const std::string lang : {"de", "en"}) {
                const auto args = With(kLoad, {"--model", model, "--format", format, "--lang", lang, "--wind", "3"});
                const Result plain = RunTable(With(args, {"--bc", "0.243"}));
                // Band velocities are read in ft/s with English output and in m/s with German.
                // 2000 ft/s is about 610 m/s, so the two runs use roughly, not exactly, the same
                // velocity, which is harmless with one band.
                const Result band = RunTable(With(args, {"--bc", lang == "en" ? "0.243@2000" : "0.243@600"}));
                // Stops the test if the reference run failed; otherwise two failing runs with
                // equally empty output could pass as a match.
                ASSERT_EQ(plain.status, 0) << plain.err;
                EXPECT_EQ(band.status, 0) << band.err;
                EXPECT_EQ(band.out, plain.out) << model << " " << format << " " << lang;
            }
        }
    }
}

TEST(DragWindOptions, TheG7TableFromTheFilePrintsAsG7) {
    for (const std::string lang : {"de", "en"}) {
        // The comparison needs a format that does not name the curve: the report prints the file
        // name and point count, and the JSON says "custom", so neither could match a built-in G7
        // run.
        const auto args = With(kLoad, {"--bc", "0.243", "--wind", "4", "--wind-from", "2", "--corrections", "mil",
                                       "--format", "tsv", "--lang", lang});
        const Result g7 = RunTable(With(args, {"--model", "g7"}));
        const Result custom = RunTable(With(args, {"--model", "custom", "--drag-table", kG7File}));
        ASSERT_EQ(g7.status, 0) << g7.err;
        ASSERT_EQ(custom.status, 0) << custom.err;
        EXPECT_EQ(custom.out, g7.out);
    }
}

// The last zone ends at 900 while the table runs to 1000, so equality also demands that the last
// wind keeps blowing beyond its end, over the rows 925 to 1000. It also shows that crossing a zone
// border at 300 or 650 adds no numerical difference of its own.
TEST(DragWindOptions, ThreeZonesOfOneWindPrintAsThatWind) {
    const auto args = With(kLoad, {"--model", "g7", "--bc", "0.243", "--corrections", "moa", "--format", "tsv"});
    const Result plain = RunTable(With(args, {"--wind", "4", "--wind-from", "2"}));
    const Result zones = RunTable(
        With(args, {"--wind-zone", "300:4:2", "--wind-zone", "650:4:2", "--wind-zone", "900:4:2"}));
    ASSERT_EQ(plain.status, 0) << plain.err;
    ASSERT_EQ(zones.status, 0) << zones.err;
    EXPECT_EQ(zones.out, plain.out);
}

// A zone ends where it was typed, in the table's range unit.
TEST(DragWindOptions, ZonesEndInTheRangeUnit) {
    const Result yd = RunTable(With(kLoad, {"--model", "g7", "--bc", "0.243", "--range-unit", "yd", "--format", "tsv",
                                            "--wind-zone", "500:0:3", "--wind-zone", "1000:5:3"}));
    ASSERT_EQ(yd.status, 0) << yd.err;
    // Row lines: range, V, E, angle, height, drop, tof, drift (no diameter, so no steel).
    auto driftAt = [&](const std::string& range) {
        // The leading newline and trailing tab tie the match to a whole first cell, so a range
        // cannot be found inside a longer number or in another column.
        const std::size_t at = yd.out.find("\n" + range + "\t");
        // EXPECT rather than ASSERT, because a fatal assertion needs a function returning void.
        // The empty string returned next would satisfy the EXPECT_NE for 525, but this line has
        // already marked the test as failed.
        EXPECT_NE(at, std::string::npos) << range;
        if (at == std::string::npos) return std::string();
        std::string line = yd.out.substr(at + 1, yd.out.find('\n', at + 1) - at - 1);
        return line.substr(line.rfind('\t') + 1);
    };
    // The row on the border still belongs to the calm zone. At 525 the bullet has flown 25 yd in
    // the 5 m/s wind, enough to show in two decimals.
    EXPECT_EQ(driftAt("500.00"), "00.00");
    EXPECT_NE(driftAt("525.00"), "00.00");

    const Result report = RunTable(With(kLoad, {"--model", "g7", "--bc", "0.243", "--range-unit", "yd",
                                                "--wind-zone", "500:0:3", "--wind-zone", "1000:5:3"}));
    EXPECT_NE(report.out.find("\r\nWind bis 500 yd : \t\t0.0 m/s von 3 Uhr\r\nWind ab 500 yd : "),
              std::string::npos) << report.out;
    const Result json = RunTable(With(kLoad, {"--model", "g7", "--bc", "0.243", "--range-unit", "yd", "--format",
                                              "json", "--wind-zone", "500:0:3", "--wind-zone", "1000:5:3"}));
    // JSON gives zone ends in metres whatever the range unit: 500 yd * 0.9144 = 457.2 m.
    EXPECT_NE(json.out.find("\"untilM\": 457.2"), std::string::npos);
    // The whole error text is compared here, so the unit is pinned too: both ends must be quoted
    // in yards as typed, not converted to metres.
    const Result order = RunTable(With(kLoad, {"--model", "g7", "--bc", "0.243", "--range-unit", "yd",
                                               "--wind-zone", "500:1:3", "--wind-zone", "400:5:3"}));
    EXPECT_EQ(order.status, 2);
    EXPECT_EQ(order.err, "ballisto-table: --wind-zone 400:5:3: ends at 400 yd, not beyond the zone before (500 yd); give the "
                         "zones in order of range\n");
}

TEST(DragWindOptions, TheReportNamesCurveBandsAndZones) {
    // Without --bc the coefficient comes from weight and diameter: 175 / 7000 = 0.0250 lb and 7.82
    // / 25.4 = 0.3079 in. The decimal comma applies to the output; the arguments, such as 2.5
    // o'clock, still use a point.
    const Result de = RunTable(With(kLoad, {"--model", "custom", "--drag-table", kG7File, "--diameter", "7.82",
                                            "--wind-zone", "300:2:3", "--wind-zone", "600:4:2",
                                            "--wind-zone", "1000:5:2.5", "--decimal-separator", ","}));
    ASSERT_EQ(de.status, 0) << de.err;
    EXPECT_NE(de.out.find("\r\nModell : \t\t\tPunktmasse G7.csv (84 Punkte)\r\n"), std::string::npos) << de.out;
    // Three zones are needed to see all three wordings: the first has only an end, the middle one
    // both limits, and the last only a start, since it holds on past its typed end of 1000 m.
    EXPECT_NE(de.out.find("\r\nWind bis 300 m : \t\t2,0 m/s von 3 Uhr\r\n"
                          "Wind 300 bis 600 m : \t\t4,0 m/s von 2 Uhr\r\n"
                          "Wind ab 600 m : \t\t5,0 m/s von 2,5 Uhr\r\n"),
              std::string::npos);
    // No --bc: the sectional density of 175 grains at 7.82 mm, 0.0250 / 0.3079^2.
    EXPECT_NE(de.out.find("ballistischer Koeffizient :\t\t0,264\r\n"), std::string::npos);
    EXPECT_NE(de.out.find("\tAbdrift\r\n"), std::string::npos); // the drift column

    // Bands are given from slow to fast but printed from fast to slow. The lowest one is shown as
    // "below 2600" and its own 1800 does not appear, because it covers all velocities under the
    // next band.
    const Result en = RunTable(With(kLoad, {"--lang", "en", "--model", "g1", "--bc", "0.447@1800,0.462@2600"}));
    ASSERT_EQ(en.status, 0) << en.err;
    EXPECT_NE(en.out.find("\r\nmodel : \t\t\tpoint mass G1\r\n"
                          "air pressure : \t\t1000.0 hPa\r\n"
                          "air density : \t\t1.2029 kg/m3\r\n"
                          "coefficient bands : \t0.462 from 2600 ft/s, 0.447 below 2600 ft/s\r\n\r\n"),
              std::string::npos)
        << en.out;
    // The coefficient at the muzzle (790 m/s is 2592 ft/s: below 2600).
    EXPECT_NE(en.out.find("ballistic coefficient :\t\t0.447\r\n"), std::string::npos);
    // With decimal commas the bands are separated by a semicolon, so "0,21@800;0,2@600" is two
    // bands and not four pieces. The output still uses points, as no decimal separator was asked
    // for.
    const Result bands = RunTable(With(kLoad, {"--model", "g7", "--bc", "0,21@800;0,2@600"}));
    ASSERT_EQ(bands.status, 0) << bands.err;
    EXPECT_NE(bands.out.find("Koeffizientenbereiche : \t0.21 ab 800 m/s, 0.2 unter 800 m/s\r\n"), std::string::npos);
}

TEST(DragWindOptions, TheJsonGivesThemInFull) {
    TempFolder dir;
    // One file mixes what the reader must accept: a comment line, a header, and tab, comma with
    // blanks, and plain blanks as separators, with one CRLF line end. Three points must remain.
    const std::string file = dir.Write("own.txt", "# radar\nMach\tCd\n0.5\t0.2\n1.0 , 0.4\r\n2   0.3\n");
    const Result r = RunTable(With(kLoad, {"--model", "custom", "--drag-table", file, "--bc", "0.3", "--format",
                                           "json", "--wind-zone", "500:0:3", "--wind-zone", "1000:4.5:9"}));
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("    \"model\": \"custom\",\n"), std::string::npos) << r.out;
    // With zones there is no single wind speed, so the field is null rather than 0, which would
    // read as calm.
    EXPECT_NE(r.out.find("    \"windMs\": null,\n"), std::string::npos);
    EXPECT_NE(r.out.find("    \"dragCurve\": {\"name\": \"own.txt\", \"points\": 3, \"sectionalDensityFromDiameter\": "
                         "false, \"mach\": [0.5, 1, 2], \"cd\": [0.2, 0.4, 0.3]},\n"),
              std::string::npos);
    // Each zone starts where the one before ends, the first at 0. The closing bracket and brace in
    // the searched text also pin the list as the last entry of its object.
    EXPECT_NE(r.out.find("    \"windZones\": [{\"fromM\": 0, \"untilM\": 500, \"speedMs\": 0, \"fromClock\": 3}, "
                         "{\"fromM\": 500, \"untilM\": 1000, \"speedMs\": 4.5, \"fromClock\": 9}]\n  },"),
              std::string::npos);
    // The expected ft/s figures equal the velocity times 3.2808: 500 gives 1640.4 and 700 gives
    // 2296.56. Dividing by 0.3048 would give 2296.59 for the second, so a more exact factor
    // changes this output.
    const Result b = RunTable(With(kLoad, {"--model", "g1", "--bc", "0.4@500,0.45@700", "--format", "json"}));
    ASSERT_EQ(b.status, 0) << b.err;
    EXPECT_NE(b.out.find("    \"coefficientBands\": [{\"coefficient\": 0.4, \"velocityMs\": 500, \"velocityFps\": "
                         "1640.4}, {\"coefficient\": 0.45, \"velocityMs\": 700, \"velocityFps\": 2296.56}]\n  },"),
              std::string::npos)
        << b.out;
}

TEST(DragWindOptions, AWindOnlyBeyond500mLeavesTheRowsUpToItWithoutDrift) {
    const Result r = RunTable(With(kLoad, {"--model", "g7", "--bc", "0.243", "--format", "csv", "--wind-zone",
                                           "500:0:3", "--wind-zone", "1000:6:9"}));
    ASSERT_EQ(r.status, 0) << r.err;
    // Skips the header line; CSV lines end in CRLF, hence the step of two characters here and at
    // the end of the loop.
    std::size_t pos = r.out.find("\r\n") + 2;
    int rows = 0;
    while (pos < r.out.size()) {
        const std::size_t end = r.out.find("\r\n", pos);
        const std::string line = r.out.substr(pos, end - pos);
        // stod reads the leading number and stops at the first comma, so the whole line can be
        // passed to get the range.
        const double range = std::stod(line);
        const std::string drift = line.substr(line.rfind(',') + 1);
        if (range <= 500) {
            EXPECT_EQ(drift, "00.00") << line;
        } else {
            EXPECT_NE(drift, "00.00") << line;
        }
        ++rows;
        pos = end + 2;
    }
    // 1000 / 25 + 1 = 41. Without this count, a table with no rows would pass, since the loop
    // would check nothing.
    EXPECT_EQ(rows, 41);
}

// One bad command line and the error it must produce. The name becomes part of the test name, so
// it has to be unique and made of letters, digits or underscores.
struct RefusedCase {
    const char* name;
    std::vector<std::string> args;
    const char* file;      // written to the temp folder and named by the last argument; empty: none
    const char* message;   // the part of the error line that matters
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// RefusedCase. Without it a failing case would be shown as a dump of the struct's bytes.
void PrintTo(const RefusedCase& c, std::ostream* os) { *os << c.name; }

class Refused : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(Refused, WithOneLineAndExitStatus2) {
    const RefusedCase& c = GetParam();
    TempFolder dir;
    std::vector<std::string> args = With(kLoad, c.args);
    // The path goes last, so a case with file text must leave --drag-table as its final argument,
    // as kCustom does. The fixed name curve.csv is what the expected messages quote.
    if (c.file[0] != '\0') args.push_back(dir.Write("curve.csv", c.file));
    const Result r = RunTable(args);
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    // rfind with position 0 can match only at the start, so this tests a prefix.
    EXPECT_EQ(r.err.rfind("ballisto-table: ", 0), 0u) << r.err;
    // The first newline must also be the last character. For an empty text both sides would be
    // npos and agree, but the prefix check above fails then.
    EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << r.err; // one line
}

// Ends with an option still waiting for its value; the test appends the path of the file it has
// written.
const std::vector<std::string> kCustom = {"--model", "custom", "--bc", "0.3", "--drag-table"};

INSTANTIATE_TEST_SUITE_P(
    DragAndWind, Refused,
    ::testing::Values(
        RefusedCase{"TwoBandsAtOneVelocity", {"--model", "g1", "--bc", "0.4@800,0.5@800"}, "",
                    "--bc: two coefficients at 800 m/s"},
        RefusedCase{"BandNotPositive", {"--model", "g7", "--bc", "0.2@800,0@600"}, "",
                    "--bc: the coefficient at 600 m/s must be greater than 0"},
        RefusedCase{"BandWithoutVelocity", {"--model", "g7", "--bc", "0.2@800,0.19"}, "",
                    "--bc: '0.19' is not COEFFICIENT@VELOCITY"},
        RefusedCase{"BandsWithSiacci", {"--bc", "0.2@800,0.19@600"}, "", "only with --model g1 or g7"},
        RefusedCase{"ZonesOutOfOrder",
                    {"--model", "g7", "--bc", "0.2", "--wind-zone", "500:3:3", "--wind-zone", "300:3:3"}, "",
                    "--wind-zone 300:3:3: ends at 300 m, not beyond the zone before (500 m)"},
        RefusedCase{"ZonesOverlapping",
                    {"--model", "g7", "--bc", "0.2", "--wind-zone", "500:3:3", "--wind-zone", "500:3:9"}, "",
                    "not beyond the zone before"},
        RefusedCase{"ZoneSpeed", {"--model", "g7", "--bc", "0.2", "--wind-zone", "500:60:3"}, "",
                    "the speed '60' must be a number from 0 to 50 m/s"},
        RefusedCase{"ZoneShape", {"--model", "g7", "--bc", "0.2", "--wind-zone", "500:3"}, "",
                    "not UNTIL:SPEED:CLOCK"},
        RefusedCase{"ZonesWithWind", {"--model", "g7", "--bc", "0.2", "--wind", "3", "--wind-zone", "500:3:3"}, "",
                    "not together with --wind"},
        RefusedCase{"ZonesWithSiacci", {"--bc", "0.2", "--wind-zone", "500:3:3"}, "", "only with --model g1"},
        RefusedCase{"CustomWithoutFile", {"--model", "custom", "--bc", "0.3"}, "", "needs --drag-table FILE"},
        RefusedCase{"CustomWithoutCoefficient", {"--model", "custom", "--drag-table", "x"}, "",
                    "needs --bc (the sectional density"},
        RefusedCase{"FileWithoutCustom", {"--model", "g7", "--bc", "0.3", "--drag-table", "x"}, "",
                    "--drag-table: only with --model custom"},
        RefusedCase{"MissingFile", {"--model", "custom", "--bc", "0.3", "--drag-table", "/nonexistent/curve.csv"},
                    "", "--drag-table: /nonexistent/curve.csv: cannot be read (No such file or directory)"},
        RefusedCase{"NotAPlainFile", {"--model", "custom", "--bc", "0.3", "--drag-table", "/dev/zero"}, "",
                    "/dev/zero: is not a plain file"},
        RefusedCase{"MachNotIncreasing", kCustom, "mach,cd\n0.5,0.2\n0.4,0.3\n",
                    "curve.csv, line 3: Mach 0.4 is not above the line before (0.5)"},
        RefusedCase{"CdNotANumber", kCustom, "# own\n\n0.5 0.2\n0.6\tabc\n", "curve.csv, line 4: Cd 'abc' is not a number"},
        RefusedCase{"CommaDecimals", kCustom, "0,5;0,2\n1;0,3\n", "curve.csv, line 1: Cd '5;0' is not a number"},
        RefusedCase{"ThreeValues", kCustom, "0.5,0.2\n1,0.3,7\n", "curve.csv, line 2: 3 values"},
        RefusedCase{"OneNumber", kCustom, "0.5,0.2\n1\n", "curve.csv, line 2: only one number"},
        RefusedCase{"CdZero", kCustom, "0.5,0.2\n1,0\n", "curve.csv, line 2: Cd 0 is not above 0"},
        RefusedCase{"NegativeMach", kCustom, "-0.5,0.2\n1,0.3\n", "curve.csv, line 1: Mach -0.5 is negative"},
        RefusedCase{"OnePoint", kCustom, "mach,cd\n0.5,0.2\n", "curve.csv, line 2: the file ends after 1 point"},
        RefusedCase{"NoPoints", kCustom, "\n# nothing\n", "curve.csv, line 2: the file ends after 0 points"},
        RefusedCase{"SecondHeader", kCustom, "mach,cd\n0.5,0.2\nmach,cd\n", "line 3: Mach 'mach' is not a number"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DragWindOptions, AMillionLinesOrBinaryBytesAreRefusedAtOnce) {
    TempFolder dir;
    std::string lines;
    for (int i = 0; i < 1000000; ++i) lines += std::to_string(i * 0.001) + ",0.2\n";
    const std::string big = dir.Write("big.csv", lines);
    const Result r = RunTable(With(kLoad, {"--model", "custom", "--bc", "0.3", "--drag-table", big}));
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("big.csv, line 10001: more than 10000 lines"), std::string::npos) << r.err;

    std::string binary = "0.5,0.2\n1,0.3\n";
    for (unsigned i = 0; i < 3000000; ++i) binary += static_cast<char>((i * 7919u) % 256u);
    const std::string bin = dir.Write("radar.bin", binary);
    const Result b = RunTable(With(kLoad, {"--model", "custom", "--bc", "0.3", "--drag-table", bin}));
    EXPECT_EQ(b.status, 2);
    EXPECT_NE(b.err.find("radar.bin, line 3: binary data (byte 0x00)"), std::string::npos) << b.err;

    // The line begins like a proper point and holds nothing but digits after the comma, so its
    // length must be what is reported, not its value or the lack of a second point.
    const std::string wide = dir.Write("wide.csv", "0.5," + std::string(5000000, '1') + "\n");
    const Result w = RunTable(With(kLoad, {"--model", "custom", "--bc", "0.3", "--drag-table", wide}));
    EXPECT_EQ(w.status, 2);
    EXPECT_NE(w.err.find("wide.csv, line 1: longer than 200 characters"), std::string::npos) << w.err;
}

} // namespace
