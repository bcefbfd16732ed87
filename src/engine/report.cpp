// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/report.h"
#include "engine/units.h"

#include <charconv>

#include "engine/numtext.h"

namespace engine {

namespace {

// Formats a finished trajectory run held in State as text. SummaryLines is the common source of
// the summary: BuildReportText joins its parts into one text, while BuildReportRows puts labels
// and values into grid rows. ClipboardText puts that text, ColumnLine and one RowText per computed
// row together. Units come partly from fixed wording chosen by language and partly from factors in
// State, so the two have to be set to match before anything here is called.
constexpr const char* kCrLf = "\r\n";
constexpr const char* kCreditProgram = "Ballisto 2";
constexpr const char* kCreditYear = "2000";

// The diameter is held in single precision; 0.3085f widened directly would
// be 0.30849999..., which a pattern of three decimals would round down.
// Going through float's own shortest decimal gives back what was typed.
double FloatAsTyped(float f) {
    char buf[32];
    // to_chars writes no terminating zero, so the end of the digits is taken from res.ptr. Neither
    // conversion depends on the locale.
    auto res = std::to_chars(buf, buf + sizeof buf, f);
    // The plain widening stays as the result if the text cannot be read back, since from_chars
    // leaves d alone on failure.
    double d = f;
    std::from_chars(buf, res.ptr, d);
    return d;
}

// The TABs are kept apart from the label because only the text report needs them for alignment;
// the grid has real columns and drops them.
struct ReportLine {
    std::string label;
    std::string tabs;
    std::string value; // number text with its unit
};

// Lines 4 to 15 of the summary, shared by both modes. diameterPattern differs
// between the text and the grid rows.
std::vector<ReportLine> SummaryLines(const State& s, bool forRows) {
    const char sep = s.DecimalSeparator;
    auto p = [sep](double x, const char* pattern) { return PatternText(x, pattern, sep); };
    const char* diameterPattern = forRows ? "###.0##" : "##0.0##";
    const double diameter = FloatAsTyped(s.BulletDiameter);
    // The diameter stands in the main window's unit, and so does its mark.
    const char* diameterMark = s.DiameterUnit == "mm" ? " mm" : "''";
    // The row number of the highest point is turned into a distance: start 0, step 50 and row 3
    // give 150 m.
    const double maxRangeM = s.RangeStartM + s.MaxHeightRow * s.RangeStepM;

    // Both language lists must hold the same quantities in the same order, because BuildReportRows
    // finds the climate lines by their index. The sight height is in cm in both, whereas the
    // maximum height goes through LengthFactor and matches its printed unit only if that factor
    // fits the language.
    if (s.IsEnglish) {
        return {
            {forRows ? "weight of bullet : " : "Weight of bullet : ", "\t\t",
             p(s.MainWeightGrains, "##0.0##") + " grain"},
            {"muzzle velocity : ", "\t", p(s.MuzzleVelocityFps, "##0.0##") + " feet/sec."},
            {"bullet diameter : ", "\t\t", p(diameter, diameterPattern) + diameterMark},
            {"ballistic coefficient :", "\t\t", p(s.BallisticCoefficient, "##0.###")},
            {"height of sight above bore :", "\t", p(s.SightHeightInch * 2.54, "##0.0#") + " cm"},
            {"zeroing distance :", "\t\t", p(s.ZeroRangeM, "##0.0#") + " m"},
            {"maximum height :", "\t\t", p(s.MaxHeightInch * s.LengthFactor, "##0.0#") + " inch"},
            {"at :", "\t\t\t", p(maxRangeM, "##0.0#") + " m"},
            {"with an angle of : ", "\t", p(s.DepartureAngleMoa / 60, "##0.000")},
            {"elevation     : ", "\t\t", p(s.ElevationFt / kFeetPerMetre, "###0.0#") + " m"},
            {"humidity : ", "\t\t", p(s.HumidityPercent, "###.##") + " %"},
            {"temperature       : ", "\t\t", p(s.TemperatureF, "##0.0#") + " F"},
        };
    }
    // Temperature is converted by dividing first and then subtracting: 64 °F / 1.8 is 35.56, less
    // 17.78 gives 17.78 °C. The departure angle is in minutes and divided by 60, so 30 minutes
    // read 0.5 degrees.
    return {
        {"Geschossgewicht : ", "\t\t", p(s.MainWeightGrains, "##0.0##") + " grain"},
        // The velocity the table was computed with, in the m/s the parameters
        // dialog takes it in; the main window's own value may be older.
        {"Anfangsgeschwindigkeit : ", "\t", p(s.MuzzleVelocityFps / 3.2808, "##0.0##") + " meter/sek."},
        {"Geschosskaliber : ", "\t\t", p(diameter, diameterPattern) + diameterMark},
        {"ballistischer Koeffizient :", "\t\t", p(s.BallisticCoefficient, "##0.###")},
        {"Höhe Visierung über Lauf :", "\t", p(s.SightHeightInch * 2.54, "##0.0#") + " cm"},
        {"Fleckschußentfernung :", "\t\t", p(s.ZeroRangeM, "##0.0#") + " m"},
        {"Maximale Flughöhe :", "\t\t", p(s.MaxHeightInch * s.LengthFactor, "##0.0#") + " cm"},
        {"erreicht bei :", "\t\t\t", p(maxRangeM, "##0.0#") + " m"},
        {"bei einem Abgangswinkel von : ", "\t", p(s.DepartureAngleMoa / 60, "##0.000")},
        {"Höhe über NN     : ", "\t\t", p(s.ElevationFt / kFeetPerMetre, "###0.0#") + " m"},
        {"Luftfeuchtigkeit : ", "\t\t", p(s.HumidityPercent, "###.##") + " %"},
        // 17.78 here, where the parameters dialog converts with 17.77.
        {"Temperatur       : ", "\t\t", p(s.TemperatureF / 1.8 - 17.78, "##0.0#") + " C"},
    };
}

// Zero-based index of the elevation line in both lists. A line added or removed before it needs
// this number changed too, or the blank grid row moves to the wrong place.
constexpr std::size_t kLinesBeforeClimate = 9; // lines 4 .. 12, then the climate

} // namespace

std::vector<std::string> TableHeadings(bool english) {
    // The order here must be that of the cells in RowText and of the names in ColumnLine. The
    // units are fixed words, so the factors in State have to belong to the same language.
    if (english) {
        return {"range (m)", "speed. (ft/s)", "energy (Ft-lbs)", "steel penetr. (mm)",
                "angle (deg)", "height above sightline (inch)", "horizontal drop (inch)",
                "time of flight (s)"};
    }
    return {"Strecke (m)", "Geschw. (m/s)", "Energie (J)", "durch Blech (mm)", "Winkel (grad)",
            "Höhe über Visierlinie (cm)", "Fall b. horiz. Schuß (cm)", "Flugzeit (s)"};
}

std::string RowText(const State& s, int i) {
    const TrajectoryArrays& r = s.Rows;
    // An index outside the computed rows gives an empty text instead of a read past the end. Only
    // RangeFt is measured; the other columns must be at least as long.
    if (i < 0 || i >= r.RowsComputed || static_cast<std::size_t>(i) >= r.RangeFt.size()) return {};
    const auto k = static_cast<std::size_t>(i);
    const char sep = s.DecimalSeparator;
    std::string t;
    t.reserve(64);
    // Ranges are held in feet and shown in metres, whatever the language.
    t += PatternText(r.RangeFt[k] / kFeetPerMetre, "###0.00", sep);
    t += '\t';
    t += PatternText(r.VelocityFps[k] * s.VelocityFactor, "###0.00", sep);
    t += '\t';
    t += PatternText(r.EnergyFtLb[k] * s.EnergyFactor, "###0.00", sep);
    t += '\t';
    // Only the number is left out without penetration. The TABs on both sides are still written,
    // so the angle stays in the fifth column when the row is pasted.
    if (r.HasPenetration) t += PatternText(r.PenetrationMm[k], "##0.00", sep);
    t += '\t';
    // Minutes of angle become degrees: 15 minutes are shown as 0.25.
    t += PatternText(r.ElevationMoa[k] / 60, "##0.000", sep);
    t += '\t';
    // Height and drop share one factor and therefore always have the same unit.
    t += PatternText(r.HeightOverSightInch[k] * s.LengthFactor, "##00.00", sep);
    t += '\t';
    t += PatternText(r.DropInch[k] * s.LengthFactor, "###0.00", sep);
    t += '\t';
    t += PatternText(r.TimeS[k], "#0.00", sep);
    return t;
}

std::string ColumnLine(bool english) {
    return english ? "m\tV\tE\tsteel\tangle\theight\tdrop\ttof\r\n"
                   : "m\tV\tE\tBlech\tWinkel\tHöhe\tFall\tSek.\r\n";
}

std::string BuildReportText(State& s) {
    std::string t;
    t += s.IsEnglish ? "Trejectory-Info " : "Schuss - Tabelle für ";
    t += s.BulletDescription;
    t += kCrLf;
    t += std::string(55, '_');
    t += kCrLf;
    t += std::string(kCreditProgram) + " (" + kCreditYear + ")";
    t += "\n\r\n";
    for (const ReportLine& line : SummaryLines(s, false)) {
        t += line.label;
        t += line.tabs;
        t += line.value;
        t += kCrLf;
    }
    // The state keeps its own copy, replaced on every call; text the caller appends to the
    // returned string does not reach it.
    s.ReportText = t;
    return t;
}

std::vector<std::pair<std::string, std::string>> BuildReportRows(const State& s) {
    std::vector<std::pair<std::string, std::string>> rows;
    rows.emplace_back(s.IsEnglish ? "Trajectory-Info for " : "Flugbahn-Info für ", s.BulletDescription);
    // The two rules of 27 and 28 characters add up to the 55 of the text report.
    rows.emplace_back(std::string(27, '_'), std::string(28, '_'));
    rows.emplace_back(kCreditProgram, kCreditYear);
    rows.emplace_back(" ", "");
    const std::vector<ReportLine> lines = SummaryLines(s, true);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // Inserts an empty row ahead of the climate values, which the text report does not have.
        // With the four rows above and twelve summary lines the grid gets 17 rows.
        if (i == kLinesBeforeClimate) rows.emplace_back(" ", "");
        rows.emplace_back(lines[i].label, lines[i].value);
    }
    return rows;
}

std::string ClipboardText(State& s) {
    // This also renews s.ReportText, which is why the state is not const here. The table rows
    // added below are not stored there.
    std::string t = BuildReportText(s);
    t += kCrLf;
    // ColumnLine brings its own line end, unlike RowText, so none is added after it.
    t += ColumnLine(s.IsEnglish);
    // With no computed rows the text ends after the column line.
    for (int i = 0; i < s.Rows.RowsComputed; ++i) {
        t += RowText(s, i);
        t += kCrLf;
    }
    return t;
}

} // namespace engine
