// SPDX-License-Identifier: GPL-3.0-or-later
// One keystroke in the wind window's wind field with 0 to 1000 m in 1 m
// steps: the point-mass G7 run with wind, the grid refilled and the picture
// redrawn, then painted on the (offscreen) screen.
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QKeyEvent>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include "dialogs/WIND.h"
#include "engine/state.h"
#include "ui/forms.h"
#include "ui/grid.h"
#include "ui/messages.h"
#include "ui/numericfield.h"
#include "ui/surface.h"

namespace {

struct Program {
    Program()
    {
        // Closing the window writes "wind.bal": not into the caller's folder.
        previous = QDir::currentPath();
        QDir::setCurrent(dir.path());
        engine::SetOutputFactors(s, false);
        s.BulletWeightGrains = 150;
        s.MuzzleVelocityFps = 860 * 3.2808;
        s.BallisticCoefficient = 0.4;
        s.SightHeightInch = 1.5;
        s.ZeroRangeM = 100;
        s.RangeStartM = 0;
        s.RangeEndM = 1000;
        s.RangeStepM = 1;
        s.TemperatureF = 59;
        s.HumidityPercent = 78;
    }
    ~Program() { QDir::setCurrent(previous); }
    QTemporaryDir dir;
    QString previous;
    engine::State s;
    ui::RecordingMessages messages;
    ui::Forms forms{s, messages};
};

void BM_WindKeystroke(benchmark::State& bs)
{
    Program program;
    Flugbahn_Wind& w = program.forms.get<Flugbahn_Wind>();
    w.Combo1->setCurrentIndex(2);  // point mass G7
    w.Text4->setText(QStringLiteral("0.2"));
    w.Text14->setText(QStringLiteral("0.1"));
    w.show();
    QApplication::processEvents();
    w.Text13->setFocus();
    w.Text13->setText(QStringLiteral("4"));
    w.Text13->end(false);
    QApplication::processEvents();
    bool add = true;
    for (auto _ : bs) {
        // "4" becomes "45" and back to "4": one key typed, one erased.
        const Qt::Key key = add ? Qt::Key_5 : Qt::Key_Backspace;
        const QString text = add ? QStringLiteral("5") : QStringLiteral("\b");
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
        QApplication::sendEvent(w.Text13, &press);
        QApplication::sendEvent(w.Text13, &release);
        add = !add;
        w.Picture1->repaint();
        w.Grid1->viewport()->repaint();
        benchmark::DoNotOptimize(w.table().cells.size());
    }
    if (w.Grid1->rows() != 1002 || !w.table().ok)
        bs.SkipWithError("the grid does not hold 1001 rows");
    bs.counters["rows"] = w.Grid1->rows() - 1;
    w.close();
}
BENCHMARK(BM_WindKeystroke)->Unit(benchmark::kMillisecond);

} // namespace
