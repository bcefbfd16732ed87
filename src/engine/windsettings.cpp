// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/windsettings.h"

#include <charconv>
#include <cmath>
#include <filesystem>
#include <optional>

#include "engine/codepage.h"
#include "engine/files.h"
#include "engine/numtext.h"
#include "engine/units.h"

namespace engine {

namespace {

// One inch per 100 yards is 2.54 cm per 91.44 m.
constexpr double kCmPer100mPerInchPer100yd = kCmPerInch / kMetresPerYard;

} // namespace

// Works on the view from both ends: trailing blanks, the unit, the blanks before the unit, then
// leading blanks, so "4.5 m/s" with the unit "m/s" comes down to "4.5" and gives 4.5. Only the
// blank character is trimmed; a tab makes the text unreadable. Empty text gives nullopt.
std::optional<double> ItemNumber(std::string_view text, std::string_view unit)
{
    while (!text.empty() && text.back() == ' ')
        text.remove_suffix(1);
    if (!unit.empty()) {
        // A text no longer than the unit cannot hold a number as well, so a bare "m/s" ends here,
        // and the substr below cannot start before the text.
        if (text.size() <= unit.size() || text.substr(text.size() - unit.size()) != unit)
            return std::nullopt;
        text.remove_suffix(unit.size());
        while (!text.empty() && text.back() == ' ')
            text.remove_suffix(1);
    }
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    if (text.empty())
        return std::nullopt;
    // The whole rest one number, as PlainText writes it: a second number or
    // letters make it no number of ours.
    std::string t(text);
    // A zero goes before a leading point: ".5" becomes "0.5" and "-.5" becomes "-0.5".
    if (t[0] == '.' || (t.size() > 1 && t[0] == '-' && t[1] == '.'))
        t.insert(t[0] == '-' ? 1 : 0, "0");
    double x = 0;
    const auto res = std::from_chars(t.data(), t.data() + t.size(), x);
    // from_chars stops at the first character it cannot use, so "4.5 6" is refused by the end
    // pointer. It also accepts "inf" and "nan", which is why the result must be finite.
    if (res.ec != std::errc{} || res.ptr != t.data() + t.size() || !std::isfinite(x))
        return std::nullopt;
    return x;
}

namespace {

// Both limits belong to the range. NaN fails both comparisons and counts as outside.
bool Inside(double x, double lo, double hi) { return x >= lo && x <= hi; }

} // namespace

WindSettings DefaultWindSettings(bool english)
{
    WindSettings w;
    w.unit = english ? DialUnit::Moa : DialUnit::Mil;
    return w;
}

double WindShown(const WindSettings& w, bool english)
{
    // A wind typed in mph is shown from the held mph figure, so it returns exactly as typed
    // instead of through m/s and back.
    if (english)
        return w.windTypedInMph ? w.windMph : w.windMs / kMetresPerSecondPerMph;
    return w.windMs;
}

// Keeps windMs in metres per second whatever the language, so the calculation can read it alone:
// 10 mph stores windMph 10 and windMs about 4.47. A wind typed in m/s sets windMph to 0.
void SetWindShown(WindSettings& w, double shown, bool english)
{
    w.windTypedInMph = english;
    w.windMph = english ? shown : 0;
    w.windMs = english ? shown * kMetresPerSecondPerMph : shown;
}

// Only a length click typed in the other language's unit is converted. The factor is 2.54 /
// 0.9144, about 2.78, so 1 cm per 100 m shows as 0.36 inch per 100 yd; a MOA or mil click is the
// same in both languages.
double ClickShown(const WindSettings& w, bool english)
{
    if (w.unit != DialUnit::Length || w.clickInInch == english)
        return w.click;
    return english ? w.click / kCmPer100mPerInchPer100yd : w.click * kCmPer100mPerInchPer100yd;
}

// Looks at w.unit to decide whether the inch mark applies, so the unit has to be set before the
// click.
void SetClickShown(WindSettings& w, double shown, bool english)
{
    w.click = shown;
    w.clickInInch = english && w.unit == DialUnit::Length;
}

// --- the items, shared with the profiles ---------------------------------------

std::string ModelItem(WindModel m)
{
    return m == WindModel::Siacci        ? "siacci"
           : m == WindModel::PointMassG1 ? "g1"
           : m == WindModel::PointMassG7 ? "g7"
                                         : "eigen";
}

bool SetModelItem(WindSettings& w, std::string_view value)
{
    if (value == "siacci")
        w.model = WindModel::Siacci;
    else if (value == "g1")
        w.model = WindModel::PointMassG1;
    else if (value == "g7")
        w.model = WindModel::PointMassG7;
    else if (value == "eigen")
        w.model = WindModel::PointMassCustom;
    else
        return false;
    return true;
}

std::string G7Item(const WindSettings& w) { return w.g7Coefficient > 0 ? PlainTextUnsigned(w.g7Coefficient) : std::string(); }

bool SetG7Item(WindSettings& w, std::string_view value)
{
    // An empty value is how "none entered" is written, so it succeeds and clears the coefficient.
    // A written "0" lies below kCoefficientMin and is refused.
    if (value.empty()) {
        w.g7Coefficient = 0;
        return true;
    }
    const auto x = ItemNumber(value);
    if (!x || !Inside(*x, kCoefficientMin, kCoefficientMax))
        return false;
    w.g7Coefficient = *x;
    return true;
}

std::string WindItem(const WindSettings& w)
{
    return w.windTypedInMph ? PlainTextUnsigned(w.windMph) + " mph" : PlainTextUnsigned(w.windMs) + " m/s";
}

bool SetWindItem(WindSettings& w, std::string_view value)
{
    // The unit is part of the value: a bare "4.5" fits neither reader and is refused. The limit is
    // the same number in both units, 50 m/s or 50 mph.
    if (auto ms = ItemNumber(value, "m/s"); ms && Inside(*ms, 0, kWindMax))
        SetWindShown(w, *ms, false);
    else if (auto mph = ItemNumber(value, "mph"); mph && Inside(*mph, 0, kWindMax))
        SetWindShown(w, *mph, true);
    else
        return false;
    return true;
}

std::string ClockItem(const WindSettings& w) { return PlainTextUnsigned(w.clock); }

bool SetClockItem(WindSettings& w, std::string_view value)
{
    const auto x = ItemNumber(value);
    // Only whole hours pass, so 3.5 is refused and the cast below loses nothing.
    if (!x || !Inside(*x, 1, 12) || *x != std::floor(*x))
        return false;
    w.clock = static_cast<int>(*x);
    return true;
}

std::string UnitItem(DialUnit u) { return u == DialUnit::Moa ? "moa" : u == DialUnit::Mil ? "mil" : "laenge"; }

bool SetUnitItem(WindSettings& w, std::string_view value)
{
    if (value == "moa")
        w.unit = DialUnit::Moa;
    else if (value == "mil")
        w.unit = DialUnit::Mil;
    else if (value == "laenge")
        w.unit = DialUnit::Length;
    else
        return false;
    return true;
}

std::string ClickItem(const WindSettings& w)
{
    std::string click;
    if (w.click > 0) {
        click = PlainTextUnsigned(w.click);
        if (w.unit == DialUnit::Length)
            click += w.clickInInch ? " in" : " cm";
    }
    return click;
}

bool SetClickItem(WindSettings& w, std::string_view value)
{
    if (value.empty()) {
        w.click = 0;
        w.clickInInch = false;
        return true;
    }
    // In the length unit the value must end in "cm" or "in", which also decides clickInInch; a MOA
    // or mil click must be a bare number, so "0.1 cm" fails there.
    if (w.unit == DialUnit::Length) {
        if (auto cm = ItemNumber(value, "cm"); cm && Inside(*cm, kClickMin, kClickMax)) {
            w.click = *cm;
            w.clickInInch = false;
        } else if (auto in = ItemNumber(value, "in"); in && Inside(*in, kClickMin, kClickMax)) {
            w.click = *in;
            w.clickInInch = true;
        } else {
            return false;
        }
        return true;
    }
    const auto x = ItemNumber(value);
    if (!x || !Inside(*x, kClickMin, kClickMax))
        return false;
    w.click = *x;
    return true;
}

// --- the file -------------------------------------------------------------------

std::string WindSettingsText(const WindSettings& w)
{
    std::string t;
    auto line = [&t](const std::string& s) { t += s + "\r\n"; };
    line(kWindFileSignature);
    line("Modell=" + ModelItem(w.model));
    line("G7=" + G7Item(w));
    line("Wind=" + WindItem(w));
    line("Von=" + ClockItem(w));
    line("Korrektur=" + UnitItem(w.unit));
    line("Klick=" + ClickItem(w));
    // Only when one is in use, so that a file of the window without
    // profiles stays as it always was.
    if (!w.profile.empty())
        line("Profil=" + w.profile);
    // The text is put together in UTF-8 and converted as a whole, because the profile name may
    // hold letters outside ASCII; LoadWindSettings converts back before parsing.
    return Utf8ToCp1252(t);
}

WindSettings ParseWindSettings(std::string_view bytes, bool english)
{
    WindSettings w = DefaultWindSettings(english);
    const std::vector<std::string_view> lines = SplitLines(bytes);
    if (lines.empty() || lines[0] != kWindFileSignature)
        return w;
    // The click needs the unit, which may come after it.
    std::string_view clickText;
    bool clickSeen = false;
    for (std::size_t i = 1; i < lines.size(); ++i) {
        const std::string_view l = lines[i];
        // The split is at the first '=', so a profile name may contain further ones. Lines without
        // any are skipped.
        const std::size_t eq = l.find('=');
        if (eq == std::string_view::npos)
            continue;
        const std::string_view key = l.substr(0, eq);
        const std::string_view value = l.substr(eq + 1);
        // An item that cannot be read keeps its default.
        if (key == "Modell")
            SetModelItem(w, value);
        else if (key == "G7")
            SetG7Item(w, value);
        else if (key == "Wind")
            SetWindItem(w, value);
        else if (key == "Von")
            SetClockItem(w, value);
        else if (key == "Korrektur")
            SetUnitItem(w, value);
        else if (key == "Profil")
            w.profile = std::string(value);
        else if (key == "Klick") {
            clickText = value;
            clickSeen = true;
        }
    }
    // Read only now that the unit is settled: "Klick=0.1 cm" standing before "Korrektur=laenge"
    // would be refused if it were read against the default unit.
    if (clickSeen)
        SetClickItem(w, clickText);
    return w;
}

WindSettings LoadWindSettings(bool english, const std::string& path)
{
    std::error_code ec;
    // A FIFO or a device under the name would block the read, or never end.
    if (!std::filesystem::is_regular_file(path, ec))
        return DefaultWindSettings(english);
    std::string bytes;
    // The file is a hundred bytes; anything beyond 64 KiB is not one of ours.
    if (!ReadFileBytes(path, bytes, 64 * 1024))
        return DefaultWindSettings(english);
    return ParseWindSettings(Cp1252ToUtf8(bytes), english);
}

FileStatus SaveWindSettings(const WindSettings& w, const std::string& path)
{
    return SaveFile(path, WindSettingsText(w));
}

} // namespace engine
