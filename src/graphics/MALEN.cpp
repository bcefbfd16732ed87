// SPDX-License-Identifier: GPL-3.0-or-later
#include "graphics/MALEN.h"

#include <QComboBox>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <algorithm>

#include "engine/numtext.h"
#include "graphics/casepaint.h"
#include "ui/qtext.h"
#include "ui/surface.h"
#include "ui/twips.h"

namespace {

QString Utf8(const char* s) { return QString::fromUtf8(s); }

// The plain number text as a caption shows it, without the sign blank.
QString Caption(double x)
{
    return ui::q(engine::PlainTextUnsigned(x));
}

// A caption in a label of fixed width: a long figure is written a little
// smaller rather than cut at both ends.
void SetFitted(QLabel* label, const QString& text)
{
    // Starts from the parent's font, not the label's own, so a label shrunk for one long figure
    // returns to full size for the next short one. The label must already have its final width.
    QFont f = label->parentWidget()->font();
    const int room = label->contentsRect().width() - 2;  // the glyphs overhang a little
    // Shrinks in quarter points and stops at 6 points, so an extremely long text can still be cut
    // there. From 8.25 points that is at most nine steps.
    while (QFontMetrics(f).horizontalAdvance(text) > room && f.pointSizeF() > 6)
        f.setPointSizeF(f.pointSizeF() - 0.25);
    label->setFont(f);
    label->setText(text);
}

void Colour(QWidget* w, QPalette::ColorRole role, const QColor& c)
{
    QPalette p = w->palette();
    p.setColor(role, c);
    w->setPalette(p);
    // Without this a plain label would not fill its background with the colour just set.
    w->setAutoFillBackground(true);
}

} // namespace

Schaufenster::Schaufenster(ui::Forms& forms) : ui::Window(forms)
{
    setWindowTitle(QStringLiteral("Abbildung"));
    setFrame(ui::Frame::Fixed);
    // The drawing area has the window's measures, so that the controls at
    // the bottom edge are inside it and the case is centred in what is seen.
    setOuterSizeTwips(kWidth + ui::twips(ui::kFrameWidthPx), kHeight + ui::twips(ui::kFrameHeightPx));
    // The controls have to exist first, since createConnections passes their pointers to connect.
    createControls();
    createConnections();
}

void Schaufenster::createControls()
{
    QWidget* c = client();
    // Created before the other controls: Qt stacks later siblings on top, which keeps the buttons
    // and labels visible over the drawing.
    surface = graphics::NewCaseSurface(c);

    const auto button = [c](const char* caption, int left, int top, int width, int height) {
        auto* b = new QPushButton(Utf8(caption), c);
        b->setAutoDefault(false);
        ui::placeTwips(b, left, top, width, height);
        return b;
    };
    Command3 = button("&Zurück", 120, 7680, 855, 255);
    Command5 = button("&Schraffur", 1080, 7680, 855, 255);
    Command6 = button("&kopieren", 2040, 7680, 855, 255);
    Command8 = button("<", 3000, 7380, 735, 555);
    Command2 = button("&-", 3840, 7680, 375, 300);
    Command4 = button("x&1", 4320, 7680, 375, 300);
    Command1 = button("&+", 4800, 7680, 375, 300);
    Command7 = button(">", 5280, 7380, 735, 555);
    QFont arrows = font();
    arrows.setPointSize(24);
    arrows.setBold(true);
    QFont zoomFont = font();
    zoomFont.setPointSize(12);
    for (QPushButton* b : {Command7, Command8})
        b->setFont(arrows);
    for (QPushButton* b : {Command1, Command2})
        b->setFont(zoomFont);

    Combo1 = new QComboBox(c);
    Combo1->setEditable(true);
    // Typed text must not become an entry. Each row carries a record index as its data; a row
    // without one would read as 0 and select the first record of the file.
    Combo1->setInsertPolicy(QComboBox::NoInsert);
    ui::placeTwips(Combo1, 3000, 6960, 3015, 315);

    Label2 = new QLabel(QStringLiteral("1"), c);
    QFont zoomLabel = font();
    zoomLabel.setPointSizeF(9.75);
    zoomLabel.setBold(true);
    Label2->setFont(zoomLabel);
    Label2->setAlignment(Qt::AlignCenter);
    Label2->setFrameStyle(QFrame::Box | QFrame::Plain);
    Colour(Label2, QPalette::Window, QColor(255, 255, 0));
    ui::placeTwips(Label2, 3840, 7395, 1335, 255);

    Text1 = new QPlainTextEdit(c);
    Text1->setReadOnly(true);
    Text1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Colour(Text1, QPalette::Base, QColor(255, 255, 224));
    ui::placeTwips(Text1, 6120, 6840, 3855, 1095);

    // Addresses of the members, so that the loop can assign the new labels to them.
    QLabel** labels[] = {&Label3, &Label4, &Label5, &Label6};
    for (int i = 0; i < 4; ++i) {
        *labels[i] = new QLabel(c);
        (*labels[i])->setAlignment(Qt::AlignCenter);
        Colour(*labels[i], QPalette::Window, Qt::white);
        // The tops fall at 120, 480, 840 and 1200 twips. The labels stay hidden until drawCase has
        // figures to put in them.
        ui::placeTwips(*labels[i], 6120, 120 + 360 * i, 1575, 255);
        (*labels[i])->hide();
    }

    QWidget* order[] = {Command5, Command1, Command2, Command3, Command4, Command6, Command7, Command8, Combo1, Text1};
    // Links each widget to its successor; the bound i + 1 keeps order[i + 1] inside the array.
    for (std::size_t i = 0; i + 1 < std::size(order); ++i)
        QWidget::setTabOrder(order[i], order[i + 1]);
}

void Schaufenster::createConnections()
{
    // The activated signal comes only from a choice by the user, not from setCurrentIndex. Filling
    // the list therefore draws nothing, and step has to call selectEntry itself.
    connect(Combo1, &QComboBox::activated, this, &Schaufenster::selectEntry);
    connect(Command7, &QPushButton::clicked, this, [this] { step(+1); });
    connect(Command8, &QPushButton::clicked, this, [this] { step(-1); });
    connect(Command1, &QPushButton::clicked, this, [this] {
        // The zoom lives in the shared state, so it carries over from case to case and load does
        // not reset it, unlike the hatching.
        state().CaseZoom = engine::ShowcaseZoomIn(state().CaseZoom);
        drawCase();
    });
    connect(Command2, &QPushButton::clicked, this, [this] {
        state().CaseZoom = engine::ShowcaseZoomOut(state().CaseZoom);
        drawCase();
    });
    connect(Command4, &QPushButton::clicked, this, [this] {
        state().CaseZoom = 1;
        drawCase();
    });
    connect(Command5, &QPushButton::clicked, this, [this] {
        hatching_ = !hatching_;
        drawCase();
    });
    connect(Command6, &QPushButton::clicked, this, [this] { surface->copyToClipboard(); });
    connect(Command3, &QPushButton::clicked, this, &QWidget::close);
}

// Fills the list but draws no case; drawing starts with a selection, a step, or a zoom or hatching
// button while CaseCurrent is valid.
void Schaufenster::load()
{
    ui::centreOnScreen(this);
    hatching_ = true;
    loadCaseFile();
}

void Schaufenster::loadCaseFile()
{
    engine::CaseFileContents contents = engine::LoadCaseFile();
    // Only the records are moved out; the error and its line are still read from contents below.
    records_ = std::move(contents.records);
    // The list is sorted by name as a user reads it; equal names keep the
    // order of the file.
    std::vector<int> order(records_.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = int(i);
    // Sorts indices and leaves records_ in file order, because CaseCurrent counts in that order.
    // Names "b", "A" in the file give the order 1, 0, so the first row carries record 1.
    std::stable_sort(order.begin(), order.end(), [this](int a, int b) {
        return ui::q(records_[std::size_t(a)].name).compare(ui::q(records_[std::size_t(b)].name),
                                                             Qt::CaseInsensitive) < 0;
    });
    Combo1->clear();
    for (const int i : order)
        Combo1->addItem(ui::q(records_[std::size_t(i)].name), i);
    // Adding the first item to an empty combo box makes it current; this undoes that. From -1, a
    // step forward lands on the first row.
    Combo1->setCurrentIndex(-1);
    // Reported after the list is filled, so records that came back along with an error can still
    // be chosen.
    if (contents.error != 0)
        messages().show(ui::q(engine::CaseErrorText(contents.error, contents.errorLine)),
                        QStringLiteral("Meldung"), ui::Buttons::Ok, ui::Icon::None, this);
}

void Schaufenster::selectEntry(int index)
{
    if (index < 0 || index >= Combo1->count())
        return;
    // What is stored is the record's index from the item data, not the row in the sorted list.
    state().CaseCurrent = Combo1->itemData(index).toInt();
    drawCase();
}

void Schaufenster::step(int delta)
{
    const int n = Combo1->count();
    if (n == 0)
        return;
    // Wraps at both ends. With three entries, 2 + 1 gives 3 and becomes 0, while 0 - 1 becomes 2;
    // with nothing selected, a step back gives -2 and also ends at 2.
    int index = Combo1->currentIndex() + delta;
    if (index >= n)
        index = 0;
    if (index < 0)
        index = n - 1;
    Combo1->setCurrentIndex(index);
    selectEntry(index);
}

bool Schaufenster::hasCurrent() const
{
    // CaseCurrent is shared state and can be out of step with the list: it may be negative, or too
    // large for a reloaded or emptied records_.
    const int i = state().CaseCurrent;
    return i >= 0 && std::size_t(i) < records_.size();
}

// Redraws everything from the current record, the zoom and the hatching; the handlers change one
// of these and then call it. Without a valid record it leaves the board as it is.
void Schaufenster::drawCase()
{
    if (!hasCurrent())
        return;
    surface->clear();
    const engine::CaseRecord& r = records_[std::size_t(state().CaseCurrent)];
    Text1->setPlainText(ui::q(r.remark));
    // A zoom of 0 counts as not yet set. It is corrected in the shared state before z is read, so
    // the drawing, the label and later zoom steps agree.
    if (state().CaseZoom == 0)
        state().CaseZoom = 1;
    const double z = state().CaseZoom;
    setWindowTitle(QStringLiteral("Abbildung ") + ui::q(r.name));
    // The mouth diameter alone decides whether the four figures are shown.
    if (r.dims[engine::CaseMouthDia] > 0) {
        // The dimensions are held in hundredths of a millimetre: 790 stands for 7.9 mm.
        SetFitted(Label3, Utf8("Ø Mund ") + Caption(r.dims[engine::CaseMouthDia] / 100) + QStringLiteral(" mm"));
        SetFitted(Label4, QStringLiteral("Hals ") + Caption(r.dims[engine::CaseNeckLen] / 100) + QStringLiteral(" mm"));
        SetFitted(Label5, Utf8("Ø Schulter ") + Caption(r.dims[engine::CaseShoulderTopDia] / 100) +
                              QStringLiteral(" mm"));
        SetFitted(Label6, QStringLiteral("Schulter ") + Caption(r.dims[engine::CaseShoulderLen] / 100) +
                              QStringLiteral(" mm"));
        for (QLabel* l : {Label3, Label4, Label5, Label6})
            l->show();
    } else {
        // The figures of the case shown before would stand beside this one.
        for (QLabel* l : {Label3, Label4, Label5, Label6})
            l->hide();
    }
    // Computes the geometry for the window's full area, using the surface's text height; the
    // painting follows separately from the stored result.
    drawing_ = engine::ShowcaseDrawing(r.dims, z, hatching_, kWidth, kHeight, surface->textHeightTwips(),
                                       kControlsTop);
    graphics::PaintCaseDrawing(*surface, drawing_, palette().color(QPalette::WindowText));
    Label2->setText(Caption(z));
}

// Combo1 keeps its rows until the next load, but with no records hasCurrent is false and drawCase
// does nothing.
void Schaufenster::unloading() { records_.clear(); }
