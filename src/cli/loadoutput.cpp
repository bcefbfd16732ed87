// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/loadoutput.h"

#include <cstdio>
#include <optional>

#include "cli/output.h"
#include "engine/loadreport.h"
#include "engine/numtext.h"

namespace cli {

namespace {

// Formats analysed shots or a charge ladder as one string, which the caller writes out. Both
// output functions go through the same choice: report, then CSV, and JSON for what is left. The
// report takes its wording and number style from the engine, in the chosen language and separator;
// CSV and JSON carry the figures through ExactText, with an empty cell or null where one is
// absent. GroupOutput analyses each group itself, whereas LadderOutput is handed a finished
// ladder.
std::string Json(const std::optional<double>& x) {
    if (!x) return "null";
    if (*x == 0) return "0"; // also for -0
    const std::string t = engine::ExactText(*x);
    // ExactText may return an empty text; null takes its place, since a field without a value
    // would break the JSON.
    return t.empty() ? "null" : t;
}

std::string JsonText(const std::string& text) {
    std::string out = "\"";
    // The bytes must be unsigned: as signed values those from 0x80 up could be negative and would
    // fall into the branch for control characters, which would tear UTF-8 sequences apart.
    for (unsigned char c : ValidUtf8(text)) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c < 0x20) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\u%04x", c);
            out += buf;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out + "\"";
}

std::string Count(int n) { return engine::ExactText(n); }

std::string Csv(const std::optional<double>& x) { return x ? engine::ExactText(*x) : ""; }

std::string CsvText(const std::string& text) {
    const std::string t = ValidUtf8(text);
    // Only text with a comma, a quote or a line end is quoted, and quotes inside it are doubled:
    // a"b becomes "a""b".
    if (t.find_first_of(",\"\r\n") == std::string::npos) return t;
    std::string q = "\"";
    for (char c : t) {
        if (c == '"') q += '"';
        q += c;
    }
    return q + '"';
}

// An unnamed group is known by its place in the file.
std::string NameOf(const engine::NamedGroup& g, std::size_t index) {
    // The index counts from 0 and the name from 1, so an unnamed third group is called "3".
    return g.name.empty() ? Count(static_cast<int>(index + 1)) : g.name;
}

engine::LoadTextOptions TextOptions(const LoadOptions& o) { return {o.english, o.decimalSeparator}; }

} // namespace

std::string GroupOutput(const LoadOptions& o, const std::vector<engine::NamedGroup>& groups) {
    const char* unit = engine::LengthUnitName(o.unit);
    std::string out;
    if (o.format == LoadFormat::Report) {
        const engine::LoadTextOptions t = TextOptions(o);
        std::string range = engine::PatternText(o.range, "0.###", o.decimalSeparator);
        // The pattern leaves the separator behind a whole number: 100 comes out as "100." and
        // loses the point here, while 91.5 stays as it is.
        if (!range.empty() && range.back() == o.decimalSeparator) range.pop_back(); // a whole range
        range += o.yards ? " yd" : " m";
        out += ValidUtf8(o.file) + (o.english ? ": groups at " : ": Gruppen auf ") + range + "\r\n";
        for (std::size_t i = 0; i < groups.size(); ++i) {
            const engine::GroupStats g = engine::AnalyseGroup(groups[i].shots);
            // The angles need the range in metres; the range as typed is only for display.
            const engine::GroupAngles a = engine::GroupAtRange(g, o.unit, o.rangeM, o.click, o.clickUnit);
            out += "\r\n";
            for (const std::string& line :
                 engine::GroupReportLines(ValidUtf8(groups[i].name), static_cast<int>(i + 1), g, a, o.unit, t))
                out += line + "\r\n";
        }
        return out;
    }
    if (o.format == LoadFormat::Csv) {
        // Header and cells are matched by position alone, 23 of each, so a new column has to go
        // into both lists at the same place.
        out += "name,shots,centerX,centerY,extremeSpread,meanRadius,medianRadius,sdX,sdY,radialSd,"
               "extremeSpreadMoa,extremeSpreadMil,meanRadiusMoa,sdXMoa,sdYMoa,precisionMoa,"
               "correctionUpMoa,correctionRightMoa,correctionUpMil,correctionRightMil,clicksUp,clicksRight,message\r\n";
        for (std::size_t i = 0; i < groups.size(); ++i) {
            const engine::GroupStats g = engine::AnalyseGroup(groups[i].shots);
            const engine::GroupAngles a = engine::GroupAtRange(g, o.unit, o.rangeM, o.click, o.clickUnit);
            // Centre and corrections are plain numbers that hold a value even without shots. This
            // test blanks them for an empty group, so that a 0 is not taken for a measured centre;
            // the other figures can be absent by themselves.
            const bool any = g.shots > 0;
            const std::vector<std::string> cells = {
                CsvText(NameOf(groups[i], i)), Count(g.shots),
                any ? Csv(g.centerX) : "", any ? Csv(g.centerY) : "",
                Csv(g.extremeSpread), Csv(g.meanRadius), Csv(g.medianRadius), Csv(g.sdX), Csv(g.sdY), Csv(g.radialSd),
                Csv(a.extremeSpreadMoa), Csv(a.extremeSpreadMil), Csv(a.meanRadiusMoa), Csv(a.sdXMoa), Csv(a.sdYMoa),
                Csv(a.precisionMoa), any ? Csv(a.upMoa) : "", any ? Csv(a.rightMoa) : "", any ? Csv(a.upMil) : "",
                any ? Csv(a.rightMil) : "", Csv(a.upClicks), Csv(a.rightClicks),
                CsvText(engine::LoadMessageText(g.message, o.english))};
            for (std::size_t k = 0; k < cells.size(); ++k) out += (k ? "," : "") + cells[k];
            out += "\r\n";
        }
        return out;
    }
    out += "{\n";
    out += "  \"unit\": \"" + std::string(unit) + "\",\n";
    out += "  \"range\": " + Json(o.range) + ",\n";
    out += std::string("  \"rangeUnit\": \"") + (o.yards ? "yd" : "m") + "\",\n";
    out += "  \"groups\": [";
    for (std::size_t i = 0; i < groups.size(); ++i) {
        const engine::GroupStats g = engine::AnalyseGroup(groups[i].shots);
        const engine::GroupAngles a = engine::GroupAtRange(g, o.unit, o.rangeM, o.click, o.clickUnit);
        const bool any = g.shots > 0;
        // A typed empty value, so that both branches of the conditionals below have the same type.
        const std::optional<double> none;
        // Starts each field on a new line but adds no comma. The calls append it, except for
        // message, which is the last field of the object.
        auto field = [](const char* name, const std::string& value) { return "\n      \"" + std::string(name) + "\": " + value; };
        out += std::string(i ? "," : "") + "\n    {";
        out += field("name", JsonText(NameOf(groups[i], i))) + ",";
        out += field("shots", Count(g.shots)) + ",";
        out += field("centerX", Json(any ? std::optional(g.centerX) : none)) + ",";
        out += field("centerY", Json(any ? std::optional(g.centerY) : none)) + ",";
        out += field("extremeSpread", Json(g.extremeSpread)) + ",";
        out += field("meanRadius", Json(g.meanRadius)) + ",";
        out += field("medianRadius", Json(g.medianRadius)) + ",";
        out += field("sdX", Json(g.sdX)) + ",";
        out += field("sdY", Json(g.sdY)) + ",";
        out += field("radialSd", Json(g.radialSd)) + ",";
        out += field("extremeSpreadMoa", Json(a.extremeSpreadMoa)) + ",";
        out += field("extremeSpreadMil", Json(a.extremeSpreadMil)) + ",";
        out += field("meanRadiusMoa", Json(a.meanRadiusMoa)) + ",";
        out += field("meanRadiusMil", Json(a.meanRadiusMil)) + ",";
        out += field("sdXMoa", Json(a.sdXMoa)) + ",";
        out += field("sdYMoa", Json(a.sdYMoa)) + ",";
        out += field("radialSdMoa", Json(a.radialSdMoa)) + ",";
        out += field("precisionMoa", Json(a.precisionMoa)) + ",";
        out += field("correctionUpMoa", Json(any ? std::optional(a.upMoa) : none)) + ",";
        out += field("correctionRightMoa", Json(any ? std::optional(a.rightMoa) : none)) + ",";
        out += field("correctionUpMil", Json(any ? std::optional(a.upMil) : none)) + ",";
        out += field("correctionRightMil", Json(any ? std::optional(a.rightMil) : none)) + ",";
        out += field("clicksUp", Json(a.upClicks)) + ",";
        out += field("clicksRight", Json(a.rightClicks)) + ",";
        // An absent message is a bare null; a present one is escaped and quoted by JsonText.
        out += field("message", g.message == engine::LoadMessage::None
                                    ? "null"
                                    : JsonText(engine::LoadMessageText(g.message, o.english)));
        out += "\n    }";
    }
    // With no groups the bracket closes on the same line, giving "groups": [].
    out += groups.empty() ? "]\n}\n" : "\n  ]\n}\n";
    return out;
}

std::string LadderOutput(const LoadOptions& o, const engine::Ladder& l) {
    std::string out;
    if (o.format == LoadFormat::Report) {
        const engine::LoadTextOptions t = TextOptions(o);
        out += ValidUtf8(o.file) + (o.english ? ": charge ladder" : ": Ladungsleiter") + "\r\n\r\n";
        // Depends on whether a groups file was given, not on whether a charge has a group. Heading
        // and rows get the same flag, so the number of columns is the same throughout.
        const bool groups = !o.groupsFile.empty();
        out += engine::LadderHeading(o.grams, o.feetPerSecond, groups, o.unit, t) + "\r\n";
        for (const engine::LadderStep& s : l.steps) {
            const std::vector<std::string> cells = engine::LadderRowCells(s, groups, o.unit, t);
            for (std::size_t k = 0; k < cells.size(); ++k) out += (k ? "\t" : "") + cells[k];
            out += "\r\n";
        }
        out += "\r\n" + engine::LadderNodeText(l, o.grams, o.feetPerSecond, t) + "\r\n";
        return out;
    }
    if (o.format == LoadFormat::Csv) {
        const bool groups = !o.groupsFile.empty();
        out += std::string("charge,shots,mean,sd,es,slope,node") + (groups ? ",extremeSpread,meanRadius" : "") + "\r\n";
        for (std::size_t i = 0; i < l.steps.size(); ++i) {
            const engine::LadderStep& s = l.steps[i];
            // The node is a range of step indices with both ends included: first 1 and last 3 mark
            // the second, third and fourth charge.
            const bool inNode = l.node && i >= l.node->first && i <= l.node->last;
            out += engine::ExactText(s.charge) + "," + Count(s.shots) + "," + Csv(s.mean) + "," + Csv(s.sd) +
                   "," + Csv(s.es) + "," + Csv(s.slope) + "," + (inNode ? "1" : "0");
            // A charge without a group still gets its two empty cells, which keeps each line at
            // the nine columns of the header.
            if (groups)
                out += "," + (s.group ? Csv(s.group->extremeSpread) : "") + "," + (s.group ? Csv(s.group->meanRadius) : "");
            out += "\r\n";
        }
        return out;
    }
    out += "{\n";
    out += std::string("  \"chargeUnit\": \"") + (o.grams ? "g" : "gr") + "\",\n";
    out += std::string("  \"velocityUnit\": \"") + (o.feetPerSecond ? "ft/s" : "m/s") + "\",\n";
    // The length unit applies only to the group sizes, so it is written only when those fields
    // are.
    if (!o.groupsFile.empty()) out += "  \"unit\": \"" + std::string(engine::LengthUnitName(o.unit)) + "\",\n";
    out += "  \"steps\": [";
    for (std::size_t i = 0; i < l.steps.size(); ++i) {
        const engine::LadderStep& s = l.steps[i];
        out += std::string(i ? "," : "") + "\n    {\"charge\": " + Json(s.charge) +
               ", \"shots\": " + Count(s.shots) + ", \"mean\": " + Json(s.mean) + ", \"sd\": " + Json(s.sd) +
               ", \"es\": " + Json(s.es) + ", \"slope\": " + Json(s.slope);
        if (!o.groupsFile.empty()) {
            const std::optional<double> none;
            // A charge without a group gives two nulls and groupShots 0. The count tells it from a
            // group of one shot, whose extreme spread is absent as well.
            out += ", \"extremeSpread\": " + Json(s.group ? s.group->extremeSpread : none) +
                   ", \"meanRadius\": " + Json(s.group ? s.group->meanRadius : none) +
                   ", \"groupShots\": " + Count(s.group ? s.group->shots : 0);
        }
        out += "}";
    }
    out += l.steps.empty() ? "],\n" : "\n  ],\n";
    // The field is written in both cases, so a reader finds either the object or null and need not
    // test for the name.
    if (l.node) {
        out += "  \"node\": {\"from\": " + Json(l.node->from) + ", \"to\": " + Json(l.node->to) +
               ", \"middle\": " + Json(l.node->middle) + ", \"spread\": " + Json(l.node->spread) + "},\n";
    } else {
        out += "  \"node\": null,\n";
    }
    // Last field of the object: it has no comma after it, and the closing brace belongs to the
    // same expression.
    out += "  \"message\": " +
           (l.message == engine::LoadMessage::None ? std::string("null")
                                                   : JsonText(engine::LoadMessageText(l.message, o.english))) +
           "\n}\n";
    return out;
}

} // namespace cli
