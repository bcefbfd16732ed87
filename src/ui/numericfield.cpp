// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/numericfield.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QTimer>
#include <functional>

#include "ui/messages.h"

namespace ui {

// Filters typed characters for number entry and controls where a field's cursor stands. Field
// counts the user events being handled; while the count is 0, a text or cursor change comes from
// the program and the cursor returns to the start. NumericField works inside those events,
// passing, replacing or refusing each key and applying its focus rule. onF1() attaches an action
// to a widget through an event filter, ahead of the widget's own key handling.
QChar FilterNumericChar(QChar c)
{
    const ushort u = c.unicode();
    if (u == 8)
        return c;
    if (u == ',')
        return QChar('.');
    if (u >= 46 && u <= 57)  // "." "/" and the digits
        return c;
    return QChar();
}

namespace {
// Counts an event of the user's while it is handled, nested ones included.
struct UserEdit {
    explicit UserEdit(int& n) : n_(n) { ++n_; }
    ~UserEdit() { --n_; }
    UserEdit(const UserEdit&) = delete;
    UserEdit& operator=(const UserEdit&) = delete;
    int& n_;
};
} // namespace

Field::Field(QWidget* parent) : QLineEdit(parent)
{
    connect(this, &QLineEdit::textChanged, this, &Field::showStart);
    connect(this, &QLineEdit::cursorPositionChanged, this, [this] {
        // A selection is the user's (or a focus rule's): it stays.
        if (!hasSelectedText())
            showStart();
    });
}

void Field::showStart()
{
    // Moving the cursor signals a position change that leads back here; the test for 0 ends that
    // loop.
    if (userEvents_ == 0 && cursorPosition() != 0)
        setCursorPosition(0);
}

bool Field::event(QEvent* e)
{
    switch (e->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::InputMethod:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::FocusIn:
    case QEvent::FocusOut:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
    case QEvent::ContextMenu: {
        // Lives until the base class has finished, so all signals sent during the event see a
        // count above 0. A counter rather than a flag, because a nested event ending must not end
        // the outer one.
        UserEdit edit(userEvents_);
        return QLineEdit::event(e);
    }
    default:
        return QLineEdit::event(e);
    }
}

NumericField::NumericField(Messages& messages, QWidget* parent)
    : Field(parent), messages_(messages)
{
}

void NumericField::keyPressEvent(QKeyEvent* e)
{
    // F1 skips the filter, so it is not refused with a beep and can travel on to a parent widget
    // that listens for it.
    if (!filtered_ || e->key() == Qt::Key_F1) {
        QLineEdit::keyPressEvent(e);
        return;
    }
    // Clipboard and undo shortcuts behave as in any field; what they bring in
    // is not filtered.
    if (e == QKeySequence::Paste || e == QKeySequence::Copy || e == QKeySequence::Cut ||
        e == QKeySequence::SelectAll || e == QKeySequence::Undo || e == QKeySequence::Redo) {
        QLineEdit::keyPressEvent(e);
        return;
    }
    const QString text = e->text();
    // Navigation and editing keys (arrows, Home, End, Backspace, Delete) edit
    // the text; the filter is for typed characters only. Delete carries a
    // character code of its own (127), so it is named here.
    if (text.isEmpty() || e->key() == Qt::Key_Backspace || e->key() == Qt::Key_Delete) {
        QLineEdit::keyPressEvent(e);
        return;
    }
    const QChar c = commaToPoint_ || text.at(0) != QLatin1Char(',') ? FilterNumericChar(text.at(0)) : QChar();
    // Refused keys are accepted all the same, so that they do not travel on to the parent widget.
    if (c.isNull() || text.size() != 1) {
        e->accept();
        messages_.beep();
        return;
    }
    if (c == text.at(0)) {
        QLineEdit::keyPressEvent(e);
        return;
    }
    // Only a comma gets here, since it is the one character the filter changes. The base class
    // receives a new event carrying the point, and the original is accepted separately.
    QKeyEvent replaced(e->type(), Qt::Key_Period, e->modifiers(), QString(c));
    QLineEdit::keyPressEvent(&replaced);
    e->accept();
}

void NumericField::keyReleaseEvent(QKeyEvent* e)
{
    QLineEdit::keyReleaseEvent(e);
    // A key held down sends repeated releases; only the final one is reported.
    if (!e->isAutoRepeat())
        Q_EMIT keyReleased();
}

void NumericField::focusInEvent(QFocusEvent* e)
{
    // The base class may select the whole text on focus by Tab, so the rule is applied after it.
    QLineEdit::focusInEvent(e);
    switch (focusRule_) {
    case FocusRule::SelectFirstTen:
        // Limited to the text's length: 12 characters select 10, 3 select 3.
        setSelection(0, std::min<int>(10, static_cast<int>(text().size())));
        break;
    case FocusRule::CaretAfterFirst:
        setCursorPosition(std::min<int>(1, static_cast<int>(text().size())));
        break;
    case FocusRule::None:
        break;
    }
}

void NumericField::focusOutEvent(QFocusEvent* e)
{
    QLineEdit::focusOutEvent(e);
    Q_EMIT focusLost();
}

namespace {
class F1Filter : public QObject {
public:
    F1Filter(QObject* parent, std::function<void()> action)
        : QObject(parent), action_(std::move(action)) {}

protected:
    bool eventFilter(QObject*, QEvent* ev) override
    {
        if (ev->type() == QEvent::KeyPress &&
            static_cast<QKeyEvent*>(ev)->key() == Qt::Key_F1) {
            action_();
            // Stops the event here, so the watched widget does not see this F1 press.
            return true;
        }
        return false;
    }

private:
    std::function<void()> action_;
};
} // namespace

void onF1(QWidget* w, QObject* context, std::function<void()> action)
{
    // The filter belongs to context and is deleted with it, so whatever the action uses must live
    // as long as context. After a second call for the same widget, the newer filter runs first and
    // swallows the key.
    w->installEventFilter(new F1Filter(context, std::move(action)));
}

} // namespace ui
