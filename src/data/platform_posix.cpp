// SPDX-License-Identifier: GPL-3.0-or-later
// Every POSIX call of the core: the file calls (the standard library can
// neither flush a file to disk nor rename without replacing), local time and
// the page-mapping hint.
#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <ctime>
#include <filesystem>
#include <new>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

#include "data/fileio.h"
#include "data/platform.h"

namespace {

std::string ErrorText(int error)
{
    return std::generic_category().message(error);
}

// How a call puts an errno in words: ErrorText, or NoErrorText for a read on
// a second thread, since the C library's texts read the locale and the
// environment, which the main thread may be setting meanwhile.
using DescribeError = std::string (*)(int error);
std::string NoErrorText(int)
{
    return {};
}

// Closes a descriptor on every path out of a function.
class CFileDescriptor {
public:
    explicit CFileDescriptor(int fd) : fd_(fd) {}
    ~CFileDescriptor()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    CFileDescriptor(const CFileDescriptor&) = delete;
    CFileDescriptor& operator=(const CFileDescriptor&) = delete;
    int Get() const { return fd_; }
    int Release() { return std::exchange(fd_, -1); }
    // Closes now, so that a failure to close (a late write error) is seen.
    int Close()
    {
        const int result = ::close(fd_);
        fd_ = -1;
        return result;
    }

private:
    int fd_;
};

std::string FolderOf(const std::string& path)
{
    const std::filesystem::path parent = std::filesystem::path(path).parent_path();
    return parent.empty() ? std::string(".") : parent.string();
}

// Flushes a folder's entries (a rename in it) to disk. Best effort: the
// file is already in place when this runs.
void SyncFolder(const std::string& folder)
{
    CFileDescriptor fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.Get() >= 0)
        ::fsync(fd.Get());
}

bool Exists(const std::string& path)
{
    struct stat st;
    return ::lstat(path.c_str(), &st) == 0 || errno != ENOENT;
}

// The longest start of text, cut at a character boundary, that is at most max bytes.
std::string Utf8Prefix(const std::string& text, size_t max)
{
    if (text.size() <= max)
        return text;
    size_t n = max;
    while (n > 0 && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80)
        --n;
    return text.substr(0, n);
}

constexpr size_t kMaxFileNameBytes = 255;

// What a path names when it is a link: the file at the end of the chain of
// links, or empty text with error set when a link leads nowhere.
std::string FollowLinks(const std::string& path, std::string& error, bool& broken, DescribeError describe = ErrorText)
{
    broken = false;
    std::filesystem::path current(path);
    for (int hop = 0; hop < 40; ++hop) {
        struct stat st;
        if (::lstat(current.c_str(), &st) != 0) {
            if (errno == ENOENT && hop > 0) {
                broken = true;
                error = "it is a link to " + current.string() + ", which does not exist";
                return {};
            }
            if (errno == ENOENT)
                return current.string();  // a new file
            error = describe(errno);
            return {};
        }
        if (!S_ISLNK(st.st_mode))
            return current.string();
        std::string target(static_cast<size_t>(st.st_size > 0 ? st.st_size : 255) + 1, '\0');
        const ssize_t n = ::readlink(current.c_str(), target.data(), target.size());
        if (n < 0) {
            error = describe(errno);
            return {};
        }
        target.resize(static_cast<size_t>(n));
        const std::filesystem::path next(target);
        current = next.is_absolute() ? next : current.parent_path() / next;
    }
    error = describe(ELOOP);
    return {};
}

// Opens a file for reading without waiting: a FIFO or a device in the place
// of a data file would otherwise block the open for good. Anything but a
// regular file is refused.
ReadStatus OpenForReading(const std::string& path, int& fdOut, struct stat& st, std::string& error,
                          DescribeError describe = ErrorText)
{
    fdOut = -1;
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    const auto& readError = PlatformFaults().readError;
    if (const int e = fd >= 0 && readError ? readError(path) : 0) {
        ::close(fd);
        fd = -1;
        errno = e;
    }
    if (fd < 0) {
        const int e = errno;
        if (e == ENOENT) {
            struct stat link;
            if (::lstat(path.c_str(), &link) == 0 && S_ISLNK(link.st_mode)) {
                bool broken = false;
                FollowLinks(path, error, broken, describe);
                if (broken)
                    return ReadStatus::BrokenLink;
            }
            error = describe(ENOENT);
            return ReadStatus::Missing;
        }
        error = describe(e);
        return ReadStatus::Failed;
    }
    CFileDescriptor guard(fd);
    if (::fstat(fd, &st) != 0) {
        error = describe(errno);
        return ReadStatus::Failed;
    }
    if (!S_ISREG(st.st_mode)) {
        error = S_ISDIR(st.st_mode) ? describe(EISDIR) : "not a regular file";
        return ReadStatus::Failed;
    }
    // Reads of a regular file never wait anyway; the flag goes for clarity.
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    fdOut = guard.Release();
    return ReadStatus::Ok;
}

// ".fennick-PID-N.tmp": the temporary files of a save; pid set from the name.
bool IsTemporaryFileName(const std::string& name, long& pid)
{
    constexpr std::string_view prefix = ".fennick-", suffix = ".tmp";
    if (name.size() <= prefix.size() + suffix.size() || name.rfind(prefix, 0) != 0 ||
        name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0)
        return false;
    const std::string middle = name.substr(prefix.size(), name.size() - prefix.size() - suffix.size());
    const size_t dash = middle.find('-');
    if (dash == 0 || dash == std::string::npos || dash + 1 == middle.size() || dash > 18)
        return false;
    for (size_t i = 0; i < middle.size(); ++i)
        if (i != dash && (middle[i] < '0' || middle[i] > '9'))
            return false;
    pid = std::stol(middle.substr(0, dash));
    return true;
}

std::string TooLargeText(uint64_t size)
{
    return "it holds " + std::to_string(size) + " bytes, more than any journal reaches (" +
           std::to_string(kMaxDataFileBytes) + "), so it is not a file of Fennick's";
}

// ReadFileBytes, with its failures put in words by describe.
ReadStatus ReadWholeFile(const std::string& path, std::string& bytes, std::string& error, DescribeError describe)
{
    bytes.clear();
    struct stat st;
    int opened = -1;
    const ReadStatus status = OpenForReading(path, opened, st, error, describe);
    if (status != ReadStatus::Ok)
        return status;
    CFileDescriptor fd(opened);
    if (static_cast<uint64_t>(st.st_size) > kMaxDataFileBytes) {
        error = TooLargeText(static_cast<uint64_t>(st.st_size));
        return ReadStatus::Failed;
    }
    try {
        // One byte beyond the size, so that the read which finds the end needs
        // no bigger buffer: growing would copy the whole file.
        const size_t room = static_cast<size_t>(st.st_size) + 1;
        bytes.reserve(room);
        MapPagesForWriting(bytes.data(), room);
        bytes.resize(room);
        size_t done = 0;
        while (true) {
            if (done == bytes.size()) {
                if (done > kMaxDataFileBytes) {  // the file grew since fstat
                    error = TooLargeText(done);
                    std::string().swap(bytes);
                    return ReadStatus::Failed;
                }
                bytes.resize(bytes.size() * 2);
            }
            const ssize_t n = ::read(fd.Get(), bytes.data() + done, bytes.size() - done);
            if (n < 0) {
                if (errno == EINTR)
                    continue;
                error = describe(errno);
                bytes.clear();
                return ReadStatus::Failed;
            }
            if (n == 0)
                break;
            done += static_cast<size_t>(n);
        }
        bytes.resize(done);
    } catch (const std::bad_alloc&) {
        std::string().swap(bytes);
        error = "there is not enough memory to read it";
        return ReadStatus::Failed;
    }
    return ReadStatus::Ok;
}

}  // namespace

ReadStatus ReadFileBytes(const std::string& path, std::string& bytes, std::string& error)
{
    return ReadWholeFile(path, bytes, error, ErrorText);
}

ReadStatus ReadFileBytesQuietly(const std::string& path, std::string& bytes)
{
    std::string unsaid;
    return ReadWholeFile(path, bytes, unsaid, NoErrorText);
}

bool WriteFileAtomically(const std::string& path, const std::string& bytes, std::string& error, unsigned newFileMode)
{
    // Through a link to the file it names, so the link stays and its file is
    // what changes; a link that leads nowhere is never replaced.
    if (const auto& injected = PlatformFaults().writeError)
        if (const int e = injected(path)) {
            error = ErrorText(e);
            return false;
        }
    bool broken = false;
    const std::string target = FollowLinks(path, error, broken);
    if (target.empty())
        return false;

    // A short name of its own, so that a target name near the length limit
    // still leaves room for it. A name left by an earlier process of the same
    // id (killed in a save) is passed over.
    static std::atomic<unsigned> serial{0};
    const std::string folder = FolderOf(target);
    std::string temp;
    int opened = -1;
    for (int attempt = 0; attempt < 10000 && opened < 0; ++attempt) {
        temp = (std::filesystem::path(folder) /
                (".fennick-" + std::to_string(::getpid()) + "-" + std::to_string(++serial) + ".tmp"))
                   .string();
        opened = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, static_cast<mode_t>(newFileMode & 0777));
        if (opened < 0 && errno != EEXIST)
            break;
    }
    CFileDescriptor fd(opened);
    if (fd.Get() < 0) {
        error = ErrorText(errno);
        return false;
    }
    const auto fail = [&](int e) {
        error = ErrorText(e);
        if (fd.Get() >= 0)
            fd.Close();
        ::unlink(temp.c_str());
        return false;
    };

    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd.Get(), bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return fail(errno);
        }
        done += static_cast<size_t>(n);
    }
    // The new file keeps the permissions the old one was given.
    struct stat old;
    if (::stat(target.c_str(), &old) == 0 && S_ISREG(old.st_mode))
        ::fchmod(fd.Get(), old.st_mode & 07777);
    if (::fsync(fd.Get()) != 0)
        return fail(errno);
    if (fd.Close() != 0)
        return fail(errno);
    if (::rename(temp.c_str(), target.c_str()) != 0)
        return fail(errno);
    SyncFolder(folder);
    return true;
}

bool StampOfFile(const std::string& path, CFileStamp& stamp)
{
    struct stat st;
    if (::stat(path.c_str(), &st) != 0)
        return false;
    stamp.device = static_cast<uint64_t>(st.st_dev);
    stamp.inode = static_cast<uint64_t>(st.st_ino);
    stamp.size = static_cast<uint64_t>(st.st_size);
    stamp.modifiedNs = static_cast<int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    stamp.mode = static_cast<unsigned>(st.st_mode & 07777);
    return true;
}

int RemoveLeftoverTemporaryFiles(const std::string& folder)
{
    DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
    if (!dir)
        return 0;
    std::vector<std::string> leftovers;
    while (const dirent* entry = ::readdir(dir)) {
        long pid = 0;
        const std::string name = entry->d_name;
        if (!IsTemporaryFileName(name, pid))
            continue;
        // This process writes no file while a folder is loaded, so one of its
        // own id is left from an earlier process that had the same id.
        const bool gone = pid == ::getpid() || pid <= 0 || (::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH);
        if (gone)
            leftovers.push_back(name);
    }
    ::closedir(dir);
    int removed = 0;
    for (const std::string& name : leftovers) {
        const std::string path = (std::filesystem::path(folder) / name).string();
        struct stat st;
        if (::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::unlink(path.c_str()) == 0)
            ++removed;
    }
    return removed;
}

std::FILE* OpenRegularFile(const std::string& path, std::string& error)
{
    struct stat st;
    int fd = -1;
    if (OpenForReading(path, fd, st, error) != ReadStatus::Ok)
        return nullptr;
    std::FILE* file = ::fdopen(fd, "rb");
    if (!file) {
        error = ErrorText(errno);
        ::close(fd);
    }
    return file;
}

std::string MoveAside(const std::string& path, std::string& error)
{
    const std::time_t now = ClockNow();
    std::tm local{};
    LocalTimeOf(now, local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, ".unreadable-%Y%m%d-%H%M%S", &local);

    const std::filesystem::path original(path);
    const std::string folder = original.parent_path().string();
    const std::string name = original.filename().string();
    for (int attempt = 1; attempt < 1000; ++attempt) {
        const std::string suffix = std::string(stamp) + (attempt > 1 ? "-" + std::to_string(attempt) : "");
        // A long name is shortened rather than made too long to exist.
        const std::string base =
            Utf8Prefix(name, suffix.size() < kMaxFileNameBytes ? kMaxFileNameBytes - suffix.size() : 0) + suffix;
        const std::string target = folder.empty() ? base : (std::filesystem::path(folder) / base).string();
        if (Exists(target))
            continue;
        const int injected = PlatformFaults().writeError ? PlatformFaults().writeError(path) : 0;
        if (injected != 0 || ::rename(path.c_str(), target.c_str()) != 0) {
            error = ErrorText(injected != 0 ? injected : errno);
            return {};
        }
        SyncFolder(folder.empty() ? "." : folder);
        return target;
    }
    error = "every name for the copy is taken";
    return {};
}

FileKind KindOfFile(const std::string& path, bool followLinks)
{
    struct stat st;
    if ((followLinks ? ::stat(path.c_str(), &st) : ::lstat(path.c_str(), &st)) != 0)
        return errno == ENOENT ? FileKind::None : FileKind::Other;
    if (S_ISREG(st.st_mode))
        return FileKind::Regular;
    if (S_ISDIR(st.st_mode))
        return FileKind::Folder;
    if (S_ISLNK(st.st_mode))
        return FileKind::Link;
    if (S_ISFIFO(st.st_mode) || S_ISCHR(st.st_mode))
        return FileKind::Stream;
    return FileKind::Other;
}

bool WriteToStream(const std::string& path, const std::string& bytes, std::string& error)
{
    // Never created: only what is there already is written to.
    CFileDescriptor fd(::open(path.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY));
    if (fd.Get() < 0) {
        error = ErrorText(errno);
        return false;
    }
    struct stat st;
    if (::fstat(fd.Get(), &st) != 0 || !(S_ISFIFO(st.st_mode) || S_ISCHR(st.st_mode))) {
        error = "not a FIFO or a character device";
        return false;
    }
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd.Get(), bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            error = ErrorText(errno);
            return false;
        }
        done += static_cast<size_t>(n);
    }
    if (fd.Close() != 0) {
        error = ErrorText(errno);
        return false;
    }
    return true;
}

bool FileExists(const std::string& path)
{
    return Exists(path);
}

bool RemoveFile(const std::string& path, std::string& error)
{
    if (::unlink(path.c_str()) != 0) {
        error = ErrorText(errno);
        return false;
    }
    return true;
}

std::string FolderLockPath(const std::string& folder)
{
    return (std::filesystem::path(folder.empty() ? "." : folder) / ".fennick.lock").string();
}

CFolderLock::CFolderLock(const std::string& folder) : path_(FolderLockPath(folder))
{
    Take();
}

void CFolderLock::Take()
{
    state_ = State::Failed;
    // Only a file of its own holds the folder: a folder or a link in its
    // place (made by whom?) is refused rather than followed or removed.
    struct stat st;
    if (::lstat(path_.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
        detail_ = path_ +
                  (S_ISLNK(st.st_mode)   ? " is a link"
                   : S_ISDIR(st.st_mode) ? " is a folder"
                                         : " is not a file") +
                  ", not the lock file; remove it";
        return;
    }
    // Opened for reading, created for everyone the umask allows, so that
    // another account of a shared folder can take the lock too.
    fd_ = ::open(path_.c_str(), O_RDONLY | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0666);
    if (fd_ < 0) {
        detail_ = ErrorText(errno);
        return;
    }
    const int injected = PlatformFaults().lockError ? PlatformFaults().lockError() : 0;
    if (injected != 0 || ::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
        const int e = injected != 0 ? injected : errno;
        state_ = e == EWOULDBLOCK ? State::HeldElsewhere : State::Failed;
        if (state_ == State::Failed)
            detail_ =
                ErrorText(e) + (e == ENOLCK ? " (the folder's file system, a network folder?, keeps no locks)" : "");
        ::close(fd_);
        fd_ = -1;
        return;
    }
    struct stat held;
    if (::fstat(fd_, &held) == 0) {
        device_ = static_cast<uint64_t>(held.st_dev);
        inode_ = static_cast<uint64_t>(held.st_ino);
    }
    state_ = State::Held;
}

bool CFolderLock::StillHeld(std::string& why)
{
    if (state_ != State::Held) {
        why = detail_.empty() ? "the data folder is not locked" : detail_;
        return false;
    }
    struct stat st;
    if (::lstat(path_.c_str(), &st) == 0 && S_ISREG(st.st_mode) && static_cast<uint64_t>(st.st_dev) == device_ &&
        static_cast<uint64_t>(st.st_ino) == inode_)
        return true;
    // The file was removed or replaced: the lock held is on a file nobody
    // else can find. Taken again on the file now there, or saving stops.
    const int old = std::exchange(fd_, -1);
    Take();
    if (state_ == State::Held) {
        ::close(old);
        return true;
    }
    why = state_ == State::HeldElsewhere ? "another copy of Fennick (or fennick-tool) holds the data folder now"
                                         : detail_;
    // The old lock stays: it still keeps out whoever looks at the old file.
    fd_ = old;
    state_ = State::Lost;
    return false;
}

CFolderLock::~CFolderLock()
{
    if (fd_ >= 0)
        ::close(fd_);  // releases the lock; the file stays for the next holder
}

CPlatformFaults& PlatformFaults()
{
    static CPlatformFaults faults;
    return faults;
}

std::time_t ClockNow()
{
    const auto& clock = PlatformFaults().clock;
    return clock ? clock() : std::time(nullptr);
}

bool LocalTimeOf(std::time_t t, std::tm& out)
{
    return localtime_r(&t, &out) != nullptr;
}

// On a virtual machine a first-touch fault costs about 5 us, a good part of a
// program start and of a save.
void MapPagesForWriting(char* data, size_t n)
{
#ifdef MADV_POPULATE_WRITE
    static const uintptr_t page = static_cast<uintptr_t>(::sysconf(_SC_PAGESIZE));
    const uintptr_t at = reinterpret_cast<uintptr_t>(data);
    const uintptr_t begin = (at + page - 1) & ~(page - 1);
    const uintptr_t end = (at + n) & ~(page - 1);
    if (end > begin)
        ::madvise(reinterpret_cast<void*>(begin), end - begin, MADV_POPULATE_WRITE);
#else
    (void)data;
    (void)n;
#endif
}
