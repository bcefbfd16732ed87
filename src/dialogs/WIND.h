// SPDX-License-Identifier: GPL-3.0-or-later
// The trajectory with wind: the bullet and the ranges of the parameters
// dialog, computed by the Siacci table or the point-mass solver with G1 or
// G7 drag, with wind drift and the corrections to dial, in a grid and a
// picture. Its inputs are its own copy: editing them here leaves the shared
// state, and so the parameters dialog, as it was. Model, G7 coefficient,
// wind, correction unit, click value and the profile in use are kept in
// "wind.bal"; named profiles of every input in "profile.bal".
//
// The window is made of three parts: the profiles (windprofiles), the
// inputs (windfields) and the results (windresults). This class reads the
// fields, runs the engine and hands the table to the results.
#pragma once

#include <QString>
#include <functional>

#include "engine/windtable.h"
#include "ui/window.h"

class QPrinter;
class QPushButton;
class QScrollArea;
class WindFields;
class WindProfiles;
class WindResults;

namespace engine {
struct Profile;
}

namespace ui {
class NumericField;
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
    // The drag curve file "..." picks; the system's file dialog unless a
    // test sets its own. Empty: cancelled.
    std::function<QString()> askDragFile;

    const engine::WindInputs& inputs() const { return inputs_; }
    const engine::WindTable& table() const { return table_; }
    // The field of an input (for the tests and the benchmark).
    ui::NumericField* field(engine::WindField f) const;

    // Recomputes the table and redraws the picture from the inputs.
    void recompute();

    WindProfiles* profiles;
    QPushButton* fromLog;        // "Aus Ladeliste..." / "From log..."
    QScrollArea* inputArea;      // the pages of inputs; they scroll where the screen is small
    WindFields* fields;
    WindResults* results;
    QPushButton* copyButton;
    QPushButton* csvButton;      // Save as CSV...
    QPushButton* printButton;    // "&Drucken..." / "&Print..."
    QPushButton* pdfButton;      // "&PDF..." / "PDF&..."
    QPushButton* exitButton;

protected:
    void unloading() override;
    void showEvent(QShowEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void buildControls();
    void connectControls();
    void applyEnglish();
    void fillFields();
    void showField(engine::WindField f);
    void fieldChanged(engine::WindField f);
    void leave(engine::WindField f);
    void updateModelFields();
    void profilePicked(const engine::Profile& p);
    void takeFromLog();
    void openVelocityString();
    void copy();
    void saveCsv();
    bool tableOrSay();
    // Brings the first field outside its limits to the front and into focus.
    void showFieldOutside();
    void printCard();
    void savePdf();
    // The title of the printed card: the profile, else the description.
    std::string cardTitle() const;
    QString defaultCsvPath();
    QString defaultDragFile();
    void textsChanged();
    void fitInputArea();

    engine::WindInputs inputs_;
    engine::WindTable table_;
    bool filling_ = false;
    bool validating_ = false;
    bool closing_ = false;
};
