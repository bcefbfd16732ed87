// SPDX-License-Identifier: GPL-3.0-or-later
// G1 drag by the Siacci method: the space function S(u) and the time function
// T(u) of the pseudo-velocity u, each as 22 quadratic pieces, and the climate
// correction. Distances and times follow from differences of S and T, so no
// equation of motion is integrated.
#pragma once

#include <array>

namespace engine {

struct DragBand {
    int piece;          // 1 .. 22
    double uFrom;       // ft/s, included
    double uBelow;      // ft/s, excluded (piece 22 includes it)
    double sAbove;      // ft, excluded
    double sUpTo;       // ft, included
    double u0;          // centre velocity, ft/s
    double a0, a1, a2;  // S(u) = a0 + a1 (u - u0) + a2 (u - u0)^2, ft
    double b0, b1, b2;  // T(u) = b0 + b1 (u - u0) + b2 (u - u0)^2, s
};

// Reference: ballistic coefficient 1, standard air density.
inline constexpr std::array<DragBand, 22> kG1Bands{{
    {1, 300, 400, 36664.2, 43041, 350, 39663, -63.768, 0.0758391, 49.669, -0.1845, 0.000482396},
    {2, 400, 500, 31488.6, 36664.2, 450, 33958.1, -51.756, 0.0473157, 35.269, -0.115879, 0.000234824},
    {3, 500, 600, 27124.6, 31488.6, 550, 29218.7, -43.64, 0.035161, 25.7322, -0.079629, 0.000136695},
    {4, 600, 700, 23415.1, 27124.6, 650, 25192, -37.095, 0.0311391, 18.9904, -0.057305, 0.0000920586},
    {5, 700, 800, 20325.5, 23415.1, 750, 21792, -30.896, 0.0313196, 14.1144, -0.041349, 0.000069381},
    {6, 800, 900, 17879.9, 20325.5, 850, 19020.1, -24.4588, 0.0330303, 10.6366, -0.0288527, 0.0000558719},
    {7, 900, 1000, 16095.6, 17879.9, 950, 16906.5, -17.8388, 0.0325134, 8.27886, -0.01884, 0.0000441677},
    {8, 1000, 1050, 15433.3, 16095.6, 1025, 15747.2, -13.2423, 0.0276581, 7.10211, -0.0129298, 0.0000332035},
    {9, 1050, 1075, 15150.3, 15433.3, 1062.5, 15288.1, -11.3183, 0.023346, 6.66207, -0.0106524, 0.0000268757},
    {10, 1075, 1100, 14894.3, 15150.3, 1087.5, 15019.2, -10.2383, 0.0199585, 6.41183, -0.00941688, 0.000022611},
    {11, 1100, 1110, 14798.5, 14894.3, 1105, 14846, -9.58136, 0.0164795, 6.25378, -0.00866849, 0.000020396},
    {12, 1110, 1120, 14706.2, 14798.5, 1115, 14751.9, -9.231361, 0.0165939, 6.16907, -0.00828369, 0.0000183284},
    {13, 1120, 1130, 14616.9, 14706.2, 1125, 14661.2, -8.930021, 0.0147629, 6.08802, -0.00793184, 0.0000170991},
    {14, 1130, 1150, 14447, 14616.9, 1140, 14530.6, -8.482001, 0.0116909, 5.97274, -0.00745342, 0.0000150953},
    {15, 1150, 1250, 13720.5, 14447, 1200, 14062.5, -7.2568, 0.00850001, 5.57228, -0.006058, 0.0000096174},
    {16, 1250, 1500, 12330.3, 13720.5, 1375, 12977.5, -5.5464, 0.00306207, 4.72557, -0.00405656, 0.00000372586},
    {17, 1500, 2000, 10168.1, 12330.3, 1750, 11189.1, -4.31589, 0.000960342, 3.56969, -0.00249074, 0.00000127366},
    {18, 2000, 2500, 8332.83, 10168.1, 2250, 9222.059, -3.66916, 0.00045401, 2.57801, -0.00163915, 0.000000568494},
    {19, 2500, 3000, 6699.05, 8332.83, 2750, 7492.73, -3.26733, 0.000371407, 1.88267, -0.0011924, 0.000000352828},
    {20, 3000, 3500, 5245.45, 6699.05, 3250, 5950.45, -2.90704, 0.000348885, 1.36656, -0.000897071, 0.000000245908},
    {21, 3500, 4000, 3958.11, 5245.45, 3750, 4582.38, -2.57414, 0.000310524, 0.974457, -0.0006880031, 0.000000174925},
    {22, 4000, 4500, 2812.29, 3958.11, 4250, 3369.09, -2.29123, 0.000257709, 0.670381, -0.000540083, 0.000000124357},
}};

inline constexpr double kTableLowestVelocity = 300;   // ft/s
inline constexpr double kTableHighestVelocity = 4500; // ft/s

struct Climate {
    double theta; // sqrt(absolute temperature / standard absolute temperature)
    double rho;   // air density relative to standard, humidity included
};

// Exactly 59 °F and 0 ft give (1, 1) whatever the humidity; anything else goes
// through the formulas, so 59.0001 °F is not "standard".
Climate ClimateFactors(double temperatureF, double elevationFt, double humidityPercent);

// The first piece with uFrom <= u < uBelow (piece 22 also takes 4500). Below
// the table piece 1, above it piece 22: their quadratics are extrapolated.
const DragBand& BandByVelocity(double u);

// The first piece with sAbove < s <= sUpTo. Above the table (pseudo-velocity
// below 300 ft/s) piece 1, below it (above 4500 ft/s) piece 22.
const DragBand& BandBySpace(double s);

// Above 4500 ft/s piece 22 is continued along its tangent at 4500: its
// quadratics turn back (T at about 6400 ft/s, S at about 8700 ft/s), which
// would give negative times of flight at muzzle velocities the dialog accepts.
inline bool BeyondTop(const DragBand& b, double u) {
    return u > kTableHighestVelocity && b.piece == static_cast<int>(kG1Bands.size());
}

inline double SpaceFunction(const DragBand& b, double u) {
    if (BeyondTop(b, u)) {
        const double e = kTableHighestVelocity - b.u0;
        return b.a0 + b.a1 * e + b.a2 * e * e + (b.a1 + 2 * b.a2 * e) * (u - kTableHighestVelocity);
    }
    const double du = u - b.u0;
    return b.a0 + b.a1 * du + b.a2 * du * du;
}

inline double TimeFunction(const DragBand& b, double u) {
    if (BeyondTop(b, u)) {
        const double e = kTableHighestVelocity - b.u0;
        return b.b0 + b.b1 * e + b.b2 * e * e + (b.b1 + 2 * b.b2 * e) * (u - kTableHighestVelocity);
    }
    const double du = u - b.u0;
    return b.b0 + b.b1 * du + b.b2 * du * du;
}

// The inverse of SpaceFunction: the root of S(u) = s on the falling branch of
// the piece (on the tangent beyond 4500 ft/s). Where an extrapolated piece has
// no such root the discriminant is taken as 0; a velocity below 0 is returned as 0.
double VelocityFromSpace(const DragBand& b, double s);

} // namespace engine
