// SPDX-License-Identifier: GPL-3.0-or-later
// The sketch board: the last trajectory run drawn as height over the line of
// sight or as the drop of a horizontal shot, with range marks and measure
// lines. The geometry comes from the engine (engine/sketch.h); the board
// paints it into its persistent image. Its controller (ZEICHENK) holds the
// settings and the draw command.
#pragma once

#include "engine/sketch.h"
#include "ui/window.h"

class QLabel;
class QPushButton;

namespace ui {
class Surface;
}

class Grafik : public ui::Window {
    Q_OBJECT
public:
    explicit Grafik(ui::Forms& forms);
    void load() override;

    // Clears the board and draws the last run as the options say.
    void DrawSketch(const engine::SketchOptions& options);
    // Empties the clipboard and puts the persistent image on it as a bitmap.
    void copy();
    // Command1 ... Command5 together, as the controller disables and
    // re-enables them.
    void setButtonsEnabled(bool on);
    // Disables the buttons and shows the controller modally.
    void openController();

    ui::Surface* Surface1;  // the drawing area with its persistent image
    QPushButton* Command1;  // Show info
    QPushButton* Command2;  // Copy
    QPushButton* Command3;  // Exit
    QPushButton* Command4;  // Help
    QPushButton* Command5;  // Sketch controller
    QLabel* Label1;         // "meter"

    int BoardActivations = 0;

protected:
    void changeEvent(QEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    void activated();
    void firstActivation();
    void paint(const engine::SketchDrawing& d);

    bool shownBefore_ = false;
    bool controllerShownOnce_ = false;
};
