// SPDX-License-Identifier: GPL-3.0-or-later
// The trajectory table: the rows of the last engine run in a grid whose
// column widths the user keeps from one calculation and one program run to
// the next.
#pragma once

#include <array>

#include "ui/window.h"

class QPushButton;

namespace ui {
class Grid;
}

class Tabelle : public ui::Window {
    Q_OBJECT
public:
    explicit Tabelle(ui::Forms& forms);
    void load() override;

    // The headings and the rows of the last engine run, each row once.
    void fillGrid();

    static constexpr std::array<int, 8> kDefaultWidths{900, 1100, 900, 1300, 700, 1500, 1500, 900};

    ui::Grid* Grid1;
    QPushButton* Command1;  // Copy
    QPushButton* Command2;  // Exit
    QPushButton* Command3;  // Show graphics
    QPushButton* Command4;  // Show info

protected:
    void unloading() override;

private:
    void applyWidths();
    void copy();
};
