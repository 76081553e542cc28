// SPDX-License-Identifier: GPL-3.0-or-later
// The one in-memory database: reference data, shared definitions, id
// counters, user names and the active user's profile and days.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "data/fileio.h"
#include "data/records.h"
#include "data/strings.h"

class CFolderLock;
class CFoodDatabasePreload;

constexpr int kMaxUsers = 255;  // the user count is one byte in the user database file

class CDataStore {
public:
    CDataStore() = default;

    // The folder that holds foods.db, qbd.db and the user files.
    std::string dataDir;
    // This machine's own state folder (drafts of workouts in progress), never
    // synced with the data folder; empty keeps those beside the users' files.
    std::string machineStateDir;
    // Where the versions of qbd.db and the users' files last read or written
    // are kept as the bases of merges (MergeBaseFolder); empty: none is kept.
    std::string mergeBaseDir;
    // Where foods.db is read instead when it is not kept in dataDir (an
    // installation's shared, read-only data); empty means dataDir.
    std::string foodDatabaseDir;

    std::vector<CNutrientDef> nutrientDefs;  // file order, then the derived 100 to 105
    std::vector<int> nutrientList;           // positions in nutrientDefs, sorted by name
    std::vector<CFoodGroup> foodGroups;
    std::vector<CIntakeRef> intakeRefs;
    std::vector<CFood> foods;  // database foods in file order
    std::vector<CFood> customFoods;
    std::vector<CExerciseField> fields;
    std::vector<CExercise> exercises;
    std::vector<CRoutine> routines;
    std::vector<CVariableDef> variableDefs;
    std::vector<CDayRecord> days;
    int32_t spareCounter = 50000;
    int32_t nextCustomFoodId = kFirstCustomFoodId;
    int32_t nextFieldId = 1;
    int32_t nextExerciseId = 1;
    int32_t nextRoutineId = 1;
    int32_t nextVariableId = 1000;
    std::vector<std::string> userNames;
    uint8_t currentUser = 0;
    uint8_t userCount = 0;
    int32_t sharedVersion = 0;
    std::string reserved[2];
    CUserProfile profile;

    // True once foods.db was read. Until then nobody can tell a dangling
    // database-food id from a good one, so the consistency pass keeps them.
    bool foodDatabaseLoaded = false;
    // False while qbd.db could not be read: the definitions in the store are
    // then stand-ins, so the passes keep the days' workouts, variable values,
    // custom-food entries and fitness columns as they are.
    bool sharedDefinitionsKnown = true;

    // ---- lookups (nullptr, empty text, -1 or 0 when nothing matches)
    CFood* FindFood(int32_t id);
    const CFood* FindFood(int32_t id) const;
    CExercise* FindExercise(int32_t id);
    const CExercise* FindExercise(int32_t id) const;
    CRoutine* FindRoutine(int32_t id);
    const CRoutine* FindRoutine(int32_t id) const;
    CExerciseField* FindField(int32_t id);
    const CExerciseField* FindField(int32_t id) const;
    std::string FieldName(int32_t id) const;
    CVariableDef* FindVariableDef(int32_t id);
    const CVariableDef* FindVariableDef(int32_t id) const;
    const CIntakeRef* FindIntakeRef(int32_t number) const;
    // The day whose key matches DayKey(t); its position goes to *position.
    CDayRecord* FindDay(Time t, int* position = nullptr);
    const CDayRecord* FindDay(Time t, int* position = nullptr) const;
    // The day of this date, made (appended under DayKey(t)) when it is
    // missing: the one way pages reach a day they write to. Appending moves
    // the other days.
    CDayRecord& DayOf(Time t);

    // Which nutrient list a position refers to.
    enum class NutrientOrder { Stored, ByName };
    int NutrientIndex(NutrientOrder order, int32_t number) const;
    std::string NutrientName(NutrientOrder order, int32_t number) const;
    // The definition at a position of the name-sorted list.
    const CNutrientDef& ListedNutrient(int position) const { return nutrientDefs[nutrientList[position]]; }
    // Slot of a stored nutrient in CFood::nutrients, or -1 (derived nutrients
    // have none); the fast path of the arithmetic.
    int NutrientSlot(int32_t number) const;
    float GetGoal(int32_t number) const;

    // ---- updates and queries
    void AddRecentFood(int32_t foodId);
    std::string LastFieldValue(int32_t exercise, int32_t field, int32_t setNumber, int32_t routine) const;
    std::string LastRoutineNotes(int32_t routine) const;
    void BuildNutrientList();
    void SortLists();
    void SortDays(bool ascending);
    // Rebuilds the id index of the database foods; done by the food database reader.
    void IndexFoods();

    // ---- consistency passes; deletions cascade through these
    void ValidateAll();
    void ValidateWorkouts();
    void ValidateExerciseRefs();
    void ValidateFieldRefs();
    // Removes from every day's health entry the values of variables that are
    // no longer defined; keeps them all while the definitions are stand-ins.
    void PurgeVariableValues();

    // ---- users and files (see data/userfiles.cpp)
    // 0 when foods.db was read, 1 when it could not be. A preload of the path
    // FoodDatabasePath() gives now stands in for reading foods.db.
    int LoadAll(CFoodDatabasePreload* preload = nullptr);
    int LoadUser(int index);  // 1 when the user's file was read, 0 otherwise
    int SaveShared(bool freeAfter);
    int SaveUser(bool freeAfter);
    // Writes qbd.db and the active user's file where their bytes differ from
    // what was last read or written, without the consistency pass and
    // freeing nothing: the save that runs while the program is in use. False
    // when a file could not be written (the notices say why).
    bool SaveChanges();
    void FreeDays();
    // Deletes the user's file and name, then makes user 0 active. When another
    // user than the active one is deleted, the active user's days are saved
    // first instead of being discarded; false (nothing deleted) when that
    // save fails or the index names nobody. A file that another listed
    // user's name reaches stays.
    bool DeleteUser(int index);
    // Another listed user (not `except`) whose data file name's file would
    // be: the same name, a link to the same file, or a name that differs in
    // letter case only where the folder ignores case. -1 when there is none.
    int UserSharingFile(const std::string& name, int except = -1) const;
    void CreateExampleUser();
    void AddDefaultExercises();

    // Paths of the three kinds of file in dataDir. A user whose name cannot be
    // a file name has no path (empty text).
    std::string FoodDatabasePath() const;
    std::string SharedFilePath() const;
    // Present beside a qbd.db written when the earlier qbd.db could not be
    // read, with that file's fingerprint; the repair removes it, and it goes
    // by itself once another qbd.db is put in place.
    std::string UncheckedMarkerPath() const;
    // Whether qbd.db, of these bytes, is one written with stand-in definitions.
    bool IsStandInSharedFile(const std::string& sharedBytes) const;
    std::string UserFilePath(const std::string& userName) const;

    // The lock of the data folder, when the program holds one: checked
    // before every write, so that a lock lost stops the saving.
    CFolderLock* folderLock = nullptr;
    // The folder was opened without its lock at the person's choice: no file
    // is ever written.
    bool readOnly = false;
    // Whether anything in the data folder may be created, removed or renamed:
    // not while it is open read-only or its lock is lost (why says so).
    bool FolderMayChange(std::string& why);
    // Whether the last failed save failed in writing (space, permissions)
    // rather than on a file that must not be replaced.
    bool lastFailureWasWrite = false;
    // After a termination signal, when a save failed: writes what qbd.db
    // (shared) and the active user's file (user) would hold into folder, as
    // "NAME (emergency STAMP).db", with "NAME (emergency STAMP).txt" beside
    // it naming the file it stands for (copies of two data folders share the
    // folder). days, when given, stand in for the store's. Returns a line
    // for each file, where it went or why not.
    std::vector<std::string> WriteEmergencyCopies(const std::string& folder, bool shared, bool user,
                                                  const std::vector<CDayRecord>* days = nullptr);

    // The status line's word on what saves merged from files changed
    // elsewhere without a conflict ("Merged the changes made elsewhere to 3
    // days"); empty when nothing was. The conflicts of a merge are told in
    // the notices too. The caller takes it and refreshes what shows the store.
    std::string mergedStatus;

    // Messages for the person using the program (an unreadable file moved
    // aside, a failed save), collected until the caller shows them.
    std::vector<std::string> notices;
    std::vector<std::string> TakeNotices();

private:
    // IsStandInSharedFile, and a marker left beside another qbd.db goes.
    bool HoldsStandInDefinitions(const std::string& sharedBytes);
    // The conflict copies of qbd.db in the data folder, in name order.
    std::vector<std::string> SharedConflictCopies() const;
    // Tells of every id that qbd.db and a conflict copy of it give to
    // different definitions: records made with one read as the other's.
    void TellCollisionsWithConflictCopies();
    // When the days just read refer to definitions that are gone, the load's
    // pass leaves those records out: says so with the counts, and keeps the
    // file as read beside it. False when that copy could not be kept (the
    // file must then not be saved over).
    bool KeepWhatTheLoadLeavesOut(const std::string& path, const std::string& bytes,
                                  const std::vector<CDayRecord>& readDays);
    // The same for the definitions of qbd.db just read.
    bool KeepWhatTheSharedLoadLeavesOut(const std::string& path, const std::string& bytes);
    // The notices of what a load left out (ids of the string table): with
    // the copy kept (%1 the file, %2 the counts, %3 the copy), without it
    // (%3 why), and in read-only mode (no copy needed).
    struct CLeftOutNotices {
        int kept, notKept, readOnly;
    };
    bool KeepCopyOfWhatIsLeftOut(const std::string& path, const std::string& bytes, const std::string& counts,
                                 const CLeftOutNotices& told);

    // A file as last read or written, so that saving the same bytes again
    // writes nothing.
    struct CFileOnDisk {
        std::string path;
        uint64_t digest = 0;
        size_t size = 0;
        CFileStamp stamp;
        bool known = false;
        bool absent = false;  // path had no file when it was read
        // Another program changed the file: what the store holds goes here
        // instead (digest and size are then this copy's).
        std::string divertedTo;
    };
    void RememberOnDisk(CFileOnDisk& file, const std::string& path, const std::string& bytes);
    void RememberAbsent(CFileOnDisk& file, const std::string& path);
    // Whether the file at path is no longer what onDisk last saw (bytes,
    // not only a touch); a file only touched gets its new stamp.
    // `now` is the file's stamp, when `exists`.
    bool ChangedElsewhere(CFileOnDisk& onDisk, const std::string& path, bool exists, const CFileStamp& now);
    // The file is kept; bytes go to a conflict copy beside it from now on.
    // The notice (%1 the file, %2 the copy) says why.
    bool DivertToConflictCopy(CFileOnDisk& onDisk, const std::string& path, const std::string& bytes,
                              int noticeId = str::kFileChangedElsewhere);
    // qbd.db went to a conflict copy, and the active user's days refer to
    // definitions that the qbd.db in its place lacks or names otherwise.
    bool UserNeedsDivertedDefinitions() const;
    // MoveAside, unless the folder may not change (then empty, error set).
    std::string MoveAsideIfAllowed(const std::string& path, std::string& error);
    // A file that could not be read and could not be moved aside.
    void BlockUnmoved(const std::string& path) { blockedPaths_.push_back(path); }
    // The safe write with the day's backup first; nothing when the file
    // already holds the bytes.
    bool SaveFile(const std::string& path, const std::string& bytes, CFileOnDisk& onDisk);
    bool WriteShared();
    bool WriteUser();
    // Before a save of path (qbd.db when shared): when another program put a
    // new version of it in place since it was read or written, merges that
    // version into the store, keeping it first in the backups (and, when
    // both sides changed the same thing, the store's version as a conflict
    // copy). False when it was not merged: the save then diverts as before.
    bool MergeChangedElsewhere(CFileOnDisk& onDisk, const std::string& path, bool shared);
    // The conflict copy of path gets path's base as its own, so that a merge
    // of the copy later has the version both sides started from.
    void KeepBaseOfCopy(const std::string& path, const std::string& copy);
    bool IsBlocked(const std::string& path) const;
    // Files that are links to nothing are never written while the program
    // runs: what it holds for them is not their content.
    std::string BrokenLinkNotice(const std::string& path, const std::string& error, const std::string& consequence);

    CFileOnDisk sharedOnDisk_;
    CFileOnDisk userOnDisk_;
    // The direction of dates in the user's file as read: the lists sort the
    // days for showing, and the file keeps its own order, so that a session
    // in which nothing changed writes nothing.
    enum class DayOrder { AsHeld, OldestFirst, NewestFirst };
    DayOrder userFileDayOrder_ = DayOrder::AsHeld;
    static DayOrder OrderOf(const std::vector<CDayRecord>& days);
    bool WriteDaysReversed() const;
    std::vector<std::string> blockedPaths_;
    bool backupFailureTold_ = false;

    void RebuildNutrientSlots() const;
    // The end of the field pass: exercises left without fields go, and the
    // fitness columns stop at the first field that is gone.
    void DropFieldlessExercises();
    // Bit id set when FindFood(id) finds a database food, for the ids of the
    // dense index.
    std::vector<uint64_t> KnownDenseFoodIds() const;

    std::vector<int32_t> foodSlotById_;                   // dense index for ids 0..69999
    std::unordered_map<int32_t, int32_t> foodSlotOther_;  // any other id
    mutable std::vector<int16_t> nutrientSlotByNumber_;
    mutable size_t nutrientSlotsFor_ = static_cast<size_t>(-1);
};
