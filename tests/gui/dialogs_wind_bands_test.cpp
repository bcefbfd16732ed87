// SPDX-License-Identifier: GPL-3.0-or-later
// The wind window's coefficients in velocity bands, its drag curve of a file
// and its wind zones: the cells of ballisto-table for the same options, and
// the command line's words for what cannot be read.
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>

#include "dialogs/WIND.h"
#include "dialogs/windfields.h"
#include "dialogs/windprofiles.h"
#include "dialogs/windresults.h"
#include "dialogs_support.h"
#include "wind_support.h"
#include "engine/windtable.h"
#include "ui/grid.h"
#include "ui/numericfield.h"

using namespace dialogs_test;
using wind_test::CliRows;

namespace {

// Checks the wind window against the command line program: a test fills in the window's fields,
// passes the same values as options to CliRows and compares the two tables cell by cell. The fixed
// part of the input stands in three places that must agree, the ranges in SetUp(), the unit and
// sight height in open() and the options in common. Other tests check the text shown for input
// that cannot be read, in both languages, and that the entries come back from a profile.
class WindBands : public wind_test::WindWindowTest {
protected:
    void SetUp() override
    {
        WindWindowTest::SetUp();
        // The same 800 and 50 as "--end" and "--step" in common. They are set before a test opens
        // the window.
        state_.RangeEndM = 800;
        state_.RangeStepM = 50;
    }

    // Leaves the window with mil corrections and a sight height of 3.81, as common has them. A
    // test that wants the fields untouched takes the window from forms_ itself.
    Flugbahn_Wind& open()
    {
        Flugbahn_Wind& w = forms_->get<Flugbahn_Wind>();
        ShowActive(w);
        w.fields->correctionUnit->setCurrentIndex(1);  // mil
        // The sight height exactly as the command line takes it.
        ShowPageOf(w.fields->sightHeight);
        // Typed and then left, so that the field takes the value as it does from a user.
        w.fields->sightHeight->setFocus();
        w.fields->sightHeight->selectAll();
        QTest::keyClicks(w.fields->sightHeight, "3.81");
        Leave(w.fields->sightHeight);
        return w;
    }

    // The ASSERT lines end only this helper, not the test that called it.
    static void ExpectGridEquals(Flugbahn_Wind& w, const std::vector<QStringList>& cli)
    {
        ASSERT_TRUE(w.table().ok) << w.table().message;
        // Row 0 of the grid is the heading, so it is taken off here and data row i is read at i +
        // 1 below.
        ASSERT_EQ(static_cast<std::size_t>(w.results->grid->rows() - 1), cli.size());
        for (std::size_t i = 0; i < cli.size(); ++i)
            for (int j = 0; j < 9; ++j) {
                // The grid shows nine of the program's columns; this table gives for each grid
                // column the one to compare it with.
                const int c = engine::kWindGridCliColumns[j];
                // Guards the access below against a row of output that is too short.
                ASSERT_LT(c, cli[i].size());
                EXPECT_EQ(w.results->grid->text(int(i) + 1, j), cli[i][c]) << "row " << i << " column " << j;
            }
    }

    // The window shows the standard 59 °F as 15.01 °C and computes with what it shows.
    const QStringList common{"--weight", "150", "--velocity", "800", "--sight-height", "3.81", "--end", "800",
                             "--step", "50", "--corrections", "mil", "--temperature", "15.01"};
};

TEST_F(WindBands, BandsAndWindZonesGiveTheCellsOfBallistoTable)
{
    Flugbahn_Wind& w = open();
    // Entry 2 is the model compared with "--model g7"; it takes bands, while the file of a drag
    // curve stays locked.
    w.fields->model->setCurrentIndex(2);
    EXPECT_TRUE(w.fields->coefficientBands->isEnabled());
    EXPECT_FALSE(w.fields->dragTable->isEnabled());
    QTest::keyClicks(w.fields->coefficientBands, "0.243@800,0.231@600,0.219@400");
    // A zone is its end, the wind speed and the clock direction: 300:4:3 reaches to 300 m with
    // wind 4 from 3 o'clock. A space and a semicolon both part zones, so this gives three, passed
    // as three options below.
    QTest::keyClicks(w.fields->windZones, "300:4:3 600:6:9;900:2:12");
    EXPECT_FALSE(w.fields->windSpeed->isEnabled());  // the zones stand in its place
    ExpectGridEquals(w, CliRows(QStringList(common) << "--model" << "g7" << "--bc" << "0.243@800,0.231@600,0.219@400"
                                                    << "--wind-zone" << "300:4:3" << "--wind-zone" << "600:6:9"
                                                    << "--wind-zone" << "900:2:12"));
    // One band is a plain coefficient, as on the command line.
    w.fields->coefficientBands->setText("0.25@700");
    w.fields->windZones->clear();
    // With the zones gone the single wind speed counts again; it was never filled in, which
    // matches "--wind 0".
    EXPECT_TRUE(w.fields->windSpeed->isEnabled());
    ExpectGridEquals(w, CliRows(QStringList(common) << "--model" << "g7" << "--bc" << "0.25" << "--wind" << "0"));
}

TEST_F(WindBands, ADragCurveOfAFileGivesTheCellsOfBallistoTable)
{
    // The full path is used because the window and the program are both given this name.
    QFile f(QDir::current().filePath("eigen.txt"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("Mach,Cd\n0.0,0.24\n0.8,0.25\n1.0,0.40\n1.2,0.38\n2.0,0.31\n3.0,0.26\n");
    // Closing writes out the buffered text before anything else reads the file.
    f.close();
    Flugbahn_Wind& w = open();
    w.fields->model->setCurrentIndex(3);
    EXPECT_TRUE(w.fields->dragTable->isEnabled());
    EXPECT_FALSE(w.fields->coefficientBands->isEnabled());
    EXPECT_EQ(w.results->status->text(),
              QString::fromUtf8("Das eigene Modell braucht eine Datei mit der Widerstandskurve (Zeilen Mach,Cd)."));
    int asked = 0;
    // Stands in for the file dialog, which would otherwise wait for a user, and counts how often
    // it is asked.
    w.askDragFile = [&] { ++asked; return f.fileName(); };
    w.fields->dragTableBrowse->click();
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(w.fields->dragTable->text(), f.fileName());
    // With this model the coefficient field holds the sectional density, so ".3" here is "--bc
    // 0.3" there.
    w.fields->coefficientG1->setText(".3");  // the sectional density
    Type(w.fields->windSpeed, "5");
    ExpectGridEquals(w, CliRows(QStringList(common) << "--model" << "custom" << "--drag-table" << f.fileName()
                                                    << "--bc" << "0.3" << "--wind" << "5"));
    // Without a sectional density it follows from weight and diameter.
    ClearByKeys(w.fields->coefficientG1);
    // No density and no diameter yet, so there is no table until the diameter is typed.
    EXPECT_FALSE(w.table().ok);
    Type(w.fields->diameter, "7.82");
    ExpectGridEquals(w, CliRows(QStringList(common) << "--model" << "custom" << "--drag-table" << f.fileName()
                                                    << "--diameter" << "7.82" << "--wind" << "5"));
    // A file that cannot be read is said as the command line says it.
    w.fields->dragTable->setText(QDir::current().filePath("fehlt.txt"));
    EXPECT_FALSE(w.table().ok);
    // Only the file name is looked for, since the rest of the message is not fixed here.
    EXPECT_TRUE(w.results->status->text().contains("fehlt.txt")) << w.results->status->text().toStdString();
}

struct TextCase {
    const char* name;
    bool english;
    // Chooses the field that gets the text: the wind zones if true, the coefficient bands if
    // false.
    bool zones;
    QString typed;
    QString message;  // without the option's name; English as the command line says it
};

// Lets GoogleTest print the case by name instead of as raw bytes.
void PrintTo(const TextCase& c, std::ostream* os) { *os << c.name; }

class WindBandsBadText : public WindBands, public ::testing::WithParamInterface<TextCase> {};

TEST_P(WindBandsBadText, WhatCannotBeReadIsSaidInTheWindowsLanguageAndGivesNoRows)
{
    const TextCase& c = GetParam();
    SetLanguage(state_, c.english);
    Flugbahn_Wind& w = open();
    // A model that takes bands, so that a bad band really stops the calculation.
    w.fields->model->setCurrentIndex(1);
    (c.zones ? w.fields->windZones : w.fields->coefficientBands)->setText(c.typed);
    EXPECT_FALSE(w.table().ok);
    EXPECT_EQ(w.results->status->text(), c.message);
    // The heading and one empty row are left; rows of an earlier result would show up here.
    ASSERT_EQ(w.results->grid->rows(), 2);
    EXPECT_TRUE(w.results->grid->text(1, 0).isEmpty());
}

// Each text breaks one rule: a band without "@", a velocity given twice, a zone ending at 300
// after one ending at 600, hour 13 of 12, or 60 mph where 50 is the limit. A band message quotes
// only the faulty entry, here 0.44, while a zone message begins with the whole zone.
INSTANTIATE_TEST_SUITE_P(
    Cases, WindBandsBadText,
    ::testing::Values(
        TextCase{"BandWithoutVelocity", false, false, "0.45@800,0.44",
                 QString::fromUtf8("„0.44“ ist nicht KOEFFIZIENT@GESCHWINDIGKEIT (eine Liste wie 0.462@800,0.447@600; "
                                   "Geschwindigkeit in m/s)")},
        TextCase{"TwoBandsAtOneVelocity", false, false, "0.45@800,0.44@800",
                 "zwei Koeffizienten bei 800 m/s; jede Geschwindigkeit nur einmal"},
        TextCase{"ZoneOutOfOrder", false, true, "600:4:3 300:2:9",
                 "300:2:9: endet bei 300 m, nicht hinter der Zone davor (600 m); die Zonen nach der Entfernung "
                 "geordnet eingeben"},
        TextCase{"ZoneClock", false, true, "300:4:13",
                 "300:4:13: die Richtung „13“ muss eine Zahl von 1 bis 12 Uhr sein"},
        // English: the command line's words, in feet per second, yards and mph.
        TextCase{"EnglishBandWithoutVelocity", true, false, "0.45@2600,0.44",
                 "'0.44' is not COEFFICIENT@VELOCITY (a list such as 0.462@2600,0.447@1800; velocity in ft/s)"},
        TextCase{"EnglishTwoBandsAtOneVelocity", true, false, "0.45@2600,0.44@2600",
                 "two coefficients at 2600 ft/s; each velocity once"},
        TextCase{"EnglishZoneOutOfOrder", true, true, "600:4:3 300:2:9",
                 "300:2:9: ends at 300 yd, not beyond the zone before (600 yd); give the zones in order of range"},
        TextCase{"EnglishZoneSpeed", true, true, "300:60:3",
                 "300:60:3: the speed '60' must be a number from 0 to 50 mph"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(WindBands, ADragFileThatIsNoCurveIsSaidInGerman)
{
    QFile f(QDir::current().filePath("binär.txt"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The byte 7F stands alone on the third line, after the heading and one good pair, hence
    // "Zeile 3" below.
    f.write("Mach,Cd\n0.5,0.2\n\x7f\n");
    f.close();
    Flugbahn_Wind& w = open();
    w.fields->model->setCurrentIndex(3);
    w.fields->dragTable->setText(f.fileName());
    EXPECT_FALSE(w.table().ok);
    EXPECT_EQ(w.results->status->text(),
              f.fileName() + QString::fromUtf8(", Zeile 3: binäre Daten (Byte 0x7F), kein Text aus Zeilen mit Mach und Cd"));
    // A missing file gets its own reason and no line number.
    w.fields->dragTable->setText(QDir::current().filePath("fehlt.txt"));
    EXPECT_EQ(w.results->status->text(),
              QDir::current().filePath("fehlt.txt") + QString::fromUtf8(": kann nicht gelesen werden (nicht vorhanden)"));
}

TEST_F(WindBands, BandsZonesAndTheCurvesFileAreKeptInAProfile)
{
    {
        Flugbahn_Wind& w = open();
        w.fields->model->setCurrentIndex(1);
        w.fields->coefficientBands->setText("0.45@800,0.43@500");
        w.fields->windZones->setText("400:3:9 800:5:3");
        // The name goes into the editable part of the list, as if typed; the click then saves
        // under it.
        w.profiles->profileList->lineEdit()->setText("Bänder");
        w.profiles->profileSave->click();
        w.close();
    }
    EXPECT_TRUE(messages_.shown.empty()) << messages_.lastText().toStdString();
    // The old windows are destroyed before the new set is made, so the values below cannot come
    // from fields still open. state_ carries over.
    forms_.reset();
    forms_ = std::make_unique<ui::Forms>(state_, messages_);
    // Not open(), which would type into the fields. The entries must be back without choosing the
    // profile again.
    Flugbahn_Wind& w = forms_->get<Flugbahn_Wind>();
    EXPECT_EQ(w.fields->model->currentIndex(), 1);
    EXPECT_EQ(w.fields->coefficientBands->text(), "0.45@800,0.43@500");
    EXPECT_EQ(w.fields->windZones->text(), "400:3:9 800:5:3");
    // The restored zones lock the single wind speed just as typed ones do.
    EXPECT_FALSE(w.fields->windSpeed->isEnabled());
    EXPECT_TRUE(w.table().ok) << w.table().message;
}

} // namespace
