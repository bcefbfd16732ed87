// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/windtable.h"

#include <cmath>

#include "engine/numtext.h"
#include "engine/pointmass.h"
#include "engine/tablerows.h"
#include "engine/trajectory.h"
#include "engine/units.h"

namespace engine {

namespace {

// The parameters dialog's conversion of a Celsius entry, kept so that the
// same text gives the same table in both windows.
constexpr double kCelsiusOffset = 17.77;
constexpr double kFahrenheitPerCelsius = 1.8;

struct Limits {
    double lo;
    double hi;
    bool hiIncluded = true;
};

// What an entry at or above an upper limit that is not included becomes:
// the highest value one decimal below it.
constexpr double kBelowLimitStep = 0.1;

Limits FieldLimits(WindField f, bool english)
{
    switch (f) {
    case WindField::Weight: return {5, 600};
    case WindField::Velocity: return {100, 2000};
    case WindField::CoefficientG1:
    case WindField::CoefficientG7: return {kCoefficientMin, kCoefficientMax};
    case WindField::SightHeight: return english ? Limits{0, kMaxSightHeightInch} : Limits{0, kMaxSightHeightCm};
    case WindField::ZeroRange: return {10, 2000};
    case WindField::Start: return {0, 300};
    case WindField::End: return {10, 1000};
    case WindField::Step: return {1, 1000};
    case WindField::Temperature: return english ? Limits{-4, 122} : Limits{-20, 50};
    case WindField::Humidity: return {0, kHumidityBelowPercent, false};
    case WindField::Altitude: return {0, 4000};
    case WindField::WindSpeed: return {0, kWindMax};
    case WindField::Click: return {kClickMin, kClickMax};
    }
    return {0, 0};
}

// A number in a message: no leading blank, and "0.01" rather than ".01".
std::string Plain(double x)
{
    std::string t = PlainText(x);
    if (!t.empty() && t.front() == ' ')
        t.erase(0, 1);
    if (!t.empty() && t.front() == '.')
        t.insert(0, "0");
    else if (t.size() > 1 && t[0] == '-' && t[1] == '.')
        t.insert(1, "0");
    return t;
}

// "Das Gewicht muss zwischen 5 und 600 grain liegen."
std::string LimitMessage(WindField f, bool en)
{
    const Limits l = FieldLimits(f, en);
    const std::string range = !l.hiIncluded
        ? (en ? "from " + Plain(l.lo) + " to below " + Plain(l.hi) : "von " + Plain(l.lo) + " bis unter " + Plain(l.hi))
        : en ? "between " + Plain(l.lo) + " and " + Plain(l.hi) : "zwischen " + Plain(l.lo) + " und " + Plain(l.hi);
    switch (f) {
    case WindField::Weight:
        return en ? "The weight must be " + range + " grains." : "Das Gewicht muss " + range + " grain liegen.";
    case WindField::Velocity:
        return en ? "V0 must be " + range + " m/s." : "V0 muss " + range + " m/s liegen.";
    case WindField::CoefficientG1:
        return en ? "The G1 coefficient must be " + range + "." : "Der G1-Koeffizient muss " + range + " liegen.";
    case WindField::CoefficientG7:
        return en ? "The G7 coefficient must be " + range + "."
                  : "Der G7-Koeffizient muss " + range + " liegen.";
    case WindField::SightHeight:
        return en ? "The sight height must be " + range + " inches."
                  : "Die Visierhöhe muss " + range + " cm liegen.";
    case WindField::ZeroRange:
        return en ? "The zeroing range must be " + range + " m."
                  : "Die Fleckschussentfernung muss " + range + " m liegen.";
    case WindField::Start:
        return en ? "The range start must be " + range + " m." : "Der Anfang muss " + range + " m liegen.";
    case WindField::End:
        return en ? "The range end must be " + range + " m." : "Das Ende muss " + range + " m liegen.";
    case WindField::Step:
        return en ? "The step must be " + range + " m." : "Der Schritt muss " + range + " m liegen.";
    case WindField::Temperature:
        return en ? "The temperature must be " + range + " °F." : "Die Temperatur muss " + range + " °C liegen.";
    case WindField::Humidity:
        return en ? "The humidity must be " + range + " %." : "Die Luftfeuchte muss " + range + " % liegen.";
    case WindField::Altitude:
        return en ? "The altitude must be " + range + " m." : "Die Höhe ü. NN muss " + range + " m liegen.";
    case WindField::WindSpeed:
        return en ? "The wind must be " + range + " mph." : "Der Wind muss " + range + " m/s liegen.";
    case WindField::Click:
        return en ? "A click must be " + range + " (empty: no clicks)."
                  : "Ein Klick muss " + range + " sein (leer: keine Klicks).";
    }
    return {};
}

// Empty is no error for these: a missing coefficient is said where it is
// needed, and no click value means no click columns.
bool Optional(WindField f)
{
    return f == WindField::CoefficientG1 || f == WindField::CoefficientG7 || f == WindField::Click;
}

constexpr WindField kAllFields[] = {
    WindField::Weight, WindField::Velocity, WindField::CoefficientG1, WindField::CoefficientG7,
    WindField::SightHeight, WindField::ZeroRange, WindField::Start, WindField::End,
    WindField::Step, WindField::Temperature, WindField::Humidity, WindField::Altitude,
    WindField::WindSpeed, WindField::Click,
};

} // namespace

WindInputs WindInputsFromState(const State& s, const WindSettings& settings)
{
    WindInputs in;
    in.weightGrains = s.BulletWeightGrains;
    in.velocityFps = s.MuzzleVelocityFps;
    in.coefficientG1 = s.BallisticCoefficient;
    in.sightHeightInch = s.SightHeightInch;
    in.zeroRangeM = s.ZeroRangeM;
    in.startM = s.RangeStartM;
    in.endM = s.RangeEndM;
    in.stepM = s.RangeStepM;
    in.temperatureF = s.TemperatureF;
    in.humidityPercent = s.HumidityPercent;
    in.elevationFt = s.ElevationFt;
    in.settings = settings;
    in.english = s.IsEnglish;
    in.decimalSeparator = s.DecimalSeparator;
    return in;
}

double FieldValue(const WindInputs& in, WindField f)
{
    const bool en = in.english;
    switch (f) {
    case WindField::Weight: return in.weightGrains;
    case WindField::Velocity: return in.velocityFps / kFeetPerMetre;
    case WindField::CoefficientG1: return in.coefficientG1;
    case WindField::CoefficientG7: return in.settings.g7Coefficient;
    case WindField::SightHeight: return en ? in.sightHeightInch : in.sightHeightInch * kCmPerInch;
    case WindField::ZeroRange: return in.zeroRangeM;
    case WindField::Start: return in.startM;
    case WindField::End: return in.endM;
    case WindField::Step: return in.stepM;
    case WindField::Temperature:
        return en ? in.temperatureF : in.temperatureF / kFahrenheitPerCelsius - kCelsiusOffset;
    case WindField::Humidity: return in.humidityPercent;
    case WindField::Altitude: return in.elevationFt / kFeetPerMetre;
    case WindField::WindSpeed: return WindShown(in.settings, en);
    case WindField::Click: return ClickShown(in.settings, en);
    }
    return 0;
}

void SetFieldValue(WindInputs& in, WindField f, double x)
{
    const bool en = in.english;
    switch (f) {
    case WindField::Weight: in.weightGrains = x; break;
    case WindField::Velocity: in.velocityFps = x * kFeetPerMetre; break;
    case WindField::CoefficientG1: in.coefficientG1 = x; break;
    case WindField::CoefficientG7: in.settings.g7Coefficient = x; break;
    case WindField::SightHeight: in.sightHeightInch = en ? x : x / kCmPerInch; break;
    case WindField::ZeroRange: in.zeroRangeM = x; break;
    case WindField::Start: in.startM = x; break;
    case WindField::End: in.endM = x; break;
    case WindField::Step: in.stepM = x; break;
    case WindField::Temperature:
        in.temperatureF = en ? x : (x + kCelsiusOffset) * kFahrenheitPerCelsius;
        break;
    case WindField::Humidity: in.humidityPercent = x; break;
    case WindField::Altitude: in.elevationFt = x * kFeetPerMetre; break;
    case WindField::WindSpeed: SetWindShown(in.settings, x, en); break;
    case WindField::Click: SetClickShown(in.settings, x, en); break;
    }
}

std::optional<Correction> CheckWindField(const WindInputs& in, WindField f, double entry)
{
    if (Optional(f) && entry == 0)
        return std::nullopt;
    const Limits l = FieldLimits(f, in.english);
    double value = entry;
    if (!(entry >= l.lo))  // NaN too
        value = l.lo;
    else if (l.hiIncluded ? entry > l.hi : entry >= l.hi)
        value = l.hiIncluded ? l.hi : l.hi - kBelowLimitStep;
    Correction c;
    if (value != entry) {
        c.value = value;
        c.message = LimitMessage(f, in.english);
        return c;
    }
    // The end must lie beyond the start: one step beyond it, at most 1000 m.
    if (f == WindField::End && !(entry > in.startM)) {
        c.value = std::min(l.hi, in.startM + std::max(1.0, in.stepM));
        c.message = in.english ? "The range end must be greater than the start (" + Plain(in.startM) + " m)."
                               : "Das Ende muss größer als der Anfang (" + Plain(in.startM) + " m) sein.";
        return c;
    }
    return std::nullopt;
}

std::optional<WindField> FirstFieldOutside(const WindInputs& in)
{
    const bool g7 = in.settings.model == WindModel::PointMassG7;
    for (WindField f : kAllFields) {
        // The coefficient of the other drag function is not used.
        if ((f == WindField::CoefficientG1 && g7) || (f == WindField::CoefficientG7 && !g7))
            continue;
        if (CheckWindField(in, f, FieldValue(in, f)))
            return f;
    }
    return std::nullopt;
}

double ParseClickEntry(const std::string& text)
{
    const double a = ParseNumber(text);
    const std::size_t slash = text.find('/');
    if (slash == std::string::npos)
        return a;
    const double b = ParseNumber(std::string_view(text).substr(slash + 1));
    // "1/" while typing is still the 1 before it.
    return b > 0 ? a / b : a;
}

namespace {

// Corrections in the length unit: cm per 100 m or inch per 100 yd, from the
// true angle the milliradians stand for.
double LengthPer100(double mil, bool english)
{
    const double t = std::tan(mil / 1000);
    return english ? 3600 * t : 10000 * t;
}

std::string Cell(double x, const char* pattern, char sep)
{
    std::string t = PatternText(x, pattern, sep);
    return t.empty() ? "0" : t;
}

} // namespace

WindTable ComputeWindTable(const WindInputs& in)
{
    WindTable t;
    const bool en = in.english;
    const WindSettings& w = in.settings;
    const Wind wind{w.windMs, static_cast<double>(w.clock)};

    // The headings even when there are no rows, so the grid keeps its columns.
    RowTextOptions o;
    o.english = en;
    o.decimalSeparator = in.decimalSeparator;
    o.drift = true;
    o.corrections = w.unit == DialUnit::Moa ? CorrectionUnit::Moa : CorrectionUnit::Mil;
    const std::vector<std::string> all = TableRowHeadings(o);
    const std::string unitName = en ? " (in/100 yd)" : " (cm/100 m)";
    for (int c : kWindGridCliColumns) {
        if (static_cast<std::size_t>(c) >= all.size())
            break;
        std::string h = all[static_cast<std::size_t>(c)];
        if (w.unit == DialUnit::Length && c >= 9)
            h = (c == 9 ? (en ? "elevation corr." : "Höhenkorr.") : (en ? "windage corr." : "Seitenkorr.")) +
                unitName;
        t.headings.push_back(h);
    }
    const bool clicks = w.click > 0;
    if (clicks) {
        // Signed as the corrections: a negative count is down or to the left.
        t.headings.push_back(en ? "clicks up (+)" : "Klicks hoch (+)");
        t.headings.push_back(en ? "clicks right (+)" : "Klicks rechts (+)");
    }

    if (auto f = FirstFieldOutside(in)) {
        t.message = CheckWindField(in, *f, FieldValue(in, *f))->message;
        return t;
    }
    const bool g7 = w.model == WindModel::PointMassG7;
    if (g7 ? !(w.g7Coefficient > 0) : !(in.coefficientG1 > 0)) {
        t.message = g7 ? (en ? "The G7 coefficient is missing." : "Der G7-Koeffizient fehlt.")
                       : (en ? "The ballistic coefficient is missing." : "Der ball. Koeffizient fehlt.");
        return t;
    }
    if (!(in.endM > in.startM)) {
        t.message = en ? "The range end must be greater than the start."
                       : "Das Ende muss größer als der Anfang sein.";
        return t;
    }

    std::vector<TableRow> rows;
    if (w.model == WindModel::Siacci) {
        State s;
        s.IsEnglish = en;
        SetOutputFactors(s, en);
        s.DecimalSeparator = in.decimalSeparator;
        s.BulletWeightGrains = in.weightGrains;
        s.MuzzleVelocityFps = in.velocityFps;
        s.BallisticCoefficient = in.coefficientG1;
        s.SightHeightInch = in.sightHeightInch;
        s.ZeroRangeM = in.zeroRangeM;
        s.RangeStartM = in.startM;
        s.RangeEndM = in.endM;
        s.RangeStepM = in.stepM;
        s.TemperatureF = in.temperatureF;
        s.HumidityPercent = in.humidityPercent;
        s.ElevationFt = in.elevationFt;
        const TrajectoryOutcome outcome = ComputeTrajectory(s);
        if (outcome.status != TrajectoryStatus::Ok) {
            t.message = StatusMessage(outcome, en);
            return t;
        }
        if (outcome.muzzleOutsideDragTable)  // slowing below the table is extrapolated silently
            t.message = StatusMessage(outcome, en);
        rows = SiacciTableRows(s, wind);
    } else {
        PointMassInputs p;
        p.model = g7 ? DragModel::G7 : DragModel::G1;
        p.muzzleVelocityFps = in.velocityFps;
        p.ballisticCoefficient = g7 ? w.g7Coefficient : in.coefficientG1;
        p.bulletWeightGrains = in.weightGrains;
        p.sightHeightInch = in.sightHeightInch;
        p.zeroRangeM = in.zeroRangeM;
        p.rangeStartM = in.startM;
        p.rangeEndM = in.endM;
        p.rangeStepM = in.stepM;
        p.temperatureF = in.temperatureF;
        p.humidityPercent = in.humidityPercent;
        p.elevationFt = in.elevationFt;
        p.wind = wind;
        PointMassResult r = SolvePointMass(p);
        t.message = PointMassMessage(r, en);
        if (r.status != PointMassStatus::Ok)
            return t;
        rows = std::move(r.rows);
    }

    const double click = ClickShown(w, en);
    t.cells.reserve(rows.size());
    t.plot.english = en;
    t.plot.decimalSeparator = in.decimalSeparator;
    for (const TableRow& r : rows) {
        const std::vector<std::string> cells = TableRowCells(r, o);
        std::vector<std::string> line;
        line.reserve(t.headings.size());
        for (int c : kWindGridCliColumns)
            line.push_back(static_cast<std::size_t>(c) < cells.size() ? cells[static_cast<std::size_t>(c)]
                                                                      : std::string());
        double up = w.unit == DialUnit::Moa ? r.elevationMoa : r.elevationMil;
        double right = w.unit == DialUnit::Moa ? r.windageMoa : r.windageMil;
        if (w.unit == DialUnit::Length) {
            up = LengthPer100(r.elevationMil, en);
            right = LengthPer100(r.windageMil, en);
            line[7] = Cell(up, "##0.0", in.decimalSeparator);
            line[8] = Cell(right, "##0.0", in.decimalSeparator);
        }
        if (clicks) {
            line.push_back(Cell(ClickCount(up, click), "##0", in.decimalSeparator));
            line.push_back(Cell(ClickCount(right, click), "##0", in.decimalSeparator));
        }
        t.cells.push_back(std::move(line));
        const double length = en ? 1 : kCmPerInch;
        t.plot.rangeM.push_back(r.rangeM);
        t.plot.height.push_back(r.heightOverSightInch * length);
        t.plot.drift.push_back(r.driftInch * length);
    }
    t.ok = true;
    return t;
}

double ClickCount(double correction, double click)
{
    return std::round(correction / click);
}

std::string WindTableText(const WindTable& t)
{
    std::string out;
    auto join = [&out](const std::vector<std::string>& cells) {
        for (std::size_t i = 0; i < cells.size(); ++i) {
            if (i)
                out += '\t';
            out += cells[i];
        }
        out += "\r\n";
    };
    join(t.headings);
    for (const auto& row : t.cells)
        join(row);
    return out;
}

std::string WindTableCsv(const WindInputs& in)
{
    WindInputs dot = in;
    dot.decimalSeparator = '.';
    const WindTable t = ComputeWindTable(dot);
    auto field = [](const std::string& text) {
        if (text.find_first_of(",\"\r\n") == std::string::npos)
            return text;
        std::string q = "\"";
        for (char c : text) {
            if (c == '"')
                q += '"';
            q += c;
        }
        return q + '"';
    };
    std::string out;
    auto line = [&](const std::vector<std::string>& cells) {
        for (std::size_t i = 0; i < cells.size(); ++i) {
            if (i)
                out += ',';
            out += field(cells[i]);
        }
        out += "\r\n";
    };
    line(t.headings);
    for (const auto& row : t.cells)
        line(row);
    return out;
}

} // namespace engine
