#include "ui/grid.h"

#include <QAbstractTableModel>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPalette>

#include "ui/twips.h"

namespace ui {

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
        if (role != Qt::DisplayRole || !index.isValid())
            return {};
        const QString& t = cell(index.row(), index.column());
        // A cell of megabytes would take seconds to lay out on every paint.
        return t.size() > Grid::kShownChars ? t.left(Grid::kShownChars) : t;
    }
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
        return section < heading.size() ? heading.at(section) : QString();
    }

    void setCols(int c)
    {
        beginResetModel();
        cols = c;
        endResetModel();
    }
    void insert(int at, std::vector<QStringList> rows)
    {
        if (rows.empty())
            return;
        beginInsertRows({}, at, at + static_cast<int>(rows.size()) - 1);
        cells.insert(cells.begin() + at, std::make_move_iterator(rows.begin()),
                     std::make_move_iterator(rows.end()));
        endInsertRows();
    }
    void remove(int at)
    {
        beginRemoveRows({}, at, at);
        cells.erase(cells.begin() + at);
        endRemoveRows();
    }
    void setCell(int r, int c, const QString& t)
    {
        QStringList& row = cells[static_cast<size_t>(r)];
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

    int cols = 2;
    QStringList heading;
    std::vector<QStringList> cells;
};

Grid::Grid(QWidget* parent, int cols, int fixedRows)
    : QTableView(parent), model_(new GridModel(this)), fixedRows_(fixedRows > 0 ? 1 : 0)
{
    model_->cols = cols;
    model_->cells.resize(1);
    setModel(model_);
    verticalHeader()->hide();
    horizontalHeader()->setVisible(fixedRows_ == 1);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setMinimumSectionSize(1);
    horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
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
    setTwips_.assign(static_cast<size_t>(cols), -1);
    setPixels_.assign(static_cast<size_t>(cols), -1);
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
        return model_->headerData(col, Qt::Horizontal, Qt::DisplayRole).toString();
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
    setPixels_[static_cast<size_t>(col)] = columnWidth(col);
    return true;
}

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
    if (model_->rowCount() > 0)
        selectionModel()->setCurrentIndex(model_->index(0, 0), QItemSelectionModel::NoUpdate);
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
    if (selected.isEmpty())
        return {row(), col()};
    int top = selected.first().row();
    int left = selected.first().column();
    for (const QModelIndex& i : selected) {
        top = std::min(top, i.row());
        left = std::min(left, i.column());
    }
    return {top + fixedRows_, left};
}

void Grid::moveCurrent(int row, int col)
{
    selectionModel()->setCurrentIndex(model_->index(viewRow(row), col), QItemSelectionModel::NoUpdate);
}

void Grid::keyPressEvent(QKeyEvent* e)
{
    if (keyHandler_ && keyHandler_(e)) {
        e->accept();
        return;
    }
    QTableView::keyPressEvent(e);
}

void Grid::mouseReleaseEvent(QMouseEvent* e)
{
    QTableView::mouseReleaseEvent(e);
    Q_EMIT pointerReleased();
}

} // namespace ui
