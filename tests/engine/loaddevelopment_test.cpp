// SPDX-License-Identifier: GPL-3.0-or-later
// Group statistics and the charge ladder against figures worked out by hand,
// and the two text forms ballisto-load reads.
#include <cmath>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/chargeladder.h"
#include "engine/groupstats.h"
#include "engine/loadplot.h"

namespace {

using engine::GroupStats;
using engine::LengthUnit;
using engine::Impact;

// nan: the figure must be absent.
constexpr double kAbsent = std::numeric_limits<double>::quiet_NaN();

// One row of the table: the shots and the figures expected from them. The SDs divide by n - 1, and
// radialSd is the root of sdX squared plus sdY squared, so for "cross" 0.5 + 4.5 gives sqrt 5. The
// centre is a plain number even with no shots, where 0, 0 is expected; the other figures may be
// kAbsent.
struct GroupCase {
    const char* name;
    std::vector<Impact> shots;
    double centerX, centerY, es, meanRadius, medianRadius, sdX, sdY, radialSd;
    engine::LoadMessage message;
};

// Carries no state of its own; it ties the table below to the one test body, so a new group needs
// only a new row.
class GroupCases : public ::testing::TestWithParam<GroupCase> {};

// Compares one optional figure with its expected value. NaN equals nothing, itself included, so
// absence has to be asked for with isnan before any comparison. The label tells the figures apart
// in a failure, since the calls all report from the same lines here.
void ExpectFigure(const std::optional<double>& got, double want, const char* what) {
    if (std::isnan(want)) {
        EXPECT_FALSE(got.has_value()) << what << " should be absent";
    } else {
        // A failed ASSERT returns from this helper only, before the empty optional is read; the
        // calling test goes on to its next figure.
        ASSERT_TRUE(got.has_value()) << what;
        // The tolerance is relative above 1 and absolute below it: a want of 40/9 allows about
        // 4.4e-9, while a want of 0, as for sdY of the collinear shots, still allows 1e-9.
        EXPECT_NEAR(*got, want, 1e-9 * std::max(1.0, std::fabs(want))) << what;
    }
}

TEST_P(GroupCases, MatchTheHandComputation) {
    const GroupCase& c = GetParam();
    const GroupStats g = engine::AnalyseGroup(c.shots);
    // The count is checked for every row, so "none" must report 0 shots and "oneShot" 1, although
    // both lack the spread figures.
    EXPECT_EQ(g.shots, static_cast<int>(c.shots.size()));
    EXPECT_NEAR(g.centerX, c.centerX, 1e-12);
    EXPECT_NEAR(g.centerY, c.centerY, 1e-12);
    ExpectFigure(g.extremeSpread, c.es, "extreme spread");
    ExpectFigure(g.meanRadius, c.meanRadius, "mean radius");
    ExpectFigure(g.medianRadius, c.medianRadius, "median radius");
    ExpectFigure(g.sdX, c.sdX, "sdX");
    ExpectFigure(g.sdY, c.sdY, "sdY");
    ExpectFigure(g.radialSd, c.radialSd, "radial SD");
    EXPECT_EQ(g.message, c.message);
}

// Worked out on paper:
//  square: centre (5,5), every radius sqrt 50, SDs sqrt(100/3).
//  oneHoleHoldsTwo: (0,0) twice and (6,8): centre (2, 8/3), radii 10/3, 10/3,
//    20/3; SDx sqrt(24/2), SDy sqrt((2*64/9 + 256/9)/2) = sqrt(64/3).
//  collinear: x -3, 1, 5, 9 at y 1: radii 6, 2, 2, 6, the median of an even
//    count the mean of 2 and 6; SDx sqrt(80/3), SDy 0.
//  cross: radii 0, 1, 1, 3, 3 (odd count: median 1), SDx sqrt(2/4), SDy sqrt(18/4).
//  oneHole: three shots through one hole are a group of no spread, not a fault.
INSTANTIATE_TEST_SUITE_P(
    Group, GroupCases,
    ::testing::Values(
        GroupCase{"square", {{0, 0}, {10, 0}, {0, 10}, {10, 10}}, 5, 5, std::sqrt(200.0), std::sqrt(50.0),
                  std::sqrt(50.0), std::sqrt(100.0 / 3), std::sqrt(100.0 / 3), std::sqrt(200.0 / 3),
                  engine::LoadMessage::None},
        GroupCase{"oneHoleHoldsTwo", {{0, 0}, {6, 8}, {0, 0}}, 2, 8.0 / 3, 10, 40.0 / 9, 10.0 / 3, std::sqrt(12.0),
                  std::sqrt(64.0 / 3), std::sqrt(12.0 + 64.0 / 3), engine::LoadMessage::None},
        GroupCase{"collinear", {{-3, 1}, {1, 1}, {5, 1}, {9, 1}}, 3, 1, 12, 4, 4, std::sqrt(80.0 / 3), 0,
                  std::sqrt(80.0 / 3), engine::LoadMessage::None},
        GroupCase{"cross", {{0, 0}, {1, 0}, {-1, 0}, {0, 3}, {0, -3}}, 0, 0, 6, 1.6, 1, std::sqrt(0.5),
                  std::sqrt(4.5), std::sqrt(5.0), engine::LoadMessage::None},
        GroupCase{"oneHole", {{2, -2}, {2, -2}, {2, -2}}, 2, -2, 0, 0, 0, 0, 0, 0, engine::LoadMessage::None},
        GroupCase{"oneShot", {{3, -4}}, 3, -4, kAbsent, kAbsent, kAbsent, kAbsent, kAbsent, kAbsent,
                  engine::LoadMessage::OneShot},
        GroupCase{"none", {}, 0, 0, kAbsent, kAbsent, kAbsent, kAbsent, kAbsent, kAbsent,
                  engine::LoadMessage::NoShots}),
    [](const auto& info) { return std::string(info.param.name); });

// The expected sizes are built with tan, so the code under test has to answer with atan of size
// over range. The range is in metres whatever the unit of the size.
TEST(Group, AnglesAreTrueMinutesAndMilliradians) {
    // One true MOA at 100 m is 100000 mm times tan(1/60 degree) = 29.0888 mm.
    const double oneMoaMm = 100000 * std::tan(std::numbers::pi / 10800);
    // The same length is given once in mm and once as a tenth of it in cm; both must come to 1
    // MOA, which fails if the unit is not converted before the angle is taken.
    EXPECT_NEAR(engine::SizeToMoa(oneMoaMm, LengthUnit::Mm, 100), 1, 1e-12);
    EXPECT_NEAR(engine::SizeToMoa(oneMoaMm / 10, LengthUnit::Cm, 100), 1, 1e-12);
    // An inch at 100 yd is 0.9549 MOA, not 1 (the shooter's inch-MOA is not true MOA).
    EXPECT_NEAR(engine::SizeToMoa(1, LengthUnit::Inch, 91.44), 0.954930, 1e-6);
    // 10 cm at 100 m: atan(0.001) rad, just under 1 mil.
    EXPECT_NEAR(engine::SizeToMil(10, LengthUnit::Cm, 100), 1000 * std::atan(0.001), 1e-12);
    // Three times the size at three times the range is the same ratio of 0.001, so the angle must
    // not change.
    EXPECT_NEAR(engine::SizeToMil(300, LengthUnit::Mm, 300), 1000 * std::atan(0.001), 1e-12);
}

// The correction has the opposite sign to the centre of the group: up and right are positive, so a
// group that is high and right gives two negative figures.
TEST(Group, CorrectionMovesTheCentreOntoTheAim) {
    // Centre 5 mm right and 5 mm high at 100 m: 0.05 mil left and down, so
    // half a click of 0.1 mil each way.
    const GroupStats g = engine::AnalyseGroup({{0, 0}, {10, 0}, {0, 10}, {10, 10}});
    // 0.1 is the size of one click, in the unit named after it. 5 mm at 100 m is 0.00005 rad or
    // 0.05 mil, and 0.05 / 0.1 is half a click; the result stays a fraction and is not rounded to
    // whole clicks.
    const engine::GroupAngles a = engine::GroupAtRange(g, LengthUnit::Mm, 100, 0.1, engine::ClickUnit::Mil);
    EXPECT_NEAR(a.upMil, -0.05, 1e-9);
    EXPECT_NEAR(a.rightMil, -0.05, 1e-9);
    // One radian is 10800 / pi minutes, so one mil is 3.4377 MOA and the correction of 0.05 mil is
    // about 0.172 MOA.
    EXPECT_NEAR(a.upMoa, -0.05 * 10800 / std::numbers::pi / 1000, 1e-9);
    // Clicks are optional, so both are checked for presence before they are read.
    ASSERT_TRUE(a.upClicks && a.rightClicks);
    EXPECT_NEAR(*a.upClicks, -0.5, 1e-6);
    EXPECT_NEAR(*a.rightClicks, -0.5, 1e-6);
    // The hit probability's per-axis spread: the mean of the two variances.
    ASSERT_TRUE(a.precisionMoa && a.sdXMoa);
    // Both axes of the square have the same SD, so the mean of the variances is that variance
    // again and the result equals sdX. This alone could not tell a mean from a single axis, hence
    // the cross after it.
    EXPECT_NEAR(*a.precisionMoa, *a.sdXMoa, 1e-12);
    const engine::GroupAngles cross =
        engine::GroupAtRange(engine::AnalyseGroup({{0, 0}, {1, 0}, {-1, 0}, {0, 3}, {0, -3}}), LengthUnit::Mm, 100);
    ASSERT_TRUE(cross.precisionMoa);
    // The cross has variances 0.5 and 4.5, whose mean is 2.5. Sdx alone would give sqrt 0.5 and
    // the radial SD sqrt 5, so each mix-up shows.
    EXPECT_NEAR(*cross.precisionMoa, engine::SizeToMoa(std::sqrt(2.5), LengthUnit::Mm, 100), 1e-12);
    // This call names no click size, so the clicks must be absent and not 0, which would read as a
    // sight that needs no change.
    EXPECT_FALSE(cross.upClicks);
    // One shot: a correction, but no spread.
    const engine::GroupAngles one = engine::GroupAtRange(engine::AnalyseGroup({{0, 20}}), LengthUnit::Mm, 200);
    // A spread needs two shots, while the centre needs one. The shot 20 mm high at 200 m is 0.0001
    // rad, so the correction is 0.1 mil down.
    EXPECT_FALSE(one.precisionMoa);
    EXPECT_FALSE(one.extremeSpreadMoa);
    EXPECT_NEAR(one.upMil, -0.1, 1e-9);
}

// --- the shot file ---------------------------------------------------------------

TEST(ShotFile, SeparatorsCommaDecimalsAndGroups) {
    // The lines mix the forms a file may use: a byte order mark, CRLF, blank lines and three
    // separators. Beside a semicolon or a tab a comma is the decimal mark, so "-3,5;4" is -3.5 and
    // 4; without either it separates, so "4 ,5" is 4 and 5.
    const engine::ShotFileParse p = engine::ParseShotFile(
        "\xEF\xBB\xBF# range 100 m\r\n1.5 2.25\r\n-3,5;4\r\n\r\n#group  Zweite Reihe \r\n0,25\t-1,75\r\n"
        "2, 3\r\n#groupie is a comment\r\n4 ,5\r\n");
    ASSERT_TRUE(p.ok) << p.errorLine << ": " << p.errorText;
    ASSERT_EQ(p.groups.size(), 2u);
    // Shots ahead of the first #group line are kept in a group without a name.
    EXPECT_EQ(p.groups[0].name, "");
    // The blanks around the name are cut off, the one inside it stays.
    EXPECT_EQ(p.groups[1].name, "Zweite Reihe");
    ASSERT_EQ(p.groups[0].shots.size(), 2u);
    // "#groupie" must not open a third group: the keyword has to end after "#group", so the shot
    // below that line still belongs to the second group.
    ASSERT_EQ(p.groups[1].shots.size(), 3u);
    EXPECT_DOUBLE_EQ(p.groups[0].shots[1].x, -3.5);
    EXPECT_DOUBLE_EQ(p.groups[0].shots[1].y, 4);
    EXPECT_DOUBLE_EQ(p.groups[1].shots[0].x, 0.25);
    EXPECT_DOUBLE_EQ(p.groups[1].shots[0].y, -1.75);
    EXPECT_DOUBLE_EQ(p.groups[1].shots[1].x, 2);
    EXPECT_DOUBLE_EQ(p.groups[1].shots[2].y, 5);
}

// A faulty input and the error expected from it, used for shot files and for ladder files. Line
// counts from 1, and 0 stands for a fault of the whole text that no single line causes. The last
// field is only a part of the message, so the rest of the wording can change freely.
struct BadFile {
    const char* name;
    const char* text;
    int line;
    const char* says;
};

class BadShotFiles : public ::testing::TestWithParam<BadFile> {};

// Checks a failed parse as a whole: the flag, the line, the wording and the result left behind.
TEST_P(BadShotFiles, NameTheLine) {
    const engine::ShotFileParse p = engine::ParseShotFile(GetParam().text);
    EXPECT_FALSE(p.ok);
    EXPECT_EQ(p.errorLine, GetParam().line);
    EXPECT_NE(p.errorText.find(GetParam().says), std::string::npos) << p.errorText;
    // No partial result: in several cases a good line comes before the fault, and its shot must
    // not be handed out.
    EXPECT_TRUE(p.groups.empty());
}

INSTANTIATE_TEST_SUITE_P(
    ShotFile, BadShotFiles,
    ::testing::Values(BadFile{"commaDecimalsWithBlanks", "1 2\n1,5 2,5\n", 2, "4 items"},
                      BadFile{"threeNumbers", "1 2 3", 1, "3 items"},
                      BadFile{"word", "#group a\n1 2\nzwei 3\n", 3, "'zwei' is not a number"},
                      BadFile{"infinity", "1 2\n1e999 0\n", 2, "not a number"},
                      BadFile{"farOff", "1 2\n0 -2000000\n", 2, "farther"},
                      BadFile{"empty", "", 0, "no shot"},
                      BadFile{"onlyGroups", "#group a\n# nothing\n#group b\n", 0, "no shot"}),
    [](const auto& info) { return std::string(info.param.name); });

// --- the ladder --------------------------------------------------------------------

// Each string is its mean with -2, 0 and +2 around it: SD 2 and ES 4.
std::vector<double> Around(double mean) { return {mean - 2, mean, mean + 2}; }

// Follows one ladder through sorting, the figures of each charge, the slopes and the choice of the
// node.
TEST(Ladder, SevenChargesWithAFlatSpot) {
    // Means 780 795 808 810 811 822 836: the spans of three neighbours are
    // 28, 15, 3, 12, 25, so the node is 41.0 to 42.0 around 41.5.
    const double means[] = {780, 795, 808, 810, 811, 822, 836};
    std::vector<engine::ChargeStep> steps;
    for (int i = 6; i >= 0; --i) steps.push_back({40.0 + 0.5 * i, Around(means[i]), std::nullopt}); // any order
    const engine::Ladder l = engine::AnalyseLadder(steps);
    ASSERT_EQ(l.steps.size(), 7u);
    for (std::size_t i = 0; i < 7; ++i) {
        // The steps went in from 43.0 down to 40.0, so ascending charges here show that the
        // analysis sorts them and that each kept its own velocities.
        EXPECT_DOUBLE_EQ(l.steps[i].charge, 40.0 + 0.5 * static_cast<double>(i));
        EXPECT_EQ(l.steps[i].shots, 3);
        ASSERT_TRUE(l.steps[i].mean && l.steps[i].sd && l.steps[i].es);
        EXPECT_NEAR(*l.steps[i].mean, means[i], 1e-9);
        EXPECT_NEAR(*l.steps[i].sd, 2, 1e-9);
        EXPECT_NEAR(*l.steps[i].es, 4, 1e-9);
        // The slope is the gain in mean velocity per unit of charge since the charge before, (795
        // - 780) / 0.5 = 30 for the second one. The first has nothing before it, so its slope is
        // absent.
        if (i == 0) {
            EXPECT_FALSE(l.steps[i].slope);
        } else {
            ASSERT_TRUE(l.steps[i].slope);
            EXPECT_NEAR(*l.steps[i].slope, (means[i] - means[i - 1]) / 0.5, 1e-9);
        }
    }
    ASSERT_TRUE(l.node);
    EXPECT_DOUBLE_EQ(l.node->from, 41.0);
    EXPECT_DOUBLE_EQ(l.node->middle, 41.5);
    EXPECT_DOUBLE_EQ(l.node->to, 42.0);
    EXPECT_NEAR(l.node->spread, 3, 1e-9);
    // The node also names its place: steps 2, 3 and 4 of the sorted list are 41.0, 41.5 and 42.0,
    // and their means 808, 810 and 811 span 3.
    EXPECT_EQ(l.node->first, 2u);
    EXPECT_EQ(l.message, engine::LoadMessage::None);
}

TEST(Ladder, ATieGoesToTheLowerRunEvenWhenTheMeansDifferInTheirLastBits) {
    // Every run spans 0.3 on paper; the mean of 800.0 and 800.32 comes out
    // 1.1e-13 above 800.16 in floating point, which must not hand the node
    // to the run above it.
    std::vector<engine::ChargeStep> steps = {
        {30, {800.0, 800.32}, std::nullopt},
        {31, {799.86}, std::nullopt},
        {32, {800.16}, std::nullopt},
        {33, {799.86}, std::nullopt},
        {34, {800.16}, std::nullopt},
    };
    const engine::Ladder l = engine::AnalyseLadder(steps);
    // Checks the premise and not the result: if the two differences came out equal, the tie would
    // be exact and the test would pass without proving that small rounding differences are
    // ignored.
    ASSERT_GT(*l.steps[0].mean - *l.steps[1].mean, *l.steps[2].mean - *l.steps[1].mean); // the bits differ
    ASSERT_TRUE(l.node);
    // The runs 30 to 32, 31 to 33 and 32 to 34 all tie, and the lowest must win. A plain
    // comparison for the smallest span would choose 31.
    EXPECT_DOUBLE_EQ(l.node->from, 30);
    EXPECT_DOUBLE_EQ(l.node->to, 32);
    // One velocity: a mean, but no SD and no ES.
    EXPECT_TRUE(l.steps[1].mean);
    EXPECT_FALSE(l.steps[1].sd);
    EXPECT_FALSE(l.steps[1].es);
}

// A charge without velocities stays in the list, so indices still count it, but it takes no part
// in slopes or in the node.
TEST(Ladder, ChargesWithoutVelocitiesStandAsideAndTwoGiveNoNode) {
    engine::Ladder l = engine::AnalyseLadder({{40, {}, std::nullopt}, {41, {800, 810}, std::nullopt},
                                              {42, {}, std::nullopt}, {43, {830, 840}, std::nullopt}});
    EXPECT_FALSE(l.node);
    // Four charges are listed but only 41 and 43 have velocities; the limit of three counts those
    // with a mean.
    EXPECT_EQ(l.message, engine::LoadMessage::FewerThanThreeCharges);
    EXPECT_FALSE(l.steps[0].mean);
    ASSERT_TRUE(l.steps[3].slope);
    // The mean of 43 is set against that of 41, the last charge that has one, so the step is 2 and
    // the slope 15.
    EXPECT_NEAR(*l.steps[3].slope, (835.0 - 805.0) / 2, 1e-9); // over the empty 42
    l = engine::AnalyseLadder({{40, {}, std::nullopt}, {41, {800}, std::nullopt}, {42, {805}, std::nullopt},
                               {43, {830}, std::nullopt}});
    ASSERT_TRUE(l.node);
    // One velocity per charge is enough for a node. It begins at 41, since the empty 40 cannot be
    // part of a run.
    EXPECT_DOUBLE_EQ(l.node->from, 41);
    EXPECT_DOUBLE_EQ(l.node->to, 43);
    EXPECT_FALSE(engine::AnalyseLadder({}).node);
}

// The ladder file follows the same comma rule as the shot file: the semicolons make "41,5" one
// number, while "825,830" on a line with blanks only is two velocities.
TEST(LadderFile, HeaderCommaDecimalsAndFaults) {
    const engine::LadderFileParse p =
        engine::ParseLadderFile("Ladung;v1;v2;v3\r\n41,5;812,5;815;810,5\r\n# 42 later\r\n42.0 820 825,830\r\n");
    ASSERT_TRUE(p.ok) << p.errorLine << ": " << p.errorText;
    // The heading is skipped because its first item is no number, and the comment line adds no
    // step either.
    ASSERT_EQ(p.steps.size(), 2u);
    EXPECT_DOUBLE_EQ(p.steps[0].charge, 41.5);
    EXPECT_EQ(p.steps[0].velocities, (std::vector<double>{812.5, 815, 810.5}));
    EXPECT_EQ(p.steps[1].velocities, (std::vector<double>{820, 825, 830}));

    // Only the first line may be a heading, so "next line" further down is a fault. "-40" is a
    // number, hence a charge out of range and no heading. "40,0" repeats "40" because charges are
    // compared by value, and the message points back to the line that had it first.
    const BadFile bad[] = {
        {"headerOnlyFirst", "charge v\n40 800\nnext line\n", 3, "'next' is not a charge"},
        {"noVelocities", "40 800\n41\n", 2, "no velocities"},
        {"negativeCharge", "-40 800 810\n", 1, "not above 0"},
        {"zeroVelocity", "40 800 0\n", 1, "not above 0"},
        {"twice", "40 800\n41 810\n40,0;805\n", 3, "given before, in line 1"},
        {"word", "40 800 fast\n", 1, "'fast' is not a velocity"},
        {"huge", "40 800 1e300\n", 1, "at most 100000"},
        {"nothing", "charge;velocities\n", 0, "no charge"},
    };
    // A plain loop has no test name for each case, so each check carries the name of its row.
    for (const BadFile& b : bad) {
        const engine::LadderFileParse q = engine::ParseLadderFile(b.text);
        EXPECT_FALSE(q.ok) << b.name;
        EXPECT_EQ(q.errorLine, b.line) << b.name;
        EXPECT_NE(q.errorText.find(b.says), std::string::npos) << b.name << ": " << q.errorText;
    }
}

} // namespace

// --- the pictures and the shots field ----------------------------------------------

namespace picture {

// Measures text without a font, 90 for each byte, so the layouts come out alike on every machine.
double TextWidth(const std::string& t) { return 90.0 * static_cast<double>(t.size()); }

// Tells whether the lines, circles and rectangles of a picture have finite coordinates inside its
// frame. Of a circle only the centre must lie inside; its radius need only be finite, so the rim
// may reach over the edge.
bool AllFinite(const engine::LoadPicture& p, double w, double h) {
    // One unit of slack on each side allows for rounding at the frame itself.
    auto in = [w, h](double x, double y) { return std::isfinite(x) && std::isfinite(y) && x >= -1 && y >= -1 && x <= w + 1 && y <= h + 1; };
    for (const auto& l : p.lines)
        if (!in(l.x1, l.y1) || !in(l.x2, l.y2)) return false;
    for (const auto& c : p.circles)
        if (!in(c.x, c.y) || !std::isfinite(c.r)) return false;
    for (const auto& r : p.rects)
        if (!in(r.x, r.y) || !in(r.x + r.w, r.y + r.h)) return false;
    return true;
}

// There is one circle per charge, in ascending order, so circles 2 to 4 are the node found by the
// analysis of the same means.
TEST(LoadPicture, TheNodeIsShadedOverItsThreeChargesOnly) {
    const double means[] = {780, 795, 808, 810, 811, 822, 836};
    std::vector<engine::ChargeStep> steps;
    for (int i = 0; i < 7; ++i) steps.push_back({40.0 + 0.5 * i, Around(means[i]), std::nullopt});
    const engine::Ladder l = engine::AnalyseLadder(steps);
    const engine::LoadPicture p = engine::VelocityPlot(l, {}, {}, 6000, 3000, TextWidth, 200);
    ASSERT_EQ(p.rects.size(), 1u);
    ASSERT_EQ(p.circles.size(), 7u);
    const engine::LoadRect& node = p.rects[0];
    // Each edge of the shading must fall between a charge of the node and its neighbour outside:
    // the left one between circles 1 and 2, the right one between 4 and 5.
    EXPECT_LT(node.x, p.circles[2].x);
    EXPECT_GT(node.x + node.w, p.circles[4].x);
    EXPECT_GT(node.x, p.circles[1].x);
    EXPECT_LT(node.x + node.w, p.circles[5].x);
    for (std::size_t i = 1; i < 7; ++i) {
        EXPECT_GT(p.circles[i].x, p.circles[i - 1].x);
        // The y axis of the picture runs downwards, so a higher velocity has the smaller y.
        EXPECT_LT(p.circles[i].y, p.circles[i - 1].y); // faster is higher
    }
    EXPECT_TRUE(AllFinite(p, 6000, 3000));
    // Two charges give no node, and so there must be no rectangle at all, not an empty one.
    EXPECT_TRUE(engine::VelocityPlot(engine::AnalyseLadder({steps[0], steps[1]}), {}, {}, 6000, 3000, TextWidth, 200)
                    .rects.empty());
}

TEST(LoadPicture, AnyLadderDrawsInsideItsFrame) {
    // Inputs that leave a scale without extent or stretch it: no steps, one charge with equal
    // velocities, one charge listed three times so that the charges span 0, and charges from 1e-9
    // to 1e5 beside a very wide group.
    const std::vector<std::vector<engine::ChargeStep>> ladders = {
        {},
        {{40, {800, 800}, std::nullopt}},
        {{40, {800}, std::nullopt}, {40, {1e5, 1e5}, std::nullopt}, {40, {}, std::nullopt}},
        {{1e-9, {0.001, 1e5}, engine::AnalyseGroup({{0, 0}, {1e6, -1e6}})}, {1e5, {1e5}, std::nullopt}},
    };
    for (const auto& steps : ladders) {
        const engine::Ladder l = engine::AnalyseLadder(steps);
        EXPECT_TRUE(AllFinite(engine::VelocityPlot(l, {}, {}, 5000, 2500, TextWidth, 200), 5000, 2500));
        EXPECT_TRUE(AllFinite(engine::GroupSizePlot(l, {}, {}, 5000, 2500, TextWidth, 200), 5000, 2500));
    }
    // A picture too small for its texts still gives numbers, never NaN.
    const engine::Ladder l = engine::AnalyseLadder({{40, {800, 802}, std::nullopt}});
    // The frame of 10 is narrower than a single character at 90, so nothing is left for the plot.
    // Only finite numbers are asked for here, not a place inside the frame.
    const engine::LoadPicture tiny = engine::VelocityPlot(l, {}, {}, 10, 10, TextWidth, 200);
    for (const auto& line : tiny.lines) EXPECT_TRUE(std::isfinite(line.x1) && std::isfinite(line.y2));
}

// TargetShot has to undo what TargetPlot does. Both must work from the same scale, so the view is
// made from the same shots, unit and size as the picture.
TEST(LoadPicture, AClickOnTheTargetIsTheShotDrawnThere) {
    const std::vector<engine::Impact> shots = {{-12.5, 7}, {30, -41}, {0, 0}};
    const engine::GroupStats g = engine::AnalyseGroup(shots);
    const engine::TargetView v = engine::TargetScale(shots, g, LengthUnit::Mm, 4000, 3000);
    const engine::LoadPicture p = engine::TargetPlot(shots, g, LengthUnit::Mm, {}, 4000, 3000, TextWidth, 200);
    ASSERT_GE(p.circles.size(), 4u); // three shots and the mean-radius circle
    // The shots are the first circles, in the order they were given, which is what lets an index
    // into the shots pick a circle.
    for (std::size_t i = 0; i < shots.size(); ++i) {
        const engine::Impact back = engine::TargetShot(v, p.circles[i].x, p.circles[i].y);
        EXPECT_NEAR(back.x, shots[i].x, 0.005) << i;
        EXPECT_NEAR(back.y, shots[i].y, 0.005) << i;
    }
    EXPECT_TRUE(AllFinite(p, 4000, 3000));
    const engine::LoadPicture radius = engine::TargetPlot(shots, g, LengthUnit::Mm, {}, 4000, 3000, TextWidth, 200);
    // The mean-radius circle is drawn last; its radius is the mean radius times the scale of the
    // view.
    EXPECT_NEAR(radius.circles.back().r, *g.meanRadius * v.twipsPerUnit, 1e-9);
    // No shots: the least target, the aim in the middle.
    const engine::TargetView empty = engine::TargetScale({}, engine::AnalyseGroup({}), LengthUnit::Inch, 3000, 3000);
    // With no shots there is no extent to scale to, so a least half span of 1 inch keeps the scale
    // finite.
    EXPECT_DOUBLE_EQ(empty.halfSpan, 1);
    EXPECT_DOUBLE_EQ(empty.aimX, 1500);
}

TEST(ShotList, TypedPairsInBothLanguages) {
    // The flag makes the comma a decimal mark. Semicolons part the pairs; blanks, tabs and line
    // breaks part the numbers or are skipped.
    engine::ShotListParse p = engine::ParseShotList("1,5 -2; 3\t4;\n-0,25 0", true);
    ASSERT_TRUE(p.ok);
    ASSERT_EQ(p.shots.size(), 3u);
    EXPECT_DOUBLE_EQ(p.shots[0].x, 1.5);
    EXPECT_DOUBLE_EQ(p.shots[2].x, -0.25);
    // Writing brings the text to one form: a single blank inside a pair, "; " between pairs,
    // whatever was typed.
    EXPECT_EQ(engine::ShotListText(p.shots, ','), "1,5 -2; 3 4; -0,25 0");
    // Without the flag a comma separates, so "1.5, -2" is one pair.
    p = engine::ParseShotList("1.5, -2; 3 4", false);
    ASSERT_TRUE(p.ok);
    EXPECT_DOUBLE_EQ(p.shots[0].y, -2);
    EXPECT_EQ(engine::ShotListText(p.shots, '.'), "1.5 -2; 3 4");
    // An empty field is a list without shots and no error.
    EXPECT_TRUE(engine::ParseShotList("  ", true).ok);
    // Too few numbers, too many, a word, and "1,5,2", which is no number when the comma is the
    // decimal mark.
    for (const char* bad : {"1 2; 3", "1 2; 3 4 5", "1 2; x 4", "1,5,2 3"}) {
        const engine::ShotListParse q = engine::ParseShotList(bad, true);
        EXPECT_FALSE(q.ok) << bad;
        EXPECT_TRUE(q.shots.empty());
    }
    // The pair is counted from 1 and its text comes back without the blank before it.
    EXPECT_EQ(engine::ParseShotList("1 2; 3", true).errorPair, 2);
    EXPECT_EQ(engine::ParseShotList("1 2; 3", true).errorText, "3");
}

} // namespace picture
