// SPDX-License-Identifier: GPL-3.0-or-later
// Group analysis: the figures a shooter reads off a measured group, from the
// impacts (x to the right, y up, relative to the aim) at a range; and the
// text form "x y" a line that ballisto-load reads.
//
// Spreads are sample figures (n - 1), taken about the group's centre, the
// point of impact. A group of one shot has a centre but no spread: its
// spreads are absent and a message says why, never a 0 that would read as
// a perfect group.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LengthUnit { Mm, Cm, Inch };

double MillimetresPer(LengthUnit u);
const char* LengthUnitName(LengthUnit u); // "mm", "cm", "inch"

// What a group, a ladder or a file lacks, for the window and the command
// line to say in their language.
enum class LoadMessage { None, NoShots, OneShot, FewerThanThreeCharges };
std::string LoadMessageText(LoadMessage m, bool english);

struct Impact {
    double x = 0;
    double y = 0;
};

// No impact lies farther from the aim than this (in the group's unit): a
// group of 100 m spread is a typing fault, and the sums stay far from any
// overflow.
inline constexpr double kMaxShotOffset = 1e6;
// Beyond this a group is no group (and the widest pair would take long).
inline constexpr int kMaxShotsPerGroup = 10000;

struct GroupStats {
    int shots = 0;
    double centerX = 0; // the point of impact; 0 without shots
    double centerY = 0;
    // From two shots on; absent for one shot or none.
    std::optional<double> extremeSpread; // the widest pair, centre to centre
    std::optional<double> meanRadius;    // about the centre
    std::optional<double> medianRadius;  // even count: the mean of the two middle radii
    std::optional<double> sdX;           // sample SD (n - 1)
    std::optional<double> sdY;
    std::optional<double> radialSd;      // sqrt(sdX^2 + sdY^2)
    LoadMessage message = LoadMessage::None;
};

GroupStats AnalyseGroup(const std::vector<Impact>& shots);

// A size at the range as an angle: true minutes of angle (1/60 degree) and
// milliradians. rangeM > 0.
double SizeToMoa(double size, LengthUnit unit, double rangeM);
double SizeToMil(double size, LengthUnit unit, double rangeM);

enum class ClickUnit { Moa, Mil };

// The group at its range: spreads as angles, the correction that moves the
// centre onto the aim, and the per-axis spread the hit probability takes.
struct GroupAngles {
    std::optional<double> extremeSpreadMoa, extremeSpreadMil;
    std::optional<double> meanRadiusMoa, meanRadiusMil;
    std::optional<double> sdXMoa, sdYMoa, radialSdMoa;
    // One SD per axis as the hit probability's rifle spread takes it: the
    // root mean square of the two axes' SDs, true MOA.
    std::optional<double> precisionMoa;
    // Up and right positive: what to dial so that the centre moves onto the aim.
    double upMoa = 0, rightMoa = 0, upMil = 0, rightMil = 0;
    // With a click value: the same in clicks, unrounded.
    std::optional<double> upClicks, rightClicks;
};

// clickValue > 0 in clickUnit gives the clicks.
GroupAngles GroupAtRange(const GroupStats& g, LengthUnit unit, double rangeM,
                         std::optional<double> clickValue = std::nullopt, ClickUnit clickUnit = ClickUnit::Moa);

// --- the text form --------------------------------------------------------------

struct NamedGroup {
    std::string name; // as written after "#group"; empty before the first
    std::vector<Impact> shots;
};

struct ShotFileParse {
    bool ok = true;
    int errorLine = 0;     // 1-based; 0 for a fault of the whole file
    std::string errorText; // what is wrong, English
    std::vector<NamedGroup> groups;
};

// One shot a line, "x y": blanks, TAB, ";" or "," between; with ";" or TAB
// between, "," may be the decimal mark. "#group NAME" starts a group; other
// "#" lines and empty lines are skipped. Shots before the first "#group"
// form a group without a name. A file without a shot is a fault.
ShotFileParse ParseShotFile(std::string_view text);

// Shots typed into one field: "x y" pairs with ";" (or a line end) between,
// x and y separated by blanks or a TAB; with decimalComma "," is the decimal
// mark, else it may separate x and y too. Empty text: no shots.
struct ShotListParse {
    bool ok = true;
    int errorPair = 0;     // 1-based: the pair that cannot be read
    std::string errorText; // that pair as typed
    std::vector<Impact> shots;
};
ShotListParse ParseShotList(std::string_view text, bool decimalComma);
// The shots as that field shows them, to a hundredth.
std::string ShotListText(const std::vector<Impact>& shots, char decimalSeparator);

// The items of a line of numbers: split at ";" and TAB when the line has
// one (and "," is then the decimal mark), else at blanks and ",".
std::vector<std::string> NumberItems(std::string_view line);
// One item as a finite number; "," stands for "." (only NumberItems' split
// leaves a comma in an item).
std::optional<double> ItemNumber(const std::string& item);

} // namespace engine
