// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/windowunits.h"

#include "engine/numtext.h"
#include "engine/pointblank.h"
#include "engine/units.h"

namespace engine {

double ProposedZoneInField(bool english)
{
    // 4 cm / 2.54 is 1.5748 inch; 157.48 rounds to 157, giving 1.57.
    return english ? RoundHalfUp(kPointBlankZoneCm / kCmPerInch * 100) / 100 : kPointBlankZoneCm;
}

double VelocityInField(double metresPerSecond, bool english)
{
    // Trajectory factor 3.2808, not the main window's 3.281: 800 m/s gives 2624.64 ft/s, not
    // 2624.8.
    return english ? metresPerSecond * kFeetPerMetre : metresPerSecond;
}

double VelocityInFieldHundredths(double metresPerSecond, bool english)
{
    // Rounds after converting, so the hundredths are of the field's unit.
    return RoundHalfUp(VelocityInField(metresPerSecond, english) * 100) / 100;
}

} // namespace engine
