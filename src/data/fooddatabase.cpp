// SPDX-License-Identifier: GPL-3.0-or-later
#include "data/fooddatabase.h"

#include <new>
#include <system_error>
#include <utility>

#include "data/archive.h"
#include "data/dbfiles.h"
#include "data/fileio.h"

namespace {

// Decodes bytes into read; a damaged file, or one too large to hold, gives
// its notice instead. Nothing here reads the locale.
void Decode(CFoodDatabaseRead& read, const std::string& bytes)
{
    try {
        CDataStore scratch;
        CArchiveReader in(bytes, read.path);
        DecodeFoodDatabase(in, scratch);
        read.tables = std::move(scratch);
        read.loaded = true;
    } catch (const CArchiveError& e) {
        read.notice =
            std::string("The food database cannot be read: ") + e.what() + ". No food can be looked up or added.";
    } catch (const std::bad_alloc&) {
        read.notice =
            "The food database " + read.path + " is too large to hold in memory. No food can be looked up or added.";
    }
}

// The thread's read: nothing when the file could not be read, whose reason
// only the main thread may put in words.
std::optional<CFoodDatabaseRead> ReadAhead(const std::string& path)
{
    std::string bytes;
    if (ReadFileBytesQuietly(path, bytes) != ReadStatus::Ok)
        return std::nullopt;
    CFoodDatabaseRead read;
    read.path = path;
    Decode(read, bytes);
    return read;
}

}  // namespace

CFoodDatabaseRead ReadFoodDatabase(const std::string& path)
{
    CFoodDatabaseRead read;
    read.path = path;
    std::string bytes, error;
    switch (ReadFileBytes(path, bytes, error)) {
    case ReadStatus::Missing:
        read.notice = "The food database " + path + " is missing, so no food can be looked up or added.";
        break;
    case ReadStatus::Failed:
    case ReadStatus::BrokenLink:
        read.notice =
            "Could not read the food database " + path + ": " + error + ". No food can be looked up or added.";
        break;
    case ReadStatus::Ok: Decode(read, bytes); break;
    }
    return read;
}

CFoodDatabasePreload::CFoodDatabasePreload(std::string path) : path_(std::move(path))
{
    try {
        read_ = std::async(std::launch::async, ReadAhead, path_);
    } catch (const std::system_error&) {
        // No thread to be had: the load reads the file itself.
    }
}

void CFoodDatabasePreload::Wait() const
{
    if (read_.valid())
        read_.wait();
}

std::optional<CFoodDatabaseRead> CFoodDatabasePreload::Take(const std::string& path)
{
    if (!read_.valid())
        return std::nullopt;
    // The future's destructor waits for the thread, and drops what it threw.
    std::future<std::optional<CFoodDatabaseRead>> read = std::move(read_);
    if (path != path_) {
        read.wait();
        return std::nullopt;
    }
    return read.get();
}
