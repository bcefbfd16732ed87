// SPDX-License-Identifier: GPL-3.0-or-later
// The program-wide values: engine inputs and outputs, result arrays, the main
// window's values, grid column widths, language flag and output factors, the
// sketch board's scaling.
// One instance is created in main() (or per test case) and handed by
// reference to everything that needs it; there are no hidden globals.
#pragma once

#include <algorithm>
#include <array>
#include <cfloat>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// Result arrays of one trajectory run, indexed from 0, one element per row.
// ComputeTrajectory sizes them to TableRowCount + 1 and fills RowsComputed rows.
struct TrajectoryArrays {
    std::vector<double> RangeFt;             // feet
    std::vector<double> VelocityFps;         // ft/s
    std::vector<double> EnergyFtLb;          // ft-lb
    std::vector<double> ElevationMoa;        // engine minutes (1 inch per 100 yd)
    std::vector<double> DropInch;            // inches below the bore line
    std::vector<double> HeightOverSightInch; // inches over the line of sight
    std::vector<double> DepartureLineCm;     // cm
    std::vector<double> PenetrationMm;       // mm, meaningful only if HasPenetration
    std::vector<double> TimeS;               // seconds (engine-private in the original design)
    std::vector<double> ElevationDiffMoa;    // elevation minus zero-range elevation
    int RowsComputed = 0;                    // n: rows 0 .. n-1 hold values
    bool HasPenetration = false;             // false: penetration cells are "not set"

    void Clear() { *this = TrajectoryArrays{}; }
};

// The bullet diameter is single precision; a pasted giant must not overflow
// the conversion (which would be undefined), so it is held at the float range.
inline float ToSingle(double x)
{
    if (!(x == x))
        return 0;
    return static_cast<float>(std::clamp(x, -double(FLT_MAX), double(FLT_MAX)));
}

struct State {
    // --- language and output factors -------------------------------------
    bool IsEnglish = false;
    bool IsEnglishSet = false;     // false: never switched, written as an empty line
    double VelocityFactor = 0;     // ft/s -> display unit (0.3048 German, 1 English)
    double EnergyFactor = 0;       // ft-lb -> display unit (1.3558 German, 1 English)
    double LengthFactor = 0;       // inch -> display unit (2.54 German, 1 English)
    char DecimalSeparator = '.';   // of the regional settings, read once at start

    // --- main window ------------------------------------------------------
    std::string MassUnit;          // "gramm" or "grains"
    std::string VelocityUnit;      // "m/s" or "fps"
    std::string DiameterUnit;      // "mm" or "zoll"
    std::string FactorMode;        // "MIP" or "IPSC"
    double FactorDivisor = 0;      // 1 for MIP, 1.976 for IPSC
    double EnergyDisplayFactor = 1;// 1 Joule, 0.73757 Ft-lbs
    double MassInUnit = 0;
    double MainWeightGrams = 0;
    double MainWeightGrains = 0;
    double MuzzleVelocityMs = 0;
    double MainVelocityFps = 0;
    float BulletDiameter = 0;      // in DiameterUnit, single precision
    double DiameterMm = 0;
    double MuzzleEnergyJ = 0;
    double MainPenetrationMm = 0;
    double MipValue = 0;

    // --- trajectory engine inputs ------------------------------------------
    double BulletWeightGrains = 0;
    double MuzzleVelocityFps = 0;
    double BallisticCoefficient = 0; // G1, lb/in^2
    double SightHeightInch = 0;
    double ZeroRangeM = 0;
    double RangeStartM = 0;
    double RangeEndM = 0;
    double RangeStepM = 0;
    bool CopyTableToClipboard = false;
    double TemperatureF = 0;
    double ElevationFt = 0;
    double HumidityPercent = 0;
    std::string BulletDescription; // UTF-8

    // --- trajectory engine outputs -------------------------------------------
    double MaxHeightInch = 0;
    double LowHeightInch = 0;
    int TableRowCount = 0;         // N, upper bound of the result arrays
    std::string ReportText;        // UTF-8, CR LF line ends
    double DepartureAngleMoa = 0;
    int MaxHeightRow = 0;
    TrajectoryArrays Rows;

    // --- sketch board scaling and measure state -----------------------------
    double SketchXStretch = 0;     // twips per metre of range
    double SketchXOffset = 0;      // twips added to every x
    double SketchYStretch = 0;     // twips per length unit (cm German, inch English)
    double SketchYOffset = 0;      // vertical offset of the trajectory drawing, twips
    double MeasureStep = 0;        // between two measure lines, length units; kept between drawings
    std::string MeasureUnitText;   // appended to the measure labels
    double MeasureLabelValue = 0;  // label of the last measure line drawn
    double SketchBottomMargin = 1200; // twips above the bottom edge where marks end
    int RangeMarkInterval = 0;     // rows between two range marks; kept between drawings

    // --- grid column widths (twips); empty = never set --------------------
    std::array<std::optional<int>, 21> LogColumnWidths{};   // columns 0..19 + spare
    std::array<std::optional<int>, 8> TableColumnWidths{};  // columns 0..7

    // --- case drawing window, kept between its openings ---------------------
    int CaseCurrent = 0;           // record shown
    double CaseZoom = 0;           // 0: not set yet in this run
};

// The three output factors of the language: ft/s, ft-lb and inch become
// m/s, joule and cm in German and stay as they are in English.
inline void SetOutputFactors(State& s, bool english)
{
    s.VelocityFactor = english ? 1 : 0.3048;
    s.EnergyFactor = english ? 1 : 1.3558;
    s.LengthFactor = english ? 1 : 2.54;
}

} // namespace engine
