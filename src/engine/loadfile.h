// SPDX-License-Identifier: GPL-3.0-or-later
// "ladung.bal": the load development kept beside the reloading log "muni2",
// one entry per log row that was worked on: its velocity string and its
// group. "muni2" itself is never written for it.
//
// Windows-1252 text with CR LF (LF or CR alone read too): a signature line,
// then one section per entry, "[Eintrag]" and one "key=value" line each:
//    Ballisto 2 Ladung 1
//    [Eintrag]
//    Datum=12.03.2026        the log row's cells that make its key:
//    Bezeichnung=308 Win     date, name, bullet, powder, charge and primer,
//    Geschoss=SMK 175        as the log holds them
//    Pulver=N140
//    Menge=41,50
//    Zuender=CCI BR2
//    Nummer=1                the how-many-th log row with these six cells
//    Entfernung=100          the group's range, in Entfernungseinheit
//    Entfernungseinheit=m    (m | yd)
//    Einheit=mm              the shots' unit (mm | cm | inch)
//    Geschwindigkeit=m/s     the velocities' unit (m/s | ft/s)
//    V0=812.5 815 810.5      the velocity string, blanks between
//    Treffer=1.5 2.25;-3.5 4 the shots, "x y" each, ";" between
// Numbers are written so that they read back to the last bit, "." decimals.
//
// The key finds the row again after rows above it were inserted or removed
// and after any other cell of it was edited. An entry whose row is gone (a
// key cell edited, the row deleted) stays in the file and in the window,
// shown as such, until the user removes it.
//
// A file without the signature is not ours: all of it is skipped and the
// first save keeps it as "ladung.bak"; a line that is no item, an unknown key
// and a value that cannot be read are skipped and named by their line.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/groupstats.h"
#include "engine/savefile.h"

namespace engine {

inline constexpr const char* kLadderFileName = "ladung.bal";
inline constexpr const char* kLadderBackupName = "ladung.bak";
inline constexpr const char* kLadderFileSignature = "Ballisto 2 Ladung 1";

// The log columns whose cells key an entry: date, name, bullet, powder,
// charge and primer.
inline constexpr std::array<int, 6> kLogKeyColumns = {0, 1, 4, 12, 13, 14};
inline constexpr int kLogChargeColumn = 13;

struct LogRowKey {
    std::array<std::string, 6> cells; // UTF-8, without blanks around
    int occurrence = 1;               // 1: the first row with these cells
    bool operator==(const LogRowKey&) const = default;
};

// The log's rows as the log window shows them: every line after the header,
// each as its cells (UTF-8).
std::vector<std::vector<std::string>> LogRowCells(std::string_view logBytes);

// A row's key among all rows; a row without any key cell has none.
std::optional<LogRowKey> KeyOfLogRow(const std::vector<std::vector<std::string>>& rows, std::size_t row);
// The row a key names, if it is still there.
std::optional<std::size_t> FindLogRow(const std::vector<std::vector<std::string>>& rows, const LogRowKey& key);
// The charge the key holds (grains, as the log keeps it); 0 for none.
double KeyCharge(const LogRowKey& key);

struct LadderEntry {
    LogRowKey key;
    double range = 100;               // in the range unit
    bool yards = false;
    LengthUnit unit = LengthUnit::Mm;
    bool feetPerSecond = false;
    std::vector<double> velocities;
    std::vector<Impact> shots;
    bool operator==(const LadderEntry& o) const;
};

struct LadderStore {
    std::vector<LadderEntry> entries;
    bool damaged = false;
    bool notOurs = false;
    std::vector<int> damagedLines;    // 1-based
};

LadderStore ParseLadderStore(std::string_view bytes);
std::string LadderStoreText(const std::vector<LadderEntry>& entries);
// No file: no entries and nothing damaged.
LadderStore LoadLadderStore(const std::string& path = kLadderFileName);
// The previous file becomes the backup.
FileStatus SaveLadderStore(const std::vector<LadderEntry>& entries, const std::string& path = kLadderFileName,
                           const std::string& backupPath = kLadderBackupName);
std::string LadderStoreMessage(const LadderStore& s, const std::string& path, bool english);

} // namespace engine
