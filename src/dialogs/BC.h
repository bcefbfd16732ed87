// SPDX-License-Identifier: GPL-3.0-or-later
// The ballistic coefficient estimate: from weight, diameter and one of five
// bullet shapes the sectional density and a G1 coefficient, stored at once.
// Weight and diameter typed here go back to the main window and the
// parameters dialog, so that every window shows the same bullet.
#pragma once

#include "ui/window.h"

class QFrame;
class QLabel;
class QPushButton;
class QRadioButton;

namespace ui {
class NumericField;
}

namespace dialogs {
class BulletPicture;
}

class BallKoeff : public ui::Window {
    Q_OBJECT
public:
    explicit BallKoeff(ui::Forms& forms);
    void load() override;

    int shape() const { return shape_; }            // 0 until a shape is chosen
    double diameterInch() const { return diameterInch_; }

    ui::NumericField* Text1;  // weight, grains
    ui::NumericField* Text2;  // diameter in the main window's unit
    QLabel* Label1;
    QLabel* Label2;
    QLabel* Label3;           // sectional density
    QLabel* Label4;           // coefficient
    QLabel* Label5;
    QLabel* Label6;
    QLabel* Label7;
    QLabel* Label8;
    QLabel* Label9;
    QFrame* Frame1;
    QRadioButton* Option1;
    QRadioButton* Option2;
    QRadioButton* Option3;
    QRadioButton* Option4;
    QRadioButton* Option5;
    dialogs::BulletPicture* Image1;
    dialogs::BulletPicture* Image2;
    dialogs::BulletPicture* Image3;
    dialogs::BulletPicture* Image4;
    dialogs::BulletPicture* Image5;
    QPushButton* Command1;    // keep values and exit
    QPushButton* Command2;    // Help
    QPushButton* Command3;    // Exit

private:
    void applyEnglish();
    void chooseShape(int shape);
    void weightChanged();
    void diameterChanged();
    void estimate();
    void keepValues();

    int shape_ = 0;
    double diameterInch_ = 0;
};
