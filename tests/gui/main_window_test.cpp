// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's calculations as a user meets them: typing, unit options,
// limits, sliders, clearing and the read-only outputs.
#include <QApplication>
#include <QLineEdit>
#include <cmath>
#include <functional>
#include <QRadioButton>

#include "main_window_fixture.h"

namespace {

using MainWindow = MainWindowTest;

TEST_F(MainWindow, WorkedExampleTypedKeyByKey)
{
    Hauptfenster& w = open();
    type(w.Text1, "8");
    // Without a velocity there is nothing to show yet.
    EXPECT_EQ(w.Text3->text(), "");
    EXPECT_EQ(w.Text4->text(), "");
    EXPECT_EQ(w.Text6->text(), "");
    type(w.Text2, "3");
    EXPECT_EQ(w.Text3->text(), "0.04");  // 8 g at 3 m/s
    EXPECT_EQ(w.Text4->text(), "");      // no diameter yet
    EXPECT_EQ(w.Text6->text(), "2.4");
    // Typing appends to the "3" already there, so the velocity becomes 360: 0.008 * 360 * 360 / 2
    // = 518.4 J and 8 * 360 / 10 = 288. After a keystroke a whole result keeps its decimal point,
    // hence "288.".
    type(w.Text2, "60");
    type(w.Text5, "9");
    EXPECT_EQ(w.Text3->text(), "518.4");
    EXPECT_EQ(w.Text4->text(), "2.4");
    EXPECT_EQ(w.Text6->text(), "288.");

    // The state holds the results in numbers, apart from their display text. The penetration is
    // compared only to half a unit of the second decimal, the precision the field shows.
    EXPECT_DOUBLE_EQ(state_.MuzzleEnergyJ, 518.4);
    EXPECT_NEAR(state_.MainPenetrationMm, 2.40, 0.005);
    EXPECT_DOUBLE_EQ(state_.MipValue, 288);
    // The window converts with 15.432 grains per gram and 3.281 feet per metre. Other factors,
    // even more exact ones, would break the texts expected further down.
    EXPECT_DOUBLE_EQ(state_.MainWeightGrains, 8 * 15.432);
    EXPECT_DOUBLE_EQ(state_.BulletWeightGrains, state_.MainWeightGrains);
    EXPECT_DOUBLE_EQ(state_.MainVelocityFps, 360 * 3.281);
    EXPECT_FLOAT_EQ(state_.BulletDiameter, 9);
    EXPECT_DOUBLE_EQ(state_.DiameterMm, 9);
    EXPECT_TRUE(messages_.shown.empty());
}

TEST_F(MainWindow, DecimalCommaOfTheSystemStillShowsPoints)
{
    // Set before the window opens, so the whole session runs under a decimal comma while the
    // fields go on showing points.
    state_.DecimalSeparator = ',';
    Hauptfenster& w = open();
    typeWorkedExample(w);
    EXPECT_EQ(w.Text3->text(), "518.4");
    EXPECT_EQ(w.Text6->text(), "288.");
    // 9 / 25.4 = 0.3543, shown with three decimals. The unit switches must format with a point
    // too, not only the results.
    w.Zoll->click();
    EXPECT_EQ(w.Text5->text(), "0.354");
    w.Option2->click();
    EXPECT_EQ(w.Text1->text(), "123.456");
    EXPECT_DOUBLE_EQ(state_.MainWeightGrams, 8);
}

TEST_F(MainWindow, IpscShowsThePlainQuotientUntilTheNextRecalculation)
{
    Hauptfenster& w = open();
    typeWorkedExample(w);
    // The option click writes 288 / 1.976 with all its digits and a leading space. It does not go
    // through the two-decimal formatting that a keystroke triggers.
    w.Option5->click();
    EXPECT_EQ(w.Text6->text(), " 145.748987854251");
    EXPECT_DOUBLE_EQ(state_.FactorDivisor, 1.976);
    EXPECT_EQ(state_.FactorMode, "IPSC");
    type(w.Text5, "");
    // Taking the 9 away and typing it again leaves the diameter as it was but runs the
    // recalculation, which replaces the long quotient with "145.75".
    QTest::keyClick(w.Text5, Qt::Key_Backspace);
    type(w.Text5, "9");
    EXPECT_EQ(w.Text6->text(), "145.75");
    // Switching back takes the option path again, so the text is " 288" and not the "288." that
    // typing produces.
    w.Option4->click();
    EXPECT_EQ(w.Text6->text(), " 288");
    EXPECT_EQ(state_.FactorMode, "MIP");
}

TEST_F(MainWindow, EnergyInFootPounds)
{
    Hauptfenster& w = open();
    typeWorkedExample(w);
    // 518.4 J * 0.73757 = 382.356288 ft-lb, written unrounded by the option click. Retyping the
    // mass below recalculates and rounds it to "382.36".
    w.Option7->click();
    EXPECT_EQ(w.Text3->text(), " 382.356288");
    type(w.Text1, "");
    QTest::keyClick(w.Text1, Qt::Key_Backspace);
    type(w.Text1, "8");
    EXPECT_EQ(w.Text3->text(), "382.36");
    w.Option6->click();
    EXPECT_EQ(w.Text3->text(), " 518.4");
}

// One value above the velocity limit with everything expected after it. The entered value counts
// in the unit chosen by feetPerSecond, while ms and fps give the capped velocity in both units, so
// a cap applied to only one of them is noticed.
struct LimitCase {
    const char* name;
    bool feetPerSecond;
    bool english;
    // Must exceed the limit only with its last digit, because the test expects silence before it:
    // "160" passes and "1600" does not.
    const char* typed;
    const char* message;
    // The window writes the limit itself, with a leading space, unlike text that was typed.
    const char* finalText;
    double ms, fps;
};

// The case's name in the test output, not its bytes.
void PrintTo(const LimitCase& c, std::ostream* os) { *os << c.name; }

// The fixture supplies the window and the state, the interface supplies GetParam().
// INSTANTIATE_TEST_SUITE_P below must name this class.
class VelocityLimit : public MainWindowTest, public ::testing::WithParamInterface<LimitCase> {};

TEST_P(VelocityLimit, AboveTheLimitComplainsAndSetsTheLimit)
{
    const LimitCase& c = GetParam();
    // The language is set before the window opens. The English case still expects the German
    // message.
    state_.IsEnglish = c.english;
    state_.IsEnglishSet = c.english;
    Hauptfenster& w = open();
    // The unit has to be chosen before typing, since it decides which limit applies: 1600 is too
    // much in m/s but allowed in ft/s.
    if (c.feetPerSecond)
        w.Option3->click();
    const QString typed = QString::fromLatin1(c.typed);
    type(w.Text2, typed.left(typed.size() - 1));
    EXPECT_TRUE(messages_.shown.empty()) << "the limit is checked on the last digit only";
    type(w.Text2, typed.right(1));
    // A fatal check, because the lines below read shown[0], which does not exist if no message
    // came.
    ASSERT_EQ(messages_.shown.size(), 1u);
    EXPECT_EQ(messages_.shown[0].text, QString::fromUtf8(c.message));
    EXPECT_EQ(messages_.shown[0].title, "Mecker !");  // German in both languages
    EXPECT_EQ(messages_.shown[0].icon, ui::Icon::None);
    EXPECT_EQ(messages_.shown[0].buttons, ui::Buttons::Ok);
    EXPECT_EQ(w.Text2->text(), QString::fromLatin1(c.finalText));
    // Both units must follow the cap, not the number typed: 1500 m/s goes with 4921.5 ft/s, and
    // 4500 ft/s with about 1371.5 m/s.
    EXPECT_NEAR(state_.MuzzleVelocityMs, c.ms, 1e-9);
    EXPECT_NEAR(state_.MainVelocityFps, c.fps, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(MainWindow, VelocityLimit, ::testing::Values(
    LimitCase{"MetresPerSecond", false, false, "1600",
              "Nicht weniger als 100 und nicht mehr als 1500 m/s eingeben !", " 1500", 1500, 1500 * 3.281},
    LimitCase{"FeetPerSecond", true, false, "4600",
              "Nicht weniger als 300 und nicht mehr als 4500 ft/s eingeben !", " 4500", 4500 / 3.281, 4500},
    LimitCase{"EnglishStillGerman", false, true, "2000",
              "Nicht weniger als 100 und nicht mehr als 1500 m/s eingeben !", " 1500", 1500, 1500 * 3.281}),
    [](const auto& info) { return std::string(info.param.name); });

// The two limits are not the same speed. 1500 m/s is just allowed, but the switch turns it into
// 1500 * 3.281 = 4921.5 ft/s, which is above 4500, so the switch itself has to complain and cap.
TEST_F(MainWindow, SwitchingTo1500MetresPerSecondInFeetHitsTheFeetLimit)
{
    Hauptfenster& w = open();
    type(w.Text2, "1500");
    EXPECT_TRUE(messages_.shown.empty());
    w.Option3->click();
    ASSERT_EQ(messages_.shown.size(), 1u);
    EXPECT_EQ(messages_.shown[0].text, "Nicht weniger als 300 und nicht mehr als 4500 ft/s eingeben !");
    EXPECT_EQ(w.Text2->text(), " 4500");
    EXPECT_DOUBLE_EQ(state_.MainVelocityFps, 4500);
}

// The message also names a lower bound of 100 m/s, yet neither "12" nor the single digit and the
// empty field on the way back raise it. Otherwise nobody could type a velocity digit by digit.
TEST_F(MainWindow, EmptyVelocityShowsNoMessage)
{
    Hauptfenster& w = open();
    type(w.Text2, "12");
    erase(w.Text2);
    EXPECT_TRUE(messages_.shown.empty());
    EXPECT_EQ(state_.MuzzleVelocityMs, 0);
}

// In m/s a lone point is removed at once. In ft/s it stays, so ".5" can be typed there and counts
// as 0.5.
TEST_F(MainWindow, PointAloneStaysInFeetPerSecondOnly)
{
    Hauptfenster& w = open();
    type(w.Text2, ".");
    EXPECT_EQ(w.Text2->text(), "");
    w.Option3->click();
    type(w.Text2, ".");
    EXPECT_EQ(w.Text2->text(), ".");
    type(w.Text2, "5");
    EXPECT_EQ(w.Text2->text(), ".5");
    EXPECT_DOUBLE_EQ(state_.MainVelocityFps, 0.5);
}

// The switch to grains shows 8 * 15.432 = 123.456 and the way back gives "8.", with the stored
// grams unchanged in between.
TEST_F(MainWindow, MassRoundTripStaysWithinTheTolerance)
{
    Hauptfenster& w = open();
    type(w.Text1, "8");
    w.Option2->click();
    EXPECT_EQ(w.Text1->text(), "123.456");
    EXPECT_EQ(state_.MassUnit, "grains");
    EXPECT_DOUBLE_EQ(state_.MainWeightGrams, 8);
    w.gramm->click();
    EXPECT_EQ(w.Text1->text(), "8.");
    EXPECT_DOUBLE_EQ(state_.MainWeightGrams, 8);
    EXPECT_DOUBLE_EQ(state_.MainWeightGrains, 123.456);

    erase(w.Text1);
    type(w.Text1, "8.1234");
    // Three rounds, so that a small rounding error made at each switch would add up. 8.1234 g is
    // about 125.360 grains, and the tolerances leave room only for what the display rounds away.
    for (int i = 0; i < 3; ++i) {
        w.Option2->click();
        w.gramm->click();
    }
    EXPECT_NEAR(state_.MainWeightGrams, 8.1234, 0.001);
    EXPECT_NEAR(state_.MainWeightGrains, 8.1234 * 15.432, 0.01);
}

// Here the rounding of the display does reach the value. 9 mm becomes "0.354", and 0.354 * 25.4 =
// 8.9916 comes back as "8.992".
TEST_F(MainWindow, DiameterRoundTripShiftsByTheShownRounding)
{
    Hauptfenster& w = open();
    typeWorkedExample(w);
    w.Zoll->click();
    EXPECT_EQ(w.Text5->text(), "0.354");
    EXPECT_EQ(state_.DiameterUnit, "zoll");
    EXPECT_EQ(w.Text4->text(), "2.41");  // 0.354 inch is a little more than 9 mm
    w.Zoll->click();                     // already inches: nothing changes
    EXPECT_EQ(w.Text5->text(), "0.354");
    w.Millimeter->click();
    EXPECT_EQ(w.Text5->text(), "8.992");
    // The tolerance is tight on purpose: the unrounded 8.9916 is 0.0004 away and would fail, so
    // the state must hold the number shown in the field.
    EXPECT_NEAR(state_.DiameterMm, 8.992, 1e-4);
}

// 360 * 3.281 = 1181.16 is shown in full, so unlike the diameter the velocity returns to 360
// without loss.
TEST_F(MainWindow, VelocityRoundTrip)
{
    Hauptfenster& w = open();
    type(w.Text2, "360");
    w.Option3->click();
    EXPECT_EQ(w.Text2->text(), " 1181.16");
    w.Option1->click();
    EXPECT_EQ(w.Text2->text(), " 360");
    EXPECT_DOUBLE_EQ(state_.MuzzleVelocityMs, 360);
}

// The comma is replaced in all three input fields without a beep. A refused key beeps once and
// leaves the text alone, so "a-" gives two beeps.
TEST_F(MainWindow, CommaBecomesAPointAndOtherKeysBeep)
{
    Hauptfenster& w = open();
    type(w.Text1, "8,5");
    type(w.Text2, "3,5");
    type(w.Text5, "9,3");
    EXPECT_EQ(w.Text1->text(), "8.5");
    EXPECT_EQ(w.Text2->text(), "3.5");
    EXPECT_EQ(w.Text5->text(), "9.3");
    EXPECT_DOUBLE_EQ(state_.MainWeightGrams, 8.5);
    EXPECT_EQ(messages_.beeps, 0);
    type(w.Text1, "a-");
    EXPECT_EQ(w.Text1->text(), "8.5");
    EXPECT_EQ(messages_.beeps, 2);
}

TEST_F(MainWindow, DeletingValuesEmptiesTheirOutputs)
{
    Hauptfenster& w = open();
    typeWorkedExample(w);
    // Only the penetration depends on the diameter, so the energy stays. Removing the mass further
    // down empties all three outputs and hides the mass slider.
    erase(w.Text5);
    EXPECT_EQ(w.Text4->text(), "");
    EXPECT_EQ(w.Text3->text(), "518.4");
    EXPECT_EQ(state_.BulletDiameter, 0);
    type(w.Text5, "9");
    erase(w.Text1);
    EXPECT_EQ(w.Text3->text(), "");
    EXPECT_EQ(w.Text4->text(), "");
    EXPECT_EQ(w.Text6->text(), "");
    EXPECT_FALSE(w.VScroll1->isVisible());
}

TEST_F(MainWindow, ClearEmptiesEverythingAndGoesToTheMass)
{
    Hauptfenster& w = open();
    typeWorkedExample(w);
    // The focus is put on another field first, so that finding it on the mass afterwards proves
    // that clearing moved it.
    w.Text5->setFocus();
    w.Command1->click();
    // A braced list in a range-for needs elements of one type. The casts bring the input fields to
    // the QLineEdit* of the outputs.
    for (QLineEdit* f : {static_cast<QLineEdit*>(w.Text1), static_cast<QLineEdit*>(w.Text2),
                         static_cast<QLineEdit*>(w.Text5), w.Text3, w.Text4, w.Text6})
        EXPECT_EQ(f->text(), "") << f->objectName().toStdString();
    EXPECT_EQ(state_.MassInUnit, 0);
    EXPECT_EQ(state_.MainWeightGrams, 0);
    EXPECT_EQ(state_.MainWeightGrains, 0);
    EXPECT_EQ(state_.MuzzleVelocityMs, 0);
    EXPECT_EQ(state_.MainVelocityFps, 0);
    EXPECT_EQ(state_.MuzzleEnergyJ, 0);
    EXPECT_EQ(state_.BulletDiameter, 0);
    EXPECT_EQ(state_.MainPenetrationMm, 0);
    EXPECT_EQ(QApplication::focusWidget(), w.Text1);
    EXPECT_FALSE(w.VScroll1->isVisible());
    EXPECT_FALSE(w.VScroll2->isVisible());
}

TEST_F(MainWindow, OutputsAreReadOnlyAndLookIt)
{
    Hauptfenster& w = open();
    typeWorkedExample(w);
    // Typing, Backspace and Delete are tried with the focus on the output, so that only its
    // read-only state can stop them. The background must also differ from that of an input field.
    for (QLineEdit* out : {w.Text3, w.Text4, w.Text6}) {
        const QString before = out->text();
        out->setFocus();
        QTest::keyClicks(out, "12");
        QTest::keyClick(out, Qt::Key_Backspace);
        QTest::keyClick(out, Qt::Key_Delete);
        EXPECT_EQ(out->text(), before);
        EXPECT_TRUE(out->isReadOnly());
        EXPECT_NE(out->palette().color(QPalette::Base), w.Text1->palette().color(QPalette::Base));
    }
}

TEST_F(MainWindow, FocusSelectsTheMassAndPutsTheCaretAfterTheVelocitysFirstCharacter)
{
    Hauptfenster& w = open();
    // Twelve digits are typed but the field keeps ten, which is why the selection checked below
    // ends at 0.
    type(w.Text1, "123456789012");
    w.Option1->click();  // the velocity field now holds " 0" and is emptied, focus there
    type(w.Text2, "360");
    w.Option1->click();  // " 360"
    // The focus goes elsewhere first. Setting it on a widget that already has it causes no focus
    // event, and the selection would not be made.
    w.Text3->setFocus();
    w.Text1->setFocus();
    EXPECT_EQ(w.Text1->selectedText(), "1234567890");
    w.Text2->setFocus();
    EXPECT_EQ(w.Text2->text(), " 360");
    // The caret stands behind the leading space that the unit option wrote, so new digits go
    // between it and the 360.
    EXPECT_EQ(w.Text2->cursorPosition(), 1);
    EXPECT_FALSE(w.Text2->hasSelectedText());
}

TEST_F(MainWindow, SlidersHaveTheHighValueOnTopAndFollowTheFields)
{
    Hauptfenster& w = open();
    EXPECT_FALSE(w.VScroll1->isVisible());
    EXPECT_FALSE(w.VScroll2->isVisible());
    EXPECT_EQ(w.VScroll1->maximum(), 1500);
    EXPECT_EQ(w.VScroll2->maximum(), 4500);
    EXPECT_EQ(w.VScroll1->minimum(), 0);
    // A vertical Qt scroll bar has its minimum at the top. Inverting the appearance puts the high
    // values there instead.
    EXPECT_TRUE(w.VScroll1->invertedAppearance());
    type(w.Text1, "8");
    type(w.Text2, "360");
    EXPECT_TRUE(w.VScroll1->isVisible());
    EXPECT_TRUE(w.VScroll2->isVisible());
    EXPECT_EQ(w.VScroll1->value(), 8);
    EXPECT_EQ(w.VScroll2->value(), 360);
    EXPECT_EQ(w.Text1->text(), "8");    // positioning leaves the text as typed
    EXPECT_EQ(w.Text2->text(), "360");
    w.Option3->click();
    type(w.Text2, "");
    QTest::keyClick(w.Text2, Qt::Key_End);  // a key release positions the slider
    // The slider takes whole numbers, so 1181.16 becomes position 1181. The field must keep its
    // decimals, which means that positioning the slider may not write back.
    EXPECT_EQ(w.VScroll2->value(), 1181);   // in ft/s
    EXPECT_EQ(w.Text2->text(), " 1181.16");
}

// Where a typed value or a unit switch moves its slider, and where the slider
// stays put: the mass up to 1000 after a key, grains below 1000 on the option,
// the velocity while it is at most 3000 m/s, in the unit of the field.
void Type(QLineEdit* field, const char* keys) { QTest::keyClicks(field, QString::fromLatin1(keys)); }
// A free function, because the lambdas in the case table have no fixture object to call. End puts
// the caret behind the text, so each Backspace takes one character until the field is empty.
void Erase(QLineEdit* field)
{
    QTest::keyClick(field, Qt::Key_End);
    while (!field->text().isEmpty())
        QTest::keyClick(field, Qt::Key_Backspace);
}

// A user action with the slider position and field text expected after it. The action gets the
// open window, since none exists yet when the table is built.
struct SliderCase {
    const char* name;
    std::function<void(Hauptfenster&)> act;
    // A pointer to member names the slider without needing a window. The test applies it to the
    // open one and also uses it to pick the matching field.
    QScrollBar* Hauptfenster::*slider;
    int position;
    const char* text;  // the field keeps what was typed
};

// The case's name in the test output, not its bytes.
void PrintTo(const SliderCase& c, std::ostream* os) { *os << c.name; }

class SliderGuard : public MainWindowTest, public ::testing::WithParamInterface<SliderCase> {};

TEST_P(SliderGuard, PositionsOnlyInsideItsRange)
{
    const SliderCase& c = GetParam();
    Hauptfenster& w = open();
    // Both fields start at 7, so both sliders have a known position before the action, and the
    // grains case has its mass.
    type(w.Text1, "7");
    type(w.Text2, "7");
    c.act(w);
    EXPECT_EQ((w.*c.slider)->value(), c.position);
    QLineEdit* field = c.slider == &Hauptfenster::VScroll1 ? static_cast<QLineEdit*>(w.Text1)
                                                           : static_cast<QLineEdit*>(w.Text2);
    EXPECT_EQ(field->text(), QString::fromLatin1(c.text));
    EXPECT_TRUE(messages_.shown.empty());
}

// A slider that may not move keeps the last position that was allowed. While "1200" is typed it
// follows to 120 and stays there, because 1200 is over 1000. 7 g are 108.024 grains, so the slider
// goes to 108. 65 g are 1003.08 grains, so it remains at 65.
INSTANTIATE_TEST_SUITE_P(MainWindow, SliderGuard, ::testing::Values(
    SliderCase{"Mass1000", [](Hauptfenster& w) { Erase(w.Text1); Type(w.Text1, "1000"); },
               &Hauptfenster::VScroll1, 1000, "1000"},
    SliderCase{"MassAbove1000StaysAtTheLastInside", [](Hauptfenster& w) { Erase(w.Text1); Type(w.Text1, "1000.5"); },
               &Hauptfenster::VScroll1, 1000, "1000.5"},
    SliderCase{"Mass1200", [](Hauptfenster& w) { Erase(w.Text1); Type(w.Text1, "1200"); },
               &Hauptfenster::VScroll1, 120, "1200"},
    SliderCase{"GrainsBelow1000", [](Hauptfenster& w) { w.Option2->click(); },
               &Hauptfenster::VScroll1, 108, "108.024"},
    SliderCase{"GrainsFrom1000Stay", [](Hauptfenster& w) {
                   Erase(w.Text1);
                   Type(w.Text1, "65");
                   w.Option2->click();  // 1003.08 grains
               },
               &Hauptfenster::VScroll1, 65, "1003.08"},
    SliderCase{"FeetPerSecondInItsUnit", [](Hauptfenster& w) {
                   w.Option3->click();
                   Erase(w.Text2);
                   Type(w.Text2, "4000");
               },
               &Hauptfenster::VScroll2, 4000, "4000"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MainWindow, UpperArrowRaisesTheValueAndWritesTheField)
{
    Hauptfenster& w = open();
    type(w.Text1, "8");
    type(w.Text2, "360");
    // Three pixels from either end lies on the arrow buttons, not in the trough.
    const QPoint top(w.VScroll2->width() / 2, 3);
    const QPoint bottom(w.VScroll2->width() / 2, w.VScroll2->height() - 3);
    QTest::mouseClick(w.VScroll2, Qt::LeftButton, {}, top);
    EXPECT_EQ(w.VScroll2->value(), 361);
    EXPECT_EQ(w.Text2->text(), "361");
    // Two clicks down from 361 give 359, one below the starting value, so the lower arrow is shown
    // to go beyond undoing the first click.
    QTest::mouseClick(w.VScroll2, Qt::LeftButton, {}, bottom);
    QTest::mouseClick(w.VScroll2, Qt::LeftButton, {}, bottom);
    EXPECT_EQ(w.Text2->text(), "359");
    EXPECT_DOUBLE_EQ(state_.MuzzleVelocityMs, 359);
    // A click in the trough above the thumb is a large step up.
    QTest::mouseClick(w.VScroll1, Qt::LeftButton, {}, QPoint(w.VScroll1->width() / 2, 30));
    // The large step is 10, from 8 to 18.
    EXPECT_EQ(w.Text1->text(), "18");
    // Up key and wheel up raise the value too.
    QTest::keyClick(w.VScroll1, Qt::Key_Up);
    EXPECT_EQ(w.Text1->text(), "19");
    // An angle delta of 120 is one notch of an ordinary wheel, turned up. The check below asks
    // only for a larger value, because the step per notch depends on the scroll settings.
    QWheelEvent wheel(QPointF(5, 50), w.VScroll1->mapToGlobal(QPointF(5, 50)), QPoint(),
                      QPoint(0, 120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(w.VScroll1, &wheel);
    EXPECT_GT(w.Text1->text().toInt(), 19);
}

TEST_F(MainWindow, DraggingTheMassSliderRaisesItsTopTo5000AndWritesContinuously)
{
    Hauptfenster& w = open();
    type(w.Text1, "8");
    // Marking the slider as down before moving it makes Qt treat the change as a drag of the
    // thumb.
    w.VScroll1->setSliderDown(true);
    w.VScroll1->setSliderPosition(100);
    EXPECT_EQ(w.VScroll1->maximum(), 5000);
    EXPECT_EQ(w.Text1->text(), "100");
    // 2500 lies above the original top of 1500, so this works only because the drag has raised the
    // range. The range stays raised after release.
    w.VScroll1->setSliderPosition(2500);
    EXPECT_EQ(w.Text1->text(), "2500");
    w.VScroll1->setSliderDown(false);
    EXPECT_DOUBLE_EQ(state_.MainWeightGrams, 2500);
    EXPECT_EQ(w.VScroll1->maximum(), 5000);

    // The velocity slider writes its field only when the thumb is let go.
    type(w.Text2, "360");
    w.VScroll2->setSliderDown(true);
    w.VScroll2->setSliderPosition(700);
    EXPECT_EQ(w.Text2->text(), "360");
    w.VScroll2->setSliderDown(false);
    EXPECT_EQ(w.Text2->text(), "700");
    EXPECT_EQ(w.VScroll2->maximum(), 4500);
}

// Zero means no value: the field becomes empty instead of showing "0", and the slider disappears
// as it does when the mass is deleted by keys.
TEST_F(MainWindow, SliderDraggedToZeroEmptiesAndHidesItself)
{
    Hauptfenster& w = open();
    type(w.Text1, "8");
    w.VScroll1->setSliderDown(true);
    w.VScroll1->setSliderPosition(0);
    w.VScroll1->setSliderDown(false);
    EXPECT_EQ(w.Text1->text(), "");
    EXPECT_FALSE(w.VScroll1->isVisible());
    EXPECT_EQ(state_.MainWeightGrams, 0);
}

TEST_F(MainWindow, PastedGiantsNeverShowNanOrInfinity)
{
    Hauptfenster& w = open();
    type(w.Text1, "8");
    type(w.Text2, "360");
    // All three are beyond the range of a float, which ends near 3.4e38. The last one gets there
    // without an exponent. setText() brings them in past the key filter, as pasting would.
    for (const char* pasted : {"1e308", "1e39", "99999999999999999999999999999999999999999"}) {
        w.Text5->setText(QString::fromLatin1(pasted));
        EXPECT_TRUE(std::isfinite(state_.BulletDiameter)) << pasted;
        for (QLineEdit* out : {w.Text3, w.Text4, w.Text6}) {
            const QString t = out->text().toLower();
            EXPECT_FALSE(t.contains("nan") || t.contains("inf")) << pasted << " " << t.toStdString();
        }
    }
    // This mass is still a valid double, but its energy at 360 m/s would be about 6.5e309 J and
    // exceed the range of a double, so the calculation has to cope with overflow and not just with
    // odd input.
    w.Text1->setText("1e308");
    for (QLineEdit* out : {w.Text3, w.Text4, w.Text6}) {
        const QString t = out->text().toLower();
        EXPECT_FALSE(t.contains("nan") || t.contains("inf")) << t.toStdString();
    }
}

} // namespace
