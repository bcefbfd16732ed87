// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/dopecard.h"

#include <cmath>

#include "engine/numtext.h"
#include "engine/pointblank.h"
#include "engine/rangecard.h"
#include "engine/units.h"
#include "engine/windsettings.h"
#include "engine/windtable.h"

namespace engine {

namespace {

// Rounding room for steps that should meet the end exactly (300 m from
// 100 m in 25 m steps is nine rows, not eight).
constexpr double kSlack = 1e-9;

// In double: a table of 1e300 m asks for more rows than an int holds.
double RowsFor(double fromM, double toM, double stepM)
{
    if (!(toM > fromM))
        return 1;
    return std::floor((toM - fromM) / stepM + kSlack) + 1;
}

// Whether the last row of the card from `fromM` lands on `toM`.
bool ReachesEnd(double fromM, double toM, double stepM)
{
    if (!(toM > fromM))
        return true;
    const double last = fromM + (RowsFor(fromM, toM, stepM) - 1) * stepM;
    return std::fabs(toM - last) <= kSlack * std::max(1.0, toM);
}

// 25, 50 and 100 are what shooters write on a card; the coarser steps
// only serve tables far longer than 1500 m.
constexpr double kSteps[] = {25, 50, 100, 200, 250, 500, 1000, 2000, 5000};

} // namespace

double DopeCardStep(double fromM, double toM, double unitM)
{
    if (!std::isfinite(fromM) || !std::isfinite(toM) || !(unitM > 0) || !std::isfinite(unitM))
        return 0;
    const auto rows = [&](double s) { return RowsFor(fromM, toM, s * unitM); };
    const auto reaches = [&](double s) { return ReachesEnd(fromM, toM, s * unitM); };
    double card = kSteps[std::size(kSteps) - 1];
    for (double s : kSteps) {
        if (rows(s) <= kDopeCardMaxRows) {
            card = s;
            break;
        }
    }
    // A card that stops short of the table's end hides the corrections
    // needed most: the next finer round step that lands on the end, on up
    // to twice the rows; where none does (an end such as 590 m) the card
    // ends within one step of it.
    if (reaches(card))
        return card * unitM;
    for (auto s = std::rbegin(kSteps); s != std::rend(kSteps); ++s)
        if (*s < card && rows(*s) <= kDopeCardLongMaxRows && reaches(*s))
            return *s * unitM;
    return card * unitM;
}

std::vector<double> DopeCardRanges(double zeroM, double startM, double endM, double unitM)
{
    std::vector<double> ranges;
    if (!std::isfinite(zeroM) || !std::isfinite(startM) || !std::isfinite(endM) || !(endM > 0))
        return ranges;
    double from = zeroM <= endM ? zeroM : startM;
    double step = DopeCardStep(from, endM, unitM);
    if (!(step > 0))
        return ranges;
    if (!(from > 0)) {
        // Nothing to correct at the muzzle: the card starts one step out.
        from = step;
        step = DopeCardStep(from, endM, unitM);
    }
    const bool longCard = RowsFor(from, endM, step) <= kDopeCardLongMaxRows && ReachesEnd(from, endM, step);
    const int most = longCard ? kDopeCardLongMaxRows : kDopeCardMaxRows;
    for (int i = 0; i < most; ++i) {
        const double r = from + i * step;
        if (r > endM + kSlack * std::max(1.0, endM))
            break;
        ranges.push_back(r);
    }
    return ranges;
}

std::array<double, 3> DopeCardWinds(bool english)
{
    return english ? std::array<double, 3>{5, 10, 15} : std::array<double, 3>{2, 4, 6};
}

DopeCard BuildDopeCard(const DopeCardSetup& in, const DopeSolver& solve)
{
    DopeCard card;
    const bool en = in.english;
    const char sep = in.decimalSeparator;
    card.title = in.title;
    card.zero = (en ? "Zero " : "Fleckschuss ") + ShortNumber(in.zeroRangeM / in.rangeUnitM, sep, 3) + " " + in.rangeUnit +
                (en ? " · corrections in " : " · Korrektur in ") + in.correctionUnit;
    if (!in.click.empty())
        card.zero += (en ? " · click " : " · Klick ") + in.click;
    // One line on the card: the winds are full value from the right, and a
    // positive correction goes up or to the right.
    card.note = en ? "Wind from the right (3 o'clock); + = up / right" : "Wind von rechts (3 Uhr); + = hoch / rechts";
    card.headings.push_back((en ? "Range (" : "Entf. (") + in.rangeUnit + ")");
    card.headings.push_back((en ? "Elev. (" : "Höhe (") + in.correctionUnit + ")");
    const bool clicks = !in.click.empty();
    if (clicks)
        card.headings.push_back(en ? "Clicks" : "Klicks");
    const std::array<double, 3> winds = DopeCardWinds(en);
    for (double w : winds)
        card.headings.push_back(ShortNumber(w, sep, 3) + (en ? " mph" : " m/s"));

    const std::vector<double> ranges = DopeCardRanges(in.zeroRangeM, in.startM, in.endM, in.rangeUnitM);
    if (ranges.empty() || !solve) {
        card.message = en ? "No ranges for the card." : "Keine Entfernungen für die Karte.";
        return card;
    }
    const double step = ranges.size() > 1 ? ranges[1] - ranges[0] : DopeCardStep(ranges[0], in.endM, in.rangeUnitM);
    const DopeRun base = solve(ranges.front(), step, ranges.back(), -1);
    if (!base.ok) {
        card.message = base.message;
        return card;
    }
    std::array<DopeRun, 3> side;
    for (std::size_t k = 0; k < winds.size(); ++k)
        side[k] = solve(ranges.front(), step, ranges.back(), winds[k]);
    // A table that ends early (the bullet stops, or falls far below the
    // line of sight) gives a shorter card, and says why.
    card.message = base.message;
    const std::size_t n = std::min(base.rangeM.size(), ranges.size());
    for (std::size_t i = 0; i < n; ++i) {
        std::vector<std::string> row;
        row.push_back(ShortNumber(base.rangeM[i] / in.rangeUnitM, sep, 3));
        row.push_back(i < base.elevation.size() ? base.elevation[i] : std::string());
        if (clicks)
            row.push_back(i < base.clicks.size() ? base.clicks[i] : std::string());
        for (const DopeRun& r : side)
            row.push_back(r.ok && i < r.windage.size() ? r.windage[i] : std::string());
        card.rows.push_back(std::move(row));
        if (!base.lowEnergy.empty())
            card.lowEnergy.push_back(i < base.lowEnergy.size() && base.lowEnergy[i]);
    }
    return card;
}

namespace {

// Columns of the wind window's grid (see ComputeWindTable): range, velocity,
// energy, height, drop, time, drift, elevation and windage corrections, and
// with a click value the clicks up and right.
constexpr std::size_t kElevationColumn = 7;
constexpr std::size_t kWindageColumn = 8;
constexpr std::size_t kClicksUpColumn = 9;
// The window's first range may lie at most this far out.
constexpr double kWindowStartLimitM = 250;

DopeRun WindRun(const WindInputs& table, double startM, double stepM, double endM, double windShown)
{
    // The window's range start ends at 300 m: the run starts below it on
    // the card's grid of ranges, in a step that divides the card's step,
    // and takes every m-th row from the zero range on.
    const int m = std::max(1, static_cast<int>(std::ceil(stepM / kWindowStartLimitM - kSlack)));
    const double fine = stepM / m;
    const double k = std::floor(startM / fine + kSlack);
    WindInputs in = table;
    in.startM = std::max(0.0, startM - k * fine);
    in.stepM = fine;
    in.endM = std::max(endM, in.startM + fine);
    if (windShown >= 0) {
        // One full-value wind over the whole flight, in place of any zones.
        SetWindShown(in.settings, windShown, in.english);
        in.settings.clock = 3;
        in.zonesText.clear();
    }
    const WindTable t = ComputeWindTable(in);
    DopeRun run;
    run.ok = t.ok;
    run.message = t.message;
    if (!t.ok)
        return run;
    const bool clicks = in.settings.click > 0;
    for (std::size_t i = static_cast<std::size_t>(k); i < t.cells.size(); i += static_cast<std::size_t>(m)) {
        const std::vector<std::string>& c = t.cells[i];
        const double range = in.startM + static_cast<double>(i) * fine;
        if (range > endM + kSlack * std::max(1.0, endM))
            break;
        run.rangeM.push_back(range);
        run.elevation.push_back(c.size() > kElevationColumn ? c[kElevationColumn] : std::string());
        run.windage.push_back(c.size() > kWindageColumn ? c[kWindageColumn] : std::string());
        run.clicks.push_back(clicks && c.size() > kClicksUpColumn ? c[kClicksUpColumn] : std::string());
        if (!t.lowEnergy.empty())
            run.lowEnergy.push_back(i < t.lowEnergy.size() && t.lowEnergy[i]);
    }
    return run;
}

} // namespace

DopeCard WindDopeCard(const WindInputs& given, const std::string& title)
{
    // The card's runs keep the sights at a point-blank zero found once; the
    // card starts on the whole range a shooter reads.
    const WindInputs in = WithPointBlankZero(given);
    const bool pointBlank = given.pointBlankZoneInch && !in.pointBlankZoneInch;
    DopeCardSetup setup;
    setup.title = title;
    setup.zeroRangeM = in.zeroRangeM;
    if (pointBlank) {
        const double unit = in.yards ? kMetresPerYard : 1;
        setup.zeroRangeM = std::round(in.zeroRangeM / unit) * unit;
    }
    setup.startM = in.startM;
    setup.endM = in.endM;
    setup.english = in.english;
    setup.decimalSeparator = in.decimalSeparator;
    if (in.yards) {
        setup.rangeUnitM = kMetresPerYard;
        setup.rangeUnit = "yd";
    }
    const WindSettings& w = in.settings;
    setup.correctionUnit = DialUnitText(w.unit, in.english);
    if (w.click > 0)
        setup.click = ShortNumber(ClickShown(w, in.english), in.decimalSeparator, 3);
    DopeCard card = BuildDopeCard(setup, [&in](double start, double step, double end, double wind) {
        return WindRun(in, start, step, end, wind);
    });
    if (pointBlank)
        card.zero += " · GEE " + VitalZoneText(*given.pointBlankZoneInch, in.english, in.decimalSeparator);
    return card;
}

} // namespace engine
