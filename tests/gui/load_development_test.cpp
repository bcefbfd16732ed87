// SPDX-License-Identifier: GPL-3.0-or-later
// The load development window driven as a user does: rows chosen in the
// reloading log, velocities and shots typed, a shot clicked onto the target
// and taken back with Delete, the node read off the window, a PDF written,
// the spreads carried into the wind window; "ladung.bal" read back and
// "muni2" byte for byte as before.
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QPrinter>
#include <QPushButton>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "dialogs/WIND.h"
#include "dialogs_support.h"
#include "engine/groupstats.h"
#include "engine/loadfile.h"
#include "engine/windtable.h"
#include "reloadlog/LADUNG.h"
#include "reloadlog/MUNITIO2.h"
#include "../support/pdftext.h"
#include "ui/clipboard.h"
#include "ui/grid.h"
#include "ui/numericfield.h"
#include "ui/qtext.h"
#include "ui/widgets.h"

using namespace dialogs_test;

namespace {

// Drives the load development window with keys and clicks and checks what it shows, prints, copies
// and stores. Log() builds a log of seven charges from LogLine(), SetUp() writes it as "muni2",
// and open() goes through the log window's selection and menu to the window under test. A test
// then calls chooseRow() before typeInto(), because the velocity and shot fields edit whatever row
// is current. The expected figures follow from kStrings or from the shots typed in the test
// itself.
std::string LogLine(const std::string& charge, const std::string& remark = "")
{
    std::vector<std::string> c(20);
    c[0] = "01.03.2026";
    c[1] = "308 Leiter";
    c[4] = "SMK 175";
    c[12] = "N140";
    c[13] = charge;
    c[14] = "CCI BR2";
    c[19] = remark;
    std::string line;
    for (const std::string& cell : c)
        line += cell + "\t";
    return line + "\r\n";
}

// Charge i belongs to kStrings[i] and to row i + 1 of the window's grid. The log spells a charge
// with two decimals; the window shows 40,00 as "40,0".
const char* const kCharges[] = {"40,00", "40,50", "41,00", "41,50", "42,00", "42,50", "43,00"};
// Means 780 795 808 810 811 822 836: the spans of three neighbours are
// 28 15 3 12 25, so the node is 41,0 to 42,0 grains.
const char* const kStrings[] = {"778 780 782", "793 795 797", "806 808 810", "808 810 812",
                                "809 811 813", "820 822 824", "834 836 838"};

std::string Log()
{
    std::string t = "Datum\tBezeichnung\t\r\n";
    for (const char* c : kCharges)
        t += LogLine(c);
    return t;
}

// Every "&" letter of a window's buttons, labels and menu items, lower case.
std::vector<QChar> AccessKeys(QWidget& w)
{
    // Duplicates are kept, since the caller finds a collision by comparing this count with the
    // size of a set.
    std::vector<QChar> keys;
    auto add = [&keys](const QString& text) {
        // Only the first "&" counts. A text without one gives -1, and one that ends in "&" has no
        // letter behind it; both add nothing.
        const int at = text.indexOf(QLatin1Char('&'));
        if (at >= 0 && at + 1 < text.size())
            keys.push_back(text.at(at + 1).toLower());
    };
    for (QPushButton* b : w.findChildren<QPushButton*>())
        add(b->text());
    for (QLabel* l : w.findChildren<QLabel*>())
        add(l->text());
    return keys;
}

// Holds what the tests share: a log on disk, the way into the window and the key presses for one
// row. What is typed goes to the row the grid has current.
class LoadDevelopment : public DialogTest {
protected:
    void SetUp() override
    {
        DialogTest::SetUp();
        state_.DecimalSeparator = ',';
        // The temporary stream is closed at the end of the statement, so the bytes are on disk
        // before the log window reads them.
        std::ofstream(path("muni2").toStdString(), std::ios::binary) << Log();
    }

    // The log with its seven rows chosen, then the window from its menu.
    Ladungsentwicklung& open()
    {
        Munitionstabelle2& log = forms_->showModeless<Munitionstabelle2>();
        // EXPECT rather than ASSERT here and below: a fatal gtest assertion returns without a
        // value, which does not compile in a function that returns one.
        EXPECT_TRUE(WindowActive(&log));
        clickCell(log, 1);
        for (int i = 0; i < 6; ++i)
            QTest::keyClick(log.Grid1, Qt::Key_Down, Qt::ShiftModifier);
        log.Ladung->trigger();
        Ladungsentwicklung* w = forms_->find<Ladungsentwicklung>();
        EXPECT_NE(w, nullptr);
        EXPECT_TRUE(WindowActive(w));
        return *w;
    }

    static void clickCell(Munitionstabelle2& log, int row)
    {
        const QRect cell = log.Grid1->visualRect(log.Grid1->model()->index(row, 0));
        QTest::mouseClick(log.Grid1->viewport(), Qt::LeftButton, {}, cell.center());
    }

    // Walks the current row to the wanted one with arrow keys. The limit of 50 ends the loop when
    // a key does not move the row, and the last check then reports it. An ASSERT in here leaves
    // just this helper; the calling test runs on.
    static void chooseRow(Ladungsentwicklung& w, int row)
    {
        ASSERT_LT(row, w.Grid1->rows());
        w.Grid1->setFocus();
        for (int i = 0; i < 50 && w.Grid1->row() < row; ++i)
            QTest::keyClick(w.Grid1, Qt::Key_Down);
        for (int i = 0; i < 50 && w.Grid1->row() > row; ++i)
            QTest::keyClick(w.Grid1, Qt::Key_Up);
        ASSERT_EQ(w.Grid1->row(), row);
    }

    // Replaces the text through key events: with everything selected one Delete empties the field,
    // and the characters then arrive one at a time, so the field changes once per key.
    static void typeInto(QLineEdit* f, const QString& text)
    {
        f->setFocus();
        f->selectAll();
        QTest::keyClick(f, Qt::Key_Delete);
        QTest::keyClicks(f, text);
    }

    // Enters string i in row i + 1 and leaves row 7 current. A test that goes on to type shots has
    // to choose its row first.
    void typeLadder(Ladungsentwicklung& w)
    {
        for (int i = 0; i < 7; ++i) {
            chooseRow(w, i + 1);
            typeInto(w.velocityField, QString::fromLatin1(kStrings[i]));
        }
    }
};

TEST_F(LoadDevelopment, TypedLadderShowsEveryStepAndTheNode)
{
    Ladungsentwicklung& w = open();
    EXPECT_EQ(w.windowTitle(), "Ladungsentwicklung");
    ASSERT_EQ(w.Grid1->rows(), 8);
    EXPECT_EQ(w.Grid1->text(1, 0), "01.03.2026 308 Leiter");
    EXPECT_EQ(w.Grid1->text(1, 1), "40,0");
    EXPECT_EQ(w.Grid1->text(7, 1), "43,0");
    typeLadder(w);
    EXPECT_TRUE(w.problemLabel->text().isEmpty()) << w.problemLabel->text().toStdString();
    EXPECT_EQ(w.nodeLabel->text(), "Knoten: 41,0 bis 42,0 grain, Mitte 41,5 grain (Mittelwerte innerhalb 3,0 m/s)");
    const QStringList means = {"780,0", "795,0", "808,0", "810,0", "811,0", "822,0", "836,0"};
    for (int r = 1; r <= 7; ++r) {
        EXPECT_EQ(w.Grid1->text(r, 2), "3") << r;
        EXPECT_EQ(w.Grid1->text(r, 3), means[r - 1]) << r;
        // Each string runs from its mean - 2 to its mean + 2, as 778 780 782 does: the squares add
        // up to 8, over n - 1 = 2 that is 4, and the root is 2,0. From lowest to highest it is
        // 4,0.
        EXPECT_EQ(w.Grid1->text(r, 4), "2,0") << r;  // SD
        EXPECT_EQ(w.Grid1->text(r, 5), "4,0") << r;  // ES
        // Rows 3 to 5 hold 41,0, 41,5 and 42,0 grains with the means 808, 810 and 811. The last
        // column is filled in these rows and empty in the others.
        const bool inNode = r >= 3 && r <= 5;
        EXPECT_EQ(w.Grid1->text(r, w.Grid1->cols() - 1).isEmpty(), !inNode) << r;
    }
    EXPECT_EQ(w.Grid1->text(4, w.Grid1->cols() - 1), "Knoten (Mitte)");
    // The picture shades the node.
    const engine::LoadPicture velocity = w.velocityView->picture();
    ASSERT_EQ(velocity.rects.size(), 1u);
    EXPECT_EQ(velocity.circles.size(), 7u);
    // A velocity that is not one is said, and the row has no string until
    // the field can be read again.
    chooseRow(w, 2);
    typeInto(w.velocityField, "793 79x5");
    EXPECT_NE(w.problemLabel->text().indexOf("79x5"), -1) << w.problemLabel->text().toStdString();
    // One unreadable word drops the row's whole string: the count is 0 although 793 could be read.
    EXPECT_EQ(w.Grid1->text(2, 3), "-");
    EXPECT_EQ(w.Grid1->text(2, 2), "0");
    // The node does not rest on row 2. Without its 795 the three neighbours closest together are
    // still 808, 810 and 811.
    EXPECT_EQ(w.nodeLabel->text(), "Knoten: 41,0 bis 42,0 grain, Mitte 41,5 grain (Mittelwerte innerhalb 3,0 m/s)");
    // Three Backspaces turn "793 79x5" into "793 7", and the keys after them complete it to "793
    // 795 797".
    QTest::keyClick(w.velocityField, Qt::Key_Backspace);
    QTest::keyClick(w.velocityField, Qt::Key_Backspace);
    QTest::keyClick(w.velocityField, Qt::Key_Backspace);
    QTest::keyClicks(w.velocityField, "95 797");
    EXPECT_TRUE(w.problemLabel->text().isEmpty());
    EXPECT_EQ(w.Grid1->text(2, 3), "795,0");
}

TEST_F(LoadDevelopment, ShotsTypedAndClickedAndTheLastOneDeleted)
{
    Ladungsentwicklung& w = open();
    chooseRow(w, 3);
    // The corners of a 10 mm square: the farthest pair is a diagonal, the root of 200 or 14,14;
    // the centre is 5, 5; each shot is the root of 50 or 7,07 away from it.
    typeInto(w.shotsField, "0 0; 10 0; 0 10; 10 10");
    EXPECT_NE(w.groupLabel->text().indexOf("Streukreis              14,14 mm"), -1) << w.groupLabel->text().toStdString();
    EXPECT_NE(w.groupLabel->text().indexOf("Treffpunktlage (x, y)   5,00   5,00 mm"), -1);
    EXPECT_NE(w.groupLabel->text().indexOf("mittlerer Radius        7,07 mm"), -1);
    EXPECT_EQ(w.Grid1->text(3, 7), "14,14");
    // A click on the drawn target is a shot where it was clicked.
    const engine::LoadPicture before = w.targetView->picture();
    ASSERT_FALSE(before.lines.empty());
    // Where the drawn target has (-5, 7.5): the click lands within half a pixel of it.
    const std::vector<engine::Impact> shots = {{0, 0}, {10, 0}, {0, 10}, {10, 10}};
    // The scale is worked out from the same shots and the widget's own size, as it has to agree
    // with the drawing the click lands on.
    const engine::TargetView view = engine::TargetScale(shots, engine::AnalyseGroup(shots), engine::LengthUnit::Mm,
                                                        w.targetView->widthTwips(), w.targetView->heightTwips());
    // Target y grows upwards and widget y downwards, so 7.5 is taken off aimY; x is -5 and is
    // taken off aimX. Dividing by 15 turns twips into pixels.
    const QPoint at(static_cast<int>(std::lround((view.aimX - 5 * view.twipsPerUnit) / 15)),
                    static_cast<int>(std::lround((view.aimY - 7.5 * view.twipsPerUnit) / 15)));
    QTest::mouseClick(w.targetView, Qt::LeftButton, {}, at);
    const engine::ShotListParse typed = engine::ParseShotList(ui::s(w.shotsField->text()), true);
    ASSERT_TRUE(typed.ok);
    ASSERT_EQ(typed.shots.size(), 5u) << w.shotsField->text().toStdString();
    // Rounding to a whole pixel moves the click by up to half a pixel, 7.5 of the 15 twips. The
    // 0.005 leaves room for a coordinate written with two decimals.
    const double halfPixel = 7.5 / view.twipsPerUnit + 0.005;
    EXPECT_NEAR(typed.shots[4].x, -5, halfPixel);
    EXPECT_NEAR(typed.shots[4].y, 7.5, halfPixel);
    EXPECT_TRUE(w.shotsField->text().startsWith("0 0; 10 0; 0 10; 10 10; "));
    EXPECT_EQ(w.Grid1->text(3, 2), "0");  // no velocities in this row
    EXPECT_NE(w.Grid1->text(3, 7), "14,14"); // the fifth shot widens the group
    QTest::keyClick(w.targetView, Qt::Key_Delete);
    EXPECT_EQ(w.shotsField->text(), "0 0; 10 0; 0 10; 10 10");
    // Four shots are left, so four presses empty the list without a beep. The next one, with
    // nothing to take back, is the one that beeps.
    for (int i = 0; i < 4; ++i)
        QTest::keyClick(w.targetView, Qt::Key_Delete);
    EXPECT_EQ(w.shotsField->text(), "");
    EXPECT_EQ(messages_.beeps, 0);
    QTest::keyClick(w.targetView, Qt::Key_Delete);
    EXPECT_EQ(messages_.beeps, 1);
    // One shot: no spread, and the window says why.
    typeInto(w.shotsField, "3 -4");
    EXPECT_NE(w.groupLabel->text().indexOf("ein Schuss hat keine Streuung"), -1);
    EXPECT_EQ(w.Grid1->text(3, 7), "-");
    typeInto(w.shotsField, "3 -4; 5");
    EXPECT_NE(w.problemLabel->text().indexOf("Treffer 2"), -1) << w.problemLabel->text().toStdString();
}

TEST_F(LoadDevelopment, TheSpreadsGoIntoTheWindWindowsHitProbability)
{
    Ladungsentwicklung& w = open();
    chooseRow(w, 2);
    typeInto(w.velocityField, "793 795 797");
    // On each axis the shots are 5 off the centre: the squares add up to 100, over n - 1 = 3 that
    // is 33.33, and the root is 5.7735 mm. One MOA is 29.089 mm at 100 m, which gives 0.19848.
    typeInto(w.shotsField, "0 0; 10 0; 0 10; 10 10");
    w.hitButton->click();
    Flugbahn_Wind* wind = forms_->find<Flugbahn_Wind>();
    ASSERT_NE(wind, nullptr);
    // SD 2 m/s; the SD per axis of that group at 100 m: 5.7735 mm, 0.19848 MOA.
    EXPECT_EQ(wind->field(engine::WindField::SdVelocity)->text(), "2");
    // The spread arrives rounded to three places and with a point, though the state has a comma.
    // The wind window then reckons with 0.198, not with 0.19848.
    EXPECT_EQ(wind->field(engine::WindField::Precision)->text(), "0.198");
    EXPECT_NEAR(wind->inputs().precisionMoa, 0.198, 1e-9);
    wind->close();
}

TEST_F(LoadDevelopment, PdfHoldsTheLadderTheNodeAndTheGroup)
{
    Ladungsentwicklung& w = open();
    typeLadder(w);
    chooseRow(w, 4);
    // Two shots share one hole and both count. The other lies 6 and 8 mm away, which gives the
    // 10,00 mm looked for on the second page.
    typeInto(w.shotsField, "0 0; 6 8; 0 0");
    // Takes the place of the file dialog. The path has no suffix, yet the file is looked for as
    // "leiter.pdf", so the window has to add it.
    w.askPdfPath = [this] { return path("leiter"); };
    w.pdfButton->click();
    EXPECT_TRUE(messages_.shown.empty());
    if (const char* dir = std::getenv("BALLISTO_SCREENSHOTS"))
        QFile::copy(path("leiter.pdf"), QDir(QString::fromLocal8Bit(dir)).filePath("leiter.pdf"));
    const std::vector<std::string> pages = pdfsupport::Pages(path("leiter.pdf").toStdString());
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_NE(pages[0].find("Ladungsentwicklung"), std::string::npos);
    EXPECT_NE(pages[0].find("Knoten: 41,0 bis 42,0 grain"), std::string::npos) << pages[0];
    EXPECT_NE(pages[0].find("836,0"), std::string::npos);
    EXPECT_NE(pages[1].find("Streukreis"), std::string::npos) << pages[1];
    EXPECT_NE(pages[1].find("10,00 mm"), std::string::npos) << pages[1];
    // Printing lays out the same pages on the printer.
    w.askPrinter = [this](QPrinter& p) {
        // The printer is sent to a PDF file so that its pages can be read back. Returning true
        // stands for OK in the printer dialog.
        p.setOutputFormat(QPrinter::PdfFormat);
        p.setOutputFileName(path("printed.pdf"));
        return true;
    };
    w.printButton->click();
    EXPECT_TRUE(messages_.shown.empty());
    const std::vector<std::string> printed = pdfsupport::Pages(path("printed.pdf").toStdString());
    ASSERT_EQ(printed.size(), 2u);
    EXPECT_NE(printed[0].find("Knoten: 41,0 bis 42,0 grain"), std::string::npos);
    // Copy puts the same figures on the clipboard.
    w.copyButton->click();
    const QString copied = ui::Clipboard::text();
    EXPECT_NE(copied.indexOf("Knoten: 41,0 bis 42,0 grain"), -1);
    EXPECT_NE(copied.indexOf("\t822,0\t"), -1);
}

TEST_F(LoadDevelopment, KeptBesideTheLogWhichStaysByteForByte)
{
    const std::string log = ReadBytes(path("muni2").toStdString());
    {
        Ladungsentwicklung& w = open();
        typeLadder(w);
        chooseRow(w, 5);
        typeInto(w.shotsField, "1,5 -2; 3 4");
        typeInto(w.rangeField, "300");
        w.closeButton->click();
        EXPECT_FALSE(forms_->isOpen<Ladungsentwicklung>());
        forms_->find<Munitionstabelle2>()->Command1->click();
    }
    EXPECT_EQ(ReadBytes(path("muni2").toStdString()), log);
    const engine::LadderStore kept = engine::LoadLadderStore(path("ladung.bal").toStdString());
    ASSERT_EQ(kept.entries.size(), 7u);
    // Row 5 of the grid is entry 4 of the store, and its key keeps the charge as the log spells
    // it, with two decimals.
    EXPECT_EQ(kept.entries[4].key.cells[4], "42,00");
    EXPECT_EQ(kept.entries[4].shots.size(), 2u);
    EXPECT_DOUBLE_EQ(kept.entries[4].shots[0].x, 1.5);
    EXPECT_DOUBLE_EQ(kept.entries[4].range, 300);

    // A row inserted above and one row deleted: the entries find their rows,
    // the one whose row is gone is shown as such and kept.
    std::string changed = "Datum\tBezeichnung\t\r\n" + LogLine("24,00", "223");
    // The six charges that stay move one place down behind the new 24,00 row, and 43,00 goes.
    for (const char* c : kCharges)
        if (std::string(c) != "43,00")
            changed += LogLine(c);
    std::ofstream(path("muni2").toStdString(), std::ios::binary) << changed;
    Munitionstabelle2& log2 = forms_->showModeless<Munitionstabelle2>();
    ASSERT_TRUE(WindowActive(&log2));
    clickCell(log2, 2);
    for (int i = 0; i < 5; ++i)
        QTest::keyClick(log2.Grid1, Qt::Key_Down, Qt::ShiftModifier);
    log2.Ladung->trigger();
    Ladungsentwicklung* w = forms_->find<Ladungsentwicklung>();
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(w->Grid1->rows(), 8);
    // The 780,0 is back with the 40,00 charge although that line is one place lower in the log, so
    // an entry is not tied to a row number.
    EXPECT_EQ(w->Grid1->text(1, 3), "780,0");
    // (1,5 -2) and (3 4): 6,18 apart, each 3,09 from their centre.
    EXPECT_EQ(w->Grid1->text(5, 7), "6,18");
    EXPECT_EQ(w->Grid1->text(5, 8), "3,09");
    EXPECT_EQ(w->Grid1->text(7, 0), "fehlt: 01.03.2026 308 Leiter");
    EXPECT_EQ(w->Grid1->text(7, 3), "836,0");
    EXPECT_EQ(w->rangeField->text(), "300");
    // Delete on the gone row asks, and Cancel keeps it.
    chooseRow(*w, 7);
    messages_.answers.push_back(ui::Answer::Cancel);
    QTest::keyClick(w->Grid1, Qt::Key_Delete);
    EXPECT_EQ(w->Grid1->rows(), 8);
    w->closeButton->click();
    EXPECT_EQ(engine::LoadLadderStore(path("ladung.bal").toStdString()).entries.size(), 7u);
}

TEST_F(LoadDevelopment, KeysAloneReachEveryField)
{
    Ladungsentwicklung& w = open();
    QTest::keyClick(&w, Qt::Key_G, Qt::AltModifier);
    EXPECT_TRUE(w.velocityField->hasFocus());
    QTest::keyClicks(w.velocityField, "806 808 810");
    QTest::keyClick(w.velocityField, Qt::Key_Tab);
    // One more stop lies between the two fields, so the second Tab goes to whatever has the focus
    // by then.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_TRUE(w.shotsField->hasFocus()) << WindowName(QApplication::focusWidget());
    QTest::keyClicks(w.shotsField, "1 1; 3 3");
    QTest::keyClick(&w, Qt::Key_S, Qt::AltModifier);
    EXPECT_TRUE(w.targetView->hasFocus());
    QTest::keyClick(w.targetView, Qt::Key_Delete);
    EXPECT_EQ(w.shotsField->text(), "1 1");
    QTest::keyClick(&w, Qt::Key_L, Qt::AltModifier);
    EXPECT_TRUE(w.Grid1->hasFocus());
    // Row 1 was current from the start. Row 2 has no velocities, so the field is emptied; going
    // back up shows that row 1 kept its own.
    QTest::keyClick(w.Grid1, Qt::Key_Down);
    EXPECT_EQ(w.Grid1->row(), 2);
    EXPECT_EQ(w.velocityField->text(), "");
    QTest::keyClick(w.Grid1, Qt::Key_Up);
    EXPECT_EQ(w.velocityField->text(), "806 808 810");
    EXPECT_EQ(w.Grid1->text(1, 3), "808,0");
    QTest::keyClick(w.Grid1, Qt::Key_H, Qt::AltModifier); // Speic&hern
    // A button's access key clicks it a moment later, as it shows the press.
    EXPECT_TRUE(QTest::qWaitFor([this] { return QFile::exists(path("ladung.bal")); }, kWindowWaitMs));
    // Seven rows are in the window, but just the one with figures is stored.
    EXPECT_EQ(engine::LoadLadderStore(path("ladung.bal").toStdString()).entries.size(), 1u);
}

TEST_F(LoadDevelopment, EnglishFieldsTakeThePointWhateverTheLocale)
{
    SetLanguage(state_, true);  // the figures keep the locale's ","
    Ladungsentwicklung& w = open();
    chooseRow(w, 1);
    // In English the comma separates and the point is the decimal mark, so these are three
    // velocities with the mean 2655.5. The grid still shows it with the comma of the state.
    typeInto(w.velocityField, "2650.5 2655.5, 2660.5");
    typeInto(w.shotsField, "0.5 1.5; 2.5, 3.5");
    EXPECT_TRUE(w.problemLabel->text().isEmpty()) << w.problemLabel->text().toStdString();
    EXPECT_EQ(w.Grid1->text(1, 3), "2655,5");
    EXPECT_EQ(w.Grid1->text(1, 7), "2,828");  // 2 inch right and 2 up: 2.83 inch apart
    QTest::keyClick(&w, Qt::Key_T, Qt::AltModifier);
    QTest::keyClick(w.targetView, Qt::Key_Delete);
    EXPECT_EQ(w.shotsField->text(), "0.5 1.5");
    // Leaving the row and coming back writes the field anew from the values held, which is why the
    // typed comma is gone.
    chooseRow(w, 2);
    chooseRow(w, 1);
    EXPECT_EQ(w.velocityField->text(), "2650.5 2655.5 2660.5");
}

TEST_F(LoadDevelopment, AccessKeysCollideWithNothingInEitherLanguage)
{
    for (bool english : {false, true}) {
        SetLanguage(state_, english);
        Ladungsentwicklung& w = open();
        const std::vector<QChar> keys = AccessKeys(w);
        // A floor on the count: without it a window in which no key was found would pass the
        // comparison below.
        EXPECT_GE(keys.size(), 12u);
        EXPECT_EQ(std::set<QChar>(keys.begin(), keys.end()).size(), keys.size()) << english;
        EXPECT_EQ(w.windowTitle(), english ? "Load development" : "Ladungsentwicklung");
        Munitionstabelle2* log = forms_->find<Munitionstabelle2>();
        ASSERT_NE(log, nullptr);
        std::vector<QChar> menu;
        for (QAction* a : log->Bearbeiten_Menu->actions()) {
            const int at = a->text().indexOf(QLatin1Char('&'));
            if (at >= 0)
                menu.push_back(a->text().at(at + 1).toLower());
        }
        const QChar mine = english ? QLatin1Char('p') : QLatin1Char('g');
        EXPECT_EQ(std::count(menu.begin(), menu.end(), mine), 1) << english;
        if (const char* dir = std::getenv("BALLISTO_SCREENSHOTS")) {
            typeLadder(w);
            chooseRow(w, 4);
            typeInto(w.shotsField, english ? "0.1 0.3; 0.4 -0.2; -0.3 0.1; 0.2 0.5; 0 0" : "3 8; 10 -5; -7 2; 5 12; 0 0");
            w.grab().save(QDir(QString::fromLocal8Bit(dir)).filePath(english ? "load-en.png" : "load-de.png"));
        }
        w.closeButton->click();
        log->Command1->click();
        // A ladder stored in one round would otherwise come back in the next.
        std::filesystem::remove(path("ladung.bal").toStdString());
    }
}

} // namespace
