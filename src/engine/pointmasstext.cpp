// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/pointmasstext.h"

#include <cctype>
#include <charconv>
#include <cmath>

#include "engine/numtext.h"
#include "engine/units.h"

namespace engine {

namespace {

// Turns the text typed for velocity bands and wind zones into the engine's structs, or into a
// message that says what could not be read. Both parsers cut the text at its separators and hand
// the pieces to StrictNumber, the one place where a number is read. They check ranges in the unit
// typed and convert to ft/s, metres or m/s just before storing. The first fault ends the parse
// with an empty result and a text in `error`, in German or English. Nothing is kept between calls:
// the earlier zones a new one must lie beyond come in from the caller.
std::string Num(double x) { return ExactText(x); }

} // namespace

// Takes its copy by value because the commas are rewritten in place. Every comma becomes a point,
// so "1,5" gives 1.5, while "1,234.5" becomes "1.234.5" and is refused, as the conversion stops at
// the second point.
std::optional<double> StrictNumber(std::string text) {
    for (char& c : text) {
        if (c == ',') c = '.';
    }
    std::size_t start = 0;
    bool negative = false;
    // std::from_chars takes no leading "+", so the sign is stripped by hand and put back at the
    // end.
    if (!text.empty() && (text[0] == '+' || text[0] == '-')) {
        negative = text[0] == '-';
        start = 1;
    }
    // The character after the sign must be a digit or a point. This refuses an empty text, a lone
    // sign, "+-5", leading blanks and the words "inf" and "nan", which from_chars would otherwise
    // accept.
    if (start >= text.size() || !(std::isdigit(static_cast<unsigned char>(text[start])) || text[start] == '.'))
        return std::nullopt;
    double value = 0;
    const char* first = text.data() + start;
    const char* last = text.data() + text.size();
    auto res = std::from_chars(first, last, value, std::chars_format::general);
    // Three ways to fail: no number or one too large for a double (1e400), characters left over
    // ("12x"), or a value that is not finite.
    if (res.ec != std::errc{} || res.ptr != last || !std::isfinite(value)) return std::nullopt;
    return negative ? -value : value;
}


// --bc C1@V1,C2@V2,...: separated by ";" if there is one (then "," may be
// the decimal point), else by ",". Velocities in m/s, ft/s in English.
std::vector<CoefficientBand> ParseCoefficientBands(const std::string& text, bool english, std::string& error,
                                                   bool german) {
    // One ";" anywhere settles the separator for the whole list. "0,462@800;0,447@600" therefore
    // reads as two bands, but "0,462@800" alone is split at its comma and fails on the item "0",
    // which has no "@".
    const char sep = text.find(';') != std::string::npos ? ';' : ',';
    const std::string unit = english ? "ft/s" : "m/s";
    std::vector<CoefficientBand> bands;
    // The velocities as typed, kept beside the converted ones so that duplicates are compared, and
    // reported, in the user's own unit.
    std::vector<double> typed;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find(sep, start);
        // Empty items are not skipped: an empty text or a separator at the end gives an empty
        // item, which is refused below.
        const std::string item = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        const std::size_t at = item.find('@');
        // Without an "@" both halves stay empty and share one message. The item is cut at its
        // first "@", so a second one lands in the velocity and makes it unreadable.
        const std::optional<double> c = at == std::string::npos ? std::nullopt : StrictNumber(item.substr(0, at));
        const std::optional<double> v = at == std::string::npos ? std::nullopt : StrictNumber(item.substr(at + 1));
        if (!c || !v) {
            // The German example counts in the unit it names.
            error = german ? "--bc: „" + item + "“ ist nicht KOEFFIZIENT@GESCHWINDIGKEIT (eine Liste wie " +
                                 (english ? "0.462@2600,0.447@1800" : "0.462@800,0.447@600") +
                                 "; Geschwindigkeit in " + unit + ")"
                           : "--bc: '" + item + "' is not COEFFICIENT@VELOCITY (a list such as 0.462@2600,0.447@1800; " +
                                 "velocity in " + unit + ")";
            return {};
        }
        // StrictNumber lets zero and negative numbers through, so the sign is checked here and
        // again for the velocity.
        if (!(*c > 0)) {
            error = german ? "--bc: der Koeffizient bei " + Num(*v) + " " + unit + " muss größer als 0 sein"
                           : "--bc: the coefficient at " + Num(*v) + " " + unit + " must be greater than 0";
            return {};
        }
        if (!(*v > 0)) {
            error = german ? "--bc: die Geschwindigkeit von " + item + " muss größer als 0 " + unit + " sein"
                           : "--bc: the velocity of " + item + " must be greater than 0 " + unit;
            return {};
        }
        // Equality is exact on the parsed numbers, so "800" and "800.0" count as the same
        // velocity. Two bands at one velocity would leave open which coefficient holds there.
        for (double before : typed) {
            if (before == *v) {
                error = german ? "--bc: zwei Koeffizienten bei " + Num(*v) + " " + unit +
                                     "; jede Geschwindigkeit nur einmal"
                               : "--bc: two coefficients at " + Num(*v) + " " + unit + "; each velocity once";
                return {};
            }
        }
        typed.push_back(*v);
        // Bands carry ft/s whatever was typed: 800 m/s is stored as about 2625 ft/s.
        bands.push_back({*c, english ? *v : *v * kFeetPerMetre});
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return bands;
}

// --wind-zone UNTIL:SPEED:CLOCK, after the zones before it.
// UNTIL is in the range unit; the engine takes metres.
std::optional<WindZone> ParseWindZone(const std::string& text, bool english, bool yards,
                                      const std::vector<WindZone>& before, std::string& error, bool german) {
    // The range unit follows `yards` and the speed unit follows `english`, so yards together with
    // m/s is a valid mix.
    const std::string ru = yards ? " yd" : " m";
    const double metresPer = yards ? kMetresPerYard : 1.0;
    std::vector<std::string> parts;
    std::size_t start = 0;
    // Cuts at each colon and adds the rest after the loop: "300:4:3" gives "300", "4" and "3".
    // Empty pieces are kept, so "300::3" still has three parts and is refused for its speed, not
    // for its form.
    for (std::size_t colon; (colon = text.find(':', start)) != std::string::npos; start = colon + 1)
        parts.push_back(text.substr(start, colon - start));
    parts.push_back(text.substr(start));
    const std::string head = "--wind-zone " + text + ": ";
    const std::string speedUnit = english ? "mph" : "m/s";
    if (parts.size() != 3) {
        error = german ? head + "nicht BIS:WIND:UHR (Entfernung in" + ru + ", Wind in " + speedUnit +
                             ", Uhr 1 bis 12; z. B. 300:4:3)"
                       : head + "not UNTIL:SPEED:CLOCK (range in" + ru + ", speed in " + speedUnit +
                             ", clock 1 to 12; e.g. 300:4:3)";
        return std::nullopt;
    }
    const std::optional<double> until = StrictNumber(parts[0]);
    const std::optional<double> speed = StrictNumber(parts[1]);
    const std::optional<double> clock = StrictNumber(parts[2]);
    // The chain reports only the first fault, and each test may rely on the ones before it, so
    // `until` is known to hold a number when the order of zones is checked. The limit of 50
    // applies to the speed as typed, in mph or m/s.
    if (!until || !(*until > 0)) {
        error = german ? head + "die Entfernung „" + parts[0] + "“ muss eine Zahl größer als 0" + ru + " sein"
                       : head + "the range '" + parts[0] + "' must be a number greater than 0" + ru;
    } else if (!speed || !(*speed >= 0 && *speed <= 50)) {
        error = german ? head + "der Wind „" + parts[1] + "“ muss eine Zahl von 0 bis 50 " + speedUnit + " sein"
                       : head + "the speed '" + parts[1] + "' must be a number from 0 to 50 " + speedUnit;
    } else if (!clock || !(*clock >= 1 && *clock <= 12)) {
        error = german ? head + "die Richtung „" + parts[2] + "“ muss eine Zahl von 1 bis 12 Uhr sein"
                       : head + "the clock '" + parts[2] + "' must be a number from 1 to 12 o'clock";
    } else if (!before.empty() && !(*until * metresPer > before.back().untilM)) {
        // Zones are compared in metres, and the earlier end is turned back into the typed unit for
        // the message. An equal end is refused too: after a zone to 300 yd (274.32 m), another to
        // 300 yd would cover no range.
        error = german ? head + "endet bei " + Num(*until) + ru + ", nicht hinter der Zone davor (" +
                             Num(before.back().untilM / metresPer) + ru +
                             "); die Zonen nach der Entfernung geordnet eingeben"
                       : head + "ends at " + Num(*until) + ru + ", not beyond the zone before (" +
                             Num(before.back().untilM / metresPer) + ru + "); give the zones in order of range";
    }
    // `error` doubles as the failure flag of the chain above, so the caller must pass it in empty:
    // a text left from an earlier call would turn down a good zone.
    if (!error.empty()) return std::nullopt;
    WindZone z;
    z.untilM = *until * metresPer;
    // 10 mph becomes 4.4704 m/s; a speed typed in m/s is stored as it is.
    z.wind.speedMs = english ? *speed * kMetresPerSecondPerMph : *speed;
    z.wind.fromClock = *clock;
    return z;
}

} // namespace engine
