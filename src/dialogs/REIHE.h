// SPDX-License-Identifier: GPL-3.0-or-later
// The velocity string: velocities typed or pasted from a chronograph, their
// count, mean, standard deviation, extreme spread, lowest and highest, and a
// dot plot of the shots. Strings are kept by name in "chrono.bal"; "Use"
// hands the mean and the standard deviation to the window that opened it.
#pragma once

#include <functional>
#include <vector>

#include "engine/chronofile.h"
#include "engine/velocitystring.h"
#include "ui/window.h"

class QComboBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace ui {
class Surface;
}

class Geschwindigkeitsreihe : public ui::Window {
    Q_OBJECT
public:
    explicit Geschwindigkeitsreihe(ui::Forms& forms);
    void load() override;

    // Called by "Use" with the string's figures (m/s), before the window
    // closes and is gone.
    std::function<void(const engine::VelocityStats&)> onUse;

    const engine::VelocityStats& stats() const { return stats_; }
    const std::vector<double>& values() const { return values_; }  // as read from Text1
    const std::vector<engine::ChronoString>& strings() const { return strings_; }
    const engine::DotPlot& plot() const { return plot_; }

    QLabel* Label1;            // caption of the velocities
    QPlainTextEdit* Text1;     // the velocities, m/s
    QLabel* Label2;            // caption of the name
    QComboBox* Combo1;         // name of the string, the kept ones to choose
    QPushButton* Command2;     // save under the name
    QPushButton* Command3;     // delete the string of the name
    QLabel* Label4[6];         // captions: n, mean, SD, ES, lowest, highest
    QLabel* Label5[6];         // their figures
    ui::Surface* Picture1;     // dot plot
    QLabel* Label3;            // what is wrong with the text, if anything
    QPushButton* Command1;     // use
    QPushButton* Command4;     // cancel

private:
    void applyEnglish();
    void textChanged();
    void choose(int index);
    void save();
    void remove();
    void use();
    void fillNames();
    bool writeFile();
    void drawPlot(const std::vector<double>& values);
    QString title() const;

    std::vector<engine::ChronoString> strings_;
    bool damagedFile_ = false;  // keep the damaged file as the backup on the first save
    engine::VelocityStats stats_;
    std::vector<double> values_;
    engine::DotPlot plot_;
};
