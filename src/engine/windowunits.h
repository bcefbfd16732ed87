// SPDX-License-Identifier: GPL-3.0-or-later
// What the trajectory with wind puts into its fields from elsewhere, in the
// field's unit of the language: the vital zone it proposes, a velocity the
// log or a velocity string holds in m/s.
#pragma once

namespace engine {

// The vital zone proposed for the point-blank zero (kPointBlankZoneCm: 4 cm
// high), in cm; in English in inch to the hundredth.
double ProposedZoneInField(bool english);

// A velocity in m/s as the V0 field counts it: m/s, in English ft/s.
double VelocityInField(double metresPerSecond, bool english);
// The same to the hundredth, as a velocity string's mean and SD go in.
double VelocityInFieldHundredths(double metresPerSecond, bool english);

} // namespace engine
