// SPDX-License-Identifier: GPL-3.0-or-later
// "Aus Ladeliste..." / "From log...": the loads of the reloading log, newest
// first, with a search field; the one picked goes into the trajectory with
// wind. It reads "muni2" itself, so the log window need not be open, and
// never writes it. Enter in the search field takes the row selected, the
// arrow keys there move the selection; a missing or empty log, or a search
// that finds nothing, is said below the list.
#pragma once

#include <vector>

#include "engine/logentries.h"
#include "ui/window.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace ui {
class Grid;
}

class Ladeliste_Wahl : public ui::Window {
    Q_OBJECT
public:
    explicit Ladeliste_Wahl(ui::Forms& forms);
    void load() override;

    // The entries the grid shows now, top first.
    const std::vector<const engine::LogEntry*>& shown() const { return shown_; }

    QLineEdit* search;
    ui::Grid* entries;
    QLabel* note;          // why the list is empty, if it is
    QPushButton* take;     // OK
    QPushButton* cancel;

Q_SIGNALS:
    // The entry picked, as the window closes through its take button.
    void taken(const engine::LogEntry& entry);

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void fill();
    void accept() override;

    std::vector<engine::LogEntry> all_;
    bool logFound_ = false;
    std::vector<const engine::LogEntry*> shown_;
};
