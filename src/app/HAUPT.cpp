// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/HAUPT.h"
#include "dialogs/BC.h"
#include "dialogs/parameters.h"
#include "graphics/MALEN.h"
#include "help/help.h"
#include "reloadlog/DATEN.h"
#include "reloadlog/HUELSE.h"
#include "reloadlog/MUNITIO2.h"

#include <QApplication>
#include <QButtonGroup>
#include <QFrame>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>

#include "app/language.h"
#include "engine/mainvalues.h"
#include "app/picture.h"
#include "app/settings.h"
#include "ui/widgets.h"
#include "engine/estimate.h"
#include "engine/numtext.h"
#include "ui/numericfield.h"
#include "ui/qtext.h"
#include "ui/twips.h"

namespace {

// Layout in twips (15 to a pixel): a header with picture, title and credit,
// then one row per value: label, field, the two sliders, the unit options;
// the buttons at the bottom.
constexpr int kClientWidth = 9000;
// The buttons end at 4710 + 450 = 5160, which leaves 180 twips below them; a taller row or button
// has to be paid for here.
constexpr int kClientHeight = 5340;
constexpr int kLeft = 240;
constexpr int kLabelWidth = 2400;
// The columns must stay clear of one another: the field ends at 2700 + 1800 = 4500, the sliders
// cover 4680 to 4935 and 5040 to 5295, and the options run from 5850 to 7275 and from 7425 to
// 8850, inside the width of 9000.
constexpr int kFieldLeft = 2700;
constexpr int kFieldWidth = 1800;
constexpr int kRowHeight = 360;
constexpr int kSliderTop = 1200;
constexpr int kSlider1Left = 4680;
constexpr int kSlider2Left = 5040;
constexpr int kSliderWidth = 255;
constexpr int kOption1Left = 5850;
constexpr int kOption2Left = 7425;
constexpr int kOptionWidth = 1425;
constexpr int kRowMass = 1200;
constexpr int kRowVelocity = 1710;
constexpr int kRowDiameter = 2220;
// Rows normally follow at 510 twips; the step of 720 from the diameter to here sets the computed
// values apart from the inputs.
constexpr int kRowEnergy = 2940;
constexpr int kRowPenetration = 3450;
constexpr int kRowFactor = 3960;
constexpr int kButtonTop = 4710;
// Five buttons and four gaps take 5 * 1560 + 4 * 180 = 8520 twips, which with the left margin of
// 240 ends at 8760, the same margin from the right edge. A sixth button would not fit at this
// width.
constexpr int kButtonWidth = 1560;
constexpr int kButtonHeight = 450;
constexpr int kButtonGap = 180;

// The mass slider has two upper ends: this one from loadSettings, and the larger one below from
// the moment its thumb is grabbed.
constexpr int kMassSliderTop = 1500;
constexpr int kMassSliderDraggedTop = 5000;
constexpr int kVelocitySliderTop = 4500;
constexpr double kMassSliderRange = 1000;      // a typed mass moves the slider up to here
constexpr double kVelocitySliderRange = 3000;  // and a typed velocity up to here

const char* kPatternThreeDecimals = "##0.###";

// Matches the two enums by name, so neither depends on the order or the numbers of the other. The
// switch has no default, which lets a compiler that checks enum switches point out a new
// enumerator without a case; the return after it covers values outside the enum.
help::Topic TopicOf(Hauptfenster::Help h)
{
    using H = Hauptfenster::Help;
    using T = help::Topic;
    switch (h) {
    case H::Info1: return T::Info1;
    case H::Info2: return T::Info2;
    case H::Info3: return T::Info3;
    case H::info4: return T::info4;
    case H::info5: return T::info5;
    case H::info6: return T::info6;
    case H::Info7: return T::Info7;
    case H::Info11: return T::Info11;
    case H::Info12: return T::Info12;
    case H::Info13: return T::Info13;
    }
    return T::Info1;
}

// Read-only stops typing, while setText from the program still works and the text can still be
// selected and copied. The background comes from the window colour, darkened by a factor of 1.1,
// so it follows the desktop's colours: a brightness of 240 becomes about 218.
void MarkReadOnly(QLineEdit* field)
{
    field->setReadOnly(true);
    QPalette pal = field->palette();
    pal.setColor(QPalette::Base, pal.color(QPalette::Window).darker(110));
    field->setPalette(pal);
}

} // namespace

Hauptfenster::Hauptfenster(ui::Forms& forms) : ui::Window(forms)
{
    setFrame(ui::Frame::Sizable);
    setWindowIcon(app::ProgramIcon());
    // The order matters: createConnections and createHelpKeys use the widgets and actions as
    // signal sources, so controls and menus must exist first. setOpeners comes later still,
    // because it enables and disables them. Most captions are still empty here and arrive with
    // applyCaptions.
    createControls();
    createMenus();
    createConnections();
    createHelpKeys();
    // The windows that exist are opened through the registry; the others
    // stay disabled until an opener brings them.
    ui::Forms* registry = &forms;
    // The openers capture the registry pointer and not this window, because switchLanguage copies
    // them into the window that replaces it. An opener that captured this would dangle there once
    // the old window is gone.
    Openers openers;
    openers.parameters = [registry] { registry->showModal<Ballistische_Parameter>(); };
    openers.estimate = [registry] { registry->showModal<BallKoeff>(); };
    openers.caseData = [registry] { registry->showModal<cartridge>(); };
    openers.caseDrawing = [registry] { registry->showModal<Schaufenster>(); };
    openers.help = [registry](Help which, bool modal) { help::Open(*registry, TopicOf(which), modal); };
    openers.about = [registry] { help::OpenAbout(*registry); };
    // The log opened from the menu stays beside the main window; from the
    // picture it is modal, unless it is open already: then it comes to the front.
    openers.reloadLog = [registry](bool modal) {
        if (modal && !registry->isOpen<Munitionstabelle2>())
            registry->showModal<Munitionstabelle2>();
        else
            registry->showModeless<Munitionstabelle2>();
    };
    openers.loadData = [registry] { registry->showModeless<Ladedaten>(); };
    setOpeners(std::move(openers));
    // Seeing every activation of the program's windows tells a return from
    // one of them apart from a return from another application.
    qApp->installEventFilter(this);
}

// Builds the widgets as children of the client area, which owns them. The labels and push buttons
// get no text here. Of the radio buttons, gramm and Zoll get theirs replaced by applyCaptions,
// while the others keep the caption given here in both languages.
void Hauptfenster::createControls()
{
    QWidget* c = client();
    auto label = [c](int top, int width = kLabelWidth) {
        auto* l = new QLabel(c);
        l->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        ui::placeTwips(l, kLeft, top, width, kRowHeight);
        return l;
    };
    auto input = [this, c](int top) {
        auto* f = new ui::NumericField(messages(), c);
        ui::placeTwips(f, kFieldLeft, top, kFieldWidth, kRowHeight);
        return f;
    };
    auto output = [c](int top) {
        auto* f = new ui::Field(c);
        MarkReadOnly(f);
        ui::placeTwips(f, kFieldLeft, top, kFieldWidth, kRowHeight);
        return f;
    };
    auto option = [c](int left, int top, const char* caption) {
        auto* o = new QRadioButton(QString::fromUtf8(caption), c);
        ui::placeTwips(o, left, top, kOptionWidth, kRowHeight);
        return o;
    };
    // Radio buttons with the same parent exclude one another by default, so the ten in the client
    // area would allow a single choice between them. A group for each pair lets mass, velocity,
    // diameter, energy and factor be chosen independently.
    auto group = [this](QRadioButton* a, QRadioButton* b) {
        auto* g = new QButtonGroup(this);
        g->addButton(a);
        g->addButton(b);
        return g;
    };
    auto line = [c](int top) {
        auto* l = new QFrame(c);
        l->setFrameShape(QFrame::HLine);
        l->setFrameShadow(QFrame::Sunken);
        ui::placeTwips(l, kLeft, top, kClientWidth - 2 * kLeft, 30);
    };

    // Header.
    Image2 = new ui::ClickLabel(c);
    ui::placeTwips(Image2, kLeft, 270, 1680, 420);
    Label6 = new ui::ClickLabel(QString::fromUtf8(app::kTitleCaption), c);
    QFont title = Label6->font();
    title.setPointSizeF(title.pointSizeF() * 2);
    title.setBold(true);
    Label6->setFont(title);
    ui::placeTwips(Label6, 2160, 60, 5000, 540);
    Label7 = new ui::ClickLabel(c);
    QFont credit = Label7->font();
    credit.setItalic(true);
    Label7->setFont(credit);
    ui::placeTwips(Label7, 2160, 600, kClientWidth - 2160 - kLeft, 300);
    line(990);

    // Inputs.
    Label1 = label(kRowMass);
    Text1 = input(kRowMass);
    gramm = option(kOption1Left, kRowMass, "Gr&amm");
    Option2 = option(kOption2Left, kRowMass, "Grai&n");
    Label2 = label(kRowVelocity);
    Text2 = input(kRowVelocity);
    Text2->setFocusRule(ui::FocusRule::CaretAfterFirst);
    Option1 = option(kOption1Left, kRowVelocity, "&m/sek");
    Option3 = option(kOption2Left, kRowVelocity, "&ft/sek");
    Label5 = label(kRowDiameter);
    Text5 = input(kRowDiameter);
    Millimeter = option(kOption1Left, kRowDiameter, "M&illimeter");
    Zoll = option(kOption2Left, kRowDiameter, "&Zoll");

    // Outputs.
    Label3 = label(kRowEnergy);
    Text3 = output(kRowEnergy);
    Option6 = option(kOption1Left, kRowEnergy, "&Joule");
    Option7 = option(kOption2Left, kRowEnergy, "F&t-lbs");
    Label4 = label(kRowPenetration);
    Text4 = output(kRowPenetration);
    Label8 = label(kRowFactor);
    Text6 = output(kRowFactor);
    Option4 = option(kOption1Left, kRowFactor, "MI&P");
    Option5 = option(kOption2Left, kRowFactor, "IPS&C");

    massUnits_ = group(gramm, Option2);
    velocityUnits_ = group(Option1, Option3);
    diameterUnits_ = group(Millimeter, Zoll);
    energyUnits_ = group(Option6, Option7);
    factorModes_ = group(Option4, Option5);
    // setChecked does not emit clicked, so clickJoule does not run and the state stays untouched;
    // loadSettings later selects the option that fits the stored factor.
    Option6->setChecked(true);

    // The sliders stand beside the fields, over the height of all six rows.
    const int sliderHeight = kRowFactor + kRowHeight - kSliderTop;
    // The height is 3960 + 360 - 1200 = 3120 twips, or 208 pixels, from the top of the first row
    // to the bottom of the last.
    VScroll1 = new ui::HighTopScrollBar(c);
    ui::placeTwips(VScroll1, kSlider1Left, kSliderTop, kSliderWidth, sliderHeight);
    VScroll2 = new ui::HighTopScrollBar(c);
    ui::placeTwips(VScroll2, kSlider2Left, kSliderTop, kSliderWidth, sliderHeight);
    // Both start hidden; massChanged and velocityChanged show them while their field holds a
    // number above 0.
    for (QScrollBar* s : {VScroll1, VScroll2}) {
        s->setSingleStep(1);
        s->setPageStep(10);
        s->hide();
    }
    // The velocity slider writes its field when a step is made or the thumb
    // is let go; the mass slider all the while its thumb is dragged.
    VScroll2->setTracking(false);

    // Buttons, the most used first.
    line(kButtonTop - 150);
    int x = kLeft;
    // x is captured by reference and moves on with each call, so the order of the calls below is
    // the order on the screen: left edges at 240, 1980, 3720, 5460 and 7200.
    auto button = [c, &x]() {
        auto* b = new QPushButton(c);
        ui::placeTwips(b, x, kButtonTop, kButtonWidth, kButtonHeight);
        b->setAutoDefault(false);
        x += kButtonWidth + kButtonGap;
        return b;
    };
    Command5 = button();
    Command4 = button();
    Command1 = button();
    Command3 = button();
    Command2 = button();

    // The chain is made of neighbouring pairs, so a new control has to be put at its place in this
    // list. The sliders are left out, since they only repeat what can be typed in the fields.
    const QList<QWidget*> tabOrder = {Text1, gramm, Option2, Text2, Option1, Option3, Text5,
                                      Millimeter, Zoll, Text3, Option6, Option7, Text4, Text6,
                                      Option4, Option5, Command5, Command4, Command1, Command3, Command2};
    for (qsizetype i = 1; i < tabOrder.size(); ++i)
        setTabOrder(tabOrder[i - 1], tabOrder[i]);
}

// The actions are created without text, because the language is known only after the settings are
// read; applyCaptions fills them in and can do so again. The members keep the pointers that
// createConnections, applyCaptions and updateEnabled need.
void Hauptfenster::createMenus()
{
    QMenuBar* bar = menuBar();
    muni1 = new ui::AccessKeyMenu(bar);
    Tabelle1 = muni1->addAction(QString());
    Tabelle2 = muni1->addAction(QString());
    speichern = muni1->addAction(QString());
    leermachen = muni1->addAction(QString());
    muni1->addSeparator();
    schluss = muni1->addAction(QString());
    bar->addMenu(muni1);

    bearbeiten = new ui::AccessKeyMenu(bar);
    zur_Ballistik = bearbeiten->addAction(QString());
    koeffizient = bearbeiten->addAction(QString());
    visicalc = bearbeiten->addAction(QString());
    bearbeiten->addSeparator();
    edithuels = bearbeiten->addAction(QString());
    bar->addMenu(bearbeiten);

    uebermenue = new ui::AccessKeyMenu(bar);
    ErsteHilfe = uebermenue->addAction(QString());
    Autoren = uebermenue->addAction(QString());
    uebermenue->addSeparator();
    Sprache = uebermenue->addAction(QString());
    bar->addMenu(uebermenue);
}

void Hauptfenster::createConnections()
{
    // textChanged fires for typing and for setText alike, so the slider and the unit options need
    // only write the field and the handler brings the state up to date. The radio buttons below
    // use clicked, which setChecked does not emit; code that selects an option itself must call
    // its handler too.
    connect(Text1, &QLineEdit::textChanged, this, &Hauptfenster::massChanged);
    connect(Text2, &QLineEdit::textChanged, this, &Hauptfenster::velocityChanged);
    connect(Text5, &QLineEdit::textChanged, this, &Hauptfenster::diameterChanged);
    // Key releases are handled apart from text changes, so that typing moves the slider but a text
    // written by the slider does not move it back.
    connect(Text1, &ui::NumericField::keyReleased, this, &Hauptfenster::massKeyReleased);
    connect(Text2, &ui::NumericField::keyReleased, this, &Hauptfenster::velocityKeyReleased);
    // The state is read when the signal arrives, not when the connection is made. Whoever writes
    // an output field must therefore have updated the state before.
    connect(Text3, &QLineEdit::textChanged, this, [this] { outputChanged(Text3, state().MuzzleEnergyJ); });
    connect(Text4, &QLineEdit::textChanged, this, [this] { outputChanged(Text4, state().MainPenetrationMm); });
    connect(Text6, &QLineEdit::textChanged, this, [this] { outputChanged(Text6, state().MipValue); });

    connect(gramm, &QRadioButton::clicked, this, &Hauptfenster::clickGramm);
    connect(Option2, &QRadioButton::clicked, this, &Hauptfenster::clickGrains);
    connect(Option1, &QRadioButton::clicked, this, &Hauptfenster::clickMetresPerSecond);
    connect(Option3, &QRadioButton::clicked, this, &Hauptfenster::clickFeetPerSecond);
    connect(Millimeter, &QRadioButton::clicked, this, &Hauptfenster::clickMillimeter);
    connect(Zoll, &QRadioButton::clicked, this, &Hauptfenster::clickZoll);
    connect(Option6, &QRadioButton::clicked, this, &Hauptfenster::clickJoule);
    connect(Option7, &QRadioButton::clicked, this, &Hauptfenster::clickFootPounds);
    connect(Option4, &QRadioButton::clicked, this, &Hauptfenster::clickMip);
    connect(Option5, &QRadioButton::clicked, this, &Hauptfenster::clickIpsc);

    connect(VScroll1, &QScrollBar::valueChanged, this, [this](int v) { sliderMoved(VScroll1, v); });
    connect(VScroll2, &QScrollBar::valueChanged, this, [this](int v) { sliderMoved(VScroll2, v); });
    // Taking hold of the mass slider's thumb gives it room up to 5000; done
    // on the press, so that the drag goes on smoothly in the new range.
    connect(VScroll1, &QScrollBar::sliderPressed, this, [this] {
        if (VScroll1->maximum() != kMassSliderDraggedTop)
            VScroll1->setMaximum(kMassSliderDraggedTop);
    });

    connect(Command1, &QPushButton::clicked, this, &Hauptfenster::clearDisplay);
    connect(Command2, &QPushButton::clicked, this, &Hauptfenster::exitProgram);
    connect(Command3, &QPushButton::clicked, this, [this] { openHelp(Help::Info1, false); });
    connect(Command4, &QPushButton::clicked, this, &Hauptfenster::openLoadData);
    connect(Command5, &QPushButton::clicked, this, &Hauptfenster::ballistics);

    connect(Tabelle1, &QAction::triggered, this, &Hauptfenster::openCaseDrawing);
    connect(Tabelle2, &QAction::triggered, this, [this] { openReloadLog(false); });
    connect(speichern, &QAction::triggered, this, &Hauptfenster::openLoadData);
    connect(leermachen, &QAction::triggered, this, &Hauptfenster::clearDisplay);
    connect(schluss, &QAction::triggered, this, &Hauptfenster::exitProgram);
    connect(zur_Ballistik, &QAction::triggered, this, &Hauptfenster::ballistics);
    connect(koeffizient, &QAction::triggered, this, &Hauptfenster::openEstimate);
    connect(visicalc, &QAction::triggered, this, &Hauptfenster::sightHeight);
    connect(edithuels, &QAction::triggered, this, &Hauptfenster::openCaseData);
    connect(ErsteHilfe, &QAction::triggered, this, [this] { openHelp(Help::Info1, false); });
    connect(Autoren, &QAction::triggered, this, &Hauptfenster::openAbout);
    connect(Sprache, &QAction::triggered, this, &Hauptfenster::switchLanguage);

    // The members are used as plain QLabel pointers, but createControls makes these three as
    // ClickLabel. The cast is unchecked, so it holds only as long as they are created that way.
    const auto clicks = [](QLabel* l) { return static_cast<ui::ClickLabel*>(l); };
    connect(clicks(Image2), &ui::ClickLabel::clicked, this, [this] { openReloadLog(true); });
    connect(clicks(Label6), &ui::ClickLabel::clicked, this, &Hauptfenster::openAbout);
    connect(clicks(Label7), &ui::ClickLabel::clicked, this, &Hauptfenster::openAbout);
}

void Hauptfenster::createHelpKeys()
{
    // The inner lambda runs long after this function has returned, so it copies which and modal. A
    // reference to them would be dead by the time F1 is pressed.
    const auto f1 = [this](std::initializer_list<QWidget*> controls, Help which, bool modal = false) {
        for (QWidget* w : controls)
            ui::onF1(w, this, [this, which, modal] { openHelp(which, modal); });
    };
    f1({Text1, gramm, Option2}, Help::Info3);
    f1({Text2, Option1, Option3}, Help::info4);
    f1({Text3, Option6, Option7}, Help::info5);
    f1({Text4}, Help::Info2);
    f1({Text5, Millimeter, Zoll}, Help::info6);
    f1({Text6, Option4, Option5}, Help::Info7);
    f1({Command1}, Help::Info11);
    f1({Command4}, Help::Info12);
    f1({Command5}, Help::Info13, true);
}

void Hauptfenster::load()
{
    loadSettings(nullptr);
    // Sized once the captions are in, so that the menu bar has its height.
    setOuterSizeTwips(kClientWidth + ui::twips(ui::kFrameWidthPx),
                      kClientHeight + ui::twips(ui::kFrameHeightPx + menuBar()->sizeHint().height()));
    // Centring depends on the outer size, so it has to follow the sizing.
    ui::centreOnScreen(this);
}

// With a null pointer the settings come from where app::ReadSettings finds them; with a text they
// come from that text, applied over the defaults. It may run more than once on the same window, as
// switchLanguage does when saving has failed, so each step sets its result anew instead of adding
// to it.
void Hauptfenster::loadSettings(const std::string* setupText)
{
    engine::State& s = state();
    // The language is not known until the settings are in, so the factors are set for the other
    // language first and set again below if the settings turn out to be English.
    engine::SetOutputFactors(s, false);
    if (setupText) {
        engine::SetSetupDefaults(s);
        engine::ApplySetupText(s, *setupText);
    } else {
        app::ReadSettings(s);
    }
    if (s.IsEnglish)
        engine::SetOutputFactors(s, true);

    // This also takes the mass slider back from the 5000 it gets when its thumb is grabbed.
    VScroll1->setRange(0, kMassSliderTop);
    VScroll2->setRange(0, kVelocitySliderTop);
    // The energy unit is not part of the settings; a reloaded window shows
    // the one still in use.
    (s.EnergyDisplayFactor == 1 ? Option6 : Option7)->setChecked(true);
    applyCaptions();
    updateEnabled();
}

bool Hauptfenster::english() const { return state().IsEnglish; }

void Hauptfenster::applyCaptions()
{
    const app::MainCaptions& t = app::Captions(english());
    // Labels, buttons and actions have setText in common but no base class that declares it, hence
    // the generic lambda. Menus have setTitle instead and are handled one by one.
    const auto set = [](auto* control, const char* text) { control->setText(QString::fromUtf8(text)); };
    setWindowTitle(QString::fromUtf8(t.window));
    set(Label7, t.credit);
    set(gramm, t.gramm);
    set(Zoll, t.Zoll);
    set(Command1, t.Command1);
    set(Command2, t.Command2);
    set(Command3, t.Command3);
    set(Command4, t.Command4);
    set(Command5, t.Command5);
    set(Label1, t.Label1);
    set(Label2, t.Label2);
    set(Label5, t.Label5);
    set(Label3, t.Label3);
    set(Label8, t.Label8);
    set(Label4, t.Label4);
    muni1->setTitle(QString::fromUtf8(t.muni1));
    set(Tabelle1, t.Tabelle1);
    set(Tabelle2, t.Tabelle2);
    set(speichern, t.speichern);
    set(leermachen, t.leermachen);
    set(schluss, t.schluss);
    bearbeiten->setTitle(QString::fromUtf8(t.bearbeiten));
    set(zur_Ballistik, t.zur_Ballistik);
    set(koeffizient, t.koeffizient);
    set(visicalc, t.visicalc);
    set(edithuels, t.edithuels);
    uebermenue->setTitle(QString::fromUtf8(t.uebermenue));
    set(ErsteHilfe, t.ErsteHilfe);
    set(Autoren, t.Autoren);
    set(Sprache, t.Sprache);
    // This has to come last: setText on a button derives its shortcut from the & in the text
    // again, which would bring back a shortcut removed earlier.
    resolveAccessKeyClashes();
}

void Hauptfenster::resolveAccessKeyClashes()
{
    // Where a menu title and a control share an access key, the key opens
    // the menu, as on Windows; the control keeps its underlined letter and
    // is reached through the menu or the mouse.
    QList<int> menuKeys;
    for (QMenu* m : {muni1, bearbeiten, uebermenue})
        menuKeys << ui::AccessKey(m->title());
    // This finds push buttons and radio buttons alike. If a menu title used T, for example, the
    // option F&t-lbs would lose Alt+T but still show the underlined t, because only the shortcut
    // is emptied and not the text.
    for (QAbstractButton* b : client()->findChildren<QAbstractButton*>()) {
        const int key = ui::AccessKey(b->text());
        // A key of 0 stands for a text without an access key. Without that check, a menu title
        // lacking one would put 0 in the list and match the buttons that lack one as well.
        if (key && menuKeys.contains(key))
            b->setShortcut(QKeySequence());
    }
}

// Replaces the whole set: an opener left empty in the new set switches its controls off, even if
// the old set had one.
void Hauptfenster::setOpeners(Openers openers)
{
    openers_ = std::move(openers);
    updateEnabled();
}

void Hauptfenster::updateEnabled()
{
    // An empty std::function converts to false. Three controls hang on this one opener, because
    // ballistics and sightHeight both end in openParameters. The open methods test their opener
    // again, since F1 and the clickable labels reach them without an enabled control in between.
    const bool parameters = bool(openers_.parameters);
    Command5->setEnabled(parameters);
    zur_Ballistik->setEnabled(parameters);
    visicalc->setEnabled(parameters);
    koeffizient->setEnabled(bool(openers_.estimate));
    Command3->setEnabled(bool(openers_.help));
    ErsteHilfe->setEnabled(bool(openers_.help));
    Autoren->setEnabled(bool(openers_.about));
    Tabelle2->setEnabled(bool(openers_.reloadLog));
    Command4->setEnabled(bool(openers_.loadData));
    speichern->setEnabled(bool(openers_.loadData));
    edithuels->setEnabled(bool(openers_.caseData));
    Tabelle1->setEnabled(bool(openers_.caseDrawing));
    for (QLabel* l : {Label6, Label7})
        l->setCursor(openers_.about ? Qt::PointingHandCursor : Qt::ArrowCursor);
    Image2->setCursor(openers_.reloadLog ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

// --- change handling ---------------------------------------------------------

void Hauptfenster::writeOutputs()
{
    // The three texts are worked out together before the first is written, so they belong to the
    // same state. Each setText then runs outputChanged, which may replace a comma or blank a zero.
    const engine::MainOutputTexts t = engine::MainOutputs(state());
    Text3->setText(ui::q(t.energy));
    Text4->setText(ui::q(t.penetration));
    Text6->setText(ui::q(t.factor));
}

// Runs for typing, for the slider and for a unit change. The number is stored first and the
// outputs are computed from the state afterwards, so the order of the two calls matters.
void Hauptfenster::massChanged()
{
    engine::State& s = state();
    const double v = engine::ParseNumber(ui::s(Text1->text()));
    VScroll1->setVisible(v > 0);
    engine::StoreMass(s, v);
    writeOutputs();
    // Clearing the field emits textChanged and enters this method a second time. It ends there,
    // because clearing an empty field emits nothing.
    if (s.MassInUnit == 0)
        Text1->clear();
    if (s.MainPenetrationMm == 0)
        Text4->clear();
    if (s.MuzzleVelocityMs == 0)
        Text6->clear();
}

void Hauptfenster::velocityChanged()
{
    engine::State& s = state();
    const QString text = Text2->text();
    const double v = engine::ParseNumber(ui::s(text));
    VScroll2->setVisible(v > 0);
    // StoreVelocity both judges and stores the number. The outputs are rewritten only when it
    // accepts; a refused value gets a message and leaves them as they were.
    switch (engine::StoreVelocity(s, v)) {
    case engine::VelocityCheck::Accepted:
        writeOutputs();
        if (s.VelocityUnit == "m/s" && s.MuzzleVelocityMs == 0)
            Text2->clear();
        else if (s.VelocityUnit == "fps" && s.MainVelocityFps == 0 && text != QLatin1String("."))
            Text2->clear();
        break;
    case engine::VelocityCheck::AboveLimit:
    case engine::VelocityCheck::BelowZero:
        // German in both languages.
        messages().show(QString::fromUtf8(engine::VelocityLimitMessage(s)), QStringLiteral("Mecker !"),
                        ui::Buttons::Ok, ui::Icon::None, this);
        // Both refusals share this branch, but only a value above the limit is replaced. Writing
        // the limit runs this method again from inside setText, and as the limit is not greater
        // than itself, no further replacement follows.
        if (v > engine::VelocityLimit(s))
            Text2->setText(ui::q(engine::PlainText(engine::VelocityLimit(s))));
        break;
    }
    if (s.MainPenetrationMm == 0)
        Text4->clear();
}

void Hauptfenster::diameterChanged()
{
    const QString text = Text5->text();
    // Whether the field is empty is passed apart from the number, so that StoreDiameter need not
    // guess it from the parsed value.
    engine::StoreDiameter(state(), engine::ParseNumber(ui::s(text)), text.isEmpty());
    writeOutputs();
}

// Tidies an output field after it has been written. The value is the figure from the state that
// belongs to the field, not the number in its text.
void Hauptfenster::outputChanged(QLineEdit* field, double value)
{
    const QString text = field->text();
    if (text.contains(QLatin1Char(','))) {
        // Writing the text emits textChanged, and the nested call does the rest, hence the return.
        // With "12,5" the first pass writes "12.5"; the second finds no comma and goes on to the
        // zero test. CommaToPoint must leave no comma behind, or this would never end.
        field->setText(ui::q(engine::CommaToPoint(ui::s(text))));
        return;
    }
    // A result of 0 is shown as an empty field. The test for an empty text keeps the clear from
    // being repeated when it calls back here.
    if (value == 0 && !text.isEmpty())
        field->clear();
    else
        field->setCursorPosition(0);  // a long factor shows its first digits
}

// Moves the slider to a typed mass from 0 to 1000 in the unit shown. A larger one, such as 1200,
// is still stored by massChanged, but the slider stays where it was.
void Hauptfenster::massKeyReleased()
{
    const double m = state().MassInUnit;
    if (m >= 0 && m <= kMassSliderRange)
        positionSlider(VScroll1, m);
}

void Hauptfenster::velocityKeyReleased()
{
    const engine::State& s = state();
    if (s.MuzzleVelocityMs >= 0 && s.MuzzleVelocityMs <= kVelocitySliderRange)
        positionSlider(VScroll2, s.VelocityUnit == "fps" ? s.MainVelocityFps : s.MuzzleVelocityMs);
}

void Hauptfenster::positionSlider(QScrollBar* bar, double value)
{
    // Positioning from the field leaves the field's text as typed.
    positioningSlider_ = true;
    // A scroll bar holds whole numbers, and setValue emits valueChanged before it returns. With
    // 150.4 typed the slider goes to 150, and without the flag sliderMoved would write 150 over
    // the typed text. The flag must therefore be set before this call and reset straight after it.
    bar->setValue(static_cast<int>(engine::RoundHalfUp(value)));
    positioningSlider_ = false;
}

void Hauptfenster::sliderMoved(QScrollBar* bar, int position)
{
    // Only the field is written from here; its textChanged signal leads to massChanged or
    // velocityChanged, which store the number. The slider so passes through the same checks as
    // typing.
    if (positioningSlider_)
        return;
    // A whole number without the leading blank of the plain text.
    (bar == VScroll1 ? Text1 : Text2)->setText(ui::q(engine::PatternText(position, "0", '.')));
}

// --- unit options ------------------------------------------------------------

QString Hauptfenster::diameterText() const
{
    // The pattern text uses the decimal separator of the settings, while the fields show a point.
    // With a comma set, 7.82 comes out as "7,82" and is turned into "7.82".
    return ui::q(engine::CommaToPoint(
        engine::PatternText(state().BulletDiameter, kPatternThreeDecimals, state().DecimalSeparator)));
}

void Hauptfenster::clickGramm()
{
    engine::State& s = state();
    // The unit must change before the text: setText runs massChanged, and StoreMass is given no
    // unit beyond the one in the state. A bullet of 150 grains is written here as 9.72; with the
    // unit still on grains, that would be stored as 9.72 grains.
    s.MassUnit = "gramm";
    Text1->setText(ui::q(engine::CommaToPoint(
        engine::PatternText(s.MainWeightGrams, kPatternThreeDecimals, s.DecimalSeparator))));
    Text1->setFocus();
}

void Hauptfenster::clickGrains()
{
    engine::State& s = state();
    s.MassUnit = "grains";
    Text1->setText(ui::q(engine::CommaToPoint(
        engine::PatternText(s.MainWeightGrains, kPatternThreeDecimals, s.DecimalSeparator))));
    // setText causes no key release, so massKeyReleased does not run and the slider has to be
    // moved to the new number here.
    if (s.MainWeightGrains >= 0 && s.MainWeightGrains < kMassSliderRange)
        positionSlider(VScroll1, s.MainWeightGrains);
    Text1->setFocus();
}

void Hauptfenster::clickMetresPerSecond()
{
    engine::State& s = state();
    // As with the mass, the unit comes first, because velocityChanged reads the new text in the
    // unit of the state. 2800 ft/s is written as 853.44 m/s, and the slider then follows in the
    // same unit.
    s.VelocityUnit = "m/s";
    Text2->setText(ui::q(engine::PlainText(s.MuzzleVelocityMs)));
    if (s.MuzzleVelocityMs >= 0 && s.MuzzleVelocityMs <= kVelocitySliderRange)
        positionSlider(VScroll2, s.MuzzleVelocityMs);
    Text2->setFocus();
}

void Hauptfenster::clickFeetPerSecond()
{
    engine::State& s = state();
    // The unit is set before the text here too, or velocityChanged would take the figure in feet
    // for metres.
    s.VelocityUnit = "fps";
    Text2->setText(ui::q(engine::PlainText(s.MainVelocityFps)));
    if (s.MainVelocityFps >= 0 && s.MainVelocityFps <= kVelocitySliderRange)
        positionSlider(VScroll2, s.MainVelocityFps);
    Text2->setFocus();
}

void Hauptfenster::clickMillimeter()
{
    // The engine converts the diameter and tells whether the field has to be rewritten; if not,
    // the text stays as typed. From 0.308 inch the field gets 7.823 at three decimals, and
    // diameterChanged hands that number back to StoreDiameter.
    if (engine::SwitchDiameterToMm(state()))
        Text5->setText(diameterText());
    Text5->setFocus();
}

void Hauptfenster::clickZoll()
{
    if (engine::SwitchDiameterToInch(state()))
        Text5->setText(diameterText());
    Text5->setFocus();
}

void Hauptfenster::clickJoule()
{
    engine::State& s = state();
    // The energy in the state stays in joules; only the factor for display changes. loadSettings
    // knows joules by a factor of exactly 1 and takes any other for foot-pounds, so this value
    // must not be altered alone.
    s.EnergyDisplayFactor = 1;
    Text3->setText(ui::q(engine::PlainText(s.MuzzleEnergyJ)));
}

void Hauptfenster::clickFootPounds()
{
    engine::State& s = state();
    s.EnergyDisplayFactor = engine::kFootPoundsPerJoule;
    // 3000 J is shown as about 2213 ft-lbs, while outputChanged still compares the joules in the
    // state with 0.
    Text3->setText(ui::q(engine::PlainText(s.MuzzleEnergyJ * engine::kFootPoundsPerJoule)));
}

void Hauptfenster::clickMip()
{
    engine::State& s = state();
    // Mode and divisor belong together and must be set as a pair. MipValue stays undivided in the
    // state, so changing to and fro between the two modes loses nothing.
    s.FactorMode = "MIP";
    s.FactorDivisor = 1;
    Text6->setText(ui::q(engine::PlainText(s.MipValue / s.FactorDivisor)));
}

void Hauptfenster::clickIpsc()
{
    engine::State& s = state();
    s.FactorMode = "IPSC";
    s.FactorDivisor = engine::kIpscDivisor;
    Text6->setText(ui::q(engine::PlainText(s.MipValue / s.FactorDivisor)));
}

// --- activation --------------------------------------------------------------

void Hauptfenster::runActivationStep()
{
    // runModal compares this count before and after a modal window to see whether the step has
    // already run in the meantime.
    ++activationRuns_;
    const engine::State& s = state();
    // Selecting an option runs its click behaviour; a unit that is none of
    // the known ones leaves its pair unselected.
    const auto choose = [this](QButtonGroup* group, QRadioButton* option, void (Hauptfenster::*click)()) {
        // An exclusive group does not let its checked button be unchecked, so exclusivity is
        // lifted while both are cleared. A null option must return here, because the click pointer
        // that comes with it is null as well.
        if (!option) {
            group->setExclusive(false);
            for (QAbstractButton* b : group->buttons())
                b->setChecked(false);
            group->setExclusive(true);
            return;
        }
        // setChecked emits no clicked signal, so the handler is called by hand. It writes the
        // field from the state, which is how values changed in another window get into this one.
        option->setChecked(true);
        (this->*click)();
    };
    // The comparison is exact, capitals included: for the velocity "m/s" gives 0, "fps" gives 1
    // and any other text -1, which leaves the pair unselected.
    const auto pick = [](const std::string& unit, const char* first, const char* second) {
        return unit == first ? 0 : unit == second ? 1 : -1;
    };
    switch (pick(s.MassUnit, "gramm", "grains")) {
    case 0: choose(massUnits_, gramm, &Hauptfenster::clickGramm); break;
    case 1: choose(massUnits_, Option2, &Hauptfenster::clickGrains); break;
    default: choose(massUnits_, nullptr, nullptr);
    }
    switch (pick(s.DiameterUnit, "mm", "zoll")) {
    case 0: choose(diameterUnits_, Millimeter, &Hauptfenster::clickMillimeter); break;
    case 1: choose(diameterUnits_, Zoll, &Hauptfenster::clickZoll); break;
    default: choose(diameterUnits_, nullptr, nullptr);
    }
    // A reloaded window has an empty diameter field while the diameter is
    // still known: show it like the other values.
    if (Text5->text().isEmpty() && s.BulletDiameter != 0)
        Text5->setText(diameterText());
    // The click handlers of mass, diameter and velocity each take the focus for their field. With
    // the velocity last of the three, the focus ends in Text2 when its unit is known.
    switch (pick(s.VelocityUnit, "m/s", "fps")) {
    case 0: choose(velocityUnits_, Option1, &Hauptfenster::clickMetresPerSecond); break;
    case 1: choose(velocityUnits_, Option3, &Hauptfenster::clickFeetPerSecond); break;
    default: choose(velocityUnits_, nullptr, nullptr);
    }
    switch (pick(s.FactorMode, "MIP", "IPSC")) {
    case 0: choose(factorModes_, Option4, &Hauptfenster::clickMip); break;
    case 1: choose(factorModes_, Option5, &Hauptfenster::clickIpsc); break;
    default: choose(factorModes_, nullptr, nullptr);
    }
    // Without mass, velocity and energy the window counts as empty, so what remains is blanked and
    // entry starts at the mass. Clearing a filled Text5 also runs diameterChanged, which reports
    // an empty field to the engine.
    if (Text1->text().isEmpty() && Text2->text().isEmpty() && Text3->text().isEmpty()) {
        Text4->clear();
        Text5->clear();
        Text6->clear();
        Text1->setFocus();
    }
}

void Hauptfenster::showEvent(QShowEvent* e)
{
    ui::Window::showEvent(e);
    // Painted for the screen the window is on, so that it stays sharp.
    Image2->setPixmap(app::CartridgePixmap(Image2->size(), devicePixelRatioF()));
    if (!shownBefore_) {
        // The first activation: a window manager may or may not activate the
        // new window, so the step runs when it is first shown.
        shownBefore_ = true;
        // Clearing the flag keeps an activation that follows the first showing from running the
        // step a second time through changeEvent.
        backFromOwnWindow_ = false;
        runActivationStep();
    }
}

// Installed on the application, this sees events on their way to any object and only takes note of
// them; it returns false, so they go on as usual. It records that another window of the program
// was active, and changeEvent uses that when this window becomes active again.
bool Hauptfenster::eventFilter(QObject* watched, QEvent* e)
{
    switch (e->type()) {
    case QEvent::WindowActivate:
        if (watched != this && watched->isWidgetType()) {
            auto* w = static_cast<QWidget*>(watched);
            // Message boxes are not windows of their own in this sense.
            if (w->isWindow() && !qobject_cast<QMessageBox*>(w))
                backFromOwnWindow_ = true;
        }
        break;
    case QEvent::ApplicationDeactivate:
        backFromOwnWindow_ = false;
        break;
    default:
        break;
    }
    return false;
}

void Hauptfenster::changeEvent(QEvent* e)
{
    ui::Window::changeEvent(e);
    // ActivationChange also arrives when the window loses activation, hence the test for being
    // active. The flag is reset before the step runs, so that one return leads to one run.
    if (e->type() == QEvent::ActivationChange && isActiveWindow() && backFromOwnWindow_) {
        backFromOwnWindow_ = false;
        runActivationStep();
    }
}

// --- menus and buttons ---------------------------------------------------------

void Hauptfenster::clearDisplay()
{
    // The state is cleared first, because emptying the fields runs their handlers, and these
    // compute and blank the outputs from the state. In the other order they would still work with
    // the old values.
    engine::ClearMainValues(state());
    Text1->clear();
    Text2->clear();
    Text3->clear();
    Text4->clear();
    Text5->clear();
    Text1->setFocus();
}

void Hauptfenster::exitProgram()
{
    // A failed save is reported but does not keep the program from ending. It has to be done
    // before endProgram, while this window can still be the parent of the message.
    app::ReportSaveFailure(messages(), app::SaveSettings(state()), english(), this);
    forms().endProgram();
}

void Hauptfenster::showMissing()
{
    const app::MessageText m = app::MissingInputs(english());
    messages().show(QString::fromUtf8(m.text), QString::fromUtf8(m.title), ui::Buttons::Ok,
                    ui::Icon::Stop, this);
}

void Hauptfenster::ballistics()
{
    if (!engine::MainInputsComplete(state())) {
        showMissing();
        return;
    }
    openParameters();
}

void Hauptfenster::sightHeight()
{
    if (!engine::MainInputsComplete(state())) {
        showMissing();
        return;
    }
    // Unlike missing main values, a missing coefficient does not end the method: after the message
    // the parameters dialog opens all the same.
    if (state().BallisticCoefficient == 0) {
        // The sight height is reached from the parameters dialog, where the
        // coefficient can be entered.
        const app::MessageText m = app::MissingCoefficient(english());
        messages().show(QString::fromUtf8(m.text), QString::fromUtf8(m.title), ui::Buttons::Ok,
                        ui::Icon::Stop, this);
    }
    openParameters();
}

void Hauptfenster::switchLanguage()
{
    engine::State& s = state();
    // The language is switched before the text is made and saved, so both carry the new one, and a
    // message about a failed save appears in it too.
    app::ToggleLanguage(s);
    const std::string setupText = engine::SetupText(s);
    const engine::FileStatus saved = app::SaveSettings(s);
    app::ReportSaveFailure(messages(), saved, english(), this);

    // Reload: a new window runs the opening sequence, which reads the file
    // again; the shared values stay and its activation step shows them.
    // When the file could not be written it still holds the old settings,
    // so the new window takes the ones that were meant to be written.
    const Openers openers = openers_;
    // The registry has to let go of this window first, or get would hand back this one instead of
    // making another. This window must live on until the close at the end.
    forms().forget(this);
    Hauptfenster& fresh = forms().get<Hauptfenster>();
    if (!saved.ok)
        fresh.loadSettings(&setupText);
    // This replaces the openers that the new window's constructor has set, so a set given to the
    // old window from outside survives the change of language.
    fresh.setOpeners(openers);
    // Shown before this one closes, so that the program never has no window.
    fresh.show();
    fresh.raise();
    fresh.activateWindow();
    close();
}

// --- the windows of the other parts ------------------------------------------------

void Hauptfenster::runModal(const std::function<void()>& open)
{
    // Opens a modal window and sees to it that the activation step runs once after it closes. open
    // returns when the window has closed; what follows tells apart whether changeEvent has run the
    // step already, whether this window never lost activation, or whether it still has to be
    // activated.
    const int runsBefore = activationRuns_;
    open();
    // Its closing has made this window active again already.
    if (!isVisible() || activationRuns_ != runsBefore)
        return;
    if (isActiveWindow()) {
        // The modal window closed before the platform ever activated it
        // (this window stayed active all along): it was shown all the same.
        backFromOwnWindow_ = false;
        runActivationStep();
        return;
    }
    // The step is not run here: the flag is set by hand, and changeEvent runs the step when the
    // activation arrives. The flag must be set first, as the activation may come during the call.
    backFromOwnWindow_ = true;
    activateWindow();
}

void Hauptfenster::openParameters()
{
    if (openers_.parameters)
        runModal(openers_.parameters);
}

void Hauptfenster::openEstimate()
{
    if (openers_.estimate)
        runModal(openers_.estimate);
}

void Hauptfenster::openHelp(Help which, bool modal)
{
    if (!openers_.help)
        return;
    // A modal help window holds up the caller until it closes, so runModal can refresh the fields
    // after it. The modeless one returns at once, and coming back from it is noticed by
    // eventFilter and changeEvent.
    if (modal)
        runModal([this, which] { openers_.help(which, true); });
    else
        openers_.help(which, false);
}

void Hauptfenster::openAbout()
{
    if (openers_.about)
        openers_.about();
}

void Hauptfenster::openReloadLog(bool modal)
{
    if (!openers_.reloadLog)
        return;
    if (modal)
        runModal([this] { openers_.reloadLog(true); });
    else
        openers_.reloadLog(false);
}

void Hauptfenster::openLoadData()
{
    // The opener set by the constructor shows this window modeless, so runModal is not used; the
    // step runs when the user comes back to this window.
    if (openers_.loadData)
        openers_.loadData();
}

void Hauptfenster::openCaseData()
{
    if (openers_.caseData)
        runModal(openers_.caseData);
}

void Hauptfenster::openCaseDrawing()
{
    if (openers_.caseDrawing)
        runModal(openers_.caseDrawing);
}
