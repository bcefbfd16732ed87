// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/clipboard.h"

#include <QClipboard>
#include <QCursor>
#include <QGuiApplication>

namespace ui {

// Wraps the application's Qt clipboard in static calls and ties the wait cursor to the lifetime of
// an object.
void Clipboard::setText(const QString& text)
{
    QClipboard* c = QGuiApplication::clipboard();
    c->clear();
    c->setText(text);
}

QString Clipboard::text() { return QGuiApplication::clipboard()->text(); }

void Clipboard::setImage(const QImage& image)
{
    QClipboard* c = QGuiApplication::clipboard();
    c->clear();
    c->setImage(image);
}

void Clipboard::clear() { QGuiApplication::clipboard()->clear(); }

// Qt keeps override cursors on a stack, so WaitCursor objects may nest; the destructor takes off
// one entry.
WaitCursor::WaitCursor() { QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor)); }
WaitCursor::~WaitCursor() { QGuiApplication::restoreOverrideCursor(); }

} // namespace ui
