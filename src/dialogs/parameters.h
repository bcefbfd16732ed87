// SPDX-License-Identifier: GPL-3.0-or-later
// The ballistic parameters dialog: every field is bound to one shared value
// and writes it on each change; leaving a field corrects out-of-range
// entries. Calculate runs the engine and shows the trajectory table.
#pragma once

#include <optional>

#include "engine/fieldrules.h"
#include "ui/window.h"

class QAction;
class QGroupBox;
class QLabel;
class QMenu;
class QPushButton;
class QRadioButton;

namespace engine {
struct TrajectoryOutcome;
}

namespace ui {
class NumericField;
}


class Ballistische_Parameter : public ui::Window {
    Q_OBJECT
public:
    explicit Ballistische_Parameter(ui::Forms& forms);
    void load() override;

    // Calculate up to the filled table, without showing it: the engine run,
    // the rows in the table window and the messages. False when there is
    // nothing to show.
    bool prepareTable();

    ui::NumericField* Text1;   // weight, grains
    ui::NumericField* Text2;   // sight height, cm (German) or inch (English)
    ui::NumericField* Text3;   // V0, m/s
    ui::NumericField* Text4;   // ballistic coefficient
    ui::NumericField* Text5;   // range start, m
    ui::NumericField* Text6;   // range end, m
    ui::NumericField* Text7;   // range step, m
    ui::NumericField* Text8;   // remark (free text)
    ui::NumericField* Text9;   // zeroing distance, m
    ui::NumericField* Text10;  // temperature
    ui::NumericField* Text11;  // humidity
    ui::NumericField* Text12;  // elevation, m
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
    QLabel* Label12;
    QGroupBox* Frame1;
    QRadioButton* Option3;     // adjust climate
    QRadioButton* Option4;     // standard climate
    QPushButton* Command1;     // Calculate
    QPushButton* Command2;     // estimate
    QPushButton* Command3;     // Exit
    QPushButton* Command4;     // Help
    QPushButton* Command5;     // sight height
    QMenu* DatMenu;
    QAction* calcmenue;
    QAction* helpmenue;
    QAction* ballmenue;
    QAction* Viscalc;
    QAction* ZurMenue;
    QAction* Windmenue;        // the trajectory with wind

protected:
    void unloading() override;

private:
    void buildControls();
    void buildMenu();
    void connectFields();
    void applyEnglish();

    void calculate();
    void sightHeight(bool waitCursor);
    void estimate();
    void showHelp();
    void chooseClimate(bool adjustable);
    void setClimateEnabled(bool on);

    // Leaving a field: the check of that field, its correction and message.
    std::optional<engine::Correction> checkOnLeaving(const QWidget* field) const;
    void applyCorrection(const engine::Correction& c, ui::NumericField* field);
    void leave(ui::NumericField* field);
    // A field still being edited is checked before the engine runs, since a
    // menu item or access key does not take the focus from it.
    void finishEditing();
    bool mayValidate() const;

    // Turns an engine outcome into the messages the user sees; false on error.
    bool reportOutcome(const engine::TrajectoryOutcome& outcome);
    bool coefficientPresent();

    bool validating_ = false;
    bool closing_ = false;
};
