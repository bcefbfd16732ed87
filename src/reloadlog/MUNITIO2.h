// SPDX-License-Identifier: GPL-3.0-or-later
// The reloading log window: "muni2" in an editable grid of 20 columns. Keys
// edit the current cell directly (the grid has no cell editor); rows are
// inserted, deleted and copied; the whole log is copied from the file; the
// log is saved with its backup on closing; and one row can be handed back to
// the main window to recalculate a stored load.
//
// A row read from the file and not edited is written back byte for byte, so
// opening and saving an old log changes nothing but its empty rows at the end.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/logfile.h"
#include "ui/window.h"

class QAction;
class QMenu;
class QPushButton;

namespace ui {
class Grid;
}

class Munitionstabelle2 : public ui::Window {
    Q_OBJECT
public:
    explicit Munitionstabelle2(ui::Forms& forms);
    void load() override;

    bool logChanged() const { return logChanged_; }
    const QString& copiedRow() const { return copiedRow_; }

    // Fills the grid from "muni2": its first line as the header row, every
    // further line as a row, and one empty row after the last.
    void LoadLog();
    // Writes the grid to "muni2" with the backup; false (and the user is
    // told) when the log could not be written.
    bool SaveLog();
    void CopyRow();
    void TakeRow();
    // The rows chosen in the grid (the current one when none is), as log
    // rows counted from 0, and every row's cells as the grid holds them.
    std::vector<std::size_t> chosenLogRows() const;
    std::vector<std::vector<std::string>> logRowCells() const;

    ui::Grid* Grid1;
    QPushButton* Command1;   // back
    QPushButton* Command2;   // back with take-over
    QMenu* Bearbeiten_Menu;
    QAction* Zeile_entf;
    QAction* zeile_kop;
    QAction* Zeile_einf;
    QAction* Leer_ein;
    QAction* Tabel_kop;
    QAction* Ladung;         // load development of the chosen rows
    QAction* Leerzurueck;
    QAction* datenzurueck;
    QAction* help;           // a menu of its own

protected:
    void unloading() override;
    void closeEvent(QCloseEvent* e) override;

private:
    void buildMenu();
    void buildControls();
    void connectHelp();
    void applyEnglish();
    void applyWidths();

    bool gridKey(QKeyEvent* e);
    void typeText(const QString& text);
    void backspace();
    void nextColumn();
    void previousColumn();
    void insertBlankRow();
    void insertCopiedRow();
    void deleteRow();
    void copyAll();
    void openLoadDevelopment();
    void clickToTopLeft();
    void closeWithoutTakeOver();
    void closeWithTakeOver();
    void finish();

    // Rows are kept apart by where they came from: a row read from the file
    // and never edited is written back as it was read.
    struct RowSource {
        int line = -1;       // line of the file it was read from, or -1
        bool edited = true;  // written from its cells
    };
    void insertRow(int index, const QString& tabText);
    void removeRow(int index);
    void cellEdited(int row);
    std::vector<std::string> cells(int row) const;
    std::string rowLine(int row) const;

    engine::LogText loaded_;
    std::vector<std::string_view> lines_;  // views into loaded_.bytes
    std::vector<RowSource> sources_;       // one per grid row, row 0 included
    bool logChanged_ = false;
    bool closing_ = false;
    QString blankRowText_;
    QString copiedRow_;
};
