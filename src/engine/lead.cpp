// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/lead.h"

#include "engine/numtext.h"
#include "engine/units.h"

namespace engine {

namespace {

const char* UnitName(CorrectionUnit u) { return u == CorrectionUnit::Mil ? "mil" : "MOA"; }

} // namespace

double LeadInch(double targetSpeedMs, double timeS) { return targetSpeedMs * timeS / kMetresPerInch; }

double RowLeadInch(const TableRow& row, double targetSpeedMs)
{
    // At the muzzle the Siacci table's time may differ from 0 in the last bits.
    return row.rangeFt > 0 ? LeadInch(targetSpeedMs, row.timeS) : 0;
}

double LeadAngle(const TableRow& row, double targetSpeedMs, CorrectionUnit unit)
{
    // The aim goes ahead of the target: the opposite of a correction that
    // brings an impact that far to the right back onto the aim.
    const double lead = RowLeadInch(row, targetSpeedMs);
    return unit == CorrectionUnit::Mil ? CorrectionMil(-lead, row.rangeFt) : CorrectionMoa(-lead, row.rangeFt);
}

std::vector<std::string> LeadHeadings(bool en, CorrectionUnit corrections)
{
    std::vector<std::string> h{en ? "Lead (inch)" : "Vorhalt (cm)"};
    if (corrections != CorrectionUnit::None)
        h.push_back(std::string(en ? "Lead (" : "Vorhalt (") + UnitName(corrections) + ")");
    return h;
}

std::string LeadColumnNames(bool en, CorrectionUnit corrections)
{
    std::string t = en ? "\tlead" : "\tVorhalt";
    if (corrections != CorrectionUnit::None)
        t += en ? "\tlead corr." : "\tVorhaltk.";
    return t;
}

std::vector<std::string> LeadCells(const TableRow& row, double targetSpeedMs, bool en, CorrectionUnit corrections,
                                   char sep)
{
    const double lead = RowLeadInch(row, targetSpeedMs);
    std::vector<std::string> c{PatternText(en ? lead : lead * kCmPerInch, "###0.00", sep)};
    if (corrections != CorrectionUnit::None)
        c.push_back(PatternText(LeadAngle(row, targetSpeedMs, corrections), "##0.00", sep));
    return c;
}

} // namespace engine
