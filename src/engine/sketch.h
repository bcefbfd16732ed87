// SPDX-License-Identifier: GPL-3.0-or-later
// The sketch board's geometry: from the last trajectory run and the sketch
// values to a list of pixels, lines and texts in twips. The board paints the
// list as it comes; everything a reader may want to check by hand (where a
// row, a mark or a measure line lands, what a label reads) is decided here.
#pragma once

#include <string>
#include <vector>

#include "engine/state.h"

namespace engine {

// The board's own width and height (W and H of the formulas), twips. The
// drawing area is this large, so that the labels and the row of buttons at
// its bottom all fit.
inline constexpr double kSketchWidth = 10050;
inline constexpr double kSketchHeight = 7635;
inline constexpr double kSketchTwipsPerPixel = 15;

enum class SketchMode { Trajectory, Drop };

// What the controller hands to a drawing.
struct SketchOptions {
    SketchMode mode = SketchMode::Trajectory;
    bool measure = true;     // range marks and measure bar
    bool departure = false;  // line of departure (trajectory only)
    double scaleStep = 0;    // step of the selected scale option; 0: none selected
};

enum class SketchColour { Blue, Red, Green, Grey, White, Text };

struct SketchItem {
    enum class Kind {
        Pixel,  // at (x1, y1)
        Line,   // from (x1, y1) to (x2, y2), widthPx 1 or 2
        Text,   // a white pixel at (x1, y1), then the text with its top-left corner there
    };
    Kind kind = Kind::Pixel;
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    SketchColour colour = SketchColour::Text;
    int widthPx = 1;
    std::string text;  // UTF-8
};

struct SketchDrawing {
    std::string title;  // window title while this drawing shows; empty: unchanged
    std::vector<SketchItem> items;
};

// The four sketch values as the board sets them when it opens.
void OpenSketch(State& s);

// Whether the last run left result rows to draw.
bool HasSketchRows(const State& s);

// A result row, 0 where the run left none (also for an index below 0).
double RowValue(const std::vector<double>& rows, int i);

// Rounds to a whole number, an exact half to the even neighbour.
double RoundHalfEven(double x);

// Coordinates of row i, twips (see the board's formulas).
double SketchX(const State& s, int i);
double SketchY(const State& s, int i);
double DropX(const State& s, int i);
double DropY(const State& s, int i);
double SketchXe(const State& s);   // right end of the reference lines
double SketchY0(const State& s);   // zero level of the trajectory drawing

// The automatic measure step for a vertical extent e (length units as the
// board computes them); 0 when e lies in no range of the table.
double AutoMeasureStep(double e);
// The unit text of a step (empty for a step the table does not know).
std::string MeasureUnit(double step, bool english);
// How far the label advances per line for a step (0 for an unknown step).
double MeasureIncrement(double step);

// The rows between two range marks for a table bound N; `previous` when no
// case applies, 10 when that is 0 too.
int RangeMarkIntervalFor(int tableRowCount, int previous);

// The whole drawing for the options. Updates MeasureStep, MeasureUnitText,
// MeasureLabelValue and RangeMarkInterval as the drawing goes. With no
// result rows the drawing is empty (a cleared board).
SketchDrawing DrawSketch(State& s, const SketchOptions& o);

} // namespace engine
