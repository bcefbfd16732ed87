// SPDX-License-Identifier: GPL-3.0-or-later
// The main window: one keystroke in the mass field through the conversion
// and Recalc to the three output texts (goal: under 0.2 ms), and creating and
// showing the window (goal: under 150 ms).
#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QKeyEvent>
#include <benchmark/benchmark.h>

#include "app/HAUPT.h"
#include "engine/state.h"
#include "ui/forms.h"
#include "ui/messages.h"
#include "ui/numericfield.h"

namespace {

// Each benchmark runs in its own empty working directory, so that no
// "setup.bal" of the caller is read.
class Program {
public:
    Program() : forms_(state_, messages_)
    {
        previous_ = QDir::currentPath();
        QDir::setCurrent(dir_.path());
    }
    ~Program() { QDir::setCurrent(previous_); }
    ui::Forms& forms() { return forms_; }
    engine::State& state() { return state_; }

private:
    QTemporaryDir dir_;
    QString previous_;
    engine::State state_;
    ui::RecordingMessages messages_;
    ui::Forms forms_;
};

// A key pressed and released in a field, as the keyboard delivers it.
void Key(QWidget* w, Qt::Key key, const QString& text)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(w, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(w, &release);
}

void Type(QWidget* w, const QString& text)
{
    for (QChar c : text)
        Key(w, static_cast<Qt::Key>(Qt::Key_0 + (c.unicode() - '0')), QString(c));
}

void ShowOnce(Program& p)
{
    Hauptfenster& w = p.forms().showModeless<Hauptfenster>();
    // Until the window has been laid out and painted once.
    QApplication::processEvents();
    benchmark::DoNotOptimize(w.grab());
    w.close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The first window of a run pays for fonts, styles and the platform.
void BM_ShowMainWindowFirst(benchmark::State& st)
{
    for (auto _ : st) {
        Program p;
        ShowOnce(p);
    }
}
BENCHMARK(BM_ShowMainWindowFirst)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_ShowMainWindow(benchmark::State& st)
{
    Program p;
    for (auto _ : st)
        ShowOnce(p);
}
BENCHMARK(BM_ShowMainWindow)->Unit(benchmark::kMillisecond);

void BM_MassKeystroke(benchmark::State& st)
{
    Program p;
    Hauptfenster& w = p.forms().showModeless<Hauptfenster>();
    Type(w.Text2, "360");
    Type(w.Text5, "9");
    Type(w.Text1, "8");
    // A digit typed and taken back: two keystrokes, each with press and
    // release, each through the mass field's change handling.
    for (auto _ : st) {
        Key(w.Text1, Qt::Key_5, QStringLiteral("5"));
        Key(w.Text1, Qt::Key_Backspace, QStringLiteral("\b"));
    }
    if (w.Text3->text() != "518.4" || w.Text6->text() != "288.")
        st.SkipWithError("the outputs are wrong");
    st.counters["per_keystroke"] =
        benchmark::Counter(2, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    w.close();
}
BENCHMARK(BM_MassKeystroke)->Unit(benchmark::kMicrosecond);

} // namespace
