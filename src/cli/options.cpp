// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/options.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>
#include <optional>

#include "engine/dragfile.h"
#include "engine/estimate.h"
#include "engine/files.h"
#include "engine/fieldrules.h"
#include "engine/mainvalues.h"
#include "engine/numtext.h"
#include "engine/pointmasstext.h"
#include "engine/trajectory.h"
#include "engine/units.h"

namespace cli {

namespace {

using engine::kFeetPerMetre;
using engine::kGrainsPerGram;

// The limits of a number option, with each end counted in unless its flag says otherwise. {0, 100}
// takes both ends, {0, 100, false} refuses 0 but takes 100.
struct Range {
    double min;
    double max;
    bool minIncluded = true;
    bool maxIncluded = true;
};

// An upper limit of infinity means there is none; LimitText tests for exactly this value to choose
// its wording.
constexpr double kNoMax = HUGE_VAL;

std::string Num(double x) { return engine::ExactText(x); }

// Words the limits for the error messages. {5, 600} with "grains" gives "5 to 600 grains", {0,
// 100, false} with "mm" gives "above 0 to 100 mm", and {0, kNoMax, false} without a unit gives
// "greater than 0".
std::string LimitText(const Range& r, const std::string& unit) {
    const std::string u = unit.empty() ? "" : " " + unit;
    if (r.max == kNoMax) {
        return (r.minIncluded ? Num(r.min) + u + " or more" : "greater than " + Num(r.min) + u);
    }
    std::string t = r.minIncluded ? Num(r.min) : "above " + Num(r.min);
    t += r.maxIncluded ? " to " + Num(r.max) : " to below " + Num(r.max);
    return t + u;
}

// Both tests ask whether x lies inside instead of whether it lies outside, so a NaN, for which
// each comparison is false, is refused.
bool Inside(const Range& r, double x) {
    const bool lowOk = r.minIncluded ? x >= r.min : x > r.min;
    const bool highOk = r.maxIncluded ? x <= r.max : x < r.max;
    return lowOk && highOk;
}

using engine::StrictNumber;

// An option that takes a value, its name without the leading dashes. The limits text is fixed
// because it is needed while the arguments are still being collected, when neither the language
// nor the units have been read.
struct Known {
    const char* name;
    const char* limits; // for a missing value, before --lang is known
};

// ParseOptions refuses a name that is not in this table, so a new option needs an entry here as
// well as its reading below. --help and --version are missing because they take no value and are
// handled before the lookup.
constexpr Known kKnown[] = {
    {"weight", "5 to 600 grains"},
    {"velocity", "100 to 2000 m/s"},
    {"bc", "greater than 0, or COEFFICIENT@VELOCITY,... with --model g1 or g7"},
    {"sight-height", "0 to 100 cm, 0 to 40 inch with --lang en"},
    {"zero", "10 to 2000 m"},
    {"start", "0 to 300 m"},
    {"end", "10 to 1000 m, above --start"},
    {"step", "1 m or more"},
    {"temperature", "-20 to 50 °C, -4 to 122 °F with --lang en"},
    {"humidity", "0 to below 100 %"},
    {"altitude", "0 to 4000 m"},
    {"diameter", "above 0 to 100"},
    {"diameter-unit", "'mm', 'zoll' or 'inch'"},
    {"description", "a text"},
    {"lang", "'de' or 'en'"},
    {"decimal-separator", "'.' or ','"},
    {"format", "'report', 'tsv', 'csv', 'json' or 'pdf'"},
    {"output", "a file name"},
    {"model", "'siacci', 'g1', 'g7' or 'custom'"},
    {"drag-table", "a file of Mach,Cd lines, with --model custom"},
    {"wind-zone", "UNTIL:SPEED:CLOCK, e.g. 300:4:3"},
    {"pressure", "500 to 1100 hPa"},
    {"wind", "0 to 50 m/s, mph with --lang en"},
    {"wind-from", "1 to 12 o'clock"},
    {"corrections", "'moa' or 'mil'"},
    {"range-unit", "'m' or 'yd'"},
    {"velocity-unit", "'m/s' or 'ft/s'"},
    {"weight-unit", "'gr' or 'g'"},
    {"look-angle", "-60 to 60 degrees"},
    {"twist", "4 to 40 inch per turn, negative for a left-hand twist"},
    {"length", "above 0 to 4 inch"},
    {"latitude", "-90 to 90 degrees"},
    {"azimuth", "0 to 360 degrees"},
    {"powder-temperature", "-30 to 60 °C, -22 to 140 °F with --lang en"},
    {"velocity-temperature", "-30 to 60 °C, -22 to 140 °F with --lang en"},
    {"powder-sensitivity", "0 to 10 % per 15 °C"},
    {"sd-velocity", "0 to 100 m/s, 0 to 330 ft/s with --velocity-unit ft/s"},
    {"sd-bc", "0 to 50 %"},
    {"sd-wind", "0 to 20 m/s, mph with --lang en"},
    {"sd-range", "0 to 500 in the range unit"},
    {"precision-moa", "0 to 20 MOA"},
    {"target", "WIDTHxHEIGHT, 0 to 1000 cm each, 0 to 400 inch with --lang en"},
    {"true-at", "RANGE:CORRECTION, range 1 to 2000 in the range unit, correction in the unit of --corrections"},
    {"true", "'velocity' or 'bc'"},
    {"velocity-string", "a file of measured velocities in the unit of --velocity"},
};

// Gives nullptr for an unknown name. The argument loop tests for that, but the later checks on the
// long-range options use the result directly, so the names they pass must stay in kKnown.
const Known* FindKnown(const std::string& name) {
    for (const Known& k : kKnown) {
        if (name == k.name) return &k;
    }
    return nullptr;
}

// Holds the option texts and the first error. Once error is set, Number and Choice return nullopt
// and leave it alone, so ParseOptions can read one option after another without a test in between
// and still report the first fault.
class Reader {
public:
    explicit Reader(std::map<std::string, std::string> values) : values_(std::move(values)) {}

    bool Has(const std::string& name) const { return values_.count(name) != 0; }

    // Reads a number option; on a fault sets error and returns nullopt.
    // limitsText, when given, names the limits in place of the range's own text.
    std::optional<double> Number(const std::string& name, const Range& range,
                                 const std::string& unit, std::optional<double> fallback,
                                 const std::string& limitsText = {}) {
        if (!error.empty()) return std::nullopt;
        const std::string limits = limitsText.empty() ? LimitText(range, unit) : limitsText;
        auto it = values_.find(name);
        // A fallback is returned as it is, without the range check. Some rely on this: --pressure
        // falls back to 0 though its limits are 500 to 1100. Has tells a typed value from a
        // fallback. Without a fallback the option is required.
        if (it == values_.end()) {
            if (!fallback) error = "--" + name + " is required (" + limits + ")";
            return fallback;
        }
        const std::optional<double> x = StrictNumber(it->second);
        if (!x) {
            error = "--" + name + ": '" + it->second + "' is not a number (" + limits + ")";
            return std::nullopt;
        }
        // The message quotes the text as it was typed, not the parsed number, so the user finds
        // the same characters again.
        if (!Inside(range, *x)) {
            error = "--" + name + ": " + it->second + " is outside the limits (" + limits + ")";
            return std::nullopt;
        }
        return x;
    }

    // The match is exact, upper and lower case included. The fallback need not be among the
    // allowed words: --corrections falls back to "none", yet typing "none" is refused.
    std::optional<std::string> Choice(const std::string& name, const std::vector<std::string>& allowed,
                                      const std::string& fallback) {
        if (!error.empty()) return std::nullopt;
        auto it = values_.find(name);
        if (it == values_.end()) return fallback;
        for (const std::string& a : allowed) {
            if (it->second == a) return a;
        }
        std::string list;
        for (const std::string& a : allowed) list += (list.empty() ? "" : ", ") + ("'" + a + "'");
        error = "--" + name + ": '" + it->second + "' is not one of " + list;
        return std::nullopt;
    }

    // An absent option and one given with an empty value both yield an empty string, so code that
    // must tell them apart asks Has as well. It also works after an error, unlike Number and
    // Choice.
    std::string Text(const std::string& name) const {
        auto it = values_.find(name);
        return it == values_.end() ? std::string{} : it->second;
    }

    // Public because checks outside the class write to it too, and some engine parsers receive it
    // by reference. Such code must test that it is empty first, or it would replace the earlier
    // fault.
    std::string error;

private:
    std::map<std::string, std::string> values_;
};


// The file's figures; a fault sets the reader's error, naming file and line.
engine::VelocityStats ReadVelocityString(Reader& r, const std::string& path) {
    if (!r.error.empty()) return {};
    // The file supplies both the mean and the standard deviation, so a second source for either is
    // refused instead of one silently winning. These conflicts are found before the file is
    // opened.
    if (r.Has("velocity")) {
        r.error = "--velocity-string: give either --velocity or --velocity-string, not both";
        return {};
    }
    if (r.Has("sd-velocity")) {
        r.error = "--velocity-string: its standard deviation is the velocity SD; leave out --sd-velocity";
        return {};
    }
    std::string bytes;
    if (!engine::ReadFileBytes(path, bytes)) {
        r.error = "--velocity-string: cannot read '" + path + "' (no such file, or not a regular file)";
        return {};
    }
    const engine::VelocityStringParse p = engine::ParseVelocityString(bytes);
    if (!p.ok) {
        r.error = "--velocity-string: " + engine::VelocityStringMessage(p, path, true);
        return {};
    }
    return engine::VelocityStatistics(p.values);
}

// Called in place of reading --velocity, so the limits must be kept equal to the ones used there.
// Only the mean is tested against them, not the single shots.
std::optional<double> VelocityFromString(Reader& r, const engine::VelocityStats& string, bool feetPerSecond) {
    if (!r.error.empty()) return std::nullopt;
    const Range limits = feetPerSecond ? Range{330, 6560} : Range{100, 2000};
    const std::string unit = feetPerSecond ? "ft/s" : "m/s";
    if (!Inside(limits, string.mean)) {
        r.error = "--velocity-string: the mean " + Num(string.mean) + " " + unit +
                  " is outside the limits of --velocity (" + LimitText(limits, unit) + ")";
        return std::nullopt;
    }
    return string.mean;
}

// What ReadSpread hands back, already in the units the engine takes: ft/s, m/s, metres and inches.
// The observed correction is the exception; it stays in the unit of --corrections.
struct Spread {
    engine::Uncertainties u;
    bool hasTarget = false;
    engine::HitTarget target;
    bool hasTruing = false;
    engine::TrueFor trueFor = engine::TrueFor::Velocity;
    double trueAtRangeM = 0;
    double trueAtCorrection = 0;
};

// "AxB" (or "A:B" for --true-at) as two numbers.
std::optional<std::pair<double, double>> Pair(const std::string& text, char between) {
    // Splits at the first separator, so "50x40" gives 50 and 40. A further separator stays in the
    // second half, and a missing number leaves an empty half; StrictNumber judges both halves.
    const std::size_t at = text.find(between);
    if (at == std::string::npos) return std::nullopt;
    const auto a = StrictNumber(text.substr(0, at));
    const auto b = StrictNumber(text.substr(at + 1));
    if (!a || !b) return std::nullopt;
    return std::make_pair(*a, *b);
}

// Velocities in the unit of --velocity, ranges in the range unit.
Spread ReadSpread(Reader& r, bool english, bool pointMass, bool hasCorrections, bool feetPerSecond, bool yards) {
    Spread sp;
    // An sp returned after an error is only partly filled. The caller tests r.error straight after
    // the call and does not use it then.
    if (!r.error.empty()) return sp;
    for (const char* name : {"target", "true-at", "true"}) {
        if (r.Has(name) && !pointMass) {
            r.error = std::string("--") + name + ": only with a point-mass model (--model g1, g7 or custom)";
            return sp;
        }
    }
    sp.hasTarget = r.Has("target");
    // The spreads feed only the hit column, so giving one without --target is an error instead of
    // being ignored without a word.
    for (const char* name : {"sd-velocity", "sd-bc", "sd-wind", "sd-range", "precision-moa"}) {
        if (r.Has(name) && !sp.hasTarget) {
            r.error = std::string("--") + name + ": only with --target (the hit column it is for)";
            return sp;
        }
    }
    const auto sdVelocity = feetPerSecond ? r.Number("sd-velocity", {0, 330}, "ft/s", 0.0)
                                          : r.Number("sd-velocity", {0, 100}, "m/s", 0.0);
    const auto sdBc = r.Number("sd-bc", {0, 50}, "%", 0.0);
    const auto sdWind = r.Number("sd-wind", {0, 20}, english ? "mph" : "m/s", 0.0);
    const std::string rangeUnit = yards ? "yd" : "m";
    const auto sdRange = r.Number("sd-range", {0, 500}, rangeUnit, 0.0);
    const auto precision = r.Number("precision-moa", {0, 20}, "MOA", 0.0);
    // The five optionals are dereferenced below. Absent options have the fallback 0, so one of
    // them can be empty only when an error is set, and this line catches that.
    if (!r.error.empty()) return sp;
    sp.u.velocityFps = feetPerSecond ? *sdVelocity : *sdVelocity * kFeetPerMetre;
    sp.u.coefficientPercent = *sdBc;
    // Conversions to the engine's units, for example 10 mph to 4.4704 m/s and, on the next line,
    // 10 yd to 9.144 m.
    sp.u.crosswindMs = english ? *sdWind * 0.44704 : *sdWind;
    sp.u.rangeM = yards ? *sdRange * 0.9144 : *sdRange;
    sp.u.precisionMoa = *precision;
    if (sp.hasTarget) {
        const double most = english ? 400 : 1000;
        const std::string unit = english ? "inch" : "cm";
        const std::string text = r.Text("target");
        // A lower-case copy lets "50X40" pass as well as "50x40", while the message below still
        // quotes the text as typed. The cast to unsigned char is needed because tolower is
        // undefined for negative char values, which UTF-8 bytes can be.
        std::string lower = text;
        for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        const auto size = Pair(lower, 'x');
        // Written as the negation of "inside the limits" so that a NaN is refused too. Both ends
        // count, so a size of 0 is accepted.
        if (!size || !(size->first >= 0 && size->first <= most) || !(size->second >= 0 && size->second <= most)) {
            r.error = "--target: '" + text + "' is not WIDTHxHEIGHT with each from 0 to " + Num(most) + " " + unit;
            return sp;
        }
        // The engine takes the target in inches, so a width of 50 cm is stored as about 19.69.
        sp.target.widthInch = english ? size->first : size->first / 2.54;
        sp.target.heightInch = english ? size->second : size->second / 2.54;
    }
    const auto trueFor = r.Choice("true", {"velocity", "bc"}, "velocity");
    if (!trueFor) return sp;
    // --true alone would have no effect, so it is refused. From here on, a coefficient to solve
    // for implies that --true-at was given.
    if (r.Has("true") && !r.Has("true-at")) {
        r.error = "--true: only with --true-at RANGE:CORRECTION";
        return sp;
    }
    sp.trueFor = *trueFor == "bc" ? engine::TrueFor::Coefficient : engine::TrueFor::Velocity;
    // Truing yields a single coefficient, which cannot stand for a list with one per velocity
    // band.
    if (sp.trueFor == engine::TrueFor::Coefficient && r.Text("bc").find('@') != std::string::npos) {
        r.error = "--true bc: not with coefficients in velocity bands (true the velocity instead)";
        return sp;
    }
    if (r.Has("true-at")) {
        // The correction is a bare number whose unit comes from --corrections; without that option
        // 3.5 could be MOA or mil.
        if (!hasCorrections) {
            r.error = "--true-at: needs --corrections moa|mil, the unit of its correction";
            return sp;
        }
        const std::string text = r.Text("true-at");
        const auto at = Pair(text, ':');
        // The limits on the range apply to the number as typed, in yards or metres, before the
        // conversion. The correction may be negative, and a NaN in either place fails the test.
        if (!at || !(at->first >= 1 && at->first <= 2000) || !(std::abs(at->second) <= 1000)) {
            r.error = "--true-at: '" + text + "' is not RANGE:CORRECTION with a range from 1 to 2000 " + rangeUnit +
                      " and a correction from -1000 to 1000";
            return sp;
        }
        sp.hasTruing = true;
        // With yards, "500:3.5" is kept as 457.2 m and 3.5; TrueTable divides by the same 0.9144
        // to show the range again.
        sp.trueAtRangeM = yards ? at->first * 0.9144 : at->first;
        sp.trueAtCorrection = at->second;
    }
    return sp;
}

} // namespace

// Works in three stages: the arguments are collected as texts, then read and checked through one
// Reader, and only when no error is left are the options and the state filled. So a failed parse
// returns nothing but the error, and ok is set at the very end.
ParseResult ParseOptions(const std::vector<std::string>& args, char defaultSeparator) {
    ParseResult result;
    std::map<std::string, std::string> values;
    std::vector<std::string> zoneTexts;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Returns at once, so the arguments after it are not looked at and the required options
        // may be missing. A fault in an argument before it is still reported first.
        if (arg == "--help" || arg == "-h") {
            result.ok = true;
            result.options.help = true;
            return result;
        }
        if (arg == "--version") {
            result.ok = true;
            result.options.version = true;
            return result;
        }
        // rfind with position 0 can match only at the start, so this tests for the leading dashes.
        // A single dash followed by a letter, other than -h, ends up here as well.
        if (arg.rfind("--", 0) != 0) {
            result.error = "unexpected argument '" + arg + "' (options are --name VALUE; see --help)";
            return result;
        }
        std::string name = arg.substr(2);
        std::optional<std::string> value;
        // Accepts --name=VALUE: "end=500" becomes the name "end" and the value "500". The split is
        // at the first equals sign, so the value may contain others. It must be copied before
        // resize cuts the name.
        if (const std::size_t eq = name.find('='); eq != std::string::npos) {
            value = name.substr(eq + 1);
            name.resize(eq);
        }
        const Known* known = FindKnown(name);
        if (!known) {
            result.error = "unknown option '--" + name + "' (see --help)";
            return result;
        }
        // The next argument is taken as the value whatever it looks like, which lets --temperature
        // -5 work. It also means that --description --help takes "--help" as the title.
        if (!value) {
            if (i + 1 >= args.size()) {
                result.error = "--" + name + " needs a value (" + known->limits + ")";
                return result;
            }
            value = args[++i];
        }
        // The map keeps one text per name, so the zones are collected separately, in the order
        // they were typed.
        if (name == "wind-zone") zoneTexts.push_back(*value); // repeatable
        values[name] = *value; // a repeated option: the last one counts
    }

    // values is moved from here, so the option texts have to be read through r from now on.
    Reader r(std::move(values));
    // The language is read before the numbers because it decides the units and limits of several
    // of them. If it is wrong, english is false, but the error is already set and the reads that
    // follow do nothing.
    const auto lang = r.Choice("lang", {"de", "en"}, "de");
    const bool english = lang && *lang == "en";
    // The units of the inputs; the limits stay the same weights and speeds.
    const auto rangeUnit = r.Choice("range-unit", {"m", "yd"}, "m");
    const auto velocityUnit = r.Choice("velocity-unit", {"m/s", "ft/s"}, "m/s");
    const auto weightUnit = r.Choice("weight-unit", {"gr", "g"}, "gr");
    const bool yards = rangeUnit && *rangeUnit == "yd";
    const bool feetPerSecond = velocityUnit && *velocityUnit == "ft/s";
    const bool grams = weightUnit && *weightUnit == "g";
    // The ranges' limits are read in the range unit: 3000 yd for the point-mass models as 3000 m.
    const std::string ru = yards ? "yd" : "m";
    // The model is looked at as plain text here because the range limits below depend on it, while
    // its proper check comes further down. An unknown name gets the limits of the siacci table
    // until Choice refuses it.
    const bool pointMassModel = r.Text("model") == "g1" || r.Text("model") == "g7" ||
                                r.Text("model") == "custom";
    const double endMax = pointMassModel ? 3000 : 1000;
    // The gram limits are the grain limits rounded inwards: 5 grains are about 0.324 g and 600
    // grains about 38.88 g.
    const auto weight = grams ? r.Number("weight", {0.33, 38.8}, "g", std::nullopt)
                              : r.Number("weight", {5, 600}, "grains", std::nullopt);
    engine::VelocityStats string;
    if (r.Has("velocity-string")) string = ReadVelocityString(r, r.Text("velocity-string"));
    // A count above zero means that the file gave velocities, and their mean then takes the place
    // of --velocity. After a failed read the error is set, so whichever branch runs returns
    // nullopt and the message about the file stays.
    const auto velocity = string.count ? VelocityFromString(r, string, feetPerSecond)
                        : feetPerSecond ? r.Number("velocity", {330, 6560}, "ft/s", std::nullopt)
                                        : r.Number("velocity", {100, 2000}, "m/s", std::nullopt);
    // A list of coefficients at velocities, a plain coefficient, or for a
    // curve of the bullet's own nothing: the sectional density follows from
    // --weight and --diameter.
    std::vector<engine::CoefficientBand> bands;
    std::optional<double> bc;
    const bool customModel = r.Text("model") == "custom";
    // An @ anywhere in the text marks a list of coefficients with velocities; otherwise it is read
    // as a plain number. The parser writes straight to r.error, so it is called only while that is
    // empty.
    if (r.Text("bc").find('@') != std::string::npos) {
        if (r.error.empty()) bands = engine::ParseCoefficientBands(r.Text("bc"), english, r.error);
        // One band holds over the whole flight, so it is turned into a plain coefficient:
        // "0.5@800" is treated like "0.5", and the list is emptied.
        if (r.error.empty() && bands.size() == 1) {
            bc = bands.front().coefficient;
            bands.clear();
        }
        // Only a placeholder that keeps bc from being empty. The real value needs the muzzle
        // velocity in ft/s and is put into the state once that is there.
        if (r.error.empty() && !bands.empty()) bc = 0; // the band at the muzzle, below
    } else if (customModel && !r.Has("bc")) {
        if (r.error.empty() && !r.Has("diameter"))
            r.error = "--model custom needs --bc (the sectional density, lb/in^2) or --diameter to compute it";
        bc = 0;
    } else {
        bc = r.Number("bc", {0, kNoMax, false}, "", std::nullopt);
    }
    // No sight stands higher over the bore than a metre (40 inch).
    const auto sight = english ? r.Number("sight-height", {0, engine::kMaxSightHeightInch}, "inch", 0.0)
                               : r.Number("sight-height", {0, engine::kMaxSightHeightCm}, "cm", 0.0);
    // The limit is the same number in yards and metres: with a point-mass model, 3000 is accepted
    // as 3000 yd or as 3000 m.
    const auto zero = r.Number("zero", {10, pointMassModel ? 3000.0 : 2000.0}, ru, 100.0);
    const auto start = r.Number("start", {0, 300}, ru, 0.0);
    const auto end = r.Number("end", {10, endMax}, ru, 100.0);
    // The fallbacks take part in this test as well, so --start 150 without --end is refused, since
    // the end is then 100. Equal values are refused too.
    if (r.error.empty() && end && start && !(*end > *start)) {
        r.error = "--end: must be above --start (" + Num(*start) + " " + ru + "); limits 10 to " + Num(endMax) +
                  " " + ru;
    }
    const auto step = r.Number("step", {1, kNoMax}, ru, 1.0);
    // The tables count their ranges in feet; a step beyond the doubles there
    // would give rows of NaN.
    if (r.error.empty() && step && !std::isfinite(*step * kFeetPerMetre)) {
        r.error = "--step: " + r.Text("step") + " is too large (1 " + ru + " or more, its feet a finite number)";
    }
    // The fallback makes the option optional but does not reach the state: below, the temperature
    // is stored only if Has finds it, and otherwise the exact standard value remains.
    const auto temperature = english ? r.Number("temperature", {-4, 122}, "°F", 59.0)
                                     : r.Number("temperature", {-20, 50}, "°C", 15.0);
    const auto humidity = r.Number("humidity", {0, engine::kHumidityBelowPercent, true, false}, "%", 78.0);
    const auto altitude = r.Number("altitude", {0, 4000}, "m", 0.0);
    auto unit = r.Choice("diameter-unit", {"mm", "zoll", "inch"}, english ? "zoll" : "mm");
    // "inch" is an alias that is folded into "zoll" here, so the code below has to tell only "mm"
    // and "zoll" apart.
    if (unit && *unit == "inch") unit = "zoll";
    // Bounded so that the single-precision diameter can never overflow.
    const auto diameter = r.Number("diameter", {0, 100, false}, unit && *unit == "zoll" ? "inch" : "mm", 0.0);
    // The fallback is the separator that the caller took from the locale. Both allowed values are
    // one character long, and the state later takes the first character of the text.
    const auto separator = r.Choice("decimal-separator", {".", ","}, std::string(1, defaultSeparator));
    const auto format = r.Choice("format", {"report", "tsv", "csv", "json", "pdf"}, "report");
    // "--output=" passes the argument loop with an empty value, which would later look the same as
    // no --output, so it is caught here.
    if (r.error.empty() && r.Has("output") && r.Text("output").empty()) r.error = "--output: needs a file name";
    if (r.error.empty() && format && *format == "pdf" && !r.Has("output"))
        r.error = "--format pdf: needs --output FILE (the pages are not written to the terminal)";
    const auto model = r.Choice("model", {"siacci", "g1", "g7", "custom"}, "siacci");
    // Bands belong to the standard drag functions, so siacci and custom both refuse them. The test
    // uses the raw text because a single band has already been turned into a plain number by now.
    if (r.error.empty() && model && r.Text("bc").find('@') != std::string::npos && *model != "g1" && *model != "g7")
        r.error = "--bc: a list of coefficients at velocities only with --model g1 or g7";
    const auto pressure = r.Number("pressure", {500, 1100}, "hPa", 0.0);
    // Has is used because the number itself cannot show whether the option was typed: its fallback
    // is 0.
    if (r.error.empty() && model && *model == "siacci" && r.Has("pressure")) {
        r.error = "--pressure: only with --model g1 or g7 (500 to 1100 hPa); the siacci table's climate is "
                  "--temperature, --humidity and --altitude";
    }
    const auto wind = r.Number("wind", {0, 50}, english ? "mph" : "m/s", 0.0);
    const auto windFrom = r.Number("wind-from", {1, 12}, "o'clock", 3.0);
    // The fallback "none" is not an allowed word; it marks the absent option and becomes
    // CorrectionUnit::None below.
    const auto corrections = r.Choice("corrections", {"moa", "mil"}, "none");

    // The long-range effects of the point-mass models.
    const auto look = r.Number("look-angle", {-60, 60}, "degrees", 0.0);
    const std::string twistLimits = "4 to 40 inch per turn, negative for a left-hand twist";
    const auto twist = r.Number("twist", {-40, 40}, "", 0.0, twistLimits);
    // The valid twists are two separate stretches, -40 to -4 and 4 to 40, which one Range cannot
    // express. Number checks the outer ends and this line cuts out the middle: -10 passes, 3 and a
    // typed 0 are refused. An absent twist is 0 too, hence the Has.
    if (r.error.empty() && r.Has("twist") && twist && std::abs(*twist) < 4) {
        r.error = "--twist: " + r.Text("twist") + " is outside the limits (" + twistLimits + ")";
    }
    const auto length = r.Number("length", {0, 4, false}, "inch", 0.0);
    const auto latitude = r.Number("latitude", {-90, 90}, "degrees", 0.0);
    const auto azimuth = r.Number("azimuth", {0, 360}, "degrees", 0.0);
    const Range powderRange = english ? Range{-22, 140} : Range{-30, 60};
    const std::string degrees = english ? "°F" : "°C";
    const auto powderTemperature = r.Number("powder-temperature", powderRange, degrees, 0.0);
    const auto velocityTemperature = r.Number("velocity-temperature", powderRange, degrees, 0.0);
    const auto sensitivity = r.Number("powder-sensitivity", {0, 10}, "% per 15 °C", 0.0);
    const char* effects[] = {"look-angle", "twist", "length", "latitude", "azimuth",
                             "powder-temperature", "velocity-temperature", "powder-sensitivity"};
    // The siacci table takes none of these effects, so a given one is refused by name instead of
    // being ignored. The first one in the order of the array is reported.
    for (const char* name : effects) {
        if (r.error.empty() && model && *model == "siacci" && r.Has(name)) {
            r.error = std::string("--") + name + ": only with --model g1 or g7 (" + FindKnown(name)->limits + ")";
        }
    }
    // Spin drift needs twist, length and diameter; the rotation latitude and azimuth.
    auto needs = [&](const char* given, const char* missing) {
        // The rule works in one direction only, so two options that need each other take two calls
        // below.
        if (r.error.empty() && r.Has(given) && !r.Has(missing)) {
            r.error = std::string("--") + missing + " is required with --" + given + " (" +
                      FindKnown(missing)->limits + ")";
        }
    };
    // --length without --twist is refused as well, but --diameter may stand alone, since it also
    // serves the penetration column.
    needs("twist", "length");
    needs("twist", "diameter");
    needs("length", "twist");
    needs("latitude", "azimuth");
    needs("azimuth", "latitude");
    std::vector<engine::WindZone> zones;
    for (const std::string& text : zoneTexts) {
        // Once one zone is wrong the rest are not parsed, so the message stays with the first bad
        // zone. Each call also receives the zones accepted so far.
        if (!r.error.empty()) break;
        if (model && *model == "siacci") {
            r.error = "--wind-zone: only with --model g1, g7 or custom";
        } else if (r.Has("wind") || r.Has("wind-from")) {
            r.error = std::string("--wind-zone: not together with --") + (r.Has("wind") ? "wind" : "wind-from") +
                      " (each zone has its speed and clock; a plain --wind is one zone over the whole range)";
        } else if (const auto zone = engine::ParseWindZone(text, english, yards, zones, r.error)) {
            zones.push_back(*zone);
        }
    }
    if (r.error.empty() && r.Has("drag-table") && !customModel)
        r.error = "--drag-table: only with --model custom";
    if (r.error.empty() && customModel && !r.Has("drag-table"))
        r.error = "--model custom needs --drag-table FILE (Mach,Cd lines)";
    engine::DragFile curve;
    // The file is read only when no earlier fault exists, so a typing error elsewhere is reported
    // before the disk is touched. For the other models the curve stays empty.
    if (r.error.empty() && customModel) {
        curve = engine::ReadDragFile(r.Text("drag-table"));
        if (!curve.ok) r.error = "--drag-table: " + curve.error;
    }
    const Spread spread = ReadSpread(r, english, model && *model != "siacci", corrections && *corrections != "none",
                                     feetPerSecond, yards);
    // The gate for the code below, which dereferences the optionals without further tests. Number
    // and Choice return nullopt only when an error is set, so past this point their results hold
    // values.
    if (!r.error.empty()) {
        result.error = r.error;
        return result;
    }

    Options& o = result.options;
    o.format = *format == "tsv" ? Format::Tsv
             : *format == "csv" ? Format::Csv
             : *format == "json" ? Format::Json
             : *format == "pdf" ? Format::Pdf : Format::Report;
    o.outputPath = r.Text("output");

    o.model = *model == "g1" ? Model::G1 : *model == "g7" ? Model::G7 : *model == "custom" ? Model::Custom : Model::Siacci;
    o.yards = yards;
    // The numbers as typed, before the conversion to metres that the state receives; with
    // --range-unit m they are metres in spite of the name.
    o.rangeStartYd = *start;
    o.rangeStepYd = *step;
    o.rangeUnitGiven = r.Has("range-unit");
    // These flags are needed because 0 is both the fallback and a valid input: --latitude 0 means
    // the equator, not an absent option.
    o.lookAngleGiven = r.Has("look-angle");
    o.twistGiven = r.Has("twist");
    o.rotationGiven = r.Has("latitude");
    o.powderGiven = r.Has("powder-temperature") || r.Has("velocity-temperature") || r.Has("powder-sensitivity");
    engine::LongRangeInputs& lr = o.longRange;
    lr.lookAngleDeg = *look;
    // The needs checks above make sure that length and diameter were given too, and their ranges
    // exclude 0. The diameter is converted to inches here, so 7.82 mm becomes about 0.308.
    if (o.twistGiven) {
        lr.twistInchPerTurn = *twist;
        lr.bulletLengthInch = *length;
        lr.bulletDiameterInch = *unit == "mm" ? *diameter / 25.4 : *diameter;
    }
    if (o.rotationGiven) {
        lr.latitudeDeg = *latitude;
        lr.azimuthDeg = *azimuth;
    }
    if (o.powderGiven) {
        // The powder's temperatures converted exactly, so that a powder at the
        // measuring temperature (also by default) changes nothing.
        auto fahrenheit = [english](double t) { return english ? t : t * 1.8 + 32; };
        const double standard = english ? 59 : 15;
        // The powder takes the temperature of the air unless it has its own, and the velocity
        // counts as measured at standard temperature. With only --temperature 30 and
        // --powder-sensitivity 1, the powder is at 86 °F and the measurement at 59 °F.
        const double air = r.Has("temperature") ? *temperature : standard;
        lr.powderTemperatureF = fahrenheit(r.Has("powder-temperature") ? *powderTemperature : air);
        lr.velocityTemperatureF = fahrenheit(r.Has("velocity-temperature") ? *velocityTemperature : standard);
        lr.powderSensitivityPercent = *sensitivity;
    }
    // Left empty when the option is absent; Compute then reports the standard pressure for the
    // elevation.
    if (r.Has("pressure")) o.pressureHpa = *pressure;
    // Decided by whether wind was asked for, not by its speed, so --wind 0 counts as wind.
    o.hasWind = r.Has("wind") || !zones.empty();
    o.windZones = zones;
    o.bands = bands;
    o.dragCurve = curve.points;
    o.dragName = curve.name;
    o.wind.speedMs = english ? *wind * 0.44704 : *wind; // mph: exactly 0.44704 m/s
    o.wind.fromClock = *windFrom;
    o.corrections = *corrections == "moa" ? engine::CorrectionUnit::Moa
                  : *corrections == "mil" ? engine::CorrectionUnit::Mil : engine::CorrectionUnit::None;

    o.hasTarget = spread.hasTarget;
    o.target = spread.target;
    o.spread = spread.u;
    // ReadVelocityString refuses --sd-velocity next to a file, so this replaces a 0 and not a
    // typed value. The figure is in the unit of --velocity and is stored in ft/s.
    if (string.count) o.spread.velocityFps = feetPerSecond ? string.sd : string.sd * kFeetPerMetre;
    o.feetPerSecond = feetPerSecond;
    o.hasTruing = spread.hasTruing;
    o.trueFor = spread.trueFor;
    o.trueAtRangeM = spread.trueAtRangeM;
    o.trueAtCorrection = spread.trueAtCorrection;
    o.string = string;
    o.stringFile = r.Text("velocity-string");

    engine::State& s = o.state;
    s.IsEnglish = english;
    s.IsEnglishSet = true;
    engine::SetOutputFactors(s, english);
    s.DecimalSeparator = (*separator)[0];

    s.MassUnit = "grains";
    s.VelocityUnit = "m/s";
    s.FactorMode = "MIP";
    s.FactorDivisor = 1;
    // The state holds the weight in grains whatever was typed; 10 g becomes about 154.3. The gram
    // field below takes typed grams directly, which avoids the rounding of a conversion there and
    // back.
    const double grains = grams ? *weight * kGrainsPerGram : *weight;
    s.MassInUnit = grains;
    s.MainWeightGrains = grains;
    s.BulletWeightGrains = grains;
    s.MainWeightGrams = grams ? *weight : *weight / kGrainsPerGram;
    s.MuzzleVelocityMs = feetPerSecond ? *velocity / kFeetPerMetre : *velocity;
    s.MainVelocityFps = s.MuzzleVelocityMs * 3.281; // the main window's own constant
    // Typed ft/s are stored unchanged instead of going through m/s and back. MainVelocityFps above
    // uses the factor 3.281, 800 m/s giving 2624.8, so the two ft/s fields can differ slightly.
    s.MuzzleVelocityFps = feetPerSecond ? *velocity : *velocity * kFeetPerMetre;
    s.DiameterUnit = *unit;
    // As the main window's diameter field takes it: DiameterMm, and the
    // MuzzleEnergyJ through which a diameter gives the penetration.
    engine::StoreDiameter(s, *diameter, false);

    s.BallisticCoefficient = *bc;
    // Replaces the placeholder 0 with the coefficient of the band that the muzzle velocity falls
    // in. It has to come after MuzzleVelocityFps is set, which it reads.
    if (!bands.empty()) s.BallisticCoefficient = engine::BandCoefficient(bands, s.MuzzleVelocityFps);
    if (customModel && !r.Has("bc")) {
        s.BallisticCoefficient = engine::SectionalDensity(*weight, *unit == "zoll" ? *diameter : *diameter / 25.4);
        o.sectionalDensityFromDiameter = true;
    }
    s.SightHeightInch = english ? *sight : *sight / 2.54;
    // Yards become metres here; the rows are written in yards again.
    auto metres = [yards](double x) { return yards ? x * 0.9144 : x; };
    // The state holds ranges in metres only, so --zero 100 with yards is stored as 91.44.
    s.ZeroRangeM = metres(*zero);
    s.RangeStartM = metres(*start);
    s.RangeEndM = metres(*end);
    s.RangeStepM = metres(*step);
    // A third of the last range, but at least 100 m: an end at 900 m gives 300, one at 200 m gives
    // 100. It uses the range already converted to metres.
    o.farBelowSightM = std::max(100.0, s.RangeEndM / 3);
    s.BulletDescription = r.Text("description");

    // Exactly standard unless asked otherwise: 15 °C would give 58.986 °F,
    // which the drag model does not treat as standard.
    s.TemperatureF = 59;
    s.ElevationFt = 0;
    s.HumidityPercent = 78;
    // Only the climate options that were given replace the standard values set just above, so
    // --altitude alone leaves temperature and humidity at standard.
    if (r.Has("temperature")) s.TemperatureF = english ? *temperature : (*temperature + 17.77) * 1.8;
    if (r.Has("humidity")) s.HumidityPercent = *humidity;
    if (r.Has("altitude")) s.ElevationFt = *altitude * kFeetPerMetre;

    result.ok = true;
    return result;
}

// The raw string needs its own delimiter because the text contains a closing parenthesis followed
// by a quote, in "Hit (%)", which would end a plain one. The limits are written out here as well
// as in kKnown and in the calls of ParseOptions, so a change to one has to be made in all three
// places.
std::string HelpText() {
    return R"help(ballisto-table - trajectory table of Ballisto 2 without the windows

Usage: ballisto-table --weight GRAINS --velocity M/S --bc COEFFICIENT [options]

Prints the text that the trajectory table's Copy puts on the clipboard:
the report, an empty line, the column line and one line per row (UTF-8,
CR LF line ends).

Required:
  --weight VALUE          bullet weight in grains, 5 to 600 (0.33 to 38.8 g)
  --velocity VALUE        muzzle velocity in m/s, 100 to 2000 (330 to 6560 ft/s)
  --bc VALUE              ballistic coefficient (G1; G7 with --model g7),
                          greater than 0; with g1 and g7 also in velocity
                          bands, COEFFICIENT@VELOCITY,... (m/s, ft/s with
                          --lang en; ";" between them allows "," decimals):
                          each holds from its velocity up to the next higher
                          one, the lowest also below; with custom the
                          sectional density (lb/in^2), from --weight and
                          --diameter when left out
Options:
  --sight-height VALUE    sight height over the bore, 0 to 100 cm
                          (0 to 40 inch with --lang en); default 0
  --zero VALUE            zeroing range in m, 10 to 2000 (3000 with g1, g7); default 100
  --start VALUE           first range in m, 0 to 300; default 0
  --end VALUE             last range in m, 10 to 1000 (3000 with g1, g7), above
                          --start; default 100
  --step VALUE            range step in m, 1 or more; default 1
  --range-unit m|yd       unit of --zero, --start, --end, --step and of the
                          range column (the limits are the same numbers)
  --weight-unit gr|g      unit of --weight; default gr
  --velocity-unit m/s|ft/s
                          unit of --velocity; default m/s
  --temperature VALUE     air temperature, -20 to 50 °C (-4 to 122 °F with --lang en)
  --humidity VALUE        relative humidity in %, 0 to below 100
  --altitude VALUE        height above sea level in m, 0 to 4000
                          (without these three the climate is standard:
                          59 °F, 0 ft, 78 %; a missing one keeps its standard value)
  --diameter VALUE        bullet diameter, above 0 to 100; gives the penetration column
  --diameter-unit mm|zoll unit of --diameter, inch as zoll; default mm
                          (zoll with --lang en)
  --model siacci|g1|g7|custom
                          siacci (default): the closed-form G1 table;
                          g1, g7: point-mass trajectory with that drag function;
                          custom: point mass with the curve of --drag-table
  --drag-table FILE       the bullet's own drag curve for --model custom: one
                          "Mach,Cd" point a line (comma, TAB or blanks between,
                          "." decimals; "#" lines, empty lines and a header line
                          skipped), at least 2 points, Mach increasing
  --pressure VALUE        station pressure in hPa, 500 to 1100 (g1 and g7 only;
                          without it the pressure follows from --altitude)
  --wind VALUE            wind speed in m/s (mph with --lang en), 0 to 50;
                          adds the wind drift column (cm, inch with --lang en,
                          positive to the right)
  --wind-from VALUE       clock direction the wind blows from, 1 to 12
                          (3 = from the right, 9 = from the left, 12 = head
                          wind); default 3
  --wind-zone UNTIL:SPEED:CLOCK
                          repeatable, in order of range, instead of --wind:
                          a wind (m/s, mph with --lang en; clock as --wind-from)
                          from the end of the zone before up to UNTIL, in the
                          range unit; the last zone holds beyond it too
                          (g1, g7, custom)
  --corrections moa|mil   adds elevation and windage corrections that bring
                          the impact onto the aim (true MOA or milliradians,
                          positive = up / right)
Long range (g1 and g7 only):
  --look-angle DEG        incline of the line of sight, -60 to 60, positive
                          uphill; ranges are slant ranges, zeroed on level ground
  --twist INCH            inches per turn, 4 to 40, negative for a left-hand
                          twist; with --length and --diameter adds the spin drift
  --length INCH           bullet length, above 0 to 4
  --latitude DEG          -90 to 90, with --azimuth: the Earth's rotation
  --azimuth DEG           direction of fire, 0 to 360 (0 north, 90 east)
  --powder-temperature VALUE  -30 to 60 °C (-22 to 140 °F with --lang en);
                          default the air temperature
  --velocity-temperature VALUE  powder temperature at which --velocity was
                          measured, same limits; default 15 °C (59 °F)
  --powder-sensitivity PERCENT  change of velocity per 15 °C, 0 to 10; default 0
Hit probability, truing and velocity strings:
  --target WxH            target width x height in cm (inch with --lang en),
                          centred on the aim (point-mass models); adds the column
                          "Treffer (%)" / "Hit (%)": the chance of a hit with
                          the table's corrections dialled
  --sd-velocity VALUE     standard deviation of the muzzle velocity, in the
                          unit of --velocity
  --sd-bc PERCENT         standard deviation of the coefficient, %
  --sd-wind VALUE         standard deviation of the crosswind, m/s (mph with
                          --lang en)
  --sd-range VALUE        standard deviation of the range estimate, in the
                          range unit
  --precision-moa VALUE   the rifle's and shooter's own spread per axis (one
                          standard deviation, true MOA); these five only with
                          --target, each absent one is 0
  --true-at RANGE:CORR    truing (point-mass models, with --corrections): the
                          elevation correction observed to hit at RANGE (in
                          the range unit)
  --true velocity|bc      what truing solves for (default velocity), within
                          30 % of the given value; the table uses the result
  --velocity-string FILE  measured velocities in the unit of --velocity
                          (several a line, separated by blanks, commas,
                          semicolons or TABs; "#" lines and a header
                          skipped): their mean is the velocity, their SD
                          the velocity SD
Output:
  --description TEXT      title of the report
  --lang de|en            German (metric) or English (imperial) output; default de
  --decimal-separator .|, default: the one of the system locale
  --format FORMAT         report (default), tsv (the row lines only, LF),
                          csv (header and rows, RFC 4180, "." decimals, CR LF),
                          json (the inputs and the unrounded results, LF),
                          pdf (the range card: inputs, table, picture and
                          dope card on A4 or Letter by the locale; needs --output)
  --output FILE           writes the output to FILE instead of stdout (an
                          existing file is replaced only when all is written)
  --help                  this text
  --version               the version and the licence

A missing or unknown option, or a value that is not a number or lies outside
its limits, gives one line on stderr and exit status 2.
)help";
}

} // namespace cli
