// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/savefile.h"
#include "../support/tempdir.h"

namespace {

namespace fs = std::filesystem;
using testsupport::TempDir;

using testsupport::Read;
using testsupport::Write;

int FilesIn(const TempDir& dir)
{
    int n = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(dir.path()))
        ++n;
    return n;
}

struct FaultGuard {
    FaultGuard(engine::SaveStep step, int error) { engine::InjectSaveFault(step, error); }
    FaultGuard(engine::SaveStep step, int error, engine::SaveStep also, int alsoError)
    {
        engine::InjectSaveFault(step, error);
        engine::InjectSaveFault(also, alsoError);
    }
    ~FaultGuard() { engine::ClearSaveFault(); }
};

TEST(SaveFile, NewFileGetsTheTextAndNoLeftovers)
{
    TempDir dir;
    const std::string path = dir.file("muni2");
    ASSERT_TRUE(engine::SaveFile(path, "a\r\nb\r\n").ok);
    EXPECT_EQ(Read(path), "a\r\nb\r\n");
    EXPECT_EQ(FilesIn(dir), 1);
}

TEST(SaveFile, KeepsTheOldFilesPermissions)
{
    TempDir dir;
    const std::string path = dir.file("setup.bal");
    Write(path, "old");
    ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
    ASSERT_TRUE(engine::SaveFile(path, "new").ok);
    struct stat st {};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    EXPECT_EQ(Read(path), "new");
}

TEST(SaveFile, WritesThroughASymbolicLink)
{
    TempDir dir;
    fs::create_directories(dir.path() / "real");
    const std::string target = dir.file("real/setup.bal");
    const std::string link = dir.file("setup.bal");
    Write(target, "old");
    fs::create_symlink("real/setup.bal", link);
    ASSERT_TRUE(engine::SaveFile(link, "new").ok);
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(Read(target), "new");
}

TEST(SaveFile, BackupHoldsThePreviousFile)
{
    TempDir dir;
    const std::string path = dir.file("muni2");
    const std::string bak = dir.file("muni2.bak");
    Write(path, "first");
    Write(bak, "older");
    ASSERT_TRUE(engine::SaveFile(path, "second", {bak}).ok);
    EXPECT_EQ(Read(path), "second");
    EXPECT_EQ(Read(bak), "first");
    EXPECT_EQ(FilesIn(dir), 2);
}

TEST(SaveFile, FirstSaveMakesNoBackup)
{
    TempDir dir;
    const std::string path = dir.file("muni3");
    ASSERT_TRUE(engine::SaveFile(path, "x", {dir.file("muni3.bak")}).ok);
    EXPECT_FALSE(fs::exists(dir.file("muni3.bak")));
}

// A failure at any step leaves the file and its backup as they were.
struct FaultCase {
    const char* name;
    engine::SaveStep step;
    int error;
    engine::SaveStep also = engine::SaveStep::Rename;  // a second failing step, when alsoError
    int alsoError = 0;
};

// The case's name in the test output, not its bytes.
void PrintTo(const FaultCase& c, std::ostream* os) { *os << c.name; }

class SaveFault : public ::testing::TestWithParam<FaultCase> {};

TEST_P(SaveFault, LeavesFileAndBackupAsTheyWere)
{
    TempDir dir;
    const std::string path = dir.file("muni2");
    const std::string bak = dir.file("muni2.bak");
    Write(path, "current");
    Write(bak, "previous");
    engine::FileStatus st;
    {
        const FaultCase& c = GetParam();
        FaultGuard fault = c.alsoError ? FaultGuard(c.step, c.error, c.also, c.alsoError)
                                       : FaultGuard(c.step, c.error);
        st = engine::SaveFile(path, "new text", {bak});
    }
    EXPECT_FALSE(st.ok);
    EXPECT_EQ(st.error, GetParam().alsoError ? GetParam().alsoError : GetParam().error);
    EXPECT_FALSE(st.reason.empty());
    EXPECT_EQ(st.path, path);
    EXPECT_EQ(Read(path), "current");
    EXPECT_EQ(Read(bak), "previous");
    EXPECT_EQ(FilesIn(dir), 2);
}

INSTANTIATE_TEST_SUITE_P(
    Steps, SaveFault,
    ::testing::Values(FaultCase{"DiskFullWhileWriting", engine::SaveStep::WriteTemp, ENOSPC},
                      FaultCase{"RenameFails", engine::SaveStep::Rename, EXDEV},
                      FaultCase{"NoTempFileAndPlainWriteFails", engine::SaveStep::CreateTemp, EACCES,
                                engine::SaveStep::PlainWrite, ENOSPC}),
    [](const auto& info) { return std::string(info.param.name); });

// The backup is only a backup: when it cannot be written the file is still
// saved the safe way, and the status says which backup was not kept and why.
TEST(SaveFile, ABackupThatCannotBeMadeDoesNotStopTheSave)
{
    struct Case {
        const char* name;
        bool noTempFile;  // the in-place write of a folder without temporary files
    };
    for (const Case c : {Case{"rename", false}, Case{"in place", true}}) {
        TempDir dir;
        const std::string path = dir.file("muni2");
        const std::string bak = dir.file("muni2.bak");
        Write(path, "current");
        fs::create_directory(bak);
        Write(dir.file("muni2.bak/inside"), "x");
        engine::FileStatus st;
        if (c.noTempFile) {
            FaultGuard fault(engine::SaveStep::CreateTemp, EACCES);
            st = engine::SaveFile(path, "new text", {bak});
        } else {
            st = engine::SaveFile(path, "new text", {bak});
        }
        EXPECT_TRUE(st.ok) << c.name;
        EXPECT_TRUE(st.backupFailed) << c.name;
        EXPECT_EQ(st.backupError, EISDIR) << c.name;
        EXPECT_EQ(st.backupReason, std::generic_category().message(EISDIR)) << c.name;
        EXPECT_EQ(st.backupPath, bak) << c.name;
        EXPECT_EQ(Read(path), "new text") << c.name;
        EXPECT_EQ(Read(dir.file("muni2.bak/inside")), "x") << c.name;
        EXPECT_EQ(FilesIn(dir), 2) << c.name;  // no temporary file left
    }
    // An injected backup fault: the same.
    TempDir dir;
    Write(dir.file("muni3"), "current");
    Write(dir.file("muni3.bak"), "previous");
    FaultGuard fault(engine::SaveStep::Backup, EIO);
    const engine::FileStatus st = engine::SaveFile(dir.file("muni3"), "new text", {dir.file("muni3.bak")});
    EXPECT_TRUE(st.ok);
    EXPECT_TRUE(st.backupFailed);
    EXPECT_EQ(st.backupError, EIO);
    EXPECT_EQ(Read(dir.file("muni3")), "new text");
    EXPECT_EQ(Read(dir.file("muni3.bak")), "previous");
}

TEST(SaveFile, ASavedBackupIsNoNote)
{
    TempDir dir;
    Write(dir.file("muni2"), "current");
    const engine::FileStatus st = engine::SaveFile(dir.file("muni2"), "new", {dir.file("muni2.bak")});
    EXPECT_TRUE(st.ok);
    EXPECT_FALSE(st.backupFailed);
    EXPECT_TRUE(st.backupPath.empty());
    EXPECT_TRUE(st.path.empty());
}

// A real rename() failure, not an injected one: in a folder with the sticky
// bit (as /tmp has) anyone may make the temporary file and the new backup,
// but only the owner may replace the file. The file belongs to the
// superuser and may be written by all; the save runs as "nobody", so rename()
// itself refuses with EPERM after everything else has been done.
TEST(SaveFile, ARealRenameFailureLeavesEverythingAsItWas)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs a file of another user: run as root";
    TempDir dir;
    const std::string path = dir.file("muni2");
    const std::string bak = dir.file("muni2.bak");
    Write(path, "current");
    fs::permissions(path, fs::perms::all & ~(fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec),
                    fs::perm_options::replace);
    fs::permissions(dir.path(), fs::perms::all | fs::perms::sticky_bit, fs::perm_options::replace);
    const int rc = testsupport::RunUnprivileged([&] {
        const engine::FileStatus st = engine::SaveFile(path, "new text", {bak});
        if (st.ok)
            return 1;
        if (st.error != EPERM)
            return 2;
        return st.path == path ? 0 : 3;
    });
    fs::permissions(dir.path(), fs::perms::owner_all, fs::perm_options::replace);
    if (rc == 99)
        GTEST_SKIP() << "cannot drop the superuser's rights here";
    EXPECT_EQ(rc, 0);
    EXPECT_EQ(Read(path), "current");
    EXPECT_FALSE(fs::exists(bak));  // the backup made for this save is taken back
    EXPECT_EQ(FilesIn(dir), 1);     // and no temporary file is left
}

TEST(SaveFile, WritesInPlaceWhereNoTemporaryFileCanBeMade)
{
    TempDir dir;
    const std::string path = dir.file("setup.bal");
    const std::string bak = dir.file("setup.bal.bak");
    Write(path, "old");
    FaultGuard fault(engine::SaveStep::CreateTemp, EACCES);
    ASSERT_TRUE(engine::SaveFile(path, "new").ok);
    EXPECT_EQ(Read(path), "new");
    ASSERT_TRUE(engine::SaveFile(path, "newer", {bak}).ok);
    EXPECT_EQ(Read(path), "newer");
    EXPECT_EQ(Read(bak), "new");
}

// The real case behind the fallback: a folder the user may not write, with a
// file in it that the user may write. Root may write anywhere, so there the
// case runs in a child process that gives up root first.
TEST(SaveFile, ReadOnlyFolderWithWritableFileIsWrittenInPlace)
{
    TempDir dir;
    const std::string path = dir.file("setup.bal");
    Write(path, "old");
    ASSERT_EQ(::chmod(path.c_str(), 0666), 0);
    ASSERT_EQ(::chmod(dir.path().c_str(), 0555), 0);
    const int result = testsupport::RunUnprivileged([&] { return engine::SaveFile(path, "new").ok ? 0 : 1; });
    ::chmod(dir.path().c_str(), 0755);
    EXPECT_EQ(result, 0);
    EXPECT_EQ(Read(path), "new");
    EXPECT_EQ(FilesIn(dir), 1);
}

TEST(SaveFile, RefusesAFolderAndAPipe)
{
    TempDir dir;
    fs::create_directories(dir.path() / "muni3");
    EXPECT_EQ(engine::SaveFile(dir.file("muni3"), "x").error, EISDIR);
    const std::string fifo = dir.file("muni2");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    EXPECT_FALSE(engine::SaveFile(fifo, "x").ok);
}

} // namespace
