// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/card.h"

#include "cli/hunting.h"

#include <cmath>

#include "engine/hitprobability.h"
#include "engine/huntingtext.h"

#include "engine/numtext.h"
#include "engine/pointblank.h"
#include "engine/tablerows.h"
#include "engine/units.h"

namespace cli {

namespace {


// The card shows corrections even for a table without them: mil in German,
// MOA in English, as the wind window starts.
engine::CorrectionUnit CardUnit(const Options& o) {
    // A unit chosen with the options wins; the language decides only when none was chosen.
    if (o.corrections != engine::CorrectionUnit::None) return o.corrections;
    return o.state.IsEnglish ? engine::CorrectionUnit::Moa : engine::CorrectionUnit::Mil;
}

// Runs the model once on a private copy of the options, so the ranges, wind and corrections set
// here never reach the caller. The three ranges are in metres; windShown is in the unit the reader
// sees, mph in English and m/s otherwise.
engine::DopeRun DopeRun(const Options& parsed, double start, double step, double end, double windShown) {
    Options o = parsed;
    engine::State& s = o.state;
    s.RangeStartM = start;
    s.RangeStepM = step;
    s.RangeEndM = end;
    // A negative windShown keeps the wind and zones as typed. Zero is a wind like any other: it
    // replaces them, which gives a run in still air.
    if (windShown >= 0) {
        // One full-value wind over the whole flight, in place of any zones.
        o.hasWind = true;
        o.windZones.clear();
        // The solver side takes m/s, so in English a shown 10 mph is stored as about 4.47.
        o.wind.speedMs = s.IsEnglish ? windShown * engine::kMetresPerSecondPerMph : windShown;
        o.wind.fromClock = 3;
    }
    // Must be set before Compute and TextOptions: the loop below takes the last two cells of a row
    // for elevation and windage, and they are there only when a correction unit is set.
    o.corrections = CardUnit(parsed);
    Computed c;
    const RunStatus st = Compute(o, c);
    engine::DopeRun run;
    run.ok = st.ok;
    // A good run passes on only its first warning, a failed one its error and no rows.
    run.message = st.ok ? (st.warnings.empty() ? std::string() : st.warnings.front()) : st.error;
    if (!st.ok) return run;
    // The corrections are the last two cells of a row.
    const engine::RowTextOptions text = TextOptions(s, o);
    for (const engine::TableRow& row : c.rows) {
        const std::vector<std::string> cells = engine::TableRowCells(row, text);
        // Guards the unsigned subtraction below, which would wrap for a shorter row. Skipping
        // before the first push keeps the lists parallel.
        if (cells.size() < 2) continue;
        run.rangeM.push_back(row.rangeM);
        run.elevation.push_back(cells[cells.size() - 2]);
        run.windage.push_back(cells[cells.size() - 1]);
        run.clicks.emplace_back();
        // Stays empty when no minimum energy was given; otherwise there is one flag per row kept.
        // A row exactly at the minimum is not flagged.
        if (o.hunting.minEnergyFtLb) run.lowEnergy.push_back(row.energyFtLb < *o.hunting.minEnergyFtLb);
    }
    return run;
}

} // namespace

// Fills the card first from the finished run, then from fresh runs made through DopeRun. Pass s as
// Compute left it, because a point-blank zero is read from its ZeroRangeM.
engine::RangeCard TableRangeCard(const Options& parsed, engine::State& s, const Options& o, const Computed& c,
                                 const std::string& date) {
    const bool en = s.IsEnglish;
    const char sep = s.DecimalSeparator;
    engine::RangeCard card;
    card.english = en;
    // A description of nothing but blanks and tabs counts as empty, and the load is then named by
    // weight, drag model and coefficient. Every model except G7 and Custom is labelled G1 here.
    card.title = s.BulletDescription.find_first_not_of(" \t") == std::string::npos
                     ? engine::LoadName(s.BulletWeightGrains,
                                        o.model == Model::G7 ? "G7" : o.model == Model::Custom ? o.dragName : "G1",
                                        s.BallisticCoefficient, sep)
                     : s.BulletDescription;
    card.date = date;
    // The report's own lines, whatever it lists: the text before the
    // empty line that precedes the column line.
    Options report = o;
    report.format = Format::Report;
    const std::string text = FormatOutput(s, report, c);
    // If the text has no empty line, find gives npos and substr keeps the whole text.
    card.inputs = engine::ReportInputLines(text.substr(0, text.find("\r\n\r\n")));

    const engine::RowTextOptions cells = TextOptions(s, o);
    std::string title;
    // Tests the table's own unit, not CardUnit, so a table without corrections does not announce
    // any. With MOA, English and 100 yd steps the title reads "Corrections in MOA, step 100 yd".
    if (o.corrections != engine::CorrectionUnit::None)
        title = std::string(en ? "Corrections in " : "Korrektur in ") +
                (o.corrections == engine::CorrectionUnit::Moa ? "MOA" : "mil") + ", ";
    const char* unit = o.yards ? " yd" : " m";
    card.tableTitle = title + (en ? "step " : "Schritt ") +
                      engine::ShortNumber(o.yards ? o.rangeStepYd : s.RangeStepM, sep) + unit;
    if (o.hunting.minEnergyFtLb) {
        card.tableTitle += (en ? ", red: below " : ", rot: unter ") + engine::MinEnergyText(*o.hunting.minEnergyFtLb, en, sep);
    }
    card.headings = engine::TableRowHeadings(cells);
    // Hit heading first, then the lead headings; the row loop appends its cells in the same order,
    // and both must change together.
    if (!c.hit.empty()) card.headings.push_back(engine::HitHeading(en));
    for (std::string& lead : LeadHeadingsFor(o)) card.headings.push_back(std::move(lead));
    card.cells.reserve(c.rows.size());
    // Heights and drifts follow the language, inch or cm, while the plot's ranges follow the yards
    // option; the two are independent.
    const double length = en ? 1 : engine::kCmPerInch;
    card.plot.english = en;
    card.plot.decimalSeparator = sep;
    card.plot.yards = o.yards;
    for (const engine::TableRow& row : c.rows) {
        card.cells.push_back(engine::TableRowCells(row, cells));
        if (!c.hit.empty()) {
            const std::size_t i = card.cells.size() - 1;
            // The hit list may be shorter than the table; an empty cell then keeps the lead
            // columns under their headings.
            card.cells.back().push_back(i < c.hit.size() ? engine::HitCellText(c.hit[i], sep) : std::string());
        }
        for (std::string& lead : LeadCellsFor(o, row, sep)) card.cells.back().push_back(std::move(lead));
        if (o.hunting.minEnergyFtLb) card.lowEnergy.push_back(row.energyFtLb < *o.hunting.minEnergyFtLb);
        card.plot.rangeM.push_back(o.yards ? row.rangeM / engine::kMetresPerYard : row.rangeM);
        card.plot.height.push_back(row.heightOverSightInch * length);
        card.plot.drift.push_back(row.driftInch * length);
    }

    // The card's own runs take the point-blank zero as found, without
    // searching it again, and need none of the law's figures.
    Options dope = parsed;
    if (c.pointBlank && c.pointBlank->status == engine::PointBlankStatus::Ok) dope.state.ZeroRangeM = s.ZeroRangeM;
    dope.hunting.pointBlankZoneInch.reset();
    dope.hunting.law = engine::HuntingLaw::None;
    dope.hunting.targetSpeedMs.reset();

    engine::DopeCardSetup setup;
    setup.title = card.title;
    setup.zeroRangeM = dope.state.ZeroRangeM;
    // A point-blank zero starts the card on the whole range a shooter reads;
    // its runs keep the sights at the zero found.
    if (c.pointBlank && c.pointBlank->status == engine::PointBlankStatus::Ok) {
        const double unit = o.yards ? engine::kMetresPerYard : 1;
        // Rounds in the unit shown and converts back to metres: 171.3 m is about 187.3 yd, becomes
        // 187 yd and is stored as about 170.99 m.
        setup.zeroRangeM = std::round(s.ZeroRangeM / unit) * unit;
    }
    setup.startM = parsed.state.RangeStartM;
    setup.endM = parsed.state.RangeEndM;
    setup.english = en;
    setup.decimalSeparator = sep;
    if (o.yards) {
        // The setup's ranges stay in metres; this factor and the unit name go along for showing
        // them in yards.
        setup.rangeUnitM = engine::kMetresPerYard;
        setup.rangeUnit = "yd";
    }
    setup.correctionUnit = CardUnit(parsed) == engine::CorrectionUnit::Moa ? "MOA" : "mil";
    card.dope = engine::BuildDopeCard(setup, [&dope](double start, double step, double end, double wind) {
        return DopeRun(dope, start, step, end, wind);
    });
    // Added after BuildDopeCard, whose result replaces the whole dope card and would wipe out an
    // earlier addition.
    if (c.pointBlank && c.pointBlank->status == engine::PointBlankStatus::Ok)
        card.dope.zero += " · GEE " + engine::VitalZoneText(c.pointBlank->zoneInch, en, sep);
    return card;
}

} // namespace cli
