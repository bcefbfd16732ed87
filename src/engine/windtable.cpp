// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/windtable.h"

#include <algorithm>
#include <cmath>

#include "engine/dragfile.h"
#include "engine/estimate.h"
#include "engine/huntinglaw.h"
#include "engine/huntingtext.h"
#include "engine/lead.h"
#include "engine/hitprobability.h"
#include "engine/numtext.h"
#include "engine/pointmasstext.h"
#include "engine/pointmass.h"
#include "engine/shot.h"
#include "engine/tablerows.h"
#include "engine/trajectory.h"
#include "engine/units.h"

namespace engine {

namespace {

// Turns what the wind window's fields hold into a table, its messages, its picture data and its
// copy and CSV texts. WindInputs keeps most values in the engine's units; FieldValue and
// SetFieldValue convert to and from the unit the language shows, and CheckWindField judges an
// entry in that shown unit. ComputeWindTable builds a Shot from the inputs, refuses values outside
// their limits, replaces the zeroing range by the point-blank one where that is asked for, runs
// the shot and formats the rows. The drag curve of a file has to be loaded with LoadDragCurve
// beforehand, as the calculation only reads what the inputs already hold.
constexpr double kHpaPerInHg = 33.8638866667;

// A range in the unit the field is shown in. The lower limit is always included; with hiIncluded
// false the upper limit itself is already outside, as for the humidity.
struct Limits {
    double lo;
    double hi;
    bool hiIncluded = true;
};

// What an entry at or above an upper limit that is not included becomes:
// the highest value one decimal below it.
constexpr double kBelowLimitStep = 0.1;

// Everything but Siacci counts, the model with a drag curve of its own included.
bool PointMass(const WindInputs& in) { return in.settings.model != WindModel::Siacci; }

// The limits of the command line; the point-mass models reach to 3000 m
// (3000 yd in yards), the Siacci table to 1000 m.
Limits FieldLimits(const WindInputs& in, WindField f)
{
    // The limits are given in the unit FieldValue returns for the same language, since
    // CheckWindField compares the two directly. A change of a field's shown unit therefore needs a
    // change here as well.
    const bool english = in.english;
    const bool far = PointMass(in);
    switch (f) {
    case WindField::Weight: return {5, 600};
    // The command line's limits in its units: ft/s and feet in English.
    case WindField::Velocity: return english ? Limits{330, 6560} : Limits{100, 2000};
    case WindField::CoefficientG1:
    case WindField::CoefficientG7: return {kCoefficientMin, kCoefficientMax};
    case WindField::SightHeight: return english ? Limits{0, kMaxSightHeightInch} : Limits{0, kMaxSightHeightCm};
    case WindField::ZeroRange: return {10, far ? 3000.0 : 2000.0};
    case WindField::Start: return {0, 300};
    case WindField::End: return {10, far ? 3000.0 : 1000.0};
    case WindField::Step: return {1, far ? 3000.0 : 1000.0};
    case WindField::Temperature: return english ? Limits{-4, 122} : Limits{-20, 50};
    case WindField::Humidity: return {0, kHumidityBelowPercent, false};
    // 4000 m, rounded down to whole feet.
    case WindField::Altitude: return english ? Limits{0, 13123} : Limits{0, 4000};
    // The command line's 500 to 1100 hPa; in inHg rounded inwards, so that
    // a value at the limit shown is inside in both units.
    case WindField::Pressure: return english ? Limits{14.77, 32.48} : Limits{500, 1100};
    case WindField::WindSpeed: return {0, kWindMax};
    case WindField::Click: return {kClickMin, kClickMax};
    case WindField::Diameter: return {0, 100};
    case WindField::Length: return {0, 4};
    // This range still contains the twists between -4 and 4, which no barrel limit allows;
    // CheckWindField turns those away in a step of its own.
    case WindField::Twist: return {-40, 40};
    case WindField::LookAngle: return {-60, 60};
    case WindField::PowderTemperature:
    case WindField::VelocityTemperature: return english ? Limits{-22, 140} : Limits{-30, 60};
    case WindField::PowderSensitivity: return {0, 10};
    case WindField::Latitude: return {-90, 90};
    case WindField::Azimuth: return {0, 360};
    case WindField::SdVelocity: return english ? Limits{0, kMaxSdVelocityFps} : Limits{0, 100};
    case WindField::SdCoefficient: return {0, kMaxSdCoefficientPercent};
    case WindField::SdWind: return {0, 20};
    case WindField::SdRange: return {0, 500};
    case WindField::Precision: return {0, kMaxPrecisionMoa};
    case WindField::TargetWidth:
    case WindField::TargetHeight: return english ? Limits{0, 400} : Limits{0, 1000};
    // The zero's air and powder take the day's limits.
    case WindField::ZeroTemperature: return FieldLimits(in, WindField::Temperature);
    // Taking the day's limits by recursion keeps the two fields equal when the day's limits
    // change.
    case WindField::ZeroPressure: return FieldLimits(in, WindField::Pressure);
    case WindField::ZeroHumidity: return FieldLimits(in, WindField::Humidity);
    case WindField::ZeroAltitude: return FieldLimits(in, WindField::Altitude);
    case WindField::ZeroPowderTemperature: return FieldLimits(in, WindField::PowderTemperature);
    case WindField::ZeroOffsetUp:
    case WindField::ZeroOffsetRight:
        return english ? Limits{-kMaxZeroOffsetInch, kMaxZeroOffsetInch} : Limits{-100, 100};
    case WindField::Cant: return {-kMaxCantDeg, kMaxCantDeg};
    case WindField::PointBlankZone: return english ? Limits{0.4, 40} : Limits{1, 100};
    case WindField::MinEnergy: return english ? Limits{1, 15000} : Limits{1, 20000};
    case WindField::TargetSpeed: return english ? Limits{-67, 67} : Limits{-30, 30};
    }
    // Reached only for a value that is none of the enumerators.
    return {0, 0};
}

// A number in a message: no leading blank, and "0.01" rather than ".01".
std::string Plain(double x)
{
    std::string t = PlainTextUnsigned(x);
    if (!t.empty() && t.front() == '.')
        t.insert(0, "0");
    else if (t.size() > 1 && t[0] == '-' && t[1] == '.')
        t.insert(1, "0");
    return t;
}

// "Das Gewicht muss zwischen 5 und 600 grain liegen."
std::string LimitMessage(const WindInputs& in, WindField f)
{
    // The numbers come from FieldLimits, so most sentences follow the language, the model and
    // yards without change here. For the weight the phrase is "between 5 and 600" or "zwischen 5
    // und 600", and the case adds the field's name and unit.
    const bool en = in.english;
    const Limits l = FieldLimits(in, f);
    // Used by the distance fields only; their limits are the same numbers in metres and yards, so
    // just the unit changes.
    const std::string ru = in.yards ? " yd" : " m";
    const std::string range = !l.hiIncluded
        ? (en ? "from " + Plain(l.lo) + " to below " + Plain(l.hi) : "von " + Plain(l.lo) + " bis unter " + Plain(l.hi))
        : en ? "between " + Plain(l.lo) + " and " + Plain(l.hi) : "zwischen " + Plain(l.lo) + " und " + Plain(l.hi);
    switch (f) {
    case WindField::Weight:
        return en ? "The weight must be " + range + " grains." : "Das Gewicht muss " + range + " grain liegen.";
    case WindField::Velocity:
        return en ? "V0 must be " + range + " ft/s." : "V0 muss " + range + " m/s liegen.";
    case WindField::CoefficientG1:
        return en ? "The G1 coefficient must be " + range + "." : "Der G1-Koeffizient muss " + range + " liegen.";
    case WindField::CoefficientG7:
        return en ? "The G7 coefficient must be " + range + "."
                  : "Der G7-Koeffizient muss " + range + " liegen.";
    case WindField::SightHeight:
        return en ? "The sight height must be " + range + " inches."
                  : "Die Visierhöhe muss " + range + " cm liegen.";
    case WindField::ZeroRange:
        return en ? "The zeroing range must be " + range + ru + "."
                  : "Die Fleckschussentfernung muss " + range + ru + " liegen.";
    case WindField::Start:
        return en ? "The range start must be " + range + ru + "." : "Der Anfang muss " + range + ru + " liegen.";
    case WindField::End:
        return en ? "The range end must be " + range + ru + "." : "Das Ende muss " + range + ru + " liegen.";
    case WindField::Step:
        return en ? "The step must be " + range + ru + "." : "Der Schritt muss " + range + ru + " liegen.";
    case WindField::Temperature:
        return en ? "The temperature must be " + range + " °F." : "Die Temperatur muss " + range + " °C liegen.";
    case WindField::Humidity:
        return en ? "The humidity must be " + range + " %." : "Die Luftfeuchte muss " + range + " % liegen.";
    case WindField::Altitude:
        return en ? "The altitude must be " + range + " ft." : "Die Höhe ü. NN muss " + range + " m liegen.";
    case WindField::Pressure:
        return en ? "The station pressure must be " + range + " inHg."
                  : "Der Luftdruck muss " + range + " hPa liegen.";
    case WindField::WindSpeed:
        return en ? "The wind must be " + range + " mph." : "Der Wind muss " + range + " m/s liegen.";
    case WindField::Click:
        return en ? "A click must be " + range + " (empty: no clicks)."
                  : "Ein Klick muss " + range + " sein (leer: keine Klicks).";
    // The limits as the command line names them.
    case WindField::Diameter:
        // From here to the azimuth the numbers are written out, because "above 0" or a twist of "4
        // to 40" cannot be told from lo and hi. A new limit in FieldLimits for one of these fields
        // must be entered in its sentence too.
        return en ? "The diameter must be above 0 to 100 inch (empty: none)."
                  : "Der Durchmesser muss über 0 bis 100 mm sein (leer: keiner).";
    case WindField::Length:
        return en ? "The bullet length must be above 0 to 4 inch (empty: no spin drift)."
                  : "Die Geschosslänge muss über 0 bis 4 Zoll sein (leer: keine Drallabdrift).";
    case WindField::Twist:
        return en ? "The twist must be 4 to 40 inch per turn, negative for a left-hand twist (empty: no spin drift)."
                  : "Der Drall muss 4 bis 40 Zoll je Umdrehung sein, negativ für Linksdrall (leer: keine Drallabdrift).";
    case WindField::LookAngle:
        return en ? "The look angle must be -60 to 60 degrees." : "Der Geländewinkel muss -60 bis 60 Grad sein.";
    case WindField::PowderTemperature:
        return en ? "The powder temperature must be -22 to 140 °F (empty: the air's)."
                  : "Die Pulvertemperatur muss -30 bis 60 °C sein (leer: die der Luft).";
    case WindField::VelocityTemperature:
        return en ? "The temperature V0 was measured at must be -22 to 140 °F."
                  : "Die Temperatur, bei der V0 gemessen wurde, muss -30 bis 60 °C sein.";
    case WindField::PowderSensitivity:
        return en ? "The powder sensitivity must be 0 to 10 % per 15 °C." : "Die Temperaturempfindlichkeit muss 0 bis 10 % je 15 °C sein.";
    case WindField::Latitude:
        return en ? "The latitude must be -90 to 90 degrees (empty: no Earth's rotation)."
                  : "Der Breitengrad muss -90 bis 90 Grad sein (leer: ohne Erddrehung).";
    case WindField::Azimuth:
        return en ? "The azimuth must be 0 to 360 degrees." : "Die Schussrichtung muss 0 bis 360 Grad sein.";
    case WindField::SdVelocity:
        return en ? "The SD of V0 must be " + range + " ft/s." : "Die SD von V0 muss " + range + " m/s liegen.";
    case WindField::SdCoefficient:
        return en ? "The SD of the coefficient must be " + range + " %."
                  : "Die SD des Koeffizienten muss " + range + " % liegen.";
    case WindField::SdWind:
        return en ? "The SD of the crosswind must be " + range + " mph."
                  : "Die SD des Seitenwinds muss " + range + " m/s liegen.";
    case WindField::SdRange:
        return en ? "The SD of the range must be " + range + ru + "."
                  : "Die SD der Entfernung muss " + range + ru + " liegen.";
    case WindField::Precision:
        return en ? "The precision must be " + range + " MOA." : "Die Präzision muss " + range + " MOA liegen.";
    case WindField::TargetWidth:
    case WindField::TargetHeight:
        return en ? "The target must be " + range + " inches (empty: no hit column)."
                  : "Das Ziel muss " + range + " cm liegen (leer: keine Trefferspalte).";
    case WindField::ZeroTemperature:
        return en ? "The temperature when zeroed must be " + range + " °F (empty: the day's)."
                  : "Die Temperatur beim Einschießen muss " + range + " °C liegen (leer: die des Tages).";
    case WindField::ZeroPressure:
        return en ? "The station pressure when zeroed must be " + range +
                        " inHg (empty: from the altitude when zeroed, else the day's)."
                  : "Der Luftdruck beim Einschießen muss " + range +
                        " hPa liegen (leer: aus der Höhe beim Einschießen, sonst der des Tages).";
    case WindField::ZeroHumidity:
        return en ? "The humidity when zeroed must be " + range + " % (empty: the day's)."
                  : "Die Luftfeuchte beim Einschießen muss " + range + " % liegen (leer: die des Tages).";
    case WindField::ZeroAltitude:
        return en ? "The altitude when zeroed must be " + range + " ft (empty: the day's)."
                  : "Die Höhe ü. NN beim Einschießen muss " + range + " m liegen (leer: die des Tages).";
    case WindField::ZeroPowderTemperature:
        return en ? "The powder temperature when zeroed must be " + range + " °F (empty: the day's)."
                  : "Die Pulvertemperatur beim Einschießen muss " + range + " °C liegen (leer: die des Tages).";
    case WindField::ZeroOffsetUp:
    case WindField::ZeroOffsetRight:
        return en ? "The zero offset must be " + range + " inches each way."
                  : "Die Treffpunktlage beim Einschießen muss " + range + " cm je Richtung liegen.";
    case WindField::Cant:
        return en ? "The cant must be " + range + " degrees." : "Die Verkantung muss " + range + " Grad liegen.";
    case WindField::PointBlankZone:
        return en ? "The vital zone must be " + range + " inches." : "Der Zielbereich muss " + range + " cm liegen.";
    case WindField::MinEnergy:
        return en ? "The minimum energy must be " + range + " ft-lb (empty: none)."
                  : "Die Mindestenergie muss " + range + " J liegen (leer: keine).";
    case WindField::TargetSpeed:
        return en ? "The target speed must be " + range + " mph, negative to the left (empty: no lead)."
                  : "Die Zielgeschwindigkeit muss " + range + " m/s liegen, negativ nach links (leer: kein Vorhalt).";
    }
    return {};
}

// The order here decides which field FirstFieldOutside names when several are wrong. A field left
// out of this list would not be checked before the table is computed.
constexpr WindField kAllFields[] = {
    WindField::Weight, WindField::Velocity, WindField::CoefficientG1, WindField::CoefficientG7,
    WindField::SightHeight, WindField::ZeroRange, WindField::Start, WindField::End,
    WindField::Step, WindField::Temperature, WindField::Humidity, WindField::Altitude,
    WindField::Pressure, WindField::WindSpeed, WindField::Click, WindField::Diameter,
    WindField::Length, WindField::Twist, WindField::LookAngle, WindField::PowderTemperature,
    WindField::VelocityTemperature, WindField::PowderSensitivity, WindField::Latitude, WindField::Azimuth,
    WindField::SdVelocity, WindField::SdCoefficient, WindField::SdWind, WindField::SdRange,
    WindField::Precision, WindField::TargetWidth, WindField::TargetHeight,
    WindField::ZeroTemperature, WindField::ZeroPressure, WindField::ZeroHumidity, WindField::ZeroAltitude,
    WindField::ZeroPowderTemperature, WindField::ZeroOffsetUp, WindField::ZeroOffsetRight, WindField::Cant,
    WindField::PointBlankZone, WindField::MinEnergy, WindField::TargetSpeed,
};

} // namespace

// A plain copy without conversion, as the State holds these values in the same units. What is not
// assigned here, such as the pressure, the twist or the target, keeps the initial value of
// WindInputs.
WindInputs WindInputsFromState(const State& s, const WindSettings& settings)
{
    WindInputs in;
    in.weightGrains = s.BulletWeightGrains;
    in.velocityFps = s.MuzzleVelocityFps;
    in.coefficientG1 = s.BallisticCoefficient;
    in.sightHeightInch = s.SightHeightInch;
    in.zeroRangeM = s.ZeroRangeM;
    in.startM = s.RangeStartM;
    in.endM = s.RangeEndM;
    in.stepM = s.RangeStepM;
    in.temperatureF = s.TemperatureF;
    in.humidityPercent = s.HumidityPercent;
    in.elevationFt = s.ElevationFt;
    in.settings = settings;
    in.english = s.IsEnglish;
    in.decimalSeparator = s.DecimalSeparator;
    return in;
}

// Empty is no error for these: a missing coefficient is said where it is
// needed, no pressure means the one of the altitude, no click value no click
// columns, and an effect not entered is left out.
bool OptionalField(WindField f)
{
    switch (f) {
    case WindField::CoefficientG1:
    case WindField::CoefficientG7:
    case WindField::Pressure:
    case WindField::Click:
    case WindField::Diameter:
    case WindField::Length:
    case WindField::Twist:
    case WindField::PowderTemperature:
    case WindField::PowderSensitivity:
    case WindField::Latitude:
    case WindField::SdVelocity:
    case WindField::SdCoefficient:
    case WindField::SdWind:
    case WindField::SdRange:
    case WindField::Precision:
    case WindField::TargetWidth:
    case WindField::TargetHeight: return true;
    // The fields held as std::optional are optional too, so they need no line of their own above.
    default: return HeldOptionalField(f);
    }
}

// These are the fields for which 0 is an entry like any other, so "not entered" must be held apart
// from the number. The list has to name the same fields as Held below: CheckWindField asks this
// one, FieldSet and ClearField ask Held.
bool HeldOptionalField(WindField f)
{
    switch (f) {
    case WindField::Latitude:
    case WindField::PowderTemperature:
    case WindField::ZeroTemperature:
    case WindField::ZeroPressure:
    case WindField::ZeroHumidity:
    case WindField::ZeroAltitude:
    case WindField::ZeroPowderTemperature:
    case WindField::PointBlankZone:
    case WindField::MinEnergy:
    case WindField::TargetSpeed: return true;
    default: return false;
    }
}

// FirstFieldOutside skips these fields under the Siacci model, so that a value left over from a
// point-mass table does not block a Siacci one.
bool PointMassOnlyField(WindField f)
{
    switch (f) {
    case WindField::Pressure:
    case WindField::Length:
    case WindField::Twist:
    case WindField::LookAngle:
    case WindField::PowderTemperature:
    case WindField::VelocityTemperature:
    case WindField::PowderSensitivity:
    case WindField::Latitude:
    case WindField::Azimuth:
    case WindField::SdVelocity:
    case WindField::SdCoefficient:
    case WindField::SdWind:
    case WindField::SdRange:
    case WindField::Precision:
    case WindField::TargetWidth:
    case WindField::TargetHeight:
    case WindField::ZeroTemperature:
    case WindField::ZeroPressure:
    case WindField::ZeroHumidity:
    case WindField::ZeroAltitude:
    case WindField::ZeroPowderTemperature:
    case WindField::ZeroOffsetUp:
    case WindField::ZeroOffsetRight:
    case WindField::Cant: return true;
    default: return false;
    }
}

namespace {

// The inputs held as "entered or not".
const std::optional<double>* Held(const WindInputs& in, WindField f)
{
    // The pointer leads into `in` itself and is good only as long as that object lives.
    switch (f) {
    case WindField::Latitude: return &in.latitudeDeg;
    case WindField::PowderTemperature: return &in.powderTemperatureF;
    case WindField::ZeroTemperature: return &in.zeroTemperatureF;
    case WindField::ZeroPressure: return &in.zeroPressureHpa;
    case WindField::ZeroHumidity: return &in.zeroHumidityPercent;
    case WindField::ZeroAltitude: return &in.zeroElevationFt;
    case WindField::ZeroPowderTemperature: return &in.zeroPowderTemperatureF;
    case WindField::PointBlankZone: return &in.pointBlankZoneInch;
    case WindField::MinEnergy: return &in.minEnergyFtLb;
    case WindField::TargetSpeed: return &in.targetSpeedMs;
    // Null tells the caller that the field is a plain number, where an optional field uses 0 for
    // "not entered".
    default: return nullptr;
    }
}

std::optional<double>* Held(WindInputs& in, WindField f)
{
    // Shares the switch of the const overload. Casting the const away is allowed because `in` came
    // in as a non-const reference.
    return const_cast<std::optional<double>*>(Held(static_cast<const WindInputs&>(in), f));
}

} // namespace

// A field that is not optional counts as set even at 0, so FirstFieldOutside still checks it: a
// weight of 0 is reported, an empty diameter is not. For a held field only its presence counts, so
// a latitude of 0, the equator, is set.
bool FieldSet(const WindInputs& in, WindField f)
{
    if (const std::optional<double>* h = Held(in, f))
        return h->has_value();
    return !OptionalField(f) || FieldValue(in, f) != 0;
}

// Where a plain field has no empty state, it gets 0 in the shown unit, which for a required field
// is an entry and may lie outside its limits.
void ClearField(WindInputs& in, WindField f)
{
    if (std::optional<double>* h = Held(in, f))
        h->reset();
    else
        SetFieldValue(in, f, 0);
}

// Keeps the numbers the user sees and changes what they mean: a zeroing range of 100 m becomes 100
// yd, held as 91.44 m.
void SetYards(WindInputs& in, bool yards)
{
    // The numbers must be read before the flag changes and written after it, since FieldValue and
    // SetFieldValue both convert by in.yards. Read after the change, they would be converted there
    // and back and the distances would stay as they were.
    const double zero = FieldValue(in, WindField::ZeroRange);
    const double start = FieldValue(in, WindField::Start);
    const double end = FieldValue(in, WindField::End);
    const double step = FieldValue(in, WindField::Step);
    const double sdRange = FieldValue(in, WindField::SdRange);
    in.yards = yards;
    SetFieldValue(in, WindField::ZeroRange, zero);
    SetFieldValue(in, WindField::Start, start);
    SetFieldValue(in, WindField::End, end);
    SetFieldValue(in, WindField::Step, step);
    SetFieldValue(in, WindField::SdRange, sdRange);
}

// The counterpart of SetFieldValue: it turns the held value into the number shown in the current
// language and range unit. An optional field that is not entered gives 0, so a caller who must
// tell that from a real 0 asks FieldSet.
double FieldValue(const WindInputs& in, WindField f)
{
    const bool en = in.english;
    const double range = in.yards ? kMetresPerYard : 1;
    switch (f) {
    case WindField::Weight: return in.weightGrains;
    case WindField::Velocity: return en ? in.velocityFps : in.velocityFps / kFeetPerMetre;
    case WindField::CoefficientG1: return in.coefficientG1;
    case WindField::CoefficientG7: return in.settings.g7Coefficient;
    case WindField::SightHeight: return en ? in.sightHeightInch : in.sightHeightInch * kCmPerInch;
    case WindField::ZeroRange: return in.zeroRangeM / range;
    case WindField::Start: return in.startM / range;
    case WindField::End: return in.endM / range;
    case WindField::Step: return in.stepM / range;
    // The parameters dialog's conversion of a Celsius entry, so that the
    // same text gives the same table in both windows.
    case WindField::Temperature: return TemperatureShown(in.temperatureF, en);
    case WindField::Humidity: return in.humidityPercent;
    case WindField::Altitude: return en ? in.elevationFt : in.elevationFt / kFeetPerMetre;
    // Held in hPa and shown in inHg in English: 1013.25 hPa is about 29.92 inHg.
    case WindField::Pressure: return en ? in.pressureHpa / kHpaPerInHg : in.pressureHpa;
    case WindField::WindSpeed: return WindShown(in.settings, en);
    case WindField::Click: return ClickShown(in.settings, en);
    case WindField::Diameter: return en ? in.diameterInch : in.diameterInch * kMmPerInch;
    // Length and twist are in inches in both languages, so neither is converted here or in
    // SetFieldValue.
    case WindField::Length: return in.lengthInch;
    case WindField::Twist: return in.twistInch;
    case WindField::LookAngle: return in.lookAngleDeg;
    case WindField::PowderTemperature: {
        const double t = in.powderTemperatureF.value_or(0);
        // The entry is tested before converting: without that, an empty powder temperature would
        // show in German as 0 °F, about -17.8 °C, instead of 0.
        return in.powderTemperatureF ? (en ? t : CelsiusFromFahrenheit(t)) : 0;
    }
    case WindField::VelocityTemperature: return en ? in.velocityTemperatureF : CelsiusFromFahrenheit(in.velocityTemperatureF);
    case WindField::PowderSensitivity: return in.powderSensitivityPercent;
    case WindField::Latitude: return in.latitudeDeg.value_or(0);
    case WindField::Azimuth: return in.azimuthDeg;
    case WindField::SdVelocity: return en ? in.sdVelocityFps : in.sdVelocityFps / kFeetPerMetre;
    case WindField::SdCoefficient: return in.sdCoefficientPercent;
    case WindField::SdWind: return en ? in.sdWindMs / kMetresPerSecondPerMph : in.sdWindMs;
    case WindField::SdRange: return in.sdRangeM / range;
    case WindField::Precision: return in.precisionMoa;
    case WindField::TargetWidth: return en ? in.targetWidthInch : in.targetWidthInch * kCmPerInch;
    case WindField::TargetHeight: return en ? in.targetHeightInch : in.targetHeightInch * kCmPerInch;
    // Not entered: 0, as for the other optional fields.
    case WindField::ZeroTemperature: {
        const double t = in.zeroTemperatureF.value_or(0);
        return in.zeroTemperatureF ? TemperatureShown(t, en) : 0;
    }
    case WindField::ZeroPressure: return en ? in.zeroPressureHpa.value_or(0) / kHpaPerInHg : in.zeroPressureHpa.value_or(0);
    case WindField::ZeroHumidity: return in.zeroHumidityPercent.value_or(0);
    case WindField::ZeroAltitude: return en ? in.zeroElevationFt.value_or(0) : in.zeroElevationFt.value_or(0) / kFeetPerMetre;
    case WindField::ZeroPowderTemperature: {
        const double t = in.zeroPowderTemperatureF.value_or(0);
        return in.zeroPowderTemperatureF ? (en ? t : CelsiusFromFahrenheit(t)) : 0;
    }
    case WindField::ZeroOffsetUp: return en ? in.zeroOffsetUpInch : in.zeroOffsetUpInch * kCmPerInch;
    case WindField::ZeroOffsetRight: return en ? in.zeroOffsetRightInch : in.zeroOffsetRightInch * kCmPerInch;
    case WindField::Cant: return in.cantDeg;
    case WindField::PointBlankZone: {
        const double z = in.pointBlankZoneInch.value_or(0);
        return en ? z : z * kCmPerInch;
    }
    case WindField::MinEnergy:
        // Held in ft-lb, shown in joules in German. The test comes first because the conversion
        // reads the value through the optional.
        return in.minEnergyFtLb ? (en ? *in.minEnergyFtLb : EnergyJ(*in.minEnergyFtLb)) : 0;
    case WindField::TargetSpeed: return en ? in.targetSpeedMs.value_or(0) / kMetresPerSecondPerMph : in.targetSpeedMs.value_or(0);
    }
    return 0;
}

// Stores what it is given without a check; the limits are the business of CheckWindField. For a
// field held as std::optional the assignment also marks it as entered, even with 0, so emptying
// one needs ClearField.
void SetFieldValue(WindInputs& in, WindField f, double x)
{
    const bool en = in.english;
    // Yards become metres as on the command line.
    const double range = in.yards ? x * kMetresPerYard : x;
    switch (f) {
    case WindField::Weight: in.weightGrains = x; break;
    case WindField::Velocity: in.velocityFps = en ? x : x * kFeetPerMetre; break;
    case WindField::CoefficientG1: in.coefficientG1 = x; break;
    // The G7 coefficient, the wind and the click live in the settings, which are saved in the wind
    // file; the other fields live in the inputs directly.
    case WindField::CoefficientG7: in.settings.g7Coefficient = x; break;
    case WindField::SightHeight: in.sightHeightInch = en ? x : x / kCmPerInch; break;
    case WindField::ZeroRange: in.zeroRangeM = range; break;
    case WindField::Start: in.startM = range; break;
    case WindField::End: in.endM = range; break;
    case WindField::Step: in.stepM = range; break;
    case WindField::Temperature: in.temperatureF = TemperatureFFromShown(x, en); break;
    case WindField::Humidity: in.humidityPercent = x; break;
    case WindField::Altitude: in.elevationFt = en ? x : x * kFeetPerMetre; break;
    case WindField::Pressure: in.pressureHpa = en ? x * kHpaPerInHg : x; break;
    case WindField::WindSpeed: SetWindShown(in.settings, x, en); break;
    // How the click is stored depends on the correction unit, so settings.unit must be up to date
    // before this call.
    case WindField::Click: SetClickShown(in.settings, x, en); break;
    case WindField::Diameter: in.diameterInch = en ? x : x / kMmPerInch; break;
    case WindField::Length: in.lengthInch = x; break;
    case WindField::Twist: in.twistInch = x; break;
    case WindField::LookAngle: in.lookAngleDeg = x; break;
    // The command line's exact conversion, so that 15 °C is 59 °F.
    case WindField::PowderTemperature: in.powderTemperatureF = en ? x : FahrenheitFromCelsius(x); break;
    case WindField::VelocityTemperature: in.velocityTemperatureF = en ? x : FahrenheitFromCelsius(x); break;
    case WindField::PowderSensitivity: in.powderSensitivityPercent = x; break;
    case WindField::Latitude: in.latitudeDeg = x; break;
    case WindField::Azimuth: in.azimuthDeg = x; break;
    case WindField::SdVelocity: in.sdVelocityFps = en ? x : x * kFeetPerMetre; break;
    case WindField::SdCoefficient: in.sdCoefficientPercent = x; break;
    case WindField::SdWind: in.sdWindMs = en ? x * kMetresPerSecondPerMph : x; break;
    case WindField::SdRange: in.sdRangeM = range; break;
    case WindField::Precision: in.precisionMoa = x; break;
    case WindField::TargetWidth: in.targetWidthInch = en ? x : x / kCmPerInch; break;
    case WindField::TargetHeight: in.targetHeightInch = en ? x : x / kCmPerInch; break;
    // As the command line converts them: the zero's air temperature as the
    // day's, so that the same number is the same air.
    case WindField::ZeroTemperature: in.zeroTemperatureF = TemperatureFFromShown(x, en); break;
    case WindField::ZeroPressure: in.zeroPressureHpa = en ? x * kHpaPerInHg : x; break;
    case WindField::ZeroHumidity: in.zeroHumidityPercent = x; break;
    case WindField::ZeroAltitude: in.zeroElevationFt = en ? x : x * kFeetPerMetre; break;
    case WindField::ZeroPowderTemperature: in.zeroPowderTemperatureF = en ? x : FahrenheitFromCelsius(x); break;
    case WindField::ZeroOffsetUp: in.zeroOffsetUpInch = en ? x : x / kCmPerInch; break;
    case WindField::ZeroOffsetRight: in.zeroOffsetRightInch = en ? x : x / kCmPerInch; break;
    case WindField::Cant: in.cantDeg = x; break;
    case WindField::PointBlankZone: in.pointBlankZoneInch = en ? x : x / kCmPerInch; break;
    case WindField::MinEnergy: in.minEnergyFtLb = en ? x : EnergyFtLb(x); break;
    case WindField::TargetSpeed: in.targetSpeedMs = en ? x * kMetresPerSecondPerMph : x; break;
    }
}

namespace {

// The decimals a field shows where its unit is not the engine's (the
// conversion gives more digits than anyone types); -1 where the value is
// shown as it is held, every digit.
int ShownDecimals(const WindInputs& in, WindField f)
{
    // The language and yards decide whether a field was converted on its way out of FieldValue. A
    // field whose conversion changes there needs its line changed here.
    const bool en = in.english;
    switch (f) {
    case WindField::ZeroRange:
    case WindField::Start:
    case WindField::End:
    case WindField::Step:
    // Held in metres, so only yards bring long fractions: 100 m shown in yards is 109.36.
    case WindField::SdRange: return in.yards ? 2 : -1;
    case WindField::Velocity:
    case WindField::Temperature:
    case WindField::Altitude:
    case WindField::PowderTemperature:
    case WindField::VelocityTemperature:
    case WindField::SdVelocity:
    case WindField::ZeroTemperature:
    case WindField::ZeroAltitude:
    case WindField::ZeroPowderTemperature: return en ? -1 : 2;
    case WindField::ZeroOffsetUp:
    case WindField::ZeroOffsetRight:
    case WindField::PointBlankZone: return en ? -1 : 3;
    case WindField::MinEnergy: return en ? -1 : 1;
    case WindField::ZeroPressure:
    case WindField::TargetSpeed: return en ? 2 : -1;
    // cm and mm of inches: 1.9 inch is 4.826 cm, .308 inch 7.8232 mm.
    case WindField::SightHeight:
    case WindField::TargetWidth:
    case WindField::TargetHeight: return en ? -1 : 3;
    case WindField::Diameter: return en ? -1 : 4;
    case WindField::Pressure:
    case WindField::SdWind: return en ? 2 : -1;
    // Typed in the other language's unit, the wind and the click convert.
    case WindField::WindSpeed: return en && !in.settings.windTypedInMph ? 2 : -1;
    // The click is held in the unit it was typed in, so it is converted, and rounded, only when it
    // is a length click and the language is the other one.
    case WindField::Click:
        return in.settings.unit == DialUnit::Length && in.settings.clickInInch != en ? 3 : -1;
    default: return -1;
    }
}

} // namespace

// Rounds only for display and leaves the inputs alone. In German 2801 ft/s is 853.7448 m/s; with
// two decimals that is scaled to 85374.48, rounded to 85374 and shown as 853.74.
double FieldShown(const WindInputs& in, WindField f)
{
    const double v = FieldValue(in, f);
    const int decimals = ShownDecimals(in, f);
    if (decimals < 0 || !std::isfinite(v))
        return v;
    const double scale = std::pow(10.0, decimals);
    // A very large value can overflow when it is scaled; it is then shown unrounded rather than as
    // infinity.
    if (!std::isfinite(v * scale))
        return v;
    const double rounded = RoundHalfUp(v * scale) / scale;
    // What differs from the value only in its last bits is the value.
    return std::abs(rounded - v) <= 1e-9 * std::max(1.0, std::abs(v)) ? v : rounded;
}

// Judges one entry, given in the shown unit. Nullopt means it can stand; otherwise the result
// holds the value to put in its place and the sentence to show. The steps run from the general
// limits to the twist's gap to the order of start and end, and the first that objects decides.
std::optional<Correction> CheckWindField(const WindInputs& in, WindField f, double entry)
{
    // An empty latitude or powder temperature is cleared by the window; 0 is
    // one of their values.
    if (OptionalField(f) && entry == 0 && !HeldOptionalField(f))
        return std::nullopt;
    const Limits l = FieldLimits(in, f);
    // A limit typed in a unit the engine converts (1 cm of vital zone, 1 J)
    // comes back from its inches or ft-lb a few last bits off: still inside.
    const auto near = [](double limit) { return 1e-9 * std::max(1.0, std::abs(limit)); };
    double value = entry;
    // The negated comparison also catches NaN, which then becomes the lower limit. For the weight,
    // 3 and NaN become 5 and 700 becomes 600.
    if (!(entry >= l.lo - near(l.lo)))  // NaN too
        value = l.lo;
    else if (l.hiIncluded ? entry > l.hi + near(l.hi) : entry >= l.hi)
        value = l.hiIncluded ? l.hi : l.hi - kBelowLimitStep;
    Correction c;
    // An entry within the tolerance has left `value` untouched, so it passes as it was typed and
    // is not moved onto the limit.
    if (value != entry) {
        c.value = value;
        c.message = LimitMessage(in, f);
        return c;
    }
    // A twist of less than 4 inch per turn: at 4, of its hand.
    if (f == WindField::Twist && std::abs(entry) < 4) {
        // Keeps the sign, which tells the hand: -3 becomes -4 and 2 becomes 4. An entry of 0 does
        // not come this far, as it means no twist was entered.
        c.value = entry < 0 ? -4 : 4;
        c.message = LimitMessage(in, f);
        return c;
    }
    // The end must lie beyond the start: one step beyond it, at most the limit.
    const double start = FieldValue(in, WindField::Start);
    // Written as a negation so that an end equal to the start is refused as well.
    if (f == WindField::End && !(entry > start)) {
        const std::string ru = in.yards ? " yd" : " m";
        // With a start of 100, a step of 25 and an end of 50 the proposal is 125. A step below 1
        // still moves the end by 1, and under the Siacci model a start of 200 with a step of 900
        // is held at 1000.
        c.value = std::min(l.hi, start + std::max(1.0, FieldValue(in, WindField::Step)));
        c.message = in.english ? "The range end must be greater than the start (" + Plain(start) + ru + ")."
                               : "Das Ende muss größer als der Anfang (" + Plain(start) + ru + ") sein.";
        return c;
    }
    return std::nullopt;
}

// Runs the stored values through the same check as a typed entry, in their shown units, and stops
// at the first that fails. Fields that the chosen model does not use or that were not entered are
// passed over.
std::optional<WindField> FirstFieldOutside(const WindInputs& in)
{
    // Only the G7 model reads the G7 field. The other models, the one with its own drag curve
    // included, are checked on the G1 field.
    const bool g7 = in.settings.model == WindModel::PointMassG7;
    for (WindField f : kAllFields) {
        // The coefficient of the other drag function is not used, nor is a
        // pressure by the Siacci table.
        if ((f == WindField::CoefficientG1 && g7) || (f == WindField::CoefficientG7 && !g7) ||
            (PointMassOnlyField(f) && !PointMass(in)) || !FieldSet(in, f))
            continue;
        if (CheckWindField(in, f, FieldValue(in, f)))
            return f;
    }
    return std::nullopt;
}

// Accepts a click written as a fraction: "1/4" is split at the first slash into 1 and 4 and gives
// 0.25. Text without a slash is an ordinary number.
double ParseClickEntry(const std::string& text)
{
    const double a = ParseNumber(text);
    const std::size_t slash = text.find('/');
    if (slash == std::string::npos)
        return a;
    // Only a divisor above 0 is used, which also rules out a division by zero for "1/0".
    const double b = ParseNumber(std::string_view(text).substr(slash + 1));
    // "1/" while typing is still the 1 before it.
    return b > 0 ? a / b : a;
}

namespace {

// Corrections in the length unit: cm per 100 m or inch per 100 yd, from the
// true angle the milliradians stand for.
double LengthPer100(double mil, bool english)
{
    // The milliradians become radians by the division by 1000, and the tangent is taken over 10000
    // cm or 3600 inches, the lengths of 100 m and 100 yd. One mil gives 10.0 cm or 3.6 inches.
    const double t = std::tan(mil / 1000);
    return english ? 3600 * t : 10000 * t;
}

std::string Cell(double x, const char* pattern, char sep)
{
    // A pattern that leaves no text at all is shown as "0", so the cell does not look empty.
    std::string t = PatternText(x, pattern, sep);
    return t.empty() ? "0" : t;
}

// The point-blank zero of a shot that can be flown, the far zero searched
// as far as a zeroing range of its model may lie.
std::optional<PointBlankResult> WindPointBlank(const Shot& shot)
{
    // A shot that does not pass validation is not searched. RunShot, called later by
    // ComputeWindTable, is left to report what is wrong with it.
    if (ValidateShot(shot))
        return std::nullopt;
    // The search works on a fresh State, apart from the one the table is run with. The limits
    // match those of the zeroing range in FieldLimits and must change with them.
    return FindPointBlank(shot, State{}, PointMass(shot) ? 3000 : 2000);
}

} // namespace

// Copies the inputs into the engine's Shot without checking their limits; callers ask
// FirstFieldOutside for that. The only errors come from the band and zone texts, and the Shot
// returned with one is filled only up to that point, so `error` must be looked at before the Shot
// is flown.
Shot ShotFromWindInputs(const WindInputs& in, std::string& error)
{
    error.clear();
    const bool en = in.english;
    const WindSettings& w = in.settings;
    Shot shot;
    ShotLoad& l = shot.load;
    l.model = w.model == WindModel::PointMassG7   ? ShotModel::G7
            : w.model == WindModel::PointMassG1   ? ShotModel::G1
            : w.model == WindModel::PointMassCustom ? ShotModel::Custom
                                                    : ShotModel::Siacci;
    const bool pointMass = l.model != ShotModel::Siacci;
    l.weightGrains = in.weightGrains;
    l.velocityFps = in.velocityFps;
    // The model of its own takes its sectional density in the G1 field.
    l.coefficient = l.model == ShotModel::G7 ? w.g7Coefficient : in.coefficientG1;
    // The curve goes along only for the model that flies with it; one loaded earlier has no effect
    // on the other models.
    if (l.model == ShotModel::Custom)
        l.dragCurve = in.dragCurve;
    l.diameterInch = in.diameterInch;
    l.lengthInch = in.lengthInch;
    shot.rifle.sightHeightInch = in.sightHeightInch;
    shot.rifle.twistInch = in.twistInch;
    shot.zero.rangeM = in.zeroRangeM;
    // Positional: start, end and step must stay in the order in which the ranges type declares
    // them.
    shot.ranges = {in.startM, in.endM, in.stepM};
    ShotAir& a = shot.air;
    a.temperatureF = in.temperatureF;
    a.humidityPercent = in.humidityPercent;
    a.altitudeFt = in.elevationFt;
    // 0 stands for no pressure entered. The air's pressure is then left unset, and the altitude
    // counts instead.
    if (in.pressureHpa > 0)
        a.pressureHpa = in.pressureHpa;
    a.powderTemperatureF = in.powderTemperatureF;
    a.velocityTemperatureF = in.velocityTemperatureF;
    a.powderSensitivityPercent = in.powderSensitivityPercent;
    shot.wind.wind = Wind{w.windMs, static_cast<double>(w.clock)};
    shot.longRange.lookAngleDeg = in.lookAngleDeg;
    shot.longRange.latitudeDeg = in.latitudeDeg;
    shot.longRange.azimuthDeg = in.azimuthDeg;
    // Also positional, and five numbers of the same type: a changed order in the struct would
    // compile and mix up the spreads.
    shot.spread.sd = {in.sdVelocityFps, in.sdCoefficientPercent, in.sdWindMs, in.sdRangeM, in.precisionMoa};
    // An empty side is no target.
    if (in.targetWidthInch > 0 && in.targetHeightInch > 0)
        shot.spread.target = HitTarget{in.targetWidthInch, in.targetHeightInch};
    ShotOutput& o = shot.output;
    o.english = en;
    o.yards = in.yards;
    // A length unit is passed on as mil, because ComputeWindTable works out the lengths from the
    // mil corrections afterwards.
    o.corrections = w.unit == DialUnit::Moa ? CorrectionUnit::Moa : CorrectionUnit::Mil;
    o.decimalSeparator = in.decimalSeparator;
    ZeroingInputs& z = shot.asZeroed;
    // The values at zeroing are handed over as optionals, so an empty one stays empty and is not
    // taken for 0.
    z.temperatureF = in.zeroTemperatureF;
    z.pressureHpa = in.zeroPressureHpa;
    z.humidityPercent = in.zeroHumidityPercent;
    z.elevationFt = in.zeroElevationFt;
    z.powderTemperatureF = in.zeroPowderTemperatureF;
    z.offsetUpInch = in.zeroOffsetUpInch;
    z.offsetRightInch = in.zeroOffsetRightInch;
    z.cantDeg = in.cantDeg;
    z.aerodynamicJump = in.aerodynamicJump;
    shot.hunting.pointBlankZoneInch = in.pointBlankZoneInch;
    shot.hunting.minEnergyFtLb = in.minEnergyFtLb;
    shot.hunting.law = in.huntingLaw ? HuntingLaw::Germany : HuntingLaw::None;
    shot.hunting.targetSpeedMs = in.targetSpeedMs;

    // Bands and zones as the command line reads them, and says what is wrong.
    if (pointMass && l.model != ShotModel::Custom && in.bandsText.find_first_not_of(' ') != std::string::npos) {
        std::string e;
        l.bands = ParseCoefficientBands(in.bandsText, en, e, !en);
        if (!e.empty()) {
            error = e.substr(e.find(": ") + 2);
            return shot;
        }
    }
    if (pointMass) {
        // Zones may be separated by blanks or semicolons. On this copy the semicolons become
        // blanks, so the loop below has one separator to look for and "; " between two zones
        // yields no empty piece.
        std::string text = in.zonesText;
        for (char& c : text)
            if (c == ';')
                c = ' ';
        std::size_t at = 0;
        while ((at = text.find_first_not_of(' ', at)) != std::string::npos) {
            // For the last piece find returns npos, and the smaller of the two is then the length
            // of the text.
            const std::size_t end = std::min(text.find(' ', at), text.size());
            std::string e;
            // The zones read so far go into the call, so each piece is read in the light of those
            // before it and the order of the text matters.
            const auto zone = ParseWindZone(text.substr(at, end - at), en, in.yards, shot.wind.zones, e, !en);
            if (!zone) {
                // Cuts off the option's name by its length, so it counts on the parser's messages
                // starting with exactly "--wind-zone ".
                error = e.substr(std::string("--wind-zone ").size());
                return shot;
            }
            shot.wind.zones.push_back(*zone);
            at = end;
        }
    }
    return shot;
}

// Works in stages, and each early return leaves what was gathered until then: the headings are
// there even when a check fails. Rows exist only after a successful run, and t.ok is set at the
// very end, so a message alone does not mean failure.
WindTable ComputeWindTable(const WindInputs& in)
{
    WindTable t;
    const bool en = in.english;
    const WindSettings& w = in.settings;
    std::string shotError;
    // An error in the band or zone text is kept for now; a number outside its limits is reported
    // before it.
    Shot shot = ShotFromWindInputs(in, shotError);

    // The headings even when there are no rows, so the grid keeps its columns.
    RowTextOptions o;
    // The same options serve the headings here and the cells of the rows below. With different
    // ones the columns would no longer match.
    o.english = en;
    o.decimalSeparator = in.decimalSeparator;
    o.drift = true;
    o.corrections = shot.output.corrections;
    o.yards = in.yards;
    const std::vector<std::string> all = TableRowHeadings(o);
    const std::string unitName = en ? " (in/100 yd)" : " (cm/100 m)";
    // The grid shows a selection of the command line's columns, named by their index in the full
    // list.
    for (int c : kWindGridCliColumns) {
        if (static_cast<std::size_t>(c) >= all.size())
            break;
        std::string h = all[static_cast<std::size_t>(c)];
        // Columns from index 9 on are the corrections, 9 the elevation and the next the windage.
        // In the length unit their mil headings are replaced, as their cells are further down.
        if (w.unit == DialUnit::Length && c >= 9)
            h = (c == 9 ? (en ? "elevation corr." : "Höhenkorr.") : (en ? "windage corr." : "Seitenkorr.")) +
                unitName;
        t.headings.push_back(h);
    }
    // From here the extra headings are added in the order clicks, hit, lead. The loop over the
    // rows adds its cells in the same order and under the same conditions; a change to one side
    // needs the other.
    const bool clicks = w.click > 0;
    if (clicks) {
        // Signed as the corrections: a negative count is down or to the left.
        t.headings.push_back(en ? "clicks up (+)" : "Klicks hoch (+)");
        t.headings.push_back(en ? "clicks right (+)" : "Klicks rechts (+)");
    }
    const bool hit = HitColumn(shot);
    if (hit)
        t.headings.push_back(HitHeading(en));
    // Hunting: the lead as a length, and as an angle in MOA or mil.
    const CorrectionUnit leadUnit = w.unit == DialUnit::Length ? CorrectionUnit::None : shot.output.corrections;
    // Tests whether a speed was entered, not its value, so a target speed of 0 still gets its
    // columns.
    if (in.targetSpeedMs)
        for (std::string& h : LeadHeadings(en, leadUnit))
            t.headings.push_back(std::move(h));

    if (auto f = FirstFieldOutside(in)) {
        // The check is repeated on the same value that just failed in FirstFieldOutside, so it
        // surely returns a correction and can be dereferenced.
        t.message = CheckWindField(in, *f, FieldValue(in, *f))->message;
        return t;
    }
    if (!shotError.empty()) {
        t.message = shotError;
        return t;
    }
    // The point-blank zero in place of the zeroing range, where one serves.
    if (in.pointBlankZoneInch)
        t.pointBlank = WindPointBlank(shot);
    if (t.pointBlank) {
        // Only a successful search replaces the zeroing range; otherwise the shot keeps the one
        // that was entered. The lines are added either way, so the window can tell the outcome.
        if (t.pointBlank->status == PointBlankStatus::Ok)
            shot.zero.rangeM = t.pointBlank->farZeroM;
        for (HuntingLine& l : PointBlankLines(*t.pointBlank, en, in.yards, in.decimalSeparator))
            t.huntingLines.push_back(std::move(l));
    }
    // Remembers how many lines belong to the point-blank zero, since lines of other kinds are
    // added to the same list later.
    const std::size_t pointBlankLines = t.huntingLines.size();
    State s;
    ShotRun run = RunShot(shot, s);
    if (run.fault) {
        // A drag file that gave no curve says why.
        t.message = run.fault->input == ShotInput::DragCurve && !in.dragError.empty() ? in.dragError
                                                                                      : run.fault->message;
        return t;
    }
    if (!PointMass(shot)) {
        // Two kinds of message: a status other than Ok ends here without rows, while leaving the
        // drag table's range is only noted and the rows still follow.
        if (run.siacci.status != TrajectoryStatus::Ok) {
            t.message = StatusMessage(run.siacci, en);
            return t;
        }
        if (run.siacci.muzzleOutsideDragTable || run.siacci.endsBelowDragTable)
            t.message = StatusMessage(run.siacci, en);
    } else {
        // Message, stability factor and warning are filled before the status is looked at, so they
        // are shown even when the run gave no table.
        const PointMassResult& r = run.pointMass;
        t.message = PointMassMessage(r, en);
        t.stabilityFactor = r.stabilityFactor;
        t.warning = StabilityWarning(r.stabilityFactor, en);
        if (r.status != PointMassStatus::Ok)
            return t;
    }
    const std::vector<HitRow>& hitRows = run.hit.rows;
    const std::vector<TableRow>& rows = run.rows;

    // In the unit of the language, because in the length unit it divides corrections that
    // LengthPer100 gives in that same unit.
    const double click = ClickShown(w, en);
    t.cells.reserve(rows.size());
    t.plot.english = en;
    t.plot.yards = in.yards;
    t.plot.decimalSeparator = in.decimalSeparator;
    for (const TableRow& r : rows) {
        const std::vector<std::string> cells = TableRowCells(r, o);
        std::vector<std::string> line;
        line.reserve(t.headings.size());
        // A column the row does not have becomes an empty cell, so those after it stay under their
        // headings.
        for (int c : kWindGridCliColumns)
            line.push_back(static_cast<std::size_t>(c) < cells.size() ? cells[static_cast<std::size_t>(c)]
                                                                      : std::string());
        double up = w.unit == DialUnit::Moa ? r.elevationMoa : r.elevationMil;
        double right = w.unit == DialUnit::Moa ? r.windageMoa : r.windageMil;
        // The corrections of the row come in mil here and are turned into lengths before the
        // clicks are counted, so that correction and click have the same unit.
        if (w.unit == DialUnit::Length) {
            up = LengthPer100(r.elevationMil, en);
            right = LengthPer100(r.windageMil, en);
            // Places 7 and 8 of the grid are the elevation and windage corrections, the columns
            // with index 9 and up in the full list. They move if kWindGridCliColumns changes.
            line[7] = Cell(up, "##0.0", in.decimalSeparator);
            line[8] = Cell(right, "##0.0", in.decimalSeparator);
        }
        if (clicks) {
            // Counted from the unrounded correction, not from the text in the cell: 1.25 MOA up
            // with a click of 0.25 gives 5.
            line.push_back(Cell(ClickCount(up, click), "##0", in.decimalSeparator));
            line.push_back(Cell(ClickCount(right, click), "##0", in.decimalSeparator));
        }
        if (hit) {
            // The row is not in t.cells yet, so the size of t.cells is its own index, and the hit
            // rows are matched by position.
            const std::size_t i = t.cells.size();
            line.push_back(i < hitRows.size() ? HitCellText(hitRows[i], in.decimalSeparator) : std::string());
        }
        if (in.targetSpeedMs)
            for (std::string& lead : LeadCells(r, *in.targetSpeedMs, en, leadUnit, in.decimalSeparator))
                line.push_back(std::move(lead));
        // One flag per row, in step with t.cells, but only when a minimum energy is entered;
        // otherwise the list stays empty.
        if (in.minEnergyFtLb)
            t.lowEnergy.push_back(r.energyFtLb < *in.minEnergyFtLb);
        t.cells.push_back(std::move(line));
        // The picture takes height and drift in inches or cm and the range in yards or metres, the
        // same units as the table.
        const double length = en ? 1 : kCmPerInch;
        t.plot.rangeM.push_back(in.yards ? r.rangeM / kMetresPerYard : r.rangeM);
        t.plot.height.push_back(r.heightOverSightInch * length);
        t.plot.drift.push_back(r.driftInch * length);
    }
    // The hunting lines the window shows under its group, and the card.
    if (in.minEnergyFtLb) {
        // Both stay empty when there is nothing to report: `first` when no row falls below the
        // energy, `last` when the table has no rows.
        std::optional<double> first, last;
        if (const auto i = FirstRowBelowEnergy(rows, *in.minEnergyFtLb))
            first = rows[*i].rangeM;
        if (!rows.empty())
            last = rows.back().rangeM;
        t.huntingLines.push_back(MinEnergyLine(*in.minEnergyFtLb, first, last, en, in.yards, in.decimalSeparator));
    }
    // The load is judged on the shot as flown, with a point-blank zero already in place.
    if (in.huntingLaw)
        for (HuntingLine& l : LawLines(JudgeLoad(shot, State{}), en, in.decimalSeparator))
            t.huntingLines.push_back(std::move(l));
    // Has to remain the last line added, because the loop below recognises it by its position.
    if (in.targetSpeedMs)
        t.huntingLines.push_back(TargetSpeedLine(*in.targetSpeedMs, en, in.decimalSeparator));
    // The window's two lines: the point-blank lines come first, the target's
    // speed last; the energy's lie between them.
    const auto add = [](std::string& text, const HuntingLine& l) {
        if (!text.empty())
            text += " · ";
        text += l.first + ": " + l.second;
    };
    // Shares the lines out by position. With two point-blank lines, one for the energy and one for
    // the target's speed, indexes 0, 1 and 3 go to aimText and 2 to energyText; the lines on the
    // law join the energy's.
    for (std::size_t i = 0; i < t.huntingLines.size(); ++i) {
        const bool aim = i < pointBlankLines || (in.targetSpeedMs && i + 1 == t.huntingLines.size());
        add(aim ? t.aimText : t.energyText, t.huntingLines[i]);
    }
    t.ok = true;
    return t;
}

// Returns a copy in which the far zero found by the search stands as an ordinary zeroing range.
// Whenever there is no such zero, because no zone is entered, an input is wrong or the search
// fails, the inputs come back unchanged.
WindInputs WithPointBlankZero(const WindInputs& in)
{
    if (!in.pointBlankZoneInch)
        return in;
    std::string error;
    const Shot shot = ShotFromWindInputs(in, error);
    // The limits are checked before the search, as in ComputeWindTable, so that both fly the same
    // shots.
    if (!error.empty() || FirstFieldOutside(in))
        return in;
    const std::optional<PointBlankResult> r = WindPointBlank(shot);
    if (!r || r->status != PointBlankStatus::Ok)
        return in;
    WindInputs out = in;
    out.zeroRangeM = r->farZeroM;
    // With the zone cleared, a table made from the copy uses the zero just stored and does not
    // search again.
    out.pointBlankZoneInch.reset();
    return out;
}

// Empties the curve and the error first, so neither outlives a change of file. Afterwards at most
// one of them is filled: the curve when the file could be read, the reason when not. A blank file
// name is no error here and leaves both empty.
void LoadDragCurve(WindInputs& in)
{
    in.dragCurve.clear();
    in.dragError.clear();
    if (in.dragFile.find_first_not_of(' ') == std::string::npos)
        return;
    const DragFile f = ReadDragFile(in.dragFile, !in.english);
    if (f.ok)
        in.dragCurve = f.points;
    else
        in.dragError = f.error;
}

// Rounds to whole clicks with halves away from zero: 0.35 at 0.1 per click is 3 or 4 by its last
// bits, while 0.625 at 0.25 is exactly 2.5 and gives 3, and -0.625 gives -3. The click must be
// above 0, which ComputeWindTable makes sure of before it calls.
double ClickCount(double correction, double click)
{
    return std::round(correction / click);
}

// The headings and then the rows, with tabs between the cells and CR LF after each line. Cells are
// written as they are, without quoting. A table that failed gives its headings alone.
std::string WindTableText(const WindTable& t)
{
    std::string out;
    auto join = [&out](const std::vector<std::string>& cells) {
        for (std::size_t i = 0; i < cells.size(); ++i) {
            if (i)
                out += '\t';
            out += cells[i];
        }
        out += "\r\n";
    };
    join(t.headings);
    for (const auto& row : t.cells)
        join(row);
    return out;
}

// A cell is quoted only when it holds a comma, a quote or a line break, and a quote inside is
// doubled: 5" wide is written as "5"" wide". The line ends in CR LF, and no cells give an empty
// line.
std::string CsvLine(const std::vector<std::string>& cells)
{
    std::string out;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        if (i)
            out += ',';
        const std::string& text = cells[i];
        if (text.find_first_of(",\"\r\n") == std::string::npos) {
            out += text;
            continue;
        }
        out += '"';
        for (char c : text) {
            if (c == '"')
                out += '"';
            out += c;
        }
        out += '"';
    }
    return out + "\r\n";
}

// Computes the table anew with a decimal point, whatever the window shows. A decimal comma would
// be taken for the comma between the cells and force quotes around the numbers. The copy leaves
// the caller's inputs untouched, and if the table fails only the headings are written.
std::string WindTableCsv(const WindInputs& in)
{
    WindInputs dot = in;
    dot.decimalSeparator = '.';
    const WindTable t = ComputeWindTable(dot);
    std::string out = CsvLine(t.headings);
    for (const auto& row : t.cells)
        out += CsvLine(row);
    return out;
}

} // namespace engine
