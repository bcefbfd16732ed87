// SPDX-License-Identifier: GPL-3.0-or-later
// F1 in the trajectory with wind: a help window beside it that says what the
// field with the focus means, its unit and its limits. It is one window;
// F1 on another field shows that field's text in it.
#pragma once

#include "ui/window.h"

class QLabel;
class QPushButton;

enum class WindHelpTopic {
    Pressure,
    Profiles,
    FromLog,
    Bands,
    DragCurve,
    WindZones,
    RangeUnit,
    LookAngle,
    SpinDrift,
    Powder,
    Earth,
    ZeroConditions,
    ZeroOffset,
    CantAndJump,
    PointBlank,
    Energy,
    Lead,
};

class Wind_Hilfe : public ui::Window {
    Q_OBJECT
public:
    explicit Wind_Hilfe(ui::Forms& forms);
    void showTopic(WindHelpTopic t);
    WindHelpTopic topic() const { return topic_; }

    QLabel* Title;
    QLabel* Text;
    QPushButton* Command1;  // closes it

private:
    WindHelpTopic topic_ = WindHelpTopic::Pressure;
};
