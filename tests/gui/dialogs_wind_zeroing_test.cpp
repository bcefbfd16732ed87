// SPDX-License-Identifier: GPL-3.0-or-later
// The wind window's zeroing page and hunting group: the limits of each new
// field, the profiles that keep them, the hunting lines under the grid, the
// rows below the minimum energy, the Siacci table's hunting columns against
// ballisto-table, and the table as it was while none of them is entered.
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "dialogs/WIND.h"
#include "dialogs/windfields.h"
#include "dialogs/windprint.h"
#include "dialogs/windprofiles.h"
#include "dialogs/windresults.h"
#include "dialogs_support.h"
#include "wind_support.h"
#include "engine/numtext.h"
#include "engine/windtable.h"
#include "ui/grid.h"
#include "ui/numericfield.h"

using namespace dialogs_test;
using wind_test::CliRows;
using engine::WindField;

namespace {

class WindZeroing : public wind_test::WindWindowTest {
protected:
    // A click on a switch, as the user ticks it.
    static void Tick(QCheckBox* b)
    {
        ShowPageOf(b);
        QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(4, b->height() / 2));
    }
};

// Every field's text and the three switches, as the window shows them.
QStringList Shown(const Flugbahn_Wind& w)
{
    QStringList t;
    for (const WindFields::Row& r : w.fields->rows())
        t << r.edit->text().trimmed();
    for (const QCheckBox* b : {w.fields->pointBlank, w.fields->huntingLaw, w.fields->aerodynamicJump})
        t << (b->isChecked() ? "on" : "off");
    return t;
}

// --- limits -------------------------------------------------------------------------------

struct LimitCase {
    const char* name;
    bool english;
    WindField field;
    QString typed;
    QString corrected;
    const char* message;
};

void PrintTo(const LimitCase& c, std::ostream* os) { *os << c.name; }

class WindZeroingLimits : public WindZeroing, public ::testing::WithParamInterface<LimitCase> {};

// While the entry is outside, the line above the grid says why and no rows
// stand; leaving the field corrects it to the limit with the message.
TEST_P(WindZeroingLimits, LeavingCorrectsToTheCommandLinesLimitWithTheFieldsMessage)
{
    const LimitCase& c = GetParam();
    SetLanguage(state_, c.english);
    Flugbahn_Wind& w = open();
    w.fields->model->setCurrentIndex(1);
    if (c.field == WindField::PointBlankZone)
        Tick(w.fields->pointBlank);
    ui::NumericField* f = w.field(c.field);
    ASSERT_TRUE(f->isEnabled());
    ShowPageOf(f);
    f->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    f->selectAll();
    QTest::keyClicks(f, c.typed);
    EXPECT_FALSE(w.table().ok);
    EXPECT_EQ(w.results->status->text(), QString::fromUtf8(c.message));
    EXPECT_EQ(w.results->grid->rows(), 2);
    EXPECT_TRUE(w.results->grid->rowTexts(1).join("").isEmpty());
    Leave(f);
    ASSERT_EQ(messages_.shown.size(), 1u);
    EXPECT_EQ(messages_.shown[0].text, QString::fromUtf8(c.message));
    EXPECT_EQ(f->text(), c.corrected);
    EXPECT_TRUE(w.table().ok) << w.table().message;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WindZeroingLimits,
    ::testing::Values(
        LimitCase{"ZeroTemperature", false, WindField::ZeroTemperature, "55", " 50",
                  "Die Temperatur beim Einschießen muss zwischen -20 und 50 °C liegen (leer: die des Tages)."},
        LimitCase{"ZeroTemperatureFahrenheit", true, WindField::ZeroTemperature, "-10", "-4",
                  "The temperature when zeroed must be between -4 and 122 °F (empty: the day's)."},
        LimitCase{"ZeroPressure", false, WindField::ZeroPressure, "400", " 500",
                  "Der Luftdruck beim Einschießen muss zwischen 500 und 1100 hPa liegen (leer: aus der Höhe beim "
                  "Einschießen, sonst der des Tages)."},
        LimitCase{"ZeroPressureInHg", true, WindField::ZeroPressure, "40", " 32.48",
                  "The station pressure when zeroed must be between 14.77 and 32.48 inHg (empty: from the altitude "
                  "when zeroed, else the day's)."},
        LimitCase{"ZeroHumidity", false, WindField::ZeroHumidity, "100", " 99.9",
                  "Die Luftfeuchte beim Einschießen muss von 0 bis unter 100 % liegen (leer: die des Tages)."},
        LimitCase{"ZeroAltitudeFeet", true, WindField::ZeroAltitude, "14000", " 13123",
                  "The altitude when zeroed must be between 0 and 13123 ft (empty: the day's)."},
        LimitCase{"ZeroPowderTemperature", false, WindField::ZeroPowderTemperature, "-35", "-30",
                  "Die Pulvertemperatur beim Einschießen muss zwischen -30 und 60 °C liegen (leer: die des Tages)."},
        LimitCase{"ZeroOffsetUp", false, WindField::ZeroOffsetUp, "120", " 100",
                  "Die Treffpunktlage beim Einschießen muss zwischen -100 und 100 cm je Richtung liegen."},
        LimitCase{"ZeroOffsetRightInch", true, WindField::ZeroOffsetRight, "-41", "-40",
                  "The zero offset must be between -40 and 40 inches each way."},
        LimitCase{"Cant", false, WindField::Cant, "50", " 45",
                  "Die Verkantung muss zwischen -45 und 45 Grad liegen."},
        LimitCase{"VitalZoneOfNothing", false, WindField::PointBlankZone, "0", " 1",
                  "Der Zielbereich muss zwischen 1 und 100 cm liegen."},
        LimitCase{"VitalZoneInch", true, WindField::PointBlankZone, "50", " 40",
                  "The vital zone must be between 0.4 and 40 inches."},
        LimitCase{"MinEnergyOfNothing", false, WindField::MinEnergy, "0", " 1",
                  "Die Mindestenergie muss zwischen 1 und 20000 J liegen (leer: keine)."},
        LimitCase{"TargetSpeed", false, WindField::TargetSpeed, "-31", "-30",
                  "Die Zielgeschwindigkeit muss zwischen -30 und 30 m/s liegen, negativ nach links (leer: kein "
                  "Vorhalt)."},
        LimitCase{"TargetSpeedMph", true, WindField::TargetSpeed, "70", " 67",
                  "The target speed must be between -67 and 67 mph, negative to the left (empty: no lead)."}),
    [](const auto& info) { return std::string(info.param.name); });

// The jump needs the spin's inputs: without a twist the line above the grid
// says so, and no rows stand until the switch is off again.
TEST_F(WindZeroing, TheJumpWithoutATwistIsSaidAndLeavesNoRows)
{
    Flugbahn_Wind& w = open();
    w.fields->model->setCurrentIndex(1);
    const auto before = w.table().cells;
    Tick(w.fields->aerodynamicJump);
    ASSERT_TRUE(w.inputs().aerodynamicJump);
    EXPECT_FALSE(w.table().ok);
    EXPECT_EQ(w.results->status->text(),
              QString::fromUtf8("Der aerodynamische Sprung braucht Drall, Geschosslänge und Durchmesser."));
    EXPECT_TRUE(w.table().cells.empty());
    Tick(w.fields->aerodynamicJump);
    EXPECT_TRUE(w.table().ok);
    EXPECT_EQ(w.table().cells, before);
}

// --- the table as it was ----------------------------------------------------------------------

// Zero air typed as the day's, no offset and no cant leave every cell as it
// was; another zero air moves them; emptied, the table is the old one again.
// The hunting switches leave the cells, only the lead adds its columns.
TEST_F(WindZeroing, WithoutTheNewInputsOrWithTheDaysValuesTheTableIsAsBefore)
{
    Flugbahn_Wind& w = open();
    WindFields& f = *w.fields;
    f.model->setCurrentIndex(2);
    TypeAndLeave(f.coefficientG7, ".243");
    TypeAndLeave(f.windSpeed, "4");
    ASSERT_TRUE(w.table().ok) << w.table().message;
    const engine::WindTable before = w.table();

    // The day's air as the window shows it: 15.01 °C, 78 %, 0 m.
    const std::pair<ui::NumericField*, QString> days[] = {
        {f.zeroTemperature, f.temperature->text().trimmed()}, {f.zeroHumidity, "78"}, {f.zeroAltitude, "0"},
        {f.zeroOffsetUp, "0"}, {f.zeroOffsetRight, "0"}, {f.cant, "0"}};
    for (const auto& [field, text] : days)
        TypeAndLeave(field, text);
    ASSERT_TRUE(messages_.shown.empty()) << messages_.lastText().toStdString();
    ASSERT_TRUE(w.inputs().zeroTemperatureF.has_value());
    EXPECT_EQ(w.table().cells, before.cells);
    EXPECT_EQ(w.table().headings, before.headings);

    TypeAndLeave(f.zeroTemperature, "30");
    EXPECT_NE(w.table().cells, before.cells);
    ClearByKeys(f.zeroTemperature);
    EXPECT_FALSE(w.inputs().zeroTemperatureF.has_value());
    EXPECT_EQ(w.table().cells, before.cells);

    TypeAndLeave(f.minEnergy, "2000");
    Tick(f.huntingLaw);
    EXPECT_EQ(w.table().cells, before.cells);
    EXPECT_EQ(w.table().headings, before.headings);
    Tick(f.pointBlank);
    EXPECT_NE(w.table().cells, before.cells);
    Tick(f.pointBlank);
    Tick(f.huntingLaw);
    ClearByKeys(f.minEnergy);
    EXPECT_EQ(w.table().cells, before.cells);
    EXPECT_TRUE(w.table().huntingLines.empty());
    EXPECT_FALSE(w.results->huntingEnergy->isVisible());
    EXPECT_FALSE(w.results->huntingAim->isVisible());
    for (int r = 1; r < w.results->grid->rows(); ++r)
        EXPECT_FALSE(w.results->grid->rowBackground(r).isValid()) << r;
}

// --- hunting ----------------------------------------------------------------------------------

// The two lines under the grid say what the engine says; the rows whose
// energy lies below the minimum are marked, and only they.
TEST_F(WindZeroing, TheHuntingLinesStandUnderTheGridAndTheRowsBelowTheMinimumEnergyAreMarked)
{
    Flugbahn_Wind& w = open();
    WindFields& f = *w.fields;
    TypeAndLeave(f.diameter, "7.82");
    TypeAndLeave(f.minEnergy, "2000");
    Tick(f.huntingLaw);
    Tick(f.pointBlank);
    TypeAndLeave(f.targetSpeed, "4");
    ASSERT_TRUE(messages_.shown.empty()) << messages_.lastText().toStdString();
    ASSERT_TRUE(w.table().ok) << w.table().message;

    const QString energy = w.results->huntingEnergy->text();
    const QString aim = w.results->huntingAim->text();
    EXPECT_TRUE(w.results->huntingEnergy->isVisible());
    EXPECT_TRUE(w.results->huntingAim->isVisible());
    EXPECT_EQ(energy, QString::fromStdString(w.table().energyText));
    EXPECT_EQ(aim, QString::fromStdString(w.table().aimText));
    EXPECT_TRUE(energy.startsWith(QString::fromUtf8("Mindestenergie 2000 J: "))) << energy.toStdString();
    EXPECT_TRUE(energy.contains(QString::fromUtf8(" · E100 / E200: "))) << energy.toStdString();
    EXPECT_TRUE(energy.contains(QString::fromUtf8("Rehwild (§ 19 BJagdG): "))) << energy.toStdString();
    EXPECT_TRUE(energy.contains("Kaliber: 7.82 mm")) << energy.toStdString();
    EXPECT_TRUE(aim.startsWith("GEE (Zielbereich 8 cm): ")) << aim.toStdString();
    EXPECT_TRUE(aim.contains(" · Fleck auf 100 m: ")) << aim.toStdString();
    EXPECT_TRUE(aim.endsWith("Zielgeschwindigkeit: 4.0 m/s nach rechts")) << aim.toStdString();
    // Every hunting line of the engine once, on one of the two lines.
    for (const auto& [label, value] : w.table().huntingLines)
        EXPECT_EQ(energy.count(QString::fromStdString(label + ": " + value)) +
                      aim.count(QString::fromStdString(label + ": " + value)),
                  1)
            << label;

    // The energy column (J) decides the marks.
    int marked = 0;
    int plain = 0;
    for (int r = 1; r < w.results->grid->rows(); ++r) {
        const double joule = engine::ParseNumber(w.results->grid->text(r, 2).toStdString());
        const bool low = w.results->grid->rowBackground(r).isValid();
        EXPECT_EQ(low, joule < 2000) << "row " << r << ", " << joule << " J";
        (low ? marked : plain) += 1;
    }
    EXPECT_GT(marked, 0);
    EXPECT_GT(plain, 0);
    // The first marked row is the one the line names.
    int first = 1;
    while (!w.results->grid->rowBackground(first).isValid())
        ++first;
    EXPECT_TRUE(energy.contains("unterschritten ab " + w.results->grid->text(first, 0).split('.')[0] + " m"))
        << energy.toStdString();
    EXPECT_EQ(w.results->grid->text(0, w.results->grid->cols() - 2), "Vorhalt (cm)");
}

// The Siacci table takes the hunting inputs (and none of the zeroing page):
// its cells, lead included, are ballisto-table's with the same options.
TEST_F(WindZeroing, TheSiacciTableTakesTheHuntingInputsAsTheCommandLine)
{
    Flugbahn_Wind& w = open();
    WindFields& f = *w.fields;
    ASSERT_EQ(f.model->currentIndex(), 0);
    for (QWidget* x : std::initializer_list<QWidget*>{f.zeroTemperature, f.zeroPressure, f.zeroHumidity,
                                                      f.zeroAltitude, f.zeroPowderTemperature, f.zeroOffsetUp,
                                                      f.zeroOffsetRight, f.cant, f.aerodynamicJump})
        EXPECT_FALSE(x->isEnabled());
    for (QWidget* x : std::initializer_list<QWidget*>{f.pointBlank, f.minEnergy, f.huntingLaw, f.targetSpeed})
        EXPECT_TRUE(x->isEnabled());
    f.correctionUnit->setCurrentIndex(0);
    TypeAndLeave(f.sightHeight, "3.81");
    TypeAndLeave(f.windSpeed, "3");
    Tick(f.pointBlank);
    TypeAndLeave(f.pointBlankZone, "10");
    TypeAndLeave(f.targetSpeed, "-2.5");
    ASSERT_TRUE(messages_.shown.empty()) << messages_.lastText().toStdString();
    ASSERT_TRUE(w.table().ok) << w.table().message;
    const std::vector<QStringList> cli =
        CliRows({"--model", "siacci", "--weight", "150", "--velocity", "800", "--bc", "0.45", "--sight-height", "3.81",
                 "--end", "300", "--step", "25", "--wind", "3", "--wind-from",
                 QString::number(w.inputs().settings.clock), "--corrections", "moa", "--temperature", "15.01",
                 "--point-blank", "10", "--target-speed", "-2.5"});
    ASSERT_EQ(static_cast<std::size_t>(w.results->grid->rows() - 1), cli.size());
    const int cols = w.results->grid->cols();
    for (std::size_t i = 0; i < cli.size(); ++i) {
        for (int j = 0; j < 9; ++j)
            EXPECT_EQ(w.results->grid->text(int(i) + 1, j), cli[i][engine::kWindGridCliColumns[j]])
                << "row " << i << " column " << j;
        EXPECT_EQ(w.results->grid->text(int(i) + 1, cols - 2), cli[i][cli[i].size() - 2]) << "row " << i;
        EXPECT_EQ(w.results->grid->text(int(i) + 1, cols - 1), cli[i][cli[i].size() - 1]) << "row " << i;
    }
}

// The card the window prints says how the rifle was zeroed and marks the
// rows the grid marks.
TEST_F(WindZeroing, TheCardPrintsTheZeroConditionsAndMarksTheSameRows)
{
    Flugbahn_Wind& w = open();
    WindFields& f = *w.fields;
    f.model->setCurrentIndex(1);
    TypeAndLeave(f.zeroTemperature, "25");
    TypeAndLeave(f.zeroOffsetUp, "4");
    TypeAndLeave(f.cant, "-2");
    TypeAndLeave(f.minEnergy, "2300");
    ASSERT_TRUE(w.table().ok) << w.table().message;
    const engine::RangeCard card = windprint::Card(w.inputs(), w.table(), "Test");
    auto has = [&card](const std::string& label) {
        for (const auto& [l, v] : card.inputs)
            if (l == label)
                return true;
        return false;
    };
    EXPECT_TRUE(has("Eingeschossen bei"));
    EXPECT_TRUE(has("Treffpunktlage"));
    EXPECT_TRUE(has("Verkantung"));
    EXPECT_EQ(card.lowEnergy, w.table().lowEnergy);
    ASSERT_EQ(card.lowEnergy.size() + 1, static_cast<std::size_t>(w.results->grid->rows()));
    for (std::size_t i = 0; i < card.lowEnergy.size(); ++i)
        EXPECT_EQ(card.lowEnergy[i], w.results->grid->rowBackground(int(i) + 1).isValid()) << i;
}

// --- profiles ---------------------------------------------------------------------------------

// A profile keeps the zeroing page and the hunting group; after a restart
// and when picked again every field and switch is as it was saved, and a
// profile without them empties them again.
TEST_F(WindZeroing, AProfileKeepsTheZeroingAndTheHuntingInputs)
{
    QStringList saved;
    std::vector<std::vector<std::string>> cells;
    {
        Flugbahn_Wind& w = open();
        WindFields& f = *w.fields;
        f.model->setCurrentIndex(2);
        const std::pair<ui::NumericField*, QString> typed[] = {
            {f.coefficientG7, ".243"},  {f.diameter, "7.82"},          {f.bulletLength, "1.2"},
            {f.twist, "11"},            {f.windSpeed, "5"},            {f.zeroTemperature, "-5.5"},
            {f.zeroPressure, "960"},    {f.zeroHumidity, "80"},        {f.zeroAltitude, "350"},
            {f.zeroPowderTemperature, "-2"}, {f.zeroOffsetUp, "4"},    {f.zeroOffsetRight, "-1.5"},
            {f.cant, "3"},              {f.minEnergy, "1800"},         {f.targetSpeed, "-3.5"},
        };
        for (const auto& [field, text] : typed)
            TypeAndLeave(field, text);
        Tick(f.aerodynamicJump);
        Tick(f.huntingLaw);
        Tick(f.pointBlank);
        TypeAndLeave(f.pointBlankZone, "12");
        ASSERT_TRUE(messages_.shown.empty()) << messages_.lastText().toStdString();
        ASSERT_TRUE(w.table().ok) << w.table().message;
        saved = Shown(w);
        cells = w.table().cells;
        SaveAs(w, "Jagd");
        ASSERT_TRUE(messages_.shown.empty()) << messages_.lastText().toStdString();
        w.exitButton->click();
    }
    QFile file(path("profile.bal"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    for (const char* key : {"EinschussTemperatur=", "EinschussDruck=960\r\n", "EinschussFeuchte=80\r\n",
                            "EinschussHoehe=", "EinschussPulvertemperatur=", "EinschussHoch=", "EinschussRechts=",
                            "Verkantung=3\r\n", "AeroSprung=1\r\n", "GEE=", "Mindestenergie=", "Jagdrecht=de\r\n",
                            "Zielgeschwindigkeit=-3.5\r\n"})
        EXPECT_TRUE(bytes.contains(key)) << key;

    Flugbahn_Wind& w = restart();
    EXPECT_EQ(Shown(w), saved);
    EXPECT_EQ(w.table().cells, cells);
    EXPECT_FALSE(w.fields->zeroRange->isEnabled());

    // A plain profile empties the page and the group; the first comes back.
    WindFields& f = *w.fields;
    for (ui::NumericField* x : {f.zeroTemperature, f.zeroPressure, f.zeroHumidity, f.zeroAltitude,
                                f.zeroPowderTemperature, f.minEnergy, f.targetSpeed})
        ClearByKeys(x);
    for (ui::NumericField* x : {f.zeroOffsetUp, f.zeroOffsetRight, f.cant})
        TypeAndLeave(x, "0");
    Tick(f.aerodynamicJump);
    Tick(f.huntingLaw);
    Tick(f.pointBlank);
    SaveAs(w, "Plain");
    EXPECT_FALSE(w.inputs().pointBlankZoneInch || w.inputs().minEnergyFtLb || w.inputs().targetSpeedMs ||
                 w.inputs().zeroTemperatureF || w.inputs().huntingLaw || w.inputs().aerodynamicJump);
    QStringList plain = Shown(w);
    EXPECT_TRUE(f.zeroRange->isEnabled());
    // Unticked, the zone typed stays for the next tick; a profile without
    // one shows the proposal.
    int zone = 0;
    while (f.rows()[static_cast<std::size_t>(zone)].field != WindField::PointBlankZone)
        ++zone;
    EXPECT_EQ(plain[zone], "12");
    EXPECT_EQ(f.pointBlankZone->text().trimmed(), "12");
    w.profiles->pick("Jagd");
    EXPECT_EQ(Shown(w), saved);
    EXPECT_EQ(w.table().cells, cells);
    w.profiles->pick("Plain");
    plain[zone] = "8";
    EXPECT_EQ(Shown(w), plain);
    EXPECT_FALSE(f.pointBlankZone->isEnabled());
    EXPECT_TRUE(w.table().huntingLines.empty());
}

} // namespace
