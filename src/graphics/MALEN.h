// SPDX-License-Identifier: GPL-3.0-or-later
// The case drawing window: the cases stored in "muni3", picked by name from a
// sorted list or stepped through, drawn as a dimensioned longitudinal section
// with optional wall shading and a millimetre ruler, at an adjustable zoom.
#pragma once

#include <vector>

#include "engine/casefile.h"
#include "engine/casegeometry.h"
#include "ui/window.h"

class QComboBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace ui {
class Surface;
}

class Schaufenster : public ui::Window {
    Q_OBJECT
public:
    explicit Schaufenster(ui::Forms& forms);
    void load() override;

    // The window's measures, in which the case is centred.
    static constexpr int kWidth = 10080;
    static constexpr int kHeight = 8025;
    static constexpr int kControlsTop = 6840;  // the remark field, highest of the bottom controls

    const std::vector<engine::CaseRecord>& records() const { return records_; }
    bool hatching() const { return hatching_; }
    // What the last DrawCase put on the surface (empty before the first).
    const engine::CaseDrawing& drawing() const { return drawing_; }

    ui::Surface* surface;
    QPushButton* Command1;   // zoom in
    QPushButton* Command2;   // zoom out
    QPushButton* Command3;   // close
    QPushButton* Command4;   // zoom 1
    QPushButton* Command5;   // shading
    QPushButton* Command6;   // copy
    QPushButton* Command7;   // next case
    QPushButton* Command8;   // previous case
    QComboBox* Combo1;       // case names, sorted, the record number as tag
    QLabel* Label2;          // zoom
    QLabel* Label3;          // mouth diameter
    QLabel* Label4;          // neck length
    QLabel* Label5;          // shoulder diameter
    QLabel* Label6;          // shoulder length
    QPlainTextEdit* Text1;   // remark

protected:
    void unloading() override;

private:
    void createControls();
    void createConnections();
    void loadCaseFile();
    void selectEntry(int index);
    void step(int delta);
    void drawCase();
    bool hasCurrent() const;

    std::vector<engine::CaseRecord> records_;
    engine::CaseDrawing drawing_;
    bool hatching_ = true;
};
