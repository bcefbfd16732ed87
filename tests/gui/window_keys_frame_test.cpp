// What every window shares: Delete edits a numeric field, Escape closes
// nothing, and a window without a system menu is left only through its own
// buttons, whatever the window manager offers.
#include <QCloseEvent>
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
#include "graphics/KURVENIN.h"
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

    // Each window the user can reach now, opened and active, by name.
    struct Opened {
        const char* name;
        std::function<ui::Window&()> open;
        bool ownButtonsOnly;
    };

    std::vector<Opened> windows()
    {
        return {
            {"Hauptfenster", [this]() -> ui::Window& { return shown<Hauptfenster>(); }, false},
            {"Ballistische_Parameter", [this]() -> ui::Window& { return shown<Ballistische_Parameter>(); }, true},
            {"Tabelle", [this]() -> ui::Window& {
                 EXPECT_TRUE(forms_->get<Ballistische_Parameter>().prepareTable());
                 return shown<Tabelle>();
             }, true},
            {"KurvenInfo", [this]() -> ui::Window& { return shown<KurvenInfo>(); }, true},
            {"BallKoeff", [this]() -> ui::Window& { return shown<BallKoeff>(); }, true},
            {"Visierhoehe", [this]() -> ui::Window& { return shown<Visierhoehe>(); }, true},
        };
    }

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
    QCloseEvent e;
    QSpontaneKeyEvent::setSpontaneous(&e);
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
    int fields = 0;
    for (const Opened& o : windows()) {
        if (std::string(o.name) == "Tabelle" || std::string(o.name) == "KurvenInfo")
            continue;  // no fields
        ui::Window& w = o.open();
        for (ui::NumericField* f : w.findChildren<ui::NumericField*>()) {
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
        w.close();
    }
    // Main window 3, parameters 8 (the climate fields are disabled), estimate 2, sight 2.
    EXPECT_EQ(fields, 15);
}

TEST_F(WindowBasics, DeleteWithASelectionRemovesIt)
{
    Hauptfenster& w = forms_->get<Hauptfenster>();
    ShowActive(w);
    Type(w.Text1, "12345");
    w.Text1->setSelection(1, 3);
    PressDelete(w.Text1);
    EXPECT_EQ(w.Text1->text(), "15");
    EXPECT_EQ(messages_.beeps, 0);
}

TEST_F(WindowBasics, EscapeClosesNoWindow)
{
    for (const Opened& o : windows()) {
        QPointer<ui::Window> w = &o.open();
        QTest::keyClick(w, Qt::Key_Escape);
        if (QWidget* f = QApplication::focusWidget())
            QTest::keyClick(f, Qt::Key_Escape);
        QApplication::processEvents();
        ASSERT_TRUE(w && w->isVisible()) << o.name << " closed on Escape";
        EXPECT_EQ(ended_, 0) << o.name;
        w->close();
    }
}

TEST_F(WindowBasics, WindowsWithoutSystemMenuHaveATitleAndNoButtons)
{
    for (const Opened& o : windows()) {
        if (!o.ownButtonsOnly)
            continue;
        ui::Window& w = o.open();
        const Qt::WindowFlags f = w.windowFlags();
        EXPECT_EQ(w.frame(), ui::Frame::FixedNoSystem) << o.name;
        EXPECT_TRUE(f.testFlag(Qt::WindowTitleHint)) << o.name;
        EXPECT_TRUE(f.testFlag(Qt::CustomizeWindowHint)) << o.name;
        for (Qt::WindowType no : {Qt::WindowSystemMenuHint, Qt::WindowCloseButtonHint,
                                  Qt::WindowMinimizeButtonHint, Qt::WindowMaximizeButtonHint,
                                  Qt::WindowContextHelpButtonHint})
            EXPECT_FALSE(f.testFlag(no)) << o.name << " has window flag " << std::hex << int(no);
        w.close();
    }
}

TEST_F(WindowBasics, WindowManagerCloseIsRefusedByWindowsWithoutSystemMenu)
{
    for (const Opened& o : windows()) {
        if (!o.ownButtonsOnly)
            continue;
        QPointer<ui::Window> w = &o.open();
        EXPECT_FALSE(WindowManagerClose(*w)) << o.name;
        QApplication::processEvents();
        ASSERT_TRUE(w && w->isVisible()) << o.name << " closed through the window manager";
        w->close();  // what the window's own buttons do
        QApplication::processEvents();
        EXPECT_TRUE(!w || !w->isVisible()) << o.name;
    }
}

TEST_F(WindowBasics, TableClosedOnlyByItsButtonKeepsTheWidthsItStores)
{
    ASSERT_TRUE(forms_->get<Ballistische_Parameter>().prepareTable());
    Tabelle& t = forms_->get<Tabelle>();
    ShowActive(t);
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
    EXPECT_EQ(forms_->find<Hauptfenster>(), nullptr);
}

} // namespace
