// SPDX-License-Identifier: GPL-3.0-or-later
#include <QLineEdit>
#include <QSignalSpy>

#include "fixture.h"
#include "ui/grid.h"
#include "ui/numericfield.h"
#include "ui/window.h"

namespace {

// Checks the form registry's create, find, close and end-of-program behaviour, then the key filter
// of the numeric field and the width and row rules of the grid. Probe counts its load and unload
// hooks, so the registry tests can tell which opening and closing steps ran.
class Probe : public ui::Window {
public:
    explicit Probe(ui::Forms& f) : ui::Window(f) {}
    void load() override { ++loads; }
    void unloading() override { ++unloads; }
    int loads = 0;
    int unloads = 0;
};

using UiLayer = GuiTest;

TEST_F(UiLayer, RegistryCreatesHiddenOnceAndForgetsOnClose)
{
    EXPECT_EQ(forms_->find<Probe>(), nullptr);
    Probe& a = forms_->get<Probe>();
    EXPECT_EQ(a.loads, 1);
    EXPECT_FALSE(a.isVisible());
    EXPECT_EQ(&forms_->get<Probe>(), &a);  // no second opening sequence
    EXPECT_EQ(a.loads, 1);
    a.close();
    EXPECT_EQ(forms_->find<Probe>(), nullptr);
    Probe& b = forms_->get<Probe>();
    // The counter belongs to the object, so 1 means a new Probe; loading the old one again would
    // give 2.
    EXPECT_EQ(b.loads, 1);
}

TEST_F(UiLayer, EndProgramSkipsClosingSteps)
{
    Probe& a = forms_->showModeless<Probe>();
    // Separate from the Probe's own counter: it turns from -1 to 0 only when the object is
    // destroyed.
    int unloads = -1;
    QObject::connect(&a, &QObject::destroyed, [&] { unloads = 0; });
    forms_->endProgram();
    EXPECT_EQ(ended_, 1);
    // Reading the window here relies on its deletion still being pending, although the registry no
    // longer finds it.
    EXPECT_EQ(a.unloads, 0);
    EXPECT_EQ(forms_->find<Probe>(), nullptr);
    // Deferred deletes normally wait for the event loop, so they are delivered by hand here.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(unloads, 0);  // destroyed
}

TEST_F(UiLayer, TypingFilterPassesDigitsPointSlashAndTurnsCommaIntoPoint)
{
    ui::NumericField f(messages_, nullptr);
    f.show();
    QTest::keyClicks(&f, "12,5/x-a 3");
    EXPECT_EQ(f.text(), "12.5/3");
    EXPECT_EQ(messages_.beeps, 4);  // x - a and the blank
    QTest::keyClick(&f, Qt::Key_Backspace);
    EXPECT_EQ(f.text(), "12.5/");
    QTest::keyClick(&f, Qt::Key_Return);
    EXPECT_EQ(messages_.beeps, 5);
}

TEST_F(UiLayer, GridWidthsComeBackExactlyUnlessDragged)
{
    ui::Grid g(nullptr, 8, 1);
    // At 15 units per pixel, 500 is no whole number of pixels, so a width recomputed from pixels
    // would not match.
    for (int tw : {500, 512, 1307, 7, 0}) {
        ASSERT_TRUE(g.setColWidth(0, tw));
        EXPECT_EQ(g.colWidth(0), tw);
    }
    EXPECT_FALSE(g.setColWidth(1, -5));
    g.setColWidth(2, 1000);
    g.setColumnWidth(2, 100);  // the user drags the border
    // After a drag the pixels count: 100 * 15 = 1500 replaces the stored 1000.
    EXPECT_EQ(g.colWidth(2), 1500);
}

TEST_F(UiLayer, GridRowsCountTheFixedRow)
{
    ui::Grid g(nullptr, 3, 1);
    EXPECT_EQ(g.rows(), 2);
    g.setText(0, 1, "head");
    g.addItem("a\tb\tc", 1);
    g.addItem("d\te\tf", 2);
    // Each insert pushed it down, from row 1 to 2 to 3.
    g.removeItem(3);  // the empty row the grid started with
    EXPECT_EQ(g.rows(), 3);
    EXPECT_EQ(g.text(0, 1), "head");
    EXPECT_EQ(g.text(1, 2), "c");
    EXPECT_EQ(g.text(2, 0), "d");
    EXPECT_EQ(g.text(9, 0), "");
}

} // namespace
