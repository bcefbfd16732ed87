// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/hitprobability.h"

#include <cmath>
#include <numbers>

namespace engine {

namespace {

constexpr double kInchPerMetre = 1 / 0.0254;
constexpr double kRadPerMoa = std::numbers::pi / (180 * 60);

// The rows of a flight through the table's sights with one input moved.
// Empty when the solver refuses the moved input.
std::vector<TableRow> Moved(PointMassInputs in, const PointMassResult& table) {
    in.boreAngleDeg = table.boreAngleDeg;
    PointMassResult r = SolvePointMass(in);
    if (r.status != PointMassStatus::Ok) return {};
    return std::move(r.rows);
}

double Quadrature(std::initializer_list<double> parts) {
    double sum = 0;
    for (double p : parts) sum += p * p;
    return std::sqrt(sum);
}

} // namespace

double CentredInterval(double width, double sd) {
    if (!(width > 0)) return 0;
    if (!(sd > 0)) return 1;
    return std::erf(width / (2 * std::numbers::sqrt2 * sd));
}

Wind WithCrosswindAdded(const Wind& wind, double speedMs) {
    // As the solver takes them: x along the line of fire (away from the
    // shooter), z to the right; the wind blows from its clock position.
    const double angle = wind.fromClock * (std::numbers::pi / 6);
    const double x = -wind.speedMs * std::cos(angle);
    const double z = -wind.speedMs * std::sin(angle) + speedMs;
    Wind moved;
    moved.speedMs = std::hypot(x, z);
    if (moved.speedMs == 0) return Wind{0, wind.fromClock};
    double clock = std::atan2(-z, -x) / (std::numbers::pi / 6);
    if (clock <= 0) clock += 12;
    moved.fromClock = clock;
    return moved;
}

HitResult HitProbabilities(const PointMassInputs& in, const PointMassResult& table, const Uncertainties& u,
                           const HitTarget& target) {
    HitResult out;
    out.status = table.status;
    if (table.status != PointMassStatus::Ok) return out;
    const std::size_t n = table.rows.size();

    // Only the sources asked for cost a flight.
    std::vector<TableRow> faster, better, windier;
    bool fasterOk = true, betterOk = true, windierOk = true;
    if (u.velocityFps > 0) {
        PointMassInputs m = in;
        m.muzzleVelocityFps += u.velocityFps;
        faster = Moved(m, table);
        fasterOk = !faster.empty();
    }
    if (u.coefficientPercent > 0) {
        PointMassInputs m = in;
        const double factor = 1 + u.coefficientPercent / 100;
        m.ballisticCoefficient *= factor;
        for (CoefficientBand& b : m.bands) b.coefficient *= factor;
        better = Moved(m, table);
        betterOk = !better.empty();
    }
    if (u.crosswindMs > 0) {
        PointMassInputs m = in;
        // Zones of wind move together: the uncertainty is of the wind on the day.
        m.wind = WithCrosswindAdded(in.wind, u.crosswindMs);
        for (WindZone& z : m.windZones) z.wind = WithCrosswindAdded(z.wind, u.crosswindMs);
        windier = Moved(m, table);
        windierOk = !windier.empty();
    }
    if (!fasterOk || !betterOk || !windierOk) {
        out.status = PointMassStatus::NotFinite;
        return out;
    }

    auto part = [](const std::vector<TableRow>& moved, const TableRow& base, std::size_t i, SpreadPart& p) {
        if (moved.empty()) return true; // source not asked for
        if (i >= moved.size()) return false;
        p.heightInch = std::abs(moved[i].heightOverSightInch - base.heightOverSightInch);
        p.driftInch = std::abs(moved[i].driftInch - base.driftInch);
        return true;
    };

    out.rows.resize(n);
    for (std::size_t i = 0; i < n; ++i) {
        const TableRow& base = table.rows[i];
        HitRow& h = out.rows[i];
        h.known = part(faster, base, i, h.velocity) && part(better, base, i, h.coefficient) &&
                  part(windier, base, i, h.wind);
        if (!h.known) {
            h = HitRow{};
            h.known = false;
            continue;
        }
        const double rangeInch = base.rangeFt * 12;
        if (rangeInch > 0) {
            // Dialled for the range R + e, the shot at R misses by
            // (slope - offset / R) * e to first order: the path's own slope
            // against the slope of the line the correction aims along.
            const double e = u.rangeM * kInchPerMetre;
            h.range.heightInch = std::abs(base.heightSlope - base.heightOverSightInch / rangeInch) * e;
            h.range.driftInch = std::abs(base.driftSlope - base.driftInch / rangeInch) * e;
            const double own = rangeInch * std::tan(u.precisionMoa * kRadPerMoa);
            h.precision = {own, own};
        }
        h.sdHeightInch = Quadrature({h.velocity.heightInch, h.coefficient.heightInch, h.wind.heightInch,
                                     h.range.heightInch, h.precision.heightInch});
        h.sdDriftInch = Quadrature({h.velocity.driftInch, h.coefficient.driftInch, h.wind.driftInch,
                                    h.range.driftInch, h.precision.driftInch});
        h.hitPercent = 100 * CentredInterval(target.widthInch, h.sdDriftInch) *
                       CentredInterval(target.heightInch, h.sdHeightInch);
    }
    return out;
}

} // namespace engine
