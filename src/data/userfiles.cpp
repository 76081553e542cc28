// SPDX-License-Identifier: GPL-3.0-or-later
// Loading and saving the store: foods.db, qbd.db and the users' files.
// Every read goes into scratch records first, so a file that fails half way
// changes nothing; every write replaces the old file only once the new one is
// safely on disk.
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <functional>
#include <new>
#include <optional>
#include <string_view>
#include <system_error>
#include <utility>

#include "data/backups.h"
#include "data/datastore.h"
#include "data/dbfiles.h"
#include "data/fileio.h"
#include "data/fooddatabase.h"
#include "data/idcounters.h"
#include "data/merge.h"
#include "data/platform.h"
#include "data/references.h"
#include "data/strings.h"
#include "data/usernames.h"

namespace {

constexpr const char* kFoodDatabaseName = "foods.db";
constexpr const char* kSharedFileName = "qbd.db";
// Beside a qbd.db written while the one before it could not be read: its
// definitions are not the ones the users' files refer to.
constexpr const char* kUncheckedMarkerName = ".fennick-definitions-unchecked";
constexpr const char* kUserFileExtension = ".db";

std::string JoinPath(const std::string& folder, const std::string& fileName)
{
    return (std::filesystem::path(folder) / fileName).generic_string();
}

// What happened to a file that could not be read, for the person who owns it.
std::string MovedAsideNotice(const std::string& problem, const std::string& movedTo, const std::string& moveError,
                             const std::string& consequence)
{
    if (!movedTo.empty())
        return problem + ". The file was moved to " + movedTo + " so that no save replaces it; " + consequence;
    return StringResource(str::kNotMovedAside, {problem, moveError, consequence});
}

// "Ann.db" and the time give "Ann (conflict 2024-05-01 093000).db", as sync
// tools name the copies they keep; "Ann (emergency ...).db" the same way.
std::string MarkedCopyPath(const std::string& folder, const std::string& path, const std::string& mark)
{
    std::tm local{};
    LocalTimeOf(ClockNow(), local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y-%m-%d %H%M%S", &local);
    const std::filesystem::path original(path);
    const std::string stem = original.stem().string(), extension = original.extension().string();
    for (int n = 1; n < 1000; ++n) {
        const std::string name =
            stem + " (" + mark + " " + stamp + (n > 1 ? "-" + std::to_string(n) : "") + ")" + extension;
        const std::string candidate = JoinPath(folder, name);
        if (!FileExists(candidate))
            return candidate;
    }
    return {};
}

// What the marker of stand-in definitions holds: the size and an FNV-1a hash
// of the qbd.db it stands beside, the same on every build, so that a qbd.db
// put back by hand is told from the stand-in.
std::string StandInFingerprint(const std::string& bytes)
{
    uint64_t hash = 14695981039346656037ull;
    for (unsigned char b : bytes)
        hash = (hash ^ b) * 1099511628211ull;
    char text[48];
    std::snprintf(text, sizeof text, "%zu %016llx\n", bytes.size(), static_cast<unsigned long long>(hash));
    return text;
}

}  // namespace

void CDataStore::RememberOnDisk(CFileOnDisk& file, const std::string& path, const std::string& bytes)
{
    file.path = path;
    file.digest = Digest(bytes);
    file.size = bytes.size();
    file.known = StampOfFile(path, file.stamp);
    file.absent = false;
    file.divertedTo.clear();
    // The base of the next merge with what another computer writes; without
    // it such a merge keeps both sides whole, so a failure is not told.
    std::string error;
    if (!readOnly && !mergeBaseDir.empty())
        KeepMergeBase(mergeBaseDir, std::filesystem::path(path).filename().string(), bytes, error);
}

void CDataStore::RememberAbsent(CFileOnDisk& file, const std::string& path)
{
    file = CFileOnDisk{};
    file.path = path;
    file.absent = true;
}

bool CDataStore::ChangedElsewhere(CFileOnDisk& onDisk, const std::string& path, bool exists, const CFileStamp& now)
{
    if (onDisk.path != path)
        return false;  // nothing of it was seen yet
    std::error_code ec;
    if (!exists || !std::filesystem::is_regular_file(path, ec))
        return false;  // gone, or what no save can replace: the write says why
    if (onDisk.absent)
        return true;  // made since it was found missing
    if (!onDisk.known || now == onDisk.stamp)
        return false;
    std::string bytes, error;
    if (ReadFileBytes(path, bytes, error) != ReadStatus::Ok)
        return true;  // what it holds now cannot be told: it is not written over
    if (bytes.size() == onDisk.size && Digest(bytes) == onDisk.digest) {
        onDisk.stamp = now;  // only touched
        return false;
    }
    return true;
}

bool CDataStore::DivertToConflictCopy(CFileOnDisk& onDisk, const std::string& path, const std::string& bytes,
                                      int noticeId)
{
    const std::string copy = MarkedCopyPath(std::filesystem::path(path).parent_path().string(), path, "conflict");
    std::string error = "every name for the copy is taken";
    CFileStamp stamp;
    const unsigned mode = StampOfFile(path, stamp) ? stamp.mode : 0666;
    if (copy.empty() || !WriteFileAtomically(copy, bytes, error, mode)) {
        lastFailureWasWrite = true;
        notices.push_back("Could not save " + path +
                          ": another program changed it since Fennick read it, and the copy of Fennick's version "
                          "could not be written (" +
                          error + ").");
        return false;
    }
    notices.push_back(StringResource(noticeId, {path, copy}));
    KeepBaseOfCopy(path, copy);
    onDisk.divertedTo = copy;
    onDisk.digest = Digest(bytes);
    onDisk.size = bytes.size();
    return true;
}

bool CDataStore::UserNeedsDivertedDefinitions() const
{
    if (sharedOnDisk_.divertedTo.empty())
        return false;
    std::string bytes, error;
    if (ReadFileBytes(sharedOnDisk_.path, bytes, error) != ReadStatus::Ok)
        return true;  // no definitions beside it that the days could be read with
    CDataStore inPlace;
    try {
        CArchiveReader in(bytes, sharedOnDisk_.path);
        DecodeSharedFile(in, inPlace);
    } catch (const std::exception&) {
        return true;
    }
    return DaysNeedDefinitionsOf(*this, inPlace, days);
}

bool CDataStore::IsBlocked(const std::string& path) const
{
    return std::find(blockedPaths_.begin(), blockedPaths_.end(), path) != blockedPaths_.end();
}

std::string CDataStore::BrokenLinkNotice(const std::string& path, const std::string& error,
                                         const std::string& consequence)
{
    blockedPaths_.push_back(path);
    return "Could not read " + path + ": " + error +
           " (a drive or folder that is not there?). It is left as it is and nothing is saved over it while "
           "Fennick runs; " +
           consequence;
}

bool CDataStore::SaveFile(const std::string& path, const std::string& bytes, CFileOnDisk& onDisk)
{
    lastFailureWasWrite = false;
    if (readOnly) {
        notices.push_back(StringResource(str::kOpenedReadOnly));
        return false;
    }
    if (IsBlocked(path)) {
        notices.push_back("Did not save " + path +
                          ": it could not be read when it was loaded, so saving would replace what it holds.");
        return false;
    }
    std::string error;
    if (folderLock && !folderLock->StillHeld(error)) {
        notices.push_back(StringResource(str::kFolderLockLost, {path, error}));
        return false;
    }
    if (onDisk.path == path && !onDisk.divertedTo.empty()) {
        if (onDisk.size == bytes.size() && onDisk.digest == Digest(bytes))
            return true;
        if (!WriteFileAtomically(onDisk.divertedTo, bytes, error)) {
            lastFailureWasWrite = true;
            notices.push_back("Could not save " + onDisk.divertedTo + ": " + error);
            return false;
        }
        onDisk.digest = Digest(bytes);
        onDisk.size = bytes.size();
        return true;
    }
    CFileStamp now;
    const bool exists = StampOfFile(path, now);
    // Another program (a sync tool, a restore) put a new version in place:
    // it is never written over.
    if (ChangedElsewhere(onDisk, path, exists, now))
        return DivertToConflictCopy(onDisk, path, bytes);
    if (onDisk.known && onDisk.path == path && onDisk.size == bytes.size() && onDisk.digest == Digest(bytes) &&
        exists && now == onDisk.stamp)
        return true;  // the file holds these bytes already
    // Days recorded against definitions that only the diverted qbd.db holds
    // would lose those records, or read as other definitions, beside the
    // qbd.db now in place: they follow it into a conflict copy.
    if (&onDisk == &userOnDisk_ && onDisk.path == path && UserNeedsDivertedDefinitions())
        return DivertToConflictCopy(onDisk, path, bytes, str::kUserFileFollowsSharedCopy);
    // The person made the file read-only: that choice is kept.
    if (exists && (now.mode & 0222) == 0) {
        notices.push_back(StringResource(str::kFileReadOnly, {path}));
        return false;
    }
    // Replacing another account's file would make it this account's.
    if (exists && OwnedByAnotherAccount(path, now)) {
        notices.push_back(StringResource(str::kFileOfAnotherAccount, {path}));
        return false;
    }

    if (!KeepDailyBackup(dataDir, path, error) && !backupFailureTold_) {
        backupFailureTold_ = true;
        notices.push_back("Could not keep a backup of " + path + " in " + BackupFolder(dataDir) + ": " + error +
                          ". Saving goes on without backups.");
    }
    if (!WriteFileAtomically(path, bytes, error)) {
        lastFailureWasWrite = true;
        notices.push_back("Could not save " + path + ": " + error);
        return false;
    }
    RememberOnDisk(onDisk, path, bytes);
    return true;
}

std::vector<std::string> CDataStore::WriteEmergencyCopies(const std::string& folder, bool shared, bool user,
                                                          const std::vector<CDayRecord>* daysToWrite)
{
    std::vector<std::string> told;
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    const auto keep = [&](const std::string& path, const std::string& bytes) {
        std::string error = ec ? ec.message() : "every name for the copy is taken";
        const std::string copy = MarkedCopyPath(folder, path, "emergency");
        if (copy.empty() || ec || !WriteFileAtomically(copy, bytes, error, 0600)) {
            told.push_back(StringResource(str::kEmergencyCopyFailed, {path, error}));
            return;
        }
        // Which data folder the copy is of: "Ann.db" of two folders reads the same.
        std::string noteError;
        WriteFileAtomically(std::filesystem::path(copy).replace_extension(".txt").string(),
                            "A copy of " + path + ", kept when Fennick could not save it.\n", noteError, 0600);
        told.push_back(StringResource(str::kEmergencyCopy, {path, copy}));
    };
    if (shared && userNames.size() <= static_cast<size_t>(kMaxUsers))
        keep(SharedFilePath(), EncodeSharedFile(*this));
    if (user && currentUser < userNames.size() && IsUsableUserName(userNames[currentUser]))
        keep(UserFilePath(userNames[currentUser]), EncodeUserFile(profile, daysToWrite ? *daysToWrite : days));
    return told;
}

std::string CDataStore::FoodDatabasePath() const
{
    return JoinPath(foodDatabaseDir.empty() ? dataDir : foodDatabaseDir, kFoodDatabaseName);
}

std::string CDataStore::SharedFilePath() const
{
    return JoinPath(dataDir, kSharedFileName);
}

std::string CDataStore::UncheckedMarkerPath() const
{
    return JoinPath(dataDir, kUncheckedMarkerName);
}

std::string CDataStore::UserFilePath(const std::string& userName) const
{
    if (!IsUsableUserName(userName))
        return {};
    return JoinPath(dataDir, userName + kUserFileExtension);
}

std::vector<std::string> CDataStore::TakeNotices()
{
    return std::exchange(notices, {});
}

void CDataStore::FreeDays()
{
    std::vector<CDayRecord>().swap(days);
    userFileDayOrder_ = DayOrder::AsHeld;
}

bool CDataStore::FolderMayChange(std::string& why)
{
    if (readOnly) {
        why = StringResource(str::kFolderKeptAsItIs);
        return false;
    }
    return !folderLock || folderLock->StillHeld(why);
}

std::string CDataStore::MoveAsideIfAllowed(const std::string& path, std::string& error)
{
    if (!FolderMayChange(error))
        return {};
    return MoveAside(path, error);
}

int CDataStore::LoadAll(CFoodDatabasePreload* preload)
{
    int result = 0;
    std::string bytes, error;
    // Those of another copy's save in progress are not ours to remove while
    // the folder is not held.
    if (FolderMayChange(error)) {
        RemoveLeftoverTemporaryFiles(dataDir);
        RemoveLeftoverTemporaryFiles(BackupFolder(dataDir));
    }

    // The food database is only ever read. A read ahead of another path (the
    // folders were settled otherwise since) is not used.
    const std::string foodPath = FoodDatabasePath();
    std::optional<CFoodDatabaseRead> food;
    if (preload)
        food = preload->Take(foodPath);
    if (!food)
        food = ReadFoodDatabase(foodPath);
    if (food->loaded) {
        CDataStore& read = food->tables;
        foods = std::move(read.foods);
        nutrientDefs = std::move(read.nutrientDefs);
        foodGroups = std::move(read.foodGroups);
        intakeRefs = std::move(read.intakeRefs);
        // The index keeps positions in foods, which the move keeps.
        foodSlotById_ = std::move(read.foodSlotById_);
        foodSlotOther_ = std::move(read.foodSlotOther_);
        foodDatabaseLoaded = true;
    } else {
        notices.push_back(std::move(food->notice));
        result = 1;
    }

    // The shared file is read even without foods, so that the next save does
    // not replace it with an almost empty one.
    const std::string sharedPath = SharedFilePath();
    // Until the definitions are read, the defaults stand in for them.
    constexpr const char* kStandIn =
        "the program goes on with the example user and the default exercises. Workouts, variable values and "
        "custom-food entries of the users' files are kept as they are, since their definitions cannot be checked.";
    std::string problem;
    switch (ReadFileBytes(sharedPath, bytes, error)) {
    case ReadStatus::Missing:
        RememberAbsent(sharedOnDisk_, sharedPath);
        CreateExampleUser();
        return result;
    case ReadStatus::Failed: problem = "Could not read " + sharedPath + ": " + error; break;
    case ReadStatus::BrokenLink:
        notices.push_back(BrokenLinkNotice(sharedPath, error, kStandIn));
        sharedDefinitionsKnown = false;
        CreateExampleUser();
        return result;
    case ReadStatus::Ok:
        try {
            CDataStore scratch;
            CArchiveReader in(bytes, sharedPath);
            DecodeSharedFile(in, scratch);
            sharedVersion = scratch.sharedVersion;
            reserved[0] = std::move(scratch.reserved[0]);
            reserved[1] = std::move(scratch.reserved[1]);
            spareCounter = scratch.spareCounter;
            nextCustomFoodId = scratch.nextCustomFoodId;
            nextFieldId = scratch.nextFieldId;
            nextExerciseId = scratch.nextExerciseId;
            nextRoutineId = scratch.nextRoutineId;
            nextVariableId = scratch.nextVariableId;
            currentUser = scratch.currentUser;
            userCount = scratch.userCount;
            userNames = std::move(scratch.userNames);
            customFoods = std::move(scratch.customFoods);
            fields = std::move(scratch.fields);
            exercises = std::move(scratch.exercises);
            routines = std::move(scratch.routines);
            variableDefs = std::move(scratch.variableDefs);
            RaiseCountersAboveIdsInUse(*this);
            TellCollisionsWithConflictCopies();
            RememberOnDisk(sharedOnDisk_, sharedPath, bytes);
            // Written while its predecessor could not be read: the users' files
            // may refer to definitions it lacks, so they stay unchecked until
            // the person puts a copy back or runs the repair.
            sharedDefinitionsKnown = !HoldsStandInDefinitions(bytes);
            if (!sharedDefinitionsKnown)
                notices.push_back(sharedPath +
                                  " was written while the copy before it could not be read, so it may lack "
                                  "routines, exercises, custom foods and variables that the users' files refer "
                                  "to. Their workouts, custom-food entries and variable values are kept as they "
                                  "are. Put an earlier copy back (fennick-tool restore --shared), or run "
                                  "fennick-tool repair to drop what refers to nothing.");
            if (!KeepWhatTheSharedLoadLeavesOut(sharedPath, bytes))
                BlockUnmoved(sharedPath);
            ValidateAll();
            return result;
        } catch (const CArchiveError& e) {
            problem = std::string("Could not read ") + e.what();
        } catch (const std::bad_alloc&) {
            problem = "Could not read " + sharedPath + ": there is not enough memory to hold it";
        }
        break;
    }

    std::string moveError;
    const std::string movedTo = MoveAsideIfAllowed(sharedPath, moveError);
    if (movedTo.empty())
        BlockUnmoved(sharedPath);
    notices.push_back(MovedAsideNotice(problem, movedTo, moveError, kStandIn));
    sharedDefinitionsKnown = false;
    CreateExampleUser();
    return result;
}

std::vector<std::string> CDataStore::SharedConflictCopies() const
{
    // Named as DivertToConflictCopy names them: "qbd (conflict STAMP).db".
    const std::filesystem::path shared(kSharedFileName);
    const std::string prefix = shared.stem().string() + " (conflict ";
    const std::string suffix = ")" + shared.extension().string();
    std::vector<std::string> copies;
    std::error_code ec;
    for (std::filesystem::directory_iterator it(dataDir, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.size() > prefix.size() + suffix.size() && name.starts_with(prefix) && name.ends_with(suffix) &&
            it->is_regular_file(ec))
            copies.push_back(it->path().generic_string());
    }
    std::sort(copies.begin(), copies.end());
    return copies;
}

void CDataStore::TellCollisionsWithConflictCopies()
{
    for (const std::string& copy : SharedConflictCopies()) {
        std::string bytes, error;
        if (ReadFileBytes(copy, bytes, error) != ReadStatus::Ok)
            continue;
        CDataStore other;
        try {
            CArchiveReader in(bytes, copy);
            DecodeSharedFile(in, other);
        } catch (const std::exception&) {
            continue;  // not a copy of qbd.db that anything could be read with
        }
        const std::vector<CIdCollision> collisions = CollidingIds(*this, other);
        if (!collisions.empty())
            notices.push_back(
                StringResource(str::kIdCollisions, {SharedFilePath(), copy, DescribeCollisions(collisions)}));
    }
}

int CDataStore::LoadUser(int index)
{
    if (userNames.empty()) {
        CreateExampleUser();
        index = 0;
    }
    if (index < 0 || static_cast<size_t>(index) >= userNames.size())
        index = 0;
    // Nothing of the previous person reaches a user whose file gives no
    // profile; a file read replaces all of it but the pregnancy state, which
    // no file keeps.
    profile = NewUserProfile(profile);

    const std::string& name = userNames[static_cast<size_t>(index)];
    if (!IsUsableUserName(name))
        return 0;  // no file can belong to it
    const std::string path = UserFilePath(name);

    std::string bytes, error, problem;
    switch (ReadFileBytes(path, bytes, error)) {
    case ReadStatus::Missing: RememberAbsent(userOnDisk_, path); return 0;
    case ReadStatus::Failed: problem = "Could not read " + path + ": " + error; break;
    case ReadStatus::BrokenLink:
        notices.push_back(BrokenLinkNotice(path, error, name + " starts with no recorded days."));
        return 0;
    case ReadStatus::Ok:
        try {
            CUserProfile readProfile = profile;
            std::vector<CDayRecord> readDays;
            CArchiveReader in(bytes, path);
            DecodeUserFile(in, readProfile, readDays);
            const bool leftOutKept = KeepWhatTheLoadLeavesOut(path, bytes, readDays);
            userFileDayOrder_ = OrderOf(readDays);
            profile = std::move(readProfile);
            if (days.empty())
                days = std::move(readDays);
            else
                days.insert(days.end(), std::make_move_iterator(readDays.begin()),
                            std::make_move_iterator(readDays.end()));
            currentUser = static_cast<uint8_t>(index);
            RememberOnDisk(userOnDisk_, path, bytes);
            if (!leftOutKept)
                BlockUnmoved(path);
            RaiseCountersAboveIdsInUse(*this);
            ValidateAll();
            return 1;
        } catch (const CArchiveError& e) {
            problem = std::string("Could not read ") + e.what();
        } catch (const std::bad_alloc&) {
            problem = "Could not read " + path + ": there is not enough memory to hold it";
        }
        break;
    }

    std::string moveError;
    const std::string movedTo = MoveAsideIfAllowed(path, moveError);
    if (movedTo.empty())
        BlockUnmoved(path);
    notices.push_back(MovedAsideNotice(problem, movedTo, moveError, name + " starts with no recorded days."));
    return 0;
}

bool CDataStore::KeepWhatTheLoadLeavesOut(const std::string& path, const std::string& bytes,
                                          const std::vector<CDayRecord>& readDays)
{
    const CDanglingCounts dangling = CountDangling(*this, readDays);
    if (!dangling.Any())
        return true;
    return KeepCopyOfWhatIsLeftOut(
        path, bytes, DescribeDangling(dangling),
        {str::kRecordsLeftOutAtLoad, str::kRecordsLeftOutNotKept, str::kRecordsLeftOutReadOnly});
}

bool CDataStore::KeepWhatTheSharedLoadLeavesOut(const std::string& path, const std::string& bytes)
{
    const CSharedDanglingCounts dangling = CountSharedDangling(*this);
    if (!dangling.Any())
        return true;
    return KeepCopyOfWhatIsLeftOut(
        path, bytes, DescribeSharedDangling(dangling),
        {str::kDefinitionsLeftOutAtLoad, str::kDefinitionsLeftOutNotKept, str::kDefinitionsLeftOutReadOnly});
}

bool CDataStore::KeepCopyOfWhatIsLeftOut(const std::string& path, const std::string& bytes, const std::string& counts,
                                         const CLeftOutNotices& told)
{
    // Nothing is saved in read-only mode, so the file keeps them.
    if (readOnly) {
        notices.push_back(StringResource(told.readOnly, {path, counts}));
        return true;
    }
    std::string error = "every name for the copy is taken";
    const std::string copy = MarkedCopyPath(dataDir, path, "before leaving out");
    if (copy.empty() || !WriteFileAtomically(copy, bytes, error, 0600)) {
        notices.push_back(StringResource(told.notKept, {path, counts, error}));
        return false;
    }
    notices.push_back(StringResource(told.kept, {path, counts, copy}));
    return true;
}

int CDataStore::SaveShared(bool freeAfter)
{
    ValidateAll();
    if (!WriteShared())
        return 0;
    userCount = static_cast<uint8_t>(userNames.size());
    sharedVersion = kFileFormatVersion;
    if (freeAfter) {
        customFoods.clear();
        fields.clear();
        exercises.clear();
        routines.clear();
        variableDefs.clear();
    }
    return 1;
}

bool CDataStore::WriteShared()
{
    const std::string path = SharedFilePath();
    if (userNames.size() > static_cast<size_t>(kMaxUsers)) {
        notices.push_back("Could not save " + path + ": it holds at most " + std::to_string(kMaxUsers) +
                          " users, and there are " + std::to_string(userNames.size()) + ".");
        return false;
    }
    MergeChangedElsewhere(sharedOnDisk_, path, true);
    const std::string bytes = EncodeSharedFile(*this);
    if (!SaveFile(path, bytes, sharedOnDisk_))
        return false;
    // The next start must not take these stand-in definitions for the ones
    // the users' files refer to.
    std::string error;
    if (!sharedDefinitionsKnown && !IsStandInSharedFile(bytes) &&
        !WriteFileAtomically(UncheckedMarkerPath(), StandInFingerprint(bytes), error))
        notices.push_back("Could not write " + UncheckedMarkerPath() + ": " + error);
    return true;
}

bool CDataStore::IsStandInSharedFile(const std::string& sharedBytes) const
{
    std::string held, error;
    return ReadFileBytes(UncheckedMarkerPath(), held, error) == ReadStatus::Ok &&
           held == StandInFingerprint(sharedBytes);
}

bool CDataStore::HoldsStandInDefinitions(const std::string& sharedBytes)
{
    if (IsStandInSharedFile(sharedBytes))
        return true;
    std::string error;
    if (FolderMayChange(error))
        RemoveFile(UncheckedMarkerPath(), error);  // a marker left beside another qbd.db, if any
    return false;
}

bool CDataStore::WriteUser()
{
    const std::string& name = userNames[currentUser];
    if (!IsUsableUserName(name)) {
        notices.push_back("Could not save the days of \"" + name + "\": that name cannot be a file name.");
        return false;
    }
    profile.version = kFileFormatVersion;
    MergeChangedElsewhere(userOnDisk_, UserFilePath(name), false);
    return SaveFile(UserFilePath(name), EncodeUserFile(profile, days, WriteDaysReversed()), userOnDisk_);
}

CDataStore::DayOrder CDataStore::OrderOf(const std::vector<CDayRecord>& days)
{
    const auto older = [](const CDayRecord& a, const CDayRecord& b) { return a.date < b.date; };
    const auto newer = [](const CDayRecord& a, const CDayRecord& b) { return a.date > b.date; };
    if (days.size() < 2)
        return DayOrder::AsHeld;
    if (std::is_sorted(days.begin(), days.end(), older))
        return DayOrder::OldestFirst;
    if (std::is_sorted(days.begin(), days.end(), newer))
        return DayOrder::NewestFirst;
    return DayOrder::AsHeld;
}

bool CDataStore::WriteDaysReversed() const
{
    switch (userFileDayOrder_) {
    case DayOrder::OldestFirst: return OrderOf(days) == DayOrder::NewestFirst;
    case DayOrder::NewestFirst: return OrderOf(days) == DayOrder::OldestFirst;
    case DayOrder::AsHeld: break;
    }
    return false;
}

int CDataStore::SaveUser(bool freeAfter)
{
    if (userNames.empty())
        return 0;
    if (currentUser >= userNames.size()) {
        notices.push_back("Could not save the active user's days: user " + std::to_string(currentUser) +
                          " does not exist.");
        return 0;
    }
    // The days stay in memory when the save fails, even when asked to free
    // them: they are nowhere else.
    if (!WriteUser())
        return 0;
    if (freeAfter)
        FreeDays();
    return 1;
}

bool CDataStore::SaveChanges()
{
    const bool shared = WriteShared();
    const bool user = userNames.empty() || currentUser >= userNames.size() || WriteUser();
    return shared && user;
}

int CDataStore::UserSharingFile(const std::string& name, int except) const
{
    const std::string path = UserFilePath(name);
    if (path.empty())
        return -1;
    std::error_code error;
    const bool exists = std::filesystem::exists(path, error);
    int ignoresCase = -1;  // asked of the folder once, when it matters
    for (size_t i = 0; i < userNames.size(); ++i) {
        const std::string& other = userNames[i];
        if (static_cast<int>(i) == except)
            continue;
        if (other == name)
            return static_cast<int>(i);
        const std::string otherPath = UserFilePath(other);
        if (otherPath.empty())
            continue;
        if (exists) {
            if (std::filesystem::equivalent(path, otherPath, error))
                return static_cast<int>(i);
            continue;
        }
        // Neither file exists yet (where case is ignored, both or neither do).
        if (!NamesEqualIgnoringCase(name, other) || std::filesystem::exists(otherPath, error))
            continue;
        if (ignoresCase < 0)
            ignoresCase = FolderIgnoresCase(dataDir) ? 1 : 0;
        if (ignoresCase == 1)
            return static_cast<int>(i);
    }
    return -1;
}

bool CDataStore::DeleteUser(int index)
{
    if (index < 0 || static_cast<size_t>(index) >= userNames.size())
        return false;
    // Not even the active user's file goes while the folder is not ours to change.
    if (std::string why; !FolderMayChange(why)) {
        notices.push_back(StringResource(str::kUserNotDeletedFolderKept, {userNames[static_cast<size_t>(index)], why}));
        return false;
    }
    // The active user's days would otherwise be lost with the switch to user 0.
    // A user whose name cannot be a file name has nowhere to keep them.
    if (index != currentUser && !SaveUser(true) && IsUsableUserName(userNames[currentUser])) {
        // Said in the message of the failed save, which is what the person sees.
        const std::string why = StringResource(str::kUserNotDeleted, {userNames[index], userNames[currentUser]});
        if (notices.empty())
            notices.push_back(why);
        else
            notices.back() = why + "\n\n" + notices.back();
        return false;
    }

    const std::string name = userNames[static_cast<size_t>(index)];
    if (IsUsableUserName(name) && UserSharingFile(name, index) < 0) {
        std::string error;
        RemoveFile(UserFilePath(name), error);  // a missing file is no loss
    }
    userNames.erase(userNames.begin() + index);
    currentUser = 0;
    FreeDays();
    LoadUser(0);
    return true;
}
