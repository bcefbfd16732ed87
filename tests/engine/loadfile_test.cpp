// SPDX-License-Identifier: GPL-3.0-or-later
// "ladung.bal": entries come back as they were saved, each finds its log row
// again after the log changed around it, an entry whose row is gone is kept,
// and "muni2" beside it is never touched.
#include "engine/loadfile.h"

#include <cerrno>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/logfile.h"
#include "../support/tempdir.h"

namespace {

using engine::LadderEntry;
using engine::LogRowKey;

// A log line of 20 cells: date, name, pieces, case, bullet, ..., powder (12),
// charge (13), primer (14), ..., remark (19).
std::string LogLine(const std::string& date, const std::string& name, const std::string& charge,
                    const std::string& remark = "") {
    // The cells left unset stay empty but keep their tabs, so the columns do not shift. The remark
    // is the one argument outside the six cells of a key: date, name, bullet, powder, charge and
    // primer.
    std::vector<std::string> c(20);
    c[0] = date;
    c[1] = name;
    c[4] = "SMK 175";
    c[12] = "N140";
    c[13] = charge;
    c[14] = "CCI BR2";
    c[19] = remark;
    std::string line;
    for (const std::string& cell : c) line += cell + "\t";
    return line + "\r\n";
}

// The heading takes no row index: row 0 is the first line after it.
const std::string kHeader = "Datum\tBezeichnung\r\n";

// An entry whose values are hard to keep: 0.1 + 0.2 is not the double nearest to 0.3, 4e-7 needs
// an exponent, and the range differs from the default of 100.
LadderEntry Entry(const LogRowKey& key) {
    LadderEntry e;
    e.key = key;
    e.range = 91.44;
    e.yards = true;
    e.unit = engine::LengthUnit::Inch;
    e.feetPerSecond = true;
    e.velocities = {2650.5, 2661, 0.1 + 0.2 + 2600};
    e.shots = {{0.1 + 0.2, -1.25}, {-3, 4e-7}, {0, 0}};
    return e;
}

// Goes from entries to text and back, then to text again. The entries are compared with ==, so a
// number that lost its last digit would fail.
TEST(LadderStore, RoundTripsToTheLastBitInTheCodePage) {
    LogRowKey key;
    key.cells = {"12.03.2026", "308 Win Gr\u00fcn", "SMK 175", "N140", "41,50", "CCI BR2"};
    key.occurrence = 2;
    LadderEntry empty;
    // An entry with nothing but a date, without shots or velocities, must survive as well and not
    // be dropped.
    empty.key.cells[0] = "01.01.2027";
    const std::vector<LadderEntry> entries = {Entry(key), empty};
    const std::string text = engine::LadderStoreText(entries);
    // rfind from position 0 can match only at the start, so this pins the signature line and the
    // order of what follows it.
    EXPECT_EQ(text.rfind("Ballisto 2 Ladung 1\r\n[Eintrag]\r\nDatum=12.03.2026\r\n", 0), 0u) << text;
    EXPECT_NE(text.find("Bezeichnung=308 Win Gr\xFCn\r\n"), std::string::npos); // Windows-1252
    EXPECT_NE(text.find("Nummer=2\r\nEntfernung=91.44\r\nEntfernungseinheit=yd\r\nEinheit=inch\r\n"
                        "Geschwindigkeit=ft/s\r\n"),
              std::string::npos)
        << text;
    // Numbers are written with as many digits as reading them back exactly takes: 17 for 0.1 +
    // 0.2, one for -3. They use a point whatever the language, as a blank parts x from y and a
    // semicolon the shots.
    EXPECT_NE(text.find("Treffer=0.30000000000000004 -1.25;-3 4e-07;0 0\r\n"), std::string::npos) << text;
    const engine::LadderStore back = engine::ParseLadderStore(text);
    EXPECT_FALSE(back.damaged);
    ASSERT_EQ(back.entries.size(), 2u);
    EXPECT_TRUE(back.entries[0] == entries[0]);
    EXPECT_TRUE(back.entries[1] == entries[1]);
    EXPECT_EQ(engine::LadderStoreText(back.entries), text);
    // LF alone reads the same.
    std::string lf = text;
    // Each pass finds the next CRLF and erases its CR, until none is left.
    for (std::size_t at; (at = lf.find("\r\n")) != std::string::npos;) lf.erase(at, 1);
    EXPECT_TRUE(engine::ParseLadderStore(lf).entries[0] == entries[0]);
}

// A key is the six cells plus the count of equal rows up to and including this one, so it does not
// depend on the row number.
TEST(LadderStore, EachEntryFindsItsLogRowAgain) {
    const std::string log = kHeader + LogLine("01.03.2026", "308", "40,00") + LogLine("01.03.2026", "308", "40,50") +
                            LogLine("01.03.2026", "308", "40,50") + "\t\t\t\r\n" + LogLine("01.03.2026", "308", "41,00");
    const auto rows = engine::LogRowCells(log);
    // The empty row is counted, so the indices stay those of the log and the last load is row 4.
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_FALSE(engine::KeyOfLogRow(rows, 3)); // an empty row is no load
    const auto second = engine::KeyOfLogRow(rows, 1);
    const auto third = engine::KeyOfLogRow(rows, 2);
    const auto last = engine::KeyOfLogRow(rows, 4);
    ASSERT_TRUE(second && third && last);
    EXPECT_EQ(second->occurrence, 1);
    EXPECT_EQ(third->occurrence, 2); // the same six cells: told apart by their order
    EXPECT_DOUBLE_EQ(engine::KeyCharge(*second), 40.5);

    // Rows inserted above, the remark edited: the keys still name their rows.
    const std::string changed = kHeader + LogLine("02.03.2026", "223", "24,00") +
                                LogLine("01.03.2026", "308", "40,00") + LogLine("01.03.2026", "308", "40,50") +
                                LogLine("01.03.2026", "308", "40,50", "0.5 MOA") + LogLine("01.03.2026", "308", "41,00");
    const auto moved = engine::LogRowCells(changed);
    // The new line on top pushes the rows down by one. The last load stays at 4 only because the
    // empty row is gone, which would have hidden a key that simply kept its index.
    EXPECT_EQ(engine::FindLogRow(moved, *second), std::optional<std::size_t>(2));
    EXPECT_EQ(engine::FindLogRow(moved, *third), std::optional<std::size_t>(3));
    EXPECT_EQ(engine::FindLogRow(moved, *last), std::optional<std::size_t>(4));

    // One of the two twins deleted: the second twin is gone, the first stays.
    const std::string deleted = kHeader + LogLine("01.03.2026", "308", "40,50") + LogLine("01.03.2026", "308", "41,00");
    const auto fewer = engine::LogRowCells(deleted);
    // Equal rows can be told apart only by their order. With one left it counts as the first,
    // whichever of the two was deleted, and occurrence 2 finds nothing rather than the wrong row.
    EXPECT_EQ(engine::FindLogRow(fewer, *second), std::optional<std::size_t>(0));
    EXPECT_FALSE(engine::FindLogRow(fewer, *third));
    // The charge corrected in the log: that row's entry no longer finds it.
    const std::string corrected = kHeader + LogLine("01.03.2026", "308", "41,10");
    // The charge is part of the key, unlike the remark, so editing it from 41,00 to 41,10 breaks
    // the link.
    EXPECT_FALSE(engine::FindLogRow(engine::LogRowCells(corrected), *last));
}

TEST(LadderStore, SavingKeepsEntriesOfRowsThatAreGoneAndNeverTouchesTheLog) {
    testsupport::TempDir dir;
    const std::string logPath = dir.file("muni2");
    const std::string log = kHeader + LogLine("01.03.2026", "308", "40,00");
    testsupport::Write(logPath, log);
    const auto rows = engine::LogRowCells(log);
    LogRowKey gone;
    // No row of the log has these cells, so this entry stands for a load deleted from the log.
    gone.cells = {"01.01.2020", "old", "", "", "30,00", ""};
    std::vector<LadderEntry> entries = {Entry(*engine::KeyOfLogRow(rows, 0)), Entry(gone)};
    const std::string path = dir.file("ladung.bal"), backup = dir.file("ladung.bak");
    ASSERT_TRUE(engine::SaveLadderStore(entries, path, backup).ok);
    entries[0].velocities.push_back(2700);
    // The second save moves the state of the first into the backup: four velocities in the file,
    // three in the backup.
    ASSERT_TRUE(engine::SaveLadderStore(entries, path, backup).ok);
    const engine::LadderStore back = engine::LoadLadderStore(path);
    ASSERT_EQ(back.entries.size(), 2u);
    EXPECT_FALSE(engine::FindLogRow(rows, back.entries[1].key)); // shown as gone, but kept
    EXPECT_TRUE(back.entries[1] == entries[1]);
    EXPECT_EQ(back.entries[0].velocities.size(), 4u);
    EXPECT_EQ(engine::LoadLadderStore(backup).entries[0].velocities.size(), 3u); // the save before
    // The log is compared as a whole, and the check after it makes sure that no backup of it was
    // made either.
    EXPECT_EQ(testsupport::Read(logPath), log);
    EXPECT_FALSE(std::filesystem::exists(dir.file("muni2.bak")));

    // A save that fails leaves the file as it was.
    engine::InjectSaveFault(engine::SaveStep::WriteTemp, ENOSPC);
    // Both the temporary file and the plain write are made to fail with a full disk, so that
    // neither way can carry the save through.
    engine::InjectSaveFault(engine::SaveStep::PlainWrite, ENOSPC);
    const engine::FileStatus failed = engine::SaveLadderStore({}, path, backup);
    // Cleared before the checks, so that the fault cannot reach a later save even if a check ends
    // the test.
    engine::ClearSaveFault();
    EXPECT_FALSE(failed.ok);
    // The save that failed was of an empty list, so two entries here mean that the old content is
    // still whole.
    EXPECT_EQ(engine::LoadLadderStore(path).entries.size(), 2u);
}

// A damaged line costs only itself: the rest of its entry is kept, and the line numbers are
// collected for the message.
TEST(LadderStore, DamagedAndForeignFilesAreNamed) {
    const engine::LadderStore damaged = engine::ParseLadderStore(
        "Ballisto 2 Ladung 1\r\nDatum=orphan item\r\n[Eintrag]\r\nMenge=40,0\r\nV0=800 fast\r\nFarbe=rot\r\n"
        "Einheit=mm\r\nTreffer=1 2;3\r\nEntfernung=-5\r\n");
    EXPECT_TRUE(damaged.damaged);
    EXPECT_EQ(damaged.damagedLines, (std::vector<int>{2, 5, 6, 8, 9}));
    ASSERT_EQ(damaged.entries.size(), 1u);
    EXPECT_EQ(damaged.entries[0].key.cells[4], "40,0");
    EXPECT_EQ(damaged.entries[0].range, 100); // the default, not -5
    // The flag chooses the language: true for English, false for German.
    EXPECT_NE(engine::LadderStoreMessage(damaged, "ladung.bal", true).find("line 2, 5, 6, 8, 9"), std::string::npos);
    EXPECT_NE(engine::LadderStoreMessage(damaged, "ladung.bal", false).find("Zeile 2, 5, 6, 8, 9"), std::string::npos);

    const engine::LadderStore foreign = engine::ParseLadderStore("something else\r\n[Eintrag]\r\n");
    // Without the signature in the first line nothing below it is read, not even a well-formed
    // entry heading.
    EXPECT_TRUE(foreign.notOurs);
    EXPECT_TRUE(foreign.entries.empty());
    EXPECT_NE(engine::LadderStoreMessage(foreign, "ladung.bal", true).find("ladung.bak"), std::string::npos);
    // An empty text is neither foreign nor damaged, so there is nothing to report.
    EXPECT_EQ(engine::LadderStoreMessage(engine::ParseLadderStore(""), "ladung.bal", true), "");
}

} // namespace
