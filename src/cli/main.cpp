// SPDX-License-Identifier: GPL-3.0-or-later
// ballisto-table: the trajectory table from the command line, for scripts,
// printing and spreadsheets.
#include <clocale>
#include <cstdio>
#include <string>
#include <vector>

#include "cli/compute.h"
#include "cli/options.h"
#include "cli/output.h"
#include "cli/pdf.h"
#include "engine/savefile.h"
#include "program_version.h"

namespace {

constexpr int kUsageError = 2;

char LocaleDecimalSeparator() {
    std::setlocale(LC_ALL, "");
    const std::lconv* lc = std::localeconv();
    const char sep = (lc && lc->decimal_point && lc->decimal_point[0] == ',') ? ',' : '.';
    // Every number is written by the engine, which ignores the locale; keeping
    // LC_NUMERIC at "C" makes sure nothing else picks up the comma by accident.
    std::setlocale(LC_NUMERIC, "C");
    return sep;
}

bool Write(const std::string& text) {
    return std::fwrite(text.data(), 1, text.size(), stdout) == text.size() && std::fflush(stdout) == 0;
}

// --output: the whole text or nothing, as every file of the program.
int WriteTo(const std::string& path, const std::string& text) {
    const engine::FileStatus st = engine::SaveFile(path, text);
    if (st.ok) return 0;
    std::fprintf(stderr, "ballisto-table: %s could not be written: %s\n", path.c_str(), st.reason.c_str());
    return 1;
}

} // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    cli::ParseResult parsed = cli::ParseOptions(args, LocaleDecimalSeparator());
    if (!parsed.ok) {
        std::fprintf(stderr, "ballisto-table: %s\n", cli::ValidUtf8(parsed.error).c_str());
        return kUsageError;
    }
    if (parsed.options.help) return Write(cli::HelpText()) ? 0 : 1;
    if (parsed.options.version) return Write(program::kVersionText) ? 0 : 1;

    cli::Options& o = parsed.options;
    engine::State& s = parsed.options.state;
    s.BulletDescription = cli::ValidUtf8(s.BulletDescription);
    const cli::Options asParsed = o; // the dope card runs its own ranges from these
    cli::Computed computed;
    const cli::RunStatus run = cli::Compute(o, computed);
    if (!run.ok) {
        std::fprintf(stderr, "ballisto-table: %s\n", run.error.c_str());
        return run.usageError ? kUsageError : 1;
    }
    for (const std::string& w : run.warnings) std::fprintf(stderr, "ballisto-table: %s\n", w.c_str());
    if (o.format == cli::Format::Pdf) return cli::WritePdf(asParsed, o, computed, argc, argv);
    const std::string text = cli::FormatOutput(s, o, computed);
    if (!o.outputPath.empty()) return WriteTo(o.outputPath, text);
    return Write(text) ? 0 : 1;
}
