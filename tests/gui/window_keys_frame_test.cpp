// SPDX-License-Identifier: GPL-3.0-or-later
// What every window shares: Delete edits a numeric field, Escape closes
// nothing, and a window without a system menu is left only through its own
// buttons, whatever the window manager offers.
#include <QCloseEvent>
#include <QFile>
#include <QPointer>
#include <QPushButton>
#include <QSpontaneKeyEvent>
#include <functional>
#include <string>
#include <vector>

#include "app/HAUPT.h"
#include "dialogs/BC.h"
#include "dialogs/TABELLE.h"
#include "dialogs/VISIERHO.h"
#include "dialogs/parameters.h"
#include "dialogs_support.h"
#include "dialogs/WIND.h"
#include "graphics/BALKURVE.h"
#include "graphics/KURVENIN.h"
#include "graphics/MALEN.h"
#include "graphics/ZEICHENK.h"
#include "help/INFO.h"
#include "help/help.h"
#include "help/URHEBER.h"
#include "help/URHEBER2.h"
#include "reloadlog/DATEN.h"
#include "reloadlog/HUELSE.h"
#include "reloadlog/MUNITIO2.h"
#include "ui/grid.h"
#include "ui/numericfield.h"

using namespace dialogs_test;

namespace {

class WindowBasics : public DialogTest {
protected:
    void SetUp() override
    {
        DialogTest::SetUp();
        state_.BallisticCoefficient = 0.3;
        state_.ZeroRangeM = 100;
    }

    // Each window the user can reach, opened and active, by name, with the
    // frame it is drawn with and the numeric fields that take typing when it
    // opens. The sketch board is left out: opening it opens its controller
    // modally (a test of its own below).
    struct Opened {
        // Appears in failure messages, and the window manager close test also compares it to leave
        // out "Munitionstabelle2", so renaming that row changes what is tested.
        const char* name;
        // Building the list opens nothing: a window is opened when a test calls this, so a skipped
        // row never appears. The callables hold the fixture's this pointer and must not outlive
        // it.
        std::function<ui::Window&()> open;
        ui::Frame frame;
        // Counts the fields that are filtered, enabled, writable and visible right after opening.
        // A window that gains a field or enables another at the start needs a new number here.
        int fields;
    };

    std::vector<Opened> windows()
    {
        using ui::Frame;
        return {
            {"Hauptfenster", [this]() -> ui::Window& { return shown<Hauptfenster>(); }, Frame::Sizable, 3},
            // The climate fields are disabled until their check box is set.
            {"Ballistische_Parameter", [this]() -> ui::Window& { return shown<Ballistische_Parameter>(); },
             Frame::FixedNoSystem, 8},
            {"Tabelle", [this]() -> ui::Window& {
                 EXPECT_TRUE(forms_->get<Ballistische_Parameter>().prepareTable());
                 return shown<Tabelle>();
             }, Frame::FixedNoSystem, 0},
            {"KurvenInfo", [this]() -> ui::Window& { return shown<KurvenInfo>(); }, Frame::FixedNoSystem, 0},
            {"BallKoeff", [this]() -> ui::Window& { return shown<BallKoeff>(); }, Frame::FixedNoSystem, 2},
            {"Visierhoehe", [this]() -> ui::Window& { return shown<Visierhoehe>(); }, Frame::FixedNoSystem, 2},
            {"Munitionstabelle2", [this]() -> ui::Window& { return shown<Munitionstabelle2>(); },
             Frame::FixedNoSystem, 0},
            // Pieces, seating depth, powder charge, coefficient.
            {"Ladedaten", [this]() -> ui::Window& { return shown<Ladedaten>(); }, Frame::FixedNoSystem, 4},
            {"cartridge", [this]() -> ui::Window& { return shown<cartridge>(); }, Frame::Fixed, 9},
            {"Schaufenster", [this]() -> ui::Window& { return shown<Schaufenster>(); }, Frame::Fixed, 0},
            {"Zeichenkontrolle", [this]() -> ui::Window& { return shown<Zeichenkontrolle>(); },
             Frame::FixedNoSystem, 4},
            // Sixteen fields; one of the two coefficient fields is disabled,
            // the vital zone waits for its tick.
            {"Flugbahn_Wind", [this]() -> ui::Window& { return shown<Flugbahn_Wind>(); }, Frame::Resizable, 16},
            {"Info1", [this]() -> ui::Window& { return shown<help::InfoWindow<help::Topic::Info1>>(); },
             Frame::FixedNoSystem, 0},
            {"info", [this]() -> ui::Window& { return shown<info>(); }, Frame::FixedNoSystem, 0},
            {"Urheber2", [this]() -> ui::Window& { return shown<Urheber2>(); }, Frame::FixedNoSystem, 0},
        };
    }

    // What the window's own exit button does (help windows refuse any other close).
    static void CloseOwn(ui::Window& w)
    {
        // Rows hand out the base type, so the help windows are recognised at run time. The others
        // get close(), whose event is not spontaneous, unlike the one WindowManagerClose sends.
        if (auto* b = dynamic_cast<help::ButtonClosedWindow*>(&w))
            b->closeByButton();
        else
            w.close();
    }

    // Returns the base reference so that windows of different types fit the one signature of
    // Opened::open.
    template <class T>
    ui::Window& shown()
    {
        T& w = forms_->get<T>();
        ShowActive(w);
        return w;
    }
};

// The close a window manager asks for (its close button, Alt+F4): spontaneous.
bool WindowManagerClose(QWidget& w)
{
    // A new event counts as accepted, so a false result means that a handler called ignore().
    QCloseEvent e;
    QSpontaneKeyEvent::setSpontaneous(&e);
    // event() is protected in QWidget but public in QObject; the cast gives access, and the
    // virtual call still reaches the window's override. Qt's own hiding after an accepted close is
    // bypassed, so what follows is the work of the window's handlers alone.
    static_cast<QObject&>(w).event(&e);
    return e.isAccepted();
}

// Delete as the keyboard sends it: with its character code 127 as the text.
void PressDelete(QWidget* w)
{
    QTest::sendKeyEvent(QTest::Click, w, Qt::Key_Delete, QString(QChar(0x7f)), Qt::NoModifier);
}

TEST_F(WindowBasics, DeleteRemovesTheCharacterAfterTheCaretInEveryNumericField)
{
    for (const Opened& o : windows()) {
        ui::Window& w = o.open();
        int fields = 0;
        for (ui::NumericField* f : w.findChildren<ui::NumericField*>()) {
            ShowPageOf(f);  // a window with pages shows one at a time
            if (!f->filtered() || !f->isEnabled() || f->isReadOnly() || !f->isVisible())
                continue;
            ++fields;
            f->setFocus(Qt::TabFocusReason);
            QApplication::processEvents();
            f->setText(QStringLiteral("25"));
            const QString before = f->text();
            ASSERT_FALSE(before.isEmpty()) << o.name << " " << f->objectName().toStdString();
            f->deselect();
            f->setCursorPosition(0);
            const int beeps = messages_.beeps;
            PressDelete(f);
            EXPECT_EQ(messages_.beeps, beeps) << o.name << ": Delete beeps in a field";
            EXPECT_NE(f->text(), before) << o.name << ": Delete left '" << before.toStdString() << "'";
            if (before == QStringLiteral("25")) {
                EXPECT_EQ(f->text().trimmed(), QStringLiteral("5")) << o.name;
            }
        }
        EXPECT_EQ(fields, o.fields) << o.name;
        CloseOwn(w);
    }
}

TEST_F(WindowBasics, DeleteWithASelectionRemovesIt)
{
    Hauptfenster& w = forms_->get<Hauptfenster>();
    ShowActive(w);
    Type(w.Text1, "12345");
    // Marks three characters from index 1, the "234" of "12345", which leaves "15".
    w.Text1->setSelection(1, 3);
    PressDelete(w.Text1);
    EXPECT_EQ(w.Text1->text(), "15");
    EXPECT_EQ(messages_.beeps, 0);
}

TEST_F(WindowBasics, EscapeClosesNoWindow)
{
    for (const Opened& o : windows()) {
        // A QPointer turns null when the window is destroyed, so the check below can tell a
        // deleted window from a visible one without touching freed memory.
        QPointer<ui::Window> w = &o.open();
        QTest::keyClick(w, Qt::Key_Escape);
        // The key goes to the focused widget as well, which may handle it differently from the
        // window itself.
        if (QWidget* f = QApplication::focusWidget())
            QTest::keyClick(f, Qt::Key_Escape);
        QApplication::processEvents();
        ASSERT_TRUE(w && w->isVisible()) << o.name << " closed on Escape";
        EXPECT_EQ(ended_, 0) << o.name;
        CloseOwn(*w);
    }
}

TEST_F(WindowBasics, WindowsWithoutSystemMenuHaveATitleAndNoButtons)
{
    for (const Opened& o : windows()) {
        if (o.frame == ui::Frame::Sizable || o.frame == ui::Frame::Resizable)
            continue;
        ui::Window& w = o.open();
        const Qt::WindowFlags f = w.windowFlags();
        EXPECT_EQ(w.frame(), o.frame) << o.name;
        EXPECT_TRUE(f.testFlag(Qt::WindowTitleHint)) << o.name;
        // This flag switches off Qt's default title bar hints, so that the hints checked below are
        // the window's own choice.
        EXPECT_TRUE(f.testFlag(Qt::CustomizeWindowHint)) << o.name;
        std::vector<Qt::WindowType> none = {Qt::WindowMinimizeButtonHint, Qt::WindowMaximizeButtonHint,
                                            Qt::WindowContextHelpButtonHint};
        // FixedNoSystem must have neither system menu nor close button, while Fixed must keep its
        // close button.
        if (o.frame == ui::Frame::FixedNoSystem) {
            none.push_back(Qt::WindowSystemMenuHint);
            none.push_back(Qt::WindowCloseButtonHint);
        } else {
            EXPECT_TRUE(f.testFlag(Qt::WindowCloseButtonHint)) << o.name;
        }
        for (Qt::WindowType no : none)
            EXPECT_FALSE(f.testFlag(no)) << o.name << " has window flag " << std::hex << int(no);
        CloseOwn(w);
    }
}

TEST_F(WindowBasics, WindowManagerCloseIsRefusedByWindowsWithoutSystemMenu)
{
    for (const Opened& o : windows()) {
        // The reloading log takes such a close as its "back" (test below).
        if (o.frame != ui::Frame::FixedNoSystem || std::string(o.name) == "Munitionstabelle2")
            continue;
        QPointer<ui::Window> w = &o.open();
        EXPECT_FALSE(WindowManagerClose(*w)) << o.name;
        QApplication::processEvents();
        ASSERT_TRUE(w && w->isVisible()) << o.name << " closed through the window manager";
        CloseOwn(*w);  // what the window's own buttons do
        QApplication::processEvents();
        // Either outcome counts as closed: the window was destroyed or is merely hidden.
        EXPECT_TRUE(!w || !w->isVisible()) << o.name;
    }
}

TEST_F(WindowBasics, SketchBoardAndItsControllerStayOnEscapeAndBoardHasNoMinMax)
{
    ASSERT_TRUE(forms_->get<Ballistische_Parameter>().prepareTable());
    Tabelle& t = forms_->get<Tabelle>();
    ShowActive(t);
    bool ran = false;
    whenShown<Zeichenkontrolle>([this](Zeichenkontrolle& z) {
        QPointer<Grafik> g = forms_->find<Grafik>();
        ASSERT_TRUE(g);
        const Qt::WindowFlags f = g->windowFlags();
        EXPECT_EQ(g->frame(), ui::Frame::Fixed);
        EXPECT_FALSE(f.testFlag(Qt::WindowMinimizeButtonHint));
        EXPECT_FALSE(f.testFlag(Qt::WindowMaximizeButtonHint));
        QPointer<Zeichenkontrolle> c = &z;
        QTest::keyClick(c, Qt::Key_Escape);
        QTest::keyClick(c->Text1, Qt::Key_Escape);
        QTest::keyClick(g, Qt::Key_Escape);
        QApplication::processEvents();
        ASSERT_TRUE(c && c->isVisible()) << "the controller closed on Escape";
        ASSERT_TRUE(g && g->isVisible()) << "the board closed on Escape";
        c->Command3->click();
        g->Command3->click();
    }, &ran);
    t.Command3->click();  // modal: returns when the board has closed
    // The checks sit in the callback, so a controller that never showed would otherwise pass
    // untested.
    EXPECT_TRUE(ran) << "the controller did not show";
    EXPECT_FALSE(forms_->isOpen<Grafik>());
}

// A window manager may draw a minimise button where the program asks for
// none; a modal window minimised with it comes back by itself, while a
// modeless one stays minimised as the user asked.
TEST_F(WindowBasics, AMinimisedModalWindowShowsItselfAgain)
{
    // Filled inside the modal callback and checked after the modal call returns. All start false,
    // so a callback that never ran fails the test.
    struct Seen {
        bool ran = false;
        bool back = false;
        bool visible = false;
    };
    const auto minimise = [](QWidget& w, Seen& seen) {
        seen.ran = true;
        w.setWindowState(w.windowState() | Qt::WindowMinimized);
        // Runs the event loop until the minimised bit is gone, for 2000 ms at most, since the
        // window restores itself after the state change and not within it.
        seen.back = QTest::qWaitFor([&w] { return !(w.windowState() & Qt::WindowMinimized); }, 2000);
        seen.visible = w.isVisible();
    };
    Seen help;
    whenShown<Info13>([&](Info13& h) {
        minimise(h, help);
        h.Command1->click();
    });
    help::Open(*forms_, help::Topic::Info13, true);
    EXPECT_TRUE(help.ran);
    EXPECT_TRUE(help.back) << "the modal help stayed minimised";
    EXPECT_TRUE(help.visible);

    ASSERT_TRUE(forms_->get<Ballistische_Parameter>().prepareTable());
    Tabelle& t = forms_->get<Tabelle>();
    ShowActive(t);
    Seen controller;
    whenShown<Zeichenkontrolle>([&](Zeichenkontrolle& z) {
        minimise(z, controller);
        z.Command3->click();
        if (Grafik* g = forms_->find<Grafik>())
            g->Command3->click();
    });
    t.Command3->click();
    EXPECT_TRUE(controller.ran);
    EXPECT_TRUE(controller.back) << "the modal sketch controller stayed minimised";
    EXPECT_TRUE(controller.visible);

    help::Open(*forms_, help::Topic::Info13, false);
    Info13* modeless = forms_->find<Info13>();
    ASSERT_NE(modeless, nullptr);
    modeless->setWindowState(Qt::WindowMinimized);
    // Gives the window 50 ms to restore itself, which a modeless one must not do.
    QTest::qWait(50);
    EXPECT_TRUE(modeless->windowState() & Qt::WindowMinimized) << "a modeless window is the user's to minimise";
    modeless->Command1->click();
}

TEST_F(WindowBasics, WindowManagerCloseOfTheReloadingLogAsksAsItsBackButtonDoes)
{
    QPointer<Munitionstabelle2> w = &forms_->get<Munitionstabelle2>();
    ShowActive(*w);
    w->Grid1->setCurrent(1, 1);
    QTest::keyClicks(w->Grid1, QStringLiteral("x"));
    // Queued before the close, because the question comes up during it.
    messages_.answers.push_back(ui::Answer::Cancel);
    WindowManagerClose(*w);
    QApplication::processEvents();
    ASSERT_EQ(messages_.shown.size(), 1u);
    EXPECT_EQ(messages_.shown[0].text, QStringLiteral("Der Tabelleninhalt wurde verändert. Speichern ?"));
    // Cancel still closes the window; the typed "x" is dropped and no muni2 file is written.
    EXPECT_TRUE(!w || !w->isVisible());
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("muni2"))));
}

TEST_F(WindowBasics, TableClosedOnlyByItsButtonKeepsTheWidthsItStores)
{
    ASSERT_TRUE(forms_->get<Ballistische_Parameter>().prepareTable());
    Tabelle& t = forms_->get<Tabelle>();
    ShowActive(t);
    // A marker that must survive the refused close and give way to 500 once the button closes the
    // table.
    state_.TableColumnWidths[0] = 4321;  // what the closing steps would overwrite
    EXPECT_FALSE(WindowManagerClose(t));
    EXPECT_EQ(state_.TableColumnWidths[0], 4321);
    ASSERT_NE(forms_->find<Tabelle>(), nullptr);
    t.Command2->click();
    EXPECT_EQ(forms_->find<Tabelle>(), nullptr);
    EXPECT_EQ(state_.TableColumnWidths[0], 500);  // the closing steps ran
}

TEST_F(WindowBasics, MainWindowStillClosesThroughItsFrame)
{
    Hauptfenster& w = forms_->get<Hauptfenster>();
    ShowActive(w);
    EXPECT_TRUE(WindowManagerClose(w));
    // The main window is the counterpart: it accepts the same event, and its form is then no
    // longer found.
    EXPECT_EQ(forms_->find<Hauptfenster>(), nullptr);
}

} // namespace
