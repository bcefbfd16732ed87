// SPDX-License-Identifier: GPL-3.0-or-later
// ballisto-table's PDF writer in this process, so that the save can be made
// to fail as on a full disk: the failure is said, an old file stays as it
// was and no half file or temporary file is left.
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "cli/compute.h"
#include "cli/options.h"
#include "cli/pdf.h"
#include "engine/savefile.h"

namespace {

namespace fs = std::filesystem;

std::string ReadAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

struct Fault {
    ~Fault() { engine::ClearSaveFault(); }
};

int WriteCard(const std::string& path) {
    cli::ParseResult parsed = cli::ParseOptions(
        {"--weight", "150", "--velocity", "853.45", "--bc", "0.4", "--end", "300", "--step", "25", "--format", "pdf",
         "--output", path},
        '.');
    EXPECT_TRUE(parsed.ok) << parsed.error;
    const cli::Options asParsed = parsed.options;
    cli::Computed computed;
    EXPECT_TRUE(cli::Compute(parsed.options, computed).ok);
    char name[] = "ballisto-table";
    char* argv[] = {name, nullptr};
    return cli::WritePdf(asParsed, parsed.options, computed, 1, argv);
}

TEST(PdfWrite, AFullDiskIsSaidAndLeavesTheOldFileAndNothingElse) {
    const fs::path dir = fs::temp_directory_path() / ("ballisto-pdf-fault-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const std::string target = (dir / "card.pdf").string();
    ASSERT_EQ(WriteCard(target), 0);
    const std::string good = ReadAll(target);
    ASSERT_EQ(good.rfind("%PDF-", 0), 0u);

    {
        std::ofstream(target, std::ios::binary) << "old";
        Fault f;
        engine::InjectSaveFault(engine::SaveStep::WriteTemp, ENOSPC);
        engine::InjectSaveFault(engine::SaveStep::PlainWrite, ENOSPC);
        testing::internal::CaptureStderr();
        EXPECT_EQ(WriteCard(target), 1);
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_NE(err.find(target + " could not be written: No space left on device"), std::string::npos) << err;
    }
    EXPECT_EQ(ReadAll(target), "old");
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
    EXPECT_EQ(names, std::vector<std::string>{"card.pdf"});

    // A new file that cannot be written is not there afterwards.
    fs::remove(target);
    {
        Fault f;
        engine::InjectSaveFault(engine::SaveStep::WriteTemp, ENOSPC);
        engine::InjectSaveFault(engine::SaveStep::PlainWrite, ENOSPC);
        testing::internal::CaptureStderr();
        EXPECT_EQ(WriteCard(target), 1);
        testing::internal::GetCapturedStderr();
    }
    EXPECT_TRUE(fs::is_empty(dir));
    fs::remove_all(dir);
}

} // namespace
