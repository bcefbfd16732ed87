// SPDX-License-Identifier: GPL-3.0-or-later
// Point-mass trajectories: the bullet as a point under gravity and the drag of
// a standard projectile (G1 or G7) or of a curve of its own, integrated in
// three dimensions (range, height, windage) through moving air. Values in, values out with a status;
// it knows nothing of the program's shared state or of the Siacci table.
//
// Units follow the rest of the engine at the edges (ft/s, grains, inches,
// metres of range, °F, feet above sea level); inside, everything is SI.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/dragtables.h"
#include "engine/zeroing.h"

namespace engine {

// G1, G7: the standard projectile's drag with a coefficient referred to it;
// Custom: the bullet's own curve (PointMassInputs::dragCurve), with its
// sectional density as the coefficient.
enum class DragModel { G1, G7, Custom };

// Where the wind blows from, on the clock face seen from the shooter:
// 12 = head wind (from the target), 3 = from the right, 6 = tail wind,
// 9 = from the left. Fractions are allowed (4.5 = half past four).
struct Wind {
    double speedMs = 0;
    double fromClock = 3;
};

// A wind that holds from the end of the zone before (the muzzle for the
// first) to untilM metres of range; the last zone also holds beyond.
struct WindZone {
    double untilM = 0;
    Wind wind;
};

// A coefficient as makers publish it in bands: it holds from velocityFps
// (the bullet's speed through the air) up to the next higher band's
// velocity; the highest band's holds above it, the lowest band's below it.
struct CoefficientBand {
    double coefficient = 0;
    double velocityFps = 0;
};

// The wind's component across the line of fire, positive when the air moves
// to the right (a wind from 9 o'clock).
double CrosswindToRightMs(const Wind& wind);

// Drift of the Siacci table: the crosswind times the time lost against a
// flight in vacuum, W * (t - X / V0). Positive to the right, inches.
double SiacciDriftInch(double timeS, double rangeFt, double muzzleVelocityFps, const Wind& wind);

enum class CorrectionUnit { None, Moa, Mil };

// The angle that brings the point of impact onto the point of aim for an
// impact offsetInch above (or to the right of) it at rangeFt: positive means
// up (or right). True minutes of angle (1/60 degree) or milliradians.
// A range of 0 or less gives 0: there is nothing to correct at the muzzle.
double CorrectionMoa(double offsetInch, double rangeFt);
double CorrectionMil(double offsetInch, double rangeFt);

// One row of a trajectory table, whichever model computed it; what the
// table's cells show (see tablerows.h for their texts).
struct TableRow {
    double rangeM = 0;
    double rangeFt = 0;
    double velocityFps = 0;
    double energyFtLb = 0;
    double penetrationMm = 0;       // meaningful only when the result has penetration
    double angleDeg = 0;            // what the angle column shows
    double heightOverSightInch = 0;
    double dropInch = 0;            // below the bore line of a horizontal shot
    double timeS = 0;
    double driftInch = 0;           // positive to the right
    double elevationMoa = 0;        // corrections: positive = up / right
    double windageMoa = 0;
    double elevationMil = 0;
    double windageMil = 0;
    // The path's slope over the range at this row (point-mass rows only):
    // height and windage gained per unit of range, for the effect of a
    // misjudged range.
    double heightSlope = 0;
    double driftSlope = 0;
};

// What the long-range effects contribute to a point-mass row, already inside
// its height and drift (kept apart from TableRow, which stays small).
struct RowEffects {
    double spinDriftInch = 0;        // part of driftInch
    double coriolisHeightInch = 0;   // part of heightOverSightInch (the Earth's rotation)
    double coriolisDriftInch = 0;    // part of driftInch
};

// The long-range effects. Each is off at its default, so that a table
// without them is exactly what it was.
struct LongRangeInputs {
    // Incline of the line of sight, degrees, positive uphill (-60 to 60). The
    // sights are zeroed on level ground; the ranges are slant ranges along
    // the line of sight, the heights perpendicular to it.
    double lookAngleDeg = 0;
    // Spin drift (Miller's stability factor, Litz's drift): with a twist,
    // length and diameter kMinBulletInch to kMaxBulletInch, and a weight
    // that gives a finite stability factor.
    double twistInchPerTurn = 0;     // 0: none; positive right-hand, negative left-hand
    double bulletLengthInch = 0;
    double bulletDiameterInch = 0;
    // The Earth's rotation (Coriolis and Eötvös); none without a latitude.
    std::optional<double> latitudeDeg;  // -90 to 90, north positive
    double azimuthDeg = 0;              // direction of fire, 0 north, 90 east
    // Powder temperature: v0 * (1 + s/100 * (Tpowder - Tmeasured) / 15 °C).
    double powderSensitivityPercent = 0;       // per 15 °C, 0 to 10; 0: off
    std::optional<double> powderTemperatureF;  // none: the air temperature
    double velocityTemperatureF = 59;          // where muzzleVelocityFps was measured
};

struct PointMassInputs {
    DragModel model = DragModel::G1;
    double muzzleVelocityFps = 0;
    double ballisticCoefficient = 0;   // lb/in^2, referred to the chosen model
    double bulletWeightGrains = 0;
    double sightHeightInch = 0;        // line of sight above the bore
    double zeroRangeM = 100;
    double rangeStartM = 0;
    double rangeEndM = 100;
    double rangeStepM = 1;
    // Climate. Without a station pressure it follows from elevationFt by the
    // standard atmosphere, based on 29.53 inHg at sea level (the air the
    // Siacci table and G1 coefficients refer to).
    double temperatureF = 59;
    double humidityPercent = 78;
    double elevationFt = 0;
    std::optional<double> pressureHpa;
    // Overrides the climate's density (speed of sound still from the
    // temperature); 0 is a vacuum.
    std::optional<double> airDensityKgM3;
    Wind wind;
    // Not empty: the wind zones in ascending untilM, in place of wind.
    std::vector<WindZone> windZones;
    // G1 and G7: two bands or more in place of ballisticCoefficient, in any
    // order (one band is the same as a plain coefficient).
    std::vector<CoefficientBand> bands;
    // Custom: Mach against drag coefficient, at least two points, Mach
    // ascending within the bounds of dragtables.h; linear between the
    // points, held beyond the ends.
    std::vector<MachCd> dragCurve;
    // Diameter for the penetration column (Krupp); 0 leaves it out.
    double diameterCm = 0;
    LongRangeInputs longRange;
    // The rows end when the bullet falls this far below the line of sight.
    double farBelowSightM = 100;
    // Multiplies every integration step; 0.5 halves them (a check that the
    // step is small enough). The default is already converged.
    double stepScale = 1;
    // The bore angle above the line of sight, in degrees, when the sights are
    // already set: the zeroing is skipped. A shot of a slightly different
    // load through the same sights is flown this way.
    std::optional<double> boreAngleDeg;

    // The rifle as it was zeroed (zeroing.h): the zero's own air and
    // powder, the group's offset then, cant and aerodynamic jump.
    ZeroingInputs zeroing;
};

enum class PointMassStatus {
    Ok,
    NotFinite,              // an input, or a result of extreme inputs, is NaN or infinite
    CoefficientNotPositive,
    VelocityNotPositive,
    WeightNotPositive,
    WeightTooHigh,          // above kMaxBulletWeightGrains
    StepNotPositive,
    EndBeforeStart,
    TooManyRows,            // more than kMaxPointMassRows rows
    ClimateOutOfRange,      // no valid air density or speed of sound
    ZeroNotReached,         // the bullet never crosses the line of sight at the zero range
    BandsInvalid,           // a band's coefficient not above 0, or two bands at one velocity
    DragCurveInvalid,       // fewer than two points, Mach not ascending, or a Cd not above 0
    DragCurveOutOfRange,    // a Mach number outside 0 to kMaxCurveMach, two closer than kMinMachSpacing,
                            // or a Cd above kMaxCurveCd (dragtables.h)
    WindZonesInvalid,       // zones not in ascending range, or a zone's wind not valid
    EffectOutOfRange,       // a long-range input lies outside its limits (see LongRangeInputs)
    ZeroingOutOfRange,      // an input of the zeroing lies outside its limits (see ZeroingInputs)
};

// Why the rows ended (with status Ok).
enum class RowsEnd {
    Complete,        // every range up to the end
    BulletStopped,   // the bullet came to rest before the next range
    FarBelowSight,   // it fell more than farBelowSightM below the line of sight
};

inline constexpr int kMaxPointMassRows = 10000;
inline constexpr double kMinBulletInch = 0.01;
inline constexpr double kMaxBulletInch = 100;
inline constexpr double kFarBelowSightM = 100;

struct PointMassResult {
    PointMassStatus status = PointMassStatus::Ok;
    RowsEnd end = RowsEnd::Complete;
    std::vector<TableRow> rows;     // the rows computed (all ranges when Complete)
    std::vector<RowEffects> effects; // one per row with spin drift or the Earth's rotation, else empty
    int rowsExpected = 0;           // rows the ranges asked for
    bool hasPenetration = false;
    double boreAngleDeg = 0;        // bore above the line of sight when zeroed
    double maxHeightInch = 0;       // as the Siacci table: highest row height (0 at least)
    int maxHeightRow = 0;
    double lowHeightInch = 0;       // height of the last row lower than the row before
    double airDensityKgM3 = 0;      // the air actually used
    double speedOfSoundMs = 0;
    double muzzleVelocityUsedFps = 0;  // after the powder temperature
    double stabilityFactor = 0;     // Sg with a twist, 0 without
    double farBelowSightM = 100;    // as the inputs

    // The rifle as it was zeroed.
    bool zeroDiffers = false;          // the zero's air or velocity differs from the day's
    double zeroAirDensityKgM3 = 0;     // the zeroing flight's air
    double zeroSpeedOfSoundMs = 0;
    double zeroMuzzleVelocityFps = 0;  // the zeroing flight's velocity
    double boreYawDeg = 0;             // bore to the right of the line of sight (zero offset)
    double aerodynamicJumpMoa = 0;     // positive up, with the jump
};

// Zeroes (in calm air: the sights were set on the range; in the zero's air
// at the zero's velocity, upright, onto the group's offset then) and
// computes the rows at the table's ranges, with the day's air, velocity and
// wind, canted and with the jump as the inputs say.
PointMassResult SolvePointMass(const PointMassInputs& in);

// One line for the user: the reason of an error status, or why the rows
// ended early; empty for a complete table.
std::string PointMassMessage(const PointMassResult& result, bool english);

// A warning for a bullet that is not stable (Sg below 1.0) or only just
// (below 1.4); empty otherwise or without a twist.
std::string StabilityWarning(double stabilityFactor, bool english);

// --- building blocks, exposed for the tests ------------------------------

// Miller's gyroscopic stability factor, corrected for velocity and air:
// 30 m / (t^2 d^3 l (1 + l^2)) * (v / 2800 ft/s)^(1/3) * ((T + 460) / 519) * (29.92 / P),
// m in grains, d in inches, t and l in calibres, T in °F, P in inHg.
double MillerStability(double weightGrains, double diameterInch, double lengthInch, double twistInch,
                       double velocityFps, double temperatureF, double pressureInHg);
// Litz's spin drift, 1.25 (Sg + 1.2) t^1.83 inches after t seconds.
double SpinDriftInch(double stabilityFactor, double timeS);
// The muzzle velocity at a powder temperature (see LongRangeInputs).
double PowderVelocityFps(double velocityFps, const LongRangeInputs& l, double airTemperatureF);

// Drag coefficient of the standard projectile at a Mach number, linear
// between the published points; beyond the last point the last value.
double DragCoefficient(DragModel model, double mach);
// The same for a curve of the user's (as PointMassInputs::dragCurve; 0 for
// a curve that is not valid).
double DragCoefficient(const std::vector<MachCd>& curve, double mach);
// The coefficient that holds at a velocity (0 for bands that are not valid).
double BandCoefficient(const std::vector<CoefficientBand>& bands, double velocityFps);

// Humid air: density from temperature, station pressure and relative
// humidity; speed of sound from the temperature.
double AirDensityKgM3(double temperatureF, double pressureHpa, double humidityPercent);
double SpeedOfSoundMs(double temperatureF);
// Station pressure at a height by the standard atmosphere, 29.53 inHg at sea level.
double StandardPressureHpa(double elevationFt);

} // namespace engine
