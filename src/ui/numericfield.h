// SPDX-License-Identifier: GPL-3.0-or-later
// The text fields: every field, and the one used for every numeric entry: the shared typing filter
// (digits, "." and "/" pass, backspace passes, "," becomes ".", anything else
// is dropped with a beep) and the selection made when the field gains focus.
#pragma once

#include <QLineEdit>
#include <functional>

namespace ui {

class Messages;

enum class FocusRule {
    SelectFirstTen,   // select the first ten characters so typing replaces the value
    CaretAfterFirst,  // place the caret after the first character
    None,
};

// The typing filter on one character; returns the character to insert, or 0
// when the key is dropped.
QChar FilterNumericChar(QChar c);

// Every text field of the program. A text the program puts into it is shown
// from its start (cursor at 0), so that a long number in a narrow field shows
// its first digits, not its last; this holds also when the same text is set
// again (which moves the cursor to the end without a change signal). What
// the user does with keys, mouse, focus or drag and drop is handled as in
// any field, and so is a correction the program makes while it is handled
// (the cursor stays where typing left it).
class Field : public QLineEdit {
    Q_OBJECT
public:
    explicit Field(QWidget* parent);

protected:
    bool event(QEvent* e) override;

private:
    void showStart();
    int userEvents_ = 0;  // > 0 while an event of the user's is handled
};

class NumericField : public Field {
    Q_OBJECT
public:
    NumericField(Messages& messages, QWidget* parent);

    void setFocusRule(FocusRule rule) { focusRule_ = rule; }
    // Free-text fields keep the focus rule but skip the typing filter.
    void setFiltered(bool on) { filtered_ = on; }
    bool filtered() const { return filtered_; }
    // Without this a "," is dropped with a beep instead of becoming ".".
    void setCommaToPoint(bool on) { commaToPoint_ = on; }

Q_SIGNALS:
    void keyReleased();   // after a key is released in the field
    void focusLost();     // the field lost the focus (validation on leaving)

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;

private:
    Messages& messages_;
    FocusRule focusRule_ = FocusRule::SelectFirstTen;
    bool filtered_ = true;
    bool commaToPoint_ = true;
};

// F1 on `w` (or any of its children that has the focus) runs `action`.
void onF1(QWidget* w, QObject* context, std::function<void()> action);

} // namespace ui
