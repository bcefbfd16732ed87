// SPDX-License-Identifier: GPL-3.0-or-later
// Hunting: the point-blank zero against its definition on a fine table of
// the shot's own model, the law's limits on either side, the first row below
// a minimum energy, the lead, and the profile keys of these inputs.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/huntinglaw.h"
#include "engine/lead.h"
#include "engine/pointblank.h"
#include "engine/profiles.h"
#include "engine/rangecard.h"
#include "engine/shot.h"
#include "engine/state.h"
#include "engine/windtable.h"

namespace {

using engine::PointBlankStatus;
using engine::Shot;
using engine::ShotModel;
using engine::TableRow;

constexpr double kCm = 1 / 2.54;  // inches per cm

Shot Load(ShotModel model, double grains, double ms, double bc, double sightCm)
{
    Shot s;
    s.load.model = model;
    s.load.weightGrains = grains;
    s.load.velocityFps = ms * 3.2808;
    s.load.coefficient = bc;
    s.rifle.sightHeightInch = sightCm * kCm;
    return s;
}

// The shot's rows from the muzzle at a zero, in a step of its own.
std::vector<TableRow> Rows(Shot shot, double zeroM, double endM, double stepM)
{
    shot.zero.rangeM = zeroM;
    shot.ranges = {0, endM, stepM};
    shot.hunting = {};
    engine::State s;
    const engine::ShotRun run = engine::RunShot(shot, s);
    EXPECT_FALSE(run.fault);
    return run.rows;
}

// The definition read off a table: where the bullet is first inside the zone
// and the first range after that where it is outside (above or below).
struct Reach {
    double fromM = -1;
    double outM = -1;
};

Reach ZoneReach(const std::vector<TableRow>& rows, double halfInch)
{
    Reach r;
    for (const TableRow& row : rows) {
        const bool inside = std::abs(row.heightOverSightInch) <= halfInch;
        if (r.fromM < 0 && inside)
            r.fromM = row.rangeM;
        else if (r.fromM >= 0 && !inside) {
            r.outM = row.rangeM;
            break;
        }
    }
    return r;
}

struct PointBlankCase {
    const char* name;
    Shot shot;
    double zoneCm;
};

void PrintTo(const PointBlankCase& c, std::ostream* os) { *os << c.name; }

class PointBlank : public ::testing::TestWithParam<PointBlankCase> {};

TEST_P(PointBlank, TheFoundZeroMeetsTheDefinitionOnAFineTable)
{
    Shot shot = GetParam().shot;
    const double half = GetParam().zoneCm * kCm / 2;
    shot.hunting.pointBlankZoneInch = 2 * half;
    const engine::PointBlankResult r = engine::FindPointBlank(shot, engine::State{}, 3000);
    ASSERT_EQ(r.status, PointBlankStatus::Ok);
    const engine::PointBlankFigures& f = r.figures;

    // A 0.1 m table at the zero found: its highest row is half the zone (to
    // a twentieth of a millimetre), never above it.
    const double end = f.rangeM + 20;
    const std::vector<TableRow> fine = Rows(shot, r.farZeroM, end, 0.1);
    double peak = -1e9;
    for (const TableRow& row : fine) peak = std::max(peak, row.heightOverSightInch);
    EXPECT_LE(peak, half);
    EXPECT_NEAR(peak, half, 0.005 * kCm);
    // Its crossings are the reported ones, to the table's step.
    const Reach reach = ZoneReach(fine, half);
    ASSERT_GT(reach.outM, 0);
    EXPECT_NEAR(reach.outM, f.rangeM, 0.1);
    EXPECT_NEAR(reach.fromM, f.startM.value_or(0), 0.1);
    EXPECT_EQ(f.startM.has_value(), shot.rifle.sightHeightInch > half);
    const auto near = std::find_if(fine.begin(), fine.end(), [](const TableRow& row) {
        return row.heightOverSightInch >= 0;
    });
    ASSERT_NE(near, fine.end());
    EXPECT_NEAR(near->rangeM, f.nearZeroM, 0.1);
    EXPECT_NEAR(engine::HeightAtRange(fine, 100), f.height100Inch, 1e-6);
    // The zero is the far one: the path falls through the line of sight there.
    EXPECT_GT(r.farZeroM, f.apexM);
    EXPECT_LT(f.nearZeroM, f.apexM);

    // Zeros a few metres either side reach less far.
    for (double dz : {-3.0, -1.0, 1.0, 3.0}) {
        const Reach other = ZoneReach(Rows(shot, r.farZeroM + dz, end, 0.1), half);
        EXPECT_LT(other.outM, reach.outM) << "zero " << dz << " m off";
    }
}

const PointBlankCase kPointBlankCases[] = {
    {"Siacci308With10cm", Load(ShotModel::Siacci, 150, 860, 0.4, 4), 10},
    {"Siacci8x57With8cm", Load(ShotModel::Siacci, 196, 800, 0.36, 5), 8},
    {"PointMassG1With8cm", Load(ShotModel::G1, 150, 860, 0.4, 4), 8},
    {"PointMassG7_7x64", Load(ShotModel::G7, 162, 870, 0.303, 4.5), 8},
    // The sight stands higher than half the zone: the bullet starts below it.
    {"SightAboveHalfTheZone", Load(ShotModel::G7, 162, 870, 0.303, 7), 8},
    {"NoSightHeight", Load(ShotModel::G1, 55, 990, 0.25, 0), 6},
    {"LargeZoneFarZero", Load(ShotModel::G7, 175, 790, 0.243, 4), 40},
};

INSTANTIATE_TEST_SUITE_P(Loads, PointBlank, ::testing::ValuesIn(kPointBlankCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PointBlankSearch, SaysSoWhereNoZeroServes)
{
    Shot shot = Load(ShotModel::G1, 150, 860, 0.4, 0);
    // A zone so small that even a 5 m zero peaks above half of it.
    shot.hunting.pointBlankZoneInch = 1e-5;
    EXPECT_EQ(engine::FindPointBlank(shot, engine::State{}, 3000).status, PointBlankStatus::ZoneTooSmall);
    // A zone so large that no zero up to 50 m peaks at half of it.
    shot.hunting.pointBlankZoneInch = 100 * kCm;
    const engine::PointBlankResult r = engine::FindPointBlank(shot, engine::State{}, 50);
    EXPECT_EQ(r.status, PointBlankStatus::NoZero);
    EXPECT_EQ(engine::PointBlankFailure(r, false, ','),
              "kein Fleckschuss hält das Geschoss in Reichweite des Modells im Zielbereich von 100 cm");
    // A Siacci bullet that slows below the drag table before any zero peaks.
    Shot slow = Load(ShotModel::Siacci, 40, 100, 0.01, 4);
    slow.hunting.pointBlankZoneInch = 100 * kCm;
    EXPECT_EQ(engine::FindPointBlank(slow, engine::State{}, 2000).status, PointBlankStatus::NoZero);
}

// --- the law's limits -----------------------------------------------------------

struct LimitCase {
    const char* name;
    std::size_t limit;  // row of kGermanGameLimits
    std::optional<double> energyJ;
    std::optional<double> calibreMm;
    std::optional<bool> meets;
};

void PrintTo(const LimitCase& c, std::ostream* os) { *os << c.name; }

class GermanLimits : public ::testing::TestWithParam<LimitCase> {};

TEST_P(GermanLimits, AreMetOnTheirSideOfEachLimit)
{
    const LimitCase& c = GetParam();
    EXPECT_EQ(engine::MeetsLimit(engine::kGermanGameLimits[c.limit], c.energyJ, c.calibreMm), c.meets);
}

const LimitCase kLimitCases[] = {
    {"RoeDeerAtTheLimit", 0, 1000.0, std::nullopt, true},
    {"RoeDeerJustBelow", 0, 999.99, 5.7, false},
    {"RoeDeerNeedsNoCalibre", 0, 1500.0, 5.7, true},
    {"RoeDeerNotReached", 0, std::nullopt, 7.82, false},
    {"HoofedGameAtBothLimits", 1, 2000.0, 6.5, true},
    {"HoofedGameEnergyJustBelow", 1, 1999.99, 7.82, false},
    {"HoofedGameCalibreDecides", 1, 2400.0, 6.17, false},
    {"HoofedGameCalibreJustBelow", 1, 3000.0, 6.49, false},
    {"HoofedGameCalibreUnknown", 1, 2400.0, std::nullopt, std::nullopt},
    // Whatever the calibre, too little energy fails.
    {"HoofedGameCalibreUnknownEnergyLow", 1, 1800.0, std::nullopt, false},
};

INSTANTIATE_TEST_SUITE_P(Cases, GermanLimits, ::testing::ValuesIn(kLimitCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(GermanLaw, EnergiesAtExactly100And200mWhateverTheTable)
{
    for (ShotModel model : {ShotModel::Siacci, ShotModel::G1}) {
        Shot shot = Load(model, 150, 860, 0.4, 4);
        shot.load.diameterInch = 7.82 / 25.4;
        shot.zero.rangeM = 150;
        shot.ranges = {0, 450, 150};  // no row at 100 or 200 m
        shot.hunting.law = engine::HuntingLaw::Germany;
        const engine::LawResult r = engine::JudgeLoad(shot, engine::State{});
        const std::vector<TableRow> rows = Rows(shot, 150, 300, 50);
        ASSERT_TRUE(r.energy100J && r.energy200J);
        EXPECT_NEAR(*r.energy100J, rows[2].energyFtLb * 1.3558, 1e-6 * *r.energy100J);
        EXPECT_NEAR(*r.energy200J, rows[4].energyFtLb * 1.3558, 1e-6 * *r.energy200J);
        ASSERT_EQ(r.verdicts.size(), 2u);
        EXPECT_EQ(r.verdicts[0].meets, std::optional<bool>(true));
        EXPECT_EQ(r.verdicts[1].meets, std::optional<bool>(*r.energy200J >= 2000));
        EXPECT_NEAR(*r.calibreMm, 7.82, 1e-9);
    }
}

TEST(GermanLaw, TheLinesSayWhatDecidedAndThatTheFiguresAreComputed)
{
    engine::LawResult r;
    r.energy100J = 2600.04;
    r.energy200J = 2250;
    r.calibreMm = 6.17;
    r.verdicts = {{2600.04, true}, {2250.0, false}};
    const auto lines = engine::LawLines(r, false, ',');
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0].second, "2600,0 J / 2250,0 J");
    EXPECT_EQ(lines[1].first, "Rehwild (§ 19 BJagdG)");
    EXPECT_EQ(lines[1].second, "ja (E100 ≥ 1000 J)");
    EXPECT_EQ(lines[2].second, "nein (Kaliber unter 6,5 mm)");
    EXPECT_NE(lines[3].second.find("Geschossdurchmesser"), std::string::npos);
    EXPECT_NE(lines[4].second.find("Luft und Ladung"), std::string::npos);
    r.calibreMm.reset();
    r.verdicts[1] = {2250.0, std::nullopt};
    const auto english = engine::LawLines(r, true, '.');
    EXPECT_EQ(english[2].second, "unknown (E200 ≥ 2000 J, calibre not given)");
    EXPECT_EQ(english[3].second, "unknown (no bullet diameter given)");
}

TEST(MinimumEnergy, TheFirstRowBelowItOrNone)
{
    std::vector<TableRow> rows(4);
    const double energies[] = {2500, 2100, 1999.999, 1800};
    for (std::size_t i = 0; i < rows.size(); ++i) rows[i].energyFtLb = energies[i];
    EXPECT_EQ(engine::FirstRowBelowEnergy(rows, 2000), std::optional<std::size_t>(2));
    EXPECT_EQ(engine::FirstRowBelowEnergy(rows, 2100), std::optional<std::size_t>(2));
    EXPECT_EQ(engine::FirstRowBelowEnergy(rows, 1000), std::nullopt);
    EXPECT_EQ(engine::FirstRowBelowEnergy(rows, 3000), std::optional<std::size_t>(0));
}

// --- the lead ----------------------------------------------------------------------

TEST(Lead, IsTheTargetsSpeedTimesTheTimeOfFlight)
{
    // A running boar: 10 m in 2.5 s at 50 m.
    TableRow row;
    row.rangeM = 50;
    row.rangeFt = 50 * 3.2808;
    row.timeS = 0.0625;
    EXPECT_NEAR(engine::RowLeadInch(row, 4), 4 * 0.0625 / 0.0254, 1e-12);
    EXPECT_EQ(engine::LeadCells(row, 4, false, engine::CorrectionUnit::None, ','),
              std::vector<std::string>{"25,00"});
    EXPECT_EQ(engine::LeadCells(row, -4, true, engine::CorrectionUnit::None, '.'),
              std::vector<std::string>{"-9.84"});
    // As an angle ahead of the target: 25 cm at 50 m is 5 mil to the right.
    EXPECT_EQ(engine::LeadCells(row, 4, false, engine::CorrectionUnit::Mil, '.'),
              (std::vector<std::string>{"25.00", "5.00"}));
    EXPECT_NEAR(engine::LeadAngle(row, -4, engine::CorrectionUnit::Moa), -5 * 3.4377, 0.01);
    row.rangeFt = 0;
    row.timeS = -1e-16;
    EXPECT_EQ(engine::RowLeadInch(row, 4), 0);
    EXPECT_EQ(engine::LeadHeadings(false, engine::CorrectionUnit::Moa),
              (std::vector<std::string>{"Vorhalt (cm)", "Vorhalt (MOA)"}));
    EXPECT_EQ(engine::LeadHeadings(true, engine::CorrectionUnit::None), std::vector<std::string>{"Lead (inch)"});
}

// --- the profile keys ------------------------------------------------------------

TEST(HuntingProfile, TheInputsComeBackAndAProfileWithoutThemIsAsBefore)
{
    engine::WindInputs in;
    in.weightGrains = 162;
    const std::string before = engine::ProfilesText({engine::MakeProfile("7x64", in)});
    for (const char* key : {"GEE", "Mindestenergie", "Jagdrecht", "Zielgeschwindigkeit"})
        EXPECT_EQ(before.find(std::string("\r\n") + key + "="), std::string::npos) << key;

    engine::WindInputs hunting = in;
    hunting.pointBlankZoneInch = 8 / 2.54;
    hunting.minEnergyFtLb = 2000 / 1.3558;
    hunting.huntingLaw = true;
    hunting.targetSpeedMs = -4.1;
    const engine::Profile p = engine::MakeProfile("7x64", hunting);
    const std::vector<std::string> huntingKeys{"GEE", "Mindestenergie", "Jagdrecht", "Zielgeschwindigkeit"};
    std::vector<std::string> keys = engine::ProfileKeys();
    for (const std::string& k : huntingKeys) keys.push_back(k);
    ASSERT_EQ(p.items.size(), keys.size());
    for (std::size_t i = 0; i < keys.size(); ++i) EXPECT_EQ(p.items[i].first, keys[i]);
    // The hunting keys are the last of those written only when set.
    const std::vector<std::string> whenSet = engine::ProfileKeysWhenSet();
    ASSERT_GE(whenSet.size(), huntingKeys.size());
    EXPECT_EQ(std::vector<std::string>(whenSet.end() - static_cast<std::ptrdiff_t>(huntingKeys.size()), whenSet.end()),
              huntingKeys);
    const std::string text = engine::ProfilesText({p});
    // The new items follow the old ones; the old ones stay as they were.
    EXPECT_EQ(text.rfind(before, 0), 0u);
    const engine::ProfileList list = engine::ParseProfiles(text, false);
    ASSERT_EQ(list.profiles.size(), 1u);
    EXPECT_TRUE(list.problems.empty());
    const engine::WindInputs back = engine::ApplyProfile(engine::WindInputs{}, list.profiles[0]);
    EXPECT_EQ(back.pointBlankZoneInch, hunting.pointBlankZoneInch);
    EXPECT_EQ(back.minEnergyFtLb, hunting.minEnergyFtLb);
    EXPECT_TRUE(back.huntingLaw);
    EXPECT_EQ(back.targetSpeedMs, hunting.targetSpeedMs);

    // A profile saved without them turns them off again.
    const engine::WindInputs plain = engine::ApplyProfile(hunting, engine::ParseProfiles(before, false).profiles[0]);
    EXPECT_FALSE(plain.pointBlankZoneInch);
    EXPECT_FALSE(plain.minEnergyFtLb);
    EXPECT_FALSE(plain.huntingLaw);
    EXPECT_FALSE(plain.targetSpeedMs);

    // An unknown law is skipped and named.
    const engine::ProfileList bad =
        engine::ParseProfiles("Ballisto 2 Profile 1\r\n[a]\r\nJagdrecht=at\r\nGEE=x\r\n", true);
    EXPECT_EQ(bad.problems.size(), 2u);
}

TEST(HuntingProfile, TheWindowsShotCarriesThem)
{
    engine::WindInputs in;
    in.pointBlankZoneInch = 3;
    in.minEnergyFtLb = 1000;
    in.huntingLaw = true;
    in.targetSpeedMs = 2.5;
    std::string error;
    const Shot shot = engine::ShotFromWindInputs(in, error);
    EXPECT_EQ(shot.hunting.pointBlankZoneInch, std::optional<double>(3));
    EXPECT_EQ(shot.hunting.minEnergyFtLb, std::optional<double>(1000));
    EXPECT_EQ(shot.hunting.law, engine::HuntingLaw::Germany);
    EXPECT_EQ(shot.hunting.targetSpeedMs, std::optional<double>(2.5));
}

} // namespace

namespace {

// --- the wind window's table ------------------------------------------------------

engine::WindInputs WindLoad()
{
    engine::WindInputs in;
    in.weightGrains = 162;
    in.velocityFps = 870 * 3.2808;
    in.coefficientG1 = 0.45;
    in.sightHeightInch = 4.5 / 2.54;
    in.zeroRangeM = 100;
    in.startM = 0;
    in.endM = 300;
    in.stepM = 25;
    in.settings.model = engine::WindModel::PointMassG1;
    in.settings.unit = engine::DialUnit::Mil;
    in.diameterInch = 7.04 / 25.4;
    return in;
}

TEST(HuntingWindTable, IsTheTableAtThePointBlankZeroWithTheLeadAndTheMarks)
{
    engine::WindInputs in = WindLoad();
    in.pointBlankZoneInch = 8 / 2.54;
    in.minEnergyFtLb = engine::EnergyFtLb(2500);
    in.huntingLaw = true;
    in.targetSpeedMs = 4;
    const engine::WindTable t = engine::ComputeWindTable(in);
    ASSERT_TRUE(t.ok) << t.message;
    ASSERT_TRUE(t.pointBlank);
    ASSERT_EQ(t.pointBlank->status, PointBlankStatus::Ok);

    // Cell for cell the table of the zero found, with the lead columns after.
    engine::WindInputs zeroed = WindLoad();
    zeroed.zeroRangeM = t.pointBlank->farZeroM;
    const engine::WindTable plain = engine::ComputeWindTable(zeroed);
    ASSERT_EQ(t.headings.size(), plain.headings.size() + 2);
    EXPECT_EQ(t.headings[plain.headings.size()], "Vorhalt (cm)");
    EXPECT_EQ(t.headings.back(), "Vorhalt (mil)");
    ASSERT_EQ(t.cells.size(), plain.cells.size());
    std::string error;
    engine::Shot shot = engine::ShotFromWindInputs(zeroed, error);
    shot.hunting = {};
    engine::State s;
    const engine::ShotRun run = engine::RunShot(shot, s);
    ASSERT_EQ(run.rows.size(), t.cells.size());
    ASSERT_EQ(t.lowEnergy.size(), t.cells.size());
    for (std::size_t i = 0; i < t.cells.size(); ++i) {
        std::vector<std::string> expected = plain.cells[i];
        for (const std::string& c : engine::LeadCells(run.rows[i], 4, false, engine::CorrectionUnit::Mil, '.'))
            expected.push_back(c);
        EXPECT_EQ(t.cells[i], expected) << "row " << i;
        EXPECT_EQ(t.lowEnergy[i], engine::EnergyJ(run.rows[i].energyFtLb) < 2500) << "row " << i;
    }
    EXPECT_TRUE(std::find(t.lowEnergy.begin(), t.lowEnergy.end(), true) != t.lowEnergy.end());
    // The lines: point-blank's five (the sight stands higher than half the
    // zone), minimum energy, the law's five, the speed.
    ASSERT_EQ(t.huntingLines.size(), 5u + 1u + 5u + 1u);
    EXPECT_EQ(t.huntingLines[2].first, "im Zielbereich ab");
    EXPECT_EQ(t.huntingLines[0].first, "GEE (Zielbereich 8 cm)");
    EXPECT_EQ(t.huntingLines[3].first, "im Zielbereich bis");
    EXPECT_EQ(t.huntingLines[5].first.rfind("Mindestenergie 2500 J", 0), 0u);
    EXPECT_EQ(t.huntingLines[7].first, "Rehwild (§ 19 BJagdG)");
    EXPECT_EQ(t.huntingLines.back().second, "4.0 m/s nach rechts");

    // Without the hunting inputs the table is what it was.
    const engine::WindTable before = engine::ComputeWindTable(WindLoad());
    EXPECT_TRUE(before.huntingLines.empty());
    EXPECT_TRUE(before.lowEnergy.empty());
    EXPECT_FALSE(before.pointBlank);
}

TEST(HuntingWindTable, TheCardMarksTheRowsAndStartsTheDopeCardOnTheWholeZero)
{
    engine::WindInputs in = WindLoad();
    in.pointBlankZoneInch = 8 / 2.54;
    in.minEnergyFtLb = engine::EnergyFtLb(2500);
    const engine::WindTable t = engine::ComputeWindTable(in);
    const engine::RangeCard card = engine::WindRangeCard(in, t, "7x64", "01.01.2027");
    EXPECT_EQ(card.lowEnergy, t.lowEnergy);
    EXPECT_NE(card.tableTitle.find("rot: unter 2500 J"), std::string::npos) << card.tableTitle;
    EXPECT_TRUE(std::find(card.inputs.begin(), card.inputs.end(), t.huntingLines[0]) != card.inputs.end());
    const double zero = std::round(t.pointBlank->farZeroM);
    ASSERT_FALSE(card.dope.rows.empty()) << card.dope.message;
    EXPECT_EQ(card.dope.rows[0][0], engine::ShortNumber(zero, '.', 3));
    EXPECT_NE(card.dope.zero.find("GEE 8 cm"), std::string::npos) << card.dope.zero;
    ASSERT_EQ(card.dope.lowEnergy.size(), card.dope.rows.size());
    EXPECT_TRUE(card.dope.lowEnergy.back());
    EXPECT_FALSE(card.dope.lowEnergy.front());
}

} // namespace
