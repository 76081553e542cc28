// SPDX-License-Identifier: GPL-3.0-or-later
#include "datafolder.h"

#include <ctime>
#include <exception>
#include <filesystem>
#include <functional>
#include <ostream>
#include <string_view>
#include <system_error>
#include <utility>

#include "data/archive.h"
#include "data/datafolders.h"
#include "data/dbfiles.h"
#include "data/fileio.h"
#include "data/platform.h"
#include "health/workoutdraft.h"

// Loads the files of a data folder into memory. The readers of foods.db, qbd.db and the users'
// files go through ReadAndDecode, which turns a missing file, a failed read or a decoder's
// exception into an outcome that the caller must look at. ReadFolder comes first, since the
// readers of users' files take their paths from the store it fills, and the installed folders have
// to be set before it runs. The remaining functions serve commands that write: they name the copy
// to keep and say whether the folder may be changed.
CFileOutcome ReadAndDecode(const std::string& path, const std::function<void(CArchiveReader&)>& decode, bool keepBytes)
{
    CFileOutcome outcome;
    std::string error;
    switch (ReadFileBytes(path, outcome.bytes, error)) {
    case ReadStatus::Missing: outcome.state = CFileOutcome::State::Missing; return outcome;
    case ReadStatus::Failed:
    case ReadStatus::BrokenLink:
        outcome.state = CFileOutcome::State::Unreadable;
        outcome.problem = error;
        return outcome;
    case ReadStatus::Ok: break;
    }
    try {
        CArchiveReader in(outcome.bytes, path);
        decode(in);
        // Whatever decode left unread is counted, not treated as an error. Digest and size are
        // taken here, while the bytes are still held.
        outcome.unusedBytes = in.Remaining();
        outcome.state = CFileOutcome::State::Read;
        outcome.digest = Digest(outcome.bytes);
        outcome.size = outcome.bytes.size();
    } catch (const CArchiveError& e) {
        outcome.state = CFileOutcome::State::Unreadable;
        outcome.problem = e.what();
    } catch (const std::exception& e) {
        outcome.state = CFileOutcome::State::Unreadable;
        // A general exception such as std::bad_alloc does not say which file it concerns, so the
        // path is put in front.
        outcome.problem = path + ": " + e.what();
    }
    // A user's file can be large: what it decodes to is held instead.
    if (!keepBytes)
        std::string().swap(outcome.bytes);
    return outcome;
}

namespace {
std::vector<std::string>& ShippedFolders()
{
    // Built on the first call and empty until UseShippedFolders fills it; both functions reach the
    // same list through the reference.
    static std::vector<std::string> dirs;
    return dirs;
}
}  // namespace

void UseShippedFolders(std::vector<std::string> dirs)
{
    ShippedFolders() = std::move(dirs);
}

void ReadFolder(const std::string& dir, CFolderContents& into)
{
    CDataStore& store = into.store;
    store.dataDir = dir;
    // As the program finds it: the data folder's own, or the installed one.
    CFolderPlan plan;
    plan.dataDir = dir;
    plan.shippedDirs = ShippedFolders();
    const std::filesystem::path foodsPath = plan.Locate("foods.db");
    // Set only when foods.db was found outside the data folder, and before the store is asked for
    // the path below.
    if (foodsPath.parent_path() != std::filesystem::path(dir))
        store.foodDatabaseDir = foodsPath.parent_path().string();
    // Where the program keeps this machine's drafts of the folder.
    store.machineStateDir = MachineStateFolder();

    // Decoded into a store of its own, so a file that fails halfway leaves nothing behind in the
    // caller's; the parts move over only once the whole file has been read.
    CDataStore foods;
    // Nothing looks at foods.db's bytes again: its 3 MB are not kept.
    into.foods = ReadAndDecode(
        store.FoodDatabasePath(), [&](CArchiveReader& in) { DecodeFoodDatabase(in, foods); }, false);
    if (into.foods.Read()) {
        store.foods = std::move(foods.foods);
        store.nutrientDefs = std::move(foods.nutrientDefs);
        store.foodGroups = std::move(foods.foodGroups);
        store.intakeRefs = std::move(foods.intakeRefs);
        store.IndexFoods();
        store.foodDatabaseLoaded = true;
    }

    CDataStore shared;
    // The bytes are kept here, by the default argument, because DefinitionsKnown later hands them
    // to IsStandInSharedFile.
    into.shared = ReadAndDecode(store.SharedFilePath(), [&](CArchiveReader& in) { DecodeSharedFile(in, shared); });
    if (into.shared.Read()) {
        // Moved member by member, since assigning the whole store would wipe the folders and foods
        // set above. Anything more that DecodeSharedFile fills needs its own line here, or it is
        // lost.
        store.sharedVersion = shared.sharedVersion;
        store.reserved[0] = std::move(shared.reserved[0]);
        store.reserved[1] = std::move(shared.reserved[1]);
        store.spareCounter = shared.spareCounter;
        store.nextCustomFoodId = shared.nextCustomFoodId;
        store.nextFieldId = shared.nextFieldId;
        store.nextExerciseId = shared.nextExerciseId;
        store.nextRoutineId = shared.nextRoutineId;
        store.nextVariableId = shared.nextVariableId;
        store.userNames = std::move(shared.userNames);
        store.currentUser = shared.currentUser;
        store.userCount = shared.userCount;
        store.customFoods = std::move(shared.customFoods);
        store.fields = std::move(shared.fields);
        store.exercises = std::move(shared.exercises);
        store.routines = std::move(shared.routines);
        store.variableDefs = std::move(shared.variableDefs);
    }
}

CFileOutcome ReadUserFile(const CDataStore& store, const std::string& userName, CUserProfile& profile,
                          std::vector<CDayRecord>& days)
{
    // Locals take the decoded data, so the caller's profile and days stay as they were when the
    // file is missing or unreadable.
    CUserProfile readProfile;
    std::vector<CDayRecord> readDays;
    CFileOutcome outcome = ReadAndDecode(
        store.UserFilePath(userName), [&](CArchiveReader& in) { DecodeUserFile(in, readProfile, readDays); }, false);
    if (outcome.Read()) {
        profile = std::move(readProfile);
        days = std::move(readDays);
    }
    return outcome;
}

CFileOutcome ReadUserFileByDay(const CDataStore& store, const std::string& userName, CUserProfile& profile,
                               const std::function<void(const CDayRecord&)>& onDay)
{
    // Here decode works directly on the caller's profile and onDay, so days may already have been
    // handed over when a later one fails; totals count only if the outcome is Read.
    return ReadAndDecode(
        store.UserFilePath(userName), [&](CArchiveReader& in) { DecodeUserFileByDay(in, profile, onDay); }, false);
}

std::string BaseName(const std::string& path)
{
    return std::filesystem::path(path).filename().string();
}

std::string StampNow()
{
    const std::time_t now = ClockNow();
    std::tm tm{};
    localtime_r(&now, &tm);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &tm);
    return text;
}

std::string KeptCopyPath(const std::string& path, const std::string& label, const std::string& stamp)
{
    const std::string base = path + "." + label + "-" + stamp;
    std::string candidate = base;
    std::error_code ec;
    // With base taken, the names tried are base-2, then base-3, and so on. exists returns false on
    // an error, so "|| ec" is what enters the loop then and gives back empty text instead of an
    // unchecked name.
    for (int n = 2; std::filesystem::exists(candidate, ec) || ec; ++n) {
        if (ec)
            return {};
        candidate = base + "-" + std::to_string(n);
    }
    return candidate;
}

bool MayWriteIn(const std::string& dataDir, std::ostream& out)
{
    if (LooksLikeDataFolder(dataDir))
        return true;
    out << dataDir << " is not a Fennick data folder (it holds neither qbd.db nor backups/). Nothing was changed.\n";
    return false;
}

bool LockForWriting(const CFolderLock& lock, const std::string& dataDir, std::ostream& out)
{
    // The lock belongs to the caller; only its state is read here, to turn it into a yes or a
    // message.
    switch (lock.GetState()) {
    case CFolderLock::State::Held: return true;
    case CFolderLock::State::HeldElsewhere:
        out << "Fennick is open on the data folder " << dataDir << "; close it first. Nothing was changed.\n";
        return false;
    case CFolderLock::State::Failed:
    case CFolderLock::State::Lost: break;
    }
    out << "Could not lock the data folder " << dataDir << ": " << lock.Detail() << ". Nothing was changed.\n";
    return false;
}
