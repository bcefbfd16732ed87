// SPDX-License-Identifier: GPL-3.0-or-later
// The pages of a range card, laid out with QPainter on any paged device (the
// PDF writer or a printer): the title, the inputs, the table split over as
// many pages as it needs with its headings repeated, the picture of height
// and drift under it, and on the last page the dope card with cut marks.
// Every text comes ready-made from the engine; this module only places it.
#pragma once

#include <QByteArray>
#include <QFont>
#include <QPageSize>
#include <functional>
#include <string>

#include "engine/rangecard.h"

class QPagedPaintDevice;

namespace print {

enum class Paper { A4, Letter };

// Letter where the locale measures in US units, A4 everywhere else.
Paper LocalePaper();
QPageSize PageSize(Paper paper);

// The face every printed page is set in, at `points`.
QFont PageFont(double points, bool bold);

// What `paint` lays out (it returns its pages, 0 on failure) as a PDF of
// `title` on the paper with 15 mm margins; empty on failure.
QByteArray PagesPdf(const std::string& title, Paper paper, const std::function<int(QPagedPaintDevice&)>& paint);

// Paints every page on the device, with its page size and margins as they
// are set; returns the number of pages, 0 if the device cannot be painted.
int PaintRangeCard(QPagedPaintDevice& device, const engine::RangeCard& card);

// The pages as a PDF on the paper with 15 mm margins; empty on failure.
QByteArray RangeCardPdf(const engine::RangeCard& card, Paper paper);

} // namespace print
