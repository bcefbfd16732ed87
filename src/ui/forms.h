// SPDX-License-Identifier: GPL-3.0-or-later
// The window registry. A window is created on first use, hidden, and runs its
// opening sequence (load()); it is forgotten when it closes, so the next use
// creates a fresh one. Windows reach each other only through here and the
// shared state. Every window class T is constructed as T(ui::Forms&).
#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <map>
#include <typeindex>
#include <vector>

#include "engine/state.h"
#include "ui/messages.h"

namespace ui {

class Forms {
public:
    Forms(engine::State& state, Messages& messages) : state_(state), messages_(messages) {}
    ~Forms();
    Forms(const Forms&) = delete;
    Forms& operator=(const Forms&) = delete;

    engine::State& state() { return state_; }
    Messages& messages() { return messages_; }

    // The window, created hidden with its opening sequence if it is not open.
    template <class T> T& get()
    {
        if (T* w = find<T>())
            return *w;
        T* w = new T(*this);
        w->setAttribute(Qt::WA_DeleteOnClose);
        open_[std::type_index(typeid(T))] = w;
        w->load();
        return *w;
    }

    // The window if it is open, else nullptr; never creates one.
    template <class T> T* find() const
    {
        auto it = open_.find(std::type_index(typeid(T)));
        if (it == open_.end() || it->second.isNull())
            return nullptr;
        return static_cast<T*>(it->second.data());
    }

    template <class T> bool isOpen() const { return find<T>() != nullptr; }

    // Shows the window modally; returns when it has closed.
    template <class T> int showModal() { return get<T>().exec(); }

    // Shows the window modeless; an open one is brought to the front.
    template <class T> T& showModeless()
    {
        T& w = get<T>();
        w.show();
        w.raise();
        w.activateWindow();
        return w;
    }

    // Called by a window when it closes (unloads).
    void forget(QWidget* w);

    // Ends the program: every window closes at once without its closing steps.
    void endProgram();
    bool ending() const { return ending_; }
    // What ending means: main() quits the application; tests record it.
    void setEndHook(std::function<void()> hook) { endHook_ = std::move(hook); }

private:
    engine::State& state_;
    Messages& messages_;
    std::map<std::type_index, QPointer<QWidget>> open_;
    std::vector<QPointer<QWidget>> ended_;
    bool ending_ = false;
    std::function<void()> endHook_;
};

} // namespace ui
