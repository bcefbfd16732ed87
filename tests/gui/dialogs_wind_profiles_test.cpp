// SPDX-License-Identifier: GPL-3.0-or-later
// The trajectory with wind as a calculator of its own: profiles of every
// input kept over a restart, asked before they are overwritten, renamed or
// deleted, a damaged "profile.bal"; a load taken from the reloading log; the
// station pressure; the window's room for grid and picture; F1.
#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSplitter>
#include <QWheelEvent>

#include "dialogs/WIND.h"
#include "dialogs/windfields.h"
#include "dialogs/windhelp.h"
#include "dialogs/windlog.h"
#include "dialogs/windprofiles.h"
#include "dialogs/windresults.h"
#include "dialogs_support.h"
#include "wind_support.h"
#include "engine/numtext.h"
#include "engine/savefile.h"
#include "engine/windtable.h"
#include "ui/grid.h"
#include "ui/numericfield.h"
#include "ui/surface.h"

using namespace dialogs_test;
using wind_test::CliRows;
using engine::WindField;

namespace {

// Every input as the window shows it: the numbers of the fields (" 175" as
// typed "175") and the lists.
QStringList Inputs(const Flugbahn_Wind& w)
{
    // One entry for each field row, then one for each list, so two results compare position by
    // position. An empty field stays an empty string and so differs from a typed 0. 17 significant
    // digits tell any two doubles apart, so a value that came back rounded is caught.
    QStringList t;
    for (const WindFields::Row& r : w.fields->rows())
        t << (r.edit->text().isEmpty() ? QString() : QString::number(engine::ParseNumber(r.edit->text().toStdString()), 'g', 17));
    // Lists are compared by index, and only those named here; a change in any other list would not
    // be noticed by the tests that compare Inputs().
    for (const QComboBox* c : {w.fields->model, w.fields->windFrom, w.fields->correctionUnit})
        t << QString::number(c->currentIndex());
    return t;
}

// Fixture for the tests below. It adds one helper that fills the window the way a user would,
// field by field.
class WindProfilesTest : public wind_test::WindWindowTest {
protected:
    // Every input set away from what the window opens with.
    static void TypeEverything(Flugbahn_Wind& w)
    {
        // The model comes before the fields because the pressure field is disabled under the model
        // the window opens with.
        w.fields->model->setCurrentIndex(2);
        w.fields->correctionUnit->setCurrentIndex(2);
        w.fields->windFrom->setCurrentIndex(10);
        const std::pair<ui::NumericField*, QString> typed[] = {
            {w.fields->weight, "175"},        {w.fields->velocity, "793.5"}, {w.fields->coefficientG7, ".243"},
            {w.fields->sightHeight, "4.2"},   {w.fields->zeroRange, "300"},  {w.fields->clickValue, "0.5"},
            {w.fields->rangeStart, "25"},     {w.fields->rangeEnd, "900"},   {w.fields->rangeStep, "25"},
            {w.fields->temperature, "-7.5"},  {w.fields->humidity, "41"},    {w.fields->altitude, "612"},
            {w.fields->pressure, "930"},      {w.fields->windSpeed, "6.5"},
        };
        // Type() alone leaves a field in the middle of editing. Leave() brings on the check that
        // may correct the text and show a message, so the caller can tell from an empty message
        // list that every value was accepted as typed.
        for (const auto& [f, text] : typed) {
            Type(f, text);
            Leave(f);
        }
    }
};

TEST_F(WindProfilesTest, AProfileSavedComesBackWithEveryFieldAfterARestartAndWhenPicked)
{
    // Declared outside the block because it has to outlive the first window; the reference to that
    // window ends with the block, and restart() hands back a new one.
    QStringList saved;
    {
        Flugbahn_Wind& w = open();
        TypeEverything(w);
        ASSERT_TRUE(messages_.shown.empty()) << messages_.lastText().toStdString();
        // Taken before saving, so the later comparisons are against what was typed and not against
        // anything the saving might have done to the fields.
        saved = Inputs(w);
        SaveAs(w, "308 Match 175 gr");
        EXPECT_TRUE(messages_.shown.empty()) << messages_.lastText().toStdString();
        EXPECT_EQ(w.profiles->current(), "308 Match 175 gr");
        w.exitButton->click();
    }
    // The file is read as bytes, so the heading, the section line and the CRLF line ends are all
    // part of what is checked.
    EXPECT_TRUE(ReadFile(path("profile.bal")).startsWith("Ballisto 2 Profile 1\r\n[308 Match 175 gr]\r\n"));
    // This last line is what lets the next start know which profile to open.
    EXPECT_TRUE(ReadFile(path("wind.bal")).endsWith("Profil=308 Match 175 gr\r\n"));

    // The profile in use opens again, over the parameters dialog's inputs.
    Flugbahn_Wind& w = restart();
    // The reopened fields may show " 175" where "175" was typed; Inputs() compares the numbers, so
    // the blank makes no difference.
    EXPECT_EQ(Inputs(w), saved);
    EXPECT_EQ(w.profiles->profileList->currentText(), "308 Match 175 gr");
    EXPECT_TRUE(w.table().ok) << w.table().message;
    // A copy, because the window's own table changes with the inputs below.
    const engine::WindTable first = w.table();

    // A second profile, then the first picked from the list by keyboard.
    Type(w.fields->weight, "150");
    w.fields->model->setCurrentIndex(0);
    SaveAs(w, "Zweites");
    ASSERT_EQ(w.profiles->profileList->count(), 2);
    ASSERT_EQ(w.profiles->profileList->itemText(0), "308 Match 175 gr");
    EXPECT_NE(Inputs(w), saved);
    // "Zweites" is entry 1 and was just saved: Up shows entry 0, Return loads it, and no question
    // comes because nothing is unsaved.
    w.profiles->profileList->setFocus();
    QTest::keyClick(w.profiles->profileList, Qt::Key_Up);
    QTest::keyClick(w.profiles->profileList, Qt::Key_Return);
    EXPECT_EQ(w.profiles->current(), "308 Match 175 gr");
    EXPECT_EQ(Inputs(w), saved);
    // Equal cells show that the table was computed again from the loaded inputs, not merely that
    // the fields show the old text.
    EXPECT_EQ(w.table().cells, first.cells);
    EXPECT_TRUE(messages_.shown.empty()) << messages_.lastText().toStdString();
}

// The closed list's arrow keys only show another name; a profile replaces
// the inputs when it is chosen, by Enter or in the open list, and asks first
// when the inputs have changed since they were loaded or saved.
TEST_F(WindProfilesTest, AProfileIsLoadedOnlyWhenChosenAndUnsavedInputsAreAskedFor)
{
    Flugbahn_Wind& w = open();
    // Leaves A (175) as entry 0 and B (200) as entry 1, with B in use because it was saved last.
    Type(w.fields->weight, "175");
    SaveAs(w, "A");
    Type(w.fields->weight, "200");
    SaveAs(w, "B");
    ASSERT_EQ(w.profiles->profileList->count(), 2);
    ASSERT_TRUE(messages_.shown.empty()) << messages_.lastText().toStdString();
    QComboBox* list = w.profiles->profileList;

    // Saved as they stand: B is loaded by its choice without a question.
    list->setFocus();
    QTest::keyClick(list, Qt::Key_Up);
    EXPECT_EQ(list->currentText(), "A");
    EXPECT_EQ(w.fields->weight->text(), "200");  // only shown, not loaded
    EXPECT_EQ(w.profiles->current(), "B");
    // Back to B and again to A, so that Return is pressed after some wandering through the list;
    // only the entry shown at that moment is loaded.
    QTest::keyClick(list, Qt::Key_Down);
    QTest::keyClick(list, Qt::Key_Up);
    QTest::keyClick(list, Qt::Key_Return);
    EXPECT_TRUE(messages_.shown.empty()) << messages_.lastText().toStdString();
    EXPECT_EQ(w.profiles->current(), "A");
    // The leading blank marks a number the window wrote itself; typed text stays as typed. The
    // checks further down use this to tell a loaded weight from a typed one.
    EXPECT_EQ(w.fields->weight->text(), " 175");

    // A change not saved: asked, and Cancel keeps every input.
    Type(w.fields->weight, "190");
    Type(w.fields->rangeEnd, "250");
    const QStringList edited = Inputs(w);
    const auto table = w.table().cells;
    // One answer serves one question. Once it is used up or cleared, the next question counts as
    // confirmed, which the later steps of these tests rely on.
    messages_.answers = {ui::Answer::Cancel};
    list->setFocus();
    QTest::keyClick(list, Qt::Key_Down);
    QTest::keyClick(list, Qt::Key_Return);
    ASSERT_EQ(messages_.shown.size(), 1u);
    EXPECT_EQ(messages_.shown[0].text,
              QString::fromUtf8("Die Eingaben wurden geändert und nicht gespeichert. Das Profil „B“ laden und sie ersetzen?"));
    EXPECT_EQ(messages_.shown[0].buttons, ui::Buttons::OkCancel);
    EXPECT_EQ(messages_.shown[0].cancelText, "Abbrechen");
    EXPECT_EQ(Inputs(w), edited);
    EXPECT_EQ(w.table().cells, table);
    EXPECT_EQ(w.profiles->current(), "A");
    // Down had already moved the box to B; after Cancel it has to name the profile in use again.
    EXPECT_EQ(list->currentText(), "A");

    // Chosen in the open list and confirmed: loaded.
    messages_.clear();
    list->showPopup();
    QAbstractItemView* view = list->view();
    // Keys reach the open list only once its window is really on the screen.
    ASSERT_TRUE(WindowExposed(view->window()));
    // Row 1 is B. Return goes to the view and not to the box, which is the way of choosing that
    // the steps above did not cover.
    view->setCurrentIndex(view->model()->index(1, 0));
    QTest::keyClick(view, Qt::Key_Return);
    ASSERT_EQ(messages_.shown.size(), 1u);
    EXPECT_EQ(w.profiles->current(), "B");
    EXPECT_EQ(w.fields->weight->text(), " 200");
    // Loading sets the mark for changes anew: the inputs now equal B, although they were edited
    // before.
    EXPECT_FALSE(w.profiles->unsaved());

    // A profile's name typed and left, the wheel, and the box losing the
    // focus load nothing.
    Type(w.fields->weight, "180");
    messages_.clear();
    QLineEdit* e = list->lineEdit();
    // "A" is the name of an existing profile, so the text could be taken for a choice when the
    // focus moves on to the weight field.
    list->setFocus();
    e->selectAll();
    QTest::keyClicks(e, "A");
    w.fields->weight->setFocus();
    QApplication::processEvents();
    // An angle of 120 is one notch of an ordinary wheel, negative being towards the user. A plain
    // combo box would step to another entry on it.
    QWheelEvent wheel(QPointF(5, 5), list->mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, -120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(list, &wheel);
    EXPECT_EQ(w.fields->weight->text(), "180");
    EXPECT_EQ(w.profiles->current(), "B");
    EXPECT_TRUE(messages_.shown.empty());
}

// The English window asks in English with Qt's own Cancel.
TEST_F(WindProfilesTest, TheQuestionIsEnglishInTheEnglishWindow)
{
    // Set before open(), so that the window is built in English from the start.
    SetLanguage(state_, true);
    Flugbahn_Wind& w = open();
    SaveAs(w, "A");
    Type(w.fields->weight, "190");
    messages_.answers = {ui::Answer::Cancel};
    w.profiles->profileList->setFocus();
    // The profile chosen is the one already in use. That still replaces the inputs, here 190, and
    // so has to ask as well.
    QTest::keyClick(w.profiles->profileList, Qt::Key_Return);
    ASSERT_EQ(messages_.shown.size(), 1u);
    EXPECT_EQ(messages_.shown[0].text,
              "The inputs have changed and are not saved. Load the profile \"A\" and replace them?");
    EXPECT_TRUE(messages_.shown[0].cancelText.isEmpty());
    EXPECT_EQ(w.fields->weight->text(), "190");
}

// A field never shows fewer digits than the window computes with: after a
// profile saved in either language is loaded in either, retyping the text
// any field shows leaves every cell as it was.
struct RetypeCase {
    // Also becomes part of the test's name, where GoogleTest takes only letters, digits and
    // underscores and wants each name once.
    const char* name;
    bool savedInEnglish;
    bool loadedInEnglish;
};

// GoogleTest finds this by the parameter's type and prints the case by its name instead of its
// bytes.
void PrintTo(const RetypeCase& c, std::ostream* os) { *os << c.name; }

// Joins the profile fixture with the parameter, so a case can use open(), restart() and SaveAs()
// as the plain tests do.
class WindRetype : public WindProfilesTest, public ::testing::WithParamInterface<RetypeCase> {};

TEST_P(WindRetype, RetypingWhatAFieldShowsLeavesTheTable)
{
    // The window is filled and saved in one language, closed, and opened in the language of the
    // second flag; then each field gets its own text typed back.
    const RetypeCase& c = GetParam();
    SetLanguage(state_, c.savedInEnglish);
    {
        Flugbahn_Wind& w = open();
        const bool en = c.savedInEnglish;
        w.fields->model->setCurrentIndex(2);
        w.fields->correctionUnit->setCurrentIndex(2);
        // Each value is in the unit of the language it is typed in. The two columns need not
        // describe the same load: 68 °F is 20 °C, while the German column has 21. Each case is
        // compared only with itself.
        const std::pair<ui::NumericField*, QString> typed[] = {
            {w.fields->weight, "175"},          {w.fields->velocity, en ? "2592.5" : "790.3"},
            {w.fields->coefficientG7, ".243"},  {w.fields->diameter, en ? ".308" : "7.82"},
            {w.fields->bulletLength, "1.24"},   {w.fields->sightHeight, en ? "1.9" : "4.45"},
            {w.fields->twist, "10"},            {w.fields->clickValue, en ? ".25" : "0.7"},
            {w.fields->rangeEnd, "1400"},       {w.fields->rangeStep, "100"},
            {w.fields->lookAngle, "3.5"},       {w.fields->temperature, en ? "41.3" : "-3.3"},
            {w.fields->humidity, "41"},         {w.fields->altitude, en ? "2600" : "612"},
            {w.fields->pressure, en ? "28.91" : "930"}, {w.fields->powderTemperature, en ? "95" : "32.4"},
            {w.fields->velocityTemperature, en ? "68" : "21"}, {w.fields->powderSensitivity, "1.3"},
            {w.fields->windSpeed, "6.5"},       {w.fields->latitude, "48.1"},
            {w.fields->azimuth, "270"},         {w.fields->sdVelocity, en ? "30" : "9.5"},
            {w.fields->sdCoefficient, "2"},     {w.fields->sdWind, "1.1"},
            {w.fields->sdRange, "7"},           {w.fields->precision, "0.6"},
            {w.fields->targetWidth, en ? "11.5" : "30"}, {w.fields->targetHeight, en ? "19.5" : "50"},
        };
        for (const auto& [f, text] : typed) {
            Type(f, text);
            Leave(f);
        }
        // A message here would mean that a value was corrected, and the case would then run with
        // other numbers than those listed.
        ASSERT_TRUE(messages_.shown.empty()) << messages_.lastText().toStdString();
        SaveAs(w, "Match");
        w.exitButton->click();
    }
    // Changed between the two windows, so that the second one has to convert what the first one
    // saved.
    SetLanguage(state_, c.loadedInEnglish);
    Flugbahn_Wind& w = restart();
    ASSERT_EQ(w.profiles->current(), "Match");
    // Without a valid table the comparisons below could hold with nothing computed at all.
    ASSERT_TRUE(w.table().ok) << w.table().message;
    // Where no change of language is involved, the diameter must come back as it was typed, with
    // no trace of a conversion to millimetres and back.
    if (c.savedInEnglish && c.loadedInEnglish) {
        EXPECT_EQ(w.fields->diameter->text(), " .308");
    }
    // Take 790.3 m/s opened in English: 790.3 * 3.2808 = 2592.81624 ft/s. If the field showed only
    // 2592.8, typing that back would make the bullet 0.016 ft/s slower and might change a cell.
    for (const WindFields::Row& r : w.fields->rows()) {
        const QString shown = r.edit->text().trimmed();
        // An empty field shows no number to type back, and a disabled one takes no typing.
        if (shown.isEmpty() || !r.edit->isEnabled())
            continue;
        // Taken afresh for each field, so one that does change the table is reported by its own
        // label and does not make the fields after it fail too.
        const auto before = w.table().cells;
        Type(r.edit, shown);
        Leave(r.edit);
        EXPECT_EQ(w.table().cells, before) << r.label->text().toStdString() << " shows " << shown.toStdString();
    }
    EXPECT_TRUE(messages_.shown.empty()) << messages_.lastText().toStdString();
}

// All four pairings of the language saved in and the language loaded in.
INSTANTIATE_TEST_SUITE_P(Cases, WindRetype,
                         ::testing::Values(RetypeCase{"English", true, true}, RetypeCase{"German", false, false},
                                           RetypeCase{"EnglishProfileInGerman", true, false},
                                           RetypeCase{"GermanProfileInEnglish", false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(WindProfilesTest, OverwritingRenamingAndDeletingAskFirst)
{
    Flugbahn_Wind& w = open();
    SaveAs(w, "A");
    // Used twice: the file must still equal it after a cancelled overwrite, and the backup must
    // equal it after a confirmed one.
    const QByteArray one = ReadFile(path("profile.bal"));
    Type(w.fields->weight, "222");

    // Overwriting: cancelled, then done.
    messages_.answers = {ui::Answer::Cancel};
    SaveAs(w, "A");
    ASSERT_EQ(messages_.shown.size(), 1u);
    EXPECT_EQ(messages_.shown[0].text,
              QString::fromUtf8("Das Profil „A“ gibt es schon. Mit den Eingaben, wie sie stehen, überschreiben?"));
    EXPECT_EQ(messages_.shown[0].buttons, ui::Buttons::OkCancel);
    EXPECT_EQ(ReadFile(path("profile.bal")), one);
    SaveAs(w, "A");
    EXPECT_TRUE(ReadFile(path("profile.bal")).contains("Gewicht=222\r\n"));
    // The backup holds the file as it was just before the overwriting, so the old weight is not
    // lost.
    EXPECT_EQ(ReadFile(path("profile.bak")), one);

    // Renaming the profile in use to the name typed.
    messages_.clear();
    messages_.answers = {ui::Answer::Cancel};
    QLineEdit* e = w.profiles->profileList->lineEdit();
    // The new name is only typed, not chosen. Renaming takes its target from this text and its
    // source from the profile in use.
    e->selectAll();
    QTest::keyClicks(e, "B");
    w.profiles->profileRename->click();
    ASSERT_EQ(messages_.shown.size(), 1u);
    EXPECT_EQ(messages_.shown[0].text, QString::fromUtf8("Das Profil „A“ in „B“ umbenennen?"));
    EXPECT_TRUE(ReadFile(path("profile.bal")).contains("[A]\r\n"));
    // Nothing is typed again: the name "B" has to survive the cancelled question.
    w.profiles->profileRename->click();
    EXPECT_TRUE(ReadFile(path("profile.bal")).contains("[B]\r\n"));
    // The section is replaced; a copy under the new name with the old one left behind would fail
    // here.
    EXPECT_FALSE(ReadFile(path("profile.bal")).contains("[A]\r\n"));
    EXPECT_EQ(w.profiles->current(), "B");

    // Deleting.
    messages_.clear();
    messages_.answers = {ui::Answer::Cancel};
    w.profiles->profileDelete->click();
    ASSERT_EQ(messages_.shown.size(), 1u);
    EXPECT_EQ(messages_.shown[0].text, QString::fromUtf8("Das Profil „B“ löschen?"));
    EXPECT_EQ(w.profiles->profileList->count(), 1);
    w.profiles->profileDelete->click();
    EXPECT_EQ(w.profiles->profileList->count(), 0);
    // Deleting the last profile leaves a file with nothing but its heading; the file itself is not
    // removed.
    EXPECT_EQ(ReadFile(path("profile.bal")), "Ballisto 2 Profile 1\r\n");
    EXPECT_TRUE(w.profiles->current().empty());
}

TEST_F(WindProfilesTest, ANameThatCannotBeAProfilesIsSaidAndNothingIsWritten)
{
    Flugbahn_Wind& w = open();
    // A name of nothing but blanks, and one with a Cyrillic letter. The list is cleared on each
    // pass, so each name must bring its own message.
    for (const QString& name : {QString("   "), QString::fromUtf8("Ж-Patrone")}) {
        messages_.clear();
        SaveAs(w, name);
        ASSERT_EQ(messages_.shown.size(), 1u) << name.toStdString();
        EXPECT_EQ(messages_.shown[0].title, "Mecker !");
    }
    // Not even a file with only a heading may be left by a refused name.
    EXPECT_FALSE(QFile::exists(path("profile.bal")));
}

TEST_F(WindProfilesTest, AFailedSaveIsSaidAndTheListAndTheFileStayAsTheyWere)
{
    Flugbahn_Wind& w = open();
    SaveAs(w, "A");
    const QByteArray before = ReadFile(path("profile.bal"));
    // Both the writing of the temporary file and the plain write fail with a full disk, so neither
    // way can bring B into the file.
    engine::InjectSaveFault(engine::SaveStep::WriteTemp, ENOSPC);
    engine::InjectSaveFault(engine::SaveStep::PlainWrite, ENOSPC);
    SaveAs(w, "B");
    // Cleared before the first ASSERT, which would leave the test at once and let the fault reach
    // the tests that run after it.
    engine::ClearSaveFault();
    ASSERT_EQ(messages_.shown.size(), 1u);
    EXPECT_EQ(messages_.shown[0].text,
              QString::fromUtf8("profile.bal konnte nicht geschrieben werden: kein Platz mehr auf dem Datenträger"));
    // The name "B" was typed and confirmed, but neither the list nor the profile in use may follow
    // it before the file is written.
    EXPECT_EQ(w.profiles->profileList->count(), 1);
    EXPECT_EQ(w.profiles->current(), "A");
    EXPECT_EQ(ReadFile(path("profile.bal")), before);
}

TEST_F(WindProfilesTest, ADamagedFileIsNamedOnceAndWhatCanBeReadIsListed)
{
    WriteFile(path("profile.bal"), "Ballisto 2 Profile 1\r\n[gut]\r\nGewicht=168\r\nNeu=1\r\n"
                                   "[auch gut]\r\nNeu=2\r\nGewicht=x\r\n[gut]\r\n\xff\xfe\r\n");
    WriteFile(path("wind.bal"), "Ballisto 2 Wind 1\r\nProfil=gut\r\n");
    Flugbahn_Wind& w = open();
    ASSERT_EQ(messages_.shown.size(), 1u);
    EXPECT_EQ(messages_.shown[0].text,
              QString::fromUtf8("Nicht alles in profile.bal war lesbar:\n"
                                "Zeile 4: Der unbekannte Schlüssel „Neu“ wurde übersprungen.\n"
                                "Zeile 7 (Profil „auch gut“): „Gewicht=x“ ist nicht lesbar und wurde übersprungen.\n"
                                "Zeile 8: Das Profil „gut“ steht zweimal in der Datei; das spätere wurde übersprungen."));
    // The bad lines cost only themselves: "auch gut" is listed although none of its lines could be
    // used.
    ASSERT_EQ(w.profiles->profileList->count(), 2);
    EXPECT_EQ(w.fields->weight->text(), " 168");  // the profile in use, opened again
    // A file that is not one of ours: named, nothing listed, never a crash.
    w.close();
    messages_.clear();
    // The length is given because the text begins with zero bytes: three of them and seven letters
    // make 10. Without it the array would end at the first zero and be empty.
    WriteFile(path("profile.bal"), QByteArray("\0\0\0garbage", 10));
    Flugbahn_Wind& again = open();
    ASSERT_EQ(messages_.shown.size(), 1u);
    EXPECT_TRUE(messages_.shown[0].text.contains("keine Profildatei"));
    EXPECT_EQ(again.profiles->profileList->count(), 0);
    EXPECT_EQ(again.fields->weight->text(), " 150");  // the parameters dialog's bullet
}

// --- from the log ----------------------------------------------------------------------

QByteArray LogLine(const char* date, const char* name, const char* grains, const char* ms, const char* bc)
{
    // One line of the log with 21 columns parted by tabs, numbers with a decimal comma. Weight is
    // the 8th column, velocity the 11th, coefficient the 17th; apart from date and name the others
    // are fixed. The caller adds the line end.
    return QByteArray(date) + "\t" + name + "\t20\tLapua\tScenar\t\t10,89\t" + grains + "\t7,82\t,308\t" + ms +
           "\t3200\tN140\t44,5\tCCI\tkein\t" + bc + "\t\t\t\t";
}

TEST_F(WindProfilesTest, FromTheLogFillsWeightVelocityAndCoefficientAndNeverWritesTheLog)
{
    // The Ü is the single byte DC, as the log stores it. The literal is split after it because "b"
    // is a hex digit too and would be read as part of the escape.
    const QByteArray log = "Datum\tBezeichnung\r\n" + LogLine("01.03.2024", "308 Scenar", "168", "800", ",462") +
                           "\r\n" + LogLine("12.05.2025", "6,5 Creedmoor \xdc" "bung", "140", "820", ",61") + "\r\n";
    WriteFile(path("muni2"), log);
    Flugbahn_Wind& w = open();
    std::vector<QString> listed, found;
    bool shown = false;
    // Set up before the key that opens the dialog. Row 0 of the grid is its heading, so entries
    // are read from row 1.
    whenShown<Ladeliste_Wahl>([&](Ladeliste_Wahl& d) {
        for (int r = 1; r < d.entries->rows(); ++r)
            listed.push_back(d.entries->text(r, 1));
        d.search->setFocus();
        QTest::keyClicks(d.search, "SCENAR");
        for (int r = 1; r < d.entries->rows(); ++r)
            found.push_back(d.entries->text(r, 1));
        d.entries->setFocus();
        QTest::keyClick(d.entries, Qt::Key_Return);
    }, &shown);
    // Alt+U: "A&us Ladeliste..."; a button's access key clicks it a moment later.
    QTest::keyClick(&w, Qt::Key_U, Qt::AltModifier);
    QTest::qWait(200);
    ASSERT_TRUE(shown);
    // The later date comes first, opposite to the order in the file.
    EXPECT_EQ(listed, (std::vector<QString>{QString::fromUtf8("6,5 Creedmoor Übung"), "308 Scenar"}));
    // The search ignores case. Both log lines carry "Scenar" in their fifth column, yet only the
    // one with it in the name is found.
    EXPECT_EQ(found, std::vector<QString>{"308 Scenar"});
    EXPECT_EQ(w.fields->weight->text(), " 168");
    EXPECT_EQ(w.fields->velocity->text(), " 800");
    EXPECT_EQ(w.fields->coefficientG1->text(), " .462");
    EXPECT_EQ(w.inputs().coefficientG1, 0.462);
    // Compared byte for byte; the missing backup below shows that no saving was even begun.
    EXPECT_EQ(ReadFile(path("muni2")), log);
    EXPECT_FALSE(QFile::exists(path("muni2.bak")));
    EXPECT_TRUE(messages_.shown.empty());

    // Cancelled: nothing changes.
    w.fields->weight->selectAll();
    // Typed without the leading blank, so a weight written by the window would be seen even if its
    // number were the same.
    Type(w.fields->weight, "150");
    whenShown<Ladeliste_Wahl>([&](Ladeliste_Wahl& d) { d.cancel->click(); });
    w.fromLog->click();
    EXPECT_EQ(w.fields->weight->text(), "150");
}

// The log holds m/s; the English velocity field counts in ft/s.
TEST_F(WindProfilesTest, FromTheLogInEnglishTheVelocityComesInFeetPerSecond)
{
    WriteFile(path("muni2"), "Datum\tBezeichnung\r\n" + LogLine("01.03.2024", "308 Scenar", "168", "800", ",462") + "\r\n");
    SetLanguage(state_, true);
    Flugbahn_Wind& w = open();
    bool shown = false;
    whenShown<Ladeliste_Wahl>([&](Ladeliste_Wahl& d) {
        d.entries->setFocus();
        QTest::keyClick(d.entries, Qt::Key_Return);
    }, &shown);
    w.fromLog->click();
    ASSERT_TRUE(shown);
    EXPECT_EQ(w.fields->weight->text(), " 168");
    // 800 * 3.2808 = 2624.64, shown with all its digits. The weight is in grains in both languages
    // and stays 168.
    EXPECT_EQ(w.fields->velocity->text(), " 2624.64");
    EXPECT_DOUBLE_EQ(w.inputs().velocityFps, 800 * 3.2808);
}

TEST_F(WindProfilesTest, WithoutALogTheListIsEmptyAndNothingIsTaken)
{
    Flugbahn_Wind& w = open();
    // Starts as true, so the check below holds only if the dialog did open and its button was
    // disabled.
    bool enabled = true;
    int rows = 0;
    whenShown<Ladeliste_Wahl>([&](Ladeliste_Wahl& d) {
        enabled = d.take->isEnabled();
        rows = static_cast<int>(d.shown().size());
        QTest::keyClick(d.entries, Qt::Key_Return);
    });
    w.fromLog->click();
    EXPECT_FALSE(enabled);
    EXPECT_EQ(rows, 0);
    EXPECT_EQ(w.fields->weight->text(), " 150");
    // Looking for a log that does not exist must not create one.
    EXPECT_FALSE(QFile::exists(path("muni2")));
}

// --- the station pressure ---------------------------------------------------------------

class WindPressure : public WindProfilesTest, public ::testing::WithParamInterface<bool> {};

// The parameter is true for English. Both languages compare the window's grid with the rows the
// command line gives for the same inputs.
TEST_P(WindPressure, ThePressureTypedGivesTheCommandLinesRowsAndEmptyIsTheAltitudes)
{
    const bool en = GetParam();
    SetLanguage(state_, en);
    Flugbahn_Wind& w = open();
    EXPECT_FALSE(w.fields->pressure->isEnabled());  // Siacci
    w.fields->model->setCurrentIndex(1);
    ASSERT_TRUE(w.fields->pressure->isEnabled());
    // The rows with the pressure taken from the altitude, copied to show that a typed pressure
    // really changes them.
    const std::vector<std::vector<std::string>> fromAltitude = w.table().cells;
    Type(w.fields->pressure, en ? "28.5" : "965");
    Leave(w.fields->pressure);
    ASSERT_TRUE(messages_.shown.empty()) << messages_.lastText().toStdString();
    EXPECT_NE(w.table().cells, fromAltitude);
    // Inputs hold hPa in either language: 28.5 inches of mercury are about 965.12 hPa. The product
    // is compared exactly, so the factor here has to be the one the window uses.
    const double hpa = en ? 28.5 * 33.8638866667 : 965;
    EXPECT_EQ(w.inputs().pressureHpa, hpa);
    // Whatever is not typed in this test has to match what the window opens with, such as 150
    // grains or the German 15.01 °C. The pressure is passed with 17 digits so that the command
    // line computes with the very same double.
    const std::vector<QStringList> cli =
        CliRows({"--weight", "150", "--velocity", "800", "--bc", "0.45", "--end", "300", "--step", "25", "--model", "g1", "--pressure", QString::number(hpa, 'g', 17),
                 "--wind", "0", "--corrections", en ? "moa" : "mil", "--range-unit", en ? "yd" : "m",
                 "--lang", en ? "en" : "de", "--sight-height", en ? "1.5" : "3.81", "--temperature",
                 en ? "59" : "15.01"});
    // 1.5 inches are 3.81 cm. The German window needs the value typed in to agree with the command
    // line.
    if (!en) {
        Type(w.fields->sightHeight, "3.81");
        Leave(w.fields->sightHeight);
    }
    // One grid row is the heading. A differing count has to stop the test here, because the loop
    // reads the grid by the index of the command line's rows.
    ASSERT_EQ(static_cast<std::size_t>(w.results->grid->rows() - 1), cli.size());
    for (std::size_t i = 0; i < cli.size(); ++i)
        for (int j = 0; j < 9; ++j) {
            // The grid shows its columns in an order of its own; the table gives, for each of
            // them, the column of the command line's output. The check keeps a short row from
            // being read past its end.
            ASSERT_LT(engine::kWindGridCliColumns[j], cli[i].size());
            EXPECT_EQ(w.results->grid->text(int(i) + 1, j), cli[i][engine::kWindGridCliColumns[j]]) << i << " " << j;
        }
    ClearByKeys(w.fields->pressure);
    // 0 stands for no pressure typed.
    EXPECT_EQ(w.inputs().pressureHpa, 0);
    Leave(w.fields->pressure);
    EXPECT_TRUE(messages_.shown.empty());  // empty is no error
}

INSTANTIATE_TEST_SUITE_P(Languages, WindPressure, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "English" : "German"; });

TEST_F(WindProfilesTest, APressureOutsideItsLimitsIsCorrectedWithAMessage)
{
    Flugbahn_Wind& w = open();
    w.fields->model->setCurrentIndex(2);
    // Filled in so that the pressure is the only input at fault and the table can be valid once it
    // is corrected.
    Type(w.fields->coefficientG7, ".25");
    Type(w.fields->pressure, "1200");
    // While typing, the limit is only mentioned in the status line. The message box and the
    // correction to the nearer limit, 1100, wait until the field is left.
    EXPECT_EQ(w.results->status->text(), "Der Luftdruck muss zwischen 500 und 1100 hPa liegen.");
    Leave(w.fields->pressure);
    ASSERT_EQ(messages_.shown.size(), 1u);
    EXPECT_EQ(messages_.shown[0].text, "Der Luftdruck muss zwischen 500 und 1100 hPa liegen.");
    EXPECT_EQ(w.fields->pressure->text(), " 1100");
    EXPECT_TRUE(w.table().ok);
}

// --- room, F1 -------------------------------------------------------------------------------

TEST_F(WindProfilesTest, TheWindowIsSizedByTheUserAndGridAndPictureTakeTheRoom)
{
    Flugbahn_Wind& w = open();
    EXPECT_TRUE(w.windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    // Both measurements start from a set size, and the events are processed first so that the
    // layout has settled before anything is read.
    w.resize(900, 700);
    QApplication::processEvents();
    const int gridBefore = w.results->grid->height();
    const QSize pictureBefore = w.results->picture->image().size();
    w.resize(1500, 1000);
    QApplication::processEvents();
    EXPECT_GT(w.results->grid->height(), gridBefore);
    EXPECT_GT(w.results->picture->image().width(), pictureBefore.width());
    // The image is the picture's own size, drawn again.
    EXPECT_EQ(w.results->picture->image().size(), w.results->picture->size());
    // The 13 rows of 0..300 m show without scrolling at that size.
    EXPECT_EQ(w.results->grid->verticalScrollBar()->maximum(), 0);
}

TEST_F(WindProfilesTest, F1OnANewFieldOpensItsHelp)
{
    Flugbahn_Wind& w = open();
    // Each control with the help topic F1 must open from it.
    const std::pair<QWidget*, WindHelpTopic> cases[] = {{w.fields->pressure, WindHelpTopic::Pressure},
                                                        {w.profiles->profileList, WindHelpTopic::Profiles},
                                                        {w.fromLog, WindHelpTopic::FromLog},
                                                        {w.fields->rangeUnit, WindHelpTopic::RangeUnit},
                                                        {w.fields->lookAngle, WindHelpTopic::LookAngle},
                                                        {w.fields->bulletLength, WindHelpTopic::SpinDrift},
                                                        {w.fields->velocityTemperature, WindHelpTopic::Powder},
                                                        {w.fields->latitude, WindHelpTopic::Earth},
                                                        {w.fields->zeroPressure, WindHelpTopic::ZeroConditions},
                                                        {w.fields->zeroOffsetRight, WindHelpTopic::ZeroOffset},
                                                        {w.fields->aerodynamicJump, WindHelpTopic::CantAndJump},
                                                        {w.fields->pointBlank, WindHelpTopic::PointBlank},
                                                        {w.fields->huntingLaw, WindHelpTopic::Energy},
                                                        {w.fields->targetSpeed, WindHelpTopic::Lead}};
    w.fields->model->setCurrentIndex(1);  // the pressure field takes the focus only when enabled
    for (const auto& [control, topic] : cases) {
        // Needed on every pass: the help window of the pass before took the activation, and
        // without an active window no control has the keyboard focus.
        ShowActive(w);
        QString title;
        WindHelpTopic shownTopic{};
        bool shown = false;
        bool whole = false;
        // Everything is read while the help is open and kept in locals, since the dialog is closed
        // again at the end of this handler.
        whenShown<Wind_Hilfe>([&](Wind_Hilfe& h) {
            title = h.Title->text();
            shownTopic = h.topic();
            // Every wrapped line of the text has its room.
            whole = h.Text->height() >= h.Text->heightForWidth(h.Text->width()) &&
                    h.Text->geometry().bottom() < h.Command1->geometry().top();
            h.Command1->click();
        }, &shown);
        // A control on a page that is not showing cannot take the focus.
        ShowPageOf(control);
        control->setFocus();
        QApplication::processEvents();
        // Checked first, because otherwise F1 would go to some other control and the failure would
        // look like a wrong topic.
        ASSERT_EQ(QApplication::focusWidget(), control) << int(topic);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F1);
        ASSERT_TRUE(shown) << int(topic);
        EXPECT_EQ(shownTopic, topic);
        EXPECT_FALSE(title.isEmpty());
        EXPECT_TRUE(whole);
    }
}

} // namespace
