// SPDX-License-Identifier: GPL-3.0-or-later
// The point-blank zero: the zeroing range at which the bullet rises at most
// half a vital zone over the line of sight and stays within the zone to the
// farthest range, so that the hunter holds on the zone's centre from the
// muzzle to there. The search flies the shot's own model (Siacci or point
// mass) through RunShot, so the table computed at the zero it finds peaks at
// half the zone.
//
// The highest point rises with the far zero, and so does the range where the
// bullet falls out of the zone below; the best zero is therefore the one
// whose highest point is exactly half the zone. A zero range nearer than the
// point where the path just touches the line of sight is a near zero (the
// path still rises there); the search counts it as too low, so that "too
// low / too high" changes once along the zero ranges and a bisection finds
// the boundary.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/pointmass.h"
#include "engine/shot.h"
#include "engine/state.h"

namespace engine {

// The zero ranges the search tries lie between these; the heights are
// flown out to kPointBlankReachM at most.
inline constexpr double kPointBlankMinZeroM = 5;
inline constexpr double kPointBlankReachM = 3000;
// The vital zone a window proposes: 8 cm, the classic 4 cm high at 100 m.
inline constexpr double kPointBlankZoneCm = 8;

enum class PointBlankStatus {
    Ok,
    ZoneTooSmall,   // even the nearest zero rises above half the zone
    NoZero,         // no zero within the limits peaks at half the zone, or the
                    // bullet never falls out of the zone within the reach
};

// What one trajectory gives for a zone, as the definition reads: all ranges
// in metres, heights in inches over the line of sight.
struct PointBlankFigures {
    bool ok = false;               // the path rose and fell out of the zone below
    double apexInch = 0;           // the highest point
    double apexM = 0;
    double nearZeroM = 0;          // where it first rises through the line of sight (0: at the muzzle)
    std::optional<double> startM;  // where it first rises into the zone (none: at the muzzle already)
    double rangeM = 0;             // where it falls below the zone: the point-blank range
    double height100Inch = 0;      // at 100 m
    double height100YdInch = 0;    // at 100 yd
};

struct PointBlankResult {
    PointBlankStatus status = PointBlankStatus::NoZero;
    double zoneInch = 0;
    double farZeroM = 0;           // the point-blank zero
    PointBlankFigures figures;
};

// The figures of a table whose rows start at the muzzle, in a fine step:
// the highest point from the highest row and its neighbours (a parabola),
// the crossings between rows by straight lines.
PointBlankFigures PointBlankOfRows(const std::vector<TableRow>& rows, double zoneInch);

// The height over the line of sight at a range, straight between rows; the
// nearest end beyond them.
double HeightAtRange(const std::vector<TableRow>& rows, double rangeM);

// Finds the point-blank zero of the shot for a vital zone of zoneInch, with
// zeros from kPointBlankMinZeroM to maxZeroM. scratch carries the Siacci
// table's other inputs (the caller's state, copied); it is changed. The far
// zero is found to 1e-4 m.
PointBlankResult FindPointBlank(const Shot& shot, const State& scratch, double maxZeroM);

// The line that says no zero serves, in the language: the zone's size in cm
// or inch.
std::string PointBlankFailure(const PointBlankResult& r, bool english, char decimalSeparator);
// The vital zone's size as every point-blank text names it: "8 cm", "3.1 inch".
std::string VitalZoneText(double zoneInch, bool english, char decimalSeparator);

} // namespace engine
