// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/hitprobability.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "engine/units.h"

namespace engine {

namespace {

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

bool Within(double x, double high) { return x >= 0 && x <= high; }

bool SpreadValid(const Uncertainties& u) {
    return Within(u.velocityFps, kMaxSdVelocityFps) && Within(u.coefficientPercent, kMaxSdCoefficientPercent) &&
           Within(u.crosswindMs, kMaxSdCrosswindMs) && Within(u.rangeM, kMaxSdRangeM) &&
           Within(u.precisionMoa, kMaxPrecisionMoa);
}

// Upper tail of the standard normal, accurate far out.
double UpperTail(double x) { return 0.5 * std::erfc(x / std::numbers::sqrt2); }

// Gauss-Legendre nodes and weights on [-1, 1], found once by Newton's method.
struct Legendre {
    static constexpr int kN = 10;
    std::array<double, kN> x{}, w{};
    Legendre() {
        for (int i = 0; i < kN; ++i) {
            double t = std::cos(std::numbers::pi * (i + 0.75) / (kN + 0.5));
            double dp = 1;
            for (int iter = 0; iter < 100; ++iter) {
                double p0 = 1, p1 = t;
                for (int k = 2; k <= kN; ++k) {
                    const double p2 = ((2 * k - 1) * t * p1 - (k - 1) * p0) / k;
                    p0 = p1;
                    p1 = p2;
                }
                dp = kN * (t * p1 - p0) / (t * t - 1);
                const double dt = p1 / dp;
                t -= dt;
                if (std::abs(dt) < 1e-16) break;
            }
            x[static_cast<std::size_t>(i)] = t;
            w[static_cast<std::size_t>(i)] = 2 / ((1 - t * t) * dp * dp);
        }
    }
};

// Owen's T(h, a) = 1/(2 pi) * integral over 0..a of exp(-h^2 (1 + x^2) / 2) / (1 + x^2)
// for h >= 0 and 0 <= a <= 1, where the integrand is smooth enough for one
// fixed rule at any h.
double OwenTUpToOne(double h, double a) {
    static const Legendre rule;
    // Never more than half the tail beyond h: below 1e-19 past 9.
    if (!(a > 0) || h > 9) return 0;
    const double half = a / 2;
    const double hh = h * h / 2;
    double sum = 0;
    for (std::size_t i = 0; i < rule.x.size(); ++i) {
        const double x = half * (1 + rule.x[i]);
        const double q = 1 + x * x;
        sum += rule.w[i] * std::exp(-hh * q) / q;
    }
    return sum * half / (2 * std::numbers::pi);
}

// Owen's T for h >= 0 (tail: its UpperTail) and any a: odd in a, and for
// a > 1 taken from T(a * h, 1 / a), which keeps the rule within its range.
double OwenT(double h, double tail, double a) {
    if (h > 9) return 0;
    if (a < 0) return -OwenT(h, tail, -a);
    if (a <= 1) return OwenTUpToOne(h, a);
    const double ah = a * h;
    const double tailAh = UpperTail(ah);
    return 0.5 * ((1 - tail) * tailAh + (1 - tailAh) * tail) - OwenTUpToOne(ah, 1 / a);
}

} // namespace

double CentredInterval(double width, double sd) {
    if (!(width > 0)) return 0;
    if (!(sd > 0)) return 1;
    return std::erf(width / (2 * std::numbers::sqrt2 * sd));
}

double CentredRectangle(double width, double height, double sdWidth, double sdHeight, double correlation) {
    if (!(width > 0) || !(height > 0)) return 0;
    const double across = CentredInterval(width, sdWidth), up = CentredInterval(height, sdHeight);
    // Correlated, the chance lies between the product and the smaller
    // interval (Sidak); where these agree there is nothing to integrate.
    if (correlation == 0 || !(sdWidth > 0) || !(sdHeight > 0) || !std::isfinite(correlation) ||
        std::min(across, up) * (1 - std::max(across, up)) < 1e-13)
        return across * up;
    // In units of each axis' spread; beyond 40 of them nothing is missed.
    const double h = std::min(width / (2 * sdWidth), 40.0);
    const double k = std::min(height / (2 * sdHeight), 40.0);
    if (!(h > 0) || !(k > 0)) return 0; // a side too narrow to be hit at all
    const double r = std::clamp(correlation, -1.0, 1.0);
    const double s = std::sqrt((1 - r) * (1 + r));
    // Fully correlated: one normal along the diagonal, stopped by the nearer side.
    if (s == 0) return std::erf(std::min(h, k) / std::numbers::sqrt2);
    // The rectangle's four corners by Owen's T: no subtraction of nearly
    // equal chances, and sound up to a correlation of 1.
    const double th = UpperTail(h), tk = UpperTail(k);
    const double t = OwenT(h, th, (k - r * h) / (h * s)) + OwenT(h, th, (k + r * h) / (h * s)) +
                     OwenT(k, tk, (h - r * k) / (k * s)) + OwenT(k, tk, (h + r * k) / (k * s));
    return std::clamp(1 - 2 * t, 0.0, 1.0);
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
    if (!SpreadValid(u) || !(target.widthInch >= 0) || !(target.heightInch >= 0) ||
        !std::isfinite(target.widthInch) || !std::isfinite(target.heightInch)) {
        out.status = PointMassStatus::NotFinite;
        out.refused = SpreadValid(u) ? HitRefusal::Target : HitRefusal::Spread;
        return out;
    }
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

    // Each part as signed height and drift; the covariance of the sources
    // that move both gathers their products.
    double covariance = 0;
    auto part = [&covariance](const std::vector<TableRow>& moved, const TableRow& base, std::size_t i, SpreadPart& p,
                              bool shared) {
        if (moved.empty()) return true; // source not asked for
        if (i >= moved.size()) return false;
        const double dh = moved[i].heightOverSightInch - base.heightOverSightInch;
        const double dd = moved[i].driftInch - base.driftInch;
        if (shared) covariance += dh * dd;
        p.heightInch = std::abs(dh);
        p.driftInch = std::abs(dd);
        return true;
    };

    out.rows.resize(n);
    for (std::size_t i = 0; i < n; ++i) {
        const TableRow& base = table.rows[i];
        HitRow& h = out.rows[i];
        covariance = 0;
        // The wind's height part is of second order at no crosswind (one
        // way or the other adds drag alike): no direction to share.
        h.known = part(faster, base, i, h.velocity, true) && part(better, base, i, h.coefficient, true) &&
                  part(windier, base, i, h.wind, false);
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
            const double dh = (base.heightSlope - base.heightOverSightInch / rangeInch) * e;
            const double dd = (base.driftSlope - base.driftInch / rangeInch) * e;
            covariance += dh * dd;
            h.range.heightInch = std::abs(dh);
            h.range.driftInch = std::abs(dd);
            const double own = rangeInch * std::tan(u.precisionMoa * kRadPerMoa);
            h.precision = {own, own};
        }
        h.sdHeightInch = Quadrature({h.velocity.heightInch, h.coefficient.heightInch, h.wind.heightInch,
                                     h.range.heightInch, h.precision.heightInch});
        h.sdDriftInch = Quadrature({h.velocity.driftInch, h.coefficient.driftInch, h.wind.driftInch,
                                    h.range.driftInch, h.precision.driftInch});
        const double spreads = h.sdHeightInch * h.sdDriftInch;
        if (covariance != 0 && spreads > 0) h.correlation = std::clamp(covariance / spreads, -1.0, 1.0);
        h.hitPercent = 100 * CentredRectangle(target.widthInch, target.heightInch, h.sdDriftInch, h.sdHeightInch,
                                              h.correlation);
    }
    return out;
}

} // namespace engine
