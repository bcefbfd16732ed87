// SPDX-License-Identifier: GPL-3.0-or-later
// The help and about windows: what each shows in both languages, how it is
// opened (modal or beside its opener, once), that only its button closes
// it, and that every trigger of the program reaches the right one.
#include <QApplication>
#include <QPointer>
#include <QElapsedTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QWindow>
#include <cmath>
#include <memory>

#include "app/HAUPT.h"
#include "app/language.h"
#include "dialogs/BC.h"
#include "dialogs/parameters.h"
#include "dialogs_support.h"
#include "help/INFO.h"
#include "help/URHEBER.h"
#include "help/URHEBER2.h"
#include "help/help.h"
#include "help/infotexts.h"
#include "main_window_fixture.h"
#include "reloadlog/DATEN.h"
#include "reloadlog/MUNITIO2.h"

namespace {

using help::Topic;

// The name goes into failure messages and into the generated names of the HelpPage tests.
// GoogleTest accepts only letters, digits and underscores there, so a page name with a space or a
// hyphen would break the suite's registration.
const char* NameOf(Topic t) { return help::PageOf(t).name; }

// --- finding and driving the windows ----------------------------------------------

std::vector<help::InfoForm*> HelpWindows(bool visibleOnly)
{
    // topLevelWidgets also lists windows that are hidden, so callers choose: visible ones to see
    // what the user sees, all of them to detect a second copy that merely isn't shown.
    std::vector<help::InfoForm*> found;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* h = qobject_cast<help::InfoForm*>(w); h && (!visibleOnly || h->isVisible()))
            found.push_back(h);
    return found;
}

help::InfoForm* ShownHelp()
{
    // Qt gives its top level widgets in no promised order, so with two help windows visible either
    // one may come back. Tests that open a second window beside the first ask forms_->find for it
    // by type instead. Null means that none is visible.
    const auto shown = HelpWindows(true);
    return shown.empty() ? nullptr : shown.front();
}

// What was read from a help window, kept as copies so that it can still be checked after the
// window has closed. While shown is false the other fields are only defaults: topic then reads
// Info1 although nothing was seen, so check shown first.
struct Seen {
    bool shown = false;
    Topic topic = Topic::Info1;
    bool modal = false;  // shown modally: it blocked its opener
    QString title;
    QString button;
};

// GoogleTest output for a failed comparison. The topic is printed only for a window that was seen,
// because the default Info1 would otherwise look like a real result.
std::ostream& operator<<(std::ostream& os, const Seen& s)
{
    return os << (s.shown ? NameOf(s.topic) : "nothing") << (s.modal ? " modal" : "");
}

// Modality is passed in because the two callers learn it differently: one finds the window as the
// application's active modal widget, the other asks the window after the action has returned.
Seen Look(help::InfoForm& h, bool modal)
{
    return {true, h.topic(), modal, h.Title->text(), h.Command1->text()};
}

// Runs `act` and reports the help window it opened; the window is closed by
// its button afterwards. A modal one is looked at while `act` waits for it.
Seen Trigger(QObject& context, const std::function<void()>& act)
{
    // The state is shared rather than local because a timer tick can still be pending when this
    // function returns. Such a tick then finds valid objects. The ticks are also bound to context,
    // and destroying that object cancels them.
    auto seen = std::make_shared<Seen>();
    auto running = std::make_shared<bool>(true);
    auto since = std::make_shared<QElapsedTimer>();
    since->start();
    // The function captures the pointer to itself so that it can schedule its next run, which
    // makes an ownership cycle. Each branch that ends the polling therefore sets *poll to null.
    // That is possible in mid-run because singleShot was handed a copy of the function, and it is
    // this copy that is running.
    auto poll = std::make_shared<std::function<void()>>();
    *poll = [seen, running, since, poll, &context] {
        // The action has returned, so no modal window is holding it any more. A modeless help is
        // looked at further down, and this late tick has nothing left to do.
        if (!*running) {
            *poll = nullptr;
            return;
        }
        // An action held by a modal window does not return, so running stays true and the polling
        // would go on for good. The elapsed time is the way out.
        if (since->elapsed() > kWindowWaitMs) {
            // Whatever modal window holds the action here, it is not the help.
            *poll = nullptr;
            GiveUpWaiting("a modal help window");
            return;
        }
        // Being visible is not enough: a modeless help can be on the screen while the action is
        // still running. Only a help that is also the active modal widget is handled here, the
        // other kind is left for the code after act().
        if (help::InfoForm* h = ShownHelp(); h && QApplication::activeModalWidget() == h) {
            *seen = Look(*h, true);
            // Clicking ends the modal loop and lets act() return, so the texts have to be read
            // before it.
            h->Command1->click();
            *poll = nullptr;
            return;
        }
        // Looks again in 10 ms. Within act() this fires only if a modal window or the action
        // itself runs an event loop.
        QTimer::singleShot(10, &context, *poll);
    };
    // Has to be scheduled before act(), because a modal help keeps act() from returning. The tick
    // is then delivered by the event loop of that very window.
    QTimer::singleShot(0, &context, *poll);
    act();
    *running = false;
    // Still nothing seen, so the action either opened a modeless help or none at all. In the
    // second case the default Seen goes back to the caller with shown false.
    if (!seen->shown) {
        if (help::InfoForm* h = ShownHelp()) {
            *seen = Look(*h, h->isModal());
            h->Command1->click();
        }
    }
    // Lets the closing finish and gives a pending tick the chance to see that running is false, so
    // that the next Trigger starts without leftovers.
    QApplication::processEvents();
    return *seen;
}

// The title comes first and the parts are joined by line breaks. The language test relies on that
// order when it cuts off the first line to compare the rest. Formula and MipTable are null on
// pages without them.
QString AllText(const help::InfoForm& h)
{
    QStringList parts{h.Title->text()};
    for (const QLabel* l : h.Blocks)
        parts << l->text();
    if (h.Formula)
        parts << h.Formula->text();
    if (h.MipTable)
        parts << h.MipTable->text();
    return parts.join(QLatin1Char('\n'));
}

// Fixture for the help and about tests: the main window fixture plus an object that owns the
// waiting timers of a test.
class HelpTest : public MainWindowTest {
protected:
    void TearDown() override
    {
        // Must come before the base class takes the program down. Timers bound to this object die
        // with it, so no tick can run later and touch windows or local variables of a test that is
        // over.
        waits_.reset();
        MainWindowTest::TearDown();
    }
    // Opens the help window of `t` beside the program, in the language given.
    help::InfoForm& openHelp(Topic t, bool english)
    {
        // The language is set first, because a window gets its texts when it is opened. The caller
        // has to close one help before asking for the next, since ShownHelp picks the result by
        // visibility alone.
        dialogs_test::SetLanguage(state_, english);
        help::Open(*forms_, t, false);
        help::InfoForm* h = ShownHelp();
        EXPECT_NE(h, nullptr) << NameOf(t);
        return *h;
    }
    // Context object for the polling timers. It has no other use, its lifetime is what matters.
    std::unique_ptr<QObject> waits_ = std::make_unique<QObject>();
};

// --- every page, both languages ------------------------------------------------------

struct PageCase {
    // One page in one language, with the wording expected on it. The texts are UTF-8 and are
    // compared character by character.
    Topic topic;
    bool english;
    const char* title;   // nullptr: the window names it, no fixed wording
    const char* button;
};

std::ostream& operator<<(std::ostream& os, const PageCase& c)
{
    return os << NameOf(c.topic) << (c.english ? " English" : " German");
}

// WithParamInterface only adds the parameter. TestWithParam would bring in a second
// ::testing::Test beside the one HelpTest already inherits.
class HelpPage : public HelpTest, public ::testing::WithParamInterface<PageCase> {};

// Opens the page beside the main window and checks wording, colours, layout, position and window
// flags in one go.
TEST_P(HelpPage, ShowsItsTitleBlocksAndButtonOnLightYellow)
{
    const PageCase& c = GetParam();
    open();
    help::InfoForm& h = openHelp(c.topic, c.english);
    if (c.title)
        EXPECT_EQ(h.Title->text(), QString::fromUtf8(c.title));
    else
        EXPECT_FALSE(h.Title->text().isEmpty());
    EXPECT_EQ(h.Command1->text(), QString::fromUtf8(c.button));
    EXPECT_FALSE(h.isModal());

    const help::Page& page = help::PageOf(c.topic);
    // A page without an English title has no English version and shows its German blocks in both
    // languages.
    const bool germanShown = !c.english || !page.titleEnglish;
    // Counts labels, not blocks. The page also lists parts that are not text, and these have no
    // label in h.Blocks. For a page made of text, another part and text, the two texts are
    // h.Blocks[0] and h.Blocks[1], so the index moves only past a text.
    std::size_t text = 0;
    for (const help::Block& b : page.blocks) {
        if (b.part != help::Part::Text)
            continue;
        const QLabel* l = h.Blocks[text++];
        const char* expected = germanShown ? b.german : b.english;
        EXPECT_EQ(l->text(), QString::fromUtf8(expected));
        // An empty string in the page's table means that the block is left out in this language.
        // Its label still exists, which keeps the numbering the same for both languages, but it is
        // hidden.
        EXPECT_EQ(l->isVisible(), *expected != '\0') << "an empty block takes no room";
    }
    ASSERT_FALSE(h.Blocks.empty());
    // With every block hidden, the comparisons above could all pass on a window that shows only
    // its title.
    EXPECT_TRUE(std::any_of(h.Blocks.begin(), h.Blocks.end(), [](QLabel* l) { return l->isVisible(); }));

    // Light yellow title and blocks (&H00E0FFFF), each tall enough for its text.
    const QColor yellow(255, 255, 224);
    // The title is tested together with the blocks, as the same colour and height rules apply to
    // it.
    std::vector<QWidget*> parts{h.Title};
    parts.insert(parts.end(), h.Blocks.begin(), h.Blocks.end());
    int lowest = 0;
    for (QWidget* w : parts) {
        if (!w->isVisible())
            continue;
        // A label paints the window colour of its palette only when it fills its own background.
        // Without this flag the right palette colour would still leave the label looking like the
        // window behind it.
        EXPECT_TRUE(w->autoFillBackground());
        // The constant holds its bytes in the order blue, green, red: E0 is the blue part, which
        // gives 255, 255, 224 as red, green, blue.
        EXPECT_EQ(w->palette().color(QPalette::Window), yellow);
        auto* l = static_cast<QLabel*>(w);
        // heightForWidth tells how much height the text needs when wrapped at the label's present
        // width. A smaller label would cut off its last lines.
        EXPECT_GE(l->height(), l->heightForWidth(l->width())) << l->text().left(30).toStdString();
        lowest = std::max(lowest, w->geometry().bottom());
    }
    // The button bottom right, under everything else, inside the window.
    const QRect button = h.Command1->geometry();
    const QRect client = h.client()->rect();
    // bottom() is the last row that belongs to a widget. A label at 10 with height 20 ends at 29,
    // so a button starting at 30 passes and one starting at 29 overlaps.
    EXPECT_GT(button.top(), lowest);
    // Together with the two checks that follow, this allows a gap of 0 to 16 pixels at the right
    // and at the bottom. In a client area 400 wide, right() is 399, so the button may end anywhere
    // from 383 to 399.
    EXPECT_LE(client.right() - button.right(), 16);
    EXPECT_LE(client.bottom() - button.bottom(), 16);
    EXPECT_GE(client.right(), button.right());
    EXPECT_GE(client.bottom(), button.bottom());

    // Centred on the screen, except the reloading log's help.
    const QRect avail = h.screen()->availableGeometry();
    // Whole number division, so an odd remainder is rounded down: 1920 available and a window 601
    // wide leave 1319, which puts the left edge at 659.
    const QPoint centred(avail.left() + (avail.width() - h.width()) / 2,
                         avail.top() + (avail.height() - h.height()) / 2);
    if (c.topic == Topic::info14)
        EXPECT_NE(h.pos(), centred);
    else
        EXPECT_EQ(h.pos(), centred);

    // No system menu.
    EXPECT_FALSE(h.windowFlags() & Qt::WindowSystemMenuHint);
    EXPECT_FALSE(h.windowFlags() & Qt::WindowCloseButtonHint);
}

TEST_P(HelpPage, OnlyItsButtonClosesIt)
{
    const PageCase& c = GetParam();
    open();
    help::InfoForm& h = openHelp(c.topic, c.english);
    // Key events are sent only once the window is really on the screen. Otherwise an ignored
    // Escape would prove nothing.
    ASSERT_TRUE(WindowExposed(&h));
    // Escape is tried on the window and on its button, since the button would have the focus in
    // real use and passes on keys it does not handle.
    QTest::keyClick(&h, Qt::Key_Escape);
    QTest::keyClick(h.Command1, Qt::Key_Escape);
    // What the close box or Alt+F4 would ask for.
    EXPECT_FALSE(h.close());
    QApplication::processEvents();
    // An ASSERT, because the lines below use h again and must not do so if the window is gone.
    ASSERT_EQ(ShownHelp(), &h);
    EXPECT_TRUE(h.isVisible());

    h.Command1->click();
    QApplication::processEvents();
    EXPECT_EQ(ShownHelp(), nullptr);
    // A closed help may be destroyed or just hidden, and both are accepted. The empty check comes
    // first so that front() is not called on an empty list.
    EXPECT_TRUE(HelpWindows(false).empty() || !HelpWindows(false).front()->isVisible());
}

// Each topic has a German and an English row. Spelling, the & of a shortcut key and even trailing
// spaces count, as in the button of info4, so a row has to match the program's text exactly.
const PageCase kPageCases[] = {
    {Topic::Info1, false, "Allgemeine Informationen über Ballisto 2", "kapiert..."},
    {Topic::Info1, true, "General Information about Ballisto 2", "Got it ..."},
    {Topic::Info2, false, "Durchschlag Vollmantel gegen Blech", "kapiert..."},
    {Topic::Info2, true, "Penetration FMJ against Steel", "Got it ..."},
    {Topic::Info3, false, nullptr, "kapiert..."},
    {Topic::Info3, true, "Mass of Bullet", "Got it ..."},
    {Topic::info4, false, "Anfangsgeschwindigkeit", "kapiert..."},
    {Topic::info4, true, "Muzzle Velocity", "Got it...    "},
    {Topic::info5, false, "Anzeige der Bewegungsenergie", "kapiert..."},
    {Topic::info5, true, "Bullet Energy at Muzzle", "Got it ..."},
    {Topic::info6, false, nullptr, "kapiert..."},
    {Topic::info6, true, "Bullet Diameter", "Got it ..."},
    {Topic::Info7, false, "Anzeige des DSB-MP und des IPSC-Faktors", "kapiert..."},
    {Topic::Info7, true, "DSB-MIP and IPSC Form Factor", "Got it ..."},
    {Topic::Info8, false, "Eingabe von Lade-Daten", "kapiert..."},
    {Topic::Info8, true, "Keeping a Reloadiong Log", "Got it..."},
    {Topic::Info9, false, "Ballistische Berechnungen mit 'Ballisto'", "&kapiert..."},
    {Topic::Info9, true, "Trajectory Calculations with Ballisto 2", "Got it..."},
    {Topic::Info10, false, "Ermittlung des ballistischen Koeffizienten", "kapiert..."},
    {Topic::Info10, true, "Estimate Ballistic Coefficient", "Got it..."},
    {Topic::Info11, false, "Löschen", "&Zurück"},
    {Topic::Info11, true, "Delete", "Got it..."},
    {Topic::Info12, false, "Speichern", "&Zurück"},
    {Topic::Info12, true, "Save", "Got it..."},
    {Topic::Info13, false, "Ballistik", "&Zurück"},
    {Topic::Info13, true, "Ballistic Calculations", "Got it..."},
    // German in both languages.
    {Topic::info14, false, "Die Liste eigener Munition", "&Kapiert..."},
    {Topic::info14, true, "Die Liste eigener Munition", "&Kapiert..."},
    {Topic::info15, false, "Die graphische Ausgabe mit Ballisto 2", "&kapiert..."},
    {Topic::info15, true, "Graphics with Ballisto 2", "Got it..."},
};

INSTANTIATE_TEST_SUITE_P(Pages, HelpPage, ::testing::ValuesIn(kPageCases),
                         [](const ::testing::TestParamInfo<PageCase>& i) {
                             // Joins page name and language, which keeps the names unique as long
                             // as a topic has one row per language.
                             return std::string(NameOf(i.param.topic)) + (i.param.english ? "_English" : "_German");
                         });

TEST_F(HelpTest, EnglishReplacesEveryTextButTheReloadingLogsHelp)
{
    open();
    for (const help::Page& page : help::Pages()) {
        // The text is copied out before the button is clicked, because the German window has to be
        // closed before openHelp can find the English one.
        const QString german = AllText(openHelp(page.topic, false));
        ShownHelp()->Command1->click();
        const QString english = AllText(openHelp(page.topic, true));
        ShownHelp()->Command1->click();
        QApplication::processEvents();
        // For the other pages the first line, the title, is cut off by section(..., 1). A
        // translated title such as \"Delete\" for \"Löschen\" would otherwise be enough to pass
        // with a German body left below it.
        if (page.topic == Topic::info14)
            EXPECT_EQ(english, german);
        else
            EXPECT_NE(english.section(QLatin1Char('\n'), 1), german.section(QLatin1Char('\n'), 1))
                << page.name;
    }
}

// The lines the windows give word for word.
struct LineCase {
    // The name becomes part of the test name, so it keeps to letters, digits and underscores.
    const char* name;
    Topic topic;
    bool english;
    const char* line;
};

std::ostream& operator<<(std::ostream& os, const LineCase& c) { return os << c.name; }

class HelpLine : public HelpTest, public ::testing::WithParamInterface<LineCase> {};

TEST_P(HelpLine, IsShownWordForWord)
{
    const LineCase& c = GetParam();
    open();
    help::InfoForm& h = openHelp(c.topic, c.english);
    // contains on a list compares entire entries. Blocks are split at their line breaks, so a line
    // has to match from its first to its last character, including the spaces that align the table
    // columns.
    QStringList lines;
    for (const QLabel* l : h.Blocks)
        lines << l->text().split(QLatin1Char('\n'));
    if (h.MipTable)
        lines << h.MipTable->text().split(QLatin1Char('\n'));
    EXPECT_TRUE(lines.contains(QString::fromUtf8(c.line))) << lines.join(QLatin1Char('|')).toStdString();
}

// A row is looked up only in the language it names. The table rows of Info7 alternate between the
// two, so the table is checked under both.
const LineCase kLines[] = {
    {"Info1_F1_German", Topic::Info1, false,
     "Die Taste F1 bringt weitere Informationen zu den jeweiligen Dialog-Elementen."},
    {"Info1_F1_English", Topic::Info1, true, "The key 'F1' pops up some more kontext-sensitive information."},
    {"Info2_Legend_English", Topic::Info2, true,
     "'Eb' is the thickness of the steel plate, 'E' the kinetic energy in Joule and 'k' the bullet diameter in cm."},
    {"Info10_HandOver_English", Topic::Info10, true,
     "If you klick 'Keep values and exit' the BC will be handed over to the program."},
    {"Info11_German", Topic::Info11, false,
     "Mit diesem Button werden die vorhandenen Einträge im Hauptfenster gelöscht."},
    {"Info11_English", Topic::Info11, true, "Klicking this button will erase the data in the main window"},
    {"Info12_German", Topic::Info12, false,
     "Mit dem Button \"speichern\" wechselt man in einen Programmteil, der das Abspeichern der eingegebenen "
     "Daten als Lade-Tabelle ermöglicht."},
    {"Info12_English", Topic::Info12, true,
     "Klicking this button leads to a part of the program where the data may be completed and added to a "
     "reloading log."},
    {"Info13_German", Topic::Info13, false,
     "Mit diesem Button wird in einen Programmteil gewechselt, in dem ballistische Berechnungen angestellt und "
     "die Ergebnisse in tabellarischer und graphischer Form ausgegeben werden können."},
    {"Info13_English", Topic::Info13, true,
     "Klicking this button opens a part of the program that calculates the trajectories of bullets and returns "
     "the results graphical and sceduled."},
    {"Info7_TableHeader", Topic::Info7, true, "Sportordnung  Nr.       Kaliber             MIP"},
    {"Info7_Pistol9mm", Topic::Info7, false, "Pistole       2.53         9 mm             250"},
    {"Info7_Pistol45", Topic::Info7, true, "              2.59-P    .45 ACP             275"},
    {"Info7_Revolver357", Topic::Info7, false, "Revolver      2.55      .357 magnum         350"},
    {"Info7_Revolver41_44", Topic::Info7, true, "              2.57/2.58 .41/.44 magnum      450"},
};

INSTANTIATE_TEST_SUITE_P(Lines, HelpLine, ::testing::ValuesIn(kLines),
                         [](const ::testing::TestParamInfo<LineCase>& i) { return std::string(i.param.name); });

TEST_F(HelpTest, TheReloadingLogsHelpNamesEveryColumnAndEditItem)
{
    open();
    // English is on, yet the German names are expected, since this page has no English version.
    const QString text = AllText(openHelp(Topic::info14, true));
    // The quotation marks belong to the searched text. They keep „Zurück“ from being found inside
    // „Zurück mit Datenübernahme“, where no closing mark follows the word.
    const char* named[] = {"Datum", "Bezeichnung", "Stückzahl", "Hülsenfabrikat", "Geschoss", "Setztiefe",
                           "Gramm", "Grain", "mm", "Zoll", "m/s", "Joule", "Pulversorte", "Pulvermenge",
                           "Zünder", "Crimp", "ballistischer Koeffizient", "MIP", "IPSC-Faktor", "Bemerkung",
                           "„Zeile entfernen“", "„Zeile kopieren“", "„Zeile einfügen“", "„Leerzeile einfügen“",
                           "„Tabelle kopieren“", "„Zurück“", "„Zurück mit Datenübernahme“"};
    for (const char* n : named)
        EXPECT_TRUE(text.contains(QString::fromUtf8(n))) << n;
}

// --- opening --------------------------------------------------------------------------

TEST_F(HelpTest, AModelessHelpOpenedTwiceExistsOnceAndComesToTheFront)
{
    Hauptfenster& w = open();
    help::Open(*forms_, Topic::Info3, false);
    help::InfoForm* first = ShownHelp();
    ASSERT_NE(first, nullptr);
    ASSERT_TRUE(WindowActive(first));
    help::Open(*forms_, Topic::Info2, false);
    // Two help windows are visible now, so this one is fetched by its type. It also takes the
    // front, which gives the return of the first something to prove.
    help::InfoForm* other = forms_->find<Info2>();
    ASSERT_NE(other, nullptr);
    ASSERT_TRUE(WindowActive(other));

    w.Text1->setFocus();
    QTest::keyClick(w.Text1, Qt::Key_F1);  // Info3 again
    // The same pointer means that the open window was reused and not replaced by a new one.
    EXPECT_EQ(forms_->find<Info3>(), first);
    EXPECT_TRUE(WindowActive(first));
    // Hidden windows are counted too, so a second copy that was created but never shown would be
    // noticed.
    int info3 = 0;
    for (help::InfoForm* h : HelpWindows(false))
        info3 += h->topic() == Topic::Info3;
    EXPECT_EQ(info3, 1);
    EXPECT_EQ(HelpWindows(true).size(), 2u);
}

// A help page open beside its opener cannot become modal: asked for
// modally, the open copy closes and the page comes up once, modal.
TEST_F(HelpTest, AModalHelpOpenedBesideItsModelessCopyReplacesIt)
{
    open();
    help::Open(*forms_, Topic::Info13, false);
    // Becomes null by itself when the window is destroyed, so the poll below can ask about the old
    // copy without touching a deleted object.
    QPointer<Info13> modeless = forms_->find<Info13>();
    ASSERT_TRUE(modeless);
    ASSERT_TRUE(WindowExposed(modeless));
    bool looked = false;
    // These start with the values that fail the checks. If the modal window never appears, the
    // test cannot pass by accident.
    std::size_t shownWhileModal = 0;
    bool modelessStillShown = true;
    QElapsedTimer since;
    since.start();
    auto poll = std::make_shared<std::function<void()>>();
    *poll = [&, poll] {
        auto* h = qobject_cast<help::InfoForm*>(QApplication::activeModalWidget());
        if (h && h->topic() == Topic::Info13) {
            looked = true;
            // Counted while the modal window is up, because after its button is clicked nothing
            // would be left to count.
            shownWhileModal = HelpWindows(true).size();
            // The copy counts as still shown only if it exists, is a different object from the
            // modal window and is visible. Had the same object become modal, there would be no
            // window beside it.
            modelessStillShown = modeless && modeless != h && modeless->isVisible();
            h->Command1->click();
            *poll = nullptr;
        } else if (since.elapsed() > kWindowWaitMs) {
            *poll = nullptr;
            GiveUpWaiting("the modal help Info13");
        } else {
            QTimer::singleShot(10, waits_.get(), *poll);
        }
    };
    // Open with true does not return until the help is closed, so the poll that closes it has to
    // be waiting beforehand.
    QTimer::singleShot(0, waits_.get(), *poll);
    help::Open(*forms_, Topic::Info13, true);
    EXPECT_TRUE(looked) << "the help did not come up modally";
    EXPECT_EQ(shownWhileModal, 1u) << "the modeless copy stayed beside the modal one";
    EXPECT_FALSE(modelessStillShown);
    QApplication::processEvents();
    EXPECT_TRUE(HelpWindows(true).empty());
}

TEST_F(HelpTest, AClosedHelpOpensAfreshInTheCurrentLanguage)
{
    open();
    help::InfoForm& german = openHelp(Topic::Info11, false);
    EXPECT_EQ(german.Title->text(), "Löschen");
    german.Command1->click();
    QApplication::processEvents();
    // The closed window is no longer known to forms_. The next Open therefore builds a new one,
    // which picks up the language set in the meantime. The reference german must not be used from
    // here on.
    EXPECT_EQ(forms_->find<Info11>(), nullptr);
    EXPECT_EQ(openHelp(Topic::Info11, true).Title->text(), "Delete");
}

TEST_F(HelpTest, AModalHelpBlocksItsOpenerUntilItsButton)
{
    Hauptfenster& w = open();
    bool looked = false;
    // Runs inside the event loop of the modal help, while Open below has not yet returned. A
    // single look after 50 ms is enough here, and if there is no window by then the wait is given
    // up.
    QTimer::singleShot(50, waits_.get(), [&] {
        Info13* h = forms_->find<Info13>();
        if (!h) {
            GiveUpWaiting("the modal help Info13");
            return;
        }
        looked = true;
        EXPECT_EQ(QApplication::activeModalWidget(), h);
        EXPECT_TRUE(h->isModal());
        EXPECT_FALSE(w.isActiveWindow());
        h->Command1->click();
    });
    help::Open(*forms_, Topic::Info13, true);
    // looked is set only from within Open's waiting. If it is still false, Open came back without
    // having waited for the button.
    EXPECT_TRUE(looked) << "Open returned before the help was closed";
    QApplication::processEvents();
    EXPECT_EQ(forms_->find<Info13>(), nullptr);
}

// --- the triggers ------------------------------------------------------------------------

struct TriggerCase {
    // One way to call for help from the main window. The window is a parameter of act because the
    // table is built before any window exists.
    const char* name;
    std::function<void(Hauptfenster&)> act;
    Topic topic;
    bool modal;
};

std::ostream& operator<<(std::ostream& os, const TriggerCase& c) { return os << c.name; }

// Takes a pointer to a member, not to a control. The control is looked up in whichever main window
// is passed at run time, which matters because the window is fetched anew after the language
// switch.
template <class T>
std::function<void(Hauptfenster&)> F1On(T* Hauptfenster::*control)
{
    return [control](Hauptfenster& w) {
        QWidget* c = w.*control;
        c->setFocus();
        QTest::keyClick(c, Qt::Key_F1);
    };
}

// The parameter pairs a trigger with the language, true for English.
class MainWindowHelp : public HelpTest,
                       public ::testing::WithParamInterface<std::tuple<TriggerCase, bool>> {};

TEST_P(MainWindowHelp, OpensTheRightWindowWithItsModality)
{
    const TriggerCase& c = std::get<0>(GetParam());
    const bool english = std::get<1>(GetParam());
    Hauptfenster* w = &open();
    if (english) {
        // The language is switched through the program's own menu here, not set in the state. The
        // main window is then asked for again, and the earlier pointer is no longer used.
        w->Sprache->trigger();
        w = &current();
        ASSERT_TRUE(WindowActive(w));
    }
    ASSERT_EQ(state_.IsEnglish, english);
    const Seen seen = Trigger(*waits_, [&] { c.act(*w); });
    ASSERT_TRUE(seen.shown) << c.name;
    EXPECT_EQ(seen.topic, c.topic) << seen;
    EXPECT_EQ(seen.modal, c.modal) << seen;
    // The expected texts come from the page table. Their exact wording is held by the HelpPage
    // tests, so here it is enough that the right page was opened in the right language.
    const help::Page& page = help::PageOf(c.topic);
    EXPECT_EQ(seen.title, QString::fromUtf8(english ? page.titleEnglish : page.titleGerman));
    EXPECT_EQ(seen.button, QString::fromUtf8(english ? page.buttonEnglish : page.buttonGerman));
    // Opening help must not bring up a message, for instance from a check of input that is still
    // empty.
    EXPECT_TRUE(messages_.shown.empty());
}

// F1 on a control leads to the page about the value or button it belongs to, so a field and its
// unit options share one topic. Command5 is the only row that opens its help modally.
const TriggerCase kMainTriggers[] = {
    {"F1_Text1", F1On(&Hauptfenster::Text1), Topic::Info3, false},
    {"F1_gramm", F1On(&Hauptfenster::gramm), Topic::Info3, false},
    {"F1_Option2", F1On(&Hauptfenster::Option2), Topic::Info3, false},
    {"F1_Text2", F1On(&Hauptfenster::Text2), Topic::info4, false},
    {"F1_Option1", F1On(&Hauptfenster::Option1), Topic::info4, false},
    {"F1_Option3", F1On(&Hauptfenster::Option3), Topic::info4, false},
    {"F1_Text3", F1On(&Hauptfenster::Text3), Topic::info5, false},
    {"F1_Option6", F1On(&Hauptfenster::Option6), Topic::info5, false},
    {"F1_Option7", F1On(&Hauptfenster::Option7), Topic::info5, false},
    {"F1_Text4", F1On(&Hauptfenster::Text4), Topic::Info2, false},
    {"F1_Text5", F1On(&Hauptfenster::Text5), Topic::info6, false},
    {"F1_Millimeter", F1On(&Hauptfenster::Millimeter), Topic::info6, false},
    {"F1_Zoll", F1On(&Hauptfenster::Zoll), Topic::info6, false},
    {"F1_Text6", F1On(&Hauptfenster::Text6), Topic::Info7, false},
    {"F1_Option4", F1On(&Hauptfenster::Option4), Topic::Info7, false},
    {"F1_Option5", F1On(&Hauptfenster::Option5), Topic::Info7, false},
    {"F1_Command1", F1On(&Hauptfenster::Command1), Topic::Info11, false},
    {"F1_Command4", F1On(&Hauptfenster::Command4), Topic::Info12, false},
    {"F1_Command5", F1On(&Hauptfenster::Command5), Topic::Info13, true},
    {"HelpButton", [](Hauptfenster& w) { w.Command3->click(); }, Topic::Info1, false},
    {"HelpMenuItem", [](Hauptfenster& w) { w.ErsteHilfe->trigger(); }, Topic::Info1, false},
};

// Combine crosses the 21 triggers with both languages, 42 tests in all, with names such as
// F1_Text1_German.
INSTANTIATE_TEST_SUITE_P(Triggers, MainWindowHelp,
                         ::testing::Combine(::testing::ValuesIn(kMainTriggers), ::testing::Bool()),
                         [](const ::testing::TestParamInfo<std::tuple<TriggerCase, bool>>& i) {
                             return std::string(std::get<0>(i.param).name) +
                                    (std::get<1>(i.param) ? "_English" : "_German");
                         });

class DialogHelp : public HelpTest, public ::testing::WithParamInterface<bool> {};

TEST_P(DialogHelp, ParametersHelpButtonAndMenuItemOpenInfo9Modally)
{
    open();
    // Language and bullet are set before the dialog is fetched, so that it comes up with both in
    // place.
    dialogs_test::SetLanguage(state_, GetParam());
    dialogs_test::SetMainBullet(state_);
    Ballistische_Parameter& p = forms_->get<Ballistische_Parameter>();
    dialogs_test::ShowActive(p);
    EXPECT_TRUE(p.Command4->isEnabled());
    EXPECT_TRUE(p.helpmenue->isEnabled());
    // Both triggers run on the same open dialog. The second one also shows that the help can be
    // opened again after it was closed.
    for (const auto& act : std::vector<std::function<void()>>{[&] { p.Command4->click(); },
                                                               [&] { p.helpmenue->trigger(); }}) {
        const Seen seen = Trigger(*waits_, act);
        EXPECT_TRUE(seen.shown);
        EXPECT_EQ(seen.topic, Topic::Info9) << seen;
        EXPECT_TRUE(seen.modal);
        EXPECT_EQ(seen.button, GetParam() ? "Got it..." : "&kapiert...");
        EXPECT_TRUE(p.isVisible()) << "the dialog stays open under its help";
    }
    EXPECT_TRUE(messages_.shown.empty());
}

TEST_P(DialogHelp, EstimateHelpButtonOpensInfo10Modally)
{
    open();
    dialogs_test::SetLanguage(state_, GetParam());
    dialogs_test::SetMainBullet(state_);
    BallKoeff& b = forms_->get<BallKoeff>();
    dialogs_test::ShowActive(b);
    // click() does nothing on a disabled button. Stopping here gives a clearer failure than a
    // Trigger that saw no window.
    ASSERT_TRUE(b.Command2->isEnabled());
    const Seen seen = Trigger(*waits_, [&] { b.Command2->click(); });
    EXPECT_TRUE(seen.shown);
    EXPECT_EQ(seen.topic, Topic::Info10) << seen;
    EXPECT_TRUE(seen.modal);
    EXPECT_EQ(seen.title, GetParam() ? "Estimate Ballistic Coefficient" : "Ermittlung des ballistischen Koeffizienten");
    EXPECT_TRUE(b.isVisible());
}

TEST_P(DialogHelp, LoadDataHelpButtonAndF1OpenInfo8BesideTheDialog)
{
    open();
    dialogs_test::SetLanguage(state_, GetParam());
    Ladedaten& d = forms_->get<Ladedaten>();
    dialogs_test::ShowActive(d);
    ASSERT_TRUE(d.Command3->isEnabled());
    // The button and F1 on two different kinds of control, a text field and a button, have to lead
    // to the same page.
    const std::vector<std::function<void()>> triggers = {
        [&] { d.Command3->click(); },
        [&] {
            d.Text7->setFocus();
            QTest::keyClick(d.Text7, Qt::Key_F1);
        },
        [&] {
            d.Command1->setFocus();
            QTest::keyClick(d.Command1, Qt::Key_F1);
        }};
    for (const auto& act : triggers) {
        const Seen seen = Trigger(*waits_, act);
        EXPECT_TRUE(seen.shown);
        EXPECT_EQ(seen.topic, Topic::Info8) << seen;
        // Unlike the help of the other dialogs tested here, this one leaves its opener usable.
        EXPECT_FALSE(seen.modal);
        EXPECT_TRUE(d.isVisible());
    }
    EXPECT_TRUE(messages_.shown.empty());
}

TEST_P(DialogHelp, ReloadingLogHelpMenuOpensInfo14ModallyInGerman)
{
    open();
    dialogs_test::SetLanguage(state_, GetParam());
    Munitionstabelle2& log = forms_->get<Munitionstabelle2>();
    dialogs_test::ShowActive(log);
    ASSERT_TRUE(log.help->isEnabled());
    const Seen seen = Trigger(*waits_, [&] { log.help->trigger(); });
    EXPECT_TRUE(seen.shown);
    EXPECT_EQ(seen.topic, Topic::info14) << seen;
    EXPECT_TRUE(seen.modal);
    // The German title is expected whatever the parameter says, because this page is not
    // translated.
    EXPECT_EQ(seen.title, QString::fromUtf8(help::PageOf(Topic::info14).titleGerman));
    EXPECT_TRUE(log.isVisible());
}

INSTANTIATE_TEST_SUITE_P(Languages, DialogHelp, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& i) { return i.param ? "English" : "German"; });

// --- the about windows -----------------------------------------------------------------------

class About : public HelpTest, public ::testing::WithParamInterface<bool> {};

TEST_P(About, TheMenuItemTitleAndCreditOpenItBesideTheMainWindow)
{
    Hauptfenster* w = &open();
    if (GetParam()) {
        w->Sprache->trigger();
        w = &current();
        ASSERT_TRUE(WindowActive(w));
    }
    // The actions refer to the variable w, which by now points to the main window in the wanted
    // language.
    const std::vector<std::pair<const char*, std::function<void()>>> triggers = {
        {"menu", [&] { w->Autoren->trigger(); }},
        {"title", [&] { QTest::mouseClick(w->Label6, Qt::LeftButton); }},
        {"credit", [&] { QTest::mouseClick(w->Label7, Qt::LeftButton); }},
    };
    for (const auto& [name, act] : triggers) {
        // No polling is needed: the about window is modeless, so the action returns at once and
        // the window can be examined directly.
        act();
        info* a = forms_->find<info>();
        ASSERT_NE(a, nullptr) << name;
        EXPECT_TRUE(a->isVisible()) << name;
        EXPECT_FALSE(a->isModal()) << name;
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << name;
        a->Command1->click();
        QApplication::processEvents();
        // The window has to be gone before the next round. If it stayed, a dead trigger would pass
        // by finding the window of the one before it.
        EXPECT_EQ(forms_->find<info>(), nullptr) << name;
    }
}

TEST_P(About, ShowsNameVersionCreditLicenceAndReadme)
{
    const bool english = GetParam();
    Hauptfenster& w = open();
    dialogs_test::SetLanguage(state_, english);
    help::OpenAbout(*forms_);
    info& a = *forms_->find<info>();
    EXPECT_EQ(a.Label1->text(), "Ballisto II");
    // Measured against a label of the main window, not a fixed size, so the check holds for any
    // base font: with 8 points there, at least 16 are needed here.
    EXPECT_GE(a.Label1->font().pointSizeF(), 2 * w.Label1->font().pointSizeF()) << "in large letters";
    EXPECT_EQ(a.Label2->text(), QString::fromUtf8(app::Captions(english).credit));
    EXPECT_EQ(a.Label3->text(), QStringLiteral("Version " BALLISTO_PROJECT_VERSION));
    ASSERT_TRUE(a.Image1->pixmap().isNull() == false) << "the cartridge picture";
    EXPECT_EQ(a.Command1->text(), "OK");
    EXPECT_EQ(a.Command2->text(), english ? "About the Author" : "über den Autor");
    const help::ReadmePlace readme = help::FindReadme();
    ASSERT_FALSE(readme.folder.isEmpty()) << "the README of this build is found";
    EXPECT_TRUE(QFileInfo(QDir(readme.folder).filePath("README.md")).isFile());
    // The path is compared in the platform's own notation, since that is how the window prints it.
    EXPECT_TRUE(a.Label4->text().contains(QDir::toNativeSeparators(readme.folder)));
    // The licence comes first, in the window's language, with the file that holds its text.
    const QString licence = help::LicenceFile(readme);
    ASSERT_FALSE(licence.isEmpty()) << "the LICENSE beside the README";
    QFile text(licence);
    ASSERT_TRUE(text.open(QIODevice::ReadOnly));
    // Confirms by its first line that the file named in the window really holds the licence text
    // and is not just a file of that name.
    EXPECT_TRUE(text.readLine().contains("GNU GENERAL PUBLIC LICENSE"));
    const QStringList lines = a.Label4->text().split(QLatin1Char('\n'));
    // value(0) gives an empty string if there is no line at all, so a blank label fails the
    // comparison instead of stopping the program.
    EXPECT_EQ(lines.value(0),
              english ? "Licence: GNU General Public License, version 3 or (at your option) any later version "
                        "(GPL-3.0-or-later). The licence text: " + QDir::toNativeSeparators(licence)
                      : QStringLiteral("Lizenz: GNU General Public License, Version 3 oder (nach Ihrer Wahl) jede "
                                       "spätere Version (GPL-3.0-or-later). Der Lizenztext: ") +
                            QDir::toNativeSeparators(licence));
    // The wording for a missing licence file must not appear when the file was found.
    EXPECT_FALSE(a.Label4->text().contains(english ? "without a licence" : "keine Lizenzdatei"));
    EXPECT_FALSE(a.windowFlags() & Qt::WindowSystemMenuHint);
}

TEST_P(About, ItsSecondButtonAndPictureOpenTheAuthorWindowOnce)
{
    const bool english = GetParam();
    open();
    dialogs_test::SetLanguage(state_, english);
    help::OpenAbout(*forms_);
    info& a = *forms_->find<info>();
    a.Command2->click();
    Urheber2* u = forms_->find<Urheber2>();
    ASSERT_NE(u, nullptr);
    EXPECT_TRUE(u->isVisible());
    EXPECT_FALSE(u->isModal());
    EXPECT_EQ(u->Label1->text(), english ? "About the Author" : "Über den Autor");
    EXPECT_TRUE(u->Label2->text().contains(help::ProgramVersion()));
    EXPECT_TRUE(a.isVisible()) << "the about window stays";
    // The author window is already open, so the picture must lead to the same one. The pointer
    // shows that it was reused, the count below that no other exists.
    QTest::mouseClick(a.Image1, Qt::LeftButton);
    EXPECT_EQ(forms_->find<Urheber2>(), u);
    int authors = 0;
    for (QWidget* t : QApplication::topLevelWidgets())
        authors += qobject_cast<Urheber2*>(t) != nullptr;
    EXPECT_EQ(authors, 1);

    // Both close only with their buttons.
    ASSERT_TRUE(WindowExposed(u));
    // close() returns false when a window refuses the request.
    EXPECT_FALSE(u->close());
    EXPECT_FALSE(a.close());
    QTest::keyClick(u, Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_TRUE(u->isVisible());
    EXPECT_TRUE(a.isVisible());
    // The author window is closed first, then the about window. Neither pointer is used after its
    // click.
    u->Command1->click();
    a.Command1->click();
    QApplication::processEvents();
    EXPECT_EQ(forms_->find<Urheber2>(), nullptr);
    EXPECT_EQ(forms_->find<info>(), nullptr);
}

TEST_P(About, ThePictureAloneOpensTheAuthorWindow)
{
    const bool english = GetParam();
    open();
    dialogs_test::SetLanguage(state_, english);
    help::OpenAbout(*forms_);
    info& a = *forms_->find<info>();
    // Makes sure that the click below has to create the window. In the test before this one the
    // button had already opened it, so a picture that does nothing would go unnoticed there.
    ASSERT_EQ(forms_->find<Urheber2>(), nullptr);
    QTest::mouseClick(a.Image1, Qt::LeftButton);
    Urheber2* u = forms_->find<Urheber2>();
    ASSERT_NE(u, nullptr) << "a click on the picture opened nothing";
    EXPECT_TRUE(u->isVisible());
    EXPECT_FALSE(u->isModal());
    EXPECT_EQ(u->Label1->text(), english ? "About the Author" : "Über den Autor");
    EXPECT_TRUE(a.isVisible());
    u->Command1->click();
    a.Command1->click();
}

// Where this build's README lies, in a line of its own and in the language
// of the window; this build is run beside its source.
TEST_P(About, TheReadmeLineNamesItsFolder)
{
    const bool english = GetParam();
    open();
    dialogs_test::SetLanguage(state_, english);
    help::OpenAbout(*forms_);
    info& a = *forms_->find<info>();
    const help::ReadmePlace readme = help::FindReadme();
    // The expected line mentions the source code, which fits only a README lying beside it, so
    // this is settled before the line is built.
    ASSERT_TRUE(readme.withSource);
    const QString line = (english ? QStringLiteral("Source code and README.md: ")
                                  : QStringLiteral("Quelltext und README.md: ")) +
                         QDir::toNativeSeparators(readme.folder);
    // The text is split so that the whole line has to match. A folder name that merely appears
    // within another sentence does not count.
    EXPECT_TRUE(a.Label4->text().split(QLatin1Char('\n')).contains(line)) << a.Label4->text().toStdString();
    a.Command1->click();
}

INSTANTIATE_TEST_SUITE_P(Languages, About, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& i) { return i.param ? "English" : "German"; });

} // namespace
