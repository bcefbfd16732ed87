// SPDX-License-Identifier: GPL-3.0-or-later
// The inputs of the trajectory with wind, grouped as a shooter thinks of
// them: bullet and drag, rifle and sight, range, air, wind. Each numeric
// field is a row of one table (its input, its group, its captions), so a new
// input is one more row; the window connects the rows and reads them.
#pragma once

#include <QWidget>
#include <vector>

#include "engine/windtable.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace ui {
class Messages;
class NumericField;
} // namespace ui

class WindFields : public QWidget {
    Q_OBJECT
public:
    WindFields(ui::Messages& messages, QWidget* parent);

    struct Row {
        engine::WindField field;
        ui::NumericField* edit;
        QLabel* label;
    };
    const std::vector<Row>& rows() const { return rows_; }
    ui::NumericField* field(engine::WindField f) const;
    QLabel* label(engine::WindField f) const;

    // The English captions and list entries (the German ones are set when
    // the fields are made).
    void applyEnglish();

    // Bullet and drag.
    QGroupBox* bulletGroup;
    QComboBox* model;
    QLabel* modelLabel;
    ui::NumericField* weight;          // grains
    ui::NumericField* velocity;        // V0, m/s
    ui::NumericField* coefficientG1;
    ui::NumericField* coefficientG7;
    QLineEdit* coefficientBands;       // "0.462@2600,0.447@1800", as ballisto-table's --bc
    QLabel* coefficientBandsLabel;
    QLineEdit* dragTable;              // the file of the model of its own
    QLabel* dragTableLabel;
    QPushButton* dragTableBrowse;      // "..."
    // Rifle and sight.
    QGroupBox* sightGroup;
    ui::NumericField* sightHeight;     // cm or inch
    ui::NumericField* zeroRange;       // m
    QComboBox* correctionUnit;
    QLabel* correctionUnitLabel;
    ui::NumericField* clickValue;      // in the correction unit
    // Range.
    QGroupBox* rangeGroup;
    ui::NumericField* rangeStart;      // m
    ui::NumericField* rangeEnd;        // m
    ui::NumericField* rangeStep;       // m
    // Air.
    QGroupBox* airGroup;
    ui::NumericField* temperature;     // °C or °F
    ui::NumericField* humidity;        // %
    ui::NumericField* altitude;        // m
    ui::NumericField* pressure;        // station pressure, hPa or inHg
    // Wind.
    QGroupBox* windGroup;
    ui::NumericField* windSpeed;       // m/s or mph
    QComboBox* windFrom;               // the clock direction it blows from
    QLabel* windFromLabel;
    QLineEdit* windZones;              // "300:4:3 600:6:2", as ballisto-table's --wind-zone
    QLabel* windZonesLabel;

    // The widgets in the order Tab walks them.
    std::vector<QWidget*> tabOrder() const;

private:
    ui::Messages& messages_;
    std::vector<Row> rows_;
};
