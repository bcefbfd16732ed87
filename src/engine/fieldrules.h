// SPDX-License-Identifier: GPL-3.0-or-later
// The rules of the ballistics dialogs' fields, kept out of the windows so that
// a window only reads a field, asks here and writes back: which entry a
// shared value takes, which limits a field enforces on leaving it, and the
// unit conversions between what a field shows and what the engine keeps.
// Plain C++ without Qt; texts are UTF-8.
#pragma once

#include <optional>
#include <string>

#include "engine/units.h"

namespace engine {

inline constexpr double kStandardTemperatureF = 59;
inline constexpr double kStandardHumidityPercent = 78;
// One limit in every window and on the command line: from 0 to below 100 %.
inline constexpr double kHumidityBelowPercent = 100;

// --- parameters dialog: what a field's entry means -------------------------

// Sight height in inches from the field (cm in German, inches in English);
// no value for a negative entry, which the shared value does not take.
std::optional<double> SightHeightInchFromEntry(double entry, bool english);
// What the sight-height field shows for the shared value.
double SightHeightShown(double inch, bool english);
double VelocityFpsFromEntry(double metresPerSecond);
std::optional<double> CoefficientFromEntry(double entry);
// The temperature field holds °C in German and °F in English; an entry
// outside -20..50 °C (-4..122 °F) means the standard 59 °F.
double TemperatureFFromEntry(double entry, bool english);
double TemperatureShown(double temperatureF, bool english);
// The inverse of TemperatureShown, without the field's limits.
double TemperatureFFromShown(double shown, bool english);
std::optional<double> HumidityFromEntry(double entry);
// Metres above sea level, 0..4000, to feet.
std::optional<double> ElevationFtFromEntry(double metres);
double ElevationShownM(double feet);

// --- parameters dialog: checks on leaving a field ---------------------------

// What leaving a field does when its entry is out of range: the message and
// the value written back into the field.
struct Correction {
    double value = 0;
    std::string message;
    bool messageFirst = true;  // message before the field is rewritten
    bool okCancel = false;     // OK and Cancel buttons (both carry on)
};

std::optional<Correction> CheckWeight(double grains);
std::optional<Correction> CheckVelocity(double velocityFps);
std::optional<Correction> CheckRangeStart(double startM);
std::optional<Correction> CheckRangeEnd(double endM, double startM);
std::optional<Correction> CheckRangeStep(double stepM);
std::optional<Correction> CheckZeroRange(double zeroM);

inline constexpr const char* kCoefficientMissing = "Der ball. Koeffizient fehlt.";
// The dialog's complaints exist only in German, and so does their title.
inline constexpr const char* kComplaintTitle = "Mecker !";
// The title of a complaint whose text comes in the user's language.
inline const char* NagTitle(bool english) { return english ? "Nag !" : "Mecker !"; }

// --- coefficient estimate ---------------------------------------------------

// The main window's mass field for a weight in grains ("gramm" or "grains").
double MassFieldValue(double grains, const std::string& massUnit);
// The diameter field's value from the diameter in mm ("mm" or "zoll").
double DiameterFieldValue(double diameterMm, const std::string& diameterUnit);
// The diameter in inches from what the diameter field holds.
double DiameterInch(double entry, const std::string& diameterUnit);

// --- sight height -----------------------------------------------------------

inline constexpr double kMaxSightLengthCm = 110;

} // namespace engine
