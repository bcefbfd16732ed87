// SPDX-License-Identifier: GPL-3.0-or-later
// Every output of the point-mass models as it was before the drag and wind
// options beside them: the cases of tests/data/golden/cases.txt must print
// their .out (and .err) files byte for byte.
#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "run_table.h"

namespace {

const std::filesystem::path kGolden = std::filesystem::path(BALLISTO_TEST_DATA) / "golden";

struct GoldenCase {
    std::string name;
    std::vector<std::string> args;
};

void PrintTo(const GoldenCase& c, std::ostream* os) { *os << c.name; }

std::vector<GoldenCase> ReadCases() {
    std::vector<GoldenCase> cases;
    std::ifstream in(kGolden / "cases.txt");
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        const std::size_t bar = line.find('|');
        GoldenCase c;
        c.name = line.substr(0, bar);
        std::istringstream words(bar == std::string::npos ? std::string{} : line.substr(bar + 1));
        for (std::string w; words >> w;) c.args.push_back(w);
        cases.push_back(std::move(c));
    }
    return cases;
}

class Golden : public testing::TestWithParam<GoldenCase> {};

TEST_P(Golden, PrintsWhatItAlwaysHas) {
    const GoldenCase& c = GetParam();
    const auto outPath = kGolden / (c.name + ".out");
    ASSERT_TRUE(std::filesystem::exists(outPath)) << outPath;
    const auto errPath = kGolden / (c.name + ".err");
    const std::string err = std::filesystem::exists(errPath) ? clitest::ReadFile(errPath) : std::string{};
    const clitest::Result r = clitest::RunTable(c.args);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, err);
    EXPECT_EQ(r.out, clitest::ReadFile(outPath));
}

INSTANTIATE_TEST_SUITE_P(PointMass, Golden, testing::ValuesIn(ReadCases()),
                         [](const testing::TestParamInfo<GoldenCase>& info) {
                             std::string n = info.param.name;
                             for (char& ch : n) {
                                 if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             }
                             return n;
                         });

// The table must not be read empty (a missing file would pass every case).
TEST(Golden, HasItsCases) { EXPECT_GE(ReadCases().size(), 60u); }

} // namespace
