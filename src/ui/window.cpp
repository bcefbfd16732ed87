// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/window.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QMenuBar>
#include <QTimer>

#include "ui/twips.h"

namespace ui {

Window::Window(Forms& forms) : QDialog(nullptr), forms_(forms), client_(new QWidget(this))
{
    setSizeGripEnabled(false);
    setFont(ProgramFont());
}

QFont ProgramFont()
{
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPointSizeF(8);
    return f;
}

QMenuBar* Window::menuBar()
{
    if (!menuBar_) {
        menuBar_ = new QMenuBar(this);
        menuBar_->setNativeMenuBar(false);
        layoutClient();
    }
    return menuBar_;
}

void Window::setOuterSizeTwips(int width, int height)
{
    outerW_ = width;
    outerH_ = height;
    layoutClient();
}

void Window::layoutClient()
{
    if (outerW_ <= 0 || outerH_ <= 0)
        return;
    const int w = px(outerW_) - kFrameWidthPx;
    int h = px(outerH_) - kFrameHeightPx;
    int top = 0;
    if (menuBar_) {
        const int mh = menuBar_->sizeHint().height();
        menuBar_->setGeometry(0, 0, w, mh);
        top = mh;
    }
    client_->setGeometry(0, top, w, h - top);
    setFixedSize(w, h);
}

void Window::setFrame(Frame frame)
{
    frame_ = frame;
    // CustomizeWindowHint with the title hint alone is the frame with a title
    // and no buttons at all (on X11 the window manager is told that the window
    // can be moved but not closed, minimised or maximised).
    Qt::WindowFlags f = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    switch (frame) {
    case Frame::Sizable:
        f = Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
            Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint;
        break;
    case Frame::Fixed:
        f |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
        break;
    case Frame::FixedNoSystem:
        break;
    case Frame::Resizable:
        f = Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
            Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint;
        break;
    }
    setWindowFlags(f);
}

void Window::closeEvent(QCloseEvent* e)
{
    // A window without a system menu is left through its own buttons only, so
    // that its closing steps always run. Where a window manager or compositor
    // still offers a close button or key, its request is refused here.
    if (frame_ == Frame::FixedNoSystem && e->spontaneous() && !forms_.ending()) {
        e->ignore();
        return;
    }
    if (!forms_.ending())
        unloading();
    forms_.forget(this);
    QDialog::closeEvent(e);  // ends a modal run
}

void Window::changeEvent(QEvent* e)
{
    QDialog::changeEvent(e);
    // A window manager may offer a minimise button where the program asks
    // for none. A minimised modal window would leave the windows behind it
    // blocked with nothing to bring it back: it shows itself again. After
    // the change, as the window manager has finished it by then.
    if (e->type() == QEvent::WindowStateChange && isModal() && (windowState() & Qt::WindowMinimized)) {
        QTimer::singleShot(0, this, [this] {
            if (!(windowState() & Qt::WindowMinimized))
                return;
            setWindowState((windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
            show();
            raise();
            activateWindow();
        });
    }
}

void Window::openFromHere(QDialog& w)
{
    if (isModal() && !w.isVisible()) {
        w.exec();
        return;
    }
    w.show();
    w.raise();
    w.activateWindow();
}

void Window::keyPressEvent(QKeyEvent* e)
{
    // A dialog would close on Escape and press its default button on Enter;
    // these windows close only through their own buttons and menus.
    switch (e->key()) {
    case Qt::Key_Escape:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        e->accept();
        return;
    default:
        QDialog::keyPressEvent(e);
    }
}

} // namespace ui
