// SPDX-License-Identifier: GPL-3.0-or-later
// The sketch board's geometry: where rows, marks and measure lines land and
// what their labels read, with numbers that can be checked by hand.
#include "engine/sketch.h"

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/trajectory.h"
#include "example_state.h"

namespace {

using engine::SketchColour;
using engine::SketchDrawing;
using engine::SketchItem;
using engine::SketchMode;
using engine::SketchOptions;
using engine::State;
using testing_support::ExampleState;

// Feeds the sketch board states with known numbers and compares the resulting drawing with
// coordinates worked out by hand. The states come from a computed trajectory or from hand-filled
// rows. OpenSketch then derives stretches and offsets, DrawSketch turns them into a list of items,
// and the filters pick items by kind, colour and direction. DrawSketch also writes the mark
// interval, measure step and unit text back into the state, so tests read them after drawing and a
// step can carry over into the next drawing. Coordinates are twips with y growing downwards, on a
// board 7635 high and 10050 wide.
constexpr double kH = 7635;
constexpr double kW = 10050;

// The worked example's load over 0 ... 100 m in 1 m steps, computed.
State Table100(bool english = false)
{
    State s = ExampleState(english);
    s.RangeStartM = 0;
    s.RangeEndM = 100;
    s.RangeStepM = 1;
    // A fatal ASSERT does not compile in a function that returns a value, so a failed run is only
    // recorded here and the calling test carries on with the state.
    EXPECT_EQ(engine::ComputeTrajectory(s).status, engine::TrajectoryStatus::Ok);
    return s;
}

// A state with hand-made rows: ranges in metres, heights and drops in inches.
State HandMade(bool english, const std::vector<double>& rangesM, const std::vector<double>& heights,
               const std::vector<double>& drops)
{
    State s;
    testing_support::SetLanguage(s, english);
    // The same factor has to be undone when a row is placed: 10 m is stored as 32.808 ft and must
    // come back as 10 before stretch and offset apply.
    for (double m : rangesM)
        s.Rows.RangeFt.push_back(m * 3.2808);
    s.Rows.HeightOverSightInch = heights;
    s.Rows.DropInch = drops;
    s.Rows.DepartureLineCm.assign(rangesM.size(), 0);
    s.Rows.RowsComputed = static_cast<int>(rangesM.size());
    // The count leaves out the extra zero row added below. Three ranges give vectors of four
    // entries but a count of 3, so index count - 1 = 2 is the last real row, where the lines end.
    s.TableRowCount = static_cast<int>(rangesM.size());
    s.Rows.RangeFt.push_back(0);  // the one row the engine leaves unfilled
    s.Rows.HeightOverSightInch.push_back(0);
    s.Rows.DropInch.push_back(0);
    s.Rows.DepartureLineCm.push_back(0);
    return s;
}

// Copies keep the order in which the items were drawn. The tests index into the result, so they
// depend on that order as well as on the positions.
std::vector<SketchItem> Select(const SketchDrawing& d, SketchItem::Kind kind, SketchColour colour)
{
    std::vector<SketchItem> out;
    for (const SketchItem& it : d.items)
        if (it.kind == kind && it.colour == colour)
            out.push_back(it);
    return out;
}

// Covers range labels and measure labels alike; callers tell them apart by the column x = kW -
// 1050 = 9000.
std::vector<SketchItem> Texts(const SketchDrawing& d)
{
    return Select(d, SketchItem::Kind::Text, SketchColour::Text);
}

// Grey lines running across (the measure lines), as opposed to the marks.
std::vector<SketchItem> MeasureLines(const SketchDrawing& d)
{
    std::vector<SketchItem> out;
    for (const SketchItem& it : Select(d, SketchItem::Kind::Line, SketchColour::Grey))
        if (it.y1 == it.y2)
            out.push_back(it);
    return out;
}

// Requiring y1 != y2 leaves a line shrunk to a point to MeasureLines, so no grey line is counted
// in both lists.
std::vector<SketchItem> RangeMarks(const SketchDrawing& d)
{
    std::vector<SketchItem> out;
    for (const SketchItem& it : Select(d, SketchItem::Kind::Line, SketchColour::Grey))
        if (it.x1 == it.x2 && it.y1 != it.y2)
            out.push_back(it);
    return out;
}

// The labels written at the measure labels' column.
std::vector<std::string> MeasureLabels(const SketchDrawing& d)
{
    // The column is compared exactly. In the 100 m table the rightmost range label stands at 8564
    // - 120 = 8444, so it cannot be mistaken for a measure label at 9000.
    std::vector<std::string> out;
    for (const SketchItem& it : Texts(d))
        if (it.x1 == kW - 1050)
            out.push_back(it.text);
    return out;
}

TEST(SketchOpen, HundredMetresInOneMetreSteps)
{
    State s = Table100();
    ASSERT_EQ(s.TableRowCount, 101);
    engine::OpenSketch(s);
    // r = RoundHalfUp(328.08 / 0.3048) = 1076.
    EXPECT_DOUBLE_EQ(s.SketchXStretch, 90000.0 / 1076);
    EXPECT_NEAR(s.SketchXStretch, 83.64, 0.005);
    EXPECT_EQ(s.SketchXOffset, 200);
    // Zeroed at the last row the curve spans less than 1 cm: the default.
    const double e = (s.MaxHeightInch + std::fabs(s.LowHeightInch)) * 2.54;
    ASSERT_LT(e, 1);
    EXPECT_EQ(s.SketchYStretch, 2500);
    // Half the board's height, 7635 / 2, so a height of zero lies in the middle of the board.
    EXPECT_EQ(s.SketchYOffset, 3817.5);
}

TEST(SketchOpen, WithoutRowsTheDefaultStretches)
{
    State s;
    engine::SetOutputFactors(s, false);
    engine::OpenSketch(s);
    EXPECT_EQ(s.SketchXStretch, 90000);
    EXPECT_EQ(s.SketchYStretch, 2500);
    EXPECT_EQ(s.SketchXOffset, 200);
    EXPECT_EQ(s.SketchYOffset, 3817.5);
    // With no rows the stretches still get usable defaults, the x stretch being 90000 undivided,
    // and drawing gives back an empty result instead of reading rows that do not exist.
    EXPECT_FALSE(engine::HasSketchRows(s));
    const SketchDrawing d = engine::DrawSketch(s, SketchOptions{});
    EXPECT_TRUE(d.items.empty());
    EXPECT_TRUE(d.title.empty());
}

TEST(SketchOpen, ASpanBelowOneUnitKeepsTheDefaultStretch)
{
    State s = HandMade(false, {0, 10}, {-0.1, 0.1}, {0, 0.2});
    // HandMade leaves the extremes unset, and OpenSketch takes the span from these two fields.
    // Dividing by the 0.508 cm span would give a stretch of about 4921 in place of the default
    // 2500.
    s.MaxHeightInch = 0.1;
    s.LowHeightInch = -0.1;  // 0.508 cm in all
    engine::OpenSketch(s);
    EXPECT_EQ(s.SketchYStretch, 2500);
}

TEST(SketchCoordinates, ByHand)
{
    // 10 m at stretch 10 and offset 200 is x = 300; a height of 1 inch at
    // 2.54 cm, stretch 10 and offset 3817.5 is H - RoundHalfUp(3842.9) = 3792.
    State s = HandMade(false, {0, 10, 20}, {-1.5, 1, 0}, {0, 1, 4});
    // Stretches and offsets are set directly, without OpenSketch, so that the expected values come
    // from round factors.
    s.SketchXStretch = 10;
    s.SketchXOffset = 200;
    s.SketchYStretch = 10;
    s.SketchYOffset = 3817.5;
    s.SightHeightInch = 1.5;
    EXPECT_EQ(engine::SketchX(s, 1), 300);
    EXPECT_EQ(engine::SketchY(s, 1), 3792);
    // Row 0: -1.5 inch is -3.81 cm: H - RoundHalfUp(-38.1 + 3817.5) = H - 3779.
    EXPECT_EQ(engine::SketchY(s, 0), kH - 3779);
    // Row 2 (20 m) is the last but one of TableRowCount 3: the end of the lines.
    EXPECT_DOUBLE_EQ(engine::SketchXe(s), 400);
    // y0 = H - (1.5 * 2.54 + 3817.5): the sight height enters unstretched.
    EXPECT_DOUBLE_EQ(engine::SketchY0(s), kH - 3821.31);
    // Drop: 1 inch * 2.54 * 10 / 2 + 300 = 312.7 -> 313.
    EXPECT_EQ(engine::DropX(s, 1), 300);
    EXPECT_EQ(engine::DropY(s, 1), 313);
}

TEST(SketchCoordinates, DropRoundsAnExactHalfToEvenTheTrajectoryUpwards)
{
    // English, stretch 1: a drop of 1 inch gives 0.5 + 300 = 300.5 -> 300, of
    // 3 inches 301.5 -> 302; a range giving 250.5 twips -> 250, where the
    // trajectory's x rounds the same 250.5 up to 251.
    State s = HandMade(true, {0, 50.5, 100}, {0, 0, 0}, {0, 1, 3});
    // In English output the inches are used as they are, without the factor 2.54, which is what
    // makes the halves in these sums exact.
    s.SketchXStretch = 1;
    s.SketchXOffset = 200;
    s.SketchYStretch = 1;
    EXPECT_EQ(engine::DropY(s, 1), 300);
    EXPECT_EQ(engine::DropY(s, 2), 302);
    EXPECT_EQ(engine::DropX(s, 1), 250);
    EXPECT_EQ(engine::SketchX(s, 1), 251);
    // A tie goes to the even neighbour, so 2.5 falls to 2 while 3.5 rises to 4. The value 2.6
    // below is no tie and simply goes to the nearest integer.
    EXPECT_EQ(engine::RoundHalfEven(2.5), 2);
    EXPECT_EQ(engine::RoundHalfEven(3.5), 4);
    EXPECT_EQ(engine::RoundHalfEven(-2.5), -2);
    EXPECT_EQ(engine::RoundHalfEven(2.6), 3);
}

TEST(SketchCoordinates, RowsOutsideTheRunReadZero)
{
    // An index before the first or past the last entry gives 0 instead of an invalid read. A run
    // of one row depends on this, because its last-row index is -1.
    const std::vector<double> rows{1, 2};
    EXPECT_EQ(engine::RowValue(rows, -1), 0);
    EXPECT_EQ(engine::RowValue(rows, 1), 2);
    EXPECT_EQ(engine::RowValue(rows, 2), 0);
}

TEST(SketchRangeMarks, HundredMetresMarkEveryFifthRowZeroUnlabelled)
{
    State s = Table100();
    engine::OpenSketch(s);
    const SketchDrawing d = engine::DrawSketch(s, SketchOptions{});
    // The interval is chosen while drawing, from the 101 rows: the band 101 to 200 marks every
    // fifth row.
    EXPECT_EQ(s.RangeMarkInterval, 5);
    const std::vector<SketchItem> marks = RangeMarks(d);
    ASSERT_EQ(marks.size(), 21u);  // 0, 5, ... 100 m
    std::vector<std::string> top;
    for (std::size_t k = 0; k < marks.size(); ++k) {
        const double metres = 5.0 * static_cast<double>(k);
        // Worked out from metres and not through SketchX, so an error there shows up. The 5 m
        // mark, for example, lies at 418.2 + 200, rounded to 618.
        const double x = engine::RoundHalfUp(metres * 90000.0 / 1076 + 200);
        // Neighbouring marks alternate between two heights: even ones start at 460, odd ones at
        // 280. Their labels shift by the same 90 twips.
        const double s90 = k % 2 == 0 ? 90 : -90;
        EXPECT_EQ(marks[k].x1, x) << metres << " m";
        EXPECT_EQ(marks[k].y1, 370 + s90) << metres << " m";
        EXPECT_EQ(marks[k].y2, kH - 1200) << metres << " m";
    }
    // Two labels per mark, above at 200 +- 90 and below at H - 1200 + 150 +- 90.
    std::vector<SketchItem> labels;
    for (const SketchItem& t : Texts(d))
        if (t.x1 != kW - 1050)
            labels.push_back(t);
    // The labels come in pairs, so mark k owns index 2k above the board's marks and 2k + 1 below.
    // The zero mark still emits its pair, only with empty text.
    ASSERT_EQ(labels.size(), 42u);
    EXPECT_EQ(labels[0].text, "");
    EXPECT_EQ(labels[1].text, "");
    EXPECT_EQ(labels[2].text, "5");
    EXPECT_EQ(labels[2].x1, marks[1].x1 - 120);
    EXPECT_EQ(labels[2].y1, 200 - 90);
    // Mark 1 is odd, so its lower label stands at 7635 - 1200 + 150 - 90 = 6495.
    EXPECT_EQ(labels[3].y1, kH - 1200 + 150 - 90);
    // Index 40 is the upper label of mark 20, the 100 m mark; 20 is even, hence the shift of +90.
    EXPECT_EQ(labels[40].text, "100");
    EXPECT_EQ(labels[40].y1, 200 + 90);
}

// One row count with the interval expected for it; the name becomes the suffix of the generated
// test.
struct IntervalCase {
    const char* name;
    int rows;
    int interval;
};

// GoogleTest finds this overload by argument type and prints the name when a case fails, instead
// of the raw bytes of the struct.
void PrintTo(const IntervalCase& c, std::ostream* os) { *os << c.name; }
class SketchMarkInterval : public ::testing::TestWithParam<IntervalCase> {};

TEST_P(SketchMarkInterval, ByTableBound)
{
    EXPECT_EQ(engine::RangeMarkIntervalFor(GetParam().rows, 0), GetParam().interval);
}

// The values sit on both sides of each bound: 50 rows still mark every row, 51 mark every second
// one. Moving a bound by one breaks exactly one of such a pair.
INSTANTIATE_TEST_SUITE_P(Bounds, SketchMarkInterval,
                         ::testing::Values(IntervalCase{"N0", 0, 1}, IntervalCase{"N50", 50, 1},
                                           IntervalCase{"N51", 51, 2}, IntervalCase{"N100", 100, 2},
                                           IntervalCase{"N101", 101, 5}, IntervalCase{"N200", 200, 5},
                                           IntervalCase{"N201", 201, 10}, IntervalCase{"N400", 400, 10},
                                           IntervalCase{"N401", 401, 50},
                                           IntervalCase{"NegativeFallsBackTo10", -1, 10}),
                         [](const auto& info) { return std::string(info.param.name); });

// An extent and the measure step expected for it. Between two ranges of the table lies a gap that
// yields 0, which DrawSketch then has to deal with.
struct StepCase {
    const char* name;
    double extent;
    double step;  // 0: no range of the table
};

void PrintTo(const StepCase& c, std::ostream* os) { *os << c.name; }
class SketchAutoStep : public ::testing::TestWithParam<StepCase> {};

TEST_P(SketchAutoStep, BothBoundsInclusiveGapsMatchNone)
{
    EXPECT_EQ(engine::AutoMeasureStep(GetParam().extent), GetParam().step);
}

// Both ends of a range belong to it: 3 gives 0.1 and 4 gives 0.5, while 3.5 lies between them and
// gives 0. A negative extent and NaN match no range either. Case names must be unique and consist
// of letters, digits or underscores, so fractions are spelled out.
INSTANTIATE_TEST_SUITE_P(
    Table, SketchAutoStep,
    ::testing::Values(StepCase{"Zero", 0, 0.1}, StepCase{"Three", 3, 0.1}, StepCase{"ThreeAndAHalf", 3.5, 0},
                      StepCase{"Four", 4, 0.5}, StepCase{"Five", 5, 0.5}, StepCase{"FiveAndAHalf", 5.5, 0},
                      StepCase{"Six", 6, 1}, StepCase{"Thirty", 30, 1}, StepCase{"ThirtyPointFive", 30.5, 0},
                      StepCase{"ThirtyOne", 31, 5}, StepCase{"Sixty", 60, 5}, StepCase{"SixtyOne", 61, 10},
                      StepCase{"OneFifty", 150, 10}, StepCase{"OneFiftyOne", 151, 100},
                      StepCase{"Thousand", 1000, 100}, StepCase{"ThousandOne", 1001, 500},
                      StepCase{"FiveThousand", 5000, 500}, StepCase{"FiveThousandOne", 5001, 1000},
                      StepCase{"TenThousand", 10000, 1000}, StepCase{"AboveTenThousand", 10000.5, 10000},
                      StepCase{"Negative", -1, 0}, StepCase{"NotANumber", std::nan(""), 0}),
    [](const auto& info) { return std::string(info.param.name); });

// Ties a step to its unit text in both languages and to the amount a label grows from line to
// line. Unit and increment must agree with the step: 0.1 cm counts as 1 mm, 500 cm as 5 m, and 500
// inches as 5 times 100 inches.
struct UnitCase {
    const char* name;
    double step;
    const char* german;
    const char* english;
    double increment;
};

void PrintTo(const UnitCase& c, std::ostream* os) { *os << c.name; }
class SketchUnit : public ::testing::TestWithParam<UnitCase> {};

TEST_P(SketchUnit, TextAndIncrementBelongToTheStep)
{
    const UnitCase& c = GetParam();
    // The lookup goes by the exact step value. The unlisted step 2 has no unit and an increment of
    // 0, so labels drawn with it stay at zero.
    EXPECT_EQ(engine::MeasureUnit(c.step, false), c.german);
    EXPECT_EQ(engine::MeasureUnit(c.step, true), c.english);
    EXPECT_EQ(engine::MeasureIncrement(c.step), c.increment);
}

INSTANTIATE_TEST_SUITE_P(
    Steps, SketchUnit,
    ::testing::Values(UnitCase{"Tenth", 0.1, " mm", "\"/10", 1}, UnitCase{"Half", 0.5, " cm", "\"", 0.5},
                      UnitCase{"One", 1, " cm", "\"", 1}, UnitCase{"Five", 5, " cm", "\"", 5},
                      UnitCase{"Ten", 10, " cm", "\"", 10}, UnitCase{"Hundred", 100, " m", "\" x 100", 1},
                      UnitCase{"FiveHundred", 500, " m", "\" x 100", 5},
                      UnitCase{"Thousand", 1000, " m", "\" x 100", 10},
                      UnitCase{"TenThousand", 10000, " m", "\" x 100", 100},
                      UnitCase{"TwoIsUnknown", 2, "", "", 0}),
    [](const auto& info) { return std::string(info.param.name); });

// A trajectory spanning `spanCm` (half above, half below), zero at row 1.
State Spanning(double spanCm, bool english)
{
    State s = HandMade(english, {0, 50, 100}, {-1.5, 0, -spanCm / 2.54}, {0, 1, 2});
    // The fields hold inches, so the centimetres are converted here and OpenSketch converts them
    // back: a span of 53 cm ends up as a metric stretch of 2500 / 53, about 47.2.
    s.MaxHeightInch = spanCm / 2.54 / 2;
    s.LowHeightInch = -spanCm / 2.54 / 2;
    s.SightHeightInch = 1.5;
    // Must come after the extremes are set, since the Y stretch is derived from them.
    engine::OpenSketch(s);
    return s;
}

TEST(SketchMeasureBar, ThreeAndAHalfCentimetresFallBackToStepTwoWithZeroLabels)
{
    State s = Spanning(3.5, false);
    // No earlier step may be present, otherwise the gap at 3.5 would keep that one and the
    // fallback to 2 would not be reached.
    ASSERT_EQ(s.MeasureStep, 0);
    const SketchDrawing d = engine::DrawSketch(s, SketchOptions{});
    EXPECT_EQ(s.MeasureStep, 2);
    EXPECT_EQ(s.MeasureUnitText, "");
    const std::vector<std::string> labels = MeasureLabels(d);
    ASSERT_FALSE(labels.empty());
    for (const std::string& l : labels)
        EXPECT_EQ(l, "0.00");
    // Lines every 2 cm * 2500 / 3.5 twips from y0 both ways.
    const std::vector<SketchItem> lines = MeasureLines(d);
    const double y0 = engine::SketchY0(s);
    const double step = 2 * s.SketchYStretch;
    EXPECT_NEAR(step, 2 * 2500 / 3.5, 1e-9);
    ASSERT_GE(lines.size(), 4u);
    // The first pass runs upwards from the zero level, and its first line starts 56 twips right of
    // the offset.
    EXPECT_DOUBLE_EQ(lines[0].y1, y0);
    EXPECT_DOUBLE_EQ(lines[0].x1, 200 + 56);
    EXPECT_DOUBLE_EQ(lines[1].y1, y0 - step);
    // Up to 300 from y0 (about 3814): floor((3814 - 300) / 1428.6) + 1 = 3 lines up.
    const auto up = static_cast<std::size_t>(std::floor((y0 - 300) / step)) + 1;
    // The second pass starts again at y0 and runs downwards, so the zero level is drawn twice,
    // this time from the offset itself.
    EXPECT_DOUBLE_EQ(lines[up].y1, y0);
    EXPECT_DOUBLE_EQ(lines[up].x1, 200);
    EXPECT_DOUBLE_EQ(lines[up + 1].y1, y0 + step);
    // Downwards the limit is 7635 - 1200 = 6435: floor((6435 - 3813.69) / 1428.57) + 1 = 2 lines,
    // which makes 5 in all.
    EXPECT_EQ(lines.size(), up + static_cast<std::size_t>(std::floor((kH - 1200 - y0) / step)) + 1);
}

TEST(SketchMeasureBar, EnglishHundredsCarryTheDoubleQuoteAndTheRegionalSeparator)
{
    State s = Spanning(254, true);  // 100 inches: e = 254 cm, step 100
    // The separator comes from the state and is independent of the output language: English units
    // appear here with a decimal comma.
    s.DecimalSeparator = ',';
    const SketchDrawing d = engine::DrawSketch(s, SketchOptions{});
    // The step follows from the extent in centimetres even in English output. 254 falls into 151
    // to 1000 and gives 100; the same span taken as 100 inches would give 10.
    EXPECT_EQ(s.MeasureStep, 100);
    const std::vector<std::string> labels = MeasureLabels(d);
    // y0 = 7635 - 1.5 - 3817.5 = 3816, step 25 * 100 = 2500 twips: 3816 and
    // 1316 upwards, 3816 and 6316 downwards.
    const std::vector<std::string> expected{"0,00\" x 100", "1,00\" x 100", "0,00\" x 100",
                                            "1,00\" x 100"};
    EXPECT_EQ(labels, expected);
    const std::vector<SketchItem> lines = MeasureLines(d);
    // Two lines each way: the next one up would lie at -1184, past the limit of 300, and the next
    // one down at 8816, past 6435.
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_DOUBLE_EQ(lines[1].y1, 1316);
    EXPECT_DOUBLE_EQ(lines[3].y1, 6316);
    // Each label stands 100 twips above its line.
    for (const SketchItem& t : Texts(d)) {
        if (t.x1 == kW - 1050) {
            EXPECT_TRUE(t.y1 == 3716 || t.y1 == 1216 || t.y1 == 6216) << t.y1;
        }
    }
}

TEST(SketchMeasureBar, AScaleOptionOverridesTheAutomaticStep)
{
    State s = Spanning(53, false);  // 31 ... 60: step 5
    EXPECT_DOUBLE_EQ(s.SketchYStretch, 2500 / ((s.MaxHeightInch - s.LowHeightInch) * 2.54));
    // Drawn only for its effect on the state, where it leaves the automatically chosen step.
    engine::DrawSketch(s, SketchOptions{});
    EXPECT_EQ(s.MeasureStep, 5);
    SketchOptions o;
    o.scaleStep = 1;
    const SketchDrawing d = engine::DrawSketch(s, o);
    // The chosen scale is written to the state as well, replacing the 5 left by the drawing
    // before.
    EXPECT_EQ(s.MeasureStep, 1);
    EXPECT_EQ(s.MeasureUnitText, " cm");
    const std::vector<std::string> labels = MeasureLabels(d);
    ASSERT_GE(labels.size(), 3u);
    EXPECT_EQ(labels[0], "0.00 cm");
    EXPECT_EQ(labels[1], "1.00 cm");
    EXPECT_EQ(labels[2], "2.00 cm");
}

TEST(SketchMeasureBar, AGapLeavesTheLastStepButNoUnit)
{
    // This state only serves to produce a step of 5 through a real drawing, which is then handed
    // to the second state.
    State s = Spanning(53, false);
    engine::DrawSketch(s, SketchOptions{});
    ASSERT_EQ(s.MeasureStep, 5);
    State gap = Spanning(5.5, false);
    // The extent 5.5 lies between the ranges ending at 5 and starting at 6, so the automatic
    // choice is 0 and the step already held stays in force.
    gap.MeasureStep = s.MeasureStep;
    const SketchDrawing d = engine::DrawSketch(gap, SketchOptions{});
    EXPECT_EQ(gap.MeasureStep, 5);
    EXPECT_EQ(gap.MeasureUnitText, "");
    const std::vector<std::string> labels = MeasureLabels(d);
    ASSERT_GE(labels.size(), 2u);
    // The unit text is dropped, but the increment still follows the kept step of 5, so the first
    // line above zero reads 5.00.
    EXPECT_EQ(labels[1], "5.00");
}

TEST(SketchDrawing, TrajectoryCurveSightLineAndDeparture)
{
    State s = Table100();
    engine::OpenSketch(s);
    SketchOptions o;
    o.departure = true;
    const SketchDrawing d = engine::DrawSketch(s, o);
    EXPECT_EQ(d.title, "Ballistische Daten in graphischer Form - Flugbahn/Visierlinie");
    ASSERT_FALSE(d.items.empty());
    // A single pixel at row 0 opens the curve; the lines follow, with line k ending at row k + 1.
    EXPECT_EQ(d.items[0].kind, SketchItem::Kind::Pixel);
    EXPECT_EQ(d.items[0].colour, SketchColour::Blue);
    EXPECT_EQ(d.items[0].x1, engine::SketchX(s, 0));
    const std::vector<SketchItem> curve = Select(d, SketchItem::Kind::Line, SketchColour::Blue);
    ASSERT_EQ(curve.size(), 100u);  // rows 1 ... 100; row 101 has range 0
    EXPECT_EQ(curve[99].x2, engine::SketchX(s, 100));
    EXPECT_EQ(curve[99].y2, engine::SketchY(s, 100));
    const std::vector<SketchItem> red = Select(d, SketchItem::Kind::Line, SketchColour::Red);
    ASSERT_EQ(red.size(), 1u);
    EXPECT_EQ(red[0].widthPx, 2);
    EXPECT_EQ(red[0].x1, 200);
    // The sight line runs at y0 from the offset to the last row and is compared unrounded, whereas
    // the ends of the departure line below are rounded half to even.
    EXPECT_DOUBLE_EQ(red[0].x2, engine::SketchXe(s));
    EXPECT_DOUBLE_EQ(red[0].y1, engine::SketchY0(s));
    const std::vector<SketchItem> green = Select(d, SketchItem::Kind::Line, SketchColour::Green);
    ASSERT_EQ(green.size(), 1u);
    EXPECT_EQ(green[0].widthPx, 1);
    // The rise is taken at row 100, the last real row, and measured from the height of row 0, so
    // the departure line starts where the curve does.
    const double rise = s.Rows.DepartureLineCm[100] * s.SketchYStretch;
    EXPECT_EQ(green[0].y2, engine::RoundHalfEven(engine::SketchY(s, 0) - rise));
    EXPECT_EQ(green[0].x2, engine::RoundHalfEven(engine::SketchXe(s)));
}

TEST(SketchDrawing, EnglishDepartureIsTheCentimetresInInches)
{
    State s = Table100(true);
    engine::OpenSketch(s);
    SketchOptions o;
    o.departure = true;
    const SketchDrawing d = engine::DrawSketch(s, o);
    const std::vector<SketchItem> green = Select(d, SketchItem::Kind::Line, SketchColour::Green);
    ASSERT_EQ(green.size(), 1u);
    const double rise = s.Rows.DepartureLineCm[100] / 2.54 * s.SketchYStretch;
    EXPECT_EQ(green[0].y2, engine::RoundHalfEven(engine::SketchY(s, 0) - rise));
}

TEST(SketchDrawing, DropCurveMuzzleLineAndNoDepartureLine)
{
    State s = Table100();
    engine::OpenSketch(s);
    SketchOptions o;
    o.mode = SketchMode::Drop;
    const SketchDrawing plain = engine::DrawSketch(s, o);
    EXPECT_EQ(plain.title, "Ballistische Daten in graphischer Form - Falltiefe bei waagerechtem Abschuss");
    o.departure = true;
    // DrawSketch changes its state, so the second drawing gets a copy and s keeps what the first
    // one left, including the measure step read at the end.
    State again = s;
    const SketchDrawing withCheck2 = engine::DrawSketch(again, o);
    ASSERT_EQ(plain.items.size(), withCheck2.items.size());
    // The departure option has no effect in drop mode: same number of items, none of them green.
    EXPECT_TRUE(Select(withCheck2, SketchItem::Kind::Line, SketchColour::Green).empty());

    const std::vector<SketchItem> curve = Select(plain, SketchItem::Kind::Line, SketchColour::Blue);
    ASSERT_EQ(curve.size(), 100u);  // drop 0 at the muzzle row is left out
    EXPECT_EQ(curve[0].x1, engine::DropX(s, 0));
    EXPECT_EQ(curve[0].y1, engine::DropY(s, 0));
    EXPECT_EQ(curve[49].y2, engine::DropY(s, 50));
    const std::vector<SketchItem> red = Select(plain, SketchItem::Kind::Line, SketchColour::Red);
    ASSERT_EQ(red.size(), 1u);
    // Drops are drawn at half the Y stretch, starting 300 twips below the top edge. The red line
    // lies at the drop of row 1.
    EXPECT_DOUBLE_EQ(red[0].y1, s.Rows.DropInch[1] * 2.54 * s.SketchYStretch / 2 + 300);
    // Measure lines from the muzzle's drop down, every YStretch / 2 * step.
    const std::vector<SketchItem> lines = MeasureLines(plain);
    ASSERT_GE(lines.size(), 2u);
    EXPECT_DOUBLE_EQ(lines[0].y1, 300);
    EXPECT_DOUBLE_EQ(lines[1].y1 - lines[0].y1, s.SketchYStretch / 2 * s.MeasureStep);
}

TEST(SketchDrawing, WithoutMeasureNoMarksNoBar)
{
    State s = Table100();
    engine::OpenSketch(s);
    SketchOptions o;
    // Turning measuring off removes the range marks, the measure lines and the labels of both
    // together.
    o.measure = false;
    const SketchDrawing d = engine::DrawSketch(s, o);
    EXPECT_TRUE(Select(d, SketchItem::Kind::Line, SketchColour::Grey).empty());
    EXPECT_TRUE(Texts(d).empty());
}

TEST(SketchDrawing, ARunOfOneRowReadsNoRowBeforeTheFirst)
{
    State s = ExampleState();
    s.RangeStartM = 100;
    s.RangeEndM = 100;
    s.RangeStepM = 5;
    ASSERT_EQ(engine::ComputeTrajectory(s).status, engine::TrajectoryStatus::Ok);
    // A single row leaves the count at 0, so the end of the lines is looked up at row -1. That
    // reads as range 0, and 0 * 90000 + 200 puts the end at the offset.
    ASSERT_EQ(s.TableRowCount, 0);
    engine::OpenSketch(s);
    EXPECT_EQ(s.SketchXStretch, 90000);
    const SketchDrawing d = engine::DrawSketch(s, SketchOptions{});
    EXPECT_TRUE(Select(d, SketchItem::Kind::Line, SketchColour::Blue).empty());
    const std::vector<SketchItem> red = Select(d, SketchItem::Kind::Line, SketchColour::Red);
    ASSERT_EQ(red.size(), 1u);
    EXPECT_EQ(red[0].x2, 200);  // collapses to the offset
}

// Values the controller's fields accept: the drawing stays small and finite.
struct BadCase {
    const char* name;
    // These go straight into the state after the run, bypassing OpenSketch, so none of its
    // defaults can soften them.
    double xStretch, xOffset, yStretch, yOffset;
};

void PrintTo(const BadCase& c, std::ostream* os) { *os << c.name; }
class SketchBadInput : public ::testing::TestWithParam<BadCase> {};

TEST_P(SketchBadInput, TheDrawingStaysSmall)
{
    for (SketchMode mode : {SketchMode::Trajectory, SketchMode::Drop}) {
        // Computed afresh for each mode, so the step kept by the first drawing cannot influence
        // the second.
        State s = Table100();
        const BadCase& c = GetParam();
        s.SketchXStretch = c.xStretch;
        s.SketchXOffset = c.xOffset;
        s.SketchYStretch = c.yStretch;
        s.SketchYOffset = c.yOffset;
        SketchOptions o;
        o.mode = mode;
        o.departure = true;
        const SketchDrawing d = engine::DrawSketch(s, o);
        // At most one measure line per pixel row of the board (and one for all
        // rows far outside), whatever the step.
        const std::size_t rows = static_cast<std::size_t>(kH / 15) + 2 * 40 + 2;
        // rows is 509 + 80 + 2 = 591; the factor 2 allows for the upward and the downward pass,
        // giving at most 1182 lines.
        EXPECT_LE(MeasureLines(d).size(), 2 * rows);
        // Doubled again because each measure line has a label. The remaining 200 cover the curve,
        // the range marks with their labels, and the sight and departure lines.
        EXPECT_LE(d.items.size(), 2 * rows * 2 + 200);
        for (const SketchItem& it : d.items) {
            // 1e300 * 1e300 overflows to infinity, and subtracting two infinities or multiplying
            // one by zero gives NaN, so each coordinate is checked after such input.
            EXPECT_FALSE(std::isnan(it.x1) || std::isnan(it.y1) || std::isnan(it.x2) || std::isnan(it.y2));
        }
    }
}

// Covers a zero stretch, which gives a step of no length, very small and very large stretches,
// offsets far off the board, and products beyond the range of double.
INSTANTIATE_TEST_SUITE_P(
    Fields, SketchBadInput,
    ::testing::Values(BadCase{"AllZero", 0, 0, 0, 0}, BadCase{"ZeroYStretch", 84, 200, 0, 3818},
                      BadCase{"TinyYStretch", 84, 200, 0.001, 3818},
                      BadCase{"TinyYStretchHugeOffset", 84, 200, 0.001, 99999999999},
                      BadCase{"HugeXStretch", 99999999999, 200, 47, 3818},
                      BadCase{"HugeYStretch", 84, 200, 99999999999, 3818},
                      BadCase{"HugeEverything", 99999999999, 99999999999, 99999999999, 99999999999},
                      BadCase{"BeyondTheDoubleRange", 1e300, 1e300, 1e300, 1e300}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SketchDrawing, TheSameDrawingTwice)
{
    State s = Table100();
    engine::OpenSketch(s);
    const SketchDrawing a = engine::DrawSketch(s, SketchOptions{});
    // The second drawing starts from the interval, step and unit the first one wrote to the state,
    // and must come out the same regardless.
    const SketchDrawing b = engine::DrawSketch(s, SketchOptions{});
    ASSERT_EQ(a.items.size(), b.items.size());
    for (std::size_t k = 0; k < a.items.size(); ++k) {
        EXPECT_EQ(a.items[k].x1, b.items[k].x1);
        EXPECT_EQ(a.items[k].y2, b.items[k].y2);
        EXPECT_EQ(a.items[k].text, b.items[k].text);
    }
}

// A Y stretch so small that the measure step lies below the last place of
// the zero level: the loop once stayed on that line for 1e15 turns. Offsets
// that put the zero level on a pixel row's edge and inside one.
class TinyYStretch : public ::testing::TestWithParam<double> {};

TEST_P(TinyYStretch, DrawsOneMeasureLineEachWayAndEnds)
{
    State s = Table100();
    engine::OpenSketch(s);
    // Without a sight height y0 is simply 7635 minus the offset, which lets the parameter place
    // the zero level exactly.
    s.SightHeightInch = 0;
    // Near 3800 neighbouring doubles lie about 4.5e-13 apart, so adding or subtracting a step of
    // this size leaves y0 unchanged.
    s.SketchYStretch = 0.00000000000000000001;
    s.SketchYOffset = GetParam();
    const SketchDrawing d = engine::DrawSketch(s, SketchOptions{});
    const std::vector<SketchItem> lines = MeasureLines(d);
    // y0 upwards and y0 downwards: every further line would land on it.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_DOUBLE_EQ(lines[0].y1, engine::SketchY0(s));
    EXPECT_DOUBLE_EQ(lines[1].y1, engine::SketchY0(s));
    const SketchDrawing drop = engine::DrawSketch(s, SketchOptions{SketchMode::Drop});
    // Drop mode measures in one direction only, downwards from 300, so a single line remains.
    EXPECT_EQ(MeasureLines(drop).size(), 1u);
}

// With pixel rows of 15 twips, 3810 puts y0 at 3825 = 255 * 15 and 3600 puts it at 4035 = 269 *
// 15, both on an edge; 3817.5 puts it at 254.5 rows, in the middle of one.
INSTANTIATE_TEST_SUITE_P(Offsets, TinyYStretch, ::testing::Values(3810.0, 3817.5, 3600.0));

} // namespace
