// SPDX-License-Identifier: GPL-3.0-or-later
// The help windows: one window class laid out from the page of its topic
// (help/infotexts), a title line and text blocks on light yellow and one
// button, bottom right, that is the only way to close it.
#pragma once

#include <QWidget>
#include <vector>

#include "help/help.h"
#include "ui/window.h"

class QLabel;
class QPushButton;

namespace help {

// "Eb = 0,0194 * " followed by the fourth root of E³ / k⁵ and "= mm",
// drawn as a formula.
class PenetrationFormula : public QWidget {
    Q_OBJECT
public:
    explicit PenetrationFormula(QWidget* parent);
    void setLead(const QString& lead);
    QString lead() const { return lead_; }
    // The same formula as one line of text: what a reader of the window sees.
    QString text() const;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    QString lead_;
};

// A window without a system menu whose own button is the only way out: any
// other close (a close box, Alt+F4, a stray close() call) is refused.
class ButtonClosedWindow : public ui::Window {
    Q_OBJECT
public:
    using ui::Window::Window;

    // What the window's button does.
    void closeByButton();

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    bool byButton_ = false;
};

class InfoForm : public ButtonClosedWindow {
    Q_OBJECT
public:
    InfoForm(ui::Forms& forms, Topic topic);
    Topic topic() const { return topic_; }

    // Opening sequence: the texts of the language, the layout, the position.
    void load() override;

    QLabel* Title;                  // the title line
    std::vector<QLabel*> Blocks;    // the text blocks, in order (a formula has none)
    PenetrationFormula* Formula = nullptr;  // Info2
    QLabel* MipTable = nullptr;             // Info7
    QPushButton* Command1;          // closes the window

private:
    void layOut();

    Topic topic_;
    std::vector<QWidget*> parts_;  // title, then the blocks as they stand
};

// One class per help window, so that the registry keeps each on its own.
template <Topic T>
class InfoWindow final : public InfoForm {
public:
    explicit InfoWindow(ui::Forms& forms) : InfoForm(forms, T) {}
};

} // namespace help

using Info1 = help::InfoWindow<help::Topic::Info1>;
using Info2 = help::InfoWindow<help::Topic::Info2>;
using Info3 = help::InfoWindow<help::Topic::Info3>;
using info4 = help::InfoWindow<help::Topic::info4>;
using info5 = help::InfoWindow<help::Topic::info5>;
using info6 = help::InfoWindow<help::Topic::info6>;
using Info7 = help::InfoWindow<help::Topic::Info7>;
using Info8 = help::InfoWindow<help::Topic::Info8>;
using Info9 = help::InfoWindow<help::Topic::Info9>;
using Info10 = help::InfoWindow<help::Topic::Info10>;
using Info11 = help::InfoWindow<help::Topic::Info11>;
using Info12 = help::InfoWindow<help::Topic::Info12>;
using Info13 = help::InfoWindow<help::Topic::Info13>;
using info14 = help::InfoWindow<help::Topic::info14>;
using info15 = help::InfoWindow<help::Topic::info15>;
