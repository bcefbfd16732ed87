// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/grid.h"

#include <QAbstractTableModel>
#include <array>
#include <cmath>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPalette>
#include <QStyle>
#include <QStyleOptionViewItem>

#include "ui/twips.h"

namespace ui {

// Stores a table's cell texts, headings and row colours in a model and shows them through a view
// that adds column widths, an optional heading row, selection and key handling. Callers count the
// heading as row 0 while the model counts data rows alone, so the view's methods shift row numbers
// through viewRow() on the way in and add fixedRows_ on the way out. Edits pass through the
// model's own methods, which send the signals the view repaints by. Two arrays remember the width
// asked for and the pixels it gave; comparing them with the present width tells a column the user
// dragged from one that was set. Changes to headings or column widths end in a refit of the
// heading height.
class GridModel : public QAbstractTableModel {
public:
    using QAbstractTableModel::QAbstractTableModel;

    int rowCount(const QModelIndex& parent = {}) const override
    {
        return parent.isValid() ? 0 : static_cast<int>(cells.size());
    }
    int columnCount(const QModelIndex& parent = {}) const override
    {
        return parent.isValid() ? 0 : cols;
    }
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (role == Qt::BackgroundRole && index.isValid()) {
            const auto r = static_cast<std::size_t>(index.row());
            // An invalid colour yields an empty variant, so the palette's base colour shows
            // through.
            return r < background.size() && background[r].isValid() ? QVariant(background[r]) : QVariant();
        }
        if (role != Qt::DisplayRole || !index.isValid())
            return {};
        const QString& t = cell(index.row(), index.column());
        // A cell of megabytes would take seconds to lay out on every paint.
        return t.size() > Grid::kShownChars ? t.left(Grid::kShownChars) : t;
    }
    // A stored row may hold fewer texts than the table has columns; the missing ones read as
    // empty. The static text keeps the returned reference valid in that case. The row itself is
    // not checked, so callers pass one that exists.
    const QString& cell(int row, int col) const
    {
        static const QString empty;
        const QStringList& r = cells[static_cast<size_t>(row)];
        return col < r.size() ? r.at(col) : empty;
    }
    QVariant headerData(int section, Qt::Orientation o, int role) const override
    {
        if (role != Qt::DisplayRole || o != Qt::Horizontal)
            return {};
        // Null and empty differ here: a null entry falls back to the plain heading.
        if (section < shown.size() && !shown.at(section).isNull())
            return shown.at(section);
        return section < heading.size() ? heading.at(section) : QString();
    }

    // Stored rows are not trimmed: texts beyond the new count stay in their row, out of reach, and
    // show again when the count grows. The model reset drops the view's current cell and
    // selection.
    void setCols(int c)
    {
        beginResetModel();
        cols = c;
        endResetModel();
    }
    void insert(int at, std::vector<QStringList> rows)
    {
        // An empty insertion would announce a last row before the first, which beginInsertRows()
        // does not allow.
        if (rows.empty())
            return;
        beginInsertRows({}, at, at + static_cast<int>(rows.size()) - 1);
        // The colours grow and shrink together with the cells, at the same position, so that one
        // index serves both and a colour stays with its row.
        background.insert(background.begin() + at, rows.size(), QColor());
        cells.insert(cells.begin() + at, std::make_move_iterator(rows.begin()),
                     std::make_move_iterator(rows.end()));
        endInsertRows();
    }
    void remove(int at)
    {
        beginRemoveRows({}, at, at);
        background.erase(background.begin() + at);
        cells.erase(cells.begin() + at);
        endRemoveRows();
    }
    void setCell(int r, int c, const QString& t)
    {
        QStringList& row = cells[static_cast<size_t>(r)];
        // Pads a short row up to the column: with 2 texts and c = 5, four empty ones are added,
        // making 6.
        while (row.size() <= c)
            row.append(QString());
        row[c] = t;
        Q_EMIT dataChanged(index(r, c), index(r, c));
    }
    void setHeading(int c, const QString& t)
    {
        while (heading.size() <= c)
            heading.append(QString());
        heading[c] = t;
        Q_EMIT headerDataChanged(Qt::Horizontal, c, c);
    }

    // The heading as it is drawn when it is broken into lines at a blank;
    // a null text draws the heading as it is.
    void setShown(int c, const QString& t)
    {
        while (shown.size() <= c)
            shown.append(QString());
        // A null and an empty QString compare equal, so nullness is compared separately. An
        // unchanged text sends no signal, which matters because each heading passes through here
        // on every refit.
        if (shown[c] == t && shown[c].isNull() == t.isNull())
            return;
        shown[c] = t;
        Q_EMIT headerDataChanged(Qt::Horizontal, c, c);
    }

    int cols = 2;
    QStringList heading;
    QStringList shown;
    std::vector<QStringList> cells;
    std::vector<QColor> background;  // one per row of cells; invalid: the grid's own
};

Grid::Grid(QWidget* parent, int cols, int fixedRows)
    : QTableView(parent), model_(new GridModel(this)), fixedRows_(fixedRows > 0 ? 1 : 0)
{
    model_->cols = cols;
    // The first empty data row is put in before setModel(), while no view is attached that would
    // need to be told.
    model_->cells.resize(1);
    model_->background.resize(1);
    setModel(model_);
    verticalHeader()->hide();
    horizontalHeader()->setVisible(fixedRows_ == 1);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setMinimumSectionSize(1);
    // A heading wider than its column wraps at its blanks instead of being cut.
    horizontalHeader()->setDefaultAlignment(
        Qt::Alignment(Qt::AlignLeft | Qt::AlignVCenter | int(Qt::TextWordWrap)));
    horizontalHeader()->setTextElideMode(Qt::ElideNone);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::ContiguousSelection);
    setWordWrap(false);
    setTabKeyNavigation(false);
    connect(this, &QTableView::clicked, this,
            [this](const QModelIndex& i) { Q_EMIT cellClicked(i.row() + fixedRows_, i.column()); });
    connect(this, &QTableView::doubleClicked, this, [this](const QModelIndex& i) {
        Q_EMIT cellDoubleClicked(i.row() + fixedRows_, i.column());
    });
    // -1 marks a width that was never set; dragged() then answers true, so automatic widening
    // leaves such a column alone.
    setTwips_.assign(static_cast<size_t>(cols), -1);
    setPixels_.assign(static_cast<size_t>(cols), -1);
    if (fixedRows_ == 1) {
        // The signal comes for widths set by the program as well as for those dragged, so both
        // refit the heading.
        connect(horizontalHeader(), &QHeaderView::sectionResized, this, [this] { fitHeadingHeight(); });
    }
}

int Grid::cols() const { return model_->cols; }

void Grid::setCols(int cols)
{
    if (cols < 1)
        cols = 1;
    model_->setCols(cols);
    setTwips_.resize(static_cast<size_t>(cols), -1);
    setPixels_.resize(static_cast<size_t>(cols), -1);
}

int Grid::rows() const { return model_->rowCount() + fixedRows_; }

void Grid::setRows(int rows)
{
    // The count includes the heading row: setRows(5) with a heading and 2 data rows wants 4 and
    // inserts 2. When cutting, rows go from the end, so the indexes still to be removed stay
    // right.
    const int want = std::max(0, rows - fixedRows_);
    const int have = model_->rowCount();
    if (want > have)
        model_->insert(have, std::vector<QStringList>(static_cast<size_t>(want - have)));
    for (int r = have - 1; r >= want; --r)
        model_->remove(r);
}

QString Grid::text(int row, int col) const
{
    if (col < 0 || col >= cols())
        return {};
    if (row < fixedRows_)
        return col < model_->heading.size() ? model_->heading.at(col) : QString();
    const int r = viewRow(row);
    if (r < 0 || r >= model_->rowCount())
        return {};
    return model_->cell(r, col);
}

void Grid::setText(int row, int col, const QString& text)
{
    if (col < 0 || col >= cols())
        return;
    if (row < fixedRows_) {
        model_->setHeading(col, text);
        fitHeadingHeight();
        return;
    }
    const int r = viewRow(row);
    if (r >= 0 && r < model_->rowCount())
        model_->setCell(r, col, text);
}

QStringList Grid::rowTexts(int row) const
{
    QStringList out;
    for (int c = 0; c < cols(); ++c)
        out << text(row, c);
    return out;
}

void Grid::addItem(const QString& tabText, int index)
{
    addItems(QStringList{tabText}, index);
}

void Grid::addItems(const QStringList& tabTexts, int index)
{
    // The position is clamped: with a heading, index 0 becomes -1 and then 0, the first data row,
    // and an index past the end appends.
    const int at = std::clamp(viewRow(index), 0, model_->rowCount());
    std::vector<QStringList> rows;
    rows.reserve(static_cast<size_t>(tabTexts.size()));
    for (const QString& t : tabTexts)
        rows.push_back(t.split(QLatin1Char('\t')));
    model_->insert(at, std::move(rows));
}

void Grid::addRows(std::vector<QStringList> rows, int index)
{
    const int at = std::clamp(viewRow(index), 0, model_->rowCount());
    model_->insert(at, std::move(rows));
}

void Grid::removeItem(int index)
{
    const int r = viewRow(index);
    if (r >= 0 && r < model_->rowCount())
        model_->remove(r);
}

int Grid::colWidth(int col) const
{
    if (col < 0 || col >= cols())
        return 0;
    const int pixels = columnWidth(col);
    const auto c = static_cast<size_t>(col);
    // Converting pixels back to twips would bring in rounding, so the set value is returned as
    // long as the pixels still match.
    if (setTwips_[c] >= 0 && setPixels_[c] == pixels)
        return setTwips_[c];
    return twips(pixels);
}

bool Grid::setColWidth(int col, int tw)
{
    if (col < 0 || col >= cols() || tw < 0 || tw > 1'000'000)
        return false;
    const int pixels = px(tw);
    setColumnWidth(col, pixels);
    setTwips_[static_cast<size_t>(col)] = tw;
    // The width is read back rather than taken from px(), because the header decides what it
    // accepts; a difference would look like a drag.
    setPixels_[static_cast<size_t>(col)] = columnWidth(col);
    return true;
}

bool Grid::dragged(int col) const
{
    const auto c = static_cast<size_t>(col);
    return setTwips_[c] < 0 || setPixels_[c] != columnWidth(col);
}

// Returns pixels, measured on the full cell texts and not on the shortened ones that are drawn. 0
// means there is neither text nor heading to make room for.
int Grid::contentsWidth(int col) const
{
    const QFontMetrics fm = fontMetrics();
    // A text's width as the sum of its characters' advances: no text shaping
    // per cell, so ten thousand rows stay quick; kerning only narrows a text,
    // so the sum never cuts one.
    // Fractional advances, as the text is laid out, rounded up once.
    const QFontMetricsF fmf(font());
    // Advances of the first 256 characters are measured once per call and reused; -1 marks one not
    // measured yet.
    std::array<qreal, 256> latin1{};
    latin1.fill(-1);
    const auto width = [&](const QString& t) {
        qreal w = 0;
        for (const QChar c : t) {
            const char16_t u = c.unicode();
            if (u < latin1.size()) {
                if (latin1[u] < 0)
                    latin1[u] = fmf.horizontalAdvance(c);
                w += latin1[u];
            } else {
                w += fmf.horizontalAdvance(c);
            }
        }
        return static_cast<int>(std::ceil(w));
    };
    int widest = 0;
    for (const QStringList& r : model_->cells) {
        if (col < r.size())
            widest = std::max(widest, width(r.at(col)));
    }
    int need = 0;
    if (widest > 0) {
        // What the delegate adds around a text (margins, focus frame), taken
        // from one cell.
        QStyleOptionViewItem option;
        initViewItemOption(&option);
        const QModelIndex first = model_->index(0, col);
        // Size hint less text width leaves the margin. If the first cell hints 57 for a text of
        // 50, the margin is 7, and a widest text of 120 needs 120 + 7 + 1 = 128.
        const int margin = itemDelegate()->sizeHint(option, first).width() -
                           fm.horizontalAdvance(first.data().toString());
        need = widest + std::max(margin, 0) + 1;  // + the grid line
    }
    if (fixedRows_ == 1 && col < model_->heading.size()) {
        const QFontMetrics hm = horizontalHeader()->fontMetrics();
        const int headerMargin = 2 * style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, this) + 2;
        // Two lines at most: the split of the heading at a blank whose longer
        // line is shortest.
        const QStringList words = model_->heading.at(col).split(QLatin1Char(' '), Qt::SkipEmptyParts);
        int best = hm.horizontalAdvance(words.join(QLatin1Char(' ')));
        // With words 30, 20 and 40 wide and blanks of 5, the whole heading takes 100; breaking
        // after the first word needs 65, after the second 55, so 55 is kept.
        for (qsizetype k = 1; k < words.size(); ++k) {
            const int first = hm.horizontalAdvance(words.mid(0, k).join(QLatin1Char(' ')));
            const int second = hm.horizontalAdvance(words.mid(k).join(QLatin1Char(' ')));
            best = std::min(best, std::max(first, second));
        }
        need = std::max(need, best + headerMargin);
    }
    return need;
}

void Grid::fitUndraggedColumns(int maxTwips)
{
    for (int col = 0; col < cols(); ++col) {
        if (dragged(col))
            continue;
        int need = contentsWidth(col);
        if (maxTwips > 0)
            need = std::min(need, px(maxTwips));
        // Columns are widened here and never narrowed, so one set wider than maxTwips keeps its
        // width.
        if (need > columnWidth(col)) {
            setColumnWidth(col, need);
            // The new pixels are recorded but setTwips_ is left alone: the column still counts as
            // not dragged, and colWidth() goes on reporting the width that was set.
            setPixels_[static_cast<size_t>(col)] = columnWidth(col);
        }
    }
    // Needed for the case where no column was widened and so no resize signal came.
    fitHeadingHeight();
}

void Grid::fitHeadingHeight()
{
    QHeaderView* h = horizontalHeader();
    if (fixedRows_ != 1)
        return;
    const QFontMetrics fm = h->fontMetrics();
    const int margin = 2 * style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, this);
    int height = fm.height();
    for (int col = 0; col < cols() && col < model_->heading.size(); ++col) {
        const QString& heading = model_->heading.at(col);
        // Takes off the same margin that contentsWidth() adds, so a column of exactly that width
        // has room for its best two-line split.
        const int room = std::max(1, columnWidth(col) - margin - 2);
        // Broken at the blank that leaves the longest first line, when two
        // lines hold it that way; else the text wraps where it must.
        QString shown;
        if (fm.horizontalAdvance(heading) > room) {
            const QStringList words = heading.split(QLatin1Char(' '), Qt::SkipEmptyParts);
            // Tries the last blank first. With the words 30, 20 and 40 and room for 60, the break
            // after the second word fits (55 and 40); with room for 50 no break fits and the text
            // stays null.
            for (qsizetype k = words.size() - 1; k >= 1 && shown.isNull(); --k) {
                const QString first = words.mid(0, k).join(QLatin1Char(' '));
                const QString second = words.mid(k).join(QLatin1Char(' '));
                if (fm.horizontalAdvance(first) <= room && fm.horizontalAdvance(second) <= room)
                    shown = first + QLatin1Char('\n') + second;
            }
        }
        // Passing a null text also clears a break left from a narrower width.
        model_->setShown(col, shown);
        const QRect r = fm.boundingRect(QRect(0, 0, room, 100000), Qt::AlignLeft | Qt::TextWordWrap,
                                        shown.isNull() ? heading : shown);
        height = std::max(height, r.height());
    }
    h->setFixedHeight(height + margin + 2);
}

// Without a current cell this gives the first data row, and col() gives 0.
int Grid::row() const
{
    const QModelIndex i = currentIndex();
    return i.isValid() ? i.row() + fixedRows_ : fixedRows_;
}

int Grid::col() const
{
    const QModelIndex i = currentIndex();
    return i.isValid() ? i.column() : 0;
}

void Grid::setCurrent(int row, int col)
{
    setCurrentIndex(model_->index(viewRow(row), col));
}

void Grid::resetSelection()
{
    clearSelection();
    // Clearing the selection does not move the current cell, so that is done separately; NoUpdate
    // keeps the cell from being highlighted.
    if (model_->rowCount() > 0)
        selectionModel()->setCurrentIndex(model_->index(0, 0), QItemSelectionModel::NoUpdate);
}

void Grid::setRowBackground(int row, const QColor& colour)
{
    const int r = viewRow(row);
    // The first test also keeps r from being negative.
    if (row < fixedRows_ || r >= model_->rowCount())
        return;
    model_->background[static_cast<std::size_t>(r)] = colour;
    Q_EMIT model_->dataChanged(model_->index(r, 0), model_->index(r, model_->cols - 1), {Qt::BackgroundRole});
}

QColor Grid::rowBackground(int row) const
{
    const int r = viewRow(row);
    if (row < fixedRows_ || r >= model_->rowCount())
        return {};
    return model_->background[static_cast<std::size_t>(r)];
}

void Grid::setColours(const QColor& background, const QColor& text)
{
    QPalette p = palette();
    p.setColor(QPalette::Base, background);
    p.setColor(QPalette::Text, text);
    setPalette(p);
}

std::pair<int, int> Grid::selectionTopLeft() const
{
    const QModelIndexList selected = selectionModel()->selectedIndexes();
    // row() counts the heading already, so nothing is added here, unlike in the last return.
    if (selected.isEmpty())
        return {row(), col()};
    int top = selected.first().row();
    int left = selected.first().column();
    // The selected indexes come in no promised order, so all are compared. A drag from view cell
    // (5, 3) up to (2, 1) gives {3, 1} with a heading.
    for (const QModelIndex& i : selected) {
        top = std::min(top, i.row());
        left = std::min(left, i.column());
    }
    return {top + fixedRows_, left};
}

void Grid::moveCurrent(int row, int col)
{
    // NoUpdate is the difference from setCurrent(), which changes the selection as well.
    selectionModel()->setCurrentIndex(model_->index(viewRow(row), col), QItemSelectionModel::NoUpdate);
}

void Grid::keyPressEvent(QKeyEvent* e)
{
    // The handler is tested first because calling an empty std::function throws. A key it takes
    // never reaches the table's navigation.
    if (keyHandler_ && keyHandler_(e)) {
        e->accept();
        return;
    }
    QTableView::keyPressEvent(e);
}

void Grid::mouseReleaseEvent(QMouseEvent* e)
{
    // The base class goes first, so the selection is settled and cellClicked has been sent before
    // pointerReleased.
    QTableView::mouseReleaseEvent(e);
    Q_EMIT pointerReleased();
}

} // namespace ui
