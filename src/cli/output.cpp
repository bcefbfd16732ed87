// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/output.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <vector>

#include "engine/numtext.h"
#include "engine/report.h"
#include "engine/tablerows.h"

namespace cli {

namespace {

std::string CsvField(const std::string& text) {
    if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
    std::string q = "\"";
    for (char c : text) {
        if (c == '"') q += '"';
        q += c;
    }
    return q + '"';
}

std::string CsvLine(const std::vector<std::string>& cells) {
    std::string line;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        if (i) line += ',';
        line += CsvField(cells[i]);
    }
    return line + "\r\n";
}

// Shortest form of the value's own type, so the single-precision diameter is
// written as typed, not as 0.30799999833106995.
template <class Number>
std::string JsonNumber(Number x) {
    if (x == 0) return "0"; // also for -0
    char buf[32];
    auto res = std::to_chars(buf, buf + sizeof buf, x);
    return std::string(buf, res.ptr);
}

std::string JsonString(const std::string& text) {
    std::string out = "\"";
    for (unsigned char c : text) {
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            if (c < 0x20) {
                char buf[8];
                std::snprintf(buf, sizeof buf, "\\u%04x", c);
                out += buf;
            } else {
                out += static_cast<char>(c);
            }
        }
    }
    return out + "\"";
}

std::string JsonArray(const std::vector<double>& values, int count) {
    std::string out = "[";
    for (int i = 0; i < count && static_cast<std::size_t>(i) < values.size(); ++i) {
        if (i) out += ", ";
        out += JsonNumber(values[static_cast<std::size_t>(i)]);
    }
    return out + "]";
}

bool Extended(const Options& o) {
    return o.model != Model::Siacci || o.hasWind || o.corrections != engine::CorrectionUnit::None;
}

const char* ModelName(Model m) { return m == Model::G1 ? "g1" : m == Model::G7 ? "g7" : "siacci"; }

// Lines after the summary for what a plain table does not have.
std::string ExtraReportLines(const engine::State& s, const Options& o, const Computed& c) {
    const char sep = s.DecimalSeparator;
    const bool en = s.IsEnglish;
    std::string t;
    const std::string model = o.model == Model::Siacci ? "Siacci G1"
                            : en ? std::string("point mass ") + (o.model == Model::G1 ? "G1" : "G7")
                                 : std::string("Punktmasse ") + (o.model == Model::G1 ? "G1" : "G7");
    t += (en ? "model : \t\t\t" : "Modell : \t\t\t") + model + "\r\n";
    if (o.model != Model::Siacci) {
        t += (en ? "air pressure : \t\t" : "Luftdruck : \t\t") + engine::PatternText(c.pressureHpa, "###0.0#", sep) +
             " hPa\r\n";
        t += (en ? "air density : \t\t" : "Luftdichte : \t\t") +
             engine::PatternText(c.airDensityKgM3, "0.0000", sep) + " kg/m3\r\n";
    }
    if (o.hasWind) {
        const double speed = en ? o.wind.speedMs / 0.44704 : o.wind.speedMs;
        t += (en ? "wind : \t\t\t" : "Wind : \t\t\t") + engine::PatternText(speed, "##0.0#", sep) +
             (en ? " mph from " : " m/s von ") + engine::PatternText(o.wind.fromClock, o.wind.fromClock == std::floor(o.wind.fromClock) ? "#0" : "#0.0#", sep) +
             (en ? " o'clock\r\n" : " Uhr\r\n");
    }
    return t;
}

std::string Json(const engine::State& s, const Options& o, const Computed& c) {
    const engine::TrajectoryArrays& r = s.Rows;
    const int n = r.RowsComputed;
    auto field = [](const char* name, const std::string& value, bool last = false) {
        return std::string("    ") + JsonString(name) + ": " + value + (last ? "\n" : ",\n");
    };
    std::string j = "{\n  \"inputs\": {\n";
    j += field("lang", JsonString(s.IsEnglish ? "en" : "de"));
    j += field("description", JsonString(s.BulletDescription));
    j += field("weightGrains", JsonNumber(s.BulletWeightGrains));
    j += field("velocityMs", JsonNumber(s.MuzzleVelocityMs));
    j += field("velocityFps", JsonNumber(s.MuzzleVelocityFps));
    j += field("ballisticCoefficient", JsonNumber(s.BallisticCoefficient));
    j += field("sightHeightInch", JsonNumber(s.SightHeightInch));
    j += field("zeroRangeM", JsonNumber(s.ZeroRangeM));
    j += field("rangeStartM", JsonNumber(s.RangeStartM));
    j += field("rangeEndM", JsonNumber(s.RangeEndM));
    j += field("rangeStepM", JsonNumber(s.RangeStepM));
    j += field("temperatureF", JsonNumber(s.TemperatureF));
    j += field("humidityPercent", JsonNumber(s.HumidityPercent));
    j += field("elevationFt", JsonNumber(s.ElevationFt));
    j += field("diameter", JsonNumber(s.BulletDiameter));
    j += field("diameterUnit", JsonString(s.DiameterUnit));
    const bool extended = Extended(o);
    j += field("muzzleEnergyJ", JsonNumber(s.MuzzleEnergyJ), !extended);
    if (extended) {
        j += field("model", JsonString(ModelName(o.model)));
        j += field("pressureHpa", o.pressureHpa ? JsonNumber(*o.pressureHpa) : "null");
        j += field("windMs", o.hasWind ? JsonNumber(o.wind.speedMs) : "null");
        j += field("windFromClock", JsonNumber(o.wind.fromClock));
        j += field("corrections", JsonString(o.corrections == engine::CorrectionUnit::Moa ? "moa"
                                             : o.corrections == engine::CorrectionUnit::Mil ? "mil" : "none"),
                   true);
    }
    j += "  },\n  \"results\": {\n";
    j += field("departureAngleMoa", JsonNumber(s.DepartureAngleMoa));
    j += field("maxHeightInch", JsonNumber(s.MaxHeightInch));
    j += field("maxHeightRow", JsonNumber(static_cast<double>(s.MaxHeightRow)));
    j += field("lowHeightInch", JsonNumber(s.LowHeightInch));
    j += field("tableRowCount", JsonNumber(static_cast<double>(s.TableRowCount)));
    j += field("rowsComputed", JsonNumber(static_cast<double>(n)), !extended);
    if (extended) {
        const bool pointMass = o.model != Model::Siacci;
        j += field("rowsEnd", JsonString(c.rowsEnd.empty() ? "complete" : c.rowsEnd));
        j += field("pressureHpa", pointMass ? JsonNumber(c.pressureHpa) : "null");
        j += field("airDensityKgM3", pointMass ? JsonNumber(c.airDensityKgM3) : "null");
        j += field("speedOfSoundMs", pointMass ? JsonNumber(c.speedOfSoundMs) : "null", true);
    }
    j += "  },\n  \"rows\": {\n";
    // Metres from start and step: RangeFt / 3.2808 would give 49.99999999999999.
    std::vector<double> rangeM;
    for (int i = 0; i < n; ++i) rangeM.push_back(s.RangeStartM + i * s.RangeStepM);
    j += field("rangeM", JsonArray(rangeM, n));
    j += field("rangeFt", JsonArray(r.RangeFt, n));
    j += field("velocityFps", JsonArray(r.VelocityFps, n));
    j += field("energyFtLb", JsonArray(r.EnergyFtLb, n));
    j += field("penetrationMm", r.HasPenetration ? JsonArray(r.PenetrationMm, n) : "null");
    j += field("elevationMoa", JsonArray(r.ElevationMoa, n));
    j += field("heightOverSightInch", JsonArray(r.HeightOverSightInch, n));
    j += field("dropInch", JsonArray(r.DropInch, n));
    j += field("departureLineCm", JsonArray(r.DepartureLineCm, n));
    j += field("timeS", JsonArray(r.TimeS, n), !extended);
    if (extended) {
        auto column = [&](double engine::TableRow::*member) {
            std::vector<double> v;
            for (const engine::TableRow& row : c.rows) v.push_back(row.*member);
            return JsonArray(v, static_cast<int>(v.size()));
        };
        j += field("driftInch", column(&engine::TableRow::driftInch));
        j += field("elevationCorrectionMoa", column(&engine::TableRow::elevationMoa));
        j += field("windageCorrectionMoa", column(&engine::TableRow::windageMoa));
        j += field("elevationCorrectionMil", column(&engine::TableRow::elevationMil));
        j += field("windageCorrectionMil", column(&engine::TableRow::windageMil), true);
    }
    j += "  }\n}\n";
    return j;
}

} // namespace

engine::RowTextOptions TextOptions(const engine::State& s, const Options& o) {
    engine::RowTextOptions t;
    t.english = s.IsEnglish;
    t.decimalSeparator = s.DecimalSeparator;
    t.hasPenetration = s.Rows.HasPenetration;
    t.drift = o.hasWind;
    t.corrections = o.corrections;
    return t;
}

std::string ValidUtf8(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t n = text.size();
    for (std::size_t i = 0; i < n;) {
        const unsigned char c = p[i];
        std::size_t len = 0;
        unsigned int cp = 0;
        if (c < 0x80) { len = 1; cp = c; }
        else if ((c & 0xE0) == 0xC0) { len = 2; cp = c & 0x1F; }
        else if ((c & 0xF0) == 0xE0) { len = 3; cp = c & 0x0F; }
        else if ((c & 0xF8) == 0xF0) { len = 4; cp = c & 0x07; }
        bool ok = len > 0 && i + len <= n;
        for (std::size_t k = 1; ok && k < len; ++k) {
            if ((p[i + k] & 0xC0) != 0x80) ok = false;
            else cp = (cp << 6) | (p[i + k] & 0x3F);
        }
        // Overlong forms, surrogates and values above U+10FFFF are not UTF-8.
        static constexpr unsigned int kMinForLength[] = {0, 0, 0x80, 0x800, 0x10000};
        if (ok && (cp < kMinForLength[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)))
            ok = false;
        if (ok) {
            out.append(text, i, len);
            i += len;
        } else {
            out += "\xEF\xBF\xBD";
            ++i;
        }
    }
    return out;
}

std::string FormatOutput(engine::State& s, const Options& o, const Computed& c) {
    const engine::RowTextOptions text = TextOptions(s, o);
    switch (o.format) {
    case Format::Report: {
        std::string out = engine::BuildReportText(s);
        if (Extended(o)) out += ExtraReportLines(s, o, c);
        out += "\r\n";
        out += engine::TableRowColumnLine(text);
        for (const engine::TableRow& row : c.rows) out += engine::JoinCells(engine::TableRowCells(row, text)) + "\r\n";
        return out;
    }
    case Format::Tsv: {
        std::string out;
        for (const engine::TableRow& row : c.rows) out += engine::JoinCells(engine::TableRowCells(row, text)) + "\n";
        return out;
    }
    case Format::Csv: {
        engine::RowTextOptions point = text;
        point.decimalSeparator = '.';
        std::string out = CsvLine(engine::TableRowHeadings(point));
        for (const engine::TableRow& row : c.rows) out += CsvLine(engine::TableRowCells(row, point));
        return out;
    }
    case Format::Json:
        return Json(s, o, c);
    case Format::Pdf: // pages, not text: see pdf.h
        return {};
    }
    return {};
}

} // namespace cli
