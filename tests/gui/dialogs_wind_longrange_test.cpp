// SPDX-License-Identifier: GPL-3.0-or-later
// The wind window's long-range inputs: every option typed gives the cells of
// ballisto-table with the same options, yards and metres, the stability
// warning under the grid, and the limits of each new field.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QProcess>

#include "dialogs/WIND.h"
#include "dialogs/windfields.h"
#include "dialogs/windresults.h"
#include "dialogs_support.h"
#include "wind_support.h"
#include "engine/pointmass.h"
#include "engine/windtable.h"
#include "ui/grid.h"
#include "ui/numericfield.h"

using namespace dialogs_test;
using engine::WindField;
using wind_test::CliOutput;
using wind_test::RunCli;

namespace {

// Types long-range inputs into the wind window and holds what it shows against ballisto-table, the
// engine or known texts. The largest test builds one set of values twice, as field texts and as
// command-line options, and ExpectGridEquals compares the resulting cells. The other tests change
// single fields and read the grid, the inputs, the warning and the recorded messages. Most choose
// a point mass model first, because the window opens on the Siacci table, where the effect fields
// are disabled and the range ends at 1000 m.
class WindLongRange : public wind_test::WindWindowTest {
protected:
    static void ExpectGridEquals(Flugbahn_Wind& w, const std::vector<QStringList>& cli)
    {
        // The grid has a heading row and cli has none, hence the 1 taken off here and added to the
        // row below. ASSERT returns from this function only, so the calling test goes on after a
        // mismatch.
        ASSERT_EQ(static_cast<std::size_t>(w.results->grid->rows() - 1), cli.size());
        for (std::size_t i = 0; i < cli.size(); ++i)
            for (int j = 0; j < 9; ++j) {
                // The command line's columns are not in the grid's order: entry j names the one
                // that belongs to grid column j. The check that follows keeps a short output row
                // from being indexed past its end.
                const int c = engine::kWindGridCliColumns[j];
                ASSERT_LT(c, cli[i].size());
                // Texts are compared, not numbers, so rounding and the count of decimals must
                // agree too.
                EXPECT_EQ(w.results->grid->text(int(i) + 1, j), cli[i][c]) << "row " << i << " column " << j;
            }
    }
};

// --- every option against the command line ---------------------------------------------

struct EveryCase {
    const char* name;
    bool english;
    // Also used directly as the index in the model box, where 0 is the Siacci table.
    int model;           // 1: point mass G1, 2: G7
    bool bandsAndZones;  // coefficients in bands and wind zones in place of the one of each
    // The rifle as it was zeroed (zero air and powder, offset, cant, jump).
    bool asZeroed = false;
    // The hunting inputs: the point-blank zero in place of the zeroing
    // range, a minimum energy, the law, the lead on moving game.
    bool hunting = false;
};

void PrintTo(const EveryCase& c, std::ostream* os) { *os << c.name; }

class WindEveryOption : public WindLongRange, public ::testing::WithParamInterface<EveryCase> {};

TEST_P(WindEveryOption, EveryInputTypedGivesTheCellsOfBallistoTable)
{
    const EveryCase& c = GetParam();
    const bool en = c.english;
    // Set before open(), because the window takes its starting units from the language: yards in
    // English, metres in German.
    SetLanguage(state_, en);
    Flugbahn_Wind& w = open();
    WindFields& f = *w.fields;
    // Chosen before anything is typed: under the Siacci table twist, length, latitude and others
    // are disabled, and an end of 2100 would be cut to 1000.
    f.model->setCurrentIndex(c.model);
    f.correctionUnit->setCurrentIndex(1);  // mil
    f.windFrom->setCurrentIndex(8);        // 8 o'clock
    // Each value is typed and left before the next, so it passes its field's own limit check. Only
    // the coefficient of the chosen model is filled in. Feet are reckoned at 3.2808 to the metre:
    // 850 m gives 2788.68 ft and 790 m/s gives 2591.832 ft/s.
    const std::pair<ui::NumericField*, QString> typed[] = {
        {f.weight, "175"},
        // English in the English units: 790 m/s and 850 m in ft/s and feet.
        {f.velocity, en ? "2591.832" : "790"},
        {c.model == 2 ? f.coefficientG7 : f.coefficientG1, c.model == 2 ? ".243" : ".505"},
        {f.diameter, en ? ".308" : "7.82"},
        {f.bulletLength, "1.24"},
        {f.sightHeight, en ? "1.9" : "4.5"},
        {f.zeroRange, "200"},
        {f.twist, "-11"},
        {f.rangeStart, "100"},
        {f.rangeEnd, "2100"},
        {f.rangeStep, "100"},
        {f.lookAngle, "-7.5"},
        {f.temperature, en ? "41" : "-3"},
        {f.humidity, "35"},
        {f.altitude, en ? "2788.68" : "850"},
        {f.pressure, en ? "27.9" : "920"},
        {f.powderTemperature, en ? "95" : "32"},
        {f.velocityTemperature, en ? "68" : "20"},
        {f.powderSensitivity, "1.3"},
        {f.windSpeed, "6.5"},
        {f.latitude, "-33.9"},
        {f.azimuth, "290"},
    };
    for (const auto& [field, text] : typed)
        TypeAndLeave(field, text);
    // The zero's air in the window's units: inHg and feet in English.
    const std::pair<ui::NumericField*, QString> zeroed[] = {
        {f.zeroTemperature, en ? "77" : "25"},       {f.zeroPressure, en ? "29.92" : "1013"},
        {f.zeroHumidity, "50"},                      {f.zeroAltitude, en ? "393.7" : "120"},
        {f.zeroPowderTemperature, en ? "86" : "30"}, {f.zeroOffsetUp, en ? "1.5" : "4"},
        {f.zeroOffsetRight, en ? "-0.6" : "-1.5"},   {f.cant, "-5"},
    };
    if (c.asZeroed) {
        for (const auto& [field, text] : zeroed)
            TypeAndLeave(field, text);
        // The box must be on the visible page before a click can be aimed at it.
        ShowPageOf(f.aerodynamicJump);
        // Clicked 4 pixels from the left at half height, on the box itself. A check box reacts
        // only on its mark and label, and the widget's centre can lie beyond both.
        QTest::mouseClick(f.aerodynamicJump, Qt::LeftButton, {}, QPoint(4, f.aerodynamicJump->height() / 2));
        // Stops here if the click missed; otherwise the miss would show only as differing cells
        // further down.
        ASSERT_TRUE(w.inputs().aerodynamicJump);
    }
    if (c.hunting) {
        ShowPageOf(f.pointBlank);
        QTest::mouseClick(f.pointBlank, Qt::LeftButton, {}, QPoint(4, f.pointBlank->height() / 2));
        // Ticking the box fills in a zone of 8 cm, in English 8 / 2.54 = 3.15 inch. The next lines
        // replace it with 10 or 4, the numbers the command line gets.
        EXPECT_EQ(f.pointBlankZone->text().trimmed(), en ? "3.15" : "8");  // the proposal
        // The 200 typed before no longer counts, which is why the options below carry
        // --point-blank in place of --zero.
        EXPECT_FALSE(f.zeroRange->isEnabled());
        TypeAndLeave(f.pointBlankZone, en ? "4" : "10");
        TypeAndLeave(f.minEnergy, en ? "1500" : "2000");
        TypeAndLeave(f.targetSpeed, en ? "-9" : "4");
        f.huntingLaw->setChecked(true);
    }
    // Velocities of the bands in m/s (ft/s in English), zones in the range unit.
    const QString bands = en ? "0.25@2600,0.238@2000,0.226@1400" : "0.25@790,0.238@600,0.226@420";
    // Kept as a list because the two sides take it differently: the window wants one text with
    // blanks between the zones, the command line one --wind-zone for each.
    const QStringList zones{"500:4:3", "1200:7.5:9", "1800:3:12"};
    if (c.bandsAndZones) {
        f.coefficientBands->setText(bands);
        f.windZones->setText(zones.join(' '));
        // The zones displace the single wind, so the 6.5 typed earlier must drop out of the
        // calculation. The options drop --wind and --wind-from to match.
        EXPECT_FALSE(f.windSpeed->isEnabled());
    }
    // A value outside its limits would have been corrected with a message, and the window would
    // then calculate with other numbers than the command line. An empty list shows that each one
    // went in as typed.
    ASSERT_TRUE(messages_.shown.empty()) << messages_.lastText().toStdString();
    ASSERT_TRUE(w.table().ok) << w.table().message;
    EXPECT_EQ(f.rangeUnit->currentText(), en ? "yd" : "m");
    EXPECT_EQ(w.results->grid->text(0, 0), en ? "range (yd)" : "Strecke (m)");

    // The window takes inHg in English, the option hPa: 27.9 becomes about 944.8. Seventeen digits
    // carry the double over without loss, so no cell can differ through rounding here.
    const QString pressure = en ? QString::number(27.9 * 33.8638866667, 'g', 17) : QString("920");
    QStringList wind{"--wind", "6.5", "--wind-from", "8"};
    if (c.bandsAndZones) {
        wind.clear();
        for (const QString& z : zones)
            wind << "--wind-zone" << z;
    }
    // Bands take the place of the single coefficient in the same --bc option, with the very text
    // set in the window's field.
    const QString bc = c.bandsAndZones ? bands : c.model == 2 ? "0.243" : "0.505";
    QStringList more;
    // These options repeat the values of the zeroed list, with the offset's two fields joined by a
    // colon. Leaving one out on either side would make the cells differ.
    if (c.asZeroed)
        more << "--zero-temperature" << (en ? "77" : "25") << "--zero-pressure"
             << (en ? QString::number(29.92 * 33.8638866667, 'g', 17) : QString("1013")) << "--zero-humidity" << "50"
             << "--zero-altitude" << "120" << "--zero-powder-temperature" << (en ? "86" : "30") << "--zero-offset"
             << (en ? "1.5:-0.6" : "4:-1.5") << "--cant" << "-5" << "--aerodynamic-jump" << "on";
    if (c.hunting)
        more << "--point-blank" << (en ? "4" : "10") << "--min-energy" << (en ? "1500" : "2000") << "--hunting" << "de"
             << "--target-speed" << (en ? "-9" : "4");
    else
        more << "--zero" << "200";
    // Velocity and range name their units in options of their own. Altitude is passed in metres in
    // both languages and pressure in hPa, while diameter, sight height and temperatures go over
    // just as typed in the window.
    const CliOutput cli = RunCli(QStringList{"--lang", en ? "en" : "de", "--model", c.model == 2 ? "g7" : "g1",
                                  "--weight", "175", "--velocity", en ? "2591.832" : "790",
                                  "--velocity-unit", en ? "ft/s" : "m/s", "--bc", bc,
                                  "--diameter", en ? "0.308" : "7.82", "--length", "1.24", "--sight-height",
                                  en ? "1.9" : "4.5", "--twist", "-11", "--start", "100", "--end",
                                  "2100", "--step", "100", "--look-angle", "-7.5", "--temperature", en ? "41" : "-3",
                                  "--humidity", "35", "--altitude", "850", "--pressure", pressure,
                                  "--powder-temperature", en ? "95" : "32", "--velocity-temperature",
                                  en ? "68" : "20", "--powder-sensitivity", "1.3", "--corrections", "mil",
                                  "--latitude", "-33.9", "--azimuth", "290", "--range-unit", en ? "yd" : "m"}
                                 << wind << more);
    // Covers the first nine grid columns; the two for the lead are compared below.
    ExpectGridEquals(w, cli.rows);
    if (c.hunting) {
        // The lead's two columns close both tables; the same rows below the
        // minimum energy are marked as the command line's energy says.
        ASSERT_GE(cli.rows.size(), 2u);
        // Counted from the end, because the command line's rows have other columns in between and
        // the same index would not fit both tables.
        const int cols = w.results->grid->cols();
        for (std::size_t i = 0; i < cli.rows.size(); ++i) {
            const QStringList& r = cli.rows[i];
            EXPECT_EQ(w.results->grid->text(int(i) + 1, cols - 2), r[r.size() - 2]) << "lead, row " << i;
            EXPECT_EQ(w.results->grid->text(int(i) + 1, cols - 1), r[r.size() - 1]) << "lead angle, row " << i;
        }
        EXPECT_EQ(w.results->grid->text(0, cols - 2), en ? "Lead (inch)" : "Vorhalt (cm)");
        // With no row below the minimum energy the case would not exercise the marking at all.
        EXPECT_FALSE(w.table().lowEnergy.empty());
        // pointBlank may be empty, so it is tested before its status is read.
        EXPECT_TRUE(w.table().pointBlank && w.table().pointBlank->status == engine::PointBlankStatus::Ok);
    }
}

// The flags left out stay false: "GermanG1" is neither zeroed nor hunting. "EnglishG7Hunting" has
// to spell out asZeroed as false to reach the last one.
INSTANTIATE_TEST_SUITE_P(Cases, WindEveryOption,
                         ::testing::Values(EveryCase{"GermanG1", false, 1, false},
                                           EveryCase{"EnglishG7", true, 2, false},
                                           EveryCase{"GermanG7BandsAndZones", false, 2, true},
                                           EveryCase{"EnglishG1BandsAndZonesInYards", true, 1, true},
                                           EveryCase{"GermanG7AsZeroed", false, 2, false, true},
                                           EveryCase{"EnglishG1BandsAndZonesAsZeroedInYards", true, 1, true, true},
                                           EveryCase{"GermanG1AsZeroedHunting", false, 1, false, true, true},
                                           EveryCase{"EnglishG7Hunting", true, 2, false, false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// --- yards and metres ------------------------------------------------------------------------

TEST_F(WindLongRange, EnglishStartsOnYardsGermanOnMetresAndAChangeKeepsTheNumbers)
{
    {
        // This window has a block of its own and is closed at its end, because the second half
        // opens another one under a different language.
        Flugbahn_Wind& w = open();
        EXPECT_EQ(w.fields->rangeUnit->currentIndex(), 0);
        EXPECT_EQ(w.fields->label(WindField::End)->text(), "&Ende (m)");
        EXPECT_EQ(w.results->grid->text(0, 0), "Strecke (m)");
        // Speed in the last row, at 300 m; kept as a text before the unit changes and the grid is
        // filled anew.
        const QString lastMetres = w.results->grid->text(w.results->grid->rows() - 1, 1);
        // The number in the field stays and its meaning changes: 300 m becomes 300 yd.
        w.fields->rangeUnit->setCurrentIndex(1);
        EXPECT_EQ(w.fields->rangeEnd->text(), " 300");
        EXPECT_EQ(w.fields->label(WindField::End)->text(), "&Ende (yd)");
        EXPECT_EQ(w.fields->label(WindField::ZeroRange)->text(), "&Fleckschuss (yd)");
        EXPECT_EQ(w.results->grid->text(0, 0), "Strecke (yd)");
        EXPECT_EQ(w.results->grid->text(w.results->grid->rows() - 1, 0), "300.00");
        // 300 yd times 0.9144 is 274.32 m; the inputs hold metres whatever the fields show.
        EXPECT_NEAR(w.inputs().endM, 274.32, 1e-9);
        // 300 yd is nearer than 300 m: the bullet is faster there.
        EXPECT_GT(w.results->grid->text(w.results->grid->rows() - 1, 1).toDouble(), lastMetres.toDouble());
        w.close();
    }
    SetLanguage(state_, true);
    Flugbahn_Wind& w = open();
    EXPECT_EQ(w.fields->rangeUnit->currentText(), "yd");
    EXPECT_EQ(w.fields->label(WindField::Start)->text(), "St&art (yd)");
    EXPECT_EQ(w.fields->rangeEnd->text(), " 300");
    EXPECT_EQ(w.results->grid->text(0, 0), "range (yd)");
    // Too far is said in the unit of the fields.
    w.fields->model->setCurrentIndex(1);
    // The limit counts in the unit on show: 5000 is cut to 3000 yd, which is 2743.2 m.
    TypeAndLeave(w.fields->rangeEnd, "5000");
    ASSERT_EQ(messages_.shown.size(), 1u);
    EXPECT_EQ(messages_.shown[0].text, "The range end must be between 10 and 3000 yd.");
    EXPECT_EQ(w.fields->rangeEnd->text(), " 3000");
}

TEST_F(WindLongRange, ThePointMassModelsReachTo3000AndTheSiacciTableTo1000)
{
    Flugbahn_Wind& w = open();
    // The window opens on the Siacci table, so 2500 lies beyond its 1000 m.
    TypeAndLeave(w.fields->rangeEnd, "2500");
    ASSERT_EQ(messages_.shown.size(), 1u);
    EXPECT_EQ(messages_.shown[0].text, "Das Ende muss zwischen 10 und 1000 m liegen.");
    // The list of messages keeps growing, so it is emptied before the second half can expect none.
    messages_.clear();
    w.fields->model->setCurrentIndex(1);
    TypeAndLeave(w.fields->rangeEnd, "2500");
    // The zero range has to accept the longer distance as well, not only the end.
    TypeAndLeave(w.fields->zeroRange, "2500");
    EXPECT_TRUE(messages_.shown.empty()) << messages_.lastText().toStdString();
    EXPECT_TRUE(w.table().ok) << w.table().message;
}

// --- stability ---------------------------------------------------------------------------------------

TEST_F(WindLongRange, AnUnstableBulletIsSaidUnderTheGridAsTheEngineSaysIt)
{
    Flugbahn_Wind& w = open();
    w.fields->model->setCurrentIndex(1);
    EXPECT_TRUE(w.results->warning->isHidden());
    TypeAndLeave(w.fields->diameter, "7.82");
    TypeAndLeave(w.fields->bulletLength, "1.5");
    TypeAndLeave(w.fields->twist, "14");
    ASSERT_TRUE(w.table().ok) << w.table().message;
    // Both bounds are needed: a factor of 0 stands for none calculated, and from 1.4 on there is
    // no warning.
    ASSERT_GT(w.table().stabilityFactor, 0);
    ASSERT_LT(w.table().stabilityFactor, 1.4);
    EXPECT_FALSE(w.results->warning->isHidden());
    // The expected text is made by the engine from the same factor, so the window may not word or
    // round it differently. False asks for the German wording, as the next check shows.
    EXPECT_EQ(w.results->warning->text(),
              QString::fromStdString(engine::StabilityWarning(w.table().stabilityFactor, false)));
    EXPECT_TRUE(w.results->warning->text().startsWith("Das Geschoss ist nicht stabil (Sg "));
    // A fast twist makes it stable: no warning.
    TypeAndLeave(w.fields->twist, "7");
    EXPECT_GE(w.table().stabilityFactor, 1.4);
    EXPECT_TRUE(w.results->warning->isHidden());
    // Without a twist there is no stability factor, and a twist needs a length.
    ClearByKeys(w.fields->twist);
    EXPECT_EQ(w.table().stabilityFactor, 0);
    ClearByKeys(w.fields->bulletLength);
    TypeAndLeave(w.fields->twist, "10");
    EXPECT_FALSE(w.table().ok);
    EXPECT_EQ(w.results->status->text(), QString::fromUtf8("Zum Drall fehlt die Geschosslänge (über 0 bis 4 Zoll)."));
}

// --- limits of the new fields -----------------------------------------------------------------

struct LimitCase {
    const char* name;
    WindField field;
    QString typed;
    // The text after correction, with a blank before positive numbers where negative ones have
    // their minus: " 40" but "-4".
    QString corrected;
    QString message;
};

void PrintTo(const LimitCase& c, std::ostream* os) { *os << c.name; }

class WindLongRangeLimits : public WindLongRange, public ::testing::WithParamInterface<LimitCase> {};

// One value beyond a limit is typed for each case; leaving the field must give exactly one message
// and put the limit in its place.
TEST_P(WindLongRangeLimits, LeavingCorrectsToTheLimitWithTheCommandLinesLimits)
{
    const LimitCase& c = GetParam();
    Flugbahn_Wind& w = open();
    // Most of these fields are disabled under the Siacci table the window opens with.
    w.fields->model->setCurrentIndex(1);
    TypeAndLeave(w.field(c.field), c.typed);
    ASSERT_EQ(messages_.shown.size(), 1u);
    EXPECT_EQ(messages_.shown[0].text, c.message);
    EXPECT_EQ(messages_.shown[0].title, "Mecker !");
    EXPECT_EQ(w.field(c.field)->text(), c.corrected);
}

// The twist is limited by its size and keeps its sign: 50 goes down to 40, -2 goes out to -4. The
// azimuth is cut and not wrapped round, so 400 becomes 360 and not 40.
INSTANTIATE_TEST_SUITE_P(
    Cases, WindLongRangeLimits,
    ::testing::Values(
        LimitCase{"TwistTooSlow", WindField::Twist, "50", " 40",
                  QString::fromUtf8("Der Drall muss 4 bis 40 Zoll je Umdrehung sein, negativ für Linksdrall (leer: keine "
                                    "Drallabdrift).")},
        LimitCase{"TwistTooFastLeftHand", WindField::Twist, "-2", "-4",
                  QString::fromUtf8("Der Drall muss 4 bis 40 Zoll je Umdrehung sein, negativ für Linksdrall (leer: keine "
                                    "Drallabdrift).")},
        LimitCase{"Length", WindField::Length, "5", " 4",
                  QString::fromUtf8("Die Geschosslänge muss über 0 bis 4 Zoll sein (leer: keine Drallabdrift).")},
        LimitCase{"LookAngle", WindField::LookAngle, "-70", "-60", QString::fromUtf8("Der Geländewinkel muss -60 bis 60 Grad sein.")},
        LimitCase{"Latitude", WindField::Latitude, "95", " 90",
                  "Der Breitengrad muss -90 bis 90 Grad sein (leer: ohne Erddrehung)."},
        LimitCase{"Azimuth", WindField::Azimuth, "400", " 360", "Die Schussrichtung muss 0 bis 360 Grad sein."},
        LimitCase{"PowderTemperature", WindField::PowderTemperature, "70", " 60",
                  QString::fromUtf8("Die Pulvertemperatur muss -30 bis 60 °C sein (leer: die der Luft).")},
        LimitCase{"Sensitivity", WindField::PowderSensitivity, "12", " 10",
                  QString::fromUtf8("Die Temperaturempfindlichkeit muss 0 bis 10 % je 15 °C sein.")}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(WindLongRange, AnEmptyLatitudeIsNoRotationAndZeroIsTheEquator)
{
    Flugbahn_Wind& w = open();
    w.fields->model->setCurrentIndex(1);
    TypeAndLeave(w.fields->windSpeed, "0");
    // A copy of the cells, since each later input calculates the table again.
    const auto calm = w.table().cells;
    // The direction alone must change nothing; it counts only together with a latitude.
    TypeAndLeave(w.fields->azimuth, "90");
    EXPECT_EQ(w.table().cells, calm);  // no latitude: no rotation
    TypeAndLeave(w.fields->latitude, "0");
    EXPECT_TRUE(messages_.shown.empty());
    // The latitude is an optional: empty means no rotation at all, while 0 is a real place.
    // Treating 0 as missing would lose the equator.
    ASSERT_TRUE(w.inputs().latitudeDeg.has_value());
    EXPECT_EQ(*w.inputs().latitudeDeg, 0);
    EXPECT_EQ(w.fields->latitude->text(), "0");
    ClearByKeys(w.fields->latitude);
    EXPECT_FALSE(w.inputs().latitudeDeg.has_value());
    // The azimuth is still 90 here, yet without a latitude the cells return to the first ones.
    EXPECT_EQ(w.table().cells, calm);
}

TEST_F(WindLongRange, TheSiacciTableTakesNoneOfTheEffects)
{
    Flugbahn_Wind& w = open();
    // No model is chosen here, so these are the fields as the window opens, on the Siacci table.
    for (ui::NumericField* f : {w.fields->twist, w.fields->bulletLength, w.fields->lookAngle, w.fields->latitude,
                                w.fields->azimuth, w.fields->powderTemperature, w.fields->velocityTemperature,
                                w.fields->powderSensitivity, w.fields->pressure})
        EXPECT_FALSE(f->isEnabled()) << f->objectName().toStdString();
    // Under G7 three of the fields stand for the group when it is enabled again.
    w.fields->model->setCurrentIndex(2);
    for (ui::NumericField* f : {w.fields->twist, w.fields->lookAngle, w.fields->latitude})
        EXPECT_TRUE(f->isEnabled());
}

} // namespace
