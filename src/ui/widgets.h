// SPDX-License-Identifier: GPL-3.0-or-later
// Small controls that Qt does not have as such.
#pragma once

#include <QLabel>
#include <QMenu>
#include <QScrollBar>
#include <QStyle>
#include <QTimer>

namespace ui {

// A vertical slider whose top end is its maximum: the thumb at the top means
// the high value, and the up arrow, a click above the thumb, the Up key and
// the wheel turned up all raise the value. (An inverted QScrollBar draws the
// high value at the top but still lowers it with the upper arrow.)
class HighTopScrollBar : public QScrollBar {
    Q_OBJECT
public:
    explicit HighTopScrollBar(QWidget* parent);

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void hideEvent(QHideEvent* e) override;

private:
    void repeatStep();
    QStyle::SubControl controlAt(const QPoint& pos) const;

    QTimer repeat_;
    SliderAction held_ = SliderNoAction;
    QStyle::SubControl heldControl_ = QStyle::SC_None;
    QPoint pressPos_;
};

// A label or picture that can be clicked.
class ClickLabel : public QLabel {
    Q_OBJECT
public:
    using QLabel::QLabel;

Q_SIGNALS:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    bool pressed_ = false;
};

// A menu whose access keys pass over disabled items: with one enabled item
// for a letter the letter chooses it at once, with several it moves between
// them (as Windows menus do), and a letter only disabled items carry is
// swallowed instead of choosing nothing.
class AccessKeyMenu : public QMenu {
    Q_OBJECT
public:
    using QMenu::QMenu;

protected:
    void keyPressEvent(QKeyEvent* e) override;
};

// The key of a caption's access letter ("&Ballistik" -> 'B'), 0 when it has none.
int AccessKey(const QString& caption);

} // namespace ui
