// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/output.h"

#include <algorithm>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <type_traits>
#include <vector>

#include "cli/hunting.h"
#include "engine/numtext.h"
#include "engine/report.h"
#include "engine/savefile.h"
#include "engine/tablerows.h"
#include "engine/units.h"

namespace cli {

namespace {

// Turns a computed table into the text of a run and writes it out. FormatOutput chooses by the
// format in the options: the report with its extra lines, tab-separated or CSV rows, or the JSON
// object. TextOptions fixes which columns the text rows have, and Cells then appends the hit and
// lead cells, so headings and rows have to add their columns in that same order. Extended decides
// whether the report and the JSON carry more than a plain table does. WriteOutput takes the
// finished text last, so formatting is complete before a byte is written.
std::string CsvField(const std::string& text) {
    // Quotes are put on only where a comma, a quote or a line end would break the row; other text
    // comes back as it is.
    if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
    std::string q = "\"";
    for (char c : text) {
        // A quote inside a quoted field is doubled: say "x" becomes "say ""x""".
        if (c == '"') q += '"';
        q += c;
    }
    return q + '"';
}

// No cells at all still give a line end, so a row is never lost from the count of lines.
std::string CsvLine(const std::vector<std::string>& cells) {
    std::string line;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        if (i) line += ',';
        line += CsvField(cells[i]);
    }
    return line + "\r\n";
}

// Shortest form of the value's own type, so the single-precision diameter is
// written as typed, not as 0.30799999833106995.
// JSON has no NaN or infinity: such a value is written as null.
template <class Number>
std::string JsonNumber(Number x) {
    if (x == 0) return "0"; // also for -0
    // The text is made for the type passed in: a float widened to double first would show the
    // digits of its rounding.
    const std::string text = std::is_same_v<Number, float> ? engine::ExactFloatText(static_cast<float>(x))
                                                           : engine::ExactText(static_cast<double>(x));
    return text.empty() ? "null" : text;
}

std::string JsonString(const std::string& text) {
    std::string out = "\"";
    // Read as unsigned: where char is signed, the bytes of a UTF-8 character would be negative,
    // pass the test for control characters below and be escaped one by one.
    for (unsigned char c : text) {
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            if (c < 0x20) {
                char buf[8];
                std::snprintf(buf, sizeof buf, "\\u%04x", c);
                out += buf;
            } else {
                out += static_cast<char>(c);
            }
        }
    }
    return out + "\"";
}

// Writes the first count values, or as many as there are when the vector is shorter; a count of
// zero or less gives []. So an array longer than the number of computed rows can be passed as it
// is.
std::string JsonArray(const std::vector<double>& values, int count) {
    std::string out = "[";
    for (int i = 0; i < count && static_cast<std::size_t>(i) < values.size(); ++i) {
        if (i) out += ", ";
        out += JsonNumber(values[static_cast<std::size_t>(i)]);
    }
    return out + "]";
}

// Any of the long-range options: the range unit or an effect.
bool LongRange(const Options& o) {
    return o.rangeUnitGiven || o.lookAngleGiven || o.twistGiven || o.rotationGiven || o.powderGiven;
}

// True when the table needs more than the plain Siacci form. It switches on the model lines of the
// report and the additional keys of the JSON, and there it also decides which field of a section
// is the last one.
bool Extended(const Options& o) {
    return o.model != Model::Siacci || o.hasWind || o.corrections != engine::CorrectionUnit::None || LongRange(o);
}

const char* ModelName(Model m) {
    return m == Model::G1 ? "g1" : m == Model::G7 ? "g7" : m == Model::Custom ? "custom" : "siacci";
}

// A number as short as it is: whole numbers without decimals.
std::string ShortText(double x, char sep) {
    // The tolerance grows with the number: a zone end typed as 800 yd and kept in metres may come
    // back as 800.0000000001, which is within 8e-7 of 800 and so is written as 800. Below 1 the
    // tolerance stays at 1e-9.
    const double whole = std::round(x);
    return std::abs(x - whole) < 1e-9 * std::max(1.0, std::abs(x)) ? engine::PatternText(whole, "###0", sep)
                                                                   : engine::PatternText(x, "###0.0##", sep);
}

// "4.0 m/s von 3 Uhr", "10.0 mph from 9 o'clock"
std::string WindText(const engine::Wind& wind, bool en, char sep) {
    // Wind speeds are kept in m/s and turned back for English: 4.4704 m/s is shown as 10.0 mph.
    const double speed = en ? wind.speedMs / engine::kMetresPerSecondPerMph : wind.speedMs;
    return engine::PatternText(speed, "##0.0#", sep) + (en ? " mph from " : " m/s von ") +
           engine::PatternText(wind.fromClock, wind.fromClock == std::floor(wind.fromClock) ? "#0" : "#0.0#", sep) +
           (en ? " o'clock" : " Uhr");
}

// Takes a copy, so the options keep the order of typing. Both the report and the JSON list the
// bands through here; afterwards the first one is the band of the lowest velocity.
std::vector<engine::CoefficientBand> BandsByVelocity(std::vector<engine::CoefficientBand> bands) {
    std::sort(bands.begin(), bands.end(), [](const engine::CoefficientBand& a, const engine::CoefficientBand& b) {
        return a.velocityFps < b.velocityFps;
    });
    return bands;
}

// A band's velocity in the unit it was typed in.
double BandVelocity(const engine::CoefficientBand& b, bool en) {
    // The language alone chooses the unit here, ft/s for English and m/s for German; the unit of
    // --velocity plays no part.
    return en ? b.velocityFps : b.velocityFps / engine::kFeetPerMetre;
}

// A line per long-range input given, and what it gave.
std::string LongRangeReportLines(const engine::State& s, const Options& o, const Computed& c) {
    // Each block depends on its own "given" flag, not on the value, so an input typed as 0 still
    // gets its line. With none of the flags set the result is empty.
    const char sep = s.DecimalSeparator;
    const bool en = s.IsEnglish;
    const engine::LongRangeInputs& l = o.longRange;
    auto num = [sep](double x, const char* pattern) { return engine::PatternText(x, pattern, sep); };
    const std::string deg = en ? " deg\r\n" : " grad\r\n";
    std::string t;
    if (o.rangeUnitGiven) t += (en ? "ranges in : \t\t" : "Entfernungen in : \t") + std::string(o.yards ? "yd" : "m") + "\r\n";
    if (o.lookAngleGiven) t += (en ? "look angle : \t\t" : "Geländewinkel : \t\t") + num(l.lookAngleDeg, "#0.0#") + deg;
    if (o.twistGiven) {
        // The sign of the twist holds its direction: -8 is shown as 1:8.0 with left-hand, 8 as
        // 1:8.0 with right-hand. Zero would count as left-hand.
        const bool right = l.twistInchPerTurn > 0;
        t += (en ? "twist : \t\t\t1:" : "Drall : \t\t\t1:") + num(std::abs(l.twistInchPerTurn), "#0.0#") +
             (en ? (right ? " inch, right-hand\r\n" : " inch, left-hand\r\n")
                 : (right ? " Zoll, rechts\r\n" : " Zoll, links\r\n"));
        t += (en ? "bullet length : \t\t" : "Geschosslänge : \t\t") + num(l.bulletLengthInch, "#0.000") +
             (en ? " inch\r\n" : " Zoll\r\n");
        // The stability factor is a result, taken from the computation, while the twist and length
        // above it are inputs.
        t += (en ? "stability (Sg) : \t\t" : "Stabilität (Sg) : \t\t") + num(c.stabilityFactor, "#0.00") + "\r\n";
    }
    if (o.rotationGiven) {
        t += (en ? "latitude : \t\t" : "Breitengrad : \t\t") + num(l.latitudeDeg.value_or(0), "#0.0#") + deg;
        t += (en ? "azimuth : \t\t" : "Schussrichtung : \t\t") + num(l.azimuthDeg, "##0.0#") + deg;
    }
    if (o.powderGiven) {
        // Shown as typed: °F in English, °C in German.
        auto temperature = [&](double f) { return num(en ? f : engine::CelsiusFromFahrenheit(f), "#0.0#") + (en ? " F\r\n" : " C\r\n"); };
        // A powder temperature that is not set is shown as 59 °F, which is 15 °C.
        t += (en ? "powder temperature : \t" : "Pulvertemperatur : \t") + temperature(l.powderTemperatureF.value_or(59));
        t += (en ? "v0 measured at : \t" : "v0 gemessen bei : \t") + temperature(l.velocityTemperatureF);
        t += (en ? "powder sensitivity : \t" : "Temperaturempfindl. : \t") + num(l.powderSensitivityPercent, "#0.0#") +
             (en ? " % per 15 C\r\n" : " % je 15 C\r\n");
        // The velocity the table was computed with is kept in ft/s; the German line divides it
        // back to m/s.
        t += (en ? "muzzle velocity used : \t" + num(c.muzzleVelocityUsedFps, "###0.0") + " feet/sec.\r\n"
                 : "v0 verwendet : \t\t" + num(c.muzzleVelocityUsedFps / engine::kFeetPerMetre, "###0.00") +
                       " meter/sek.\r\n");
    }
    return t;
}

// A line for the zero's conditions when they differ from the day's, and one
// for each of offset, cant and jump given away from its default.
std::string AsZeroedReportLines(const engine::State& s, const Options& o, const Computed& c) {
    const char sep = s.DecimalSeparator;
    const bool en = s.IsEnglish;
    const engine::ZeroingInputs& z = o.asZeroed;
    auto num = [sep](double x, const char* pattern) { return engine::PatternText(x, pattern, sep); };
    std::string t;
    // The conditions come from the computation and not from the options, so values that were not
    // typed for the zero are shown with what was really used.
    if (c.zeroDiffers) {
        const engine::ZeroConditions& k = c.zeroConditions;
        // Temperatures as the report's own: the air's as the summary shows it, the powder's as its line.
        const std::string air = en ? num(k.temperatureF, "##0.0#") + " F" : num(k.temperatureF / 1.8 - 17.78, "##0.0#") + " C";
        t += (en ? "zeroed in : \t\t" : "Eingeschossen bei : \t") + air + ", " + num(k.pressureHpa, "###0.0#") +
             " hPa, " + num(k.humidityPercent, "##0.0#") + " %, ";
        // The powder is named only when a powder temperature was given for the zero, though the
        // value printed is the one in the computed conditions.
        if (z.powderTemperatureF)
            t += (en ? "powder " + num(k.powderTemperatureF, "#0.0#") + " F, "
                     : "Pulver " + num(engine::CelsiusFromFahrenheit(k.powderTemperatureF), "#0.0#") + " C, ");
        t += num(c.zeroAirDensityKgM3, "0.0000") + " kg/m3, v0 " +
             (en ? num(c.zeroMuzzleVelocityFps, "###0.0") + " feet/sec.\r\n"
                 : num(c.zeroMuzzleVelocityFps / engine::kFeetPerMetre, "###0.00") + " meter/sek.\r\n");
    }
    // Offsets are kept in inches; the factor turns them into centimetres for German, so 1 inch up
    // is shown as 2.5 or 2.54 cm, as the pattern allows.
    const double length = en ? 1 : engine::kCmPerInch;
    const std::string lu = en ? " inch" : " cm";
    // One offset away from zero is enough to print both. A negative number keeps its sign before
    // the fixed words, so a low point of impact reads as minus so much "up".
    if (z.offsetUpInch != 0 || z.offsetRightInch != 0)
        t += (en ? "zero offset : \t\t" : "Treffpunktlage : \t\t") + num(z.offsetUpInch * length, "##0.0#") + lu +
             (en ? " up, " : " hoch, ") + num(z.offsetRightInch * length, "##0.0#") + lu + (en ? " right\r\n" : " rechts\r\n");
    if (z.cantDeg != 0)
        t += (en ? "cant : \t\t\t" : "Verkantung : \t\t") + num(z.cantDeg, "#0.0#") + (en ? " deg\r\n" : " grad\r\n");
    // Depends on the switch and not on the size of the jump, so a jump of zero is printed as well.
    if (z.aerodynamicJump)
        t += (en ? "aerodynamic jump : \t" : "Aerodyn. Sprung : \t\t") + num(c.aerodynamicJumpMoa, "#0.00#") +
             (en ? " MOA (up)\r\n" : " MOA (hoch)\r\n");
    return t;
}

// Lines after the summary for what a plain table does not have.
std::string ExtraReportLines(const engine::State& s, const Options& o, const Computed& c) {
    const char sep = s.DecimalSeparator;
    const bool en = s.IsEnglish;
    std::string t;
    // For Siacci this falls through to G7, but the text is then not used: the model line below
    // takes its own wording for Siacci.
    const std::string curve = o.model == Model::Custom
        ? o.dragName + " (" + std::to_string(o.dragCurve.size()) + (en ? " points)" : " Punkte)")
        : o.model == Model::G1 ? "G1" : "G7";
    const std::string model = o.model == Model::Siacci ? "Siacci G1"
                            : (en ? "point mass " : "Punktmasse ") + curve;
    t += (en ? "model : \t\t\t" : "Modell : \t\t\t") + model + "\r\n";
    // Pressure and density are shown for the point-mass models only; the JSON writes null for them
    // with Siacci.
    if (o.model != Model::Siacci) {
        t += (en ? "air pressure : \t\t" : "Luftdruck : \t\t") + engine::PatternText(c.pressureHpa, "###0.0#", sep) +
             " hPa\r\n";
        t += (en ? "air density : \t\t" : "Luftdichte : \t\t") +
             engine::PatternText(c.airDensityKgM3, "0.0000", sep) + " kg/m3\r\n";
    }
    if (!o.bands.empty()) {
        const std::vector<engine::CoefficientBand> b = BandsByVelocity(o.bands);
        const std::string unit = en ? " ft/s" : " m/s";
        std::string list;
        // Runs from the fastest band down and stops before index 0, which gets the "below"
        // wording. Bands 0.45 from 2800, 0.44 from 2000 and 0.43 from 0 give "0.45 from 2800 ft/s,
        // 0.44 from 2000 ft/s, 0.43 below 2000 ft/s".
        for (std::size_t i = b.size() - 1; i > 0; --i) {
            list += engine::PatternText(b[i].coefficient, "0.0##", sep) + (en ? " from " : " ab ") +
                    ShortText(BandVelocity(b[i], en), sep) + unit + ", ";
        }
        // The lowest band is described by the velocity at which the next one begins, so its own
        // velocity does not appear.
        list += engine::PatternText(b[0].coefficient, "0.0##", sep) + (en ? " below " : " unter ") +
                ShortText(BandVelocity(b[1], en), sep) + unit;
        t += (en ? "coefficient bands : \t" : "Koeffizientenbereiche : \t") + list + "\r\n";
    }
    const std::vector<engine::WindZone>& zones = o.windZones;
    // Only two or more zones need a range in their label; a single zone is shown below like a
    // plain wind.
    if (zones.size() > 1) {
        // The zones' ends in the unit they were typed in.
        const auto until = [&](std::size_t i) { return ShortText(zones[i].untilM / (o.yards ? engine::kMetresPerYard : 1.0), sep); };
        // A zone holds only its end, so its start is the end of the one before. Ends at 200 and
        // 500 and a third zone give "up to 200", "200 to 500" and "from 500"; the end of the last
        // zone is not shown.
        for (std::size_t i = 0; i < zones.size(); ++i) {
            std::string label = en ? "wind " : "Wind ";
            if (i == 0) {
                label += (en ? "up to " : "bis ") + until(0);
            } else if (i + 1 < zones.size()) {
                label += until(i - 1) + (en ? " to " : " bis ") + until(i);
            } else {
                label += (en ? "from " : "ab ") + until(i - 1);
            }
            t += label + (o.yards ? " yd : \t\t" : " m : \t\t") + WindText(zones[i].wind, en, sep) + "\r\n";
        }
    } else if (o.hasWind) {
        // A single zone takes the place of the plain wind, since its values are in the zone and
        // not necessarily in the wind option.
        t += (en ? "wind : \t\t\t" : "Wind : \t\t\t") + WindText(zones.empty() ? o.wind : zones[0].wind, en, sep) +
             "\r\n";
    }
    t += LongRangeReportLines(s, o, c);
    t += AsZeroedReportLines(s, o, c);
    return t;
}

std::string Shown(double x, const char* pattern, char sep) { return engine::PatternText(x, pattern, sep); }

// Lines after the summary for the hit column, truing and the velocity string;
// empty when none of them was asked for.
std::string SpreadReportLines(const engine::State& s, const Options& o, const Computed& c) {
    const char sep = s.DecimalSeparator;
    const bool en = s.IsEnglish;
    // Velocities in the unit of --velocity, ranges in the range unit.
    const std::string vu = o.feetPerSecond ? " ft/s" : " m/s";
    // Factor from m/s to the unit of --velocity. Together with the one for ranges below it lets
    // every value here be kept in metric units until it is printed.
    const double perMs = o.feetPerSecond ? engine::kFeetPerMetre : 1;
    const std::string ru = o.yards ? " yd" : " m";
    // Factor from metres to the range unit: with yards 457.2 m becomes 500.
    const double perM = o.yards ? 1 / engine::kMetresPerYard : 1;
    // Takes metres and hides the rounding of the conversion: a result within 1e-9 of a whole
    // number is written without decimals.
    auto range = [&](double metres) {
        const double x = metres * perM;
        return Shown(x, std::abs(x - std::round(x)) < 1e-9 ? "###0" : "###0.0#", sep);
    };
    std::string t;
    // A count of zero means that no velocity string was read. Its values are printed without a
    // factor, so they have to be in the unit of --velocity already, unlike the other velocities
    // here.
    if (o.string.count) {
        const engine::VelocityStats& v = o.string;
        t += (en ? "string : \t\t\tn = " : "Reihe : \t\t\tn = ") + std::to_string(v.count) +
             (en ? ", mean " : ", Mittel ") + Shown(v.mean, "###0.00", sep) + vu + ", SD " + Shown(v.sd, "##0.00", sep) +
             ", ES " + Shown(v.es, "##0.00", sep) + (en ? ", lowest " : ", kleinste ") +
             Shown(v.lowest, "###0.00", sep) + (en ? ", highest " : ", größte ") + Shown(v.highest, "###0.00", sep) +
             "\r\n";
    }
    if (o.hasTruing) {
        // The trued value is either a velocity in m/s, which needs a factor and a unit, or a
        // coefficient, which has neither. These choices keep the line below the same for both.
        const bool velocity = o.trueFor == engine::TrueFor::Velocity;
        const char* pattern = velocity ? "###0.00" : "0.000#";
        const std::string unit = velocity ? vu : "";
        const double factor = velocity ? perMs : 1;
        // Any correction unit other than mil is labelled MOA, also when no correction columns were
        // asked for.
        const std::string corr = o.corrections == engine::CorrectionUnit::Mil ? " mil" : " MOA";
        t += std::string(velocity ? (en ? "trued velocity : \t" : "wahre V0 : \t\t")
                                  : (en ? "trued BC : \t\t" : "wahrer BK : \t\t")) +
             Shown(c.truedValue * factor, pattern, sep) + unit + (en ? " (given " : " (gegeben ") +
             Shown(c.givenValue * factor, pattern, sep) + unit + "; " + Shown(o.trueAtCorrection, "###0.0#", sep) +
             corr + (en ? " at " : " bei ") + range(o.trueAtRangeM) + ru + ")\r\n";
    }
    if (o.hasTarget) {
        // Three settings choose units in this block: the language for target size and wind,
        // --velocity for the velocity spread and the range unit for the range spread.
        const double length = en ? 1 : engine::kCmPerInch;
        const std::string lu = en ? " inch" : " cm";
        t += (en ? "target : \t\t\t" : "Ziel : \t\t\t") + Shown(o.target.widthInch * length, "###0.0#", sep) + " x " +
             Shown(o.target.heightInch * length, "###0.0#", sep) + lu + "\r\n";
        const engine::Uncertainties& u = o.spread;
        // The velocity spread is kept in ft/s, so it goes to m/s first and then by the factor to
        // the unit shown; with ft/s the two steps cancel.
        t += (en ? "spread (SD) : \t\tvelocity " : "Streuung (SD) : \t\tV0 ") +
             Shown(u.velocityFps / engine::kFeetPerMetre * perMs, "##0.0#", sep) + vu + ", BC " +
             Shown(u.coefficientPercent, "#0.0#", sep) + " %, " + (en ? "wind " : "Wind ") +
             Shown(en ? u.crosswindMs / engine::kMetresPerSecondPerMph : u.crosswindMs, "#0.0#", sep) + (en ? " mph, range " : " m/s, Entfernung ") +
             Shown(u.rangeM * perM, "##0.0#", sep) + ru + (en ? ", precision " : ", Präzision ") +
             Shown(u.precisionMoa, "#0.0#", sep) + " MOA\r\n";
    }
    return t;
}

// Keeps the place of an unknown value with null instead of leaving it out, so the arrays of one
// table stay in step.
std::string JsonOrNull(bool known, double x) { return known ? JsonNumber(x) : "null"; }

// The hit rows' arrays, each line ending with a comma: they come before the
// rows that are always there.
std::string HitJson(const Computed& c) {
    // Without a hit column the keys are missing altogether, not written as empty arrays.
    if (c.hit.empty()) return {};
    // Builds one array by applying the given function to each hit row. A row that is not known
    // gives null, so that index i means the same row in all the arrays of the table.
    auto array = [&](const char* name, auto value) {
        std::string out = std::string("    ") + JsonString(name) + ": [";
        for (std::size_t i = 0; i < c.hit.size(); ++i) {
            if (i) out += ", ";
            out += JsonOrNull(c.hit[i].known, value(c.hit[i]));
        }
        return out + "],\n";
    };
    using H = const engine::HitRow&;
    std::string j;
    // First the total, then the share of each cause in the spread, with height and drift for each
    // but the precision, which is written by its height alone.
    j += array("hitPercent", [](H h) { return h.hitPercent; });
    j += array("sdHeightInch", [](H h) { return h.sdHeightInch; });
    j += array("sdDriftInch", [](H h) { return h.sdDriftInch; });
    j += array("sdHeightVelocityInch", [](H h) { return h.velocity.heightInch; });
    j += array("sdDriftVelocityInch", [](H h) { return h.velocity.driftInch; });
    j += array("sdHeightBcInch", [](H h) { return h.coefficient.heightInch; });
    j += array("sdDriftBcInch", [](H h) { return h.coefficient.driftInch; });
    j += array("sdHeightWindInch", [](H h) { return h.wind.heightInch; });
    j += array("sdDriftWindInch", [](H h) { return h.wind.driftInch; });
    j += array("sdHeightRangeInch", [](H h) { return h.range.heightInch; });
    j += array("sdDriftRangeInch", [](H h) { return h.range.driftInch; });
    j += array("sdPrecisionInch", [](H h) { return h.precision.heightInch; });
    return j;
}

// Writes the object by hand in three parts: inputs, results and rows. JSON allows no comma after
// the last field, and which field that is depends on the options, so whoever adds a field puts it
// before the last one or moves the "last" argument to it.
std::string Json(const engine::State& s, const Options& o, const Computed& c) {
    const engine::TrajectoryArrays& r = s.Rows;
    const int n = r.RowsComputed;
    // The value is inserted as it is, so it has to be valid JSON already: text goes through
    // JsonString, numbers through JsonNumber.
    auto field = [](const char* name, const std::string& value, bool last = false) {
        return std::string("    ") + JsonString(name) + ": " + value + (last ? "\n" : ",\n");
    };
    std::string j = "{\n  \"inputs\": {\n";
    j += field("lang", JsonString(s.IsEnglish ? "en" : "de"));
    if (o.string.count) j += field("velocityString", JsonString(o.stringFile));
    if (o.hasTarget) {
        j += field("targetWidthInch", JsonNumber(o.target.widthInch));
        j += field("targetHeightInch", JsonNumber(o.target.heightInch));
        // Kept in ft/s and written in m/s, as the name of the key says.
        j += field("sdVelocityMs", JsonNumber(o.spread.velocityFps / engine::kFeetPerMetre));
        j += field("sdBcPercent", JsonNumber(o.spread.coefficientPercent));
        j += field("sdWindMs", JsonNumber(o.spread.crosswindMs));
        j += field("sdRangeM", JsonNumber(o.spread.rangeM));
        j += field("precisionMoa", JsonNumber(o.spread.precisionMoa));
    }
    if (o.hasTruing) {
        j += field("trueAtRangeM", JsonNumber(o.trueAtRangeM));
        j += field("trueAtCorrection", JsonNumber(o.trueAtCorrection));
        j += field("trueFor", JsonString(o.trueFor == engine::TrueFor::Velocity ? "velocity" : "bc"));
    }
    // The text is joined in without a separator, so what it returns has to be empty or whole lines
    // that end with a comma: fields always follow. The same holds for the two other hunting parts
    // further down.
    j += HuntingJsonInputs(o);
    j += field("description", JsonString(s.BulletDescription));
    j += field("weightGrains", JsonNumber(s.BulletWeightGrains));
    j += field("velocityMs", JsonNumber(s.MuzzleVelocityMs));
    j += field("velocityFps", JsonNumber(s.MuzzleVelocityFps));
    j += field("ballisticCoefficient", JsonNumber(s.BallisticCoefficient));
    j += field("sightHeightInch", JsonNumber(s.SightHeightInch));
    j += field("zeroRangeM", JsonNumber(s.ZeroRangeM));
    j += field("rangeStartM", JsonNumber(s.RangeStartM));
    j += field("rangeEndM", JsonNumber(s.RangeEndM));
    j += field("rangeStepM", JsonNumber(s.RangeStepM));
    j += field("temperatureF", JsonNumber(s.TemperatureF));
    j += field("humidityPercent", JsonNumber(s.HumidityPercent));
    j += field("elevationFt", JsonNumber(s.ElevationFt));
    j += field("diameter", JsonNumber(s.BulletDiameter));
    j += field("diameterUnit", JsonString(s.DiameterUnit));
    const bool extended = Extended(o);
    // Ends the inputs of a plain table; an extended one goes on with the model.
    j += field("muzzleEnergyJ", JsonNumber(s.MuzzleEnergyJ), !extended);
    if (extended) {
        j += field("model", JsonString(ModelName(o.model)));
        // The pressure as typed, null when it was not given. The key of the same name under
        // results holds the pressure that was used.
        j += field("pressureHpa", o.pressureHpa ? JsonNumber(*o.pressureHpa) : "null");
        // With zones there is no one wind speed, so this is null and the zones are listed under a
        // key of their own.
        j += field("windMs", o.hasWind && o.windZones.empty() ? JsonNumber(o.wind.speedMs) : "null");
        j += field("windFromClock", JsonNumber(o.wind.fromClock));
        // What the options beside the standard models add, in full.
        std::vector<std::pair<const char*, std::string>> more;
        // These entries are collected first, because "corrections" is written before them and has
        // to know whether anything follows.
        if (!o.bands.empty()) {
            std::string list = "[";
            for (const engine::CoefficientBand& b : BandsByVelocity(o.bands)) {
                // The list starts with its bracket, so a length above 1 means that an entry is
                // already there and a comma is needed.
                list += std::string(list.size() > 1 ? ", " : "") + "{\"coefficient\": " + JsonNumber(b.coefficient) +
                        ", \"velocityMs\": " + JsonNumber(b.velocityFps / engine::kFeetPerMetre) +
                        ", \"velocityFps\": " + JsonNumber(b.velocityFps) + "}";
            }
            more.emplace_back("coefficientBands", list + "]");
        }
        if (o.model == Model::Custom) {
            std::vector<double> mach, cd;
            for (const engine::MachCd& p : o.dragCurve) {
                mach.push_back(p.mach);
                cd.push_back(p.cd);
            }
            // Here n is the number of points of the curve and hides the row count of the same name
            // until the end of this block.
            const int n = static_cast<int>(o.dragCurve.size());
            more.emplace_back("dragCurve",
                              "{\"name\": " + JsonString(o.dragName) + ", \"points\": " + std::to_string(n) +
                                  ", \"sectionalDensityFromDiameter\": " +
                                  (o.sectionalDensityFromDiameter ? "true" : "false") + ", \"mach\": " +
                                  JsonArray(mach, n) + ", \"cd\": " + JsonArray(cd, n) + "}");
        }
        if (!o.windZones.empty()) {
            std::string list = "[";
            // Carries the end of one zone over as the start of the next: ends at 200 and 500 are
            // written as 0 to 200 and 200 to 500. An end that is infinite comes out as null
            // through JsonNumber.
            double from = 0;
            for (const engine::WindZone& z : o.windZones) {
                list += std::string(list.size() > 1 ? ", " : "") + "{\"fromM\": " + JsonNumber(from) +
                        ", \"untilM\": " + JsonNumber(z.untilM) + ", \"speedMs\": " + JsonNumber(z.wind.speedMs) +
                        ", \"fromClock\": " + JsonNumber(z.wind.fromClock) + "}";
                from = z.untilM;
            }
            more.emplace_back("windZones", list + "]");
        }
        if (LongRange(o)) {
            const engine::LongRangeInputs& l = o.longRange;
            // One long-range option brings in all of these keys; null marks the ones not given.
            // With only a twist, twist and bullet length have numbers, and look angle, latitude
            // and powder are null.
            auto given = [](bool has, double x) { return has ? JsonNumber(x) : std::string("null"); };
            more.emplace_back("rangeUnit", JsonString(o.yards ? "yd" : "m"));
            more.emplace_back("lookAngleDeg", given(o.lookAngleGiven, l.lookAngleDeg));
            more.emplace_back("twistInchPerTurn", given(o.twistGiven, l.twistInchPerTurn));
            more.emplace_back("bulletLengthInch", given(o.twistGiven, l.bulletLengthInch));
            more.emplace_back("latitudeDeg", given(o.rotationGiven, l.latitudeDeg.value_or(0)));
            more.emplace_back("azimuthDeg", given(o.rotationGiven, l.azimuthDeg));
            // The 0 for a missing temperature is never written as if it were typed: without the
            // powder option the field is null.
            more.emplace_back("powderTemperatureF", given(o.powderGiven, l.powderTemperatureF.value_or(0)));
            more.emplace_back("velocityTemperatureF", given(o.powderGiven, l.velocityTemperatureF));
            more.emplace_back("powderSensitivityPercent", given(o.powderGiven, l.powderSensitivityPercent));
        }
        // The rifle as it was zeroed, only what changes the table: zero
        // values equal to the day's leave the output as it was.
        const engine::ZeroingInputs& z = o.asZeroed;
        // Unlike in the report, the powder temperature is written here whenever the conditions
        // differ, also when none was given for the zero.
        if (c.zeroDiffers) {
            const engine::ZeroConditions& k = c.zeroConditions;
            more.emplace_back("zeroTemperatureF", JsonNumber(k.temperatureF));
            more.emplace_back("zeroPressureHpa", JsonNumber(k.pressureHpa));
            more.emplace_back("zeroHumidityPercent", JsonNumber(k.humidityPercent));
            more.emplace_back("zeroPowderTemperatureF", JsonNumber(k.powderTemperatureF));
        }
        if (z.offsetUpInch != 0 || z.offsetRightInch != 0) {
            more.emplace_back("zeroOffsetUpInch", JsonNumber(z.offsetUpInch));
            more.emplace_back("zeroOffsetRightInch", JsonNumber(z.offsetRightInch));
        }
        if (z.cantDeg != 0) more.emplace_back("cantDeg", JsonNumber(z.cantDeg));
        // The key is there only when the jump is on; there is no "false" form.
        if (z.aerodynamicJump) more.emplace_back("aerodynamicJump", "true");
        // Last field of the inputs unless something was collected above.
        j += field("corrections", JsonString(o.corrections == engine::CorrectionUnit::Moa ? "moa"
                                             : o.corrections == engine::CorrectionUnit::Mil ? "mil" : "none"),
                   more.empty());
        // Writes the collected entries in their order and leaves the comma off the final one.
        for (std::size_t i = 0; i < more.size(); ++i) j += field(more[i].first, more[i].second, i + 1 == more.size());
    }
    j += "  },\n  \"results\": {\n";
    j += field("departureAngleMoa", JsonNumber(s.DepartureAngleMoa));
    if (o.string.count) {
        j += field("stringCount", JsonNumber(static_cast<double>(o.string.count)));
        j += field("stringMean", JsonNumber(o.string.mean));
        j += field("stringSd", JsonNumber(o.string.sd));
        j += field("stringEs", JsonNumber(o.string.es));
        j += field("stringLowest", JsonNumber(o.string.lowest));
        j += field("stringHighest", JsonNumber(o.string.highest));
    }
    if (o.hasTruing && o.trueFor == engine::TrueFor::Velocity) {
        // The trued velocity is kept in m/s, so it needs no factor here; the report multiplies the
        // same value for ft/s.
        j += field("truedVelocityMs", JsonNumber(c.truedValue));
        j += field("givenVelocityMs", JsonNumber(c.givenValue));
    } else if (o.hasTruing) {
        j += field("truedBallisticCoefficient", JsonNumber(c.truedValue));
        j += field("givenBallisticCoefficient", JsonNumber(c.givenValue));
    }
    j += HuntingJsonResults(o, c);
    j += field("maxHeightInch", JsonNumber(s.MaxHeightInch));
    j += field("maxHeightRow", JsonNumber(static_cast<double>(s.MaxHeightRow)));
    j += field("lowHeightInch", JsonNumber(s.LowHeightInch));
    j += field("tableRowCount", JsonNumber(static_cast<double>(s.TableRowCount)));
    // Ends the results of a plain table.
    j += field("rowsComputed", JsonNumber(static_cast<double>(n)), !extended);
    if (extended) {
        const bool pointMass = o.model != Model::Siacci;
        // An empty reason means that the rows were computed to the end of the table.
        j += field("rowsEnd", JsonString(c.rowsEnd.empty() ? "complete" : c.rowsEnd));
        j += field("pressureHpa", pointMass ? JsonNumber(c.pressureHpa) : "null");
        j += field("airDensityKgM3", pointMass ? JsonNumber(c.airDensityKgM3) : "null");
        const bool longRange = LongRange(o);
        // The rifle as it was zeroed: the zero's air and velocity only where they differ, the jump when on.
        std::vector<std::pair<const char*, std::string>> zeroed;
        // Collected before the speed of sound is written, because that field has to know whether
        // another one follows it.
        if (pointMass && c.zeroDiffers) {
            zeroed.emplace_back("zeroAirDensityKgM3", JsonNumber(c.zeroAirDensityKgM3));
            zeroed.emplace_back("zeroMuzzleVelocityFps", JsonNumber(c.zeroMuzzleVelocityFps));
        }
        if (pointMass && o.asZeroed.aerodynamicJump) zeroed.emplace_back("aerodynamicJumpMoa", JsonNumber(c.aerodynamicJumpMoa));
        // Last only when neither the long-range fields nor the zeroing fields come after it.
        j += field("speedOfSoundMs", pointMass ? JsonNumber(c.speedOfSoundMs) : "null", !longRange && zeroed.empty());
        if (longRange) {
            j += field("muzzleVelocityUsedFps", pointMass ? JsonNumber(c.muzzleVelocityUsedFps) : "null");
            // With long-range options this takes over as the possible last field, and only the
            // zeroing fields can follow. A stability factor needs the twist, so without one it is
            // null.
            j += field("stabilityFactor", o.twistGiven ? JsonNumber(c.stabilityFactor) : "null", zeroed.empty());
        }
        for (std::size_t i = 0; i < zeroed.size(); ++i)
            j += field(zeroed[i].first, zeroed[i].second, i + 1 == zeroed.size());
    }
    j += "  },\n  \"rows\": {\n";
    // Metres from start and step: RangeFt / 3.2808 would give 49.99999999999999.
    std::vector<double> rangeM;
    // Each range is start plus i steps, not the last range plus a step, so rounding does not add
    // up over the rows. In yards it uses the start and step kept in yards instead of converting
    // the metres.
    for (int i = 0; i < n; ++i)
        rangeM.push_back(o.yards ? o.rangeStartYd + i * o.rangeStepYd : s.RangeStartM + i * s.RangeStepM);
    // The name of the key follows the range unit; rangeFt below is there in either case.
    j += field(o.yards ? "rangeYd" : "rangeM", JsonArray(rangeM, n));
    j += HitJson(c);
    j += HuntingJsonRows(o, c);
    j += field("rangeFt", JsonArray(r.RangeFt, n));
    j += field("velocityFps", JsonArray(r.VelocityFps, n));
    j += field("energyFtLb", JsonArray(r.EnergyFtLb, n));
    // A table without penetration has null for the whole column, not an array of nulls.
    j += field("penetrationMm", r.HasPenetration ? JsonArray(r.PenetrationMm, n) : "null");
    j += field("elevationMoa", JsonArray(r.ElevationMoa, n));
    j += field("heightOverSightInch", JsonArray(r.HeightOverSightInch, n));
    j += field("dropInch", JsonArray(r.DropInch, n));
    j += field("departureLineCm", JsonArray(r.DepartureLineCm, n));
    // Ends the rows of a plain table; the drift and correction columns follow in an extended one.
    j += field("timeS", JsonArray(r.TimeS, n), !extended);
    if (extended) {
        // Picks one member out of every row by a pointer to it. The length is that of the computed
        // row list, not the row count used for the arrays above.
        auto column = [&](double engine::TableRow::*member) {
            std::vector<double> v;
            for (const engine::TableRow& row : c.rows) v.push_back(row.*member);
            return JsonArray(v, static_cast<int>(v.size()));
        };
        j += field("driftInch", column(&engine::TableRow::driftInch));
        j += field("elevationCorrectionMoa", column(&engine::TableRow::elevationMoa));
        j += field("windageCorrectionMoa", column(&engine::TableRow::windageMoa));
        j += field("elevationCorrectionMil", column(&engine::TableRow::elevationMil));
        const bool longRange = LongRange(o);
        // Last unless the long-range effects follow.
        j += field("windageCorrectionMil", column(&engine::TableRow::windageMil), !longRange);
        if (longRange) {
            auto effect = [&](double engine::RowEffects::*member) {
                // Without any computed effects the column is null, which tells it apart from
                // effects that are zero.
                if (c.effects.empty()) return std::string("null");
                std::vector<double> v;
                for (const engine::RowEffects& e : c.effects) v.push_back(e.*member);
                return JsonArray(v, static_cast<int>(v.size()));
            };
            j += field("spinDriftInch", effect(&engine::RowEffects::spinDriftInch));
            j += field("coriolisHeightInch", effect(&engine::RowEffects::coriolisHeightInch));
            j += field("coriolisDriftInch", effect(&engine::RowEffects::coriolisDriftInch), true);
        }
    }
    j += "  }\n}\n";
    return j;
}

// A row's cells, then the hit cell when there is a hit column, then the lead.
std::vector<std::string> Cells(const Options& o, const Computed& c, std::size_t i, const engine::RowTextOptions& text) {
    // The index must be within the rows. The order built here, table cells, then hit, then lead,
    // is the one the column line and the CSV headings have to follow.
    std::vector<std::string> cells = engine::TableRowCells(c.rows[i], text);
    // When the hit list is shorter than the table the cell stays empty, so the lead cells after it
    // keep their column.
    if (!c.hit.empty()) cells.push_back(i < c.hit.size() ? engine::HitCellText(c.hit[i], text.decimalSeparator) : "");
    for (std::string& lead : LeadCellsFor(o, c.rows[i], text.decimalSeparator)) cells.push_back(std::move(lead));
    return cells;
}

} // namespace

engine::RowTextOptions TextOptions(const engine::State& s, const Options& o) {
    engine::RowTextOptions t;
    t.english = s.IsEnglish;
    t.decimalSeparator = s.DecimalSeparator;
    t.hasPenetration = s.Rows.HasPenetration;
    // Any one of these inputs can move the bullet sideways, so the drift column is shown even when
    // the wind is zero or absent.
    t.drift = o.hasWind || o.twistGiven || o.rotationGiven; // spin drift and rotation drift too
    // A zero offset to the side and cant move the impact sideways.
    if (o.asZeroed.offsetRightInch != 0 || o.asZeroed.cantDeg != 0) t.drift = true;
    t.corrections = o.corrections;
    t.yards = o.yards;
    return t;
}

// Returns the text with every byte that is not part of valid UTF-8 replaced by U+FFFD; valid text
// comes back unchanged. A replaced byte becomes three, so the result can be longer than the input.
std::string ValidUtf8(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t n = text.size();
    for (std::size_t i = 0; i < n;) {
        const unsigned char c = p[i];
        // The first byte gives the length and the top bits of the code point. A stray continuation
        // byte (0x80 to 0xBF) or one from 0xF8 up matches no form and leaves the length at 0,
        // which counts as bad.
        std::size_t len = 0;
        unsigned int cp = 0;
        if (c < 0x80) { len = 1; cp = c; }
        else if ((c & 0xE0) == 0xC0) { len = 2; cp = c & 0x1F; }
        else if ((c & 0xF0) == 0xE0) { len = 3; cp = c & 0x0F; }
        else if ((c & 0xF8) == 0xF0) { len = 4; cp = c & 0x07; }
        // The sequence must fit in the rest of the text, so the loop below never reads past its
        // end.
        bool ok = len > 0 && i + len <= n;
        // Each further byte must have the form 10xxxxxx and adds six bits: C3 A4 gives 3, then 3 *
        // 64 + 0x24 = 0xE4, the letter ä.
        for (std::size_t k = 1; ok && k < len; ++k) {
            if ((p[i + k] & 0xC0) != 0x80) ok = false;
            else cp = (cp << 6) | (p[i + k] & 0x3F);
        }
        // Overlong forms, surrogates and values above U+10FFFF are not UTF-8.
        static constexpr unsigned int kMinForLength[] = {0, 0, 0x80, 0x800, 0x10000};
        // The table is indexed by the length and holds the smallest code point that needs it. C0
        // 80 decodes to 0, below the 0x80 for two bytes, and is refused; ED A0 80 decodes to the
        // surrogate 0xD800 and is refused too.
        if (ok && (cp < kMinForLength[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)))
            ok = false;
        if (ok) {
            out.append(text, i, len);
            i += len;
        } else {
            out += "\xEF\xBF\xBD";
            // Goes on by one byte, not by the length the first byte announced, so a good character
            // right after a broken one is kept. The refused ED A0 80 therefore gives three
            // replacement characters.
            ++i;
        }
    }
    return out;
}

// Returns the whole output as one string and writes nothing itself. The rows must be computed
// before the call, since the column choice, the cells and the JSON arrays all read them.
std::string FormatOutput(engine::State& s, const Options& o, const Computed& c) {
    const engine::RowTextOptions text = TextOptions(s, o);
    switch (o.format) {
    case Format::Report: {
        std::string out = engine::BuildReportText(s);
        // The model lines appear only for an extended table, while the spread and hunting lines
        // decide for themselves and also appear with a plain one.
        if (Extended(o)) out += ExtraReportLines(s, o, c);
        out += SpreadReportLines(s, o, c);
        out += HuntingReportLines(s, o, c);
        out += "\r\n";
        std::string columns = engine::TableRowColumnLine(text);
        // The column line ends with CR LF, so new names go in two characters before its end. The
        // hit name is inserted first and the lead names after it, which gives the order of Cells.
        if (!c.hit.empty()) columns.insert(columns.size() - 2, "\t" + engine::HitColumnName(s.IsEnglish));
        columns.insert(columns.size() - 2, LeadColumnNamesFor(o));
        out += columns;
        for (std::size_t i = 0; i < c.rows.size(); ++i) out += engine::JoinCells(Cells(o, c, i, text)) + "\r\n";
        return out;
    }
    // Rows only: no headings, a bare line feed at the end of each, and the decimal separator of
    // the state.
    case Format::Tsv: {
        std::string out;
        for (std::size_t i = 0; i < c.rows.size(); ++i) out += engine::JoinCells(Cells(o, c, i, text)) + "\n";
        return out;
    }
    case Format::Csv: {
        // CSV numbers use a point whatever the locale: a decimal comma would make CsvField quote
        // each such number. The same copy serves headings and cells, so both have the same
        // columns.
        engine::RowTextOptions point = text;
        point.decimalSeparator = '.';
        std::vector<std::string> headings = engine::TableRowHeadings(point);
        if (!c.hit.empty()) headings.push_back(engine::HitHeading(s.IsEnglish));
        for (std::string& lead : LeadHeadingsFor(o)) headings.push_back(std::move(lead));
        std::string out = CsvLine(headings);
        for (std::size_t i = 0; i < c.rows.size(); ++i) out += CsvLine(Cells(o, c, i, point));
        return out;
    }
    case Format::Json:
        return Json(s, o, c);
    // The result is empty, so a caller has to handle this format before it writes the text.
    case Format::Pdf: // pages, not text: see pdf.h
        return {};
    }
    return {};
}

// Gives other files the number form used here, since the template itself is visible in this file
// only: zero without a sign, and null for what JSON cannot hold.
std::string JsonDouble(double x) { return JsonNumber(x); }

// Changes the locale of the whole process. The separator has to be read between the two calls:
// once LC_NUMERIC is "C", localeconv reports a point.
char LocaleDecimalSeparator() {
    std::setlocale(LC_ALL, "");
    const std::lconv* lc = std::localeconv();
    // Only a comma is taken over; any other separator, or none, gives a point.
    const char sep = (lc && lc->decimal_point && lc->decimal_point[0] == ',') ? ',' : '.';
    // Every number is written by the engine, which ignores the locale; keeping
    // LC_NUMERIC at "C" makes sure nothing else picks up the comma by accident.
    std::setlocale(LC_NUMERIC, "C");
    return sep;
}

// The flush matters for the result: fwrite may only fill the buffer, and an error such as a full
// disk then shows up in fflush. An empty text counts as written.
bool WriteStdout(const std::string& text) {
    return std::fwrite(text.data(), 1, text.size(), stdout) == text.size() && std::fflush(stdout) == 0;
}

// --output: the whole text or nothing, as every file of the program.
int WriteOutput(const char* tool, const std::string& path, const std::string& text) {
    // Returns 0 or 1, fit for an exit code. An empty path means stdout, and a failure there
    // returns 1 without a message.
    if (path.empty()) return WriteStdout(text) ? 0 : 1;
    const engine::FileStatus st = engine::SaveFile(path, text);
    if (st.ok) return 0;
    // The message goes to stderr with the reason the save reported, so it does not mix with output
    // on stdout.
    std::fprintf(stderr, "%s: %s could not be written: %s\n", tool, path.c_str(), st.reason.c_str());
    return 1;
}

} // namespace cli
