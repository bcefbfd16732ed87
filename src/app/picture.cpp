// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/picture.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

namespace app {

namespace {

// Shaded like a cylinder lit from above.
QLinearGradient Cylinder(double top, double bottom, QColor dark, QColor light, QColor mid)
{
    // The gradient runs vertically from top to bottom, in the painter's current coordinates; x
    // plays no part.
    QLinearGradient g(0, top, 0, bottom);
    g.setColorAt(0.0, mid);
    g.setColorAt(0.3, light);
    g.setColorAt(0.65, mid);
    g.setColorAt(1.0, dark);
    return g;
}

} // namespace

void PaintCartridge(QPainter& p, const QRectF& r)
{
    // Drawn on a 100 x 24 grid: rim, extractor groove, body, shoulder, neck,
    // and the bullet seated in the neck.
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.translate(r.topLeft());
    // The two axes scale separately, so a rectangle that is not 100:24 stretches the picture. Pen
    // widths below are in grid units and scale with it.
    p.scale(r.width() / 100.0, r.height() / 24.0);

    const QColor brassDark(0x6b, 0x4f, 0x12), brassMid(0xbf, 0x96, 0x32), brassLight(0xf6, 0xdf, 0x8e);
    const QColor copperDark(0x5c, 0x28, 0x0c), copperMid(0xb3, 0x5f, 0x2c), copperLight(0xf0, 0xb0, 0x7c);

    // Painted before the brass and begun at x = 70, while the neck ends at 74: the case covers the
    // overlap, so no gap shows at the mouth.
    QPainterPath bullet;
    bullet.moveTo(70, 7.4);
    bullet.lineTo(78, 7.4);
    // The two curves meet at the tip on the axis, y = 12, and mirror each other: 10.2 and 13.8
    // both lie 1.8 from it.
    bullet.cubicTo(88, 7.6, 95, 10.2, 99.5, 12);
    bullet.cubicTo(95, 13.8, 88, 16.4, 78, 16.6);
    bullet.lineTo(70, 16.6);
    bullet.closeSubpath();
    p.setPen(QPen(copperDark, 0.5));
    p.setBrush(Cylinder(7.4, 16.6, copperDark, copperLight, copperMid));
    p.drawPath(bullet);

    QPainterPath brass;
    brass.moveTo(0.5, 1.5);                 // rim
    brass.lineTo(3.5, 1.5);
    brass.lineTo(4.5, 3.2);                 // extractor groove
    brass.lineTo(6.5, 3.2);
    brass.lineTo(7.5, 2.2);                 // body, tapering slightly
    brass.lineTo(57, 2.9);
    brass.lineTo(64, 7.0);                  // shoulder
    brass.lineTo(74, 7.0);                  // neck
    brass.lineTo(74, 17.0);
    // From here the outline runs back along the underside, mirrored about y = 12: a point at y
    // becomes 24 - y, such as 2.9 and 21.1. A change to the upper edge needs its counterpart here.
    brass.lineTo(64, 17.0);
    brass.lineTo(57, 21.1);
    brass.lineTo(7.5, 21.8);
    brass.lineTo(6.5, 20.8);
    brass.lineTo(4.5, 20.8);
    brass.lineTo(3.5, 22.5);
    brass.lineTo(0.5, 22.5);
    brass.closeSubpath();
    p.setPen(QPen(brassDark, 0.5));
    p.setBrush(Cylinder(1.5, 22.5, brassDark, brassLight, brassMid));
    p.drawPath(brass);

    // The edge of the shoulder and of the mouth catch the light.
    p.setPen(QPen(QColor(0x8a, 0x68, 0x1c), 0.4));
    p.drawLine(QPointF(57, 3.0), QPointF(57, 21.0));
    p.drawLine(QPointF(64, 7.1), QPointF(64, 16.9));
    p.restore();
}

void PaintProgramIcon(QPainter& p, const QRectF& r)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    // The shorter side sets the size, so the disc stays round in a rectangle that is not square.
    const double s = std::min(r.width(), r.height());
    const QPointF c = r.center();

    // A target disc with its rings.
    QRadialGradient disc(c, s / 2);
    disc.setColorAt(0, QColor(0x2f, 0x5d, 0x86));
    disc.setColorAt(1, QColor(0x17, 0x33, 0x4f));
    p.setPen(Qt::NoPen);
    p.setBrush(disc);
    p.drawEllipse(c, s * 0.48, s * 0.48);
    // Without this the rings would be filled with the disc's gradient as well.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(255, 255, 255, 170), s * 0.025));
    for (double k : {0.38, 0.27, 0.16})
        p.drawEllipse(c, s * k, s * k);

    // The cartridge across it, point up and to the right.
    p.translate(c);
    // Rotates about the centre, because the origin was moved there first. With y pointing down, a
    // negative angle turns the point upwards.
    p.rotate(-45);
    const double len = s * 0.9;
    // Centred on the origin; a height of 0.24 of the length keeps the 100:24 grid undistorted.
    PaintCartridge(p, QRectF(-len / 2, -len * 0.12, len, len * 0.24));
    p.restore();
}

QPixmap CartridgePixmap(const QSize& size, qreal devicePixelRatio)
{
    // The pixmap is sized in device pixels, but painting uses logical ones: 200 x 48 at ratio 2
    // gives 400 x 96 pixels, still painted as 200 x 48. The ratio must therefore be set before the
    // painter is opened.
    QPixmap pm(size * devicePixelRatio);
    pm.setDevicePixelRatio(devicePixelRatio);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    PaintCartridge(p, QRectF(0, 0, size.width(), size.height()));
    return pm;
}

QIcon ProgramIcon()
{
    QIcon icon;
    for (int side : {16, 24, 32, 48, 64, 128, 256}) {
        QPixmap pm(side, side);
        pm.fill(Qt::transparent);
        QPainter p(&pm);
        PaintProgramIcon(p, QRectF(0, 0, side, side));
        // Painting has to be finished before the icon takes the pixmap.
        p.end();
        icon.addPixmap(pm);
    }
    return icon;
}

} // namespace app
