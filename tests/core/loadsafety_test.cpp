// SPDX-License-Identifier: GPL-3.0-or-later
// What the load does with records whose definitions are gone, with copies of
// qbd.db at odds, and with id counters that cannot be trusted.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <limits>
#include <random>
#include <thread>

#include "data/datastore.h"
#include "data/dbfiles.h"
#include "data/fileio.h"
#include "data/idcounters.h"
#include "data/platform.h"
#include "data/references.h"
#include "exercisetestdata.h"
#include "health/exercisedefs.h"
#include "testfiles.h"

namespace fs = std::filesystem;
using namespace exercisetest;

namespace {

size_t Workouts(const std::vector<CDayRecord>& days)
{
    size_t n = 0;
    for (const CDayRecord& d : days)
        n += d.workouts.size();
    return n;
}

// A data folder with Ann's three days of workouts (exercisetestdata.h), saved.
class LoadSafetyTest : public testing::Test {
protected:
    void SetUp() override
    {
        dir_ = NewTestFolder("fennick-load-");
        CFood apple;
        apple.id = 1001;
        apple.name = "Apple";
        Spit(dir_ / "foods.db", EncodeFoodDatabase({apple}, {{208, "kcal", "Energy"}}, {{1, "Fruits"}}, {}));
    }
    void TearDown() override
    {
        PlatformFaults() = {};
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    CDataStore Saved()
    {
        CDataStore s = Store();
        s.dataDir = dir_.string();
        EXPECT_EQ(s.SaveShared(false), 1);
        EXPECT_EQ(s.SaveUser(false), 1);
        s.TakeNotices();
        return s;
    }
    CDataStore Loaded()
    {
        CDataStore s;
        s.dataDir = dir_.string();
        s.LoadAll();
        s.LoadUser(s.currentUser);
        return s;
    }
    // qbd.db as another computer wrote it: Yoga made there took routine id 4.
    std::string TheirSharedFile()
    {
        CDataStore theirs = Store();
        theirs.routines.push_back({4, 0, "Yoga", {kPlank}});
        theirs.nextRoutineId = 5;
        return EncodeSharedFile(theirs);
    }
    fs::path dir_;
};

}  // namespace

// ---- what the pass would leave out, counted

TEST(CountDangling, CountsWhatTheConsistencyPassRemoves)
{
    struct Case {
        const char* what;
        void (*change)(CDataStore&);
        CDanglingCounts expected;
    };
    const Case cases[] = {
        {"nothing gone", [](CDataStore&) {}, {}},
        {"a routine gone",
         [](CDataStore& s) { std::erase_if(s.routines, [](auto& r) { return r.id == kUpper; }); },
         {2, 0, 0, 0, 0}},
        // Squat is the second set of each Upper workout; its sets go, the workouts stay.
        {"an exercise gone",
         [](CDataStore& s) { std::erase_if(s.exercises, [](auto& e) { return e.id == kSquat; }); },
         {0, 2, 0, 0, 0}},
        // Notes held text once ("deep"); the empty one on May 3 carries nothing.
        {"a field gone",
         [](CDataStore& s) { std::erase_if(s.fields, [](auto& f) { return f.id == kNotes; }); },
         {0, 0, 1, 0, 0}},
        {"a variable and a custom food gone",
         [](CDataStore& s) {
             s.days[2].health.values.push_back({1000, 1, "", 0});
             s.days[2].meals.push_back({0, 0, {{kFirstCustomFoodId + 3, 1}, {kFirstCustomFoodId + 4, 1}}});
         },
         {0, 0, 0, 1, 2}},
    };
    for (const Case& c : cases) {
        CDataStore s = Store();
        c.change(s);
        EXPECT_EQ(CountDangling(s, s.days), c.expected) << c.what;
        // Stand-in definitions keep every workout and value.
        s.sharedDefinitionsKnown = false;
        EXPECT_EQ(CountDangling(s, s.days).workouts + CountDangling(s, s.days).sets, 0u) << c.what;
    }
    CDataStore s = Store();
    s.routines.clear();
    s.exercises.erase(s.exercises.begin());
    EXPECT_EQ(DescribeDangling(CountDangling(s, s.days)), "3 workouts");
    EXPECT_EQ(DescribeDangling({1, 2, 0, 0, 1}), "1 workout, 2 exercise sets and 1 food entry");
}

TEST(DaysNeedDefinitionsOf, TellsWhenAnotherQbdWouldReadTheDaysOtherwise)
{
    struct Case {
        const char* what;
        void (*changeOther)(CDataStore&);
        bool needed;
    };
    const Case cases[] = {
        {"the same definitions", [](CDataStore&) {}, false},
        {"a routine unused there",
         [](CDataStore& o) { std::erase_if(o.routines, [](auto& r) { return r.id == kEmpty; }); }, false},
        {"a routine used is missing",
         [](CDataStore& o) { std::erase_if(o.routines, [](auto& r) { return r.id == kCore; }); }, true},
        {"a routine used has another name", [](CDataStore& o) { o.routines[0].name = "Yoga"; }, true},
        {"an exercise lacks a field with a value",
         [](CDataStore& o) {
             o.exercises[3].fields = {kReps, kWeight};
         },
         true},
        {"a field with a value is missing",
         [](CDataStore& o) { std::erase_if(o.fields, [](auto& f) { return f.id == kDuration; }); }, true},
    };
    for (const Case& c : cases) {
        const CDataStore mine = Store();
        CDataStore other = Store();
        c.changeOther(other);
        EXPECT_EQ(DaysNeedDefinitionsOf(mine, other, mine.days), c.needed) << c.what;
    }
    // A reference to nothing here was not made against this copy.
    CDataStore mine = Store();
    mine.days[0].workouts[0].routine = 99;
    EXPECT_FALSE(DaysNeedDefinitionsOf(mine, Store(), mine.days));
}

// ---- the load says what it leaves out, and keeps the file as it was

TEST_F(LoadSafetyTest, TheLoadKeepsACopyOfWhatItLeavesOutAndSaysSo)
{
    Saved();
    const std::string annBefore = Slurp(dir_ / "Ann.db");
    // qbd.db replaced by a copy that lacks Core and Squat.
    CDataStore older = Store();
    std::erase_if(older.routines, [](auto& r) { return r.id == kCore; });
    std::erase_if(older.exercises, [](auto& e) { return e.id == kSquat; });
    for (CRoutine& r : older.routines)
        std::erase(r.exercises, kSquat);
    Spit(dir_ / "qbd.db", EncodeSharedFile(older));

    CDataStore s = Loaded();
    const auto notices = s.TakeNotices();
    ASSERT_EQ(notices.size(), 1u) << Joined(notices);
    EXPECT_NE(notices[0].find("1 workout and 2 exercise sets"), std::string::npos) << notices[0];
    const auto copies = FilesStarting(dir_, "Ann (before leaving out ");
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_NE(notices[0].find(copies[0].generic_string()), std::string::npos) << notices[0];
    EXPECT_EQ(Slurp(copies[0]), annBefore);
    EXPECT_EQ(Workouts(s.days), 2u);

    // Nothing left out: nothing told, no copy.
    EXPECT_TRUE(s.SaveChanges());
    EXPECT_TRUE(Loaded().TakeNotices().empty());
    EXPECT_EQ(FilesStarting(dir_, "Ann (before leaving out ").size(), 1u);
}

TEST_F(LoadSafetyTest, TheLoadSaysWhatItLeavesOutOfTheDefinitions)
{
    CDataStore s = Store();
    s.dataDir = dir_.string();
    s.exercises.push_back({9, "Ghost", {77}});  // its only field does not exist
    s.routines[0].exercises.push_back(9);       // Core lists it
    CFood soup, copy;
    soup.id = copy.id = kFirstCustomFoodId;
    soup.name = "Soup";
    copy.name = "Soup again";
    s.customFoods = {soup, copy};
    const std::string shared = EncodeSharedFile(s);
    Spit(dir_ / "qbd.db", shared);

    CDataStore loaded = Loaded();
    const auto notices = loaded.TakeNotices();
    ASSERT_EQ(notices.size(), 1u) << Joined(notices);
    EXPECT_NE(notices[0].find("1 missing field listed in an exercise, 1 exercise without fields, 1 missing exercise "
                              "listed in a routine and 1 custom food with the id of another"),
              std::string::npos)
        << notices[0];
    const auto copies = FilesStarting(dir_, "qbd (before leaving out ");
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(Slurp(copies[0]), shared);
    EXPECT_EQ(loaded.FindExercise(9), nullptr);
    EXPECT_EQ(loaded.customFoods.size(), 1u);
}

TEST_F(LoadSafetyTest, WithoutACopyTheFileIsNotSavedOver)
{
    Saved();
    const std::string annBefore = Slurp(dir_ / "Ann.db");
    CDataStore older = Store();
    older.routines.clear();
    Spit(dir_ / "qbd.db", EncodeSharedFile(older));
    PlatformFaults().writeError = [](const std::string& path) {
        return path.find("before leaving out") != std::string::npos ? ENOSPC : 0;
    };
    CDataStore s = Loaded();
    const auto notices = s.TakeNotices();
    ASSERT_EQ(notices.size(), 1u) << Joined(notices);
    EXPECT_NE(notices[0].find("3 workouts"), std::string::npos) << notices[0];
    EXPECT_NE(notices[0].find("nothing is saved over it"), std::string::npos) << notices[0];
    s.days[0].journal[0] = "typed";
    EXPECT_FALSE(s.SaveChanges());
    EXPECT_EQ(Slurp(dir_ / "Ann.db"), annBefore);

    // In read-only mode nothing is written, and the file keeps them anyway.
    PlatformFaults() = {};
    CDataStore r;
    r.dataDir = dir_.string();
    r.readOnly = true;
    r.LoadAll();
    r.LoadUser(0);
    EXPECT_NE(Joined(r.TakeNotices()).find("the file itself is left as it is"), std::string::npos);
    EXPECT_TRUE(FilesStarting(dir_, "Ann (before leaving out ").empty());
}

// ---- a user's file follows a diverted qbd.db

TEST_F(LoadSafetyTest, AUserFileRecordedAgainstADivertedSharedFileIsDivertedWithIt)
{
    CDataStore s = Saved();
    const std::string annBefore = Slurp(dir_ / "Ann.db");
    Spit(dir_ / "qbd.db", TheirSharedFile());  // a sync tool

    // Here Swim took the same id 4 and was recorded.
    s.routines.push_back({4, 0, "Swim", {kPlank}});
    s.nextRoutineId = 5;
    s.days[1].workouts.push_back(Workout(4, May(2, 9), {Set(kPlank, {{kDuration, "00:20:00"}})}));
    EXPECT_TRUE(s.SaveChanges());
    const auto notices = s.TakeNotices();
    ASSERT_EQ(notices.size(), 2u) << Joined(notices);
    EXPECT_EQ(Slurp(dir_ / "qbd.db"), TheirSharedFile());
    EXPECT_EQ(Slurp(dir_ / "Ann.db"), annBefore);
    const auto annCopies = FilesStarting(dir_, "Ann (conflict ");
    ASSERT_EQ(annCopies.size(), 1u);
    EXPECT_NE(notices[1].find(annCopies[0].generic_string()), std::string::npos) << notices[1];
    CUserProfile profile;
    std::vector<CDayRecord> days;
    const std::string copied = Slurp(annCopies[0]);
    CArchiveReader in(copied, "copy");
    DecodeUserFile(in, profile, days);
    EXPECT_EQ(Workouts(days), 4u);

    // Later saves go on into the copies.
    s.days[0].journal[0] = "later";
    EXPECT_TRUE(s.SaveChanges());
    EXPECT_EQ(Slurp(dir_ / "Ann.db"), annBefore);
    EXPECT_EQ(FilesStarting(dir_, "Ann (conflict ").size(), 1u);

    // The next start tells that the two copies give id 4 to two routines.
    const std::string told = Joined(Loaded().TakeNotices());
    EXPECT_NE(told.find("routine 4 is \"Yoga\" in one and \"Swim\" in the other"), std::string::npos) << told;
}

TEST_F(LoadSafetyTest, AUserFileThatNeedsNothingOfTheDivertedCopyIsSavedInPlace)
{
    CDataStore s = Saved();
    Spit(dir_ / "qbd.db", TheirSharedFile());
    // A new routine here, but nothing recorded with it.
    s.routines.push_back({4, 0, "Swim", {kPlank}});
    s.days[0].journal[0] = "typed here";
    EXPECT_TRUE(s.SaveChanges());
    EXPECT_TRUE(FilesStarting(dir_, "Ann (conflict ").empty());
    EXPECT_EQ(Loaded().days[0].journal[0], "typed here");
    // Loaded beside qbd.db's conflict copy: Swim and Yoga share id 4.
    EXPECT_EQ(FilesStarting(dir_, "qbd (conflict ").size(), 1u);
}

// ---- in-place rewrites and other accounts' files

TEST_F(LoadSafetyTest, ARewriteInPlaceKeepingSizeAndTimeIsSeen)
{
    CDataStore s = Saved();
    s.days[0].journal[0] = "typed here";
    // Another version of the same size.
    CDataStore other = Store();
    other.days[0].workouts[0].notes = "firsT";
    const std::string theirs = EncodeUserFile(other.profile, other.days);
    ASSERT_EQ(theirs.size(), Slurp(dir_ / "Ann.db").size());
    const auto mtime = fs::last_write_time(dir_ / "Ann.db");
    // The status change time moves in clock ticks of a few milliseconds.
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    {
        std::fstream f(dir_ / "Ann.db", std::ios::in | std::ios::out | std::ios::binary);
        f.write(theirs.data(), static_cast<std::streamsize>(theirs.size()));
    }
    fs::last_write_time(dir_ / "Ann.db", mtime);

    EXPECT_TRUE(s.SaveChanges());
    EXPECT_EQ(Slurp(dir_ / "Ann.db"), theirs);
    EXPECT_EQ(FilesStarting(dir_, "Ann (conflict ").size(), 1u);
}

TEST_F(LoadSafetyTest, AnotherAccountsFileIsNotSavedOver)
{
    CDataStore s = Saved();
    const std::string ann = (dir_ / "Ann.db").generic_string();
    const std::string before = Slurp(ann);
    PlatformFaults().otherAccount = [ann](const std::string& path) { return path == ann; };
    s.days[0].journal[0] = "typed";
    EXPECT_FALSE(s.SaveChanges());
    const std::string told = Joined(s.TakeNotices());
    EXPECT_NE(told.find(ann + ": the file belongs to another account"), std::string::npos) << told;
    EXPECT_EQ(Slurp(ann), before);
    EXPECT_FALSE(s.lastFailureWasWrite);
}

// ---- id counters

TEST_F(LoadSafetyTest, CountersAreRaisedAboveTheIdsInUseAtLoad)
{
    CDataStore s = Store();
    s.dataDir = dir_.string();
    s.nextRoutineId = 1;  // below Upper, Core and Empty
    s.nextExerciseId = -5;
    s.nextFieldId = 2;
    s.nextCustomFoodId = 3;
    s.customFoods.push_back({});
    s.customFoods.back().id = kFirstCustomFoodId + 7;
    s.customFoods.back().name = "Toast";
    ASSERT_EQ(s.SaveShared(false), 1);
    ASSERT_EQ(s.SaveUser(false), 1);
    CDataStore loaded = Loaded();
    EXPECT_EQ(loaded.nextRoutineId, 4);
    EXPECT_EQ(loaded.nextExerciseId, 5);
    EXPECT_EQ(loaded.nextFieldId, 5);
    EXPECT_EQ(loaded.nextCustomFoodId, kFirstCustomFoodId + 8);

    // A new routine then takes a fresh id, not Upper's.
    CDefineRoutinesModel model(loaded);
    model.Open();
    model.New();
    model.SetForm({"Legs", 0});
    model.Add(kSquat);
    model.Ok();
    EXPECT_EQ(loaded.FindRoutine(kUpper)->name, "Upper");
    EXPECT_EQ(loaded.FindRoutine(4)->name, "Legs");
}

TEST(IdCounters, ACounterAtItsEndRefusesAndNeverWraps)
{
    constexpr int32_t kLast = std::numeric_limits<int32_t>::max();
    CDataStore s = Store();
    s.nextRoutineId = kLast - 1;
    int32_t id = 0;
    std::string refusal;
    EXPECT_TRUE(TakeNextId(s, IdKind::Routine, id, &refusal));
    EXPECT_EQ(id, kLast - 1);
    EXPECT_FALSE(TakeNextId(s, IdKind::Routine, id, &refusal));
    EXPECT_EQ(s.nextRoutineId, kLast);
    EXPECT_EQ(refusal, "Fennick cannot make another routine: every id for one is in use. Nothing was made.");

    // An id in use at the end leaves nothing to give; the counter never wraps.
    int32_t counter = 5;
    RaiseCounterAbove(counter, kLast);
    EXPECT_EQ(counter, kLast);

    // A dialog's new routine is refused with the message, and nothing is made.
    CDefineRoutinesModel model(s);
    model.Open();
    model.New();
    model.SetForm({"Legs", 0});
    model.Add(kSquat);
    EXPECT_FALSE(model.Ok());
    EXPECT_EQ(s.routines.size(), 3u);
    EXPECT_EQ(model.Refusal(), refusal);
    // The default exercises stop short of a counter at its end.
    s.nextFieldId = kLast;
    const size_t exercises = s.exercises.size();
    s.AddDefaultExercises();
    EXPECT_EQ(s.exercises.size(), exercises);
}
