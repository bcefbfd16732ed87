// SPDX-License-Identifier: GPL-3.0-or-later
// What the file tests share: a fresh folder for one test case, removed with
// everything in it afterwards (read-only folders included), whole-file reads
// and writes, and running a case without the superuser's rights.
#pragma once

#include <filesystem>
#include <fstream>
#include <sstream>
#include <functional>
#include <sys/wait.h>
#include <string>
#include <system_error>
#include <unistd.h>

namespace testsupport {

class TempDir {
public:
    TempDir()
    {
        namespace fs = std::filesystem;
        path_ = fs::temp_directory_path() /
                ("ballisto-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter_++));
        fs::remove_all(path_);
        fs::create_directories(path_);
    }
    ~TempDir()
    {
        namespace fs = std::filesystem;
        std::error_code ec;
        fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ec);
        fs::remove_all(path_, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    std::string file(const std::string& name) const { return (path_ / name).string(); }
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
    static inline int counter_ = 0;
};

// A whole file's bytes ("" when it cannot be read), and a file written anew.
inline std::string Read(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

inline void Write(const std::string& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

// Runs `body` without the superuser's rights, so that permissions bind: as
// root in a child process that has become "nobody", otherwise directly.
// Returns what `body` returned; 99 when root could not be given up.
inline int RunUnprivileged(const std::function<int()>& body)
{
    if (::geteuid() != 0)
        return body();
    const pid_t child = ::fork();
    if (child < 0)
        return 99;
    if (child == 0) {
        if (::setgid(65534) != 0 || ::setuid(65534) != 0)
            ::_exit(99);
        ::_exit(body());
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 99;
}

} // namespace testsupport
