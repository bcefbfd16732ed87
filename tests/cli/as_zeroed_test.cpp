// SPDX-License-Identifier: GPL-3.0-or-later
// ballisto-table with the rifle as it was zeroed, checked from outside: the
// moves of the rows against a point-mass flight of this test's own (fixed
// steps, Runge-Kutta, its own air), the zero offset, the jump's angle, the
// outputs that stay as they were, and the refusals.
#include <cmath>
#include <cstdlib>
#include <numbers>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/pointmass.h"
#include "run_table.h"

namespace {

using clitest::Result;
using clitest::RunTable;
using clitest::With;
using clitest::JsonArray;
using clitest::JsonNumber;

// --- a flight of the test's own ---------------------------------------------

struct Air {
    // Density is in kg/m3 and sound, the speed of sound, in m/s, as the drag in Fly needs them.
    double density = 0, sound = 0;
};

// Humid air with the Buck formula for the vapour (the program uses another).
Air AirOf(double celsius, double hpa, double humidity) {
    const double t = celsius + 273.15;
    // Saturation pressure in hPa, 6.1121 at 0 °C and about 31.7 at 25 °C.
    const double saturation = 6.1121 * std::exp((18.678 - celsius / 234.5) * (celsius / (257.14 + celsius)));
    const double vapour = humidity / 100 * saturation;
    // Dry air and vapour each add pressure / (gas constant * kelvin), the factor 100 turning hPa
    // into Pa. For 25 °C, 1013 hPa and 50 % that is about 1.165 + 0.012 = 1.177 kg/m3. The speed
    // of sound is that of dry air at the same temperature.
    return {((hpa - vapour) * 100) / (287.05 * t) + (vapour * 100) / (461.5 * t), std::sqrt(1.4 * 287.05 * t)};
}

struct Point {
    double up = 0, right = 0;  // metres from the line of sight
};

// These three repeat --bc, --sight-height (4 cm) and --zero of kDay in metric units; a change
// there must be made here too, or the two flights no longer describe the same rifle.
constexpr double kBc = 0.243;
constexpr double kSightM = 0.04;
constexpr double kZeroM = 300;

// G7 from the published table, the rest here: RK4 in steps of 0.1 ms, the
// rows between steps on the chord. dir: the bore's unit vector (forward,
// up, right), muzzle: where the bore starts.
std::vector<Point> Fly(double v0, const double dir[3], const double muzzle[3], const Air& air, double crossMs,
                       const std::vector<double>& ranges) {
    // Drag deceleration is pi/8 * density * Cd * speed² over the ballistic coefficient as mass per
    // squared calibre. The factor 703.0696 turns lb/in² into kg/m², so 0.243 becomes about 170.8.
    const double k = std::numbers::pi / 8 * air.density / (kBc * 703.0696);
    // The acceleration depends on the velocity alone, not on the position, so the stages below
    // need no intermediate positions.
    auto accel = [&](const double v[3], double a[3]) {
        // Drag works against the motion relative to the air, which itself moves to the right at
        // crossMs; both callers pass 0.
        const double r[3] = {v[0], v[1], v[2] - crossMs};
        const double speed = std::sqrt(r[0] * r[0] + r[1] * r[1] + r[2] * r[2]);
        // One factor of speed is left out here, because multiplying by the components of r below
        // supplies it together with the direction.
        const double f = k * engine::DragCoefficient(engine::DragModel::G7, speed / air.sound) * speed;
        a[0] = -f * r[0];
        a[1] = -f * r[1] - 9.80665;
        a[2] = -f * r[2];
    };
    double p[3] = {muzzle[0], muzzle[1], muzzle[2]}, v[3] = {v0 * dir[0], v0 * dir[1], v0 * dir[2]};
    std::vector<Point> rows;
    const double h = 1e-4;
    // Index of the next range to be reached. The ranges must ascend, since a row is taken only
    // when its turn comes. A range of 0 is met before the first step and gives the muzzle's own
    // position.
    std::size_t next = 0;
    while (next < ranges.size() && ranges[next] <= p[0]) rows.push_back({p[1], p[2]}), ++next;
    // The step limit ends a flight after 10 s. A bullet that has not reached the last range by
    // then leaves fewer rows than ranges, which callers notice by the size or by at().
    for (int step = 0; step < 100000 && next < ranges.size(); ++step) {
        // t holds the velocity of the stage being built and is overwritten each time, so v2 and v3
        // keep copies for the position sum. After the last stage t is the fourth velocity.
        double k1[3], k2[3], k3[3], k4[3], t[3];
        accel(v, k1);
        for (int i = 0; i < 3; ++i) t[i] = v[i] + h / 2 * k1[i];
        accel(t, k2);
        double v2[3] = {t[0], t[1], t[2]};
        for (int i = 0; i < 3; ++i) t[i] = v[i] + h / 2 * k2[i];
        accel(t, k3);
        double v3[3] = {t[0], t[1], t[2]};
        for (int i = 0; i < 3; ++i) t[i] = v[i] + h * k3[i];
        accel(t, k4);
        double q[3], w[3];
        for (int i = 0; i < 3; ++i) {
            // The position advances by the weighted mean of the four stage velocities, the
            // velocity by that of the four accelerations, both with weights 1, 2, 2, 1.
            q[i] = p[i] + h / 6 * (v[i] + 2 * v2[i] + 2 * v3[i] + t[i]);
            w[i] = v[i] + h / 6 * (k1[i] + 2 * k2[i] + 2 * k3[i] + k4[i]);
        }
        while (next < ranges.size() && ranges[next] <= q[0]) {
            // The range lies beyond p and not beyond q, so the divisor is positive and s runs from
            // just above 0 to 1. At 800 m/s a step covers about 8 cm, so the chord is close to the
            // curve.
            const double s = (ranges[next] - p[0]) / (q[0] - p[0]);
            rows.push_back({p[1] + s * (q[1] - p[1]), p[2] + s * (q[2] - p[2])});
            ++next;
        }
        // Position and velocity move on together, only after the rows between the old and new
        // positions have been taken.
        for (int i = 0; i < 3; ++i) p[i] = q[i], v[i] = w[i];
    }
    return rows;
}

// The bore angle that puts the upright, level shot on the aim at the zero.
double Zero(double v0, const Air& air) {
    const double muzzle[3] = {0, -kSightM, 0};
    // Height over the line of sight at the zero range, in metres. at(0) throws if the flight never
    // gets there, so a failed flight cannot pass as a height.
    auto height = [&](double angle) {
        const double dir[3] = {std::cos(angle), std::sin(angle), 0};
        return Fly(v0, dir, muzzle, air, 0, {kZeroM}).at(0).up;
    };
    // The bracket must hold the zero: at angle 0 the bullet starts 4 cm low and only falls, while
    // 0.02 rad lifts the bore line by 6 m at 300 m, well above the drop at these speeds.
    double lo = 0, hi = 0.02;
    // Sixty halvings shrink the bracket of 0.02 rad below what a double can resolve, so the search
    // adds no error of its own.
    for (int i = 0; i < 60; ++i) {
        const double mid = (lo + hi) / 2;
        (height(mid) < 0 ? lo : hi) = mid;
    }
    return (lo + hi) / 2;
}

// Fired canted (clockwise, degrees) at a bore angle found upright.
std::vector<Point> Fired(double v0, double angle, double cantDeg, const Air& air, const std::vector<double>& ranges) {
    const double c = cantDeg * std::numbers::pi / 180;
    // The cant turns the rifle about the line of sight, so the bore's rise is shared between up
    // and right. At 10 degrees clockwise 98.5 % of it still points up and 17.4 % points right.
    const double dir[3] = {std::cos(angle), std::sin(angle) * std::cos(c), std::sin(angle) * std::sin(c)};
    // The muzzle hangs below the sight and swings the other way: at 10 degrees clockwise it starts
    // about 0.7 cm to the left.
    const double muzzle[3] = {0, -kSightM * std::cos(c), -kSightM * std::sin(c)};
    return Fly(v0, dir, muzzle, air, 0, ranges);
}

// --- the command line ---------------------------------------------------------

// Fired in -5 °C, 960 hPa, 80 %, the powder as the air, 1 % per 15 °C.
const std::vector<std::string> kDay = {"--model", "g7", "--weight", "175", "--velocity", "800", "--bc", "0.243",
                                       "--sight-height", "4", "--zero", "300", "--end", "1000", "--step", "100",
                                       "--temperature", "-5", "--pressure", "960", "--humidity", "80",
                                       "--powder-sensitivity", "1", "--format", "json"};
// Zeroed in summer at the club: 25 °C, 1013 hPa, 50 %, the powder at 30 °C.
const std::vector<std::string> kSummerZero = {"--zero-temperature", "25", "--zero-pressure", "1013",
                                              "--zero-humidity", "50", "--zero-powder-temperature", "30"};

// Three parallel columns: index i is the same row of the table in each. Heights and drifts are in
// centimetres, positive up and right.
struct Rows {
    std::vector<double> rangeM, upCm, rightCm;
};

// A failed run is recorded but does not stop the test, as a fatal assertion needs a void function.
// Callers therefore check the column sizes before they index.
Rows TableRows(const std::vector<std::string>& args) {
    const Result r = RunTable(args);
    EXPECT_EQ(r.status, 0) << r.err;
    Rows rows;
    rows.rangeM = JsonArray(r.out, "rangeM");
    // The JSON columns are in inches whatever --lang says, so the same factor serves both
    // languages.
    for (double x : JsonArray(r.out, "heightOverSightInch")) rows.upCm.push_back(x * 2.54);
    for (double x : JsonArray(r.out, "driftInch")) rows.rightCm.push_back(x * 2.54);
    return rows;
}

// One way of zeroing, told twice: options for the program, zeroAir and cantDeg for the test's own
// flight. The two must agree.
struct AsZeroedCase {
    const char* name;
    std::vector<std::string> options;
    // True when the options carry kSummerZero, so that the own bore angle is found in summer air
    // at the summer velocity.
    bool zeroAir;
    double cantDeg;
};
// GoogleTest picks this up to print a parameter by its name rather than as raw bytes.
void PrintTo(const AsZeroedCase& c, std::ostream* os) { *os << c.name; }

class AsZeroedAgainstOwnFlight : public ::testing::TestWithParam<AsZeroedCase> {};

// Each row's move from the plain table (zeroed and fired in the day's air,
// upright) as the test's own flight moves, within 0.1 cm and 3 % of it.
TEST_P(AsZeroedAgainstOwnFlight, MovesEachRowAsTheOwnFlightDoes) {
    const AsZeroedCase& c = GetParam();
    const Rows plain = TableRows(kDay);
    const Rows zeroed = TableRows(With(kDay, c.options));
    // Rows from 0 to 1000 m in steps of 100 make 11. The fatal checks keep the loop below from
    // reading past a short column.
    ASSERT_EQ(plain.rangeM.size(), 11u);
    ASSERT_EQ(zeroed.upCm.size(), 11u);
    ASSERT_EQ(zeroed.rightCm.size(), 11u);

    // The same figures as in kDay and kSummerZero, which must be changed together with these.
    const Air day = AirOf(-5, 960, 80), summer = AirOf(25, 1013, 50);
    // The velocity changes by 1 % for each 15 °C the powder is away from 15 °C: -5 °C gives 789.33
    // m/s and 30 °C gives 808 m/s.
    const double dayV0 = 800 * (1 + 0.01 * (-5 - 15) / 15.0), summerV0 = 800 * (1 + 0.01 * (30 - 15) / 15.0);
    const std::vector<double> ranges(plain.rangeM.begin(), plain.rangeM.end());
    const std::vector<Point> ownPlain = Fired(dayV0, Zero(dayV0, day), 0, day, ranges);
    // Only the bore angle comes from the zeroing conditions. The shots on either side are then
    // flown in the day's air at the day's velocity, as the rifle keeps its sight setting but not
    // its weather.
    const double angle = c.zeroAir ? Zero(summerV0, summer) : Zero(dayV0, day);
    const std::vector<Point> own = Fired(dayV0, angle, c.cantDeg, day, ranges);
    ASSERT_EQ(own.size(), 11u);
    double largest = 0;
    // Row 0 is the muzzle and is left out. Comparing moves instead of heights cancels differences
    // that both tables share, and the factor 100 turns metres into centimetres.
    for (std::size_t i = 1; i < ranges.size(); ++i) {
        const double upMove = (own[i].up - ownPlain[i].up) * 100;
        const double rightMove = (own[i].right - ownPlain[i].right) * 100;
        largest = std::max({largest, std::abs(upMove), std::abs(rightMove)});
        // The fixed part carries rows that hardly move, the share carries the far ones: a move of
        // 50 cm may be off by 0.1 + 1.5 = 1.6 cm.
        EXPECT_NEAR(zeroed.upCm[i] - plain.upCm[i], upMove, 0.1 + 0.03 * std::abs(upMove)) << ranges[i] << " m";
        EXPECT_NEAR(zeroed.rightCm[i] - plain.rightCm[i], rightMove, 0.1 + 0.03 * std::abs(rightMove))
            << ranges[i] << " m";
    }
    EXPECT_GT(largest, 10);  // the case moves the rows by more than the tolerance
}

// The last case gives a cant without zero conditions, so the day's own zero is kept and the cant
// alone moves the rows. The names become part of the test names and so must be unique and free of
// spaces.
INSTANTIATE_TEST_SUITE_P(
    Cases, AsZeroedAgainstOwnFlight,
    ::testing::Values(AsZeroedCase{"SummerZeroWinterDay", kSummerZero, true, 0},
                      AsZeroedCase{"CantClockwise10", With(kSummerZero, {"--cant", "10"}), true, 10},
                      AsZeroedCase{"CantAnticlockwise5", With(kSummerZero, {"--cant", "-5"}), true, -5},
                      AsZeroedCase{"CantOnlyInTheDaysZero", {"--cant", "10"}, false, 10}),
    [](const auto& info) { return std::string(info.param.name); });

// The offset is a distance at 100 m and acts as an angle: 4 cm there is 40 cm at 1000 m.
TEST(ZeroOffsetCli, MovesTheRowsUpAndRightInProportionToTheRange) {
    const std::vector<std::string> load = {"--model", "g7", "--weight", "175", "--velocity", "800", "--bc", "0.243",
                                           "--sight-height", "4", "--end", "1000", "--step", "100", "--format", "json"};
    for (const bool en : {false, true}) {
        SCOPED_TRACE(en ? "inch" : "cm");
        const std::vector<std::string> lang = {"--lang", en ? "en" : "de"};
        const Rows plain = TableRows(With(load, lang));
        // 1.5748 and 0.7874 inch are 4 and 2 cm, so both languages share the expected values
        // below.
        const Rows offset = TableRows(With(With(load, lang), {"--zero-offset", en ? "1.5748:0.7874" : "4:2"}));
        ASSERT_EQ(offset.upCm.size(), 11u);
        ASSERT_EQ(offset.rightCm.size(), 11u);
        for (std::size_t i = 1; i < 11; ++i) {
            const double x = offset.rangeM[i] / 100;
            EXPECT_NEAR(offset.upCm[i] - plain.upCm[i], 4 * x, 0.01 + 0.001 * x) << offset.rangeM[i];
            EXPECT_NEAR(offset.rightCm[i] - plain.rightCm[i], 2 * x, 0.001) << offset.rangeM[i];
        }
        // Only UP: no drift column moves.
        const Rows up = TableRows(With(With(load, lang), {"--zero-offset", en ? "1.5748" : "4"}));
        // Without the second part of the offset the drift has to be exactly 0, not merely small.
        ASSERT_EQ(up.rightCm.size(), 11u);
        EXPECT_NEAR(up.upCm[10] - plain.upCm[10], 40, 0.05);
        EXPECT_EQ(up.rightCm[10], 0);
    }
}

// clock is the hour the wind comes from, 3 being the right and 9 the left; a negative twist is
// left-handed.
struct JumpCase {
    double clock;
    double twist;
};

// The jump moves each row by the formula's angle (Sg from the table, L in
// calibres, the first zone's crosswind), its sign by twist and wind side.
TEST(AerodynamicJumpCli, MovesEachRowByTheFormulasAngle) {
    const std::vector<std::string> load = {"--model", "g7", "--weight", "175", "--velocity", "800", "--bc", "0.243",
                                           "--sight-height", "4", "--end", "1000", "--step", "100", "--length", "1.24",
                                           "--diameter", "7.82", "--format", "json"};
    // The cases cover both twists and both wind sides; 2 o'clock adds a slanting wind of which
    // only sin 60°, about 87 %, blows across.
    for (const JumpCase& c : {JumpCase{9, 10}, JumpCase{2, 10}, JumpCase{3, 10}, JumpCase{9, -10}, JumpCase{3, -12}}) {
        SCOPED_TRACE("wind from " + std::to_string(c.clock) + ", twist " + std::to_string(c.twist));
        const std::vector<std::string> shot =
            With(load, {"--twist", std::to_string(c.twist), "--wind", "4", "--wind-from", std::to_string(c.clock)});
        const Result plainRun = RunTable(shot);
        ASSERT_EQ(plainRun.status, 0) << plainRun.err;
        const Rows plain = TableRows(shot);
        const Result jumpRun = RunTable(With(shot, {"--aerodynamic-jump", "on"}));
        ASSERT_EQ(jumpRun.status, 0) << jumpRun.err;
        const Rows jumped = TableRows(With(shot, {"--aerodynamic-jump", "on"}));
        const double sg = JsonNumber(plainRun.out, "stabilityFactor");
        // Minutes of angle per mph of crosswind. The length in inches over the diameter in inches
        // (7.82 mm / 25.4) gives about 4.03 calibres.
        const double perMph = 0.01 * sg - 0.0024 * (1.24 / (7.82 / 25.4)) + 0.032;
        // From the left (9 o'clock) the air moves to the right.
        const double crossMph = -4 * std::sin(c.clock * std::numbers::pi / 6) / 0.44704;
        const double moa = (c.twist > 0 ? 1 : -1) * perMph * crossMph;
        EXPECT_NEAR(JsonNumber(jumpRun.out, "aerodynamicJumpMoa"), moa, 1e-9);
        // A right-hand twist in a wind from the left: up.
        EXPECT_EQ(moa > 0, (c.twist > 0) == (c.clock > 6));
        ASSERT_EQ(jumped.upCm.size(), 11u);
        for (std::size_t i = 1; i < 11; ++i) {
            // Minutes to degrees to radians, then the rise at the range in centimetres: one minute
            // is about 2.9 cm at 100 m. The tolerance is purely relative, which works because row
            // 0 is left out.
            const double expected = std::tan(moa / 60 * std::numbers::pi / 180) * plain.rangeM[i] * 100;
            EXPECT_NEAR(jumped.upCm[i] - plain.upCm[i], expected, 0.02 * std::abs(expected)) << plain.rangeM[i];
        }
    }
}

// What a plain table printed it still prints: without the options, with the
// zero values equal to the day's, with no cant, no offset and the jump off.
TEST(AsZeroedCli, ZeroValuesEqualToTheDaysLeaveEveryOutputAsItWas) {
    const std::vector<std::string> day = {"--model", "g7", "--weight", "175", "--velocity", "800", "--bc", "0.243",
                                          "--temperature", "10", "--humidity", "60", "--altitude", "400",
                                          "--powder-sensitivity", "1", "--powder-temperature", "12",
                                          "--end", "600", "--step", "50", "--twist", "10", "--length", "1.24",
                                          "--diameter", "7.82"};
    // Each zero value repeats its counterpart in day. Under --lang en the temperatures are read in
    // other units, but in both places alike, so they stay equal.
    const std::vector<std::string> same = {"--zero-temperature", "10", "--zero-humidity", "60", "--zero-altitude",
                                           "400", "--zero-powder-temperature", "12", "--cant", "0",
                                           "--zero-offset", "0:0", "--aerodynamic-jump", "off"};
    for (const char* format : {"report", "json", "csv", "tsv"}) {
        for (const char* lang : {"de", "en"}) {
            const std::vector<std::string> args = With(day, {"--format", format, "--lang", lang});
            // The second run differs from the first only by the added options, so the outputs must
            // match byte for byte in every format.
            const Result a = RunTable(args), b = RunTable(With(args, same));
            ASSERT_EQ(a.status, 0) << a.err;
            EXPECT_EQ(a.out, b.out) << format << " " << lang;
            EXPECT_EQ(b.err, "");
        }
    }
}

TEST(AsZeroedCli, TheReportAndJsonTellTheZerosConditionsOnlyWhenTheyDiffer) {
    const Result differs = RunTable(With(kDay, kSummerZero));
    ASSERT_EQ(differs.status, 0) << differs.err;
    // 808 m/s is 800 raised by 1 % for powder at 30 °C; the JSON gives it in feet per second.
    EXPECT_NEAR(JsonNumber(differs.out, "zeroMuzzleVelocityFps"), 808 * 3.2808, 1e-6);
    const double summer = JsonNumber(differs.out, "zeroAirDensityKgM3");
    // The tolerance leaves room for the program's different vapour formula.
    EXPECT_NEAR(summer, AirOf(25, 1013, 50).density, 0.002);
    // Warm, moist summer air is thinner than that of the cold day, about 1.18 against 1.25 kg/m3,
    // so swapped values would show here.
    EXPECT_LT(summer, JsonNumber(differs.out, "airDensityKgM3"));
    const Result plain = RunTable(kDay);
    EXPECT_EQ(plain.out.find("zeroAirDensityKgM3"), std::string::npos);
    EXPECT_EQ(plain.out.find("zeroMuzzleVelocityFps"), std::string::npos);

    std::vector<std::string> report = kDay;
    // Replaces the value of --format, which works only while that option stands last in kDay.
    report.back() = "report";
    const Result de = RunTable(With(report, kSummerZero));
    ASSERT_EQ(de.status, 0) << de.err;
    // The density is printed between this piece and the next one searched for, so its digits are
    // not pinned here.
    EXPECT_NE(de.out.find("Eingeschossen bei : \t24.99 C, 1013.0 hPa, 50.0 %, Pulver 30.0 C, "), std::string::npos)
        << de.out;
    EXPECT_NE(de.out.find(" kg/m3, v0 808.00 meter/sek.\r\n"), std::string::npos);
    // Sideways moves bring the drift column, as a wind does.
    std::vector<std::string> canted = kDay;
    canted.back() = "report";
    const Result upright = RunTable(canted);
    EXPECT_EQ(upright.out.find("Abdrift"), std::string::npos);
    const Result cant = RunTable(With(canted, {"--cant", "2"}));
    EXPECT_NE(cant.out.find("\tAbdrift"), std::string::npos);
    EXPECT_NE(cant.out.find("Verkantung : \t\t2.0 grad\r\n"), std::string::npos);
    // An offset to the right alone must bring the drift column, with neither cant nor wind given.
    const Result right = RunTable(With(canted, {"--zero-offset", "0:1"}));
    EXPECT_NE(right.out.find("Treffpunktlage : \t\t0.0 cm hoch, 1.0 cm rechts\r\n"), std::string::npos);
    EXPECT_NE(right.out.find("\tAbdrift"), std::string::npos) << right.out;
    const Result en = RunTable({"--model", "g1", "--weight", "150", "--velocity", "850", "--bc", "0.4", "--lang", "en",
                                "--zero-offset", "-1.5:0.5", "--cant", "-3", "--twist", "-11", "--length", "1.2",
                                "--diameter", "0.308", "--aerodynamic-jump", "on", "--wind", "10", "--wind-from", "9"});
    ASSERT_EQ(en.status, 0) << en.err;
    EXPECT_NE(en.out.find("zero offset : \t\t-1.5 inch up, 0.5 inch right\r\n"), std::string::npos) << en.out;
    EXPECT_NE(en.out.find("cant : \t\t\t-3.0 deg\r\n"), std::string::npos);
    // A left-hand twist in a wind from the left: down.
    EXPECT_NE(en.out.find("aerodynamic jump : \t-0."), std::string::npos);
    // Offset, cant and jump do not count as other zeroing conditions, so the line about them stays
    // away.
    EXPECT_EQ(en.out.find("zeroed in"), std::string::npos);
}

struct BadCase {
    std::vector<std::string> args;
    std::string message;  // the start of the one line
};

TEST(AsZeroedCli, EachBadValueGetsOneLineAndExitTwo) {
    // Valid on its own, so that the option added in each case is the only thing to refuse.
    const std::vector<std::string> g7 = {"--model", "g7", "--weight", "175", "--velocity", "800", "--bc", "0.243"};
    // No --model is given here, and the options under test are refused with the default one, even
    // --aerodynamic-jump off.
    const std::vector<std::string> siacci = {"--weight", "175", "--velocity", "800", "--bc", "0.45"};
    const std::vector<BadCase> cases = {
        {With(g7, {"--zero-temperature", "51"}), "--zero-temperature: 51 is outside the limits (-20 to 50 °C)"},
        {With(g7, {"--zero-temperature", "123", "--lang", "en"}),
         "--zero-temperature: 123 is outside the limits (-4 to 122 °F)"},
        {With(g7, {"--zero-temperature", "warm"}), "--zero-temperature: 'warm' is not a number"},
        {With(g7, {"--zero-pressure", "499"}), "--zero-pressure: 499 is outside the limits (500 to 1100 hPa)"},
        {With(g7, {"--zero-humidity", "100"}), "--zero-humidity: 100 is outside the limits"},
        {With(g7, {"--zero-altitude", "-1"}), "--zero-altitude: -1 is outside the limits (0 to 4000 m)"},
        {With(g7, {"--zero-powder-temperature", "61"}), "--zero-powder-temperature: 61 is outside the limits"},
        {With(g7, {"--zero-offset", "4:x"}), "--zero-offset: '4:x' is not UP[:RIGHT] with each from -100 to 100 cm"},
        {With(g7, {"--zero-offset", "x"}), "--zero-offset: 'x' is not UP[:RIGHT]"},
        {With(g7, {"--zero-offset", "4:"}), "--zero-offset: '4:' is not UP[:RIGHT]"},
        {With(g7, {"--zero-offset", "101"}), "--zero-offset: '101' is not UP[:RIGHT] with each from -100 to 100 cm"},
        {With(g7, {"--zero-offset", "4:41", "--lang", "en"}),
         "--zero-offset: '4:41' is not UP[:RIGHT] with each from -40 to 40 inch"},
        {With(g7, {"--zero-offset", "4:2:1"}), "--zero-offset: '4:2:1' is not UP[:RIGHT]"},
        {With(g7, {"--cant", "46"}), "--cant: 46 is outside the limits (-45 to 45 degrees)"},
        {With(g7, {"--cant", "-45.5"}), "--cant: -45.5 is outside the limits (-45 to 45 degrees)"},
        {With(g7, {"--cant", "left"}), "--cant: 'left' is not a number"},
        {With(g7, {"--aerodynamic-jump", "yes"}), "--aerodynamic-jump: 'yes' is not one of 'on', 'off'"},
        {With(g7, {"--aerodynamic-jump", "on", "--wind", "4"}), "--twist is required with --aerodynamic-jump on"},
        {With(g7, {"--aerodynamic-jump", "on", "--twist", "10", "--diameter", "7.82"}),
         "--length is required with --twist"},
        {With(siacci, {"--cant", "5"}), "--cant: only with --model g1, g7 or custom"},
        {With(siacci, {"--zero-temperature", "20"}), "--zero-temperature: only with --model g1, g7 or custom"},
        {With(siacci, {"--zero-offset", "4"}), "--zero-offset: only with --model g1, g7 or custom"},
        {With(siacci, {"--aerodynamic-jump", "off"}), "--aerodynamic-jump: only with --model g1, g7 or custom"},
        {With(siacci, {"--zero-pressure", "1000"}), "--zero-pressure: only with --model g1, g7 or custom"},
    };
    for (const BadCase& c : cases) {
        std::string line;
        // The joined arguments tell in a failure message which case it was.
        for (const std::string& a : c.args) line += a + " ";
        const Result r = RunTable(c.args);
        EXPECT_EQ(r.status, 2) << line;
        EXPECT_EQ(r.out, "") << line;
        // Searching backwards from position 0 can match only at the start, so the case may give
        // just the beginning of the message.
        EXPECT_EQ(r.err.rfind("ballisto-table: " + c.message, 0), 0u) << line << "\n" << r.err;
        // Needed before the next check: for an empty text both find and size() - 1 give the
        // largest size_t and would compare equal.
        ASSERT_FALSE(r.err.empty()) << line;
        // The first line break is also the last character, so the message is exactly one line.
        EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << line << "\n" << r.err;
    }
}

} // namespace
