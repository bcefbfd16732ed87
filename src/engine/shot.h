// SPDX-License-Identifier: GPL-3.0-or-later
// One shot as every front end describes it: the load, the rifle, the zero,
// the air, the wind, the long-range effects, the spread with its target and
// how the table is written; one check of it that names the faulty input, one
// builder of the solvers' inputs and one run of the table. The command line
// and the wind window fill a Shot from their own inputs and take this path,
// so that a rule (one band is a plain coefficient, spin drift needs twist,
// length and diameter ...) holds in one place for both.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/dragtables.h"
#include "engine/hitprobability.h"
#include "engine/pointmass.h"
#include "engine/state.h"
#include "engine/trajectory.h"

namespace engine {

// siacci: the closed-form G1 table; g1 and g7: the point-mass solver; custom:
// the point-mass solver with a drag curve of the bullet's own.
enum class ShotModel { Siacci, G1, G7, Custom };

// Every value in the engine's units: grains, ft/s, inches, metres of range,
// °F, feet above sea level, hPa, m/s of wind.
struct ShotLoad {
    ShotModel model = ShotModel::Siacci;
    double weightGrains = 0;
    double velocityFps = 0;
    // G1 (siacci, g1), G7 (g7) or, for custom, the sectional density
    // (lb/in^2); 0: none given.
    double coefficient = 0;
    // g1 and g7: coefficients in velocity bands, in place of the coefficient.
    std::vector<CoefficientBand> bands;
    std::vector<MachCd> dragCurve;  // custom
    double diameterInch = 0;        // 0: none
    double lengthInch = 0;          // 0: none
};

struct ShotRifle {
    double sightHeightInch = 0;
    double twistInch = 0;  // inch per turn, negative left-hand; 0: no spin drift
};

struct ShotZero {
    double rangeM = 100;
};

// The rows of the table.
struct ShotRanges {
    double startM = 0;
    double endM = 100;
    double stepM = 1;
};

struct ShotAir {
    double temperatureF = 59;
    double humidityPercent = 78;
    double altitudeFt = 0;
    std::optional<double> pressureHpa;  // station pressure; none: from the altitude
    // The powder: none is the air's temperature.
    std::optional<double> powderTemperatureF;
    double velocityTemperatureF = 59;          // where the velocity was measured
    double powderSensitivityPercent = 0;       // per 15 °C; 0: off
};

struct ShotWind {
    Wind wind;                    // speed in m/s
    std::vector<WindZone> zones;  // not empty: in place of the wind (point mass)
};

struct ShotLongRange {
    double lookAngleDeg = 0;
    std::optional<double> latitudeDeg;  // none: no Earth's rotation
    double azimuthDeg = 0;
};

// The hit column (point mass): no column without a target.
struct ShotSpread {
    Uncertainties sd;
    std::optional<HitTarget> target;
};

struct ShotOutput {
    bool english = false;
    bool yards = false;
    CorrectionUnit corrections = CorrectionUnit::None;
    char decimalSeparator = '.';
    // The penetration column's diameter in cm; 0: no column.
    double penetrationDiameterCm = 0;
};

struct Shot {
    ShotLoad load;
    ShotRifle rifle;
    ShotZero zero;
    ShotRanges ranges;
    ShotAir air;
    ShotWind wind;
    ShotLongRange longRange;
    ShotSpread spread;
    ShotOutput output;

    // The rifle as it was zeroed (point mass; zeroing.h): the zero's air and
    // powder, the group's offset then, cant and aerodynamic jump.
    ZeroingInputs asZeroed;
};

bool PointMass(const Shot& shot);
DragModel ShotDragModel(ShotModel model);

// The inputs the check can name.
enum class ShotInput {
    Weight, Velocity, Coefficient, DragCurve, Diameter, Length,
    ZeroRange, Start, End, Step,
    // The rifle as it was zeroed.
    ZeroOffset, Cant, AerodynamicJump,
};

struct ShotFault {
    ShotInput input;
    std::string message;  // in the shot's language, as the wind window says it
};

// The first input that keeps the shot from being flown, in the order the
// wind window reports them: the drag curve of custom, the coefficient, the
// end before the start, a twist without length or diameter, then the
// zeroing's (offset, cant, a jump without a twist). The limits of
// each input are the front end's own.
std::optional<ShotFault> ValidateShot(const Shot& shot);

// The solver's inputs, each rule applied here once: one band is a plain
// coefficient, two or more replace it with the muzzle's band standing for
// it; custom without a coefficient takes the sectional density from weight
// and diameter; spin drift only with twist, length and diameter; the
// Earth's rotation only with a latitude; the rows go on to 100 m or a third
// of the end below the line of sight, whichever is further.
PointMassInputs BuildPointMassInputs(const Shot& shot);
// The Siacci table's inputs in the state; the state's other values (the
// main window's) are left as they are.
void FillSiacciState(const Shot& shot, State& s);
// The hit column's inputs; none without a target or for the Siacci table.
bool HitColumn(const Shot& shot);

struct ShotRun {
    std::optional<ShotFault> fault;   // the shot was not flown
    std::string adjustError;          // the caller's change before the solver refused (truing)
    TrajectoryOutcome siacci;         // the Siacci table's outcome
    PointMassInputs inputs;           // point mass: as solved
    PointMassResult pointMass;        // point mass: the solver's result, its rows also in rows
    bool hasHit = false;
    HitResult hit;                    // with a target, when the table was solved
    std::vector<TableRow> rows;
};

// Checks, builds and runs the table of the shot's model. The Siacci table
// runs in s (filled by FillSiacciState), whose results stay there.
// beforeSolve (point mass) may change the solver's inputs, and s, before the
// flight; a text it returns ends the run there as adjustError.
ShotRun RunShot(const Shot& shot, State& s,
                const std::function<std::string(PointMassInputs&, State&)>& beforeSolve = {});

} // namespace engine
