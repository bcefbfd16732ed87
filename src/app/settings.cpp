// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/settings.h"

#include <QDir>

#include "app/language.h"
#include "engine/fieldrules.h"
#include "ui/messages.h"
#include "ui/qtext.h"

namespace app {

namespace {

// Connects the main window's settings to the engine's file functions and turns their FileStatus
// into messages for the user. The text functions build on each other: a file name, a phrase from
// app/language, the reason and the folder. The two report functions pass the finished text to
// ui::Messages and stay silent when there is nothing to tell. The folder is the working directory
// at the moment the text is built.
QString FolderLine(bool english)
{
    return (english ? QStringLiteral("Folder: ") : QStringLiteral("Ordner: ")) +
           QDir::toNativeSeparators(QDir::currentPath());
}

// Prefers the program's own wording for the error code; a code without one, or English, gives the
// reason text from the status.
QString ReasonText(int error, const std::string& reason, bool english)
{
    const char* own = FileErrorText(error, english);
    return own ? QString::fromUtf8(own) : ui::q(reason);
}

} // namespace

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
    return QString::fromUtf8(SaveFailedPrefix(english)) + ReasonText(status.error, status.reason, english) +
           "\n\n" + FolderLine(english);
}

void ReportSaveFailure(ui::Messages& messages, const engine::FileStatus& status, bool english,
                       QWidget* parent)
{
    if (status.ok)
        return;
    messages.show(SaveFailureText(status, english), QString::fromUtf8(engine::NagTitle(english)),
                  ui::Buttons::Ok, ui::Icon::Stop, parent);
}


QString FailedFileName(const engine::FileStatus& status, const QString& fileName)
{
    return status.path.empty() ? fileName : QDir::toNativeSeparators(ui::q(status.path));
}

QString FileFailureText(const QString& fileName, const engine::FileStatus& status, bool english,
                        bool reading)
{
    // With fileName "muni2", status.path "muni2.bak" and a failed write in English, this begins
    // "muni2.bak could not be written: ".
    return FailedFileName(status, fileName) +
           QString::fromUtf8(reading ? CouldNotBeRead(english) : CouldNotBeWritten(english)) +
           ReasonText(status.error, status.reason, english) + "\n\n" + FolderLine(english);
}

QString BackupNotKeptText(const QString& fileName, const engine::FileStatus& status, bool english)
{
    const QString backup = QDir::toNativeSeparators(ui::q(status.backupPath));
    const QString head = english ? QStringLiteral("%1 was saved, but no backup could be kept.")
                                 : QStringLiteral("%1 wurde gespeichert, aber keine Sicherungskopie behalten.");
    // The name is inserted into the head before the paths are appended, so a "%1" in a path stays
    // as it is. The reason comes from the backup's own error fields, since the save itself
    // succeeded.
    return head.arg(fileName) + "\n\n" + backup + QString::fromUtf8(CouldNotBeWritten(english)) +
           ReasonText(status.backupError, status.backupReason, english) + "\n\n" + FolderLine(english);
}

void ReportFileFailure(ui::Messages& messages, const QString& fileName,
                       const engine::FileStatus& status, bool english, QWidget* parent, bool reading)
{
    const QString title = QString::fromUtf8(engine::NagTitle(english));
    // A failed operation takes precedence: if the backup failed too, only the main failure is
    // shown.
    if (!status.ok)
        messages.show(FileFailureText(fileName, status, english, reading), title, ui::Buttons::Ok,
                      ui::Icon::Stop, parent);
    else if (status.backupFailed)
        messages.show(BackupNotKeptText(fileName, status, english), title, ui::Buttons::Ok,
                      ui::Icon::None, parent);
}

} // namespace app
