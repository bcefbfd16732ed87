// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/twips.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace ui {

// The rectangle comes from twipRect(), which rounds each of the four values to pixels by itself:
// 100 twips become 7 pixels.
void placeTwips(QWidget* w, double left, double top, double width, double height)
{
    w->setGeometry(twipRect(left, top, width, height));
}

void centreOnScreen(QWidget* w)
{
    QScreen* screen = w->screen() ? w->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect avail = screen->availableGeometry();
    // Only a visible window's frame size is used. With 1920 pixels free and an 800-pixel window,
    // left is avail.left() + 560.
    const QSize frame = w->frameGeometry().size().isValid() && w->isVisible()
                            ? w->frameGeometry().size()
                            : w->size();
    w->move(avail.left() + (avail.width() - frame.width()) / 2,
            avail.top() + (avail.height() - frame.height()) / 2);
}

} // namespace ui
