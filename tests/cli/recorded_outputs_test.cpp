// SPDX-License-Identifier: GPL-3.0-or-later
// Every format, model and language of ballisto-table for a set of option
// sets, compared byte for byte with the outputs recorded before the
// long-range options came: without those options nothing may change.
#include <cctype>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "run_table.h"

namespace {

const std::filesystem::path kDir = std::filesystem::path(BALLISTO_FIXTURES) / "cli-golden";

struct GoldenCase {
    std::string name;
    int status = 0;
    std::vector<std::string> args;
};

// cases.tsv: name, exit status, then the arguments, TAB separated.
std::vector<GoldenCase> ReadCases() {
    std::vector<GoldenCase> cases;
    std::ifstream in(kDir / "cases.tsv");
    std::string line;
    while (std::getline(in, line)) {
        std::vector<std::string> fields;
        std::stringstream ss(line);
        std::string f;
        while (std::getline(ss, f, '\t')) fields.push_back(f);
        if (fields.size() < 2) continue;
        GoldenCase c;
        c.name = fields[0];
        c.status = std::stoi(fields[1]);
        c.args.assign(fields.begin() + 2, fields.end());
        cases.push_back(c);
    }
    return cases;
}

void PrintTo(const GoldenCase& c, std::ostream* os) { *os << c.name; }

class RecordedOutputs : public ::testing::TestWithParam<GoldenCase> {};

TEST_P(RecordedOutputs, OutputIsUnchanged) {
    const GoldenCase& c = GetParam();
    ASSERT_TRUE(std::filesystem::exists(kDir / (c.name + ".out"))) << c.name;
    const clitest::Result r = clitest::RunTable(c.args);
    EXPECT_EQ(r.status, c.status);
    EXPECT_EQ(r.out, clitest::ReadFile(kDir / (c.name + ".out")));
    EXPECT_EQ(r.err, clitest::ReadFile(kDir / (c.name + ".err")));
}

INSTANTIATE_TEST_SUITE_P(Cases, RecordedOutputs, ::testing::ValuesIn(ReadCases()),
                         [](const ::testing::TestParamInfo<GoldenCase>& info) {
                             std::string n = info.param.name;
                             for (char& ch : n)
                                 if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             return n;
                         });

TEST(RecordedOutputs, CasesAreThere) {
    // A missing or unreadable case file must not pass as zero cases.
    EXPECT_GE(ReadCases().size(), 100u);
}

} // namespace
