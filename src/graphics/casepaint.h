// SPDX-License-Identifier: GPL-3.0-or-later
// Paints a case drawing of the engine onto a drawing surface: lines and
// pixels first, then the texts on top of them.
#pragma once

#include <QColor>
#include <QFont>

class QWidget;

#include "engine/casegeometry.h"

namespace ui {
class Surface;
}

namespace graphics {

QColor InkColour(engine::Ink ink, const QColor& text);

void PaintCaseDrawing(ui::Surface& surface, const engine::CaseDrawing& drawing, const QColor& text);

// The face the case drawings write in: Arial 8.25 pt or a face of its
// measures, else the program's sans face at that size.
QFont CaseDrawingFont();

// The drawing surface of a case window: the whole client area, in the
// window's background colour and the case drawing's face.
ui::Surface* NewCaseSurface(QWidget* client);

} // namespace graphics
