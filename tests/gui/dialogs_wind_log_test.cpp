// SPDX-License-Identifier: GPL-3.0-or-later
// "Aus Ladeliste..." / "From log...": a load picked by keys from the search
// field, what the dialog says when there is nothing to pick, and a load
// entered the German way that reaches the wind window's fields unchanged.
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "dialogs/WIND.h"
#include "dialogs/windfields.h"
#include "dialogs/windlog.h"
#include "dialogs_support.h"
#include "reloadlog/DATEN.h"
#include "ui/grid.h"
#include "ui/numericfield.h"
#include "wind_support.h"

using namespace dialogs_test;

namespace {

// Builds a reloading log in memory, stores it as "muni2" in the test's folder and drives the
// picker that the wind window opens with its fromLog button. LogLine makes one tab-separated line
// and kLog joins three of them; pick() arms a callback, clicks the button and reports whether the
// dialog came up. The callback types and presses keys inside the dialog, and the checks afterwards
// read the wind window's fields. The last test fills the log through the load-data dialog, so a
// coefficient travels from typed text through the file into the calculation's inputs.
QByteArray LogLine(const char* date, const char* name, const char* grains, const char* ms, const char* bc)
{
    // Starting from a QByteArray makes each + join bytes instead of adding pointers. The arguments
    // land in fields 1, 2, 8, 11 and 17, counted from 1; the four tabs at the end leave empty
    // fields behind the coefficient. Shifting one tab moves the later values into the wrong
    // columns.
    return QByteArray(date) + "\t" + name + "\t20\tLapua\tScenar\t\t10,89\t" + grains + "\t7,82\t,308\t" + ms +
           "\t3200\tN140\t44,5\tCCI\tkein\t" + bc + "\t\t\t\t";
}

// Three loads, the newest last in the file and first in the list.
const QByteArray kLog = "Datum\tBezeichnung\r\n" + LogLine("01.03.2024", "308 Scenar", "168", "800", "0.462") +
                        "\r\n" + LogLine("02.04.2024", "308 Scenar leicht", "155", "830", "0.440") + "\r\n" +
                        LogLine("12.05.2025", "6,5 Creedmoor", "140", "820", "0.610") + "\r\n";

class WindLogTest : public wind_test::WindWindowTest {
protected:
    // Opens "From log..." and runs `act` in it; false if it never showed.
    bool pick(Flugbahn_Wind& w, std::function<void(Ladeliste_Wahl&)> act)
    {
        // Read right after click(), so the dialog has to come and go within that call. The wait is
        // armed first for the same reason.
        bool shown = false;
        // Keys go where a user's would: into the dialog once it is active.
        whenShown<Ladeliste_Wahl>([act](Ladeliste_Wahl& d) {
            // ASSERT leaves only this lambda: act is skipped and the test is marked failed, but
            // pick() still returns to its caller.
            ASSERT_TRUE(WindowActive(&d));
            act(d);
        }, &shown);
        w.fromLog->click();
        return shown;
    }
    // The typed text is added to what the field holds. An empty text only moves the focus and
    // leaves the whole list showing.
    static void SearchFor(Ladeliste_Wahl& d, const QString& text)
    {
        d.search->setFocus();
        QTest::keyClicks(d.search, text);
    }
};

struct SearchCase {
    const char* name;
    const char* search;
    int down;               // Down arrows typed in the search field afterwards
    // Compared as the fields write them: a blank where a minus would stand, no zero before the
    // point and none at the end, so "0.610" in the log becomes " .61".
    const char* weight, *velocity, *coefficient;
};

void PrintTo(const SearchCase& c, std::ostream* os) { *os << c.name; }

class EnterInTheSearch : public WindLogTest, public ::testing::WithParamInterface<SearchCase> {};

TEST_P(EnterInTheSearch, TakesTheRowSelected)
{
    const SearchCase& c = GetParam();
    WriteFile(path("muni2"), kLog);
    Flugbahn_Wind& w = open();
    // Starts at the failing value, so a callback that stops early cannot pass for a closed dialog.
    bool stillOpen = true;
    ASSERT_TRUE(pick(w, [&](Ladeliste_Wahl& d) {
        EXPECT_EQ(QApplication::focusWidget(), d.search) << "the search field has the focus at opening";
        SearchFor(d, QString::fromUtf8(c.search));
        for (int i = 0; i < c.down; ++i)
            QTest::keyClick(d.search, Qt::Key_Down);
        // The arrows must move the list's selection without taking the focus out of the search
        // field.
        ASSERT_EQ(QApplication::focusWidget(), d.search);
        QTest::keyClick(d.search, Qt::Key_Return);
        stillOpen = d.isVisible();
    }));
    EXPECT_FALSE(stillOpen);
    EXPECT_FALSE(forms_->isOpen<Ladeliste_Wahl>());
    EXPECT_EQ(w.fields->weight->text(), c.weight);
    EXPECT_EQ(w.fields->velocity->text(), c.velocity);
    EXPECT_EQ(w.fields->coefficientG1->text(), c.coefficient);
    EXPECT_EQ(ReadFile(path("muni2")), kLog) << "the log is only read";
    EXPECT_EQ(messages_.beeps, 0);
}

// "scenar" leaves the 155 and 168 grain loads, newest first, so one Down goes from 155 to 168 and
// five Downs stay there. The fifth field of each line is "Scenar" as well; if it were searched,
// the 140 grain load would come first.
INSTANTIATE_TEST_SUITE_P(
    Rows, EnterInTheSearch,
    ::testing::Values(SearchCase{"NewestWithoutSearch", "", 0, " 140", " 820", " .61"},
                      SearchCase{"TheFirstFound", "scenar", 0, " 155", " 830", " .44"},
                      SearchCase{"DownToTheSecondFound", "scenar", 1, " 168", " 800", " .462"},
                      SearchCase{"DownStopsAtTheLast", "scenar", 5, " 168", " 800", " .462"}),
    [](const auto& info) { return std::string(info.param.name); });

// What the dialog says where it has nothing to show, in both languages;
// Enter then takes nothing and the dialog stays open.
struct EmptyCase {
    const char* name;
    bool english;
    const char* log;     // nullptr: no file
    const char* search;
    const char* note;    // %1: the folder
};

void PrintTo(const EmptyCase& c, std::ostream* os) { *os << c.name; }

class NothingToPick : public WindLogTest, public ::testing::WithParamInterface<EmptyCase> {};

TEST_P(NothingToPick, IsSaidBelowTheList)
{
    const EmptyCase& c = GetParam();
    SetLanguage(state_, c.english);
    if (c.log)
        WriteFile(path("muni2"), c.log);
    Flugbahn_Wind& w = open();
    const QString weight = w.fields->weight->text();
    QString note;
    // Both start opposite to what is expected, so they pass only if the callback has set them.
    bool enabled = true, stillOpen = false;
    ASSERT_TRUE(pick(w, [&](Ladeliste_Wahl& d) {
        SearchFor(d, QString::fromUtf8(c.search));
        note = d.note->text();
        enabled = d.take->isEnabled();
        EXPECT_TRUE(d.note->isVisible());
        QTest::keyClick(d.search, Qt::Key_Return);
        stillOpen = d.isVisible();
        // Return has left the dialog open, so the callback closes it itself and lets the click in
        // pick() return.
        d.cancel->click();
    }));
    EXPECT_EQ(note, QString::fromUtf8(c.note).arg(QDir::toNativeSeparators(QDir::currentPath())));
    EXPECT_FALSE(enabled);
    EXPECT_TRUE(stillOpen);
    // The one beep belongs to Return with nothing to take; no message box goes with it.
    EXPECT_EQ(messages_.beeps, 1);
    EXPECT_TRUE(messages_.shown.empty());
    EXPECT_EQ(w.fields->weight->text(), weight);
    EXPECT_EQ(QFile::exists(path("muni2")), c.log != nullptr) << "never created";
}

// kLog is defined above in the same file, so it is initialized before these values and constData()
// points at its finished text.
INSTANTIATE_TEST_SUITE_P(
    Cases, NothingToPick,
    ::testing::Values(
        EmptyCase{"NoLogGerman", false, nullptr, "",
                  "Keine Ladeliste: In %1 gibt es keine Datei „muni2“. Ladungen kommen mit „Speichern“ im "
                  "Hauptfenster hinein."},
        EmptyCase{"NoLogEnglish", true, nullptr, "",
                  "No reloading log: there is no \"muni2\" in %1. Loads are kept there by \"Save\" in the main "
                  "window."},
        EmptyCase{"OnlyTheHeaderGerman", false, "Datum\tBezeichnung\r\n\t\t\t\r\n", "",
                  "Die Ladeliste „muni2“ enthält noch keine Ladungen."},
        EmptyCase{"OnlyTheHeaderEnglish", true, "Datum\tBezeichnung\r\n", "",
                  "The reloading log \"muni2\" holds no loads yet."},
        EmptyCase{"NoMatchGerman", false, kLog.constData(), "Sierra", "Keine Ladung passt zu „Sierra“."},
        EmptyCase{"NoMatchEnglish", true, kLog.constData(), "Sierra", "No load matches \"Sierra\"."}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(WindLogTest, TheNoteGoesAsTheSearchFindsAgain)
{
    WriteFile(path("muni2"), kLog);
    Flugbahn_Wind& w = open();
    QString found, none, again;
    ASSERT_TRUE(pick(w, [&](Ladeliste_Wahl& d) {
        found = d.note->text();
        SearchFor(d, "xyz");
        none = d.note->text();
        // Three Backspaces take back the three letters of "xyz", and the empty search shows all
        // three loads again.
        for (int i = 0; i < 3; ++i)
            QTest::keyClick(d.search, Qt::Key_Backspace);
        again = d.note->text();
        EXPECT_EQ(d.shown().size(), 3u);
        d.cancel->click();
    }));
    EXPECT_EQ(found, "");
    EXPECT_EQ(none, QString::fromUtf8("Keine Ladung passt zu „xyz“."));
    EXPECT_EQ(again, "");
}

// A coefficient typed as German "0,505" in the load-data dialog: the wind
// window takes 0.505 from the log, not 505.
TEST_F(WindLogTest, AGermanCoefficientFromTheLoadDataDialogArrivesAsTyped)
{
    state_.DecimalSeparator = ',';
    // Weight and velocity are not typed in the dialog below. They come from the shared state, pass
    // through the log and are expected as " 175" and " 790" at the end.
    state_.MainWeightGrains = 175;
    state_.MuzzleVelocityMs = 790;
    Ladedaten& d = forms_->showModeless<Ladedaten>();
    ShowActive(d);
    Type(d.Text1, "06.07.26");
    Type(d.Text7, "308 SMK");
    // Emptied first, so that "0,505" replaces a text already in the field.
    ClearByKeys(d.Text11);
    Type(d.Text11, "0,505");
    d.Command1->click();
    ASSERT_FALSE(forms_->isOpen<Ladedaten>());
    EXPECT_TRUE(messages_.shown.empty());

    Flugbahn_Wind& w = open();
    QString listed;
    ASSERT_TRUE(pick(w, [&](Ladeliste_Wahl& l) {
        ASSERT_EQ(l.shown().size(), 1u);
        // Row 0 is the heading, so row 1 is the one load; its coefficient is listed with a point
        // although it was typed with a comma.
        listed = l.entries->text(1, 4);
        SearchFor(l, "smk");
        // The keypad's Enter, where the tests above press Return; both must take the row.
        QTest::keyClick(l.search, Qt::Key_Enter);
    }));
    EXPECT_EQ(listed, "0.505");
    EXPECT_EQ(w.fields->coefficientG1->text(), " .505");
    EXPECT_DOUBLE_EQ(w.inputs().coefficientG1, 0.505);
    EXPECT_EQ(w.fields->weight->text(), " 175");
    EXPECT_EQ(w.fields->velocity->text(), " 790");
}

} // namespace
