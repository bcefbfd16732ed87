// SPDX-License-Identifier: GPL-3.0-or-later
// Ballisto 2: starts the main window. The program's files ("setup.bal" and
// the reloading log) live in the current working directory.
#include <QApplication>
#include <QLocale>
#include <cstdio>
#include <cstring>

#include "app/HAUPT.h"
#include "app/picture.h"
#include "engine/state.h"
#include "program_version.h"
#include "ui/forms.h"
#include "ui/messages.h"

int main(int argc, char** argv)
{
    // Answered before Qt starts, so that it works without a display.
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--version") == 0) {
            const std::size_t n = std::strlen(program::kVersionText);
            return std::fwrite(program::kVersionText, 1, n, stdout) == n && std::fflush(stdout) == 0 ? 0 : 1;
        }
    }

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("ballisto"));
    QApplication::setApplicationVersion(QString::fromLatin1(program::kVersion));
    QGuiApplication::setDesktopFileName(QStringLiteral("ballisto"));
    QApplication::setWindowIcon(app::ProgramIcon());

    engine::State state;
    // Pattern texts use the decimal separator of the regional settings; it is
    // read once here and travels in the state.
    const QString point = QLocale::system().decimalPoint();
    if (!point.isEmpty() && point.at(0).unicode() < 0x80)
        state.DecimalSeparator = static_cast<char>(point.at(0).unicode());

    ui::Messages messages;
    ui::Forms forms(state, messages);
    forms.setEndHook([] { QApplication::quit(); });
    forms.showModeless<Hauptfenster>();
    return app.exec();
}
