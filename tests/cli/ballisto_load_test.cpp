// SPDX-License-Identifier: GPL-3.0-or-later
// ballisto-load from outside: groups and a ladder against figures worked out
// by hand, German files, one-shot groups, and every fault one line on
// stderr with exit status 2 and nothing on stdout.
#include <algorithm>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "cli/loadoptions.h"
#include "run_table.h"

namespace {

using clitest::Result;

// The tests here start the built program through this function and then look at the exit status,
// standard output and standard error held in the Result. The default "C" locale gives reports a
// decimal point unless --decimal-separator is passed, which the check of the English report relies
// on.
Result RunLoad(const std::vector<std::string>& args, const std::string& locale = "C") {
    return clitest::RunProgram(BALLISTO_LOAD_EXE, args, locale);
}

// Gives a test an empty folder of its own for input and output files. The folder's name joins the
// process id and the test's name, so tests run in parallel by separate processes do not touch each
// other's files.
class LoadTool : public ::testing::Test {
protected:
    void SetUp() override {
        // A parameterised test's name holds a "/": one folder, not two.
        std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::replace(name.begin(), name.end(), '/', '_');
        dir_ = std::filesystem::temp_directory_path() / ("ballisto_load_" + std::to_string(::getpid()) + "_" + name);
        // Removes what a run that died before TearDown may have left under the same name. Without
        // this the missingFile case could find a stale input.txt and read it.
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    // Writes the text byte for byte, since binary mode keeps \n and \r\n as given, and returns the
    // path for the command line. The temporary stream is destroyed at the end of its statement, so
    // the file is flushed and closed before the program starts. A second call with the same name
    // replaces the file.
    std::string File(const std::string& name, const std::string& text) {
        const std::string path = (dir_ / name).string();
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }

    // Set in SetUp and removed in TearDown; paths built from it are valid only between the two.
    std::filesystem::path dir_;
};

// The text of one group's object in the JSON, from its name on.
std::string GroupObject(const std::string& json, const std::string& name) {
    // Takes the text from the name to the next closing brace, which holds as long as a group's
    // object has no object inside it. Keys written ahead of the name are not seen. An unknown name
    // gives an empty string, which the first test asserts on before it reads any figure.
    const std::size_t at = json.find("\"name\": \"" + name + "\"");
    if (at == std::string::npos) return {};
    return json.substr(at, json.find('}', at) - at);
}

// A number after "key": in an object's text; nothing for null or no key.
std::optional<double> Figure(const std::string& object, const std::string& key) {
    // The quotes are part of the search, so "sdX" does not match "sdXMoa".
    const std::size_t at = object.find("\"" + key + "\": ");
    if (at == std::string::npos) return std::nullopt;
    // The 4 counts two quotes, the colon and the blank: for sdX the number starts 7 characters
    // after the opening quote. std::stod then stops by itself at the comma or line end behind the
    // number.
    const std::string rest = object.substr(at + key.size() + 4);
    if (rest.rfind("null", 0) == 0) return std::nullopt;
    return std::stod(rest);
}

// True only where the key is written with null. Figure returns nothing both for null and for a
// missing key, so a test that must tell the two apart asks here.
bool IsNull(const std::string& object, const std::string& key) {
    return object.find("\"" + key + "\": null") != std::string::npos;
}

// The angle a length in mm covers at a range in metres: the arc tangent in radians times 10800/pi
// minutes per radian. The 24 mm of "fuenf" at 100 m give atan(0.00024) * 3437.75 = 0.825 MOA, and
// Mil gives 0.24 for the same length, a thousandth of a radian being one mil.
double Moa(double mm, double rangeM) { return std::atan(mm / (rangeM * 1000)) * 10800 / std::numbers::pi; }
double Mil(double mm, double rangeM) { return std::atan(mm / (rangeM * 1000)) * 1000; }

// Five shots: a cross of arms 4 and 12 mm around (10, -6); ten shots: the
// corners and edge middles of a 20 mm square and two through the centre
// hole; three shots: two through one hole at the aim and one at (6, 8).
const char* kGroups =
    "# three groups, mm\n"
    "#group fuenf\n10 -6\n14 -6\n6 -6\n10 6\n10 -18\n"
    "#group zehn\n-10 -10\n10 -10\n-10 10\n10 10\n-10 0\n10 0\n0 -10\n0 10\n0 0\n0 0\n"
    "#group drei\n0 0\n6 8\n0 0\n";

// Lengths are in mm and standard deviations divide by n - 1. For "fuenf" the radii are 0, 4, 4, 12
// and 12, so the mean is 32 / 5 = 6.4 and the median 4; the x deviations square to 32, and 32 / 4
// = 8 is the square of 4 * sqrt(0.5). The table below fills the fields by position.
struct Expected {
    const char* name;
    int shots;
    double centerX, centerY, es, meanRadius, medianRadius, sdX, sdY;
};

// Worked out on paper (see the file above).
const Expected kExpected[] = {
    {"fuenf", 5, 10, -6, 24, 6.4, 4, 4 * std::sqrt(0.5), 4 * std::sqrt(4.5)},
    // Radii: four of sqrt 200, four of 10, two of 0; x^2 sums to 600 over 9.
    {"zehn", 10, 0, 0, std::sqrt(800.0), (4 * std::sqrt(200.0) + 40) / 10, 10, std::sqrt(600.0 / 9),
     std::sqrt(600.0 / 9)},
    {"drei", 3, 2, 8.0 / 3, 10, 40.0 / 9, 10.0 / 3, std::sqrt(12.0), std::sqrt(64.0 / 3)},
};

// Checks a figure to one part in ten thousand, so 24 mm may be off by 0.0024. For an expected 0
// the tolerance shrinks to 1e-13, which is why callers compare zeros by themselves. The ASSERT
// leaves only this function, before the empty optional would be read; the calling test goes on.
void ExpectRelative(const std::optional<double>& got, double want, const std::string& what) {
    ASSERT_TRUE(got) << what;
    EXPECT_NEAR(*got, want, 1e-4 * std::max(std::fabs(want), 1e-9)) << what;
}

TEST_F(LoadTool, ThreeGroupsAtTwoRangesMatchTheHandComputation) {
    const std::string file = File("groups.txt", kGroups);
    // The lengths in mm must come out the same at both ranges, while the angles must shrink with
    // the longer one. A range applied to the wrong column would pass at one range at most.
    for (double range : {100.0, 300.0}) {
        const Result r = RunLoad({"group", file, "--range", std::to_string(static_cast<int>(range)), "--format", "json"});
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.err, "");
        for (const Expected& e : kExpected) {
            const std::string g = GroupObject(r.out, e.name);
            const std::string at = std::string(e.name) + " at " + std::to_string(range);
            ASSERT_FALSE(g.empty()) << at << "\n" << r.out;
            ExpectRelative(Figure(g, "shots"), e.shots, at + " shots");
            // A relative tolerance means nothing around 0, so a centre of 0 must be matched
            // exactly.
            if (e.centerX == 0) EXPECT_EQ(*Figure(g, "centerX"), 0) << at;
            else ExpectRelative(Figure(g, "centerX"), e.centerX, at + " centerX");
            if (e.centerY == 0) EXPECT_EQ(*Figure(g, "centerY"), 0) << at;
            else ExpectRelative(Figure(g, "centerY"), e.centerY, at + " centerY");
            ExpectRelative(Figure(g, "extremeSpread"), e.es, at + " extremeSpread");
            ExpectRelative(Figure(g, "meanRadius"), e.meanRadius, at + " meanRadius");
            ExpectRelative(Figure(g, "medianRadius"), e.medianRadius, at + " medianRadius");
            ExpectRelative(Figure(g, "sdX"), e.sdX, at + " sdX");
            ExpectRelative(Figure(g, "sdY"), e.sdY, at + " sdY");
            // The radial deviation combines both axes: for "fuenf" it is sqrt(8 + 72) = 8.94 mm.
            const double radial = std::sqrt(e.sdX * e.sdX + e.sdY * e.sdY);
            ExpectRelative(Figure(g, "radialSd"), radial, at + " radialSd");
            ExpectRelative(Figure(g, "extremeSpreadMoa"), Moa(e.es, range), at + " extremeSpreadMoa");
            ExpectRelative(Figure(g, "extremeSpreadMil"), Mil(e.es, range), at + " extremeSpreadMil");
            ExpectRelative(Figure(g, "meanRadiusMoa"), Moa(e.meanRadius, range), at + " meanRadiusMoa");
            ExpectRelative(Figure(g, "sdXMoa"), Moa(e.sdX, range), at + " sdXMoa");
            ExpectRelative(Figure(g, "sdYMoa"), Moa(e.sdY, range), at + " sdYMoa");
            EXPECT_TRUE(IsNull(g, "message")) << at;
        }
    }
}

// The three shots average to (1.5, -3) inch. The last line mixes decimal commas and a semicolon
// into a file of points and blanks, so the notation is settled line by line.
TEST_F(LoadTool, YardsAndInchesAndClicks) {
    // 1.5 inch right and 3 inch low at 100 yd, clicks of 1/4 MOA.
    const std::string file = File("inch.txt", "1 -2\n2 -4\n1,5;-3\n");
    const Result r = RunLoad({"group", file, "--range", "100", "--range-unit", "yd", "--unit", "inch", "--click",
                              "0.25", "--click-unit", "moa", "--format", "json"});
    ASSERT_EQ(r.status, 0) << r.err;
    // A file without a #group line yields one group, and it is named by its number.
    const std::string g = GroupObject(r.out, "1");
    ExpectRelative(Figure(g, "centerX"), 1.5, "centerX");
    // Both lengths go to metric first: 76.2 mm at 91.44 m are 2.865 MOA. The group lies low, so
    // the correction is upwards and positive, and 2.865 / 0.25 gives 11.46 clicks.
    const double upMoa = Moa(3 * 25.4, 91.44);
    ExpectRelative(Figure(g, "correctionUpMoa"), upMoa, "up");
    ExpectRelative(Figure(g, "clicksUp"), upMoa / 0.25, "clicks up");
    // The group lies to the right, so the correction to the right is negative: 1.432 MOA / 0.25 =
    // 5.73 clicks to the left.
    ExpectRelative(Figure(g, "clicksRight"), -Moa(1.5 * 25.4, 91.44) / 0.25, "clicks right");
    EXPECT_NE(r.out.find("\"unit\": \"inch\""), std::string::npos);
}

TEST_F(LoadTool, AGermanFileWithCommaDecimalsReadsAsThePointFile) {
    const std::string point = File("point.txt", "#group a\n0.5 -1.25\n3.75 2\n-1 0.5\n");
    const std::string comma = File("komma.txt", "#group a\r\n0,5;-1,25\r\n3,75\t2\r\n-1 ; 0,5\r\n");
    const Result a = RunLoad({"group", point, "--range", "100", "--format", "json"});
    const Result b = RunLoad({"group", comma, "--range", "100", "--format", "json"});
    ASSERT_EQ(a.status, 0) << a.err;
    ASSERT_EQ(b.status, 0) << b.err;
    // Comparing the whole output also shows that neither the file's name nor its notation leaks
    // into the JSON, for the two inputs differ in both.
    EXPECT_EQ(a.out, b.out);
    // The German report writes the comma, the words shooters use.
    const Result report = RunLoad({"group", comma, "--range", "100", "--decimal-separator", ","});
    ASSERT_EQ(report.status, 0) << report.err;
    // The centre is (3.25 / 3, 1.25 / 3), rounded to 1,08 and 0,42. The report ends its lines with
    // CR LF.
    EXPECT_NE(report.out.find("Treffpunktlage (x, y)   1,08   0,42 mm\r\n"), std::string::npos) << report.out;
    EXPECT_NE(report.out.find("Streukreis"), std::string::npos);
    EXPECT_NE(report.out.find("mittlerer Radius"), std::string::npos);
    // The same comma file is read under --lang en: the language changes words and output, not how
    // numbers in the file are understood.
    const Result english = RunLoad({"group", comma, "--range", "100", "--lang", "en"});
    EXPECT_NE(english.out.find("point of impact (x, y)  1.08   0.42 mm\r\n"), std::string::npos) << english.out;
    EXPECT_NE(english.out.find("extreme spread"), std::string::npos);
    EXPECT_NE(english.out.find("mean radius"), std::string::npos);
}

// A single shot has a centre but no spread, because there is no second shot to measure to and n -
// 1 is 0. The pair in the same file shows that the nulls and the message belong to one group and
// not to the whole run.
TEST_F(LoadTool, OneShotHasNullSpreadsAndAMessage) {
    const std::string file = File("one.txt", "#group single\n3 -4\n#group pair\n0 0\n0 2\n");
    const Result r = RunLoad({"group", file, "--range", "100", "--format", "json"});
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string one = GroupObject(r.out, "single");
    EXPECT_EQ(*Figure(one, "shots"), 1);
    EXPECT_EQ(*Figure(one, "centerX"), 3);
    for (const char* key : {"extremeSpread", "meanRadius", "medianRadius", "sdX", "sdY", "radialSd",
                            "extremeSpreadMoa", "extremeSpreadMil", "meanRadiusMoa", "sdXMoa", "sdYMoa"})
        EXPECT_TRUE(IsNull(one, key)) << key;
    // IsNull is also false when the key is missing, so the next line looks for the opening quote
    // of a real text.
    EXPECT_FALSE(IsNull(one, "message"));
    EXPECT_NE(one.find("\"message\": \""), std::string::npos);
    const std::string pair = GroupObject(r.out, "pair");
    EXPECT_TRUE(IsNull(pair, "message"));
    // The heights 0 and 2 lie 1 from their mean each: the squares sum to 2, divided by n - 1 = 1.
    ExpectRelative(Figure(pair, "sdY"), std::sqrt(2.0), "two shots' SD");
}

// The header line is skipped and the number of shots may differ from charge to charge. Of the five
// spans of three neighbouring means the smallest, 3 m/s, makes the node, and its outer charges are
// the limits.
TEST_F(LoadTool, SevenChargeLadderGivesEveryFigureAndTheNode) {
    // Means 780 795 808 810 811 822 836 (spans of three: 28 15 3 12 25):
    // the node is 41.0 to 42.0 around 41.5. Each string's SD and ES by hand.
    const std::string file = File("ladder.csv",
                                  "Ladung;v1;v2;v3;v4\n"
                                  "40,0;777;780;783\n"         // SD 3, ES 6
                                  "40,5;794;794;797\n"         // mean 795, SD sqrt 3, ES 3
                                  "41,0;806;808;810;808\n"     // SD sqrt(8/3), ES 4
                                  "41,5;810;810\n"             // SD 0, ES 0
                                  "42,0;801;821\n"             // SD sqrt 200, ES 20
                                  "42,5;820;824\n"             // SD sqrt 8, ES 4
                                  "43,0;836;830;842\n");       // SD 6, ES 12
    const Result r = RunLoad({"ladder", file, "--format", "json"});
    ASSERT_EQ(r.status, 0) << r.err;
    struct Step {
        double charge, mean, sd, es;
        int shots;
    };
    // The initialisers follow the order of the fields, so the shot count comes last. Charge 41.0
    // has the deviations -2, 0, 2 and 0 from its mean 808, hence sqrt(8 / 3).
    const Step steps[] = {{40, 780, 3, 6, 3},       {40.5, 795, std::sqrt(3.0), 3, 3},
                          {41, 808, std::sqrt(8.0 / 3), 4, 4}, {41.5, 810, 0, 0, 2},
                          {42, 811, std::sqrt(200.0), 20, 2},  {42.5, 822, std::sqrt(8.0), 4, 2},
                          {43, 836, 6, 12, 3}};
    // Starting at "steps" keeps objects written earlier out of the count, and the at + 1 in the
    // loop moves past the step just read.
    std::size_t at = r.out.find("\"steps\"");
    for (std::size_t i = 0; i < 7; ++i) {
        at = r.out.find("{\"charge\"", at + 1);
        ASSERT_NE(at, std::string::npos) << i;
        const std::string step = r.out.substr(at, r.out.find('}', at) - at);
        const Step& s = steps[i];
        ExpectRelative(Figure(step, "charge"), s.charge, "charge");
        EXPECT_EQ(*Figure(step, "shots"), s.shots) << s.charge;
        ExpectRelative(Figure(step, "mean"), s.mean, "mean");
        if (s.sd == 0) {
            EXPECT_EQ(*Figure(step, "sd"), 0);
            EXPECT_EQ(*Figure(step, "es"), 0);
        } else {
            ExpectRelative(Figure(step, "sd"), s.sd, "sd at " + std::to_string(s.charge));
            ExpectRelative(Figure(step, "es"), s.es, "es at " + std::to_string(s.charge));
        }
        // The slope is the rise in mean velocity per grain since the charge before: (795 - 780) /
        // 0.5 = 30 at 40.5. The first charge has none before it, so its slope is null.
        if (i == 0) EXPECT_TRUE(IsNull(step, "slope"));
        else ExpectRelative(Figure(step, "slope"), (s.mean - steps[i - 1].mean) / 0.5, "slope");
    }
    EXPECT_NE(r.out.find("\"node\": {\"from\": 41, \"to\": 42, \"middle\": 41.5"), std::string::npos) << r.out;
    const Result report = RunLoad({"ladder", file, "--decimal-separator", ","});
    EXPECT_NE(report.out.find("\r\nKnoten: 41,0 bis 42,0 grain, Mitte 41,5 grain (Mittelwerte innerhalb 3,0 m/s)\r\n"),
              std::string::npos)
        << report.out;
    // Two charges: no node, and a message.
    const Result two = RunLoad({"ladder", File("two.txt", "40 800 805\n41 810\n"), "--format", "json"});
    ASSERT_EQ(two.status, 0) << two.err;
    EXPECT_NE(two.out.find("\"node\": null"), std::string::npos);
    EXPECT_EQ(two.out.find("\"message\": null"), std::string::npos);
}

// Groups are tied to charges by value and not by text: "40,0" belongs to the charge written as 40.
// A charge without a group, 40.5 here, keeps its step and gets null for the group figures.
TEST_F(LoadTool, GroupsBesideTheirCharges) {
    const std::string ladder = File("ladder.txt", "40 778 780 782\n40,5;793;795;797\n41 806 808 810\n");
    // 40: two shots 10 apart, each 5 from their centre. 41: (0,0) twice and
    // (3,4) about (1, 4/3): radii 5/3, 5/3 and 10/3, so the mean is 20/9.
    const std::string groups = File("groups.txt", "#group 40,0\n0 0\n6 8\n#group 41\n0 0\n3 4\n0 0\n");
    const Result r = RunLoad({"ladder", ladder, "--groups", groups, "--format", "json"});
    ASSERT_EQ(r.status, 0) << r.err;
    std::vector<std::string> steps;
    for (std::size_t at = r.out.find("{\"charge\""); at != std::string::npos; at = r.out.find("{\"charge\"", at + 1))
        steps.push_back(r.out.substr(at, r.out.find('}', at) - at));
    ASSERT_EQ(steps.size(), 3u);
    ExpectRelative(Figure(steps[0], "extremeSpread"), 10, "ES at 40");
    ExpectRelative(Figure(steps[0], "meanRadius"), 5, "mean radius at 40");
    EXPECT_TRUE(IsNull(steps[1], "extremeSpread"));
    ExpectRelative(Figure(steps[2], "extremeSpread"), 5, "ES at 41");
    ExpectRelative(Figure(steps[2], "meanRadius"), 20.0 / 9, "mean radius at 41");
    // Without --groups the steps are as they always were.
    const Result plain = RunLoad({"ladder", ladder, "--format", "json"});
    // The keys are left out altogether here, which differs from the null that a charge without its
    // group gets.
    EXPECT_EQ(plain.out.find("extremeSpread"), std::string::npos);
    const Result report = RunLoad({"ladder", ladder, "--groups", groups, "--decimal-separator", ","});
    EXPECT_NE(report.out.find("\tStreukreis (mm)\tmittlerer Radius (mm)\r\n"), std::string::npos) << report.out;
    // The cells are charge, shots, mean, SD, ES, slope, extreme spread and mean radius. The slope
    // is (808 - 795) / 0.5 = 26,0 and the radius 20 / 9 = 2,22.
    EXPECT_NE(report.out.find("41,0\t3\t808,0\t2,0\t4,0\t26,0\t5,00\t2,22\r\n"), std::string::npos) << report.out;
}

// One faulty call and the text its error line must contain. The name also becomes part of the
// test's name, so it may hold only letters, digits and underscores.
struct Fault {
    const char* name;
    std::vector<std::string> args; // "@" stands for the file
    const char* fileText;          // nullptr: the file is not made
    const char* says;
};

// Takes the folder handling from LoadTool and adds the parameter. Its tests have the "/" in their
// names that SetUp replaces.
class LoadFaults : public LoadTool, public ::testing::WithParamInterface<Fault> {};

TEST_P(LoadFaults, OneLineOnStderrExitTwoNothingOnStdout) {
    const Fault& f = GetParam();
    const std::string path = (dir_ / "input.txt").string();
    if (f.fileText) File("input.txt", f.fileText);
    std::vector<std::string> args;
    // Each "@" is replaced, so a case may pass the same file twice, as groupsNameNoCharge does for
    // the ladder and its groups.
    for (const std::string& a : f.args) args.push_back(a == "@" ? path : a);
    const Result r = RunLoad(args);
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "");
    ASSERT_FALSE(r.err.empty());
    // The first line feed must be the last character. Text with no line feed fails as well,
    // because npos is not size - 1.
    EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << r.err; // one line
    EXPECT_NE(r.err.find(f.says), std::string::npos) << r.err;
}

INSTANTIATE_TEST_SUITE_P(
    LoadTool, LoadFaults,
    ::testing::Values(
        Fault{"badShotLine", {"group", "@", "--range", "100"}, "1 2\n\n3 4\n3 four\n", "input.txt, line 4: 'four'"},
        Fault{"commaWithBlanks", {"group", "@", "--range", "100"}, "1,5 2,5\n", "input.txt, line 1:"},
        Fault{"badLadderLine", {"ladder", "@"}, "charge v\n40 800\n41 810 -3\n", "input.txt, line 3:"},
        Fault{"emptyFile", {"ladder", "@"}, "", "input.txt: no charge"},
        Fault{"missingFile", {"group", "@", "--range", "100"}, nullptr, "cannot read"},
        Fault{"negativeRange", {"group", "@", "--range", "-100"}, "1 2\n", "--range: -100 is outside the limits"},
        Fault{"noRange", {"group", "@"}, "1 2\n", "--range is required"},
        Fault{"unknownVerb", {"groups", "@", "--range", "100"}, "1 2\n", "unknown verb 'groups'"},
        Fault{"noVerb", {"--range", "100"}, nullptr, "no verb"},
        Fault{"unknownOption", {"ladder", "@", "--charge", "40"}, "40 800\n", "unknown option '--charge'"},
        Fault{"badFormat", {"ladder", "@", "--format", "pdf"}, "40 800\n", "--format: 'pdf' is not one of"},
        Fault{"clickWithoutUnit", {"group", "@", "--range", "100", "--click", "0.1"}, "1 2\n", "--click-unit"},
        Fault{"unitOnLadderWithoutGroups", {"ladder", "@", "--unit", "cm"}, "40 800\n", "--unit: with ladder only"},
        Fault{"groupOptionOnLadder", {"ladder", "@", "--click", "0.1"}, "40 800\n", "--click: not with ladder"},
        Fault{"groupsNameNoCharge", {"ladder", "@", "--groups", "@"}, "40 800\n", "names no charge"}),
    [](const auto& info) { return std::string(info.param.name); });

// With --output the result goes to the file and standard output stays empty; the file must hold
// the same bytes that the same call prints without the option.
TEST_F(LoadTool, OutputFileHelpVersionAndManualPage) {
    const std::string file = File("l.txt", "40 800 802\n41 810 812\n42 811 813\n");
    const std::string out = (dir_ / "out.json").string();
    const Result r = RunLoad({"ladder", file, "--format", "json", "--output", out});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(clitest::ReadFile(out), RunLoad({"ladder", file, "--format", "json"}).out);

    const Result help = RunLoad({"--help"});
    EXPECT_EQ(help.status, 0);
    const std::string manual = clitest::ReadFile(BALLISTO_LOAD_MANUAL);
    ASSERT_FALSE(manual.empty());
    EXPECT_NE(manual.find(".TH BALLISTO-LOAD 1"), std::string::npos);
    // Walks the program's own option table, so an option added there fails this test until both
    // the help text and the manual page name it.
    for (const cli::OptionRow& row : cli::LoadOptionTable()) {
        EXPECT_NE(help.out.find("  --" + std::string(row.name)), std::string::npos) << row.name;
        std::string roffName;
        // The manual page writes a hyphen in an option as \-, so range-unit is looked for as
        // range\-unit.
        for (char c : std::string(row.name)) roffName += c == '-' ? std::string("\\-") : std::string(1, c);
        EXPECT_NE(manual.find("\\fB\\-\\-" + roffName + "\\fR"), std::string::npos) << row.name;
    }
    // --version is answered although the verb's file is missing, so it is handled before the
    // arguments are checked for completeness.
    const Result version = RunLoad({"ladder", "--version"});
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out.rfind("Ballisto 2 ", 0), 0u) << version.out;
}

} // namespace
