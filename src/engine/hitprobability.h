// SPDX-License-Identifier: GPL-3.0-or-later
// How likely a shot hits a target centred on the point of aim when the
// table's corrections are dialled, given the load's own spread, an uncertain
// wind, a misjudged range and the rifle's precision.
//
// First-order propagation: each uncertainty's effect on height and windage
// at a row's range comes from the point-mass solver itself (one more flight
// through the same sights with the input moved by its standard deviation; the
// path's slope for the range), the effects are added in quadrature per axis.
// The load's velocity and coefficient and the range error each move a shot
// along both axes at once (under a crosswind a slower bullet lands lower and
// farther downwind), so their signed effects also give the covariance of
// height and drift; the chance is that of the two-dimensional normal spread
// over the target. The wind's uncertainty and the rifle's spread stay their
// own per axis.
#pragma once

#include <vector>

#include "engine/pointmass.h"

namespace engine {

// Standard deviations; 0 leaves a source out. Each from 0 to its limit below.
struct Uncertainties {
    double velocityFps = 0;
    double coefficientPercent = 0;  // of the ballistic coefficient
    double crosswindMs = 0;
    double rangeM = 0;
    double precisionMoa = 0;        // the rifle's and shooter's own spread per axis, true MOA
};

inline constexpr double kMaxSdVelocityFps = 330;
inline constexpr double kMaxSdCoefficientPercent = 50;
inline constexpr double kMaxSdCrosswindMs = 20;
inline constexpr double kMaxSdRangeM = 500;
inline constexpr double kMaxPrecisionMoa = 20;

// A rectangle centred on the point of aim; 0 or more, finite.
struct HitTarget {
    double widthInch = 0;
    double heightInch = 0;
};

// One source's part of the spread at a row: standard deviations, inches.
struct SpreadPart {
    double heightInch = 0;
    double driftInch = 0;
};

struct HitRow {
    // false when one of the extra flights ended before this range (the
    // slower or lighter bullet stopped or fell away): no figure then.
    bool known = true;
    double hitPercent = 0;          // 0 to 100
    double sdHeightInch = 0;        // all sources in quadrature
    double sdDriftInch = 0;
    // Of the height and drift misses, -1 to 1; 0 without a crosswind or
    // other drift that the load's spread changes.
    double correlation = 0;
    // Magnitudes; the directions of the shared sources are in correlation.
    SpreadPart velocity, coefficient, wind, range, precision;
};

enum class HitRefusal {
    None,
    Spread,   // a standard deviation negative, not finite or beyond its limit
    Target,   // a side negative or not finite
};

struct HitResult {
    // NotFinite also when the inputs are refused (then refused says which).
    PointMassStatus status = PointMassStatus::Ok;
    HitRefusal refused = HitRefusal::None;
    std::vector<HitRow> rows;       // one for each row of the table
};

// table: SolvePointMass(in) with status Ok. The extra flights keep its bore
// angle: the sights were zeroed with the load's mean values.
HitResult HitProbabilities(const PointMassInputs& in, const PointMassResult& table, const Uncertainties& u,
                           const HitTarget& target);

// The chance, in 0 .. 1, that a normal spread of standard deviation sd lands
// within ±width/2 of its centre (1 for sd 0, 0 for a width of 0).
double CentredInterval(double width, double sd);

// The chance, in 0 .. 1, that a two-dimensional normal spread with these
// standard deviations across and up and this correlation lands in a
// width x height rectangle centred on it. With correlation 0 it is the
// product of the two CentredInterval figures, exactly.
double CentredRectangle(double width, double height, double sdWidth, double sdHeight, double correlation);

// The wind with speedMs more of it blowing to the right across the line of
// fire, its head or tail part unchanged.
Wind WithCrosswindAdded(const Wind& wind, double speedMs);

} // namespace engine
