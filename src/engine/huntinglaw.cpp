// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/huntinglaw.h"

#include <cmath>

#include "engine/numtext.h"
#include "engine/rangecard.h"
#include "engine/units.h"

namespace engine {

namespace {

// A diameter converted from inches may miss 6.5 mm in the last digits.
constexpr double kCalibreToleranceMm = 1e-6;

std::string Joule(std::optional<double> j, bool en, char sep)
{
    if (!j)
        return en ? "not reached" : "nicht erreicht";
    return PatternText(*j, "###0.0", sep) + " J";
}

std::string Number(double x, char sep) { return ShortNumber(x, sep); }

} // namespace

// The span views a constant array with static lifetime, so callers may keep it. A law other than
// Germany gives an empty span, hence no verdicts.
std::span<const GameLimit> GameLimits(HuntingLaw law)
{
    if (law == HuntingLaw::Germany)
        return kGermanGameLimits;
    return {};
}

double EnergyJ(double energyFtLb) { return energyFtLb * kJoulesPerFootPound; }
double EnergyFtLb(double energyJ) { return energyJ / kJoulesPerFootPound; }

// Energy is tested before calibre so that a clear failure wins over an unknown diameter. For the
// 200 m limit without a calibre, 1900 J gives false, while 2100 J gives no answer.
std::optional<bool> MeetsLimit(const GameLimit& limit, std::optional<double> energyJ,
                               std::optional<double> calibreMm)
{
    // A bullet that does not get there has no energy there.
    if (!energyJ || *energyJ < limit.minEnergyJ)
        return false;
    if (limit.minCalibreMm > 0) {
        if (!calibreMm)
            return std::nullopt;
        if (*calibreMm < limit.minCalibreMm - kCalibreToleranceMm)
            return false;
    }
    return true;
}

LawResult JudgeLoad(const Shot& base, const State& scratch)
{
    LawResult r;
    // A diameter of 0 or less counts as not given. For instance, 0.224 inch becomes about 5.69 mm,
    // under the 6.5 mm rule.
    if (base.load.diameterInch > 0)
        r.calibreMm = base.load.diameterInch * kMmPerInch;
    // The energies at exactly 100 and 200 m, whatever the table's rows.
    Shot shot = base;
    // The lookup below accepts a row only within 1e-6 m of the range asked for, so a limit added
    // at, say, 150 m would need these ranges changed too.
    shot.ranges = {0, 200, 100};
    shot.spread.target.reset();
    // Cleared on the copy only; the law to judge by is still read from base further down.
    shot.hunting = {};
    // A copy, so that whatever the run does to its state, the caller's scratch stays as it was.
    State s = scratch;
    const ShotRun run = RunShot(shot, s);
    // Only the status of the model this shot uses counts.
    const bool flown = !run.fault && (PointMass(shot) ? run.pointMass.status == PointMassStatus::Ok
                                                      : run.siacci.status == TrajectoryStatus::Ok);
    // A failed flight and a missing row both come back as no energy, which MeetsLimit counts as a
    // failure.
    auto at = [&](double rangeM) -> std::optional<double> {
        if (!flown)
            return std::nullopt;
        for (const TableRow& row : run.rows)
            if (std::abs(row.rangeM - rangeM) < 1e-6)
                return EnergyJ(row.energyFtLb);
        return std::nullopt;
    };
    r.energy100J = at(100);
    r.energy200J = at(200);
    // Verdicts are pushed in the order of the limits; LawLines pairs the two by index and relies
    // on that.
    for (const GameLimit& limit : GameLimits(base.hunting.law)) {
        LawVerdict v;
        v.energyJ = at(limit.rangeM);
        v.meets = MeetsLimit(limit, v.energyJ, r.calibreMm);
        r.verdicts.push_back(v);
    }
    return r;
}

// The result does not carry its law, so the German limits are assumed here. With no verdicts the
// loop adds nothing, and only the energy, calibre and note lines remain.
std::vector<std::pair<std::string, std::string>> LawLines(const LawResult& r, bool en, char sep)
{
    std::vector<std::pair<std::string, std::string>> lines;
    lines.emplace_back("E100 / E200", Joule(r.energy100J, en, sep) + " / " + Joule(r.energy200J, en, sep));
    const std::span<const GameLimit> limits = kGermanGameLimits;
    for (std::size_t i = 0; i < limits.size() && i < r.verdicts.size(); ++i) {
        const GameLimit& g = limits[i];
        const LawVerdict& v = r.verdicts[i];
        const std::string e = "E" + std::to_string(static_cast<int>(g.rangeM));
        const std::string energy = e + " ≥ " + Number(g.minEnergyJ, sep) + " J";
        const std::string calibre = (en ? "calibre ≥ " : "Kaliber ≥ ") + Number(g.minCalibreMm, sep) + " mm";
        const std::string rule = g.minCalibreMm > 0 ? calibre + ", " + energy : energy;
        std::string text;
        // Tests for a value first, then for its truth: an empty answer must reach the last branch,
        // not read as a no.
        if (v.meets && *v.meets) {
            text = (en ? "yes (" : "ja (") + rule + ")";
        } else if (v.meets) {
            // Finds the cause again with the comparison MeetsLimit uses, so the two must change
            // together. If both fail, as with 1800 J and 5.6 mm at 200 m, only the energy is
            // named.
            const bool energyFails = !v.energyJ || *v.energyJ < g.minEnergyJ;
            text = std::string(en ? "no (" : "nein (") +
                   (energyFails ? e + (en ? " below " : " unter ") + Number(g.minEnergyJ, sep) + " J"
                                : (en ? "calibre below " : "Kaliber unter ") + Number(g.minCalibreMm, sep) + " mm") +
                   ")";
        } else {
            text = en ? "unknown (" + energy + ", calibre not given)" : "offen (" + energy + ", Kaliber nicht angegeben)";
        }
        lines.emplace_back(std::string(en ? g.gameEnglish : g.gameGerman) + " (§ 19 BJagdG)", text);
    }
    if (r.calibreMm)
        lines.emplace_back(en ? "calibre" : "Kaliber",
                           PatternText(*r.calibreMm, "#0.00", sep) +
                               (en ? " mm (the bullet's diameter; the law means the nominal calibre)"
                                   : " mm (Geschossdurchmesser; das Gesetz meint das Nennkaliber)"));
    else
        lines.emplace_back(en ? "calibre" : "Kaliber", en ? "unknown (no bullet diameter given)"
                                                         : "unbekannt (kein Geschossdurchmesser angegeben)");
    lines.emplace_back(en ? "note" : "Hinweis",
                       en ? "for the given air and load; does not replace the maker's data or state rules"
                          : "für die angegebene Luft und Ladung; ersetzt nicht Herstellerangaben und Landesrecht");
    return lines;
}

// The comparison is strict, so a row exactly at the minimum does not count. An empty table gives
// none.
std::optional<std::size_t> FirstRowBelowEnergy(const std::vector<TableRow>& rows, double minEnergyFtLb)
{
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (rows[i].energyFtLb < minEnergyFtLb)
            return i;
    return std::nullopt;
}

} // namespace engine
