// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/pdf.h"

#include <QDate>
#include <QGuiApplication>
#include <cstdio>
#include <cstdlib>

#include "cli/card.h"
#include "engine/savefile.h"
#include "print/rangecardpages.h"

namespace cli {

namespace {

// Qt's notes (no runtime folder on a server, and the like) are not the
// table's business; its errors still reach stderr.
void QuietNotes(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type == QtCriticalMsg || type == QtFatalMsg)
        std::fprintf(stderr, "ballisto-table: %s\n", message.toLocal8Bit().constData());
}

} // namespace

int WritePdf(const Options& parsed, Options& o, const Computed& c, int argc, char** argv) {
    // Fonts and the PDF writer need a QGuiApplication; offscreen needs no
    // display.
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    qInstallMessageHandler(QuietNotes);
    QGuiApplication app(argc, argv);
    const QDate today = QDate::currentDate();
    const engine::RangeCard card =
        TableRangeCard(parsed, o.state, o, c, engine::DateText(today.year(), today.month(), today.day(), o.state.IsEnglish));
    const QByteArray pdf = print::RangeCardPdf(card, print::LocalePaper());
    if (pdf.isEmpty()) {
        std::fprintf(stderr, "ballisto-table: %s: the pages could not be laid out\n", o.outputPath.c_str());
        return 1;
    }
    const engine::FileStatus st = engine::SaveFile(o.outputPath, std::string_view(pdf.constData(), static_cast<std::size_t>(pdf.size())));
    if (!st.ok) {
        std::fprintf(stderr, "ballisto-table: %s could not be written: %s\n", o.outputPath.c_str(), st.reason.c_str());
        return 1;
    }
    return 0;
}

} // namespace cli
