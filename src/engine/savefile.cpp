// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/savefile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <optional>
#include <system_error>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace engine {

namespace fs = std::filesystem;

namespace {

struct Fault {
    SaveStep step;
    int error;
};
std::vector<Fault> g_faults;  // test seam only

bool Faulted(SaveStep step, int& error)
{
    for (const Fault& f : g_faults) {
        if (f.step == step) {
            error = f.error;
            return true;
        }
    }
    return false;
}

FileStatus Failure(int code)
{
    return FileError(code == 0 ? EIO : code);
}

// Writes all bytes to an open descriptor; 0 or the errno of the failure.
int WriteAll(int fd, std::string_view bytes)
{
    const char* p = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return errno ? errno : EIO;
        }
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    return 0;
}

// Reads a whole regular file; nullopt with errno set when it cannot.
std::optional<std::string> ReadWhole(const std::string& path)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    std::string out;
    char buf[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            const int e = errno;
            ::close(fd);
            errno = e;
            return std::nullopt;
        }
        if (n == 0)
            break;
        out.append(buf, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return out;
}

// A new file beside `target` with a unique name; -1 and errno on failure.
int CreateTempBeside(const std::string& target, std::string& tempName)
{
    tempName = target + ".XXXXXX";
    int fd = ::mkstemp(tempName.data());
    if (fd >= 0)
        ::fcntl(fd, F_SETFD, FD_CLOEXEC);
    return fd;
}

// Writes `bytes` into a fresh temporary file beside `target` with the mode
// and owner given; its name on success, else the error.
int WriteTemp(const std::string& target, std::string_view bytes, mode_t mode,
              const struct stat* owner, std::string& tempName)
{
    int error = 0;
    if (Faulted(SaveStep::CreateTemp, error))
        return error;
    const int fd = CreateTempBeside(target, tempName);
    if (fd < 0)
        return errno ? errno : EIO;
    error = WriteAll(fd, bytes);
    if (!error)
        Faulted(SaveStep::WriteTemp, error);
    if (!error && ::fchmod(fd, mode) != 0)
        error = errno;
    if (!error && owner)
        // Keeping the owner only works for root; a user's own file has it anyway.
        (void)!::fchown(fd, owner->st_uid, owner->st_gid);
    if (!error && ::fsync(fd) != 0 && errno != EINVAL)
        error = errno;
    if (::close(fd) != 0 && !error)
        error = errno ? errno : EIO;
    if (error)
        ::unlink(tempName.c_str());
    return error;
}

mode_t NewFileMode()
{
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

// The file a path finally names: a symbolic link is followed to its target
// (which may not exist yet).
std::string ResolveLinks(const std::string& path)
{
    std::error_code ec;
    std::string p = path;
    for (int hops = 0; hops < 40; ++hops) {
        if (!fs::is_symlink(fs::symlink_status(p, ec)))
            return p;
        fs::path target = fs::read_symlink(p, ec);
        if (ec)
            return p;
        if (target.is_relative())
            target = fs::path(p).parent_path() / target;
        p = target.string();
    }
    return p;
}

// Writes in place, for a folder where no temporary file can be made. If the
// write breaks off, the old text is put back.
FileStatus PlainWrite(const std::string& path, std::string_view bytes,
                      const std::optional<std::string>& old)
{
    int error = 0;
    if (Faulted(SaveStep::PlainWrite, error))
        return Failure(error);
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0)
        return Failure(errno);
    error = WriteAll(fd, bytes);
    if (!error && ::fsync(fd) != 0 && errno != EINVAL)
        error = errno;
    if (error && old) {
        if (::ftruncate(fd, 0) == 0 && ::lseek(fd, 0, SEEK_SET) == 0)
            (void)WriteAll(fd, *old);
    }
    if (::close(fd) != 0 && !error)
        error = errno ? errno : EIO;
    return error ? Failure(error) : FileStatus{};
}

} // namespace

FileStatus FileError(int error, const std::string& path)
{
    FileStatus st;
    st.ok = false;
    st.error = error;
    st.reason = std::generic_category().message(error);
    st.path = path;
    return st;
}

void InjectSaveFault(SaveStep step, int error) { g_faults.push_back({step, error}); }
void ClearSaveFault() { g_faults.clear(); }

namespace {

// The failure of one file, named as the caller named it.
FileStatus FailureOf(const std::string& path, FileStatus st)
{
    if (!st.ok && st.path.empty())
        st.path = path;
    return st;
}

// A saved file whose previous text could not be kept as its backup.
FileStatus WithoutBackup(FileStatus st, const std::string& backupPath, int error)
{
    if (!st.ok)
        return st;
    const FileStatus why = Failure(error);
    st.backupFailed = true;
    st.backupError = why.error;
    st.backupReason = why.reason;
    st.backupPath = backupPath;
    return st;
}

FileStatus Save(const std::string& path, std::string_view bytes, const SaveOptions& options)
{
    const std::string target = ResolveLinks(path);
    struct stat st {};
    const bool exists = ::stat(target.c_str(), &st) == 0;
    if (exists && S_ISDIR(st.st_mode))
        return Failure(EISDIR);
    if (exists && !S_ISREG(st.st_mode))
        return Failure(EINVAL);  // a pipe or device is no file of ours
    std::optional<std::string> old;
    if (exists) {
        // Renaming would replace a file the user made read-only: ask first
        // whether it may be written.
        if (::access(target.c_str(), W_OK) != 0)
            return Failure(errno);
        old = ReadWhole(target);
        // What cannot be read is not replaced: there would be no way back.
        if (!old && !options.backupPath.empty())
            return Failure(errno);
    }
    const mode_t mode = exists ? (st.st_mode & 07777) : NewFileMode();

    std::string temp;
    int error = WriteTemp(target, bytes, mode, exists ? &st : nullptr, temp);
    if (error == EACCES || error == EPERM || error == EROFS) {
        // No temporary file can be made here: write in place, after the backup.
        if (!options.backupPath.empty() && old) {
            const std::optional<std::string> oldBackup = ReadWhole(options.backupPath);
            const FileStatus b = PlainWrite(options.backupPath, *old, oldBackup);
            const FileStatus w = FailureOf(path, PlainWrite(target, bytes, old));
            if (!w.ok && b.ok) {
                if (oldBackup)
                    (void)PlainWrite(options.backupPath, *oldBackup, std::nullopt);
                else
                    ::unlink(options.backupPath.c_str());
            }
            return b.ok ? w : WithoutBackup(w, options.backupPath, b.error);
        }
        return PlainWrite(target, bytes, old);
    }
    if (error)
        return Failure(error);

    // The backup: the old text under the backup name, the backup before it
    // kept aside until the new file is in place. If it cannot be made the
    // save goes on without it.
    std::string keptBackup;
    bool backupMade = false;
    bool backupExisted = false;
    int backupError = 0;
    if (!options.backupPath.empty() && old) {
        const std::string backup = ResolveLinks(options.backupPath);
        std::string bakTemp;
        error = 0;
        if (!Faulted(SaveStep::Backup, error)) {
            struct stat bst {};
            backupExisted = ::lstat(backup.c_str(), &bst) == 0;
            if (backupExisted && S_ISDIR(bst.st_mode))
                error = EISDIR;
            else
                error = WriteTemp(backup, *old, mode, nullptr, bakTemp);
            if (!error && backupExisted) {
                const int fd = CreateTempBeside(backup, keptBackup);
                if (fd >= 0) {
                    ::close(fd);
                    ::unlink(keptBackup.c_str());
                }
                if (fd < 0 || ::link(backup.c_str(), keptBackup.c_str()) != 0)
                    keptBackup.clear();  // no way back: go on, the old backup is only a backup
            }
            if (!error && ::rename(bakTemp.c_str(), backup.c_str()) != 0) {
                error = errno ? errno : EIO;
                ::unlink(bakTemp.c_str());
            }
        }
        if (error) {
            if (!keptBackup.empty())
                ::unlink(keptBackup.c_str());
            keptBackup.clear();
            backupError = error;
        } else {
            backupMade = true;
        }
    }

    error = 0;
    if (Faulted(SaveStep::Rename, error) || ::rename(temp.c_str(), target.c_str()) != 0) {
        if (!error)
            error = errno;
        ::unlink(temp.c_str());
        if (backupMade) {
            const std::string backup = ResolveLinks(options.backupPath);
            if (!keptBackup.empty())
                ::rename(keptBackup.c_str(), backup.c_str());
            else if (!backupExisted)
                ::unlink(backup.c_str());
        }
        return Failure(error);
    }
    if (!keptBackup.empty())
        ::unlink(keptBackup.c_str());
    return backupError ? WithoutBackup({}, options.backupPath, backupError) : FileStatus{};
}

} // namespace

FileStatus SaveFile(const std::string& path, std::string_view bytes, const SaveOptions& options)
{
    return FailureOf(path, Save(path, bytes, options));
}

} // namespace engine
