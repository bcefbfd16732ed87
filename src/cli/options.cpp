// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/options.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <map>
#include <optional>

#include "engine/dragfile.h"
#include "engine/estimate.h"
#include "engine/files.h"
#include "engine/fieldrules.h"
#include "engine/huntinglaw.h"
#include "engine/mainvalues.h"
#include "engine/numtext.h"
#include "engine/pointmasstext.h"
#include "engine/trajectory.h"
#include "engine/units.h"

namespace cli {

namespace {

using engine::kFeetPerMetre;
using engine::kGrainsPerGram;
using engine::StrictNumber;

std::string Num(double x) { return engine::ExactText(x); }

// A computed figure in a message: two significant digits below 1, whole
// numbers above (LC_NUMERIC is "C").
std::string Rounded(double x) {
    // A huge value printed with %.0f can have over 300 digits; snprintf then cuts it at 63
    // characters instead of writing past the array.
    char text[64];
    // 0.2635 becomes "0.26" and 12.6 becomes "13".
    std::snprintf(text, sizeof text, std::abs(x) < 1 ? "%.2g" : "%.0f", x);
    return text;
}

// The values as typed, read through the table's rows in the context of the
// language, units and model; the first fault sets error and stops the rest.
class Reader {
public:
    explicit Reader(std::map<std::string, std::string> values) : values_(std::move(values)) {}

    // Every name asked for must be a row of the table (Option throws).
    bool Has(const std::string& name) const { return values_.count(Option(name).name) != 0; }

    // Gives the raw text without the row's default, and works after a fault too. A left-out option
    // and one given as an empty text both come back empty; where the difference matters, ask Has.
    std::string Text(const std::string& name) const {
        auto it = values_.find(Option(name).name);
        return it == values_.end() ? std::string{} : it->second;
    }

    // The value, or the row's default; nothing for a left-out option without
    // one (an error if it is required) and after a fault.
    std::optional<double> Number(const std::string& name) {
        // The first fault wins: later calls return nothing and keep its message. Callers can
        // therefore read many options in a row and test error once, but must do so before
        // dereferencing a result.
        if (!error.empty()) return std::nullopt;
        const OptionRow& row = Option(name);
        // The limits depend on the context at the moment of the call, so the units and the model
        // must be set before a figure that uses them is read. The result stays in the unit typed;
        // converting it is the caller's work.
        const std::string limits = LimitsText(row, context);
        auto it = values_.find(name);
        if (it == values_.end()) {
            // A default is returned without a check against the limits. A left-out row with
            // neither a default nor the Required group gives nothing and no error, so for such a
            // row an empty result does not mean a fault.
            if (row.defaultValue) return StrictNumber(row.defaultValue);
            if (row.group == Group::Required) error = "--" + name + " is required (" + limits + ")";
            return std::nullopt;
        }
        const std::optional<double> x = StrictNumber(it->second);
        if (!x) {
            error = "--" + name + ": '" + it->second + "' is not a number (" + limits + ")";
            return std::nullopt;
        }
        if (!Inside(row, context, *x)) {
            error = "--" + name + ": " + it->second + " is outside the limits (" + limits + ")";
            return std::nullopt;
        }
        return x;
    }

    // The choice, or the fallback (the row's default unless given).
    std::optional<std::string> Choice(const std::string& name, std::optional<std::string> fallback = {}) {
        if (!error.empty()) return std::nullopt;
        const OptionRow& row = Option(name);
        auto it = values_.find(name);
        // The fallback is taken as it is, not compared with the choices. With neither fallback nor
        // default the result is an empty string, so an empty optional here means a fault.
        if (it == values_.end()) return fallback ? *fallback : std::string(row.defaultValue ? row.defaultValue : "");
        for (const char* a : row.choices) {
            // Null entries in choices are skipped, here and in the list for the message.
            if (a && it->second == a) return it->second;
        }
        std::string list;
        for (const char* a : row.choices) {
            if (a) list += (list.empty() ? "" : ", ") + ("'" + std::string(a) + "'");
        }
        error = "--" + name + ": '" + it->second + "' is not one of " + list;
        return std::nullopt;
    }

    // "--look-angle: only with --model g1, g7 or custom (-60 to 60 degrees)"
    void RefuseForModel(const OptionRow& row) {
        // Both sides are bit masks: an option whose models share no bit with the chosen one is
        // refused. A left-out option passes, and an earlier error is kept.
        if (error.empty() && Has(row.name) && !(row.models & context.model)) {
            error = "--" + std::string(row.name) + ": only with --model " + ModelNames(row.models) + " (" +
                    Hint(row, context.model) + ")";
        }
    }

    // "--length is required with --twist (above 0 to 4 inch)"
    void Needs(const std::string& given, const std::string& missing) {
        // The rule works in one direction; options that need one another take two calls with the
        // names swapped.
        if (error.empty() && Has(given) && !Has(missing)) {
            error = "--" + missing + " is required with --" + given + " (" + Hint(Option(missing), context.model) + ")";
        }
    }

    // Filled in by ParseOptions while it reads, and consulted by Number, RefuseForModel and Needs
    // at each call.
    Context context;
    std::string error;

private:
    std::map<std::string, std::string> values_;
};

// The file's figures; a fault sets the reader's error, naming file and line.
engine::VelocityStats ReadVelocityString(Reader& r, const std::string& path) {
    // Conflicts with other options are settled before the file is opened. Every fault returns
    // empty statistics, and the caller goes by their count to see whether a string was read.
    if (!r.error.empty()) return {};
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

// The file's figures count as being in the unit of --velocity, so the mean must pass the same
// limits as a typed velocity and is returned unconverted.
std::optional<double> VelocityFromString(Reader& r, const engine::VelocityStats& string) {
    if (!r.error.empty()) return std::nullopt;
    const OptionRow& velocity = Option("velocity");
    if (!Inside(velocity, r.context, string.mean)) {
        r.error = "--velocity-string: the mean " + Num(string.mean) + " " + UnitIn(velocity, r.context) +
                  " is outside the limits of --velocity (" + LimitsText(velocity, r.context) + ")";
        return std::nullopt;
    }
    return string.mean;
}

// What ReadSpread passes back, already converted for the engine. The target's size and the truing
// figures mean something only when hasTarget or hasTruing is set; on a fault the struct may be
// half filled, and the reader's error tells.
struct Spread {
    engine::Uncertainties u;
    bool hasTarget = false;
    engine::HitTarget target;
    bool hasTruing = false;
    engine::TrueFor trueFor = engine::TrueFor::Velocity;
    double trueAtRangeM = 0;
    double trueAtCorrection = 0;
};

// Velocities in the unit of --velocity, ranges in the range unit.
Spread ReadSpread(Reader& r, bool hasCorrections) {
    Spread sp;
    if (!r.error.empty()) return sp;
    const Context& c = r.context;
    // Checked ahead of the other rules here, so that a model without these options is named as the
    // reason, rather than a missing --target or --corrections.
    for (const char* name : {"target", "true-at", "true"}) {
        const OptionRow& row = Option(name);
        if (r.Has(name) && !(row.models & c.model)) {
            r.error = std::string("--") + name + ": only with a point-mass model (--model " +
                      ModelNames(row.models) + ")";
            return sp;
        }
    }
    sp.hasTarget = r.Has("target");
    for (const char* name : {"sd-velocity", "sd-bc", "sd-wind", "sd-range", "precision-moa"}) {
        // These figures feed the hit column, so without a target they are refused instead of being
        // silently ignored.
        if (r.Has(name) && !sp.hasTarget) {
            r.error = std::string("--") + name + ": only with --target (the hit column it is for)";
            return sp;
        }
    }
    const auto sdVelocity = r.Number("sd-velocity");
    const auto sdBc = r.Number("sd-bc");
    const auto sdWind = r.Number("sd-wind");
    const auto sdRange = r.Number("sd-range");
    const auto precision = r.Number("precision-moa");
    // The five values are dereferenced below after a test of error alone. Their rows must
    // therefore keep a default: left out without one, a value would be empty with no error set.
    if (!r.error.empty()) return sp;
    // An SD of 5 m/s becomes about 16.4 ft/s, a crosswind SD of 10 mph about 4.47 m/s.
    sp.u.velocityFps = c.feetPerSecond ? *sdVelocity : *sdVelocity * kFeetPerMetre;
    sp.u.coefficientPercent = *sdBc;
    sp.u.crosswindMs = c.english ? *sdWind * engine::kMetresPerSecondPerMph : *sdWind;
    sp.u.rangeM = c.yards ? *sdRange * engine::kMetresPerYard : *sdRange;
    sp.u.precisionMoa = *precision;
    if (sp.hasTarget) {
        const OptionRow& row = Option("target");
        const std::string text = r.Text("target");
        std::string lower = text;
        // Lower case lets a capital X separate width and height as well. The cast to unsigned char
        // is needed because tolower is undefined for negative char values; the message still
        // quotes the text as typed.
        for (char& ch : lower) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        const auto size = PairIn(row, c, lower);
        if (!size) {
            r.error = "--target: '" + text + "' is not WIDTHxHEIGHT with each from " + LimitsText(row, c);
            return sp;
        }
        // A width of 30 cm is stored as about 11.81 inch.
        sp.target.widthInch = c.english ? size->first : size->first / engine::kCmPerInch;
        sp.target.heightInch = c.english ? size->second : size->second / engine::kCmPerInch;
    }
    const auto trueFor = r.Choice("true");
    if (!trueFor) return sp;
    // Has tells a typed --true from the row's default, which must not trigger this rule.
    if (r.Has("true") && !r.Has("true-at")) {
        r.error = "--true: only with --true-at RANGE:CORRECTION";
        return sp;
    }
    sp.trueFor = *trueFor == "bc" ? engine::TrueFor::Coefficient : engine::TrueFor::Velocity;
    // An '@' in the text marks coefficients at velocities, even where the list has a single entry.
    if (sp.trueFor == engine::TrueFor::Coefficient && r.Text("bc").find('@') != std::string::npos) {
        r.error = "--true bc: not with coefficients in velocity bands (true the velocity instead)";
        return sp;
    }
    if (r.Has("true-at")) {
        if (!hasCorrections) {
            r.error = "--true-at: needs --corrections moa|mil, the unit of its correction";
            return sp;
        }
        const OptionRow& row = Option("true-at");
        const std::string text = r.Text("true-at");
        const auto at = PairIn(row, c, text);
        if (!at) {
            r.error = "--true-at: '" + text + "' is not RANGE:CORRECTION with a range from " + LimitsText(row, c) +
                      " and a correction from " + LimitText(row.last, "");
            return sp;
        }
        sp.hasTruing = true;
        // The range is converted, 500 yd to 457.2 m; the correction stays in the unit of
        // --corrections, which is why that option is demanded above.
        sp.trueAtRangeM = c.yards ? at->first * engine::kMetresPerYard : at->first;
        sp.trueAtCorrection = at->second;
    }
    return sp;
}

// The rifle as it was zeroed, in the engine's units: temperatures converted
// as the day's (so that the same number is the same air), the offset in cm
// or inch by the language.
engine::ZeroingInputs ReadAsZeroed(Reader& r) {
    engine::ZeroingInputs z;
    if (!r.error.empty()) return z;
    const Context& c = r.context;
    const bool en = c.english;
    const auto temperature = r.Number("zero-temperature");
    const auto pressure = r.Number("zero-pressure");
    const auto humidity = r.Number("zero-humidity");
    const auto altitude = r.Number("zero-altitude");
    const auto powder = r.Number("zero-powder-temperature");
    const auto cant = r.Number("cant");
    const auto jump = r.Choice("aerodynamic-jump");
    if (!r.error.empty()) return z;
    if (r.Has("zero-offset")) {
        const OptionRow& row = Option("zero-offset");
        const std::string text = r.Text("zero-offset");
        // UP alone: the group sat straight above (or below) the aim.
        const auto at = PairIn(row, c, text, 0.0);
        // The last argument of PairIn stands in for a missing RIGHT: with centimetres, "2.54"
        // gives 1 inch up and 0 to the right.
        if (!at) {
            r.error = "--zero-offset: '" + text + "' is not UP[:RIGHT] with each from " + LimitsText(row, c);
            return z;
        }
        z.offsetUpInch = en ? at->first : at->first / engine::kCmPerInch;
        z.offsetRightInch = en ? at->second : at->second / engine::kCmPerInch;
    }
    // A left-out condition keeps the value ZeroingInputs starts with, not the row's default, hence
    // a Has test for each. Pressure is taken in hPa and altitude in metres whatever the language.
    // Cant and jump below are set in any case, so their rows must keep a default.
    if (r.Has("zero-temperature")) z.temperatureF = engine::TemperatureFFromEntry(*temperature, en);
    if (r.Has("zero-pressure")) z.pressureHpa = *pressure;
    if (r.Has("zero-humidity")) z.humidityPercent = *humidity;
    if (r.Has("zero-altitude")) z.elevationFt = *altitude * kFeetPerMetre;
    if (r.Has("zero-powder-temperature")) z.powderTemperatureF = en ? *powder : engine::FahrenheitFromCelsius(*powder);
    z.cantDeg = *cant;
    z.aerodynamicJump = *jump == "on";
    // The jump comes from the stability factor, which needs the twist (and
    // the twist its length and diameter).
    if (z.aerodynamicJump && !r.Has("twist") && (Option("aerodynamic-jump").models & c.model))
        r.error = "--twist is required with --aerodynamic-jump on (" + Hint(Option("twist"), c.model) + ")";
    return z;
}

// --point-blank, --min-energy, --hunting and --target-speed in the engine's
// units; the rules between them and the other options.
engine::ShotHunting ReadHunting(Reader& r) {
    engine::ShotHunting h;
    const bool en = r.context.english;
    const auto zone = r.Number("point-blank");
    const auto energy = r.Number("min-energy");
    const auto law = r.Choice("hunting");
    const auto speed = r.Number("target-speed");
    // Past this point the values can still be empty, since a left-out option may have no default;
    // each is tested before its conversion.
    if (!r.error.empty()) return h;
    if (r.Has("point-blank") && r.Has("zero")) {
        r.error = "--point-blank: not with --zero (the point-blank search finds the zero)";
        return h;
    }
    if (r.Has("point-blank") && r.Has("true-at")) {
        r.error = "--point-blank: not with --true-at (truing needs a zero of its own)";
        return h;
    }
    // A zone of 10 cm becomes about 3.94 inch.
    if (zone) h.pointBlankZoneInch = en ? *zone : *zone / engine::kCmPerInch;
    if (energy) h.minEnergyFtLb = en ? *energy : engine::EnergyFtLb(*energy);
    // Only a typed "de" selects the German law; otherwise h.law stays as ShotHunting starts it.
    if (r.Has("hunting") && law && *law == "de") h.law = engine::HuntingLaw::Germany;
    if (speed) h.targetSpeedMs = en ? *speed * engine::kMetresPerSecondPerMph : *speed;
    return h;
}

} // namespace

// Reads in the order the options depend on one another: units and model, then figures, then the
// rules between options. Faults collect in the reader, where the first one stays, and are turned
// into a failed result in one place. Only after that are the Options filled and the units
// converted, so a failed result carries the message but no half-read settings.
ParseResult ParseOptions(const std::vector<std::string>& args, char defaultSeparator) {
    ParseResult result;
    Arguments split = SplitArguments(OptionTable(), args, false);
    // Help and version leave before any reading, otherwise "--help" alone would be answered with a
    // complaint about a required option.
    if (!split.ok || split.help || split.version) {
        result.ok = split.ok;
        result.error = split.error;
        result.options.help = split.help;
        result.options.version = split.version;
        return result;
    }
    std::map<std::string, std::string> values = std::move(split.values);
    // Zones are kept apart from the other values because the option may be repeated, while the map
    // holds one text per name.
    const std::vector<std::string> zoneTexts = std::move(split.zoneTexts);

    Reader r(std::move(values));
    Context& c = r.context;
    const auto lang = r.Choice("lang");
    const bool english = lang && *lang == "en";
    // The units of the inputs; the limits stay the same weights and speeds.
    const auto rangeUnit = r.Choice("range-unit");
    const auto velocityUnit = r.Choice("velocity-unit");
    const auto weightUnit = r.Choice("weight-unit");
    const bool yards = rangeUnit && *rangeUnit == "yd";
    const bool feetPerSecond = velocityUnit && *velocityUnit == "ft/s";
    const bool grams = weightUnit && *weightUnit == "g";
    // These must stand before the first Number call, because limits and messages follow them.
    c.english = english;
    c.yards = yards;
    c.feetPerSecond = feetPerSecond;
    c.grams = grams;
    // The model's limits hold before the model is checked (an unknown one as siacci).
    c.model = ModelBit(r.Text("model"));
    const bool customModel = c.model == kCustom;
    const auto weight = r.Number("weight");
    engine::VelocityStats string;
    if (r.Has("velocity-string")) string = ReadVelocityString(r, r.Text("velocity-string"));
    // After a fault in the file the count is zero and Number is called, but it returns nothing and
    // keeps the file's message rather than asking for --velocity.
    const auto velocity = string.count ? VelocityFromString(r, string) : r.Number("velocity");
    // A list of coefficients at velocities, a plain coefficient, or for a
    // curve of the bullet's own nothing: the sectional density follows from
    // --weight and --diameter.
    std::vector<engine::CoefficientBand> bands;
    std::optional<double> bc;
    if (r.Text("bc").find('@') != std::string::npos) {
        if (r.error.empty()) bands = engine::ParseCoefficientBands(r.Text("bc"), english, r.error);
        // Each coefficient within the limits of a plain one.
        for (const engine::CoefficientBand& band : bands) {
            // Testing error first stops at the first coefficient outside the limits, so the
            // message is written once.
            if (r.error.empty() && !Inside(Option("bc"), c, band.coefficient)) {
                r.error = "--bc: " + r.Text("bc") + (bands.size() == 1 ? " is" : " has a coefficient") +
                          " outside the limits (" + LimitsText(Option("bc"), c) + ")";
            }
        }
        // A single entry is the same as a plain coefficient: "0.25@800" leaves bc at 0.25 and no
        // bands.
        if (r.error.empty() && bands.size() == 1) {
            bc = bands.front().coefficient;
            bands.clear();
        }
        // A placeholder, so that bc holds a value when it is dereferenced; the state gets the
        // band's coefficient once the muzzle velocity is known.
        if (r.error.empty() && !bands.empty()) bc = 0; // the band at the muzzle, below
    } else if (customModel && !r.Has("bc")) {
        if (r.error.empty() && !r.Has("diameter"))
            r.error = "--model custom needs --bc (the sectional density, lb/in^2) or --diameter to compute it";
        // Also a placeholder, replaced by the sectional density when the state is filled.
        bc = 0;
    } else {
        bc = r.Number("bc");
    }
    const auto sight = r.Number("sight-height");
    const auto zero = r.Number("zero");
    const auto start = r.Number("start");
    const auto end = r.Number("end");
    // Written as a negation, so an end equal to the start is refused as well.
    if (r.error.empty() && end && start && !(*end > *start)) {
        r.error = "--end: must be above --start (" + Num(*start) + " " + UnitIn(Option("end"), c) + "); limits " +
                  LimitsText(Option("end"), c);
    }
    const auto step = r.Number("step");
    // The tables count their ranges in feet; a step beyond the doubles there
    // would give rows of NaN.
    if (r.error.empty() && step && !std::isfinite(*step * kFeetPerMetre)) {
        r.error = "--step: " + r.Text("step") + " is too large (" + LimitsText(Option("step"), c) +
                  ", its feet a finite number)";
    }
    const auto temperature = r.Number("temperature");
    const auto humidity = r.Number("humidity");
    const auto altitude = r.Number("altitude");
    auto unit = r.Choice("diameter-unit", english ? "zoll" : "mm");
    // Both spellings are folded into "zoll", which is what the comparisons below look for.
    if (unit && *unit == "inch") unit = "zoll";
    // Must come before --diameter is read, since its limits are those of the unit: the same number
    // can be right in mm and wrong in inches.
    c.inchDiameter = unit && *unit == "zoll";
    const auto diameter = r.Number("diameter");
    // Without --bc the custom model's sectional density comes from weight and
    // diameter, and must lie within the limits of a typed one.
    std::optional<double> density;
    if (r.error.empty() && customModel && !r.Has("bc") && weight && diameter) {
        // Grains and inches go in: 175 grains at 0.308 inch give about 0.264 lb/in^2, which a
        // message would show as 0.26.
        density = engine::SectionalDensity(grams ? *weight * kGrainsPerGram : *weight,
                                           c.inchDiameter ? *diameter : *diameter / engine::kMmPerInch);
        if (!Inside(Option("bc"), c, *density)) {
            r.error = "--diameter: the sectional density " + Rounded(*density) +
                      " lb/in^2 of --weight and --diameter is outside the limits of --bc (" +
                      LimitsText(Option("bc"), c) + ")";
        }
    }
    // The caller's separator is the fallback, so without the option it is used without a check
    // against the choices.
    const auto separator = r.Choice("decimal-separator", std::string(1, defaultSeparator));
    const auto format = r.Choice("format");
    // Text alone cannot tell an empty file name from a left-out option, hence Has.
    if (r.error.empty() && r.Has("output") && r.Text("output").empty()) r.error = "--output: needs a file name";
    if (r.error.empty() && format && *format == "pdf" && !r.Has("output"))
        r.error = "--format pdf: needs --output FILE (the pages are not written to the terminal)";
    // Only here is the model's name checked against the choices; until now its bit was enough for
    // the limits.
    const auto model = r.Choice("model");
    constexpr unsigned kBandModels = kG1 | kG7;
    // Looks at the text, not at bands, which is empty again after a single entry such as
    // "0.25@800".
    if (r.error.empty() && model && r.Text("bc").find('@') != std::string::npos && !(ModelBit(*model) & kBandModels))
        r.error = "--bc: a list of coefficients at velocities only with --model " + ModelNames(kBandModels);
    const auto pressure = r.Number("pressure");
    if (r.error.empty() && r.Has("pressure") && !(Option("pressure").models & c.model)) {
        r.RefuseForModel(Option("pressure"));
        // The condition above is the one RefuseForModel tests, so error has just been set and the
        // hint can be appended. This has to run before the general sweeps, which would give the
        // message without the hint.
        r.error += "; the siacci table's climate is --temperature, --humidity and --altitude";
    }
    const auto wind = r.Number("wind");
    const auto windFrom = r.Number("wind-from");
    const auto corrections = r.Choice("corrections");

    // The long-range effects of the point-mass models.
    const auto look = r.Number("look-angle");
    const auto twist = r.Number("twist");
    const auto length = r.Number("length");
    const auto latitude = r.Number("latitude");
    const auto azimuth = r.Number("azimuth");
    const auto powderTemperature = r.Number("powder-temperature");
    const auto velocityTemperature = r.Number("velocity-temperature");
    const auto sensitivity = r.Number("powder-sensitivity");
    for (const OptionRow& row : OptionTable()) {
        // Runs before the Needs calls, so that --twist with a model that does not take it is
        // refused outright instead of first asking for --length.
        if (row.group == Group::LongRange) r.RefuseForModel(row);
    }
    // Spin drift needs twist, length and diameter; the rotation latitude and azimuth.
    r.Needs("twist", "length");
    r.Needs("twist", "diameter");
    // There is no such rule for --diameter, which has uses without a twist: the sectional density
    // and the penetration.
    r.Needs("length", "twist");
    r.Needs("latitude", "azimuth");
    r.Needs("azimuth", "latitude");
    std::vector<engine::WindZone> zones;
    for (const std::string& text : zoneTexts) {
        if (!r.error.empty()) break;
        if (!(Option("wind-zone").models & c.model)) {
            r.error = "--wind-zone: only with --model " + ModelNames(Option("wind-zone").models);
        } else if (r.Has("wind") || r.Has("wind-from")) {
            r.error = std::string("--wind-zone: not together with --") + (r.Has("wind") ? "wind" : "wind-from") +
                      " (each zone has its speed and clock; a plain --wind is one zone over the whole range)";
        } else if (const auto zone = engine::ParseWindZone(text, english, yards, zones, r.error)) {
            zones.push_back(*zone);
        }
    }
    if (r.error.empty() && r.Has("drag-table") && !(Option("drag-table").models & c.model))
        r.error = "--drag-table: only with --model " + ModelNames(Option("drag-table").models);
    if (r.error.empty() && customModel && !r.Has("drag-table"))
        r.error = "--model custom needs --drag-table FILE (Mach,Cd lines)";
    engine::DragFile curve;
    // The file is opened only when no rule so far has failed; for the other models the curve stays
    // without points.
    if (r.error.empty() && customModel) {
        curve = engine::ReadDragFile(r.Text("drag-table"));
        if (!curve.ok) r.error = "--drag-table: " + curve.error;
    }
    const Spread spread = ReadSpread(r, corrections && *corrections != "none");
    const engine::ZeroingInputs asZeroed = ReadAsZeroed(r);
    const engine::ShotHunting hunting = ReadHunting(r);
    // Whatever a model does not take and no rule above has named.
    for (const OptionRow& row : OptionTable()) r.RefuseForModel(row);
    // Below this point the optionals are dereferenced without a further look at error. Options
    // that may be left out without a default still need their Has test, or value_or as for the
    // diameter.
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
    // Despite the names, start and step are kept as typed, in metres when the range unit is not
    // yards; the state gets the converted ones.
    o.rangeStartYd = *start;
    o.rangeStepYd = *step;
    o.rangeUnitGiven = r.Has("range-unit");
    o.lookAngleGiven = r.Has("look-angle");
    o.twistGiven = r.Has("twist");
    // Latitude alone is enough to test, because the Needs rules let it through only together with
    // the azimuth.
    o.rotationGiven = r.Has("latitude");
    o.powderGiven = r.Has("powder-temperature") || r.Has("velocity-temperature") || r.Has("powder-sensitivity");
    engine::LongRangeInputs& lr = o.longRange;
    lr.lookAngleDeg = *look;
    // The Needs rules guarantee length and diameter once a twist is given, so both can be
    // dereferenced.
    if (o.twistGiven) {
        lr.twistInchPerTurn = *twist;
        lr.bulletLengthInch = *length;
        lr.bulletDiameterInch = *unit == "mm" ? *diameter / engine::kMmPerInch : *diameter;
    }
    if (o.rotationGiven) {
        lr.latitudeDeg = *latitude;
        lr.azimuthDeg = *azimuth;
    }
    if (o.powderGiven) {
        // The powder's temperatures converted exactly, so that a powder at the
        // measuring temperature (also by default) changes nothing.
        auto fahrenheit = [english](double t) { return english ? t : engine::FahrenheitFromCelsius(t); };
        const double standard = english ? 59 : 15;
        const double air = r.Has("temperature") ? *temperature : standard;
        // A left-out powder temperature follows the day's air. With --powder-sensitivity and
        // --temperature -5 in Celsius, the powder is at 23 °F and the velocity was measured at 59
        // °F.
        lr.powderTemperatureF = fahrenheit(r.Has("powder-temperature") ? *powderTemperature : air);
        lr.velocityTemperatureF = fahrenheit(r.Has("velocity-temperature") ? *velocityTemperature : standard);
        lr.powderSensitivityPercent = *sensitivity;
    }
    if (r.Has("pressure")) o.pressureHpa = *pressure;
    o.hasWind = r.Has("wind") || !zones.empty();
    o.windZones = zones;
    o.bands = bands;
    o.dragCurve = curve.points;
    o.dragName = curve.name;
    o.wind.speedMs = english ? *wind * engine::kMetresPerSecondPerMph : *wind;
    o.wind.fromClock = *windFrom;
    o.corrections = *corrections == "moa" ? engine::CorrectionUnit::Moa
                  : *corrections == "mil" ? engine::CorrectionUnit::Mil : engine::CorrectionUnit::None;

    o.hasTarget = spread.hasTarget;
    o.target = spread.target;
    o.spread = spread.u;
    // Replaces the SD from ReadSpread. No typed value is lost, since --sd-velocity is refused
    // beside a velocity string.
    if (string.count) o.spread.velocityFps = feetPerSecond ? string.sd : string.sd * kFeetPerMetre;
    o.feetPerSecond = feetPerSecond;
    o.hasTruing = spread.hasTruing;
    o.trueFor = spread.trueFor;
    o.trueAtRangeM = spread.trueAtRangeM;
    o.trueAtCorrection = spread.trueAtCorrection;
    o.string = string;
    o.stringFile = r.Text("velocity-string");
    o.hunting = hunting;

    o.asZeroed = asZeroed;

    engine::State& s = o.state;
    s.IsEnglish = english;
    s.IsEnglishSet = true;
    engine::SetOutputFactors(s, english);
    s.DecimalSeparator = (*separator)[0];

    s.MassUnit = "grains";
    s.VelocityUnit = "m/s";
    s.FactorMode = "MIP";
    s.FactorDivisor = 1;
    const double grains = grams ? *weight * kGrainsPerGram : *weight;
    s.MassInUnit = grains;
    s.MainWeightGrains = grains;
    s.BulletWeightGrains = grains;
    // Grams are stored as typed, not converted to grains and back, which could change the last
    // digits; 10 g is about 154.3 grains.
    s.MainWeightGrams = grams ? *weight : *weight / kGrainsPerGram;
    s.MuzzleVelocityMs = feetPerSecond ? *velocity / kFeetPerMetre : *velocity;
    // For 800 m/s this gives 2624.8, while MuzzleVelocityFps below gets about 2624.67, so the two
    // fields are not interchangeable.
    s.MainVelocityFps = s.MuzzleVelocityMs * 3.281; // the main window's own constant
    s.MuzzleVelocityFps = feetPerSecond ? *velocity : *velocity * kFeetPerMetre;
    s.DiameterUnit = *unit;
    // As the main window's diameter field takes it: DiameterMm, and the
    // MuzzleEnergyJ through which a diameter gives the penetration.
    engine::StoreDiameter(s, diameter.value_or(0), false);

    s.BallisticCoefficient = *bc;
    // Needs MuzzleVelocityFps from above, and replaces the placeholder 0.
    if (!bands.empty()) s.BallisticCoefficient = engine::BandCoefficient(bands, s.MuzzleVelocityFps);
    if (customModel && !r.Has("bc")) {
        // The density is set here: without --bc the custom model must have a diameter, and the
        // weight was read without a fault.
        s.BallisticCoefficient = *density;
        o.sectionalDensityFromDiameter = true;
    }
    s.SightHeightInch = english ? *sight : *sight / engine::kCmPerInch;
    // Yards become metres here; the rows are written in yards again.
    auto metres = [yards](double x) { return yards ? x * engine::kMetresPerYard : x; };
    // A zero at 100 yd is stored as 91.44 m.
    s.ZeroRangeM = metres(*zero);
    s.RangeStartM = metres(*start);
    s.RangeEndM = metres(*end);
    s.RangeStepM = metres(*step);
    s.BulletDescription = r.Text("description");

    // Exactly standard unless asked otherwise: 15 °C would give 58.986 °F,
    // which the drag model does not treat as standard.
    s.TemperatureF = 59;
    s.ElevationFt = 0;
    s.HumidityPercent = 78;
    // The table's limits are the parameters field's, so its rule converts as typed.
    if (r.Has("temperature")) s.TemperatureF = engine::TemperatureFFromEntry(*temperature, english);
    if (r.Has("humidity")) s.HumidityPercent = *humidity;
    if (r.Has("altitude")) s.ElevationFt = *altitude * kFeetPerMetre;

    // Set last; the return for a fault leaves ok as ParseResult starts it.
    result.ok = true;
    return result;
}

} // namespace cli
