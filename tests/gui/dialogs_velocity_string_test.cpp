// SPDX-License-Identifier: GPL-3.0-or-later
// The velocity string: typing and pasting velocities, the figures and the
// dot plot, strings kept by name in "chrono.bal", a damaged file, and "Use".
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QAbstractItemView>
#include <QSet>
#include <cerrno>
#include <cmath>
#include <vector>

#include "dialogs/REIHE.h"
#include "dialogs_support.h"
#include "engine/savefile.h"
#include "ui/surface.h"
#include "ui/twips.h"

using namespace dialogs_test;

namespace {

// Drives the velocity string window with key strokes, pastes and clicks, and compares what it
// shows, plots, saves and hands back with worked figures and exact file bytes. The tests share one
// fixture: language, decimal separator and any prepared "chrono.bal" are put in place first, then
// the window is opened, shots go into Text1 and the results are read from its labels. Command2
// saves, Command3 deletes, Command1 uses and Command4 cancels. The file is what carries strings
// from one opening of the window to the next, so several tests close the window and open it again.
const char* const kSixShots = "812.5, 808.0; 815.5\n810\n806.0;818.0";

class VelocityString : public DialogTest {
protected:
    // A file or setting that a test prepares must be there before this call: in the damaged file
    // test the message is already waiting when it returns.
    Geschwindigkeitsreihe& open()
    {
        Geschwindigkeitsreihe& w = forms_->get<Geschwindigkeitsreihe>();
        ShowActive(w);
        return w;
    }
    // Adds to whatever Text1 holds, so a test that types a second string clears the field first. A
    // line break in keys becomes a press of Return.
    static void TypeVelocities(Geschwindigkeitsreihe& w, const QString& keys)
    {
        w.Text1->setFocus(Qt::TabFocusReason);
        // Lets the change of focus be handled before the first key arrives.
        QApplication::processEvents();
        const QStringList lines = keys.split('\n');
        for (int i = 0; i < lines.size(); ++i) {
            // Return goes before each line except the first, so the last line stays open and the
            // cursor is left at its end.
            if (i)
                QTest::keyClick(w.Text1, Qt::Key_Return);
            QTest::keyClicks(w.Text1, lines[i]);
        }
    }
    // The order is count, mean, SD, spread, lowest, highest. Six empty texts mean that the window
    // gives no figures.
    static QStringList Figures(const Geschwindigkeitsreihe& w)
    {
        QStringList f;
        for (QLabel* l : w.Label5)
            f << l->text();
        return f;
    }
    // Selecting everything first makes the new name replace the old one. keyClicks passes each
    // character on as Latin-1, which covers "Ü" but not a Cyrillic letter; a name with one has to
    // be set directly.
    static void TypeName(Geschwindigkeitsreihe& w, const QString& name)
    {
        w.Combo1->lineEdit()->selectAll();
        QTest::keyClicks(w.Combo1->lineEdit(), name);
    }
};

// The same six shots as each language types them: in English a comma
// separates, in German it is the decimal mark, as in every German field.
struct SixShots {
    // Also becomes the suffix of the test's name, so it must be unique and made of letters, digits
    // or underscores.
    const char* name;
    bool english;
    // Independent of the language: one German case uses the comma, another the point.
    char separator;
    const char* keys;
    // Expected texts in the order of Label5, written with the separator of the case.
    QStringList figures;
};

// GoogleTest finds this by the argument's type and prints the name; without it a failure would
// show the parameter as raw bytes.
void PrintTo(const SixShots& c, std::ostream* os) { *os << c.name; }

class TypedShots : public VelocityString, public ::testing::WithParamInterface<SixShots> {};

TEST_P(TypedShots, GiveTheHandComputedFigures)
{
    const SixShots& c = GetParam();
    SetLanguage(state_, c.english);
    state_.DecimalSeparator = c.separator;
    Geschwindigkeitsreihe& w = open();
    EXPECT_EQ(w.windowTitle(), c.english ? "Velocity String" : "Geschwindigkeitsreihe");
    // Empty before typing, so the figures checked below can only come from the keys.
    EXPECT_EQ(Figures(w), QStringList({"", "", "", "", "", ""}));
    TypeVelocities(w, QString::fromLatin1(c.keys));
    // Sum 4870: mean 811.67; squared deviations 3738/36, over 5: SD 4.56.
    EXPECT_EQ(Figures(w), c.figures);
    EXPECT_EQ(w.Label3->text(), "");
    // The shots stay in the order typed; lowest and highest are found without sorting this list.
    EXPECT_EQ(w.values(), (std::vector<double>{812.5, 808, 815.5, 810, 806, 818}));
    // The label shows only two places. Unrounded, 3738/36 is 103.8333, a fifth of it is 20.7667
    // and the root 4.5570.
    EXPECT_NEAR(w.stats().sd, std::sqrt(3738.0 / 36 / 5), 1e-12);
}

// All three cases type the same six numbers, so they differ only in the marks. With decimal commas
// the shots have to be parted by spaces, semicolons or line breaks, and the figures come back with
// commas too.
INSTANTIATE_TEST_SUITE_P(
    Languages, TypedShots,
    ::testing::Values(
        SixShots{"English", true, '.', kSixShots, {"6", "811.67", "4.56", "12.00", "806.00", "818.00"}},
        SixShots{"GermanDecimalCommas", false, ',', "812,5 808,0; 815,5\n810\n806,0 818,0",
                 {"6", "811,67", "4,56", "12,00", "806,00", "818,00"}},
        SixShots{"GermanPointsOnAPointSystem", false, '.', "812.5 808;815.5\n810\n806 818",
                 {"6", "811.67", "4.56", "12.00", "806.00", "818.00"}}),
    [](const auto& info) { return std::string(info.param.name); });

// A comma that cannot be a decimal mark is named, never read as two shots.
TEST_F(VelocityString, AGermanCommaBetweenShotsIsNamedNotSplit)
{
    state_.DecimalSeparator = ',';
    Geschwindigkeitsreihe& w = open();
    // The second comma leaves "812,5,808" without a reading as one number. The good 810 on the
    // next line does not rescue the string: no figures are shown at all.
    TypeVelocities(w, "812,5,808\n810");
    EXPECT_EQ(w.Label3->text(), "Eingabe, Zeile 1: '812,5,808' ist keine Zahl");
    EXPECT_EQ(Figures(w), QStringList({"", "", "", "", "", ""}));
    QTest::keyClick(w.Text1, Qt::Key_Up);
    QTest::keyClick(w.Text1, Qt::Key_End);
    QTest::keyClick(w.Text1, Qt::Key_Backspace);
    QTest::keyClick(w.Text1, Qt::Key_Backspace);
    QTest::keyClick(w.Text1, Qt::Key_Backspace);
    QTest::keyClick(w.Text1, Qt::Key_Backspace);
    QTest::keyClicks(w.Text1, " 808");
    EXPECT_EQ(w.Label3->text(), "");
    // The sum is 2430.5, so the mean is 810.17. The squared deviations add up to 10.1667; half of
    // that is 5.0833, with the root 2.25.
    EXPECT_EQ(Figures(w), QStringList({"3", "810,17", "2,25", "4,50", "808,00", "812,50"}));
}

TEST_F(VelocityString, FiguresFollowTheDecimalSeparator)
{
    state_.DecimalSeparator = ',';
    Geschwindigkeitsreihe& w = open();
    // The shot is typed with a point although the separator is a comma: it still counts as 801.5,
    // and only the figures are written with commas. The SD is 1.5 divided by the root of 2, which
    // is 1.06.
    TypeVelocities(w, "800 801.5");
    EXPECT_EQ(Figures(w), QStringList({"2", "800,75", "1,06", "1,50", "800,00", "801,50"}));
}

TEST_F(VelocityString, PastedShotsArePlottedAsDots)
{
    Geschwindigkeitsreihe& w = open();
    // The heading line and the final line break must add no shot and raise no error, so the count
    // below is 4.
    QGuiApplication::clipboard()->setText("Shot;Velocity\r\n800\r\n810\r\n810\r\n805\r\n");
    w.Text1->setFocus();
    QTest::keySequence(w.Text1, QKeySequence::Paste);
    EXPECT_EQ(w.Label5[0]->text(), "4");
    const engine::DotPlot& p = w.plot();
    ASSERT_EQ(p.dots.size(), 4u);
    // Lowest at the left end, highest at the right, the two 810s stacked.
    EXPECT_DOUBLE_EQ(p.dots[0].x, p.lowX);
    // The dots keep the order of the shots, 800, 810, 810, 805, so indexes 1 and 2 are the equal
    // pair.
    EXPECT_DOUBLE_EQ(p.dots[1].x, p.highX);
    EXPECT_DOUBLE_EQ(p.dots[2].x, p.highX);
    // y grows downwards, so the smaller value puts the second 810 above the first.
    EXPECT_LT(p.dots[2].y, p.dots[1].y);
    // 805 lies halfway between 800 and 810, which shows that the scale is linear.
    EXPECT_DOUBLE_EQ(p.dots[3].x, (p.lowX + p.highX) / 2);
    // The dots are drawn where the geometry puts them.
    const QImage& img = w.Picture1->image();
    // The geometry is in the plot's own units; ui::px turns it into the pixels of the image.
    for (const engine::DotPlotPoint& d : p.dots)
        EXPECT_EQ(img.pixelColor(ui::px(d.x), ui::px(d.y)), QColor(0, 0, 160)) << d.x << " " << d.y;
    // The mean is 3225/4 = 806.25, away from every dot. Three columns around it are looked at, 40
    // pixels above the axis, to allow for rounding; exactly one may be red, so the mark must be
    // one pixel wide.
    int red = 0;
    for (int x = ui::px(p.meanX) - 1; x <= ui::px(p.meanX) + 1; ++x)
        red += img.pixelColor(x, ui::px(p.axisY) - 40) == QColor(200, 0, 0);
    EXPECT_EQ(red, 1) << "the mean's mark";
}

TEST_F(VelocityString, AWordIsNamedByItsLineAndCannotBeUsed)
{
    Geschwindigkeitsreihe& w = open();
    // The third entry has a small letter L in place of the digit one.
    TypeVelocities(w, "800\n810\n8l5");
    EXPECT_EQ(w.Label3->text(), "Eingabe, Zeile 3: '8l5' ist keine Zahl");
    EXPECT_EQ(Figures(w), QStringList({"", "", "", "", "", ""}));
    bool used = false;
    w.onUse = [&used](const engine::VelocityStats&) { used = true; };
    QTest::mouseClick(w.Command1, Qt::LeftButton);
    EXPECT_FALSE(used);
    EXPECT_TRUE(w.isVisible());
    // 800 and 810 could be read, but one bad word leaves the whole string without values, so Use
    // is refused as if there were too few shots, and the window stays open.
    EXPECT_EQ(messages_.lastText(), "Die Reihe braucht mindestens zwei Geschwindigkeiten.");
}

TEST_F(VelocityString, StringsAreKeptByNameInChronoBal)
{
    {
        Geschwindigkeitsreihe& w = open();
        TypeVelocities(w, "800.5 802\n799");
        TypeName(w, QString::fromUtf8("Übung 1"));
        QTest::mouseClick(w.Command2, Qt::LeftButton);
        EXPECT_TRUE(messages_.shown.empty()) << messages_.lastText().toStdString();
        // Without this the new shots would be added to those of the first string.
        w.Text1->clear();
        TypeVelocities(w, "700 710");
        TypeName(w, "Jagd");
        QTest::mouseClick(w.Command2, Qt::LeftButton);
        w.close();
    }
    // Each string is one line: name, unit and shots parted by tabs, in the order of saving. "Ü" is
    // the single byte DC; the literal is split after it because the "b" that follows would be
    // taken as another hex digit.
    EXPECT_EQ(ReadFile(path("chrono.bal")),
              QByteArray("Ballisto 2 Chrono 1\r\n\xDC" "bung 1\tm/s\t800.5\t802\t799\r\nJagd\tm/s\t700\t710\r\n"));

    Geschwindigkeitsreihe& again = open();
    ASSERT_EQ(again.Combo1->count(), 2);
    EXPECT_EQ(again.Combo1->itemText(0), QString::fromUtf8("Übung 1"));
    // The kept names are offered, but no string is loaded until one is chosen.
    EXPECT_EQ(again.Text1->toPlainText(), "");
    // Choosing a name brings its shots back.
    again.Combo1->setFocus();
    // Alt+Down opens the list and Return takes the entry, as a user would. Setting the index in
    // code would not emit the combo box's activated signal.
    QTest::keyClick(again.Combo1, Qt::Key_Down, Qt::AltModifier);
    QTest::keyClick(again.Combo1->view(), Qt::Key_Return);
    EXPECT_EQ(again.Combo1->currentText(), QString::fromUtf8("Übung 1"));
    // Two shots were typed on one line, but they come back one to a line.
    EXPECT_EQ(again.Text1->toPlainText(), "800.5\n802\n799\n");
    EXPECT_EQ(again.Label5[1]->text(), "800.50");
    // Saving under a kept name replaces it; deleting removes it from the file.
    again.Text1->clear();
    TypeVelocities(again, "801 803");
    // The name chosen above is still in the combo box, so this overwrites "Übung 1".
    QTest::mouseClick(again.Command2, Qt::LeftButton);
    TypeName(again, "Jagd");
    QTest::mouseClick(again.Command3, Qt::LeftButton);
    // Deleting writes the file at once; no further save is needed for "Jagd" to be gone.
    EXPECT_EQ(ReadFile(path("chrono.bal")), QByteArray("Ballisto 2 Chrono 1\r\n\xDC" "bung 1\tm/s\t801\t803\r\n"));
    EXPECT_EQ(again.Combo1->count(), 1);
    EXPECT_TRUE(messages_.shown.empty()) << messages_.lastText().toStdString();
}

TEST_F(VelocityString, SavingNeedsANameAndTwoShots)
{
    Geschwindigkeitsreihe& w = open();
    TypeVelocities(w, "800 810");
    // Two good shots but no name; the second attempt has a name but only one shot. Each refusal
    // has its own message.
    QTest::mouseClick(w.Command2, Qt::LeftButton);
    EXPECT_EQ(messages_.lastText(), "Bitte einen Namen für die Reihe eingeben.");
    w.Text1->clear();
    TypeVelocities(w, "800");
    TypeName(w, "a");
    QTest::mouseClick(w.Command2, Qt::LeftButton);
    EXPECT_EQ(messages_.lastText(), "Die Reihe braucht mindestens zwei Geschwindigkeiten.");
    // A refused save must not even create the file.
    EXPECT_FALSE(QFile::exists(path("chrono.bal")));
}

TEST_F(VelocityString, ADamagedFileIsNamedSkippedAndKept)
{
    const QByteArray damaged("Ballisto 2 Chrono 1\r\nx\tm/s\t800\tabc\r\ny\tm/s\t800\t810\r\n");
    WriteFile(path("chrono.bal"), damaged);
    Geschwindigkeitsreihe& w = open();
    ASSERT_EQ(messages_.shown.size(), 1u);
    EXPECT_EQ(messages_.shown[0].text, QString::fromUtf8("Die Datei \"chrono.bal\" ist beschädigt; Zeile 2 konnte "
                                                         "nicht gelesen werden und wurde übergangen."));
    EXPECT_EQ(messages_.shown[0].icon, ui::Icon::Stop);
    ASSERT_EQ(w.Combo1->count(), 1);
    EXPECT_EQ(w.Combo1->itemText(0), "y");
    // The first save keeps what could not be read as "chrono.bak".
    TypeVelocities(w, "790 791");
    TypeName(w, "z");
    QTest::mouseClick(w.Command2, Qt::LeftButton);
    // The copy is byte for byte the file as it was found, with "x" in it; the new file holds only
    // what could be read and the string just saved.
    EXPECT_EQ(ReadFile(path("chrono.bak")), damaged);
    EXPECT_EQ(ReadFile(path("chrono.bal")),
              QByteArray("Ballisto 2 Chrono 1\r\ny\tm/s\t800\t810\r\nz\tm/s\t790\t791\r\n"));
}

TEST_F(VelocityString, ABackupThatCannotBeKeptIsSaid)
{
    WriteFile(path("chrono.bal"), "not ours\r\n");
    QDir().mkdir(path("chrono.bak"));  // a folder where the copy would go
    // With a file inside, the folder cannot be removed as an empty one to make room for the copy.
    WriteFile(path("chrono.bak/x"), "x");
    Geschwindigkeitsreihe& w = open();
    // Drops what opening the unreadable file reported, so that the count below covers the save
    // alone.
    messages_.clear();
    TypeVelocities(w, "790 791");
    TypeName(w, "z");
    QTest::mouseClick(w.Command2, Qt::LeftButton);
    ASSERT_EQ(messages_.shown.size(), 1u);
    EXPECT_TRUE(messages_.lastText().startsWith(QString::fromUtf8(
        "Die Reihen wurden gespeichert, aber die nicht lesbare \"chrono.bal\" konnte nicht als \"chrono.bak\" "
        "aufbewahrt werden: ")))
        << messages_.lastText().toStdString();
    // The failed copy does not stop the save: the new string is in the file and the unreadable
    // content is replaced.
    EXPECT_EQ(ReadFile(path("chrono.bal")), QByteArray("Ballisto 2 Chrono 1\r\nz\tm/s\t790\t791\r\n"));
}

TEST_F(VelocityString, EveryStringSavedComesBackAtTheNextStart)
{
    {
        Geschwindigkeitsreihe& w = open();
        // A very large and a very small value, which a short number format would write with an
        // exponent.
        TypeVelocities(w, "1000000000000000 0.0000629");
        TypeName(w, "Grenzen");
        QTest::mouseClick(w.Command2, Qt::LeftButton);
        // A hundred digits: the squares of the deviations are beyond the doubles.
        w.Text1->clear();
        // The shots are 1e160 and 3e160. Each lies 1e160 from the mean, and the square, 1e320, is
        // past the largest double of about 1.8e308, though the SD itself, 1.414e160, fits.
        TypeVelocities(w, "1" + QString(160, '0') + "\n3" + QString(160, '0'));
        TypeName(w, "Riesig");
        QTest::mouseClick(w.Command2, Qt::LeftButton);
        EXPECT_FALSE(Figures(w)[2].isEmpty()) << "an SD of inf shows nothing";
        // Only the leading digits are compared, since a double carries about 16 that mean
        // anything.
        EXPECT_TRUE(Figures(w)[2].startsWith("141421356237310")) << Figures(w)[2].toStdString();
        w.close();
    }
    const QByteArray bytes = ReadFile(path("chrono.bal"));
    EXPECT_TRUE(bytes.startsWith("Ballisto 2 Chrono 1\r\nGrenzen\tm/s\t1000000000000000\t.0000629\r\nRiesig\tm/s\t1"))
        << bytes.toStdString();
    // The heading and both names have no capital E, so one found here could only belong to an
    // exponent.
    EXPECT_FALSE(bytes.contains('E'));

    Geschwindigkeitsreihe& again = open();
    EXPECT_TRUE(messages_.shown.empty()) << messages_.lastText().toStdString();
    ASSERT_EQ(again.Combo1->count(), 2);
    again.Combo1->setFocus();
    QTest::keyClick(again.Combo1, Qt::Key_Down, Qt::AltModifier);
    QTest::keyClick(again.Combo1->view(), Qt::Key_Return);
    // The file leaves out the zero before the point, and the field shows it again.
    EXPECT_EQ(again.Text1->toPlainText(), "1000000000000000\n0.0000629\n");
    EXPECT_EQ(again.Label3->text(), "");
    EXPECT_EQ(Figures(again)[0], "2");
}

TEST_F(VelocityString, AStringAnEarlierVersionWroteStillReads)
{
    // Its exponent form made the line damaged: the string was dropped.
    WriteFile(path("chrono.bal"), "Ballisto 2 Chrono 1\r\nalt\tm/s\t1E+15\t6.29E-05\r\n");
    Geschwindigkeitsreihe& w = open();
    // Numbers with exponents have to be read without the message for a damaged file.
    EXPECT_TRUE(messages_.shown.empty()) << messages_.lastText().toStdString();
    ASSERT_EQ(w.Combo1->count(), 1);
    w.Combo1->setFocus();
    QTest::keyClick(w.Combo1, Qt::Key_Down, Qt::AltModifier);
    QTest::keyClick(w.Combo1->view(), Qt::Key_Return);
    // The shots appear written out in plain digits, not in the form the file had.
    EXPECT_EQ(w.Text1->toPlainText(), "1000000000000000\n0.0000629\n");
    EXPECT_EQ(Figures(w)[0], "2");
    // Saved again, it is written so that the reader of typed strings takes it.
    QTest::mouseClick(w.Command2, Qt::LeftButton);
    EXPECT_EQ(ReadFile(path("chrono.bal")),
              QByteArray("Ballisto 2 Chrono 1\r\nalt\tm/s\t1000000000000000\t.0000629\r\n"));
}

TEST_F(VelocityString, ANameTheFileCannotKeepIsRefused)
{
    // "?" is what a lossy conversion puts in place of a letter outside the character set, so "Ж1"
    // would turn into the name already kept here.
    WriteFile(path("chrono.bal"), "Ballisto 2 Chrono 1\r\n?1\tm/s\t800\t801\r\n");
    Geschwindigkeitsreihe& w = open();
    TypeVelocities(w, "790 791");
    // As "?1" it would replace the string of that name.
    w.Combo1->lineEdit()->setText(QString::fromUtf8("Ж1"));  // as an input method types it
    QTest::mouseClick(w.Command2, Qt::LeftButton);
    EXPECT_EQ(messages_.lastText(),
              QString::fromUtf8("Der Name enthält ein Zeichen, das \"chrono.bal\" nicht aufnehmen kann."));
    // Neither the file nor the list may change when the name is refused.
    EXPECT_EQ(ReadFile(path("chrono.bal")), QByteArray("Ballisto 2 Chrono 1\r\n?1\tm/s\t800\t801\r\n"));
    EXPECT_EQ(w.Combo1->count(), 1);
}

TEST_F(VelocityString, AFailedSaveIsReportedAndKeepsTheStrings)
{
    Geschwindigkeitsreihe& w = open();
    TypeVelocities(w, "800 810");
    TypeName(w, "a");
    // Two steps of saving are set to fail as on a full disk.
    engine::InjectSaveFault(engine::SaveStep::CreateTemp, ENOSPC);
    engine::InjectSaveFault(engine::SaveStep::PlainWrite, ENOSPC);
    QTest::mouseClick(w.Command2, Qt::LeftButton);
    // Cleared right after the click, before the checks, so that no later save meets these faults.
    engine::ClearSaveFault();
    EXPECT_TRUE(messages_.lastText().startsWith("\"chrono.bal\" konnte nicht geschrieben werden: "))
        << messages_.lastText().toStdString();
    // A string that did not reach the file is not listed as kept either.
    EXPECT_TRUE(w.strings().empty());
    EXPECT_EQ(w.Combo1->count(), 0);
}

TEST_F(VelocityString, UseHandsBackMeanAndSd)
{
    bool ran = false;
    // Registered before exec(), which blocks until the dialog closes; the action runs while it is
    // open.
    whenShown<Geschwindigkeitsreihe>(
        [](Geschwindigkeitsreihe& w) {
            w.activateWindow();
            // An access key is a shortcut, and shortcuts work only in the active window.
            ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
            w.Text1->setFocus();
            QTest::keyClicks(w.Text1, "800 804");
            QTest::keyClick(w.Text1, Qt::Key_B, Qt::AltModifier); // "Ü&bernehmen"
            // An access key clicks the button after its short animation.
            EXPECT_TRUE(QTest::qWaitFor([&w] { return !w.isVisible(); }, 2000));
        },
        &ran);
    Geschwindigkeitsreihe& w = forms_->get<Geschwindigkeitsreihe>();
    engine::VelocityStats used;
    // Copies the figures, so they can be checked after the dialog has closed.
    w.onUse = [&used](const engine::VelocityStats& s) { used = s; };
    EXPECT_EQ(w.exec(), QDialog::Accepted);
    EXPECT_TRUE(ran);
    EXPECT_EQ(used.count, 2);
    EXPECT_DOUBLE_EQ(used.mean, 802);
    // Both shots lie 2 from the mean: 4 + 4 = 8, divided by 2 - 1, so the SD is the root of 8.
    EXPECT_NEAR(used.sd, std::sqrt(8.0), 1e-12);
}

TEST_F(VelocityString, CancelUsesNothing)
{
    whenShown<Geschwindigkeitsreihe>([](Geschwindigkeitsreihe& w) {
        // Two valid shots are there, so it is cancelling, not a lack of values, that keeps onUse
        // from being called.
        QTest::keyClicks(w.Text1, "800 804");
        QTest::mouseClick(w.Command4, Qt::LeftButton);
    });
    Geschwindigkeitsreihe& w = forms_->get<Geschwindigkeitsreihe>();
    bool used = false;
    w.onUse = [&used](const engine::VelocityStats&) { used = true; };
    EXPECT_EQ(w.exec(), QDialog::Rejected);
    EXPECT_FALSE(used);
}

// Every access key of the window is used once, in both languages.
class VelocityStringKeys : public VelocityString, public ::testing::WithParamInterface<bool> {};

TEST_P(VelocityStringKeys, AccessKeysCollideWithNothing)
{
    SetLanguage(state_, GetParam());
    Geschwindigkeitsreihe& w = open();
    const QStringList texts = {w.Label1->text(), w.Label2->text(), w.Command1->text(), w.Command2->text(),
                               w.Command3->text(), w.Command4->text()};
    QSet<QChar> keys;
    for (const QString& t : texts) {
        const int at = t.indexOf('&');
        // Stops here because without a "&" the index is -1 and the first letter would be taken for
        // the key.
        ASSERT_GE(at, 0) << t.toStdString();
        // Case makes no difference to an access key, so "B" and "b" have to count as the same.
        const QChar key = t.at(at + 1).toLower();
        EXPECT_FALSE(keys.contains(key)) << t.toStdString();
        keys.insert(key);
    }
    EXPECT_EQ(w.windowTitle(), GetParam() ? "Velocity String" : "Geschwindigkeitsreihe");
    if (GetParam()) {
        EXPECT_EQ(w.Command1->text(), "&Use");
        EXPECT_EQ(w.Label4[1]->text(), "Mean (m/s)");
    }
}

// Bool() runs the test with false for German and true for English.
INSTANTIATE_TEST_SUITE_P(Languages, VelocityStringKeys, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "English" : "German"; });

} // namespace
