// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/pointblank.h"

#include <algorithm>
#include <cmath>

#include "engine/numtext.h"
#include "engine/rangecard.h"
#include "engine/units.h"

namespace engine {

namespace {

// The bisection stops when the zero is known to this (metres) ...
constexpr double kZeroPrecisionM = 1e-4;
// ... and never takes more steps than this, whatever the bracket.
constexpr int kMaxBisections = 60;
// The found zero's highest point must lie this close to half the zone
// (inches); otherwise the bracket ended on a zero that cannot be flown.
constexpr double kApexToleranceInch = 0.01;

// The crossing of `level` between two rows, straight between them.
double Crossing(const TableRow& a, const TableRow& b, double level)
{
    const double dy = b.heightOverSightInch - a.heightOverSightInch;
    if (dy == 0)
        return a.rangeM;
    return a.rangeM + (b.rangeM - a.rangeM) * (level - a.heightOverSightInch) / dy;
}

struct Apex {
    std::size_t row = 0;
    double heightInch = 0;
    double rangeM = 0;
};

// The highest row, refined by the parabola through it and its neighbours.
Apex HighestPoint(const std::vector<TableRow>& rows)
{
    Apex a;
    for (std::size_t i = 1; i < rows.size(); ++i)
        if (rows[i].heightOverSightInch > rows[a.row].heightOverSightInch)
            a.row = i;
    a.heightInch = rows[a.row].heightOverSightInch;
    a.rangeM = rows[a.row].rangeM;
    if (a.row > 0 && a.row + 1 < rows.size()) {
        const double y0 = rows[a.row - 1].heightOverSightInch;
        const double y1 = rows[a.row].heightOverSightInch;
        const double y2 = rows[a.row + 1].heightOverSightInch;
        const double curve = y0 - 2 * y1 + y2;
        if (curve < 0) {
            const double offset = 0.5 * (y0 - y2) / curve;  // in rows, within half a row
            a.heightInch = y1 - 0.25 * (y0 - y2) * offset;
            a.rangeM += offset * (rows[a.row + 1].rangeM - rows[a.row].rangeM);
        }
    }
    return a;
}

// The shot's rows from the muzzle to endM in 1 m steps with the sights set
// at zeroM; none when the model cannot zero or fly it.
std::optional<std::vector<TableRow>> Fly(const Shot& base, State& s, double zeroM, double endM)
{
    Shot shot = base;
    shot.zero.rangeM = zeroM;
    shot.ranges = {0, endM, 1};
    shot.spread.target.reset();
    shot.hunting = {};
    ShotRun run = RunShot(shot, s);
    if (run.fault)
        return std::nullopt;
    if (PointMass(shot) ? run.pointMass.status != PointMassStatus::Ok : run.siacci.status != TrajectoryStatus::Ok)
        return std::nullopt;
    if (run.rows.size() < 3)
        return std::nullopt;
    return std::move(run.rows);
}

struct Probe {
    bool flown = false;
    bool tooHigh = false;  // a far zero whose highest point reaches half the zone
};

Probe ProbeZero(const Shot& shot, State& s, double zeroM, double halfInch)
{
    const auto rows = Fly(shot, s, zeroM, std::ceil(zeroM) + 2);
    if (!rows)
        return {false, true};  // beyond what the model flies: counts as too far
    const Apex apex = HighestPoint(*rows);
    // Rising through the line of sight at the zero: a near zero, too low.
    const bool farZero = apex.rangeM < zeroM;
    return {true, farZero && apex.heightInch >= halfInch};
}

} // namespace

double HeightAtRange(const std::vector<TableRow>& rows, double rangeM)
{
    if (rows.empty())
        return 0;
    if (rangeM <= rows.front().rangeM)
        return rows.front().heightOverSightInch;
    for (std::size_t i = 1; i < rows.size(); ++i) {
        const TableRow& a = rows[i - 1];
        const TableRow& b = rows[i];
        if (rangeM <= b.rangeM) {
            const double span = b.rangeM - a.rangeM;
            return span > 0 ? a.heightOverSightInch +
                                  (b.heightOverSightInch - a.heightOverSightInch) * (rangeM - a.rangeM) / span
                            : b.heightOverSightInch;
        }
    }
    return rows.back().heightOverSightInch;
}

PointBlankFigures PointBlankOfRows(const std::vector<TableRow>& rows, double zoneInch)
{
    PointBlankFigures f;
    if (rows.size() < 3 || !(zoneInch > 0))
        return f;
    const double half = zoneInch / 2;
    const Apex apex = HighestPoint(rows);
    f.apexInch = apex.heightInch;
    f.apexM = apex.rangeM;
    if (rows.front().heightOverSightInch < 0) {
        bool crossed = false;
        for (std::size_t i = 1; i <= apex.row && !crossed; ++i)
            if (rows[i].heightOverSightInch >= 0) {
                f.nearZeroM = Crossing(rows[i - 1], rows[i], 0);
                crossed = true;
            }
        if (!crossed)
            return f;  // never reaches the line of sight
    }
    if (rows.front().heightOverSightInch < -half) {
        for (std::size_t i = 1; i <= apex.row && !f.startM; ++i)
            if (rows[i].heightOverSightInch >= -half)
                f.startM = Crossing(rows[i - 1], rows[i], -half);
        if (!f.startM)
            return f;
    }
    for (std::size_t i = apex.row + 1; i < rows.size(); ++i)
        if (rows[i].heightOverSightInch < -half) {
            f.rangeM = Crossing(rows[i - 1], rows[i], -half);
            f.ok = true;
            break;
        }
    f.height100Inch = HeightAtRange(rows, 100);
    f.height100YdInch = HeightAtRange(rows, 100 * kMetresPerYard);
    return f;
}

PointBlankResult FindPointBlank(const Shot& shot, const State& scratch, double maxZeroM)
{
    PointBlankResult r;
    r.zoneInch = shot.hunting.pointBlankZoneInch.value_or(0);
    const double half = r.zoneInch / 2;
    if (!(half > 0) || !std::isfinite(half) || !(maxZeroM > kPointBlankMinZeroM))
        return r;
    State s = scratch;
    double lo = kPointBlankMinZeroM;
    double hi = std::min(maxZeroM, kPointBlankReachM);
    const Probe nearest = ProbeZero(shot, s, lo, half);
    if (nearest.tooHigh) {
        r.status = nearest.flown ? PointBlankStatus::ZoneTooSmall : PointBlankStatus::NoZero;
        return r;
    }
    if (!ProbeZero(shot, s, hi, half).tooHigh)
        return r;  // even the farthest zero stays below half the zone
    for (int i = 0; i < kMaxBisections && hi - lo > kZeroPrecisionM; ++i) {
        const double mid = 0.5 * (lo + hi);
        (ProbeZero(shot, s, mid, half).tooHigh ? hi : lo) = mid;
    }
    // The side whose highest point stays within the zone, so that a table at
    // this zero never leaves it above.
    const double zero = lo;
    // The rows out to where the bullet leaves the zone below.
    double end = std::min(kPointBlankReachM, 2 * zero + 100);
    for (;;) {
        const auto rows = Fly(shot, s, zero, end);
        if (!rows)
            return r;
        const PointBlankFigures f = PointBlankOfRows(*rows, r.zoneInch);
        if (f.ok) {
            if (std::abs(f.apexInch - half) > kApexToleranceInch)
                return r;
            r.status = PointBlankStatus::Ok;
            r.farZeroM = zero;
            r.figures = f;
            return r;
        }
        // Rows that end before the end asked for end the search too.
        if (end >= kPointBlankReachM || rows->back().rangeM < end - 1)
            return r;
        end = std::min(kPointBlankReachM, 2 * end);
    }
}

std::string VitalZoneText(double zoneInch, bool en, char sep)
{
    return ShortNumber(en ? zoneInch : zoneInch * kCmPerInch, sep) + (en ? " inch" : " cm");
}

std::string PointBlankFailure(const PointBlankResult& r, bool en, char sep)
{
    const std::string zone = VitalZoneText(r.zoneInch, en, sep);
    if (r.status == PointBlankStatus::ZoneTooSmall)
        return en ? "no zero keeps the bullet within the " + zone + " zone: even the nearest rises above half of it"
                  : "kein Fleckschuss hält das Geschoss im Zielbereich von " + zone +
                        ": schon der nächste steigt über dessen Hälfte";
    return en ? "no zero keeps the bullet within the " + zone + " zone within the model's reach"
              : "kein Fleckschuss hält das Geschoss in Reichweite des Modells im Zielbereich von " + zone;
}

} // namespace engine
