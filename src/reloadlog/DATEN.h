// SPDX-License-Identifier: GPL-3.0-or-later
// The load-data dialog: the reloading details of the current load (date,
// name, components, crimp, remark) completed with the main window's values
// and appended to "muni2" as one entry. The dialog closes only once the entry
// is in the file; when it cannot be written the user is told and keeps
// everything typed.
#pragma once

#include "engine/logfile.h"
#include "ui/window.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace ui {
class NumericField;
}

class Ladedaten : public ui::Window {
    Q_OBJECT
public:
    explicit Ladedaten(ui::Forms& forms);
    void load() override;

    engine::CrimpType crimpType() const;
    engine::CrimpAmount crimpAmount() const;

    QLineEdit* Text1;          // date
    QLineEdit* Text7;          // name (BulletDescription)
    ui::NumericField* Text9;   // pieces
    QLineEdit* Text10;         // case manufacturer
    QLineEdit* Text2;          // bullet type
    ui::NumericField* Text3;   // seating depth
    QLineEdit* Text5;          // propellant
    ui::NumericField* Text4;   // powder charge, grains
    QLineEdit* Text6;          // primer
    QLineEdit* Text8;          // remark
    ui::NumericField* Text11;  // ballistic coefficient (BallisticCoefficient)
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
    QGroupBox* Frame1;         // type of crimp
    QRadioButton* Option4;     // none
    QRadioButton* Option1;     // factory
    QRadioButton* Option2;     // taper
    QRadioButton* Option3;     // roll
    QGroupBox* Frame2;         // amount of crimp
    QRadioButton* Option5;     // light
    QRadioButton* Option6;     // medium
    QRadioButton* Option7;     // heavy
    QPushButton* Command1;     // Continue: write the entry
    QPushButton* Command2;     // Exit
    QPushButton* Command3;     // Help
    QPushButton* Command4;     // Estimate

private:
    void buildControls();
    void connectFields();
    void connectHelp();
    void applyEnglish();
    void setAmountsEnabled(bool on);
    void writeEntry();
};
