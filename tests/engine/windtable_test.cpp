// SPDX-License-Identifier: GPL-3.0-or-later
// The wind window's engine side: the limits of its fields, the click entry,
// the table through each model with its columns, corrections and clicks,
// and the picture's geometry.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

#include "engine/numtext.h"
#include "engine/pointmass.h"
#include "engine/windplot.h"
#include "engine/windtable.h"

namespace {

using engine::DialUnit;
using engine::WindField;
using engine::WindInputs;
using engine::WindModel;

// 150 grains at 800 m/s, G1 0.45, 4 cm sight, zeroed at 100 m, 0..300 m in 50 m.
WindInputs Bullet(bool english = false)
{
    WindInputs in;
    in.english = english;
    in.weightGrains = 150;
    // Velocity is held in ft/s in both languages, so 800 m/s becomes 800 * 3.2808 = 2624.64. The
    // field tests below expect the same factor 3.2808.
    in.velocityFps = 800 * 3.2808;
    in.coefficientG1 = 0.45;
    // This assignment replaces the whole settings struct, so it has to come before the G7
    // coefficient is set; the other way round the 0.23 would be lost.
    in.settings = engine::DefaultWindSettings(english);
    in.settings.g7Coefficient = 0.23;
    in.sightHeightInch = 4 / 2.54;
    // Ranges are held in metres even for an English bullet; yards are a flag of their own, which
    // this helper leaves alone.
    in.zeroRangeM = 100;
    in.startM = 0;
    in.endM = 300;
    // Start 0, end 300 and step 50 give 7 rows with both ends included. The table tests index by
    // this: row 2 is 100 m, the zero range, and row 6 is 300 m. Changing these numbers moves those
    // rows.
    in.stepM = 50;
    return in;
}

// Reads a printed cell back as a number, so the comparisons made with it see the rounded value the
// user sees, not the value the engine computed.
double Num(const std::string& cell) { return engine::ParseNumber(cell); }

// --- checks on leaving a field ------------------------------------------------

struct CheckCase {
    // Becomes the last part of the test's name, so it must be unique within the list and hold
    // letters, digits or underscores; gtest rejects other names.
    const char* name;
    WindField field;
    bool english;
    // In the unit the field shows in the chosen language: 130 is °F in an English case, 60 is °C
    // in a German one.
    double entry;
    std::optional<double> corrected;  // no value: accepted
    // A part of the expected message. Accepted cases leave it empty, and the test returns before
    // looking at it.
    const char* messagePart;
};

// gtest finds this overload through the argument's type and uses it when it reports a parameter;
// without it a failure would print the raw bytes of the struct.
void PrintTo(const CheckCase& c, std::ostream* os) { *os << c.name; }

// Adds nothing to the base class but the parameter type; TEST_P and the instantiation below are
// tied together by this name.
class WindFieldCheck : public ::testing::TestWithParam<CheckCase> {};

TEST_P(WindFieldCheck, OutOfRangeGoesToTheNearestLimitWithAMessageNamingTheLimits)
{
    const CheckCase& c = GetParam();
    const auto r = engine::CheckWindField(Bullet(c.english), c.field, c.entry);
    // An assertion that stops the test, because the lines below dereference both optionals and may
    // do so once they are known to agree.
    ASSERT_EQ(r.has_value(), c.corrected.has_value());
    if (!r)
        return;
    // Compared exactly, since the corrected value is the limit itself and not a computed number:
    // 700 grains must come back as 600.
    EXPECT_EQ(r->value, *c.corrected);
    EXPECT_NE(r->message.find(c.messagePart), std::string::npos) << r->message;
}

// The English limits are not all conversions of the German ones. Temperature is converted (-20 to
// 50 °C is -4 to 122 °F), but the sight height ends at 100 cm or 40 inch, and the wind at 50 in
// either m/s or mph. The cases for 0 in a coefficient or click field count as an empty field and
// pass, although 0 lies below the lower limit of 0.01 for the coefficients.
INSTANTIATE_TEST_SUITE_P(
    Cases, WindFieldCheck,
    ::testing::Values(
        CheckCase{"WeightAbove", WindField::Weight, false, 700, 600, "zwischen 5 und 600 grain"},
        CheckCase{"WeightBelow", WindField::Weight, false, 4, 5, "zwischen 5 und 600 grain"},
        CheckCase{"WeightLimitsTaken", WindField::Weight, false, 600, std::nullopt, ""},
        CheckCase{"WeightEnglish", WindField::Weight, true, 0, 5, "between 5 and 600 grains"},
        CheckCase{"VelocityAbove", WindField::Velocity, false, 2500, 2000, "100 und 2000 m/s"},
        CheckCase{"G1EmptyIsSaidMissingLater", WindField::CoefficientG1, false, 0, std::nullopt, ""},
        CheckCase{"G1Below", WindField::CoefficientG1, false, 0.005, 0.01, "G1-Koeffizient muss zwischen 0.01 und 2"},
        CheckCase{"G7EmptyIsNone", WindField::CoefficientG7, false, 0, std::nullopt, ""},
        CheckCase{"G7Above", WindField::CoefficientG7, true, 3, 2, "G7 coefficient must be between 0.01 and 2"},
        CheckCase{"SightCm", WindField::SightHeight, false, 120, 100, "zwischen 0 und 100 cm"},
        CheckCase{"SightCmLimitTaken", WindField::SightHeight, false, 100, std::nullopt, ""},
        CheckCase{"SightInch", WindField::SightHeight, true, 45, 40, "between 0 and 40 inch"},
        CheckCase{"SightInchLimitTaken", WindField::SightHeight, true, 40, std::nullopt, ""},
        CheckCase{"ZeroBelow", WindField::ZeroRange, false, 0, 10, "10 und 2000 m"},
        CheckCase{"StartAbove", WindField::Start, false, 400, 300, "0 und 300 m"},
        CheckCase{"EndAbove", WindField::End, false, 1200, 1000, "10 und 1000 m"},
        // 300 m is beyond the start of 0; an end at the start is one step on.
        CheckCase{"EndAtStart", WindField::End, false, 10, std::nullopt, ""},
        CheckCase{"StepBelow", WindField::Step, false, 0, 1, "1 und 1000 m"},
        CheckCase{"CelsiusAbove", WindField::Temperature, false, 60, 50, "-20 und 50 °C"},
        CheckCase{"CelsiusBelow", WindField::Temperature, false, -30, -20, "°C"},
        CheckCase{"FahrenheitSummerTaken", WindField::Temperature, true, 95, std::nullopt, ""},
        CheckCase{"FahrenheitAbove", WindField::Temperature, true, 130, 122, "-4 and 122 °F"},
        CheckCase{"Humidity100", WindField::Humidity, false, 100, 99.9, "von 0 bis unter 100 %"},
        CheckCase{"Humidity100English", WindField::Humidity, true, 120, 99.9, "from 0 to below 100 %"},
        CheckCase{"HumidityBelow100Taken", WindField::Humidity, false, 99.95, std::nullopt, ""},
        CheckCase{"HumidityNegative", WindField::Humidity, false, -1, 0, "von 0 bis unter 100 %"},
        CheckCase{"AltitudeAbove", WindField::Altitude, false, 5000, 4000, "0 und 4000 m"},
        CheckCase{"WindAbove", WindField::WindSpeed, false, 60, 50, "0 und 50 m/s"},
        CheckCase{"WindMph", WindField::WindSpeed, true, 99, 50, "0 and 50 mph"},
        CheckCase{"ClickEmptyIsNone", WindField::Click, false, 0, std::nullopt, ""},
        CheckCase{"ClickAbove", WindField::Click, false, 20, 10, "leer: keine Klicks"}),
    [](const auto& info) { return std::string(info.param.name); });

// A plain TEST can share the fixture's name, because the parameterized suite is registered with
// its prefix as Cases/WindFieldCheck.
TEST(WindFieldCheck, AnEndNotBeyondTheStartGoesOneStepBeyondIt)
{
    WindInputs in = Bullet();
    in.startM = 200;
    in.stepM = 25;
    // 150 lies within the field's own limits of 10 to 1000 m, so it is the comparison with the
    // start that rejects it. The correction is start plus step: 200 + 25 = 225.
    const auto r = engine::CheckWindField(in, WindField::End, 150);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->value, 225);
    EXPECT_NE(r->message.find("größer als der Anfang (200 m)"), std::string::npos);
    // An end equal to the start is also not beyond it. One step on would be 300 + 800 = 1100,
    // above the field's upper limit, so the correction stops at 1000.
    in.startM = 300;
    in.stepM = 800;
    EXPECT_EQ(engine::CheckWindField(in, WindField::End, 300)->value, 1000);
}

// An unfinished or zero denominator leaves the numerator alone, so "1/" and "1/0" both give 1.
// Empty text gives 0, which the click field accepts as having no clicks.
TEST(WindClickEntry, FractionsAsShootersWriteThem)
{
    EXPECT_DOUBLE_EQ(engine::ParseClickEntry("1/4"), 0.25);
    EXPECT_DOUBLE_EQ(engine::ParseClickEntry(" 1/8"), 0.125);
    EXPECT_DOUBLE_EQ(engine::ParseClickEntry("0.1"), 0.1);
    EXPECT_DOUBLE_EQ(engine::ParseClickEntry("1/"), 1);   // still typing
    EXPECT_DOUBLE_EQ(engine::ParseClickEntry("1/0"), 1);  // never infinite
    EXPECT_DOUBLE_EQ(engine::ParseClickEntry(""), 0);
}

TEST(WindFieldValues, EachFieldShowsItsInputInTheUnitOfTheLanguage)
{
    for (bool en : {false, true}) {
        WindInputs in = Bullet(en);
        for (WindField f : {WindField::Velocity, WindField::SightHeight, WindField::Temperature,
                            WindField::Altitude, WindField::WindSpeed, WindField::Click}) {
            // The number goes in through the unit of the language and must come out the same. The
            // checks after the loop look at the stored members, which would show two conversions
            // that are wrong but cancel each other.
            engine::SetFieldValue(in, f, 12.5);
            EXPECT_NEAR(engine::FieldValue(in, f), 12.5, 1e-12) << int(f) << en;
        }
        // English counts in ft/s and feet, as the command line's English units.
        EXPECT_NEAR(in.velocityFps, en ? 12.5 : 12.5 * 3.2808, 1e-12);
        EXPECT_NEAR(in.elevationFt, en ? 12.5 : 12.5 * 3.2808, 1e-12);
        EXPECT_NEAR(in.sightHeightInch, en ? 12.5 : 12.5 / 2.54, 1e-12);
        // The offset is 17.77 and not the full 32 / 1.8, so 12.5 °C is held as 54.486 °F. The
        // expected values here and in the shown cases depend on this constant.
        EXPECT_NEAR(in.temperatureF, en ? 12.5 : (12.5 + 17.77) * 1.8, 1e-12);
        // Wind is held in m/s, unlike the velocity, altitude and sight height above, so here it is
        // the English entry that is converted: 12.5 mph becomes 5.588 m/s.
        EXPECT_NEAR(in.settings.windMs, en ? 12.5 * 0.44704 : 12.5, 1e-12);
        engine::SetFieldValue(in, WindField::SdVelocity, 12.5);
        EXPECT_NEAR(in.sdVelocityFps, en ? 12.5 : 12.5 * 3.2808, 1e-12);
    }
    // The English limits are the command line's in its English units.
    WindInputs english = Bullet(true);
    // The limits are rounded to whole English units: 2000 m/s is 6561.6 ft/s and the limit is
    // 6560, while 4000 m is 13123.2 ft and the limit is 13123.
    EXPECT_EQ(engine::CheckWindField(english, WindField::Velocity, 7000)->value, 6560);
    EXPECT_EQ(engine::CheckWindField(english, WindField::Velocity, 7000)->message,
              "V0 must be between 330 and 6560 ft/s.");
    // An empty result means the entry was accepted.
    EXPECT_FALSE(engine::CheckWindField(english, WindField::Velocity, 2600));
    EXPECT_EQ(engine::CheckWindField(english, WindField::Altitude, 14000)->message,
              "The altitude must be between 0 and 13123 ft.");
    // For this field 330 ft/s is the upper limit; for V0 the same number is the lower one.
    EXPECT_EQ(engine::CheckWindField(english, WindField::SdVelocity, 400)->value, 330);
}

struct ShownCase {
    const char* name;
    bool english;
    // Separate from the language, because an English window can still show ranges in metres.
    bool yards;
    WindField field;
    double held;   // set through the engine's unit
    double shown;  // what the field shows and the window then computes with
};

void PrintTo(const ShownCase& c, std::ostream* os) { *os << c.name; }

class WindFieldShown : public ::testing::TestWithParam<ShownCase> {
protected:
    // Writes the member directly instead of going through SetFieldValue, so the held value reaches
    // FieldShown without any conversion or rounding on the way in.
    static void Hold(WindInputs& in, WindField f, double v)
    {
        switch (f) {
        case WindField::Diameter: in.diameterInch = v; break;
        case WindField::Temperature: in.temperatureF = v; break;
        case WindField::Altitude: in.elevationFt = v; break;
        case WindField::Velocity: in.velocityFps = v; break;
        case WindField::SightHeight: in.sightHeightInch = v; break;
        case WindField::End: in.endM = v; break;
        case WindField::Pressure: in.pressureHpa = v; break;
        case WindField::Length: in.lengthInch = v; break;
        // FAIL() returns from this function alone, and it needs a function that returns void. The
        // calling test goes on with the unchanged input, but is already marked as failed.
        default: FAIL() << "no case for the field";
        }
    }
};

TEST_P(WindFieldShown, EveryDigitItComputesWithOrTheRoundedValueTakenAsTyped)
{
    const ShownCase& c = GetParam();
    WindInputs in = Bullet(c.english);
    in.yards = c.yards;
    Hold(in, c.field, c.held);
    const double shown = engine::FieldShown(in, c.field);
    // With a tolerance this small a value rounded to too few digits fails: 0.3085 shown as 0.31 is
    // off by 0.0015.
    EXPECT_NEAR(shown, c.shown, 1e-12);
    // Typed back, the shown number holds what the window computes with.
    engine::SetFieldValue(in, c.field, shown);
    EXPECT_NEAR(engine::FieldValue(in, c.field), shown, 1e-9);
    EXPECT_NEAR(engine::FieldShown(in, c.field), shown, 1e-12);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WindFieldShown,
    ::testing::Values(
        // An inch diameter is shown as typed, .308 and not .31.
        ShownCase{"InchDiameterWhole", true, false, WindField::Diameter, 0.308, 0.308},
        ShownCase{"InchDiameterFourDecimals", true, false, WindField::Diameter, 0.3085, 0.3085},
        ShownCase{"InchDiameterInMillimetres", false, false, WindField::Diameter, 0.308, 7.8232},
        ShownCase{"BulletLengthAsTyped", false, false, WindField::Length, 1.2345, 1.2345},
        ShownCase{"SightHeightInchInCm", false, false, WindField::SightHeight, 1.9, 4.826},
        ShownCase{"StandardTemperatureInCelsius", false, false, WindField::Temperature, 59, 15.01},
        ShownCase{"FahrenheitAsTyped", true, false, WindField::Temperature, 41.3, 41.3},
        ShownCase{"FeetAsTyped", true, false, WindField::Altitude, 2788.5, 2788.5},
        ShownCase{"FeetInMetres", false, false, WindField::Altitude, 1000, 304.8},
        ShownCase{"FeetPerSecondAsTyped", true, false, WindField::Velocity, 2591.83, 2591.83},
        ShownCase{"FeetPerSecondInMetres", false, false, WindField::Velocity, 2600, 792.49},
        ShownCase{"MetresInYards", true, true, WindField::End, 274.32, 300},
        ShownCase{"HectopascalInInches", true, false, WindField::Pressure, 965, 28.5}),
    [](const auto& info) { return std::string(info.param.name); });

// --- the table ------------------------------------------------------------------

TEST(WindTable, HeadingsOfTheGridWithAndWithoutClicks)
{
    WindInputs in = Bullet();
    in.settings.unit = DialUnit::Mil;
    engine::WindTable t = engine::ComputeWindTable(in);
    ASSERT_TRUE(t.ok) << t.message;
    EXPECT_EQ(t.headings, (std::vector<std::string>{"Strecke (m)", "Geschw. (m/s)", "Energie (J)",
                                                    "Höhe über Visierlinie (cm)", "Fall b. horiz. Schuß (cm)",
                                                    "Flugzeit (s)", "Abdrift (cm)", "Höhenkorr. (mil)",
                                                    "Seitenkorr. (mil)"}));
    // Switching the language changes the heading's unit to in/100 yd without the yards flag being
    // set.
    in.english = true;
    in.settings.unit = DialUnit::Length;
    // A click value above 0 adds the two click columns at the end, which takes the grid from 9 to
    // 11 columns and leaves the indices of the others as they were.
    in.settings.click = 0.25;
    t = engine::ComputeWindTable(in);
    ASSERT_EQ(t.headings.size(), 11u);
    EXPECT_EQ(t.headings[7], "elevation corr. (in/100 yd)");
    EXPECT_EQ(t.headings[8], "windage corr. (in/100 yd)");
    // Negative counts are clicks down and to the left.
    EXPECT_EQ(t.headings[9], "clicks up (+)");
    EXPECT_EQ(t.headings[10], "clicks right (+)");
    for (const auto& row : t.cells)
        EXPECT_EQ(row.size(), 11u);
}

TEST(WindTable, EveryModelGivesRowsAtTheTablesRanges)
{
    for (WindModel m : {WindModel::Siacci, WindModel::PointMassG1, WindModel::PointMassG7}) {
        WindInputs in = Bullet();
        in.settings.model = m;
        const engine::WindTable t = engine::ComputeWindTable(in);
        ASSERT_TRUE(t.ok) << t.message;
        // Must stop the test if it fails, because rows 2 and 6 are indexed right after it.
        ASSERT_EQ(t.cells.size(), 7u);
        EXPECT_EQ(t.cells[0][0], "0.00");
        EXPECT_EQ(t.cells[6][0], "300.00");
        // Zeroed at 100 m: no height there, nothing to correct.
        EXPECT_EQ(Num(t.cells[2][3]), 0) << int(m);
        EXPECT_EQ(Num(t.cells[2][7]), 0) << int(m);
        // The plot data has one range for each row of this table.
        ASSERT_EQ(t.plot.rangeM.size(), 7u);
    }
}

TEST(WindTable, G7DragIsLessThanG1WithTheSameNumber)
{
    // A G7 coefficient stands for a slimmer bullet: with the same number the
    // bullet keeps more of its speed.
    WindInputs g1 = Bullet();
    g1.settings.model = WindModel::PointMassG1;
    // Copied from the G1 input, so that the two differ in nothing but the model and the
    // coefficient it reads. Setting that to 0.45 gives both models the same number.
    WindInputs g7 = g1;
    g7.settings.model = WindModel::PointMassG7;
    g7.settings.g7Coefficient = 0.45;
    const auto a = engine::ComputeWindTable(g1);
    const auto b = engine::ComputeWindTable(g7);
    ASSERT_TRUE(a.ok && b.ok);
    // Column 1 is the speed, and row 6 is 300 m, where the difference in drag has had the whole
    // flight to show.
    EXPECT_GT(Num(b.cells[6][1]), Num(a.cells[6][1]));
}

TEST(WindTable, WindFromTheRightDriftsLeftAndIsCorrectedToTheRight)
{
    for (WindModel m : {WindModel::Siacci, WindModel::PointMassG1, WindModel::PointMassG7}) {
        WindInputs in = Bullet();
        in.settings.model = m;
        in.settings.windMs = 4;
        in.settings.unit = DialUnit::Moa;
        in.settings.click = 0.25;
        // The clock names where the wind comes from: 3 is from the right, 9 from the left, 12 from
        // ahead.
        in.settings.clock = 3;
        const auto right = engine::ComputeWindTable(in);
        in.settings.clock = 9;
        const auto left = engine::ComputeWindTable(in);
        in.settings.clock = 12;
        const auto head = engine::ComputeWindTable(in);
        ASSERT_TRUE(right.ok && left.ok && head.ok);
        // In the last row, column 6 is the drift, 8 the windage correction and 10 the windage
        // clicks. Drift and correction have opposite signs: a drift to the left is negative and
        // its correction positive.
        const auto& r = right.cells[6];
        const auto& l = left.cells[6];
        EXPECT_LT(Num(r[6]), 0) << int(m);        // drift to the left
        EXPECT_GT(Num(r[8]), 0) << int(m);        // corrected to the right
        EXPECT_GT(Num(r[10]), 0) << int(m);       // clicks to the right
        // Exact equality of printed cells holds if rounding treats both signs alike. For the
        // clicks this relies on halves going away from zero, as the ClickCount test below
        // requires.
        EXPECT_EQ(Num(l[6]), -Num(r[6])) << int(m);
        EXPECT_EQ(Num(l[10]), -Num(r[10])) << int(m);
        EXPECT_EQ(Num(head.cells[6][6]), 0) << int(m);
    }
}

TEST(WindClicks, TheNearestWholeClickTheSameForBothSides)
{
    struct Case {
        double correction, click, clicks;
    };
    // Each correction stands with its mirror image. 0.04 / 0.1 is 0.4 of a click and gives none;
    // should the negative side return -0, it still compares equal to 0.
    const Case cases[] = {
        {0.74, 0.25, 3}, {-0.74, 0.25, -3},  // 2.96 clicks
        {0.25, 0.1, 3}, {-0.25, 0.1, -3},    // 2.5: away from zero on both sides
        {1.5, 1, 2}, {-1.5, 1, -2},
        {0.04, 0.1, 0}, {-0.04, 0.1, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(engine::ClickCount(c.correction, c.click), c.clicks) << c.correction << " / " << c.click;
}

TEST(WindTable, LengthCorrectionsAndClicksFollowTheAngle)
{
    // One trajectory is computed three times with different dial units. The drop and the drift
    // stay the same, so the correction cells may differ by the unit factor and by rounding alone.
    WindInputs in = Bullet();
    in.settings.model = WindModel::PointMassG1;
    in.settings.windMs = 5;
    in.settings.unit = DialUnit::Mil;
    const auto mil = engine::ComputeWindTable(in);
    in.settings.unit = DialUnit::Length;
    in.settings.click = 0.5;  // half a centimetre per 100 m
    const auto cm = engine::ComputeWindTable(in);
    in.english = true;
    // Changing the language above does not touch the settings, so the unit of the click value has
    // to be switched here as well.
    in.settings.clickInInch = true;
    in.settings.click = 0.25;  // a quarter inch per 100 yd
    const auto inch = engine::ComputeWindTable(in);
    ASSERT_TRUE(mil.ok && cm.ok && inch.ok);
    // Starts at row 1, because row 0 is at range 0, where an offset divided by the range gives no
    // angle.
    for (std::size_t i = 1; i < mil.cells.size(); ++i) {
        for (int c : {7, 8}) {
            // 1 mil is 10 cm at 100 m and 3.6 inches at 100 yd.
            const double m = Num(mil.cells[i][std::size_t(c)]);
            // Both sides come from rounded cells, and the factor enlarges the rounding of the mil
            // cell: an error of 0.005 mil already makes 0.05 cm.
            EXPECT_NEAR(Num(cm.cells[i][std::size_t(c)]), 10 * m, 0.06) << i << c;
            EXPECT_NEAR(Num(inch.cells[i][std::size_t(c)]), 3.6 * m, 0.06) << i << c;
            // The clicks stand two columns after their correction, 7 to 9 and 8 to 10. A nearest
            // whole click is at most 0.5 from the quotient; the extra 0.01 allows for the rounding
            // of the correction cell.
            EXPECT_NEAR(Num(cm.cells[i][std::size_t(c) + 2]), Num(cm.cells[i][std::size_t(c)]) / 0.5, 0.51);
            EXPECT_NEAR(Num(inch.cells[i][std::size_t(c) + 2]), Num(inch.cells[i][std::size_t(c)]) / 0.25, 0.51);
        }
    }
}

TEST(WindTable, WhatIsMissingOrOutsideIsSaidAndNoRowsAreMade)
{
    struct Case {
        std::function<void(WindInputs&)> change;
        const char* message;
    };
    // ComputeWindTable checks the input itself, so values that never went through a field's own
    // check are still reported. In the case with a G1 coefficient of 9, which is outside its
    // limits, the message must still be about G7. NAN needs care in a range check, since every
    // ordering comparison with it is false: a test for "below or above" would let it through.
    const Case cases[] = {
        {[](WindInputs& in) { in.coefficientG1 = 0; }, "Der ball. Koeffizient fehlt."},
        {[](WindInputs& in) {
             in.settings.model = WindModel::PointMassG7;
             in.settings.g7Coefficient = 0;
         },
         "Der G7-Koeffizient fehlt."},
        {[](WindInputs& in) { in.weightGrains = 1; }, "Das Gewicht muss zwischen 5 und 600 grain liegen."},
        {[](WindInputs& in) { in.settings.windMs = 80; }, "Der Wind muss zwischen 0 und 50 m/s liegen."},
        {[](WindInputs& in) { in.endM = in.startM = 200; }, "Das Ende muss größer als der Anfang (200 m) sein."},
        // The G1 coefficient does not count for G7, nor G7 for the others.
        {[](WindInputs& in) {
             in.coefficientG1 = 9;
             in.settings.model = WindModel::PointMassG7;
             in.settings.g7Coefficient = 0;
         },
         "Der G7-Koeffizient fehlt."},
        {[](WindInputs& in) { in.velocityFps = NAN; }, "V0 muss zwischen 100 und 2000 m/s liegen."},
    };
    for (const Case& c : cases) {
        // A fresh input for each case, so that one change cannot cause the message of the next.
        WindInputs in = Bullet();
        c.change(in);
        const engine::WindTable t = engine::ComputeWindTable(in);
        EXPECT_FALSE(t.ok);
        EXPECT_EQ(t.message, c.message);
        EXPECT_TRUE(t.cells.empty());
    }
}

TEST(WindTable, ASlowBulletEndsTheRowsWithTheReason)
{
    // Weight, velocity, coefficient and zero range are at the lowest values their fields allow,
    // with the longest range and the finest step. From 0 to 1000 m in 1 m a full table would have
    // 1001 rows.
    WindInputs in = Bullet();
    in.settings.model = WindModel::PointMassG1;
    in.weightGrains = 5;
    in.velocityFps = 100 * 3.2808;
    in.coefficientG1 = 0.01;
    in.zeroRangeM = 10;
    in.endM = 1000;
    in.stepM = 1;
    const engine::WindTable t = engine::ComputeWindTable(in);
    EXPECT_FALSE(t.message.empty());
    EXPECT_LT(t.cells.size(), 1001u);
    for (const auto& row : t.cells)
        for (const std::string& cell : row)
            EXPECT_EQ(cell.find("nan"), std::string::npos);
}

// A bullet that slows below the table inside the range ends the rows there,
// with a note, as the point-mass models do; a muzzle velocity beyond the
// table is said.
TEST(WindTable, TheG1TableWarningOnlyForAMuzzleVelocityOutsideIt)
{
    WindInputs slowing = Bullet();
    slowing.settings.model = WindModel::Siacci;
    slowing.velocityFps = 350 * 3.2808;
    slowing.coefficientG1 = 0.05;
    slowing.endM = 1000;
    slowing.stepM = 100;
    const engine::WindTable t = engine::ComputeWindTable(slowing);
    ASSERT_TRUE(t.ok) << t.message;
    ASSERT_GE(t.cells.size(), 2u);
    // 0 to 1000 m in steps of 100 would be 11 rows; fewer means the table ended early. It still
    // counts as ok, and the message is then a note and not an error.
    EXPECT_LT(t.cells.size(), 11u);
    // The speed is printed in m/s. The table ends at 300 ft/s, about 91.4 m/s; comparing with 290
    // ft/s, about 88.4 m/s, leaves room for rounding.
    EXPECT_GT(Num(t.cells.back()[1]), 290 / 3.2808) << "no row below the table";
    EXPECT_EQ(t.message, "Die Geschwindigkeit fällt vor der Endentfernung unter die G1-Tabelle (300 ft/s); "
                         "die Tabelle endet dort.");

    WindInputs fast = Bullet();
    fast.settings.model = WindModel::Siacci;
    // 1500 m/s is within the velocity field's limit of 2000 m/s, so the input is accepted and the
    // message comes from the G1 table's own range.
    fast.velocityFps = 1500 * 3.2808;
    const engine::WindTable f = engine::ComputeWindTable(fast);
    ASSERT_TRUE(f.ok) << f.message;
    EXPECT_NE(f.message.find("G1-Tabelle"), std::string::npos) << f.message;
}

TEST(WindTable, CopyTextAndCsv)
{
    WindInputs in = Bullet();
    in.decimalSeparator = ',';
    const engine::WindTable t = engine::ComputeWindTable(in);
    // The text is made from the finished table and so carries its comma. The CSV function takes
    // the inputs instead, which lets it write points although the same inputs ask for a comma.
    const std::string text = engine::WindTableText(t);
    EXPECT_EQ(text.substr(0, text.find("\r\n")), "Strecke (m)\tGeschw. (m/s)\tEnergie (J)\tHöhe über Visierlinie (cm)"
                                                 "\tFall b. horiz. Schuß (cm)\tFlugzeit (s)\tAbdrift (cm)"
                                                 "\tHöhenkorr. (mil)\tSeitenkorr. (mil)");
    EXPECT_NE(text.find("\r\n100,00\t"), std::string::npos);  // the user's separator
    const std::string csv = engine::WindTableCsv(in);
    EXPECT_EQ(csv.substr(0, 12), "Strecke (m),");
    EXPECT_NE(csv.find("\r\n100.00,"), std::string::npos);  // points for every spreadsheet
    // 1 heading line and 7 rows, each ending CR LF.
    int lines = 0;
    // Moving on by 2 skips the CR LF just found; without that find would return the same position
    // forever.
    for (std::size_t p = 0; (p = csv.find("\r\n", p)) != std::string::npos; p += 2)
        ++lines;
    EXPECT_EQ(lines, 8);
}

// --- the picture ------------------------------------------------------------------

TEST(WindPlot, NiceSteps)
{
    // The quotient is rounded up to the next 1, 2 or 5 times a power of ten: 1000 / 8 = 125 gives
    // 200, 12.5 gives 20, and 7 / 6 = 1.17 gives 2. A span of 0 or NAN falls back to 1, so a loop
    // over ticks still has a step to advance by.
    EXPECT_EQ(engine::NiceStep(1000, 8), 200);
    EXPECT_EQ(engine::NiceStep(100, 8), 20);
    EXPECT_EQ(engine::NiceStep(7, 6), 2);
    EXPECT_EQ(engine::NiceStep(0.3, 6), 0.05);
    EXPECT_EQ(engine::NiceStep(0, 6), 1);
    EXPECT_EQ(engine::NiceStep(NAN, 6), 1);
}

// Measures text without a screen: 90 units for each byte, which makes the layout the same on every
// machine. A UTF-8 umlaut counts as two bytes.
engine::TextWidth Width() { return [](const std::string& t) { return 90.0 * t.size(); }; }

TEST(WindPlot, CurvesFillThePlotFromTheFirstToTheLastRange)
{
    engine::PlotInput in;
    // 1001 rows are more than the picture can use. At 15 units a pixel, a width of 13000 has at
    // most 866 pixels, so the curves have to be thinned to pass the size check below.
    for (int i = 0; i <= 1000; ++i) {
        in.rangeM.push_back(i);
        in.height.push_back(-0.001 * i * i);
        in.drift.push_back(-0.05 * i);
    }
    const engine::PlotGeometry g = engine::TrajectoryPlot(in, 13000, 3000, Width(), 200);
    ASSERT_EQ(g.curves.size(), 2u);
    for (const auto& c : g.curves) {
        ASSERT_GE(c.points.size(), 2u);
        EXPECT_DOUBLE_EQ(c.points.front().x, g.left);
        EXPECT_DOUBLE_EQ(c.points.back().x, g.right);
        // One point a pixel is all a screen shows.
        EXPECT_LE(c.points.size(), static_cast<std::size_t>((g.right - g.left) / 15) + 2);
        for (const auto& p : c.points) {
            EXPECT_GE(p.y, g.top - 1e-9);
            EXPECT_LE(p.y, g.bottom + 1e-9);
        }
    }
    // Height 0 at the muzzle lies on the zero line, which the axis labels "0".
    const auto zero = std::find_if(g.lines.begin(), g.lines.end(),
                                   [](const engine::PlotLine& l) { return l.role == engine::PlotRole::Zero; });
    // Stops the test if no zero line was found, because the next line dereferences the iterator.
    ASSERT_NE(zero, g.lines.end());
    EXPECT_DOUBLE_EQ(g.curves[0].points.front().y, zero->a.y);
    // The lowest value (-1000 cm) is on the plot, near its bottom.
    EXPECT_GT(g.curves[0].points.back().y, g.top + 0.8 * (g.bottom - g.top));
}

TEST(WindPlot, BothCurvesNamedAxesWithUnitsInBothLanguages)
{
    // The lists are ranges, heights and drifts in that order, one entry for each row. The lambda
    // below changes the language in this same object before each drawing.
    engine::PlotInput in{{0, 100}, {1, 2}, {0, -1}};
    auto texts = [&](bool en) {
        in.english = en;
        std::vector<std::string> t;
        for (const auto& x : engine::TrajectoryPlot(in, 9000, 3000, Width(), 200).texts)
            t.push_back(x.text);
        return t;
    };
    auto has = [](const std::vector<std::string>& t, const std::string& s) {
        return std::find(t.begin(), t.end(), s) != t.end();
    };
    const auto de = texts(false);
    EXPECT_TRUE(has(de, "Höhe über Visierlinie"));
    EXPECT_TRUE(has(de, "Windabdrift (+ rechts)"));
    EXPECT_TRUE(has(de, "Entfernung (m)"));
    EXPECT_TRUE(has(de, "cm"));
    const auto en = texts(true);
    EXPECT_TRUE(has(en, "height over line of sight"));
    EXPECT_TRUE(has(en, "wind drift (+ right)"));
    // English turns the heights into inches but leaves the range in metres.
    EXPECT_TRUE(has(en, "range (m)"));
    EXPECT_TRUE(has(en, "inch"));
}

TEST(WindPlot, ValuesThatAreNotFiniteAreLeftOutAndNothingBreaks)
{
    // A bad value drops that row from its own curve, and a bad range drops it from both. The
    // heights keep rows 0 and 2, the drifts rows 1 and 2, which makes two points each.
    engine::PlotInput in{{0, 50, 100, NAN}, {0, NAN, -3, 1}, {INFINITY, -1, -2, 0}};
    const engine::PlotGeometry g = engine::TrajectoryPlot(in, 9000, 3000, Width(), 200);
    EXPECT_EQ(g.curves[0].points.size(), 2u);
    EXPECT_EQ(g.curves[1].points.size(), 2u);
    for (const auto& l : g.lines)
        EXPECT_TRUE(std::isfinite(l.a.x) && std::isfinite(l.a.y) && std::isfinite(l.b.x) && std::isfinite(l.b.y));
    // No rows at all: the axes alone.
    const engine::PlotGeometry empty = engine::TrajectoryPlot({}, 9000, 3000, Width(), 200);
    EXPECT_TRUE(empty.curves[0].points.empty());
    EXPECT_FALSE(empty.lines.empty());
}

// A quotient of exactly 1, 2 or 5 times a power of ten is its own step; a
// little more takes the next one.
struct NiceCase {
    double span;
    int parts;
    double step;
};

// The instantiation below gives no names, so its tests are just numbered; this text tells which
// division failed.
void PrintTo(const NiceCase& c, std::ostream* os) { *os << c.span << " / " << c.parts << " -> " << c.step; }

class NiceSteps : public ::testing::TestWithParam<NiceCase> {};

TEST_P(NiceSteps, OneTwoOrFiveTimesAPowerOfTen)
{
    EXPECT_DOUBLE_EQ(engine::NiceStep(GetParam().span, GetParam().parts), GetParam().step)
        << GetParam().span << " / " << GetParam().parts;
}

// The last four cases lie just above or between the steps: 8.8 / 8 = 1.1 takes 2, 24 / 8 = 3 takes
// 5, 48 / 8 = 6 takes 10, and 0.66 / 6 = 0.11 takes 0.2.
INSTANTIATE_TEST_SUITE_P(
    Exact, NiceSteps,
    ::testing::Values(NiceCase{8, 8, 1}, NiceCase{16, 8, 2}, NiceCase{40, 8, 5}, NiceCase{800, 8, 100},
                      NiceCase{1200, 6, 200}, NiceCase{3000, 6, 500}, NiceCase{0.6, 6, 0.1},
                      NiceCase{1.2, 6, 0.2}, NiceCase{0.03, 6, 0.005}, NiceCase{8.8, 8, 2},
                      NiceCase{24, 8, 5}, NiceCase{48, 8, 10}, NiceCase{0.66, 6, 0.2}));

TEST(WindPlot, NiceStepIsPositiveAndFiniteAtTheEndsOfTheDoubles)
{
    // span / parts underflows: once a step of 0 (and log10(0) in the tick text).
    for (double span : {4.9e-324, 1e-310, 1e-307}) {
        const double step = engine::NiceStep(span, 8);
        EXPECT_GT(step, 0) << span;
        // Eight steps have to cover the span, so a step that is positive but too small fails as
        // well.
        EXPECT_GE(step * 8, span) << span;
    }
    // The next step above 1.7e308 would be 2e308, which is beyond the largest double and would be
    // infinite.
    EXPECT_TRUE(std::isfinite(engine::NiceStep(1.7e308, 1)));
    EXPECT_GT(engine::NiceStep(1.7e308, 1), 0);
}

// Spans that the doubles hardly tell apart: the tick loop once never
// advanced (a step below the last place of the range) or walked by 0.
struct NarrowCase {
    const char* name;
    double from, to;
};

void PrintTo(const NarrowCase& c, std::ostream* os) { *os << c.name; }

class NarrowSpans : public ::testing::TestWithParam<NarrowCase> {};

TEST_P(NarrowSpans, GiveAFewTicksAndEnd)
{
    // As the wind window draws the axes without rows.
    engine::PlotInput in{{GetParam().from, GetParam().to}, {NAN, NAN}, {NAN, NAN}};
    const engine::PlotGeometry g = engine::TrajectoryPlot(in, 9000, 3000, Width(), 200);
    int xTicks = 0;
    for (const auto& l : g.lines) {
        EXPECT_TRUE(std::isfinite(l.a.x) && std::isfinite(l.a.y) && std::isfinite(l.b.x) && std::isfinite(l.b.y));
        // Vertical grid lines have the same x at both ends; each stands for one tick of the range
        // axis.
        if (l.role == engine::PlotRole::Grid && l.a.x == l.b.x)
            ++xTicks;
    }
    EXPECT_GE(xTicks, 1);
    EXPECT_LE(xTicks, 20);
    for (const auto& t : g.texts)
        EXPECT_FALSE(t.text.empty());
}

// The first pair are neighbouring doubles, so no tick fits between them. In the last, the
// difference of the ends, 3.4e308, overflows to infinity.
INSTANTIATE_TEST_SUITE_P(
    Cases, NarrowSpans,
    ::testing::Values(NarrowCase{"OneUnitInTheLastPlace", 100, 100.00000000000001},
                      NarrowCase{"Subnormal", 0, 4.9e-324}, NarrowCase{"WholeDoubles", -1.7e308, 1.7e308}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(WindPlot, ClosePointsAreThinnedButTheLastRangeIsKept)
{
    // 99.9 m and 100 m are a few twips apart on the picture: the first is
    // drawn, the last range ends the curves all the same.
    engine::PlotInput in{{0, 50, 99.9, 100}, {0, 5, 2, -1}, {0, -1, -2, -3}};
    const engine::PlotGeometry g = engine::TrajectoryPlot(in, 9000, 3000, Width(), 200);
    for (const auto& c : g.curves) {
        ASSERT_EQ(c.points.size(), 4u);
        EXPECT_DOUBLE_EQ(c.points.back().x, g.right);
        EXPECT_LT(c.points[2].x, g.right);
    }
    // The last point is the last row's value, not the one before.
    EXPECT_GT(g.curves[0].points[3].y, g.curves[0].points[2].y);
}

// Beyond 1e15 the tick labels were 40 digits long and the points not finite.
TEST(WindPlot, ValuesBeyondAnyTableAreLeftOutAndLabelsStayShort)
{
    // 1e15 itself already counts as beyond, which fixes the side on which the limit falls.
    const double big[] = {1e15, -1e20, 1e300, -1.7e308};
    for (double b : big) {
        SCOPED_TRACE(b);
        // The big value stands once as a range, once as a height and once as a drift, each in
        // another row. The heights keep the rows at 0 and 200 m, the drifts those at 0 and 100 m.
        engine::PlotInput in{{0, 100, 200, b}, {0, b, -12, -40}, {0, -1, b, -4}};
        const engine::PlotGeometry g = engine::TrajectoryPlot(in, 9000, 3000, Width(), 200);
        for (const auto& l : g.lines)
            ASSERT_TRUE(std::isfinite(l.a.x) && std::isfinite(l.a.y) && std::isfinite(l.b.x) && std::isfinite(l.b.y));
        for (const auto& c : g.curves)
            for (const auto& p : c.points) {
                ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
                EXPECT_GE(p.y, g.top - 1e-9);
                EXPECT_LE(p.y, g.bottom + 1e-9);
            }
        // The limit has to leave room for the curve names too: "height over line of sight" is
        // exactly 25 bytes long, the German name 23.
        for (const auto& t : g.texts)
            EXPECT_LE(t.text.size(), 25u) << t.text;
        // The plain rows are drawn as ever: two heights, two drifts.
        EXPECT_EQ(g.curves[0].points.size(), 2u);
        EXPECT_EQ(g.curves[1].points.size(), 2u);
        // The right edge is the last usable range, 200 m; if the big range still counted for the
        // axis, this point would lie elsewhere.
        EXPECT_DOUBLE_EQ(g.curves[0].points.back().x, g.right);
    }
}

} // namespace
