// SPDX-License-Identifier: GPL-3.0-or-later
#include "graphics/casepaint.h"

#include <QPalette>

#include "ui/twips.h"

#include <QFontDatabase>

#include "ui/qtext.h"
#include "ui/surface.h"

namespace graphics {

// Prepares a surface for case drawings and puts the engine's drawing on it. NewCaseSurface() sets
// the size, background and font; PaintCaseDrawing() then walks the drawing's lists and turns their
// inks into colours through InkColour(), where the text ink becomes the colour the caller passes
// in. Painting does not clear the surface, so a caller that redraws clears it first.
QColor InkColour(engine::Ink ink, const QColor& text)
{
    switch (ink) {
    case engine::Ink::Grey:
        return QColor(100, 100, 100);
    case engine::Ink::Red:
        return QColor(255, 0, 0);
    case engine::Ink::White:
        return QColor(255, 255, 255);
    case engine::Ink::Text:
        break;
    }
    return text;
}

void PaintCaseDrawing(ui::Surface& surface, const engine::CaseDrawing& drawing, const QColor& text)
{
    for (const engine::CaseLine2D& l : drawing.lines)
        surface.line(l.x1, l.y1, l.x2, l.y2, InkColour(l.ink, text), l.widthPx);
    for (const engine::CasePixel& p : drawing.pixels)
        surface.pixel(p.x, p.y, InkColour(p.ink, text));
    for (const engine::CaseText& t : drawing.texts) {
        // print() takes no position, so the place has to be set before each text.
        surface.moveTo(t.x, t.y);
        surface.print(ui::q(t.text), text);
    }
}

QFont CaseDrawingFont()
{
    // Liberation Sans and Arimo have Arial's measures, so the texts keep the
    // places and lengths they were laid out for.
    QFont f(QStringLiteral("Arial"));
    f.setFamilies({QStringLiteral("Arial"), QStringLiteral("Liberation Sans"), QStringLiteral("Arimo"),
                   QStringLiteral("DejaVu Sans")});
    f.setPointSizeF(8.25);
    return f;
}

ui::Surface* NewCaseSurface(QWidget* client)
{
    auto* surface = new ui::Surface(client);
    surface->setBackground(client->palette().color(QPalette::Window));
    surface->setFont(CaseDrawingFont());
    // The client area's size is read once, here, so the client must have its final size before
    // this call.
    surface->setSizeTwips(ui::twips(client->width()), ui::twips(client->height()));
    surface->move(0, 0);
    return surface;
}

} // namespace graphics
