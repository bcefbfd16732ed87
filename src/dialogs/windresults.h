// SPDX-License-Identifier: GPL-3.0-or-later
// What the trajectory with wind shows of a computed table: the line that says
// why there are no rows (or fewer), the grid of cells, the picture of height
// and drift, and a warning under the grid. Grid and picture share the room
// the window has, split by a handle the user can drag; the picture is drawn
// again at its new size whenever it changes.
#pragma once

#include <QWidget>

#include "engine/windplot.h"
#include "engine/windtable.h"

class QLabel;
class QSplitter;

namespace ui {
class Grid;
class Surface;
} // namespace ui

class WindResults : public QWidget {
    Q_OBJECT
public:
    explicit WindResults(QWidget* parent);

    // Fills the grid and draws the picture; `axes` are what the picture
    // draws without rows (the ranges asked for, empty); `blank` leaves the
    // picture empty.
    void showTable(const engine::WindTable& table, const engine::PlotInput& axes, bool blank = false);
    // The line under the grid; hidden when empty.
    void setWarning(const QString& text);
    // The hunting lines under the grid (energy and the law; the point-blank
    // zero and the target's speed); each hidden when empty.
    void setHunting(const QString& energy, const QString& aim);

    QLabel* status;      // why there are no rows, or fewer
    ui::Grid* grid;
    ui::Surface* picture;
    QLabel* warning;     // under the grid: a bullet that is not stable
    QLabel* huntingEnergy;  // minimum energy, E100 / E200, the law's answers
    QLabel* huntingAim;     // point-blank zero, its range, the target's speed
    QSplitter* splitter;

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void fillGrid(const engine::WindTable& t);
    void drawPicture();

    engine::PlotInput plot_;
    bool blank_ = false;
};
