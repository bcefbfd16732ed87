// SPDX-License-Identifier: GPL-3.0-or-later
// The trajectory table: one closed-form Siacci point per range, zeroed by the
// difference of elevation angles to the zero range (no iteration, no search).
// Pure: grids and the clipboard are the caller's business.
#pragma once

#include <string>
#include <vector>

#include "engine/drag.h"
#include "engine/state.h"

namespace engine {

enum class TrajectoryStatus {
    Ok,
    CoefficientNotPositive,
    StepNotPositive,
    EndBeforeStart,
    NotFinite,          // an input, or a result of extreme inputs, is NaN or infinite
    TooManyRows,        // more than kMaxTableRows rows
    VelocityNotPositive,
    ClimateOutOfRange,  // temperature below absolute zero or air density not above 0
    SightHeightOutOfRange,  // below 0, or above 40 inch (English) or 100 cm (German)
    // ComputeTableWithinDragTable only: the velocity is below the drag table
    // (300 ft/s) at the zero range, so no table can be zeroed; or at the
    // first range, so there is no row.
    ZeroBelowDragTable,
    StartBelowDragTable,
    WeightTooHigh,          // above kMaxBulletWeightGrains
};

struct TrajectoryOutcome {
    TrajectoryStatus status = TrajectoryStatus::Ok;
    // Pseudo-velocity outside 300..4500 ft/s, or a row (or the zero range)
    // slower than 300 ft/s: the drag table was extrapolated.
    bool outsideDragTable = false;
    // The muzzle velocity itself (as pseudo-velocity) lies outside the table:
    // the one case the windows warn about; slowing below 300 ft/s within the
    // range is extrapolated without a word.
    bool muzzleOutsideDragTable = false;
    // ComputeTableWithinDragTable only: the velocity falls below the table
    // (300 ft/s) before the last range, and the rows end there.
    bool endsBelowDragTable = false;
};

inline constexpr int kMaxTableRows = 10000;
// No sight stands higher over the bore than this (about a metre): 40 inch
// where the user types inches, 100 cm where he types centimetres.
inline constexpr double kMaxSightHeightInch = 40;
inline constexpr double kMaxSightHeightCm = 100;

// Fills s.Rows, TableRowCount, MaxHeightInch, LowHeightInch, MaxHeightRow and
// DepartureAngleMoa. MaxHeightRow and LowHeightInch change only when a row
// rises or falls against the row before. On any status other than Ok the state
// is left exactly as it was. CopyTableToClipboard is not touched: the caller
// copies ClipboardText() and clears the flag.
TrajectoryOutcome ComputeTrajectory(State& s);

// The table of the command line and the wind window: the same rows, but no
// row slower than the drag table (below 300 ft/s piece 1 continued slows the
// bullet to a standstill and stops its time, so that it rises again). The
// rows end before the first such range (endsBelowDragTable; TableRowCount
// then counts the rows made, less one); a zero range or a first range
// beyond it gives no table (ZeroBelowDragTable, StartBelowDragTable).
TrajectoryOutcome ComputeTableWithinDragTable(State& s);

// One line for the user: the reason of an error status, for Ok the
// extrapolation warning (outsideDragTable) and the note of rows that end
// early (endsBelowDragTable), else empty.
std::string StatusMessage(const TrajectoryOutcome& outcome, bool english);

// --- building blocks, exposed for the tests and the benchmark -------------

struct TrajectoryPoint {
    double velocityFps = 0;
    double energyFtLb = 0;
    double timeS = 0;
    double dropInch = 0;
    double elevationMoa = 0;
    bool outsideDragTable = false;
    bool belowDragTable = false;  // pseudo-velocity below 300 ft/s: nothing the table knows
};

// Everything that is the same for every range of one run.
struct TrajectorySetup {
    Climate climate{1, 1};
    double pseudoVelocity = 0;
    double s0 = 0, t0 = 0;         // S and T at the pseudo-velocity
    double muzzleVelocityFps = 0;
    double coefficient = 0;
    double weightGrains = 0;
    double sightHeightInch = 0;
    bool outsideDragTable = false; // the pseudo-velocity itself lies outside
};

TrajectorySetup MakeSetup(const State& s);

// The highest point and the last low of a run: a row that rises against the
// row before becomes the highest point, one that falls the low; `marks`
// holds what stays when no row does.
struct HeightMarks {
    double maxHeightInch = 0;
    int maxHeightRow = 0;
    double lowHeightInch = 0;
};
HeightMarks MarkHeights(const std::vector<double>& heights, int count, HeightMarks marks);
TrajectoryPoint PointAt(const TrajectorySetup& setup, double rangeFt);

} // namespace engine
