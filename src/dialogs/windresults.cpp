// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs/windresults.h"

#include <QEvent>
#include <QHeaderView>
#include <QLabel>
#include <QSplitter>
#include <QVBoxLayout>
#include <algorithm>

#include "ui/grid.h"
#include "ui/qtext.h"
#include "ui/surface.h"
#include "ui/twips.h"

namespace {

const QColor kGridBackground(255, 255, 224);
// A row below the minimum energy: a pale red the black figures stay readable on.
const QColor kLowEnergyBackground(255, 205, 205);

// Column widths in twips: range, velocity, energy, height, drop, time,
// drift, the two corrections and the two click columns.
constexpr int kColumnWidths[] = {900, 1150, 1150, 1350, 1250, 1000, 1150, 1350, 1350, 1100, 1100};

// The switch lists each role without a default branch, so a compiler that checks enum switches can
// point out a role added later without a colour.
QColor RoleColour(engine::PlotRole r)
{
    switch (r) {
    case engine::PlotRole::Frame: return QColor(0, 0, 0);
    case engine::PlotRole::Grid: return QColor(215, 215, 215);
    case engine::PlotRole::Zero: return QColor(110, 110, 110);
    case engine::PlotRole::Height: return QColor(0, 60, 200);
    case engine::PlotRole::Drift: return QColor(200, 30, 30);
    case engine::PlotRole::Text: return QColor(0, 0, 0);
    }
    // Reached only by a value outside the listed roles; without it control would run off the end
    // of a function that must return a colour.
    return QColor(0, 0, 0);
}

// Works on a copy of the label's palette and puts it back, so only the text colour changes and the
// label keeps its other colours.
void Red(QLabel* l)
{
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, QColor(170, 0, 0));
    l->setPalette(p);
}

} // namespace

WindResults::WindResults(QWidget* parent) : QWidget(parent)
{
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(3);

    status = new QLabel(this);
    status->setWordWrap(true);
    Red(status);
    l->addWidget(status);

    splitter = new QSplitter(Qt::Vertical, this);
    // Dragging the handle stops at each part's minimum size, so neither the grid nor the picture
    // can be folded away completely.
    splitter->setChildrenCollapsible(false);
    // The grid with its warning right under it, then the picture.
    auto* gridPart = new QWidget(splitter);
    auto* gl = new QVBoxLayout(gridPart);
    gl->setContentsMargins(0, 0, 0, 0);
    gl->setSpacing(2);
    grid = new ui::Grid(gridPart, 9, 1);
    gl->addWidget(grid, 1);
    grid->setColours(kGridBackground, QColor(Qt::black));
    grid->setTextElideMode(Qt::ElideNone);
    // Long headings wrap onto up to three lines instead of being cut off.
    grid->horizontalHeader()->setDefaultAlignment(Qt::Alignment(Qt::AlignCenter | Qt::TextWordWrap));
    grid->horizontalHeader()->setFixedHeight(grid->fontMetrics().height() * 3 + 8);
    grid->setMinimumHeight(grid->fontMetrics().height() * 8);
    for (int c = 0; c < 9; ++c)
        grid->setColWidth(c, kColumnWidths[c]);

    picture = new ui::Surface(splitter);
    picture->setBackground(Qt::white);
    // An image before the layout gives the picture its size.
    picture->setSizeTwips(13200, 3150);
    picture->setMinimumHeight(120);
    picture->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // Resizes of the picture now pass through eventFilter(), which makes a new image and draws
    // again from plot_ and blank_.
    picture->installEventFilter(this);
    warning = new QLabel(gridPart);
    warning->setWordWrap(true);
    Red(warning);
    warning->hide();
    gl->addWidget(warning);
    // The loop runs over the addresses of the two members, so both labels are created here with
    // the same setup. Plain text keeps a "<" in a line from being read as markup.
    for (QLabel** h : {&huntingEnergy, &huntingAim}) {
        *h = new QLabel(gridPart);
        (*h)->setWordWrap(true);
        (*h)->setTextFormat(Qt::PlainText);
        (*h)->setTextInteractionFlags(Qt::TextSelectableByMouse);
        (*h)->hide();
        gl->addWidget(*h);
    }
    // The order of these two calls fixes the indexes that the stretch factors below use: 0 is the
    // grid part, 1 the picture.
    splitter->addWidget(gridPart);
    splitter->addWidget(picture);
    // The grid a little more than the picture.
    splitter->setStretchFactor(0, 11);
    splitter->setStretchFactor(1, 9);
    l->addWidget(splitter, 1);
}

// Status and grid are filled from the table whether or not it is ok; only the picture falls back
// to the bare axes. plot_ and blank_ must be set before drawPicture(), which reads nothing else of
// the table, and they stay stored for the redraws after a resize.
void WindResults::showTable(const engine::WindTable& t, const engine::PlotInput& axes, bool blank)
{
    status->setText(ui::q(t.message));
    fillGrid(t);
    plot_ = t.ok ? t.plot : axes;
    blank_ = blank;
    drawPicture();
}

void WindResults::setWarning(const QString& text)
{
    warning->setText(text);
    // A hidden label takes no room in the layout, so the grid gets the space back when there is no
    // warning.
    warning->setVisible(!text.isEmpty());
}

void WindResults::setHunting(const QString& energy, const QString& aim)
{
    huntingEnergy->setText(energy);
    huntingEnergy->setVisible(!energy.isEmpty());
    huntingAim->setText(aim);
    huntingAim->setVisible(!aim.isEmpty());
}

void WindResults::fillGrid(const engine::WindTable& t)
{
    // At least one column remains even for a table without headings.
    const int cols = std::max<int>(1, static_cast<int>(t.headings.size()));
    // Widths are set again only when the number of columns changes. Columns beyond the end of
    // kColumnWidths get no width here.
    if (grid->cols() != cols) {
        grid->setCols(cols);
        for (int c = 0; c < cols && c < static_cast<int>(std::size(kColumnWidths)); ++c)
            grid->setColWidth(c, kColumnWidths[c]);
    }
    for (int c = 0; c < static_cast<int>(t.headings.size()); ++c)
        grid->setText(0, c, ui::q(t.headings[static_cast<std::size_t>(c)]));
    // Each table row becomes one string with tabs between its cells: "100", "800" and "3200" give
    // "100\t800\t3200".
    QStringList rows;
    rows.reserve(static_cast<qsizetype>(t.cells.size()));
    for (const auto& cells : t.cells) {
        QString line;
        for (std::size_t i = 0; i < cells.size(); ++i) {
            if (i)
                line += QLatin1Char('\t');
            line += ui::q(cells[i]);
        }
        rows.append(line);
    }
    // Cuts the grid back to the heading row first, so that rows of the previous table do not stay.
    // Table row i then goes in at grid row i + 1, which the marking of low energies below relies
    // on.
    grid->setRows(1);
    grid->addItems(rows, 1);
    // An empty table still shows one blank row under the headings.
    if (rows.isEmpty())
        grid->setRows(2);
    // The rows below the minimum energy, as the card marks them.
    for (std::size_t i = 0; i < t.lowEnergy.size() && i < t.cells.size(); ++i)
        if (t.lowEnergy[i])
            grid->setRowBackground(static_cast<int>(i) + 1, kLowEnergyBackground);
}

void WindResults::drawPicture()
{
    ui::Surface* p = picture;
    p->clear();
    // The old drawing is already cleared here, so a blank picture only needs its repaint.
    if (blank_) {
        p->update();
        return;
    }
    // The geometry is computed in twips for the widget's present size. Text is measured through
    // the picture itself, so the layout fits the font the labels are printed in.
    const engine::PlotGeometry g = engine::TrajectoryPlot(
        plot_, ui::twips(p->width()), ui::twips(p->height()),
        [p](const std::string& t) { return p->textWidthTwips(ui::q(t)); }, p->textHeightTwips());
    for (const engine::PlotLine& l : g.lines)
        p->line(l.a.x, l.a.y, l.b.x, l.b.y, RoleColour(l.role), l.widthPx);
    for (const engine::PlotCurve& c : g.curves) {
        // front() on an empty vector is undefined, so a curve without points must be skipped
        // before the pen is placed.
        if (c.points.empty())
            continue;
        p->moveTo(c.points.front().x, c.points.front().y);
        for (std::size_t i = 1; i < c.points.size(); ++i)
            p->lineTo(c.points[i].x, c.points[i].y, RoleColour(c.role), 2);
    }
    for (const engine::PlotText& t : g.texts) {
        p->moveTo(t.topLeft.x, t.topLeft.y);
        p->print(ui::q(t.text), RoleColour(t.role), false);
    }
    p->update();
}

bool WindResults::eventFilter(QObject* o, QEvent* e)
{
    // The image follows the picture's size: a new image, drawn again.
    if (o == picture && e->type() == QEvent::Resize && picture->image().size() != picture->size()) {
        // The image gets its new size before the drawing, because drawPicture() lays everything
        // out for the widget's size and would otherwise draw on an image of the old one.
        picture->setSizeTwips(ui::twips(picture->width()), ui::twips(picture->height()));
        drawPicture();
    }
    // The event is passed on in either case, so the picture still handles its own resize.
    return QWidget::eventFilter(o, e);
}
