// SPDX-License-Identifier: GPL-3.0-or-later
#include "graphics/BALKURVE.h"

#include <QEvent>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include "graphics/KURVENIN.h"
#include "graphics/ZEICHENK.h"
#include "help/help.h"
#include "ui/clipboard.h"
#include "ui/qtext.h"
#include "ui/surface.h"
#include "ui/twips.h"

namespace {

// Text has no colour of its own: its case leaves the switch and ends at the black return below, as
// would a value outside the enumeration.
QColor ColourOf(engine::SketchColour c)
{
    switch (c) {
    case engine::SketchColour::Blue:
        return QColor(0, 0, 255);
    case engine::SketchColour::Red:
        return QColor(255, 0, 0);
    case engine::SketchColour::Green:
        return QColor(0, 128, 0);
    case engine::SketchColour::Grey:
        return QColor(128, 128, 128);
    case engine::SketchColour::White:
        return QColor(255, 255, 255);
    case engine::SketchColour::Text:
        break;
    }
    return QColor(0, 0, 0);
}

} // namespace

// Captions are set in German here; load() replaces them when the state asks for English. Label1
// keeps "meter" in both languages.
Grafik::Grafik(ui::Forms& forms) : ui::Window(forms)
{
    setWindowTitle(QStringLiteral("Ballistische Daten in graphischer Form"));
    setFrame(ui::Frame::Fixed);
    // The drawing area is the board's full 10050 x 7635 twips, with the frame
    // around it, so that the row of buttons near its bottom is not cut off.
    const int w = static_cast<int>(engine::kSketchWidth);
    const int h = static_cast<int>(engine::kSketchHeight);
    setOuterSizeTwips(w + ui::twips(ui::kFrameWidthPx), h + ui::twips(ui::kFrameHeightPx));
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);

    QWidget* c = client();
    Surface1 = new ui::Surface(c);
    Surface1->setBackground(Qt::white);
    // Crisp letters: a label written twice at one place (the zero line's)
    // looks the same as once.
    QFont letters = ui::ProgramFont();
    letters.setStyleStrategy(QFont::NoAntialias);
    Surface1->setFont(letters);
    Surface1->setSizeTwips(w, h);
    Surface1->move(0, 0);

    // The buttons are created after Surface1 because Qt stacks later siblings on top; created
    // earlier, they would be hidden under the drawing area that fills the board.
    Command3 = new QPushButton(QStringLiteral("&Zurück"), c);
    Command4 = new QPushButton(QStringLiteral("&Hilfe"), c);
    Command5 = new QPushButton(QStringLiteral("Z&eichenkontrolle"), c);
    Command1 = new QPushButton(QStringLiteral("&Info zeigen"), c);
    Command2 = new QPushButton(QStringLiteral("&Kopieren"), c);
    // The row must end inside the board's height: 7320 + 290 = 7610 of 7635 twips.
    const int top = 7320;
    ui::placeTwips(Command3, 600, top, 1575, 290);
    ui::placeTwips(Command4, 2400, top, 1695, 290);
    ui::placeTwips(Command5, 4200, top, 1575, 290);
    ui::placeTwips(Command1, 5880, top, 1575, 290);
    ui::placeTwips(Command2, 7560, top, 1575, 290);
    // Qt makes buttons in a dialog auto-default; with that off, Enter does not pick one of these
    // as the default button.
    for (QPushButton* b : {Command1, Command2, Command3, Command4, Command5})
        b->setAutoDefault(false);
    Label1 = new QLabel(QStringLiteral("meter"), c);
    ui::placeTwips(Label1, 8880, 6960, 495, 255);

    // Each call puts its second widget right after its first, so the calls must stay chained in
    // this order. Tab follows 5, 3, 1, 2, 4, not the left-to-right placing 3, 4, 5, 1, 2.
    QWidget::setTabOrder(Command5, Command3);
    QWidget::setTabOrder(Command3, Command1);
    QWidget::setTabOrder(Command1, Command2);
    QWidget::setTabOrder(Command2, Command4);

    connect(Command3, &QPushButton::clicked, this, &QWidget::close);
    connect(Command5, &QPushButton::clicked, this, &Grafik::openController);
    connect(Command1, &QPushButton::clicked, this, [this] { this->forms().showModal<KurvenInfo>(); });
    connect(Command2, &QPushButton::clicked, this, &Grafik::copy);
    connect(Command4, &QPushButton::clicked, this,
            [this] { help::Open(this->forms(), help::Topic::info15, true); });
}

// Only the activation count restarts here. shownBefore_ and controllerShownOnce_ keep their
// values, so the controller comes up by itself once per Grafik object, not once per load.
void Grafik::load()
{
    BoardActivations = 0;
    ui::centreOnScreen(this);
    engine::OpenSketch(state());
    if (state().IsEnglish) {
        setWindowTitle(QStringLiteral("Sketch Board"));
        Command3->setText(QStringLiteral("E&xit"));
        Command4->setText(QStringLiteral("&Help"));
        Command5->setText(QStringLiteral("Sk&etch controller"));
        Command1->setText(QStringLiteral("Show &info"));
        Command2->setText(QStringLiteral("&Copy"));
    }
}

void Grafik::setButtonsEnabled(bool on)
{
    for (QPushButton* b : {Command1, Command2, Command3, Command4, Command5})
        b->setEnabled(on);
}

void Grafik::openController()
{
    // Must precede showModal, which runs the controller's own loop; a line after it would take
    // effect too late.
    setButtonsEnabled(false);
    forms().showModal<Zeichenkontrolle>();
}

void Grafik::showEvent(QShowEvent* e)
{
    ui::Window::showEvent(e);
    if (!shownBefore_) {
        shownBefore_ = true;
        // A window manager may not activate the new board at all; the
        // controller then comes up all the same once the board is shown.
        QTimer::singleShot(0, this, [this] { firstActivation(); });
    }
}

void Grafik::changeEvent(QEvent* e)
{
    ui::Window::changeEvent(e);
    // Qt sends ActivationChange on losing activation as well as on gaining it; the second test
    // lets only the gain count.
    if (e->type() == QEvent::ActivationChange && isActiveWindow())
        activated();
}

void Grafik::activated()
{
    ++BoardActivations;
    if (BoardActivations == 1)
        firstActivation();
}

// Reached from the timer in showEvent and from the first activation, in either order. A call
// before the board is visible returns without setting the flag, so the other path can still open
// the controller.
void Grafik::firstActivation()
{
    if (controllerShownOnce_ || !isVisible())
        return;
    // Set before the timer is queued, so that a second call arriving in between does not queue a
    // second controller.
    controllerShownOnce_ = true;
    setButtonsEnabled(false);
    // Not from inside the activation event: the controller runs its own loop.
    QTimer::singleShot(0, this, [this] {
        // Tested again because the board may have been closed before the timer ran.
        if (isVisible())
            this->forms().showModal<Zeichenkontrolle>();
    });
}

void Grafik::DrawSketch(const engine::SketchOptions& options)
{
    const engine::SketchDrawing d = engine::DrawSketch(state(), options);
    ui::WaitCursor wait;
    Surface1->clear();
    // An empty title leaves the present caption standing.
    if (!d.title.empty())
        setWindowTitle(ui::q(d.title));
    paint(d);
}

// Items are painted in list order, so a later one covers an earlier one where they overlap.
void Grafik::paint(const engine::SketchDrawing& d)
{
    const QColor white(255, 255, 255);
    for (const engine::SketchItem& it : d.items) {
        switch (it.kind) {
        case engine::SketchItem::Kind::Pixel:
            Surface1->pixel(it.x1, it.y1, ColourOf(it.colour));
            break;
        case engine::SketchItem::Kind::Line:
            Surface1->line(it.x1, it.y1, it.x2, it.y2, ColourOf(it.colour), it.widthPx);
            break;
        case engine::SketchItem::Kind::Text:
            // print is given no coordinates; only this pixel call carries the text's position, so
            // it has to come first. White leaves no mark on the blank board.
            Surface1->pixel(it.x1, it.y1, white);
            if (!it.text.empty())
                Surface1->print(ui::q(it.text), ColourOf(it.colour), false);
            break;
        }
    }
}

// The buttons and Label1 are widgets beside Surface1, not painted into it, so the copied image
// does not contain them.
void Grafik::copy() { Surface1->copyToClipboard(); }
