// SPDX-License-Identifier: GPL-3.0-or-later
// What the trajectory with wind puts into its fields: the proposed vital
// zone takes the field's checks and holds the same zone in either language;
// velocities in m/s arrive in the V0 field's unit.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/pointblank.h"
#include "engine/units.h"
#include "engine/windowunits.h"
#include "engine/windtable.h"

namespace {

TEST(WindowUnits, ProposedZoneIsAValidEntryOfTheSameZone)
{
    for (bool english : {false, true}) {
        SCOPED_TRACE(english ? "English" : "German");
        engine::WindInputs in;
        in.english = english;
        const double zone = engine::ProposedZoneInField(english);
        EXPECT_FALSE(engine::CheckWindField(in, engine::WindField::PointBlankZone, zone).has_value());
        // Within the hundredth of an inch the field shows.
        const double cm = english ? zone * engine::kCmPerInch : zone;
        EXPECT_NEAR(cm, engine::kPointBlankZoneCm, 0.005 * engine::kCmPerInch);
    }
    EXPECT_EQ(engine::ProposedZoneInField(false), 8);
    EXPECT_EQ(engine::ProposedZoneInField(true), 3.15);
}

TEST(WindowUnits, VelocityInTheFieldsUnit)
{
    struct Case {
        double ms;
        bool english;
        double field;
        double hundredths;
    };
    const Case cases[] = {
        {800, false, 800, 800},
        {803.16666, false, 803.16666, 803.17},
        {800, true, 800 * engine::kFeetPerMetre, 2624.64},
        {12.345, true, 12.345 * engine::kFeetPerMetre, 40.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ms);
        EXPECT_DOUBLE_EQ(engine::VelocityInField(c.ms, c.english), c.field);
        EXPECT_DOUBLE_EQ(engine::VelocityInFieldHundredths(c.ms, c.english), c.hundredths);
    }
}

} // namespace
