// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/rangecard.h"

#include <algorithm>
#include <cmath>

#include "engine/huntinglaw.h"
#include "engine/huntingtext.h"
#include "engine/numtext.h"
#include "engine/units.h"
#include "engine/windsettings.h"
#include "engine/windtable.h"

namespace engine {

namespace {

// Characters of `blanks` are cut at both ends only, those between stay. A text of nothing but
// blanks has no first other character and gives an empty string; without that return, `a` would be
// npos and substr would throw.
std::string Trim(const std::string& t, const char* blanks)
{
    const std::size_t a = t.find_first_not_of(blanks);
    if (a == std::string::npos)
        return {};
    const std::size_t b = t.find_last_not_of(blanks);
    return t.substr(a, b - a + 1);
}

// Only the four quarter hours have a name. Any other hour gives an empty string, so the caller can
// append the result without a test.
const char* ClockName(int h, bool en)
{
    switch (h) {
    case 12: return en ? " (head)" : " (von vorn)";
    case 3: return en ? " (right)" : " (von rechts)";
    case 6: return en ? " (tail)" : " (von hinten)";
    case 9: return en ? " (left)" : " (von links)";
    default: return "";
    }
}

} // namespace

// Nearly every number on the card passes through here. The separator has to be the one given to
// PatternText, because the last character is compared with it: a text such as "4," loses its
// comma, and an empty text becomes "0".
std::string ShortNumber(double x, char sep, int decimals)
{
    std::string pattern = "###0.";
    // A negative count is raised to 0 first; cast to size_t as it is, it would ask for an enormous
    // string.
    pattern.append(static_cast<std::size_t>(std::max(0, decimals)), '#');
    std::string t = PatternText(x, pattern, sep);
    if (!t.empty() && t.back() == sep)
        t.pop_back();
    return t.empty() ? "0" : t;
}

// The length unit follows the language, not the unit of the ranges. The return after the switch
// serves a value outside the enumeration.
std::string DialUnitText(DialUnit unit, bool english)
{
    switch (unit) {
    case DialUnit::Moa: return "MOA";
    case DialUnit::Mil: return "mil";
    case DialUnit::Length: return english ? "in/100 yd" : "cm/100 m";
    }
    return {};
}

// Walks the text line by line and splits each at its first TAB. "V0 :", two TABs and "800 m/s"
// give the pair "V0" and "800 m/s".
std::vector<std::pair<std::string, std::string>> ReportInputLines(const std::string& report)
{
    std::vector<std::pair<std::string, std::string>> lines;
    std::size_t pos = 0;
    while (pos < report.size()) {
        std::size_t end = report.find('\n', pos);
        if (end == std::string::npos)
            end = report.size();
        std::string line = report.substr(pos, end - pos);
        // After a last line without a line break this lies one past the size, which ends the loop
        // as well.
        pos = end + 1;
        // The CR of a CR LF text has to go before the value is cut out, since Trim is given only
        // blanks and TABs to remove.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        const std::size_t tab = line.find('\t');
        if (tab == std::string::npos)
            continue;
        std::string label = Trim(line.substr(0, tab), " ");
        // Colon and blanks are taken off in whatever order they stand, so "V0 :" and "V0: " both
        // end as "V0".
        while (!label.empty() && (label.back() == ':' || label.back() == ' '))
            label.pop_back();
        // The cut starts at the TAB itself and Trim drops the whole run of them; a TAB further
        // inside the value stays.
        const std::string value = Trim(line.substr(tab), " \t");
        // A line with one side filled is kept, one with blanks and TABs alone is dropped.
        if (!label.empty() || !value.empty())
            lines.emplace_back(label, value);
    }
    return lines;
}

namespace {

// The rifle as it was zeroed: the zero's conditions where they differ from
// the day's, and each of offset, cant and jump that is set (point mass).
void AsZeroedLines(const WindInputs& in, std::vector<std::pair<std::string, std::string>>& l)
{
    if (in.settings.model == WindModel::Siacci)
        return;
    const bool en = in.english;
    const char sep = in.decimalSeparator;
    std::string error;
    // The window's inputs become the point-mass inputs first, so that the comparison with the
    // day's conditions, the resolved values and the velocity below all start from the same `p`.
    const PointMassInputs p = BuildPointMassInputs(ShotFromWindInputs(in, error));
    if (ZeroDiffers(p)) {
        const ZeroConditions z = ResolveZeroConditions(p);
        const double v0 = ZeroMuzzleVelocityFps(p);
        // One inHg is 33.86389 hPa, so 1013.25 hPa reads 29.92 inHg. That unit is coarser, hence
        // two decimals where hPa has one.
        std::string t = en ? ShortNumber(z.temperatureF, sep, 1) + " °F, " + ShortNumber(z.pressureHpa / 33.86389, sep, 2) + " inHg, "
                           : ShortNumber(CelsiusFromFahrenheit(z.temperatureF), sep, 1) + " °C, " + ShortNumber(z.pressureHpa, sep, 1) + " hPa, ";
        t += ShortNumber(z.humidityPercent, sep, 1) + " %, ";
        // The entered field only decides whether the powder is named; the number printed is the
        // resolved one.
        if (in.zeroPowderTemperatureF)
            t += (en ? "powder " + ShortNumber(z.powderTemperatureF, sep, 1) + " °F, "
                     : "Pulver " + ShortNumber(CelsiusFromFahrenheit(z.powderTemperatureF), sep, 1) + " °C, ");
        t += "V0 " + (en ? ShortNumber(v0, sep, 1) + " ft/s" : ShortNumber(v0 / kFeetPerMetre, sep, 1) + " m/s");
        l.emplace_back(en ? "zeroed in" : "Eingeschossen bei", t);
    }
    // Offsets are held in inches: 1.57 stays as it is in English and becomes 3.99 cm in German.
    const double length = en ? 1 : kCmPerInch;
    const std::string lu = en ? " inch" : " cm";
    // One offset other than zero prints both, so the group's place is complete. The words stay
    // "up" and "right" for negative values too.
    if (in.zeroOffsetUpInch != 0 || in.zeroOffsetRightInch != 0)
        l.emplace_back(en ? "zero offset" : "Treffpunktlage",
                       ShortNumber(in.zeroOffsetUpInch * length, sep) + lu + (en ? " up, " : " hoch, ") +
                           ShortNumber(in.zeroOffsetRightInch * length, sep) + lu + (en ? " right" : " rechts"));
    if (in.cantDeg != 0)
        l.emplace_back(en ? "cant" : "Verkantung", ShortNumber(in.cantDeg, sep) + (en ? " deg" : " Grad"));
    if (in.aerodynamicJump)
        l.emplace_back(en ? "aerodynamic jump" : "aerodynamischer Sprung", en ? "on" : "ein");
}

} // namespace

// The order of the calls is the order on the card. Inputs are held in the engine's units, and each
// line converts them for the language, either here or through FieldValue.
std::vector<std::pair<std::string, std::string>> WindInputLines(const WindInputs& in)
{
    const bool en = in.english;
    const char sep = in.decimalSeparator;
    const WindSettings& w = in.settings;
    std::vector<std::pair<std::string, std::string>> l;
    const bool g7 = w.model == WindModel::PointMassG7;
    const bool own = w.model == WindModel::PointMassCustom;
    // The last branch takes each model not tested before it, so a new model would be printed as G1
    // until it gets a branch of its own.
    const std::string model = w.model == WindModel::Siacci ? (en ? "Siacci G1 (table)" : "Siacci G1 (Tabelle)")
                              : g7                         ? (en ? "point mass G7" : "Punktmasse G7")
                              : own                        ? (en ? "point mass, own curve" : "Punktmasse, eigene Kurve")
                                                           : (en ? "point mass G1" : "Punktmasse G1");
    l.emplace_back(en ? "weight of bullet" : "Geschossgewicht", ShortNumber(in.weightGrains, sep) + " grain");
    // In the units the window's fields count in.
    l.emplace_back(en ? "muzzle velocity" : "Anfangsgeschwindigkeit",
                   en ? ShortNumber(in.velocityFps, sep) + " ft/s" : ShortNumber(in.velocityFps / kFeetPerMetre, sep) + " m/s");
    l.emplace_back(en ? "model" : "Modell", model);
    // Only G7 has a field of its own. The own curve shares `coefficientG1` with the G1 models, and
    // there the number is labelled as the sectional density.
    l.emplace_back(en ? "ballistic coefficient" : "ballistischer Koeffizient",
                   ShortNumber(g7 ? w.g7Coefficient : in.coefficientG1, sep, 3) +
                       (g7 ? " (G7)" : own ? (en ? " (sectional density)" : " (Querschnittsbelastung)") : " (G1)"));
    l.emplace_back(en ? "height of sight above bore" : "Höhe Visierung über Lauf",
                   en ? ShortNumber(in.sightHeightInch, sep) + " inch" : ShortNumber(in.sightHeightInch * kCmPerInch, sep) + " cm");
    // The unit of the ranges is a choice separate from the language, so a German card can show
    // yards.
    const std::string ru = in.yards ? " yd" : " m";
    const auto shown = [&in](WindField f) { return FieldValue(in, f); };
    l.emplace_back(en ? "zeroing distance" : "Fleckschussentfernung", ShortNumber(shown(WindField::ZeroRange), sep) + ru);
    l.emplace_back(en ? "range" : "Strecke",
                   ShortNumber(shown(WindField::Start), sep) + " – " + ShortNumber(shown(WindField::End), sep) + ru);
    l.emplace_back(en ? "temperature" : "Temperatur",
                   en ? ShortNumber(in.temperatureF, sep, 1) + " °F"
                      : ShortNumber(shown(WindField::Temperature), sep, 1) + " °C");
    l.emplace_back(en ? "humidity" : "Luftfeuchtigkeit", ShortNumber(in.humidityPercent, sep, 1) + " %");
    l.emplace_back(en ? "elevation" : "Höhe über NN",
                   en ? ShortNumber(in.elevationFt, sep, 0) + " ft" : ShortNumber(in.elevationFt / kFeetPerMetre, sep, 0) + " m");
    // What is entered only: the lines of the long-range inputs.
    if (in.pressureHpa > 0)
        l.emplace_back(en ? "air pressure" : "Luftdruck",
                       ShortNumber(shown(WindField::Pressure), sep, 2) + (en ? " inHg" : " hPa"));
    if (!in.bandsText.empty())
        l.emplace_back(en ? "coefficient bands" : "Koeffizientenbereiche", in.bandsText);
    if (!in.dragFile.empty())
        l.emplace_back(en ? "drag curve" : "Widerstandskurve",
                       in.dragFile + " (" + ShortNumber(static_cast<double>(in.dragCurve.size()), sep, 0) +
                           (en ? " points)" : " Punkte)"));
    if (in.lookAngleDeg != 0)
        l.emplace_back(en ? "look angle" : "Geländewinkel",
                       ShortNumber(in.lookAngleDeg, sep) + (en ? " deg" : " Grad"));
    // The sign of the twist carries its direction: -10 prints "1:10 left". With a twist of 0 the
    // length and the diameter are left out too.
    if (in.twistInch != 0)
        l.emplace_back(en ? "twist, length, diameter" : "Drall, Länge, Durchmesser",
                       "1:" + ShortNumber(std::abs(in.twistInch), sep) + (in.twistInch > 0 ? (en ? " right" : " rechts") : (en ? " left" : " links")) +
                           ", " + ShortNumber(in.lengthInch, sep, 3) + (en ? " inch, " : " Zoll, ") +
                           (en ? ShortNumber(in.diameterInch, sep, 3) + " inch"
                               : ShortNumber(shown(WindField::Diameter), sep) + " mm"));
    // Tested for being entered, not for its number, so a latitude of 0, the equator, still gets
    // its line.
    if (in.latitudeDeg)
        l.emplace_back(en ? "latitude, azimuth" : "Breite, Schussrichtung",
                       ShortNumber(*in.latitudeDeg, sep) + (en ? " deg, " : " Grad, ") +
                           ShortNumber(in.azimuthDeg, sep) + (en ? " deg" : " Grad"));
    if (in.powderSensitivityPercent > 0)
        l.emplace_back(en ? "powder" : "Pulver",
                       ShortNumber(shown(WindField::PowderSensitivity), sep) + (en ? " % per 15 °C, " : " % je 15 °C, ") +
                           (in.powderTemperatureF ? ShortNumber(shown(WindField::PowderTemperature), sep, 1)
                                                  : (en ? std::string("air") : std::string("Luft"))) +
                           (en ? " °F, V0 at " : " °C, V0 bei ") + ShortNumber(shown(WindField::VelocityTemperature), sep, 1) +
                           (en ? " °F" : " °C"));
    const double wind = WindShown(w, en);
    // Zones take the place of the single wind, whose speed and clock are then not printed.
    if (!in.zonesText.empty())
        l.emplace_back(en ? "wind zones" : "Windzonen", in.zonesText);
    else
        l.emplace_back(en ? "wind" : "Wind", ShortNumber(wind, sep) + (en ? " mph from " : " m/s von ") +
                                                 ShortNumber(w.clock, sep, 0) + (en ? " o'clock" : " Uhr") +
                                                 ClockName(w.clock, en));
    std::string corr = DialUnitText(in.settings.unit, in.english);
    if (w.click > 0)
        corr += (en ? ", click " : ", Klick ") + ShortNumber(ClickShown(w, en), sep, 3);
    l.emplace_back(en ? "corrections" : "Korrektur", corr);
    // Appends to the same list, so the zeroing lines come last here; WindRangeCard puts the
    // hunting lines after them.
    AsZeroedLines(in, l);
    return l;
}

// The step goes through FieldValue like the ranges, so its number fits the yd or m behind it. A
// click of 0 is left out.
std::string WindTableTitle(const WindInputs& in)
{
    const bool en = in.english;
    const char sep = in.decimalSeparator;
    std::string t = (en ? "Corrections in " : "Korrektur in ") + DialUnitText(in.settings.unit, in.english);
    if (in.settings.click > 0)
        t += (en ? ", click " : ", Klick ") + ShortNumber(ClickShown(in.settings, en), sep, 3);
    t += (en ? ", step " : ", Schritt ") + ShortNumber(FieldValue(in, WindField::Step), sep) + (in.yards ? " yd" : " m");
    return t;
}

// A weight of 175, the curve "G7" and 0.243 give "175 grain · G7 0.243".
std::string LoadName(double weightGrains, const std::string& curve, double coefficient, char sep)
{
    return ShortNumber(weightGrains, sep, 1) + " grain · " + curve + " " + ShortNumber(coefficient, sep, 3);
}

// `table` has to be computed from the same `in`: cells, headings and flags are copied from it,
// while the input lines and the titles are made from `in`, and nothing here compares the two.
RangeCard WindRangeCard(const WindInputs& in, const WindTable& table, const std::string& title,
                        const std::string& date)
{
    RangeCard c;
    c.english = in.english;
    const bool g7 = in.settings.model == WindModel::PointMassG7;
    // The own curve goes by the name of its file. The coefficient beside it is chosen as in
    // WindInputLines, so title and input line agree.
    const std::string curve = g7 ? "G7" : in.settings.model == WindModel::PointMassCustom ? in.dragFile : "G1";
    // Trimmed for the test only; a title with text in it is kept with its outer blanks.
    c.title = Trim(title, " \t").empty()
                  ? LoadName(in.weightGrains, curve, g7 ? in.settings.g7Coefficient : in.coefficientG1,
                             in.decimalSeparator)
                  : title;
    c.date = date;
    c.inputs = WindInputLines(in);
    for (const auto& line : table.huntingLines)
        c.inputs.push_back(line);
    c.tableTitle = WindTableTitle(in);
    // Explains the rows flagged in `lowEnergy`, and is added only when a minimum was entered.
    if (in.minEnergyFtLb)
        c.tableTitle += (in.english ? ", red: below " : ", rot: unter ") +
                        MinEnergyText(*in.minEnergyFtLb, in.english, in.decimalSeparator);
    c.headings = table.headings;
    c.cells = table.cells;
    c.lowEnergy = table.lowEnergy;
    c.plot = table.plot;
    // Set after the copy, which would otherwise overwrite language and separator with the table's
    // own.
    c.plot.english = in.english;
    c.plot.decimalSeparator = in.decimalSeparator;
    // Takes the card's title, not the parameter, so the dope card also carries the load's name
    // when no title was given; the title must be settled before.
    c.dope = WindDopeCard(in, c.title);
    return c;
}

// Month and day are padded to two digits: 5 January 2026 gives "05.01.2026" or "2026-01-05". The
// values are not checked.
std::string DateText(int year, int month, int day, bool english)
{
    const std::string y = PatternText(year, "0000", '.');
    const std::string m = PatternText(month, "00", '.');
    const std::string d = PatternText(day, "00", '.');
    return english ? y + "-" + m + "-" + d : d + "." + m + "." + y;
}

std::string PdfFileName(const std::string& title, double weightGrains, bool english)
{
    std::string name = Trim(title, " \t");
    // From here on the name has at least one character, which `front()` below relies on. The
    // weight is written with a point in both languages.
    if (name.empty())
        name = (english ? "trajectory " : "Flugbahn ") + ShortNumber(weightGrains, '.', 1) + " gr";
    for (char& ch : name) {
        // Where char is signed, the bytes of an umlaut in UTF-8 are negative and would count as
        // control characters; unsigned, they are 0x80 or more and stay.
        const unsigned char u = static_cast<unsigned char>(ch);
        if (u < 0x20 || ch == '/' || ch == '\\' || ch == ':' || ch == '*' || ch == '?' || ch == '"' || ch == '<' ||
            ch == '>' || ch == '|')
            ch = '_';
    }
    if (name.front() == '.')  // no hidden file
        name.front() = '_';
    return name + ".pdf";
}

} // namespace engine
