// SPDX-License-Identifier: GPL-3.0-or-later
// Base of every window: a top-level dialog placed in twips, with an optional
// menu bar, an opening sequence (load) and closing steps (unloading).
#pragma once

#include <QDialog>
#include <QFont>

#include "ui/forms.h"

class QMenuBar;

namespace ui {

enum class Frame {
    Sizable,        // normal frame with close, minimise and maximise buttons
    Fixed,          // fixed border, close button
    FixedNoSystem,  // fixed border, title only: no system menu, no close, minimise or
                    // maximise button; only the window's own buttons close it
    Resizable,      // a window the user sizes and maximises; its controls are laid
                    // out by Qt layouts, not at twip positions
};

class Window : public QDialog {
    Q_OBJECT
public:
    explicit Window(Forms& forms);

    // Opening sequence; called once by the registry right after construction.
    virtual void load() {}

    // The area in which controls are placed at twip positions (below the menu bar).
    QWidget* client() const { return client_; }
    QMenuBar* menuBar();

    // Outer window size in twips, frame and title included, as the window's
    // design gives it; the client area is what remains.
    void setOuterSizeTwips(int width, int height);
    void setFrame(Frame frame);
    Frame frame() const { return frame_; }

    // Opens `w` from this window: modal where this one is modal (a modeless
    // window beside a modal one would take no keys), else shown and brought
    // to the front.
    void openFromHere(QDialog& w);

    Forms& forms() const { return forms_; }
    engine::State& state() const { return forms_.state(); }
    Messages& messages() const { return forms_.messages(); }

protected:
    // Closing steps; skipped when the program ends from the exit action.
    virtual void unloading() {}

    void closeEvent(QCloseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    void layoutClient();

    Forms& forms_;
    QWidget* client_;
    QMenuBar* menuBar_ = nullptr;
    Frame frame_ = Frame::Fixed;
    int outerW_ = 0;
    int outerH_ = 0;
};

// The small sans face every window writes its captions, fields and drawings
// in: the twip geometry of the windows was laid out for an 8-pt face.
QFont ProgramFont();

// Frame allowance of the outer size: borders and title bar, in pixels.
constexpr int kFrameWidthPx = 8;
constexpr int kFrameHeightPx = 30;

} // namespace ui
