// SPDX-License-Identifier: GPL-3.0-or-later
// Whole-file reads and crash-safe writes for the data files.
#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <string_view>

// Tells whether a file's bytes changed since they were last seen; not for
// security.
inline uint64_t Digest(std::string_view bytes)
{
    return std::hash<std::string_view>{}(bytes);
}

enum class ReadStatus { Ok, Missing, Failed, BrokenLink };

// No journal comes near this size: a larger file is refused unread rather
// than held in memory.
constexpr uint64_t kMaxDataFileBytes = uint64_t{1} << 30;

// Reads the whole file. Missing means there is no such file; Failed means it
// exists but could not be read (error says why), and anything but a regular
// file (a folder, a FIFO, a device) or a file beyond kMaxDataFileBytes is
// refused without waiting on it;
// BrokenLink means path is a link to a file that does not exist (a drive not
// mounted), which must not be taken for a missing file.
ReadStatus ReadFileBytes(const std::string& path, std::string& bytes, std::string& error);
// The same read, with no reason given for a failure: for a second thread
// while the main one may change the locale or the environment, which the C
// library's error texts read. Ask ReadFileBytes again for the reason.
ReadStatus ReadFileBytesQuietly(const std::string& path, std::string& bytes);

// The same checks, then the file open for buffered reading; nullptr with error
// set when it cannot be read.
std::FILE* OpenRegularFile(const std::string& path, std::string& error);

// Writes a temporary file beside path, flushes it to disk and renames it over
// path. When path is a link, the file it names is replaced (the temporary
// file beside that), and a link that leads nowhere fails. On failure the file
// is untouched and error says why. A new file gets newFileMode (less the
// umask); one that replaces a file keeps that file's permissions.
bool WriteFileAtomically(const std::string& path, const std::string& bytes, std::string& error,
                         unsigned newFileMode = 0666);

// What tells one version of a file from the next without reading it.
struct CFileStamp {
    uint64_t device = 0, inode = 0, size = 0;
    int64_t modifiedNs = 0;
    // The status change time, which every write and rename sets and no tool
    // can set back: a rewrite in place that keeps size and modification
    // time still changes it.
    int64_t changedNs = 0;
    unsigned mode = 0;  // permission bits
    unsigned owner = 0;
    bool operator==(const CFileStamp&) const = default;
};
// The stamp of the file path names (through links); false when there is none.
bool StampOfFile(const std::string& path, CFileStamp& stamp);
// Whether the file of this stamp, at path, belongs to another account than
// this process's: a rename over it would make it this account's.
bool OwnedByAnotherAccount(const std::string& path, const CFileStamp& stamp);

// Removes the temporary files ".fennick-PID-N.tmp" that saves killed half way
// left in folder: those whose process is gone, or has this process's id.
// Returns how many went.
int RemoveLeftoverTemporaryFiles(const std::string& folder);

// Renames an unreadable file to path + ".unreadable-YYYYMMDD-HHMMSS" (with a
// counter when that exists) so that no later save replaces it. Returns the
// new path, or empty text with error set.
std::string MoveAside(const std::string& path, std::string& error);

// What a path names: Stream is a FIFO or a character device (written as it
// comes, never replaced); Link only when links are not followed.
enum class FileKind { None, Regular, Folder, Link, Stream, Other };
FileKind KindOfFile(const std::string& path, bool followLinks);
// Writes bytes to the FIFO or character device at path, as a stream. False
// with error set when it is no such thing or a write fails (a full device).
// A FIFO nobody reads is waited on only when waitForReader; otherwise it
// fails at once, as does a write that would wait.
bool WriteToStream(const std::string& path, const std::string& bytes, std::string& error, bool waitForReader);

// True when something (a file, a link, even a dangling one) has this name.
bool FileExists(const std::string& path);

// Removes a file (never a folder). False with error set when it could not.
bool RemoveFile(const std::string& path, std::string& error);

// The lock file of a data folder: ".fennick.lock" in it.
std::string FolderLockPath(const std::string& folder);

// Holds a data folder for one process while the object lives: two programs
// that save into one folder would undo each other's work. The lock is the
// kernel's (flock), so it goes with the process however that ends, and a lock
// file left behind by a crash stands in nobody's way. The file itself is
// never written, so taking the lock changes nothing in the folder after the
// first time.
class CFolderLock {
public:
    // Lost: held once, but the lock file was removed or replaced since and
    // could not be taken again.
    enum class State { Held, HeldElsewhere, Failed, Lost };
    explicit CFolderLock(const std::string& folder);
    ~CFolderLock();
    CFolderLock(const CFolderLock&) = delete;
    CFolderLock& operator=(const CFolderLock&) = delete;

    State GetState() const { return state_; }
    bool Held() const { return state_ == State::Held; }
    // Why the lock could not be taken (Failed).
    const std::string& Detail() const { return detail_; }
    // Before a save: whether the lock file in the folder is still the one
    // held. One removed or replaced is locked again; false, with why set,
    // when that fails.
    bool StillHeld(std::string& why);

private:
    void Take();

    std::string path_;
    int fd_ = -1;
    uint64_t device_ = 0, inode_ = 0;
    State state_ = State::Failed;
    std::string detail_;
};
