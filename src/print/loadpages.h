// SPDX-License-Identifier: GPL-3.0-or-later
// The printed sheet of load development, with QPainter on any paged device:
// the title and date, the ladder's table, the node, the velocity and group
// size pictures, and on a page of its own the chosen row's group on its
// target with its figures. The texts come ready-made from the engine and
// the pictures' geometry from engine/loadplot; this module places them. The
// window paints its pictures with PaintLoadPicture too.
#pragma once

#include <QByteArray>
#include <QFont>
#include <QPointF>
#include <string>
#include <vector>

#include "engine/loadplot.h"
#include "print/rangecardpages.h"

class QPagedPaintDevice;
class QPainter;

namespace print {

struct LoadSheet {
    bool english = false;
    std::string title;
    std::string date;
    std::vector<std::string> headings;
    std::vector<std::vector<std::string>> cells;
    std::string nodeLine;
    engine::Ladder ladder;
    engine::LadderPlotUnits units;
    engine::LoadTextOptions text;
    // The chosen row's group: its title, figures and shots.
    std::string groupTitle;
    std::vector<std::string> groupLines;
    std::vector<engine::Impact> shots;
    engine::GroupStats group;
};

QColor LoadRoleColour(engine::LoadRole r);
// Paints a picture whose twips start at `origin`, `pxPerTwip` device pixels each.
void PaintLoadPicture(QPainter& painter, const engine::LoadPicture& picture, const QPointF& origin, double pxPerTwip,
                      const QFont& font);

int PaintLoadSheet(QPagedPaintDevice& device, const LoadSheet& sheet);
QByteArray LoadSheetPdf(const LoadSheet& sheet, Paper paper);

} // namespace print
