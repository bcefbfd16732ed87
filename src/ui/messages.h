// SPDX-License-Identifier: GPL-3.0-or-later
// Message boxes and the beep. Windows never call QMessageBox directly, so a
// test can record what was shown and give the answer a user would have given.
#pragma once

#include <QString>
#include <deque>
#include <vector>

class QWidget;

namespace ui {

enum class Buttons { Ok, OkCancel };
enum class Icon { None, Stop };
enum class Answer { Ok, Cancel };

class Messages {
public:
    virtual ~Messages() = default;
    // cancelText names the Cancel button in the window's language (empty:
    // Qt's own caption).
    virtual Answer show(const QString& text, const QString& title,
                        Buttons buttons = Buttons::Ok, Icon icon = Icon::None,
                        QWidget* parent = nullptr, const QString& cancelText = QString());
    virtual void beep();
};

// Test double: records every box and beep; answers from `answers` (Ok when empty).
class RecordingMessages : public Messages {
public:
    struct Shown {
        QString text;
        QString title;
        Buttons buttons;
        Icon icon;
        QString cancelText;
    };
    std::vector<Shown> shown;
    std::deque<Answer> answers;
    int beeps = 0;

    Answer show(const QString& text, const QString& title, Buttons buttons,
                Icon icon, QWidget* parent, const QString& cancelText = QString()) override;
    void beep() override { ++beeps; }
    void clear() { shown.clear(); answers.clear(); beeps = 0; }
    QString lastText() const { return shown.empty() ? QString() : shown.back().text; }
};

} // namespace ui
