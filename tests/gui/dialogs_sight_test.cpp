// SPDX-License-Identifier: GPL-3.0-or-later
// The metallic sight height: sight length and zeroing range, the slider, the
// result in millimetres and the rear sight that moves with it.
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <cmath>

#include "dialogs/VISIERHO.h"
#include "dialogs/parameters.h"
#include "dialogs/pictures.h"
#include "dialogs_support.h"
#include "engine/estimate.h"
#include "engine/numtext.h"
#include "engine/trajectory.h"
#include "engine/units.h"
#include "ui/numericfield.h"
#include "ui/twips.h"

using namespace dialogs_test;

namespace {

class Sight : public DialogTest {
protected:
    // The arrays of a 0..100 m table with 1 m steps; the elevation at 100 m
    // is the hand-checked example's.
    void SetUp() override
    {
        DialogTest::SetUp();
        state_.TableRowCount = 101;
        state_.Rows.ElevationMoa.assign(102, 0);
        state_.Rows.RangeFt.assign(102, 0);
        for (int i = 0; i < 102; ++i) {
            state_.Rows.ElevationMoa[std::size_t(i)] = 3.9565 * i / 100;
            state_.Rows.RangeFt[std::size_t(i)] = i * engine::kFeetPerMetre;
        }
        state_.Rows.RowsComputed = 102;
    }

    Visierhoehe& open()
    {
        Visierhoehe& v = forms_->get<Visierhoehe>();
        ShowActive(v);
        return v;
    }
};

TEST_F(Sight, OpensEmptyWithTheSliderHiddenAndKeepsItsPlace)
{
    Visierhoehe& v = open();
    EXPECT_EQ(v.Text1->text(), "");
    EXPECT_EQ(v.Text2->text(), "");
    EXPECT_EQ(v.Label1->text(), "");
    EXPECT_TRUE(v.VScroll1->isHidden());
    EXPECT_EQ(v.windowTitle(), "Visierhöhe anzeigen");
    EXPECT_EQ(v.Label4->text(), "Höhe Kimme über Korn mm");
    EXPECT_EQ(v.pos(), QPoint(ui::px(1200), ui::px(1200)));
    EXPECT_EQ(v.VScroll1->minimum(), 0);
    EXPECT_EQ(v.VScroll1->maximum(), 3000);
    EXPECT_TRUE(v.VScroll1->invertedAppearance());  // 3000 at the top
    EXPECT_EQ(v.VScroll1->singleStep(), 5);
    EXPECT_EQ(v.VScroll1->pageStep(), 50);
}

TEST_F(Sight, HandCheckedExampleMovesTheRearSight)
{
    Visierhoehe& v = open();
    Type(v.Text1, "60");
    Type(v.Text2, "100");
    // 600 mm * tan(3.9565 / 60 degrees) = 0.69 mm; 1000 - 0.69 * 25 = 982.75
    EXPECT_EQ(v.Label1->text(), "0.69");
    EXPECT_DOUBLE_EQ(v.picture1TopTwips(), 982.75);
    EXPECT_EQ(v.Picture1->y(), ui::px(982.75));
    EXPECT_EQ(v.sightLengthMm(), 600);
    EXPECT_EQ(v.zeroingRangeM(), 100);
}

TEST_F(Sight, ResultUsesTheSystemSeparatorAndThePictureStillMoves)
{
    state_.DecimalSeparator = ',';
    Visierhoehe& v = open();
    Type(v.Text1, "60");
    Type(v.Text2, "100");
    EXPECT_EQ(v.Label1->text(), "0,69");
    EXPECT_DOUBLE_EQ(v.picture1TopTwips(), 982.75);
}

TEST_F(Sight, EntriesBeyondTheLimitsAreCorrected)
{
    Visierhoehe& v = open();
    Type(v.Text2, "150");
    EXPECT_EQ(v.Text2->text(), " 100");  // the last row of a 0..100 m table
    Type(v.Text1, "120");
    EXPECT_EQ(v.Text1->text(), " 110");
    EXPECT_EQ(v.sightLengthMm(), 1100);
    const double h = 1100 * std::tan((3.9565 / 60) * (3.141593 / 180));
    EXPECT_EQ(v.Label1->text(), QString::fromStdString(engine::PatternText(h, "##0.00", '.')));
    // Pasted minus signs: neither a length nor a range can be negative.
    v.Text1->setText("-30");
    EXPECT_EQ(v.Text1->text(), " 0");
    v.Text2->setText("-7");
    EXPECT_EQ(v.Text2->text(), " 0");
    EXPECT_EQ(v.zeroingRangeM(), 0);
    EXPECT_EQ(v.Label1->text(), "0.00");
}

TEST_F(Sight, SliderFollowsTheZeroingEntryAndWritesIt)
{
    Visierhoehe& v = open();
    Type(v.Text2, "50");
    EXPECT_FALSE(v.VScroll1->isHidden());
    ClearByKeys(v.Text2);
    EXPECT_TRUE(v.VScroll1->isHidden());
    Type(v.Text2, "5");
    EXPECT_FALSE(v.VScroll1->isHidden());
    v.VScroll1->setValue(40);
    EXPECT_EQ(v.Text2->text(), " 40");
    EXPECT_EQ(v.zeroingRangeM(), 40);
    // A step up with the keyboard goes up by the small step.
    v.VScroll1->setFocus();
    QTest::keyClick(v.VScroll1, Qt::Key_Up);
    EXPECT_EQ(v.Text2->text(), " 45");
    v.VScroll1->setValue(2000);
    EXPECT_EQ(v.Text2->text(), " 100");
}

TEST_F(Sight, EmptySightLengthGivesZeroAndHighResultsLeaveThePictureAlone)
{
    Visierhoehe& v = open();
    Type(v.Text2, "100");
    EXPECT_EQ(v.Label1->text(), "0.00");
    Type(v.Text1, "60");
    const int placed = v.Picture1->y();
    // An elevation for which 60 cm need more than 40 mm of height.
    state_.Rows.ElevationMoa[90] = 300;
    v.Text2->setText("90");  // pasted: no stop at row 9 on the way
    EXPECT_GT(engine::ParseNumber(v.Label1->text().toStdString()), 40);
    EXPECT_EQ(v.Picture1->y(), placed);
}

TEST_F(Sight, EnglishCaptions)
{
    SetLanguage(state_, true);
    Visierhoehe& v = open();
    EXPECT_EQ(v.windowTitle(), "Height of Metallic Sights");
    EXPECT_EQ(v.Label2->text(), "Sight length in cm");
    EXPECT_EQ(v.Label3->text(), "Zeroing range in m");
    EXPECT_EQ(v.Label4->text(), "Height of rear sight above front sight (mm)");
    EXPECT_EQ(v.Command1->text(), "E&xit");
}

TEST_F(Sight, TypingFilterAndExit)
{
    Visierhoehe& v = open();
    messages_.clear();
    Type(v.Text1, "6a0,5-");
    EXPECT_EQ(v.Text1->text(), "60.5");
    EXPECT_EQ(messages_.beeps, 2);
    v.Command1->click();
    EXPECT_EQ(forms_->find<Visierhoehe>(), nullptr);
}

TEST_F(Sight, NoRowsOrJunkNeverBreaksTheWindow)
{
    // Opened without a table behind it: no row to read.
    state_.TableRowCount = 0;
    state_.Rows.Clear();
    Visierhoehe& v = open();
    for (const char* j : {"abc", "-", ".", "1e308", "-1e308", "50.5", "1e-320"}) {
        v.Text1->setText(QString::fromUtf8(j));
        v.Text2->setText(QString::fromUtf8(j));
        EXPECT_TRUE(LooksNumeric(v.Label1->text())) << j << ": " << v.Label1->text().toStdString();
        EXPECT_EQ(v.zeroingRangeM(), 0) << j;
    }
}

TEST_F(Sight, EveryWholeRangeOfTheDefaultTableAnswersWithItsOwnRow)
{
    Visierhoehe& v = open();
    Type(v.Text1, "60");
    for (int m = 0; m <= 100; ++m) {
        v.Text2->setText(QString::number(m));
        EXPECT_EQ(v.zeroingElevationMoa(), state_.Rows.ElevationMoa[std::size_t(m)]) << m;
        EXPECT_EQ(v.Text2->text(), QString::number(m));
    }
}

// A 0..1000 m table in 50 m steps: 21 rows computed, TableRowCount 20, so
// that the last row offered is row 19 at 950 m.
class SightCoarseTable : public Sight {
protected:
    void SetUp() override
    {
        Sight::SetUp();
        state_.TableRowCount = 20;
        state_.Rows.ElevationMoa.assign(21, 0);
        state_.Rows.RangeFt.assign(21, 0);
        for (int i = 0; i < 21; ++i) {
            state_.Rows.RangeFt[std::size_t(i)] = 50 * i * engine::kFeetPerMetre;
            state_.Rows.ElevationMoa[std::size_t(i)] = 2.0 * i;  // 2 minutes per row
        }
        state_.Rows.RowsComputed = 21;
    }
};

TEST_F(SightCoarseTable, TheEntryIsARangeInMetresInterpolatedBetweenRows)
{
    struct Case {
        const char* entry;
        double elevationMoa;
        const char* fieldAfter;
    };
    const Case cases[] = {
        {"100", 4.0, "100"},     // row 2, not row 19
        {"125", 5.0, "125"},     // halfway between 100 m and 150 m
        {"10", 0.4, "10"},
        {"950", 38.0, "950"},    // the last row offered
        {"960", 38.0, " 950"},   // held at it and written back in metres
        {"1000", 38.0, " 950"},  // row 20 exists but lies beyond TableRowCount - 1
    };
    Visierhoehe& v = open();
    Type(v.Text1, "60");
    for (const Case& c : cases) {
        v.Text2->setText(QString::fromUtf8(c.entry));
        EXPECT_DOUBLE_EQ(v.zeroingElevationMoa(), c.elevationMoa) << c.entry;
        EXPECT_EQ(v.Text2->text(), QString::fromUtf8(c.fieldAfter)) << c.entry;
        EXPECT_EQ(v.Label1->text(), QString::fromStdString(engine::PatternText(
                                        engine::RearSightHeightMm(600, c.elevationMoa), "##0.00", '.')))
            << c.entry;
    }
}

TEST_F(SightCoarseTable, TypingARangeKeyByKeyEndsOnIt)
{
    Visierhoehe& v = open();
    Type(v.Text2, "725");
    EXPECT_EQ(v.Text2->text(), "725");
    EXPECT_DOUBLE_EQ(v.zeroingRangeM(), 725);
    EXPECT_DOUBLE_EQ(v.zeroingElevationMoa(), 29.0);
}

TEST_F(Sight, OpenedFromTheParametersDialogUsesTheFreshElevations)
{
    state_.BallisticCoefficient = 0.3;
    Ballistische_Parameter& p = forms_->get<Ballistische_Parameter>();
    ShowActive(p);
    QString shown;
    QString expected;
    whenShown<Visierhoehe>([&](Visierhoehe& v) {
        Type(v.Text1, "60");
        Type(v.Text2, "100");
        shown = v.Label1->text();
        expected = QString::fromStdString(engine::PatternText(
            engine::RearSightHeightMm(600, state_.Rows.ElevationMoa[100]), "##0.00", '.'));
        v.Command1->click();
    });
    p.Command5->click();
    EXPECT_FALSE(shown.isEmpty());
    EXPECT_EQ(shown, expected);
}

} // namespace
