// SPDX-License-Identifier: GPL-3.0-or-later
// The dope card and the range card's texts: the round step and the card's
// ranges, the card of the wind window against the window's own table for
// every model, both languages, and the report's lines as the inputs.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>

#include "engine/dopecard.h"
#include "engine/numtext.h"
#include "engine/rangecard.h"
#include "engine/windsettings.h"
#include "engine/windtable.h"

namespace {

using engine::DialUnit;
using engine::WindInputs;
using engine::WindModel;

// --- the step and the ranges ------------------------------------------------------

struct StepCase {
    // GoogleTest takes this as the case's name through the lambda at the end of the list, so it
    // must be unique there and hold nothing but letters and digits.
    const char* name;
    // All three are in metres: `unit` is the length of one counted unit, 1 for a card in metres
    // and 0.9144 for one in yards.
    double from, to, unit;
    double step;  // metres
    int rows;     // of the card from `from`
    // False where the last whole step stops short of `to`.
    bool toEnd;   // the last row is the table's end
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of the
// struct; without it a failure would print the case as raw bytes.
void PrintTo(const StepCase& c, std::ostream* os) { *os << c.name; }

class DopeStep : public ::testing::TestWithParam<StepCase> {};

TEST_P(DopeStep, ARoundStepToTheEndOnFifteenRowsOrThirtyElseTheLastRowWithinOneStep)
{
    const StepCase& c = GetParam();
    // The step comes back in metres for yards too: 100 yd is expected as 100 * 0.9144 = 91.44.
    EXPECT_DOUBLE_EQ(engine::DopeCardStep(c.from, c.to, c.unit), c.step);
    // The arguments are the card's first range, the table's start, the table's end and the unit.
    const std::vector<double> r = engine::DopeCardRanges(c.from, 0, c.to, c.unit);
    // A wrong size has to stop the test here: every case expects at least one row, so front() and
    // back() below have an element to return.
    ASSERT_EQ(static_cast<int>(r.size()), c.rows);
    EXPECT_DOUBLE_EQ(r.front(), c.from);
    // Starts at the second row, so a card of a single row has no distance to check.
    for (std::size_t i = 1; i < r.size(); ++i)
        EXPECT_NEAR(r[i] - r[i - 1], c.step, 1e-9);
    // The tolerance takes up the rounding of sums in 0.9144 m units.
    EXPECT_LE(r.back(), c.to + 1e-9);
    // Where the end is not met, one more step has to pass it: 100 to 590 in 50 has its tenth row
    // at 550, and 600 would lie beyond.
    if (c.toEnd)
        EXPECT_NEAR(r.back(), c.to, 1e-9);
    else
        EXPECT_GT(r.back() + c.step, c.to);
}

// The rows of a step are (to - from) / step + 1. From 100 to 450 in 25 that is 15, which still
// fits; to 500 it is 17, so the step becomes 50 with 9 rows. To 475 it is 16, kept in 25 because
// steps of 50 would stop at 450. To 4000 the step is 500, and the eighth row stands at 3600.
INSTANTIATE_TEST_SUITE_P(Ranges, DopeStep, ::testing::Values(
    StepCase{"ToThreeHundredIn25", 100, 300, 1, 25, 9, true},
    StepCase{"FifteenRowsExactlyStayIn25", 100, 450, 1, 25, 15, true},
    StepCase{"SixteenGoTo50", 100, 500, 1, 50, 9, true},
    StepCase{"SixteenOf25ReachTheEndWhere50WouldNot", 100, 475, 1, 25, 16, true},
    StepCase{"EightFiftyIn50NotInFourRowsOf250", 100, 850, 1, 50, 16, true},
    StepCase{"ThirteenFiftyIn50", 100, 1350, 1, 50, 26, true},
    StepCase{"ToAThousandIn100", 100, 1000, 1, 100, 10, true},
    StepCase{"ToEightHundredIn50", 100, 800, 1, 50, 15, true},
    StepCase{"TwoThousandOneHundredIn200", 100, 2100, 1, 200, 11, true},
    StepCase{"SixteenHundredIn100", 100, 1600, 1, 100, 16, true},
    StepCase{"ThreeThousandOneHundredIn250", 100, 3100, 1, 250, 13, true},
    StepCase{"TwoThousandIn100OnALongCard", 100, 2000, 1, 100, 20, true},
    StepCase{"ThreeThousandIn100OnALongCard", 100, 3000, 1, 100, 30, true},
    StepCase{"ThreeThousandYardsInRoundYards", 100 * 0.9144, 3000 * 0.9144, 0.9144, 100 * 0.9144, 30, true},
    StepCase{"AnEndBetweenStepsIsLeftOut", 100, 590, 1, 50, 10, false},
    StepCase{"FourThousandOnNoRoundStepStaysShort", 100, 4000, 1, 500, 8, false},
    StepCase{"YardsInRoundYards", 100 * 0.9144, 1000 * 0.9144, 0.9144, 100 * 0.9144, 10, true},
    StepCase{"ZeroAtTheEndIsOneRow", 300, 300, 1, 25, 1, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DopeRanges, AZeroBeyondTheEndStartsAtTheTableOrOneStepOut)
{
    // The zero at 400 lies past the end at 300, so the card begins at the table's start of 50.
    // Whole multiples of 25 are exact in a double, which is why the vectors can be compared with
    // ==.
    EXPECT_EQ(engine::DopeCardRanges(400, 50, 300, 1), (std::vector<double>{50, 75, 100, 125, 150, 175, 200, 225,
                                                                            250, 275, 300}));
    // With the table starting at the muzzle the first row would be 0; the card is expected to
    // leave it out and begin one step on, at 25.
    const std::vector<double> fromMuzzle = engine::DopeCardRanges(400, 0, 300, 1);
    ASSERT_FALSE(fromMuzzle.empty());
    EXPECT_EQ(fromMuzzle.front(), 25);
}

TEST(DopeRanges, ValuesThatAreNotNumbersGiveNoRowsAndHugeOnesAtMostFifteen)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // The not-a-number is put in turn into the first range, the end and the unit, each with the
    // other arguments valid.
    EXPECT_TRUE(engine::DopeCardRanges(nan, 0, 1000).empty());
    EXPECT_TRUE(engine::DopeCardRanges(100, 0, inf).empty());
    EXPECT_TRUE(engine::DopeCardRanges(100, 0, 1000, nan).empty());
    // A step of 0 is the answer for a span that is not a number, so a caller must not divide by
    // the step unchecked.
    EXPECT_EQ(engine::DopeCardStep(100, nan), 0);
    // A finite end of any size is still a range: the rows stop at fifteen instead of running
    // towards it.
    EXPECT_EQ(engine::DopeCardRanges(100, 0, 1e300).size(), 15u);
    // The end lies before the table's start, so there is no range to list.
    EXPECT_TRUE(engine::DopeCardRanges(100, 0, -5).empty());
}

// Rows beyond what an int holds are counted without a conversion that
// overflows: the coarsest step, and a card that stays on its fifteen rows.
TEST(DopeRanges, AnEndFarBeyondAnyTableTakesTheCoarsestStep)
{
    // Even 1e10 in steps of 5000 would need about two million rows, so no step can reach the end
    // and the coarsest one is left.
    for (const double end : {1e300, 1e10, std::numeric_limits<double>::max()}) {
        EXPECT_EQ(engine::DopeCardStep(0, end, 1), 5000) << end;
        // EXPECT_EQ compares every bit, so the expected step is written as the product 5000 *
        // 0.9144 and not as a rounded decimal.
        EXPECT_EQ(engine::DopeCardStep(100, end, 0.9144), 5000 * 0.9144) << end;
        const std::vector<double> r = engine::DopeCardRanges(0, 0, end, 1);
        ASSERT_EQ(r.size(), 15u) << end;
        // Zero and table both start at 0 here, and again the row at the muzzle is left out.
        EXPECT_EQ(r.front(), 5000);
    }
    // The span of 2e300 is still finite in a double, whose largest value is about 1.8e308.
    EXPECT_EQ(engine::DopeCardStep(-1e300, 1e300, 1), 5000);
}

// --- the wind window's card against its table ------------------------------------------

// 150 grains at 800 m/s, 0.45 G1 or 0.23 G7, 4 cm sight, zeroed at 100 m,
// 0..600 m in 1 m steps (so every range of the card is a row of the table),
// a 3 m/s wind from 10 o'clock, corrections in mil, clicks of 0.1 mil.
WindInputs Load(WindModel model, bool english)
{
    WindInputs in;
    in.english = english;
    in.decimalSeparator = english ? '.' : ',';
    in.weightGrains = 150;
    // Gives 2624.64 ft/s, the figure the English input lines are compared with further down.
    in.velocityFps = 800 * 3.2808;
    in.coefficientG1 = 0.45;
    // Replaces the whole settings struct, so it has to come before the lines that set single
    // fields of it.
    in.settings = engine::DefaultWindSettings(english);
    in.settings.model = model;
    // Both coefficients are filled whatever the model, so a test can switch the model without
    // touching anything else.
    in.settings.g7Coefficient = 0.23;
    in.settings.unit = DialUnit::Mil;
    engine::SetClickShown(in.settings, 0.1, english);
    // The value is in the unit the language shows: 6.7 mph is about 3 m/s, so both languages fly
    // nearly the same wind.
    engine::SetWindShown(in.settings, english ? 6.7 : 3, english);
    in.settings.clock = 10;
    in.sightHeightInch = 4 / 2.54;
    in.zeroRangeM = 100;
    in.startM = 0;
    in.endM = 600;
    in.stepM = 1;
    return in;
}

// The cells of the table by whole metre.
std::map<int, std::vector<std::string>> ByRange(const engine::WindTable& t, const WindInputs& in)
{
    // Row i of the table stands at startM + i * stepM, and lround keeps a product just below a
    // whole metre from falling to the metre before. The tests read the map with at(), which throws
    // for a range the table lacks, so a missing row fails the test instead of comparing empty
    // texts.
    std::map<int, std::vector<std::string>> rows;
    for (std::size_t i = 0; i < t.cells.size(); ++i)
        rows[static_cast<int>(std::lround(in.startM + static_cast<double>(i) * in.stepM))] = t.cells[i];
    return rows;
}

struct CardCase {
    const char* name;
    WindModel model;
    bool english;
};

void PrintTo(const CardCase& c, std::ostream* os) { *os << c.name; }

// Serves the parameterised test alone. The plain TEST cases that share the name WindCard derive
// from testing::Test and run as their own suite, beside Models/WindCard.
class WindCard : public ::testing::TestWithParam<CardCase> {};

TEST_P(WindCard, ElevationAndClicksAreTheGridsTextsAndWindageThatOfTheFullValueWinds)
{
    const CardCase& c = GetParam();
    const WindInputs in = Load(c.model, c.english);
    // Computed from the very inputs the card gets, so the two can be compared as texts, rounding
    // and decimal sign included.
    const engine::WindTable table = engine::ComputeWindTable(in);
    ASSERT_TRUE(table.ok) << table.message;
    const auto grid = ByRange(table, in);

    const engine::DopeCard card = engine::WindDopeCard(in, "308 Match");
    EXPECT_EQ(card.title, "308 Match");
    // Steps of 25 would need 21 rows for these 500 m; 50 reaches the end with 11.
    ASSERT_EQ(card.rows.size(), 11u);  // 100 .. 600 m in 50 m
    const auto winds = engine::DopeCardWinds(c.english);
    std::vector<std::map<int, std::vector<std::string>>> windGrids;
    // For each heading wind a whole table is computed with that wind from 3 o'clock, where all of
    // its speed blows across the line of fire. The card's windage must equal these tables and not
    // the one for the 10 o'clock wind of the inputs.
    for (double w : winds) {
        WindInputs full = in;
        engine::SetWindShown(full.settings, w, c.english);
        full.settings.clock = 3;
        const engine::WindTable t = engine::ComputeWindTable(full);
        ASSERT_TRUE(t.ok);
        windGrids.push_back(ByRange(t, full));
    }
    for (std::size_t i = 0; i < card.rows.size(); ++i) {
        const int range = 100 + 50 * static_cast<int>(i);
        const std::vector<std::string>& row = card.rows[i];
        // Range, elevation, clicks and three winds; the fixed indexes below depend on this count.
        ASSERT_EQ(row.size(), 6u);
        EXPECT_EQ(row[0], std::to_string(range));
        // Column 7 of the grid holds the elevation, 8 the windage and 9 the clicks up; a change to
        // the table's columns has to be followed here.
        EXPECT_EQ(row[1], grid.at(range)[7]) << range;   // elevation as the grid shows it
        EXPECT_EQ(row[2], grid.at(range)[9]) << range;   // clicks up
        // Card columns 3 to 5 go with winds 0 to 2, each looked up in its own table at the same
        // range.
        for (std::size_t k = 0; k < 3; ++k)
            EXPECT_EQ(row[3 + k], windGrids[k].at(range)[8]) << range << " m, wind " << winds[k];
    }
    // At the zero range there is nothing to dial up; the wind still pushes.
    EXPECT_EQ(card.rows[0][1], c.english ? "0.00" : "0,00");
    EXPECT_NE(card.rows[0][4], card.rows[0][1]);
    // A stronger wind needs more windage, to the right for a wind from the right.
    const double w2 = engine::ParseNumber(engine::CommaToPoint(card.rows[10][3]));
    // The German card writes a decimal comma, which is turned into a point before the text is
    // parsed. Row 10 is the one at 600 m.
    const double w6 = engine::ParseNumber(engine::CommaToPoint(card.rows[10][5]));
    EXPECT_GT(w2, 0);
    // The outer winds are 2 and 6 m/s or 5 and 15 mph, a ratio of 3 either way; the margin covers
    // the rounding of the shown texts.
    EXPECT_NEAR(w6 / w2, 3, 0.3);
}

INSTANTIATE_TEST_SUITE_P(Models, WindCard, ::testing::Values(
    CardCase{"SiacciGerman", WindModel::Siacci, false},
    CardCase{"PointMassG1German", WindModel::PointMassG1, false},
    CardCase{"PointMassG7English", WindModel::PointMassG7, true},
    CardCase{"SiacciEnglish", WindModel::Siacci, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(WindCard, HeadingsAndWindsInTheLanguageWithoutClicksWhenThereIsNoClickValue)
{
    WindInputs de = Load(WindModel::PointMassG7, false);
    // Without a click value the card drops the clicks column, so headings and rows both shrink
    // from six entries to five.
    de.settings.click = 0;
    const engine::DopeCard d = engine::WindDopeCard(de, "x");
    EXPECT_EQ(d.headings, (std::vector<std::string>{"Entf. (m)", "Höhe (mil)", "2 m/s", "4 m/s", "6 m/s"}));
    EXPECT_EQ(d.zero, "Fleckschuss 100 m · Korrektur in mil");
    ASSERT_FALSE(d.rows.empty());
    EXPECT_EQ(d.rows[0].size(), 5u);

    WindInputs en = Load(WindModel::PointMassG7, true);
    // Unit and click differ from those of Load, so the texts below have to come from the settings
    // and cannot be fixed words.
    en.settings.unit = DialUnit::Moa;
    engine::SetClickShown(en.settings, 0.25, true);
    const engine::DopeCard e = engine::WindDopeCard(en, "x");
    EXPECT_EQ(e.headings,
              (std::vector<std::string>{"Range (m)", "Elev. (MOA)", "Clicks", "5 mph", "10 mph", "15 mph"}));
    EXPECT_EQ(e.zero, "Zero 100 m · corrections in MOA · click 0.25");
}

TEST(WindCard, AZeroFarOutStartsTheCardThereThoughTheWindowsStartEndsAt300m)
{
    WindInputs in = Load(WindModel::PointMassG1, false);
    // An uneven zero: in steps of 50 from 437 the last row is 987, since 1037 would pass the end
    // at 1000. The table's 1 m steps make each of these ranges a row of the grid.
    in.zeroRangeM = 437;
    in.endM = 1000;
    const engine::WindTable table = engine::ComputeWindTable(in);
    ASSERT_TRUE(table.ok);
    const auto grid = ByRange(table, in);
    const engine::DopeCard card = engine::WindDopeCard(in, "");
    ASSERT_EQ(card.rows.size(), 12u);  // 437 .. 987 m in 50 m
    EXPECT_EQ(card.rows[0][0], "437");
    EXPECT_EQ(card.rows[0][1], "0,00");
    for (std::size_t i = 0; i < card.rows.size(); ++i)
        EXPECT_EQ(card.rows[i][1], grid.at(437 + 50 * static_cast<int>(i))[7]);
}

// A 3000 m table in 10 m steps: the card goes to its end on one round step.
TEST(WindCard, AThreeThousandMetreTableGivesACardToThreeThousandInHundreds)
{
    WindInputs in = Load(WindModel::PointMassG7, false);
    in.weightGrains = 300;
    in.velocityFps = 830 * 3.2808;
    in.settings.g7Coefficient = 0.38;
    in.endM = 3000;
    // With 10 m steps each hundred metres is still a row of the table, which the lookups by range
    // need.
    in.stepM = 10;
    const engine::WindTable table = engine::ComputeWindTable(in);
    ASSERT_TRUE(table.ok) << table.message;
    // 3000 / 10 + 1 rows. A table that broke off early would lack ranges the loop asks for, so the
    // test stops here and prints the warning.
    ASSERT_EQ(table.cells.size(), 301u) << table.warning;
    const auto grid = ByRange(table, in);
    const engine::DopeCard card = engine::WindDopeCard(in, "");
    ASSERT_EQ(card.rows.size(), 30u) << card.message;
    for (std::size_t i = 0; i < card.rows.size(); ++i) {
        const int range = 100 * static_cast<int>(i + 1);
        EXPECT_EQ(card.rows[i][0], std::to_string(range));
        EXPECT_EQ(card.rows[i][1], grid.at(range)[7]) << range;
        // Clicks and winds have no second table to compare with here; they just have to be filled
        // in down to the last row.
        for (std::size_t k = 2; k < card.rows[i].size(); ++k)
            EXPECT_FALSE(card.rows[i][k].empty()) << range << " m, column " << k;
    }
}

TEST(WindCard, WindZonesGiveWayToTheFullValueWindsAndYardsCountTheCardInYards)
{
    WindInputs in = Load(WindModel::PointMassG7, false);
    // The card without zones is the yardstick. Elevation and clicks are left out of the
    // comparison; the three wind columns must not change when zones are entered.
    const engine::DopeCard calm = engine::WindDopeCard(in, "");
    in.zonesText = "200:8:9 600:3:12";
    const engine::WindTable zoned = engine::ComputeWindTable(in);
    ASSERT_TRUE(zoned.ok) << zoned.message;
    const engine::DopeCard card = engine::WindDopeCard(in, "");
    ASSERT_EQ(card.rows.size(), calm.rows.size());
    for (std::size_t i = 0; i < card.rows.size(); ++i)
        for (std::size_t k = 3; k < 6; ++k)
            EXPECT_EQ(card.rows[i][k], calm.rows[i][k]) << card.rows[i][0];

    WindInputs yd = Load(WindModel::PointMassG7, true);
    engine::SetYards(yd, true);
    const engine::DopeCard y = engine::WindDopeCard(yd, "");
    ASSERT_FALSE(y.rows.empty());
    EXPECT_EQ(y.headings.front(), "Range (yd)");
    // The zero range is read back as the window shows it after the change to yards, so the test
    // does not rest on a conversion of its own.
    EXPECT_EQ(y.rows.front()[0], engine::ShortNumber(engine::FieldValue(yd, engine::WindField::ZeroRange), '.', 3));
    EXPECT_NE(y.zero.find(" yd"), std::string::npos);
}

TEST(WindCard, ATableThatCannotBeComputedGivesItsMessageAndNoRows)
{
    WindInputs in = Load(WindModel::PointMassG7, false);
    // The G7 model has nothing to fly with at 0; the card has to pass on the table's message, in
    // the language of the inputs.
    in.settings.g7Coefficient = 0;
    const engine::DopeCard card = engine::WindDopeCard(in, "");
    EXPECT_TRUE(card.rows.empty());
    EXPECT_EQ(card.message, "Der G7-Koeffizient fehlt.");
}

// --- the range card's texts ---------------------------------------------------------------

TEST(RangeCardTexts, TheReportsLabelValueLinesAreTheInputsWhateverLinesItHolds)
{
    // Title, rule and program line hold no colon and drop out. In the last entry the value has a
    // colon of its own, so a line may be split at the first one only; the blanks before the colon
    // and the tabs after it belong to neither part.
    const std::string report =
        "Schuss - Tabelle für 308\r\n_____\r\nBallisto 2 (2000)\n\r\n"
        "Geschossgewicht : \t\t150.0 grain\r\n"
        "Temperatur       : \t\t15.0 C\r\n"
        "Drall : \t\t\t1:12 inch\r\n"  // a line some later option adds
        "\r\n";
    const auto lines = engine::ReportInputLines(report);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], (std::pair<std::string, std::string>{"Geschossgewicht", "150.0 grain"}));
    EXPECT_EQ(lines[1], (std::pair<std::string, std::string>{"Temperatur", "15.0 C"}));
    EXPECT_EQ(lines[2], (std::pair<std::string, std::string>{"Drall", "1:12 inch"}));
}

TEST(RangeCardTexts, TheWindowsInputsWithTheDecimalCommaInGerman)
{
    WindInputs in = Load(WindModel::PointMassG7, false);
    const auto lines = engine::WindInputLines(in);
    // Looked up by label, so the order of the lines is not tested. A missing label gives an empty
    // text through operator[] and fails the comparison, but it is also inserted by that, so
    // count() must be asked before a label is indexed.
    std::map<std::string, std::string> m(lines.begin(), lines.end());
    EXPECT_EQ(m["Geschossgewicht"], "150 grain");
    EXPECT_EQ(m["Anfangsgeschwindigkeit"], "800 m/s");
    EXPECT_EQ(m["Modell"], "Punktmasse G7");
    EXPECT_EQ(m["ballistischer Koeffizient"], "0,23 (G7)");
    EXPECT_EQ(m["Höhe Visierung über Lauf"], "4 cm");
    EXPECT_EQ(m["Wind"], "3 m/s von 10 Uhr");
    EXPECT_EQ(m["Korrektur"], "mil, Klick 0,1");
    EXPECT_EQ(engine::WindTableTitle(in), "Korrektur in mil, Klick 0,1, Schritt 1 m");
    EXPECT_EQ(m.count("Windzonen"), 0u);  // long-range lines only when entered

    in.zonesText = "300:4:3 600:6:2";
    in.bandsText = "0.23@800,0.22@500";
    in.twistInch = 11;
    in.lengthInch = 1.2;
    in.diameterInch = 0.308;
    in.latitudeDeg = 48;
    in.azimuthDeg = 90;
    const auto more = engine::WindInputLines(in);
    std::map<std::string, std::string> n(more.begin(), more.end());
    EXPECT_EQ(n["Windzonen"], "300:4:3 600:6:2");
    // Zones take the place of the single wind, whose line has to go.
    EXPECT_EQ(n.count("Wind"), 0u);
    EXPECT_EQ(n["Koeffizientenbereiche"], "0.23@800,0.22@500");
    // The German line mixes units: the length stays in inches, while 0.308 inch is shown as 7,82
    // mm.
    EXPECT_EQ(n["Drall, Länge, Durchmesser"], "1:11 rechts, 1,2 Zoll, 7,82 mm");
    EXPECT_EQ(n["Breite, Schussrichtung"], "48 Grad, 90 Grad");
}

TEST(RangeCardTexts, TheEnglishCardCountsInTheEnglishWindowsUnits)
{
    WindInputs in = Load(WindModel::PointMassG7, true);
    in.elevationFt = 2600;
    in.twistInch = 11;
    in.lengthInch = 1.24;
    in.diameterInch = 0.308;
    const auto lines = engine::WindInputLines(in);
    std::map<std::string, std::string> m(lines.begin(), lines.end());
    EXPECT_EQ(m["muzzle velocity"], "2624.64 ft/s");
    EXPECT_EQ(m["elevation"], "2600 ft");
    EXPECT_EQ(m["twist, length, diameter"], "1:11 right, 1.24 inch, 0.308 inch");
}

// The rifle as it was zeroed: the zero's line only where its air or
// velocity differs from the day's, offset, cant and jump when set.
TEST(RangeCardTexts, TheZerosConditionsWhenTheyDifferAndOffsetCantJump)
{
    WindInputs in = Load(WindModel::PointMassG7, false);
    in.temperatureF = 23;
    in.pressureHpa = 960;
    in.zeroTemperatureF = 23;  // the day's: no line
    in.zeroPressureHpa = 960;
    // Captures the inputs by reference, so each call shows them as they are at that moment.
    auto lines = [&] {
        const auto l = engine::WindInputLines(in);
        return std::map<std::string, std::string>(l.begin(), l.end());
    };
    EXPECT_EQ(lines().count("Eingeschossen bei"), 0u);
    in.zeroTemperatureF = 77;
    in.zeroPressureHpa = 1013;
    in.zeroHumidityPercent = 50;
    // 77 °F is (77 - 32) / 1.8 = 25 °C, and V0 is still the 800 m/s of the day.
    EXPECT_EQ(lines()["Eingeschossen bei"], "25 °C, 1013 hPa, 50 %, V0 800 m/s");
    in.powderSensitivityPercent = 1;
    in.zeroPowderTemperatureF = 86;
    // The powder's part appears once a sensitivity is set, and V0 is one percent higher, 808 m/s;
    // in English that is 2624.64 * 1.01 = 2650.9 ft/s.
    EXPECT_EQ(lines()["Eingeschossen bei"], "25 °C, 1013 hPa, 50 %, Pulver 30 °C, V0 808 m/s");
    EXPECT_EQ(lines().count("Treffpunktlage"), 0u);
    in.zeroOffsetUpInch = 4 / 2.54;
    in.cantDeg = -2.5;
    in.aerodynamicJump = true;
    auto m = lines();
    EXPECT_EQ(m["Treffpunktlage"], "4 cm hoch, 0 cm rechts");
    EXPECT_EQ(m["Verkantung"], "-2,5 Grad");
    EXPECT_EQ(m["aerodynamischer Sprung"], "ein");
    // The language and the decimal sign are separate fields and have to be changed together.
    in.english = true;
    in.decimalSeparator = '.';
    const auto en = engine::WindInputLines(in);
    m = std::map<std::string, std::string>(en.begin(), en.end());
    EXPECT_EQ(m["zeroed in"], "77 °F, 29.91 inHg, 50 %, powder 86 °F, V0 2650.9 ft/s");
    EXPECT_EQ(m["cant"], "-2.5 deg");
    // Siacci has none of it.
    in.settings.model = WindModel::Siacci;
    const auto siacci = engine::WindInputLines(in);
    m = std::map<std::string, std::string>(siacci.begin(), siacci.end());
    EXPECT_EQ(m.count("zeroed in") + m.count("cant") + m.count("zero offset"), 0u);
}

// The wind window's table flies them: a cant drifts the rows to the right.
TEST(RangeCardTexts, TheWindowsTableIsCanted)
{
    WindInputs in = Load(WindModel::PointMassG7, false);
    // Without wind the drift comes from the cant alone, so the upright rifle must give exactly 0.
    in.settings.windMs = 0;
    in.endM = 600;
    in.stepM = 100;
    const engine::WindTable upright = engine::ComputeWindTable(in);
    in.cantDeg = 10;
    const engine::WindTable canted = engine::ComputeWindTable(in);
    ASSERT_TRUE(upright.ok) << upright.message;
    ASSERT_TRUE(canted.ok) << canted.message;
    ASSERT_EQ(canted.plot.drift.size(), upright.plot.drift.size());
    EXPECT_EQ(upright.plot.drift.back(), 0);
    EXPECT_GT(canted.plot.drift.back(), 1);
    in.cantDeg = 60;  // beyond what the engine takes: said, no rows
    const engine::WindTable refused = engine::ComputeWindTable(in);
    EXPECT_FALSE(refused.ok);
    EXPECT_EQ(refused.message, "Die Verkantung muss zwischen -45 und 45 Grad liegen.");
}

TEST(RangeCardTexts, DatesAndFileNames)
{
    EXPECT_EQ(engine::DateText(2026, 3, 7, false), "07.03.2026");
    EXPECT_EQ(engine::DateText(2026, 3, 7, true), "2026-03-07");
    // Colon and slash cannot stand in a Windows file name, so each becomes an underscore.
    EXPECT_EQ(engine::PdfFileName("308 Match: 175/gr", 175, false), "308 Match_ 175_gr.pdf");
    EXPECT_EQ(engine::PdfFileName("  ", 150, false), "Flugbahn 150 gr.pdf");
    EXPECT_EQ(engine::PdfFileName("", 168.5, true), "trajectory 168.5 gr.pdf");
    // A leading dot would hide the file on Unix systems.
    EXPECT_EQ(engine::PdfFileName(".hidden", 150, true), "_hidden.pdf");
}

TEST(RangeCardTexts, ACardWithoutADescriptionIsNamedAfterTheLoad)
{
    const WindInputs in = Load(WindModel::PointMassG7, false);
    const engine::WindTable table = engine::ComputeWindTable(in);
    // A description of blanks counts as none, so the title is made from the weight and the
    // coefficient of the chosen model.
    const engine::RangeCard card = engine::WindRangeCard(in, table, " ", "25.12.2026");
    EXPECT_EQ(card.title, "150 grain · G7 0,23");
    EXPECT_EQ(card.dope.title, card.title);
    EXPECT_EQ(card.cells, table.cells);
    EXPECT_EQ(card.headings, table.headings);
    EXPECT_EQ(engine::WindRangeCard(in, table, "308 Match", "").title, "308 Match");
}

} // namespace
