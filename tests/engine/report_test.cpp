// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/report.h"

#include <ostream>

#include <gtest/gtest.h>

#include "engine/trajectory.h"
#include "example_state.h"

namespace {

using engine::State;
using testing_support::ExampleState;

// Checks the texts made from a computed trajectory: table headings, table rows, the report as text
// and as label/value pairs, and the clipboard copy. Most tests start from Computed, which fills
// the example state, sets the decimal separator and bullet description, and runs
// ComputeTrajectory, since the row and report functions read its results from the State. Tests
// then change fields without computing again, which shows what the report takes from stored
// results and what it works out afresh. BuildReportText also leaves its result in ReportText,
// which the clipboard test reads back.
State Computed(bool english, char separator = '.') {
    State s = ExampleState(english);
    s.DecimalSeparator = separator;
    s.BulletDescription = "7,62 Jagd für Rehwild";
    EXPECT_EQ(engine::ComputeTrajectory(s).status, engine::TrajectoryStatus::Ok);
    return s;
}

// Splits a row at its tabs. It starts with one empty cell so that back() is valid from the first
// character on, and each tab opens another. Empty cells therefore survive: "a\t\tb" gives three
// cells, and an empty row gives one.
std::vector<std::string> Cells(const std::string& row) {
    std::vector<std::string> cells(1);
    for (char c : row) {
        if (c == '\t') cells.emplace_back();
        else cells.back() += c;
    }
    return cells;
}

TEST(TableHeadings, EightPerLanguage) {
    const auto de = engine::TableHeadings(false);
    const auto en = engine::TableHeadings(true);
    // The sizes are asserted, not just expected, because the indexing below would run past a
    // shorter list.
    ASSERT_EQ(de.size(), 8u);
    ASSERT_EQ(en.size(), 8u);
    EXPECT_EQ(de[0], "Strecke (m)");
    EXPECT_EQ(de[5], "Höhe über Visierlinie (cm)");
    EXPECT_EQ(de[6], "Fall b. horiz. Schuß (cm)");
    EXPECT_EQ(en[0], "range (m)");
    // Same column as de[5], but the unit changes with the language, cm to inch, while the range in
    // column 0 stays in metres.
    EXPECT_EQ(en[5], "height above sightline (inch)");
    EXPECT_EQ(en[7], "time of flight (s)");
}

struct RowCase {
    const char* name;
    bool english;
    char separator;
    // Index from 0. The example's rows lie 50 m apart, so row 2 is 100 m and row 6 is 300 m.
    int row;
    // The eight cells in heading order, joined by tabs and without a line end.
    const char* expected;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the same namespace as
// RowCase.
void PrintTo(const RowCase& c, std::ostream* os) { *os << c.name; }

class RowTextTest : public ::testing::TestWithParam<RowCase> {};

TEST_P(RowTextTest, DisplayUnitsAndPatterns) {
    const RowCase& c = GetParam();
    const State s = Computed(c.english, c.separator);
    // The height column keeps two digits before the separator, so the muzzle shows -03.81 and the
    // zero range 00.00, while the drop beside it shows plain 0.00.
    EXPECT_EQ(engine::RowText(s, c.row), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    WorkedExample, RowTextTest,
    ::testing::Values(
        // Metres in both languages; m/s, joule and cm in German: -1.5 inch is -03.81.
        RowCase{"GermanMuzzle", false, '.', 0, "0.00\t853.44\t3540.01\t12.10\t0.000\t-03.81\t0.00\t0.00"},
        RowCase{"GermanZeroRange", false, '.', 2, "100.00\t778.18\t2943.21\t10.54\t0.066\t00.00\t7.18\t0.12"},
        RowCase{"GermanComma", false, ',', 6, "300,00\t639,42\t1987,15\t7,85\t0,155\t-44,65\t73,81\t0,41"},
        RowCase{"EnglishMuzzle", true, '.', 0, "0.00\t2800.00\t2611.01\t12.10\t0.000\t-01.50\t0.00\t0.00"},
        RowCase{"EnglishZeroRange", true, '.', 2, "100.00\t2553.09\t2170.83\t10.54\t0.066\t00.00\t2.83\t0.12"},
        RowCase{"EnglishComma", true, ',', 1, "50,00\t2674,84\t2382,81\t11,30\t0,067\t-00,02\t0,69\t0,06"}),
    [](const auto& info) { return info.param.name; });

TEST(RowText, OutOfRangeIndexGivesEmptyText) {
    const State s = Computed(false);
    EXPECT_EQ(engine::RowText(s, -1), "");
    // The example has seven rows, 0 to 6, so 7 is the first index past the end.
    EXPECT_EQ(engine::RowText(s, 7), "");
    // A State that was never computed has no rows, so even index 0 gives an empty text.
    EXPECT_EQ(engine::RowText(State{}, 0), "");
}

TEST(RowText, PenetrationCellEmptyWithoutPenetration) {
    State s = ExampleState();
    // A zero diameter still computes with status Ok; the one cell it empties here is the
    // penetration.
    s.BulletDiameter = 0;
    ASSERT_EQ(engine::ComputeTrajectory(s).status, engine::TrajectoryStatus::Ok);
    const auto cells = Cells(engine::RowText(s, 0));
    // The empty cell keeps its tabs. Were it dropped, the later columns would move one place to
    // the left under the wrong headings.
    ASSERT_EQ(cells.size(), 8u);
    EXPECT_EQ(cells[3], "");
    EXPECT_EQ(cells[2], "3540.01");
}

TEST(ColumnLine, PerLanguage) {
    // The column line brings its own CR LF, unlike RowText, whose rows get theirs from
    // ClipboardText.
    EXPECT_EQ(engine::ColumnLine(false), "m\tV\tE\tBlech\tWinkel\tHöhe\tFall\tSek.\r\n");
    EXPECT_EQ(engine::ColumnLine(true), "m\tV\tE\tsteel\tangle\theight\tdrop\ttof\r\n");
}

TEST(BuildReportText, German) {
    State s = Computed(false);
    const std::string expected =
        "Schuss - Tabelle für 7,62 Jagd für Rehwild\r\n"
        "_______________________________________________________\r\n"
        "Ballisto 2 (2000)\n\r\n"
        "Geschossgewicht : \t\t150.0 grain\r\n"
        "Anfangsgeschwindigkeit : \t853.45 meter/sek.\r\n"  // 2800 ft/s / 3.2808
        "Geschosskaliber : \t\t0.308''\r\n"
        "ballistischer Koeffizient :\t\t0.4\r\n"
        "Höhe Visierung über Lauf :\t3.81 cm\r\n"
        "Fleckschußentfernung :\t\t100.0 m\r\n"
        "Maximale Flughöhe :\t\t0.0 cm\r\n"
        "erreicht bei :\t\t\t100.0 m\r\n"
        "bei einem Abgangswinkel von : \t0.066\r\n"
        "Höhe über NN     : \t\t0.0 m\r\n"
        "Luftfeuchtigkeit : \t\t78. %\r\n"
        "Temperatur       : \t\t15.0 C\r\n";
    EXPECT_EQ(engine::BuildReportText(s), expected);
    // The call also stores the text in the state, which is why it takes a State that is not const.
    EXPECT_EQ(s.ReportText, expected);
}

TEST(BuildReportText, EnglishWithCommaAndClimate) {
    // The fields below are changed after the computation, so the rows and the row of the maximum
    // are still those of a start at 0 m.
    State s = Computed(true, ',');
    s.TemperatureF = 86;
    s.ElevationFt = 3000;
    s.HumidityPercent = 50;
    s.RangeStartM = 50;   // the velocity line still shows the muzzle velocity
    // The maximum stays in row 2, so its distance becomes 50 + 2 * 50 = 150 m. The elevation is
    // turned into metres in English too, 3000 / 3.2808 = 914,41, while the temperature stays in
    // Fahrenheit. The humidity pattern prints its separator with no digit after it, hence "50,".
    const std::string expected =
        "Trejectory-Info 7,62 Jagd für Rehwild\r\n"
        "_______________________________________________________\r\n"
        "Ballisto 2 (2000)\n\r\n"
        "Weight of bullet : \t\t150,0 grain\r\n"
        "muzzle velocity : \t2800,0 feet/sec.\r\n"
        "bullet diameter : \t\t0,308''\r\n"
        "ballistic coefficient :\t\t0,4\r\n"
        "height of sight above bore :\t3,81 cm\r\n"
        "zeroing distance :\t\t100,0 m\r\n"
        "maximum height :\t\t0,0 inch\r\n"
        "at :\t\t\t150,0 m\r\n"
        "with an angle of : \t0,066\r\n"
        "elevation     : \t\t914,41 m\r\n"
        "humidity : \t\t50, %\r\n"
        "temperature       : \t\t86,0 F\r\n";
    EXPECT_EQ(engine::BuildReportText(s), expected);
}

TEST(BuildReportText, MaximumRowInMetresFromStartAndStep) {
    State s = Computed(false);
    s.RangeStartM = 50;
    s.RangeStepM = 10;
    // The distance is worked out from this index as start + row * step: 50 + 3 * 10 = 80 m. The
    // height is stored in inches and converted for German: 1.035 * 2.54 = 2.6289, shown as 2.63.
    s.MaxHeightRow = 3;
    s.MaxHeightInch = 1.035;
    const std::string t = engine::BuildReportText(s);
    EXPECT_NE(t.find("erreicht bei :\t\t\t80.0 m\r\n"), std::string::npos) << t;
    EXPECT_NE(t.find("Maximale Flughöhe :\t\t2.63 cm\r\n"), std::string::npos) << t;
}

TEST(BuildReportText, DiameterShownAsTyped) {
    State s = Computed(false);
    s.BulletDiameter = 0.3085f; // 0.30849999... in single precision
    // Rounding the stored binary value to three places would give 0.308. The expected 0.309 needs
    // the value taken back to its short decimal form, 0.3085, before it is rounded.
    EXPECT_NE(engine::BuildReportText(s).find("Geschosskaliber : \t\t0.309''"), std::string::npos);
}

// The calibre carries the unit it was typed in; nothing else in the report
// changes with it.
struct CalibreCase {
    const char* name;
    bool english;
    // Takes "mm" or "zoll"; the number is shown as it is with that unit's sign and is not
    // converted.
    const char* unit;
    float diameter;
    const char* textLine;  // in the report text
    const char* rowValue;  // in the curve information's rows
};

void PrintTo(const CalibreCase& c, std::ostream* os) { *os << c.name; }

class CalibreUnit : public ::testing::TestWithParam<CalibreCase> {};

TEST_P(CalibreUnit, IsTheUnitOfTheValue) {
    const CalibreCase& c = GetParam();
    State s = Computed(c.english);
    // Taken before unit and diameter change, as the reference for all the other lines.
    const std::string before = engine::BuildReportText(s);
    s.DiameterUnit = c.unit;
    s.BulletDiameter = c.diameter;
    const std::string text = engine::BuildReportText(s);
    EXPECT_NE(text.find(c.textLine), std::string::npos) << text;
    const auto rows = engine::BuildReportRows(s);
    ASSERT_EQ(rows.size(), 17u);
    // Pair 6 is the calibre. Its pattern has no leading zero, so 0.308 reads .308'' here and
    // 0.308'' in the report text.
    EXPECT_EQ(rows[6].second, c.rowValue);
    // Every other line as before.
    auto withoutCalibre = [](const std::string& t) {
        // Cuts out the calibre's value. The search starts at "grain" in the weight line; the
        // velocity line that follows has one tab after its colon, so the first match with two tabs
        // is the calibre line in both languages.
        const std::size_t a = t.find(" : \t\t", t.find("grain"));
        return t.substr(0, a) + t.substr(t.find("\r\n", a));
    };
    EXPECT_EQ(withoutCalibre(text), withoutCalibre(before));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CalibreUnit,
    ::testing::Values(
        CalibreCase{"GermanMm", false, "mm", 7.82f, "Geschosskaliber : \t\t7.82 mm\r\n", "7.82 mm"},
        CalibreCase{"GermanZoll", false, "zoll", 0.308f, "Geschosskaliber : \t\t0.308''\r\n", ".308''"},
        CalibreCase{"EnglishMm", true, "mm", 7.82f, "bullet diameter : \t\t7.82 mm\r\n", "7.82 mm"},
        CalibreCase{"EnglishZoll", true, "zoll", 0.308f, "bullet diameter : \t\t0.308''\r\n", ".308''"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(BuildReportRows, German) {
    const State s = Computed(false);
    const auto rows = engine::BuildReportRows(s);
    // Seventeen pairs in a fixed order, including the blank spacer rows 3 and 13, so a pair added
    // or removed shifts the indices used in these tests.
    ASSERT_EQ(rows.size(), 17u);
    using Row = std::pair<std::string, std::string>;
    EXPECT_EQ(rows[0], (Row{"Flugbahn-Info für ", "7,62 Jagd für Rehwild"}));
    EXPECT_EQ(rows[1], (Row{std::string(27, '_'), std::string(28, '_')}));
    EXPECT_EQ(rows[2], (Row{"Ballisto 2", "2000"}));
    EXPECT_EQ(rows[3], (Row{" ", ""}));
    EXPECT_EQ(rows[4], (Row{"Geschossgewicht : ", "150.0 grain"}));
    EXPECT_EQ(rows[6], (Row{"Geschosskaliber : ", ".308''"})); // "###.0##" here
    EXPECT_EQ(rows[12], (Row{"bei einem Abgangswinkel von : ", "0.066"}));
    EXPECT_EQ(rows[13], (Row{" ", ""}));
    EXPECT_EQ(rows[14], (Row{"Höhe über NN     : ", "0.0 m"}));
    EXPECT_EQ(rows[16], (Row{"Temperatur       : ", "15.0 C"}));
}

TEST(BuildReportRows, English) {
    const State s = Computed(true);
    const auto rows = engine::BuildReportRows(s);
    ASSERT_EQ(rows.size(), 17u);
    using Row = std::pair<std::string, std::string>;
    EXPECT_EQ(rows[0], (Row{"Trajectory-Info for ", "7,62 Jagd für Rehwild"}));
    EXPECT_EQ(rows[2], (Row{"Ballisto 2", "2000"}));
    // The pairs have labels of their own: "weight" is lower case here but "Weight" in the report
    // text, so changing one does not change the other.
    EXPECT_EQ(rows[4], (Row{"weight of bullet : ", "150.0 grain"}));
    EXPECT_EQ(rows[5], (Row{"muzzle velocity : ", "2800.0 feet/sec."}));
    EXPECT_EQ(rows[6], (Row{"bullet diameter : ", ".308''"}));
    EXPECT_EQ(rows[10], (Row{"maximum height :", "0.0 inch"}));
    // The same temperature as the German 15.0 C: (59 - 32) * 5 / 9 = 15.
    EXPECT_EQ(rows[16], (Row{"temperature       : ", "59.0 F"}));
}

TEST(ClipboardText, ReportEmptyLineColumnsAndRows) {
    for (bool english : {false, true}) {
        State s = Computed(english, ',');
        const std::string clip = engine::ClipboardText(s);
        // Read after the ClipboardText call, which has to leave the report in ReportText. The
        // extra CR LF makes the empty line, and the column line already ends in its own.
        std::string expected = s.ReportText + "\r\n" + engine::ColumnLine(english);
        for (int i = 0; i < 7; ++i) expected += engine::RowText(s, i) + "\r\n";
        EXPECT_EQ(clip, expected);
        // The report alone stays in ReportText.
        EXPECT_EQ(s.ReportText, engine::BuildReportText(s));
        EXPECT_EQ(clip.find(s.ReportText + "\r\nm\tV\tE\t"), 0u);
        EXPECT_EQ(clip.substr(clip.size() - 2), "\r\n");
        // Every line end is CR LF but the credit line's LF CR LF.
        std::size_t bareLf = 0;
        // Adds 1 for each LF that is first in the text or has no CR before it. In "(2000)\n\r\n"
        // the first LF counts and the second does not.
        for (std::size_t i = 0; i < clip.size(); ++i) bareLf += clip[i] == '\n' && (i == 0 || clip[i - 1] != '\r');
        EXPECT_EQ(bareLf, 1u);
    }
}

} // namespace

// A V0 changed in the parameters dialog is what the table was computed with;
// the German report must print that one, not the main window's older value.
TEST(BuildReportText, GermanVelocityIsTheComputedOne) {
    State s = Computed(false);
    s.MuzzleVelocityMs = 700;  // what the main window still holds
    // Stored in feet per second with the same factor the report divides by, so the line comes out
    // as exactly 850.0. Using the field above would print 700.0.
    s.MuzzleVelocityFps = 850 * 3.2808;
    const std::string text = engine::BuildReportText(s);
    EXPECT_NE(text.find("Anfangsgeschwindigkeit : \t850.0 meter/sek.\r\n"), std::string::npos) << text;
}
