// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs/windprint.h"

#include <QDate>
#include <QDir>
#include <QFileDialog>
#include <QPageLayout>
#include <QPrintDialog>
#include <QPrinter>
#include <cerrno>

#include "print/rangecardpages.h"

namespace windprint {

// Turns the wind inputs and their table into a range card and brings it to paper or into a PDF,
// with the dialogs that ask where it goes. Card() builds the card that both Print() and SavePdf()
// take. For paper, PreparePrinter() sets up the printer before AskPrinter() shows the dialog on
// that same object, and Print() paints on it. For a PDF, AskPdfPath() gives the path, through
// AskSavePath() and AskFile(), and SavePdf() writes there. The date is read once, so day, month
// and year agree even at midnight.
engine::RangeCard Card(const engine::WindInputs& in, const engine::WindTable& table, const std::string& title)
{
    const QDate d = QDate::currentDate();
    return engine::WindRangeCard(in, table, title, engine::DateText(d.year(), d.month(), d.day(), in.english));
}

void LabelFileDialog(QFileDialog& d, bool english)
{
    if (english)
        return;
    d.setLabelText(QFileDialog::LookIn, QStringLiteral("Suchen in:"));
    d.setLabelText(QFileDialog::FileName, QStringLiteral("Dateiname:"));
    d.setLabelText(QFileDialog::FileType, QStringLiteral("Dateityp:"));
    // The caption depends on the accept mode, so the caller has to set that mode before this runs.
    d.setLabelText(QFileDialog::Accept, d.acceptMode() == QFileDialog::AcceptSave ? QStringLiteral("&Speichern")
                                                                                  : QStringLiteral("Ö&ffnen"));
    d.setLabelText(QFileDialog::Reject, QStringLiteral("Abbrechen"));
}

QString AskFile(QFileDialog& d, bool english)
{
    LabelFileDialog(d, english);
    // A cancelled dialog and one without a file both come back as an empty string, the one sign of
    // "no file" the callers get.
    if (d.exec() != QDialog::Accepted || d.selectedFiles().isEmpty())
        return QString();
    return d.selectedFiles().constFirst();
}

QString AskSavePath(QWidget* parent, const QString& title, const QString& path, const QString& filter,
                    const QString& suffix, bool english)
{
    QFileDialog d(parent, title, path, filter);
    // This has to come before AskFile(), which captions the accept button by the mode.
    d.setAcceptMode(QFileDialog::AcceptSave);
    // The dialog adds the suffix itself, so that it asks before replacing
    // a file of that name too.
    d.setDefaultSuffix(suffix);
    return AskFile(d, english);
}

QString AskPdfPath(QWidget* parent, const QString& name, bool english)
{
    return AskSavePath(parent, english ? QStringLiteral("Save as PDF") : QStringLiteral("Als PDF speichern"),
                       QDir::current().filePath(name),
                       english ? QStringLiteral("PDF files (*.pdf)") : QStringLiteral("PDF-Dateien (*.pdf)"),
                       QStringLiteral("pdf"), english);
}

void PreparePrinter(QPrinter& printer)
{
    // On A4, 210 by 297 mm, the margins leave 180 by 267 mm for the card.
    printer.setPageLayout(QPageLayout(print::PageSize(print::LocalePaper()), QPageLayout::Portrait,
                                      QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter));
}

bool AskPrinter(QWidget* parent, QPrinter& printer, bool english)
{
    QPrintDialog d(&printer, parent);
    d.setWindowTitle(english ? QStringLiteral("Print") : QStringLiteral("Drucken"));
    return d.exec() == QDialog::Accepted;
}

bool Print(QPrinter& printer, const engine::RangeCard& card)
{
    return print::PaintRangeCard(printer, card) > 0;
}

engine::FileStatus SavePdf(const std::string& path, const engine::RangeCard& card)
{
    const QByteArray pdf = print::RangeCardPdf(card, print::LocalePaper());
    // No bytes means the layout failed. Returning here keeps an existing file at that path from
    // being replaced by an empty one.
    if (pdf.isEmpty()) {
        engine::FileStatus st;
        st.ok = false;
        st.error = EIO;
        st.reason = "the pages could not be laid out";
        return st;
    }
    // The length is passed along because a PDF may contain zero bytes, at which a plain C string
    // would end.
    return engine::SaveFile(path, std::string_view(pdf.constData(), static_cast<std::size_t>(pdf.size())));
}

} // namespace windprint
