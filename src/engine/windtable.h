// SPDX-License-Identifier: GPL-3.0-or-later
// The wind window's table: its inputs in the engine's units, the limits its
// fields enforce on leaving, the run of the chosen model (the Siacci table or
// the point-mass solver) and the cell texts of the grid, which are the texts
// ballisto-table prints for the same options, plus what the picture needs.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/dragtables.h"
#include "engine/fieldrules.h"
#include "engine/pointblank.h"
#include "engine/shot.h"
#include "engine/state.h"
#include "engine/windplot.h"
#include "engine/windsettings.h"

namespace engine {

// Everything one run needs, in the engine's units (grains, ft/s, inches,
// metres of range, °F, feet above sea level); the wind settings hold the
// model, the wind, the correction unit and the click value.
struct WindInputs {
    double weightGrains = 0;
    double velocityFps = 0;
    double coefficientG1 = 0;
    double sightHeightInch = 0;
    double zeroRangeM = 100;
    double startM = 0;
    double endM = 100;
    double stepM = 1;
    double temperatureF = 59;
    double humidityPercent = 78;
    double elevationFt = 0;
    // Station pressure as read from a barometer; 0: from the altitude. The
    // point-mass models use it; the Siacci table has its own climate.
    double pressureHpa = 0;
    // Typed as ballisto-table takes them: coefficients in velocity bands
    // ("0.462@2600,0.447@1800", in place of the G1 or G7 coefficient) and
    // wind zones ("300:4:3 600:6:2", in place of the wind); empty: none.
    std::string bandsText;
    std::string zonesText;
    // The drag curve of the model of its own, read from dragFile.
    std::string dragFile;
    std::vector<MachCd> dragCurve;
    std::string dragError;  // why the file gave no curve
    // The ranges (start, end, step, zeroing range) are typed in yards; they
    // are held in metres all the same.
    bool yards = false;
    // The long-range effects of the point-mass models, each off when not
    // entered: the incline; spin drift (twist, length and diameter); the
    // Earth's rotation (latitude, azimuth); the powder's temperature.
    double lookAngleDeg = 0;
    double twistInch = 0;             // inch per turn, negative left-hand; 0: none
    double lengthInch = 0;            // 0: none
    double diameterInch = 0;          // 0: none
    std::optional<double> latitudeDeg;  // none: no Earth's rotation
    double azimuthDeg = 0;
    double powderSensitivityPercent = 0;       // per 15 °C; 0: off
    std::optional<double> powderTemperatureF;  // none: the air's
    double velocityTemperatureF = 59;          // where V0 was measured
    // The hit column: the standard deviations (ft/s, % of the coefficient,
    // crosswind m/s, range m, true MOA) and a target (inch) centred on the
    // aim; no column unless both sides of the target are entered.
    double sdVelocityFps = 0;
    double sdCoefficientPercent = 0;
    double sdWindMs = 0;
    double sdRangeM = 0;
    double precisionMoa = 0;
    double targetWidthInch = 0;
    double targetHeightInch = 0;
    WindSettings settings;
    bool english = false;
    char decimalSeparator = '.';

    // The rifle as it was zeroed (point-mass models): the zero's air and
    // powder (none: the day's; the pressure from the zero's altitude when
    // only that is given), where the group sat at the zero range then
    // (inch, up and right), the cant (degrees, clockwise) and the jump.
    std::optional<double> zeroTemperatureF;
    std::optional<double> zeroPressureHpa;
    std::optional<double> zeroHumidityPercent;
    std::optional<double> zeroElevationFt;
    std::optional<double> zeroPowderTemperatureF;
    double zeroOffsetUpInch = 0;
    double zeroOffsetRightInch = 0;
    double cantDeg = 0;
    bool aerodynamicJump = false;
    // Hunting (every model), each off when not entered: the vital zone of the
    // point-blank zero (inch; the window proposes kPointBlankZoneCm), a
    // minimum energy (ft-lb), the German hunting law's limits, and the speed
    // of moving game for the lead (m/s, positive to the right).
    std::optional<double> pointBlankZoneInch;
    std::optional<double> minEnergyFtLb;
    bool huntingLaw = false;
    std::optional<double> targetSpeedMs;
};

// The inputs as the parameters dialog leaves them in the shared state.
WindInputs WindInputsFromState(const State& s, const WindSettings& settings);

// The fields of the window, for the checks and the unit conversions.
enum class WindField {
    Weight, Velocity, CoefficientG1, CoefficientG7, SightHeight, ZeroRange,
    Start, End, Step, Temperature, Humidity, Altitude, Pressure, WindSpeed, Click,
    Diameter, Length, Twist, LookAngle, PowderTemperature, VelocityTemperature, PowderSensitivity,
    Latitude, Azimuth,
    // The spread of the hit column (point-mass models), with its target.
    SdVelocity, SdCoefficient, SdWind, SdRange, Precision, TargetWidth, TargetHeight,
    // The rifle as it was zeroed (point-mass models): the zero's air and
    // powder (empty: the day's), where the group sat then, the cant.
    ZeroTemperature, ZeroPressure, ZeroHumidity, ZeroAltitude, ZeroPowderTemperature,
    ZeroOffsetUp, ZeroOffsetRight, Cant,
    // Hunting (every model): the point-blank zone, a minimum energy and the
    // speed of moving game, each off when not entered.
    PointBlankZone, MinEnergy, TargetSpeed,
};

// An input that may be left empty (no coefficient, no twist ...), and
// whether it was entered.
bool OptionalField(WindField f);
// An optional input for which 0 is a value of its own (the equator, 0 °C,
// a target standing still): empty and 0 differ.
bool HeldOptionalField(WindField f);
bool FieldSet(const WindInputs& in, WindField f);
// Empties an optional input (the field was cleared).
void ClearField(WindInputs& in, WindField f);
// The inputs only the point-mass models take.
bool PointMassOnlyField(WindField f);

// The ranges typed as they stand, in the other unit: 100 m becomes 100 yd.
void SetYards(WindInputs& in, bool yards);

// What a field shows of the inputs, in its unit of the language (cm or
// inch, °C or °F, m/s or ft/s, m or ft, m/s or mph, hPa or inHg ...); 0 for a G7 coefficient,
// pressure or click not set.
double FieldValue(const WindInputs& in, WindField f);
// Takes a field's entry into the inputs.
void SetFieldValue(WindInputs& in, WindField f, double entry);
// What the field shows: the value as it is held where the field counts in
// the engine's unit, else rounded to the digits of the field's unit (15.01
// °C for 59 °F, 7.8232 mm for .308 inch). The window takes what it shows,
// so that retyping a shown text never changes the table.
double FieldShown(const WindInputs& in, WindField f);

// The check on leaving a field: the corrected value (nearest limit) and the
// message naming the limits, in the language of the inputs. No value when
// the entry is inside. An empty G7 coefficient, pressure or click is no
// error: they are optional.
std::optional<Correction> CheckWindField(const WindInputs& in, WindField f, double entry);
// The first field whose value lies outside its limits, if any.
std::optional<WindField> FirstFieldOutside(const WindInputs& in);

// A click value as typed: a number or a fraction ("1/4" is 0.25); 0 for an
// empty or unreadable entry.
double ParseClickEntry(const std::string& text);

struct WindTable {
    bool ok = false;                 // rows were computed
    std::string message;             // why not, or why the rows end early; empty otherwise
    std::string warning;             // under the grid: a bullet that is not stable
    double stabilityFactor = 0;      // Sg with a twist, 0 without
    std::vector<std::string> headings;  // also when there are no rows
    std::vector<std::vector<std::string>> cells;  // one vector per row, as the headings
    PlotInput plot;                  // range, height and drift in display units
    // Hunting: what the point-blank search found (the table is zeroed there
    // when it found a zero), the lines of the hunting figures (label, value)
    // and one flag per row below the minimum energy (empty without one).
    std::optional<PointBlankResult> pointBlank;
    std::vector<std::pair<std::string, std::string>> huntingLines;
    std::vector<bool> lowEnergy;
    // The same lines as the window shows them under the grid, each "label:
    // value" joined by " · ": the energy (minimum energy, E100/E200 and the
    // law's answers) and the aim (the point-blank figures, the target's
    // speed); empty without them.
    std::string energyText;
    std::string aimText;
};

// The columns of the window's grid, as indices into the cells of
// TableRowCells (range, velocity, energy, height, drop, time, drift,
// elevation and windage corrections).
inline constexpr int kWindGridCliColumns[] = {0, 1, 2, 5, 6, 7, 8, 9, 10};

// The shot the inputs describe (empty fields are no input); error: why a
// band or a zone cannot be read, as the window says it.
Shot ShotFromWindInputs(const WindInputs& in, std::string& error);

WindTable ComputeWindTable(const WindInputs& in);

// The inputs zeroed at their point-blank zero, the search then off; as they
// are without a vital zone or where no zero serves.
WindInputs WithPointBlankZero(const WindInputs& in);

// Reads the drag curve of in.dragFile into the inputs (none for an empty name).
void LoadDragCurve(WindInputs& in);

// The clicks that dial a correction: the nearest whole number, halves away
// from zero, so that a wind from the left and one from the right give the
// same count.
double ClickCount(double correction, double click);

// The grid as the copy puts it on the clipboard: the heading line, then one
// line per row, TAB-separated, CR LF.
std::string WindTableText(const WindTable& t);
// The same as CSV (RFC 4180, CR LF), with "." decimals whatever the
// separator, so that spreadsheets of every locale read the numbers.
std::string WindTableCsv(const WindInputs& in);
// One line of that CSV: a cell holding a comma, a quote or a line break is
// quoted, its quotes doubled.
std::string CsvLine(const std::vector<std::string>& cells);

} // namespace engine
