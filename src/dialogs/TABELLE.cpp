// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs/TABELLE.h"

#include <QPushButton>

#include "engine/fieldrules.h"
#include "engine/report.h"
#include "engine/trajectory.h"
#include "graphics/BALKURVE.h"
#include "graphics/KURVENIN.h"
#include "ui/clipboard.h"
#include "ui/grid.h"
#include "ui/qtext.h"
#include "ui/twips.h"

Tabelle::Tabelle(ui::Forms& forms) : ui::Window(forms)
{
    setWindowTitle(QStringLiteral("Tabelle"));
    setFrame(ui::Frame::FixedNoSystem);
    setOuterSizeTwips(10380, 6630);

    QWidget* c = client();
    Grid1 = new ui::Grid(c, 8, 1);
    // The grid leaves the row of buttons beneath it room inside the window.
    ui::placeTwips(Grid1, 60, 60, 9975, 5535);
    Grid1->setColours(QColor(255, 255, 224), QColor(Qt::black));
    // A narrow column shows the leading digits rather than "...".
    Grid1->setTextElideMode(Qt::ElideNone);

    Command2 = new QPushButton(QStringLiteral("&Zurück..."), c);
    Command3 = new QPushButton(QStringLiteral("&Grafiken zeigen"), c);
    Command4 = new QPushButton(QStringLiteral("&Info zeigen"), c);
    Command1 = new QPushButton(QStringLiteral("&Kopieren..."), c);
    const int top = 5700;
    ui::placeTwips(Command2, 60, top, 2400, 375);
    ui::placeTwips(Command3, 2585, top, 2400, 375);
    ui::placeTwips(Command4, 5110, top, 2400, 375);
    ui::placeTwips(Command1, 7635, top, 2400, 375);
    for (QPushButton* b : {Command1, Command2, Command3, Command4})
        b->setAutoDefault(false);

    connect(Command2, &QPushButton::clicked, this, &QWidget::close);
    connect(Command3, &QPushButton::clicked, this, [this] { this->forms().showModal<Grafik>(); });
    connect(Command4, &QPushButton::clicked, this, [this] { this->forms().showModal<KurvenInfo>(); });
    connect(Command1, &QPushButton::clicked, this, &Tabelle::copy);
}

void Tabelle::load()
{
    ui::centreOnScreen(this);
    if (state().IsEnglish) {
        setWindowTitle(QStringLiteral("Trajectory Table"));
        Command1->setText(QStringLiteral("&Copy"));
        Command2->setText(QStringLiteral("E&xit"));
        Command3->setText(QStringLiteral("Show &graphics"));
        Command4->setText(QStringLiteral("Show &Info"));
    }
    applyWidths();
}

void Tabelle::applyWidths()
{
    const auto& stored = state().TableColumnWidths;
    for (int col = 0; col < 8; ++col) {
        const int w = stored[static_cast<std::size_t>(col)].value_or(0);
        // 0 stands for the column's default; so does a width the grid refuses.
        if (w == 0 || !Grid1->setColWidth(col, w))
            Grid1->setColWidth(col, kDefaultWidths[static_cast<std::size_t>(col)]);
    }
}

void Tabelle::unloading()
{
    auto& stored = state().TableColumnWidths;
    for (int col = 0; col < 8; ++col)
        stored[static_cast<std::size_t>(col)] = Grid1->colWidth(col);
}

void Tabelle::fillGrid()
{
    const engine::State& s = state();
    if (Grid1->cols() != 8)
        Grid1->setCols(8);
    const std::vector<std::string> headings = engine::TableHeadings(s.IsEnglish);
    for (int col = 0; col < 8 && col < static_cast<int>(headings.size()); ++col)
        Grid1->setText(0, col, ui::q(headings[static_cast<std::size_t>(col)]));

    QStringList rows;
    rows.reserve(s.Rows.RowsComputed);
    for (int i = 0; i < s.Rows.RowsComputed; ++i)
        rows.append(ui::q(engine::RowText(s, i)));
    // Rows of an earlier run (the table may have been filled while hidden)
    // go, and so does the empty row of a fresh grid.
    Grid1->setRows(1);
    Grid1->addItems(rows, 1);
    // A column the user never dragged shows its numbers and heading whole;
    // what is stored for it stays the width it was opened with.
    Grid1->fitUndraggedColumns();
    if (rows.isEmpty())
        Grid1->setRows(2);
}

void Tabelle::copy()
{
    engine::State& s = state();
    s.CopyTableToClipboard = true;
    const engine::TrajectoryOutcome outcome = engine::ComputeTrajectory(s);
    if (outcome.status == engine::TrajectoryStatus::Ok) {
        ui::Clipboard::clear();
        ui::Clipboard::setText(ui::q(engine::ClipboardText(s)));
        // The grid is refilled in place, so every range shows once.
        fillGrid();
    } else {
        messages().show(ui::q(engine::StatusMessage(outcome, s.IsEnglish)),
                        QString::fromUtf8(engine::NagTitle(s.IsEnglish)),
                        ui::Buttons::Ok, ui::Icon::Stop, this);
    }
    s.CopyTableToClipboard = false;
}
