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
#include "dialogs/windfields.h"
#include "dialogs/windprofiles.h"
#include "dialogs/windresults.h"
#include "engine/profiles.h"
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
    w.fields->model->setCurrentIndex(2);  // point mass G7
    w.fields->coefficientG7->setText(QStringLiteral("0.2"));
    w.fields->clickValue->setText(QStringLiteral("0.1"));
    w.show();
    QApplication::processEvents();
    w.fields->windSpeed->setFocus();
    w.fields->windSpeed->setText(QStringLiteral("4"));
    QApplication::processEvents();
    // A text the program sets shows its start; the End key takes the caret
    // to its end, where the typing goes.
    QKeyEvent endPress(QEvent::KeyPress, Qt::Key_End, Qt::NoModifier);
    QKeyEvent endRelease(QEvent::KeyRelease, Qt::Key_End, Qt::NoModifier);
    QApplication::sendEvent(w.fields->windSpeed, &endPress);
    QApplication::sendEvent(w.fields->windSpeed, &endRelease);
    bool add = true;
    for (auto _ : bs) {
        // "4" becomes "45" and back to "4": one key typed, one erased.
        const Qt::Key key = add ? Qt::Key_5 : Qt::Key_Backspace;
        const QString text = add ? QStringLiteral("5") : QStringLiteral("\b");
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
        QApplication::sendEvent(w.fields->windSpeed, &press);
        QApplication::sendEvent(w.fields->windSpeed, &release);
        add = !add;
        w.results->picture->repaint();
        w.results->grid->viewport()->repaint();
        benchmark::DoNotOptimize(w.table().cells.size());
    }
    if (w.results->grid->rows() != 1002 || !w.table().ok)
        bs.SkipWithError(("the grid does not hold 1001 rows: " + w.table().message).c_str());
    bs.counters["rows"] = w.results->grid->rows() - 1;
    w.close();
}
BENCHMARK(BM_WindKeystroke)->Unit(benchmark::kMillisecond);

// Opening the window with 1000 profiles in "profile.bal": the file read, the
// list filled, the profile in use picked and its table computed.
void BM_OpenWindWithProfiles(benchmark::State& bs)
{
    Program program;
    std::vector<engine::Profile> profiles;
    engine::WindInputs in = engine::WindInputsFromState(program.s, engine::DefaultWindSettings(false));
    for (int i = 0; i < bs.range(0); ++i) {
        in.weightGrains = 100 + i % 200;
        profiles.push_back(engine::MakeProfile("Profil " + std::to_string(1000 + i), in));
    }
    engine::SaveProfiles(profiles);
    engine::WindSettings w = engine::DefaultWindSettings(false);
    w.profile = profiles.back().name;
    engine::SaveWindSettings(w);
    int listed = 0;
    for (auto _ : bs) {
        Flugbahn_Wind& wind = program.forms.get<Flugbahn_Wind>();
        listed = wind.profiles->profileList->count();
        wind.close();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    if (listed != bs.range(0))
        bs.SkipWithError("not every profile is listed");
}
BENCHMARK(BM_OpenWindWithProfiles)->Arg(1000)->Unit(benchmark::kMillisecond);

} // namespace
