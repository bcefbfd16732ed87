// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/fieldrules.h"

#include <algorithm>
#include <cmath>

#include "engine/numtext.h"

namespace engine {

namespace {

// The parameters dialog converts with 17.77, the report with 17.78; both
// have always done so, and the two must not be "fixed" into one another.
constexpr double kCelsiusOffset = 17.77;
constexpr double kFahrenheitPerCelsius = 1.8;

Correction Corrected(double value, std::string message, bool messageFirst, bool okCancel = false)
{
    return Correction{value, std::move(message), messageFirst, okCancel};
}

} // namespace

std::optional<double> SightHeightInchFromEntry(double entry, bool english)
{
    if (!(entry >= 0))
        return std::nullopt;
    return english ? entry : entry / kCmPerInch;
}

double SightHeightShown(double inch, bool english)
{
    return english ? inch : inch * kCmPerInch;
}

double VelocityFpsFromEntry(double metresPerSecond) { return metresPerSecond * kFeetPerMetre; }

std::optional<double> CoefficientFromEntry(double entry)
{
    if (!(entry > 0))
        return std::nullopt;
    return entry;
}

double TemperatureFFromEntry(double entry, bool english)
{
    if (english) {
        // The German field's -20..50 °C in °F: a bare -20..50 °F would turn
        // every summer temperature into the standard 59 °F without a word.
        if (entry >= -4 && entry <= 122)
            return entry;
        return kStandardTemperatureF;
    }
    if (entry >= -20 && entry <= 50)
        return TemperatureFFromShown(entry, false);
    return kStandardTemperatureF;
}

double TemperatureFFromShown(double shown, bool english)
{
    return english ? shown : (shown + kCelsiusOffset) * kFahrenheitPerCelsius;
}

double TemperatureShown(double temperatureF, bool english)
{
    return english ? temperatureF : temperatureF / kFahrenheitPerCelsius - kCelsiusOffset;
}

std::optional<double> HumidityFromEntry(double entry)
{
    if (entry >= 0 && entry < kHumidityBelowPercent)
        return entry;
    return std::nullopt;
}

std::optional<double> ElevationFtFromEntry(double metres)
{
    // 0 is taken too: sea level is a height like any other, and an emptied
    // field must not keep a value it no longer shows.
    if (metres >= 0 && metres <= 4000)
        return metres * kFeetPerMetre;
    return std::nullopt;
}

double ElevationShownM(double feet) { return feet / kFeetPerMetre; }

std::optional<Correction> CheckWeight(double grains)
{
    if (grains > 600)
        return Corrected(600, "Das Gewicht muß unter 600 grs sein ", true, true);
    if (grains < 5)
        return Corrected(5, "Das Gewicht muß über 5  grs sein ", true, true);
    return std::nullopt;
}

std::optional<Correction> CheckVelocity(double velocityFps)
{
    const double ms = velocityFps / kFeetPerMetre;
    if (ms > 2000)
        return Corrected(2000, "V0 darf höchstens 2000 m/s sein.", true);
    if (ms < 100)
        return Corrected(100, "V0 muß mindestens 100 m/s sein.", true);
    return std::nullopt;
}

std::optional<Correction> CheckRangeStart(double startM)
{
    const char* text = "Mess-Anfang muß zwischen 0 und 300 m sein";
    if (startM > 300)
        return Corrected(300, text, false);
    if (startM < 0)
        return Corrected(0, text, false);
    return std::nullopt;
}

std::optional<Correction> CheckRangeEnd(double endM, double startM)
{
    const char* text = "Mess-Ende muß zwischen 10 und 1000 m sein";
    if (endM > 1000)
        return Corrected(1000, text, false);
    if (endM < 10)
        return Corrected(10, text, false);
    // An end short of the start is read as the length of the table.
    if (endM < startM)
        return Corrected(endM + startM, "Mess-Ende muß größer als Mess-Anfang sein", false);
    return std::nullopt;
}

std::optional<Correction> CheckRangeStep(double stepM)
{
    if (stepM < 1)
        return Corrected(1, "Die Mess-Schritte müssen mindestens 1 m sein !", true);
    return std::nullopt;
}

std::optional<Correction> CheckZeroRange(double zeroM)
{
    const char* text = "Fleckschußentfernung muß zwischen 10 und 2000 m sein";
    if (zeroM > 2000)
        return Corrected(2000, text, false);
    if (zeroM < 10)
        return Corrected(10, text, false);
    return std::nullopt;
}

double MassFieldValue(double grains, const std::string& massUnit)
{
    return massUnit == "gramm" ? grains / kGrainsPerGram : grains;
}

double DiameterFieldValue(double diameterMm, const std::string& diameterUnit)
{
    return diameterUnit == "zoll" ? diameterMm / kMmPerInch : diameterMm;
}

double DiameterInch(double entry, const std::string& diameterUnit)
{
    return diameterUnit == "zoll" ? entry : entry / kMmPerInch;
}

} // namespace engine
