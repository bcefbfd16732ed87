// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's menus, buttons, access keys and F1 keys, the input checks
// before the ballistics windows, and the activation step.
#include <QApplication>
#include <QButtonGroup>
#include <QMenuBar>
#include <QMessageBox>
#include <QTimer>

#include "app/language.h"
#include "main_window_fixture.h"
#include "ui/window.h"

namespace {

using MainWindowMenus = MainWindowTest;

// A window of the program that closes itself once it is shown modally.
class ModalProbe : public ui::Window {
public:
    // The probe does not end its own modal loop: the test that shows it modally queues a zero
    // timer that finds and closes it, and the test that shows it modeless calls close() itself.
    explicit ModalProbe(ui::Forms& f) : ui::Window(f) { setOuterSizeTwips(3000, 2000); }
};

// Records which window the main window asked for.
struct OpenLog {
    // Kept in call order and never trimmed, so a test can compare the size before and after an
    // action and notice a second opening as well as a wrong one.
    std::vector<std::string> opened;
    // The callbacks capture this log by pointer, so the log has to stay where it is for as long as
    // the window may call them.
    Hauptfenster::Openers openers()
    {
        Hauptfenster::Openers o;
        o.parameters = [this] { opened.push_back("Ballistische_Parameter"); };
        o.estimate = [this] { opened.push_back("BallKoeff"); };
        o.help = [this](Hauptfenster::Help h, bool modal) {
            // Indexed by the integer value of Hauptfenster::Help, so the order here must follow
            // that enum. With ten entries, a value of 10 or more would read past the end.
            static const char* names[] = {"Info1", "Info2", "Info3", "info4", "info5",
                                          "info6", "Info7", "Info11", "Info12", "Info13"};
            // Appending " modal" to the name lets one string comparison check both which page was
            // asked for and how it was to be shown.
            opened.push_back(std::string(names[static_cast<int>(h)]) + (modal ? " modal" : ""));
        };
        o.about = [this] { opened.push_back("info"); };
        o.reloadLog = [this](bool modal) { opened.push_back(modal ? "Munitionstabelle2 modal" : "Munitionstabelle2"); };
        o.loadData = [this] { opened.push_back("Ladedaten"); };
        o.caseData = [this] { opened.push_back("cartridge"); };
        o.caseDrawing = [this] { opened.push_back("Schaufenster"); };
        return o;
    }
    // An empty log yields an empty string, because back() on an empty vector is undefined. It
    // matches none of the recorded names, so a trigger that did nothing appears as an ordinary
    // mismatch.
    std::string last() const { return opened.empty() ? std::string() : opened.back(); }
};

// Takes one window through three sets of openers: those it starts with, an empty set, and the
// recording ones. The last step shows that disabled triggers come back and that the empty set is
// not final.
TEST_F(MainWindowMenus, EveryWindowIsWiredAndAMissingOpenerDisablesItsTrigger)
{
    Hauptfenster& w = open();
    // The program wires every window from the start.
    for (QAction* a : {w.Tabelle1, w.Tabelle2, w.speichern, w.zur_Ballistik, w.koeffizient,
                       w.visicalc, w.edithuels, w.ErsteHilfe, w.Autoren, w.leermachen, w.schluss,
                       w.Sprache})
        EXPECT_TRUE(a->isEnabled()) << a->text().toStdString();
    for (QPushButton* b : {w.Command1, w.Command2, w.Command3, w.Command4, w.Command5})
        EXPECT_TRUE(b->isEnabled()) << b->text().toStdString();

    // Without openers the triggers of the other windows are disabled and
    // the picture, labels and F1 do nothing.
    w.setOpeners({});
    for (QAction* a : {w.Tabelle1, w.Tabelle2, w.speichern, w.zur_Ballistik, w.koeffizient,
                       w.edithuels, w.ErsteHilfe, w.Autoren})
        EXPECT_FALSE(a->isEnabled()) << a->text().toStdString();
    for (QPushButton* b : {w.Command3, w.Command4, w.Command5})
        EXPECT_FALSE(b->isEnabled()) << b->text().toStdString();
    // These act on the main window or the program itself (clear, end, switch language), so they
    // need no opener and must stay usable without one.
    for (QAction* a : {w.leermachen, w.schluss, w.Sprache})
        EXPECT_TRUE(a->isEnabled()) << a->text().toStdString();
    // With openers set, these lead to the reload table, the about window and a help page. With an
    // empty set the handlers have to notice that there is nothing to call.
    QTest::mouseClick(w.Image2, Qt::LeftButton);
    QTest::mouseClick(w.Label6, Qt::LeftButton);
    QTest::keyClick(w.Text1, Qt::Key_F1);
    EXPECT_TRUE(messages_.shown.empty());
    EXPECT_EQ(w.Text1->text(), "");

    OpenLog log;
    w.setOpeners(log.openers());
    for (QAction* a : {w.Tabelle1, w.Tabelle2, w.speichern, w.zur_Ballistik, w.koeffizient,
                       w.visicalc, w.edithuels, w.ErsteHilfe, w.Autoren})
        EXPECT_TRUE(a->isEnabled()) << a->text().toStdString();
    for (QPushButton* b : {w.Command3, w.Command4, w.Command5})
        EXPECT_TRUE(b->isEnabled()) << b->text().toStdString();
    // Setting openers may enable triggers but must not run them.
    EXPECT_TRUE(log.opened.empty());
}

TEST_F(MainWindowMenus, EveryItemOpensItsWindow)
{
    Hauptfenster& w = open();
    OpenLog log;
    w.setOpeners(log.openers());
    // The ballistics triggers refuse to open anything unless mass, velocity and diameter are
    // present. The coefficient set next keeps visicalc from adding its own complaint, so the
    // message list can be expected to stay empty.
    typeWorkedExample(w);
    state_.BallisticCoefficient = 0.3;
    const std::vector<std::pair<std::function<void()>, std::string>> cases = {
        {[&] { w.Tabelle1->trigger(); }, "Schaufenster"},
        {[&] { w.Tabelle2->trigger(); }, "Munitionstabelle2"},
        {[&] { w.speichern->trigger(); }, "Ladedaten"},
        {[&] { w.Command4->click(); }, "Ladedaten"},
        {[&] { w.zur_Ballistik->trigger(); }, "Ballistische_Parameter"},
        {[&] { w.Command5->click(); }, "Ballistische_Parameter"},
        {[&] { w.koeffizient->trigger(); }, "BallKoeff"},
        {[&] { w.visicalc->trigger(); }, "Ballistische_Parameter"},
        {[&] { w.edithuels->trigger(); }, "cartridge"},
        {[&] { w.ErsteHilfe->trigger(); }, "Info1"},
        {[&] { w.Command3->click(); }, "Info1"},
        {[&] { w.Autoren->trigger(); }, "info"},
        {[&] { QTest::mouseClick(w.Label6, Qt::LeftButton); }, "info"},
        {[&] { QTest::mouseClick(w.Label7, Qt::LeftButton); }, "info"},
        {[&] { QTest::mouseClick(w.Image2, Qt::LeftButton); }, "Munitionstabelle2 modal"},
    };
    for (const auto& [act, window] : cases) {
        // Checking the count as well as the last name matters because neighbouring cases share a
        // target: if Command4 did nothing, last() would still say "Ladedaten" from the speichern
        // case before it.
        const std::size_t before = log.opened.size();
        act();
        ASSERT_EQ(log.opened.size(), before + 1) << window;
        EXPECT_EQ(log.last(), window);
    }
    EXPECT_TRUE(messages_.shown.empty());
}

// The counterpart to the MissingInputs cases: this button opens its window with nothing typed, so
// the input check must not be extended to it.
TEST_F(MainWindowMenus, SavingCurrentDataNeedsNoInputs)
{
    Hauptfenster& w = open();
    OpenLog log;
    w.setOpeners(log.openers());
    w.Command4->click();
    EXPECT_EQ(log.last(), "Ladedaten");
    EXPECT_TRUE(messages_.shown.empty());
}

TEST_F(MainWindowMenus, F1OpensTheHelpOfTheControl)
{
    Hauptfenster& w = open();
    OpenLog log;
    w.setOpeners(log.openers());
    // A text box and the unit options beside it share a page, as Text1, gramm and Option2 do with
    // "Info3". Command5 is the one entry here whose help is expected to be modal.
    const std::vector<std::pair<QWidget*, std::string>> cases = {
        {w.Text1, "Info3"}, {w.gramm, "Info3"}, {w.Option2, "Info3"},
        {w.Text2, "info4"}, {w.Option1, "info4"}, {w.Option3, "info4"},
        {w.Text3, "info5"}, {w.Option6, "info5"}, {w.Option7, "info5"},
        {w.Text4, "Info2"},
        {w.Text5, "info6"}, {w.Millimeter, "info6"}, {w.Zoll, "info6"},
        {w.Text6, "Info7"}, {w.Option4, "Info7"}, {w.Option5, "Info7"},
        {w.Command1, "Info11"}, {w.Command4, "Info12"}, {w.Command5, "Info13 modal"},
    };
    for (const auto& [control, help] : cases) {
        control->setFocus();
        QTest::keyClick(control, Qt::Key_F1);
        EXPECT_EQ(log.last(), help) << help;
    }
    // One opening per key press in total; comparing last() alone would miss a page that was opened
    // twice.
    EXPECT_EQ(log.opened.size(), cases.size());
}

// The strings are typed as keystrokes, so an empty one leaves its field untouched.
struct MissingCase {
    const char* name;
    const char* mass;
    const char* velocity;
    const char* diameter;
};

// The case's name in the test output, not its bytes.
void PrintTo(const MissingCase& c, std::ostream* os) { *os << c.name; }

class MissingInputs : public MainWindowTest, public ::testing::WithParamInterface<MissingCase> {};

TEST_P(MissingInputs, BallisticsComplainsAndOpensNothing)
{
    // The language flags go into the state before open(), because a window that starts without
    // them or a settings file comes up in German. Both languages run within one case, each on a
    // window of its own.
    for (bool english : {false, true}) {
        state_.IsEnglish = english;
        state_.IsEnglishSet = true;
        Hauptfenster& w = open();
        OpenLog log;
        w.setOpeners(log.openers());
        type(w.Text1, GetParam().mass);
        type(w.Text2, GetParam().velocity);
        type(w.Text5, GetParam().diameter);
        // The list outlives the window, so messages from the German pass would otherwise be
        // counted in the English one. The three triggers below must then give exactly three.
        messages_.clear();
        w.Command5->click();
        w.zur_Ballistik->trigger();
        w.visicalc->trigger();
        ASSERT_EQ(messages_.shown.size(), 3u);
        const app::MessageText expected = app::MissingInputs(english);
        for (const auto& m : messages_.shown) {
            EXPECT_EQ(m.text, QString::fromUtf8(expected.text));
            EXPECT_EQ(m.title, QString::fromUtf8(expected.title));
            EXPECT_EQ(m.icon, ui::Icon::Stop);
            EXPECT_EQ(m.buttons, ui::Buttons::Ok);
        }
        EXPECT_TRUE(log.opened.empty());
        // Typed values live on in state_ and can be shown again by a later window, as the language
        // switch does. Clearing them before the close lets the second pass start from empty
        // fields.
        w.Command1->click();
        w.close();
    }
}

// The last argument turns the case names into test name suffixes, so each must be unique and made
// of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(MainWindow, MissingInputs, ::testing::Values(
    MissingCase{"NoMass", "", "360", "9"},
    MissingCase{"NoVelocity", "8", "", "9"},
    MissingCase{"NoDiameter", "8", "360", ""},
    MissingCase{"Nothing", "", "", ""}),
    [](const auto& info) { return std::string(info.param.name); });

// The parameterised test takes its expected text from app::MissingInputs itself and so cannot
// notice a changed wording. The literals here pin it down. EXPECT_STREQ compares bytes, so the
// umlaut has to be encoded the same way on both sides.
TEST_F(MainWindowMenus, MissingInputsWordedInBothLanguages)
{
    EXPECT_STREQ(app::MissingInputs(false).text, "V0, Gewicht und Cal. m\u00fcssen angegeben werden");
    EXPECT_STREQ(app::MissingInputs(false).title, "Mecker !");
    EXPECT_STREQ(app::MissingInputs(true).text, "Muzzle-velocity, weight of bullet and diameter missing !");
    EXPECT_STREQ(app::MissingInputs(true).title, "Nag !");
}

// Unlike a missing mass, velocity or diameter, a missing coefficient does not block the window:
// one message is shown and the parameters open all the same.
TEST_F(MainWindowMenus, SightHeightWithoutCoefficientComplainsThenOpensTheParameters)
{
    for (bool english : {false, true}) {
        state_.IsEnglish = english;
        state_.IsEnglishSet = true;
        messages_.clear();
        Hauptfenster& w = open();
        OpenLog log;
        w.setOpeners(log.openers());
        typeWorkedExample(w);
        // Zero stands for "no coefficient". It is set after typing, so nothing done while filling
        // the fields can replace it.
        state_.BallisticCoefficient = 0;
        w.visicalc->trigger();
        ASSERT_EQ(messages_.shown.size(), 1u);
        EXPECT_EQ(messages_.shown[0].text, english ? " ballistic coefficient missing." : "Der ball. Koeffizient fehlt.");
        EXPECT_EQ(messages_.shown[0].title, english ? "Nag !" : "Mecker !");
        EXPECT_EQ(messages_.shown[0].icon, ui::Icon::Stop);
        EXPECT_EQ(log.opened, std::vector<std::string>{"Ballistische_Parameter"});

        // With 0.25 the second trigger adds an opening but no message: the message count stays at
        // 1 while the openings go from 1 to 2.
        state_.BallisticCoefficient = 0.25;
        w.visicalc->trigger();
        EXPECT_EQ(messages_.shown.size(), 1u);
        EXPECT_EQ(log.opened.size(), 2u);
        w.Command1->click();
        w.close();
    }
}

TEST_F(MainWindowMenus, AltBOpensTheEditMenuWhoseBReachesBallistics)
{
    Hauptfenster& w = open();
    OpenLog log;
    w.setOpeners(log.openers());
    typeWorkedExample(w);
    w.Text1->setFocus();
    altKey(&w, Qt::Key_B);
    ASSERT_EQ(QApplication::activePopupWidget(), w.bearbeiten);
    EXPECT_TRUE(log.opened.empty()) << "the button does not fire as well";
    // Sent to the popup without Alt, since an open menu takes plain letters. The item then opens
    // the window and the menu closes.
    QTest::keyClick(w.bearbeiten, Qt::Key_B);
    EXPECT_EQ(log.opened, std::vector<std::string>{"Ballistische_Parameter"});
    EXPECT_FALSE(w.bearbeiten->isVisible());
}

TEST_F(MainWindowMenus, MenuAccessKeysPassOverDisabledItems)
{
    Hauptfenster& w = open();
    // An empty set of openers disables Tabelle2, which leaves leermachen as the sole enabled item
    // on L. One key press therefore runs it at once, emptying the mass and resetting the energy to
    // 0.
    w.setOpeners(Hauptfenster::Openers{});
    typeWorkedExample(w);
    // "&Lade-Daten ansehen" (disabled) and "Anzeige &leeren" share the L.
    altKey(&w, Qt::Key_D);
    ASSERT_EQ(QApplication::activePopupWidget(), w.muni1);
    QTest::keyClick(w.muni1, Qt::Key_L);
    EXPECT_EQ(w.Text1->text(), "");
    EXPECT_EQ(state_.MuzzleEnergyJ, 0);
    EXPECT_FALSE(w.muni1->isVisible());

    // With both enabled the letter moves between them, as Windows menus do.
    OpenLog log;
    w.setOpeners(log.openers());
    // Now two enabled items answer to L, so a press moves the highlight and runs nothing: first
    // Tabelle2, then leermachen. Return runs the highlighted one, and the empty log shows that
    // Tabelle2 was passed over.
    altKey(&w, Qt::Key_D);
    QTest::keyClick(w.muni1, Qt::Key_L);
    EXPECT_EQ(w.muni1->activeAction(), w.Tabelle2);
    QTest::keyClick(w.muni1, Qt::Key_L);
    EXPECT_EQ(w.muni1->activeAction(), w.leermachen);
    QTest::keyClick(w.muni1, Qt::Key_Return);
    EXPECT_TRUE(log.opened.empty());
    EXPECT_FALSE(w.muni1->isVisible());

    altKey(&w, Qt::Key_D);
    QTest::keyClick(w.muni1, Qt::Key_E);
    EXPECT_EQ(ended_, 1);
}

TEST_F(MainWindowMenus, LanguageThroughTheKeyboard)
{
    Hauptfenster& w = open();
    altKey(&w, Qt::Key_Udiaeresis);
    ASSERT_EQ(QApplication::activePopupWidget(), w.uebermenue);
    QTest::keyClick(w.uebermenue, Qt::Key_S);
    EXPECT_TRUE(state_.IsEnglish);
    // The switch replaced the window, so w must not be used from here on. The wait for activation
    // comes first because access keys go through the active window's shortcut map.
    Hauptfenster& e = current();
    ASSERT_TRUE(WindowActive(&e));
    altKey(&e, Qt::Key_A);  // "&About" wins over "Gr&ams"
    ASSERT_EQ(QApplication::activePopupWidget(), e.uebermenue);
    QTest::keyClick(e.uebermenue, Qt::Key_S);
    EXPECT_FALSE(state_.IsEnglish);
}

// Every access key of a button or option in German, one at a time.
struct KeyCase {
    const char* name;
    Qt::Key key;
    // A pointer to member, because the parameters are built before any window exists; the test
    // applies it to its own window with w.*option.
    QRadioButton* Hauptfenster::*option;
};

// The case's name in the test output, not its bytes.
void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.name; }

class OptionAccessKey : public MainWindowTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(OptionAccessKey, ChoosesTheOption)
{
    Hauptfenster& w = open();
    type(w.Text1, "8");
    QRadioButton* target = w.*(GetParam().option);
    // Start from the other option of the pair.
    ASSERT_NE(target->group(), nullptr);
    // Some options are checked from the start, gramm for example, and would pass without the key
    // doing anything. Clicking the partner first unchecks the target, which the assertion below
    // confirms.
    for (QAbstractButton* other : target->group()->buttons()) {
        if (other != target)
            other->click();
    }
    ASSERT_FALSE(target->isChecked());
    altKey(&w, GetParam().key);
    EXPECT_TRUE(target->isChecked());
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
}

// Five pairs of alternatives, both halves of each listed, so every option is reached once from the
// state in which its partner is chosen.
INSTANTIATE_TEST_SUITE_P(MainWindow, OptionAccessKey, ::testing::Values(
    KeyCase{"Gramm", Qt::Key_A, &Hauptfenster::gramm},
    KeyCase{"Grain", Qt::Key_N, &Hauptfenster::Option2},
    KeyCase{"MetresPerSecond", Qt::Key_M, &Hauptfenster::Option1},
    KeyCase{"FeetPerSecond", Qt::Key_F, &Hauptfenster::Option3},
    KeyCase{"Millimeter", Qt::Key_I, &Hauptfenster::Millimeter},
    KeyCase{"Zoll", Qt::Key_Z, &Hauptfenster::Zoll},
    KeyCase{"Joule", Qt::Key_J, &Hauptfenster::Option6},
    KeyCase{"FootPounds", Qt::Key_T, &Hauptfenster::Option7},
    KeyCase{"Mip", Qt::Key_P, &Hauptfenster::Option4},
    KeyCase{"Ipsc", Qt::Key_C, &Hauptfenster::Option5}),
    [](const auto& info) { return std::string(info.param.name); });

// The order matters: S and H leave the inputs alone, L empties them, and E ends the program and so
// has to come last.
TEST_F(MainWindowMenus, ButtonAccessKeys)
{
    Hauptfenster& w = open();
    OpenLog log;
    w.setOpeners(log.openers());
    typeWorkedExample(w);
    altKey(&w, Qt::Key_S);
    EXPECT_EQ(log.last(), "Ladedaten");
    altKey(&w, Qt::Key_H);
    EXPECT_EQ(log.last(), "Info1");
    altKey(&w, Qt::Key_L);
    EXPECT_EQ(w.Text1->text(), "");
    altKey(&w, Qt::Key_E);
    EXPECT_EQ(ended_, 1);
}

TEST_F(MainWindowMenus, EnglishMenuKeysWinOverTheOptionsTheyShareALetterWith)
{
    state_.IsEnglish = true;
    state_.IsEnglishSet = true;
    Hauptfenster& w = open();
    altKey(&w, Qt::Key_F);
    EXPECT_EQ(QApplication::activePopupWidget(), w.muni1);
    EXPECT_FALSE(w.Option3->isChecked());
    // Closes the popup first; otherwise the menu would still be holding the keyboard when Alt+X is
    // sent.
    QTest::keyClick(w.muni1, Qt::Key_Escape);
    altKey(&w, Qt::Key_X);
    EXPECT_EQ(ended_, 1);
}

// --- the activation step -----------------------------------------------------------

// The QApplication-level switch of the active window is the path every real
// activation takes (the platform only decides which window it is).
void Activate(QWidget* w)
{
    // Newer Qt releases mark setActiveWindow as deprecated. The push and pop confine the silenced
    // warning to this one call.
    QT_WARNING_PUSH
    QT_WARNING_DISABLE_DEPRECATED
    QApplication::setActiveWindow(w);
    QT_WARNING_POP
}

TEST_F(MainWindowMenus, ClosingAModalWindowRunsTheActivationStep)
{
    Hauptfenster& w = open();
    typeWorkedExample(w);
    Hauptfenster::Openers o;
    bool ranModal = false;
    o.parameters = [&] {
        // What a dialog might do: change a unit behind the main window's back.
        state_.MassUnit = "grains";
        state_.FactorMode = "IPSC";
        // Queued before showModal, which does not return until the probe is closed. The timer
        // fires inside that nested event loop; started afterwards, it would come too late and the
        // test would hang.
        QTimer::singleShot(0, &w, [this] {
            if (ModalProbe* p = forms_->find<ModalProbe>())
                p->close();
            else
                GiveUpWaiting("the modal probe window");
        });
        forms_->showModal<ModalProbe>();
        ranModal = true;
    };
    w.setOpeners(o);
    w.Command5->click();
    ASSERT_TRUE(ranModal);
    // Gives the event loop time to deliver the activation that follows the close.
    QTest::qWait(50);
    EXPECT_TRUE(w.isActiveWindow());
    EXPECT_TRUE(w.Option2->isChecked());
    // The state keeps grams and the step converts them: 8 g * 15.432 = 123.456 grains. The factor
    // is 8 * 360 / 10 = 288, divided by 1.976 for IPSC, which gives 145.748987854251.
    EXPECT_EQ(w.Text1->text(), "123.456");
    EXPECT_TRUE(w.Option5->isChecked());
    EXPECT_EQ(w.Text6->text(), " 145.748987854251");
}

// A modal window that closes before the platform activates it (on X11 the
// activation arrives later than a quick close) leaves the main window active
// all along; its return must still run the step.
TEST_F(MainWindowMenus, ModalWindowThatWasNeverActivatedStillRunsTheStep)
{
    Hauptfenster& w = open();
    typeWorkedExample(w);
    Hauptfenster::Openers o;
    int opened = 0;
    // No window is shown at all, so no activation event can occur. The new unit can appear only if
    // the step also runs when the opener returns.
    o.parameters = [&] {
        ++opened;
        state_.MassUnit = "grains";
        state_.FactorMode = "IPSC";
    };
    o.estimate = [&] {
        ++opened;
        state_.MassUnit = "gramm";
    };
    w.setOpeners(o);
    w.Command5->click();
    ASSERT_EQ(opened, 1);
    EXPECT_TRUE(w.Option2->isChecked());
    EXPECT_EQ(w.Text1->text(), "123.456");
    EXPECT_TRUE(w.Option5->isChecked());
    EXPECT_EQ(w.Text6->text(), " 145.748987854251");

    w.koeffizient->trigger();
    ASSERT_EQ(opened, 2);
    EXPECT_TRUE(w.gramm->isChecked());
    // Typed as "8" but shown as "8.": the trailing point shows that the step rewrote the field
    // from the state and did not merely leave the old text.
    EXPECT_EQ(w.Text1->text(), "8.");
}

TEST_F(MainWindowMenus, ReturningFromAnotherWindowOfTheProgramRunsTheStep)
{
    Hauptfenster& w = open();
    type(w.Text1, "8");
    ModalProbe& other = forms_->showModeless<ModalProbe>();
    Activate(&other);
    state_.MassUnit = "grains";
    Activate(&w);
    EXPECT_TRUE(w.Option2->isChecked());
    EXPECT_EQ(w.Text1->text(), "123.456");
    other.close();
}

TEST_F(MainWindowMenus, ReturningFromAnotherApplicationOrAMessageDoesNot)
{
    Hauptfenster& w = open();
    type(w.Text1, "8");
    // Serves as a marker: if either return below ran the step, Option2 would become checked and
    // the mass would read 123.456.
    state_.MassUnit = "grains";
    Activate(nullptr);  // the user went to another program
    Activate(&w);
    EXPECT_TRUE(w.gramm->isChecked());
    EXPECT_EQ(w.Text1->text(), "8");

    // A plain QMessageBox belongs to the program but is not one of its ui::Window forms, so coming
    // back from it must not count as a return.
    QMessageBox box(QMessageBox::NoIcon, "t", "a message", QMessageBox::Ok, &w);
    box.show();
    Activate(&box);
    Activate(&w);
    box.close();
    EXPECT_TRUE(w.gramm->isChecked());
    EXPECT_EQ(w.Text1->text(), "8");

    // Proves that the marker was still pending, so the unchanged fields above mean that the step
    // did not run and not that it had nothing to do.
    w.runActivationStep();  // the step itself, as an activation runs it
    EXPECT_TRUE(w.Option2->isChecked());
    EXPECT_EQ(w.Text1->text(), "123.456");
}

TEST_F(MainWindowMenus, ActivationOnAnEmptyWindowTidiesUpAndGoesToTheMass)
{
    Hauptfenster& w = open();
    // A diameter without mass or velocity counts as an empty window: the step drops the 9 and
    // moves the focus from Text5 to Text1.
    type(w.Text5, "9");
    w.Text5->setFocus();
    w.runActivationStep();
    EXPECT_EQ(w.Text5->text(), "");
    EXPECT_EQ(QApplication::focusWidget(), w.Text1);
}

TEST_F(MainWindowMenus, UnknownUnitLeavesItsOptionsUnselected)
{
    Hauptfenster& w = open();
    state_.VelocityUnit = "furlongs";
    // With a unit it does not know, the step must clear both options and not keep the earlier
    // choice. The click afterwards shows that the pair still works and stores a known unit again.
    w.runActivationStep();
    EXPECT_FALSE(w.Option1->isChecked());
    EXPECT_FALSE(w.Option3->isChecked());
    w.Option3->click();
    EXPECT_TRUE(w.Option3->isChecked());
    EXPECT_EQ(state_.VelocityUnit, "fps");
}

} // namespace
