// SPDX-License-Identifier: GPL-3.0-or-later
// Opening "profile.bal" with many profiles, as the wind window does when it
// opens: the file read, converted from Windows-1252 and every item checked.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <unistd.h>

#include "engine/profiles.h"

namespace {

// Writes generated profiles once, outside the timed loop, into a directory of its own, then times
// LoadProfiles alone on that file. The count from the last load is checked against the number
// asked for, so a load that drops entries ends as an error.
void BM_OpenProfiles(benchmark::State& bs)
{
    namespace fs = std::filesystem;
    // The process id keeps two runs at the same time from overwriting or removing each other's
    // files.
    const fs::path dir = fs::temp_directory_path() / ("ballisto-bench-profiles-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const std::string path = (dir / "profile.bal").string();
    std::vector<engine::Profile> profiles;
    engine::WindInputs in;
    in.settings.model = engine::WindModel::PointMassG7;
    in.settings.g7Coefficient = 0.243;
    for (int i = 0; i < bs.range(0); ++i) {
        // Weights repeat every 200 profiles: i = 250 gives 150 again, as i = 50 did.
        in.weightGrains = 100 + i % 200;
        in.velocityFps = 2500 + i * 0.37;
        in.sightHeightInch = 1.5 + i / 1000.0;
        profiles.push_back(engine::MakeProfile("Profil Nr. " + std::to_string(i) + " Übung", in));
    }
    if (!engine::SaveProfiles(profiles, path, (dir / "profile.bak").string()).ok)
        bs.SkipWithError("profile.bal could not be written");
    std::size_t read = 0;
    for (auto _ : bs) {
        const engine::ProfileList l = engine::LoadProfiles(false, path);
        read = l.profiles.size();
        benchmark::DoNotOptimize(read);
    }
    if (read != static_cast<std::size_t>(bs.range(0)))
        bs.SkipWithError("not every profile was read");
    bs.counters["bytes"] = static_cast<double>(fs::file_size(path));
    // With the error code, a failed removal does not throw and the measurement still stands.
    std::error_code ec;
    fs::remove_all(dir, ec);
}
BENCHMARK(BM_OpenProfiles)->Arg(1000)->Unit(benchmark::kMillisecond);

} // namespace
