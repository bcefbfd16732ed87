// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/optiontable.h"

#include <array>
#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>

#include "engine/fieldrules.h"
#include "engine/numtext.h"
#include "engine/pointmasstext.h"
#include "engine/trajectory.h"

namespace cli {

namespace {

// Holds one table of command-line options and derives from it the parsing, the limit checks, the
// hints in error messages and the help text, so that the numbers a user reads are the numbers that
// are checked. SplitArguments turns the argument list into raw texts by option name; Inside and
// PairIn judge numbers in the units a Context selects; Expand fills the placeholders of hints and
// help from the same row. Rows of one group must stay together, since HelpText prints a title at
// each change of group. Within a row the first limits entry that covers a model wins.
constexpr std::array kRows = {
    // Required
    OptionRow{.name = "weight", .kind = Kind::Number, .group = Group::Required, .arg = "VALUE",
              .units = {"grains", "g"}, .unitBy = UnitBy::WeightUnit,
              .limits = {For(kAnyModel, Between(5, 600), Between(0.33, 38.8))},
              .help = "bullet weight in {unit}, {numbers} ({second})"},
    OptionRow{.name = "velocity", .kind = Kind::Number, .group = Group::Required, .arg = "VALUE",
              .units = {"m/s", "ft/s"}, .unitBy = UnitBy::VelocityUnit,
              .limits = {For(kAnyModel, Between(100, 2000), Between(330, 6560))},
              .help = "muzzle velocity in {unit}, {numbers} ({second})"},
    // The limits of the wind window's coefficient fields: beyond them the
    // tables go on with heights that rise again or times of nothing.
    OptionRow{.name = "bc", .kind = Kind::Number, .group = Group::Required, .arg = "VALUE",
              .limits = {For(kSiacci | kG1 | kG7, Between(0.01, 2)),
                         For(kCustom, Between(0.01, 2), {}, "lb/in^2")},
              .hint = "{limits}, or COEFFICIENT@VELOCITY,... with --model g1 or g7",
              .help = "ballistic coefficient (G1; G7 with --model g7),\n"
                      "{numbers}; with g1 and g7 also in velocity\n"
                      "bands, COEFFICIENT@VELOCITY,... (m/s, ft/s with\n"
                      "--lang en; \";\" between them allows \",\" decimals):\n"
                      "each holds from its velocity up to the next higher\n"
                      "one, the lowest also below; with custom the\n"
                      "sectional density (lb/in^2), from --weight and\n"
                      "--diameter when left out"},
    // Options
    OptionRow{.name = "sight-height", .kind = Kind::Number, .group = Group::Options, .arg = "VALUE",
              .units = {"cm", "inch"}, .unitBy = UnitBy::Lang,
              // No sight stands higher over the bore than a metre (40 inch).
              .limits = {For(kAnyModel, Between(0, engine::kMaxSightHeightCm),
                             Between(0, engine::kMaxSightHeightInch))},
              .defaultValue = "0", .hint = "{limits}, {second} with --lang en",
              .help = "sight height over the bore, {limits}\n"
                      "({second} with --lang en); default {default}"},
    OptionRow{.name = "zero", .kind = Kind::Number, .group = Group::Options, .arg = "VALUE",
              .units = {"m", "yd"}, .unitBy = UnitBy::RangeUnit,
              .limits = {For(kSiacci, Between(10, 2000)), For(kPointMass, Between(10, 3000))},
              .defaultValue = "100",
              .help = "zeroing range in m, {numbers}\n"
                      "({far}); default {default}"},
    OptionRow{.name = "start", .kind = Kind::Number, .group = Group::Options, .arg = "VALUE",
              .units = {"m", "yd"}, .unitBy = UnitBy::RangeUnit, .limits = {For(kAnyModel, Between(0, 300))},
              .defaultValue = "0", .help = "first range in m, {numbers}; default {default}"},
    OptionRow{.name = "end", .kind = Kind::Number, .group = Group::Options, .arg = "VALUE",
              .units = {"m", "yd"}, .unitBy = UnitBy::RangeUnit,
              .limits = {For(kSiacci, Between(10, 1000)), For(kPointMass, Between(10, 3000))},
              .defaultValue = "100", .hint = "{limits}, above --start",
              .help = "last range in m above --start, {numbers}\n"
                      "({far}); default {default}"},
    OptionRow{.name = "step", .kind = Kind::Number, .group = Group::Options, .arg = "VALUE",
              .units = {"m", "yd"}, .unitBy = UnitBy::RangeUnit, .limits = {For(kAnyModel, AtLeast(1))},
              .defaultValue = "1", .help = "range step in m, {numbers}; default {default}"},
    OptionRow{.name = "range-unit", .kind = Kind::Choice, .group = Group::Options, .arg = "m|yd",
              .choices = {"m", "yd"}, .defaultValue = "m",
              .help = "unit of --zero, --start, --end, --step and of the\n"
                      "range column (the limits are the same numbers)"},
    OptionRow{.name = "weight-unit", .kind = Kind::Choice, .group = Group::Options, .arg = "gr|g",
              .choices = {"gr", "g"}, .defaultValue = "gr", .help = "unit of --weight; default {default}"},
    OptionRow{.name = "velocity-unit", .kind = Kind::Choice, .group = Group::Options, .arg = "m/s|ft/s",
              .choices = {"m/s", "ft/s"}, .defaultValue = "m/s", .help = "unit of --velocity; default {default}"},
    OptionRow{.name = "temperature", .kind = Kind::Number, .group = Group::Options, .arg = "VALUE",
              .units = {"°C", "°F"}, .unitBy = UnitBy::Lang,
              .limits = {For(kAnyModel, Between(-20, 50), Between(-4, 122))},
              .hint = "{limits}, {second} with --lang en",
              .help = "air temperature, {limits}\n"
                      "({second} with --lang en)"},
    OptionRow{.name = "humidity", .kind = Kind::Number, .group = Group::Options, .arg = "VALUE",
              .units = {"%", "%"}, .limits = {For(kAnyModel, UpToBelow(0, engine::kHumidityBelowPercent))},
              .help = "relative humidity in %, {numbers}"},
    OptionRow{.name = "altitude", .kind = Kind::Number, .group = Group::Options, .arg = "VALUE",
              .units = {"m", "m"}, .limits = {For(kAnyModel, Between(0, 4000))},
              .help = "height above sea level in m, {numbers}\n"
                      "(without these three the climate is standard:\n"
                      "59 °F, 0 ft, 78 %; a missing one keeps its standard value)"},
    // Bounded so that the single-precision diameter can never overflow.
    OptionRow{.name = "diameter", .kind = Kind::Number, .group = Group::Options, .arg = "VALUE",
              .units = {"mm", "inch"}, .unitBy = UnitBy::DiameterUnit,
              .limits = {For(kAnyModel, AboveUpTo(0, 100))}, .hint = "{numbers}",
              .help = "bullet diameter, {numbers}; gives the penetration column"},
    OptionRow{.name = "diameter-unit", .kind = Kind::Choice, .group = Group::Options, .arg = "mm|zoll",
              .choices = {"mm", "zoll", "inch"},
              .help = "unit of --diameter, inch as zoll; default mm\n"
                      "(zoll with --lang en)"},
    OptionRow{.name = "model", .kind = Kind::Choice, .group = Group::Options, .arg = "siacci|g1|g7|custom",
              .choices = {"siacci", "g1", "g7", "custom"}, .defaultValue = "siacci",
              .help = "siacci (default): the closed-form G1 table;\n"
                      "g1, g7: point-mass trajectory with that drag function;\n"
                      "custom: point mass with the curve of --drag-table"},
    OptionRow{.name = "drag-table", .kind = Kind::File, .group = Group::Options, .arg = "FILE",
              .models = kCustom, .hint = "a file of Mach,Cd lines, with --model custom",
              .help = "the bullet's own drag curve for --model custom: one\n"
                      "\"Mach,Cd\" point a line (comma, TAB or blanks between,\n"
                      "\".\" decimals; \"#\" lines, empty lines and a header line\n"
                      "skipped), at least 2 points, Mach increasing"},
    OptionRow{.name = "pressure", .kind = Kind::Number, .group = Group::Options, .arg = "VALUE",
              .units = {"hPa", "hPa"}, .limits = {For(kAnyModel, Between(500, 1100))}, .models = kPointMass,
              .help = "station pressure in hPa, {numbers} ({models}\n"
                      "only; without it the pressure follows from --altitude)"},
    OptionRow{.name = "wind", .kind = Kind::Number, .group = Group::Options, .arg = "VALUE",
              .units = {"m/s", "mph"}, .unitBy = UnitBy::Lang, .limits = {For(kAnyModel, Between(0, 50))},
              .defaultValue = "0", .hint = "{limits}, {second} with --lang en",
              .help = "wind speed in {unit} ({second} with --lang en), {numbers};\n"
                      "adds the wind drift column (cm, inch with --lang en,\n"
                      "positive to the right)"},
    OptionRow{.name = "wind-from", .kind = Kind::Number, .group = Group::Options, .arg = "VALUE",
              .units = {"o'clock", "o'clock"}, .limits = {For(kAnyModel, Between(1, 12))}, .defaultValue = "3",
              .help = "clock direction the wind blows from, {numbers}\n"
                      "(3 = from the right, 9 = from the left, 12 = head\n"
                      "wind); default {default}"},
    OptionRow{.name = "wind-zone", .kind = Kind::Zone, .group = Group::Options, .arg = "UNTIL:SPEED:CLOCK",
              .models = kPointMass, .hint = "UNTIL:SPEED:CLOCK, e.g. 300:4:3",
              .help = "repeatable, in order of range, instead of --wind:\n"
                      "a wind (m/s, mph with --lang en; clock as --wind-from)\n"
                      "from the end of the zone before up to UNTIL, in the\n"
                      "range unit; the last zone holds beyond it too\n"
                      "({models})"},
    OptionRow{.name = "corrections", .kind = Kind::Choice, .group = Group::Options, .arg = "moa|mil",
              .choices = {"moa", "mil"}, .defaultValue = "none",
              .help = "adds elevation and windage corrections that bring\n"
                      "the impact onto the aim (true MOA or milliradians,\n"
                      "positive = up / right)"},
    // Long range
    OptionRow{.name = "look-angle", .kind = Kind::Number, .group = Group::LongRange, .arg = "DEG",
              .units = {"degrees", "degrees"}, .limits = {For(kAnyModel, Between(-60, 60))},
              .defaultValue = "0", .models = kPointMass,
              .help = "incline of the line of sight, {numbers}, positive\n"
                      "uphill; ranges are slant ranges, zeroed on level\n"
                      "ground; the heights are taken in the vertical plane\n"
                      "through the target and shown perpendicular to the\n"
                      "line of sight"},
    OptionRow{.name = "twist", .kind = Kind::Number, .group = Group::LongRange, .arg = "INCH",
              .units = {"inch per turn", "inch per turn"}, .limits = {For(kAnyModel, Between(4, 40))},
              .mirror = ", negative for a left-hand twist", .models = kPointMass,
              .help = "inches per turn, {numbers}, negative for a left-hand\n"
                      "twist; with --length and --diameter adds the spin drift"},
    OptionRow{.name = "length", .kind = Kind::Number, .group = Group::LongRange, .arg = "INCH",
              .units = {"inch", "inch"}, .limits = {For(kAnyModel, AboveUpTo(0, 4))}, .models = kPointMass,
              .help = "bullet length, {numbers}"},
    OptionRow{.name = "latitude", .kind = Kind::Number, .group = Group::LongRange, .arg = "DEG",
              .units = {"degrees", "degrees"}, .limits = {For(kAnyModel, Between(-90, 90))}, .models = kPointMass,
              .help = "{numbers}, with --azimuth: the Earth's rotation"},
    OptionRow{.name = "azimuth", .kind = Kind::Number, .group = Group::LongRange, .arg = "DEG",
              .units = {"degrees", "degrees"}, .limits = {For(kAnyModel, Between(0, 360))}, .models = kPointMass,
              .help = "direction of fire, {numbers} (0 north, 90 east)"},
    OptionRow{.name = "powder-temperature", .kind = Kind::Number, .group = Group::LongRange, .arg = "VALUE",
              .units = {"°C", "°F"}, .unitBy = UnitBy::Lang,
              .limits = {For(kAnyModel, Between(-30, 60), Between(-22, 140))}, .models = kPointMass,
              .hint = "{limits}, {second} with --lang en",
              .help = "powder temperature, {limits}\n"
                      "({second} with --lang en); default the air\n"
                      "temperature"},
    OptionRow{.name = "velocity-temperature", .kind = Kind::Number, .group = Group::LongRange, .arg = "VALUE",
              .units = {"°C", "°F"}, .unitBy = UnitBy::Lang,
              .limits = {For(kAnyModel, Between(-30, 60), Between(-22, 140))}, .models = kPointMass,
              .hint = "{limits}, {second} with --lang en",
              .help = "powder temperature at which --velocity was\n"
                      "measured, same limits; default 15 °C (59 °F)"},
    OptionRow{.name = "powder-sensitivity", .kind = Kind::Number, .group = Group::LongRange, .arg = "PERCENT",
              .units = {"% per 15 °C", "% per 15 °C"}, .limits = {For(kAnyModel, Between(0, 10))},
              .defaultValue = "0", .models = kPointMass,
              .help = "change of velocity per 15 °C, {numbers}; default {default}"},
    // Hit probability, truing and velocity strings
    OptionRow{.name = "target", .kind = Kind::Pair, .group = Group::Hit, .arg = "WxH",
              .units = {"cm", "inch"}, .unitBy = UnitBy::Lang,
              .limits = {For(kAnyModel, Between(0, 1000), Between(0, 400))}, .separator = 'x', .models = kPointMass,
              .hint = "WIDTHxHEIGHT, {limits} each, {second} with --lang en",
              .help = "target width x height in cm (inch with --lang en),\n"
                      "centred on the aim (point-mass models); adds the column\n"
                      "\"Treffer (%)\" / \"Hit (%)\": the chance of a hit with\n"
                      "the table's corrections dialled"},
    OptionRow{.name = "sd-velocity", .kind = Kind::Number, .group = Group::Hit, .arg = "VALUE",
              .units = {"m/s", "ft/s"}, .unitBy = UnitBy::VelocityUnit,
              .limits = {For(kAnyModel, Between(0, 100), Between(0, 330))}, .defaultValue = "0", .models = kPointMass,
              .hint = "{limits}, {second} with --velocity-unit ft/s",
              .help = "standard deviation of the muzzle velocity, in the\n"
                      "unit of --velocity"},
    OptionRow{.name = "sd-bc", .kind = Kind::Number, .group = Group::Hit, .arg = "PERCENT",
              .units = {"%", "%"}, .limits = {For(kAnyModel, Between(0, 50))}, .defaultValue = "0", .models = kPointMass,
              .help = "standard deviation of the coefficient, %"},
    OptionRow{.name = "sd-wind", .kind = Kind::Number, .group = Group::Hit, .arg = "VALUE",
              .units = {"m/s", "mph"}, .unitBy = UnitBy::Lang, .limits = {For(kAnyModel, Between(0, 20))},
              .defaultValue = "0", .models = kPointMass, .hint = "{limits}, {second} with --lang en",
              .help = "standard deviation of the crosswind, m/s (mph with\n"
                      "--lang en)"},
    OptionRow{.name = "sd-range", .kind = Kind::Number, .group = Group::Hit, .arg = "VALUE",
              .units = {"m", "yd"}, .unitBy = UnitBy::RangeUnit, .limits = {For(kAnyModel, Between(0, 500))},
              .defaultValue = "0", .models = kPointMass, .hint = "{numbers} in the range unit",
              .help = "standard deviation of the range estimate, in the\n"
                      "range unit"},
    OptionRow{.name = "precision-moa", .kind = Kind::Number, .group = Group::Hit, .arg = "VALUE",
              .units = {"MOA", "MOA"}, .limits = {For(kAnyModel, Between(0, 20))}, .defaultValue = "0", .models = kPointMass,
              .help = "the rifle's and shooter's own spread per axis (one\n"
                      "standard deviation, true MOA); these five only with\n"
                      "--target, each absent one is 0"},
    OptionRow{.name = "true-at", .kind = Kind::Pair, .group = Group::Hit, .arg = "RANGE:CORR",
              .units = {"m", "yd"}, .unitBy = UnitBy::RangeUnit, .limits = {For(kAnyModel, Between(1, 2000))},
              .last = Between(-1000, 1000), .separator = ':', .models = kPointMass,
              .hint = "RANGE:CORRECTION, range {numbers} in the range unit, correction in the unit of --corrections",
              .help = "truing (point-mass models, with --corrections): the\n"
                      "elevation correction observed to hit at RANGE (in\n"
                      "the range unit)"},
    OptionRow{.name = "true", .kind = Kind::Choice, .group = Group::Hit, .arg = "velocity|bc",
              .choices = {"velocity", "bc"}, .defaultValue = "velocity", .models = kPointMass,
              .help = "what truing solves for (default {default}), within\n"
                      "30 % of the given value; the table uses the result"},
    OptionRow{.name = "velocity-string", .kind = Kind::File, .group = Group::Hit, .arg = "FILE",
              .hint = "a file of measured velocities in the unit of --velocity",
              .help = "measured velocities in the unit of --velocity\n"
                      "(several a line, separated by blanks, commas,\n"
                      "semicolons or TABs; \"#\" lines and a header\n"
                      "skipped): their mean is the velocity, their SD\n"
                      "the velocity SD"},
    // The rifle as it was zeroed: the zero's air and powder take the day's
    // units and limits; each one left out is the day's.
    OptionRow{.name = "zero-temperature", .kind = Kind::Number, .group = Group::Zeroing, .arg = "VALUE",
              .units = {"°C", "°F"}, .unitBy = UnitBy::Lang,
              .limits = {For(kAnyModel, Between(-20, 50), Between(-4, 122))}, .models = kPointMass,
              .hint = "{limits}, {second} with --lang en",
              .help = "air temperature when the rifle was zeroed, {limits}\n"
                      "({second} with --lang en); the zero is found in\n"
                      "this air, the table flies in the day's; each of\n"
                      "these five left out is the day's value"},
    OptionRow{.name = "zero-pressure", .kind = Kind::Number, .group = Group::Zeroing, .arg = "VALUE",
              .units = {"hPa", "hPa"}, .limits = {For(kAnyModel, Between(500, 1100))}, .models = kPointMass,
              .help = "station pressure then in hPa, {numbers} (without\n"
                      "it from --zero-altitude, else the day's)"},
    OptionRow{.name = "zero-humidity", .kind = Kind::Number, .group = Group::Zeroing, .arg = "VALUE",
              .units = {"%", "%"}, .limits = {For(kAnyModel, UpToBelow(0, engine::kHumidityBelowPercent))},
              .models = kPointMass, .help = "relative humidity then in %, {numbers}"},
    OptionRow{.name = "zero-altitude", .kind = Kind::Number, .group = Group::Zeroing, .arg = "VALUE",
              .units = {"m", "m"}, .limits = {For(kAnyModel, Between(0, 4000))}, .models = kPointMass,
              .help = "height above sea level then in m, {numbers}"},
    OptionRow{.name = "zero-powder-temperature", .kind = Kind::Number, .group = Group::Zeroing, .arg = "VALUE",
              .units = {"°C", "°F"}, .unitBy = UnitBy::Lang,
              .limits = {For(kAnyModel, Between(-30, 60), Between(-22, 140))}, .models = kPointMass,
              .hint = "{limits}, {second} with --lang en",
              .help = "powder temperature then, {limits}\n"
                      "({second} with --lang en); with\n"
                      "--powder-sensitivity the zero's own velocity"},
    OptionRow{.name = "zero-offset", .kind = Kind::Pair, .group = Group::Zeroing, .arg = "UP[:RIGHT]",
              .units = {"cm", "inch"}, .unitBy = UnitBy::Lang,
              .limits = {For(kAnyModel, Between(-100, 100), Between(-40, 40))}, .separator = ':',
              .models = kPointMass, .hint = "UP[:RIGHT], {limits} each, {second} with --lang en",
              .help = "where the group sat at --zero when the rifle was\n"
                      "zeroed, above and right of the aim, cm (inch with\n"
                      "--lang en), {numbers} each: the bore turns with it"},
    OptionRow{.name = "cant", .kind = Kind::Number, .group = Group::Zeroing, .arg = "DEG",
              .units = {"degrees", "degrees"}, .limits = {For(kAnyModel, Between(-45, 45))},
              .defaultValue = "0", .models = kPointMass,
              .help = "the rifle turned about the line of sight, {numbers},\n"
                      "positive clockwise as the shooter sees it (zeroed\n"
                      "upright); adds the drift column"},
    OptionRow{.name = "aerodynamic-jump", .kind = Kind::Choice, .group = Group::Zeroing, .arg = "on|off",
              .choices = {"on", "off"}, .defaultValue = "off", .models = kPointMass,
              .help = "the crosswind's vertical kick at the muzzle (needs\n"
                      "--twist, --length, --diameter; the first wind zone's\n"
                      "crosswind); default {default}"},
    // Hunting (every model)
    OptionRow{.name = "point-blank", .kind = Kind::Number, .group = Group::Hunting, .arg = "SIZE",
              .units = {"cm", "inch"}, .unitBy = UnitBy::Lang,
              .limits = {For(kAnyModel, Between(1, 100), Between(0.4, 40))},
              .hint = "{limits}, {second} with --lang en",
              .help = "the vital zone's diameter, {limits}\n"
                      "({second} with --lang en): the table is zeroed\n"
                      "at the zero (GEE) that rises at most half of it\n"
                      "over the line of sight and keeps the bullet in it\n"
                      "farthest; the report gives both zeros, the range\n"
                      "and the height at 100 m (not with --zero, --true-at)"},
    OptionRow{.name = "min-energy", .kind = Kind::Number, .group = Group::Hunting, .arg = "VALUE",
              .units = {"J", "ft-lb"}, .unitBy = UnitBy::Lang,
              .limits = {For(kAnyModel, Between(1, 20000), Between(1, 15000))},
              .hint = "{limits}, {second} with --lang en",
              .help = "minimum energy, {limits} ({second}\n"
                      "with --lang en): the first row below it"},
    OptionRow{.name = "hunting", .kind = Kind::Choice, .group = Group::Hunting, .arg = "de",
              .choices = {"de"},
              .help = "the German hunting law (§ 19 BJagdG): E100, E200\n"
                      "and whether the load meets the limits for roe deer\n"
                      "(E100 1000 J) and other hoofed game (calibre 6.5 mm\n"
                      "from --diameter, E200 2000 J)"},
    OptionRow{.name = "target-speed", .kind = Kind::Number, .group = Group::Hunting, .arg = "SPEED",
              .units = {"m/s", "mph"}, .unitBy = UnitBy::Lang,
              .limits = {For(kAnyModel, Between(-30, 30), Between(-67, 67))},
              .hint = "{limits}, {second} with --lang en",
              .help = "speed of moving game, {limits}\n"
                      "({second} with --lang en), negative to the\n"
                      "left: the lead, speed times time of\n"
                      "flight, \"Vorhalt (cm)\" / \"Lead (inch)\", with\n"
                      "--corrections also as an angle"},
    // Output
    OptionRow{.name = "description", .kind = Kind::Text, .group = Group::Output, .arg = "TEXT",
              .hint = "a text", .help = "title of the report"},
    OptionRow{.name = "lang", .kind = Kind::Choice, .group = Group::Output, .arg = "de|en",
              .choices = {"de", "en"}, .defaultValue = "de",
              .help = "German (metric) or English (imperial) output; default {default}"},
    OptionRow{.name = "decimal-separator", .kind = Kind::Choice, .group = Group::Output, .arg = ".|,",
              .choices = {".", ","}, .help = "default: the one of the system locale"},
    OptionRow{.name = "format", .kind = Kind::Choice, .group = Group::Output, .arg = "FORMAT",
              .choices = {"report", "tsv", "csv", "json", "pdf"}, .defaultValue = "report",
              .help = "report (default), tsv (the row lines only, LF),\n"
                      "csv (header and rows, RFC 4180, \".\" decimals, CR LF),\n"
                      "json (the inputs and the unrounded results, LF),\n"
                      "pdf (the range card: inputs, table, picture and\n"
                      "dope card on A4 or Letter by the locale; needs --output)"},
    kOutputRow,
    kHelpRow,
    kVersionRow,
};

// LimitText and Far both print their bounds through this, so a number looks the same in a hint, an
// error and the help.
std::string Num(double x) { return engine::ExactText(x); }

// Exact comparison of doubles is enough here, because the bounds are written constants and not
// results of arithmetic. Expand uses it to decide whether {second} needs numbers at all or just
// the other unit's name.
bool SameNumbers(const Bounds& a, const Bounds& b) {
    return a.lo == b.lo && a.hi == b.hi && a.loIncluded == b.loIncluded && a.hiIncluded == b.hiIncluded;
}

// An empty second range means that the same numbers hold in both units: --zero with siacci is 10
// to 2000 whether typed in m or yd. The result refers into l, so l has to outlive it.
const Bounds& SecondBounds(const ModelLimits& l) { return l.second.Empty() ? l.first : l.second; }

// A limits entry can carry a unit of its own that replaces the row's first unit. --bc uses this:
// with custom the number is a sectional density in lb/in^2, with the other models the entry names
// no unit.
const char* FirstUnit(const OptionRow& row, const ModelLimits& l) { return l.unit ? l.unit : row.units[0]; }

// "3000 with g1, g7 and custom": what the later entries change.
std::string Far(const OptionRow& row) {
    std::string t;
    // Entry 0 is the base that the help already states through {numbers}, so the walk starts at 1.
    // It ends at the first entry without models, which is why the used entries must be filled from
    // the front without a gap.
    for (int i = 1; i < kMaxLimits && row.limits[i].models; ++i) {
        const Bounds& first = row.limits[0].first;
        const Bounds& b = row.limits[i].first;
        // When the lower end is the same and there is an upper one, the new maximum says it all:
        // for --zero, 10 to 2000 against 10 to 3000 gives "3000". Otherwise the whole range is
        // written out, as a lone maximum would hide the changed lower end.
        const std::string numbers =
            b.lo == first.lo && b.loIncluded == first.loIncluded && b.hi != kNoMax ? Num(b.hi) : LimitText(b, "");
        t += (t.empty() ? "" : "; ") + numbers + " with " + ModelNames(row.limits[i].models, "and");
    }
    return t;
}

} // namespace

// The span points at the constant array, which lives as long as the program, so callers may keep
// it and pointers to its rows.
std::span<const OptionRow> OptionTable() { return kRows; }

// Shorthand for the table above; the overload with rows does the search and also serves callers
// that bring a table of their own.
const OptionRow* FindOption(const std::string& name) { return FindOption(kRows, name); }

// The name comes without the leading dashes and must match exactly, including case; no
// abbreviations are accepted. The result points into the caller's rows, so it is valid only as
// long as they are. If two rows had the same name, the later one could never be reached.
const OptionRow* FindOption(std::span<const OptionRow> rows, const std::string& name) {
    for (const OptionRow& row : rows) {
        if (name == row.name) return &row;
    }
    // Null is an ordinary answer here: SplitArguments turns it into its "unknown option" message.
    return nullptr;
}

const OptionRow& Option(const std::string& name) { return Option(kRows, name); }

// For names that the program itself writes, where a missing row is a programming mistake and not
// bad input. That is why it throws a logic_error instead of returning null as FindOption does;
// text typed by the user belongs in FindOption.
const OptionRow& Option(std::span<const OptionRow> rows, const std::string& name) {
    const OptionRow* row = FindOption(rows, name);
    if (!row) throw std::logic_error("no option --" + name + " in the table");
    return *row;
}

// Any name other than g1, g7 and custom gives the siacci bit, also a misspelled one.
// SplitArguments relies on this when it words a hint before the value of --model has been checked,
// so the result is no proof that the name was valid.
unsigned ModelBit(const std::string& modelName) {
    return modelName == "g1" ? kG1 : modelName == "g7" ? kG7 : modelName == "custom" ? kCustom : kSiacci;
}

// Tells whether a row's number is read in its second unit. Each kind of unit hangs on its own flag
// in the Context: --temperature goes with the language, --weight with the weight unit alone. The
// flags must be settled before limits are checked, or a weight of 10 g would be measured against 5
// to 600 grains instead of 0.33 to 38.8 g.
bool SecondUnit(const OptionRow& row, const Context& c) {
    switch (row.unitBy) {
    // Rows such as --humidity and --altitude stay in their first unit whatever the Context says.
    case UnitBy::None: return false;
    case UnitBy::Lang: return c.english;
    case UnitBy::RangeUnit: return c.yards;
    case UnitBy::VelocityUnit: return c.feetPerSecond;
    case UnitBy::WeightUnit: return c.grams;
    case UnitBy::DiameterUnit: return c.inchDiameter;
    }
    // Reached only by a value outside the enumerators. The switch has no default, so that a
    // compiler that warns about unhandled enumerators can point here when one is added to UnitBy.
    return false;
}

// The masks of a row are tried in order and the first that shares a bit with model is taken. For
// --end, siacci finds 10 to 1000 and g7 passes over that entry to 10 to 3000. The result refers
// into the row.
const ModelLimits& LimitsFor(const OptionRow& row, unsigned model) {
    for (const ModelLimits& l : row.limits) {
        if (l.models & model) return l;
    }
    // Needed for rows without limits as well: Expand asks for an entry before it knows which
    // placeholders occur, so --description or --drag-table must get something back even though no
    // mask matches.
    return row.limits[0];
}

// Model and unit are chosen independently: first the entry for the model, then the side for the
// unit. With g1 in yards, --zero takes the point-mass entry and, as its second range is empty, the
// same 10 to 3000.
Bounds BoundsIn(const OptionRow& row, const Context& c) {
    const ModelLimits& l = LimitsFor(row, c.model);
    return SecondUnit(row, c) ? SecondBounds(l) : l.first;
}

// Must choose the same side as BoundsIn, or a message would pair the numbers of one unit with the
// name of the other. An entry's own unit replaces only the first unit; the second always comes
// from the row.
std::string UnitIn(const OptionRow& row, const Context& c) {
    return SecondUnit(row, c) ? row.units[1] : FirstUnit(row, LimitsFor(row, c.model));
}

// Each end counts as inside only if its flag says so: --diameter, above 0 up to 100, refuses 0 and
// takes 100. NaN fails every one of these comparisons and is therefore outside any range.
bool Inside(const Bounds& b, double x) {
    const bool lowOk = b.loIncluded ? x >= b.lo : x > b.lo;
    const bool highOk = b.hiIncluded ? x <= b.hi : x < b.hi;
    return lowOk && highOk;
}

// A row with a mirror text also accepts its range with the sign turned. For --twist, 4 to 40, a
// value of -10 passes because 10 does, while 0 and -3 fail both tests. The number is only judged;
// its sign stays with the caller.
bool Inside(const OptionRow& row, const Context& c, double x) {
    const Bounds b = BoundsIn(row, c);
    return Inside(b, x) || (row.mirror && Inside(b, -x));
}

// Reads two numbers around the row's separator, and gives nothing if either is missing, unreadable
// or outside its limits; the caller cannot tell these cases apart. secondLeftOut decides whether
// the second number is optional: without a value "5" is refused for a ':' row, with 0 it becomes
// the pair 5 and 0.
std::optional<std::pair<double, double>> PairIn(const OptionRow& row, const Context& c, const std::string& text,
                                                std::optional<double> secondLeftOut) {
    // Splits at the first separator. Any later one stays in the second part, and that part must
    // then pass StrictNumber as a whole.
    const std::size_t at = text.find(row.separator);
    const auto a = engine::StrictNumber(text.substr(0, at));
    // The stand-by value is used only when there is no separator at all. With a separator present,
    // the text after it is always read, even if it is empty.
    const auto b = at == std::string::npos ? secondLeftOut : engine::StrictNumber(text.substr(at + 1));
    if (!a || !b) return std::nullopt;
    // Without limits of its own the second number shares those of the first, as for --target,
    // where width and height are alike. --true-at sets them apart: in "300:4.5" the range 300 is
    // held against 1 to 2000 and the correction 4.5 against -1000 to 1000. A left-out second
    // number is checked too.
    const bool secondInside = row.last.Empty() ? Inside(row, c, *b) : Inside(row.last, *b);
    if (!Inside(row, c, *a) || !secondInside) return std::nullopt;
    return std::make_pair(*a, *b);
}

// Puts a range into words, and the wording shows whether an end belongs to it: 5 to 600 with
// grains gives "5 to 600 grains", a lower end that is left out gives "above 0 to 100". An empty
// unit leaves no trailing blank, which the {numbers} placeholder depends on.
std::string LimitText(const Bounds& b, const std::string& unit) {
    const std::string u = unit.empty() ? "" : " " + unit;
    // A range without a maximum must be handled before the general form, or kNoMax would be
    // printed as if it were a limit. The unit goes directly after the number: "1 m or more".
    if (b.hi == kNoMax) {
        return (b.loIncluded ? Num(b.lo) + u + " or more" : "greater than " + Num(b.lo) + u);
    }
    std::string t = b.loIncluded ? Num(b.lo) : "above " + Num(b.lo);
    t += b.hiIncluded ? " to " + Num(b.hi) : " to below " + Num(b.hi);
    return t + u;
}

// The limits as they apply to this Context, for a message about a value just typed; {limits} in
// Expand gives the first unit regardless. The mirror text brings its own comma: "4 to 40 inch per
// turn, negative for a left-hand twist".
std::string LimitsText(const OptionRow& row, const Context& c) {
    return LimitText(BoundsIn(row, c), UnitIn(row, c)) + (row.mirror ? row.mirror : "");
}

std::string ChoicesText(const OptionRow& row) {
    std::string t;
    // The choices end at the first null or at the full array. They are counted beforehand because
    // the joining word depends on knowing which one is last.
    int n = 0;
    while (n < kMaxChoices && row.choices[n]) ++n;
    for (int i = 0; i < n; ++i) {
        // Two choices give "'de' or 'en'", four give "'siacci', 'g1', 'g7' or 'custom'", and a
        // single one stands alone, because the test for the first comes before the test for the
        // last.
        t += (i == 0 ? "" : i == n - 1 ? " or " : ", ") + ("'" + std::string(row.choices[i]) + "'");
    }
    return t;
}

// Lists the models of a mask with last as the word before the final name: the bits of g1, g7 and
// custom with "and" give "g1, g7 and custom". An empty mask gives an empty text.
std::string ModelNames(unsigned models, const char* last) {
    std::vector<const char*> names;
    // The order of this list, not the value of the bits, is the order in the text. A new model
    // needs an entry here and a case in ModelBit, with the same spelling; without the entry it
    // would silently be missing from help and titles.
    for (const auto& [bit, name] : {std::pair{kSiacci, "siacci"}, std::pair{kG1, "g1"}, std::pair{kG7, "g7"},
                                    std::pair{kCustom, "custom"}}) {
        if (models & bit) names.push_back(name);
    }
    std::string t;
    for (std::size_t i = 0; i < names.size(); ++i) {
        t += (i == 0 ? "" : i + 1 == names.size() ? std::string(" ") + last + " " : ", ") + names[i];
    }
    return t;
}

// Replaces the {name} placeholders of a hint or help text with the row's own data. The model picks
// the limits entry, so {limits} of --bc reads "0.01 to 2 lb/in^2" for custom. {limits}, {numbers}
// and {unit} speak of the first unit and {second} of the other; the user's current units play no
// part. Inserted text is not searched again.
std::string Expand(const OptionRow& row, const std::string& text, unsigned model) {
    const ModelLimits& l = LimitsFor(row, model);
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const std::size_t close = text[i] == '{' ? text.find('}', i) : std::string::npos;
        // An ordinary character, or a brace that is never closed, is copied as it stands. A closed
        // pair of braces is always taken for a placeholder, so a help text cannot show one
        // literally.
        if (close == std::string::npos) {
            out += text[i];
            continue;
        }
        const std::string key = text.substr(i + 1, close - i - 1);
        if (key == "limits") {
            out += LimitText(l.first, FirstUnit(row, l)) + (row.mirror ? row.mirror : "");
        } else if (key == "numbers") {
            out += LimitText(l.first, "");
        } else if (key == "second") {
            // Numbers are repeated only if they differ. --temperature gives "-4 to 122 °F", while
            // --wind, 0 to 50 in both units, gives just "mph" and lets the sentence around it
            // carry the numbers.
            out += SameNumbers(l.first, SecondBounds(l)) ? std::string(row.units[1])
                                                         : LimitText(SecondBounds(l), row.units[1]);
        } else if (key == "far") {
            // Independent of the model passed in: it describes the entries after the first, and so
            // completes a help text whose {numbers} come from entry 0.
            out += Far(row);
        } else if (key == "last") {
            out += LimitText(row.last, "");
        } else if (key == "unit") {
            out += FirstUnit(row, l);
        } else if (key == "default") {
            out += row.defaultValue ? row.defaultValue : "";
        } else if (key == "choices") {
            out += ChoicesText(row);
        } else if (key == "models") {
            out += ModelNames(row.models, "or");
        } else {
            // A misspelled placeholder is a mistake in the table and not in the input. It shows
            // only when the text is expanded: building the help does that for each help text, but
            // a hint is not tried until Hint is called for its row.
            throw std::logic_error("--" + std::string(row.name) + ": no placeholder {" + key + "}");
        }
        // Continues at the closing brace; the loop's own increment then steps past it.
        i = close;
    }
    return out;
}

// What a message says about the value it expected. The row's own hint comes first, also for a
// choice row; then the list of choices; the plain limits are the fallback. A row that has neither
// choices nor limits, such as a file or a text, therefore needs a hint of its own.
std::string Hint(const OptionRow& row, unsigned model) {
    if (row.hint) return Expand(row, row.hint, model);
    if (row.kind == Kind::Choice) return ChoicesText(row);
    return Expand(row, "{limits}", model);
}

// The titles for the point-mass groups take their model names from kPointMass, so they follow when
// the mask changes. There is no default, for the same reason as in SecondUnit; a value outside the
// enumerators gives an empty title.
std::string GroupTitle(Group g) {
    switch (g) {
    case Group::Required: return "Required:";
    case Group::Options: return "Options:";
    case Group::LongRange: return "Long range (" + ModelNames(kPointMass, "and") + "):";
    case Group::Hit: return "Hit probability, truing and velocity strings:";
    case Group::Output: return "Output:";
    case Group::Zeroing: return "The rifle as it was zeroed (" + ModelNames(kPointMass, "and") + "):";
    case Group::Hunting: return "Hunting (every model):";
    case Group::Shots: return "Groups (group FILE):";
    case Group::Ladder: return "Ladders (ladder FILE):";
    }
    return {};
}

std::string HelpText() {
    // The line breaks inside the raw strings are part of the output. The head starts right after
    // the parenthesis to avoid an empty first line and ends with an empty one before the first
    // title; the foot begins with a break that sets it off from the last option.
    return HelpText(kRows, R"(ballisto-table - trajectory table of Ballisto 2 without the windows

Usage: ballisto-table --weight GRAINS --velocity M/S --bc COEFFICIENT [options]

Prints the text that the trajectory table's Copy puts on the clipboard:
the report, an empty line, the column line and one line per row (UTF-8,
CR LF line ends).

)",
                    R"(
A missing or unknown option, or a value that is not a number or lies outside
its limits, gives one line on stderr and exit status 2.
)");
}

// Writes head, then a title and the options for each run of rows in the same group, then foot. The
// order of the rows is the order on the screen, and a group that is interrupted by another would
// get its title twice.
std::string HelpText(std::span<const OptionRow> rows, const std::string& head, const std::string& foot) {
    // The option column: two blanks, the option and its argument, the text
    // from column 26; a longer option stands on a line of its own.
    constexpr std::size_t kTextColumn = 26;
    std::string t = head;
    bool first = true;
    Group group{};
    for (const OptionRow& row : rows) {
        // The flag is needed for the first row: group starts as Group{}, which may be the very
        // group of that row, and its title would then be left out.
        if (first || row.group != group) t += GroupTitle(row.group) + "\n";
        first = false;
        group = row.group;
        // arg is read without a test for null, so an option without an argument must have an empty
        // text there.
        std::string option = std::string("  --") + row.name + (*row.arg ? std::string(" ") + row.arg : "");
        // The help is written once for all models, with the siacci entry as its base; what the
        // others change is added by {far} where a row asks for it.
        const std::string help = Expand(row, row.help, kSiacci);
        std::size_t at = 0;
        bool firstLine = true;
        // The condition includes the end of the text, so that an option with an empty help still
        // gets its line. After the last line at becomes size + 1 and the loop ends; a help text
        // that ends in a line break would add a line of blanks.
        while (at <= help.size()) {
            const std::size_t end = std::min(help.find('\n', at), help.size());
            const std::string line = help.substr(at, end - at);
            // Strictly shorter, so that at least one blank separates option and text and the
            // subtraction below cannot wrap around. "  --weight VALUE" has 16 characters and gets
            // 10 blanks; "  --powder-sensitivity PERCENT" has 30 and goes on a line of its own.
            if (firstLine && option.size() < kTextColumn) {
                t += option + std::string(kTextColumn - option.size(), ' ') + line + "\n";
            } else {
                if (firstLine) t += option + "\n";
                t += std::string(kTextColumn, ' ') + line + "\n";
            }
            firstLine = false;
            at = end + 1;
        }
    }
    return t + foot;
}

// Splits the arguments into option texts and, if allowed, free words, without checking any value
// against its row. It stops at the first problem with error set and ok not set, and what was
// collected up to there stays in the result. Both "--name VALUE" and "--name=VALUE" are
// understood.
Arguments SplitArguments(std::span<const OptionRow> rows, const std::vector<std::string>& args, bool wordsAllowed) {
    Arguments a;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // The whole argument is looked up here, before any '=' is cut off, so only the bare form
        // of a flag is recognised.
        const OptionRow* flag = arg.rfind("--", 0) == 0 ? FindOption(rows, arg.substr(2)) : nullptr;
        // Help and version end the parsing at once and with success, whatever follows them. An
        // error further left has already returned by then, so the first of the two in the line
        // decides. A "--help" that stands where a value is due is not seen here, because it was
        // consumed as that value.
        if (arg == "-h" || (flag && flag->kind == Kind::Flag)) {
            a.ok = true;
            // Any flag other than --version is answered as help, and so is -h. A new row of kind
            // Flag would need a case of its own here.
            a.version = arg == "--version";
            a.help = !a.version;
            return a;
        }
        // A single dash does not make an option: "-5" on its own is a word, or an error where
        // words are not allowed. As the value of an option it is fine, since values are taken
        // without looking at their first character.
        if (arg.rfind("--", 0) != 0) {
            if (wordsAllowed) {
                a.words.push_back(arg);
                continue;
            }
            a.error = "unexpected argument '" + arg + "' (options are --name VALUE; see --help)";
            return a;
        }
        std::string name = arg.substr(2);
        std::optional<std::string> value;
        // Only the first '=' divides, so "--description=a=b" gives the value "a=b". With
        // "--description=" the value is present but empty, and the next argument is left alone.
        if (const std::size_t eq = name.find('='); eq != std::string::npos) {
            value = name.substr(eq + 1);
            name.resize(eq);
        }
        const OptionRow* row = FindOption(rows, name);
        // A flag can get here only with a value attached, as in "--help=1", and is refused like an
        // unknown name. A bare "--" ends here too, with an empty name; it does not mark the end of
        // the options.
        if (!row || row->kind == Kind::Flag) {
            a.error = "unknown option '--" + name + "' (see --help)";
            return a;
        }
        if (!value) {
            if (i + 1 >= args.size()) {
                // The limits of the model given before it, where the tool has models.
                const auto model = a.values.find("model");
                // A value can be missing only at the very end of the line, so a --model given
                // before it is already in values. "--model custom --bc" therefore names the limits
                // for custom; without --model those of siacci are shown.
                a.error = "--" + name + " needs a value (" +
                          Hint(*row, model == a.values.end() ? kSiacci : ModelBit(model->second)) + ")";
                return a;
            }
            // Moving i on consumes the value, so the loop does not take it for an option or a
            // word. The next argument is used whatever it looks like, which is what lets
            // "--look-angle -5" work.
            value = args[++i];
        }
        // Zones are kept in the order typed, since each one starts where the one before it ends.
        // values below holds one text per name, so it would keep just the last zone.
        if (row->kind == Kind::Zone) a.zoneTexts.push_back(*value); // repeatable
        // An option given twice is no error: the later value replaces the earlier one.
        a.values[name] = *value;
    }
    a.ok = true;
    return a;
}

} // namespace cli
