// SPDX-License-Identifier: GPL-3.0-or-later
// ballisto-load: group statistics and charge ladders from the command line,
// the engine of the load development window without the windows.
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "cli/loadoptions.h"
#include "cli/loadoutput.h"
#include "cli/output.h"
#include "engine/chargeladder.h"
#include "engine/files.h"
#include "engine/groupstats.h"
#include "program_version.h"

namespace {

// Runs one command from the arguments to the finished text: parse the options, read the input file
// whole, let the engine parse and analyse it, then format and write. Output is written only at the
// very end, so a fault in the options or the input leaves stdout empty. Such faults pass through
// Fail and give status 2, while help or version text that cannot be written gives 1.
constexpr int kUsageError = 2;
// Far beyond any group or ladder; a larger file is refused, not cut short.
constexpr std::size_t kMaxFileBytes = std::size_t(16) << 20;

int Fail(const std::string& message) {
    std::fprintf(stderr, "ballisto-load: %s\n", cli::ValidUtf8(message).c_str());
    return kUsageError;
}

std::string Where(const std::string& file, int line) {
    // A line of 0 or less means the fault has no single line, and the file's name stands alone.
    return line > 0 ? file + ", line " + std::to_string(line) : file;
}

} // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    const cli::LoadParse parsed = cli::ParseLoadOptions(args, cli::LocaleDecimalSeparator());
    if (!parsed.ok) return Fail(parsed.error);
    if (parsed.options.help) return cli::WriteStdout(cli::LoadHelpText()) ? 0 : 1;
    if (parsed.options.version) return cli::WriteStdout(program::kVersionText) ? 0 : 1;
    const cli::LoadOptions& o = parsed.options;

    std::string bytes;
    // Asks for one byte more than the limit, so that a file of exactly 16 MiB passes and a larger
    // one shows by its size.
    if (!engine::ReadFileBytes(o.file, bytes, kMaxFileBytes + 1))
        return Fail("cannot read '" + o.file + "' (no such file, or not a regular file)");
    if (bytes.size() > kMaxFileBytes) return Fail(o.file + ": larger than 16 MiB");

    std::string text;
    if (o.verb == cli::LoadVerb::Group) {
        const engine::ShotFileParse p = engine::ParseShotFile(bytes);
        if (!p.ok) return Fail(Where(o.file, p.errorLine) + ": " + p.errorText);
        text = cli::GroupOutput(o, p.groups);
    } else {
        engine::LadderFileParse p = engine::ParseLadderFile(bytes);
        if (!p.ok) return Fail(Where(o.file, p.errorLine) + ": " + p.errorText);
        if (!o.groupsFile.empty()) {
            std::string shots;
            if (!engine::ReadFileBytes(o.groupsFile, shots, kMaxFileBytes + 1))
                return Fail("--groups: cannot read '" + o.groupsFile + "' (no such file, or not a regular file)");
            if (shots.size() > kMaxFileBytes) return Fail(o.groupsFile + ": larger than 16 MiB");
            const engine::ShotFileParse g = engine::ParseShotFile(shots);
            if (!g.ok) return Fail(Where(o.groupsFile, g.errorLine) + ": " + g.errorText);
            // Each group belongs to the charge its name gives.
            for (const engine::NamedGroup& group : g.groups) {
                const std::optional<double> charge = engine::ItemNumber(group.name);
                engine::ChargeStep* step = nullptr;
                // Charges are compared for equality, without a tolerance. A name that is not a
                // number leaves step null, just like a charge the ladder lacks, and both end in
                // the same message.
                for (engine::ChargeStep& s : p.steps) {
                    if (charge && s.charge == *charge) step = &s;
                }
                if (!step)
                    return Fail(o.groupsFile + ": the group '" + group.name + "' names no charge of " + o.file +
                                " (\"#group CHARGE\")");
                if (step->group)
                    return Fail(o.groupsFile + ": two groups for the charge " + group.name);
                // Stored in p.steps before AnalyseLadder is called with them, so the groups go
                // into the analysis with their charges.
                step->group = engine::AnalyseGroup(group.shots);
            }
        }
        text = cli::LadderOutput(o, engine::AnalyseLadder(p.steps));
    }
    return cli::WriteOutput("ballisto-load", o.outputPath, text);
}
