// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/forms.h"

#include <vector>

namespace ui {

Forms::~Forms()
{
    ending_ = true;
    std::vector<QPointer<QWidget>> windows;
    for (auto& [type, w] : open_)
        windows.push_back(w);
    open_.clear();
    // Windows the exit action ended may still wait for their deferred
    // deletion; they must not outlive the registry they refer to.
    for (auto& w : ended_)
        windows.push_back(w);
    ended_.clear();
    for (auto& w : windows) {
        if (!w)
            continue;
        // A window deleted while it holds the focus hides on the way out, and
        // its fields would report the lost focus to the half-destroyed window.
        for (QObject* child : w->findChildren<QObject*>())
            child->blockSignals(true);
        delete w.data();
    }
}

void Forms::forget(QWidget* w)
{
    for (auto it = open_.begin(); it != open_.end(); ++it) {
        if (it->second.data() == w) {
            open_.erase(it);
            return;
        }
    }
}

void Forms::endProgram()
{
    ending_ = true;
    std::vector<QPointer<QWidget>> windows;
    for (auto& [type, w] : open_)
        windows.push_back(w);
    open_.clear();
    for (auto& w : windows) {
        if (w) {
            w->hide();
            w->deleteLater();
            ended_.push_back(w);
        }
    }
    if (endHook_)
        endHook_();
    ending_ = false;
}

} // namespace ui
