// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/settings.h"

#include <QDir>

#include "app/language.h"
#include "engine/fieldrules.h"
#include "ui/messages.h"
#include "ui/qtext.h"

namespace app {

void ReadSettings(engine::State& s)
{
    engine::LoadSetup(s, engine::kSetupFileName);
}

engine::FileStatus SaveSettings(const engine::State& s)
{
    return engine::SaveSetup(s, engine::kSetupFileName);
}

QString SaveFailureText(const engine::FileStatus& status, bool english)
{
    const char* own = FileErrorText(status.error, english);
    const QString reason = own ? QString::fromUtf8(own) : ui::q(status.reason);
    const QString folder = QDir::toNativeSeparators(QDir::currentPath());
    return QString::fromUtf8(SaveFailedPrefix(english)) + reason + "\n\n" +
           (english ? QStringLiteral("Folder: ") : QStringLiteral("Ordner: ")) + folder;
}

void ReportSaveFailure(ui::Messages& messages, const engine::FileStatus& status, bool english,
                       QWidget* parent)
{
    if (status.ok)
        return;
    messages.show(SaveFailureText(status, english), QString::fromUtf8(engine::NagTitle(english)),
                  ui::Buttons::Ok, ui::Icon::Stop, parent);
}

QString FileFailureText(const QString& fileName, const engine::FileStatus& status, bool english,
                        bool reading)
{
    const char* own = FileErrorText(status.error, english);
    const QString reason = own ? QString::fromUtf8(own) : ui::q(status.reason);
    const QString folder = QDir::toNativeSeparators(QDir::currentPath());
    return fileName + QString::fromUtf8(reading ? CouldNotBeRead(english) : CouldNotBeWritten(english)) +
           reason + "\n\n" + (english ? QStringLiteral("Folder: ") : QStringLiteral("Ordner: ")) + folder;
}

void ReportFileFailure(ui::Messages& messages, const QString& fileName,
                       const engine::FileStatus& status, bool english, QWidget* parent, bool reading)
{
    if (status.ok)
        return;
    messages.show(FileFailureText(fileName, status, english, reading),
                  QString::fromUtf8(engine::NagTitle(english)), ui::Buttons::Ok, ui::Icon::Stop, parent);
}

} // namespace app
