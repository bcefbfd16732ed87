// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/pointmass.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <initializer_list>
#include <memory>
#include <numbers>
#include <type_traits>

#include "engine/dragtables.h"
#include "engine/numtext.h"
#include "engine/units.h"

namespace engine {

namespace {

constexpr double kGravity = 9.80665;       // m/s^2
constexpr double kKgM2PerLbIn2 = 703.0696;
constexpr double kHpaPerInHg = 33.86389;
constexpr double kSeaLevelInHg = 29.53;    // the air G1 coefficients refer to
constexpr double kDryGas = 287.058;        // J/(kg K)
constexpr double kVapourGas = 461.495;     // J/(kg K)
constexpr double kMoaPerRad = 180 / std::numbers::pi * 60;

// Every published Mach number is a multiple of 1/40, so the functions are
// resampled once on that grid: the lookup is one multiplication and the
// linear interpolation between the published points stays exactly the same.
constexpr int kMachSteps = 40;
constexpr int kGridPoints = 5 * kMachSteps + 1; // Mach 0 .. 5

template <std::size_t N>
constexpr std::array<double, kGridPoints> Resample(const std::array<MachCd, N>& table) {
    std::array<double, kGridPoints> grid{};
    std::size_t k = 0;
    for (int j = 0; j < kGridPoints; ++j) {
        const double m = static_cast<double>(j) / kMachSteps;
        while (k + 2 < N && table[k + 1].mach < m - 1e-9) ++k;
        const MachCd& a = table[k];
        const MachCd& b = table[k + 1];
        const double f = (m - a.mach) / (b.mach - a.mach);
        grid[static_cast<std::size_t>(j)] = a.cd + f * (b.cd - a.cd);
    }
    return grid;
}

constexpr std::array<double, kGridPoints> kG1Grid = Resample(kG1Drag);
constexpr std::array<double, kGridPoints> kG7Grid = Resample(kG7Drag);

// The drag of one flight as a function of the Mach number: the drag
// coefficient over the ballistic coefficient's share, piecewise linear in
// x = Mach * perMach. The standard tables, a curve of the user's and a
// coefficient in velocity bands are all one such law; a band's edge is a
// jump in it. Below x = 0 and from xEnd on it is held.
struct DragLaw {
    double perMach = 1;
    double xEnd = 0;
    double firstValue = 0, endValue = 0;
    std::vector<double> x;       // segment starts from 0, then xEnd
    std::vector<double> value;   // at each segment's start
    std::vector<double> slope;   // per unit of x
    std::vector<std::size_t> bucket; // the segment at each whole x
    // Where the slope or the value changes: a step that runs across one
    // loses the integrator's order, so the steps end on them instead.
    std::vector<double> corners;
    std::vector<double> jumps;   // band edges: the value is not continuous there
    // A standard table as published (no bands): its segments are the whole
    // numbers of x, so the lookup needs neither buckets nor a search, and at
    // each whole x the corners next below and above are kept (-1: none).
    bool grid = false;
    std::vector<double> cornerBelow; // the highest corner at or below b
    std::vector<double> cornerAbove; // the lowest corner at or above b + 1
};

[[gnu::always_inline]] inline double LawValue(const DragLaw& d, double mach) {
    const double x = mach * d.perMach;
    if (!(x < d.xEnd)) return d.endValue;
    if (!(x >= 0)) return d.firstValue;
    const double top = static_cast<double>(d.bucket.size() - 1); // beyond: a band edge above the curve
    std::size_t k = d.bucket[x < top ? static_cast<std::size_t>(x) : d.bucket.size() - 1];
    while (x >= d.x[k + 1]) ++k;
    return d.value[k] + (x - d.x[k]) * d.slope[k];
}

// The law through the points (px ascending from 0, in units of x) with the
// values pv, and each band's factor between the edges (x ascending, one
// factor more than edges; no edges: a factor of 1).
DragLaw BuildLaw(std::vector<double> px, std::vector<double> pv, double perMach,
                 const std::vector<double>& edges, const std::vector<double>& factors) {
    DragLaw d;
    d.perMach = perMach;
    const std::size_t n = px.size();
    for (std::size_t k = 1; k + 1 < n; ++k) {
        const double left = pv[k] - pv[k - 1], right = pv[k + 1] - pv[k];
        const double bend = right / (px[k + 1] - px[k]) - left / (px[k] - px[k - 1]);
        if (bend > 1e-12 || bend < -1e-12) d.corners.push_back(px[k]);
    }
    // Beyond the end the value is held: one more bend.
    if (pv[n - 1] != pv[n - 2]) d.corners.push_back(px[n - 1]);
    // Band edges beyond the end still need segments of their own (no
    // buckets: they are few).
    const double lastX = px.back();
    if (!edges.empty() && edges.back() >= px.back()) {
        px.push_back(std::floor(edges.back()) + 1);
        pv.push_back(pv.back());
    }
    auto factorAt = [&](double x) {
        if (factors.empty()) return 1.0;
        const auto band = std::upper_bound(edges.begin(), edges.end(), x) - edges.begin();
        return factors[static_cast<std::size_t>(band)];
    };
    for (std::size_t k = 0; k + 1 < px.size(); ++k) {
        // On the published grid exactly as the tables were always read.
        const double rise = pv[k + 1] - pv[k];
        const double width = px[k + 1] - px[k];
        const double slope = width == 1 ? rise : rise / width;
        d.x.push_back(px[k]);
        d.value.push_back(pv[k] * factorAt(px[k]));
        d.slope.push_back(slope * factorAt(px[k]));
        for (double edge : edges) {
            if (!(edge > px[k] && edge < px[k + 1])) continue;
            const double f = factorAt(edge);
            d.x.push_back(edge);
            d.value.push_back((pv[k] + (edge - px[k]) * slope) * f);
            d.slope.push_back(slope * f);
        }
    }
    d.xEnd = px.back();
    d.x.push_back(d.xEnd);
    d.firstValue = pv.front() * factorAt(-1);
    d.endValue = pv.back() * factorAt(d.xEnd);
    for (double edge : edges) {
        if (edge > 0) d.corners.push_back(edge);
    }
    std::sort(d.corners.begin(), d.corners.end());
    d.corners.erase(std::unique(d.corners.begin(), d.corners.end()), d.corners.end());
    for (double edge : edges) {
        if (edge > 0) d.jumps.push_back(edge);
    }
    const auto buckets = static_cast<std::size_t>(std::ceil(std::min(d.xEnd, lastX))) + 1;
    d.bucket.resize(buckets);
    std::size_t k = 0;
    for (std::size_t b = 0; b < buckets; ++b) {
        while (k + 2 < d.x.size() && d.x[k + 1] <= static_cast<double>(b)) ++k;
        d.bucket[b] = k;
    }
    return d;
}

// A published table on its grid of 1/40 Mach.
DragLaw StandardLaw(const std::array<double, kGridPoints>& grid, const std::vector<double>& edges = {},
                    const std::vector<double>& factors = {}) {
    std::vector<double> px, pv;
    for (int j = 0; j < kGridPoints; ++j) {
        px.push_back(j);
        pv.push_back(grid[static_cast<std::size_t>(j)]);
    }
    DragLaw d = BuildLaw(std::move(px), std::move(pv), kMachSteps, edges, factors);
    if (edges.empty()) {
        d.grid = true;
        const std::size_t n = d.bucket.size();
        d.cornerBelow.assign(n, -1);
        d.cornerAbove.assign(n, -1);
        for (std::size_t b = 0; b < n; ++b) {
            const double whole = static_cast<double>(b);
            for (double c : d.corners) {
                if (c <= whole) d.cornerBelow[b] = c;
                if (c >= whole + 1 && d.cornerAbove[b] < 0) d.cornerAbove[b] = c;
            }
        }
    }
    return d;
}

const DragLaw& PlainLaw(DragModel model) {
    static const DragLaw g1 = StandardLaw(kG1Grid);
    static const DragLaw g7 = StandardLaw(kG7Grid);
    return model == DragModel::G7 ? g7 : g1;
}

// A curve of the user's, with about four units of x to a segment so that
// the lookup finds its segment at once.
DragLaw CurveLaw(const std::vector<MachCd>& curve) {
    const double perMach = 4.0 * static_cast<double>(curve.size()) / std::max(curve.back().mach, 0.1);
    std::vector<double> px, pv;
    if (curve.front().mach > 0) {
        px.push_back(0);
        pv.push_back(curve.front().cd);
    }
    for (const MachCd& p : curve) {
        px.push_back(p.mach * perMach);
        pv.push_back(p.cd);
    }
    return BuildLaw(std::move(px), std::move(pv), perMach, {}, {});
}

bool CurveValid(const std::vector<MachCd>& curve) {
    if (curve.size() < 2) return false;
    double before = -1;
    for (const MachCd& p : curve) {
        if (!std::isfinite(p.mach) || !std::isfinite(p.cd) || !(p.mach > before) || !(p.cd > 0)) return false;
        before = p.mach;
    }
    return true;
}

// Within the bounds of a curve (dragtables.h); a valid curve beyond them
// would give a law of infinite slopes.
bool CurveBounded(const std::vector<MachCd>& curve) {
    for (std::size_t i = 0; i < curve.size(); ++i) {
        const MachCd& p = curve[i];
        if (!(p.mach >= 0 && p.mach <= kMaxCurveMach && p.cd <= kMaxCurveCd)) return false;
        if (i > 0 && !(p.mach - curve[i - 1].mach >= kMinMachSpacing)) return false;
    }
    return true;
}

// The bands sorted by velocity; empty when they are not valid.
std::vector<CoefficientBand> SortedBands(std::vector<CoefficientBand> bands) {
    std::sort(bands.begin(), bands.end(),
              [](const CoefficientBand& a, const CoefficientBand& b) { return a.velocityFps < b.velocityFps; });
    for (std::size_t i = 0; i < bands.size(); ++i) {
        const CoefficientBand& b = bands[i];
        if (!std::isfinite(b.coefficient) || !std::isfinite(b.velocityFps) || !(b.coefficient > 0) ||
            (i > 0 && !(b.velocityFps > bands[i - 1].velocityFps)))
            return {};
    }
    return bands;
}

struct Vec {
    double x = 0, y = 0, z = 0;
};

inline Vec operator+(Vec a, Vec b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
inline Vec operator*(double k, Vec a) { return {k * a.x, k * a.y, k * a.z}; }

// The air's velocity up to a range (metres); the last zone holds beyond.
struct ZoneAir {
    double untilM = 0;
    Vec wind;
};

// What stays the same during one flight, or, in wind zones, during one zone.
struct Air {
    const DragLaw* law = nullptr;
    double sound = 0;
    double dragConstant = 0; // (pi/8) rho / BC, 1/m
    double inverseSound = 0; // 1 / speed of sound
    Vec wind;                // the air's velocity
    double stepScale = 1;
    const std::vector<ZoneAir>* zones = nullptr; // none: wind everywhere
    // Twice the Earth's angular velocity in the frame of the shot (x along
    // the horizontal line of fire, y up, z to the right), rad/s.
    bool rotating = false;
    Vec spin2;
    // A standard table's law (DragLaw::grid): its values and slopes at hand.
    const double* gridValue = nullptr;
    const double* gridSlope = nullptr;
};

// The drag law's value at a Mach number, a speed over the speed of sound
// (0 or more, or NaN); with grid, the air's law is a standard table's (the
// same value as LawValue, without a search; at -0 its first value).
template <bool grid>
[[gnu::always_inline]] inline double AirLawValue(const Air& air, double mach) {
    if constexpr (grid) {
        const double x = mach * kMachSteps; // the table's perMach
        if (!(x < kGridPoints - 1)) return air.law->endValue; // also NaN
        const int k = static_cast<int>(x); // an int converts faster than a size_t
        return air.gridValue[k] + (x - k) * air.gridSlope[k];
    } else {
        return LawValue(*air.law, mach);
    }
}

// The drag depends on the velocity through the air only (the air is the same
// everywhere along a step), so positions do not enter the acceleration.
// k is the drag deceleration divided by the speed through the air (1/s).
// With rotating, the Earth's rotation too (a template argument: the table
// without it keeps the speed it had). With grid, the law is a standard
// table's (DragLaw::grid), looked up without a search.
template <bool rotating, bool grid>
[[gnu::always_inline]] inline Vec AccelerationIn(const Air& air, Vec v, double& k) {
    const Vec r{v.x - air.wind.x, v.y - air.wind.y, v.z - air.wind.z};
    const double speed = std::sqrt(r.x * r.x + r.y * r.y + r.z * r.z);
    k = air.dragConstant * AirLawValue<grid>(air, speed * air.inverseSound) * speed;
    Vec a{-k * r.x, -k * r.y - kGravity, -k * r.z};
    if constexpr (rotating) {
        // Coriolis and Eötvös: -2 Omega x v, m/s^2, with the velocity over the ground.
        const Vec& w = air.spin2;
        a.x -= w.y * v.z - w.z * v.y;
        a.y -= w.z * v.x - w.x * v.z;
        a.z -= w.x * v.y - w.y * v.x;
    }
    return a;
}

inline Vec Acceleration(const Air& air, Vec v, double& k) {
    if (air.law->grid)
        return air.rotating ? AccelerationIn<true, true>(air, v, k) : AccelerationIn<false, true>(air, v, k);
    return air.rotating ? AccelerationIn<true, false>(air, v, k) : AccelerationIn<false, false>(air, v, k);
}

struct Sample {
    double t = 0;
    Vec p, v, a;
};

// Longest step and its share of the drag's own time scale (speed over
// deceleration). With the steps ending on the table's corners, halving them
// moves no row by more than a few micrometres at 1000 m.
constexpr double kMaxStepS = 0.04;
constexpr double kStepShare = 0.02;

// Steps aim this far past the end of a wind zone, so that they reach it
// whatever the rounding and a row at the end has only the wind before it.
constexpr double kPastZoneM = 1e-6;
// The same for a jump of the drag, as a share of the speed there.
constexpr double kPastJump = 1e-9;

constexpr double kStoppedMs = 0.5; // slower across the range: no further progress
constexpr double kLongestFlightS = 300;
constexpr int kMostSteps = 2000000;

// A cubic in the step's fraction s (0 .. 1): value and slope at both ends
// (cubic Hermite), as c0 + c1 s + c2 s^2 + c3 s^3.
struct Cubic {
    double c0, c1, c2, c3;
    [[gnu::always_inline]] Cubic(double p0, double d0, double p1, double d1, double h)
        : c0(p0), c1(h * d0), c2(3 * (p1 - p0) - h * (2 * d0 + d1)), c3(2 * (p0 - p1) + h * (d0 + d1)) {}
    [[gnu::always_inline]] double operator()(double s) const { return ((c3 * s + c2) * s + c1) * s + c0; }
    [[gnu::always_inline]] double Slope(double s) const { return (3 * c3 * s + 2 * c2) * s + c1; }
};

// What a row needs of the flight at its range.
struct AtRange {
    double t, y, z, speed;
    double slopeY = 0, slopeZ = 0; // dy/dx and dz/dx, with full only
    double x = 0;                  // the row's range (horizontal)
};

// A bullet in flight with its row cursor and the air it flies in.
struct Flight {
    Sample cur;
    double k = 0;
    int next = 0;
    int count = 0;       // rows wanted
    double floorY = 0;     // the floor is y = floorY + floorSlope * x
    double floorSlope = 0;
    bool active = true;
    bool finite = true;  // false: the flight was stopped on an infinite or NaN value
    RowsEnd end = RowsEnd::Complete;
    Air air;
    std::size_t zone = 0;
};

// The step from the bullet's state: a share of the drag's time scale, at
// most kMaxStepS, ending on the next corner of the drag law that the speed
// through the air would cross, foreseen from its present rate, and on the
// end of its wind zone.
template <bool grid = false>
[[gnu::always_inline]] inline double StepFrom(const Flight& f) {
    const Air& air = f.air;
    const Sample& cur = f.cur;
    const double k = f.k;
    double h = air.stepScale * (k > 0 ? std::min(kMaxStepS, kStepShare / k) : kMaxStepS);
    if (k > 0) {
        const Vec r{cur.v.x - air.wind.x, cur.v.y - air.wind.y, cur.v.z - air.wind.z};
        const double speed = std::sqrt(r.x * r.x + r.y * r.y + r.z * r.z);
        const double rate = (r.x * cur.a.x + r.y * cur.a.y + r.z * cur.a.z) / speed;
        const std::vector<double>& corners = air.law->corners;
        const double node = speed * air.inverseSound * air.law->perMach;
        double corner = -1;
        // A jump is aimed at a little beyond, so that the step ends on its far side.
        const std::vector<double>& jumps = air.law->jumps;
        auto beyond = [&](double c, double direction) {
            return jumps.empty() || !std::binary_search(jumps.begin(), jumps.end(), c) ? c
                                                                                      : c + direction * kPastJump * c;
        };
        bool known = false;
        if constexpr (grid) {
            // The corners next to each whole x are kept (no jumps there).
            const std::vector<double>& below = air.law->cornerBelow;
            if (node >= 0 && node < static_cast<double>(below.size())) {
                const auto j = static_cast<std::size_t>(node);
                double c = -1;
                if (rate < 0)
                    c = node != static_cast<double>(j) ? below[j] : j > 0 ? below[j - 1] : -1;
                else if (rate > 0)
                    c = air.law->cornerAbove[j];
                if (c >= 0) corner = c * air.sound / air.law->perMach;
                known = true;
            }
        }
        if (!known && rate < 0) {
            // The next corner below (sitting on one: the one below it).
            const auto it = std::lower_bound(corners.begin(), corners.end(), node);
            if (it != corners.begin()) corner = beyond(*(it - 1), -1) * air.sound / air.law->perMach;
        } else if (!known && rate > 0) {
            const auto it = std::upper_bound(corners.begin(), corners.end(), node);
            if (it != corners.end()) corner = beyond(*it, 1) * air.sound / air.law->perMach;
        }
        if (corner >= 0) {
            const double reach = (corner - speed) / rate;
            if (reach > 0 && reach < h) h = reach;
        }
    }
    if (air.zones && f.zone + 1 < air.zones->size()) {
        // x + vx h + ax h^2 / 2 = the zone's end, a little past it.
        const double d = (*air.zones)[f.zone].untilM + kPastZoneM - cur.p.x;
        const double root = std::sqrt(std::max(0.0, cur.v.x * cur.v.x + 2 * cur.a.x * d));
        const double reach = 2 * d / (cur.v.x + root);
        if (reach < h) h = reach;
    }
    return h;
}

// One classical Runge-Kutta step; the acceleration at its end is the first
// stage of the next one. k receives the drag factor at the end.
// watch(v) sees the velocity of every stage and of the end.
template <bool rotating, bool grid, class Watch>
inline Sample AdvanceIn(const Air& air, const Sample& cur, double h, double& k, Watch&& watch) {
    double stage;
    const Vec k1 = cur.a;
    const Vec v2 = cur.v + (h / 2) * k1;
    watch(v2);
    const Vec k2 = AccelerationIn<rotating, grid>(air, v2, stage);
    const Vec v3 = cur.v + (h / 2) * k2;
    watch(v3);
    const Vec k3 = AccelerationIn<rotating, grid>(air, v3, stage);
    const Vec v4 = cur.v + h * k3;
    watch(v4);
    const Vec k4 = AccelerationIn<rotating, grid>(air, v4, stage);
    Sample nxt;
    nxt.t = cur.t + h;
    nxt.v = cur.v + (h / 6) * (k1 + 2 * k2 + 2 * k3 + k4);
    nxt.p = cur.p + (h / 6) * (cur.v + 2 * v2 + 2 * v3 + v4);
    watch(nxt.v);
    nxt.a = AccelerationIn<rotating, grid>(air, nxt.v, k);
    return nxt;
}

template <class Watch>
inline Sample Advance(const Air& air, const Sample& cur, double h, double& k, Watch&& watch) {
    if (air.law->grid)
        return air.rotating ? AdvanceIn<true, true>(air, cur, h, k, watch) : AdvanceIn<false, true>(air, cur, h, k, watch);
    return air.rotating ? AdvanceIn<true, false>(air, cur, h, k, watch) : AdvanceIn<false, false>(air, cur, h, k, watch);
}

// The step of a flight whose air and law are known when compiled.
template <bool rotating, bool grid>
inline Sample AdvanceIn(const Air& air, const Sample& cur, double h, double& k) {
    return AdvanceIn<rotating, grid>(air, cur, h, k, [](const Vec&) {});
}

inline Sample Advance(const Air& air, const Sample& cur, double h, double& k) {
    return Advance(air, cur, h, k, [](const Vec&) {});
}

// The horizontal distances of the rows, held in the rows' own rangeFt cells
// until the rows are complete: the table keeps no array beside its rows (one
// more would push a table of a thousand rows past the size at which the heap
// is given back to the system, and taken again, on every table).
struct RowRanges {
    const TableRow* rows = nullptr;
    [[gnu::always_inline]] double operator[](int i) const { return rows[i].rangeFt; }
};

// Where and how the bullet leaves the muzzle, and where its rows end.
struct Shot {
    double v0 = 0;
    double elevation = 0;   // of the bore above the horizontal, rad
    double muzzleX = 0, muzzleY = 0;
    double floorY = 0, floorSlope = 0;
    // A bore turned out of the vertical plane (zero offset, cant): its unit
    // direction in place of the elevation, and the muzzle beside the sight.
    bool turned = false;
    double dx = 1, dy = 0, dz = 0;
    double muzzleZ = 0;
};

Flight Launch(const Air& air, const Shot& shot, int count) {
    Flight f;
    f.air = air;
    if (air.zones) f.air.wind = air.zones->front().wind;
    f.cur.p = {shot.muzzleX, shot.muzzleY, shot.muzzleZ};
    f.cur.v = shot.turned ? Vec{shot.v0 * shot.dx, shot.v0 * shot.dy, shot.v0 * shot.dz}
                          : Vec{shot.v0 * std::cos(shot.elevation), shot.v0 * std::sin(shot.elevation), 0};
    f.cur.a = Acceleration(f.air, f.cur.v, f.k);
    f.count = count;
    f.floorY = shot.floorY;
    f.floorSlope = shot.floorSlope;
    return f;
}

// Before a step: into the next wind zone once the bullet has reached the end
// of its own; the acceleration starts the step in the new air.
inline void EnterZone(Flight& f) {
    const std::vector<ZoneAir>* zones = f.air.zones;
    if (!zones) return;
    const std::size_t before = f.zone;
    while (f.zone + 1 < zones->size() && f.cur.p.x >= (*zones)[f.zone].untilM) ++f.zone;
    if (f.zone == before) return;
    f.air.wind = (*zones)[f.zone].wind;
    f.cur.a = Acceleration(f.air, f.cur.v, f.k);
}

// Rows at the muzzle, before the first step: at range 0, and on an uphill
// line of sight (the muzzle ahead of the sight) the rows whose vertical
// plane lies behind the muzzle, which the bullet never crosses; an
// interpolation there would run backwards in time, faster than the muzzle.
template <class Ranges, class Sink>
void MuzzleRows(Flight& f, const Ranges& ranges, double v0, Sink& sink) {
    const double behind = std::max(0.0, f.cur.p.x);
    while (f.next < f.count && ranges[f.next] <= behind)
        sink(f.next, AtRange{0, f.cur.p.y, f.cur.p.z, v0, f.cur.v.y / f.cur.v.x, f.cur.v.z / f.cur.v.x, ranges[f.next]}), ++f.next;
    f.active = f.next < f.count;
}

// Before a step: has the bullet stopped or fallen below its floor?
[[gnu::always_inline]] inline void CheckEnd(Flight& f, int steps) {
    if (!f.active) return;
    // x - x is 0 for every finite x and NaN otherwise. The drag factor k is
    // not finite as soon as a velocity is not (from its speed through the
    // air, with a finite law: inf or NaN, in a vacuum 0 * inf), so k and the
    // height stand for all five.
    const double zero = (f.k - f.k) + (f.cur.p.y - f.cur.p.y);
    if (!(zero == 0)) {
        f.finite = false;
        f.active = false;
    } else if (f.cur.v.x < kStoppedMs || f.cur.t > kLongestFlightS || steps > kMostSteps) {
        f.end = RowsEnd::BulletStopped;
        f.active = false;
    } else if (f.cur.p.y < f.floorY + f.cur.p.x * f.floorSlope) {
        f.end = RowsEnd::FarBelowSight;
        f.active = false;
    }
}

// The flight between f.cur and nxt as cubic Hermite interpolations
// (positions with their velocities, velocities with their accelerations),
// and the row at a range X on it: with full = false only the height, with
// side also the windage.
template <bool full, bool side = full>
struct Span {
    const Sample& cur;
    double h, dx;
    Cubic x, y, z, vx, vy, vz; // z and the velocities unused by the level shot; the compiler drops them there
    [[gnu::always_inline]] Span(const Sample& c, const Sample& nxt, double step)
        : cur(c), h(step), dx(nxt.p.x - c.p.x), x(c.p.x, c.v.x, nxt.p.x, nxt.v.x, step),
          y(c.p.y, c.v.y, nxt.p.y, nxt.v.y, step), z(c.p.z, c.v.z, nxt.p.z, nxt.v.z, step),
          vx(c.v.x, c.a.x, nxt.v.x, nxt.a.x, step), vy(c.v.y, c.a.y, nxt.v.y, nxt.a.y, step),
          vz(c.v.z, c.a.z, nxt.v.z, nxt.a.z, step) {}
    [[gnu::always_inline]] AtRange At(double X) const {
        // x is nearly linear in s: two Newton steps from the chord.
        double s = (X - cur.p.x) / dx;
        s -= (x(s) - X) / x.Slope(s);
        s -= (x(s) - X) / x.Slope(s);
        AtRange r{cur.t + s * h, y(s), 0, 0};
        r.x = X;
        if constexpr (full) {
            const double a = vx(s), b = vy(s), c = vz(s);
            r.z = z(s);
            r.speed = std::sqrt(a * a + b * b + c * c);
            r.slopeY = b / a;
            r.slopeZ = c / a;
        } else if constexpr (side) {
            r.z = z(s);
        }
        return r;
    }
};

// The rows between f.cur and nxt (see Span). Then nxt becomes the bullet's state.
template <bool full, class Sink, bool side = full, class Ranges>
void StepRows(Flight& f, const Sample& nxt, double h, const Ranges& ranges, Sink& sink) {
    // The row cursor in locals: the sink's stores cannot alias them, so the
    // next row's range is ready before this row is done.
    int i = f.next;
    const int count = f.count;
    double X = 0; // each row's range computed once
    if (i < count && (X = ranges[i]) <= nxt.p.x) {
        const Span<full, side> span(f.cur, nxt, h);
        do {
            sink(i, span.At(X));
            ++i;
        } while (i < count && (X = ranges[i]) <= nxt.p.x);
        f.next = i;
    }
    f.cur = nxt;
    if (i >= count) f.active = false;
}

inline double AirSpeedX(const Vec& v, const Air& a) {
    const Vec r{v.x - a.wind.x, v.y - a.wind.y, v.z - a.wind.z};
    return std::sqrt(r.x * r.x + r.y * r.y + r.z * r.z) * a.inverseSound * a.law->perMach;
}

// A Runge-Kutta step loses its accuracy where one of its stages lies across
// a jump of the drag (a band's edge): the stage's drag is that of the other
// band for the whole step. So the step that reaches a jump is taken again,
// shorter, until all its stages stay before the jump and it ends close to
// it; the step after it, from there across the jump, is too short to matter
// (StepFrom aims it just beyond). Regula falsi (Illinois) on the step's
// length, a few turns at most. Returns the step to take.
inline Sample BeforeJump(Flight& f, double& h) {
    const Air& air = f.air;
    const Sample& cur = f.cur;
    const std::vector<double>& jumps = air.law->jumps;
    const double x0 = AirSpeedX(cur.v, air);
    // Far from every jump no stage comes near one: the stages stay within
    // about the step's own change of speed.
    const double kStart = f.k;
    const Sample plain = Advance(air, cur, h, f.k);
    const double x1 = AirSpeedX(plain.v, air);
    const double reach = 2 * std::abs(x1 - x0) + 1e-5 * x0;
    const auto above = std::upper_bound(jumps.begin(), jumps.end(), x0);
    const bool nearBelow = above != jumps.begin() && x0 - *(above - 1) <= reach;
    const bool nearAbove = above != jumps.end() && *above - x0 <= reach;
    if (!nearBelow && !nearAbove) return plain;
    double lo = x0, hi = x0;
    auto watch = [&](const Vec& v) {
        const double x = AirSpeedX(v, air);
        lo = std::min(lo, x);
        hi = std::max(hi, x);
    };
    f.k = kStart;
    const Sample nxt = Advance(air, cur, h, f.k, watch);
    const bool down = AirSpeedX(nxt.v, air) < x0;
    // The value at a jump is that of the side above it.
    double jump = 0;
    if (down) {
        const auto it = std::upper_bound(jumps.begin(), jumps.end(), x0);
        if (it == jumps.begin() || !(lo < *(it - 1))) return nxt;
        jump = *(it - 1);
    } else {
        const auto it = std::upper_bound(jumps.begin(), jumps.end(), x0);
        if (it == jumps.end() || !(hi >= *it)) return nxt;
        jump = *it;
    }
    const double near = down ? 1 : -1; // the side the bullet comes from
    const double margin = kPastJump * jump;
    if (near * (x0 - jump) <= 2 * margin) return nxt; // at the jump: this step is the short one across
    auto crosses = [&](double l, double u) { return down ? l < jump : u >= jump; };
    const double target = jump + near * margin;
    double hLow = 0, fLow = x0 - target, hHigh = h, fHigh = AirSpeedX(nxt.v, air) - target;
    Sample best = cur;
    double bestH = 0, bestK = f.k;
    int kept = 0;
    for (int turn = 0; turn < 12; ++turn) {
        double hTry = hLow + (hHigh - hLow) * fLow / (fLow - fHigh);
        if (!(hTry > hLow && hTry < hHigh)) hTry = (hLow + hHigh) / 2;
        lo = hi = x0;
        double kTry = 0;
        const Sample trial = Advance(air, cur, hTry, kTry, watch);
        const double fTry = AirSpeedX(trial.v, air) - target;
        if (!crosses(lo, hi) && fTry * fLow > 0) {
            hLow = hTry;
            fLow = fTry;
            best = trial;
            bestH = hTry;
            bestK = kTry;
            if (std::abs(fTry) <= margin / 2) break;
            if (++kept > 1) fHigh /= 2;
        } else {
            hHigh = hTry;
            fHigh = crosses(lo, hi) && fTry * fLow > 0 ? -fLow : fTry; // a stage across: beyond the target
            kept = 0;
        }
    }
    if (bestH == 0) return nxt; // no shorter step stays before it: take this one
    h = bestH;
    f.k = bestK;
    return best;
}

// A step past the end of the wind zone is taken again, shorter, until it
// ends just past it: the forecast of StepFrom hits the end only to its
// second order. Regula falsi (Illinois) on the step's length.
inline Sample PastZone(Flight& f, Sample nxt, double& h) {
    const Air& air = f.air;
    if (!air.zones || f.zone + 1 >= air.zones->size()) return nxt;
    const double end = (*air.zones)[f.zone].untilM;
    if (!(nxt.p.x > end + 2 * kPastZoneM)) return nxt;
    const Sample& cur = f.cur;
    const double target = end + kPastZoneM;
    double hLow = 0, fLow = cur.p.x - target, hHigh = h, fHigh = nxt.p.x - target;
    int kept = 0;
    for (int turn = 0; turn < 12 && std::abs(fHigh) > kPastZoneM / 2; ++turn) {
        const double hTry = hLow + (hHigh - hLow) * fLow / (fLow - fHigh);
        if (!(hTry > hLow && hTry < hHigh)) break;
        double k = 0;
        const Sample trial = Advance(air, cur, hTry, k);
        const double fTry = trial.p.x - target;
        if (fTry < 0) {
            hLow = hTry;
            fLow = fTry;
            if (++kept > 1) fHigh /= 2;
        } else {
            hHigh = hTry;
            fHigh = fTry;
            kept = 0;
            nxt = trial;
            h = hTry;
            f.k = k;
        }
    }
    return nxt;
}

// The step of h from the bullet's state where the drag or the wind jumps;
// h may come back shorter.
inline Sample Landed(Flight& f, double& h) {
    const Sample nxt = f.air.law->jumps.empty() ? Advance(f.air, f.cur, h, f.k) : BeforeJump(f, h);
    return PastZone(f, nxt, h);
}

// Flies one bullet from the muzzle (height muzzleY, bore angle alpha) and
// hands its height (and with full its time, windage and speed) at each of
// the ascending ranges to sink(index, AtRange). Ends after the last range or
// when the bullet stops or falls below floorY; no value when the flight met
// an infinite or NaN value (extreme inputs).
template <bool full, class Ranges, class Sink>
std::optional<RowsEnd> Fly(const Air& air, const Shot& shot, const Ranges& ranges, int count, Sink&& sink) {
    Flight f = Launch(air, shot, count);
    MuzzleRows(f, ranges, shot.v0, sink);
    if (!air.law->jumps.empty() || air.zones) {
        for (int steps = 0; f.active; ++steps) {
            CheckEnd(f, steps);
            if (!f.active) break;
            EnterZone(f);
            double h = StepFrom(f);
            const Sample nxt = Landed(f, h);
            StepRows<full>(f, nxt, h, ranges, sink);
        }
    } else {
        // The plain flight (zeroing): one law, one air, no search.
        auto plain = [&](auto grid) {
            for (int steps = 0; f.active; ++steps) {
                CheckEnd(f, steps);
                if (!f.active) break;
                const double h = StepFrom<decltype(grid)::value>(f);
                const Sample nxt = f.air.rotating ? AdvanceIn<true, decltype(grid)::value>(f.air, f.cur, h, f.k)
                                                  : AdvanceIn<false, decltype(grid)::value>(f.air, f.cur, h, f.k);
                StepRows<full>(f, nxt, h, ranges, sink);
            }
        };
        if (air.law->grid)
            plain(std::true_type{});
        else
            plain(std::false_type{});
    }
    if (!f.finite) return std::nullopt;
    return f.end;
}

// The zeroed shot (every row value) and the level shot (its height, for the
// drop) side by side with the zeroed shot's steps: the two are independent
// chains of arithmetic, which the processor works on at the same time. Both
// bullets have almost the same speed at the same time, so the steps end on
// the drag law's corners for both. With withFixed, a third bullet flies the
// zeroed shot in fixedEarth, the air without the Earth's rotation (its height
// and windage), so that the rotation's part can be told apart. Returns how
// the zeroed shot ended, no value when a bullet met an infinite or NaN value.
template <bool withFixed, bool grid, class Ranges, class SinkZeroed, class SinkLevel, class SinkFixed>
std::optional<RowsEnd> FlyPair(const Air& air, const Air& fixedEarth, const Shot& zeroedShot, const Shot& levelShot,
                               const Ranges& ranges, int count, SinkZeroed&& zeroed, SinkLevel&& level,
                               SinkFixed&& fixed) {
    if (!air.law->jumps.empty() || air.zones) {
        // Where the drag or the wind jumps each bullet ends its steps on its
        // own crossings: one after the other.
        int reached = 0;
        const std::optional<RowsEnd> end =
            Fly<true>(air, zeroedShot, ranges, count, [&](int i, const AtRange& s) {
                zeroed(i, s);
                reached = i + 1;
            });
        // No level rows beyond the table.
        if (!end || !Fly<false>(air, levelShot, ranges, reached, level)) return std::nullopt;
        if constexpr (withFixed) {
            Shot follow = zeroedShot;
            follow.floorY = levelShot.floorY;
            if (!Fly<true>(fixedEarth, follow, ranges, reached, fixed)) return std::nullopt;
        }
        return end;
    }
    // Only the rotating air has the Earth's rotation (withFixed), and the
    // law is a standard table's (grid) or not: both known here, so that the
    // steps of a plain table pay for neither.
    auto advance = [](Flight& f, double h) { return AdvanceIn<withFixed, grid>(f.air, f.cur, h, f.k); };
    Flight a = Launch(air, zeroedShot, count);
    Flight b = Launch(air, levelShot, count);
    MuzzleRows(a, ranges, zeroedShot.v0, zeroed);
    MuzzleRows(b, ranges, levelShot.v0, level);
    Flight c;
    c.active = false;
    if constexpr (withFixed) {
        c = Launch(fixedEarth, zeroedShot, count);
        MuzzleRows(c, ranges, zeroedShot.v0, fixed);
        c.floorY = b.floorY; // it only follows the zeroed shot
    }
    // Steps the third bullet with the step of the others.
    auto stepFixed = [&](double h) {
        if constexpr (withFixed) {
            if (c.active)
                StepRows<false, SinkFixed&, true>(c, AdvanceIn<false, grid>(c.air, c.cur, h, c.k), h, ranges, fixed);
        }
    };
    for (int steps = 0; a.active || b.active || c.active; ++steps) {
        CheckEnd(a, steps);
        if (!a.active && a.next < b.count) b.count = a.next; // no level rows beyond the table
        if (b.next >= b.count) b.active = false;
        CheckEnd(b, steps);
        if constexpr (withFixed) {
            if (!a.active && a.next < c.count) c.count = a.next;
            if (c.next >= c.count) c.active = false;
            CheckEnd(c, steps);
        }
        if (a.active && b.active) {
            const double h = StepFrom<grid>(a);
            const Sample na = advance(a, h);
            const Sample nb = advance(b, h);
            stepFixed(h);
            StepRows<true>(a, na, h, ranges, zeroed);
            StepRows<false>(b, nb, h, ranges, level);
        } else if (a.active) {
            const double h = StepFrom<grid>(a);
            stepFixed(h);
            StepRows<true>(a, advance(a, h), h, ranges, zeroed);
        } else if (b.active) {
            const double h = StepFrom<grid>(b);
            stepFixed(h);
            StepRows<false>(b, advance(b, h), h, ranges, level);
        } else if (c.active) {
            stepFixed(StepFrom<grid>(c));
        }
    }
    if (!a.finite || !b.finite || !c.finite) return std::nullopt;
    return a.end;
}

// A bullet's length or diameter for the stability: no bullet lies outside,
// and far outside the stability factor overflows.
bool BulletSizeValid(double inch) { return inch >= kMinBulletInch && inch <= kMaxBulletInch; }

bool AllFinite(std::initializer_list<double> values) {
    for (double v : values) {
        if (!std::isfinite(v)) return false;
    }
    return true;
}

// atan for the small angles of a trajectory by its series (exact to the last
// bit below 0.05: the first term left out is under 1e-17 of the result);
// the library's atan costs more than the rest of a row.
// Inlined by force: the solver has grown past what the compiler inlines by
// itself, and the call costs as much as the series.
[[gnu::always_inline]] inline double Atan(double x) {
    if (!(std::abs(x) < 0.05)) return std::atan(x);
    const double x2 = x * x;
    return x * (1 - x2 * (1.0 / 3 - x2 * (1.0 / 5 - x2 * (1.0 / 7 - x2 * (1.0 / 9 - x2 * (1.0 / 11))))));
}

double TemperatureK(double temperatureF) { return (temperatureF - 32) / 1.8 + 273.15; }

// True minutes or milliradians of the angle that moves an impact offsetInch
// above the aim at rangeFt back onto it.
double CorrectionRad(double offsetInch, double rangeFt) {
    if (!(rangeFt > 0)) return 0;
    const double rad = Atan(-offsetInch / (rangeFt * 12));
    return rad == 0 ? 0 : rad; // no -0 for an impact on the aim
}

} // namespace

double DragCoefficient(DragModel model, double mach) {
    if (!(mach > 0)) mach = 0;
    return LawValue(PlainLaw(model), mach);
}

double DragCoefficient(const std::vector<MachCd>& curve, double mach) {
    if (!CurveValid(curve) || !CurveBounded(curve)) return 0;
    if (!(mach > 0)) mach = 0;
    return LawValue(CurveLaw(curve), mach);
}

double BandCoefficient(const std::vector<CoefficientBand>& bands, double velocityFps) {
    const std::vector<CoefficientBand> sorted = SortedBands(bands);
    if (sorted.empty()) return 0;
    std::size_t i = 0;
    while (i + 1 < sorted.size() && velocityFps >= sorted[i + 1].velocityFps) ++i;
    return sorted[i].coefficient;
}

double SpeedOfSoundMs(double temperatureF) {
    const double t = TemperatureK(temperatureF);
    return t > 0 ? std::sqrt(1.4 * kDryGas * t) : 0;
}

double AirDensityKgM3(double temperatureF, double pressureHpa, double humidityPercent) {
    const double t = TemperatureK(temperatureF);
    if (!(t > 0) || !(pressureHpa > 0)) return 0;
    const double celsius = t - 273.15;
    // Saturation vapour pressure over water (Tetens), hPa.
    const double saturation = 6.1078 * std::pow(10.0, 7.5 * celsius / (celsius + 237.3));
    const double vapour = std::min(std::clamp(humidityPercent, 0.0, 100.0) / 100 * saturation, pressureHpa);
    const double dry = pressureHpa - vapour;
    return (dry * 100) / (kDryGas * t) + (vapour * 100) / (kVapourGas * t);
}

double StandardPressureHpa(double elevationFt) {
    const double metres = elevationFt / kFeetPerMetre;
    const double base = 1 - 0.0065 * metres / 288.15;
    return base > 0 ? kSeaLevelInHg * kHpaPerInHg * std::pow(base, 5.25588) : 0;
}

double CrosswindToRightMs(const Wind& wind) {
    const double angle = wind.fromClock * (std::numbers::pi / 6);
    const double w = -wind.speedMs * std::sin(angle);
    return std::abs(w) < 1e-12 * std::abs(wind.speedMs) ? 0 : w; // 12 and 6 o'clock are exactly calm across
}

double SiacciDriftInch(double timeS, double rangeFt, double muzzleVelocityFps, const Wind& wind) {
    if (!(muzzleVelocityFps > 0)) return 0;
    const double lag = timeS - rangeFt / muzzleVelocityFps;
    const double drift = CrosswindToRightMs(wind) * kFeetPerMetre * lag * 12;
    return drift == 0 ? 0 : drift;
}

double CorrectionMoa(double offsetInch, double rangeFt) {
    return CorrectionRad(offsetInch, rangeFt) * kMoaPerRad;
}

double CorrectionMil(double offsetInch, double rangeFt) {
    return CorrectionRad(offsetInch, rangeFt) * 1000;
}

PointMassResult SolvePointMass(const PointMassInputs& in) {
    PointMassResult out;
    auto fail = [&out](PointMassStatus status) {
        out = PointMassResult{};
        out.status = status;
        return out;
    };
    if (!AllFinite({in.muzzleVelocityFps, in.ballisticCoefficient, in.bulletWeightGrains, in.sightHeightInch,
                    in.zeroRangeM, in.rangeStartM, in.rangeEndM, in.rangeStepM, in.temperatureF,
                    in.humidityPercent, in.elevationFt, in.pressureHpa.value_or(0), in.airDensityKgM3.value_or(0),
                    in.wind.speedMs, in.wind.fromClock, in.diameterCm, in.stepScale, in.farBelowSightM}))
        return fail(PointMassStatus::NotFinite);
    const LongRangeInputs& lr = in.longRange;
    if (!AllFinite({lr.lookAngleDeg, lr.twistInchPerTurn, lr.bulletLengthInch, lr.bulletDiameterInch,
                    lr.latitudeDeg.value_or(0), lr.azimuthDeg, lr.powderSensitivityPercent,
                    lr.powderTemperatureF.value_or(0), lr.velocityTemperatureF}))
        return fail(PointMassStatus::NotFinite);
    const bool spinning = lr.twistInchPerTurn != 0;
    if (!(std::abs(lr.lookAngleDeg) <= 80) || !(std::abs(lr.latitudeDeg.value_or(0)) <= 90) ||
        !(in.farBelowSightM > 0) ||
        (spinning && !(BulletSizeValid(lr.bulletLengthInch) && BulletSizeValid(lr.bulletDiameterInch))))
        return fail(PointMassStatus::EffectOutOfRange);
    // The rifle as it was zeroed: the jump needs the stability factor.
    const ZeroingInputs& zi = in.zeroing;
    const bool asZeroed = AnyZeroing(zi); // else the plain table, which pays for none of it
    if (asZeroed) {
        if (!AllFinite({zi.temperatureF.value_or(0), zi.pressureHpa.value_or(0), zi.humidityPercent.value_or(0),
                        zi.elevationFt.value_or(0), zi.powderTemperatureF.value_or(0), zi.offsetUpInch,
                        zi.offsetRightInch, zi.cantDeg}))
            return fail(PointMassStatus::NotFinite);
        if (!CantWithinLimits(zi) || !ZeroOffsetWithinLimits(zi) || (zi.aerodynamicJump && !spinning))
            return fail(PointMassStatus::ZeroingOutOfRange);
    }
    // More than one band: each its own coefficient; one is a plain coefficient.
    const std::vector<CoefficientBand> bands = SortedBands(in.bands);
    if (bands.size() != in.bands.size() || (!bands.empty() && in.model == DragModel::Custom))
        return fail(PointMassStatus::BandsInvalid);
    const double coefficient = bands.size() == 1 ? bands.front().coefficient : in.ballisticCoefficient;
    if (bands.size() < 2 && !(coefficient > 0)) return fail(PointMassStatus::CoefficientNotPositive);
    if (in.model == DragModel::Custom && !CurveValid(in.dragCurve)) return fail(PointMassStatus::DragCurveInvalid);
    if (in.model == DragModel::Custom && !CurveBounded(in.dragCurve))
        return fail(PointMassStatus::DragCurveOutOfRange);
    for (std::size_t i = 0; i < in.windZones.size(); ++i) {
        const WindZone& z = in.windZones[i];
        if (!AllFinite({z.untilM, z.wind.speedMs, z.wind.fromClock}) || !(z.untilM > 0) ||
            (i > 0 && !(z.untilM > in.windZones[i - 1].untilM)))
            return fail(PointMassStatus::WindZonesInvalid);
    }
    if (!(in.muzzleVelocityFps > 0)) return fail(PointMassStatus::VelocityNotPositive);
    if (!(in.bulletWeightGrains > 0)) return fail(PointMassStatus::WeightNotPositive);
    if (!(in.bulletWeightGrains <= kMaxBulletWeightGrains)) return fail(PointMassStatus::WeightTooHigh);
    if (!(in.rangeStepM > 0) || !(in.stepScale > 0)) return fail(PointMassStatus::StepNotPositive);
    if (in.rangeEndM < in.rangeStartM) return fail(PointMassStatus::EndBeforeStart);

    // The ranges in feet, each from its index, as the Siacci table counts
    // them, but none past the end: the tolerance only absorbs the rounding
    // of start + i * step (a whole foot put a row at 100.25 m into a table
    // ending at 100 m in steps of 0.25 m).
    const double startFt = in.rangeStartM * kFeetPerMetre;
    const double stepFt = in.rangeStepM * kFeetPerMetre;
    const double endFt = in.rangeEndM * kFeetPerMetre;
    const double lastFt = endFt + std::min(1e-6 * stepFt, 1.0) + 1e-12 * std::abs(endFt);
    const double span = (lastFt - startFt) / stepFt;
    if (!(span < 10.0 * kMaxPointMassRows)) return fail(PointMassStatus::TooManyRows);
    // A step whose feet overflow would give rows of NaN (0 * inf); an
    // overflowing end is too many rows above.
    if (!AllFinite({startFt, stepFt, lastFt})) return fail(PointMassStatus::NotFinite);
    auto rangeFtOf = [startFt, stepFt](int i) { return startFt + static_cast<double>(i) * stepFt; };
    int last = static_cast<int>(std::floor(span));
    while (last > 0 && rangeFtOf(last) > lastFt) --last;
    // Bounded: where the step is lost in a huge first range every next range
    // equals the last, and the count would run on to INT_MAX.
    while (last < kMaxPointMassRows && rangeFtOf(last + 1) <= lastFt) ++last;
    const int rowCount = last + 1;
    if (rowCount > kMaxPointMassRows) return fail(PointMassStatus::TooManyRows);

    const double sound = SpeedOfSoundMs(in.temperatureF);
    const double pressure = in.pressureHpa ? *in.pressureHpa : StandardPressureHpa(in.elevationFt);
    const double density = in.airDensityKgM3 ? *in.airDensityKgM3
                                             : AirDensityKgM3(in.temperatureF, pressure, in.humidityPercent);
    if (!(sound > 0) || !(density >= 0) || (!in.airDensityKgM3 && !(density > 0)))
        return fail(PointMassStatus::ClimateOutOfRange);
    // A temperature of 1e308 °F gives an infinite speed of sound.
    if (!AllFinite({sound, density})) return fail(PointMassStatus::NotFinite);

    // The drag law of this flight: in bands, each band's coefficient goes
    // into the law and the constant is that of a coefficient of 1.
    // The band edges are velocities, so a law in bands is one of the speed of sound.
    auto buildLaw = [&](double soundMs, DragLaw& own) -> const DragLaw* {
        if (in.model == DragModel::Custom) {
            own = CurveLaw(in.dragCurve);
        } else if (bands.size() > 1) {
            std::vector<double> edges, factors{1 / bands.front().coefficient};
            for (std::size_t i = 1; i < bands.size(); ++i) {
                edges.push_back(bands[i].velocityFps / kFeetPerMetre / soundMs * kMachSteps);
                factors.push_back(1 / bands[i].coefficient);
            }
            own = StandardLaw(in.model == DragModel::G7 ? kG7Grid : kG1Grid, edges, factors);
        } else {
            return &PlainLaw(in.model);
        }
        return &own;
    };
    auto calmAir = [&](const DragLaw* drag, double soundMs, double densityKgM3) {
        Air a;
        a.law = drag;
        if (drag->grid) {
            a.gridValue = drag->value.data();
            a.gridSlope = drag->slope.data();
        }
        a.sound = soundMs;
        a.dragConstant = std::numbers::pi / 8 * densityKgM3 / ((bands.size() > 1 ? 1 : coefficient) * kKgM2PerLbIn2);
        a.inverseSound = 1 / soundMs;
        a.stepScale = in.stepScale;
        return a;
    };
    DragLaw own;
    const DragLaw* law = buildLaw(sound, own);
    const Air calm = calmAir(law, sound, density);
    auto airVelocity = [](const Wind& w) {
        const double angle = w.fromClock * (std::numbers::pi / 6);
        const double head = w.speedMs * std::cos(angle);
        return Vec{std::abs(head) < 1e-12 * std::abs(w.speedMs) ? 0 : -head, 0, CrosswindToRightMs(w)};
    };
    Air windy = calm;
    std::vector<ZoneAir> zones;
    if (in.windZones.empty()) {
        windy.wind = airVelocity(in.wind);
    } else {
        for (const WindZone& z : in.windZones) zones.push_back({z.untilM, airVelocity(z.wind)});
        windy.zones = &zones;
    }

    // The day's load: zeroing and the table both use it.
    const double v0Fps = PowderVelocityFps(in.muzzleVelocityFps, lr, in.temperatureF);
    if (!(v0Fps > 0)) return fail(PointMassStatus::VelocityNotPositive);
    const double v0 = v0Fps / kFeetPerMetre;
    // The stability in the day's air; a weight beyond reason makes it infinite.
    if (spinning) {
        out.stabilityFactor = MillerStability(in.bulletWeightGrains, lr.bulletDiameterInch, lr.bulletLengthInch,
                                              lr.twistInchPerTurn, v0Fps, in.temperatureF, pressure / kHpaPerInHg);
        if (!std::isfinite(out.stabilityFactor)) return fail(PointMassStatus::EffectOutOfRange);
    }
    const double sight = in.sightHeightInch * kMetresPerInch;
    const double muzzleY = -sight;
    const double floorY = -in.farBelowSightM;

    // The zeroing flight: in the zero's own air and at the zero's velocity
    // when they differ from the day's, aiming at the group's offset then.
    const bool zeroOwnAir = asZeroed && ZeroAirDiffers(in);
    // Built only for an air of its own, on the heap: the plain table pays
    // for neither a law nor an air it does not use.
    struct OwnAir {
        DragLaw law;
        Air air;
    };
    std::unique_ptr<OwnAir> zeroAir;
    const Air* zeroCalm = &calm;
    double zeroDensity = density, zeroSound = sound;
    if (zeroOwnAir) {
        const ZeroConditions zeroAt = ResolveZeroConditions(in);
        zeroSound = SpeedOfSoundMs(zeroAt.temperatureF);
        zeroDensity = AirDensityKgM3(zeroAt.temperatureF, zeroAt.pressureHpa, zeroAt.humidityPercent);
        if (!(zeroSound > 0) || !(zeroDensity > 0)) return fail(PointMassStatus::ClimateOutOfRange);
        if (!AllFinite({zeroSound, zeroDensity})) return fail(PointMassStatus::NotFinite);
        zeroAir = std::make_unique<OwnAir>();
        zeroAir->air = calmAir(buildLaw(zeroSound, zeroAir->law), zeroSound, zeroDensity);
        zeroCalm = &zeroAir->air;
    }
    const double zeroV0Fps = asZeroed ? ZeroMuzzleVelocityFps(in) : v0Fps;
    if (!(zeroV0Fps > 0)) return fail(PointMassStatus::VelocityNotPositive);
    const double zeroV0 = zeroV0Fps / kFeetPerMetre;
    const double offsetUp = zi.offsetUpInch * kMetresPerInch;
    const double yaw = zi.offsetRightInch != 0 ? std::atan(zi.offsetRightInch * kMetresPerInch / in.zeroRangeM) : 0;

    double alpha = 0;
    if (in.boreAngleDeg) {
        alpha = *in.boreAngleDeg * (std::numbers::pi / 180);
        if (!std::isfinite(alpha) || !(std::abs(alpha) < 1.0)) return fail(PointMassStatus::NotFinite);
    } else {
        // Zeroing: the height at the zero range is nearly linear in the bore
        // angle, so a secant from the level shot converges in two or three flights.
        const double zeroX = in.zeroRangeM;
        if (!(zeroX > 0)) return fail(PointMassStatus::ZeroNotReached);
        bool finite = true;
        // The height over the group's place at the zero range (0 without an offset).
        auto heightAtZero = [&](double angle, double& y) {
            bool reached = false;
            Shot level{zeroV0, angle, 0, muzzleY, 10 * floorY, 0};
            if (yaw != 0) {
                // Level and upright, turned to the right: the path stays in
                // the plane of its bore, which meets the zero range at the offset.
                level.turned = true;
                level.dx = std::cos(angle) * std::cos(yaw);
                level.dy = std::sin(angle);
                level.dz = std::cos(angle) * std::sin(yaw);
            }
            finite = Fly<false>(*zeroCalm, level, &zeroX, 1, [&](int, const AtRange& s) {
                y = s.y - offsetUp;
                reached = true;
            }).has_value();
            return reached && finite;
        };
        auto notZeroed = [&] { return fail(finite ? PointMassStatus::ZeroNotReached : PointMassStatus::NotFinite); };
        double a0 = 0, y0 = 0;
        if (!heightAtZero(a0, y0)) return notZeroed();
        double a1 = std::atan(-y0 / zeroX), y1 = 0;
        if (!(a1 < 1.0) || !heightAtZero(a1, y1)) return notZeroed();
        for (int it = 0; it < 30 && std::abs(y1) > 1e-7 && y1 != y0; ++it) {
            const double a2 = a1 - y1 * (a1 - a0) / (y1 - y0);
            a0 = a1;
            y0 = y1;
            a1 = a2;
            if (!(a1 < 1.0) || !heightAtZero(a1, y1)) return notZeroed();
        }
        if (!(std::abs(y1) <= 1e-5)) return fail(PointMassStatus::ZeroNotReached);
        alpha = a1;
    }

    // Incline: the shot goes along the line of sight turned by the look
    // angle, the sight height perpendicular to the bore. The row for a slant
    // range s is at the horizontal distance s cos(angle); heights are
    // distances from the line of sight (the drop: from the bore line),
    // perpendicular to it.
    const double look = lr.lookAngleDeg * (std::numbers::pi / 180);
    const double cosLook = std::cos(look), sinLook = std::sin(look);
    // Aerodynamic jump: an angle at the muzzle from the first wind's
    // crosswind, the zero having been found without it.
    if (zi.aerodynamicJump) {
        const double cross = CrosswindToRightMs(in.windZones.empty() ? in.wind : in.windZones.front().wind);
        out.aerodynamicJumpMoa = AerodynamicJumpMoa(out.stabilityFactor, lr.bulletLengthInch / lr.bulletDiameterInch,
                                                    lr.twistInchPerTurn, cross);
    }
    const double jump = out.aerodynamicJumpMoa / kMoaPerRad;
    Shot zeroedShot{v0, look + alpha + jump, sight * sinLook, -sight * cosLook, floorY / cosLook, sinLook / cosLook};
    Shot levelShot = zeroedShot;
    levelShot.elevation = look;
    levelShot.floorY = 10 * zeroedShot.floorY;
    // Zeroed upright, fired canted: the bore turns about the line of sight
    // (the level shot, for the drop, stays upright and unturned).
    const double cant = zi.cantDeg * (std::numbers::pi / 180);
    const bool canted = cant != 0;
    if (canted || yaw != 0) {
        const BoreLine b = TurnedBore(alpha, yaw, cant, jump, look, sight);
        zeroedShot.turned = true;
        zeroedShot.dx = b.dx;
        zeroedShot.dy = b.dy;
        zeroedShot.dz = b.dz;
        zeroedShot.muzzleX = b.muzzleX;
        zeroedShot.muzzleY = b.muzzleY;
        zeroedShot.muzzleZ = b.muzzleZ;
    }

    // The Earth's rotation in the frame of the shot: Omega (0, cos lat, sin lat)
    // in east, north, up, turned to the line of fire at the azimuth.
    Air rotating = windy;
    if (lr.latitudeDeg) {
        constexpr double kEarthRadS = 7.292115e-5;
        const double lat = *lr.latitudeDeg * (std::numbers::pi / 180);
        const double az = lr.azimuthDeg * (std::numbers::pi / 180);
        rotating.rotating = true;
        rotating.spin2 = {2 * kEarthRadS * std::cos(lat) * std::cos(az), 2 * kEarthRadS * std::sin(lat),
                          -2 * kEarthRadS * std::cos(lat) * std::sin(az)};
    }

    auto rangeMOf = [&](int i) { return in.rangeStartM + static_cast<double>(i) * in.rangeStepM; };

    const bool penetration = in.diameterCm > 0;
    const double diameterPow5 = std::pow(in.diameterCm, 5);
    const double weightFactor = in.bulletWeightGrains / 450400;
    std::vector<TableRow> rows(static_cast<std::size_t>(rowCount));
    for (int i = 0; i < rowCount; ++i) {
        TableRow& r = rows[static_cast<std::size_t>(i)];
        r.rangeM = rangeMOf(i);
        r.rangeFt = r.rangeM * cosLook; // horizontal, until the row is complete
    }
    const RowRanges across{rows.data()};
    int levelRows = 0;
    int zeroedRows = 0;
    int fixedRows = lr.latitudeDeg ? 0 : rowCount;
    // The sinks with or without the incline's turn (level: the same values
    // without its arithmetic), the flights with a standard table or not.
    auto fly = [&](auto grid, auto inclined) {
        constexpr bool g = decltype(grid)::value;
        constexpr bool tilted = decltype(inclined)::value;
        // Height above the line of sight of a point x, y (a row's range and the bullet's height).
        auto aboveSight = [&](double x, double y) {
            if constexpr (tilted) return y * cosLook - x * sinLook;
            else return y;
        };
        auto zeroedSink = [&](int i, const AtRange& s) {
            TableRow& r = rows[static_cast<std::size_t>(i)];
            r.timeS = s.t;
            r.heightOverSightInch = aboveSight(s.x, s.y) * kInchPerMetre;
            r.driftInch = s.z * kInchPerMetre;
            r.velocityFps = s.speed * kFeetPerMetre;
            // Per unit of slant range, across the line of sight.
            if constexpr (tilted) {
                r.heightSlope = (s.slopeY * cosLook - sinLook) * cosLook;
                r.driftSlope = s.slopeZ * cosLook;
            } else {
                r.heightSlope = s.slopeY;
                r.driftSlope = s.slopeZ;
            }
            zeroedRows = i + 1;
        };
        // The level shot only for the drop; it may fall farther than the table's limit.
        auto levelSink = [&](int i, const AtRange& s) {
            const double below = aboveSight(s.x - levelShot.muzzleX, s.y - levelShot.muzzleY);
            rows[static_cast<std::size_t>(i)].dropInch = -below * kInchPerMetre;
            levelRows = i + 1;
        };
        // The shot without the Earth's rotation: its height and windage wait
        // in the row's mil cells, which are filled last (no array beside the rows).
        auto fixedSink = [&](int i, const AtRange& s) {
            TableRow& r = rows[static_cast<std::size_t>(i)];
            r.elevationMil = aboveSight(s.x, s.y) * kInchPerMetre;
            r.windageMil = s.z * kInchPerMetre;
            fixedRows = i + 1;
        };
        return lr.latitudeDeg
            ? FlyPair<true, g>(rotating, windy, zeroedShot, levelShot, across, rowCount, zeroedSink, levelSink,
                               fixedSink)
            : FlyPair<false, g>(windy, windy, zeroedShot, levelShot, across, rowCount, zeroedSink, levelSink,
                                fixedSink);
    };
    auto flyIn = [&](auto grid) {
        return sinLook != 0 ? fly(grid, std::true_type{}) : fly(grid, std::false_type{});
    };
    const std::optional<RowsEnd> flown = law->grid ? flyIn(std::true_type{}) : flyIn(std::false_type{});
    if (!flown) return fail(PointMassStatus::NotFinite);
    const RowsEnd end = *flown;
    const int n = std::min({levelRows, zeroedRows, fixedRows});
    rows.resize(static_cast<std::size_t>(n));
    out.end = n < rowCount ? (end == RowsEnd::Complete ? RowsEnd::FarBelowSight : end) : RowsEnd::Complete;

    out.hasPenetration = penetration;
    // Canted, the muzzle sits lower by less and beside the sight.
    const double muzzleHeightInch = canted ? -in.sightHeightInch * std::cos(cant) : -in.sightHeightInch;
    const double muzzleDriftInch = canted ? -in.sightHeightInch * std::sin(cant) : 0;
    // What the rows' loop finds besides the rows.
    struct Found {
        double maxHeight = 0, lowHeight = 0;
        int maxRow = 0;
        double check = 0; // a NaN or infinity anywhere stays in the sum
    };
    const double twist = lr.twistInchPerTurn;
    const double hand = twist > 0 ? 1 : -1; // spin drift to the right for a right-hand twist
    const bool rotatingEarth = lr.latitudeDeg.has_value();
    // The rows completed, with effects also their long-range effects: spin
    // drift (Litz, from the time of flight) added to the drift, and what it
    // and the Earth's rotation contribute told apart.
    // The values the loop reads held in its own locals, which the stores
    // into the rows cannot change.
    auto complete = [&, rangeFtOf, weightFactor, diameterPow5, penetration,
                     sightInch = in.sightHeightInch, muzzleX = zeroedShot.muzzleX, muzzleHeightInch,
                     muzzleDriftInch](auto withEffects) {
        constexpr bool effects = decltype(withEffects)::value;
        const double stability = out.stabilityFactor;
        if constexpr (effects) out.effects.reserve(static_cast<std::size_t>(n));
        Found found;
        double before = 0;
        TableRow* const all = rows.data();
        for (int i = 0; i < n; ++i) {
            TableRow& r = all[i];
            if constexpr (effects) {
                RowEffects e;
                if (r.rangeFt != 0) { // the horizontal range, still
                    if (twist != 0) {
                        e.spinDriftInch = hand * SpinDriftInch(stability, r.timeS);
                        r.driftInch += e.spinDriftInch;
                    }
                    if (rotatingEarth) {
                        // The mil cells hold the shot without the rotation (fixedSink).
                        e.coriolisHeightInch = r.heightOverSightInch - r.elevationMil;
                        e.coriolisDriftInch = r.driftInch - e.spinDriftInch - r.windageMil;
                    }
                }
                out.effects.push_back(e);
            }
            // Range 0, or the plane of the row behind the muzzle (MuzzleRows):
            // the bullet is still at the muzzle.
            const bool atMuzzle = r.rangeM == 0 || (r.rangeM > 0 && r.rangeFt <= muzzleX);
            r.rangeFt = rangeFtOf(i);
            if (atMuzzle) {
                r.heightOverSightInch = muzzleHeightInch;
                r.dropInch = 0;
                r.driftInch = muzzleDriftInch;
            }
            r.energyFtLb = r.velocityFps * r.velocityFps * weightFactor;
            if (penetration) {
                const double e = r.energyFtLb * kJoulesPerFootPound;
                r.penetrationMm = 0.0194 * std::sqrt(std::sqrt(e * e * e / diameterPow5));
            }
            const double h = r.heightOverSightInch;
            // The bore angle that would zero this range, as the table's angle column.
            r.angleDeg = r.rangeM > 0
                ? Atan((r.dropInch + sightInch) * kMetresPerInch / r.rangeM) * (180 / std::numbers::pi)
                : 0;
            // As CorrectionRad, with one division for both angles; + 0.0 turns -0 into 0.
            const double perInch = r.rangeFt > 0 ? 1 / (r.rangeFt * 12) : 0;
            const double up = Atan(-h * perInch) + 0.0;
            const double right = Atan(-r.driftInch * perInch) + 0.0;
            r.elevationMoa = up * kMoaPerRad;
            r.windageMoa = right * kMoaPerRad;
            r.elevationMil = up * 1000;
            r.windageMil = right * 1000;
            if (i > 0) {
                if (h > before) {
                    found.maxHeight = h;
                    found.maxRow = i;
                }
                if (h < before) found.lowHeight = h;
            }
            before = h;
            found.check += r.velocityFps + r.energyFtLb + r.penetrationMm + r.angleDeg + h + r.dropInch + r.timeS +
                           r.driftInch + up + right;
        }
        return found;
    };
    const Found found = spinning || rotatingEarth ? complete(std::true_type{}) : complete(std::false_type{});
    if (!std::isfinite(found.check)) return fail(PointMassStatus::NotFinite);
    out.maxHeightInch = found.maxHeight;
    out.maxHeightRow = found.maxRow;
    out.lowHeightInch = found.lowHeight;

    out.rows = std::move(rows);
    out.rowsExpected = rowCount;
    out.boreAngleDeg = alpha * (180 / std::numbers::pi);
    out.airDensityKgM3 = density;
    out.speedOfSoundMs = sound;
    out.muzzleVelocityUsedFps = v0Fps;
    out.farBelowSightM = in.farBelowSightM;
    out.zeroDiffers = zeroOwnAir || zeroV0Fps != v0Fps;
    out.zeroAirDensityKgM3 = zeroDensity;
    out.zeroSpeedOfSoundMs = zeroSound;
    out.zeroMuzzleVelocityFps = zeroV0Fps;
    out.boreYawDeg = yaw * (180 / std::numbers::pi);
    return out;
}

std::string StabilityWarning(double stabilityFactor, bool english) {
    if (!(stabilityFactor > 0) || stabilityFactor >= 1.4) return {};
    const std::string sg = PatternText(stabilityFactor, "0.00", '.');
    if (stabilityFactor < 1.0)
        return english ? "The bullet is not stable (Sg " + sg + ", below 1.0)."
                       : "Das Geschoss ist nicht stabil (Sg " + sg + ", unter 1.0).";
    return english ? "The bullet's stability is marginal (Sg " + sg + ", below 1.4)."
                   : "Die Stabilität des Geschosses ist knapp (Sg " + sg + ", unter 1.4).";
}

double MillerStability(double weightGrains, double diameterInch, double lengthInch, double twistInch,
                       double velocityFps, double temperatureF, double pressureInHg) {
    if (!(diameterInch > 0) || !(lengthInch > 0) || twistInch == 0 || !(pressureInHg > 0)) return 0;
    const double t = std::abs(twistInch) / diameterInch; // calibres per turn
    const double l = lengthInch / diameterInch;          // calibres
    const double d3 = diameterInch * diameterInch * diameterInch;
    const double sg = 30 * weightGrains / (t * t * d3 * l * (1 + l * l));
    return sg * std::cbrt(velocityFps / 2800) * ((temperatureF + 460) / 519) * (29.92 / pressureInHg);
}

double SpinDriftInch(double stabilityFactor, double timeS) {
    return timeS > 0 ? 1.25 * (stabilityFactor + 1.2) * std::exp(1.83 * std::log(timeS)) : 0; // t^1.83
}

double PowderVelocityFps(double velocityFps, const LongRangeInputs& l, double airTemperatureF) {
    if (l.powderSensitivityPercent == 0) return velocityFps;
    const double powderF = l.powderTemperatureF.value_or(airTemperatureF);
    const double differenceC = (powderF - l.velocityTemperatureF) / 1.8;
    return velocityFps * (1 + l.powderSensitivityPercent / 100 * differenceC / 15);
}

std::string PointMassMessage(const PointMassResult& result, bool english) {
    switch (result.status) {
    case PointMassStatus::Ok:
        switch (result.end) {
        case RowsEnd::Complete:
            return {};
        case RowsEnd::BulletStopped:
            return english ? "The bullet comes to rest before the last range; the table ends there."
                           : "Das Geschoss kommt vor der letzten Entfernung zur Ruhe; die Tabelle endet dort.";
        case RowsEnd::FarBelowSight: {
            const std::string limit = PatternText(result.farBelowSightM, "###0", '.');
            return english ? "The bullet falls more than " + limit + " m below the line of sight; the table ends there."
                           : "Das Geschoss fällt mehr als " + limit + " m unter die Visierlinie; die Tabelle endet dort.";
        }
        }
        return {};
    case PointMassStatus::NotFinite:
        return english ? "An input is not a valid number, or the inputs give no finite result."
                       : "Eine Eingabe ist keine gültige Zahl, oder die Eingaben ergeben kein endliches Ergebnis.";
    case PointMassStatus::CoefficientNotPositive:
        return english ? "The ballistic coefficient must be greater than 0."
                       : "Der ball. Koeffizient muss größer als 0 sein.";
    case PointMassStatus::VelocityNotPositive:
        return english ? "The muzzle velocity must be greater than 0."
                       : "Die Anfangsgeschwindigkeit muss größer als 0 sein.";
    case PointMassStatus::WeightNotPositive:
        return english ? "The bullet weight must be greater than 0."
                       : "Das Geschossgewicht muss größer als 0 sein.";
    case PointMassStatus::WeightTooHigh:
        return english ? "The bullet weight must be at most " + PatternText(kMaxBulletWeightGrains, "#", '.') + " grains."
                       : "Das Geschossgewicht darf höchstens " + PatternText(kMaxBulletWeightGrains, "#", '.') +
                             " grain betragen.";
    case PointMassStatus::StepNotPositive:
        return english ? "The range step must be greater than 0."
                       : "Die Schrittweite muss größer als 0 sein.";
    case PointMassStatus::EndBeforeStart:
        return english ? "The last range must not be below the first range."
                       : "Die Endentfernung darf nicht kleiner als die Anfangsentfernung sein.";
    case PointMassStatus::TooManyRows:
        return english ? "The table would have more than 10000 rows; choose a larger step."
                       : "Die Tabelle hätte mehr als 10000 Zeilen; bitte eine größere Schrittweite wählen.";
    case PointMassStatus::ClimateOutOfRange:
        return english ? "The climate values give no valid air density (check temperature, pressure and humidity)."
                       : "Die Klimawerte ergeben keine gültige Luftdichte (Temperatur, Luftdruck und Luftfeuchtigkeit prüfen).";
    case PointMassStatus::ZeroNotReached:
        return english ? "The bullet does not reach the zeroing range at the height of the line of sight."
                       : "Das Geschoss erreicht die Fleckschussentfernung nicht in Höhe der Visierlinie.";
    case PointMassStatus::BandsInvalid:
        return english ? "Each coefficient band needs a coefficient greater than 0 and a velocity of its own."
                       : "Jeder Koeffizientenbereich braucht einen Koeffizienten größer als 0 und eine eigene Geschwindigkeit.";
    case PointMassStatus::DragCurveInvalid:
        return english ? "The drag curve needs at least two points, Mach numbers increasing, drag coefficients greater than 0."
                       : "Die Widerstandskurve braucht mindestens zwei Punkte, steigende Machzahlen und Widerstandsbeiwerte größer als 0.";
    case PointMassStatus::DragCurveOutOfRange:
        return english ? "The drag curve's Mach numbers must lie between 0 and 100, at least 0.000001 apart, its drag coefficients at most 10."
                       : "Die Machzahlen der Widerstandskurve müssen zwischen 0 und 100 liegen und mindestens 0,000001 auseinander sein, ihre Widerstandsbeiwerte höchstens 10 betragen.";
    case PointMassStatus::WindZonesInvalid:
        return english ? "The wind zones must end at increasing ranges above 0."
                       : "Die Windzonen müssen bei steigenden Entfernungen über 0 enden.";
    case PointMassStatus::EffectOutOfRange:
        return english ? "An input of incline, spin drift, Earth's rotation or powder temperature is outside its limits."
                       : "Eine Eingabe zu Geländewinkel, Drallabdrift, Erdrotation oder Pulvertemperatur liegt außerhalb ihrer Grenzen.";
    case PointMassStatus::ZeroingOutOfRange:
        return english ? "An input of the zeroing (offset, cant, aerodynamic jump) is outside its limits; the jump needs twist, length and diameter."
                       : "Eine Eingabe zum Einschießen (Treffpunktlage, Verkantung, aerodynamischer Sprung) liegt außerhalb ihrer Grenzen; der Sprung braucht Drall, Länge und Durchmesser.";
    }
    return {};
}

} // namespace engine
