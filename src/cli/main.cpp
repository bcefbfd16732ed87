// SPDX-License-Identifier: GPL-3.0-or-later
// ballisto-table: the trajectory table from the command line, for scripts,
// printing and spreadsheets.
#include <cstdio>
#include <string>
#include <vector>

#include "cli/compute.h"
#include "cli/options.h"
#include "cli/output.h"
#include "cli/pdf.h"
#include "program_version.h"

namespace {

constexpr int kUsageError = 2;

} // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    cli::ParseResult parsed = cli::ParseOptions(args, cli::LocaleDecimalSeparator());
    // Complaints and warnings go to stderr, so a table piped from stdout holds no stray lines. The
    // error can quote text as typed, hence ValidUtf8 before it is printed.
    if (!parsed.ok) {
        std::fprintf(stderr, "ballisto-table: %s\n", cli::ValidUtf8(parsed.error).c_str());
        return kUsageError;
    }
    if (parsed.options.help) return cli::WriteStdout(cli::HelpText()) ? 0 : 1;
    if (parsed.options.version) return cli::WriteStdout(program::kVersionText) ? 0 : 1;

    cli::Options& o = parsed.options;
    engine::State& s = parsed.options.state;
    s.BulletDescription = cli::ValidUtf8(s.BulletDescription);
    // Copied before Compute is handed o, but after the description was cleaned: s refers to the
    // state inside o, so the copy has the cleaned text too. WritePdf receives both sets.
    const cli::Options asParsed = o; // the dope card runs its own ranges from these
    cli::Computed computed;
    const cli::RunStatus run = cli::Compute(o, computed);
    if (!run.ok) {
        std::fprintf(stderr, "ballisto-table: %s\n", run.error.c_str());
        // Scripts can tell the cases apart: 2 for a command line to correct, 1 for a run that
        // failed otherwise.
        return run.usageError ? kUsageError : 1;
    }
    for (const std::string& w : run.warnings) std::fprintf(stderr, "ballisto-table: %s\n", w.c_str());
    if (o.format == cli::Format::Pdf) return cli::WritePdf(asParsed, o, computed, argc, argv);
    const std::string text = cli::FormatOutput(s, o, computed);
    return cli::WriteOutput("ballisto-table", o.outputPath, text);
}
