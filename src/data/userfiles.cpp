// Loading and saving the store: foods.db, qbd.db and the users' files.
// Every read goes into scratch records first, so a file that fails half way
// changes nothing; every write replaces the old file only once the new one is
// safely on disk.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string_view>
#include <utility>

#include "data/backups.h"
#include "data/datastore.h"
#include "data/dbfiles.h"
#include "data/fileio.h"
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
    return problem + ". It could not be moved aside (" + moveError + "), so the next save will replace it; " +
           "copy it elsewhere now if it matters. " + consequence;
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
    if (IsBlocked(path)) {
        notices.push_back("Did not save " + path +
                          ": it could not be read when it was loaded, so saving would replace what it holds.");
        return false;
    }
    CFileStamp now;
    if (onDisk.known && onDisk.path == path && onDisk.size == bytes.size() && onDisk.digest == Digest(bytes) &&
        StampOfFile(path, now) && now == onDisk.stamp)
        return true;  // the file holds these bytes already

    std::string error;
    if (!KeepDailyBackup(dataDir, path, error) && !backupFailureTold_) {
        backupFailureTold_ = true;
        notices.push_back("Could not keep a backup of " + path + " in " + BackupFolder(dataDir) + ": " + error +
                          ". Saving goes on without backups.");
    }
    if (!WriteFileAtomically(path, bytes, error)) {
        notices.push_back("Could not save " + path + ": " + error);
        return false;
    }
    RememberOnDisk(onDisk, path, bytes);
    return true;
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
}

int CDataStore::LoadAll()
{
    int result = 0;
    std::string bytes, error;
    RemoveLeftoverTemporaryFiles(dataDir);

    // The food database is only ever read.
    const std::string foodPath = FoodDatabasePath();
    switch (ReadFileBytes(foodPath, bytes, error)) {
    case ReadStatus::Missing:
        notices.push_back("The food database " + foodPath + " is missing, so no food can be looked up or added.");
        result = 1;
        break;
    case ReadStatus::Failed:
    case ReadStatus::BrokenLink:
        notices.push_back("Could not read the food database " + foodPath + ": " + error +
                          ". No food can be looked up or added.");
        result = 1;
        break;
    case ReadStatus::Ok:
        try {
            CDataStore scratch;
            CArchiveReader in(bytes, foodPath);
            DecodeFoodDatabase(in, scratch);
            foods = std::move(scratch.foods);
            nutrientDefs = std::move(scratch.nutrientDefs);
            foodGroups = std::move(scratch.foodGroups);
            intakeRefs = std::move(scratch.intakeRefs);
            IndexFoods();
            foodDatabaseLoaded = true;
        } catch (const CArchiveError& e) {
            notices.push_back(std::string("The food database cannot be read: ") + e.what() +
                              ". No food can be looked up or added.");
            result = 1;
        }
        break;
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
    case ReadStatus::Missing: CreateExampleUser(); return result;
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
            ValidateAll();
            return result;
        } catch (const CArchiveError& e) {
            problem = std::string("Could not read ") + e.what();
        }
        break;
    }

    std::string moveError;
    const std::string movedTo = MoveAside(sharedPath, moveError);
    notices.push_back(MovedAsideNotice(problem, movedTo, moveError, kStandIn));
    sharedDefinitionsKnown = false;
    CreateExampleUser();
    return result;
}

int CDataStore::LoadUser(int index)
{
    if (userNames.empty()) {
        CreateExampleUser();
        index = 0;
    }
    if (index < 0 || static_cast<size_t>(index) >= userNames.size())
        index = 0;
    profile.weight = 0;

    const std::string& name = userNames[static_cast<size_t>(index)];
    if (!IsUsableUserName(name))
        return 0;  // no file can belong to it
    const std::string path = UserFilePath(name);

    std::string bytes, error, problem;
    switch (ReadFileBytes(path, bytes, error)) {
    case ReadStatus::Missing: return 0;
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
            profile = std::move(readProfile);
            if (days.empty())
                days = std::move(readDays);
            else
                days.insert(days.end(), std::make_move_iterator(readDays.begin()),
                            std::make_move_iterator(readDays.end()));
            currentUser = static_cast<uint8_t>(index);
            RememberOnDisk(userOnDisk_, path, bytes);
            if (!sharedDefinitionsKnown)
                KeepCountersAboveReferences();
            ValidateAll();
            return 1;
        } catch (const CArchiveError& e) {
            problem = std::string("Could not read ") + e.what();
        }
        break;
    }

    std::string moveError;
    const std::string movedTo = MoveAside(path, moveError);
    notices.push_back(MovedAsideNotice(problem, movedTo, moveError, name + " starts with no recorded days."));
    return 0;
}

void CDataStore::KeepCountersAboveReferences()
{
    const auto above = [](int32_t& counter, int32_t id) { counter = std::max(counter, id + 1); };
    for (const CDayRecord& day : days) {
        for (const CVariableValue& v : day.health.values)
            above(nextVariableId, v.variable);
        for (const CMeal& meal : day.meals)
            for (const CFoodEntry& e : meal.entries)
                if (e.food >= kFirstCustomFoodId)
                    above(nextCustomFoodId, e.food);
        for (const CWorkout& w : day.workouts) {
            above(nextRoutineId, w.routine);
            for (const CExerciseSet& s : w.sets) {
                above(nextExerciseId, s.exercise);
                for (const CFieldValue& f : s.values)
                    above(nextFieldId, f.field);
            }
        }
    }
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
    return SaveFile(UserFilePath(name), EncodeUserFile(profile, days), userOnDisk_);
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
