// SPDX-License-Identifier: GPL-3.0-or-later
// Print and PDF of the wind window: its range card (the inputs, the grid's
// texts, the picture and the dope card) laid out by the print module, the
// system's print and save dialogs, and the PDF written through the one save
// function.
#pragma once

#include <QString>
#include <string>

#include "engine/rangecard.h"
#include "engine/savefile.h"
#include "engine/windtable.h"

class QFileDialog;
class QPrinter;
class QWidget;

namespace windprint {

// The card of today for the window's inputs and table; title: the profile
// or the description, may be empty.
engine::RangeCard Card(const engine::WindInputs& in, const engine::WindTable& table, const std::string& title);

// The captions of Qt's own file dialog in the window's language (a
// system dialog has the system's).
void LabelFileDialog(QFileDialog& d, bool english);
// Runs `d` with those captions; the file chosen, empty: cancelled.
QString AskFile(QFileDialog& d, bool english);
// The save dialog at `path`, adding `suffix` to a bare name and asking
// before it replaces a file. Empty: cancelled.
QString AskSavePath(QWidget* parent, const QString& title, const QString& path, const QString& filter,
                    const QString& suffix, bool english);

// The system's save dialog in the working folder, proposing `name`, adding
// ".pdf" and asking before it replaces a file. Empty: cancelled.
QString AskPdfPath(QWidget* parent, const QString& name, bool english);
// The system's print dialog, on the locale's paper. False: cancelled.
bool AskPrinter(QWidget* parent, QPrinter& printer, bool english);

// The locale's paper and the card's margins, before the print dialog.
void PreparePrinter(QPrinter& printer);
// Paints the card on the printer; false when the printer cannot be painted on.
bool Print(QPrinter& printer, const engine::RangeCard& card);
engine::FileStatus SavePdf(const std::string& path, const engine::RangeCard& card);

} // namespace windprint
