// SPDX-License-Identifier: GPL-3.0-or-later
#include "graphics/ZEICHENK.h"

#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include "engine/numtext.h"
#include "graphics/BALKURVE.h"
#include "graphics/KURVENIN.h"
#include "help/help.h"
#include "ui/numericfield.h"
#include "ui/qtext.h"
#include "ui/twips.h"

namespace {

// A separator line of one pixel in a fixed colour.
QFrame* SeparatorLine(QWidget* parent, const QColor& colour, int top)
{
    auto* line = new QFrame(parent);
    line->setFrameShape(QFrame::NoFrame);
    // The frame has no shape of its own, so the line is nothing but its filled background.
    line->setAutoFillBackground(true);
    QPalette p = line->palette();
    p.setColor(QPalette::Window, colour);
    line->setPalette(p);
    // The position and length are scaled from twips, but the height is a plain 1 so that the line
    // stays one pixel thick at any scale.
    line->setGeometry(0, ui::px(top), ui::px(6240), 1);
    return line;
}

} // namespace

// Builds the controls with German texts; load() later fills in the values and, if needed, the
// English texts. The settings reach the board by two routes: the four number fields and the scale
// options write into the shared state as they are used, while options() reads the mode, the check
// boxes and the scale when draw() runs.
Zeichenkontrolle::Zeichenkontrolle(ui::Forms& forms) : ui::Window(forms)
{
    setWindowTitle(QStringLiteral("Zeichenbrett-Kontrolle"));
    setFrame(ui::Frame::FixedNoSystem);
    // The controls fill the window's 6450 x 1905 twips; the frame comes around them.
    setOuterSizeTwips(6450 + ui::twips(ui::kFrameWidthPx), 1905 + ui::twips(ui::kFrameHeightPx));
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(192, 192, 192));
    // Disabled captions stay readable on the grey.
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        pal.setColor(QPalette::Disabled, role, QColor(128, 128, 128));
    // Set on the window, so that the child controls inherit the grey and the disabled text colour.
    setPalette(pal);

    // Narrow letters: the captions were laid out for a narrower face than
    // the sans this program writes in.
    QFont narrow = ui::ProgramFont();
    narrow.setStretch(QFont::Condensed);
    setFont(narrow);

    QWidget* c = client();
    // These three share the client area as parent and so exclude one another. The scale options
    // below have Frame1 as parent and form a group of their own, so a choice in one group leaves
    // the other alone.
    Option1 = new QRadioButton(QStringLiteral("Flugbahn"), c);
    Option2 = new QRadioButton(QStringLiteral("Fall"), c);
    Option3 = new QRadioButton(QStringLiteral("Energieverlauf"), c);
    // Each caption may use the room up to the next control.
    ui::placeTwips(Option1, 120, 0, 1080, 255);
    ui::placeTwips(Option2, 1200, 0, 960, 255);
    ui::placeTwips(Option3, 2160, 0, 1320, 255);
    Option1->setChecked(true);
    // options() has no mode for this one; if it could be checked, the board would draw the
    // trajectory.
    Option3->setEnabled(false);
    Check1 = new QCheckBox(QStringLiteral("Bemassung"), c);
    Check2 = new QCheckBox(QStringLiteral("Laufseelen-Achse"), c);
    ui::placeTwips(Check1, 3480, 0, 1320, 255);
    ui::placeTwips(Check2, 4800, 0, 1650, 255);
    Check1->setChecked(true);

    // Dark grey over light grey, 15 twips apart, which is one pixel at 96 dpi: together they look
    // like one engraved groove.
    Line2 = SeparatorLine(c, QColor(128, 128, 128), 360);
    Line1 = SeparatorLine(c, QColor(224, 224, 224), 375);

    Label1 = new QLabel(QStringLiteral("X-Dehnung"), c);
    Label2 = new QLabel(QStringLiteral("X-Offset"), c);
    Label3 = new QLabel(QStringLiteral("Y-Dehnung"), c);
    Label4 = new QLabel(QStringLiteral("Y-Offset"), c);
    // The labels stand right before their fields and may reach back to the
    // field before.
    ui::placeTwips(Label1, 120, 480, 840, 255);
    ui::placeTwips(Label2, 1740, 480, 660, 255);
    ui::placeTwips(Label3, 3180, 480, 900, 255);
    ui::placeTwips(Label4, 4860, 480, 780, 255);
    Text1 = new ui::NumericField(messages(), c);
    Text2 = new ui::NumericField(messages(), c);
    Text3 = new ui::NumericField(messages(), c);
    Text4 = new ui::NumericField(messages(), c);
    ui::placeTwips(Text1, 960, 480, 735, 285);
    ui::placeTwips(Text2, 2400, 480, 735, 285);
    ui::placeTwips(Text3, 4080, 480, 735, 285);
    ui::placeTwips(Text4, 5640, 480, 735, 285);

    // Each field writes its shared value on every change, typed or assigned.
    const auto bind = [this](ui::NumericField* field, double engine::State::*value) {
        // textChanged also fires on setText(), unlike textEdited; load() relies on that. The
        // member pointer tells which value of the state belongs to the field, so one lambda serves
        // all four.
        connect(field, &QLineEdit::textChanged, this, [this, value](const QString& t) {
            state().*value = engine::ParseNumber(ui::s(t));
        });
    };
    bind(Text1, &engine::State::SketchXStretch);
    bind(Text2, &engine::State::SketchXOffset);
    bind(Text3, &engine::State::SketchYStretch);
    bind(Text4, &engine::State::SketchYOffset);

    Frame1 = new QGroupBox(QStringLiteral("Bemassung kalibrieren"), c);
    ui::placeTwips(Frame1, 0, 840, 6375, 615);
    const std::array<const char*, 9> captions{"1 mm", "0,5 cm", "1 cm", "5 cm", "10 cm",
                                              "1 m",  "5 m",    "10 m", "100 m"};
    const std::array<int, 9> lefts{120, 840, 1560, 2160, 2760, 3480, 4440, 4920, 5520};
    // captions, lefts, ScaleOptions and kScaleSteps run in parallel: index k must mean the same
    // scale in each of them.
    for (std::size_t k = 0; k < ScaleOptions.size(); ++k) {
        auto* o = new QRadioButton(QString::fromUtf8(captions[k]), Frame1);
        // An option reaches up to the next one and the last up to the frame's right side: the
        // first is 840 - 120 = 720 twips wide, the last 6375 - 5520 = 855.
        const int next = k + 1 < lefts.size() ? lefts[k + 1] : 6375;
        ui::placeTwips(o, lefts[k], 240, next - lefts[k], 255);
        // The options stand close together: little room between knob and caption.
        o->setStyleSheet(QStringLiteral("QRadioButton { spacing: 2px; }"));
        // Captured by value, since the loop has moved on by the time of the click. clicked comes
        // from the user, so checking an option from code would leave MeasureStep alone. No option
        // is checked at the start.
        const double step = kScaleSteps[k];
        connect(o, &QRadioButton::clicked, this, [this, step] { state().MeasureStep = step; });
        ScaleOptions[k] = o;
    }
    // Second names for the same buttons, not further ones. The numbering starts at 4, so OptionN
    // is ScaleOptions[N - 4].
    Option4 = ScaleOptions[0];
    Option5 = ScaleOptions[1];
    Option6 = ScaleOptions[2];
    Option7 = ScaleOptions[3];
    Option8 = ScaleOptions[4];
    Option9 = ScaleOptions[5];
    Option10 = ScaleOptions[6];
    Option11 = ScaleOptions[7];
    Option12 = ScaleOptions[8];

    Command3 = new QPushButton(QStringLiteral("&Zurück"), c);
    Command5 = new QPushButton(QStringLiteral("&Hilfe"), c);
    Command4 = new QPushButton(QStringLiteral("&Info zeigen"), c);
    Command2 = new QPushButton(QStringLiteral("&Kopieren"), c);
    Command1 = new QPushButton(QStringLiteral("Zeich&ne !"), c);
    ui::placeTwips(Command3, 0, 1560, 1095, 285);
    ui::placeTwips(Command5, 1320, 1560, 1095, 285);
    ui::placeTwips(Command4, 2640, 1560, 1095, 285);
    ui::placeTwips(Command2, 3960, 1560, 1095, 285);
    ui::placeTwips(Command1, 5280, 1560, 1095, 285);
    for (QPushButton* b : {Command1, Command2, Command3, Command4, Command5})
        b->setAutoDefault(false);

    // The keyboard order differs from the order on screen: the draw button comes first, and
    // Option6 stands before Option5.
    const QWidget* order[] = {Command1, Command4, Command2, Command3, Option1, Option2,
                              Option3,  Text1,    Text2,    Text3,    Text4,   Check1,
                              Option4,  Option6,  Option5,  Option7,  Option8, Option9,
                              Option10, Option11, Option12, Command5, Check2};
    // Links each control to its successor, 22 links for 23 controls. The casts are needed because
    // setTabOrder() takes non-const pointers.
    for (std::size_t k = 0; k + 1 < std::size(order); ++k)
        QWidget::setTabOrder(const_cast<QWidget*>(order[k]), const_cast<QWidget*>(order[k + 1]));

    connect(Command1, &QPushButton::clicked, this, &Zeichenkontrolle::draw);
    connect(Command2, &QPushButton::clicked, this, &Zeichenkontrolle::copy);
    connect(Command3, &QPushButton::clicked, this, &QWidget::close);
    connect(Command4, &QPushButton::clicked, this, [this] { this->forms().showModal<KurvenInfo>(); });
    connect(Command5, &QPushButton::clicked, this,
            [this] { help::Open(this->forms(), help::Topic::info15, true); });
}

void Zeichenkontrolle::load()
{
    move(ui::px(25), ui::px(25));
    engine::State& s = state();
    // Assigning the texts runs the fields' change handling: from here on the
    // four values are the whole numbers the fields show.
    const auto show = [&s](ui::NumericField* field, double value) {
        // The text passes through the handler bound in the constructor, which parses it and writes
        // the result back into the state. The bindings must therefore exist before load() runs.
        field->setText(ui::q(engine::PatternText(value, "#####", s.DecimalSeparator)));
    };
    show(Text1, s.SketchXStretch);
    show(Text2, s.SketchXOffset);
    show(Text3, s.SketchYStretch);
    show(Text4, s.SketchYOffset);

    // Only English needs work here, since the constructor has already set the German texts.
    if (s.IsEnglish) {
        setWindowTitle(QStringLiteral("Sketch Controller"));
        Option1->setText(QStringLiteral("trajectory"));
        Option2->setText(QStringLiteral("drop"));
        Option3->setText(QStringLiteral("energy"));
        Check1->setText(QStringLiteral("measure"));
        Check2->setText(QStringLiteral("line of departure"));
        Label1->setText(QStringLiteral("X-stretch"));
        Label2->setText(QStringLiteral("X-Offset"));
        Label3->setText(QStringLiteral("Y-stretch"));
        Label4->setText(QStringLiteral("Y-Offset"));
        Frame1->setTitle(QStringLiteral("calibrate measures"));
        // Just the captions change with the language; the steps stay those of kScaleSteps. The
        // option captioned "\"" still stands for 1 and the one with "\" x 100" for 100.
        const std::array<const char*, 7> english{"\"/10", "\" x .5", "\"",     "\" x 5",
                                                 "\" x 10", "\" x 100", "\" x 500"};
        for (std::size_t k = 0; k < english.size(); ++k)
            ScaleOptions[k]->setText(QString::fromUtf8(english[k]));
        // Hidden, not removed from ScaleOptions, so the indexes still match kScaleSteps. That
        // leaves the first six options to choose from.
        Option10->hide();
        Option11->hide();
        Option12->hide();
        Command3->setText(QStringLiteral("E&xit"));
        Command5->setText(QStringLiteral("&Help"));
        Command4->setText(QStringLiteral("Show &info"));
        Command2->setText(QStringLiteral("&copy"));
        Command1->setText(QStringLiteral("&draw !"));
    }
}

engine::SketchOptions Zeichenkontrolle::options() const
{
    engine::SketchOptions o;
    // Anything other than Option2 means the trajectory, so there is a defined mode whatever else
    // is checked.
    o.mode = Option2->isChecked() ? engine::SketchMode::Drop : engine::SketchMode::Trajectory;
    o.measure = Check1->isChecked();
    o.departure = Check2->isChecked();
    // With Option7 checked, k is 3 and the step is 5. If no option is checked, scaleStep keeps the
    // value a fresh SketchOptions has.
    for (std::size_t k = 0; k < ScaleOptions.size(); ++k)
        if (ScaleOptions[k]->isChecked())
            o.scaleStep = kScaleSteps[k];
    return o;
}

void Zeichenkontrolle::draw()
{
    // Does nothing if no board is found. The stretch and offset values are not set by options();
    // the fields have already written them into the shared state.
    if (Grafik* board = forms().find<Grafik>())
        board->DrawSketch(options());
}

void Zeichenkontrolle::copy()
{
    // The picture belongs to the board, so copying is passed on to it.
    if (Grafik* board = forms().find<Grafik>())
        board->copy();
}

void Zeichenkontrolle::unloading()
{
    // The counterpart to the board's buttons being disabled while this window is open; without it
    // they would stay disabled after closing.
    if (Grafik* board = forms().find<Grafik>())
        board->setButtonsEnabled(true);
}
