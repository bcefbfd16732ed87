// SPDX-License-Identifier: GPL-3.0-or-later
// Print and PDF of the trajectory with wind, driven through the window's
// buttons: the written pages read back with pdftotext hold every row of the
// grid and the dope card, in both languages; the save dialog proposes a
// name, adds ".pdf" and asks before replacing; a failed write is said and
// leaves nothing behind; printing gives the same pages.
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrinter>
#include <QPushButton>
#include <set>

#include "../support/pdftext.h"
#include "dialogs/WIND.h"
#include "dialogs/windfields.h"
#include "dialogs/windprofiles.h"
#include "dialogs/windresults.h"
#include "dialogs_support.h"
#include "wind_support.h"
#include "engine/dopecard.h"
#include "engine/savefile.h"
#include "engine/windtable.h"
#include "ui/grid.h"
#include "ui/numericfield.h"
#include "ui/widgets.h"

using namespace dialogs_test;

namespace {

// The window's controls these tests use, in one place.
QPushButton* PrintButton(Flugbahn_Wind& w) { return w.printButton; }
QPushButton* PdfButton(Flugbahn_Wind& w) { return w.pdfButton; }
ui::Grid* TheGrid(Flugbahn_Wind& w) { return w.results->grid; }

// Turns pages into a set of lines in the form WordLines gives. Order and repeats are lost, so a
// hit shows that a line is there but not where; tests that care about the page pass only that
// page.
std::set<std::string> LinesOf(const std::vector<std::string>& pages)
{
    // The line break after each page keeps its last line from running into the first of the next.
    std::string all;
    for (const std::string& p : pages)
        all += p + "\n";
    const std::vector<std::string> lines = pdfsupport::WordLines(all);
    return {lines.begin(), lines.end()};
}

class WindPrint : public wind_test::WindWindowTest {
protected:
    void SetUp() override
    {
        WindWindowTest::SetUp();
        // Set before a test opens its window. Steps of 10 m from 0 to 300 m give 300 / 10 + 1 = 31
        // rows, enough to push the dope card onto a second page.
        state_.RangeStepM = 10;
        // Names the printout and the proposed file as long as no saved profile is chosen.
        state_.BulletDescription = "308 Match 150";
    }

    // Every grid row, as the PDF's text must hold it.
    static std::vector<std::string> GridRows(Flugbahn_Wind& w)
    {
        std::vector<std::string> rows;
        // Row 0 holds the headings and is left out.
        for (int r = 1; r < TheGrid(w)->rows(); ++r) {
            std::vector<std::string> cells;
            for (const QString& c : TheGrid(w)->rowTexts(r))
                cells.push_back(c.toStdString());
            // Brings the cells into the same form as the lines read back, so that spacing in the
            // PDF does not count.
            rows.push_back(pdfsupport::RowWords(cells));
        }
        return rows;
    }
};

class WindPrintLanguage : public WindPrint, public ::testing::WithParamInterface<bool> {};

TEST_P(WindPrintLanguage, PdfHoldsEveryRowOfTheGridAndTheDopeCardInTheLanguage)
{
    const bool en = GetParam();
    SetLanguage(state_, en);
    // The separator is set along with the language: the German pages must print "0,23" where the
    // English ones have "0.23".
    state_.DecimalSeparator = en ? '.' : ',';
    Flugbahn_Wind& w = open();
    w.fields->model->setCurrentIndex(2);  // point mass G7
    // Typed as ".23" and expected on the page with a zero before the point.
    Type(w.field(engine::WindField::CoefficientG7), ".23");
    Type(w.field(engine::WindField::WindSpeed), en ? "10" : "4");
    Type(w.field(engine::WindField::Click), "0.1");
    int asked = 0;
    // Stands in for the save dialog. The path has no suffix on purpose, and the count shows that
    // the window asks just once.
    w.askPdfPath = [&] { ++asked; return path("card"); };
    QTest::mouseClick(PdfButton(w), Qt::LeftButton);
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(messages_.shown.empty()) << messages_.lastText().toStdString();
    const QString file = path("card.pdf");  // the suffix is added
    ASSERT_TRUE(ReadFile(file).startsWith("%PDF-"));
    // Hidden files are listed too, so a temporary file left over from saving would show up here.
    EXPECT_EQ(QDir(path(".")).entryList(QDir::Files | QDir::Hidden), QStringList{"card.pdf"});

    const std::vector<std::string> pages = pdfsupport::Pages(file.toStdString());
    ASSERT_EQ(pages.size(), 2u);  // 31 rows and the picture, then the card
    const std::set<std::string> lines = LinesOf(pages);
    const std::vector<std::string> rows = GridRows(w);
    ASSERT_EQ(rows.size(), 31u);
    for (const std::string& r : rows)
        EXPECT_TRUE(lines.count(r)) << "grid row not in the PDF: " << r;
    EXPECT_NE(pages[0].find("308 Match 150"), std::string::npos);
    EXPECT_NE(pages[0].find(en ? "point mass G7" : "Punktmasse G7"), std::string::npos);
    EXPECT_NE(pages[0].find(en ? "0.23 (G7)" : "0,23 (G7)"), std::string::npos);
    if (!en) {
        EXPECT_NE(pages[0].find("100,00"), std::string::npos);
    }

    // Made from the window's own inputs with the same name, so it has to match the printed card
    // row for row.
    const engine::DopeCard card = engine::WindDopeCard(w.inputs(), "308 Match 150");
    // From 100 to 300 in steps of 25: 200 / 25 + 1 = 9 rows.
    ASSERT_EQ(card.rows.size(), 9u);  // 100 .. 300 m in 25 m
    // Only the last page is searched; a like row among the trajectory's rows must not count as the
    // card's.
    const std::set<std::string> last = LinesOf({pages.back()});
    EXPECT_TRUE(last.count(pdfsupport::RowWords(card.headings))) << pdfsupport::RowWords(card.headings) << "\n" << pages.back();
    for (const auto& r : card.rows)
        EXPECT_TRUE(last.count(pdfsupport::RowWords(r))) << "card row not in the PDF: " << pdfsupport::RowWords(r);
    EXPECT_NE(pages.back().find(en ? "Dope card" : "Dope-Karte"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Languages, WindPrintLanguage, ::testing::Values(false, true),
                         [](const auto& info) { return std::string(info.param ? "English" : "German"); });

TEST_F(WindPrint, ButtonsInBothLanguagesAndTheGermanAccessKeysSaveThePdf)
{
    {
        // Closed at the end of this block, before the language changes and the next window is
        // opened.
        Flugbahn_Wind& w = open();
        EXPECT_EQ(PrintButton(w)->text(), "&Drucken...");
        EXPECT_EQ(PdfButton(w)->text(), "&PDF...");
        int asked = 0;
        // An empty path is what a cancelled dialog gives.
        w.askPdfPath = [&] { ++asked; return QString(); };
        QTest::keyClick(&w, Qt::Key_P, Qt::AltModifier);
        // An access key presses a Qt button with a short animation and the click follows about 100
        // ms later, so the count is read only after 150 ms.
        QTest::qWait(150);
        EXPECT_EQ(asked, 1);
        bool printed = false;
        // False means the print dialog was cancelled; nothing may be painted then.
        w.askPrinter = [&](QPrinter&) { printed = true; return false; };
        QTest::keyClick(&w, Qt::Key_D, Qt::AltModifier);
        QTest::qWait(150);
        EXPECT_TRUE(printed);
        // Cancelled: nothing written, nothing said.
        EXPECT_TRUE(QDir(path(".")).entryList(QDir::Files).isEmpty());
        EXPECT_TRUE(messages_.shown.empty());
        w.close();
    }
    SetLanguage(state_, true);
    Flugbahn_Wind& e = open();
    EXPECT_EQ(PrintButton(e)->text(), "&Print...");
    EXPECT_EQ(PdfButton(e)->text(), "PDF&...");
    bool printed = false;
    e.askPrinter = [&](QPrinter&) { printed = true; return false; };
    // The same Alt+P that saves the PDF in German prints in English.
    QTest::keyClick(&e, Qt::Key_P, Qt::AltModifier);
    QTest::qWait(150);
    EXPECT_TRUE(printed);
    // Every letter of "PDF" serves another control in English: the
    // ellipsis is its key.
    int asked = 0;
    e.askPdfPath = [&] { ++asked; return QString(); };
    QTest::keyClick(&e, Qt::Key_Period, Qt::AltModifier);
    QTest::qWait(150);
    EXPECT_EQ(asked, 1);
}

TEST_F(WindPrint, TheSaveDialogProposesTheNameAddsTheSuffixAndAsksBeforeReplacing)
{
    Flugbahn_Wind& w = open();
    bool seen = false;
    QString suffix, proposed, folder;
    bool confirms = false;
    // Armed before the click, because the modal dialog holds up click() until it closes. What the
    // checks need is copied out, as the dialog may be gone by then.
    WhenModal<QFileDialog>(*waits_, [&](QFileDialog& d) {
        suffix = d.defaultSuffix();
        // Qt's dialog asks before replacing a file unless DontConfirmOverwrite is set, so the
        // option must be off.
        confirms = d.acceptMode() == QFileDialog::AcceptSave && !d.testOption(QFileDialog::DontConfirmOverwrite);
        const QStringList files = d.selectedFiles();
        proposed = files.isEmpty() ? QString() : QFileInfo(files.first()).fileName();
        folder = d.directory().absolutePath();
    }, &seen, "the save dialog for the PDF");
    PdfButton(w)->click();
    ASSERT_TRUE(seen);
    EXPECT_EQ(suffix, "pdf");
    EXPECT_TRUE(confirms);
    EXPECT_EQ(proposed, "308 Match 150.pdf");
    // Both paths are resolved first: a temporary folder reached through a symbolic link would
    // otherwise differ in text but not in place.
    EXPECT_EQ(QDir(folder).canonicalPath(), QDir::current().canonicalPath());
    EXPECT_TRUE(messages_.shown.empty());
}

TEST_F(WindPrint, ReturnInTheSaveDialogSavesAndReplacingAFileIsAskedFirst)
{
    Flugbahn_Wind& w = open();
    {
        // The block closes the file, so "old" is on the disk before the dialog looks for it.
        QFile old(path("mine.pdf"));
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old");
    }
    bool dialog = false, question = false;
    QString asked;
    WhenModal<QFileDialog>(*waits_, [&](QFileDialog& d) {
        // The name Qt gives the input line in its own file dialog; the system's native dialog has
        // no such child.
        auto* name = d.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        ASSERT_NE(name, nullptr);
        // Armed inside the first callback and before Return: the question comes up while that key
        // is still being handled.
        WhenModal<QMessageBox>(*waits_, [&](QMessageBox& m) {
            asked = m.text();
            m.button(QMessageBox::Yes)->click();
        }, &question, "the question before replacing mine.pdf");
        name->setText(QStringLiteral("mine"));  // ".pdf" is added
        QTest::keyClick(name, Qt::Key_Return);
    }, &dialog, "the save dialog for the PDF");
    PdfButton(w)->click();
    ASSERT_TRUE(dialog);
    EXPECT_TRUE(question);
    EXPECT_TRUE(asked.contains("mine.pdf")) << asked.toStdString();
    // The old content was "old", so this start shows that the file was really replaced.
    EXPECT_TRUE(ReadFile(path("mine.pdf")).startsWith("%PDF-"));
    EXPECT_TRUE(messages_.shown.empty());
}

TEST_F(WindPrint, ASavedProfileNamesTheCardAndTheProposedFileInYardsTheCardCountsInYards)
{
    Flugbahn_Wind& w = open();
    QLineEdit* name = w.profiles->profileList->lineEdit();
    name->setFocus();
    // Selected first, so the typing replaces the text in the box.
    name->selectAll();
    QTest::keyClicks(name, "Tikka 308");
    w.profiles->profileSave->click();
    // From here on the profile's name must win over "308 Match 150", which SetUp put into the
    // state.
    ASSERT_EQ(w.profiles->current(), "Tikka 308");
    w.fields->rangeUnit->setCurrentIndex(1);  // yd
    ASSERT_TRUE(w.inputs().yards);
    QString proposed;
    bool seen = false;
    // The first click goes through the real dialog to read the proposal; the second, with
    // askPdfPath set, writes the pages.
    WhenModal<QFileDialog>(*waits_, [&](QFileDialog& d) {
        const QStringList files = d.selectedFiles();
        proposed = files.isEmpty() ? QString() : QFileInfo(files.first()).fileName();
    }, &seen, "the save dialog for the PDF");
    PdfButton(w)->click();
    ASSERT_TRUE(seen);
    EXPECT_EQ(proposed, "Tikka 308.pdf");

    w.askPdfPath = [&] { return path("yd.pdf"); };
    PdfButton(w)->click();
    const std::vector<std::string> pages = pdfsupport::Pages(path("yd.pdf").toStdString());
    ASSERT_GE(pages.size(), 2u);
    EXPECT_NE(pages[0].find("Tikka 308"), std::string::npos);
    EXPECT_NE(pages[0].find("Entfernung (yd)"), std::string::npos);
    const std::set<std::string> last = LinesOf({pages.back()});
    // The name has to stand on a line of its own on the card's page.
    EXPECT_TRUE(last.count("Tikka 308"));
    const engine::DopeCard card = engine::WindDopeCard(w.inputs(), "Tikka 308");
    ASSERT_FALSE(card.rows.empty());
    // The card shortens the heading; the first page has "Entfernung (yd)" in full.
    EXPECT_EQ(card.headings.front(), "Entf. (yd)");
    for (const auto& r : card.rows)
        EXPECT_TRUE(last.count(pdfsupport::RowWords(r))) << pdfsupport::RowWords(r);
}

struct FailCase {
    const char* name;
    // The step of saving that fails first; the test makes the plain write fail as well.
    engine::SaveStep step;
    int error;
    const char* says;
};

void PrintTo(const FailCase& c, std::ostream* os) { *os << c.name; }

class WindPdfFails : public WindPrint, public ::testing::WithParamInterface<FailCase> {};

TEST_P(WindPdfFails, TheFailureIsSaidAndNothingIsLeftBehind)
{
    const FailCase& c = GetParam();
    Flugbahn_Wind& w = open();
    w.askPdfPath = [&] { return path("card.pdf"); };
    // The faults live in the engine, outside this test. The destructor clears them even when an
    // ASSERT leaves early, so later tests can save again.
    struct Clear {
        ~Clear() { engine::ClearSaveFault(); }
    } clear;
    // No temporary file beside it (a read-only folder) and the file itself
    // not writable either, or the disk full at each write.
    engine::InjectSaveFault(c.step, c.error);
    engine::InjectSaveFault(engine::SaveStep::PlainWrite, c.error);
    PdfButton(w)->click();
    ASSERT_EQ(messages_.shown.size(), 1u);
    EXPECT_EQ(messages_.lastText(), QDir::toNativeSeparators(path("card.pdf")) +
                                        QString::fromUtf8(" konnte nicht geschrieben werden: ") +
                                        QString::fromUtf8(c.says));
    // Searches by part of the name and among hidden files, so a temporary file named after
    // "card.pdf" would be found as well.
    EXPECT_TRUE(QDir(path(".")).entryList(QDir::Files | QDir::Hidden).filter("card").isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Faults, WindPdfFails, ::testing::Values(
    FailCase{"ReadOnlyFolder", engine::SaveStep::CreateTemp, EACCES, "keine Berechtigung"},
    FailCase{"FullDisk", engine::SaveStep::WriteTemp, ENOSPC, "kein Platz mehr auf dem Datenträger"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(WindPrint, PrintingPaintsTheSamePagesOnThePrinterOnTheLocalesPaper)
{
    Flugbahn_Wind& w = open();
    w.askPdfPath = [&] { return path("saved.pdf"); };
    PdfButton(w)->click();
    QPageSize paper;
    w.askPrinter = [&](QPrinter& p) {
        // Read before the printer is turned to PDF output, so it is the paper the window chose
        // itself.
        paper = p.pageLayout().pageSize();
        // Sends the print job to a file, which can then be read back like the saved one.
        p.setOutputFormat(QPrinter::PdfFormat);
        p.setOutputFileName(path("printed.pdf"));
        return true;
    };
    PrintButton(w)->click();
    EXPECT_TRUE(messages_.shown.empty());
    EXPECT_EQ(paper.id(), QLocale::system().measurementSystem() == QLocale::ImperialUSSystem ? QPageSize::Letter
                                                                                           : QPageSize::A4);
    const std::vector<std::string> saved = pdfsupport::Pages(path("saved.pdf").toStdString());
    const std::vector<std::string> printed = pdfsupport::Pages(path("printed.pdf").toStdString());
    // Must hold before the loop, which uses one index for both lists.
    ASSERT_EQ(printed.size(), saved.size());
    // Whole pages are compared here, with the order of lines and repeats, unlike the sets used
    // above.
    for (std::size_t i = 0; i < saved.size(); ++i)
        EXPECT_EQ(pdfsupport::WordLines(printed[i]), pdfsupport::WordLines(saved[i])) << "page " << i + 1;
}

TEST_F(WindPrint, APrinterThatCannotBePaintedOnIsSaid)
{
    Flugbahn_Wind& w = open();
    w.askPrinter = [&](QPrinter& p) {
        p.setOutputFormat(QPrinter::PdfFormat);
        // The folder does not exist, so the file cannot be created and painting cannot begin.
        p.setOutputFileName(path("no such folder/printed.pdf"));
        return true;
    };
    PrintButton(w)->click();
    ASSERT_EQ(messages_.shown.size(), 1u);
    EXPECT_EQ(messages_.lastText(), "Die Seiten konnten nicht gedruckt werden.");
}

TEST_F(WindPrint, WithoutATableTheReasonIsSaidAndNoDialogOpens)
{
    Flugbahn_Wind& w = open();
    Type(w.field(engine::WindField::CoefficientG1), "0");  // no coefficient: no rows
    ASSERT_FALSE(w.table().ok);
    // Counts both ways out together; the reason must come before either dialog is asked for.
    int asked = 0;
    w.askPdfPath = [&] { ++asked; return path("card.pdf"); };
    w.askPrinter = [&](QPrinter&) { ++asked; return true; };
    PdfButton(w)->click();
    PrintButton(w)->click();
    EXPECT_EQ(asked, 0);
    // One message for each button.
    ASSERT_EQ(messages_.shown.size(), 2u);
    EXPECT_EQ(messages_.lastText(), "Der ball. Koeffizient fehlt.");
    EXPECT_FALSE(QFile::exists(path("card.pdf")));
}

} // namespace
