// SPDX-License-Identifier: GPL-3.0-or-later
// The second about window: what there is to say about the author and the
// program, and where to turn with questions.
#pragma once

#include "help/INFO.h"

class QLabel;
class QPushButton;

class Urheber2 : public help::ButtonClosedWindow {
    Q_OBJECT
public:
    explicit Urheber2(ui::Forms& forms);
    void load() override;

    QLabel* Label1;         // heading
    QLabel* Label2;         // the text
    QPushButton* Command1;  // "OK"
};
