// SPDX-License-Identifier: GPL-3.0-or-later
// Runs the built ballisto-table (or another program) in a clean environment and collects what it
// prints and returns; builds its arguments and reads numbers off its JSON output.
#pragma once

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

// Starts the table program as a child process, waits for it, and hands back its exit status with
// the complete stdout and stderr. Both streams go to files in the temporary directory, read and
// deleted once the child has ended, so the child cannot block on a full pipe while the parent
// waits. The child gets the caller's environment with LC_*, LANG and LOCPATH taken out and set
// anew from the parameters.
extern char** environ;

namespace clitest {

struct Result {
    // Stays -1 when the child could not be started or was ended by a signal; a real exit status is
    // 0 to 255.
    int status = -1;
    std::string out, err;
};

inline std::string ReadFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// locale: value of LC_ALL for the child, e.g. "C"; locpath: where it finds
// locales built by the test (empty: the system's).
inline Result RunProgram(const std::string& exe, const std::vector<std::string>& args,
                         const std::string& locale = "C", const std::string& locpath = "") {
    const auto dir = std::filesystem::temp_directory_path();
    const std::string tag = std::to_string(::getpid()) + "_" + std::to_string(std::rand());
    const auto outPath = dir / ("bt_out_" + tag), errPath = dir / ("bt_err_" + tag);

    std::vector<std::string> argStore{exe};
    argStore.insert(argStore.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& a : argStore) argv.push_back(a.data());
    argv.push_back(nullptr);

    std::vector<std::string> envStore;
    for (char** e = environ; *e; ++e) {
        const std::string v = *e;
        if (v.rfind("LC_", 0) != 0 && v.rfind("LANG=", 0) != 0 && v.rfind("LOCPATH=", 0) != 0)
            envStore.push_back(v);
    }
    envStore.push_back("LC_ALL=" + locale);
    if (!locpath.empty()) envStore.push_back("LOCPATH=" + locpath);
    std::vector<char*> envp;
    for (std::string& e : envStore) envp.push_back(e.data());
    envp.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    pid_t pid = 0;
    Result r;
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data()) == 0) {
        int wstatus = 0;
        waitpid(pid, &wstatus, 0);
        r.status = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : -1;
    }
    posix_spawn_file_actions_destroy(&actions);
    r.out = ReadFile(outPath);
    r.err = ReadFile(errPath);
    std::filesystem::remove(outPath);
    std::filesystem::remove(errPath);
    return r;
}

inline Result RunTable(const std::vector<std::string>& args, const std::string& locale = "C",
                       const std::string& locpath = "") {
    return RunProgram(BALLISTO_TABLE_EXE, args, locale, locpath);
}

// The arguments followed by more.
inline std::vector<std::string> With(std::vector<std::string> args, const std::vector<std::string>& more) {
    args.insert(args.end(), more.begin(), more.end());
    return args;
}

// The numbers of one array of the JSON output ("name": [a, b, ...]).
inline std::vector<double> JsonArray(const std::string& json, const std::string& name) {
    std::vector<double> values;
    const std::string key = "\"" + name + "\": [";
    const std::size_t at = json.find(key);
    if (at == std::string::npos) return values;
    const char* p = json.c_str() + at + key.size();
    while (*p && *p != ']') {
        char* end = nullptr;
        values.push_back(std::strtod(p, &end));
        if (end == p) break;
        p = end;
        while (*p == ',' || *p == ' ') ++p;
    }
    return values;
}

// The number of one field of the JSON output ("name": x); NaN without it.
inline double JsonNumber(const std::string& json, const std::string& name) {
    const std::string key = "\"" + name + "\": ";
    const std::size_t at = json.find(key);
    return at == std::string::npos ? std::nan("") : std::strtod(json.c_str() + at + key.size(), nullptr);
}

} // namespace clitest
