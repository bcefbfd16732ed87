// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/drag.h"

#include <cmath>

namespace engine {

Climate ClimateFactors(double temperatureF, double elevationFt, double humidityPercent) {
    // Needed because the formulas only come near 1 here: dry air at 59 °F and 0 ft would give a
    // rho of about 1.005.
    if (temperatureF == 59 && elevationFt == 0) return {1, 1};
    const double t = temperatureF;
    const double theta = std::sqrt((459.67 + t) / 518.67);
    const double correctedHeight = elevationFt + 0.002039 * elevationFt * (t - 59);
    const double pressureInHg = 29.53 / std::exp(correctedHeight / 27180);
    // Saturation vapour pressure in inches of mercury drives the humidity term.
    const double vapour = std::exp(0.03288 * t - 2.6538);
    const double rho = 1.1357 * pressureInHg / (29.53 + 0.065092 * t)
                     - 0.065077 * humidityPercent * vapour / (459.67 + t);
    return {theta, rho};
}

// A border belongs to the faster piece: 1100 ft/s gives piece 11.
const DragBand& BandByVelocity(double u) {
    for (const DragBand& b : kG1Bands) {
        if (b.uFrom <= u && u < b.uBelow) return b;
    }
    return u >= kTableLowestVelocity ? kG1Bands.back() : kG1Bands.front();
}

// S falls as u rises, so a small s means a fast piece. The border 14894.3 ft gives piece 11,
// matching BandByVelocity at 1100 ft/s.
const DragBand& BandBySpace(double s) {
    for (const DragBand& b : kG1Bands) {
        if (b.sAbove < s && s <= b.sUpTo) return b;
    }
    return s <= kG1Bands.back().sAbove ? kG1Bands.back() : kG1Bands.front();
}

double VelocityFromSpace(const DragBand& b, double s) {
    if (b.piece == static_cast<int>(kG1Bands.size())) {
        // Taken from the quadratic, not from the table's sAbove, so that the tangent joins it
        // without a jump.
        const double top = SpaceFunction(b, kTableHighestVelocity);
        if (s < top) {
            const double e = kTableHighestVelocity - b.u0;
            return kTableHighestVelocity + (s - top) / (b.a1 + 2 * b.a2 * e);
        }
    }
    // In each piece a1 < 0 and a2 > 0, so subtracting the root picks the slower, falling side. In
    // piece 1, s = a0 gives exactly u0 = 350.
    const double disc = b.a1 * b.a1 - 4 * b.a2 * (b.a0 - s);
    const double root = disc > 0 ? std::sqrt(disc) : 0;
    const double u = b.u0 + (-b.a1 - root) / (2 * b.a2);
    // Piece 1 reaches velocity 0 at about 71272 ft; a larger s would give a negative root.
    return u > 0 ? u : 0;
}

} // namespace engine
