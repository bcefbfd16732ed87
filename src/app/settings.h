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

// The same for another of the program's files: "<file> could not be written:
// <reason>" (or "read" when `reading`), and the folder.
QString FileFailureText(const QString& fileName, const engine::FileStatus& status, bool english,
                        bool reading = false);
void ReportFileFailure(ui::Messages& messages, const QString& fileName,
                       const engine::FileStatus& status, bool english, QWidget* parent,
                       bool reading = false);

} // namespace app
