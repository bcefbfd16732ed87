// SPDX-License-Identifier: GPL-3.0-or-later
// Window geometry is given in twips; the screen works in logical pixels.
#pragma once

#include <QRect>
#include <cmath>

class QWidget;

namespace ui {

constexpr int kTwipsPerPixel = 15;

inline int px(double twips) { return static_cast<int>(std::lround(twips / kTwipsPerPixel)); }
inline int twips(int pixels) { return pixels * kTwipsPerPixel; }
inline QRect twipRect(double left, double top, double width, double height)
{
    return QRect(px(left), px(top), px(width), px(height));
}

// Places a child at a twip rectangle of its parent's client area.
void placeTwips(QWidget* w, double left, double top, double width, double height);

// left = (screen width - window width) / 2, top likewise, on the window's screen.
void centreOnScreen(QWidget* w);

} // namespace ui
