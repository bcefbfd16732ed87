// SPDX-License-Identifier: GPL-3.0-or-later
// The inputs of the trajectory with wind, grouped as a shooter thinks of
// them on six pages: bullet and drag, rifle and wind, range and Earth, air
// and powder, spread, target and hunting, the rifle as it was zeroed and
// as it is fired. Each numeric
// field is a row of one table (its input, its group, its captions), so a new
// input is one more row; the window connects the rows and reads them.
#pragma once

#include <QWidget>
#include <vector>

#include "engine/windtable.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;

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
    // The range fields' captions name the range unit.
    void showRangeUnit(bool yards);

    // The pages; the window shows one at a time.
    QTabWidget* pages;
    // Brings the page that holds `w` to the front.
    void showPageOf(const QWidget* w);

    // The model; the window places it above the pages.
    QComboBox* model;
    QLabel* modelLabel;
    // Bullet and drag.
    QGroupBox* bulletGroup;
    QGroupBox* dragGroup;
    ui::NumericField* weight;          // grains
    ui::NumericField* velocity;        // V0, m/s
    ui::NumericField* coefficientG1;
    ui::NumericField* coefficientG7;
    QLineEdit* coefficientBands;       // "0.462@2600,0.447@1800", as ballisto-table's --bc
    QLabel* coefficientBandsLabel;
    QLineEdit* dragTable;              // the file of the model of its own
    QLabel* dragTableLabel;
    QPushButton* dragTableBrowse;      // "Datei..." / "File..."
    ui::NumericField* diameter;        // mm or inch
    ui::NumericField* bulletLength;    // inch
    // Rifle and sight.
    QGroupBox* sightGroup;
    ui::NumericField* sightHeight;     // cm or inch
    ui::NumericField* zeroRange;       // m or yd
    ui::NumericField* twist;           // inch per turn, negative left-hand
    QComboBox* correctionUnit;
    QLabel* correctionUnitLabel;
    ui::NumericField* clickValue;      // in the correction unit
    // Range and incline.
    QGroupBox* rangeGroup;
    QComboBox* rangeUnit;              // m, yd
    QLabel* rangeUnitLabel;
    ui::NumericField* rangeStart;      // m or yd
    ui::NumericField* rangeEnd;
    ui::NumericField* rangeStep;
    ui::NumericField* lookAngle;       // degrees, uphill positive
    // Air.
    QGroupBox* airGroup;
    QGroupBox* powderGroup;
    ui::NumericField* temperature;     // °C or °F
    ui::NumericField* humidity;        // %
    ui::NumericField* altitude;        // m
    ui::NumericField* pressure;        // station pressure, hPa or inHg
    ui::NumericField* powderTemperature;    // °C or °F; empty: the air's
    ui::NumericField* velocityTemperature;  // where V0 was measured
    ui::NumericField* powderSensitivity;    // % per 15 °C
    // Wind.
    QGroupBox* windGroup;
    ui::NumericField* windSpeed;       // m/s or mph
    QComboBox* windFrom;               // the clock direction it blows from
    QLabel* windFromLabel;
    QLineEdit* windZones;              // "300:4:3 600:6:2", as ballisto-table's --wind-zone
    QLabel* windZonesLabel;
    // Earth.
    QGroupBox* earthGroup;
    ui::NumericField* latitude;        // degrees, north positive; empty: none
    ui::NumericField* azimuth;         // degrees, 0 north, 90 east

    // Spread and target: the hit column of the point-mass models.
    QGroupBox* spreadGroup;
    QGroupBox* targetGroup;
    ui::NumericField* sdVelocity;      // m/s
    ui::NumericField* sdCoefficient;   // % of the coefficient
    ui::NumericField* sdWind;          // crosswind, m/s or mph
    ui::NumericField* sdRange;         // m or yd
    ui::NumericField* precision;       // true MOA per axis
    ui::NumericField* targetWidth;     // cm or inch
    ui::NumericField* targetHeight;    // cm or inch
    // Hunting (every model): the point-blank zero on its vital zone, a
    // minimum energy, the German hunting law, the speed of moving game.
    QGroupBox* huntingGroup;
    QCheckBox* pointBlank;             // the zone counts when ticked
    ui::NumericField* pointBlankZone;  // cm or inch
    ui::NumericField* minEnergy;       // J or ft-lb; empty: none
    QCheckBox* huntingLaw;             // § 19 BJagdG
    ui::NumericField* targetSpeed;     // m/s or mph, positive to the right; empty: no lead
    // The rifle as it was zeroed (point-mass models): its own page.
    QGroupBox* zeroGroup;
    QGroupBox* firedGroup;
    ui::NumericField* zeroTemperature;        // °C or °F; empty: the day's
    ui::NumericField* zeroPressure;           // hPa or inHg
    ui::NumericField* zeroHumidity;           // %
    ui::NumericField* zeroAltitude;           // m or ft
    ui::NumericField* zeroPowderTemperature;  // °C or °F
    ui::NumericField* zeroOffsetUp;           // cm or inch, where the group sat at the zero range
    ui::NumericField* zeroOffsetRight;
    ui::NumericField* cant;                   // degrees, clockwise positive
    QCheckBox* aerodynamicJump;
    // Beside V0: opens the velocity string.
    QPushButton* velocityString;

    // The widgets of the pages in the order Tab walks them.
    std::vector<QWidget*> tabOrder() const;

protected:
    bool focusNextPrevChild(bool next) override;

private:
    // The page that holds `w`; -1 for none.
    int pageOf(const QWidget* w) const;

    ui::Messages& messages_;
    std::vector<Row> rows_;
    bool english_ = false;
};
