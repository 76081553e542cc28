// fennick-tool restore: puts a backup of a user's file or of qbd.db back,
// keeping the file it replaces.
#include <ostream>
#include <string>
#include <vector>

#include "commands.h"
#include "data/archive.h"
#include "data/backups.h"
#include "data/dbfiles.h"
#include "data/fileio.h"
#include "data/usernames.h"
#include "datafolder.h"

int RunRestore(const CRestoreRequest& request, std::ostream& out)
{
    CDataStore paths;
    paths.dataDir = request.dataDir;
    if (!request.shared && !IsUsableUserName(request.user)) {
        out << "\"" << request.user << "\" cannot be a file name, so no file of it can be restored\n";
        return kExitTrouble;
    }
    const std::string path = request.shared ? paths.SharedFilePath() : paths.UserFilePath(request.user);
    const std::string fileName = BaseName(path);

    const CFolderLock lock(request.dataDir);
    if (!LockForWriting(lock, request.dataDir, out))
        return kExitTrouble;

    std::string backup;
    std::vector<std::string> dates;
    for (const CBackup& b : ListBackups(request.dataDir)) {
        if (b.fileName != fileName)
            continue;
        dates.push_back(DateText(b.date));
        if (b.date == request.date)
            backup = b.path;
    }
    if (backup.empty()) {
        out << fileName << ": no backup of " << DateText(request.date) << " in " << BackupFolder(request.dataDir);
        if (dates.empty())
            out << "; there are none of this file\n";
        else {
            out << "; there are backups of";
            for (size_t i = 0; i < dates.size(); ++i)
                out << (i ? ", " : " ") << dates[i];
            out << "\n";
        }
        return kExitTrouble;
    }

    // The copy must still read as a file of its kind.
    const CFileOutcome copy = ReadAndDecode(backup, [&](CArchiveReader& in) {
        if (request.shared) {
            CDataStore store;
            DecodeSharedFile(in, store);
        } else {
            CUserProfile profile;
            std::vector<CDayRecord> days;
            DecodeUserFile(in, profile, days);
        }
    });
    if (!copy.Read()) {
        out << BaseName(backup) << ": cannot be read (" << copy.problem << "); nothing was changed\n";
        return kExitTrouble;
    }
    const std::string& bytes = copy.bytes;
    std::string error;

    // The current file is kept first, beside itself and as the day's backup.
    std::string current, kept;
    switch (ReadFileBytes(path, current, error)) {
    case ReadStatus::Missing: break;
    case ReadStatus::Ok:
        kept = KeptCopyPath(path, "before-restore", StampNow());
        if (kept.empty() || !WriteFileAtomically(kept, current, error)) {
            out << fileName << ": not restored, the current file could not be kept: " << error << "\n";
            return kExitTrouble;
        }
        if (!KeepDailyBackup(request.dataDir, path, error))
            out << fileName << ": could not keep the day's backup: " << error << "\n";
        break;
    case ReadStatus::Failed:
    case ReadStatus::BrokenLink:
        out << fileName << ": not restored, the current file cannot be read to keep it: " << error << "\n";
        return kExitTrouble;
    }
    if (!WriteFileAtomically(path, bytes, error)) {
        out << fileName << ": not restored: " << error << "\n";
        return kExitTrouble;
    }
    out << fileName << ": restored from " << BaseName(backup);
    if (!kept.empty())
        out << "; the file it replaced is kept as " << BaseName(kept);
    out << "\n";
    return kExitOk;
}
