// SPDX-License-Identifier: GPL-3.0-or-later
// The rifle as it was zeroed in the point-mass solver: a zero in its own
// air is the zero of that air flown in the day's, cant is symmetric and
// moves the impact right and down, the bore's turn keeps the path in its
// plane, and the limits are refused with their own status.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "engine/pointmass.h"
#include "engine/shot.h"
#include "engine/zeroing.h"

namespace {

using engine::PointMassInputs;
using engine::PointMassResult;
using engine::PointMassStatus;

// Solves pairs of inputs that differ in one zeroing setting and compares the two results row by
// row, so the expected figures come from a second solve or a short formula and not from stored
// tables. Load gives the base input, each test copies and changes it, and Solve reports a status
// other than Ok. The refusal tests call the solver or the shot's check directly, since there the
// failure is the expected outcome. TurnedBore and the jump formula are also checked alone. Lengths
// in the results are in inches, ranges in metres and feet, so several tests convert before
// comparing.
PointMassInputs Load() {
    PointMassInputs in;
    in.model = engine::DragModel::G7;
    in.muzzleVelocityFps = 2650;
    in.ballisticCoefficient = 0.243;
    in.bulletWeightGrains = 175;
    in.sightHeightInch = 1.6;
    in.zeroRangeM = 300;
    in.rangeEndM = 1000;
    in.rangeStepM = 50;
    in.temperatureF = 23;
    in.pressureHpa = 960;
    in.humidityPercent = 80;
    in.diameterCm = 0.782;
    return in;
}

// Uses EXPECT because a googletest ASSERT cannot stand in a function that returns a value. After a
// refusal the test therefore goes on with the result as it came, and the solver's own message
// tells why.
PointMassResult Solve(const PointMassInputs& in) {
    PointMassResult r = engine::SolvePointMass(in);
    EXPECT_EQ(r.status, PointMassStatus::Ok) << engine::PointMassMessage(r, true);
    return r;
}

// One zero's air plus the two settings of the day that decide whether that air also changes
// velocity or drag. The name becomes part of the test's name, so it must be unique and made of
// letters and digits.
struct ZeroAirCase {
    const char* name;
    engine::ZeroingInputs zero;
    double sensitivityPercent = 0;
    bool bands = false;
};
// googletest finds this by argument-dependent lookup, so it has to stay in the namespace of
// ZeroAirCase. Without it a failure would print the struct's bytes.
void PrintTo(const ZeroAirCase& c, std::ostream* os) { *os << c.name; }

// An empty argument leaves its field without a value, and ResolveZeroConditions then has to supply
// one. That lets a case set a single condition, such as 95 degrees and nothing else.
engine::ZeroingInputs ZeroAir(std::optional<double> t, std::optional<double> p, std::optional<double> h,
                              std::optional<double> altitudeFt = {}, std::optional<double> powderF = {}) {
    engine::ZeroingInputs z;
    z.temperatureF = t;
    z.pressureHpa = p;
    z.humidityPercent = h;
    z.elevationFt = altitudeFt;
    z.powderTemperatureF = powderF;
    return z;
}

class ZeroInItsOwnAir : public ::testing::TestWithParam<ZeroAirCase> {};

// By hand: the plain zero in the zero's air (its temperature, pressure,
// humidity and powder as the day's), then that bore angle flown in the day's
// air at the day's velocity, the sights set. Every row must be the same.
TEST_P(ZeroInItsOwnAir, IsTheZeroOfThatAirFlownInTheDays) {
    const ZeroAirCase& c = GetParam();
    PointMassInputs day = Load();
    // These go into the day before it is copied, so all the solves below share the same powder and
    // drag settings and differ in the zero alone.
    day.longRange.powderSensitivityPercent = c.sensitivityPercent;
    day.longRange.velocityTemperatureF = 59;
    if (c.bands) day.bands = {{0.25, 2500}, {0.243, 2000}, {0.235, 1500}};
    PointMassInputs zeroed = day;
    zeroed.zeroing = c.zero;
    const PointMassResult asZeroed = Solve(zeroed);

    PointMassInputs there = day;
    // The zero's conditions are taken from the engine's own resolver, with the zeroed input
    // because it holds both the day and the zero. The test thus proves that the solver flies what
    // the resolver returns; for the altitude row it does not check the pressure figure itself.
    const engine::ZeroConditions z = engine::ResolveZeroConditions(zeroed);
    there.temperatureF = z.temperatureF;
    there.pressureHpa = z.pressureHpa;
    there.humidityPercent = z.humidityPercent;
    there.longRange.powderTemperatureF = z.powderTemperatureF;
    const PointMassResult zeroThere = Solve(there);
    PointMassInputs byHand = day;
    // Handing over the angle replaces the search for a zero in the day's air, which would give a
    // different angle.
    byHand.boreAngleDeg = zeroThere.boreAngleDeg;
    const PointMassResult flown = Solve(byHand);

    EXPECT_TRUE(asZeroed.zeroDiffers);
    EXPECT_DOUBLE_EQ(asZeroed.boreAngleDeg, zeroThere.boreAngleDeg);
    EXPECT_DOUBLE_EQ(asZeroed.zeroAirDensityKgM3, zeroThere.airDensityKgM3);
    EXPECT_DOUBLE_EQ(asZeroed.zeroMuzzleVelocityFps, zeroThere.muzzleVelocityUsedFps);
    EXPECT_DOUBLE_EQ(asZeroed.airDensityKgM3, flown.airDensityKgM3);
    // Stops the test here on a mismatch, because the loop below indexes both results with one
    // counter.
    ASSERT_EQ(asZeroed.rows.size(), flown.rows.size());
    // The zero's air moves the rows (else the case tests nothing).
    const PointMassResult plain = Solve(day);
    EXPECT_GT(std::abs(asZeroed.rows.back().heightOverSightInch - plain.rows.back().heightOverSightInch), 0.3);
    for (std::size_t i = 0; i < flown.rows.size(); ++i) {
        EXPECT_NEAR(asZeroed.rows[i].heightOverSightInch, flown.rows[i].heightOverSightInch, 1e-9) << i;
        EXPECT_NEAR(asZeroed.rows[i].velocityFps, flown.rows[i].velocityFps, 1e-9) << i;
        EXPECT_NEAR(asZeroed.rows[i].timeS, flown.rows[i].timeS, 1e-12) << i;
    }
}

// Trailing fields left out take the struct's defaults, no sensitivity and no bands. The bands row
// has to spell out its 0, since the values are matched by position. The two powder rows carry 1
// and 1.5 percent, because powder temperature moves the velocity through the sensitivity.
INSTANTIATE_TEST_SUITE_P(
    Cases, ZeroInItsOwnAir,
    ::testing::Values(ZeroAirCase{"SummerAtTheClub", ZeroAir(77, 1013, 50)},
                      ZeroAirCase{"OnlyTheTemperature", ZeroAir(95, {}, {})},
                      ZeroAirCase{"TheAltitudeGivesThePressure", ZeroAir({}, {}, {}, 5000)},
                      ZeroAirCase{"WarmPowder", ZeroAir(77, 1013, 50, {}, 86), 1},
                      ZeroAirCase{"OnlyThePowder", ZeroAir({}, {}, {}, {}, 104), 1.5},
                      ZeroAirCase{"BandsInTheZerosSpeedOfSound", ZeroAir(104, 1030, 20), 0, true}),
    [](const auto& info) { return std::string(info.param.name); });

// Compares with EXPECT_EQ, to the last bit: values that equal the day's must not bring in even a
// rounding difference.
TEST(ZeroInItsOwnAir, ValuesEqualToTheDaysChangeNothing) {
    PointMassInputs day = Load();
    day.longRange.powderSensitivityPercent = 1;
    day.longRange.powderTemperatureF = 50;
    PointMassInputs same = day;
    // 23, 960 and 80 repeat the air in Load, and 50 repeats the powder temperature above. A change
    // to Load has to be made here too, or the zero would differ from the day.
    same.zeroing = ZeroAir(23, 960, 80, {}, 50);
    const PointMassResult a = Solve(day), b = Solve(same);
    EXPECT_FALSE(b.zeroDiffers);
    EXPECT_EQ(a.boreAngleDeg, b.boreAngleDeg);
    ASSERT_EQ(a.rows.size(), b.rows.size());
    for (std::size_t i = 0; i < a.rows.size(); ++i) {
        EXPECT_EQ(a.rows[i].heightOverSightInch, b.rows[i].heightOverSightInch);
        EXPECT_EQ(a.rows[i].driftInch, b.rows[i].driftInch);
    }
}

// The rows' heights and drifts of a cant, less the upright rows'.
struct Moves {
    std::vector<double> up, right;
};
// Takes the input by value, so setting the cant leaves the caller's copy upright for the next
// call. The loop stops at the shorter result because the size check above it does not end the
// function.
Moves CantMoves(PointMassInputs in, double cantDeg) {
    const PointMassResult upright = Solve(in);
    in.zeroing.cantDeg = cantDeg;
    const PointMassResult canted = Solve(in);
    Moves m;
    EXPECT_EQ(upright.rows.size(), canted.rows.size());
    for (std::size_t i = 0; i < canted.rows.size() && i < upright.rows.size(); ++i) {
        m.up.push_back(canted.rows[i].heightOverSightInch - upright.rows[i].heightOverSightInch);
        m.right.push_back(canted.rows[i].driftInch - upright.rows[i].driftInch);
    }
    return m;
}

TEST(Cant, IsSymmetricAndMovesTheImpactRightAndDownWhenClockwise) {
    for (double look : {0.0, 12.0}) {
      for (double windMs : {0.0, 4.0}) {
        for (double cant : {3.0, 10.0, 45.0}) {
            SCOPED_TRACE(std::to_string(look) + " deg incline, wind " + std::to_string(windMs) + ", cant " +
                         std::to_string(cant));
            PointMassInputs in = Load();
            in.longRange.lookAngleDeg = look;
            // In calm air exactly mirrored; across a wind the bullet going
            // with it or against it meets it a little differently.
            in.wind = {windMs, 9};
            const Moves right = CantMoves(in, cant), left = CantMoves(in, -cant);
            ASSERT_EQ(right.up.size(), left.up.size());
            for (std::size_t i = 0; i < right.up.size(); ++i) {
                // Across a wind the allowance grows with the sideways move: a row moved 30 inches
                // right may differ by 0.001 + 0.06 = 0.061 inch. In calm air rounding is all that
                // is allowed.
                const double tolerance = windMs > 0 ? 1e-3 + 2e-3 * std::abs(right.right[i]) : 1e-9;
                EXPECT_NEAR(right.up[i], left.up[i], tolerance) << i;
                EXPECT_NEAR(right.right[i], -left.right[i], tolerance) << i;
            }
            // Beyond the zero range: right, and lower than upright.
            const std::size_t far = right.up.size() - 1;
            // The last row is at 1000 m, well past the zero at 300 m. Nearer rows are no use for
            // this check, since the drift starts on the left at the muzzle and changes side on the
            // way.
            EXPECT_GT(right.right[far], 0);
            EXPECT_LT(right.up[far], 0);
            // At the muzzle the bore sits h sin(cant) left of the sight.
            EXPECT_NEAR(right.right[0], -in.sightHeightInch * std::sin(cant * std::numbers::pi / 180), 1e-12);
        }
      }
    }
}

// Zeroed at 100 m with the group 4 cm high and 2 cm right: the bore turns,
// every row moves by the offset times range over the zero range.
TEST(ZeroOffset, TurnsTheLineThroughTheOffsetAtTheZeroRange) {
    PointMassInputs in = Load();
    in.zeroRangeM = 100;
    const PointMassResult plain = Solve(in);
    in.zeroing.offsetUpInch = 4 / 2.54;
    in.zeroing.offsetRightInch = 2 / 2.54;
    const PointMassResult turned = Solve(in);
    ASSERT_EQ(plain.rows.size(), turned.rows.size());
    // Starts at row 1 because the tolerances scale with range, and at the muzzle that would allow
    // no rounding at all.
    for (std::size_t i = 1; i < plain.rows.size(); ++i) {
        const double x = plain.rows[i].rangeM / 100;
        const double up = (turned.rows[i].heightOverSightInch - plain.rows[i].heightOverSightInch) * 2.54;
        const double right = (turned.rows[i].driftInch - plain.rows[i].driftInch) * 2.54;
        // At 300 m x is 3, so 12 cm up and 6 cm right are expected. The height may be off by 0.05
        // percent of the offset's share, 0.02 cm at 1000 m.
        EXPECT_NEAR(up, 4 * x, 0.002 * x) << plain.rows[i].rangeM;
        // Calm air: the path stays in the plane of the turned bore.
        EXPECT_NEAR(right, 2 * x, 1e-6) << plain.rows[i].rangeM;
    }
    // Rows are 50 m apart from the muzzle, so row 2 is at 100 m. This is the height itself and not
    // a difference: 4 cm is 1.5748 inches above the line of sight.
    EXPECT_NEAR(turned.rows[2].heightOverSightInch, 4 / 2.54, 1e-4);  // the zero range
    // 2 cm over 100 m is a slope of 0.0002, or about 0.01146 degrees. Only the sideways part of
    // the offset enters the yaw.
    EXPECT_NEAR(turned.boreYawDeg, std::atan(0.02 / 100) * 180 / std::numbers::pi, 1e-12);
}

TEST(TurnedBore, IsAUnitVectorAndTheUprightBoreWhenNotTurned) {
    const double sight = 0.04;
    const engine::BoreLine upright = engine::TurnedBore(0.003, 0, 0, 0, 0.2, sight);
    // Angles are in radians, and with no turn the first one simply adds to the incline: 0.003 +
    // 0.2 = 0.203.
    EXPECT_NEAR(upright.dx, std::cos(0.203), 1e-15);
    EXPECT_NEAR(upright.dy, std::sin(0.203), 1e-15);
    EXPECT_EQ(upright.dz, 0);
    // The muzzle hangs below the sight at right angles to the inclined line of sight, so at 0.2
    // rad it lies 0.0079 forward and 0.0392 down for a sight height of 0.04.
    EXPECT_NEAR(upright.muzzleX, sight * std::sin(0.2), 1e-15);
    EXPECT_NEAR(upright.muzzleY, -sight * std::cos(0.2), 1e-15);
    for (double cant : {-0.7, 0.2, 0.785}) {
        const engine::BoreLine b = engine::TurnedBore(0.004, 0.001, cant, 0.0002, -0.1, sight);
        EXPECT_NEAR(b.dx * b.dx + b.dy * b.dy + b.dz * b.dz, 1, 1e-15);
        // Turning may move the muzzle around the sight but not change its distance from it, so the
        // squares add up to 0.04 squared, 0.0016.
        EXPECT_NEAR(b.muzzleX * b.muzzleX + b.muzzleY * b.muzzleY + b.muzzleZ * b.muzzleZ, sight * sight, 1e-17);
        // Clockwise: the bore, above the sight line, leans right; the muzzle sits left.
        EXPECT_EQ(b.muzzleZ < 0, cant > 0);
    }
}

TEST(AerodynamicJump, LitzsEstimateWithItsSignByTwistAndWindSide) {
    EXPECT_NEAR(engine::AerodynamicJumpMoaPerMph(1.5, 4), 0.0374, 1e-12);
    const double perMph = engine::AerodynamicJumpMoaPerMph(2, 4);
    // 10 mph from the left lifts a right-hand twist's impact.
    EXPECT_NEAR(engine::AerodynamicJumpMoa(2, 4, 10, 4.4704), 10 * perMph, 1e-12);
    // The wind is passed in metres per second while the factor is per mph: 4.4704 m/s is 10 mph,
    // hence ten times perMph. Reversing either the twist or the wind turns the sign.
    EXPECT_NEAR(engine::AerodynamicJumpMoa(2, 4, 10, -4.4704), -10 * perMph, 1e-12);
    EXPECT_NEAR(engine::AerodynamicJumpMoa(2, 4, -10, 4.4704), -10 * perMph, 1e-12);
    EXPECT_EQ(engine::AerodynamicJumpMoa(2, 4, 10, 0), 0);
}

TEST(AerodynamicJump, MovesTheRowsByItsAngleAndLeavesTheZero) {
    PointMassInputs in = Load();
    in.longRange.twistInchPerTurn = 10;
    in.longRange.bulletLengthInch = 1.24;
    in.longRange.bulletDiameterInch = 0.308;
    // The second zone blows harder and from the other side, so letting it into the jump would
    // change the figure that the test expects.
    in.windZones = {{300, {6, 9}}, {2000, {9, 3}}};  // the first zone's crosswind counts
    const PointMassResult plain = Solve(in);
    in.zeroing.aerodynamicJump = true;
    const PointMassResult jumped = Solve(in);
    // Worked from the upright solve's stability factor, the length in calibres (1.24 / 0.308 is
    // about 4.03), the twist and the whole 6 m/s of the first zone.
    const double moa = engine::AerodynamicJumpMoa(plain.stabilityFactor, 1.24 / 0.308, 10, 6);
    EXPECT_DOUBLE_EQ(jumped.aerodynamicJumpMoa, moa);
    EXPECT_GT(moa, 0);
    EXPECT_EQ(jumped.boreAngleDeg, plain.boreAngleDeg);  // zeroed without it
    for (std::size_t i = 1; i < plain.rows.size(); ++i) {
        // Minutes become degrees, then a slope, then inches at the row's range: 1 minute at 300 ft
        // is tan(1/60 degree) * 3600, about 1.047 inches.
        const double expected = std::tan(moa / 60 * std::numbers::pi / 180) * plain.rows[i].rangeFt * 12;
        const double moved = jumped.rows[i].heightOverSightInch - plain.rows[i].heightOverSightInch;
        // The tolerance is 2 percent of the expected move and has to be positive, which is why the
        // angle is first checked to be above zero.
        EXPECT_NEAR(moved, expected, 0.02 * expected) << plain.rows[i].rangeM;
    }
}

TEST(ZeroingLimits, EachIsRefusedWithItsStatus) {
    struct Case {
        const char* name;
        void (*change)(PointMassInputs&);
        PointMassStatus status;
    };
    // Each entry makes its change to a fresh Load, which solves on its own, so the status comes
    // from that change. The cant limit includes 45 itself, which the symmetry test above solves.
    // -500 degrees Fahrenheit lies below absolute zero.
    const Case cases[] = {
        {"cant beyond 45", [](PointMassInputs& in) { in.zeroing.cantDeg = 45.5; }, PointMassStatus::ZeroingOutOfRange},
        {"cant beyond -45", [](PointMassInputs& in) { in.zeroing.cantDeg = -46; }, PointMassStatus::ZeroingOutOfRange},
        {"offset beyond 40 inch", [](PointMassInputs& in) { in.zeroing.offsetUpInch = 41; },
         PointMassStatus::ZeroingOutOfRange},
        {"jump without a twist", [](PointMassInputs& in) { in.zeroing.aerodynamicJump = true; },
         PointMassStatus::ZeroingOutOfRange},
        {"no air at the zero", [](PointMassInputs& in) { in.zeroing.temperatureF = -500; },
         PointMassStatus::ClimateOutOfRange},
        {"no pressure at the zero", [](PointMassInputs& in) { in.zeroing.pressureHpa = 0; },
         PointMassStatus::ClimateOutOfRange},
        {"NaN cant", [](PointMassInputs& in) { in.zeroing.cantDeg = std::nan(""); }, PointMassStatus::NotFinite},
        {"infinite zero humidity", [](PointMassInputs& in) { in.zeroing.humidityPercent = INFINITY; },
         PointMassStatus::NotFinite},
        {"no velocity at the zero's powder", [](PointMassInputs& in) {
             // Both settings are needed: the sensitivity makes the velocity follow the powder's
             // temperature, and -1000 degrees then takes it below zero.
             in.longRange.powderSensitivityPercent = 10;
             in.zeroing.powderTemperatureF = -1000;
         }, PointMassStatus::VelocityNotPositive},
    };
    for (const Case& c : cases) {
        PointMassInputs in = Load();
        c.change(in);
        const PointMassResult r = engine::SolvePointMass(in);
        EXPECT_EQ(r.status, c.status) << c.name;
        EXPECT_TRUE(r.rows.empty()) << c.name;
        // Asks for the message with the opposite flag to the one Solve passes, so both forms of
        // the text are used in these tests.
        EXPECT_FALSE(engine::PointMassMessage(r, false).empty()) << c.name;
    }
}

TEST(ZeroingLimits, TheShotsCheckNamesTheInput) {
    engine::Shot shot;
    shot.load.model = engine::ShotModel::G7;
    shot.load.weightGrains = 175;
    shot.load.velocityFps = 2650;
    shot.load.coefficient = 0.243;
    shot.ranges = {0, 500, 50};
    // ValidateShot returns nothing for a shot it accepts. This first call shows that the shot is
    // valid before any zeroing value is set, so the later refusals come from those values.
    EXPECT_FALSE(engine::ValidateShot(shot));
    shot.asZeroed.cantDeg = 50;
    ASSERT_TRUE(engine::ValidateShot(shot));
    EXPECT_EQ(engine::ValidateShot(shot)->input, engine::ShotInput::Cant);
    // Each value is put back before the next is set, so that a single input is out of order at a
    // time and the name reported is unambiguous.
    shot.asZeroed.cantDeg = 0;
    shot.asZeroed.offsetRightInch = -40.5;
    ASSERT_TRUE(engine::ValidateShot(shot));
    EXPECT_EQ(engine::ValidateShot(shot)->input, engine::ShotInput::ZeroOffset);
    shot.asZeroed.offsetRightInch = 0;
    shot.asZeroed.aerodynamicJump = true;
    ASSERT_TRUE(engine::ValidateShot(shot));
    EXPECT_EQ(engine::ValidateShot(shot)->input, engine::ShotInput::AerodynamicJump);
    // The jump stays switched on; twist, length and diameter are what it lacked, and with them the
    // same shot is accepted.
    shot.rifle.twistInch = 10;
    shot.load.lengthInch = 1.24;
    shot.load.diameterInch = 0.308;
    EXPECT_FALSE(engine::ValidateShot(shot));
    // The shot carries them to the solver.
    shot.asZeroed.cantDeg = 7;
    EXPECT_EQ(engine::BuildPointMassInputs(shot).zeroing.cantDeg, 7);
}

} // namespace
