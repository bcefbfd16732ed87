// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/windsettings.h"

#include <charconv>
#include <cmath>
#include <filesystem>
#include <optional>

#include "engine/codepage.h"
#include "engine/files.h"
#include "engine/numtext.h"

namespace engine {

namespace {

constexpr double kMetresPerSecondPerMph = 0.44704;
// One inch per 100 yards is 2.54 cm per 91.44 m.
constexpr double kCmPer100mPerInchPer100yd = 2.54 / 0.9144;

// The whole text one number (with an optional unit after a blank).
std::optional<double> Number(std::string_view text, std::string_view unit = {})
{
    while (!text.empty() && text.back() == ' ')
        text.remove_suffix(1);
    if (!unit.empty()) {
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
    if (t[0] == '.' || (t.size() > 1 && t[0] == '-' && t[1] == '.'))
        t.insert(t[0] == '-' ? 1 : 0, "0");
    double x = 0;
    const auto res = std::from_chars(t.data(), t.data() + t.size(), x);
    if (res.ec != std::errc{} || res.ptr != t.data() + t.size() || !std::isfinite(x))
        return std::nullopt;
    return x;
}

bool Inside(double x, double lo, double hi) { return x >= lo && x <= hi; }

std::string Plain(double x)
{
    std::string t = PlainText(x);
    if (!t.empty() && t.front() == ' ')
        t.erase(0, 1);
    return t;
}

} // namespace

WindSettings DefaultWindSettings(bool english)
{
    WindSettings w;
    w.unit = english ? DialUnit::Moa : DialUnit::Mil;
    return w;
}

double WindShown(const WindSettings& w, bool english)
{
    if (english)
        return w.windTypedInMph ? w.windMph : w.windMs / kMetresPerSecondPerMph;
    return w.windMs;
}

void SetWindShown(WindSettings& w, double shown, bool english)
{
    w.windTypedInMph = english;
    w.windMph = english ? shown : 0;
    w.windMs = english ? shown * kMetresPerSecondPerMph : shown;
}

double ClickShown(const WindSettings& w, bool english)
{
    if (w.unit != DialUnit::Length || w.clickInInch == english)
        return w.click;
    return english ? w.click / kCmPer100mPerInchPer100yd : w.click * kCmPer100mPerInchPer100yd;
}

void SetClickShown(WindSettings& w, double shown, bool english)
{
    w.click = shown;
    w.clickInInch = english && w.unit == DialUnit::Length;
}

std::string WindSettingsText(const WindSettings& w)
{
    std::string t;
    auto line = [&t](const std::string& s) { t += s + "\r\n"; };
    line(kWindFileSignature);
    line(std::string("Modell=") + (w.model == WindModel::Siacci        ? "siacci"
                                   : w.model == WindModel::PointMassG1 ? "g1"
                                                                       : "g7"));
    line("G7=" + (w.g7Coefficient > 0 ? Plain(w.g7Coefficient) : std::string()));
    line("Wind=" + (w.windTypedInMph ? Plain(w.windMph) + " mph" : Plain(w.windMs) + " m/s"));
    line("Von=" + Plain(w.clock));
    line(std::string("Korrektur=") + (w.unit == DialUnit::Moa   ? "moa"
                                      : w.unit == DialUnit::Mil ? "mil"
                                                                      : "laenge"));
    std::string click;
    if (w.click > 0) {
        click = Plain(w.click);
        if (w.unit == DialUnit::Length)
            click += w.clickInInch ? " in" : " cm";
    }
    line("Klick=" + click);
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
        const std::size_t eq = l.find('=');
        if (eq == std::string_view::npos)
            continue;
        const std::string_view key = l.substr(0, eq);
        const std::string_view value = l.substr(eq + 1);
        if (key == "Modell") {
            if (value == "siacci")
                w.model = WindModel::Siacci;
            else if (value == "g1")
                w.model = WindModel::PointMassG1;
            else if (value == "g7")
                w.model = WindModel::PointMassG7;
        } else if (key == "G7") {
            if (value.empty())
                w.g7Coefficient = 0;
            else if (auto x = Number(value); x && Inside(*x, kCoefficientMin, kCoefficientMax))
                w.g7Coefficient = *x;
        } else if (key == "Wind") {
            if (auto ms = Number(value, "m/s"); ms && Inside(*ms, 0, kWindMax)) {
                SetWindShown(w, *ms, false);
            } else if (auto mph = Number(value, "mph"); mph && Inside(*mph, 0, kWindMax)) {
                SetWindShown(w, *mph, true);
            }
        } else if (key == "Von") {
            if (auto x = Number(value); x && Inside(*x, 1, 12) && *x == std::floor(*x))
                w.clock = static_cast<int>(*x);
        } else if (key == "Korrektur") {
            if (value == "moa")
                w.unit = DialUnit::Moa;
            else if (value == "mil")
                w.unit = DialUnit::Mil;
            else if (value == "laenge")
                w.unit = DialUnit::Length;
        } else if (key == "Klick") {
            clickText = value;
            clickSeen = true;
        }
    }
    if (clickSeen) {
        if (clickText.empty()) {
            w.click = 0;
        } else if (w.unit == DialUnit::Length) {
            if (auto cm = Number(clickText, "cm"); cm && Inside(*cm, kClickMin, kClickMax)) {
                w.click = *cm;
                w.clickInInch = false;
            } else if (auto in = Number(clickText, "in"); in && Inside(*in, kClickMin, kClickMax)) {
                w.click = *in;
                w.clickInInch = true;
            }
        } else if (auto x = Number(clickText); x && Inside(*x, kClickMin, kClickMax)) {
            w.click = *x;
        }
    }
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
