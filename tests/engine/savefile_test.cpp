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
#include "tempdir.h"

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
    EXPECT_EQ(Read(path), "current");
    EXPECT_EQ(Read(bak), "previous");
    EXPECT_EQ(FilesIn(dir), 2);
}

INSTANTIATE_TEST_SUITE_P(
    Steps, SaveFault,
    ::testing::Values(FaultCase{"DiskFullWhileWriting", engine::SaveStep::WriteTemp, ENOSPC},
                      FaultCase{"BackupFails", engine::SaveStep::Backup, EIO},
                      FaultCase{"RenameFails", engine::SaveStep::Rename, EXDEV},
                      FaultCase{"NoTempFileAndPlainWriteFails", engine::SaveStep::CreateTemp, EACCES,
                                engine::SaveStep::PlainWrite, ENOSPC}),
    [](const auto& info) { return std::string(info.param.name); });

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
