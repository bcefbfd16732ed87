// SPDX-License-Identifier: GPL-3.0-or-later
// The options of a command-line tool, one row each: what the parser accepts,
// the limits its messages name, and the lines of --help (and so of the
// manual page) all come from these rows. ballisto-table's rows are here;
// another tool passes a table of its own to the same functions.
#pragma once

#include <limits>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace cli {

// The kind of value an option takes.
enum class Kind {
    Flag,   // no value: --help, --version
    Number, // one number within the row's limits
    Choice, // one of the row's choices
    Text,   // any text
    File,   // a file name
    Pair,   // two numbers with the row's separator between, as 30x50
    Zone,   // a wind zone UNTIL:SPEED:CLOCK, repeatable
};

// The headings of --help, in this order.
enum class Group { Required, Options, LongRange, Hit, Zeroing, Hunting, Output, Shots, Ladder };

// What chooses the second of a row's two units.
enum class UnitBy { None, Lang, RangeUnit, VelocityUnit, WeightUnit, DiameterUnit };

// The models as bits, so that a row can name the models it holds for.
inline constexpr unsigned kSiacci = 1, kG1 = 2, kG7 = 4, kCustom = 8;
inline constexpr unsigned kPointMass = kG1 | kG7 | kCustom;
inline constexpr unsigned kAnyModel = kSiacci | kPointMass;

struct Bounds {
    double lo = 0;
    double hi = 0;
    bool loIncluded = true;
    bool hiIncluded = true;
    constexpr bool Empty() const { return lo == 0 && hi == 0; }
};

inline constexpr double kNoMax = std::numeric_limits<double>::infinity();

constexpr Bounds Between(double lo, double hi) { return {lo, hi, true, true}; }
constexpr Bounds AboveUpTo(double lo, double hi) { return {lo, hi, false, true}; }
constexpr Bounds UpToBelow(double lo, double hi) { return {lo, hi, true, false}; }
constexpr Bounds AtLeast(double lo) { return {lo, kNoMax, true, true}; }
constexpr Bounds GreaterThan(double lo) { return {lo, kNoMax, false, true}; }

// The limits for some models: in the row's first unit and in its second
// (none given: the same numbers), and a unit of their own for these models.
struct ModelLimits {
    unsigned models = 0;
    Bounds first;
    Bounds second;
    const char* unit = nullptr;
};

constexpr ModelLimits For(unsigned models, Bounds first, Bounds second = {}, const char* unit = nullptr) {
    return {models, first, second, unit};
}

inline constexpr int kMaxLimits = 3;
inline constexpr int kMaxChoices = 6;

struct OptionRow {
    const char* name;      // without the "--"
    Kind kind;
    Group group;
    const char* arg;       // after the name in --help: "VALUE", "m|yd"
    const char* units[2] = {"", ""}; // the first unit and the one UnitBy chooses
    UnitBy unitBy = UnitBy::None;
    // The first entry that holds the model counts; a model none holds takes the first.
    ModelLimits limits[kMaxLimits] = {};
    // A Pair's second number, when it has limits of its own.
    Bounds last = {};
    // Not empty: the negative of the limits is taken too, and this names it.
    const char* mirror = nullptr;
    const char* choices[kMaxChoices] = {};
    char separator = 0;    // a Pair's
    // As typed; taken when the option is left out. None: the option is
    // required if its group is Required, else it has no value.
    const char* defaultValue = nullptr;
    unsigned models = kAnyModel; // the models that take the option
    // What a missing value names; none: the limits, or the choices.
    const char* hint = nullptr;
    // The lines of --help beside and under the option, '\n' between.
    const char* help = "";
};

// In the hint and the help lines these are replaced from the row:
//   {limits}  the limits in the first unit, with the unit ("0 to 100 cm")
//   {numbers} the same without the unit ("0 to 100")
//   {second}  those in the second unit ("0 to 40 inch"), or only the unit
//             when the numbers are the same ("mph")
//   {far}     the limits of the models after the first entry where they
//             differ ("3000 with g1, g7 and custom")
//   {last}    a Pair's second number's limits
//   {unit}    the first unit
//   {default} the default
//   {choices} the choices ("'m' or 'yd'")
//   {models}  the models that take the option ("g1, g7 or custom")

// The last rows of every tool's table, the same in each.
inline constexpr OptionRow kOutputRow{.name = "output", .kind = Kind::File, .group = Group::Output, .arg = "FILE",
                                      .hint = "a file name",
                                      .help = "writes the output to FILE instead of stdout (an\n"
                                              "existing file is replaced only when all is written)"};
inline constexpr OptionRow kHelpRow{.name = "help", .kind = Kind::Flag, .group = Group::Output, .arg = "",
                                    .help = "this text"};
inline constexpr OptionRow kVersionRow{.name = "version", .kind = Kind::Flag, .group = Group::Output, .arg = "",
                                       .help = "the version and the licence"};

// ballisto-table's rows.
std::span<const OptionRow> OptionTable();
// The row of a name; nullptr for none.
const OptionRow* FindOption(const std::string& name);
const OptionRow* FindOption(std::span<const OptionRow> rows, const std::string& name);
// The row of a name the program itself uses; one that is not in the table is
// a fault of the program.
const OptionRow& Option(const std::string& name);
const OptionRow& Option(std::span<const OptionRow> rows, const std::string& name);

// What the limits and units of an option depend on.
struct Context {
    unsigned model = kSiacci;
    bool english = false;
    bool yards = false;
    bool feetPerSecond = false;
    bool grams = false;
    bool inchDiameter = false;
};

unsigned ModelBit(const std::string& modelName); // kSiacci for an unknown name
bool SecondUnit(const OptionRow& row, const Context& c);
const ModelLimits& LimitsFor(const OptionRow& row, unsigned model);
Bounds BoundsIn(const OptionRow& row, const Context& c);
std::string UnitIn(const OptionRow& row, const Context& c);
bool Inside(const Bounds& b, double x);
bool Inside(const OptionRow& row, const Context& c, double x);
// A Pair row's two numbers as typed ("30x50", "800:3"), each within its
// limits (the second within `last` when the row has them); nothing when
// they are not. secondLeftOut: the second when the text has no separator.
std::optional<std::pair<double, double>> PairIn(const OptionRow& row, const Context& c, const std::string& text,
                                                std::optional<double> secondLeftOut = std::nullopt);
// "10 to 3000 yd", "greater than 0", "4 to 40 inch per turn, negative for a left-hand twist".
std::string LimitText(const Bounds& b, const std::string& unit);
std::string LimitsText(const OptionRow& row, const Context& c);
// What a value must be, for a missing value and for the rules between
// options: in the first units, for the model.
std::string Hint(const OptionRow& row, unsigned model);
std::string ChoicesText(const OptionRow& row);
// "g1, g7 or custom"; last: the word before the last model.
std::string ModelNames(unsigned models, const char* last = "or");
// A row's text with its placeholders replaced.
std::string Expand(const OptionRow& row, const std::string& text, unsigned model);

std::string GroupTitle(Group g);
// --help: the table's options under their headings between the fixed text.
std::string HelpText();
// The same for any tool's rows: head before the options, foot after them.
std::string HelpText(std::span<const OptionRow> rows, const std::string& head, const std::string& foot);

// The arguments as typed, split by a table's rows.
struct Arguments {
    bool ok = false;
    std::string error;          // one line without line end
    bool help = false;          // --help or -h: nothing else is read
    bool version = false;
    std::map<std::string, std::string> values; // a repeated option: the last one
    std::vector<std::string> zoneTexts;        // a Zone option, each one in order
    std::vector<std::string> words;            // arguments that are no option, in order
};

// Options take their value as the next argument or after "=". A word that
// is no option is an error unless wordsAllowed. The first --help, -h or
// --version ends the reading.
Arguments SplitArguments(std::span<const OptionRow> rows, const std::vector<std::string>& args,
                         bool wordsAllowed);

} // namespace cli
