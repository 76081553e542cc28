// SPDX-License-Identifier: GPL-3.0-or-later
// fennick-tool import: a JSON export read into a user of the data folder, a
// new one or merged day by day into the days already there.
#include <algorithm>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "app/import.h"
#include "commands.h"
#include "data/backups.h"
#include "data/dbfiles.h"
#include "data/fileio.h"
#include "data/strings.h"
#include "data/usernames.h"
#include "datafolder.h"

namespace {

// Writes bytes to path, keeping the file it replaces beside it first.
bool Replace(const std::string& dataDir, const std::string& path, const std::string& bytes, const std::string& stamp,
             std::ostream& out)
{
    // A path with no file yet has nothing to keep, so that case leaves the switch and goes
    // straight to the write at the end.
    std::string current, error;
    switch (ReadFileBytes(path, current, error)) {
    case ReadStatus::Missing: break;
    case ReadStatus::Ok: {
        // Bytes already equal to the file's count as done: no copy is kept and nothing is written,
        // so an import that changes nothing adds no before-import file.
        if (current == bytes)
            return true;
        // The copy has to be on disk before path is touched. When it cannot be named or written,
        // the function returns with the current file as it was.
        const std::string kept = KeptCopyPath(path, "before-import", stamp);
        if (kept.empty() || !WriteFileAtomically(kept, current, error)) {
            out << BaseName(path) << ": not written, the current file could not be kept: " << error << "\n";
            return false;
        }
        // A failed daily backup is told but does not stop the import, because the before-import
        // copy written just above already holds the same bytes.
        if (!KeepDailyBackup(dataDir, path, error))
            out << BaseName(path) << ": could not keep the day's backup: " << error << "\n";
        break;
    }
    // A file that is there but cannot be read cannot be copied either, so it is not overwritten.
    case ReadStatus::Failed:
    case ReadStatus::BrokenLink:
        out << BaseName(path) << ": not written, the current file cannot be read to keep it: " << error << "\n";
        return false;
    }
    if (!WriteFileAtomically(path, bytes, error)) {
        out << BaseName(path) << ": not written: " << error << "\n";
        return false;
    }
    return true;
}

}  // namespace

int RunImport(const CImportRequest& request, std::ostream& out, std::ostream& err)
{
    std::string document, error;
    if (ReadFileBytes(request.file, document, error) != ReadStatus::Ok) {
        err << "fennick-tool: " << StringResource(str::kImportRefused, {request.file, error}) << "\n";
        return kExitTrouble;
    }
    if (!IsUsableUserName(request.user)) {
        err << "fennick-tool: \"" << request.user << "\" cannot be a user's name\n";
        return kExitTrouble;
    }
    // Taken before the folder is read and held until the function returns, so the state that is
    // merged and the files that are replaced belong to the same locked stretch.
    const CFolderLock lock(request.dataDir);
    if (!LockForWriting(lock, request.dataDir, err))
        return kExitTrouble;

    CFolderContents folder;
    ReadFolder(request.dataDir, folder);
    CDataStore& store = folder.store;
    // The whole store is encoded back into qbd.db further down, so going on without its real
    // content would replace that content.
    if (folder.shared.state == CFileOutcome::State::Unreadable) {
        err << "fennick-tool: qbd.db cannot be read (" << folder.shared.problem << "); nothing was imported\n";
        return kExitTrouble;
    }
    const auto listed = std::find(store.userNames.begin(), store.userNames.end(), request.user);
    // This one flag decides both whether the user's own file is read first and how ImportJson
    // treats the days.
    const bool newUser = listed == store.userNames.end();
    if (newUser) {
        // Checked before the name is added. Up to the Replace calls all changes are in memory, so
        // each return before them leaves the folder's files as they were.
        if (store.userNames.size() >= static_cast<size_t>(kMaxUsers)) {
            err << "fennick-tool: the folder holds " << kMaxUsers << " users, as many as it can\n";
            return kExitTrouble;
        }
        store.userNames.push_back(request.user);
    } else {
        // Read into the store's own profile and days, since that is what ImportJson merges into
        // and what is encoded afterwards. A listed user whose file is missing is not refused here.
        const CFileOutcome file = ReadUserFile(store, request.user, store.profile, store.days);
        if (file.state == CFileOutcome::State::Unreadable) {
            err << "fennick-tool: the file of \"" << request.user << "\" cannot be read (" << file.problem
                << "); nothing was imported\n";
            return kExitTrouble;
        }
    }

    const CImportOutcome outcome = ImportJson(store, document, newUser);
    if (!outcome.imported) {
        err << "fennick-tool: " << StringResource(str::kImportRefused, {request.file, outcome.message}) << "\n";
        return kExitTrouble;
    }
    // One stamp for both files, so the copies kept by a single import carry the same time in their
    // names.
    const std::string stamp = StampNow();
    // qbd.db goes first and the || stops at a failure, so the user's file is not written when the
    // shared file could not be.
    if (!Replace(request.dataDir, store.SharedFilePath(), EncodeSharedFile(store), stamp, err) ||
        !Replace(request.dataDir, store.UserFilePath(request.user), EncodeUserFile(store.profile, store.days), stamp,
                 err))
        return kExitTrouble;
    out << StringResource(str::kImported, {outcome.message, request.user, std::to_string(outcome.newDays),
                                           std::to_string(outcome.mergedDays), std::to_string(outcome.unchangedDays)})
        << "\n";
    if (!outcome.kept.empty()) {
        std::string list;
        for (const std::string& k : outcome.kept)
            list += (list.empty() ? "" : ", ") + k;
        out << StringResource(str::kImportKept, {std::to_string(outcome.kept.size()), list}) << "\n";
    }
    return kExitOk;
}
