// SPDX-License-Identifier: GPL-3.0-or-later
// The range card as a PDF for a 3000 m table in 1 m steps (3001 rows, 48
// pages): the point-mass rows with wind and corrections, their texts, the dope card's
// four solver runs, the layout and the PDF writer; and the layout and the
// writer alone.
#include <QGuiApplication>
#include <benchmark/benchmark.h>

#include "engine/dopecard.h"
#include "engine/pointmass.h"
#include "engine/rangecard.h"
#include "engine/tablerows.h"
#include "print/rangecardpages.h"

namespace {

// A .338 load, point mass G7, to 3000 m: the rows end only a third of the
// table's end below the line of sight, as ballisto-table lets them.
std::vector<engine::TableRow> Rows(double start, double step, double end, double windMs)
{
    engine::PointMassInputs in;
    in.model = engine::DragModel::G7;
    in.muzzleVelocityFps = 2950;
    in.ballisticCoefficient = 0.31;
    in.bulletWeightGrains = 250;
    in.sightHeightInch = 1.5;
    in.zeroRangeM = 100;
    in.rangeStartM = start;
    in.rangeStepM = step;
    in.rangeEndM = end;
    in.wind = {windMs, 3};
    in.farBelowSightM = 1000;
    engine::PointMassResult r = engine::SolvePointMass(in);
    return r.status == engine::PointMassStatus::Ok ? std::move(r.rows) : std::vector<engine::TableRow>{};
}

engine::RangeCard LongCard()
{
    engine::RowTextOptions o;
    o.decimalSeparator = ',';
    o.drift = true;
    o.corrections = engine::CorrectionUnit::Mil;
    engine::RangeCard card;
    card.title = "338 Lapua 250 gr";
    card.date = engine::DateText(2026, 12, 25, false);
    card.inputs = {{"Geschossgewicht", "250 grain"}, {"Modell", "Punktmasse G7"}, {"ballistischer Koeffizient", "0,31"},
                   {"Wind", "4 m/s von 3 Uhr"}};
    card.tableTitle = "Korrektur in mil, Schritt 1 m";
    card.headings = engine::TableRowHeadings(o);
    for (const engine::TableRow& row : Rows(0, 1, 3000, 4)) {
        card.cells.push_back(engine::TableRowCells(row, o));
        card.plot.rangeM.push_back(row.rangeM);
        card.plot.height.push_back(row.heightOverSightInch * 2.54);
        card.plot.drift.push_back(row.driftInch * 2.54);
    }
    engine::DopeCardSetup setup;
    setup.title = card.title;
    setup.endM = 3000;
    setup.correctionUnit = "mil";
    setup.decimalSeparator = ',';
    card.dope = engine::BuildDopeCard(setup, [&o](double start, double step, double end, double wind) {
        engine::DopeRun run;
        run.ok = true;
        for (const engine::TableRow& row : Rows(start, step, end, wind < 0 ? 4 : wind)) {
            const std::vector<std::string> c = engine::TableRowCells(row, o);
            run.rangeM.push_back(row.rangeM);
            run.elevation.push_back(c[c.size() - 2]);
            run.windage.push_back(c[c.size() - 1]);
            run.clicks.emplace_back();
        }
        return run;
    });
    return card;
}

void BM_RangeCardPdf3001Rows(benchmark::State& st)
{
    qsizetype bytes = 0;
    for (auto _ : st) {
        const engine::RangeCard card = LongCard();
        const QByteArray pdf = print::RangeCardPdf(card, print::Paper::A4);
        bytes = pdf.size();
        benchmark::DoNotOptimize(pdf.constData());
    }
    st.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_RangeCardPdf3001Rows)->Unit(benchmark::kMillisecond);

void BM_RangeCardLayout3001Rows(benchmark::State& st)
{
    const engine::RangeCard card = LongCard();
    if (card.cells.size() != 3001) {
        st.SkipWithError("the table does not reach 3000 m");
        return;
    }
    for (auto _ : st) {
        const QByteArray pdf = print::RangeCardPdf(card, print::Paper::A4);
        benchmark::DoNotOptimize(pdf.constData());
    }
}
BENCHMARK(BM_RangeCardLayout3001Rows)->Unit(benchmark::kMillisecond);

} // namespace
