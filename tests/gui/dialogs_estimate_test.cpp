// SPDX-License-Identifier: GPL-3.0-or-later
// The coefficient estimate: shapes, the cut estimate, and weight and
// diameter carried back into the main window and the parameters dialog.
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include "app/HAUPT.h"
#include "dialogs/BC.h"
#include "dialogs/TABELLE.h"
#include "dialogs/parameters.h"
#include "dialogs/pictures.h"
#include "dialogs_support.h"
#include "engine/numtext.h"
#include "engine/report.h"
#include "engine/trajectory.h"
#include "ui/grid.h"
#include "ui/numericfield.h"

using namespace dialogs_test;

namespace {

// These tests drive the BallKoeff dialog by keys and clicks and follow a value from its fields to
// wherever it ends up. A weight or diameter changed there recomputes the labels Label3 and Label4,
// updates state_, and is carried on to main_ and to a Ballistische_Parameter dialog if one exists.
// Choosing a shape starts the estimate, and from then on the result replaces
// state_.BallisticCoefficient. Values in state_ have to be set before open(), because the dialog
// fills its fields and captions from them when it comes up.
class Estimate : public DialogTest {
protected:
    void SetUp() override
    {
        // The base runs first, so the three diameter values below are laid over whatever it
        // prepares.
        DialogTest::SetUp();
        // 150 grains of .308 inch, the main window in inches.
        state_.DiameterUnit = "zoll";
        // Unit, millimetres and the float in the shown unit describe one bullet: 0.308 * 25.4 =
        // 7.8232 mm. A test that changes one of them has to change the others to match.
        state_.DiameterMm = 0.308 * 25.4;
        state_.BulletDiameter = 0.308f;
    }

    BallKoeff& open()
    {
        BallKoeff& b = forms_->get<BallKoeff>();
        ShowActive(b);
        return b;
    }

    // Shapes count from 1 and the array from 0, hence the minus one. Only 1 to 5 are valid; there
    // is no bounds check.
    static QRadioButton* option(BallKoeff& b, int shape)
    {
        QRadioButton* o[] = {b.Option1, b.Option2, b.Option3, b.Option4, b.Option5};
        return o[shape - 1];
    }
};

// One shape with the text expected in Label4 and the number expected in state_. The name becomes
// the test's suffix, so it must be unique and made of letters and digits.
struct ShapeCase {
    const char* name;
    int shape;
    const char* coefficient;
    double stored;
};

// GoogleTest finds this through the argument's namespace and prints the name in place of the raw
// bytes of the struct.
void PrintTo(const ShapeCase& c, std::ostream* os) { *os << c.name; }

class Shapes : public Estimate, public ::testing::WithParamInterface<ShapeCase> {};

TEST_P(Shapes, EstimateIsTheSectionalDensityOverTheFormFactorCut)
{
    const ShapeCase& c = GetParam();
    // A value no shape yields for this bullet, so the check before the click shows that opening
    // alone stores nothing.
    state_.BallisticCoefficient = 0.5;
    BallKoeff& b = open();
    EXPECT_EQ(b.Text1->text(), " 150");
    EXPECT_EQ(b.Text2->text(), "0.308");
    EXPECT_EQ(b.Label2->text(), "Kaliber in Zoll");
    EXPECT_EQ(b.Label3->text(), "0.226");
    EXPECT_EQ(b.Label4->text(), "0.");  // no shape yet
    EXPECT_EQ(state_.BallisticCoefficient, 0.5);

    QRadioButton* o = option(b, c.shape);
    // The click goes near the left edge, onto the radio indicator. A radio button reacts only
    // within its indicator and caption, so the middle of a wide one could miss.
    QTest::mouseClick(o, Qt::LeftButton, {}, QPoint(8, o->height() / 2));
    EXPECT_EQ(b.shape(), c.shape);
    EXPECT_EQ(b.Label3->text(), "0.226");
    EXPECT_EQ(b.Label4->text(), c.coefficient);
    EXPECT_DOUBLE_EQ(state_.BallisticCoefficient, c.stored);
    dialogs::BulletPicture* images[] = {b.Image1, b.Image2, b.Image3, b.Image4, b.Image5};
    // Picture i belongs to shape i + 1: the chosen one is visible and the other four are not.
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(images[i]->isVisible(), i + 1 == c.shape) << i + 1;
}

// The sectional density is 150 / (7000 * 0.308²) = 0.2259, shown rounded as 0.226. Each shape
// divides the unrounded value by its own form factor and cuts the result after two decimals; the
// cut number is also what gets stored.
INSTANTIATE_TEST_SUITE_P(
    AllFive, Shapes,
    ::testing::Values(ShapeCase{"Pointed", 1, "0.34", 0.34},  // 0.3475 cut, not rounded
                      ShapeCase{"SemiPointed", 2, "0.3", 0.30},
                      ShapeCase{"RoundNose", 3, "0.22", 0.22},
                      ShapeCase{"BigFlatNose", 4, "0.16", 0.16},
                      ShapeCase{"Wadcutter", 5, "0.07", 0.07}),
    [](const ::testing::TestParamInfo<ShapeCase>& i) { return std::string(i.param.name); });

TEST_F(Estimate, MillimetreDiameterIsConvertedForTheEstimate)
{
    state_.DiameterUnit = "mm";
    state_.DiameterMm = 7.82;
    state_.BulletDiameter = 7.82f;
    BallKoeff& b = open();
    EXPECT_EQ(b.Text2->text(), "7.82");
    EXPECT_EQ(b.Label2->text(), "Kaliber in mm");
    // Compared as a double: a detour through the float BulletDiameter would be too coarse for this
    // check.
    EXPECT_DOUBLE_EQ(b.diameterInch(), 7.82 / 25.4);
    b.Option1->click();
    // 150 / (7000 * 0.30787²) = 0.2261; / 0.65 = 0.3478 -> 0.34
    EXPECT_EQ(b.Label3->text(), "0.226");
    EXPECT_EQ(b.Label4->text(), "0.34");
}

TEST_F(Estimate, ResultsShowAPointWhateverTheSystemSeparator)
{
    state_.DecimalSeparator = ',';
    BallKoeff& b = open();
    EXPECT_EQ(b.Text2->text(), "0.308");
    b.Option1->click();
    EXPECT_EQ(b.Label3->text(), "0.226");
    EXPECT_EQ(b.Label4->text(), "0.34");
}

// With no weight the field stays empty instead of showing a zero. The chosen shape is remembered,
// so typing the weight later is enough to complete the estimate.
TEST_F(Estimate, ShapeBeforeWeightGivesZeroUntilTheWeightIsTyped)
{
    state_.MainWeightGrains = 0;
    state_.BallisticCoefficient = 0.5;
    BallKoeff& b = open();
    EXPECT_EQ(b.Text1->text(), "");
    b.Option1->click();
    EXPECT_EQ(b.Label3->text(), "0.");
    EXPECT_EQ(b.Label4->text(), "0.");
    // Unlike opening the dialog, choosing a shape does overwrite the earlier 0.5, even when the
    // result is zero.
    EXPECT_EQ(state_.BallisticCoefficient, 0);
    Type(b.Text1, "150");
    EXPECT_EQ(b.Label3->text(), "0.226");
    EXPECT_EQ(b.Label4->text(), "0.34");
    EXPECT_DOUBLE_EQ(state_.BallisticCoefficient, 0.34);
}

TEST_F(Estimate, WeightGoesToTheMainWindowInItsUnitAndToTheParametersDialog)
{
    // The dialog is created but not shown; it only has to exist to receive the weight.
    Ballistische_Parameter& p = forms_->get<Ballistische_Parameter>();
    for (const char* unit : {"gramm", "grains"}) {
        state_.MassUnit = unit;
        BallKoeff& b = open();
        Type(b.Text1, "168");
        EXPECT_EQ(state_.MainWeightGrains, 168);
        // The leading blank shows that the number was formatted anew, not copied as the typed
        // text.
        EXPECT_EQ(p.Text1->text(), " 168");
        EXPECT_EQ(state_.BulletWeightGrains, 168);
        // State keeps grains in both passes; only the main window converts, so 168 grains appear
        // there as 168 / 15.432 = 10.886 grams.
        const double shown = std::string(unit) == "gramm" ? 168 / 15.432 : 168;
        EXPECT_EQ(main_->Text1->text(), QString::fromStdString(engine::PlainText(shown))) << unit;
        b.Command3->click();
    }
}

TEST_F(Estimate, WeightWithoutAnOpenParametersDialogReachesItsNextOpening)
{
    BallKoeff& b = open();
    Type(b.Text1, "55");
    b.Command3->click();
    // find() only looks, while get() would create the dialog, so this check has to come before the
    // get() below.
    EXPECT_EQ(forms_->find<Ballistische_Parameter>(), nullptr);  // not created behind the user's back
    EXPECT_EQ(state_.BulletWeightGrains, 55);
    Ballistische_Parameter& p = forms_->get<Ballistische_Parameter>();
    EXPECT_EQ(p.Text1->text(), " 55");
}

TEST_F(Estimate, DiameterGoesToTheMainWindowAndIntoTheEstimate)
{
    BallKoeff& b = open();
    b.Option1->click();
    ClearByKeys(b.Text2);
    QTest::keyClicks(b.Text2, ".224");
    // The main window receives the text exactly as typed, without a zero before the point.
    EXPECT_EQ(main_->Text5->text(), ".224");
    EXPECT_FLOAT_EQ(state_.BulletDiameter, 0.224f);
    EXPECT_DOUBLE_EQ(b.diameterInch(), 0.224);
    // 150 / (7000 * 0.224²) = 0.4271; / 0.65 = 0.657 -> 0.65
    EXPECT_EQ(b.Label3->text(), "0.427");
    EXPECT_EQ(b.Label4->text(), "0.65");
}

TEST_F(Estimate, ExitKeepsTheEstimateForTheNextCalculation)
{
    state_.BallisticCoefficient = 0.25;
    Ballistische_Parameter& p = forms_->get<Ballistische_Parameter>();
    ShowActive(p);
    EXPECT_EQ(p.Text4->text(), " .25");
    bool shown = false;
    // The callback has to be registered before the click that opens the window; by the time that
    // click returns, the estimate has been made and left.
    whenShown<BallKoeff>([](BallKoeff& b) {
        b.Option1->click();
        b.Command3->click();
    }, &shown);
    p.Command2->click();
    ASSERT_TRUE(shown);
    EXPECT_EQ(p.Text4->text(), " .25");  // the field was not touched
    EXPECT_DOUBLE_EQ(state_.BallisticCoefficient, 0.34);

    // The engine fills the rows of the state it is given, so a copy provides the expected table
    // without touching the state the dialog will compute from.
    engine::State expected = state_;
    ASSERT_EQ(engine::ComputeTrajectory(expected).status, engine::TrajectoryStatus::Ok);
    QString lastRow;
    whenShown<Tabelle>([&lastRow](Tabelle& t) {
        lastRow = t.Grid1->rowTexts(t.Grid1->rows() - 1).join('\t');
    });
    p.Command1->click();
    // The default range of 0 to 100 m in steps of 1 m gives 101 rows, so index 100 is the last.
    EXPECT_EQ(lastRow, QString::fromStdString(engine::RowText(expected, 100)));
}

// Command1 writes the estimate into the open parameters dialog as well, where Command3 leaves that
// field alone.
TEST_F(Estimate, KeepValuesPutsTheCoefficientIntoTheParametersDialog)
{
    Ballistische_Parameter& p = forms_->get<Ballistische_Parameter>();
    ShowActive(p);
    whenShown<BallKoeff>([](BallKoeff& b) {
        b.Option1->click();
        b.Command1->click();
    });
    p.Command2->click();
    EXPECT_EQ(forms_->find<BallKoeff>(), nullptr);
    EXPECT_EQ(p.Text4->text(), " .34");
    EXPECT_DOUBLE_EQ(state_.BallisticCoefficient, 0.34);
}

TEST_F(Estimate, ZeroDiameterGivesZeroAndKeepValuesOnlyCloses)
{
    state_.BallisticCoefficient = 0.25;
    // Created while the coefficient is still 0.25, so its field holds a value that a zero carried
    // over would visibly replace.
    Ballistische_Parameter& p = forms_->get<Ballistische_Parameter>();
    BallKoeff& b = open();
    ClearByKeys(b.Text2);
    QTest::keyClicks(b.Text2, "0");
    b.Option3->click();
    EXPECT_EQ(b.Label3->text(), "0.");
    EXPECT_EQ(b.Label4->text(), "0.");
    EXPECT_EQ(state_.BallisticCoefficient, 0);
    // State already holds 0 at this point, yet leaving with a zero estimate does not write it into
    // the field.
    b.Command1->click();
    EXPECT_EQ(forms_->find<BallKoeff>(), nullptr);
    EXPECT_EQ(p.Text4->text(), " .25");
}

TEST_F(Estimate, EnglishCaptionsHideTheGermanSectionalDensityLabel)
{
    // The language has to be set before the dialog opens, since its captions are chosen then.
    SetLanguage(state_, true);
    BallKoeff& b = open();
    EXPECT_EQ(b.windowTitle(), "Estimate Ballistic Coefficient");
    EXPECT_EQ(b.Label2->text(), "Bullet Diameter inch");
    EXPECT_TRUE(b.Label6->isHidden());
    EXPECT_FALSE(b.Label8->isHidden());
    EXPECT_EQ(b.Label8->text(), "'sectional density'");
    EXPECT_EQ(b.Option3->text(), "&round, flathead or TC");
    EXPECT_EQ(b.Label5->text(), "head or semiwadcutter");
    EXPECT_EQ(b.Command1->text(), "&keep values and exit");
    EXPECT_EQ(b.Command3->text(), "E&xit");
    EXPECT_EQ(b.Command2->text(), "&Help");
    EXPECT_TRUE(b.Command2->isEnabled());
}

TEST_F(Estimate, FieldsFilterTypingAndSelectOnFocus)
{
    BallKoeff& b = open();
    b.Text2->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(b.Text2->selectedText(), "0.308");
    messages_.clear();
    // The comma turns into a point without a beep; "a" and "-" are dropped with one beep each.
    Type(b.Text1, "1a5,5-");
    EXPECT_EQ(b.Text1->text(), "15.5");
    EXPECT_EQ(messages_.beeps, 2);
}

TEST_F(Estimate, WhateverIsPastedShowsNoNan)
{
    // Besides text that is no number, these reach the limits of double: 1e308 squared overflows to
    // infinity, 1e-320 squared underflows to zero, and twenty nines exceed a 64-bit integer.
    const QString junk[] = {"abc", "-", ".", "1e308", "-1e308", "1e-320", "99999999999999999999"};
    for (const QString& j : junk) {
        BallKoeff& b = open();
        b.Option1->click();
        // setText bypasses the key filter, so the junk reaches the calculation unfiltered. state_
        // is not reset between passes, and the next dialog opens on what the last one left.
        b.Text1->setText(j);
        b.Text2->setText(j);
        for (QLabel* l : {b.Label3, b.Label4})
            EXPECT_TRUE(LooksNumeric(l->text())) << j.toStdString() << ": " << l->text().toStdString();
        EXPECT_TRUE(std::isfinite(state_.BallisticCoefficient)) << j.toStdString();
        EXPECT_TRUE(std::isfinite(b.diameterInch())) << j.toStdString();
        EXPECT_TRUE(LooksNumeric(main_->Text1->text())) << main_->Text1->text().toStdString();
        EXPECT_TRUE(LooksNumeric(main_->Text5->text())) << main_->Text5->text().toStdString();
        b.Command3->click();
    }
}

} // namespace
