// SPDX-License-Identifier: GPL-3.0-or-later
// Windows at edges a one-character slip would move unseen: a sketch board
// that the platform activates only after its controller came up, the wind
// window's short tables that go on to 100 m below the line of sight, and
// its range-error SD in yards.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "dialogs/TABELLE.h"
#include "dialogs/WIND.h"
#include "dialogs/parameters.h"
#include "dialogs/windfields.h"
#include "dialogs/windprofiles.h"
#include "dialogs/windresults.h"
#include "dialogs_support.h"
#include "engine/numtext.h"
#include "graphics/BALKURVE.h"
#include "graphics/ZEICHENK.h"
#include "ui/grid.h"
#include "ui/numericfield.h"
#include "wind_support.h"

using namespace dialogs_test;
using engine::WindField;

namespace {

// --- the sketch board's first activation ----------------------------------------------

// Holds back a window's activations, as a window manager that does not
// activate a new window would, until it lets go.
class HeldActivation : public QObject {
public:
    bool holding = true;
    bool eventFilter(QObject*, QEvent* e) override { return holding && e->type() == QEvent::ActivationChange; }
};

class SketchActivation : public DialogTest {};

// The board shows its controller even when the platform does not activate
// it; when the activation comes later, that first activation must not show
// the controller a second time.
TEST_F(SketchActivation, AnActivationAfterTheControllerCameUpShowsItNoMore)
{
    SetTableInputs(state_);
    ASSERT_TRUE(forms_->get<Ballistische_Parameter>().prepareTable());
    Tabelle& t = forms_->get<Tabelle>();
    ShowActive(t);
    // The board the table's button shows, made before it is shown.
    Grafik& g = forms_->get<Grafik>();
    auto* held = new HeldActivation;
    held->setParent(&g);  // goes with the board
    g.installEventFilter(held);

    int controllers = 0;
    int activationsAtFirst = -1;
    auto again = std::make_shared<int>(0);
    whenShown<Zeichenkontrolle>([&, again](Zeichenkontrolle& z) {
        ++controllers;
        activationsAtFirst = g.BoardActivations;
        held->holding = false;
        z.Command3->click();
        QApplication::processEvents();
        // A controller that comes up all the same is counted and closed, so
        // that the test ends.
        QTimer::singleShot(150, waits_.get(), [this, again] {
            if (Zeichenkontrolle* extra = forms_->find<Zeichenkontrolle>()) {
                ++*again;
                extra->Command3->click();
            }
        });
        g.activateWindow();
        EXPECT_TRUE(WindowActive(&g));
        QTest::qWait(250);
        EXPECT_EQ(g.BoardActivations, 1);
        for (QPushButton* b : {g.Command1, g.Command2, g.Command3, g.Command4, g.Command5})
            EXPECT_TRUE(b->isEnabled()) << b->text().toStdString();
        g.Command3->click();
    });
    t.Command3->click();  // modal: returns when the board has closed
    EXPECT_EQ(controllers, 1);
    EXPECT_EQ(activationsAtFirst, 0);
    EXPECT_EQ(*again, 0) << "the controller came up again";
    EXPECT_FALSE(forms_->isOpen<Grafik>());
}

// --- the wind window ------------------------------------------------------------------

class WindGuards : public wind_test::WindWindowTest {
protected:
    static double Number(ui::NumericField* f) { return engine::ParseNumber(f->text().toStdString()); }
};

// 100 m/s and G1 0.02 sink 74 m below the line of sight by 200 m: a table
// to 200 m still has that row, and one of G1 0.01 ends 100 m below, not at
// a third of its end.
TEST_F(WindGuards, AShortTableGoesOnToOneHundredMetresBelowTheSightLine)
{
    Flugbahn_Wind& w = open();
    w.fields->model->setCurrentIndex(static_cast<int>(engine::WindModel::PointMassG1));
    TypeAndLeave(w.fields->velocity, "100");
    TypeAndLeave(w.fields->coefficientG1, ".02");
    TypeAndLeave(w.fields->zeroRange, "50");
    TypeAndLeave(w.fields->rangeEnd, "200");
    ASSERT_TRUE(messages_.shown.empty()) << messages_.lastText().toStdString();
    ui::Grid* g = w.results->grid;
    ASSERT_EQ(g->rows(), 10);  // headings and 0 .. 200 m in 25 m
    EXPECT_EQ(g->text(9, 0), "200.00");
    EXPECT_EQ(w.results->status->text(), "");

    TypeAndLeave(w.fields->coefficientG1, ".01");
    ASSERT_EQ(g->rows(), 7);
    EXPECT_EQ(g->text(6, 0), "125.00");
    EXPECT_EQ(w.results->status->text(),
              "Das Geschoss fällt mehr als 100 m unter die Visierlinie; die Tabelle endet dort.");
}

struct SdRangeCase {
    const char* name;
    bool english;
    const char* metres;
    const char* yards;
};

void PrintTo(const SdRangeCase& c, std::ostream* os) { *os << c.name; }

class WindSdRange : public WindGuards, public ::testing::WithParamInterface<SdRangeCase> {};

// The range error is a range like the others: its caption names the unit
// the window counts in, the number typed stays when the unit changes and
// counts in the new one, and it comes back in that unit.
TEST_P(WindSdRange, CountsInTheWindowsRangeUnit)
{
    const SdRangeCase& c = GetParam();
    SetLanguage(state_, c.english);
    {
        Flugbahn_Wind& w = open();
        // The spread belongs to the point-mass models.
        w.fields->model->setCurrentIndex(static_cast<int>(engine::WindModel::PointMassG7));
        QComboBox* unit = w.fields->rangeUnit;
        QLabel* label = w.fields->label(WindField::SdRange);
        unit->setCurrentIndex(0);
        EXPECT_EQ(label->text(), c.metres);
        TypeAndLeave(w.fields->sdRange, "10");
        unit->setCurrentIndex(1);
        EXPECT_EQ(label->text(), c.yards);
        EXPECT_EQ(Number(w.fields->sdRange), 10);
        ASSERT_TRUE(messages_.shown.empty()) << messages_.lastText().toStdString();
        SaveAs(w, "Yards");
        ASSERT_TRUE(messages_.shown.empty()) << messages_.lastText().toStdString();
        w.exitButton->click();
    }
    {
        // 10 yd, not the 10 m typed before the change.
        Flugbahn_Wind& w = restart();
        EXPECT_EQ(w.profiles->current(), "Yards");
        EXPECT_EQ(w.fields->rangeUnit->currentIndex(), 1);
        EXPECT_EQ(w.fields->label(WindField::SdRange)->text(), c.yards);
        EXPECT_EQ(Number(w.fields->sdRange), 10);
        // And back: the 20 typed in yards stays and counts in metres.
        TypeAndLeave(w.fields->sdRange, "20");
        w.fields->rangeUnit->setCurrentIndex(0);
        EXPECT_EQ(w.fields->label(WindField::SdRange)->text(), c.metres);
        SaveAs(w, "Metres");
        w.exitButton->click();
    }
    Flugbahn_Wind& w = restart();
    EXPECT_EQ(w.profiles->current(), "Metres");
    EXPECT_EQ(w.fields->rangeUnit->currentIndex(), 0);
    EXPECT_EQ(Number(w.fields->sdRange), 20);
}

INSTANTIATE_TEST_SUITE_P(Languages, WindSdRange,
                         ::testing::Values(SdRangeCase{"German", false, "SD Ent&fernung (m)", "SD Ent&fernung (yd)"},
                                           SdRangeCase{"English", true, "SD r&ange (m)", "SD r&ange (yd)"}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
