// SPDX-License-Identifier: GPL-3.0-or-later
// The settings file "setup.bal" in the working directory, as the main window
// uses it: read at every load, written by the exit action and the language
// switch. The file format lives in engine/files.
#pragma once

#include <QString>

#include "engine/files.h"

class QWidget;
namespace ui { class Messages; }

namespace app {

// Defaults, then whatever the file holds; a missing or broken file is no error.
void ReadSettings(engine::State& s);

engine::FileStatus SaveSettings(const engine::State& s);

// "setup.bal could not be written: <reason>", and the folder it was meant for.
QString SaveFailureText(const engine::FileStatus& status, bool english);

// Tells the user, as a complaint with the stop icon; nothing when it was saved.
void ReportSaveFailure(ui::Messages& messages, const engine::FileStatus& status, bool english,
                       QWidget* parent);

// The file a status blames: the one that failed when it names one, else
// `fileName` (so "muni2.bak", not "muni2", when the backup was the problem).
QString FailedFileName(const engine::FileStatus& status, const QString& fileName);

// "<fileName> was saved, but no backup could be kept.", the backup's name and
// why it could not be written, and the folder.
QString BackupNotKeptText(const QString& fileName, const engine::FileStatus& status, bool english);

// The same for another of the program's files: "<file> could not be written:
// <reason>" (or "read" when `reading`), and the folder; the file is the one
// that failed. A save that kept no backup is told as a note.
QString FileFailureText(const QString& fileName, const engine::FileStatus& status, bool english,
                        bool reading = false);
void ReportFileFailure(ui::Messages& messages, const QString& fileName,
                       const engine::FileStatus& status, bool english, QWidget* parent,
                       bool reading = false);

} // namespace app
