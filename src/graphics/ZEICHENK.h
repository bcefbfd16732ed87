// SPDX-License-Identifier: GPL-3.0-or-later
// The sketch controller: what the board draws (trajectory or drop, marks,
// line of departure), the stretch and offset of both axes, the density of
// the measure lines, and the draw command. Shown modally over the board; the
// board's buttons stay disabled while it is open.
#pragma once

#include <array>

#include "engine/sketch.h"
#include "ui/window.h"

class QCheckBox;
class QFrame;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace ui {
class NumericField;
}

class Zeichenkontrolle : public ui::Window {
    Q_OBJECT
public:
    explicit Zeichenkontrolle(ui::Forms& forms);
    void load() override;

    // The settings as the controls show them.
    engine::SketchOptions options() const;

    QRadioButton* Option1;  // trajectory
    QRadioButton* Option2;  // drop
    QRadioButton* Option3;  // energy (not offered)
    QCheckBox* Check1;      // measure
    QCheckBox* Check2;      // line of departure
    QFrame* Line1;
    QFrame* Line2;
    QLabel* Label1;
    QLabel* Label2;
    QLabel* Label3;
    QLabel* Label4;
    ui::NumericField* Text1;  // SketchXStretch
    ui::NumericField* Text2;  // SketchXOffset
    ui::NumericField* Text3;  // SketchYStretch
    ui::NumericField* Text4;  // SketchYOffset
    QGroupBox* Frame1;
    // Option4 ... Option12, the scale options, in that order.
    std::array<QRadioButton*, 9> ScaleOptions{};
    QRadioButton* Option4;
    QRadioButton* Option5;
    QRadioButton* Option6;
    QRadioButton* Option7;
    QRadioButton* Option8;
    QRadioButton* Option9;
    QRadioButton* Option10;
    QRadioButton* Option11;
    QRadioButton* Option12;
    QPushButton* Command1;  // draw
    QPushButton* Command2;  // copy
    QPushButton* Command3;  // Exit
    QPushButton* Command4;  // Show info
    QPushButton* Command5;  // Help

    // MeasureStep of Option4 ... Option12.
    static constexpr std::array<double, 9> kScaleSteps{0.1, 0.5, 1, 5, 10, 100, 500, 1000, 10000};

protected:
    void unloading() override;

private:
    void draw();
    void copy();
};
