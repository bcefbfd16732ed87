// SPDX-License-Identifier: GPL-3.0-or-later
// Opening the reloading log: "muni2" of 4001 and of 100 000 lines read into
// the grid, and the same with the window shown, laid out and painted; then
// the save of the whole log after one edit.
#include <QApplication>
#include <QDir>
#include <QPushButton>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <fstream>
#include <string>

#include "engine/state.h"
#include "reloadlog/MUNITIO2.h"
#include "ui/forms.h"
#include "ui/grid.h"
#include "ui/messages.h"

namespace {

// A log of `lines` lines as the old program wrote it: the header, then
// entries of 20 cells, each followed by a TAB.
std::string LogText(int lines)
{
    std::string header;
    for (const char* h : {"Datum", "Bezeichnung", "Stckzahl", "H\xfclse", "Gescho\xdf", "Setztiefe",
                          "gramm", "grain", "mm", "zoll", "m/sek", "Joule", "Pulver", "Menge",
                          "Z\xfcnder", "Crimp", "BC", "MIP", "IPSC", "Bemerkung"})
        header += std::string(h) + "\t";
    std::string text = header + "\r\n";
    for (int i = 1; i < lines; ++i) {
        text += std::to_string(i % 28 + 1) + ".03.2024\t.308 Win Match " + std::to_string(i) +
                "\t50\tLapua\tSierra HPBT\t71,10\t10,89\t168,00\t7,82\t0,308\t800\t3482,00\tN140\t"
                "42,50\tCCI BR2\tTaper mittel\t0.462\t1344,00\t680,16\tgut\t\r\n";
    }
    return text;
}

// A program in its own folder holding "muni2".
struct Program {
    explicit Program(int lines)
    {
        previous = QDir::currentPath();
        QDir::setCurrent(dir.path());
        std::ofstream(dir.filePath("muni2").toStdString(), std::ios::binary) << LogText(lines);
    }
    ~Program() { QDir::setCurrent(previous); }
    QTemporaryDir dir;
    QString previous;
    engine::State s;
    ui::RecordingMessages messages;
    ui::Forms forms{s, messages};
};

void Close(ui::Forms& forms)
{
    if (Munitionstabelle2* w = forms.find<Munitionstabelle2>()) {
        w->Command1->click();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

void BM_OpenLogIntoTheGrid(benchmark::State& bs)
{
    const int lines = static_cast<int>(bs.range(0));
    Program program(lines);
    for (auto _ : bs) {
        Munitionstabelle2& w = program.forms.get<Munitionstabelle2>();
        benchmark::DoNotOptimize(w.Grid1->rows());
        bs.PauseTiming();
        if (w.Grid1->rows() != lines + 1)
            bs.SkipWithError("the grid does not hold every line");
        Close(program.forms);
        bs.ResumeTiming();
    }
    bs.counters["lines"] = lines;
}
BENCHMARK(BM_OpenLogIntoTheGrid)->Arg(4001)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_OpenAndShowLog(benchmark::State& bs)
{
    const int lines = static_cast<int>(bs.range(0));
    Program program(lines);
    for (auto _ : bs) {
        Munitionstabelle2& w = program.forms.showModeless<Munitionstabelle2>();
        QApplication::processEvents();  // laid out and painted
        bs.PauseTiming();
        if (w.Grid1->rows() != lines + 1)
            bs.SkipWithError("the grid does not hold every line");
        Close(program.forms);
        bs.ResumeTiming();
    }
}
BENCHMARK(BM_OpenAndShowLog)->Arg(4001)->Arg(100000)->Unit(benchmark::kMillisecond);

// The save after one edit: every row's line, the file read again for lines
// appended meanwhile, and the write with its backup.
void BM_SaveLog(benchmark::State& bs)
{
    const int lines = static_cast<int>(bs.range(0));
    Program program(lines);
    Munitionstabelle2& w = program.forms.get<Munitionstabelle2>();
    w.Grid1->setText(2, 1, QStringLiteral("edited"));
    for (auto _ : bs) {
        if (!w.SaveLog())
            bs.SkipWithError("the save failed");
    }
}
BENCHMARK(BM_SaveLog)->Arg(4001)->Arg(100000)->Unit(benchmark::kMillisecond);

} // namespace
