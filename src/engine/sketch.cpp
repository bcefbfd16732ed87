// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/sketch.h"

#include <algorithm>
#include <cmath>

#include "engine/numtext.h"

namespace engine {

namespace {

// Turns the rows of the last trajectory run into a list of pixels, lines and texts in twips.
// OpenSketch derives scale and offsets from the run and stores them in State; DrawSketch needs
// them set, since the coordinate functions read them for row positions. DrawSketch then appends
// items through Painter in paint order: curve, range marks, measure bar, reference lines. Screen y
// grows downward, so the trajectory functions subtract from the board height while the drop
// functions add from the top. Measure step and mark interval stay in State and can carry over to
// the next drawing.
constexpr double kFeetPerMetre = 3.2808;
constexpr double kW = kSketchWidth;
constexpr double kH = kSketchHeight;

// Pixel rows further than this outside the board all count as one row: a
// measure line there can never show, however many of them there are.
constexpr double kOutsideRows = 40;

double PixelRow(double y)
{
    // The board has 7635 / 15 = 509 rows, so results run from -40 to 549. Floor, unlike
    // truncation, puts y = -5 in row -1 and not in row 0 with the visible lines.
    const double rows = kH / kSketchTwipsPerPixel;
    return std::clamp(std::floor(y / kSketchTwipsPerPixel), -kOutsideRows, rows + kOutsideRows);
}

double RangeM(const State& s, int i) { return RowValue(s.Rows.RangeFt, i) / kFeetPerMetre; }

class Painter {
public:
    explicit Painter(SketchDrawing& d) : d_(d) {}

    void pixel(double x, double y, SketchColour c)
    {
        SketchItem it;
        it.kind = SketchItem::Kind::Pixel;
        it.x1 = it.x2 = x;
        it.y1 = it.y2 = y;
        it.colour = c;
        d_.items.push_back(std::move(it));
    }
    void line(double x1, double y1, double x2, double y2, SketchColour c, int width = 1)
    {
        SketchItem it;
        it.kind = SketchItem::Kind::Line;
        it.x1 = x1;
        it.y1 = y1;
        it.x2 = x2;
        it.y2 = y2;
        it.colour = c;
        it.widthPx = width;
        d_.items.push_back(std::move(it));
    }
    void text(double x, double y, std::string t)
    {
        SketchItem it;
        it.kind = SketchItem::Kind::Text;
        it.x1 = it.x2 = x;
        it.y1 = it.y2 = y;
        it.colour = SketchColour::Text;
        it.text = std::move(t);
        d_.items.push_back(std::move(it));
    }

private:
    SketchDrawing& d_;
};

void DrawRangeMarks(State& s, Painter& p)
{
    // The interval is stored back because it serves as the previous value on the next call. With
    // 60 as the table bound it is 2, giving marks at rows 0, 2, 4 up to 60.
    s.RangeMarkInterval = RangeMarkIntervalFor(s.TableRowCount, s.RangeMarkInterval);
    const int step = std::max(1, s.RangeMarkInterval);
    // The sign flips after each mark, so neighbouring labels sit 180 twips apart in height (tops
    // at 290 and 110) and do not run into each other when marks are close.
    double stagger = 90;
    const double bottom = kH - s.SketchBottomMargin;
    for (int i = 0; i <= s.TableRowCount; i += step) {
        const double x = SketchX(s, i);
        p.line(x, 370 + stagger, x, bottom, SketchColour::Grey);
        const std::string label = PatternText(RangeM(s, i), "####", s.DecimalSeparator);
        p.text(x - 120, 200 + stagger, label);
        p.text(x - 120, bottom + 150 + stagger, label);
        stagger = -stagger;
    }
}

// One loop of measure lines from `from` towards `end` (direction -1: up the
// screen, +1: down), each labelled at the right. Lines that would land on the
// pixel row of the line before are left out, so a tiny step costs no more
// than one line per row of the board.
void MeasureLoop(State& s, Painter& p, double from, double end, double step, int dir,
                 double left, double xe)
{
    if (!std::isfinite(from) || !std::isfinite(step) || !(step > 0))
        return;
    // More turns than the board has pixel rows, inside and outside, can
    // never draw anything new.
    constexpr int kMostLines = 1000;
    // The label advance comes from the measure step in length units, while the parameter `step` is
    // the same distance already scaled to twips.
    const double increment = MeasureIncrement(s.MeasureStep);
    // k is the multiple of the step, not the number of lines drawn. Labels and positions both come
    // from k, so they stay right when lines are left out.
    double k = 0;
    for (int turn = 0; turn < kMostLines; ++turn) {
        const double y = from + dir * k * step;
        if (!std::isfinite(y) || (dir < 0 ? y < end : y > end))
            break;
        const double label = k * increment;
        p.line(left, y, xe, y, SketchColour::Grey);
        p.text(kW - 1050, y - 100,
               PatternText(label, "##0.00", s.DecimalSeparator) + s.MeasureUnitText);
        s.MeasureLabelValue = label + increment;

        // The first later line that lands on another pixel row.
        const double row = PixelRow(y);
        // Upwards the line must pass the top edge of the row, hence floor plus 1; downwards
        // reaching the next row's edge is enough, hence ceil. From 3000 with step 4 going up, k =
        // 1 gives 2996 in row 199, then floor(15 / 4) + 1 = 4 gives 2984 in row 198, and k = 2 and
        // 3 are left out.
        double next = dir < 0 ? std::floor((from - row * kSketchTwipsPerPixel) / step) + 1
                              : std::ceil(((row + 1) * kSketchTwipsPerPixel - from) / step);
        if (!(next > k))
            next = k + 1;
        // Up to 1e15 a double holds whole numbers exactly, so k and k + 1 stay distinct.
        if (!std::isfinite(next) || next > 1e15)
            break;
        // A step below the last place of `from` (a tiny Y stretch) leaves
        // every later line where this one is.
        if (from + dir * next * step == y)
            break;
        k = next;
    }
}

void DrawMeasureBar(State& s, Painter& p, const SketchOptions& o)
{
    s.SketchBottomMargin = 1200;
    s.MeasureUnitText.clear();
    const bool drop = o.mode == SketchMode::Drop;
    const double e = drop ? RowValue(s.Rows.DropInch, s.TableRowCount - 1) * s.LengthFactor
                          : (s.MaxHeightInch + std::fabs(s.LowHeightInch)) * 2.54;
    // The step is settled in rising priority: the one kept from the last drawing, the automatic
    // one, then the selected option. An extent between two table ranges, such as 3.5, leaves the
    // kept step in force with an empty unit text.
    if (const double step = AutoMeasureStep(e); step > 0) {
        s.MeasureStep = step;
        s.MeasureUnitText = MeasureUnit(step, s.IsEnglish);
    }
    if (o.scaleStep > 0) {
        s.MeasureStep = o.scaleStep;
        s.MeasureUnitText = MeasureUnit(o.scaleStep, s.IsEnglish);
    }
    if (s.MeasureStep == 0)
        s.MeasureStep = drop ? 5 : 2;

    const double xe = SketchXe(s);
    const double bottom = kH - s.SketchBottomMargin;
    s.MeasureLabelValue = 0;
    if (!drop) {
        const double y0 = SketchY0(s);
        const double step = s.SketchYStretch * s.MeasureStep;
        // Both loops begin at k = 0 on the zero level, and their labels count the distance from
        // it, so they are positive above and below.
        MeasureLoop(s, p, y0, 300, step, -1, s.SketchXOffset + 56, xe);
        s.MeasureLabelValue = 0;
        MeasureLoop(s, p, y0, bottom, step, +1, s.SketchXOffset, xe);
    } else {
        // Half the stretch and the 300 twips from the top are the same as in DropY; change them
        // together or the measure lines no longer fit the curve.
        const double from = RowValue(s.Rows.DropInch, 0) * s.LengthFactor * s.SketchYStretch / 2 + 300;
        MeasureLoop(s, p, from, bottom, s.SketchYStretch / 2 * s.MeasureStep, +1, s.SketchXOffset, xe);
    }
}

} // namespace

void OpenSketch(State& s)
{
    // Dividing feet by 0.3048 gives about 10.76 per metre, which fixes the drawing's width. At 300
    // m, r is 3229 and the stretch 27.87 twips per metre, so that row lands near 8560, left of the
    // measure labels at 9000.
    const double r = RoundHalfUp(RowValue(s.Rows.RangeFt, s.TableRowCount - 1) / 0.3048);
    s.SketchXStretch = r >= 1 ? 90000 / r : 90000;
    s.SketchXOffset = 200;
    const double e = (s.MaxHeightInch + std::fabs(s.LowHeightInch)) * s.LengthFactor;
    // Scales the whole vertical extent to 2500 twips: 127 cm gives about 19.7 twips per cm. An
    // extent below 1 takes the fixed stretch, which also avoids a division by zero.
    s.SketchYStretch = e >= 1 ? 2500 / e : 2500;
    s.SketchYOffset = kH / 2;
}

bool HasSketchRows(const State& s) { return !s.Rows.RangeFt.empty(); }

double RowValue(const std::vector<double>& rows, int i)
{
    // The negative test comes first because the cast would turn -1 into a huge index. Callers do
    // pass -1, as row N - 1 of a table bound of 0.
    if (i < 0 || static_cast<std::size_t>(i) >= rows.size())
        return 0;
    return rows[static_cast<std::size_t>(i)];
}

double RoundHalfEven(double x)
{
    if (!std::isfinite(x))
        return x;
    const double r = std::round(x);  // halves away from zero
    // On an exact half, halving first makes the even neighbour the nearest one: 2.5 becomes 1.25,
    // 1, then 2, and 3.5 becomes 1.75, 2, then 4.
    if (std::fabs(x - std::trunc(x)) == 0.5)
        return 2 * std::round(x / 2);
    return r;
}

double SketchX(const State& s, int i)
{
    return RoundHalfUp(RangeM(s, i) * s.SketchXStretch + s.SketchXOffset);
}

double SketchY(const State& s, int i)
{
    return kH - RoundHalfUp(RowValue(s.Rows.HeightOverSightInch, i) * s.LengthFactor *
                                s.SketchYStretch +
                            s.SketchYOffset);
}

double DropX(const State& s, int i)
{
    return RoundHalfEven(RangeM(s, i) * s.SketchXStretch + s.SketchXOffset);
}

double DropY(const State& s, int i)
{
    return RoundHalfEven(RowValue(s.Rows.DropInch, i) * s.LengthFactor * s.SketchYStretch / 2 + 300);
}

double SketchXe(const State& s) { return RangeM(s, s.TableRowCount - 1) * s.SketchXStretch + s.SketchXOffset; }

double SketchY0(const State& s) { return kH - (s.SightHeightInch * s.LengthFactor + s.SketchYOffset); }

double AutoMeasureStep(double e)
{
    struct Range {
        double from, to, step;
    };
    static constexpr Range kTable[] = {
        {0, 3, 0.1},      {4, 5, 0.5},        {6, 30, 1},          {31, 60, 5},
        {61, 150, 10},    {151, 1000, 100},   {1001, 5000, 500},   {5001, 10000, 1000},
    };
    // Both ends of a range belong to it, so 127 gives 10 and 5000 gives 500. Values in the gaps,
    // such as 30.5, and negative ones give 0.
    for (const Range& r : kTable)
        if (e >= r.from && e <= r.to)
            return r.step;
    return e > 10000 ? 10000 : 0;
}

std::string MeasureUnit(double step, bool english)
{
    // Exact comparison works because the steps in the table of AutoMeasureStep are the same
    // literals; a step computed as roughly 0.1 would get no unit.
    if (step == 0.1)
        return english ? "\"/10" : " mm";
    if (step == 0.5 || step == 1 || step == 5 || step == 10)
        return english ? "\"" : " cm";
    if (step == 100 || step == 500 || step == 1000 || step == 10000)
        return english ? "\" x 100" : " m";
    return {};
}

// Must match the unit chosen by MeasureUnit: a step of 0.1 cm counts as 1 mm per line, and 500 cm
// as 5 m.
double MeasureIncrement(double step)
{
    if (step == 0.1)
        return 1;
    if (step == 0.5 || step == 1 || step == 5 || step == 10)
        return step;
    if (step == 100 || step == 500 || step == 1000 || step == 10000)
        return step / 100;
    return 0;
}

int RangeMarkIntervalFor(int n, int previous)
{
    int interval = previous;
    if (n >= 0 && n <= 50)
        interval = 1;
    else if (n >= 51 && n <= 100)
        interval = 2;
    else if (n >= 101 && n <= 200)
        interval = 5;
    else if (n >= 201 && n <= 400)
        interval = 10;
    else if (n > 400)
        interval = 50;
    return interval == 0 ? 10 : interval;
}

namespace {

// The blue curve from row 0 on; rows whose `skip` value is 0 are left out.
template <class Rows, class X, class Y>
void DrawCurve(const State& s, Painter& p, const Rows& skip, X x, Y y)
{
    double cx = x(s, 0);
    double cy = y(s, 0);
    p.pixel(cx, cy, SketchColour::Blue);
    for (int i = 1; i <= s.TableRowCount; ++i) {
        // The next line starts from the last row kept, so a gap is bridged. Zero-filled rows and
        // indexes past the end also read as 0 and are left out.
        if (RowValue(skip, i) == 0)
            continue;
        const double nx = x(s, i);
        const double ny = y(s, i);
        p.line(cx, cy, nx, ny, SketchColour::Blue);
        cx = nx;
        cy = ny;
    }
}

} // namespace

SketchDrawing DrawSketch(State& s, const SketchOptions& o)
{
    SketchDrawing d;
    if (!HasSketchRows(s))
        return d;
    Painter p(d);
    const int n = s.TableRowCount;
    if (o.mode == SketchMode::Trajectory) {
        d.title = "Ballistische Daten in graphischer Form - Flugbahn/Visierlinie";
        DrawCurve(s, p, s.Rows.RangeFt, SketchX, SketchY);
        if (o.measure) {
            // The marks must come before the bar: they read SketchBottomMargin as it stands, and
            // DrawMeasureBar then sets it.
            DrawRangeMarks(s, p);
            DrawMeasureBar(s, p, o);
        }
        const double y0 = SketchY0(s);
        const double xe = SketchXe(s);
        p.line(s.SketchXOffset, y0, xe, y0, SketchColour::Red, 2);
        if (o.departure) {
            const double cm = RowValue(s.Rows.DepartureLineCm, n - 1);
            // The stretch is in twips per display unit, so the stored centimetres become inches in
            // English.
            const double d0 = s.IsEnglish ? cm / 2.54 : cm;
            p.line(SketchX(s, 0), SketchY(s, 0), RoundHalfEven(xe),
                   RoundHalfEven(SketchY(s, 0) - d0 * s.SketchYStretch), SketchColour::Green);
        }
    } else {
        d.title = "Ballistische Daten in graphischer Form - Falltiefe bei waagerechtem Abschuss";
        DrawCurve(s, p, s.Rows.DropInch, DropX, DropY);
        if (o.measure) {
            DrawRangeMarks(s, p);
            DrawMeasureBar(s, p, o);
        }
        const double yz = RowValue(s.Rows.DropInch, 1) * s.LengthFactor * s.SketchYStretch / 2 + 300;
        p.line(s.SketchXOffset, yz, SketchXe(s), yz, SketchColour::Red, 2);
    }
    return d;
}

} // namespace engine
