// SPDX-License-Identifier: GPL-3.0-or-later
// Curve information: the summary of the last trajectory run as label/value
// rows, and the same summary as text for the clipboard.
#pragma once

#include "ui/window.h"

class QPushButton;

namespace ui {
class Grid;
}

class KurvenInfo : public ui::Window {
    Q_OBJECT
public:
    explicit KurvenInfo(ui::Forms& forms);
    void load() override;

    ui::Grid* Grid1;
    QPushButton* Command1;  // copy
    QPushButton* Command2;  // Exit

    // The outer width in twips the title bar needs to show `title` whole, with
    // the room a window manager takes for its icon and buttons (it may draw
    // all of them, whatever the window asks for).
    static int TitleBarWidthTwips(const QString& title);

private:
    void copy();
};
