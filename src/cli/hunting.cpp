// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/hunting.h"

#include <cmath>

#include "cli/optiontable.h"
#include "engine/huntinglaw.h"
#include "engine/huntingtext.h"
#include "engine/lead.h"
#include "engine/pointblank.h"
#include "engine/rangecard.h"
#include "engine/units.h"

namespace cli {

namespace {

// Ties the hunting options to the engine and to the table's output. ApplyPointBlank runs before
// the table is flown and may change the zero in shot and state; JudgeHunting runs after it and
// reads c.rows. Their findings travel in Computed to the functions that build report lines and
// JSON, which compute no zero or verdict of their own. The lead figures take another path: they
// are worked out from the rows while the text is built.
unsigned ModelBitOf(Model m) {
    return m == Model::G1 ? kG1 : m == Model::G7 ? kG7 : m == Model::Custom ? kCustom : kSiacci;
}

std::string Json(double x) { return JsonDouble(x); }

std::string Json(const std::optional<double>& x) { return x ? Json(*x) : "null"; }

std::string Json(const std::optional<bool>& x) { return x ? (*x ? "true" : "false") : "null"; }

std::string Field(const char* name, const std::string& value) {
    return std::string("    \"") + name + "\": " + value + ",\n";
}

// "label : " and TABs up to the value's column, as the report's other lines.
std::string Line(const std::string& label, const std::string& value) {
    std::size_t column = 0;
    // Counts characters, not bytes: UTF-8 continuation bytes have 10 as their top bits and are
    // skipped, so an umlaut takes one column.
    for (unsigned char ch : label + " : ")
        if ((ch & 0xC0) != 0x80) ++column;
    std::string tabs = "\t";
    // The first TAB is there in any case and the loop adds the rest up to column 32. With 13
    // columns of label the first TAB reaches 16 and two more reach 32; a label of 32 columns or
    // more gets just the one.
    for (column = (column / 8 + 1) * 8; column < 32; column += 8) tabs += '\t';
    return label + " : " + tabs + value + "\r\n";
}

} // namespace

// Asks whether an option was given, not what its value is.
bool AnyHunting(const Options& o) {
    const engine::ShotHunting& h = o.hunting;
    return h.pointBlankZoneInch || h.minEnergyFtLb || h.law != engine::HuntingLaw::None || h.targetSpeedMs;
}

void ApplyPointBlank(const Options& o, engine::Shot& shot, engine::State& s, Computed& c) {
    if (!o.hunting.pointBlankZoneInch) return;
    // The search gets the upper limit of the zero option for this model, so found and typed zeros
    // share one bound.
    const double maxZeroM = LimitsFor(Option("zero"), ModelBitOf(o.model)).first.hi;
    c.pointBlank = engine::FindPointBlank(shot, s, maxZeroM);
    // The result stays in c on failure too, because HuntingJsonResults makes its nulls and its
    // note from the status.
    if (c.pointBlank->status != engine::PointBlankStatus::Ok) return;
    // Shot and state each hold the zero range. Both must change together, or they would disagree
    // about the zero.
    shot.zero.rangeM = c.pointBlank->farZeroM;
    s.ZeroRangeM = c.pointBlank->farZeroM;
}

void JudgeHunting(const Options& o, const engine::Shot& shot, const engine::State& s, Computed& c) {
    // The result is an index into c.rows. The report and the JSON use it unchecked, so the rows
    // must not be changed afterwards.
    if (o.hunting.minEnergyFtLb) c.belowMinEnergyRow = engine::FirstRowBelowEnergy(c.rows, *o.hunting.minEnergyFtLb);
    if (o.hunting.law == engine::HuntingLaw::None) return;
    // The law judges the load the table was flown with: a trued one.
    engine::Shot judged = shot;
    if (o.hasTruing) {
        judged.load.velocityFps = s.MuzzleVelocityFps;
        // The velocity comes from the state after either kind of truing, the coefficient only when
        // it was the figure trued. The changes go into a copy, so the caller's shot stays as it
        // was.
        if (o.trueFor == engine::TrueFor::Coefficient) judged.load.coefficient = s.BallisticCoefficient;
    }
    c.law = engine::JudgeLoad(judged, s);
}

std::string HuntingReportLines(const engine::State& s, const Options& o, const Computed& c) {
    if (!AnyHunting(o)) return {};
    const char sep = s.DecimalSeparator;
    const bool en = s.IsEnglish;
    std::string t;
    if (c.pointBlank)
        for (const auto& [label, value] : engine::PointBlankLines(*c.pointBlank, en, o.yards, sep)) t += Line(label, value);
    if (o.hunting.minEnergyFtLb) {
        // Without a row below the minimum, first stays empty and last gives the end of the table;
        // with no rows at all both are empty.
        std::optional<double> first, last;
        if (c.belowMinEnergyRow) first = c.rows[*c.belowMinEnergyRow].rangeM;
        if (!c.rows.empty()) last = c.rows.back().rangeM;
        const auto [label, value] = engine::MinEnergyLine(*o.hunting.minEnergyFtLb, first, last, en, o.yards, sep);
        t += Line(label, value);
    }
    if (c.law)
        for (const auto& [label, value] : engine::LawLines(*c.law, en, sep)) t += Line(label, value);
    if (o.hunting.targetSpeedMs) {
        const auto [label, value] = engine::TargetSpeedLine(*o.hunting.targetSpeedMs, en, sep);
        t += Line(label, value);
    }
    return t;
}

// Headings, short names and cells test the same option and use the same unit of correction, which
// keeps the columns in step.
std::vector<std::string> LeadHeadingsFor(const Options& o) {
    if (!o.hunting.targetSpeedMs) return {};
    return engine::LeadHeadings(o.state.IsEnglish, o.corrections);
}

std::string LeadColumnNamesFor(const Options& o) {
    if (!o.hunting.targetSpeedMs) return {};
    return engine::LeadColumnNames(o.state.IsEnglish, o.corrections);
}

std::vector<std::string> LeadCellsFor(const Options& o, const engine::TableRow& row, char sep) {
    if (!o.hunting.targetSpeedMs) return {};
    return engine::LeadCells(row, *o.hunting.targetSpeedMs, o.state.IsEnglish, o.corrections, sep);
}

std::string HuntingJsonInputs(const Options& o) {
    const engine::ShotHunting& h = o.hunting;
    std::string j;
    if (h.pointBlankZoneInch) j += Field("pointBlankZoneInch", Json(*h.pointBlankZoneInch));
    // The option is held in ft lb, but the JSON field is in joules.
    if (h.minEnergyFtLb) j += Field("minEnergyJ", Json(engine::EnergyJ(*h.minEnergyFtLb)));
    if (h.law != engine::HuntingLaw::None) j += Field("hunting", "\"de\"");
    if (h.targetSpeedMs) j += Field("targetSpeedMs", Json(*h.targetSpeedMs));
    return j;
}

std::string HuntingJsonResults(const Options& o, const Computed& c) {
    std::string j;
    if (c.pointBlank) {
        const engine::PointBlankResult& pb = *c.pointBlank;
        const bool ok = pb.status == engine::PointBlankStatus::Ok;
        const engine::PointBlankFigures& f = pb.figures;
        // Once a point-blank zero was asked for, its fields are written in any case; without a
        // usable zero they hold null and a note follows.
        auto known = [ok](double x) { return ok ? Json(x) : std::string("null"); };
        j += Field("pointBlankZeroM", known(pb.farZeroM));
        j += Field("pointBlankNearZeroM", known(f.nearZeroM));
        j += Field("pointBlankRangeM", known(f.rangeM));
        j += Field("pointBlankHeight100Cm", known(f.height100Inch * engine::kCmPerInch));
        j += Field("pointBlankStartM", ok ? Json(f.startM) : "null");
        j += Field("pointBlankApexCm", known(f.apexInch * engine::kCmPerInch));
        if (!ok) {
            std::string note = engine::PointBlankFailure(pb, o.state.IsEnglish, '.');
            j += Field("pointBlankNote", "\"" + note + "\"");
        }
    }
    if (o.hunting.minEnergyFtLb)
        j += Field("minEnergyRangeM", c.belowMinEnergyRow ? Json(c.rows[*c.belowMinEnergyRow].rangeM) : "null");
    if (c.law) {
        const engine::LawResult& l = *c.law;
        j += Field("energy100J", Json(l.energy100J));
        j += Field("energy200J", Json(l.energy200J));
        j += Field("calibreMm", Json(l.calibreMm));
        // Verdicts are taken by position: the first is for roe deer, the second for hoofed game. A
        // list too short gives null, as does a verdict left open.
        j += Field("lawRoeDeer", Json(l.verdicts.size() > 0 ? l.verdicts[0].meets : std::nullopt));
        j += Field("lawHoofedGame", Json(l.verdicts.size() > 1 ? l.verdicts[1].meets : std::nullopt));
    }
    return j;
}

std::string HuntingJsonRows(const Options& o, const Computed& c) {
    if (!o.hunting.targetSpeedMs) return {};
    const double speed = *o.hunting.targetSpeedMs;
    // Builds one JSON array with a value for each row, in the order of c.rows; no rows give "[]".
    auto array = [&](auto value) {
        std::string a = "[";
        for (std::size_t i = 0; i < c.rows.size(); ++i) a += (i ? ", " : "") + Json(value(c.rows[i]));
        return a + "]";
    };
    std::string j = Field("leadInch", array([speed](const engine::TableRow& r) { return engine::RowLeadInch(r, speed); }));
    const engine::CorrectionUnit unit = o.corrections;
    // The field's name carries the unit, so a reader needs no other field to interpret the angles.
    // Without a correction unit only the lead in inches is written.
    if (unit != engine::CorrectionUnit::None)
        j += Field(unit == engine::CorrectionUnit::Moa ? "leadMoa" : "leadMil",
                   array([speed, unit](const engine::TableRow& r) { return engine::LeadAngle(r, speed, unit); }));
    return j;
}

} // namespace cli
