// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/huntingtext.h"

#include <cmath>

#include "engine/numtext.h"
#include "engine/rangecard.h"
#include "engine/units.h"

namespace engine {

namespace {

// Formats computed hunting figures as label/value pairs in German or English, without calculating
// any ballistics. The flag en selects the language and also the units of height, energy and speed,
// while yards alone decides how ranges are shown. Distances arrive in metres and pass through this
// helper, which converts them only for yards. MinEnergyLine takes its label's figure from
// MinEnergyText, so the same wording can be used elsewhere.
std::string RangeText(double metres, bool yards, char sep)
{
    return PatternText(yards ? metres / kMetresPerYard : metres, "###0", sep) + (yards ? " yd" : " m");
}

} // namespace

std::vector<HuntingLine> PointBlankLines(const PointBlankResult& r, bool en, bool yards, char sep)
{
    const std::string zone = VitalZoneText(r.zoneInch, en, sep);
    const std::string title = en ? "point-blank zero (" + zone + " zone)" : "GEE (Zielbereich " + zone + ")";
    // The figures are read only past this check; a failure keeps the title and puts the reason in
    // its value.
    if (r.status != PointBlankStatus::Ok)
        return {{title, PointBlankFailure(r, en, sep)}};
    const PointBlankFigures& f = r.figures;
    std::vector<HuntingLine> l;
    l.emplace_back(title, RangeText(r.farZeroM, yards, sep));
    l.emplace_back(en ? "near zero" : "naher Fleck", RangeText(f.nearZeroM, yards, sep));
    if (f.startM)
        l.emplace_back(en ? "in the zone from" : "im Zielbereich ab", RangeText(*f.startM, yards, sep));
    l.emplace_back(en ? "point-blank range" : "im Zielbereich bis", RangeText(f.rangeM, yards, sep));
    // yards picks the distance the height belongs to and en the unit it is shown in, so all four
    // combinations occur. 1.5 inch reads 3.8 in centimetres.
    const double height = yards ? f.height100YdInch : f.height100Inch;
    const double shown = en ? height : height * kCmPerInch;
    const std::string at = yards ? "100 yd" : "100 m";
    // What rounds to nothing is high, without a minus.
    const bool high = std::round(shown * 10) >= 0;
    // The word carries the sign, so the number is printed as a magnitude: -3.81 cm becomes 3.8
    // "tief", while -0.04 rounds to -0, which still compares as >= 0.
    l.emplace_back(en ? "at " + at : "Fleck auf " + at,
                   PatternText(std::abs(shown), "#0.0", sep) + (en ? " inch " : " cm ") +
                       (high ? (en ? "high" : "hoch") : (en ? "low" : "tief")));
    return l;
}

std::string MinEnergyText(double minEnergyFtLb, bool en, char sep)
{
    return ShortNumber(en ? minEnergyFtLb : EnergyJ(minEnergyFtLb), sep) + (en ? " ft-lb" : " J");
}

HuntingLine MinEnergyLine(double minEnergyFtLb, std::optional<double> firstBelowM, std::optional<double> lastRowM,
                          bool en, bool yards, char sep)
{
    const std::string energy = MinEnergyText(minEnergyFtLb, en, sep);
    std::string value;
    if (firstBelowM)
        value = (en ? "below from " : "unterschritten ab ") + RangeText(*firstBelowM, yards, sep);
    else
        value = (en ? "not below up to " : "nicht unterschritten bis ") +
                (lastRowM ? RangeText(*lastRowM, yards, sep) : std::string("-"));
    return {(en ? "minimum energy " : "Mindestenergie ") + energy, value};
}

HuntingLine TargetSpeedLine(double ms, bool en, char sep)
{
    const double speed = en ? ms / kMetresPerSecondPerMph : ms;
    // Tested in the shown unit: below 0.05 no direction is named.
    const bool none = std::round(std::abs(speed) * 10) == 0;
    const std::string way = none ? "" : ms > 0 ? (en ? " to the right" : " nach rechts")
                                               : (en ? " to the left" : " nach links");
    return {en ? "target speed" : "Zielgeschwindigkeit",
            PatternText(std::abs(speed), "##0.0#", sep) + (en ? " mph" : " m/s") + way};
}

} // namespace engine
