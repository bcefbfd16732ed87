// SPDX-License-Identifier: GPL-3.0-or-later
// The program's pictures, painted rather than loaded so that they stay sharp
// at any screen scale: a rifle cartridge lying on its side (the main window's
// picture) and the program icon (the cartridge standing on a target disc).
#pragma once

#include <QIcon>
#include <QPixmap>

class QPainter;
class QRectF;

namespace app {

// The cartridge, point to the right, filling `r` (about 4:1).
void PaintCartridge(QPainter& p, const QRectF& r);
void PaintProgramIcon(QPainter& p, const QRectF& r);

QPixmap CartridgePixmap(const QSize& size, qreal devicePixelRatio);
QIcon ProgramIcon();

} // namespace app
