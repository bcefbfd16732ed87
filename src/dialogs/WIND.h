// SPDX-License-Identifier: GPL-3.0-or-later
// The trajectory with wind: the bullet and the ranges of the parameters
// dialog, computed by the Siacci table or the point-mass solver with G1 or
// G7 drag, with wind drift and the corrections to dial, in a grid and a
// picture. Its inputs are its own copy: editing them here leaves the shared
// state, and so the parameters dialog, as it was. Model, G7 coefficient,
// wind, correction unit and click value are kept in "wind.bal".
#pragma once

#include <QString>
#include <functional>

#include "engine/windtable.h"
#include "ui/window.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QPrinter;
class QPushButton;

namespace ui {
class Grid;
class NumericField;
class Surface;
} // namespace ui

class Flugbahn_Wind : public ui::Window {
    Q_OBJECT
public:
    explicit Flugbahn_Wind(ui::Forms& forms);
    void load() override;

    // Where "Save as CSV..." writes; the system's file dialog unless a test
    // sets its own. An empty path is a cancelled dialog.
    std::function<QString()> askCsvPath;
    // Where "PDF..." writes and the printer "Print..." prints on, the
    // system's dialogs unless a test sets its own; empty or false: cancelled.
    std::function<QString()> askPdfPath;
    std::function<bool(QPrinter&)> askPrinter;

    const engine::WindInputs& inputs() const { return inputs_; }
    const engine::WindTable& table() const { return table_; }
    // The field of an input (for the tests and the benchmark).
    ui::NumericField* field(engine::WindField f) const;

    // Recomputes the table and redraws the picture from the inputs.
    void recompute();

    ui::NumericField* Text1;   // weight, grains
    ui::NumericField* Text2;   // V0, m/s
    ui::NumericField* Text3;   // G1 coefficient
    ui::NumericField* Text4;   // G7 coefficient
    ui::NumericField* Text5;   // sight height, cm or inch
    ui::NumericField* Text6;   // zeroing range, m
    ui::NumericField* Text7;   // range start, m
    ui::NumericField* Text8;   // range end, m
    ui::NumericField* Text9;   // step, m
    ui::NumericField* Text10;  // temperature, °C or °F
    ui::NumericField* Text11;  // humidity, %
    ui::NumericField* Text12;  // altitude, m
    ui::NumericField* Text13;  // wind, m/s or mph
    ui::NumericField* Text14;  // click value
    QComboBox* Combo1;         // model
    QComboBox* Combo2;         // clock direction the wind blows from
    QComboBox* Combo3;         // correction unit
    QGroupBox* Frame1;         // bullet
    QGroupBox* Frame2;         // sight and range
    QGroupBox* Frame3;         // climate
    QGroupBox* Frame4;         // wind and corrections
    QLabel* Label15;           // status: why there are no rows, or fewer
    QLabel* Label16;           // model
    QLabel* Label17;           // wind direction
    QLabel* Label18;           // correction unit
    ui::Grid* Grid1;
    ui::Surface* Picture1;
    QPushButton* Command1;     // Copy
    QPushButton* Command2;     // Save as CSV...
    QPushButton* Command3;     // Exit
    QPushButton* Command4;     // Print...
    QPushButton* Command5;     // PDF...

protected:
    void unloading() override;

private:
    struct Row {
        engine::WindField field;
        ui::NumericField* edit;
        QLabel* label;
    };

    void buildControls();
    void connectControls();
    void applyEnglish();
    void fillFields();
    void showField(const Row& r);
    void fieldChanged(const Row& r);
    void leave(const Row& r);
    void fillGrid();
    void drawPicture();
    void updateModelFields();
    void copy();
    void saveCsv();
    bool tableOrSay();
    void printCard();
    void savePdf();
    QString defaultCsvPath();

    engine::WindInputs inputs_;
    engine::WindTable table_;
    std::vector<Row> rows_;
    bool filling_ = false;
    bool validating_ = false;
    bool closing_ = false;
};
