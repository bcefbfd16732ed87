// SPDX-License-Identifier: GPL-3.0-or-later
// The one way the program writes its files ("setup.bal", "muni2", "muni3").
//
// The new text goes to a temporary file beside the target, which is then
// renamed over it, so a failed write (full disk, no permission, a crash)
// never destroys the old file. The replacement keeps the old file's
// permissions, and a symbolic link is written through to its target instead
// of being replaced by a plain file. Where no temporary file can be made (a
// folder the user may not write, holding a file the user may write), the file
// is written in place; if that write fails, the old text is put back.
//
// With a backup name the previous file is kept there (".bak"). A backup that
// cannot be made does not stop the save: the file is still written safely and
// the status says that no backup was kept, and why. On any failure of the
// file itself the target and the backup are both as they were before, and the
// status names the file and the reason.
#pragma once

#include <string>
#include <string_view>

namespace engine {

// What a save reports: on failure the errno-style code and the system's text
// for it ("Permission denied", "No space left on device").
struct FileStatus {
    bool ok = true;
    int error = 0;
    std::string reason;
    std::string path;          // failure: the file that failed, as the caller named it
    // Saved, but the previous file could not be kept under the backup name.
    bool backupFailed = false;
    int backupError = 0;
    std::string backupReason;
    std::string backupPath;    // the backup that could not be made
};

// A failure of `path` with an errno-style code and the system's text for it.
FileStatus FileError(int error, const std::string& path = {});

struct SaveOptions {
    std::string backupPath;  // empty: no backup copy
};

FileStatus SaveFile(const std::string& path, std::string_view bytes, const SaveOptions& options = {});

// The steps of a save, for tests that make one of them fail.
enum class SaveStep { CreateTemp, WriteTemp, Backup, Rename, PlainWrite };

// Test seam: the next saves fail at `step` with `error` as if the system had
// refused it, until ClearSaveFault(); several steps may be made to fail.
// Never used by the program itself.
void InjectSaveFault(SaveStep step, int error);
void ClearSaveFault();

} // namespace engine
