// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/pointmass.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <initializer_list>
#include <numbers>

#include "engine/dragtables.h"
#include "engine/units.h"

namespace engine {

namespace {

constexpr double kGravity = 9.80665;       // m/s^2
constexpr double kMetresPerInch = 0.0254;
constexpr double kInchPerMetre = 1 / kMetresPerInch;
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

// The grid nodes where the slope changes: a step that runs across one loses
// the integrator's order, so the steps end on them instead.
constexpr std::array<bool, kGridPoints> Corners(const std::array<double, kGridPoints>& g) {
    std::array<bool, kGridPoints> c{};
    for (int j = 1; j + 1 < kGridPoints; ++j) {
        const auto k = static_cast<std::size_t>(j);
        const double bend = (g[k + 1] - g[k]) - (g[k] - g[k - 1]);
        c[k] = bend > 1e-12 || bend < -1e-12;
    }
    return c;
}

constexpr std::array<bool, kGridPoints> kG1Corners = Corners(kG1Grid);
constexpr std::array<bool, kGridPoints> kG7Corners = Corners(kG7Grid);

inline double GridCd(const std::array<double, kGridPoints>& grid, double mach) {
    const double x = mach * kMachSteps;
    if (!(x < kGridPoints - 1)) return grid[kGridPoints - 1];
    const int i = static_cast<int>(x);
    const double f = x - i;
    const double a = grid[static_cast<std::size_t>(i)];
    return a + f * (grid[static_cast<std::size_t>(i) + 1] - a);
}

struct Vec {
    double x = 0, y = 0, z = 0;
};

inline Vec operator+(Vec a, Vec b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
inline Vec operator*(double k, Vec a) { return {k * a.x, k * a.y, k * a.z}; }

// What stays the same during one flight.
struct Air {
    const std::array<double, kGridPoints>* grid = nullptr;
    const std::array<bool, kGridPoints>* corners = nullptr;
    double sound = 0;
    double dragConstant = 0; // (pi/8) rho / BC, 1/m
    double inverseSound = 0; // 1 / speed of sound
    Vec wind;                // the air's velocity
    double stepScale = 1;
};

// The drag depends on the velocity through the air only (the air is the same
// everywhere along the flight), so positions do not enter the acceleration.
// k is the drag deceleration divided by the speed through the air (1/s).
inline Vec Acceleration(const Air& air, Vec v, double& k) {
    const Vec r{v.x - air.wind.x, v.y - air.wind.y, v.z - air.wind.z};
    const double speed = std::sqrt(r.x * r.x + r.y * r.y + r.z * r.z);
    k = air.dragConstant * GridCd(*air.grid, speed * air.inverseSound) * speed;
    return {-k * r.x, -k * r.y - kGravity, -k * r.z};
}

inline Vec Acceleration(const Air& air, Vec v) {
    double k;
    return Acceleration(air, v, k);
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

constexpr double kStoppedMs = 0.5; // slower across the range: no further progress
constexpr double kLongestFlightS = 300;
constexpr int kMostSteps = 2000000;

// A cubic in the step's fraction s (0 .. 1): value and slope at both ends
// (cubic Hermite), as c0 + c1 s + c2 s^2 + c3 s^3.
struct Cubic {
    double c0, c1, c2, c3;
    Cubic(double p0, double d0, double p1, double d1, double h)
        : c0(p0), c1(h * d0), c2(3 * (p1 - p0) - h * (2 * d0 + d1)), c3(2 * (p0 - p1) + h * (d0 + d1)) {}
    double operator()(double s) const { return ((c3 * s + c2) * s + c1) * s + c0; }
    double Slope(double s) const { return (3 * c3 * s + 2 * c2) * s + c1; }
};

// What a row needs of the flight at its range.
struct AtRange {
    double t, y, z, speed;
};

// The step from cur: a share of the drag's time scale, at most kMaxStepS,
// and ending on the next corner of the drag table that the speed through the
// air would cross, foreseen from its present rate.
inline double StepFrom(const Air& air, const Sample& cur, double k) {
    double h = air.stepScale * (k > 0 ? std::min(kMaxStepS, kStepShare / k) : kMaxStepS);
    if (k > 0) {
        const Vec r{cur.v.x - air.wind.x, cur.v.y - air.wind.y, cur.v.z - air.wind.z};
        const double speed = std::sqrt(r.x * r.x + r.y * r.y + r.z * r.z);
        const double rate = (r.x * cur.a.x + r.y * cur.a.y + r.z * cur.a.z) / speed;
        // Beyond the table's last Mach number the drag is constant: no
        // corner above, and the last one below is found from its end. The
        // index is bounded before the conversion (an infinite or NaN speed
        // never gets here: CheckEnd stops the flight on it).
        const double node = std::min(speed * air.inverseSound * kMachSteps, double(kGridPoints - 1));
        int j = static_cast<int>(node);
        double corner = -1;
        if (rate < 0) {
            if (j == node) --j; // sitting on a corner: the next one below
            while (j > 0 && !(*air.corners)[static_cast<std::size_t>(j)]) --j;
            if (j > 0) corner = j * air.sound / kMachSteps;
        } else if (rate > 0) {
            ++j;
            while (j < kGridPoints - 1 && !(*air.corners)[static_cast<std::size_t>(j)]) ++j;
            if (j < kGridPoints - 1) corner = j * air.sound / kMachSteps;
        }
        if (corner >= 0) {
            const double reach = (corner - speed) / rate;
            if (reach > 0 && reach < h) h = reach;
        }
    }
    return h;
}

// One classical Runge-Kutta step; the acceleration at its end is the first
// stage of the next one. k receives the drag factor at the end.
inline Sample Advance(const Air& air, const Sample& cur, double h, double& k) {
    const Vec k1 = cur.a;
    const Vec v2 = cur.v + (h / 2) * k1;
    const Vec k2 = Acceleration(air, v2);
    const Vec v3 = cur.v + (h / 2) * k2;
    const Vec k3 = Acceleration(air, v3);
    const Vec v4 = cur.v + h * k3;
    const Vec k4 = Acceleration(air, v4);
    Sample nxt;
    nxt.t = cur.t + h;
    nxt.v = cur.v + (h / 6) * (k1 + 2 * k2 + 2 * k3 + k4);
    nxt.p = cur.p + (h / 6) * (cur.v + 2 * v2 + 2 * v3 + v4);
    nxt.a = Acceleration(air, nxt.v, k);
    return nxt;
}

// A bullet in flight with its row cursor.
struct Flight {
    Sample cur;
    double k = 0;
    int next = 0;
    int count = 0;       // rows wanted
    double floorY = 0;
    bool active = true;
    bool finite = true;  // false: the flight was stopped on an infinite or NaN value
    RowsEnd end = RowsEnd::Complete;
};

Flight Launch(const Air& air, double v0, double alpha, double muzzleY, double floorY, int count) {
    Flight f;
    f.cur.p = {0, muzzleY, 0};
    f.cur.v = {v0 * std::cos(alpha), v0 * std::sin(alpha), 0};
    f.cur.a = Acceleration(air, f.cur.v, f.k);
    f.count = count;
    f.floorY = floorY;
    return f;
}

// Rows at the muzzle, before the first step.
template <class Sink>
void MuzzleRows(Flight& f, const double* ranges, double v0, Sink& sink) {
    while (f.next < f.count && ranges[f.next] <= 0) sink(f.next++, AtRange{0, f.cur.p.y, 0, v0});
    f.active = f.next < f.count;
}

// Before a step: has the bullet stopped or fallen below its floor?
inline void CheckEnd(Flight& f, int steps) {
    if (!f.active) return;
    const Vec& v = f.cur.v;
    if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z) || !std::isfinite(f.cur.p.y) ||
        !std::isfinite(f.k)) {
        f.finite = false;
        f.active = false;
    } else if (f.cur.v.x < kStoppedMs || f.cur.t > kLongestFlightS || steps > kMostSteps) {
        f.end = RowsEnd::BulletStopped;
        f.active = false;
    } else if (f.cur.p.y < f.floorY) {
        f.end = RowsEnd::FarBelowSight;
        f.active = false;
    }
}

// The rows between f.cur and nxt, by cubic Hermite interpolation (positions
// with their velocities, velocities with their accelerations); with
// full = false only the height. Then nxt becomes the bullet's state.
template <bool full, class Sink>
void StepRows(Flight& f, const Sample& nxt, double h, const double* ranges, Sink& sink) {
    const Sample& cur = f.cur;
    if (f.next < f.count && ranges[f.next] <= nxt.p.x) {
        const Cubic x(cur.p.x, cur.v.x, nxt.p.x, nxt.v.x, h);
        const Cubic y(cur.p.y, cur.v.y, nxt.p.y, nxt.v.y, h);
        const double dx = nxt.p.x - cur.p.x;
        // Unused by the level shot; the compiler drops them there.
        const Cubic z(cur.p.z, cur.v.z, nxt.p.z, nxt.v.z, h);
        const Cubic vx(cur.v.x, cur.a.x, nxt.v.x, nxt.a.x, h);
        const Cubic vy(cur.v.y, cur.a.y, nxt.v.y, nxt.a.y, h);
        const Cubic vz(cur.v.z, cur.a.z, nxt.v.z, nxt.a.z, h);
        do {
            const double X = ranges[f.next];
            // x is nearly linear in s: two Newton steps from the chord.
            double s = (X - cur.p.x) / dx;
            s -= (x(s) - X) / x.Slope(s);
            s -= (x(s) - X) / x.Slope(s);
            AtRange r{cur.t + s * h, y(s), 0, 0};
            if constexpr (full) {
                const double a = vx(s), b = vy(s), c = vz(s);
                r.z = z(s);
                r.speed = std::sqrt(a * a + b * b + c * c);
            }
            sink(f.next, r);
            ++f.next;
        } while (f.next < f.count && ranges[f.next] <= nxt.p.x);
    }
    f.cur = nxt;
    if (f.next >= f.count) f.active = false;
}

// Flies one bullet from the muzzle (height muzzleY, bore angle alpha) and
// hands its height (and with full its time, windage and speed) at each of
// the ascending ranges to sink(index, AtRange). Ends after the last range or
// when the bullet stops or falls below floorY; no value when the flight met
// an infinite or NaN value (extreme inputs).
template <bool full, class Sink>
std::optional<RowsEnd> Fly(const Air& air, double v0, double alpha, double muzzleY, double floorY,
            const double* ranges, int count, Sink&& sink) {
    Flight f = Launch(air, v0, alpha, muzzleY, floorY, count);
    MuzzleRows(f, ranges, v0, sink);
    for (int steps = 0; f.active; ++steps) {
        CheckEnd(f, steps);
        if (!f.active) break;
        const double h = StepFrom(air, f.cur, f.k);
        const Sample nxt = Advance(air, f.cur, h, f.k);
        StepRows<full>(f, nxt, h, ranges, sink);
    }
    if (!f.finite) return std::nullopt;
    return f.end;
}

// The zeroed shot (every row value) and the level shot (its height, for the
// drop) side by side with the zeroed shot's steps: the two are independent
// chains of arithmetic, which the processor works on at the same time. Both
// bullets have almost the same speed at the same time, so the steps end on
// the drag table's corners for both. Returns how the zeroed shot ended, no
// value when either met an infinite or NaN value.
template <class SinkZeroed, class SinkLevel>
std::optional<RowsEnd> FlyPair(const Air& air, double v0, double alpha, double muzzleY, double floorY, double levelFloorY,
                const double* ranges, int count, SinkZeroed&& zeroed, SinkLevel&& level) {
    Flight a = Launch(air, v0, alpha, muzzleY, floorY, count);
    Flight b = Launch(air, v0, 0, muzzleY, levelFloorY, count);
    MuzzleRows(a, ranges, v0, zeroed);
    MuzzleRows(b, ranges, v0, level);
    for (int steps = 0; a.active || b.active; ++steps) {
        CheckEnd(a, steps);
        if (!a.active && a.next < b.count) b.count = a.next; // no level rows beyond the table
        if (b.next >= b.count) b.active = false;
        CheckEnd(b, steps);
        if (a.active && b.active) {
            const double h = StepFrom(air, a.cur, a.k);
            const Sample na = Advance(air, a.cur, h, a.k);
            const Sample nb = Advance(air, b.cur, h, b.k);
            StepRows<true>(a, na, h, ranges, zeroed);
            StepRows<false>(b, nb, h, ranges, level);
        } else if (a.active) {
            const double h = StepFrom(air, a.cur, a.k);
            StepRows<true>(a, Advance(air, a.cur, h, a.k), h, ranges, zeroed);
        } else if (b.active) {
            const double h = StepFrom(air, b.cur, b.k);
            StepRows<false>(b, Advance(air, b.cur, h, b.k), h, ranges, level);
        }
    }
    if (!a.finite || !b.finite) return std::nullopt;
    return a.end;
}

bool AllFinite(std::initializer_list<double> values) {
    for (double v : values) {
        if (!std::isfinite(v)) return false;
    }
    return true;
}

// atan for the small angles of a trajectory by its series (exact to the last
// bit below 0.05: the first term left out is under 1e-17 of the result);
// the library's atan costs more than the rest of a row.
inline double Atan(double x) {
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
    return GridCd(model == DragModel::G7 ? kG7Grid : kG1Grid, mach);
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
                    in.wind.speedMs, in.wind.fromClock, in.diameterCm, in.stepScale}))
        return fail(PointMassStatus::NotFinite);
    if (!(in.ballisticCoefficient > 0)) return fail(PointMassStatus::CoefficientNotPositive);
    if (!(in.muzzleVelocityFps > 0)) return fail(PointMassStatus::VelocityNotPositive);
    if (!(in.bulletWeightGrains > 0)) return fail(PointMassStatus::WeightNotPositive);
    if (!(in.rangeStepM > 0) || !(in.stepScale > 0)) return fail(PointMassStatus::StepNotPositive);
    if (in.rangeEndM < in.rangeStartM) return fail(PointMassStatus::EndBeforeStart);

    // The ranges exactly as the Siacci table counts them: in feet, one foot of
    // tolerance at the end, each range from its index.
    const double startFt = in.rangeStartM * kFeetPerMetre;
    const double stepFt = in.rangeStepM * kFeetPerMetre;
    const double lastFt = in.rangeEndM * kFeetPerMetre + 1;
    const double span = (lastFt - startFt) / stepFt;
    if (!(span < 10.0 * kMaxPointMassRows)) return fail(PointMassStatus::TooManyRows);
    // A step whose feet overflow would give rows of NaN (0 * inf); an
    // overflowing end is too many rows above.
    if (!AllFinite({startFt, stepFt, lastFt})) return fail(PointMassStatus::NotFinite);
    auto rangeFtOf = [&](int i) { return startFt + static_cast<double>(i) * stepFt; };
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

    Air calm;
    calm.grid = in.model == DragModel::G7 ? &kG7Grid : &kG1Grid;
    calm.corners = in.model == DragModel::G7 ? &kG7Corners : &kG1Corners;
    calm.sound = sound;
    calm.dragConstant = std::numbers::pi / 8 * density / (in.ballisticCoefficient * kKgM2PerLbIn2);
    calm.inverseSound = 1 / sound;
    calm.stepScale = in.stepScale;
    Air windy = calm;
    {
        const double angle = in.wind.fromClock * (std::numbers::pi / 6);
        const double head = in.wind.speedMs * std::cos(angle);
        windy.wind = {std::abs(head) < 1e-12 * std::abs(in.wind.speedMs) ? 0 : -head, 0,
                      CrosswindToRightMs(in.wind)};
    }

    const double v0 = in.muzzleVelocityFps / kFeetPerMetre;
    const double sight = in.sightHeightInch * kMetresPerInch;
    const double muzzleY = -sight;
    const double floorY = -kFarBelowSightM;

    // Zeroing: the height at the zero range is nearly linear in the bore
    // angle, so a secant from the level shot converges in two or three flights.
    const double zeroX = in.zeroRangeM;
    if (!(zeroX > 0)) return fail(PointMassStatus::ZeroNotReached);
    bool finite = true;
    auto heightAtZero = [&](double alpha, double& y) {
        bool reached = false;
        finite = Fly<false>(calm, v0, alpha, muzzleY, 10 * floorY, &zeroX, 1, [&](int, const AtRange& s) {
            y = s.y;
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
    const double alpha = a1;

    std::vector<double> ranges(static_cast<std::size_t>(rowCount));
    for (int i = 0; i < rowCount; ++i)
        ranges[static_cast<std::size_t>(i)] = in.rangeStartM + static_cast<double>(i) * in.rangeStepM;

    std::vector<TableRow> rows(static_cast<std::size_t>(rowCount));
    int levelRows = 0;
    int zeroedRows = 0;
    // The level shot only for the drop; it may fall farther than the table's limit.
    const std::optional<RowsEnd> flown = FlyPair(windy, v0, alpha, muzzleY, floorY, 10 * floorY, ranges.data(), rowCount,
        [&](int i, const AtRange& s) {
            TableRow& r = rows[static_cast<std::size_t>(i)];
            r.timeS = s.t;
            r.heightOverSightInch = s.y * kInchPerMetre;
            r.driftInch = s.z * kInchPerMetre;
            r.velocityFps = s.speed * kFeetPerMetre;
            zeroedRows = i + 1;
        },
        [&](int i, const AtRange& s) {
            rows[static_cast<std::size_t>(i)].dropInch = (muzzleY - s.y) * kInchPerMetre;
            levelRows = i + 1;
        });
    if (!flown) return fail(PointMassStatus::NotFinite);
    const RowsEnd end = *flown;
    const int n = std::min(levelRows, zeroedRows);
    rows.resize(static_cast<std::size_t>(n));
    out.end = n < rowCount ? (end == RowsEnd::Complete ? RowsEnd::FarBelowSight : end) : RowsEnd::Complete;

    out.hasPenetration = in.diameterCm > 0;
    const double diameterPow5 = std::pow(in.diameterCm, 5);
    const double weightFactor = in.bulletWeightGrains / 450400;
    double maxHeight = 0, lowHeight = 0, before = 0;
    int maxRow = 0;
    double check = 0; // a NaN or infinity anywhere stays in the sum
    for (int i = 0; i < n; ++i) {
        TableRow& r = rows[static_cast<std::size_t>(i)];
        r.rangeM = ranges[static_cast<std::size_t>(i)];
        r.rangeFt = rangeFtOf(i);
        if (r.rangeM == 0) {
            r.heightOverSightInch = -in.sightHeightInch;
            r.dropInch = 0;
            r.driftInch = 0;
        }
        r.energyFtLb = r.velocityFps * r.velocityFps * weightFactor;
        if (out.hasPenetration) {
            const double e = r.energyFtLb * 1.3558;
            r.penetrationMm = 0.0194 * std::sqrt(std::sqrt(e * e * e / diameterPow5));
        }
        const double h = r.heightOverSightInch;
        // The bore angle that would zero this range, as the table's angle column.
        r.angleDeg = r.rangeM > 0
            ? Atan((r.dropInch + in.sightHeightInch) * kMetresPerInch / r.rangeM) * (180 / std::numbers::pi)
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
                maxHeight = h;
                maxRow = i;
            }
            if (h < before) lowHeight = h;
        }
        before = h;
        check += r.velocityFps + r.energyFtLb + r.penetrationMm + r.angleDeg + h + r.dropInch + r.timeS + r.driftInch + up + right;
    }
    if (!std::isfinite(check)) return fail(PointMassStatus::NotFinite);
    out.maxHeightInch = maxHeight;
    out.maxHeightRow = maxRow;
    out.lowHeightInch = lowHeight;

    out.rows = std::move(rows);
    out.rowsExpected = rowCount;
    out.boreAngleDeg = alpha * (180 / std::numbers::pi);
    out.airDensityKgM3 = density;
    out.speedOfSoundMs = sound;
    return out;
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
        case RowsEnd::FarBelowSight:
            return english ? "The bullet falls more than 100 m below the line of sight; the table ends there."
                           : "Das Geschoss fällt mehr als 100 m unter die Visierlinie; die Tabelle endet dort.";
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
    }
    return {};
}

} // namespace engine
