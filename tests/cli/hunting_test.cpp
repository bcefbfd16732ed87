// SPDX-License-Identifier: GPL-3.0-or-later
// ballisto-table's hunting options from outside: the point-blank zero checked
// on the 1 m table at the zero it reports, the first row under a minimum
// energy, the law's answers for five cartridges at any step, the lead in
// both languages, and one line with exit status 2 for each bad value.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "cli/card.h"
#include "cli/compute.h"
#include "cli/options.h"
#include "run_table.h"

namespace {

using clitest::Result;
using clitest::RunTable;
using clitest::With;
using clitest::JsonArray;

// The text after "name": up to the next comma or line end.
std::string JsonValue(const std::string& json, const std::string& name) {
    // The quotes, the colon and the single space after it all belong to the search text, so the
    // opening quote keeps a name from matching the tail of a longer one, and the lookup depends on
    // that exact spacing in the output.
    const std::string key = "\"" + name + "\": ";
    const std::size_t at = json.find(key);
    // A word of its own for an absent name, so that a check for "null" fails when the field is not
    // written at all.
    if (at == std::string::npos) return "<missing>";
    const std::size_t from = at + key.size();
    // An array comes back whole with both brackets, since its own commas would otherwise end the
    // value at the first element. It ends at the first closing bracket, so nested arrays do not
    // fit here.
    if (json[from] == '[') return json.substr(from, json.find(']', from) + 1 - from);
    // Good for numbers, true, false and null; a quoted string with a comma in it would be cut
    // there.
    return json.substr(from, json.find_first_of(",\n", from) - from);
}

// Null and an absent name both come back as nullopt, so two absent fields compare equal, and a
// caller that dereferences the result needs a number to be there. Text that is no number is read
// as 0 by strtod.
std::optional<double> JsonNumber(const std::string& json, const std::string& name) {
    const std::string v = JsonValue(json, name);
    if (v == "null" || v == "<missing>") return std::nullopt;
    return std::strtod(v.c_str(), nullptr);
}

Result Json(const std::vector<std::string>& args) { return RunTable(With(args, {"--format", "json"})); }

// The definition read off a table: where the bullet is first inside the zone
// and the first range after that where it is outside, above or below (cm).
struct Reach {
    // -1 stands for not found; the tables start at 0 m, so no row's range can be mistaken for it.
    double fromM = -1;
    double outM = -1;
};

// Heights come in inches as the JSON gives them, the half zone in cm. One pass finds both ends:
// with a half zone of 4 cm, heights of -4.5, -3.9, 3.8 and -4.1 cm give the second row as fromM
// and the fourth as outM. If the lists differ in length, the shorter one ends the pass.
Reach ZoneReach(const std::vector<double>& rangeM, const std::vector<double>& heightInch, double halfCm) {
    Reach r;
    for (std::size_t i = 0; i < rangeM.size() && i < heightInch.size(); ++i) {
        // The edge itself counts as inside, and the absolute value treats too high and too low
        // alike.
        const bool inside = std::abs(heightInch[i] * 2.54) <= halfCm;
        // Rows outside the zone before the first one inside are passed over and not taken for the
        // exit; this matters where the sight stands higher than half the zone.
        if (r.fromM < 0 && inside) {
            r.fromM = rangeM[i];
        } else if (r.fromM >= 0 && !inside) {
            r.outM = rangeM[i];
            break;
        }
    }
    return r;
}

// The arguments hold the load alone; the test adds the range, the step and either --point-blank or
// --zero.
struct PointBlankLoad {
    const char* name;
    std::vector<std::string> args;
    // The full height of the zone; the test compares heights with half of it.
    double zoneCm;
};

// GoogleTest finds this through the argument's namespace and prints the load's name in place of
// the raw bytes of the struct.
void PrintTo(const PointBlankLoad& c, std::ostream* os) { *os << c.name; }

class PointBlankCli : public ::testing::TestWithParam<PointBlankLoad> {};

// Against the table the command line itself prints at the zero it found.
TEST_P(PointBlankCli, TheTableAtTheFoundZeroPeaksAtHalfTheZoneAndReachesFarthest) {
    const PointBlankLoad& load = GetParam();
    const double half = load.zoneCm / 2;
    // With a 1 m step from 0 the index of a row is its range in metres, which the look at
    // height[100] below relies on.
    const std::vector<std::string> base = With(load.args, {"--end", "600", "--step", "1"});
    const Result found = Json(With(base, {"--point-blank", std::to_string(load.zoneCm)}));
    ASSERT_EQ(found.status, 0) << found.err;
    const auto zero = JsonNumber(found.out, "pointBlankZeroM");
    // The zero is dereferenced further down, so the test has to stop here if the JSON has none.
    ASSERT_TRUE(zero);
    // The table is computed with it.
    EXPECT_EQ(JsonNumber(found.out, "zeroRangeM"), zero);
    const std::vector<double> range = JsonArray(found.out, "rangeM");
    const std::vector<double> height = JsonArray(found.out, "heightOverSightInch");
    // 0 to 600 m in 1 m steps with both ends counted.
    ASSERT_EQ(range.size(), 601u);
    const double peakCm = *std::max_element(height.begin(), height.end()) * 2.54;
    // Rows stand only at whole metres, so the highest row may lie a little under the true peak:
    // for a 10 cm zone it must be between 4.85 and 5 cm.
    EXPECT_NEAR(peakCm, half, 0.15);
    // A peak above half the zone would leave it at the top, and the reach would end there, long
    // before the bullet drops out below.
    EXPECT_LE(peakCm, half);

    const Reach reach = ZoneReach(range, height, half);
    // outM is the first whole metre already outside, up to 1 m past the exact range, hence the
    // tolerance of 1.5 m.
    EXPECT_NEAR(reach.outM, *JsonNumber(found.out, "pointBlankRangeM"), 1.5);
    // The path starts below the line of sight, so the first row at or above it marks the near
    // zero, again rounded up to the next metre.
    const auto near = std::find_if(height.begin(), height.end(), [](double h) { return h >= 0; });
    ASSERT_NE(near, height.end());
    EXPECT_NEAR(range[static_cast<std::size_t>(near - height.begin())], *JsonNumber(found.out, "pointBlankNearZeroM"),
                1.5);
    EXPECT_NEAR(height[100] * 2.54, *JsonNumber(found.out, "pointBlankHeight100Cm"), 0.1);
    // A start is compared only where one is reported. With a half zone of 4 cm and sights 4.5 or 5
    // cm high the bullet begins outside; with 5 cm and a 4 cm sight it begins inside.
    if (const auto start = JsonNumber(found.out, "pointBlankStartM")) {
        EXPECT_NEAR(reach.fromM, *start, 1.5);
    }

    // The same table with --zero typed gives the same rows.
    char typed[32];
    // Seventeen significant digits carry a double through text unchanged, so the heights below can
    // be compared for exact equality. The six decimals of std::to_string would not do.
    std::snprintf(typed, sizeof typed, "%.17g", *zero);
    const Result plain = Json(With(base, {"--zero", typed}));
    EXPECT_EQ(JsonArray(plain.out, "heightOverSightInch"), height);
    // Zeros 3 m nearer or farther reach no farther.
    for (double dz : {-3.0, 3.0}) {
        // A nearer zero lowers the whole path, which then falls out of the zone sooner. A farther
        // one lifts the peak, already at half the zone, over the upper edge, and ZoneReach ends
        // there in mid-flight.
        std::snprintf(typed, sizeof typed, "%.17g", *zero + dz);
        const Result other = Json(With(base, {"--zero", typed}));
        ASSERT_EQ(other.status, 0) << other.err;
        const Reach r = ZoneReach(JsonArray(other.out, "rangeM"), JsonArray(other.out, "heightOverSightInch"), half);
        EXPECT_LT(r.outM, reach.outM) << "zero " << dz << " m off";
    }
}

// The names become part of the test names, so they may hold only letters, digits and underscores.
// The last load gives no --model and runs with the default.
INSTANTIATE_TEST_SUITE_P(
    Loads, PointBlankCli,
    ::testing::Values(
        PointBlankLoad{"Winchester308G1", {"--weight", "150", "--velocity", "860", "--bc", "0.4", "--sight-height", "4",
                                           "--model", "g1"}, 10},
        PointBlankLoad{"Mauser7x64G7", {"--weight", "162", "--velocity", "870", "--bc", "0.303", "--sight-height", "4.5",
                                        "--model", "g7"}, 8},
        PointBlankLoad{"Mauser8x57Siacci", {"--weight", "196", "--velocity", "800", "--bc", "0.36", "--sight-height", "5"},
                       8}),
    [](const auto& info) { return std::string(info.param.name); });

// A plain TEST may share its suite name with the TEST_P above, because the instantiated suite
// carries the prefix Loads. The test names must still differ, as the generated class is named
// after both.
TEST(PointBlankCli, ReportLinesInGermanAndEnglish) {
    const std::vector<std::string> load = {"--weight", "196", "--velocity", "800", "--bc", "0.36", "--sight-height", "5",
                                           "--end", "300", "--step", "50", "--decimal-separator", ","};
    const Result de = RunTable(With(load, {"--point-blank", "8"}));
    ASSERT_EQ(de.status, 0) << de.err;
    // The report shows the zero in whole metres, so the expected text is rounded from the
    // unrounded JSON value of the same load.
    const Result json = Json(With(load, {"--point-blank", "8"}));
    const double zero = *JsonNumber(json.out, "pointBlankZeroM");
    const std::string zeroText = std::to_string(static_cast<int>(std::lround(zero))) + " m\r\n";
    EXPECT_NE(de.out.find("GEE (Zielbereich 8 cm) : \t" + zeroText), std::string::npos) << de.out;
    EXPECT_NE(de.out.find("naher Fleck : "), std::string::npos);
    EXPECT_NE(de.out.find("im Zielbereich ab : "), std::string::npos);  // the sight stands 5 cm high
    // A zone of 8 cm allows a peak of 4 cm, and at 100 m this load is within rounding of it. The
    // comma comes from --decimal-separator.
    EXPECT_NE(de.out.find("Fleck auf 100 m : \t\t4,0 cm hoch\r\n"), std::string::npos) << de.out;
    // With --lang en the zone is read in inches, so 3 means 7.62 cm and the height at 100 m comes
    // out near 1.5 inch. The decimal comma stays, since the load still asks for it.
    const Result en = RunTable(With(load, {"--point-blank", "3", "--lang", "en", "--sight-height", "2"}));
    ASSERT_EQ(en.status, 0) << en.err;
    EXPECT_NE(en.out.find("point-blank zero (3 inch zone) : "), std::string::npos) << en.out;
    EXPECT_NE(en.out.find("point-blank range : "), std::string::npos);
    EXPECT_NE(en.out.find("at 100 m : \t\t\t1,5 inch high\r\n"), std::string::npos) << en.out;
}

TEST(PointBlankCli, NoZeroIsOneLine) {
    // So slow that the Siacci table ends before any zero: no table at all.
    const Result r = RunTable({"--weight", "40", "--velocity", "100", "--bc", "0.01", "--sight-height", "4",
                               "--point-blank", "100", "--end", "50", "--step", "10"});
    // A search that finds nothing ends like a bad value: status 2, an empty stdout and a single
    // line on stderr.
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err,
              "ballisto-table: kein Fleckschuss hält das Geschoss in Reichweite des Modells im Zielbereich von 100 cm\n");
}

TEST(MinimumEnergyCli, TheFirstRowBelowIt) {
    for (const char* lang : {"de", "en"}) {
        const bool en = std::string(lang) == "en";
        const std::vector<std::string> load = {"--weight", "150", "--velocity", "860", "--bc", "0.4", "--end", "500",
                                               "--step", "1", "--lang", lang};
        // The number is in the unit of the language and must match the text given to --min-energy.
        // 2000 J is about 1475 ft-lb, so the two runs use slightly different limits.
        const double limit = en ? 1500 : 2000;
        const Result r = Json(With(load, {"--min-energy", en ? "1500" : "2000"}));
        ASSERT_EQ(r.status, 0) << r.err;
        const std::vector<double> energy = JsonArray(r.out, "energyFtLb");
        const std::vector<double> range = JsonArray(r.out, "rangeM");
        std::optional<double> first;
        // energyFtLb stays in foot-pounds in either language, so the German limit in joules needs
        // the factor 1.3558. The loop stops at the first row below.
        for (std::size_t i = 0; i < energy.size() && !first; ++i)
            if ((en ? energy[i] : energy[i] * 1.3558) < limit) first = range[i];
        ASSERT_TRUE(first) << lang;
        // Makes sure the limit is crossed well down the table, not already in the first rows.
        EXPECT_GT(*first, 100);
        // Exact equality holds because the range reported is that of a row, not a point
        // interpolated between two rows.
        EXPECT_EQ(JsonNumber(r.out, "minEnergyRangeM"), first) << lang;
        const Result report = RunTable(With(load, {"--min-energy", en ? "1500" : "2000", "--decimal-separator", "."}));
        const std::string line = en ? "minimum energy 1500 ft-lb : \tbelow from " : "Mindestenergie 2000 J : \tunterschritten ab ";
        EXPECT_NE(report.out.find(line + std::to_string(static_cast<int>(*first)) + " m\r\n"), std::string::npos)
            << report.out.substr(0, 1200);
        // None below: null.
        EXPECT_EQ(JsonValue(Json(With(load, {"--min-energy", "1"})).out, "minEnergyRangeM"), "null");
    }
}

struct Cartridge {
    const char* name;
    std::vector<std::string> args;
    // Both are dereferenced without a check, so a new cartridge has to set both.
    std::optional<bool> roeDeer, hoofedGame;  // what the figures give
};

void PrintTo(const Cartridge& c, std::ostream* os) { *os << c.name; }

class LawCli : public ::testing::TestWithParam<Cartridge> {};

// Takes the energies from a plain table first, then checks the answers twice: against the
// thresholds applied to those energies, and against the answers written down with each cartridge.
// An error in the thresholds here would still show in the second check.
TEST_P(LawCli, TheAnswersAreThoseTheEnergiesAndCalibreImply) {
    const Cartridge& c = GetParam();
    // The energies from a table with rows at 100 and 200 m.
    const Result table = Json(With(c.args, {"--end", "200", "--step", "50"}));
    ASSERT_EQ(table.status, 0) << table.err;
    const std::vector<double> energy = JsonArray(table.out, "energyFtLb");
    ASSERT_EQ(energy.size(), 5u);
    // Rows stand at 0, 50, 100, 150 and 200 m, so 100 m is index 2 and 200 m index 4.
    const double e100 = energy[2] * 1.3558, e200 = energy[4] * 1.3558;
    // A 150 m step has no row at either; the answers are the same.
    for (const char* step : {"50", "150"}) {
        // 450 m is a multiple of both steps. With 150 m the rows are 0, 150, 300 and 450.
        const Result r = Json(With(c.args, {"--end", "450", "--step", step, "--hunting", "de"}));
        ASSERT_EQ(r.status, 0) << r.err;
        // The tolerance is relative and very tight: a value interpolated between the rows at 0 and
        // 150 m would miss it.
        EXPECT_NEAR(*JsonNumber(r.out, "energy100J"), e100, 1e-9 * e100) << step;
        EXPECT_NEAR(*JsonNumber(r.out, "energy200J"), e200, 1e-9 * e200) << step;
        const double calibre = *JsonNumber(r.out, "calibreMm");
        EXPECT_EQ(JsonValue(r.out, "lawRoeDeer"), e100 >= 1000 ? "true" : "false") << step;
        // Calibre and energy must both suffice, and each limit counts as reached when met exactly.
        // The .243 is 6.17 mm and fails whatever its energy.
        EXPECT_EQ(JsonValue(r.out, "lawHoofedGame"), calibre >= 6.5 && e200 >= 2000 ? "true" : "false") << step;
        EXPECT_EQ(JsonValue(r.out, "lawRoeDeer"), *c.roeDeer ? "true" : "false");
        EXPECT_EQ(JsonValue(r.out, "lawHoofedGame"), *c.hoofedGame ? "true" : "false");
    }
    // Without the diameter the calibre is unknown.
    std::vector<std::string> noDiameter;
    // Drops the option together with its value. The comparison is with the whole word, so
    // --diameter-unit and its value stay in.
    for (std::size_t i = 0; i < c.args.size(); ++i) {
        if (c.args[i] == "--diameter") {
            ++i;
            continue;
        }
        noDiameter.push_back(c.args[i]);
    }
    const Result unknown = Json(With(noDiameter, {"--hunting", "de"}));
    EXPECT_EQ(JsonValue(unknown.out, "calibreMm"), "null");
    // Without a calibre the answer is open only while the energy suffices; below 2000 J at 200 m
    // it is false for any calibre.
    EXPECT_EQ(JsonValue(unknown.out, "lawHoofedGame"), e200 >= 2000 ? "null" : "false");
}

// At 6.71 mm the 6.5x55 passes on calibre, so its false has to come from the energy at 200 m. The
// .222 and the Hornet are under 6.5 mm as well.
INSTANTIATE_TEST_SUITE_P(
    Cartridges, LawCli,
    ::testing::Values(
        Cartridge{"Winchester308", {"--weight", "150", "--velocity", "860", "--bc", "0.4", "--diameter", "7.82"}, true, true},
        Cartridge{"Remington222", {"--weight", "50", "--velocity", "960", "--bc", "0.21", "--diameter", "5.69"}, true, false},
        Cartridge{"Hornet22", {"--weight", "45", "--velocity", "690", "--bc", "0.13", "--diameter", "5.7"}, false, false},
        // Energy enough for all hoofed game; the calibre decides.
        Cartridge{"Winchester243", {"--weight", "100", "--velocity", "960", "--bc", "0.405", "--diameter", ".243",
                                    "--diameter-unit", "inch", "--model", "g1"}, true, false},
        Cartridge{"Slow6_5x55", {"--weight", "156", "--velocity", "680", "--bc", "0.35", "--diameter", "6.71"},
                  true, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LawCli, TheCalibreDecidesForThe243) {
    const Result r = Json({"--weight", "100", "--velocity", "960", "--bc", "0.405", "--diameter", ".243",
                           "--diameter-unit", "inch", "--model", "g1", "--hunting", "de"});
    // With enough energy shown first, the false in the next line can only come from the calibre.
    EXPECT_GE(*JsonNumber(r.out, "energy200J"), 2000);
    EXPECT_EQ(JsonValue(r.out, "lawHoofedGame"), "false");
    const Result text = RunTable({"--weight", "100", "--velocity", "960", "--bc", "0.405", "--diameter", ".243",
                                  "--diameter-unit", "inch", "--model", "g1", "--hunting", "de", "--decimal-separator", ","});
    // The report has to give the reason beside the answer, not just the answer.
    EXPECT_NE(text.out.find("übriges Schalenwild (§ 19 BJagdG) : \tnein (Kaliber unter 6,5 mm)\r\n"), std::string::npos)
        << text.out;
    EXPECT_NE(text.out.find("Hinweis : "), std::string::npos);
}

TEST(LawCli, JudgesTheLoadTheTableWasFlownWithWhenTrued) {
    const Result r = Json({"--weight", "150", "--velocity", "860", "--bc", "0.4", "--sight-height", "4", "--model", "g1",
                           "--end", "600", "--step", "100", "--corrections", "moa", "--true-at", "600:16", "--hunting",
                           "de"});
    ASSERT_EQ(r.status, 0) << r.err;
    const std::vector<double> energy = JsonArray(r.out, "energyFtLb");
    ASSERT_EQ(energy.size(), 7u);
    // Truing must really have moved the velocity, or the energies below would be the same for the
    // typed load and prove nothing.
    EXPECT_NE(*JsonNumber(r.out, "truedVelocityMs"), 860);
    // With a 100 m step, index 1 is 100 m and index 2 is 200 m. The law's energies have to match
    // the trued table, not the 860 m/s typed in.
    EXPECT_NEAR(*JsonNumber(r.out, "energy100J"), energy[1] * 1.3558, 1e-9 * energy[1]);
    EXPECT_NEAR(*JsonNumber(r.out, "energy200J"), energy[2] * 1.3558, 1e-9 * energy[2]);
}

TEST(LeadCli, IsSpeedTimesTimeInGermanAndEnglishUnits) {
    // The running boar: 10 m in 2.5 s, at 50 m.
    const std::vector<std::string> load = {"--weight", "150", "--velocity", "860", "--bc", "0.4", "--sight-height", "4",
                                           "--zero", "50", "--end", "100", "--step", "25", "--decimal-separator", "."};
    struct Case {
        const char* lang;
        const char* speed;
        // The same speed as the text in speed, but in m/s: -9 mph is -4.02 m/s. The negative case
        // shows that the sign carries through to the lead.
        double ms;
        // Turns the JSON's inches into the unit of the CSV cells.
        double perInch;  // cells in cm or inch
        const char* heading;
    };
    for (const Case& k : {Case{"de", "4", 4.0, 2.54, "Vorhalt (cm)"}, Case{"en", "-9", -9 * 0.44704, 1, "Lead (inch)"}}) {
        const std::vector<std::string> args = With(load, {"--lang", k.lang, "--target-speed", k.speed});
        const Result json = Json(With(args, {"--corrections", "mil"}));
        ASSERT_EQ(json.status, 0) << json.err;
        const std::vector<double> time = JsonArray(json.out, "timeS");
        const std::vector<double> lead = JsonArray(json.out, "leadInch");
        const std::vector<double> mil = JsonArray(json.out, "leadMil");
        ASSERT_EQ(lead.size(), 5u);
        ASSERT_EQ(mil.size(), 5u);
        EXPECT_EQ(lead[0], 0);
        // Row 0 is at 0 m, where the angle would be divided by a range of zero; its lead is
        // checked on its own above.
        for (std::size_t i = 1; i < lead.size(); ++i) {
            // Speed times time gives metres, divided by 0.0254 for inches. At 4 m/s and a flight
            // time of 0.06 s that is 0.24 m or 9.45 inch, which at 50 m is 4.8 mil.
            EXPECT_NEAR(lead[i], k.ms * time[i] / 0.0254, 1e-9) << k.lang << " row " << i;
            // mil: lead over range, ahead of the target.
            EXPECT_NEAR(mil[i], lead[i] * 0.0254 / (25.0 * i) * 1000, 1e-3) << k.lang << " row " << i;
        }
        const Result csv = RunTable(With(args, {"--format", "csv"}));
        // Only the first line is searched, and the comma before the heading shows that it starts a
        // cell of its own.
        EXPECT_NE(csv.out.substr(0, csv.out.find("\r\n")).find(std::string(",") + k.heading), std::string::npos)
            << csv.out;
        // The 50 m row: its lead cell is speed times time in the language's unit.
        const std::size_t row = csv.out.find("\r\n50.00,");
        ASSERT_NE(row, std::string::npos) << csv.out;
        // Skips the line end that the search matched and cuts at the next one, leaving the bare
        // row.
        const std::string line = csv.out.substr(row + 2, csv.out.find("\r\n", row + 2) - row - 2);
        char expected[32];
        // Index 2 is the 50 m row at a 25 m step. The product is rounded to two decimals like the
        // cell.
        std::snprintf(expected, sizeof expected, "%.2f", lead[2] * k.perInch);
        // The lead is the last column, so its cell follows the last comma; this needs the decimal
        // point set in the load, since a decimal comma would split the number.
        EXPECT_EQ(line.substr(line.rfind(',') + 1), expected) << line;
    }
    // The angle of the lead follows the unit chosen with --corrections, and the other unit must
    // not appear beside it.
    const Result moa = Json(With(load, {"--target-speed", "4", "--corrections", "moa"}));
    EXPECT_NE(moa.out.find("\"leadMoa\": ["), std::string::npos);
    EXPECT_EQ(moa.out.find("\"leadMil\""), std::string::npos);
    const Result report = RunTable(With(load, {"--target-speed", "4"}));
    EXPECT_NE(report.out.find("\tSek.\tVorhalt\r\n"), std::string::npos) << report.out;
    EXPECT_NE(report.out.find("Zielgeschwindigkeit : \t\t4.0 m/s nach rechts\r\n"), std::string::npos);
}

struct BadValue {
    const char* name;
    std::vector<std::string> args;
    // The message without the program name before it and the newline after it, which the test
    // adds.
    const char* err;
};

void PrintTo(const BadValue& c, std::ostream* os) { *os << c.name; }

class BadHuntingValue : public ::testing::TestWithParam<BadValue> {};

TEST_P(BadHuntingValue, OneLineOnStderrExit2NothingOnStdout) {
    // The load itself is valid, so the refusal can only come from the added arguments.
    const Result r = RunTable(With({"--weight", "150", "--velocity", "860", "--bc", "0.4"}, GetParam().args));
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "");
    // The whole of stderr is compared, so a second line or a usage text would fail as well.
    EXPECT_EQ(r.err, std::string("ballisto-table: ") + GetParam().err + "\n");
}

// 41 would be a valid zone in cm, so its refusal under --lang en shows that the inch limits apply.
// ZoneWithZero and ZoneWithTruing combine values that are each within limits and are refused for
// the combination. SpeedMissing expects the limits in both units.
INSTANTIATE_TEST_SUITE_P(
    Values, BadHuntingValue,
    ::testing::Values(
        BadValue{"ZoneOfZero", {"--point-blank", "0"}, "--point-blank: 0 is outside the limits (1 to 100 cm)"},
        BadValue{"ZoneInLetters", {"--point-blank", "acht"}, "--point-blank: 'acht' is not a number (1 to 100 cm)"},
        BadValue{"ZoneTooLargeInInch", {"--point-blank", "41", "--lang", "en"},
                 "--point-blank: 41 is outside the limits (0.4 to 40 inch)"},
        BadValue{"ZoneWithZero", {"--point-blank", "8", "--zero", "150"},
                 "--point-blank: not with --zero (the point-blank search finds the zero)"},
        BadValue{"ZoneWithTruing", {"--point-blank", "8", "--model", "g1", "--corrections", "moa", "--true-at", "300:5"},
                 "--point-blank: not with --true-at (truing needs a zero of its own)"},
        BadValue{"UnknownLaw", {"--hunting", "at"}, "--hunting: 'at' is not one of 'de'"},
        BadValue{"EnergyOfZero", {"--min-energy", "0"}, "--min-energy: 0 is outside the limits (1 to 20000 J)"},
        BadValue{"EnergyInLetters", {"--min-energy", "viel", "--lang", "en"},
                 "--min-energy: 'viel' is not a number (1 to 15000 ft-lb)"},
        BadValue{"SpeedTooHigh", {"--target-speed", "31"}, "--target-speed: 31 is outside the limits (-30 to 30 m/s)"},
        BadValue{"SpeedInLetters", {"--target-speed", "fast"}, "--target-speed: 'fast' is not a number (-30 to 30 m/s)"},
        BadValue{"SpeedMissing", {"--target-speed"}, "--target-speed needs a value (-30 to 30 m/s, -67 to 67 mph with --lang en)"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(HuntingCli, WithoutTheOptionsNothingChanges) {
    // Each format of a table with every other column, with and without the
    // hunting options' defaults left out: the same bytes as the plain run.
    const std::vector<std::string> load = {"--weight", "150", "--velocity", "860", "--bc", "0.4", "--sight-height", "4",
                                           "--end", "300", "--step", "50", "--wind", "3", "--corrections", "moa",
                                           "--diameter", "7.82"};
    for (const char* format : {"report", "csv", "json"}) {
        const Result r = RunTable(With(load, {"--format", format}));
        ASSERT_EQ(r.status, 0) << r.err;
        // The shorter words are beginnings: "lead" also catches leadInch, leadMil and leadMoa, and
        // "pointBlank" each field that starts with it. The German words belong to the report.
        for (const char* word : {"GEE", "Vorhalt", "pointBlank", "energy100J", "lead", "Mindestenergie", "BJagdG"})
            EXPECT_EQ(r.out.find(word), std::string::npos) << format << ": " << word;
    }
}

TEST(HuntingCard, MarksTheRowsBelowTheMinimumEnergyAndStartsTheDopeCardOnTheWholeZero) {
    cli::ParseResult parsed =
        cli::ParseOptions({"--weight", "196", "--velocity", "800", "--bc", "0.36", "--sight-height", "5", "--end", "400",
                           "--step", "25", "--point-blank", "8", "--min-energy", "2500", "--target-speed", "4"},
                          '.');
    ASSERT_TRUE(parsed.ok) << parsed.error;
    // Copied before Compute, which writes the zero it finds into the options; the card is given
    // both the options as typed and those computed with.
    const cli::Options asParsed = parsed.options;
    cli::Options& o = parsed.options;
    cli::Computed c;
    ASSERT_TRUE(cli::Compute(o, c).ok);
    const engine::RangeCard card = cli::TableRangeCard(asParsed, o.state, o, c, "01.01.2027");
    // One flag for each row; the loop below indexes both lists together.
    ASSERT_EQ(card.lowEnergy.size(), c.rows.size());
    for (std::size_t i = 0; i < c.rows.size(); ++i)
        EXPECT_EQ(card.lowEnergy[i], c.rows[i].energyFtLb * 1.3558 < 2500) << "row " << i;
    // At least the row at 400 m has to be marked, so the loop above cannot pass on a card without
    // any marks.
    EXPECT_TRUE(card.lowEnergy.back());
    EXPECT_NE(card.tableTitle.find("rot: unter 2500 J"), std::string::npos) << card.tableTitle;
    EXPECT_EQ(card.headings.back(), "Vorhalt (cm)");
    // The inputs are pairs of label and text, and the label carries the zone as typed.
    const auto gee = std::find_if(card.inputs.begin(), card.inputs.end(),
                                  [](const auto& l) { return l.first == "GEE (Zielbereich 8 cm)"; });
    ASSERT_NE(gee, card.inputs.end());
    const long zero = std::lround(o.state.ZeroRangeM);
    EXPECT_EQ(gee->second, std::to_string(zero) + " m");
    ASSERT_FALSE(card.dope.rows.empty()) << card.dope.message;
    // The dope card begins at the zero rounded to whole metres, not at a multiple of the 25 m
    // step.
    EXPECT_EQ(card.dope.rows[0][0], std::to_string(zero));
    EXPECT_EQ(card.dope.rows[0][1], "0.00");  // the sights are set at the zero found
    EXPECT_NE(card.dope.zero.find("GEE 8 cm"), std::string::npos) << card.dope.zero;
    ASSERT_EQ(card.dope.lowEnergy.size(), card.dope.rows.size());
    // The marks have to change within the dope card: the row at the zero is above 2500 J, the last
    // one below.
    EXPECT_FALSE(card.dope.lowEnergy.front());
    EXPECT_TRUE(card.dope.lowEnergy.back());
}

} // namespace
