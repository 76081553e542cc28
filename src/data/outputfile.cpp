// SPDX-License-Identifier: GPL-3.0-or-later
#include "data/outputfile.h"

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <system_error>

#include "data/fileio.h"
#include "data/strings.h"
#include "data/usernames.h"

namespace {

namespace fs = std::filesystem;

// The extension is compared without regard to letter case, so "Ann.DB" counts as a .db file too.
bool IsDbFileName(const fs::path& path)
{
    return NamesEqualIgnoringCase(path.extension().string(), ".db");
}

// Whether target is a .db file of folder or would be a new one there.
bool IsDbFileOf(const std::string& folder, const fs::path& target)
{
    std::error_code error;
    if (folder.empty() || !fs::is_directory(folder, error))
        return false;
    // exists follows links, so a link that leads nowhere counts as a new name and is judged by the
    // test below the loop.
    if (fs::exists(target, error)) {
        for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
            std::error_code ignored;
            // equivalent compares the files themselves, not their names, so a target without a .db
            // ending is still caught when it is a link to one of the folder's .db files.
            if (IsDbFileName(it->path()) && fs::equivalent(it->path(), target, ignored))
                return true;
        }
        return false;
    }
    std::error_code ignored;
    // A bare name such as "x.db" has an empty parent path; absolute gives it the current folder,
    // which equivalent can then compare.
    return IsDbFileName(target) && fs::equivalent(fs::absolute(target, ignored).parent_path(), folder, ignored);
}

// Whether path, with every link followed, is the folder itself or inside it.
bool LeadsInto(const std::string& folder, const std::string& path)
{
    std::error_code error;
    if (folder.empty())
        return false;
    // weakly_canonical resolves the part of a path that exists and keeps the rest, so a file not
    // yet made can be tested as well.
    const fs::path inside = fs::weakly_canonical(fs::absolute(folder, error), error);
    if (error)
        return false;
    const fs::path target = fs::weakly_canonical(fs::absolute(path, error), error);
    if (error)
        return false;
    // Compared part by part, not as text: with the folder /d/log, the target /d/log/a.csv uses up
    // every part and is inside, while /d/log2/a.csv stops at "log" against "log2" and is outside.
    const auto [end, rest] = std::mismatch(inside.begin(), inside.end(), target.begin(), target.end());
    (void)rest;
    // A folder path that ends in a slash can have an empty last part, which the target need not
    // match.
    return end == inside.end() || (std::next(end) == inside.end() && end->empty());
}

COutputResult Refused(std::string message)
{
    return {COutputResult::Status::Refused, std::move(message)};
}

COutputResult Failed(std::string why)
{
    return {COutputResult::Status::Failed, std::move(why)};
}

// The rules shared by a file and a folder of files.
COutputResult CheckPlace(const CDataStore& store, const std::string& path)
{
    if (IsDataFilePath(store, path))
        return Refused(StringResource(str::kExportRefused, {path}));
    // Nothing in the data folder is the person's to replace: its backups,
    // its lock, the copies kept before a restore.
    if (LeadsInto(store.dataDir, path))
        return Refused(StringResource(str::kExportIntoDataFolder, {path}));
    // Written here means only that the place is allowed; nothing has been written yet.
    return {COutputResult::Status::Written, {}};
}

}  // namespace

bool IsDataFilePath(const CDataStore& store, const std::string& outPath)
{
    const fs::path target(outPath);
    return IsDbFileOf(store.dataDir, target) || IsDbFileOf(store.foodDatabaseDir, target);
}

COutputResult CheckOutputFile(const CDataStore& store, const std::string& path, SpecialFiles special)
{
    COutputResult place = CheckPlace(store, path);
    if (!place.Written())
        return place;
    // Links are followed, so a link is judged by what it names. One that leads nowhere counts as
    // None and passes here; WriteFileAtomically then reports it, and the result is Failed.
    switch (KindOfFile(path, true)) {
    case FileKind::None:
    case FileKind::Regular: return place;
    case FileKind::Stream:  // a FIFO, a terminal, /dev/stdout
        if (special == SpecialFiles::WriteAsStream)
            return place;
        return Refused(StringResource(str::kOutputSpecialFile, {path}));
    default: return Refused(StringResource(str::kExportNotAFile, {path}));
    }
}

COutputResult WriteOutputFile(const CDataStore& store, const std::string& path, const std::string& bytes,
                              SpecialFiles special)
{
    COutputResult checked = CheckOutputFile(store, path, special);
    if (!checked.Written())
        return checked;
    std::string error;
    if (KindOfFile(path, true) == FileKind::Stream) {
        if (!WriteToStream(path, bytes, error, special == SpecialFiles::WriteAsStream))
            return Failed(error);
    } else if (!WriteFileAtomically(path, bytes, error)) {
        return Failed(error);
    }
    return checked;
}

COutputResult WriteOutputFolder(const CDataStore& store, const std::string& folder,
                                const std::vector<std::pair<std::string, std::string>>& files)
{
    // Checked before create_directories, so that a refused place gets no new folder.
    COutputResult checked = CheckPlace(store, folder);
    if (!checked.Written())
        return checked;
    std::error_code ec;
    fs::create_directories(folder, ec);
    // This test decides, not the error of create_directories.
    if (!fs::is_directory(folder, ec))
        return Failed(folder + " is not a folder that can be written");
    // The files in the folder are written as files of their own: a link
    // among them would have its target replaced.
    for (const auto& [name, bytes] : files) {
        const std::string path = (fs::path(folder) / name).string();
        // Links are not followed here, unlike in CheckOutputFile, so a link shows as Link and is
        // refused.
        const FileKind kind = KindOfFile(path, false);
        if (kind != FileKind::None && kind != FileKind::Regular)
            return Refused(StringResource(str::kExportNotAFile, {path}));
    }
    std::string error;
    // A second loop, so that one refused name stops the export before its first file. A write that
    // fails here leaves the files before it in place.
    for (const auto& [name, bytes] : files)
        if (!WriteFileAtomically((fs::path(folder) / name).string(), bytes, error))
            return Failed(error);
    return checked;
}
