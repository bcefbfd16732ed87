// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/loadoptions.h"

#include <array>
#include <map>

#include "engine/units.h"
#include "engine/pointmasstext.h"

namespace cli {

namespace {

// Holds the table of ballisto-load's options and turns the arguments into LoadOptions.
// SplitArguments uses the rows to part the arguments into words and named values; Values then
// reads those values with the choices, defaults and limits of the same rows. The first fault in a
// value is kept in Values::error while reading goes on, and is returned at the end. Language and
// range unit have to be read before any number, because limits are checked and worded through the
// context they set.
constexpr std::array kLoadRows = {
    OptionRow{.name = "range", .kind = Kind::Number, .group = Group::Shots, .arg = "VALUE",
              .units = {"m", "yd"}, .unitBy = UnitBy::RangeUnit, .limits = {For(kAnyModel, AboveUpTo(0, 3000))},
              .help = "range of the target, {numbers} (in the unit of\n"
                      "--range-unit); required for group"},
    OptionRow{.name = "range-unit", .kind = Kind::Choice, .group = Group::Shots, .arg = "m|yd",
              .choices = {"m", "yd"}, .defaultValue = "m", .help = "unit of --range; default {default}"},
    OptionRow{.name = "unit", .kind = Kind::Choice, .group = Group::Shots, .arg = "mm|cm|inch",
              .choices = {"mm", "cm", "inch"}, .defaultValue = "mm",
              .help = "unit of the shots' x and y and of every size\n"
                      "printed; default {default}"},
    OptionRow{.name = "click", .kind = Kind::Number, .group = Group::Shots, .arg = "VALUE",
              .units = {"MOA or mil", "MOA or mil"}, .limits = {For(kAnyModel, AboveUpTo(0, 10))},
              .hint = "{numbers} in the unit of --click-unit",
              .help = "click value of the sight, {numbers}, with\n"
                      "--click-unit: adds the correction in clicks"},
    OptionRow{.name = "click-unit", .kind = Kind::Choice, .group = Group::Shots, .arg = "moa|mil",
              .choices = {"moa", "mil"}, .help = "unit of --click (true MOA or milliradian)"},
    OptionRow{.name = "charge-unit", .kind = Kind::Choice, .group = Group::Ladder, .arg = "gr|g",
              .choices = {"gr", "g"}, .defaultValue = "gr",
              .help = "unit of the charges (names the slope's unit);\n"
                      "default {default}"},
    OptionRow{.name = "velocity-unit", .kind = Kind::Choice, .group = Group::Ladder, .arg = "m/s|ft/s",
              .choices = {"m/s", "ft/s"}, .defaultValue = "m/s",
              .help = "unit of the velocities; default {default}"},
    OptionRow{.name = "groups", .kind = Kind::File, .group = Group::Ladder, .arg = "FILE",
              .hint = "a file of shots as group reads it",
              .help = "the groups shot with the charges, a file as group\n"
                      "reads it, each \"#group\" named by its charge (\"#group\n"
                      "41,5\"): adds each charge's extreme spread and mean\n"
                      "radius in --unit"},
    OptionRow{.name = "lang", .kind = Kind::Choice, .group = Group::Output, .arg = "de|en",
              .choices = {"de", "en"}, .defaultValue = "de",
              .help = "German or English report; default {default}"},
    OptionRow{.name = "decimal-separator", .kind = Kind::Choice, .group = Group::Output, .arg = ".|,",
              .choices = {".", ","}, .help = "of the report; default: the one of the system locale"},
    OptionRow{.name = "format", .kind = Kind::Choice, .group = Group::Output, .arg = "FORMAT",
              .choices = {"report", "json", "csv"}, .defaultValue = "report",
              .help = "report (default, CR LF), json (the unrounded\n"
                      "figures, absent ones null, LF) or csv (a header\n"
                      "and one line a group or charge, RFC 4180, \".\"\n"
                      "decimals, CR LF)"},
    kOutputRow,
    kHelpRow,
    kVersionRow,
};

const OptionRow& Row(const std::string& name) { return Option(kLoadRows, name); }

// The values as typed, read through the rows; the first fault stops the rest.
struct Values {
    // Holds only what was typed, never a default, so Has can tell a given option from one left
    // out.
    std::map<std::string, std::string> typed;
    // Must be filled before Number is called; a late change would check or word the limits for the
    // wrong unit or language.
    Context context;
    std::string error;

    bool Has(const std::string& name) const { return typed.count(Row(name).name) != 0; }

    // Gives the typed value if the row lists it, else the row's default, else the fallback.
    // Without --click-unit, which has no default, the result is an empty string.
    std::string Choice(const std::string& name, const std::string& fallback = {}) {
        const OptionRow& row = Row(name);
        const auto it = typed.find(name);
        if (it == typed.end()) return row.defaultValue ? row.defaultValue : fallback;
        for (const char* c : row.choices) {
            // A row may list fewer choices than the array has room for; the remaining entries are
            // null and must not be compared.
            if (c && it->second == c) return it->second;
        }
        // Only the first fault is kept. The value returned after it is still a usable one, so the
        // caller can read on without a check.
        if (error.empty()) error = "--" + name + ": '" + it->second + "' is not one of " + ChoicesText(row);
        return row.defaultValue ? row.defaultValue : fallback;
    }

    // An empty result can mean that the option was not typed, that its value was bad, or that an
    // earlier fault stopped the reading. Callers must look at error to tell these apart.
    std::optional<double> Number(const std::string& name) {
        const OptionRow& row = Row(name);
        const auto it = typed.find(name);
        if (it == typed.end() || !error.empty()) return std::nullopt;
        const std::string limits = LimitsText(row, context);
        const std::optional<double> x = engine::StrictNumber(it->second);
        if (!x) {
            error = "--" + name + ": '" + it->second + "' is not a number (" + limits + ")";
        } else if (!Inside(row, context, *x)) {
            error = "--" + name + ": " + it->second + " is outside the limits (" + limits + ")";
        } else {
            return x;
        }
        return std::nullopt;
    }

    // An option the verb does not take.
    void Refuse(const std::string& name, const char* verb) {
        // Goes by what was typed, so the defaults of the other verb's options do not count as use
        // of them.
        if (error.empty() && Has(name)) error = "--" + name + ": not with " + verb;
    }
};

} // namespace

std::span<const OptionRow> LoadOptionTable() { return kLoadRows; }

std::string LoadHelpText() {
    return HelpText(kLoadRows, R"(ballisto-load - groups and charge ladders of Ballisto 2 from the command line

Usage: ballisto-load group FILE --range R [options]
       ballisto-load ladder FILE [options]

group: one shot a line, "x y" (x to the right, y up, from the aim; blanks,
TAB, ";" or "," between, "," decimals with ";" or TAB between); "#group
NAME" starts a group, other "#" lines and empty lines are skipped. Prints
each group's point of impact, extreme spread, mean and median radius,
standard deviations (n - 1) and the correction onto the aim, also in true
MOA and mil at the range. A group of one shot has no spread.

ladder: one charge a line, then its velocities (a header line is skipped).
Prints each charge's shots, mean, SD, extreme spread and the slope to the
charge before, and the node: the three neighbouring charges whose means
lie closest together (the lower three on a tie).

)",
                    R"(
A bad line gives one line on stderr naming the file and the line, and exit
status 2; so do a missing file, an unknown verb and a missing, unknown or
wrong option. Nothing is printed on stdout then.
)");
}

// Works in two stages. Faults in the form of the command, such as a missing verb or a second file,
// return at once; faults in the values are gathered in v and returned after the verb's own rules.
// For help and version ok can be true while verb and file are still at their defaults, so a caller
// has to test those two flags before using the rest.
LoadParse ParseLoadOptions(const std::vector<std::string>& args, char defaultSeparator) {
    LoadParse result;
    Arguments split = SplitArguments(kLoadRows, args, true);
    // Comes before the verb is looked at, so --help and --version need neither a verb nor a file.
    if (!split.ok || split.help || split.version) {
        result.ok = split.ok;
        result.error = split.error;
        result.options.help = split.help;
        result.options.version = split.version;
        return result;
    }
    if (split.words.empty()) {
        result.error = "no verb: ballisto-load group FILE --range R, or ballisto-load ladder FILE (see --help)";
        return result;
    }
    LoadOptions& o = result.options;
    const std::string& verb = split.words[0];
    if (verb != "group" && verb != "ladder") {
        result.error = "unknown verb '" + verb + "' (group or ladder; see --help)";
        return result;
    }
    o.verb = verb == "group" ? LoadVerb::Group : LoadVerb::Ladder;
    if (split.words.size() < 2) {
        result.error = verb + ": needs a FILE (see --help)";
        return result;
    }
    if (split.words.size() > 2) {
        result.error = "unexpected argument '" + split.words[2] + "' (one FILE; options are --name VALUE)";
        return result;
    }
    o.file = split.words[1];

    Values v{std::move(split.values), {}, {}};
    o.english = v.Choice("lang") == "en";
    v.context.english = o.english;
    o.yards = v.Choice("range-unit") == "yd";
    v.context.yards = o.yards;
    // The row has no default, so the separator passed in by the caller is used when the option is
    // absent or wrong.
    const std::string separator = v.Choice("decimal-separator", std::string(1, defaultSeparator));
    // There is a first character in each case: Choice returns ".", "," or the one-character
    // fallback.
    o.decimalSeparator = separator[0];
    const std::string format = v.Choice("format");
    o.format = format == "json" ? LoadFormat::Json : format == "csv" ? LoadFormat::Csv : LoadFormat::Report;
    if (v.error.empty() && v.Has("output") && v.typed["output"].empty()) v.error = "--output: needs a file name";
    // Has is asked first because typed[...] would insert an empty entry for a missing name, and
    // Has would then report that option as given.
    o.outputPath = v.Has("output") ? v.typed["output"] : "";
    const std::string unit = v.Choice("unit");
    o.unit = unit == "cm" ? engine::LengthUnit::Cm : unit == "inch" ? engine::LengthUnit::Inch : engine::LengthUnit::Mm;
    const std::string clickUnit = v.Choice("click-unit");
    // A missing unit also ends up as MOA here, but does no harm: a click value without a unit is
    // refused below.
    o.clickUnit = clickUnit == "mil" ? engine::ClickUnit::Mil : engine::ClickUnit::Moa;
    o.grams = v.Choice("charge-unit") == "g";
    o.feetPerSecond = v.Choice("velocity-unit") == "ft/s";
    if (o.verb == LoadVerb::Group) {
        for (const char* name : {"charge-unit", "velocity-unit"}) v.Refuse(name, "group (they are ladder's)");
        const std::optional<double> range = v.Number("range");
        // Number also returns nothing after an earlier fault, so the range is called missing only
        // while no error is set.
        if (v.error.empty() && !range) v.error = "--range is required with group (" + LimitsText(Row("range"), v.context) + ")";
        if (range) {
            o.range = *range;
            // Both forms are kept: range as typed for the output, rangeM in metres for the angles.
            // 100 yd gives range 100 and rangeM 91.44.
            o.rangeM = o.yards ? *range * engine::kMetresPerYard : *range;
        }
        o.click = v.Number("click");
        // Value and unit are required as a pair. A click value means nothing without its unit, and
        // a unit alone would have no effect, so either one by itself is a fault.
        if (v.error.empty() && v.Has("click") && !v.Has("click-unit"))
            v.error = "--click needs --click-unit moa|mil (the unit of the click value)";
        if (v.error.empty() && v.Has("click-unit") && !v.Has("click"))
            v.error = "--click-unit: only with --click VALUE";
    } else {
        for (const char* name : {"range", "range-unit", "click", "click-unit"})
            v.Refuse(name, "ladder (it is group's)");
        // In a ladder the length unit applies only to the sizes of the groups, so without a groups
        // file it would change nothing.
        if (v.error.empty() && v.Has("unit") && !v.Has("groups")) v.error = "--unit: with ladder only beside --groups FILE";
        if (v.error.empty() && v.Has("groups") && v.typed["groups"].empty()) v.error = "--groups: needs a file name";
        o.groupsFile = v.Has("groups") ? v.typed["groups"] : "";
    }
    if (o.verb == LoadVerb::Group) v.Refuse("groups", "group (it is ladder's)");
    // The options may be partly filled at this point; ok stays false, and only the error is meant
    // to be used.
    if (!v.error.empty()) {
        result.error = v.error;
        return result;
    }
    result.ok = true;
    return result;
}

} // namespace cli
