// Ballisto 2: starts the main window. The program's files ("setup.bal" and
// the reloading log) live in the current working directory.
#include <QApplication>
#include <QLocale>

#include "app/HAUPT.h"
#include "app/picture.h"
#include "engine/state.h"
#include "ui/forms.h"
#include "ui/messages.h"

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("ballisto"));
    QApplication::setApplicationVersion(QStringLiteral("2.16"));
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
