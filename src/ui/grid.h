// SPDX-License-Identifier: GPL-3.0-or-later
// The grid control: a table with an optional fixed heading row (row 0),
// cell texts, insertion of a row from tab-separated text, removal of a row,
// column widths in twips the user may drag, the current cell and selection.
// Row numbers count the fixed row, as the windows' logic expects.
#pragma once

#include <QColor>
#include <QStringList>
#include <QTableView>
#include <functional>
#include <vector>

namespace ui {

class GridModel;

class Grid : public QTableView {
    Q_OBJECT
public:
    // A new grid has `fixedRows` heading rows (0 or 1) plus one empty data row.
    Grid(QWidget* parent, int cols = 2, int fixedRows = 1);

    int cols() const;
    void setCols(int cols);
    int rows() const;            // including the fixed row
    void setRows(int rows);      // grows with empty rows or cuts from the end
    int fixedRows() const { return fixedRows_; }

    QString text(int row, int col) const;
    void setText(int row, int col, const QString& text);
    QStringList rowTexts(int row) const;

    // Inserts a row at `index` (>= fixedRows) from TAB-separated cell texts.
    void addItem(const QString& tabText, int index);
    // Appends many rows at once (one model reset: fast for long tables).
    void addItems(const QStringList& tabTexts, int index);
    // Inserts rows whose cells are split already, at `index` (>= fixedRows).
    void addRows(std::vector<QStringList> rows, int index);
    void removeItem(int index);

    // Column width in twips. A width that was set and not dragged since comes
    // back exactly as set, so storing and restoring widths never drifts.
    int colWidth(int col) const;
    bool setColWidth(int col, int twips);

    // Widens each column that was set and not dragged since to what its cells
    // and the longest word of its heading need, so that nothing is cut off.
    // colWidth() keeps reporting the width that was set until the user drags
    // the column, so stored widths stay what they were. A column is widened
    // to at most maxTwips (0: no limit), so one long text cannot push the
    // others out of sight.
    void fitUndraggedColumns(int maxTwips = 0);

    int row() const;             // current cell
    int col() const;
    void setCurrent(int row, int col);
    void resetSelection();       // selection to the first cell, nothing highlighted

    void setColours(const QColor& background, const QColor& text);
    // A data row's own background (an invalid colour: the grid's); it goes
    // with the row when rows are inserted or removed.
    void setRowBackground(int row, const QColor& colour);
    QColor rowBackground(int row) const;

    // The top-left cell of the current selection (the current cell when
    // nothing is selected), as {row, col}.
    std::pair<int, int> selectionTopLeft() const;
    // Makes a cell current and leaves the selection as it is.
    void moveCurrent(int row, int col);

    // Keys reach `handler` first; it returns true for a key it has taken.
    // Keys it leaves go on to the grid's own navigation.
    void setKeyHandler(std::function<bool(QKeyEvent*)> handler) { keyHandler_ = std::move(handler); }

    // A cell shows at most this many characters; its text keeps them all.
    static constexpr int kShownChars = 1000;

Q_SIGNALS:
    void cellClicked(int row, int col);
    void cellDoubleClicked(int row, int col);
    // The mouse button was let go over the cells (a click or a drag ended).
    void pointerReleased();

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    int viewRow(int row) const { return row - fixedRows_; }
    bool dragged(int col) const;
    int contentsWidth(int col) const;
    // The heading row as high as its most wrapped heading needs.
    void fitHeadingHeight();

    GridModel* model_;
    int fixedRows_;
    std::vector<int> setTwips_;  // last width set per column, in twips
    std::vector<int> setPixels_; // its pixel width when it was set
    std::function<bool(QKeyEvent*)> keyHandler_;
};

} // namespace ui
