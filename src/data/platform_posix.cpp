// Every POSIX call of the core: the file calls (the standard library can
// neither flush a file to disk nor rename without replacing), local time and
// the page-mapping hint.
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <ctime>
#include <filesystem>
#include <system_error>

#include "data/fileio.h"
#include "data/platform.h"

namespace {

std::string ErrorText(int error)
{
    return std::generic_category().message(error);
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

}  // namespace

ReadStatus ReadFileBytes(const std::string& path, std::string& bytes, std::string& error)
{
    bytes.clear();
    CFileDescriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (fd.Get() < 0) {
        if (errno == ENOENT) {
            error = ErrorText(ENOENT);
            return ReadStatus::Missing;
        }
        error = ErrorText(errno);
        return ReadStatus::Failed;
    }
    struct stat st;
    if (::fstat(fd.Get(), &st) != 0) {
        error = ErrorText(errno);
        return ReadStatus::Failed;
    }
    if (!S_ISREG(st.st_mode)) {
        error = S_ISDIR(st.st_mode) ? ErrorText(EISDIR) : "not a regular file";
        return ReadStatus::Failed;
    }
    // One byte beyond the size, so that the read which finds the end needs no
    // bigger buffer: growing would copy the whole file.
    const size_t room = static_cast<size_t>(st.st_size) + 1;
    bytes.reserve(room);
    MapPagesForWriting(bytes.data(), room);
    bytes.resize(room);
    size_t done = 0;
    while (true) {
        if (done == bytes.size())
            bytes.resize(bytes.size() * 2);  // the file grew since fstat
        const ssize_t n = ::read(fd.Get(), bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            error = ErrorText(errno);
            bytes.clear();
            return ReadStatus::Failed;
        }
        if (n == 0)
            break;
        done += static_cast<size_t>(n);
    }
    bytes.resize(done);
    return ReadStatus::Ok;
}

bool WriteFileAtomically(const std::string& path, const std::string& bytes, std::string& error)
{
    // A short name of its own, so that a target name near the length limit
    // still leaves room for it.
    static std::atomic<unsigned> serial{0};
    const std::string folder = FolderOf(path);
    const std::string temp = (std::filesystem::path(folder) /
                              (".fennick-" + std::to_string(::getpid()) + "-" + std::to_string(++serial) + ".tmp"))
                                 .string();

    CFileDescriptor fd(::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666));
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
    if (::stat(path.c_str(), &old) == 0 && S_ISREG(old.st_mode))
        ::fchmod(fd.Get(), old.st_mode & 07777);
    if (::fsync(fd.Get()) != 0)
        return fail(errno);
    if (fd.Close() != 0)
        return fail(errno);
    if (::rename(temp.c_str(), path.c_str()) != 0)
        return fail(errno);
    SyncFolder(folder);
    return true;
}

std::string MoveAside(const std::string& path, std::string& error)
{
    const std::time_t now = std::time(nullptr);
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
        if (::rename(path.c_str(), target.c_str()) != 0) {
            error = ErrorText(errno);
            return {};
        }
        SyncFolder(folder.empty() ? "." : folder);
        return target;
    }
    error = "every name for the copy is taken";
    return {};
}

bool RemoveFile(const std::string& path, std::string& error)
{
    if (::unlink(path.c_str()) != 0) {
        error = ErrorText(errno);
        return false;
    }
    return true;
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
