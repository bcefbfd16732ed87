// SPDX-License-Identifier: GPL-3.0-or-later
// The reloading log window and the load-data dialog, driven as a user does:
// keys into the grid and the fields, the menus and buttons, the questions
// answered, and "muni2" and "muni2.bak" read back byte for byte.
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

#include "app/HAUPT.h"
#include "dialogs/BC.h"
#include "dialogs_support.h"
#include "main_window_fixture.h"
#include "ui/qtext.h"
#include "engine/codepage.h"
#include "engine/logfile.h"
#include "engine/numtext.h"
#include "engine/savefile.h"
#include "reloadlog/DATEN.h"
#include "reloadlog/MUNITIO2.h"
#include "ui/twips.h"
#include "ui/clipboard.h"
#include "ui/grid.h"
#include "ui/numericfield.h"

using namespace dialogs_test;

namespace {

namespace fs = std::filesystem;

// Drives the reloading log window and the load-data dialog and checks their texts, their questions
// and the bytes they leave on disk. A test writes "muni2" with writeLog(), opens a window with
// openLog() or openDialog(), sends keys or clicks, and reads the files back with log() and
// backup(). The log has to be written first, since the window reads it when it opens. Answers are
// queued in messages_.answers before the key that raises the question; with an empty queue a
// question counts as answered OK. The last test starts in the main window and takes one entry
// through both windows and back.
void WriteBytes(const std::string& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

// Tabs(20) is an empty row as the log window writes it: twenty cells, each ended by its TAB.
std::string Tabs(int n) { return std::string(static_cast<std::size_t>(n), '\t'); }

// A line as the log window writes it: 20 cells, each followed by a TAB.
std::string WindowLine(const std::vector<std::string>& cells)
{
    // Missing cells become empty ones and cells past the twentieth are dropped, so the width is
    // the same for any input. The line end is left to the caller.
    std::string out;
    for (int i = 0; i < 20; ++i)
        out += (static_cast<std::size_t>(i) < cells.size() ? cells[static_cast<std::size_t>(i)] : "") + "\t";
    return out;
}

// The header line of the old program's window and one entry in each form.
const std::string kHeader = WindowLine({"Datum", "Bezeichnung", "Stckzahl", "H\xfclse", "Gescho\xdf",
                                        "Setztiefe", "gramm", "grain", "mm", "zoll", "m/sek", "Joule",
                                        "Pulver", "Menge", "Z\xfcnder", "Crimp", "BC", "MIP", "IPSC",
                                        "Bemerkung"});
// Ends with a TAB, the form of the window, and has a comma in its figures but a point in the
// coefficient "0.462".
const std::string kEntry = WindowLine({"12,03", ".308 Match", "50", "Lapua", "HPBT", "71,10", "10,89",
                                       "168,00", "7,82", "0,308", "800", "3482,00", "N140", "42,50",
                                       "CCI", "Taper mittel", "0.462", "1344,00", "680,16", "gut"});
// The dialog's form: the same twenty cells with nineteen TABs between them and none at the end.
// Both forms are needed, as an unedited line has to keep the one it came in.
const std::string kDialogEntry =
    "01.01\t9mm Para\t100\tGeco\tFMJ\t29,70\t8,00\t123,46\t9,02\t0,355\t360\t518,40\tN320\t"
    "4,20\tCCI\tkein\t0.150\t2880,00\t1457,49\tPistole";

// Works on the raw bytes of "muni2" and "muni2.bak", so that a test can compare a file before and
// after a save. Once a window has closed, a test opens it anew rather than going on with the old
// reference.
class ReloadLog : public DialogTest {
protected:
    std::string log() const { return ReadBytes(path("muni2").toStdString()); }
    std::string backup() const { return ReadBytes(path("muni2.bak").toStdString()); }
    void writeLog(const std::string& bytes) const { WriteBytes(path("muni2").toStdString(), bytes); }

    Munitionstabelle2& openLog()
    {
        Munitionstabelle2& w = forms_->showModeless<Munitionstabelle2>();
        EXPECT_TRUE(WindowActive(&w));
        return w;
    }
    Ladedaten& openDialog()
    {
        Ladedaten& d = forms_->showModeless<Ladedaten>();
        EXPECT_TRUE(WindowActive(&d));
        return d;
    }
    // Keys go straight to the grid, which applies them to its current cell, so a test sets the
    // cell first or relies on the one current after opening.
    static void key(Munitionstabelle2& w, Qt::Key k) { QTest::keyClick(w.Grid1, k); }
    static void type(Munitionstabelle2& w, const QString& keys) { QTest::keyClicks(w.Grid1, keys); }
    static QStringList row(Munitionstabelle2& w, int r) { return w.Grid1->rowTexts(r); }
};

// --- opening --------------------------------------------------------------------------

TEST_F(ReloadLog, AFileOfNLinesOpensAsNRowsAndOneEmptyRow)
{
    // Three lines give rows 0 to 2, the first of them the heading row, and row 3 is the empty one
    // for a new entry.
    writeLog(kHeader + "\r\n" + kEntry + "\r\n" + kDialogEntry + "\r\n");
    Munitionstabelle2& w = openLog();
    ASSERT_EQ(w.Grid1->rows(), 4);
    EXPECT_EQ(w.Grid1->text(0, 3), "Hülse");
    EXPECT_EQ(w.Grid1->text(1, 1), ".308 Match");
    EXPECT_EQ(w.Grid1->text(1, 19), "gut");
    // Both line forms read alike.
    EXPECT_EQ(w.Grid1->text(2, 1), "9mm Para");
    EXPECT_EQ(w.Grid1->text(2, 19), "Pistole");
    EXPECT_EQ(row(w, 3), QStringList(20, QString()));
    // Tests that type straight after openLog() count on this starting cell.
    EXPECT_EQ(w.Grid1->row(), 1);
    EXPECT_EQ(w.Grid1->col(), 0);
    EXPECT_FALSE(w.logChanged());
}

TEST_F(ReloadLog, AFirstLineThatIsAnEntryIsTheHeaderRow)
{
    // The first line becomes row 0 whatever it holds, so an entry in that place serves as the
    // headings and the second line is row 1.
    writeLog(kDialogEntry + "\r\n" + kEntry + "\r\n");
    Munitionstabelle2& w = openLog();
    ASSERT_EQ(w.Grid1->rows(), 3);
    EXPECT_EQ(w.Grid1->text(0, 1), "9mm Para");
    EXPECT_EQ(w.Grid1->text(1, 1), ".308 Match");
}

TEST_F(ReloadLog, AMissingLogShowsTheGermanHeadersInBothLanguages)
{
    // The headings stay German in both rounds while the title follows the language. Closing
    // without an edit asks nothing and creates no file, so the second round starts without a log
    // too.
    for (bool english : {false, true}) {
        SetLanguage(state_, english);
        Munitionstabelle2& w = openLog();
        ASSERT_EQ(w.Grid1->rows(), 2);
        EXPECT_EQ(w.Grid1->text(0, 0), "Datum");
        EXPECT_EQ(w.Grid1->text(0, 4), "Geschoß");
        EXPECT_EQ(w.Grid1->text(0, 14), "Zünder");
        EXPECT_EQ(w.Grid1->text(0, 19), "Bemerkung");
        EXPECT_EQ(w.windowTitle(), english ? "Show own Ammo" : "Eigene Daten");
        EXPECT_EQ(w.help->text(), "&Hilfe");
        w.Command1->click();
        EXPECT_FALSE(forms_->isOpen<Munitionstabelle2>());
        EXPECT_TRUE(messages_.shown.empty());
        EXPECT_FALSE(fs::exists(path("muni2").toStdString())) << "nothing changed, nothing written";
    }
}

TEST_F(ReloadLog, EnglishCaptions)
{
    SetLanguage(state_, true);
    Munitionstabelle2& w = openLog();
    EXPECT_EQ(w.Command1->text(), "E&xit");
    EXPECT_EQ(w.Command2->text(), "&Keep Values + Exit");
    EXPECT_EQ(w.Bearbeiten_Menu->title(), "&Edit");
    const QStringList items = {"&Delete Line (DEL)", "&Copy Line", "&Insert Line", "I&nsert blank line",
                               "&Copy all", "E&xit", "Keep &Values and Exit"};
    const QList<QAction*> actions = {w.Zeile_entf, w.zeile_kop, w.Zeile_einf, w.Leer_ein,
                                     w.Tabel_kop, w.Leerzurueck, w.datenzurueck};
    for (qsizetype i = 0; i < items.size(); ++i)
        EXPECT_EQ(actions[i]->text(), items[i]);
}

TEST_F(ReloadLog, ColumnWidthsTakeTheirDefaultsForZeroAndGoBackWithoutDrift)
{
    // A stored 0 gives the default width, while column 1 has a width of its own and keeps it.
    state_.LogColumnWidths.fill(0);
    state_.LogColumnWidths[1] = 1234;
    state_.LogColumnWidths[20] = 777;  // the spare value is not a column
    // The second round opens with the widths the first one stored, so a value that lost a little
    // on its way to the screen and back would show here.
    for (int round = 0; round < 2; ++round) {
        Munitionstabelle2& w = openLog();
        EXPECT_EQ(w.Grid1->colWidth(0), 1000);
        EXPECT_EQ(w.Grid1->colWidth(1), 1234);
        EXPECT_EQ(w.Grid1->colWidth(17), 500);
        EXPECT_EQ(w.Grid1->colWidth(18), 1000);
        EXPECT_EQ(w.Grid1->colWidth(19), 1200);
        w.Command1->click();
        EXPECT_EQ(state_.LogColumnWidths[0], 1000);
        EXPECT_EQ(state_.LogColumnWidths[1], 1234);
        EXPECT_EQ(state_.LogColumnWidths[19], 1200);
        EXPECT_EQ(state_.LogColumnWidths[20], 777);
    }
}

TEST_F(ReloadLog, NarrowStoredWidthsNeverCutACellOrHeadingButAreStoredUnchanged)
{
    // 500 is too little for the texts checked below. The columns are shown wider, yet 500 is what
    // goes back into the state.
    state_.LogColumnWidths.fill(500);
    // The line of 5000 letters has no TAB, so all of it is in column 0, which it would stretch
    // without limit.
    writeLog(kHeader + "\r\n" + kEntry + "\r\n" + std::string(5000, 'x') + "\r\n");
    Munitionstabelle2& w = openLog();
    const QFontMetrics fm = w.Grid1->fontMetrics();
    for (int col : {0, 1, 11, 15})
        EXPECT_GE(w.Grid1->columnWidth(col), fm.horizontalAdvance(w.Grid1->text(1, col)))
            << w.Grid1->text(1, col).toStdString();
    // One endless cell does not push the other columns out of sight.
    EXPECT_LE(w.Grid1->columnWidth(0), ui::px(3000));
    w.Command1->click();
    for (int col = 0; col < 20; ++col)
        EXPECT_EQ(state_.LogColumnWidths[static_cast<std::size_t>(col)], 500) << col;
}

// --- typing -------------------------------------------------------------------------------

TEST_F(ReloadLog, NumericColumnsTurnThePointIntoACommaAndRefuseLetters)
{
    writeLog(kHeader + "\r\n");
    Munitionstabelle2& w = openLog();
    w.Grid1->setCurrent(1, 6);
    // In this column the point turns into a comma, the letter is refused with a beep and "/" is
    // let through, so "10.8a/9" arrives as "10,8/9".
    type(w, "10.8a/9");
    EXPECT_EQ(w.Grid1->text(1, 6), "10,8/9");
    EXPECT_EQ(messages_.beeps, 1);
    EXPECT_TRUE(w.logChanged());
    // Text columns take any character.
    w.Grid1->setCurrent(1, 1);
    type(w, "Äx .5-");
    EXPECT_EQ(w.Grid1->text(1, 1), "Äx .5-");
    EXPECT_EQ(messages_.beeps, 1);
    key(w, Qt::Key_Backspace);
    EXPECT_EQ(w.Grid1->text(1, 1), "Äx .5");
}

TEST_F(ReloadLog, TabMovesOnAndWrapsAfterTheLastColumn)
{
    writeLog(kHeader + "\r\n" + kEntry + "\r\n");
    Munitionstabelle2& w = openLog();
    w.Grid1->setFocus();
    key(w, Qt::Key_Tab);
    EXPECT_EQ(w.Grid1->col(), 1);
    // From the last column Tab goes to the first cell of the next row, here the empty row 2, which
    // is also the last.
    w.Grid1->setCurrent(1, 19);
    key(w, Qt::Key_Tab);
    EXPECT_EQ(w.Grid1->row(), 2);
    EXPECT_EQ(w.Grid1->col(), 0);
    w.Grid1->setCurrent(2, 19);
    key(w, Qt::Key_Tab);  // the last cell of all: nothing to move to
    EXPECT_EQ(w.Grid1->row(), 2);
    EXPECT_EQ(w.Grid1->col(), 19);
    EXPECT_TRUE(w.Grid1->hasFocus()) << "Tab stays in the grid";
}

// Shift+Tab goes back a cell and to the end of the row above, but never
// into the header row: from the first cell of the first entry it stays.
TEST_F(ReloadLog, ShiftTabGoesBackButNotIntoTheHeaderRow)
{
    writeLog(kHeader + "\r\n" + kEntry + "\r\n" + kEntry + "\r\n");
    Munitionstabelle2& w = openLog();
    w.Grid1->setFocus();
    // From row 2, column 1 the first step goes to column 0 and the second to the end of row 1.
    w.Grid1->setCurrent(2, 1);
    QTest::keyClick(w.Grid1, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(w.Grid1->row(), 2);
    EXPECT_EQ(w.Grid1->col(), 0);
    QTest::keyClick(w.Grid1, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(w.Grid1->row(), 1);
    EXPECT_EQ(w.Grid1->col(), 19);
    w.Grid1->setCurrent(1, 0);
    QTest::keyClick(w.Grid1, Qt::Key_Backtab, Qt::ShiftModifier);
    // The header row is no cell: a move there leaves no current cell at all.
    ASSERT_TRUE(w.Grid1->currentIndex().isValid()) << "Shift+Tab moved into the header row";
    EXPECT_EQ(w.Grid1->row(), 1);
    EXPECT_EQ(w.Grid1->col(), 0);
    EXPECT_TRUE(w.Grid1->hasFocus()) << "Shift+Tab stays in the grid";
}

TEST_F(ReloadLog, EnterInsertsABlankRowBeforeTheCurrentOne)
{
    writeLog(kHeader + "\r\n" + kEntry + "\r\n");
    Munitionstabelle2& w = openLog();
    // Starting in column 5 shows that the whole row moves and that the current cell goes to column
    // 0. The new row takes number 1 and the entry becomes row 2.
    w.Grid1->setCurrent(1, 5);
    key(w, Qt::Key_Return);
    ASSERT_EQ(w.Grid1->rows(), 4);
    EXPECT_EQ(row(w, 1), QStringList(20, QString()));
    EXPECT_EQ(w.Grid1->text(2, 1), ".308 Match");
    EXPECT_EQ(w.Grid1->row(), 1);
    EXPECT_EQ(w.Grid1->col(), 0);
    EXPECT_TRUE(w.logChanged());
}

TEST_F(ReloadLog, DelAsksThenCopiesAndRemovesTheRowAndInsPutsItBack)
{
    writeLog(kHeader + "\r\n" + kEntry + "\r\n" + kDialogEntry + "\r\n");
    Munitionstabelle2& w = openLog();
    w.Grid1->setCurrent(1, 2);
    // One answer, for the first Delete. The second Delete finds the queue empty, which counts as
    // OK.
    messages_.answers.push_back(ui::Answer::Cancel);
    key(w, Qt::Key_Delete);
    ASSERT_EQ(messages_.shown.size(), 1u);
    EXPECT_EQ(messages_.shown[0].text, "Soll die Zeile gelöscht werden ?");
    EXPECT_EQ(messages_.shown[0].title, "Frage:");
    EXPECT_EQ(messages_.shown[0].buttons, ui::Buttons::OkCancel);
    EXPECT_EQ(w.Grid1->rows(), 4);
    EXPECT_FALSE(w.logChanged());

    key(w, Qt::Key_Delete);  // OK
    ASSERT_EQ(w.Grid1->rows(), 3);
    EXPECT_EQ(w.Grid1->text(1, 1), "9mm Para");
    // The copy is the row in the window's form, with a TAB after each cell, which is just what
    // kEntry holds. The window keeps it for Insert and puts it on the clipboard too.
    const QString copied = ui::q(engine::Cp1252ToUtf8(kEntry));
    EXPECT_EQ(w.copiedRow(), copied);
    EXPECT_EQ(ui::Clipboard::text(), copied);

    // After the deletion row 2 is the empty last row. Insert puts the copy before it, so the entry
    // becomes row 2 and the empty row moves to 3.
    w.Grid1->setCurrent(2, 0);
    key(w, Qt::Key_Insert);
    ASSERT_EQ(w.Grid1->rows(), 4);
    EXPECT_EQ(w.Grid1->text(2, 1), ".308 Match");
    EXPECT_EQ(w.Grid1->text(2, 19), "gut");
    EXPECT_EQ(row(w, 3), QStringList(20, QString()));
}

TEST_F(ReloadLog, DeletingTheOnlyRowBelowTheHeaderEmptiesIt)
{
    writeLog(kHeader + "\r\n");
    Munitionstabelle2& w = openLog();
    // Row 1 is the only one below the headings. Deleting it clears its cells instead of removing
    // it, so the grid keeps a cell to type in; a second Delete on the empty row changes nothing.
    type(w, "123");
    key(w, Qt::Key_Delete);
    ASSERT_EQ(w.Grid1->rows(), 2);
    EXPECT_EQ(w.Grid1->text(1, 0), "");
    key(w, Qt::Key_Delete);
    EXPECT_EQ(w.Grid1->rows(), 2);
}

TEST_F(ReloadLog, TheTopLeftCellOfADraggedSelectionBecomesCurrent)
{
    writeLog(kHeader + "\r\n" + kEntry + "\r\n" + kEntry + "\r\n");
    Munitionstabelle2& w = openLog();
    QAbstractItemModel* m = w.Grid1->model();
    // Dragged from the lower right to the upper left: the current cell is
    // where the drag ended until the button is let go.
    w.Grid1->setCurrent(2, 4);
    // The model counts rows without the headings, so model row 0 is grid row 1. The selection
    // covers rows 1 and 2 in columns 2 to 4, six cells, and its top left is (1, 2).
    w.Grid1->selectionModel()->select(QItemSelection(m->index(0, 2), m->index(1, 4)),
                                      QItemSelectionModel::ClearAndSelect);
    // Letting go of the button is what moves the current cell; the selection itself was made
    // without the mouse.
    QTest::mouseRelease(w.Grid1->viewport(), Qt::LeftButton, {},
                        w.Grid1->visualRect(m->index(0, 2)).center());
    EXPECT_EQ(w.Grid1->row(), 1);
    EXPECT_EQ(w.Grid1->col(), 2);
    EXPECT_EQ(w.Grid1->selectionModel()->selectedIndexes().size(), 6) << "the selection stays";
    // Typing appends to the cell's text: "50" becomes "507", which also shows where the key went.
    type(w, "7");
    EXPECT_EQ(w.Grid1->text(1, 2), "507");
}

TEST_F(ReloadLog, TheEditMenuWorksFromTheKeyboard)
{
    writeLog(kHeader + "\r\n" + kEntry + "\r\n");
    Munitionstabelle2& w = openLog();
    // Alt+B has to open the menu before a letter can reach it, hence the check for the popup.
    QTest::keyClick(&w, Qt::Key_B, Qt::AltModifier);
    ASSERT_EQ(QApplication::activePopupWidget(), w.Bearbeiten_Menu);
    QTest::keyClick(w.Bearbeiten_Menu, Qt::Key_O);  // "Zeile k&opieren"
    EXPECT_EQ(ui::Clipboard::text(), ui::q(engine::Cp1252ToUtf8(kEntry)));
    QTest::keyClick(&w, Qt::Key_B, Qt::AltModifier);
    // The blank row goes in before the current row 1, so the entry moves to row 2.
    QTest::keyClick(w.Bearbeiten_Menu, Qt::Key_L);  // "&Leerzeile einfügen [RET]"
    EXPECT_EQ(w.Grid1->rows(), 4);
    EXPECT_EQ(w.Grid1->text(2, 1), ".308 Match");
}

// --- copy all --------------------------------------------------------------------------------

TEST_F(ReloadLog, CopyAllCopiesTheFileNotTheUnsavedGrid)
{
    writeLog(kHeader + "\r\n" + kEntry + "\r\n");
    Munitionstabelle2& w = openLog();
    w.Grid1->setCurrent(1, 1);
    // The edit is in the grid only. Copying all takes the file's text, so "EDIT" must not appear
    // in it.
    type(w, "EDIT");
    w.Tabel_kop->trigger();
    const QString text = ui::Clipboard::text();
    // The copy starts with a heading line of its own, "Ladedatum" and so on. The lines of the file
    // follow, its own headings included, each led by a single CR.
    EXPECT_TRUE(text.startsWith("Ladedatum\tBezeichnung\tStckzahl\tHülse\tGeschoss\t"));
    EXPECT_TRUE(text.endsWith(ui::q("\r" + engine::Cp1252ToUtf8(kHeader) + "\r" + engine::Cp1252ToUtf8(kEntry))));
    EXPECT_FALSE(text.contains("EDIT"));
}

// --- saving ---------------------------------------------------------------------------------------

TEST_F(ReloadLog, ClosingAfterAnEditAsksAndCancelKeepsTheFile)
{
    const std::string old = kHeader + "\r\n" + kEntry + "\r\n";
    writeLog(old);
    Munitionstabelle2& w = openLog();
    type(w, "1");
    // Cancel still closes the window: the edit is dropped, and neither the log nor a backup is
    // written.
    messages_.answers.push_back(ui::Answer::Cancel);
    w.Command1->click();
    ASSERT_EQ(messages_.shown.size(), 1u);
    EXPECT_EQ(messages_.shown[0].text, "Der Tabelleninhalt wurde verändert. Speichern ?");
    EXPECT_EQ(messages_.shown[0].title, "Meldung:");
    EXPECT_FALSE(forms_->isOpen<Munitionstabelle2>());
    EXPECT_EQ(log(), old);
    EXPECT_FALSE(fs::exists(path("muni2.bak").toStdString()));
}

TEST_F(ReloadLog, SavingKeepsUneditedLinesByteForByteAndTheBackup)
{
    const std::string old = kHeader + "\r\n" + kDialogEntry + "\r\n" + kEntry + "\r\n";
    writeLog(old);
    Munitionstabelle2& w = openLog();
    // Row 2 is kEntry. The dialog's entry above it is not touched and must come back without a TAB
    // at its end, while the edited row is written in the window's form.
    w.Grid1->setCurrent(2, 1);
    type(w, "!");
    w.Leerzurueck->trigger();  // OK
    EXPECT_EQ(backup(), old);
    const std::string edited = WindowLine({"12,03", ".308 Match!", "50", "Lapua", "HPBT", "71,10", "10,89",
                                           "168,00", "7,82", "0,308", "800", "3482,00", "N140", "42,50",
                                           "CCI", "Taper mittel", "0.462", "1344,00", "680,16", "gut"});
    EXPECT_EQ(log(), kHeader + "\r\n" + kDialogEntry + "\r\n" + edited + "\r\n");
}

TEST_F(ReloadLog, RepeatedSavesDoNotGrowTheFileButEmptyRowsBetweenEntriesStay)
{
    // One empty line between two entries and two at the end: the save keeps the first and drops
    // the others.
    const std::string old = kHeader + "\r\n" + kEntry + "\r\n" + Tabs(20) + "\r\n" + kEntry + "\r\n" +
                            Tabs(20) + "\r\n" + Tabs(20) + "\r\n";
    writeLog(old);
    const std::string expected = kHeader + "\r\n" + kEntry + "\r\n" + Tabs(20) + "\r\n" + kEntry + "\r\n";
    // Three rounds, because the empty row the window adds at the end would make the file a line
    // longer with each save if it were written.
    for (int i = 0; i < 3; ++i) {
        Munitionstabelle2& w = openLog();
        key(w, Qt::Key_Tab);  // marks the log as changed
        w.Command1->click();
        EXPECT_EQ(log(), expected) << "save " << i;
    }
}

TEST_F(ReloadLog, AnEntryAppendedWhileTheLogIsOpenSurvivesItsSave)
{
    writeLog(kHeader + "\r\n" + kEntry + "\r\n");
    Munitionstabelle2& w = openLog();
    Ladedaten& d = openDialog();
    // The dialog appends to the file behind the open log window, which has read just one entry.
    // The window's save has to bring together the edit in its grid and a line it never loaded.
    d.Text1->setText("neu");
    d.Command1->click();
    ASSERT_FALSE(forms_->isOpen<Ladedaten>());
    w.activateWindow();
    w.Grid1->setCurrent(1, 19);
    type(w, "+");
    w.Command1->click();
    const std::string saved = log();
    EXPECT_NE(saved.find("\tgut+\t"), std::string::npos);
    // The right side is the place rfind() gives, reckoned from the end, so both sides agree when
    // the entry occurs once. With the headings and the edited entry that makes three lines.
    EXPECT_EQ(saved.find("\r\nneu\t"), saved.size() - saved.substr(saved.rfind("\r\nneu\t")).size());
    EXPECT_EQ(std::count(saved.begin(), saved.end(), '\n'), 3);
}

TEST_F(ReloadLog, AnEntryAppendedToAMissingLogWhileTheWindowIsOpenIsKeptOnce)
{
    // No file exists, so the window shows its built-in headings and the dialog creates the log.
    // The window's save must then not add a second heading line.
    Munitionstabelle2& w = openLog();
    Ladedaten& d = openDialog();
    d.Text8->setText("erste");
    d.Command1->click();
    w.activateWindow();
    type(w, "1");
    w.Command1->click();
    const std::string saved = log();
    EXPECT_EQ(saved.find("Datum\tBezeichnung"), 0u);
    EXPECT_EQ(saved.find("Datum\tBezeichnung", 1), std::string::npos) << "one header line";
    EXPECT_NE(saved.find("\terste\r\n"), std::string::npos);
}

TEST_F(ReloadLog, AFailedSaveIsReportedAndKeepsWindowLogAndBackup)
{
    const std::string old = kHeader + "\r\n" + kEntry + "\r\n";
    writeLog(old);
    WriteBytes(path("muni2.bak").toStdString(), "older\r\n");
    Munitionstabelle2& w = openLog();
    type(w, "9");
    // Makes the save fail at its rename step as if the disk were full. The fault is cleared right
    // after the click so that the second try can succeed.
    engine::InjectSaveFault(engine::SaveStep::Rename, ENOSPC);
    w.Command2->click();  // OK: save, which fails
    engine::ClearSaveFault();
    ASSERT_EQ(messages_.shown.size(), 2u);
    EXPECT_TRUE(messages_.shown[1].text.startsWith("muni2 konnte nicht geschrieben werden: "));
    EXPECT_EQ(messages_.shown[1].title, "Mecker !");
    EXPECT_EQ(messages_.shown[1].icon, ui::Icon::Stop);
    EXPECT_EQ(log(), old);
    EXPECT_EQ(backup(), "older\r\n");
    ASSERT_TRUE(forms_->isOpen<Munitionstabelle2>()) << "the edit is still there to be saved";
    // The cell held "12,03", so the 9 typed behind it gives "12,039".
    EXPECT_EQ(w.Grid1->text(1, 0), "12,039");
    EXPECT_EQ(main_->Text1->text(), "") << "no take-over";
    w.Command2->click();
    EXPECT_FALSE(forms_->isOpen<Munitionstabelle2>());
    EXPECT_NE(log().find("12,039\t"), std::string::npos);
}

TEST_F(ReloadLog, ALogThatCannotBeReadIsNeverSavedOver)
{
    // A folder in the file's place can be neither read as a log nor written over, whatever rights
    // the test runs with.
    fs::create_directory(path("muni2").toStdString());
    Munitionstabelle2& w = openLog();
    ASSERT_EQ(messages_.shown.size(), 1u);
    EXPECT_TRUE(messages_.shown[0].text.startsWith("muni2 konnte nicht gelesen werden: "));
    EXPECT_EQ(w.Grid1->rows(), 2);
    type(w, "1");
    w.Command1->click();  // OK: the save is refused
    // The failed read at the opening, the question, and the refused save.
    ASSERT_EQ(messages_.shown.size(), 3u);
    EXPECT_EQ(messages_.shown[2].icon, ui::Icon::Stop);
    ASSERT_TRUE(forms_->isOpen<Munitionstabelle2>());
    EXPECT_TRUE(fs::is_directory(path("muni2").toStdString()));
    // Cancel gives up the edit, which lets the window close although it cannot save.
    messages_.answers.push_back(ui::Answer::Cancel);
    w.Command1->click();
    EXPECT_FALSE(forms_->isOpen<Munitionstabelle2>());
}

TEST_F(ReloadLog, ALongLogLosesNoLine)
{
    std::string text = kHeader + "\r\n";
    for (int i = 0; i < 5000; ++i)
        text += std::to_string(i) + "\tZeile\r\n";
    writeLog(text);
    Munitionstabelle2& w = openLog();
    // 5000 entries, the heading row and the empty row. Entry i is in row i + 1, so row 5000 shows
    // 4999.
    ASSERT_EQ(w.Grid1->rows(), 5002);
    EXPECT_EQ(w.Grid1->text(5000, 0), "4999");
    w.Tabel_kop->trigger();
    EXPECT_TRUE(ui::Clipboard::text().endsWith("\r4999\tZeile"));
    w.Grid1->setCurrent(5000, 1);
    type(w, "X");
    w.Command1->click();
    const std::string saved = log();
    EXPECT_EQ(std::count(saved.begin(), saved.end(), '\n'), 5001);
    EXPECT_NE(saved.find("\r\n4998\tZeile\r\n4999\tZeileX\t"), std::string::npos);
}

// One input for the byte-for-byte test. The bytes are a std::string because one case holds NULs,
// and the name becomes part of the test's name.
struct BadLog {
    const char* name;
    std::string bytes;
};

// gtest prints the parameter through this, so that a report shows the case's name and not a dump
// of the struct.
void PrintTo(const BadLog& c, std::ostream* os) { *os << c.name; }

class ReloadLogBadInput : public ReloadLog, public ::testing::WithParamInterface<BadLog> {};

// Opening and saving without an edit gives back the very same bytes.
TEST_P(ReloadLogBadInput, OpensAndSavesWithoutLosingAByte)
{
    const std::string bytes = GetParam().bytes;
    writeLog(bytes);
    Munitionstabelle2& w = openLog();
    EXPECT_GE(w.Grid1->rows(), 2);
    // SaveLog() is called directly, since closing an unedited window writes nothing.
    ASSERT_TRUE(w.SaveLog());
    EXPECT_EQ(log(), bytes);
    EXPECT_EQ(backup(), bytes);
}

// Builds 4096 bytes in which each value occurs sixteen times: 37 is odd, so the sequence runs
// through all 256 values before it repeats. CR and LF are therefore among them, and the second
// half brings them to the form the save writes.
std::string Binary()
{
    std::string b;
    for (int i = 0; i < 4096; ++i)
        b += static_cast<char>((i * 37 + 11) % 256);
    b += "\r\n";
    // A binary file read as text: every CR, LF or CR LF ends a line; the
    // save writes each as CR LF, so the comparison needs only CR LF ends.
    std::string out;
    for (std::size_t i = 0; i < b.size(); ++i) {
        if (b[i] == '\r' || b[i] == '\n') {
            // A CR LF pair is one line end, so its LF is skipped; a CR or an LF on its own becomes
            // a full pair.
            if (b[i] == '\r' && i + 1 < b.size() && b[i + 1] == '\n')
                ++i;
            out += "\r\n";
        } else {
            out += b[i];
        }
    }
    return out;
}

// The NulBytes text is given its length, 7, since a plain literal would end at the first NUL.
INSTANTIATE_TEST_SUITE_P(
    Files, ReloadLogBadInput,
    ::testing::Values(BadLog{"OldProgramLog", kHeader + "\r\n" + kEntry + "\r\n" + kDialogEntry + "\r\n"},
                      BadLog{"TenThousandTabs", kHeader + "\r\n" + Tabs(10000) + "x\r\n" + kEntry + "\r\n"},
                      BadLog{"TenMegabyteLine", kHeader + "\r\n" + std::string(10 << 20, 'M') + "\r\n"},
                      BadLog{"NulBytes", kHeader + "\r\n" + std::string("a\0b\t\0\0c", 7) + "\r\n"},
                      BadLog{"InvalidBytes", "\x81\x8d\x8f\x90\x9d\xff\xfe\tend\r\n\x80\xc3\r\n"},
                      BadLog{"Binary", Binary()}),
    [](const ::testing::TestParamInfo<BadLog>& i) { return std::string(i.param.name); });

// --- take-over -----------------------------------------------------------------------------------------

TEST_F(ReloadLog, TakeOverOfTheFirstRowInFeetPerSecondMode)
{
    writeLog(kHeader + "\r\n" + kEntry + "\r\n");
    // The state asks for grams, feet per second and inches, so the take-over has to use these
    // units. The log's 800 m/s become 800 * 3.2808 = 2624.64, and the comma of the log becomes a
    // point.
    state_.MassUnit = "gramm";
    state_.VelocityUnit = "fps";
    state_.DiameterUnit = "zoll";
    Munitionstabelle2& w = openLog();
    w.Command2->click();
    EXPECT_TRUE(messages_.shown.empty());
    EXPECT_EQ(main_->Text1->text(), " 10.89");
    EXPECT_EQ(main_->Text2->text(), " 2624.64");
    EXPECT_EQ(main_->Text5->text(), "0.308");
    EXPECT_DOUBLE_EQ(state_.BallisticCoefficient, 0.462);
    EXPECT_EQ(state_.BulletDescription, " .308 Match");
    // The main window's change handling ran.
    EXPECT_NEAR(state_.MainWeightGrams, 10.89, 1e-9);
    EXPECT_GT(state_.MuzzleEnergyJ, 0);
}

TEST_F(ReloadLog, TakeOverOfAnEmptyRowByDoubleClickGivesZeros)
{
    writeLog(kHeader + "\r\n" + kEntry + "\r\n");
    state_.MassUnit = "grains";
    Munitionstabelle2& w = openLog();
    // Model row 1 is grid row 2, the empty row behind the one entry.
    const QRect cell = w.Grid1->visualRect(w.Grid1->model()->index(1, 3));
    ASSERT_TRUE(cell.isValid());
    QTest::mouseClick(w.Grid1->viewport(), Qt::LeftButton, {}, cell.center());
    QTest::mouseDClick(w.Grid1->viewport(), Qt::LeftButton, {}, cell.center());
    EXPECT_FALSE(forms_->isOpen<Munitionstabelle2>());
    EXPECT_EQ(state_.BallisticCoefficient, 0);
    EXPECT_EQ(state_.BulletDescription, " ");
    EXPECT_EQ(state_.MassInUnit, 0);
}

// --- opening from the main window ------------------------------------------------------------------

TEST_F(ReloadLog, MenuOpensModelessPictureModalAnOpenLogComesToTheFront)
{
    ShowActive(*main_);
    main_->Tabelle2->trigger();
    Munitionstabelle2* w = forms_->find<Munitionstabelle2>();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->isVisible());
    EXPECT_FALSE(w->isModal());
    // The picture finds the log open and brings up the same window rather than a second one.
    QTest::mouseClick(main_->Image2, Qt::LeftButton);  // open already: to the front
    EXPECT_EQ(forms_->find<Munitionstabelle2>(), w);
    w->Command1->click();

    bool modal = false;
    // Set up before the click, since a modal window keeps the click from returning until it has
    // closed. The handler has to close it, or the test would hang.
    whenShown<Munitionstabelle2>([&modal](Munitionstabelle2& l) {
        modal = l.isModal();
        l.Command1->click();
    });
    QTest::mouseClick(main_->Image2, Qt::LeftButton);
    EXPECT_TRUE(modal);
    EXPECT_FALSE(forms_->isOpen<Munitionstabelle2>());
}

// --- the load-data dialog ----------------------------------------------------------------------------

TEST_F(ReloadLog, TheDialogOpensEmptyButForNameAndCoefficient)
{
    // These two fields are filled from the state. The coefficient appears as " .35", with a
    // leading space and no zero.
    state_.BulletDescription = " .308 Match";
    state_.BallisticCoefficient = 0.35;
    Ladedaten& d = openDialog();
    EXPECT_EQ(d.Text7->text(), " .308 Match");
    EXPECT_EQ(d.Text11->text(), " .35");
    for (QLineEdit* f : std::initializer_list<QLineEdit*>{d.Text1, d.Text9, d.Text10, d.Text2, d.Text3, d.Text5, d.Text4, d.Text6, d.Text8})
        EXPECT_EQ(f->text(), "");
    for (QRadioButton* o : {d.Option1, d.Option2, d.Option3, d.Option4, d.Option5, d.Option6, d.Option7})
        EXPECT_FALSE(o->isChecked());
    // Text left behind with Command2 is neither written to the log nor carried over into the next
    // dialog.
    Type(d.Text1, "1.1.24");
    d.Command2->click();
    EXPECT_FALSE(fs::exists(path("muni2").toStdString()));
    Ladedaten& again = openDialog();
    EXPECT_EQ(again.Text1->text(), "") << "a fresh dialog each time";
}

TEST_F(ReloadLog, TheDialogsFieldsWriteNameAndCoefficient)
{
    Ladedaten& d = openDialog();
    Type(d.Text7, "Match");
    EXPECT_EQ(state_.BulletDescription, "Match");
    // Just the ".4" counts, and the state follows the field while the dialog is still open.
    Type(d.Text11, ".4x");
    EXPECT_DOUBLE_EQ(state_.BallisticCoefficient, 0.4);
}

TEST_F(ReloadLog, TheDialogsKeyFilters)
{
    Ladedaten& d = openDialog();
    Type(d.Text3, "7,1a");
    EXPECT_EQ(d.Text3->text(), "7.1");
    Type(d.Text4, "4,2");
    EXPECT_EQ(d.Text4->text(), "4.2");
    EXPECT_EQ(messages_.beeps, 1);
    // This field takes whole numbers: the comma is refused with a beep rather than turned into a
    // point, which leaves "50".
    Type(d.Text9, "5,0");
    EXPECT_EQ(d.Text9->text(), "50");
    Type(d.Text11, "0,3");  // the German decimal mark, as in the depth and charge fields
    EXPECT_EQ(d.Text11->text(), "0.3");
    EXPECT_EQ(messages_.beeps, 2);
    Type(d.Text2, "a,b.c");  // a text field takes anything
    EXPECT_EQ(d.Text2->text(), "a,b.c");
}

TEST_F(ReloadLog, NoCrimpDisablesTheAmounts)
{
    Ladedaten& d = openDialog();
    for (QRadioButton* o : {d.Option5, d.Option6, d.Option7})
        EXPECT_TRUE(o->isEnabled());
    // Option4 switches the three amounts off, and choosing another kind, Option2, switches them on
    // again.
    d.Option4->click();
    for (QRadioButton* o : {d.Option5, d.Option6, d.Option7})
        EXPECT_FALSE(o->isEnabled());
    d.Option2->click();
    for (QRadioButton* o : {d.Option5, d.Option6, d.Option7})
        EXPECT_TRUE(o->isEnabled());
}

// Splits at each TAB, so n TABs give n + 1 cells, empty ones included. A dialog entry gives 20; a
// line in the window's form would give 21.
std::vector<std::string> Fields(const std::string& line)
{
    std::vector<std::string> out(1);
    for (char c : line) {
        if (c == '\t')
            out.emplace_back();
        else
            out.back() += c;
    }
    return out;
}

TEST_F(ReloadLog, ContinueAppendsTheEntryAndCloses)
{
    writeLog(kHeader + "\r\n" + kEntry + "\r\n");
    state_.DecimalSeparator = ',';
    state_.MipValue = 2880;
    state_.BallisticCoefficient = 0;
    Ladedaten& d = openDialog();
    Type(d.Text1, "01.01");
    d.Text7->setText("9mm\tPara\r\n");  // pasted: a TAB or line break is no separator here
    Type(d.Text9, "100");
    Type(d.Text3, "29.7");
    Type(d.Text11, ".35");
    // Just the amount is chosen and no kind of crimp, which is why the column reads " mittel" with
    // a space in front.
    d.Option6->click();
    d.Command1->click();
    EXPECT_FALSE(forms_->isOpen<Ladedaten>());
    EXPECT_TRUE(messages_.shown.empty());
    const std::string text = log();
    ASSERT_EQ(text.find(kHeader + "\r\n" + kEntry + "\r\n"), 0u);
    // The two earlier lines and their two CR LF, 4 bytes, come off; what is left is the entry
    // appended.
    const std::string line = text.substr(kHeader.size() + kEntry.size() + 4);
    ASSERT_EQ(line.substr(line.size() - 2), "\r\n");
    const std::vector<std::string> f = Fields(line.substr(0, line.size() - 2));
    ASSERT_EQ(f.size(), 20u) << line;
    EXPECT_EQ(f[0], "01.01");
    // The TAB, the CR and the LF each became a space, which leaves two at the end.
    EXPECT_EQ(f[1], "9mm Para  ");
    EXPECT_EQ(f[2], "100");
    EXPECT_EQ(f[5], "29,70");
    EXPECT_EQ(f[7], "150,00");
    EXPECT_EQ(f[8], "7,82");
    EXPECT_EQ(f[9], "0,308");
    EXPECT_EQ(f[10], "800");
    EXPECT_EQ(f[15], " mittel");
    // The coefficient keeps its point while the other decimals follow the comma of the state.
    EXPECT_EQ(f[16], "0.350");
    EXPECT_EQ(f[17], "2880,00");
    EXPECT_EQ(f[18], "1457,49");
    EXPECT_EQ(f[19], "");
}

// A coefficient typed the German way reaches the log as the log writes a
// coefficient (always "0." and three digits), and comes back from it.
struct GermanEntry {
    const char* name;
    bool paste;             // pasted as a whole instead of typed key by key
    // Given as a user would enter them, with a comma or a point; all the cases have to end in the
    // same written values.
    const char* coefficient, *depth, *charge;
};

void PrintTo(const GermanEntry& c, std::ostream* os) { *os << c.name; }

class ReloadLogGerman : public ReloadLog, public ::testing::WithParamInterface<GermanEntry> {};

TEST_P(ReloadLogGerman, TheDecimalCommaArrivesInTheLogAndBack)
{
    const GermanEntry& c = GetParam();
    writeLog(kHeader + "\r\n");
    state_.DecimalSeparator = ',';
    state_.BallisticCoefficient = 0;
    state_.MassUnit = "grains";
    Ladedaten& d = openDialog();
    Type(d.Text1, "03.04.26");
    for (const auto& [field, text] : {std::pair{d.Text11, c.coefficient}, std::pair{d.Text3, c.depth},
                                      std::pair{d.Text4, c.charge}}) {
        // setText() brings the text in one piece and sends no keys, so no key filter sees it; the
        // comma has to be understood there as well.
        if (c.paste)
            field->setText(QString::fromUtf8(text));
        else
            Type(field, QString::fromUtf8(text));
    }
    EXPECT_DOUBLE_EQ(state_.BallisticCoefficient, 0.505);
    EXPECT_EQ(messages_.beeps, 0);
    d.Command1->click();
    ASSERT_FALSE(forms_->isOpen<Ladedaten>());
    const std::string text = log();
    // The entry starts behind the heading line and its CR LF; the 2 taken off at the end are the
    // entry's own CR LF.
    const std::size_t start = kHeader.size() + 2;
    const std::vector<std::string> f = Fields(text.substr(start, text.size() - start - 2));
    ASSERT_EQ(f.size(), 20u) << text;
    EXPECT_EQ(f[16], "0.505");
    EXPECT_EQ(f[5], "71,10");
    EXPECT_EQ(f[13], "42,50");

    // Set back to 0, so that the 0.505 checked at the end has to come from the log.
    state_.BallisticCoefficient = 0;
    Munitionstabelle2& w = openLog();
    EXPECT_EQ(w.Grid1->text(1, 16), "0.505");
    w.Grid1->setCurrent(1, 16);
    w.Command2->click();
    EXPECT_FALSE(forms_->isOpen<Munitionstabelle2>());
    EXPECT_DOUBLE_EQ(state_.BallisticCoefficient, 0.505);
}

INSTANTIATE_TEST_SUITE_P(
    Entries, ReloadLogGerman,
    ::testing::Values(GermanEntry{"Typed", false, "0,505", "71,1", "42,5"},
                      GermanEntry{"Pasted", true, "0,505", "71,1", "42,5"},
                      GermanEntry{"TypedWithPoints", false, ".505", "71.1", "42.5"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ReloadLog, AnEntryThatCannotBeWrittenKeepsTheDialogOpen)
{
    fs::create_directory(path("muni2").toStdString());
    Ladedaten& d = openDialog();
    Type(d.Text8, "wichtig");
    d.Command1->click();
    ASSERT_EQ(messages_.shown.size(), 1u);
    EXPECT_TRUE(messages_.shown[0].text.startsWith("muni2 konnte nicht geschrieben werden: "));
    EXPECT_EQ(messages_.shown[0].icon, ui::Icon::Stop);
    ASSERT_TRUE(forms_->isOpen<Ladedaten>());
    EXPECT_EQ(d.Text8->text(), "wichtig");

    // With the folder gone the same dialog, its text kept, writes the entry at the second try.
    fs::remove(path("muni2").toStdString());
    d.Command1->click();
    EXPECT_FALSE(forms_->isOpen<Ladedaten>());
    EXPECT_NE(log().find("\twichtig\r\n"), std::string::npos);
}

// Every one of the 20 columns of a written entry from its own field (or main
// window value): each field holds a value no other column has.
TEST_F(ReloadLog, EveryColumnOfAnEntryComesFromItsOwnField)
{
    state_.DecimalSeparator = '.';
    Ladedaten& d = openDialog();
    Type(d.Text1, "02.03");
    ClearByKeys(d.Text7);
    Type(d.Text7, "Match");
    Type(d.Text9, "25");
    Type(d.Text10, "RWS");
    Type(d.Text2, "Sierra");
    Type(d.Text3, "30.5");
    Type(d.Text5, "R907");
    Type(d.Text4, "2.75");
    Type(d.Text6, "Fed");
    Type(d.Text8, "notiz");
    ClearByKeys(d.Text11);
    Type(d.Text11, ".41");
    d.Option2->click();
    d.Option7->click();
    // These columns have no field in the dialog. Their values go straight into the state after the
    // typing and before the click that writes the entry.
    state_.MainWeightGrams = 10.5;
    state_.MainWeightGrains = 162.04;
    state_.DiameterMm = 7.62;
    state_.MuzzleVelocityMs = 812;
    state_.MuzzleEnergyJ = 3461.5;
    state_.MipValue = 8526;
    d.Command1->click();
    ASSERT_FALSE(forms_->isOpen<Ladedaten>());
    const std::string text = log();
    // The log did not exist, so its first line is the heading line and the entry starts behind it.
    const std::size_t start = text.find("\r\n") + 2;
    const std::vector<std::string> f = Fields(text.substr(start, text.size() - start - 2));
    // The inches come from the millimetres: 7.62 / 25.4 = 0.300. The figures 8526 and 4314.78
    // stand in the ratio 1.976, as 2880 and 1457.49 do in the entry tested earlier.
    const char* const expected[20] = {
        "02.03",   "Match",   "25",      "RWS",     "Sierra",      "30.50",   "10.50",
        "162.04",  "7.62",    "0.300",   "812",     "3461.50",     "R907",    "2.75",
        "Fed",     "Taper stark", "0.410", "8526.00", "4314.78",   "notiz",
    };
    ASSERT_EQ(f.size(), 20u) << text;
    for (std::size_t i = 0; i < 20; ++i)
        EXPECT_EQ(f[i], expected[i]) << "column " << i << " (" << engine::LogColumns()[i].header << ")";
}

// The backup is only a backup: when "muni2.bak" cannot be written the entry
// is saved all the same, and the note names the backup, not the log.
TEST_F(ReloadLog, AnEntryIsSavedWhenTheBackupCannotBeMadeAndTheNoteNamesTheBackup)
{
    writeLog(kHeader + "\r\n");
    fs::create_directory(path("muni2.bak").toStdString());
    // A file inside keeps the folder from being removed or replaced, as an empty one could be.
    WriteBytes(path("muni2.bak/inside").toStdString(), "x");
    Ladedaten& d = openDialog();
    Type(d.Text8, "wichtig");
    d.Command1->click();
    EXPECT_FALSE(forms_->isOpen<Ladedaten>());
    EXPECT_NE(log().find("\twichtig\r\n"), std::string::npos);
    ASSERT_EQ(messages_.shown.size(), 1u);
    EXPECT_TRUE(messages_.shown[0].text.startsWith(
        "muni2 wurde gespeichert, aber keine Sicherungskopie behalten.\n\n"
        "muni2.bak konnte nicht geschrieben werden: ein Ordner tr\u00e4gt diesen Namen"))
        << messages_.shown[0].text.toStdString();
    // No stop sign here: the entry is in the log and the dialog has closed.
    EXPECT_EQ(messages_.shown[0].icon, ui::Icon::None);
}

TEST_F(ReloadLog, TheLogWindowSavesWhenTheBackupCannotBeMade)
{
    SetLanguage(state_, true);
    const std::string old = kHeader + "\r\n" + kEntry + "\r\n";
    writeLog(old);
    fs::create_directory(path("muni2.bak").toStdString());
    WriteBytes(path("muni2.bak/inside").toStdString(), "x");
    Munitionstabelle2& w = openLog();
    type(w, "9");
    w.Command2->click();  // asked whether to save: OK
    // The question first, then the note. A backup that cannot be made does not hold the window
    // open, unlike a failed save.
    ASSERT_EQ(messages_.shown.size(), 2u);
    EXPECT_TRUE(messages_.shown[1].text.startsWith("muni2 was saved, but no backup could be kept.\n\nmuni2.bak could not be written: "))
        << messages_.shown[1].text.toStdString();
    EXPECT_FALSE(forms_->isOpen<Munitionstabelle2>());
    EXPECT_NE(log().find("12,039\t"), std::string::npos);
    EXPECT_TRUE(fs::is_directory(path("muni2.bak").toStdString()));
}

// A log that could not be read when the window opened is not saved over,
// even once it can be read: the window never showed what it holds.
TEST_F(ReloadLog, ALogUnreadableAtOpeningIsNotSavedOverLater)
{
    const std::string locked = path("muni2").toStdString();
    WriteBytes(locked, kHeader + "\r\n" + kEntry + "\r\n");
    // Write permission alone: the read at the opening fails, although the file is there with an
    // entry in it.
    fs::permissions(locked, fs::perms::owner_write, fs::perm_options::replace);
    // Root reads whatever the permissions say: then the window is opened on
    // a folder of that name, which is made a readable file afterwards.
    const bool root = ::geteuid() == 0;
    if (root) {
        fs::permissions(locked, fs::perms::owner_all, fs::perm_options::replace);
        // The log is set aside under another name rather than deleted, so that the same bytes can
        // come back below.
        fs::rename(locked, locked + ".aside");
        fs::create_directory(locked);
    }
    Munitionstabelle2& w = openLog();
    ASSERT_EQ(messages_.shown.size(), 1u);
    EXPECT_TRUE(messages_.shown[0].text.startsWith("muni2 konnte nicht gelesen werden: "));
    // From here on the log can be read, and just the failed read at the opening stands against the
    // save.
    if (root) {
        fs::remove(locked);
        fs::rename(locked + ".aside", locked);
    } else {
        fs::permissions(locked, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::replace);
    }
    type(w, "1");
    w.Command2->click();  // asked whether to save: OK, which is refused
    ASSERT_EQ(messages_.shown.size(), 3u);
    EXPECT_TRUE(messages_.shown[2].text.startsWith("muni2 konnte nicht gelesen werden: "));
    EXPECT_EQ(log(), kHeader + "\r\n" + kEntry + "\r\n");
    // The refusal comes before a backup is made.
    EXPECT_FALSE(fs::exists(path("muni2.bak").toStdString()));
    messages_.answers.push_back(ui::Answer::Cancel);
    w.Command1->click();
}

TEST_F(ReloadLog, EnglishDialogCaptions)
{
    SetLanguage(state_, true);
    Ladedaten& d = openDialog();
    EXPECT_EQ(d.windowTitle(), "Edit Current Data");
    EXPECT_EQ(d.Label5->text(), "mfg and type of propellant");
    EXPECT_EQ(d.Frame2->title(), "amount of crimp");
    EXPECT_EQ(d.Option7->text(), "hea&vy");
    EXPECT_EQ(d.Option1->text(), "&Factory-Crimp");
    EXPECT_EQ(d.Command2->text(), "E&xit");
    EXPECT_EQ(d.Command4->text(), "&Estimate");
}

TEST_F(ReloadLog, TheEstimateHandsItsCoefficientIntoTheDialog)
{
    state_.MassUnit = "grains";
    state_.DiameterUnit = "zoll";
    state_.DiameterMm = 0.308 * 25.4;
    Ladedaten& d = openDialog();
    // The handler is set up before the click that brings up the estimate. It picks the first
    // choice and confirms, and the result has to reach both the field and the state.
    whenShown<BallKoeff>([](BallKoeff& b) {
        b.Option1->click();
        b.Command1->click();
    });
    d.Command4->click();
    EXPECT_EQ(d.Text11->text(), " .34");
    EXPECT_DOUBLE_EQ(state_.BallisticCoefficient, 0.34);
}

// --- one path by keyboard alone ---------------------------------------------------------------------------

using ReloadLogByKeyboard = MainWindowTest;

TEST_F(ReloadLogByKeyboard, MainWindowDialogLogAndBack)
{
    Hauptfenster& w = open();
    typeWorkedExample(w);  // 8 g, 360 m/s, 9 mm
    altKey(&w, Qt::Key_S);  // "&Speichern"
    Ladedaten* d = forms_->find<Ladedaten>();
    ASSERT_NE(d, nullptr);
    ASSERT_TRUE(WindowActive(d));
    // The focus is checked because keyClicks() reaches the widget it is given even without it,
    // while a user at the keyboard depends on it.
    ASSERT_EQ(QApplication::focusWidget(), d->Text1);
    QTest::keyClicks(d->Text1, "01.02.25");
    QTest::keyClick(d->Text1, Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), d->Text7);
    QTest::keyClicks(d->Text7, "Probe");
    altKey(d, Qt::Key_W);  // "&Weiter"
    ASSERT_FALSE(forms_->isOpen<Ladedaten>());
    w.activateWindow();  // as the window manager does
    ASSERT_TRUE(WindowActive(&w));

    altKey(&w, Qt::Key_L);  // "&Löschen": the take-over must bring the values back
    ASSERT_EQ(w.Text1->text(), "");
    altKey(&w, Qt::Key_D);
    ASSERT_EQ(QApplication::activePopupWidget(), w.muni1);
    // "&Lade-Daten ansehen" shares its letter with "Anzeige &leeren": the
    // letter moves between the two (the first may be highlighted already).
    for (int i = 0; i < 3 && w.muni1->activeAction() != w.Tabelle2; ++i)
        QTest::keyClick(w.muni1, Qt::Key_L);
    ASSERT_EQ(w.muni1->activeAction(), w.Tabelle2);
    QTest::keyClick(w.muni1, Qt::Key_Return);
    QApplication::processEvents();
    Munitionstabelle2* log = forms_->find<Munitionstabelle2>();
    ASSERT_NE(log, nullptr);
    ASSERT_TRUE(WindowActive(log));
    ASSERT_EQ(QApplication::focusWidget(), log->Grid1);
    EXPECT_EQ(log->Grid1->text(1, 0), "01.02.25");
    // Tab moves to the description, where the X turns "Probe" into "ProbeX". The edit is what
    // makes the window ask before the take-over.
    QTest::keyClick(log->Grid1, Qt::Key_Tab);
    QTest::keyClicks(log->Grid1, "X");
    altKey(log, Qt::Key_D);  // "Zurück/&Datenübernahme", the question answered OK
    EXPECT_FALSE(forms_->isOpen<Munitionstabelle2>());
    ASSERT_EQ(messages_.shown.size(), 1u);
    EXPECT_EQ(messages_.shown[0].title, "Meldung:");

    EXPECT_DOUBLE_EQ(engine::ParseNumber(w.Text1->text().toStdString()), 8);
    EXPECT_DOUBLE_EQ(engine::ParseNumber(w.Text2->text().toStdString()), 360);
    EXPECT_DOUBLE_EQ(engine::ParseNumber(w.Text5->text().toStdString()), 9);
    EXPECT_FALSE(w.Text3->text().isEmpty()) << "the energy was recomputed";
    // The take-over puts a space in front of the description; in the file it stands without one.
    EXPECT_EQ(state_.BulletDescription, " ProbeX");
    std::string bytes;
    ASSERT_TRUE(engine::ReadFileBytes(path("muni2").toStdString(), bytes));
    EXPECT_NE(bytes.find("\r\n01.02.25\tProbeX\t"), std::string::npos);
}

} // namespace
