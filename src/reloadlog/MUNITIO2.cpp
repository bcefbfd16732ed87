// SPDX-License-Identifier: GPL-3.0-or-later
#include "reloadlog/MUNITIO2.h"

#include <QCloseEvent>
#include <algorithm>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>

#include "app/HAUPT.h"
#include "app/settings.h"
#include "engine/files.h"
#include "help/help.h"
#include "reloadlog/LADUNG.h"
#include "ui/clipboard.h"
#include "ui/grid.h"
#include "ui/numericfield.h"
#include "ui/qtext.h"
#include "ui/twips.h"
#include "ui/widgets.h"

namespace {

// Shows the log in a grid whose rows are paired by index with sources_, which records the file
// line a row came from. load() fills both, and insertRow and removeRow change both, so the two
// must stay equally long. Keys reach gridKey first, which sends them on to the methods that edit
// cells, change rows or move the current cell. The ways out look at logChanged_ to decide whether
// to ask about saving; SaveLog then builds its lines row by row through rowLine, and finish()
// closes the window.
constexpr int kCols = engine::kLogColumnCount;
constexpr int kMargin = 60;
constexpr int kButtonHeight = 375;
constexpr int kButtonWidth = 2880;

// Serves only as the file name in failure messages; reading and writing go through the engine
// functions, which are not given it.
const QString kLogFile = QStringLiteral("muni2");

// Puts a tab after every cell, the last one included: the cells a and b give a, tab, b, tab.
// blankRowText_ has the same form with empty cells.
QString Tabbed(const QStringList& cells)
{
    QString out;
    for (const QString& c : cells)
        out += c + QLatin1Char('\t');
    return out;
}

} // namespace

// The order matters: buildControls lays out by the client size, so the outer size is set before
// it, and connectHelp needs the help action that buildMenu creates.
Munitionstabelle2::Munitionstabelle2(ui::Forms& forms) : ui::Window(forms)
{
    setWindowTitle(QStringLiteral("Eigene Daten"));
    setFrame(ui::Frame::FixedNoSystem);
    buildMenu();
    setOuterSizeTwips(11580, 7230);
    buildControls();
    connectHelp();
}

void Munitionstabelle2::buildMenu()
{
    QMenuBar* bar = menuBar();
    // Two items may share a letter (in English): the letter moves between them.
    Bearbeiten_Menu = new ui::AccessKeyMenu(QStringLiteral("&Bearbeiten"), bar);
    bar->addMenu(Bearbeiten_Menu);
    Zeile_entf = Bearbeiten_Menu->addAction(QStringLiteral("Zeile &entfernen [DEL]"));
    zeile_kop = Bearbeiten_Menu->addAction(QStringLiteral("Zeile k&opieren"));
    Zeile_einf = Bearbeiten_Menu->addAction(QStringLiteral("Zeile e&infügen [INS]"));
    Leer_ein = Bearbeiten_Menu->addAction(QStringLiteral("&Leerzeile einfügen [RET]"));
    Tabel_kop = Bearbeiten_Menu->addAction(QStringLiteral("Tabelle &kopieren"));
    Bearbeiten_Menu->addSeparator();
    Ladung = Bearbeiten_Menu->addAction(QStringLiteral("Ladun&gsentwicklung..."));
    Bearbeiten_Menu->addSeparator();
    Leerzurueck = Bearbeiten_Menu->addAction(QStringLiteral("&Zurück "));
    datenzurueck = Bearbeiten_Menu->addAction(QStringLiteral("Zurück mit &Datenübernahme"));
    help = bar->addAction(QStringLiteral("&Hilfe"));

    connect(Zeile_entf, &QAction::triggered, this, &Munitionstabelle2::deleteRow);
    connect(zeile_kop, &QAction::triggered, this, &Munitionstabelle2::CopyRow);
    connect(Zeile_einf, &QAction::triggered, this, &Munitionstabelle2::insertCopiedRow);
    connect(Leer_ein, &QAction::triggered, this, &Munitionstabelle2::insertBlankRow);
    connect(Tabel_kop, &QAction::triggered, this, &Munitionstabelle2::copyAll);
    connect(Ladung, &QAction::triggered, this, &Munitionstabelle2::openLoadDevelopment);
    connect(Leerzurueck, &QAction::triggered, this, &Munitionstabelle2::closeWithoutTakeOver);
    connect(datenzurueck, &QAction::triggered, this, &Munitionstabelle2::closeWithTakeOver);
}

void Munitionstabelle2::buildControls()
{
    QWidget* c = client();
    const int width = ui::twips(c->width());
    const int height = ui::twips(c->height());
    // Laid out from the bottom up. With a client height of 6800 the buttons start at 6365; the
    // grid starts at 60, is 6245 high and ends at 6305, one margin above the buttons.
    const int buttonTop = height - kMargin - kButtonHeight;

    Grid1 = new ui::Grid(c, kCols, 1);
    ui::placeTwips(Grid1, kMargin, kMargin, width - 2 * kMargin, buttonTop - 2 * kMargin);
    Grid1->setColours(QColor(255, 255, 224), QColor(Qt::black));
    // Tab moves between the cells; the buttons are reached by their keys.
    Grid1->setTabKeyNavigation(true);
    // gridKey answers true for a key it has dealt with and false for one the grid should treat in
    // its own way.
    Grid1->setKeyHandler([this](QKeyEvent* e) { return gridKey(e); });

    Command1 = new QPushButton(QStringLiteral("&Zurück"), c);
    Command2 = new QPushButton(QStringLiteral("Zurück/&Datenübernahme"), c);
    ui::placeTwips(Command1, kMargin, buttonTop, kButtonWidth, kButtonHeight);
    ui::placeTwips(Command2, width - kMargin - kButtonWidth, buttonTop, kButtonWidth, kButtonHeight);
    // In a Qt dialog an auto-default button can answer Enter, which here has to insert a blank
    // line.
    for (QPushButton* b : {Command1, Command2})
        b->setAutoDefault(false);

    connect(Command1, &QPushButton::clicked, this, &Munitionstabelle2::closeWithoutTakeOver);
    connect(Command2, &QPushButton::clicked, this, &Munitionstabelle2::closeWithTakeOver);
    connect(Grid1, &ui::Grid::cellDoubleClicked, this, &Munitionstabelle2::closeWithTakeOver);
    connect(Grid1, &ui::Grid::pointerReleased, this, &Munitionstabelle2::clickToTopLeft);
}

void Munitionstabelle2::connectHelp()
{
    connect(help, &QAction::triggered, this, [this] { help::Open(forms(), help::Topic::info14, true); });
}

namespace {
constexpr int kMaxFittedWidth = 3000;  // twips
} // namespace

void Munitionstabelle2::load()
{
    ui::centreOnScreen(this);
    blankRowText_ = QString(kCols, QLatin1Char('\t'));
    logChanged_ = false;
    applyWidths();
    // These titles are for a log without any lines; otherwise LoadLog puts the file's first line
    // over them.
    const auto& columns = engine::LogColumns();
    for (int col = 0; col < kCols; ++col)
        Grid1->setText(0, col, QString::fromUtf8(columns[static_cast<std::size_t>(col)].header));
    LoadLog();
    // Narrow default widths must not cut dates, names or charges on the
    // first opening; the stored widths stay what they were.
    Grid1->fitUndraggedColumns(kMaxFittedWidth);
    // Row 1 exists even for an empty log, because LoadLog adds an empty row at the end.
    Grid1->setCurrent(1, 0);
    if (state().IsEnglish)
        applyEnglish();
}

void Munitionstabelle2::applyEnglish()
{
    // The column headers and the help menu stay German.
    setWindowTitle(QStringLiteral("Show own Ammo"));
    Command1->setText(QStringLiteral("E&xit"));
    Command2->setText(QStringLiteral("&Keep Values + Exit"));
    Bearbeiten_Menu->setTitle(QStringLiteral("&Edit"));
    Zeile_entf->setText(QStringLiteral("&Delete Line (DEL)"));
    zeile_kop->setText(QStringLiteral("&Copy Line"));
    Zeile_einf->setText(QStringLiteral("&Insert Line"));
    Leer_ein->setText(QStringLiteral("I&nsert blank line"));
    Tabel_kop->setText(QStringLiteral("&Copy all"));
    Ladung->setText(QStringLiteral("Load develo&pment..."));
    Leerzurueck->setText(QStringLiteral("E&xit"));
    datenzurueck->setText(QStringLiteral("Keep &Values and Exit"));
}

void Munitionstabelle2::applyWidths()
{
    const auto& stored = state().LogColumnWidths;
    const auto& columns = engine::LogColumns();
    for (int col = 0; col < kCols; ++col) {
        const auto c = static_cast<std::size_t>(col);
        // A width that was never stored becomes 0 here, so that both cases take the default below.
        const int w = stored[c].value_or(0);
        // 0 stands for the column's default; so does a width the grid refuses.
        if (w == 0 || !Grid1->setColWidth(col, w))
            Grid1->setColWidth(col, columns[c].defaultWidth);
    }
}

void Munitionstabelle2::unloading()
{
    // The widths go into the shared state, where applyWidths finds them at the next opening.
    auto& stored = state().LogColumnWidths;
    for (int col = 0; col < kCols; ++col)
        stored[static_cast<std::size_t>(col)] = Grid1->colWidth(col);
}

// --- the file ---------------------------------------------------------------------

void Munitionstabelle2::LoadLog()
{
    // lines_ holds views into loaded_.bytes, so the bytes must be in place before they are split,
    // and must not change while the window still needs the lines.
    loaded_ = engine::ReadLog();
    lines_ = engine::SplitLines(loaded_.bytes);
    if (!loaded_.status.ok)
        app::ReportFileFailure(messages(), kLogFile, loaded_.status, state().IsEnglish, this, true);

    Grid1->setRows(1);
    sources_.assign(1, RowSource{});
    if (!lines_.empty()) {
        const std::vector<std::string> header = engine::LogCells(lines_[0]);
        for (int col = 0; col < kCols; ++col) {
            const auto c = static_cast<std::size_t>(col);
            Grid1->setText(0, col, c < header.size() ? ui::q(header[c]) : QString());
        }
        // The header row counts as unedited too, so saving writes the first line as it was read.
        // In an empty file it keeps the default source and is written from its cells.
        sources_[0] = {0, false};
    }
    std::vector<QStringList> rows;
    rows.reserve(lines_.size());
    for (std::size_t i = 1; i < lines_.size(); ++i) {
        QStringList row;
        for (const std::string& cell : engine::LogCells(lines_[i]))
            row.append(ui::q(cell));
        rows.push_back(std::move(row));
        // Source entries are pushed in the same order as the rows. A file with a header and two
        // lines gives the sources 0, 1, 2 and -1, the last for the empty row.
        sources_.push_back({static_cast<int>(i), false});
    }
    rows.emplace_back();  // the empty row after the last line
    sources_.push_back(RowSource{});
    Grid1->addRows(std::move(rows), 1);
}

std::vector<std::string> Munitionstabelle2::cells(int row) const
{
    std::vector<std::string> out;
    out.reserve(kCols);
    for (int col = 0; col < kCols; ++col)
        out.push_back(ui::s(Grid1->text(row, col)));
    return out;
}

// Gives the text to save for one grid row. An untouched row returns its original line, without a
// round trip through cells that might alter it.
std::string Munitionstabelle2::rowLine(int row) const
{
    const RowSource& src = sources_[static_cast<std::size_t>(row)];
    if (src.line >= 0 && !src.edited)
        return std::string(lines_[static_cast<std::size_t>(src.line)]);
    // An edited row that came from the file keeps what LogLineTail finds in its old line; an
    // inserted row has no old line and gets an empty tail.
    const std::string_view tail =
        src.line >= 0 ? engine::LogLineTail(lines_[static_cast<std::size_t>(src.line)]) : std::string_view();
    return engine::LogLineFromCells(cells(row), tail);
}

bool Munitionstabelle2::SaveLog()
{
    const bool english = state().IsEnglish;
    if (!loaded_.status.ok) {
        // What could not be read is not saved over.
        app::ReportFileFailure(messages(), kLogFile, loaded_.status, english, this, true);
        return false;
    }
    std::vector<std::string> lines;
    lines.reserve(sources_.size());
    for (int row = 0; row < Grid1->rows(); ++row)
        lines.push_back(rowLine(row));
    // The file is read again into a local, because assigning to loaded_ would pull the bytes from
    // under lines_. LogSaveText gets the text from the opening as well as the present one.
    const engine::LogText now = engine::ReadLog();
    const std::string text = engine::LogSaveText(lines, loaded_.bytes, now.bytes);
    const engine::FileStatus status = engine::SaveLog(text);
    // A failure, or the note that no backup could be kept.
    app::ReportFileFailure(messages(), kLogFile, status, english, this);
    // A message may have been shown although the log was written, so the callers go by this result
    // alone.
    return status.ok;
}

// --- rows ---------------------------------------------------------------------------

void Munitionstabelle2::insertRow(int index, const QString& tabText)
{
    // Index 0 is the header, so nothing goes above 1; an index equal to the row count appends. The
    // source goes in at the same index, with the default that has the row written from its cells.
    index = std::clamp(index, 1, Grid1->rows());
    Grid1->addItem(tabText, index);
    sources_.insert(sources_.begin() + index, RowSource{});
}

void Munitionstabelle2::removeRow(int index)
{
    Grid1->removeItem(index);
    sources_.erase(sources_.begin() + index);
}

void Munitionstabelle2::cellEdited(int row)
{
    // From here on rowLine builds this row from its cells instead of returning the line from the
    // file.
    sources_[static_cast<std::size_t>(row)].edited = true;
    logChanged_ = true;
}

// Keeps the row twice: copiedRow_ is what insertCopiedRow uses, so a later copy in another program
// does not change what gets inserted; the clipboard is for pasting elsewhere.
void Munitionstabelle2::CopyRow()
{
    copiedRow_ = Tabbed(Grid1->rowTexts(Grid1->row()));
    ui::Clipboard::clear();
    ui::Clipboard::setText(copiedRow_);
}

void Munitionstabelle2::deleteRow()
{
    const QString question = QStringLiteral("Soll die Zeile gelöscht werden ?");
    if (messages().show(question, QStringLiteral("Frage:"), ui::Buttons::OkCancel, ui::Icon::None,
                        this) != ui::Answer::Ok)
        return;
    // Copied after the question and before the removal, so that insertCopiedRow can bring the
    // deleted row back, while Cancel leaves the earlier copy alone.
    CopyRow();
    const int row = Grid1->row();
    const int col = Grid1->col();
    if (Grid1->rows() > 2) {
        removeRow(row);
        // Deleting the last row moves up by one: with 5 rows and row 4 current, 4 remain and
        // min(4, 3) selects row 3.
        Grid1->setCurrent(std::min(row, Grid1->rows() - 1), col);
    } else {
        // The grid keeps one row below the header: the only one is emptied.
        for (int c = 0; c < kCols; ++c)
            Grid1->setText(row, c, QString());
        cellEdited(row);
    }
    logChanged_ = true;
}

void Munitionstabelle2::insertCopiedRow()
{
    const int row = Grid1->row();
    const int col = Grid1->col();
    // The copy takes the index of the current row and pushes that row down, so setting the same
    // position again selects the new row.
    insertRow(row, copiedRow_);
    Grid1->setCurrent(row, col);
    logChanged_ = true;
}

void Munitionstabelle2::insertBlankRow()
{
    const int row = Grid1->row();
    insertRow(row, blankRowText_);
    Grid1->setCurrent(row, 0);
    logChanged_ = true;
}

void Munitionstabelle2::copyAll()
{
    // Copies the log as it stands in the file, so edits not yet saved are not included.
    const engine::LogText file = engine::ReadLog();
    if (!file.status.ok) {
        app::ReportFileFailure(messages(), kLogFile, file.status, state().IsEnglish, this, true);
        return;
    }
    ui::Clipboard::clear();
    ui::Clipboard::setText(ui::q(engine::CopyAllText(file.bytes)));
}

// --- typing ---------------------------------------------------------------------------

bool Munitionstabelle2::gridKey(QKeyEvent* e)
{
    // Combinations with Ctrl, Alt or Meta are left alone, or the access keys of the menu and
    // buttons would end up as text in a cell.
    if (e->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    // Keys with a job of their own come before the text test, since Enter, Tab and Backspace also
    // carry control characters as text.
    switch (e->key()) {
    case Qt::Key_Delete: deleteRow(); return true;
    case Qt::Key_Insert: insertCopiedRow(); return true;
    case Qt::Key_Return:
    case Qt::Key_Enter: insertBlankRow(); return true;
    case Qt::Key_Tab: nextColumn(); return true;
    case Qt::Key_Backtab: previousColumn(); return true;
    case Qt::Key_Backspace: backspace(); return true;
    default: break;
    }
    const QString text = e->text();
    if (text.isEmpty() || text.at(0).unicode() < 32 || text.at(0).unicode() == 127)
        return false;  // arrows, pages, Home, End: the grid moves
    typeText(text);
    return true;
}

// Appends to the end of the current cell; there is no caret. Numeric columns take digits, comma
// and slash, and turn a point into a comma, so 7.5 becomes 7,5.
void Munitionstabelle2::typeText(const QString& text)
{
    const int row = Grid1->row();
    const int col = Grid1->col();
    QString add = text;
    if (engine::IsNumericLogColumn(col)) {
        add.clear();
        for (QChar ch : text) {
            const ushort u = ch.unicode();
            if (u == '.')
                add += QLatin1Char(',');
            else if (u == ',' || (u >= 46 && u <= 57))
                add += ch;
        }
        // Each accepted character adds exactly one to add, so a shorter result means something was
        // refused. Then the whole input is dropped, not just the bad character.
        if (add.size() != text.size()) {
            messages().beep();
            return;
        }
    }
    Grid1->setText(row, col, Grid1->text(row, col) + add);
    cellEdited(row);
}

void Munitionstabelle2::backspace()
{
    const int row = Grid1->row();
    const int col = Grid1->col();
    QString t = Grid1->text(row, col);
    if (!t.isEmpty()) {
        t.chop(1);
        Grid1->setText(row, col, t);
        cellEdited(row);
    }
    logChanged_ = true;
}

void Munitionstabelle2::nextColumn()
{
    const int row = Grid1->row();
    const int col = Grid1->col();
    // After the last column comes the first cell of the next row: from row 3, column 19 to row 4,
    // column 0. In the last row the cell stays where it is.
    if (col + 1 < kCols)
        Grid1->setCurrent(row, col + 1);
    else if (row + 1 < Grid1->rows())
        Grid1->setCurrent(row + 1, 0);
    logChanged_ = true;
}

// Goes back from the first column to the last one of the row above, but stops at row 1, since row
// 0 is the header.
void Munitionstabelle2::previousColumn()
{
    const int row = Grid1->row();
    const int col = Grid1->col();
    if (col > 0)
        Grid1->setCurrent(row, col - 1);
    else if (row > 1)
        Grid1->setCurrent(row - 1, kCols - 1);
}

void Munitionstabelle2::clickToTopLeft()
{
    const auto [row, col] = Grid1->selectionTopLeft();
    // Row 0 is the header and must not become the current row, as typing and deleting act on that
    // row.
    if (row >= 1)
        Grid1->moveCurrent(row, col);
}

// --- leaving -----------------------------------------------------------------------------

void Munitionstabelle2::TakeRow()
{
    engine::State& s = state();
    const engine::TakeOver t = engine::TakeOverTexts(s, cells(Grid1->row()));
    // get() opens the main window if it is not open yet, so there is a window to fill in either
    // case.
    Hauptfenster& main = forms().get<Hauptfenster>();
    if (t.mass)
        main.Text1->setText(ui::q(*t.mass));
    if (t.velocity)
        main.Text2->setText(ui::q(*t.velocity));
    if (t.diameter)
        main.Text5->setText(ui::q(*t.diameter));
    // Unlike the three fields above, which stay as they are without a value, these two are
    // replaced each time.
    s.BallisticCoefficient = t.coefficient;
    s.BulletDescription = t.description;
}

namespace {
const QString kSaveQuestion = QStringLiteral("Der Tabelleninhalt wurde verändert. Speichern ?");
const QString kSaveTitle = QStringLiteral("Meldung:");
} // namespace

// Cancel in the question means leaving without saving; it does not keep the window open. Without
// changes no question is asked.
void Munitionstabelle2::closeWithoutTakeOver()
{
    if (logChanged_ && messages().show(kSaveQuestion, kSaveTitle, ui::Buttons::OkCancel,
                                       ui::Icon::None, this) == ui::Answer::Ok) {
        // A failed save keeps the window and its rows open.
        if (!SaveLog())
            return;
    }
    finish();
}

void Munitionstabelle2::closeWithTakeOver()
{
    if (logChanged_ && messages().show(kSaveQuestion, kSaveTitle, ui::Buttons::OkCancel,
                                       ui::Icon::None, this) == ui::Answer::Ok) {
        if (!SaveLog())
            return;
    }
    // Comes after the save, so a failed save leaves the main window untouched, and before
    // finish(), while the grid is still there to read.
    TakeRow();
    finish();
}

void Munitionstabelle2::finish()
{
    // Must be set before close(): closeEvent would otherwise refuse the close and start
    // closeWithoutTakeOver again.
    closing_ = true;
    close();
}

void Munitionstabelle2::closeEvent(QCloseEvent* e)
{
    // Closed by the window manager (there is no close box, but Alt+F4 works
    // there): the same as "back", so that no edit goes unasked.
    if (!closing_ && !forms().ending()) {
        e->ignore();
        closeWithoutTakeOver();
        return;
    }
    ui::Window::closeEvent(e);
}

// --- load development -------------------------------------------------------------

std::vector<std::vector<std::string>> Munitionstabelle2::logRowCells() const
{
    std::vector<std::vector<std::string>> rows;
    for (int r = 1; r < Grid1->rows(); ++r)
        rows.push_back(cells(r));
    return rows;
}

std::vector<std::size_t> Munitionstabelle2::chosenLogRows() const
{
    std::vector<std::size_t> chosen;
    if (const QItemSelectionModel* m = Grid1->selectionModel()) {
        for (const QModelIndex& i : m->selectedIndexes()) {
            if (i.row() >= 1)
                chosen.push_back(static_cast<std::size_t>(i.row() - 1));
        }
    }
    std::sort(chosen.begin(), chosen.end());
    chosen.erase(std::unique(chosen.begin(), chosen.end()), chosen.end());
    if (chosen.size() <= 1 && Grid1->row() >= 1)
        chosen = {static_cast<std::size_t>(Grid1->row() - 1)};
    return chosen;
}

void Munitionstabelle2::openLoadDevelopment()
{
    const std::vector<std::size_t> chosen = chosenLogRows();
    const std::vector<std::vector<std::string>> rows = logRowCells();
    Ladungsentwicklung& w = forms().get<Ladungsentwicklung>();
    w.setLogRows(rows, chosen);
    openFromHere(w);
}
