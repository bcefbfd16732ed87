// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/messages.h"

#include <QApplication>
#include <QAbstractButton>
#include <QMessageBox>

namespace ui {

// Shows message boxes and sounds the beep through Qt, with a recording variant that opens no box.
// The real show blocks in exec until the user answers; a Cancel result gives Cancel and everything
// else counts as Ok. The recording show stores its arguments first, then takes the oldest queued
// answer.
Answer Messages::show(const QString& text, const QString& title, Buttons buttons,
                      Icon icon, QWidget* parent, const QString& cancelText)
{
    QMessageBox box(icon == Icon::Stop ? QMessageBox::Critical : QMessageBox::NoIcon,
                    title, text,
                    buttons == Buttons::OkCancel ? (QMessageBox::Ok | QMessageBox::Cancel)
                                                 : QMessageBox::Ok,
                    parent);
    box.setDefaultButton(QMessageBox::Ok);
    // A box with Ok alone has no Cancel button: button returns null and cancelText is ignored.
    if (QAbstractButton* cancel = box.button(QMessageBox::Cancel); cancel && !cancelText.isEmpty())
        cancel->setText(cancelText);
    return box.exec() == QMessageBox::Cancel ? Answer::Cancel : Answer::Ok;
}

void Messages::beep()
{
    QApplication::beep();
}

Answer RecordingMessages::show(const QString& text, const QString& title, Buttons buttons,
                               Icon icon, QWidget*, const QString& cancelText)
{
    shown.push_back({text, title, buttons, icon, cancelText});
    if (answers.empty())
        return Answer::Ok;
    const Answer a = answers.front();
    answers.pop_front();
    return a;
}

} // namespace ui
