// SPDX-License-Identifier: GPL-3.0-or-later
// The ballistic parameters dialog driven as a user drives it: fields typed
// key by key, left with Tab, buttons clicked and menu items triggered.
#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <cmath>

#include "dialogs/BC.h"
#include "dialogs/TABELLE.h"
#include "dialogs/VISIERHO.h"
#include "dialogs/parameters.h"
#include "dialogs_support.h"
#include "engine/numtext.h"
#include "engine/report.h"
#include "engine/trajectory.h"
#include "ui/grid.h"
#include "ui/numericfield.h"

using namespace dialogs_test;

namespace {

// Shared helpers for the tests below. They work on state_, messages_ and forms_: state_ holds the
// values behind the fields, messages_ collects message boxes and beeps instead of showing them,
// and forms_ creates the dialogs and finds them again. Closing the dialog removes it from forms_,
// so a reference obtained from open() must not be used after that.
class Parameters : public DialogTest {
protected:
    // Opening overwrites part of state_ (ranges, climate, unusable values) and fills the fields
    // from the rest. A test that needs a certain starting value or language therefore sets it
    // before this call.
    Ballistische_Parameter& open()
    {
        Ballistische_Parameter& p = forms_->get<Ballistische_Parameter>();
        ShowActive(p);
        return p;
    }

    // Calculate; returns the data rows of the table when it came up.
    std::vector<QStringList> calculate(Ballistische_Parameter& p, QAbstractButton* button = nullptr,
                                       QAction* action = nullptr)
    {
        // Stays empty when no table came up, which the refusal tests rely on.
        std::vector<QStringList> rows;
        bool shown = false;
        // The handler has to be registered before the button is pressed. It copies the rows while
        // the table is up and then presses the table's Command2, so a second calculation can
        // follow in the same test.
        whenShown<Tabelle>([&rows](Tabelle& t) {
            // Starts at 1 because row 0 holds no data; the first row returned is the one for the
            // range start.
            for (int r = 1; r < t.Grid1->rows(); ++r)
                rows.push_back(t.Grid1->rowTexts(r));
            t.Command2->click();
        }, &shown);
        // An action wins over a button, and with neither given Command1 is pressed.
        if (action)
            action->trigger();
        else
            (button ? button : p.Command1)->click();
        // Gives a table that has not come up yet one more pass of the event loop before the result
        // is taken as empty.
        if (!shown)
            QApplication::processEvents();
        return rows;
    }
};

TEST_F(Parameters, OpeningSetsDefaultsAndStandardClimate)
{
    // The first three values are unusable and must be replaced: 0 grains by 240, -1 inch by 0, a
    // zero range of 0 by 100. The ranges and the climate are usable, yet opening must reset them
    // too.
    state_.BulletWeightGrains = 0;
    state_.SightHeightInch = -1;
    state_.ZeroRangeM = 0;
    state_.RangeStartM = 50;
    state_.RangeEndM = 700;
    state_.RangeStepM = 25;
    state_.TemperatureF = 80;
    state_.ElevationFt = 1000;
    state_.HumidityPercent = 20;
    state_.BulletDescription = "Test load";
    Ballistische_Parameter& p = open();

    // Numbers written on opening carry a leading blank, while typed ones do not. The exact text
    // therefore also shows whether the program or the user wrote it.
    EXPECT_EQ(p.Text1->text(), " 240");
    EXPECT_EQ(state_.BulletWeightGrains, 240);
    // The weight is held in two members of the state, which have to change together.
    EXPECT_EQ(state_.MainWeightGrains, 240);
    EXPECT_EQ(p.Text2->text(), " 0");
    EXPECT_EQ(p.Text3->text(), " 800");
    // The field is in m/s and the state in ft/s: 800 * 3.2808 = 2624.64.
    EXPECT_DOUBLE_EQ(state_.MuzzleVelocityFps, 800 * 3.2808);
    EXPECT_EQ(p.Text4->text(), "");  // no coefficient yet
    EXPECT_EQ(p.Text5->text(), " 0");
    EXPECT_EQ(p.Text6->text(), " 100");
    EXPECT_EQ(p.Text7->text(), " 1");
    EXPECT_EQ(p.Text9->text(), " 100");
    EXPECT_EQ(p.Text8->text(), "Test load");
    EXPECT_EQ(state_.RangeStartM, 0);
    EXPECT_EQ(state_.RangeEndM, 100);
    EXPECT_EQ(state_.RangeStepM, 1);

    EXPECT_EQ(p.Text10->text(), " 15");
    EXPECT_EQ(p.Text11->text(), " 78");
    EXPECT_EQ(p.Text12->text(), " 0");
    // Exactly 59, so the standard value is not derived from the 15 in the field. The field's own
    // conversion would give (15 + 17.77) * 1.8 = 58.986.
    EXPECT_EQ(state_.TemperatureF, 59);
    EXPECT_EQ(state_.ElevationFt, 0);
    EXPECT_EQ(state_.HumidityPercent, 78);
    EXPECT_TRUE(p.Option4->isChecked());
    // Under the standard climate the three fields are locked and greyed.
    for (ui::NumericField* f : {p.Text10, p.Text11, p.Text12}) {
        EXPECT_FALSE(f->isEnabled());
        EXPECT_EQ(f->palette().color(QPalette::Base), QColor(192, 192, 192));
    }
    EXPECT_EQ(p.windowTitle(), "Eingabe ballistischer Parameter");
    EXPECT_EQ(p.Command1->text(), "&Berechnen");

    // The table window exists hidden, its grid hidden until a calculation.
    Tabelle* t = forms_->find<Tabelle>();
    ASSERT_NE(t, nullptr);
    EXPECT_FALSE(t->isVisible());
    // isHidden() asks for the grid's own flag. isVisible() would prove nothing here, as a child of
    // a hidden window is not visible anyway.
    EXPECT_TRUE(t->Grid1->isHidden());
}

TEST_F(Parameters, OpeningShowsAKnownCoefficientAndSightHeightInTheLanguage)
{
    state_.BallisticCoefficient = 0.34;
    // Stored in inches and shown in cm in German: 1.5 * 2.54 = 3.81.
    state_.SightHeightInch = 1.5;
    Ballistische_Parameter& p = open();
    EXPECT_EQ(p.Text4->text(), " .34");
    EXPECT_EQ(p.Text2->text(), " 3.81");
    // Showing the value in cm must not write a converted and rounded value back.
    EXPECT_DOUBLE_EQ(state_.SightHeightInch, 1.5);
    p.close();

    // The language is switched while the dialog is closed, so that the next open() builds it with
    // the other texts and units.
    SetLanguage(state_, true);
    Ballistische_Parameter& e = open();
    EXPECT_EQ(e.Text2->text(), " 1.5");
    EXPECT_EQ(e.Text10->text(), " 59");
    EXPECT_EQ(e.windowTitle(), "Ballistic Parameters");
    EXPECT_EQ(e.Label2->text(), "height of sightline \"");
    // Velocity stays in metres in English too, unlike the sight height and the temperature.
    EXPECT_EQ(e.Label3->text(), "V0 (m/sek)");
    EXPECT_EQ(e.Command3->text(), "E&xit");
    EXPECT_EQ(e.Command5->text(), "calculate height of metallic &sight");
    EXPECT_EQ(e.DatMenu->title(), "&File");
    EXPECT_EQ(e.Viscalc->text(), "Calculate &sight height");
    EXPECT_EQ(e.Option4->text(), "standard climate");
}

TEST_F(Parameters, TypingFilterDropsEverythingButDigitsPointAndSlash)
{
    Ballistische_Parameter& p = open();
    for (ui::NumericField* f : {p.Text1, p.Text3, p.Text9}) {
        // The beep counter starts again for each field, otherwise the fixed counts below would
        // hold for the first one only.
        messages_.clear();
        Type(f, "-1a2,5 x");
        // The comma is turned into a point rather than dropped, so it causes no beep.
        EXPECT_EQ(f->text(), "12.5");
        EXPECT_EQ(messages_.beeps, 4);  // "-", "a", blank, "x"
        // Return is refused as well and adds the fifth beep.
        QTest::keyClick(f, Qt::Key_Return);
        EXPECT_EQ(messages_.beeps, 5);
    }
    // The remark is free text.
    messages_.clear();
    // The remark uses the same field class as the numbers, so this shows that the filter is off
    // for it: minus, letters, comma and blank all stay, without a beep.
    Type(p.Text8, "Lapua -5, x");
    EXPECT_EQ(p.Text8->text(), "Lapua -5, x");
    EXPECT_EQ(state_.BulletDescription, "Lapua -5, x");
    EXPECT_EQ(messages_.beeps, 0);
}

TEST_F(Parameters, GainingFocusSelectsTheFirstTenCharacters)
{
    Ballistische_Parameter& p = open();
    p.Text8->setText("A very long remark");
    p.Text8->setFocus(Qt::TabFocusReason);
    // Ten characters including the blanks; the rest of a longer text stays unselected.
    EXPECT_EQ(p.Text8->selectedText(), "A very lon");
    p.Text1->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(p.Text1->selectedText(), " 150");
    // The selection covers the leading blank and all digits, so the first key replaces the old
    // number. Without it the new digits would be added to the old ones.
    QTest::keyClicks(p.Text1, "168");
    EXPECT_EQ(p.Text1->text(), "168");
    EXPECT_EQ(state_.BulletWeightGrains, 168);
}

// One entry typed into one field and the value the state must hold afterwards, in the unit of the
// state and not of the field.
struct ChangeCase {
    // Becomes part of the test's name, so it must be unique within the suite and made of letters
    // and digits.
    const char* name;
    int field;         // Text number
    bool english;
    const char* keys;  // typed after the field's text is selected
    double expected;   // the shared value afterwards
    // Needed where the expected result equals the value after opening. The elevation starts at 0,
    // so expecting 0 proves something only after "500" has been entered.
    const char* before = "";  // typed (and then cleared) first
};

// GoogleTest finds this by argument type and prints the name; otherwise a failure would show the
// bytes of the struct. It has to stay in the namespace of ChangeCase.
void PrintTo(const ChangeCase& c, std::ostream* os) { *os << c.name; }

// Covers only the fields used in the ChangeCase table. A new case for another field needs a line
// here.
double SharedValueOf(const engine::State& s, int field)
{
    switch (field) {
    case 1: return s.BulletWeightGrains;
    case 2: return s.SightHeightInch;
    case 3: return s.MuzzleVelocityFps;
    case 4: return s.BallisticCoefficient;
    case 10: return s.TemperatureF;
    case 11: return s.HumidityPercent;
    case 12: return s.ElevationFt;
    // NaN is near no number, so a case for an unmapped field fails instead of passing by chance.
    default: return NAN;
    }
}

// Maps a Text number to its widget. The nullptr at index 0 lets n be used directly; n must be from
// 1 to 12, as there is no range check.
ui::NumericField* FieldOf(Ballistische_Parameter& p, int n)
{
    ui::NumericField* fields[] = {nullptr, p.Text1, p.Text2,  p.Text3,  p.Text4,  p.Text5, p.Text6,
                                  p.Text7, p.Text8, p.Text9, p.Text10, p.Text11, p.Text12};
    return fields[n];
}

// Uses WithParamInterface because Parameters already brings the GoogleTest base class;
// TestWithParam would add a second one.
class ChangeRules : public Parameters, public ::testing::WithParamInterface<ChangeCase> {};

TEST_P(ChangeRules, EveryKeystrokeUpdatesTheSharedValue)
{
    const ChangeCase& c = GetParam();
    SetLanguage(state_, c.english);
    // The previous coefficient that the emptied and zero entries must leave in force.
    state_.BallisticCoefficient = 0.25;
    Ballistische_Parameter& p = open();
    // Without this the fields 10 to 12 are disabled and would take no keys.
    p.Option3->click();  // climate fields editable
    ui::NumericField* f = FieldOf(p, c.field);
    if (*c.before) {
        ClearByKeys(f);
        QTest::keyClicks(f, c.before);
    }
    ClearByKeys(f);
    // The rule runs after each key, so a refused entry leaves the last accepted prefix. "100" for
    // the humidity passes through 1 and 10 and stays at 10; "4001" for the elevation stays at 400
    // m.
    QTest::keyClicks(f, c.keys);
    EXPECT_NEAR(SharedValueOf(state_, c.field), c.expected, 1e-9) << f->text().toStdString();
}

// Fields differ in what they do with a bad entry: coefficient, humidity and elevation keep the
// previous value, while the temperature falls back to 59 °F. An emptied coefficient is kept too,
// but an emptied elevation means 0. German entries are converted, for example 5.08 cm / 2.54 = 2
// inch and 25 °C to (25 + 17.77) * 1.8 = 76.986 °F.
INSTANTIATE_TEST_SUITE_P(
    Fields, ChangeRules,
    ::testing::Values(
        ChangeCase{"WeightSetsBoth", 1, false, "168", 168},
        ChangeCase{"SightHeightCmInGerman", 2, false, "5.08", 2},
        ChangeCase{"SightHeightInchInEnglish", 2, true, "1.5", 1.5},
        ChangeCase{"VelocityIsAlwaysMetres", 3, true, "900", 900 * 3.2808},
        ChangeCase{"CoefficientTaken", 4, false, ".412", 0.412},
        ChangeCase{"EmptiedCoefficientKeepsThePrevious", 4, false, "", 0.25},
        ChangeCase{"ZeroCoefficientKeepsThePrevious", 4, false, "0", 0.25},
        ChangeCase{"CelsiusInGerman", 10, false, "25", (25 + 17.77) * 1.8},
        ChangeCase{"CelsiusOutsideMeansStandard", 10, false, "60", 59},
        ChangeCase{"ZeroCelsius", 10, false, "0", 17.77 * 1.8},
        ChangeCase{"SummerFahrenheitIsTaken", 10, true, "70", 70},
        ChangeCase{"HotFahrenheitIsTaken", 10, true, "122", 122},
        ChangeCase{"TooHotFahrenheitMeansStandard", 10, true, "123", 59},
        ChangeCase{"Humidity999IsTaken", 11, false, "99.9", 99.9},
        ChangeCase{"Humidity100KeepsThePrevious", 11, false, "100", 10},
        ChangeCase{"ElevationMetresToFeet", 12, false, "500", 500 * 3.2808},
        ChangeCase{"ElevationZeroIsTaken", 12, false, "0", 0, "500"},
        ChangeCase{"EmptiedElevationIsSeaLevel", 12, false, "", 0, "500"},
        ChangeCase{"ElevationAbove4000KeepsThePrevious", 12, false, "4001", 400 * 3.2808}),
    [](const ::testing::TestParamInfo<ChangeCase>& i) { return std::string(i.param.name); });

TEST_F(Parameters, ElevationClearedAfterAnEntryIsSeaLevelAgain)
{
    Ballistische_Parameter& p = open();
    p.Option3->click();
    ClearByKeys(p.Text12);
    QTest::keyClicks(p.Text12, "500");
    EXPECT_DOUBLE_EQ(state_.ElevationFt, 500 * 3.2808);
    // One Backspace per digit of "500", so the value passes through 50 and 5 before the field is
    // empty. The last step must not leave the 5 in force.
    for (int i = 0; i < 3; ++i)
        QTest::keyClick(p.Text12, Qt::Key_Backspace);
    EXPECT_EQ(p.Text12->text(), "");
    EXPECT_EQ(state_.ElevationFt, 0);  // the field and the value agree
}

TEST_F(Parameters, ClimateChoiceSetsStandardValuesAndEnablesTheFields)
{
    Ballistische_Parameter& p = open();
    p.Option3->click();
    EXPECT_TRUE(p.Option3->isChecked());
    for (ui::NumericField* f : {p.Text10, p.Text11, p.Text12}) {
        EXPECT_TRUE(f->isEnabled());
        EXPECT_NE(f->palette().color(QPalette::Base), QColor(192, 192, 192));
    }
    // Choosing the free climate writes its own starting texts, without the leading blank and with
    // a decimal part, in place of the " 15" from opening.
    EXPECT_EQ(p.Text10->text(), "15.01");
    EXPECT_EQ(p.Text11->text(), " 78");
    EXPECT_EQ(p.Text12->text(), "0.0");
    // 15.01 °C goes through the field's rule: 59.004 °F, not quite standard.
    EXPECT_NEAR(state_.TemperatureF, (15.01 + 17.77) * 1.8, 1e-9);

    // Values away from the standard, so that the reset by Option4 can be seen.
    ClearByKeys(p.Text10);
    QTest::keyClicks(p.Text10, "30");
    ClearByKeys(p.Text11);
    QTest::keyClicks(p.Text11, "40");
    p.Option4->click();
    EXPECT_FALSE(p.Text10->isEnabled());
    EXPECT_EQ(state_.HumidityPercent, 78);
    EXPECT_EQ(state_.ElevationFt, 0);
    // The typed 30 is replaced in the field as well, so the locked field does not show a
    // temperature that is no longer used.
    EXPECT_EQ(p.Text10->text(), "15.01");
}

TEST_F(Parameters, DecimalCommaOfTheSystemNeverReachesAField)
{
    // Set before the climate is chosen, because that is when the texts with decimals are written.
    state_.DecimalSeparator = ',';
    Ballistische_Parameter& p = open();
    p.Option3->click();
    // With "15,01" the reading would stop at 15 and give 58.986 °F instead of 59.004; the
    // tolerance below is tight enough to tell them apart.
    EXPECT_EQ(p.Text10->text(), "15.01");
    EXPECT_EQ(p.Text12->text(), "0.0");
    // Read back as 15.01 °C, not as the 15 before a comma.
    EXPECT_NEAR(state_.TemperatureF, (15.01 + 17.77) * 1.8, 1e-9);
}

TEST_F(Parameters, ClimateChoiceInEnglishIsExactlyStandard)
{
    SetLanguage(state_, true);
    Ballistische_Parameter& p = open();
    p.Option3->click();
    EXPECT_EQ(p.Text10->text(), "59.0");
    // Fahrenheit is taken without conversion, so an exact comparison holds here.
    EXPECT_EQ(state_.TemperatureF, 59);
}

// One entry, what the field shows once it is left, and the complaint expected. Empty keys mean
// that the field is cleared.
struct LeaveCase {
    const char* name;
    int field;
    const char* keys;
    const char* shown;    // field text after leaving
    const char* message;  // "" when none
    // 0 leaves the start at the 0 set by opening.
    double startM = 0;    // range start typed first (for the end checks)
};

void PrintTo(const LeaveCase& c, std::ostream* os) { *os << c.name; }

class LeavingAField : public Parameters, public ::testing::WithParamInterface<LeaveCase> {};

TEST_P(LeavingAField, CorrectsOutOfRangeEntriesWithTheMessage)
{
    const LeaveCase& c = GetParam();
    Ballistische_Parameter& p = open();
    // The start is entered and left first, because the check of the range end compares with it.
    if (c.startM != 0) {
        Type(p.Text5, QString::number(c.startM));
        Leave(p.Text5);
    }
    // Drops whatever entering the start may have reported, so that only the field under test is
    // counted.
    messages_.clear();
    ui::NumericField* f = FieldOf(p, c.field);
    if (*c.keys)
        Type(f, QString::fromUtf8(c.keys));
    else
        ClearByKeys(f);
    Leave(f);
    EXPECT_EQ(f->text(), QString::fromUtf8(c.shown));
    if (*c.message) {
        // ASSERT rather than EXPECT, since the next lines index into the list.
        ASSERT_EQ(messages_.shown.size(), 1u);
        EXPECT_EQ(messages_.shown[0].text, QString::fromUtf8(c.message));
        EXPECT_EQ(messages_.shown[0].title, "Mecker !");
    } else {
        EXPECT_TRUE(messages_.shown.empty()) << messages_.lastText().toStdString();
    }
}

// The range end has two corrections. Below 10 it becomes 10 even with a start of 200; from 10 up
// to the start it is read as a length, so 50 becomes 200 + 50 = 250. An end equal to the start is
// accepted. The weight is rewritten with a leading blank even when it is accepted, while an
// accepted range end stays as typed.
INSTANTIATE_TEST_SUITE_P(
    Checks, LeavingAField,
    ::testing::Values(
        LeaveCase{"WeightAbove600", 1, "700", " 600", "Das Gewicht muß unter 600 grs sein "},
        LeaveCase{"WeightBelow5", 1, "4", " 5", "Das Gewicht muß über 5  grs sein "},
        LeaveCase{"Weight600Accepted", 1, "600", " 600", ""},
        LeaveCase{"Weight5Accepted", 1, "5", " 5", ""},
        LeaveCase{"VelocityAbove2000", 3, "2500", " 2000", "V0 darf höchstens 2000 m/s sein."},
        LeaveCase{"VelocityBelow100", 3, "99", " 100", "V0 muß mindestens 100 m/s sein."},
        LeaveCase{"VelocityEmptied", 3, "", " 100", "V0 muß mindestens 100 m/s sein."},
        LeaveCase{"StartAbove300", 5, "301", " 300", "Mess-Anfang muß zwischen 0 und 300 m sein"},
        LeaveCase{"EndAbove1000", 6, "1200", " 1000", "Mess-Ende muß zwischen 10 und 1000 m sein"},
        LeaveCase{"EndBelow10IsNotALength", 6, "5", " 10", "Mess-Ende muß zwischen 10 und 1000 m sein", 200},
        LeaveCase{"EndBeforeStartIsALength", 6, "50", " 250", "Mess-Ende muß größer als Mess-Anfang sein", 200},
        LeaveCase{"EndAtStartAccepted", 6, "200", "200", "", 200},
        LeaveCase{"StepBelow1", 7, ".5", " 1", "Die Mess-Schritte müssen mindestens 1 m sein !"},
        LeaveCase{"ZeroRangeOfZero", 9, "0", " 10", "Fleckschußentfernung muß zwischen 10 und 2000 m sein"},
        LeaveCase{"ZeroRangeAbove2000", 9, "2500", " 2000", "Fleckschußentfernung muß zwischen 10 und 2000 m sein"},
        LeaveCase{"SightHeightHasNoCheck", 2, "99", "99", ""}),
    [](const ::testing::TestParamInfo<LeaveCase>& i) { return std::string(i.param.name); });

// Losing the focus to another window must not run the check, or a complaint would come up each
// time the user switches windows.
TEST_F(Parameters, AnotherWindowComingUpIsNotLeavingTheField)
{
    Ballistische_Parameter& p = open();
    Type(p.Text1, "700");
    QWidget elsewhere;
    elsewhere.resize(100, 100);
    ShowActive(elsewhere);
    EXPECT_TRUE(messages_.shown.empty()) << messages_.lastText().toStdString();
    EXPECT_EQ(p.Text1->text(), "700");
    ShowActive(p);
    // The field must have the focus back, otherwise the Leave below would not be leaving it.
    ASSERT_EQ(QApplication::focusWidget(), p.Text1);
    Leave(p.Text1);
    // The check was only put off: really leaving the field now complains and corrects.
    ASSERT_EQ(messages_.shown.size(), 1u);
    EXPECT_EQ(p.Text1->text(), " 600");
}

TEST_F(Parameters, CorrectionsStoreTheLimitInTheSharedState)
{
    Ballistische_Parameter& p = open();
    Type(p.Text3, "2500");
    Leave(p.Text3);
    // The limit is stored converted: 2000 * 3.2808 = 6561.6 ft/s.
    EXPECT_DOUBLE_EQ(state_.MuzzleVelocityFps, 2000 * 3.2808);
    Type(p.Text1, "700");
    Leave(p.Text1);
    EXPECT_EQ(state_.BulletWeightGrains, 600);
    EXPECT_EQ(state_.MainWeightGrains, 600);
    // The newest message here is the one about the weight, which offers Cancel as well as OK.
    EXPECT_EQ(messages_.shown.back().buttons, ui::Buttons::OkCancel);
    Type(p.Text5, "200");
    Leave(p.Text5);
    Type(p.Text6, "50");
    Leave(p.Text6);
    // 50 is below the start of 200 and counts as a length, so 250 is stored.
    EXPECT_EQ(state_.RangeEndM, 250);
    Type(p.Text9, "0");
    Leave(p.Text9);
    EXPECT_EQ(state_.ZeroRangeM, 10);
}

// Records what the field showed at the moment each message came up.
class ProbingMessages : public ui::RecordingMessages {
public:
    // Reads the field under test; set it before the first message can come up.
    std::function<QString()> probe;
    std::vector<QString> fieldAtMessage;
    ui::Answer show(const QString& text, const QString& title, ui::Buttons b, ui::Icon i,
                    QWidget* parent, const QString& cancelText) override
    {
        // Adds an entry even without a probe, so the entries match the recorded messages one to
        // one. The field is read before the base class records the message and answers.
        fieldAtMessage.push_back(probe ? probe() : QString());
        return ui::RecordingMessages::show(text, title, b, i, parent, cancelText);
    }
};

// The order can be seen by the user: in some checks the wrong entry is still in the field behind
// the message, in others the limit is already there.
TEST_F(Parameters, MessageBeforeOrAfterTheCorrectionAsEachCheckDoes)
{
    struct Case {
        int field;
        const char* keys;
        const char* atMessage;
    };
    const Case cases[] = {
        {1, "700", "700"},     // weight: message first
        {3, "2500", "2500"},   // velocity: message first
        {7, "0", "0"},         // step: message first
        {5, "400", " 300"},    // start: corrected first
        {6, "5", " 10"},       // end: corrected first
        {9, "5000", " 2000"},  // zero range: corrected first
    };
    for (const Case& c : cases) {
        // Declared before forms and so destroyed after it, because the dialogs report through it.
        // Each case gets its own pair and starts with a newly created dialog.
        ProbingMessages probe;
        ui::Forms forms(state_, probe);
        Ballistische_Parameter& p = forms.get<Ballistische_Parameter>();
        ShowActive(p);
        ui::NumericField* f = FieldOf(p, c.field);
        // Can be set only now, as the field exists only once the dialog has been created.
        probe.probe = [f] { return f->text(); };
        Type(f, c.keys);
        Leave(f);
        ASSERT_EQ(probe.fieldAtMessage.size(), 1u) << c.field;
        EXPECT_EQ(probe.fieldAtMessage[0], c.atMessage) << c.field;
    }
}

TEST_F(Parameters, LeavingTheWeightCarriesItIntoTheEstimateDialog)
{
    Ballistische_Parameter& p = open();
    Type(p.Text1, "700");
    Leave(p.Text1);
    // find() only looks, whereas get() would create the dialog and hide a failure to do so.
    BallKoeff* bc = forms_->find<BallKoeff>();
    ASSERT_NE(bc, nullptr);
    EXPECT_FALSE(bc->isVisible());
    // The corrected weight has to arrive there, not the 700 that was typed.
    EXPECT_EQ(bc->Text1->text(), " 600");
    // Closing the dialog takes the hidden windows it created with it, so no
    // stale copy of them is shown later from elsewhere.
    p.Command3->click();
    EXPECT_EQ(forms_->find<BallKoeff>(), nullptr);
    EXPECT_EQ(forms_->find<Tabelle>(), nullptr);
}

TEST_F(Parameters, CalculateWithoutCoefficientRefusesWithAStopMessage)
{
    state_.BallisticCoefficient = 0;
    Ballistische_Parameter& p = open();
    // The two buttons and their two menu items must all refuse in the same way.
    for (auto trigger : {0, 1, 2, 3}) {
        messages_.clear();
        bool shown = false;
        // Both handlers set the same flag, so either window coming up fails the test.
        whenShown<Tabelle>([](Tabelle&) {}, &shown);
        whenShown<Visierhoehe>([](Visierhoehe&) {}, &shown);
        switch (trigger) {
        case 0: p.Command1->click(); break;
        case 1: p.calcmenue->trigger(); break;
        case 2: p.Command5->click(); break;
        case 3: p.Viscalc->trigger(); break;
        }
        // Lets the event loop run for a moment, so that a window opened with a delay would be
        // noticed too.
        QTest::qWait(30);
        EXPECT_FALSE(shown) << trigger;
        ASSERT_EQ(messages_.shown.size(), 1u) << trigger;
        EXPECT_EQ(messages_.shown[0].text, "Der ball. Koeffizient fehlt.");
        EXPECT_EQ(messages_.shown[0].title, "Mecker !");
        EXPECT_EQ(messages_.shown[0].icon, ui::Icon::Stop);
        // The refusal comes before any row is computed.
        EXPECT_EQ(state_.Rows.RowsComputed, 0);
    }
}

// Only the labels and units change with the language; these complaints keep their German text and
// title.
TEST_F(Parameters, EnglishShowsTheGermanComplaintsUnderTheGermanTitle)
{
    SetLanguage(state_, true);
    state_.BallisticCoefficient = 0;
    Ballistische_Parameter& p = open();
    struct Case {
        int field;
        const char* keys;
        const char* message;
    };
    const Case cases[] = {
        {1, "700", "Das Gewicht muß unter 600 grs sein "},
        {3, "50", "V0 muß mindestens 100 m/s sein."},
        {6, "2000", "Mess-Ende muß zwischen 10 und 1000 m sein"},
        {9, "5", "Fleckschußentfernung muß zwischen 10 und 2000 m sein"},
    };
    for (const Case& c : cases) {
        messages_.clear();
        ui::NumericField* f = FieldOf(p, c.field);
        Type(f, c.keys);
        Leave(f);
        ASSERT_EQ(messages_.shown.size(), 1u) << c.field;
        EXPECT_EQ(messages_.shown[0].text, QString::fromUtf8(c.message));
        EXPECT_EQ(messages_.shown[0].title, "Mecker !") << c.field;
    }
    for (bool menu : {false, true}) {
        messages_.clear();
        if (menu)
            p.calcmenue->trigger();
        else
            p.Command5->click();
        ASSERT_EQ(messages_.shown.size(), 1u) << menu;
        EXPECT_EQ(messages_.shown[0].text, "Der ball. Koeffizient fehlt.");
        EXPECT_EQ(messages_.shown[0].title, "Mecker !");
        EXPECT_EQ(messages_.shown[0].icon, ui::Icon::Stop);
    }
}

TEST_F(Parameters, CalculateShowsEveryRangeOnceInTheTable)
{
    Ballistische_Parameter& p = open();
    Type(p.Text4, ".3");
    Type(p.Text6, "300");
    Type(p.Text7, "10");
    // Leaving the last field runs its check before the calculation starts.
    Leave(p.Text7);
    // The cast gives both list elements the same type, without which the loop would not compile.
    // The null entry stands for the button, the other for the menu item.
    for (QAction* menu : {static_cast<QAction*>(nullptr), p.calcmenue}) {
        const auto rows = calculate(p, nullptr, menu);
        // 300 / 10 + 1 = 31, as both ends are included. The second pass must give 31 again, so a
        // new calculation replaces the old rows and does not append to them.
        ASSERT_EQ(rows.size(), 31u);  // 0, 10, ... 300 m
        EXPECT_EQ(rows.front()[0], "0.00");
        EXPECT_EQ(rows.back()[0], "300.00");
        for (std::size_t i = 0; i < rows.size(); ++i)
            EXPECT_EQ(rows[i].join('\t'), QString::fromStdString(engine::RowText(state_, int(i))));
    }
    EXPECT_TRUE(messages_.shown.empty()) << messages_.lastText().toStdString();
}

TEST_F(Parameters, ClearedCoefficientLeavesThePreviousInForce)
{
    Ballistische_Parameter& p = open();
    Type(p.Text4, ".3");
    ClearByKeys(p.Text4);
    EXPECT_EQ(state_.BallisticCoefficient, 0.3);
    // The kept coefficient is enough to calculate: 0 to 100 m in steps of 1 gives 101 rows.
    EXPECT_EQ(calculate(p).size(), 101u);
}

TEST_F(Parameters, AccessKeyCalculateChecksTheFieldBeingEdited)
{
    Ballistische_Parameter& p = open();
    Type(p.Text4, ".3");
    Type(p.Text6, "5000");
    // Alt+B presses Calculate while the cursor is still in the range end.
    std::vector<QStringList> rows;
    whenShown<Tabelle>([&rows](Tabelle& t) {
        for (int r = 1; r < t.Grid1->rows(); ++r)
            rows.push_back(t.Grid1->rowTexts(r));
    });
    // The key goes to the field itself, so the cursor does not leave it first and the range end is
    // still unchecked at this point.
    QTest::keyClick(p.Text6, Qt::Key_B, Qt::AltModifier);
    // The table may come up through the event loop only after the key press has returned, hence
    // the wait of up to three seconds.
    EXPECT_TRUE(QTest::qWaitFor([&rows] { return !rows.empty(); }, 3000));
    EXPECT_EQ(p.Text6->text(), " 1000");
    ASSERT_FALSE(rows.empty());
    // The calculation used the corrected end, not the 5000 that was typed.
    EXPECT_EQ(rows.back()[0], "1000.00");
    ASSERT_GE(messages_.shown.size(), 1u);
    EXPECT_EQ(messages_.shown[0].text, "Mess-Ende muß zwischen 10 und 1000 m sein");
}

TEST_F(Parameters, EngineRefusalIsShownAndNoTableOpens)
{
    Ballistische_Parameter& p = open();
    Type(p.Text5, "300");  // the end stays 100: the start's check does not compare them
    Type(p.Text4, ".3");   // the focus stays off the range end
    messages_.clear();
    EXPECT_TRUE(calculate(p).empty());
    ASSERT_EQ(messages_.shown.size(), 1u);
    // The expected text is taken from the engine, so the test checks that its message is passed on
    // and does not depend on the wording.
    engine::TrajectoryOutcome refused{engine::TrajectoryStatus::EndBeforeStart, false};
    EXPECT_EQ(messages_.shown[0].text, QString::fromStdString(engine::StatusMessage(refused, false)));
    EXPECT_EQ(messages_.shown[0].icon, ui::Icon::Stop);
}

TEST_F(Parameters, BulletSlowingBelowTheDragTableIsExtrapolatedWithoutAWord)
{
    Ballistische_Parameter& p = open();
    Type(p.Text3, "100");
    Type(p.Text4, ".1");
    Type(p.Text6, "1000");
    Leave(p.Text6);
    messages_.clear();
    const auto rows = calculate(p);
    // 0 to 1000 m in steps of 1. The table is complete and does not stop where the bullet becomes
    // slow.
    EXPECT_EQ(rows.size(), 1001u);
    EXPECT_TRUE(messages_.shown.empty()) << messages_.lastText().toStdString();
    for (const QStringList& r : rows)
        for (const QString& cell : r)
            EXPECT_TRUE(LooksNumeric(cell)) << cell.toStdString();
}

TEST_F(Parameters, MuzzleVelocityAboveTheDragTableIsShownWithOneWarning)
{
    Ballistische_Parameter& p = open();
    Type(p.Text3, "2000");  // 6562 ft/s, the table ends at 4500
    Type(p.Text4, ".4");
    messages_.clear();
    const auto rows = calculate(p);
    // The warning does not replace the table; all 101 rows are still shown. Its missing icon sets
    // it apart from a refusal, which carries Stop.
    EXPECT_EQ(rows.size(), 101u);
    ASSERT_EQ(messages_.shown.size(), 1u);
    engine::TrajectoryOutcome outside{engine::TrajectoryStatus::Ok, true, true};
    EXPECT_EQ(messages_.shown[0].text, QString::fromStdString(engine::StatusMessage(outside, false)));
    EXPECT_EQ(messages_.shown[0].icon, ui::Icon::None);
}

TEST_F(Parameters, SightHeightNoSightCanHaveIsRefusedByTheEngine)
{
    for (bool english : {false, true}) {
        SetLanguage(state_, english);
        Ballistische_Parameter& p = open();
        Type(p.Text4, ".3");
        // Just above the limit in inches, far above it in cm: 200 / 2.54 is about 78.7 inch. The
        // accepted values below are 40 inch and 100 cm, about 39.4 inch.
        Type(p.Text2, english ? "41" : "200");  // inch / cm
        messages_.clear();
        EXPECT_TRUE(calculate(p).empty());
        ASSERT_EQ(messages_.shown.size(), 1u);
        const engine::TrajectoryOutcome refused{engine::TrajectoryStatus::SightHeightOutOfRange};
        EXPECT_EQ(messages_.shown[0].text,
                  QString::fromStdString(engine::StatusMessage(refused, english)));
        EXPECT_EQ(messages_.shown[0].icon, ui::Icon::Stop);
        // The highest sight there is still gives a table.
        ClearByKeys(p.Text2);
        QTest::keyClicks(p.Text2, english ? "40" : "100");
        messages_.clear();
        EXPECT_EQ(calculate(p).size(), 101u);
        EXPECT_TRUE(messages_.shown.empty()) << messages_.lastText().toStdString();
        // Closes the dialog so that the next pass opens it anew in the other language.
        p.Command3->click();
    }
}

TEST_F(Parameters, CloseDiscardsTheResultsAndReopeningResetsRangesAndClimate)
{
    Ballistische_Parameter& p = open();
    Type(p.Text4, ".3");
    Type(p.Text2, "5");
    Type(p.Text9, "150");
    Type(p.Text8, "Match");
    Type(p.Text6, "500");
    p.Option3->click();
    ClearByKeys(p.Text11);
    QTest::keyClicks(p.Text11, "50");
    // The rows must exist before closing, otherwise finding them empty afterwards would prove
    // nothing.
    ASSERT_EQ(calculate(p).size(), 501u);
    ASSERT_GT(state_.Rows.RowsComputed, 0);
    // The menu item closes the dialog as Command3 does; p is not valid after this.
    p.ZurMenue->trigger();
    EXPECT_EQ(forms_->find<Ballistische_Parameter>(), nullptr);
    EXPECT_TRUE(state_.Rows.ElevationMoa.empty());
    EXPECT_TRUE(state_.Rows.RangeFt.empty());

    Ballistische_Parameter& again = open();
    // Range end and climate return to their defaults, while coefficient, sight height, zero range
    // and remark come back from the shared state.
    EXPECT_EQ(again.Text6->text(), " 100");
    EXPECT_EQ(again.Text9->text(), " 150");
    // Typed as 5 cm, stored in inches and converted back without a visible rounding error.
    EXPECT_EQ(again.Text2->text(), " 5");
    EXPECT_EQ(again.Text4->text(), " .3");
    EXPECT_EQ(again.Text8->text(), "Match");
    EXPECT_EQ(state_.HumidityPercent, 78);
    EXPECT_TRUE(again.Option4->isChecked());
    EXPECT_FALSE(again.Text11->isEnabled());
}

TEST_F(Parameters, SightHeightButtonAndMenuRunTheEngineFirst)
{
    Ballistische_Parameter& p = open();
    Type(p.Text4, ".3");
    Leave(p.Text4);
    for (bool menu : {false, true}) {
        // Emptied before each pass, so the rows seen by the handler can only come from this run.
        state_.Rows.Clear();
        int rowsSeen = -1;
        bool shown = false;
        whenShown<Visierhoehe>([this, &rowsSeen](Visierhoehe&) {
            // Read at the moment the window is shown, which proves that the engine ran before it
            // and not after.
            rowsSeen = state_.Rows.RowsComputed;
        }, &shown);
        if (menu)
            p.Viscalc->trigger();
        else
            p.Command5->click();
        EXPECT_TRUE(shown);
        EXPECT_EQ(rowsSeen, 101);
    }
}

TEST_F(Parameters, EstimateOpensTheCoefficientDialog)
{
    Ballistische_Parameter& p = open();
    for (bool menu : {false, true}) {
        bool shown = false;
        // Closes the estimate dialog again through its own button, so that the second pass can
        // open it from the menu.
        whenShown<BallKoeff>([](BallKoeff& b) { b.Command3->click(); }, &shown);
        if (menu)
            p.ballmenue->trigger();
        else
            p.Command2->click();
        EXPECT_TRUE(shown);
    }
}

TEST_F(Parameters, TabOrderFollowsTheFieldsThenTheButtons)
{
    Ballistische_Parameter& p = open();
    // Text9 comes before Text8. Text10 to Text12 are missing because the standard climate disables
    // them and Tab skips disabled fields.
    QWidget* expected[] = {p.Text2, p.Text3, p.Text4, p.Text5, p.Text6, p.Text7, p.Text9, p.Text8,
                           p.Command1, p.Command2, p.Command3};
    p.Text1->setFocus(Qt::TabFocusReason);
    for (QWidget* w : expected) {
        // Sent to whichever widget has the focus, so each step builds on the one before and a
        // wrong stop shifts those after it.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), w) << w->metaObject()->className();
    }
}

TEST_F(Parameters, WhateverIsPastedNoFieldShowsNanAndNothingBreaks)
{
    const QString junk[] = {"abc", "-", "1e308", ".", "-1e308", "1e-320", "9999999999999999999999"};
    for (const QString& j : junk) {
        // Each text starts from a new state, so that damage done by one cannot hide or cause a
        // failure with the next.
        engine::State fresh;
        SetLanguage(fresh, false);
        SetMainBullet(fresh);
        state_ = fresh;
        messages_.clear();
        Ballistische_Parameter& p = open();
        // Enables the climate fields, so they take part as well.
        p.Option3->click();
        for (int n = 1; n <= 12; ++n) {
            ui::NumericField* f = FieldOf(p, n);
            f->setFocus(Qt::TabFocusReason);
            // Setting the text goes round the key filter, as pasting does, so the rules get
            // letters, signs and exponents that could not be typed. The focus is set first so that
            // the Tab below counts as leaving.
            f->setText(j);  // pasted
            QTest::keyClick(f, Qt::Key_Tab);
        }
        // The result is ignored on purpose: a table and a refusal are both acceptable here.
        calculate(p);
        // The loop includes the remark, which may hold "abc", so LooksNumeric is no strict test
        // for a number.
        for (int n = 1; n <= 12; ++n)
            EXPECT_TRUE(LooksNumeric(FieldOf(p, n)->text())) << j.toStdString() << " field " << n;
        for (const auto& m : messages_.shown)
            EXPECT_TRUE(LooksNumeric(m.text)) << m.text.toStdString();
        // The checked fields are inside their limits whatever was pasted.
        EXPECT_GE(state_.BulletWeightGrains, 5);
        EXPECT_LE(state_.BulletWeightGrains, 600);
        EXPECT_GE(state_.RangeStepM, 1);
        EXPECT_GE(state_.ZeroRangeM, 10);
        EXPECT_LE(state_.ZeroRangeM, 2000);
        p.Command3->click();
    }
}

} // namespace
