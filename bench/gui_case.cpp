// SPDX-License-Identifier: GPL-3.0-or-later
// The case drawing window with a "muni3" of 1000 cases: opening it (reading
// and sorting the file, filling the list) and drawing one case with shading,
// up to the painted window.
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QPushButton>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <string>

#include "engine/casefile.h"
#include "engine/savefile.h"
#include "engine/state.h"
#include "graphics/MALEN.h"
#include "ui/forms.h"
#include "ui/messages.h"

namespace {

// A working directory with 1000 cases in it, in no particular order of names.
struct CaseFolder {
    CaseFolder()
    {
        previous = QDir::currentPath();
        QDir::setCurrent(dir.path());
        std::string bytes;
        for (int i = 0; i < 1000; ++i) {
            engine::CaseRecord r;
            r.name = "Hülse " + std::to_string((i * 7919) % 1000);
            r.dims = {860, 798, 870, 360, 1150, 3680.0 + i, 1190, 1190, 1090, 75, 75, 1200, 1150, 130};
            r.remark = "Bemerkung zu Nummer " + std::to_string(i);
            bytes += engine::CaseLine(r);
        }
        ok = engine::SaveFile(engine::kCaseFileName, bytes).ok;
    }
    ~CaseFolder() { QDir::setCurrent(previous); }
    QTemporaryDir dir;
    QString previous;
    bool ok = false;
};

void BM_OpenWithThousandCasesAndDrawOne(benchmark::State& bs)
{
    CaseFolder folder;
    if (!folder.ok)
        bs.SkipWithError("no case file");
    engine::State s;
    ui::RecordingMessages messages;
    ui::Forms forms{s, messages};
    int entries = 0;
    for (auto _ : bs) {
        Schaufenster& w = forms.get<Schaufenster>();
        w.show();
        w.Command7->click();  // the first entry, drawn with shading
        QApplication::processEvents();
        entries = w.Combo1->count();
        w.close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    if (entries != 1000 || !messages.shown.empty())
        bs.SkipWithError("the file was not read whole");
    bs.counters["cases"] = entries;
}
BENCHMARK(BM_OpenWithThousandCasesAndDrawOne)->Unit(benchmark::kMillisecond);

void BM_DrawOneCase(benchmark::State& bs)
{
    CaseFolder folder;
    engine::State s;
    ui::RecordingMessages messages;
    ui::Forms forms{s, messages};
    Schaufenster& w = forms.get<Schaufenster>();
    w.show();
    for (auto _ : bs) {
        w.Command7->click();
        QApplication::processEvents();
    }
    if (w.drawing().lines.empty())
        bs.SkipWithError("nothing drawn");
}
BENCHMARK(BM_DrawOneCase)->Unit(benchmark::kMillisecond);

} // namespace
