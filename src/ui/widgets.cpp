// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/widgets.h"

#include <QKeyEvent>
#include <QKeySequence>
#include <QMouseEvent>
#include <QStyle>
#include <QStyleOptionSlider>

namespace ui {

namespace {
// The first pause is longer than the later ones, so that a short click gives a single step.
constexpr int kFirstRepeatMs = 400;
constexpr int kRepeatMs = 50;
} // namespace

HighTopScrollBar::HighTopScrollBar(QWidget* parent) : QScrollBar(Qt::Vertical, parent)
{
    setInvertedAppearance(true);
    // A QScrollBar normally inverts keys and wheel so that Up lowers the
    // value; with the maximum at the top, Up must raise it.
    setInvertedControls(false);
    // Its menu offers "Top" and "Bottom", which would go the wrong way here.
    setContextMenuPolicy(Qt::NoContextMenu);
    connect(&repeat_, &QTimer::timeout, this, &HighTopScrollBar::repeatStep);
}

// Hit test in widget coordinates, with the option set filled from the bar's present state, so the
// answer follows the thumb as it moves.
QStyle::SubControl HighTopScrollBar::controlAt(const QPoint& pos) const
{
    QStyleOptionSlider opt;
    initStyleOption(&opt);
    return style()->hitTestComplexControl(QStyle::CC_ScrollBar, &opt, pos, this);
}

void HighTopScrollBar::mousePressEvent(QMouseEvent* e)
{
    // A press during a thumb drag must not start a repeat, so it goes to the base class like other
    // buttons.
    if (e->button() != Qt::LeftButton || isSliderDown()) {
        QScrollBar::mousePressEvent(e);
        return;
    }
    const QPoint pos = e->position().toPoint();
    const QStyle::SubControl sc = controlAt(pos);
    const bool absolute = style()->styleHint(QStyle::SH_ScrollBar_LeftClickAbsolutePosition, nullptr, this);
    SliderAction action = SliderNoAction;
    switch (sc) {
    // The Sub parts lie above the thumb, where values are higher, so they are mapped to Add
    // actions and the Add parts to Sub.
    case QStyle::SC_ScrollBarSubLine: action = SliderSingleStepAdd; break;
    case QStyle::SC_ScrollBarAddLine: action = SliderSingleStepSub; break;
    case QStyle::SC_ScrollBarSubPage: action = absolute ? SliderNoAction : SliderPageStepAdd; break;
    case QStyle::SC_ScrollBarAddPage: action = absolute ? SliderNoAction : SliderPageStepSub; break;
    default: break;
    }
    if (action == SliderNoAction) {
        // The thumb and absolute jumps work from the drawn position already.
        QScrollBar::mousePressEvent(e);
        return;
    }
    e->accept();
    // The held state is set before the action runs. If a slot then hides the bar, hideEvent()
    // clears held_ and the first repeatStep() stops the timer started below.
    held_ = action;
    heldControl_ = sc;
    pressPos_ = pos;
    triggerAction(action);
    repeat_.start(kFirstRepeatMs);
}

// Tests the place of the press, not the pointer's present place. An arrow stays under it, while a
// page area gives way to the thumb.
void HighTopScrollBar::repeatStep()
{
    // A held page click stops once the thumb has reached the mouse.
    if (held_ == SliderNoAction || controlAt(pressPos_) != heldControl_) {
        repeat_.stop();
        return;
    }
    triggerAction(held_);
    repeat_.setInterval(kRepeatMs);
}

void HighTopScrollBar::mouseReleaseEvent(QMouseEvent* e)
{
    // The base class never saw this press, so its release is kept from it too.
    if (held_ != SliderNoAction) {
        repeat_.stop();
        held_ = SliderNoAction;
        heldControl_ = QStyle::SC_None;
        e->accept();
        return;
    }
    QScrollBar::mouseReleaseEvent(e);
}

void HighTopScrollBar::hideEvent(QHideEvent* e)
{
    // A bar hidden while held may get no release, so the repeat ends here.
    repeat_.stop();
    held_ = SliderNoAction;
    QScrollBar::hideEvent(e);
}

void ClickLabel::mousePressEvent(QMouseEvent* e)
{
    pressed_ = e->button() == Qt::LeftButton;
    QLabel::mousePressEvent(e);
}

void ClickLabel::mouseReleaseEvent(QMouseEvent* e)
{
    const bool click = pressed_ && e->button() == Qt::LeftButton && rect().contains(e->position().toPoint());
    pressed_ = false;
    // The signal comes last, after pressed_ is cleared, so no member is touched once a slot has
    // run.
    QLabel::mouseReleaseEvent(e);
    if (click && isEnabled())
        Q_EMIT clicked();
}

int AccessKey(const QString& caption)
{
    const QKeySequence m = QKeySequence::mnemonic(caption);
    if (m.isEmpty())
        return 0;
    // mnemonic() yields Alt plus the letter; key() drops the Alt.
    return m[0].key();
}

void AccessKeyMenu::keyPressEvent(QKeyEvent* e)
{
    const QString t = e->text();
    const bool letter = t.size() == 1 && t.at(0).isLetterOrNumber() &&
                        !(e->modifiers() & (Qt::ControlModifier | Qt::MetaModifier));
    if (!letter) {
        QMenu::keyPressEvent(e);
        return;
    }
    // The typed letter takes the same route as a caption in AccessKey(), so "b" matches
    // "&Ballistik".
    const int key = QKeySequence::mnemonic(QStringLiteral("&") + t)[0].key();
    QList<QAction*> enabled;
    bool carried = false;
    for (QAction* a : actions()) {
        if (a->isSeparator() || !a->isVisible() || AccessKey(a->text()) != key)
            continue;
        carried = true;
        if (a->isEnabled())
            enabled << a;
    }
    if (enabled.size() == 1) {
        setActiveAction(enabled.front());
        // The base class chooses the active item on Return.
        QKeyEvent choose(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QMenu::keyPressEvent(&choose);
        e->accept();
        return;
    }
    if (enabled.size() > 1) {
        // indexOf() gives -1 if the active item is not in the list, so (-1 + 1) picks the first;
        // after the last it wraps to 0.
        const qsizetype at = enabled.indexOf(activeAction());
        setActiveAction(enabled.at((at + 1) % enabled.size()));
        e->accept();
        return;
    }
    if (carried) {
        e->accept();
        return;
    }
    QMenu::keyPressEvent(e);
}

} // namespace ui
