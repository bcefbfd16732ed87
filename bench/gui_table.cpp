// SPDX-License-Identifier: GPL-3.0-or-later
// Calculate in the parameters dialog for 0 to 1000 m in 1 m steps, up to the
// filled table grid; the same with the table on the screen; and Copy on a
// full table.
#include <QApplication>
#include <QPushButton>
#include <benchmark/benchmark.h>

#include "dialogs/TABELLE.h"
#include "dialogs/parameters.h"
#include "engine/state.h"
#include "ui/forms.h"
#include "ui/grid.h"
#include "ui/messages.h"
#include "ui/numericfield.h"

namespace {

void LongTable(engine::State& s)
{
    engine::SetOutputFactors(s, false);
    s.MassUnit = "grains";
    s.DiameterUnit = "zoll";
    s.MainWeightGrains = s.BulletWeightGrains = 150;
    s.MuzzleVelocityMs = 860;
    s.BulletDiameter = 0.308f;
    s.MuzzleEnergyJ = 3500;
    s.BallisticCoefficient = 0.4;
    s.SightHeightInch = 1.5;
    s.ZeroRangeM = 100;
}

// The fields as the user fills them; false if the dialog did not take them.
bool PrepareDialog(Ballistische_Parameter& p, const engine::State& s)
{
    p.Text3->setText(QStringLiteral("860"));
    p.Text6->setText(QStringLiteral("1000"));
    p.Text7->setText(QStringLiteral("1"));
    return s.RangeEndM == 1000 && s.RangeStepM == 1;
}

// A program with the parameters dialog open on the long table.
struct Program {
    Program() { LongTable(s); }
    engine::State s;
    ui::RecordingMessages messages;
    ui::Forms forms{s, messages};
};

void BM_CalculateUpToTheFilledGrid(benchmark::State& bs)
{
    Program program;
    engine::State& s = program.s;
    ui::Forms& forms = program.forms;
    Ballistische_Parameter& p = forms.get<Ballistische_Parameter>();
    if (!PrepareDialog(p, s))
        bs.SkipWithError("the dialog did not take the range");
    for (auto _ : bs) {
        // A fresh table window each time, as after closing the last one.
        if (Tabelle* old = forms.find<Tabelle>()) {
            bs.PauseTiming();
            old->close();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            bs.ResumeTiming();
        }
        if (!p.prepareTable())
            bs.SkipWithError("calculation refused");
        benchmark::DoNotOptimize(forms.get<Tabelle>().Grid1->rows());
    }
    if (forms.get<Tabelle>().Grid1->rows() != 1002)
        bs.SkipWithError("the grid does not hold 1001 rows");
    bs.counters["rows"] = forms.get<Tabelle>().Grid1->rows() - 1;
}
BENCHMARK(BM_CalculateUpToTheFilledGrid)->Unit(benchmark::kMillisecond);

void BM_CalculateAndShowTheTable(benchmark::State& bs)
{
    Program program;
    engine::State& s = program.s;
    ui::Forms& forms = program.forms;
    Ballistische_Parameter& p = forms.get<Ballistische_Parameter>();
    if (!PrepareDialog(p, s))
        bs.SkipWithError("the dialog did not take the range");
    for (auto _ : bs) {
        if (!p.prepareTable())
            bs.SkipWithError("calculation refused");
        Tabelle& t = forms.get<Tabelle>();
        t.show();
        QApplication::processEvents();  // laid out and painted
        t.close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}
BENCHMARK(BM_CalculateAndShowTheTable)->Unit(benchmark::kMillisecond);

} // namespace

namespace {

// Copy on a full table: the clipboard text and the grid refilled in place.
void BM_CopyFullTable(benchmark::State& bs)
{
    Program program;
    engine::State& s = program.s;
    ui::Forms& forms = program.forms;
    Ballistische_Parameter& p = forms.get<Ballistische_Parameter>();
    if (!PrepareDialog(p, s) || !p.prepareTable())
        bs.SkipWithError("calculation refused");
    Tabelle& t = forms.get<Tabelle>();
    for (auto _ : bs)
        t.Command1->click();
    if (t.Grid1->rows() != 1002)
        bs.SkipWithError("the grid does not hold 1001 rows");
}
BENCHMARK(BM_CopyFullTable)->Unit(benchmark::kMillisecond);

} // namespace
