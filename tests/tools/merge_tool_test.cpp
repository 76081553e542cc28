// SPDX-License-Identifier: GPL-3.0-or-later
// fennick-tool merge on two data folders kept in step the way a sync tool
// does it, with a program logging on each side.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "data/archive.h"
#include "data/datastore.h"
#include "data/daykey.h"
#include "data/dbfiles.h"
#include "data/fileio.h"
#include "data/merge.h"
#include "toolrun.h"

namespace fs = std::filesystem;

namespace {

// In UTC this is already 03:59 on March 15, so the local and the UTC date differ.
constexpr Time kMarch14 = 1615780740;  // 2021-03-14 23:59 EDT

ToolResult Tool(const std::vector<std::string>& args)
{
    return RunCommand({}, FENNICK_TOOL, args, 60);
}

std::string Bytes(const fs::path& path)
{
    std::string bytes, error;
    EXPECT_EQ(ReadFileBytes(path.string(), bytes, error), ReadStatus::Ok) << path << error;
    return bytes;
}

// A failed assertion leaves only this helper; the calling test goes on with the failure recorded.
void Put(const fs::path& path, const std::string& bytes)
{
    std::string error;
    ASSERT_TRUE(WriteFileAtomically(path.string(), bytes, error)) << error;
}

// What a sync tool does: every data file of from replaces the one in to by
// a rename of a whole new file (the backups stay each computer's own).
void Sync(const fs::path& from, const fs::path& to)
{
    for (const auto& e : fs::directory_iterator(from))
        if (e.is_regular_file() && e.path().extension() == ".db") {
            // The temporary lies in the target folder, so the rename stays within one file system
            // and swaps the whole file at once.
            const fs::path temporary = to / (".sync-" + e.path().filename().string());
            fs::copy_file(e.path(), temporary, fs::copy_options::overwrite_existing);
            fs::rename(temporary, to / e.path().filename());
        }
}

// The program on one folder, from its start to its exit.
struct CProgram {
    CDataStore store;
    // mergeBaseDir is worked out from dataDir, so that comes first, and both are set before
    // LoadAll reads the folder. LoadUser then opens the user that LoadAll left as current.
    explicit CProgram(const fs::path& dir)
    {
        store.dataDir = dir.string();
        store.mergeBaseDir = MergeBaseFolder(store.dataDir);
        store.LoadAll();
        store.LoadUser(store.currentUser);
    }
    // The id comes from the counter loaded with the shared file, so two programs started from the
    // same files give out the same id. The merge has to sort this out.
    int32_t NewCustomFood(const std::string& name, float grams)
    {
        CFood food;
        food.id = store.nextCustomFoodId++;
        food.name = name;
        food.grams = grams;
        store.customFoods.push_back(food);
        return food.id;
    }
    void Eat(Time when, uint8_t kind, int32_t food, float amount)
    {
        CMeal meal;
        meal.time = when;
        meal.kind = kind;
        meal.entries = {{food, amount}};
        store.DayOf(when).meals.push_back(meal);
    }
    void Train(Time when)
    {
        CWorkout w;
        w.routine = 1;
        w.time = when;
        w.calories = 300;
        w.sets = {CExerciseSet{1, 0, when, {{1, "10"}}}};
        store.DayOf(when).workouts.push_back(w);
    }
    // Eat, Train and NewCustomFood change the store in memory; the save here puts the changes in
    // the folder. A notice left by the store counts as a failure.
    void Exit()
    {
        EXPECT_TRUE(store.SaveChanges());
        for (const std::string& n : store.TakeNotices())
            ADD_FAILURE() << n;
    }
};

// Gives each test two folders with the same content: SetUp encodes the files into laptop and Sync
// copies them to desktop. In the merges below laptop is the data folder that receives the result.
class SyncedFoldersTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        root = FreshTestFolder("fennick-merge-test-");
        // The bases of merges go to the state folder; the tool inherits it.
        ::setenv("XDG_STATE_HOME", (root / "state").c_str(), 1);
        fs::create_directories(laptop());
        fs::create_directories(desktop());
        CFood apple, bread;
        apple.id = 10;
        apple.name = "Apple";
        bread.id = 20;
        bread.name = "Bread";
        Put(laptop() / "foods.db", EncodeFoodDatabase({apple, bread}, {{208, "kcal", "Energy"}}, {}, {}));
        CDataStore shared;
        shared.userNames = {"Ann"};
        CFood soup;
        soup.id = 70000;
        soup.name = "Soup";
        shared.customFoods = {soup};
        // Each next id must lie above the ids in use: 70001 after the soup's 70000 here, and 2
        // after the single field, exercise and routine below.
        shared.nextCustomFoodId = 70001;
        shared.fields = {{1, "Reps", kFieldNumber}};
        shared.exercises = {CExercise{1, "Squat", {1}}};
        shared.routines = {CRoutine{1, 300, "Legs", {1}}};
        shared.nextFieldId = shared.nextExerciseId = shared.nextRoutineId = 2;
        Put(laptop() / "qbd.db", EncodeSharedFile(shared));
        CDayRecord day;
        day.date = DayKey(kMarch14);
        day.meals = {CMeal{kMarch14 - 3600, 3, {{70000, 1}}}};
        Put(laptop() / "Ann.db", EncodeUserFile(CUserProfile{}, {day}));
        Sync(laptop(), desktop());
    }
    void TearDown() override
    {
        ::unsetenv("XDG_STATE_HOME");
        fs::remove_all(root);
    }

    fs::path laptop() const { return root / "laptop"; }
    fs::path desktop() const { return root / "desktop"; }

    fs::path root;
};

// Day(1) is 1615780740 + 86400 - 43200 = 1615823940, which is 11:59 on March 15. Midday is far
// enough from midnight that the day key is not in doubt.
Time Day(int n)
{
    return kMarch14 + n * 86400 - 12 * 3600;  // noon of the nth day after March 14
}

// Two rounds of logging on both sides, each followed by a merge into laptop and a Sync to desktop;
// the end state is read from desktop. Round one has additions and a clash of ids, round two has
// edits and a deletion.
TEST_F(SyncedFoldersTest, BothSidesRecordsArePresentOnceAfterTheMerge)
{
    {  // both computers log at once, on the same day and on others
        CProgram laptopRun(laptop()), desktopRun(desktop());
        laptopRun.Eat(Day(1), 2, 10, 1.5f);
        const int32_t oatBar = laptopRun.NewCustomFood("Oat bar", 40);
        laptopRun.Eat(Day(2), 0, oatBar, 1);
        laptopRun.Train(Day(1));
        laptopRun.store.userNames.push_back("Cy");
        desktopRun.Eat(Day(1), 3, 20, 2);
        const int32_t granola = desktopRun.NewCustomFood("Granola", 60);
        EXPECT_EQ(granola, oatBar);  // the same next id on both computers
        desktopRun.Eat(Day(3), 0, granola, 2);
        desktopRun.Train(Day(3));
        desktopRun.store.userNames.push_back("Di");
        laptopRun.Exit();
        desktopRun.Exit();
    }
    // Both new foods have id 70001. The laptop's Oat bar keeps it, the desktop's Granola moves to
    // 70002, and the desktop's meal on Day(3) must follow to the new id.
    const ToolResult merged = Tool({"merge", "--folder", desktop().string(), "--data-dir", laptop().string()});
    ASSERT_EQ(merged.status, 0) << merged.output;
    EXPECT_NE(merged.output.find("Custom food Granola: id 70001 became 70002"), std::string::npos) << merged.output;
    // Both folders must hold the merged files before round two, since its deletion is judged
    // against the last version they had in common.
    Sync(laptop(), desktop());

    {  // a second round from the merged files: each side changes a day, the
       // desktop deletes a meal
        CProgram laptopRun(laptop()), desktopRun(desktop());
        laptopRun.store.DayOf(Day(2)).health.weight = 150;
        desktopRun.store.DayOf(Day(1)).journal[0] = "Long day";
        // The laptop's lunch goes: the last version both folders held had it.
        auto& meals = desktopRun.store.DayOf(Day(1)).meals;
        // Removes the apple meal, the only one of kind 2 that day; the bread meal of kind 3 stays.
        // The laptop's file still has the apple, so a merge that only joined both lists would
        // bring it back.
        std::erase_if(meals, [](const CMeal& m) { return m.kind == 2; });
        laptopRun.Exit();
        desktopRun.Exit();
    }
    const ToolResult again = Tool({"merge", "--folder", desktop().string(), "--data-dir", laptop().string()});
    ASSERT_EQ(again.status, 0) << again.output;
    Sync(laptop(), desktop());

    CProgram result(desktop());
    EXPECT_TRUE(result.store.TakeNotices().empty());
    const CDataStore& store = result.store;
    EXPECT_EQ(store.userNames, (std::vector<std::string>{"Ann", "Cy", "Di"}));
    std::map<std::string, int32_t> foods;
    for (const CFood& f : store.customFoods)
        EXPECT_TRUE(foods.emplace(f.name, f.id).second) << f.name << " twice";
    EXPECT_EQ(foods, (std::map<std::string, int32_t>{{"Granola", 70002}, {"Oat bar", 70001}, {"Soup", 70000}}));
    EXPECT_EQ(store.nextCustomFoodId, 70003);

    // Every record of both sides once, every reference to something there.
    std::set<Time> keys;
    // A multiset, because a meal kept twice must show up as a second element; a set would hide it.
    std::multiset<std::pair<Time, int32_t>> entries;
    size_t workouts = 0;
    for (const CDayRecord& day : store.days) {
        EXPECT_TRUE(keys.insert(DayKey(day.date)).second) << "a day twice";
        for (const CMeal& meal : day.meals)
            for (const CFoodEntry& e : meal.entries) {
                entries.insert({meal.time, e.food});
                EXPECT_NE(store.FindFood(e.food), nullptr) << e.food;
            }
        for (const CWorkout& w : day.workouts) {
            ++workouts;
            EXPECT_NE(store.FindRoutine(w.routine), nullptr);
        }
    }
    // The laptop's apple at Day(1) is gone by the deletion in round two, and Granola appears under
    // its new id 70002.
    EXPECT_EQ(entries, (std::multiset<std::pair<Time, int32_t>>{
                           {kMarch14 - 3600, 70000}, {Day(1), 20}, {Day(2), 70001}, {Day(3), 70002}}));
    EXPECT_EQ(workouts, 2u);
    ASSERT_NE(store.FindDay(Day(2)), nullptr);
    EXPECT_EQ(store.FindDay(Day(2))->health.weight, 150);
    EXPECT_EQ(store.FindDay(Day(1))->journal[0], "Long day");
    for (const fs::path& dir : {laptop(), desktop()}) {
        const ToolResult check = Tool({"check", "--data-dir", dir.string()});
        EXPECT_EQ(check.status, 0) << check.output;
    }
}

// Ann.db grows by a different day in each folder, then the laptop gets the desktop's file with its
// own version beside it. The dry run must only report; the real merge must join both and keep the
// old files.
TEST_F(SyncedFoldersTest, ASyncToolsConflictCopyIsListedByCheckAndMergedIntoTheUsersFile)
{
    {
        CProgram desktopRun(desktop());
        desktopRun.Eat(Day(2), 1, 20, 1);
        desktopRun.Exit();
        CProgram laptopRun(laptop());
        laptopRun.Eat(Day(1), 2, 10, 1);
        laptopRun.Exit();
    }
    // The sync tool keeps the laptop's version aside and puts the desktop's in place.
    const fs::path copy = laptop() / "Ann.sync-conflict-20210315-101010-ABCDEFG.db";
    // The laptop's file has to move away first: copy_file without options throws when the target
    // exists.
    fs::rename(laptop() / "Ann.db", copy);
    fs::copy_file(desktop() / "Ann.db", laptop() / "Ann.db");
    const std::string before = Bytes(laptop() / "Ann.db");

    const ToolResult check = Tool({"check", "--data-dir", laptop().string()});
    EXPECT_EQ(check.status, 0) << check.output;
    // The report spells out the full command for this user and path. A conflict copy is a hint,
    // not an error, so the status stays 0.
    EXPECT_NE(check.output.find("conflict copy " + copy.filename().string() +
                                ": merge it with fennick-tool merge --user \"Ann\" \"" + copy.string() + "\""),
              std::string::npos)
        << check.output;

    const ToolResult dry =
        Tool({"merge", "--user", "Ann", copy.string(), "--dry-run", "--data-dir", laptop().string()});
    ASSERT_EQ(dry.status, 0) << dry.output;
    // Day(1) is the one day only the copy has; March 14 is in both files and Day(2) already in
    // Ann.db.
    EXPECT_NE(dry.output.find("user \"Ann\": merged, 1 day taken from"), std::string::npos) << dry.output;
    EXPECT_EQ(Bytes(laptop() / "Ann.db"), before);
    EXPECT_TRUE(fs::exists(copy));

    const ToolResult merge = Tool({"merge", "--user", "Ann", copy.string(), "--data-dir", laptop().string()});
    ASSERT_EQ(merge.status, 0) << merge.output;
    EXPECT_FALSE(fs::exists(copy));
    CUserProfile profile;
    std::vector<CDayRecord> days;
    const std::string after = Bytes(laptop() / "Ann.db");
    CArchiveReader in(after, "Ann.db");
    DecodeUserFile(in, profile, days);
    EXPECT_EQ(days.size(), 3u);
    // The file it replaced and the conflict copy are both kept.
    size_t kept = 0;
    for (const auto& e : fs::directory_iterator(laptop())) {
        const std::string name = e.path().filename().string();
        // rfind at position 0 tests for a prefix. The backup adds 1 only if its bytes are those
        // from before the merge, otherwise 0; the renamed copy is counted by its name alone.
        if (name.rfind("Ann.db.before-merge-", 0) == 0)
            kept += Bytes(e.path()) == before;
        if (name.rfind(copy.filename().string() + ".merged-", 0) == 0)
            ++kept;
    }
    EXPECT_EQ(kept, 2u);
    const ToolResult checkAfter = Tool({"check", "--data-dir", laptop().string()});
    EXPECT_EQ(checkAfter.output.find("conflict copy"), std::string::npos) << checkAfter.output;
}

// A routine under a free id can be taken in from the copy alone. A food whose id already stands
// for something else would need a new one, so that merge is refused.
TEST_F(SyncedFoldersTest, AConflictCopyOfTheSharedFileIsMergedUnlessIdsWouldMove)
{
    // Writes a conflict copy that differs from the laptop's current qbd.db only by change, so what
    // the file holds at the time of the call matters.
    const auto copyWith = [&](const std::function<void(CDataStore&)>& change) {
        const std::string bytes = Bytes(laptop() / "qbd.db");
        CArchiveReader in(bytes, "qbd.db");
        CDataStore other;
        DecodeSharedFile(in, other);
        change(other);
        const fs::path copy = laptop() / "qbd (conflict 2021-03-15 101010).db";
        Put(copy, EncodeSharedFile(other));
        return copy;
    };
    // Arms takes id 2 and the copy's counter goes to 3; the laptop has no routine 2, so nothing
    // collides.
    const fs::path routine = copyWith([](CDataStore& s) {
        s.routines.push_back(CRoutine{s.nextRoutineId++, 100, "Arms", {1}});
    });
    const ToolResult merged = Tool({"merge", "--shared", routine.string(), "--data-dir", laptop().string()});
    ASSERT_EQ(merged.status, 0) << merged.output;
    const std::string bytes = Bytes(laptop() / "qbd.db");
    CArchiveReader in(bytes, "qbd.db");
    CDataStore after;
    DecodeSharedFile(in, after);
    ASSERT_EQ(after.routines.size(), 2u);
    EXPECT_EQ(after.routines[1].name, "Arms");

    // This folder made custom food 70001 too: the copy's users' files are
    // not at hand to follow a new id.
    CDataStore here = after;
    // Stew is saved under 70001 before the copy is made; back() in the copy is that same Stew and
    // is replaced by Pie. One id now stands for two foods.
    here.customFoods.push_back(CFood{70001, 0, "Stew", {}, {}, 50});
    here.nextCustomFoodId = 70002;
    Put(laptop() / "qbd.db", EncodeSharedFile(here));
    const fs::path food = copyWith([](CDataStore& s) { s.customFoods.back() = CFood{70001, 0, "Pie", {}, {}, 80}; });
    const std::string before = Bytes(laptop() / "qbd.db");
    const ToolResult refused = Tool({"merge", "--shared", food.string(), "--data-dir", laptop().string()});
    EXPECT_EQ(refused.status, 1) << refused.output;
    EXPECT_NE(refused.output.find("merge --folder"), std::string::npos) << refused.output;
    EXPECT_EQ(Bytes(laptop() / "qbd.db"), before);
    EXPECT_TRUE(fs::exists(food));
}

// Two kinds of refusal have two exit codes: 2 for arguments that do not fit together, 1 for a
// well-formed call that cannot be carried out.
TEST_F(SyncedFoldersTest, MergeRefusesWhatItCannotDoAndChangesNothing)
{
    const std::string before = Bytes(laptop() / "Ann.db") + Bytes(laptop() / "qbd.db");
    const std::vector<std::vector<std::string>> cases = {
        {"merge", "--data-dir", laptop().string()},
        {"merge", "--folder", desktop().string(), "--user", "Ann", "x.db", "--data-dir", laptop().string()},
        {"merge", "--user", "Ann", "--data-dir", laptop().string()},
        {"merge", "--folder", desktop().string(), "--out", "x", "--data-dir", laptop().string()},
    };
    for (const auto& args : cases) {
        const ToolResult r = Tool(args);
        EXPECT_EQ(r.status, 2) << r.output;
    }
    const std::vector<std::vector<std::string>> troubles = {
        {"merge", "--user", "Zed", (desktop() / "Ann.db").string(), "--data-dir", laptop().string()},
        {"merge", "--user", "Ann", (desktop() / "missing.db").string(), "--data-dir", laptop().string()},
        {"merge", "--folder", laptop().string(), "--data-dir", laptop().string()},
    };
    for (const auto& args : troubles) {
        const ToolResult r = Tool(args);
        EXPECT_EQ(r.status, 1) << r.output;
    }
    EXPECT_EQ(Bytes(laptop() / "Ann.db") + Bytes(laptop() / "qbd.db"), before);
}

}  // namespace
