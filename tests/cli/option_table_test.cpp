// SPDX-License-Identifier: GPL-3.0-or-later
// The option table and ballisto-table's messages: each number option refused
// just outside the limits its row gives for the model and unit, and taken at
// them; the key texts written out by hand.
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "cli/optiontable.h"
#include "run_table.h"

namespace {

using clitest::Result;
using clitest::RunTable;
using clitest::With;
using clitest::JsonNumber;
using namespace cli;

// BALLISTO_TEST_DATA comes from the build and names the folder of test data. The G7 curve serves
// as the drag table wherever the custom model is selected.
const std::string kG7File = std::string(BALLISTO_TEST_DATA) + "/drag/G7.csv";

// bit is the flag of the model as the option table's rows use it in their models mask; args is how
// the command line selects the same model. The two must belong together, or limits of one model
// would be expected from a run with another.
struct ModelArgs {
    unsigned bit;
    std::vector<std::string> args;
};

const std::vector<ModelArgs> kModels = {
    {kSiacci, {}},
    {kG1, {"--model", "g1"}},
    {kG7, {"--model", "g7"}},
    {kCustom, {"--model", "custom", "--drag-table", kG7File}},
};

// A load inside the limits in every unit (10 grains and 10 g, 800 m/s and
// 800 ft/s); a coarse step keeps the long tables short.
const std::vector<std::string> kLoad = {"--weight", "10", "--velocity", "800", "--bc", "0.3", "--step", "100"};

// What an option needs beside it, so that no rule between options speaks first.
std::vector<std::string> Companions(const std::string& name) {
    // The name comes without its dashes. These options describe a spread around a target and need
    // one beside them; the prefix test catches each "sd-" option, so a new one gets its target as
    // well.
    if (name.rfind("sd-", 0) == 0 || name == "precision-moa") return {"--target", "30x50"};
    // Twist, length and diameter depend on each other, and so do latitude and azimuth. The option
    // under test is left out here because the test adds it itself; the partners have values well
    // inside their limits.
    if (name == "twist") return {"--length", "1.2", "--diameter", "7.8"};
    if (name == "length") return {"--twist", "12", "--diameter", "7.8"};
    if (name == "latitude") return {"--azimuth", "0"};
    if (name == "azimuth") return {"--latitude", "45"};
    return {};
}

// Gives the arguments that switch an option to its other unit. The switch has no default, so a
// compiler that checks enums can point out a new UnitBy value; the return after it serves the path
// that no case takes.
std::vector<std::string> SecondUnitArgs(UnitBy by) {
    switch (by) {
    case UnitBy::None: return {};
    case UnitBy::Lang: return {"--lang", "en"};
    case UnitBy::RangeUnit: return {"--range-unit", "yd"};
    case UnitBy::VelocityUnit: return {"--velocity-unit", "ft/s"};
    case UnitBy::WeightUnit: return {"--weight-unit", "g"};
    case UnitBy::DiameterUnit: return {"--diameter-unit", "zoll"};
    }
    return {};
}

// Twelve digits are needed because the stream's usual six would turn 3000.001 into "3000", which
// is inside the limit. They also hide rounding noise: 0.01 - 0.001 is written as "0.009". The
// program repeats the typed text in its message, so the test uses this for both.
std::string Typed(double x) {
    std::ostringstream s;
    s.precision(12);
    s << x;
    return s.str();
}

// Just outside each end of the limits, and at (or just inside) each end.
constexpr double kStep = 0.001;

std::vector<double> Outside(const Bounds& b, bool mirror) {
    std::vector<double> x = {b.loIncluded ? b.lo - kStep : b.lo};
    if (std::isfinite(b.hi)) x.push_back(b.hiIncluded ? b.hi + kStep : b.hi);
    if (mirror) {
        // Walks over a copy, because push_back may move the elements of x and would leave the loop
        // with dangling iterators.
        for (double v : std::vector<double>(x)) x.push_back(-v);
    }
    return x;
}

std::vector<double> AtTheLimits(const Bounds& b, bool mirror) {
    std::vector<double> x = {b.loIncluded ? b.lo : b.lo + kStep};
    if (std::isfinite(b.hi)) x.push_back(b.hiIncluded ? b.hi : b.hi - kStep);
    if (mirror) {
        for (double v : std::vector<double>(x)) x.push_back(-v);
    }
    return x;
}

// Takes the names from the table itself, so a number option added there is tested without a change
// here, unless it needs an entry in Companions.
std::vector<std::string> NumberOptions() {
    std::vector<std::string> names;
    for (const OptionRow& row : OptionTable()) {
        if (row.kind == Kind::Number) names.push_back(row.name);
    }
    return names;
}

class NumberOption : public ::testing::TestWithParam<std::string> {};

// Goes through each model and, where the option has one, the second unit. For each pair it tries a
// missing value, then either the refusal by the model or a word, the values outside and the values
// at the limits.
TEST_P(NumberOption, RefusedOutsideItsLimitsAndTakenAtThem) {
    const OptionRow& row = Option(GetParam());
    const std::string option = "--" + GetParam();
    for (const ModelArgs& model : kModels) {
        for (bool second : {false, true}) {
            if (second && row.unitBy == UnitBy::None) continue;
            // The context has to say the same as SecondUnitArgs does on the command line. If a
            // flag here and the arguments there disagree, the expected limits are in another unit
            // than the program's.
            Context c;
            c.model = model.bit;
            c.english = second && row.unitBy == UnitBy::Lang;
            c.yards = second && row.unitBy == UnitBy::RangeUnit;
            c.feetPerSecond = second && row.unitBy == UnitBy::VelocityUnit;
            c.grams = second && row.unitBy == UnitBy::WeightUnit;
            c.inchDiameter = second && row.unitBy == UnitBy::DiameterUnit;
            // The option under test is appended after this. kLoad may already hold a good value
            // for it, as with --weight, so the test also depends on the later value being the one
            // that counts.
            const std::vector<std::string> base =
                With(With(With(kLoad, model.args), second ? SecondUnitArgs(row.unitBy) : std::vector<std::string>{}),
                     Companions(row.name));
            const std::string where = ModelNames(model.bit) + (second ? ", second unit" : "");
            // The limits a missing value names are the model's in the first unit.
            const Result missing = RunTable(With(base, {option}));
            // The option is the last argument and has nothing after it. The hint depends on the
            // model but not on the second unit, unlike LimitsText below, which gets the whole
            // context.
            EXPECT_EQ(missing.err, "ballisto-table: " + option + " needs a value (" + Hint(row, model.bit) + ")\n")
                << where;
            EXPECT_EQ(missing.status, 2) << where;
            if (!(row.models & model.bit)) {
                const Bounds b = BoundsIn(row, c);
                // Uses a value at the lower limit, so the number gives no cause for complaint and
                // the model is the reason for the refusal. Just ": only with " is compared, as the
                // words after it differ from option to option.
                const Result refused = RunTable(With(base, {option, Typed(AtTheLimits(b, row.mirror).front())}));
                EXPECT_EQ(refused.status, 2) << where;
                EXPECT_NE(refused.err.find(": only with "), std::string::npos) << where << ": " << refused.err;
                continue;
            }
            const std::string limits = LimitsText(row, c);
            const Result word = RunTable(With(base, {option, "many"}));
            EXPECT_EQ(word.err, "ballisto-table: " + option + ": 'many' is not a number (" + limits + ")\n") << where;
            const Bounds b = BoundsIn(row, c);
            for (double x : Outside(b, row.mirror)) {
                const Result r = RunTable(With(base, {option, Typed(x)}));
                // Status, error text and empty output are checked together: a refused value must
                // not leave half a table on the output.
                EXPECT_EQ(r.err, "ballisto-table: " + option + ": " + Typed(x) + " is outside the limits (" + limits +
                                     ")\n")
                    << where;
                EXPECT_EQ(r.status, 2) << where;
                EXPECT_EQ(r.out, "") << where;
            }
            for (double x : AtTheLimits(b, row.mirror)) {
                const Result r = RunTable(With(base, {option, Typed(x), "--format", "tsv"}));
                // The status is not checked, because a value at its limit can still clash with
                // another input. What must not appear is a message that starts its complaint with
                // this option and a colon.
                EXPECT_EQ(r.err.find(option + ": "), std::string::npos) << where << ", " << x << ": " << r.err;
            }
        }
    }
}

// GoogleTest accepts letters, digits and underscores in a test name, so "sight-height" becomes
// "sight_height".
INSTANTIATE_TEST_SUITE_P(Table, NumberOption, ::testing::ValuesIn(NumberOptions()), [](const auto& info) {
    std::string n = info.param;
    for (char& ch : n) {
        if (ch == '-') ch = '_';
    }
    return n;
});

struct Message {
    const char* name;
    std::vector<std::string> args;
    std::string err;
};
void PrintTo(const Message& m, std::ostream* os) { *os << m.name; }

class KeyMessage : public ::testing::TestWithParam<Message> {};

TEST_P(KeyMessage, NamesTheLimitsThatHold) {
    const Message& m = GetParam();
    // The required inputs come first and the case's own arguments last. A case can therefore
    // repeat --bc or --velocity, or end in an option without its value.
    const Result r = RunTable(With({"--weight", "150", "--velocity", "800", "--bc", "0.4"}, m.args));
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "ballisto-table: " + m.err + "\n");
}

// These texts are written out because NumberOption builds its expectations with Hint and
// LimitsText from the same table, and a wrong entry there would agree with itself. The unknown
// model g8 gets the same limits as siacci, and the missing value is reported before the model. A
// single band such as 5@800 is called outside the limits, while a list of bands "has a
// coefficient" outside them.
INSTANTIATE_TEST_SUITE_P(
    Written, KeyMessage,
    ::testing::Values(
        // A missing value names the limits of the model given before it.
        Message{"EndMissingG7", {"--model", "g7", "--end"}, "--end needs a value (10 to 3000 m, above --start)"},
        Message{"EndMissingSiacci", {"--end"}, "--end needs a value (10 to 1000 m, above --start)"},
        Message{"ZeroMissingCustom", {"--model", "custom", "--drag-table", kG7File, "--zero"},
                "--zero needs a value (10 to 3000 m)"},
        Message{"ZeroMissingSiacci", {"--zero"}, "--zero needs a value (10 to 2000 m)"},
        Message{"ZeroMissingUnknownModel", {"--model", "g8", "--zero"}, "--zero needs a value (10 to 2000 m)"},
        Message{"BcMissing", {"--bc"},
                "--bc needs a value (0.01 to 2, or COEFFICIENT@VELOCITY,... with --model g1 or g7)"},
        Message{"SightMissing", {"--sight-height"},
                "--sight-height needs a value (0 to 100 cm, 0 to 40 inch with --lang en)"},
        Message{"WindMissing", {"--lang", "en", "--wind"}, "--wind needs a value (0 to 50 m/s, mph with --lang en)"},
        Message{"TwistMissing", {"--model", "g1", "--twist"},
                "--twist needs a value (4 to 40 inch per turn, negative for a left-hand twist)"},
        Message{"DiameterMissing", {"--diameter"}, "--diameter needs a value (above 0 to 100)"},
        Message{"SdRangeMissing", {"--sd-range"}, "--sd-range needs a value (0 to 500 in the range unit)"},
        Message{"TargetMissing", {"--target"},
                "--target needs a value (WIDTHxHEIGHT, 0 to 1000 cm each, 0 to 400 inch with --lang en)"},
        Message{"ModelMissing", {"--model"}, "--model needs a value ('siacci', 'g1', 'g7' or 'custom')"},
        // The window's limits of the coefficient, for every model.
        Message{"BcBelowSiacci", {"--bc", "0.009"}, "--bc: 0.009 is outside the limits (0.01 to 2)"},
        Message{"BcHugeSiacci", {"--bc", "1e300"}, "--bc: 1e300 is outside the limits (0.01 to 2)"},
        Message{"BcAboveG1", {"--model", "g1", "--bc", "2.01"}, "--bc: 2.01 is outside the limits (0.01 to 2)"},
        Message{"BcBelowG7", {"--model", "g7", "--bc", "0.001"}, "--bc: 0.001 is outside the limits (0.01 to 2)"},
        Message{"DensityAboveCustom", {"--model", "custom", "--drag-table", kG7File, "--bc", "5"},
                "--bc: 5 is outside the limits (0.01 to 2 lb/in^2)"},
        Message{"OneBandAbove", {"--model", "g7", "--bc", "5@800"}, "--bc: 5@800 is outside the limits (0.01 to 2)"},
        Message{"BandBelow", {"--model", "g1", "--bc", "0.4@800,0.005@600"},
                "--bc: 0.4@800,0.005@600 has a coefficient outside the limits (0.01 to 2)"},
        // The units of the context.
        Message{"SightEnglish", {"--lang", "en", "--sight-height", "41"},
                "--sight-height: 41 is outside the limits (0 to 40 inch)"},
        Message{"VelocityInFeet", {"--velocity-unit", "ft/s", "--velocity", "abc"},
                "--velocity: 'abc' is not a number (330 to 6560 ft/s)"},
        Message{"ZeroInYards", {"--range-unit", "yd", "--zero", "2001"},
                "--zero: 2001 is outside the limits (10 to 2000 yd)"},
        Message{"HumidityHundred", {"--humidity", "100"}, "--humidity: 100 is outside the limits (0 to below 100 %)"},
        Message{"DiameterInch", {"--lang", "en", "--diameter", "0"},
                "--diameter: 0 is outside the limits (above 0 to 100 inch)"},
        Message{"EndNotAboveStart", {"--model", "g1", "--start", "200", "--end", "150"},
                "--end: must be above --start (200 m); limits 10 to 3000 m"},
        // The models that take an option, as the table has them.
        Message{"LookAngleSiacci", {"--look-angle", "5"},
                "--look-angle: only with --model g1, g7 or custom (-60 to 60 degrees)"},
        Message{"DragTableG7", {"--model", "g7", "--drag-table", kG7File}, "--drag-table: only with --model custom"},
        Message{"ZoneSiacci", {"--wind-zone", "300:4:3"}, "--wind-zone: only with --model g1, g7 or custom"},
        Message{"TargetSiacci", {"--target", "30x50"},
                "--target: only with a point-mass model (--model g1, g7 or custom)"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(OptionTable, CustomDensityFromTheDiameterWithinTheLimits) {
    const std::vector<std::string> custom = {"--model", "custom", "--drag-table", kG7File, "--velocity", "800"};
    // Without --bc the custom model takes the density as weight in pounds over diameter in inches
    // squared. 5 grains are 0.000714 lb and 100 mm are 3.937 inch, which gives 4.6e-05. In the
    // second run 600 grains over 0.1 mm give 5530. Each input is acceptable alone, so the message
    // has to name the result.
    const Result light = RunTable(With(custom, {"--weight", "5", "--diameter", "100"}));
    EXPECT_EQ(light.status, 2);
    EXPECT_EQ(light.err, "ballisto-table: --diameter: the sectional density 4.6e-05 lb/in^2 of --weight and "
                         "--diameter is outside the limits of --bc (0.01 to 2 lb/in^2)\n");
    const Result heavy = RunTable(With(custom, {"--weight", "600", "--diameter", "0.1"}));
    EXPECT_EQ(heavy.err, "ballisto-table: --diameter: the sectional density 5530 lb/in^2 of --weight and "
                         "--diameter is outside the limits of --bc (0.01 to 2 lb/in^2)\n");
}

// The density was once computed from the grams as if they were grains.
TEST(OptionTable, CustomDensityFromGramsAsFromGrains) {
    const std::vector<std::string> custom = {"--model", "custom", "--drag-table", kG7File, "--velocity", "800",
                                             "--diameter", "7.82", "--end", "10", "--step", "10", "--format", "json"};
    const Result grains = RunTable(With(custom, {"--weight", "175"}));
    const Result grams = RunTable(With(custom, {"--weight-unit", "g", "--weight", "11.33981"}));
    ASSERT_EQ(grains.status, 0) << grains.err;
    ASSERT_EQ(grams.status, 0) << grams.err;
    // 175 grains are 0.025 lb and 7.82 mm are 0.30787 inch, so the density is 0.26375. Grams read
    // as grains would give about 0.0171, still between 0.01 and 2, so no refusal would show it and
    // the numbers must be compared. The small tolerance leaves room for the rounded factor between
    // grams and grains.
    const double a = JsonNumber(grains.out, "ballisticCoefficient");
    const double b = JsonNumber(grams.out, "ballisticCoefficient");
    EXPECT_NEAR(a, 0.26375, 1e-4);
    EXPECT_NEAR(b, a, 1e-5);
}

// Every option of the table is read by the parser: none is unknown, and
// the value of each is taken (a choice's own values are taken too).
TEST(OptionTable, EveryRowIsAnOptionOfTheProgram) {
    for (const OptionRow& row : OptionTable()) {
        const std::string option = std::string("--") + row.name;
        const Result r = RunTable(With({"--weight", "150", "--velocity", "800", "--bc", "0.4"}, {option}));
        // A flag takes no value, so it has to work with nothing but the load beside it.
        if (row.kind == Kind::Flag) {
            EXPECT_EQ(r.status, 0) << option;
            continue;
        }
        // An option the parser did not know would bring another message than the request for a
        // value.
        EXPECT_EQ(r.err.rfind("ballisto-table: " + option + " needs a value (", 0), 0u) << option << ": " << r.err;
        for (const char* choice : row.choices) {
            // Entries of choices can be null where a row has fewer values than places.
            if (!choice) continue;
            const Result c = RunTable({"--weight", "150", "--velocity", "800", "--bc", "0.4", option, choice});
            // Only the message about an unknown choice counts here. Some choices need more beside
            // them, as --format pdf needs --output, and end in an error for that reason.
            EXPECT_EQ(c.err.find("is not one of"), std::string::npos) << option << " " << choice << ": " << c.err;
        }
    }
}

} // namespace
