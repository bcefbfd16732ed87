// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/loadfile.h"

#include <filesystem>

#include "engine/chargeladder.h"
#include "engine/codepage.h"
#include "engine/files.h"
#include "engine/logfile.h"
#include "engine/numtext.h"

namespace engine {

namespace {

// Reads and writes the load development as text and ties its entries to reloading-log rows by
// their content. Loading runs from LoadLadderStore into ParseLadderStore, which records bad lines
// in the store and reads on, and LadderStoreMessage words those marks for the user. Saving runs
// from SaveLadderStore through LadderStoreText to SaveFile. For the log, LogRowCells makes the
// rows, KeyOfLogRow turns a row into a key and FindLogRow turns a key back into a row; both
// compare through KeyCells, so their counts of equal rows agree.
constexpr const char* kSection = "[Eintrag]";
// The order must match kLogKeyColumns, because both index LogRowKey::cells; KeyCharge relies on
// the charge being at index 4. The same names serve reading and writing.
constexpr std::array<const char*, 6> kKeyNames = {"Datum", "Bezeichnung", "Geschoss", "Pulver", "Menge", "Zuender"};


// A text on one line: line ends would start a new item.
std::string OneLine(std::string text) {
    for (char& c : text) {
        if (c == '\r' || c == '\n') c = ' ';
    }
    return text;
}

// A comma is refused before ItemNumber sees it, since numbers in this file take a point: "41,5"
// counts as unreadable here. The key cell "Menge" is kept as text and may hold one.
std::optional<double> FileNumber(std::string_view item) {
    if (item.find(',') != std::string_view::npos) return std::nullopt;
    return ItemNumber(std::string(item));
}

// All or nothing: one bad item rejects the whole string, so a series never comes back with a shot
// silently missing.
std::optional<std::vector<double>> Velocities(std::string_view text) {
    std::vector<double> v;
    for (const std::string& item : NumberItems(text)) {
        const std::optional<double> x = FileNumber(item);
        // The negated comparison also refuses NaN, which a test for <= 0 would let through.
        if (!x || !(*x > 0) || *x > kMaxLadderValue) return std::nullopt;
        v.push_back(*x);
    }
    return v;
}

std::optional<std::vector<Impact>> Shots(std::string_view text) {
    std::vector<Impact> shots;
    std::size_t start = 0;
    while (start <= text.size()) {
        // On the last pair find returns npos, which is cut to the text's length; start then lies
        // one past the end and stops the loop. In "1 2;3 4" end is 3, then 7, and start 4, then 8.
        const std::size_t end = std::min(text.find(';', start), text.size());
        const std::string_view pair = text.substr(start, end - start);
        start = end + 1;
        // An empty value or a trailing ";" is therefore no error, just no shot.
        if (TrimBlanks(pair).empty()) continue;
        const std::vector<std::string> items = NumberItems(pair);
        if (items.size() != 2) return std::nullopt;
        const std::optional<double> x = FileNumber(items[0]), y = FileNumber(items[1]);
        if (!x || !y || std::abs(*x) > kMaxShotOffset || std::abs(*y) > kMaxShotOffset) return std::nullopt;
        shots.push_back({*x, *y});
    }
    return shots;
}

} // namespace

bool LadderEntry::operator==(const LadderEntry& o) const {
    // The sizes are compared here because the loop below indexes both lists with the same i.
    if (!(key == o.key && range == o.range && yards == o.yards && unit == o.unit && feetPerSecond == o.feetPerSecond &&
          velocities == o.velocities && shots.size() == o.shots.size()))
        return false;
    for (std::size_t i = 0; i < shots.size(); ++i) {
        if (shots[i].x != o.shots[i].x || shots[i].y != o.shots[i].y) return false;
    }
    return true;
}

std::vector<std::vector<std::string>> LogRowCells(std::string_view logBytes) {
    std::vector<std::vector<std::string>> rows;
    const std::vector<std::string_view> lines = SplitLines(logBytes);
    // Starting at 1 skips the header, so row 0 is the log's second line. These indexes are the
    // ones KeyOfLogRow takes and FindLogRow returns.
    for (std::size_t i = 1; i < lines.size(); ++i) rows.push_back(LogCells(lines[i]));
    return rows;
}

namespace {

std::optional<std::array<std::string, 6>> KeyCells(const std::vector<std::string>& row) {
    std::array<std::string, 6> cells;
    bool any = false;
    for (std::size_t k = 0; k < kLogKeyColumns.size(); ++k) {
        const auto col = static_cast<std::size_t>(kLogKeyColumns[k]);
        // A row may be shorter than the key columns reach; a missing cell counts as empty.
        // Trimming keeps stray blanks from breaking a match.
        cells[k] = col < row.size() ? std::string(TrimBlanks(row[col])) : std::string();
        any = any || !cells[k].empty();
    }
    if (!any) return std::nullopt;
    return cells;
}

} // namespace

std::optional<LogRowKey> KeyOfLogRow(const std::vector<std::vector<std::string>>& rows, std::size_t row) {
    if (row >= rows.size()) return std::nullopt;
    const auto cells = KeyCells(rows[row]);
    if (!cells) return std::nullopt;
    // Counts equal rows above this one: with rows A, B, A the last gets occurrence 2. Inserting
    // another A above it would shift that number.
    LogRowKey key{*cells, 1};
    for (std::size_t i = 0; i < row; ++i) {
        // A row without key cells yields nullopt, which never equals the filled cells.
        if (KeyCells(rows[i]) == cells) ++key.occurrence;
    }
    return key;
}

std::optional<std::size_t> FindLogRow(const std::vector<std::vector<std::string>>& rows, const LogRowKey& key) {
    int seen = 0;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // The order of the && matters: seen grows only on a match, so occurrence 2 stops at the
        // second equal row.
        if (KeyCells(rows[i]) == key.cells && ++seen == key.occurrence) return i;
    }
    return std::nullopt;
}

double KeyCharge(const LogRowKey& key) { return LogCellNumber(key.cells[4]); }

LadderStore ParseLadderStore(std::string_view bytes) {
    LadderStore s;
    const std::string text = Cp1252ToUtf8(bytes);
    const std::vector<std::string_view> lines = SplitLines(text);
    // An empty file gives an empty store that is not marked damaged.
    if (lines.empty()) return s;
    if (lines.front() != kLadderFileSignature) {
        s.damaged = s.notOurs = true;
        return s;
    }
    // n counts lines from 0, the user from 1: the line after the signature has n = 1 and is
    // reported as 2.
    auto damaged = [&s](std::size_t n) {
        s.damaged = true;
        s.damagedLines.push_back(static_cast<int>(n + 1));
    };
    // Points at the entry being filled and is set anew after each emplace_back, since a growing
    // vector may move its elements. While it is null, an item has no section to belong to and is
    // reported.
    LadderEntry* e = nullptr;
    for (std::size_t n = 1; n < lines.size(); ++n) {
        const std::string_view line = lines[n];
        if (TrimBlanks(line).empty()) continue;
        if (line == kSection) {
            s.entries.emplace_back();
            e = &s.entries.back();
            continue;
        }
        // Only the first "=" splits the line, so a value may contain more of them.
        const std::size_t eq = line.find('=');
        if (!e || eq == std::string_view::npos) {
            damaged(n);
            continue;
        }
        const std::string key(line.substr(0, eq));
        const std::string_view value = line.substr(eq + 1);
        bool ok = true;
        bool known = false;
        for (std::size_t k = 0; k < kKeyNames.size(); ++k) {
            if (key == kKeyNames[k]) {
                e->key.cells[k] = std::string(TrimBlanks(value));
                known = true;
            }
        }
        // Left empty on purpose: key cells take any text, and without this branch they would reach
        // the final else and be reported as unknown.
        if (known) {
        } else if (key == "Nummer") {
            const std::optional<double> x = FileNumber(value);
            // The range is checked before the cast, as converting a double that does not fit an
            // int is undefined. The comparison then refuses fractions such as 2.5.
            ok = x && *x >= 1 && *x <= 1e6 && *x == static_cast<double>(static_cast<int>(*x));
            if (ok) e->key.occurrence = static_cast<int>(*x);
        } else if (key == "Entfernung") {
            const std::optional<double> x = FileNumber(value);
            ok = x && *x > 0 && *x <= 3000;
            if (ok) e->range = *x;
        } else if (key == "Entfernungseinheit") {
            ok = value == "m" || value == "yd";
            e->yards = value == "yd";
        } else if (key == "Einheit") {
            ok = value == "mm" || value == "cm" || value == "inch";
            if (ok) e->unit = value == "cm" ? LengthUnit::Cm : value == "inch" ? LengthUnit::Inch : LengthUnit::Mm;
        } else if (key == "Geschwindigkeit") {
            ok = value == "m/s" || value == "ft/s";
            e->feetPerSecond = value == "ft/s";
        } else if (key == "V0") {
            // A rejected list leaves the entry's velocities as they were, and the entry itself
            // stays with its other values.
            const auto v = Velocities(value);
            ok = v.has_value();
            if (ok) e->velocities = *v;
        } else if (key == "Treffer") {
            const auto shots = Shots(value);
            ok = shots.has_value();
            if (ok) e->shots = *shots;
        } else {
            ok = false;
        }
        if (!ok) damaged(n);
    }
    return s;
}

std::string LadderStoreText(const std::vector<LadderEntry>& entries) {
    std::string t = std::string(kLadderFileSignature) + "\r\n";
    auto item = [&t](const std::string& key, const std::string& value) {
        // OneLine keeps each item on one line; otherwise a line break in a cell would be read back
        // as a separate, damaged line.
        t += Utf8ToCp1252(key + "=" + OneLine(value)) + "\r\n";
    };
    for (const LadderEntry& e : entries) {
        t += std::string(kSection) + "\r\n";
        for (std::size_t k = 0; k < kKeyNames.size(); ++k) item(kKeyNames[k], e.key.cells[k]);
        item("Nummer", ExactText(e.key.occurrence));
        item("Entfernung", ExactText(e.range));
        item("Entfernungseinheit", e.yards ? "yd" : "m");
        item("Einheit", LengthUnitName(e.unit));
        item("Geschwindigkeit", e.feetPerSecond ? "ft/s" : "m/s");
        std::string v;
        // The separators here and for the shots below must stay those that Velocities and Shots
        // split at.
        for (double x : e.velocities) v += (v.empty() ? "" : " ") + ExactText(x);
        item("V0", v);
        std::string shots;
        for (const Impact& s : e.shots) shots += (shots.empty() ? "" : ";") + ExactText(s.x) + " " + ExactText(s.y);
        item("Treffer", shots);
    }
    return t;
}

LadderStore LoadLadderStore(const std::string& path) {
    std::error_code ec;
    // A FIFO or a device under the name would block the read.
    if (!std::filesystem::exists(path, ec)) return {};
    std::string bytes;
    // The regular-file test comes first, so nothing else is opened. Such a path, a failed read or
    // a file beyond the 64 MiB limit is treated like a foreign file, not like an absent one.
    if (!std::filesystem::is_regular_file(path, ec) || !ReadFileBytes(path, bytes, std::size_t(64) << 20)) {
        LadderStore s;
        s.damaged = s.notOurs = true;
        return s;
    }
    return ParseLadderStore(bytes);
}

FileStatus SaveLadderStore(const std::vector<LadderEntry>& entries, const std::string& path,
                           const std::string& backupPath) {
    SaveOptions options;
    options.backupPath = backupPath;
    return SaveFile(path, LadderStoreText(entries), options);
}

std::string LadderStoreMessage(const LadderStore& s, const std::string& path, bool english) {
    if (!s.damaged) return {};
    // Must come before the line list, because a foreign file is also marked damaged but has no
    // line numbers to name.
    if (s.notOurs) {
        return english ? "The file \"" + path + "\" holds no load development of this program and was skipped; " +
                             "the next save keeps it as \"" + kLadderBackupName + "\"."
                       : "Die Datei \"" + path + "\" enthält keine Ladungsentwicklung dieses Programms und wurde " +
                             "übergangen; das nächste Speichern bewahrt sie als \"" + kLadderBackupName + "\" auf.";
    }
    std::string lines;
    for (int n : s.damagedLines) lines += (lines.empty() ? "" : ", ") + std::to_string(n);
    return english ? "The file \"" + path + "\" is damaged; line " + lines + " could not be read and was skipped."
                   : "Die Datei \"" + path + "\" ist beschädigt; Zeile " + lines +
                         " konnte nicht gelesen werden und wurde übergangen.";
}

} // namespace engine
