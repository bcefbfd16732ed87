// SPDX-License-Identifier: GPL-3.0-or-later
// Driving the ballistics dialogs from the tests: typing into fields the way a
// user does, leaving them, and acting inside a modal window once it is up.
#pragma once

#include <QApplication>
#include <QByteArray>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QTabWidget>
#include <QTimer>
#include <QWidget>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>
#include <sstream>
#include <string>

#include "app/HAUPT.h"
#include "engine/state.h"
#include "fixture.h"
#include "ui/forms.h"

// Readable QString values in failure messages.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace dialogs_test {

// The language as the main window sets it, with its output factors.
inline void SetLanguage(engine::State& s, bool english)
{
    s.IsEnglish = english;
    engine::SetOutputFactors(s, english);
}

// A bullet as the main window would have left it: 150 grains, 800 m/s, 7.82 mm.
inline void SetMainBullet(engine::State& s)
{
    s.MassUnit = "grains";
    s.DiameterUnit = "mm";
    s.VelocityUnit = "m/s";
    s.MainWeightGrains = 150;
    s.BulletWeightGrains = 150;
    s.MainWeightGrams = 150 / 15.432;
    s.MuzzleVelocityMs = 800;
    s.MuzzleVelocityFps = 800 * 3.2808;
    s.BulletDiameter = 7.82f;
    s.DiameterMm = 7.82;
    s.MuzzleEnergyJ = 3110;
}

// What the parameters dialog leaves for a 0-100 m table in 1 m steps:
// coefficient 0.3, sight height 1.5 inch, zero at 100 m, standard climate.
inline void SetTableInputs(engine::State& s)
{
    s.BallisticCoefficient = 0.3;
    s.SightHeightInch = 1.5;
    s.ZeroRangeM = 100;
    s.RangeStartM = 0;
    s.RangeEndM = 100;
    s.RangeStepM = 1;
    s.TemperatureF = 59;
    s.HumidityPercent = 78;
}

// A file's bytes, empty when it cannot be read.
inline QByteArray ReadFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Writes a file the way another program (or an older version) left it.
inline void WriteFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// The same for code that works on std::string.
inline std::string ReadBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Shows a window modeless and waits until it is active, so that focus moves
// and focus events reach its fields.
inline void ShowActive(QWidget& w)
{
    w.show();
    w.activateWindow();
    ASSERT_TRUE(WindowActive(&w));
}

// Brings the page that holds a field to the front, as a user clicks its
// title before clicking into it.
inline void ShowPageOf(QWidget* field)
{
    for (QWidget* page = field; page && page->parentWidget(); page = page->parentWidget())
        for (QWidget* p = page->parentWidget(); p; p = p->parentWidget())
            if (auto* tabs = qobject_cast<QTabWidget*>(p); tabs && tabs->indexOf(page) >= 0)
                tabs->setCurrentWidget(page);
}

// Types into a field key by key after giving it the focus (which selects its
// first ten characters, so the typing replaces them).
inline void Type(QLineEdit* field, const QString& keys)
{
    ShowPageOf(field);
    field->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    QTest::keyClicks(field, keys);
}

// Clears a field with the keyboard: select all, then Backspace.
inline void ClearByKeys(QLineEdit* field)
{
    ShowPageOf(field);
    field->setFocus(Qt::TabFocusReason);
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Backspace);
}

// Leaves the field with Tab, as a user does; the window's checks run.
inline void Leave(QLineEdit* field)
{
    ASSERT_TRUE(field->hasFocus()) << "the field to leave has no focus";
    QTest::keyClick(field, Qt::Key_Tab);
    QApplication::processEvents();
}

// Runs `act` with the window of type T as soon as it is shown (modal exec
// blocks the caller); closes it afterwards if `act` left it open. The wait
// ends with `context` (a per-test object), so no poll outlives its test.
template <class T>
void WhenShown(QObject& context, ui::Forms& forms, std::function<void(T&)> act, bool* ran = nullptr)
{
    auto since = std::make_shared<QElapsedTimer>();
    since->start();
    auto poll = std::make_shared<std::function<void()>>();
    QObject* ctx = &context;
    *poll = [ctx, &forms, act, ran, since, poll] {
        T* w = forms.find<T>();
        if (w && w->isVisible()) {
            if (ran)
                *ran = true;
            act(*w);
            if (T* still = forms.find<T>(); still && still->isVisible())
                still->close();
            *poll = nullptr;  // break the self-reference
            return;
        }
        if (since->elapsed() > kWindowWaitMs) {
            *poll = nullptr;
            GiveUpWaiting(std::string("the window ") + T::staticMetaObject.className());
            return;
        }
        QTimer::singleShot(10, ctx, *poll);
    };
    // A wait still pending when its test ends (a window that rightly never
    // came) lets go of itself with the context.
    QObject::connect(ctx, &QObject::destroyed, ctx, [poll] { *poll = nullptr; });
    QTimer::singleShot(0, ctx, *poll);
}

// Runs `act` on the next modal widget of type T (a system dialog the window
// opens and blocks in), then rejects it unless `act` closed it; *seen tells
// whether it came. `what` names it if it never comes.
template <class T>
void WhenModal(QObject& context, std::function<void(T&)> act, bool* seen, const std::string& what)
{
    auto since = std::make_shared<QElapsedTimer>();
    since->start();
    auto poll = std::make_shared<std::function<void()>>();
    QObject* ctx = &context;
    *poll = [ctx, act, seen, since, what, poll] {
        if (auto* d = qobject_cast<T*>(QApplication::activeModalWidget())) {
            *seen = true;
            act(*d);
            if (d->isVisible())
                d->reject();
            *poll = nullptr;  // break the self-reference
            return;
        }
        if (since->elapsed() > kWindowWaitMs) {
            *poll = nullptr;
            GiveUpWaiting(what);
            return;
        }
        QTimer::singleShot(10, ctx, *poll);
    };
    QObject::connect(ctx, &QObject::destroyed, ctx, [poll] { *poll = nullptr; });
    QTimer::singleShot(0, ctx, *poll);
}

// The fixture with what the dialogs' tests share: the main window open (as
// it always is while the program runs; it reads "setup.bal" when it loads),
// then the language and a bullet, and an object that ends the waits for
// modal windows with the test.
class DialogTest : public GuiTest {
protected:
    void SetUp() override
    {
        GuiTest::SetUp();
        main_ = &forms_->get<Hauptfenster>();
        SetLanguage(state_, false);
        SetMainBullet(state_);
    }
    void TearDown() override
    {
        waits_.reset();
        GuiTest::TearDown();
    }
    template <class T>
    void whenShown(std::function<void(T&)> act, bool* ran = nullptr)
    {
        WhenShown<T>(*waits_, *forms_, std::move(act), ran);
    }
    std::unique_ptr<QObject> waits_ = std::make_unique<QObject>();
    Hauptfenster* main_ = nullptr;
};

// A check that a text shows no sign of a failed number conversion.
inline bool LooksNumeric(const QString& t)
{
    const QString l = t.toLower();
    return !l.contains(QLatin1String("nan")) && !l.contains(QLatin1String("inf"));
}

} // namespace dialogs_test
