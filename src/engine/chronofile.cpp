// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/chronofile.h"

#include <charconv>
#include <cmath>
#include <filesystem>
#include <optional>

#include "engine/codepage.h"
#include "engine/files.h"
#include "engine/numtext.h"
#include "engine/velocitystring.h"

namespace engine {

namespace {

// Keeps empty items: a line with n TABs gives n + 1 items, and two TABs in a row give an empty one
// between them. The items are views into the line and live no longer than its text.
std::vector<std::string_view> SplitTabs(std::string_view line) {
    std::vector<std::string_view> items;
    std::size_t start = 0;
    for (;;) {
        const std::size_t tab = line.find('\t', start);
        items.push_back(line.substr(start, tab == std::string_view::npos ? std::string_view::npos : tab - start));
        if (tab == std::string_view::npos) return items;
        start = tab + 1;
    }
}

// Drops the one leading blank that PositionalText may put before the number, so that the TAB is
// followed directly by the figure.
std::string Plain(double x) {
    std::string t = PositionalText(x);
    if (!t.empty() && t.front() == ' ') t.erase(0, 1);
    return t;
}

// Earlier versions wrote the exponent form ("1E+15", "6.29E-05") that a
// typed string does not take; their strings still read.
std::optional<double> FileVelocity(std::string_view item) {
    if (const auto v = ParseVelocity(item)) return v;
    // Without an exponent the verdict of ParseVelocity is final; only the exponent form gets a
    // second try.
    if (item.find_first_of("Ee") == std::string_view::npos) return std::nullopt;
    double x = 0;
    // std::from_chars takes no leading plus sign, so it is stepped over here.
    const char* first = item.data() + (!item.empty() && item.front() == '+' ? 1 : 0);
    const auto res = std::from_chars(first, item.data() + item.size(), x, std::chars_format::scientific);
    // The whole item must be used up: "6.29E-05" passes, "6.29E-05x" does not.
    if (res.ec != std::errc{} || res.ptr != item.data() + item.size() || !std::isfinite(x) || !(x > 0))
        return std::nullopt;
    return x;
}

// A TAB or line end inside a name would split its line on the next reading. Working byte by byte
// is fine in UTF-8, where the bytes of longer characters are all 80 or above.
std::string CleanName(std::string name) {
    for (char& c : name) {
        if (c == '\t' || c == '\r' || c == '\n') c = ' ';
    }
    return name;
}

} // namespace

ChronoFile ParseChronoFile(std::string_view bytes) {
    ChronoFile f;
    // The lines and items below are views into this string, so it has to outlive the loop.
    const std::string text = Cp1252ToUtf8(bytes);
    const std::vector<std::string_view> lines = SplitLines(text);
    if (lines.empty()) return f;
    if (lines.front() != kChronoFileSignature) {
        f.notOurs = f.damaged = true;
        return f;
    }
    for (std::size_t n = 1; n < lines.size(); ++n) {
        if (lines[n].empty()) continue;
        const std::vector<std::string_view> items = SplitTabs(lines[n]);
        ChronoString s;
        // A name, a known unit and at least one velocity are required. The first bad velocity ends
        // the loop below and costs the whole line, including the values already read.
        bool ok = items.size() >= 3 && !items[0].empty() && (items[1] == "m/s" || items[1] == "ft/s");
        for (std::size_t i = 2; ok && i < items.size(); ++i) {
            const std::optional<double> v = FileVelocity(items[i]);
            if (v) s.velocities.push_back(*v);
            else ok = false;
        }
        if (!ok) {
            f.damaged = true;
            f.damagedLines.push_back(static_cast<int>(n + 1));
            continue;
        }
        s.name = std::string(items[0]);
        s.feetPerSecond = items[1] == "ft/s";
        // Goes through PutChronoString so that names stay unique: of two lines with the same name
        // the later one wins, in the place of the earlier.
        PutChronoString(f.strings, s);
    }
    return f;
}

// Each line is put together in UTF-8 and converted as a whole; a character outside the code page
// turns into "?" here, which ChronoNameFits can tell beforehand.
std::string ChronoFileText(const std::vector<ChronoString>& strings) {
    std::string text = std::string(kChronoFileSignature) + "\r\n";
    for (const ChronoString& s : strings) {
        std::string line = CleanName(s.name) + '\t' + (s.feetPerSecond ? "ft/s" : "m/s");
        for (double v : s.velocities) line += '\t' + Plain(v);
        text += Utf8ToCp1252(line) + "\r\n";
    }
    return text;
}

ChronoFile LoadChronoFile(const std::string& path) {
    std::error_code ec;
    // A FIFO or a device under the name would block the read.
    if (!std::filesystem::is_regular_file(path, ec)) return {};
    std::string bytes;
    // A file that exists but cannot be read is reported as not ours, unlike an absent one, which
    // gives an empty and undamaged result.
    if (!ReadFileBytes(path, bytes, 4 << 20)) {
        ChronoFile f;
        f.damaged = f.notOurs = true;
        return f;
    }
    return ParseChronoFile(bytes);
}

FileStatus SaveChronoFile(const std::vector<ChronoString>& strings, const std::string& path,
                          const std::string& backupPath) {
    SaveOptions options;
    options.backupPath = backupPath;
    return SaveFile(path, ChronoFileText(strings), options);
}

std::string ChronoFileMessage(const ChronoFile& f, const std::string& path, bool english) {
    if (!f.damaged) return {};
    // Has to be tested before the line list, which is empty for such a file.
    if (f.notOurs) {
        return english ? "The file \"" + path + "\" holds no velocity strings of this program and was skipped."
                       : "Die Datei \"" + path + "\" enthält keine Geschwindigkeitsreihen dieses Programms und wurde übergangen.";
    }
    std::string lines;
    for (int n : f.damagedLines) lines += (lines.empty() ? "" : ", ") + std::to_string(n);
    return english ? "The file \"" + path + "\" is damaged; line " + lines + " could not be read and was skipped."
                   : "Die Datei \"" + path + "\" ist beschädigt; Zeile " + lines +
                         " konnte nicht gelesen werden und wurde übergangen.";
}

bool ChronoNameFits(std::string_view name) { return FitsCp1252(name); }

// The name is cleaned before the comparison, so "a TAB b" finds an existing "a b". Because `clean`
// is a copy, `s` may itself be an element of `strings`. A replaced string keeps its position, a
// new one goes to the end.
void PutChronoString(std::vector<ChronoString>& strings, const ChronoString& s) {
    ChronoString clean = s;
    clean.name = CleanName(clean.name);
    for (ChronoString& old : strings) {
        if (old.name == clean.name) {
            old = clean;
            return;
        }
    }
    strings.push_back(clean);
}

} // namespace engine
