// SPDX-License-Identifier: GPL-3.0-or-later
// The case-data editor: the dimensions of a cartridge case, its profile drawn
// to scale with optional wall hatching and a millimetre scale, and Save,
// which appends the case to "muni3". The window calls itself unfinished and
// says so each time it opens.
#pragma once

#include "engine/casegeometry.h"
#include "ui/window.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace ui {
class NumericField;
class Surface;
}

class cartridge : public ui::Window {
    Q_OBJECT
public:
    explicit cartridge(ui::Forms& forms);
    void load() override;

    const engine::CaseProfile& profile() const { return profile_; }
    double zoom() const { return zoom_; }
    bool hatching() const { return hatching_; }
    // What the last Draw put on the surface.
    const engine::CaseDrawing& drawing() const { return drawing_; }

    ui::Surface* surface;     // the window's drawing area, behind the controls
    ui::NumericField* Text1;  // overall length
    ui::NumericField* Text2;  // length to the top of the shoulder
    ui::NumericField* Text3;  // length to the bottom of the shoulder (overall length of a straight case)
    ui::NumericField* Text4;  // head thickness
    ui::NumericField* Text5;  // mouth diameter
    ui::NumericField* Text6;  // shoulder top diameter
    ui::NumericField* Text7;  // shoulder bottom diameter (mouth of a straight case)
    ui::NumericField* Text8;  // diameter above groove and base
    ui::NumericField* Text9;  // base diameter
    QLineEdit* Text10;        // name
    QLineEdit* Text11;        // remark
    QLabel* Label1;
    QLabel* Label2;
    QLabel* Label3;
    QLabel* Label4;
    QLabel* Label5;
    QLabel* Label6;
    QLabel* Label7;
    QLabel* Label8;
    QLabel* Label9;
    QLabel* Label10;
    QLabel* Label11;
    QLabel* Label14;          // zoom factor
    QGroupBox* Frame1;
    QRadioButton* Option1;    // bottleneck case
    QRadioButton* Option2;    // straight case
    QCheckBox* Check1;        // extractor groove
    QCheckBox* Check2;        // chamfered base
    QPushButton* Command1;    // draw
    QPushButton* Command2;    // close
    QPushButton* Command3;    // save
    QPushButton* Command4;    // help (not written yet)
    QPushButton* Command5;    // hatching
    QPushButton* Command6;    // zoom 1
    QPushButton* Command7;    // zoom out
    QPushButton* Command8;    // zoom in

protected:
    void unloading() override;

private:
    void createControls();
    void createConnections();
    engine::CaseDimensions dimensions() const;
    void recompute();
    void checkRange(ui::NumericField* field);
    void checkShoulderLength();
    void chooseBottleneck();
    void chooseStraight();
    void draw();
    void save();
    void closeWindow();

    engine::CaseProfile profile_{};
    engine::CaseDrawing drawing_;
    double zoom_ = 1;
    bool hatching_ = false;
};
