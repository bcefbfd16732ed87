// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs/parameters.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>

#include "dialogs/BC.h"
#include "dialogs/TABELLE.h"
#include "dialogs/VISIERHO.h"
#include "dialogs/WIND.h"
#include "engine/fieldrules.h"
#include "engine/numtext.h"
#include "engine/trajectory.h"
#include "help/help.h"
#include "ui/clipboard.h"
#include "ui/grid.h"
#include "ui/numericfield.h"
#include "ui/qtext.h"
#include "ui/twips.h"

namespace {

// Serves both as the window background and as the base colour of the locked climate fields, so a
// locked field blends into the dialog.
const QColor kDialogGrey(192, 192, 192);

// Twips for the single column of entries. A label runs from 240 to 240 + 2340 = 2580, which leaves
// 60 twips before the field at 2640.
constexpr int kFieldLeft = 2640;
constexpr int kFieldWidth = 1560;
constexpr int kFieldHeight = 360;
constexpr int kLabelLeft = 240;
constexpr int kLabelWidth = 2340;

QString plain(double x) { return ui::q(engine::PlainText(x)); }

} // namespace

// The menu and the controls must exist before connectFields(), which connects through their
// pointers. Values come later, in load(). By then the change rules are connected, so filling a
// field also writes its value to the shared state.
Ballistische_Parameter::Ballistische_Parameter(ui::Forms& forms) : ui::Window(forms)
{
    setWindowTitle(QStringLiteral("Eingabe ballistischer Parameter"));
    setFrame(ui::Frame::FixedNoSystem);
    buildMenu();
    setOuterSizeTwips(5415, 7305);
    QPalette p = palette();
    p.setColor(QPalette::Window, kDialogGrey);
    setPalette(p);
    buildControls();
    connectFields();
}

void Ballistische_Parameter::buildMenu()
{
    DatMenu = menuBar()->addMenu(QStringLiteral("&Datei"));
    calcmenue = DatMenu->addAction(QStringLiteral("&Berechnen"));
    helpmenue = DatMenu->addAction(QStringLiteral("&Hilfe"));
    ballmenue = DatMenu->addAction(QStringLiteral("ball. &Koeffizienten schätzen"));
    Viscalc = DatMenu->addAction(QStringLiteral("&Visierhöhe berechnen"));
    ZurMenue = DatMenu->addAction(QStringLiteral("&Zurück"));
    Windmenue = DatMenu->addAction(QStringLiteral("&Wind, G7, Punktmasse..."));
}

void Ballistische_Parameter::buildControls()
{
    QWidget* c = client();
    QFont fieldFont = font();
    fieldFont.setPointSize(12);
    fieldFont.setBold(true);
    QFont labelFont = font();
    labelFont.setPointSize(8);

    // Each field gets the client area as its parent, so Qt deletes it with the window and the
    // class needs no clean-up for it.
    auto field = [&](double left, double top, double width) {
        auto* f = new ui::NumericField(messages(), c);
        f->setFont(fieldFont);
        ui::placeTwips(f, left, top, width, kFieldHeight);
        return f;
    };
    auto label = [&](const char* text, double left, double top, double width, double height,
                     Qt::Alignment align) {
        auto* l = new QLabel(QString::fromUtf8(text), c);
        l->setFont(labelFont);
        l->setAlignment(align);
        ui::placeTwips(l, left, top, width, height);
        return l;
    };

    // Climate row at the top, labels under the fields.
    Text10 = field(240, 60, 1455);
    Text11 = field(1920, 60, 1455);
    Text12 = field(3600, 60, 1455);
    const Qt::Alignment under = Qt::AlignHCenter | Qt::AlignTop;
    Label10 = label("Temperatur C", 240, 435, 1455, 240, under);
    Label11 = label("Luftfeuchte %", 1920, 435, 1455, 240, under);
    Label12 = label("Höhe ü. NN", 3600, 435, 1455, 240, under);

    Frame1 = new QGroupBox(c);
    ui::placeTwips(Frame1, 240, 690, 4815, 660);
    Option4 = new QRadioButton(QStringLiteral("Standardatmosphäre"), Frame1);
    Option3 = new QRadioButton(QStringLiteral("Klima einstellen"), Frame1);
    ui::placeTwips(Option4, 150, 180, 2325, 330);
    ui::placeTwips(Option3, 2550, 180, 2175, 330);

    // One column of fields, 480 twips apart, labels to the left.
    const Qt::Alignment beside = Qt::AlignRight | Qt::AlignVCenter;
    // Holds the addresses of the member pointers, not the pointers themselves, because the widgets
    // do not exist yet. The loop below creates each pair and stores it through these addresses.
    struct Row {
        ui::NumericField** field;
        QLabel** label;
        const char* caption;
        int top;
    };
    const Row rows[] = {
        {&Text1, &Label1, "Gewicht in grain", 1560},
        {&Text2, &Label2, "Höhe Visierlinie in cm", 2040},
        {&Text3, &Label3, "V0 (m/sek)", 2520},
        {&Text4, &Label4, "ball. Koeffizient", 3000},
        {&Text5, &Label5, "Mess-Strecke Anfang", 3480},
        {&Text6, &Label6, "Mess-Strecke Ende", 3960},
        {&Text7, &Label7, "Mess-Strecke Step", 4440},
        {&Text9, &Label9, "Fleckschußentfernung", 4920},
        {&Text8, &Label8, "Bezeichnung", 5400},
    };
    for (const Row& r : rows) {
        *r.field = field(kFieldLeft, r.top, kFieldWidth);
        *r.label = label(r.caption, kLabelLeft, r.top, kLabelWidth, kFieldHeight, beside);
        (*r.label)->setBuddy(*r.field);
    }
    // The description is free text, and its change rule stores it unparsed, so the field must
    // accept more than a number. It is also placed again, at 2535 twips wide instead of the
    // column's 1560.
    Text8->setFiltered(false);
    ui::placeTwips(Text8, kFieldLeft, 5400, 2535, kFieldHeight);

    Command2 = new QPushButton(QStringLiteral("&schätzen"), c);
    // The coefficient field ends at 2640 + 1560 = 4200, so the button at 4290 stands 90 twips to
    // its right, on the same row.
    ui::placeTwips(Command2, 4290, 3000, 930, kFieldHeight);

    Command3 = new QPushButton(QStringLiteral("&Zurück..."), c);
    Command4 = new QPushButton(QStringLiteral("&Hilfe..."), c);
    Command1 = new QPushButton(QStringLiteral("&Berechnen"), c);
    ui::placeTwips(Command3, 240, 5850, 1515, 345);
    ui::placeTwips(Command4, 1890, 5850, 1515, 345);
    ui::placeTwips(Command1, 3540, 5850, 1515, 345);
    Command5 = new QPushButton(QStringLiteral("&Visierhöhe berech."), c);
    ui::placeTwips(Command5, 240, 6225, 4815, 315);
    for (QPushButton* b : {Command1, Command2, Command3, Command4, Command5})
        b->setAutoDefault(false);

    // The climate row is created first, so without this chain Tab would begin there. The explicit
    // order starts at the weight, passes the description before the buttons and reaches the
    // climate fields after them. A new control has to be added here to get its place.
    QWidget* order[] = {Text1, Text2, Text3, Text4, Text5, Text6, Text7, Text9, Text8,
                        Command1, Command2, Command3, Command4, Text10, Text11, Text12,
                        Option3, Option4, Command5};
    // Each call links one neighbour to the next, so the loop starts at 1 and makes one link fewer
    // than there are controls.
    for (std::size_t i = 1; i < std::size(order); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
}

// Connects each field to a rule that converts its text and stores the result in the shared state.
// The rules hang on textChanged, which fires for setText() as well as for typing, so load(),
// chooseClimate() and applyCorrection() update the state simply by setting a text. Setting the
// text a field already has emits nothing and runs no rule.
void Ballistische_Parameter::connectFields()
{
    using Field = ui::NumericField;
    // The rule is captured by value because this helper's parameters are gone when the signal
    // fires. The state is fetched anew at each change.
    auto onChange = [this](Field* f, auto rule) {
        connect(f, &QLineEdit::textChanged, this,
                [this, rule](const QString& t) { rule(state(), t); });
    };
    auto num = [](const QString& t) { return engine::ParseNumber(ui::s(t)); };

    // The weight is stored twice. MainWeightGrains is the copy that leave() passes on to the
    // estimate dialog.
    onChange(Text1, [num](engine::State& s, const QString& t) {
        s.BulletWeightGrains = num(t);
        s.MainWeightGrains = s.BulletWeightGrains;
    });
    // The conversion may yield no value. The state then keeps the last accepted height while the
    // field shows what was typed. Coefficient, humidity and elevation work the same way.
    onChange(Text2, [num](engine::State& s, const QString& t) {
        if (auto inch = engine::SightHeightInchFromEntry(num(t), s.IsEnglish))
            s.SightHeightInch = *inch;
    });
    onChange(Text3, [num](engine::State& s, const QString& t) {
        s.MuzzleVelocityFps = engine::VelocityFpsFromEntry(num(t));
    });
    onChange(Text4, [num](engine::State& s, const QString& t) {
        if (auto bc = engine::CoefficientFromEntry(num(t)))
            s.BallisticCoefficient = *bc;
    });
    onChange(Text5, [num](engine::State& s, const QString& t) { s.RangeStartM = num(t); });
    onChange(Text6, [num](engine::State& s, const QString& t) { s.RangeEndM = num(t); });
    onChange(Text7, [num](engine::State& s, const QString& t) { s.RangeStepM = num(t); });
    onChange(Text9, [num](engine::State& s, const QString& t) { s.ZeroRangeM = num(t); });
    onChange(Text8, [](engine::State& s, const QString& t) { s.BulletDescription = ui::s(t); });
    // The state holds Fahrenheit in either language; IsEnglish tells the conversion which unit the
    // entry is in.
    onChange(Text10, [num](engine::State& s, const QString& t) {
        s.TemperatureF = engine::TemperatureFFromEntry(num(t), s.IsEnglish);
    });
    onChange(Text11, [num](engine::State& s, const QString& t) {
        if (auto h = engine::HumidityFromEntry(num(t)))
            s.HumidityPercent = *h;
    });
    onChange(Text12, [num](engine::State& s, const QString& t) {
        if (auto ft = engine::ElevationFtFromEntry(num(t)))
            s.ElevationFt = *ft;
    });

    // Only a move to another control of this window is leaving the field;
    // another window or a menu coming up is not (the engine runs check the
    // field still being edited themselves).
    for (Field* f : {Text1, Text3, Text5, Text6, Text7, Text9}) {
        connect(f, &Field::focusLost, this, [this, f] {
            if (isActiveWindow() && !QApplication::activePopupWidget())
                leave(f);
        });
    }

    connect(Command1, &QPushButton::clicked, this, &Ballistische_Parameter::calculate);
    connect(calcmenue, &QAction::triggered, this, &Ballistische_Parameter::calculate);
    connect(Command2, &QPushButton::clicked, this, &Ballistische_Parameter::estimate);
    connect(ballmenue, &QAction::triggered, this, &Ballistische_Parameter::estimate);
    // The button and the menu entry differ only in this argument: the menu entry shows the wait
    // cursor during the run, the button does not.
    connect(Command5, &QPushButton::clicked, this, [this] { sightHeight(false); });
    connect(Viscalc, &QAction::triggered, this, [this] { sightHeight(true); });
    connect(Command3, &QPushButton::clicked, this, &QWidget::close);
    connect(ZurMenue, &QAction::triggered, this, &QWidget::close);
    connect(Command4, &QPushButton::clicked, this, &Ballistische_Parameter::showHelp);
    connect(helpmenue, &QAction::triggered, this, &Ballistische_Parameter::showHelp);
    connect(Windmenue, &QAction::triggered, this, [this] {
        // The wind window starts from the values as they stand, corrected.
        finishEditing();
        forms().showModal<Flugbahn_Wind>();
    });
    // clicked fires for the user's clicks but not for setChecked(), so load() can select the
    // button without running chooseClimate(). Clicking the button that is already selected fires
    // too, and puts the standard values back.
    connect(Option4, &QRadioButton::clicked, this, [this] {
        if (Option4->isChecked())
            chooseClimate(false);
    });
    connect(Option3, &QRadioButton::clicked, this, [this] {
        if (Option3->isChecked())
            chooseClimate(true);
    });
}

// Fills in missing state values first, then writes the texts, whose change rules store them in the
// state again. Setting the texts first would show the values from before the defaults.
void Ballistische_Parameter::load()
{
    engine::State& s = state();
    ui::centreOnScreen(this);

    // Only a weight of exactly zero is replaced, so one set earlier survives reopening the dialog.
    // The zero range below is treated the same way.
    if (s.BulletWeightGrains == 0)
        s.BulletWeightGrains = 240;
    if (s.SightHeightInch < 0)
        s.SightHeightInch = 0;
    if (s.ZeroRangeM == 0)
        s.ZeroRangeM = 100;
    // Unlike the weight and the zero range, the measuring range is reset at every load: 0 to 100
    // in steps of 1, whatever was used before.
    s.RangeStartM = 0;
    s.RangeEndM = 100;
    s.RangeStepM = 1;

    // Uses the table window before any calculation. Its grid stays hidden until prepareTable()
    // shows it again.
    forms().get<Tabelle>().Grid1->setVisible(false);

    Text1->setText(plain(s.BulletWeightGrains));
    Text2->setText(plain(engine::SightHeightShown(s.SightHeightInch, s.IsEnglish)));
    Text3->setText(plain(s.MuzzleVelocityMs));
    // Without a positive coefficient the field is not filled, and coefficientPresent() holds back
    // the runs until one is entered.
    if (s.BallisticCoefficient > 0)
        Text4->setText(plain(s.BallisticCoefficient));
    Text5->setText(plain(s.RangeStartM));
    Text6->setText(plain(s.RangeEndM));
    Text7->setText(plain(s.RangeStepM));
    Text9->setText(plain(s.ZeroRangeM));
    Text8->setText(ui::q(s.BulletDescription));

    Text10->setText(plain(s.IsEnglish ? engine::kStandardTemperatureF : 15));
    Text11->setText(plain(engine::kStandardHumidityPercent));
    Text12->setText(plain(0));
    // Written after the texts on purpose: the change rules have just stored their own conversions,
    // and these assignments replace them with the exact standard values.
    s.HumidityPercent = engine::kStandardHumidityPercent;
    s.ElevationFt = 0;
    s.TemperatureF = engine::kStandardTemperatureF;
    // setChecked() does not emit clicked, so the fields have to be locked by the separate call
    // below.
    Option4->setChecked(true);
    setClimateEnabled(false);

    // Replaces captions only. The values above were already chosen by IsEnglish, so this can come
    // last.
    if (s.IsEnglish)
        applyEnglish();
}

// The German captions are set while the controls are built, and this overwrites them. A new
// caption needs its English text here too, or it stays German.
void Ballistische_Parameter::applyEnglish()
{
    setWindowTitle(QStringLiteral("Ballistic Parameters"));
    Label1->setText(QStringLiteral("weight of bullet"));
    Label2->setText(QStringLiteral("height of sightline \""));
    Label3->setText(QStringLiteral("V0 (m/sek)"));
    Label4->setText(QStringLiteral("ball. coefficient"));
    Label5->setText(QStringLiteral("range start (m)"));
    Label6->setText(QStringLiteral("range end (m)"));
    Label7->setText(QStringLiteral("calculation step"));
    Label9->setText(QStringLiteral("zeroing distance"));
    Label8->setText(QStringLiteral("remark"));
    Label10->setText(QStringLiteral("Temp (F)"));
    Label11->setText(QStringLiteral("humidity"));
    Label12->setText(QStringLiteral("elevation"));
    Option4->setText(QStringLiteral("standard climate"));
    Option3->setText(QStringLiteral("adjust climate"));
    Command3->setText(QStringLiteral("E&xit"));
    Command4->setText(QStringLiteral("&Help"));
    Command1->setText(QStringLiteral("&Calculate"));
    Command5->setText(QStringLiteral("calculate height of metallic &sight"));
    Command2->setText(QStringLiteral("e&stimate"));
    DatMenu->setTitle(QStringLiteral("&File"));
    calcmenue->setText(QStringLiteral("&Calculate"));
    helpmenue->setText(QStringLiteral("&Help"));
    ballmenue->setText(QStringLiteral("&Estimate ball. coefficient"));
    Viscalc->setText(QStringLiteral("Calculate &sight height"));
    ZurMenue->setText(QStringLiteral("E&xit"));
    Windmenue->setText(QStringLiteral("&Wind, G7, point mass..."));
}

void Ballistische_Parameter::unloading()
{
    // Set before anything else, so that a field losing the focus while the window goes away does
    // not start a check and bring up a message.
    closing_ = true;
    state().Rows.Clear();
    // Windows this dialog created hidden would otherwise outlive it and show
    // stale values the next time they are opened from elsewhere.
    if (BallKoeff* bc = forms().find<BallKoeff>(); bc && !bc->isVisible())
        bc->close();
    // find() may return null where the window does not exist, hence the test. A table that is
    // still visible is left open.
    if (Tabelle* t = forms().find<Tabelle>(); t && !t->isVisible())
        t->close();
}

// --- climate ------------------------------------------------------------------

void Ballistische_Parameter::chooseClimate(bool adjustable)
{
    // Both choices return to the standard climate; the argument only decides whether the fields
    // are unlocked for editing afterwards.
    engine::State& s = state();
    const char sep = s.DecimalSeparator;
    // Assigned before the texts, the reverse of load(). A text that stays the same runs no rule,
    // so without these lines an old state value could remain; a text that does change lets its
    // rule have the last word.
    s.HumidityPercent = engine::kStandardHumidityPercent;
    s.ElevationFt = 0;
    s.TemperatureF = engine::kStandardTemperatureF;
    // The texts run the change rules: in German 15.01 °C comes back as
    // 59.004 °F, not 59, exactly as if the user had typed it.
    Text10->setText(ui::q(engine::CommaToPoint(engine::PatternText(
        engine::TemperatureShown(s.TemperatureF, s.IsEnglish), "##0.0#", sep))));
    Text11->setText(plain(s.HumidityPercent));
    Text12->setText(ui::q(engine::CommaToPoint(
        engine::PatternText(engine::ElevationShownM(s.ElevationFt), "###0.0#", sep))));
    setClimateEnabled(adjustable);
}

void Ballistische_Parameter::setClimateEnabled(bool on)
{
    for (ui::NumericField* f : {Text10, Text11, Text12}) {
        f->setEnabled(on);
        QPalette p = f->palette();
        // The normal base colour comes from the application's palette, not from the field's own,
        // which may still hold the grey of an earlier lock.
        const QColor base = on ? QApplication::palette().color(QPalette::Active, QPalette::Base)
                               : kDialogGrey;
        p.setColor(QPalette::Base, base);
        // The standard values stay readable while the fields are locked.
        p.setColor(QPalette::Disabled, QPalette::Text, QColor(80, 80, 80));
        f->setPalette(p);
    }
}

// --- checks on leaving a field --------------------------------------------------

bool Ballistische_Parameter::mayValidate() const
{
    // Closing or ending hides the window, which takes the focus from the
    // field; that is not the user leaving it.
    return !validating_ && !closing_ && !forms().ending();
}

namespace {

// Marks a check as running until the scope ends, on whichever path. The message box takes the
// focus from the field, which could otherwise start a second check inside the first. The
// destructor sets false rather than the earlier value, so guards must not be nested; mayValidate()
// is asked first for that reason.
struct ValidationGuard {
    explicit ValidationGuard(bool& flag) : flag_(flag) { flag_ = true; }
    ~ValidationGuard() { flag_ = false; }
    bool& flag_;
};

} // namespace

// Shows the message and puts the corrected value in the field. The state is not assigned here,
// because setText() runs the field's change rule, which stores it.
void Ballistische_Parameter::applyCorrection(const engine::Correction& c, ui::NumericField* field)
{
    auto show = [&] {
        messages().show(ui::q(c.message), QString::fromUtf8(engine::kComplaintTitle),
                        c.okCancel ? ui::Buttons::OkCancel : ui::Buttons::Ok, ui::Icon::None, this);
    };
    // Either answer carries on: the entry is corrected, never refused.
    if (c.messageFirst)
        show();
    // With messageFirst the user still sees the original entry behind the message; otherwise the
    // corrected value is already in place when the message appears.
    field->setText(plain(c.value));
    if (!c.messageFirst)
        show();
}

// Changes nothing itself: it returns the correction to apply, or nothing. The weight is parsed
// from the text again, while the other checks use what the change rules have already stored. A
// newly checked field needs a branch here and an entry in the lists in connectFields() and
// finishEditing().
std::optional<engine::Correction> Ballistische_Parameter::checkOnLeaving(const QWidget* field) const
{
    const engine::State& s = state();
    if (field == Text1)
        return engine::CheckWeight(engine::ParseNumber(ui::s(Text1->text())));
    if (field == Text3)
        return engine::CheckVelocity(s.MuzzleVelocityFps);
    if (field == Text5)
        return engine::CheckRangeStart(s.RangeStartM);
    // The only check that depends on a second field: the end is judged together with the current
    // start.
    if (field == Text6)
        return engine::CheckRangeEnd(s.RangeEndM, s.RangeStartM);
    if (field == Text7)
        return engine::CheckRangeStep(s.RangeStepM);
    if (field == Text9)
        return engine::CheckZeroRange(s.ZeroRangeM);
    return std::nullopt;
}

// Corrects the field before passing the weight on, so the estimate dialog receives the corrected
// value. The weight is passed on even when nothing needed correcting.
void Ballistische_Parameter::leave(ui::NumericField* field)
{
    if (!mayValidate())
        return;
    ValidationGuard guard(validating_);
    if (auto c = checkOnLeaving(field))
        applyCorrection(*c, field);
    // The estimate dialog's weight rule carries the weight on to the main window.
    if (field == Text1)
        forms().get<BallKoeff>().Text1->setText(plain(state().MainWeightGrains));
}

// A menu entry or shortcut can start a run while the cursor is still in a field, so that field's
// check has not happened yet. Each run calls this first, to keep the engine from working with an
// unchecked entry.
void Ballistische_Parameter::finishEditing()
{
    for (ui::NumericField* f : {Text1, Text3, Text5, Text6, Text7, Text9})
        if (focusWidget() == f)
            leave(f);
}

// --- engine runs ------------------------------------------------------------------

bool Ballistische_Parameter::coefficientPresent()
{
    // Asked by calculate() and sightHeight() before the engine runs. estimate() does not ask, so
    // its dialog can be opened without a coefficient.
    if (state().BallisticCoefficient > 0)
        return true;
    messages().show(QString::fromUtf8(engine::kCoefficientMissing),
                    QString::fromUtf8(engine::kComplaintTitle), ui::Buttons::Ok, ui::Icon::Stop,
                    this);
    return false;
}

// Returns whether the caller may go on to show results. A status other than Ok stops it.
bool Ballistische_Parameter::reportOutcome(const engine::TrajectoryOutcome& outcome)
{
    const QString text = ui::q(engine::StatusMessage(outcome, state().IsEnglish));
    if (outcome.status != engine::TrajectoryStatus::Ok) {
        messages().show(text, QString::fromUtf8(engine::NagTitle(state().IsEnglish)), ui::Buttons::Ok, ui::Icon::Stop, this);
        return false;
    }
    // Only a warning: the message has no stop icon, and the result still counts as usable.
    if (outcome.muzzleOutsideDragTable)
        messages().show(text, QString::fromUtf8(engine::NagTitle(state().IsEnglish)), ui::Buttons::Ok, ui::Icon::None, this);
    return true;
}

bool Ballistische_Parameter::prepareTable()
{
    Tabelle& table = forms().get<Tabelle>();
    // Undoes the hiding done in load().
    table.Grid1->setVisible(true);
    engine::TrajectoryOutcome outcome;
    {
        // The inner block ends the wait cursor before reportOutcome(), so a message does not
        // appear under it.
        ui::WaitCursor wait;
        outcome = engine::ComputeTrajectory(state());
        // The grid is filled only after a successful run; after a failed one it is not touched,
        // and calculate() does not open the table.
        if (outcome.status == engine::TrajectoryStatus::Ok)
            table.fillGrid();
    }
    return reportOutcome(outcome);
}

void Ballistische_Parameter::calculate()
{
    // Must come before the coefficient test and the run, since a correction changes the state both
    // of them read.
    finishEditing();
    if (!coefficientPresent())
        return;
    if (prepareTable())
        forms().showModal<Tabelle>();
}

void Ballistische_Parameter::sightHeight(bool waitCursor)
{
    finishEditing();
    if (!coefficientPresent())
        return;
    // Declared outside the branches so that the wait cursor is gone again before the outcome is
    // reported.
    engine::TrajectoryOutcome outcome;
    if (waitCursor) {
        ui::WaitCursor wait;
        outcome = engine::ComputeTrajectory(state());
    } else {
        outcome = engine::ComputeTrajectory(state());
    }
    if (reportOutcome(outcome))
        forms().showModal<Visierhoehe>();
}

void Ballistische_Parameter::showHelp() { help::Open(forms(), help::Topic::Info9, true); }

void Ballistische_Parameter::estimate()
{
    // If the weight is still being edited, this also carries it into the estimate dialog before
    // that opens.
    finishEditing();
    forms().showModal<BallKoeff>();
}
