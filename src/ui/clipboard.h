// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QString>

namespace ui {

// The system clipboard: cleared and then filled, as the copy actions expect.
struct Clipboard {
    static void setText(const QString& text);
    static QString text();
    static void setImage(const QImage& image);
    static void clear();
};

// The hourglass for the duration of a long step.
class WaitCursor {
public:
    WaitCursor();
    ~WaitCursor();
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

} // namespace ui
