// SPDX-License-Identifier: GPL-3.0-or-later
#include "graphics/KURVENIN.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QPushButton>
#include <algorithm>

#include "engine/report.h"
#include "ui/clipboard.h"
#include "ui/grid.h"
#include "ui/qtext.h"
#include "ui/twips.h"

namespace {

constexpr int kWindowWidth = 4920;
constexpr int kGridWidth = 4000;
constexpr int kGridHeight = 4560;
constexpr int kRowHeight = 240;
constexpr int kWindowHeight = 5820;
constexpr int kButtonInset = 360;   // from the window's side to a button
constexpr int kButtonWidth = 1335;
// Title bars draw in a bold font a little larger than the program's, beside
// an icon and up to four buttons.
constexpr double kTitlePointSize = 9;
constexpr int kTitleBarReservePx = 112;

} // namespace

KurvenInfo::KurvenInfo(ui::Forms& forms) : ui::Window(forms)
{
    setWindowTitle(QStringLiteral("Allgemeine Informationen über die Flugbahn"));
    setFrame(ui::Frame::FixedNoSystem);
    setOuterSizeTwips(kWindowWidth, kWindowHeight);
    QPalette p = palette();
    p.setColor(QPalette::Window, QColor(192, 192, 192));
    setPalette(p);

    QWidget* c = client();
    Grid1 = new ui::Grid(c, 2, 0);
    ui::placeTwips(Grid1, 480, 240, kGridWidth, kGridHeight);
    Grid1->setColours(QColor(255, 255, 224), QColor(128, 128, 128));
    QFont small(QStringLiteral("MS Sans Serif"));
    small.setStyleHint(QFont::SansSerif);
    small.setPointSizeF(8.25);
    // Narrow letters, so that the longest labels fit their 2000 twips.
    small.setStretch(QFont::Condensed);
    Grid1->setFont(small);
    Grid1->verticalHeader()->setDefaultSectionSize(ui::px(kRowHeight));
    // Display only: the rows all fit, nothing to select, edit or scroll.
    Grid1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Grid1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Grid1->setShowGrid(false);
    Grid1->setTextElideMode(Qt::ElideNone);
    Grid1->setEnabled(false);

    Command2 = new QPushButton(QStringLiteral("&Zurück"), c);
    Command1 = new QPushButton(QStringLiteral("kopieren"), c);
    const int buttonTop = 240 + kGridHeight + 150;
    ui::placeTwips(Command2, kButtonInset, buttonTop, kButtonWidth, 375);
    ui::placeTwips(Command1, 3240, buttonTop, kButtonWidth, 375);
    for (QPushButton* b : {Command1, Command2})
        b->setAutoDefault(false);
    QWidget::setTabOrder(Grid1, Command1);
    QWidget::setTabOrder(Command1, Command2);

    connect(Command2, &QPushButton::clicked, this, &QWidget::close);
    connect(Command1, &QPushButton::clicked, this, &KurvenInfo::copy);
}

void KurvenInfo::load()
{
    ui::centreOnScreen(this);
    Grid1->setColWidth(0, 2000);
    Grid1->setColWidth(1, 2000);

    QStringList rows;
    for (const auto& [label, value] : engine::BuildReportRows(state()))
        rows.append(ui::q(label) + QLatin1Char('\t') + ui::q(value));
    // The rows take the place of the fresh grid's empty row.
    Grid1->addItems(rows, 0);
    Grid1->removeItem(Grid1->rows() - 1);
    // The longest labels need more than their 2000 twips; the values are
    // short, so what moves past the grid's right edge is only the rule line.
    Grid1->fitUndraggedColumns();

    Grid1->resetSelection();

    if (state().IsEnglish) {
        setWindowTitle(QStringLiteral("General Trajectory Info"));
        Command2->setText(QStringLiteral("E&xit"));
        Command1->setText(QStringLiteral("&copy"));
    }
    // Wide enough for the whole title; the grid keeps its size in the middle
    // and the buttons keep their distance from the sides.
    const int width = std::max(kWindowWidth, TitleBarWidthTwips(windowTitle()));
    setOuterSizeTwips(width, kWindowHeight);
    // Centred across the window, as the window's outer width counts it.
    Grid1->move(ui::px((width - kGridWidth) / 2.0), Grid1->y());
    Command1->move(ui::px(width - (kWindowWidth - 3240)), Command1->y());
}

int KurvenInfo::TitleBarWidthTwips(const QString& title)
{
    QFont f = ui::ProgramFont();
    f.setPointSizeF(kTitlePointSize);
    f.setBold(true);
    const int px = QFontMetrics(f).horizontalAdvance(title) + kTitleBarReservePx;
    return ui::twips(px);
}

void KurvenInfo::copy()
{
    const std::string text = engine::BuildReportText(state());
    ui::Clipboard::clear();
    ui::Clipboard::setText(ui::q(text));
}
