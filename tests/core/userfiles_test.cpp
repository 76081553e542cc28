// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>

#include "data/archive.h"
#include "data/backups.h"
#include "data/datastore.h"
#include "data/dbfiles.h"
#include "data/fileio.h"
#include "data/platform.h"
#include "testbytes.h"
#include "testfiles.h"

namespace fs = std::filesystem;

namespace {

// 86400 seconds before kDay2, so the two are neighbouring calendar days and each gets a day record
// of its own. Tests that need a third day use kDay2 + 86400.
constexpr Time kDay1 = 1700038800;  // 2023-11-15 01:00 New York
constexpr Time kDay2 = 1700125200;

// Matches by plain substring, so tests can look for the telling part of a message without fixing
// its whole wording. An empty list gives false, which makes a missing notice fail the same way as
// a wrong one.
bool HasNoticeWith(const std::vector<std::string>& notices, const std::string& part)
{
    for (const std::string& n : notices)
        if (n.find(part) != std::string::npos)
            return true;
    return false;
}

// Builds the smallest day that still exercises nested data: a weight, one meal an hour after the
// day's time with 1.5 of the given food, and text in journal slot 0. The food id decides whether
// the day refers to foods.db (1001, 1002) or to a custom food.
CDayRecord Day(Time date, int32_t food, const std::string& journal)
{
    CDayRecord d;
    d.date = date;
    d.health.weight = 150;
    CMeal meal;
    meal.time = date + 3600;
    meal.entries.push_back({food, 1.5f});
    d.meals.push_back(meal);
    d.journal[0] = journal;
    return d;
}

// A data folder of its own for each test, with a small foods.db.
class UserFilesTest : public testing::Test {
protected:
    // The encoded bytes stay in foodBytes_ so that tests can cut them short, put the file back
    // between rounds, or prove that foods.db still holds exactly what was written here.
    void SetUp() override
    {
        dir_ = NewTestFolder("fennick-files-");
        CFood apple;
        apple.id = 1001;
        apple.name = "Apple";
        CFood pear;
        pear.id = 1002;
        pear.name = "Pear";
        foodBytes_ = EncodeFoodDatabase({apple, pear}, {{208, "kcal", "Energy"}}, {{1, "Fruits"}}, {});
        Spit(dir_ / "foods.db", foodBytes_);
    }

    // The faults are one global set that outlives the fixture, so they are cleared first;
    // otherwise an injected error would reach the next test. Owner rights are then added in case a
    // test took them from the folder, and the error_code overloads keep a failed clean-up from
    // throwing.
    void TearDown() override
    {
        PlatformFaults() = {};
        std::error_code ec;
        fs::permissions(dir_, fs::perms::owner_all, fs::perm_options::add, ec);
        fs::remove_all(dir_, ec);
    }

    // A store over the folder, loaded the way the program starts.
    CDataStore Loaded()
    {
        // LoadAll has to come first: it supplies the names and the active index that LoadUser is
        // then given. Neither result is checked and the notices stay in the store, because many
        // tests call this on damaged files and look at the outcome themselves.
        CDataStore s;
        s.dataDir = dir_.string();
        s.LoadAll();
        s.LoadUser(s.currentUser);
        return s;
    }

    // Ann (active, with two days), Bob and Cy, with one of each definition; saved.
    CDataStore Saved()
    {
        // Only the active user is written by SaveUser, so Ann.db exists afterwards while Bob and
        // Cy are names without a file. Several tests rely on that. Calling this again in the same
        // folder first loads what is there and then adds to it.
        CDataStore s;
        s.dataDir = dir_.string();
        s.LoadAll();
        s.TakeNotices();
        s.userNames = {"Ann", "Bob", "Cy"};
        s.currentUser = 0;
        CFood toast;
        // Ids are taken from the store's own counters, which step past them, so the counters saved
        // in qbd.db lie beyond the ids in use.
        toast.id = s.nextCustomFoodId++;
        toast.name = "Toast";
        toast.grams = 30;
        s.customFoods.push_back(toast);
        CVariableDef mood;
        mood.id = s.nextVariableId++;
        mood.name = "Mood";
        s.variableDefs.push_back(mood);
        // The first day uses database food 1001 and the second the custom food, so a reload has to
        // resolve references both to foods.db and to qbd.db. The mood value added to the second
        // day does the same for variable definitions.
        s.days = {Day(kDay1, 1001, "first"), Day(kDay2, toast.id, "second")};
        s.days[1].health.values.push_back({mood.id, 2.5f, "abc", kDay2});
        EXPECT_EQ(s.SaveShared(false), 1);
        EXPECT_EQ(s.SaveUser(false), 1);
        return s;
    }

    fs::path dir_;
    std::string foodBytes_;
};

// ---- round trips

TEST_F(UserFilesTest, SavedDataLoadsBackTheSame)
{
    CDataStore before = Saved();
    CDataStore after = Loaded();
    // A clean round trip must also be a silent one: a notice here would mean the loader found
    // fault with a file the store had just written.
    EXPECT_TRUE(after.TakeNotices().empty());
    EXPECT_EQ(after.userNames, before.userNames);
    EXPECT_EQ(after.currentUser, 0);
    EXPECT_EQ(after.customFoods, before.customFoods);
    EXPECT_EQ(after.fields, before.fields);
    EXPECT_EQ(after.exercises, before.exercises);
    EXPECT_EQ(after.variableDefs, before.variableDefs);
    EXPECT_EQ(after.nextCustomFoodId, before.nextCustomFoodId);
    EXPECT_EQ(after.days, before.days);
    EXPECT_EQ(after.profile, before.profile);
    EXPECT_TRUE(after.foodDatabaseLoaded);
    ASSERT_NE(after.FindFood(1002), nullptr);
    // No temporary file is left behind.
    EXPECT_TRUE(FilesStarting(dir_, ".fennick-").empty());
}

TEST_F(UserFilesTest, TextsOutsideWindows1252SurviveASave)
{
    CDataStore s = Saved();
    // Omega and the Chinese character have no byte in Windows-1252, so a save that went through
    // that code page would lose them.
    s.days[0].journal[1] = "\u03A9 and \u4E2D";
    ASSERT_EQ(s.SaveUser(false), 1);
    CDataStore back = Loaded();
    ASSERT_EQ(back.days.size(), 2u);
    EXPECT_EQ(back.days[0].journal[1], "\u03A9 and \u4E2D");
}

TEST_F(UserFilesTest, SavedFilesAlwaysSayVersion131)
{
    CDataStore s = Saved();
    // Both versions are set to older numbers to show that a save stamps the current one. The check
    // reads the first four bytes, little-endian: hex 83 is 8 * 16 + 3 = 131. The fields in memory
    // are brought up to 131 as well.
    s.sharedVersion = 5;
    s.profile.version = 129;
    ASSERT_EQ(s.SaveShared(false), 1);
    ASSERT_EQ(s.SaveUser(false), 1);
    EXPECT_EQ(Hex(Slurp(dir_ / "qbd.db").substr(0, 4)), "83 00 00 00");
    EXPECT_EQ(Hex(Slurp(dir_ / "Ann.db").substr(0, 4)), "83 00 00 00");
    EXPECT_EQ(s.sharedVersion, 131);
    EXPECT_EQ(s.profile.version, 131);
}

TEST_F(UserFilesTest, SaveKeepsTheFilesPermissions)
{
    CDataStore s = Saved();
    // Takes the rights of group and others away before saving. A save that replaces the file with
    // a new one must carry the old mode over, or a journal made private would get the default
    // rights again.
    fs::permissions(dir_ / "Ann.db", fs::perms::owner_read | fs::perms::owner_write);
    ASSERT_EQ(s.SaveUser(false), 1);
    EXPECT_EQ(fs::status(dir_ / "Ann.db").permissions(), fs::perms::owner_read | fs::perms::owner_write);
}

TEST_F(UserFilesTest, SaveFreesOnlyWhenAsked)
{
    CDataStore s = Saved();
    // The flag releases the definitions after a successful write, but the user names stay, since
    // the program still needs them to choose and load a user. userCount is brought in line with
    // the three names by the save.
    ASSERT_EQ(s.SaveShared(true), 1);
    EXPECT_TRUE(s.customFoods.empty());
    EXPECT_TRUE(s.variableDefs.empty());
    EXPECT_EQ(s.userNames.size(), 3u);
    EXPECT_EQ(s.userCount, 3);
    ASSERT_EQ(s.SaveUser(true), 1);
    EXPECT_TRUE(s.days.empty());
}

TEST_F(UserFilesTest, Holds255UsersButNot256)
{
    CDataStore s = Saved();
    s.userNames.clear();
    // Counts from 0 to 254, which gives exactly 255 names, the largest list that is accepted.
    for (int i = 0; i < 255; ++i)
        s.userNames.push_back("User " + std::to_string(i));
    ASSERT_EQ(s.SaveShared(false), 1);
    EXPECT_EQ(s.userCount, 255);
    CDataStore back = Loaded();
    EXPECT_EQ(back.userNames, s.userNames);

    // The refusal must come before the file is touched, so the bytes from the accepted save of 255
    // names are compared after the attempt with 256.
    const std::string before = Slurp(dir_ / "qbd.db");
    s.userNames.push_back("One Too Many");
    EXPECT_EQ(s.SaveShared(false), 0);
    EXPECT_TRUE(HasNoticeWith(s.TakeNotices(), "at most 255 users"));
    EXPECT_EQ(Slurp(dir_ / "qbd.db"), before);
}

// ---- loading

TEST_F(UserFilesTest, WithoutSharedFileTheExampleUserStarts)
{
    // SetUp has written foods.db but no qbd.db, so this is a first start. A missing shared file
    // counts as normal and brings in the defaults, unlike a missing foods.db, which is reported.
    CDataStore s = Loaded();
    EXPECT_EQ(s.userNames, std::vector<std::string>{"Example User"});
    EXPECT_EQ(s.fields.size(), 9u);
    EXPECT_EQ(s.exercises.size(), 32u);
    EXPECT_TRUE(s.TakeNotices().empty());  // a fresh start is nothing to report
}

TEST_F(UserFilesTest, MissingFoodDatabaseIsReportedAndKeepsTheDaysFoods)
{
    Saved();
    fs::remove(dir_ / "foods.db");
    CDataStore s;
    s.dataDir = dir_.string();
    // LoadAll gives 1 here and 0 when the food database loads, so its result says whether
    // something failed, while LoadUser returns 1 when a user's file was read.
    EXPECT_EQ(s.LoadAll(), 1);
    const auto notices = s.TakeNotices();
    EXPECT_TRUE(HasNoticeWith(notices, (dir_ / "foods.db").generic_string())) << Joined(notices);
    EXPECT_EQ(s.userNames.size(), 3u);  // the shared file is still read
    ASSERT_EQ(s.LoadUser(0), 1);
    ASSERT_EQ(s.days.size(), 2u);
    ASSERT_EQ(s.days[0].meals.size(), 1u);  // entry of database food 1001 not dropped
    EXPECT_FALSE(s.foodDatabaseLoaded);
}

TEST_F(UserFilesTest, CorruptFoodDatabaseLoadsNoFoodAndIsNeverWritten)
{
    Saved();
    // Three bytes are cut from the end, so most of the file would still decode. The checks below
    // demand all or nothing: no foods and no nutrient definitions remain from the part that was
    // readable.
    Spit(dir_ / "foods.db", foodBytes_.substr(0, foodBytes_.size() - 3));
    CDataStore s;
    s.dataDir = dir_.string();
    EXPECT_EQ(s.LoadAll(), 1);
    const auto notices = s.TakeNotices();
    EXPECT_TRUE(HasNoticeWith(notices, "foods.db: the file ends early at byte ")) << Joined(notices);
    EXPECT_TRUE(s.foods.empty());
    EXPECT_TRUE(s.nutrientDefs.empty());
    EXPECT_FALSE(s.foodDatabaseLoaded);
    EXPECT_EQ(s.FindFood(1001), nullptr);
    s.LoadUser(0);
    // Both saves run with freeing on, the fullest save there is, and foods.db must still hold the
    // cut bytes. There is also no file starting with "foods.db.", so unlike qbd.db and user files
    // it is not moved aside.
    s.SaveShared(true);
    s.SaveUser(true);
    EXPECT_EQ(Slurp(dir_ / "foods.db"), foodBytes_.substr(0, foodBytes_.size() - 3));
    EXPECT_TRUE(FilesStarting(dir_, "foods.db.").empty());
}

TEST_F(UserFilesTest, FoodDatabaseMayLiveInItsOwnFolder)
{
    const fs::path shared = dir_ / "installed";
    // The file is renamed, not copied, so the data folder no longer has a foods.db. A result of 0
    // with two foods can then only come from foodDatabaseDir.
    fs::create_directories(shared);
    fs::rename(dir_ / "foods.db", shared / "foods.db");
    CDataStore s;
    s.dataDir = dir_.string();
    s.foodDatabaseDir = shared.string();
    EXPECT_EQ(s.LoadAll(), 0);
    EXPECT_EQ(s.foods.size(), 2u);
}

TEST_F(UserFilesTest, CorruptSharedFileIsMovedAsideAndNeverReplaced)
{
    Saved();
    const std::string good = Slurp(dir_ / "qbd.db");
    // Half the file still holds a readable start, which is what makes the later checks on names
    // and custom foods meaningful: a loader that filled the store while reading would leave some
    // of it behind.
    const std::string cut = good.substr(0, good.size() / 2);
    Spit(dir_ / "qbd.db", cut);

    CDataStore s = Loaded();
    const auto notices = s.TakeNotices();
    const auto moved = FilesStarting(dir_, "qbd.db.unreadable-");
    ASSERT_EQ(moved.size(), 1u) << Joined(notices);
    EXPECT_EQ(Slurp(moved[0]), cut);
    EXPECT_FALSE(fs::exists(dir_ / "qbd.db"));
    EXPECT_TRUE(HasNoticeWith(notices, "qbd.db: the file ends early at byte")) << Joined(notices);
    EXPECT_TRUE(HasNoticeWith(notices, moved[0].generic_string())) << Joined(notices);
    // Nothing of the half-read file leaks in: the program goes on with the defaults.
    EXPECT_EQ(s.userNames, std::vector<std::string>{"Example User"});
    EXPECT_TRUE(s.customFoods.empty());
    EXPECT_EQ(s.exercises.size(), 32u);

    // The defaults now in memory go into a new qbd.db. The damaged original keeps its bytes under
    // the other name, so it can still be recovered after the program has saved.
    ASSERT_EQ(s.SaveShared(false), 1);
    EXPECT_EQ(Slurp(moved[0]), cut);
}

TEST_F(UserFilesTest, MovingAsideTwiceKeepsBothCopies)
{
    Spit(dir_ / "Ann.db", "first");
    std::string error;
    // MoveAside returns the new path, or an empty string with the reason in error. Both calls may
    // fall into the same second, and the second must still find a free name instead of replacing
    // the first copy.
    const std::string one = MoveAside((dir_ / "Ann.db").string(), error);
    Spit(dir_ / "Ann.db", "second");
    const std::string two = MoveAside((dir_ / "Ann.db").string(), error);
    ASSERT_FALSE(one.empty());
    ASSERT_FALSE(two.empty()) << error;
    EXPECT_NE(one, two);
    EXPECT_EQ(Slurp(one), "first");
    EXPECT_EQ(Slurp(two), "second");
    EXPECT_FALSE(fs::exists(dir_ / "Ann.db"));
    // Names are the file's name, a time stamp and, for a second copy in the same second, a number.
    const std::string name = fs::path(one).filename().string();
    EXPECT_EQ(name.rfind("Ann.db.unreadable-", 0), 0u) << name;
    // Only the first name has a fixed length: 18 characters of "Ann.db.unreadable-" and 15 of time
    // stamp make 33. The second may carry a number as well, so its length is not checked.
    EXPECT_EQ(name.size(), std::string("Ann.db.unreadable-YYYYMMDD-HHMMSS").size()) << name;
}

TEST_F(UserFilesTest, CorruptUserFileIsMovedAsideAndTheUserStartsEmpty)
{
    Saved();
    const std::string good = Slurp(dir_ / "Ann.db");
    // One missing byte at the very end is the mildest damage: the profile and nearly all of the
    // days would decode, yet the file must be rejected as a whole.
    Spit(dir_ / "Ann.db", good.substr(0, good.size() - 1));

    CDataStore s;
    s.dataDir = dir_.string();
    s.LoadAll();
    // Stands for the values of a person used before. After the failed load the age must equal that
    // of a new CUserProfile, which rules out both this 55 and whatever the damaged file contained.
    s.profile.age = 55;
    s.profile.weight = 190;
    EXPECT_EQ(s.LoadUser(0), 0);
    const auto notices = s.TakeNotices();
    const auto moved = FilesStarting(dir_, "Ann.db.unreadable-");
    ASSERT_EQ(moved.size(), 1u) << Joined(notices);
    EXPECT_TRUE(HasNoticeWith(notices, moved[0].generic_string())) << Joined(notices);
    EXPECT_TRUE(s.days.empty());
    EXPECT_EQ(s.profile.age, CUserProfile().age);  // nothing of the half-read profile, nor of the last person
    EXPECT_EQ(s.profile.weight, 0);

    s.days.push_back(Day(kDay1, 1001, "new"));
    ASSERT_EQ(s.SaveUser(false), 1);
    EXPECT_EQ(Slurp(moved[0]), good.substr(0, good.size() - 1));
}

TEST_F(UserFilesTest, AFileReadOnlyInPartIsMovedAsideNeverSavedOver)
{
    Saved();
    const std::string good = Slurp(dir_ / "Ann.db");
    // A file without days ends in its four-byte day count, so its size less 4 is where the count
    // begins. This holds for Ann's file as long as her profile encodes to the same length as a
    // default one.
    const size_t dayCount = EncodeUserFile(CUserProfile{}, {}).size() - 4;
    std::string negative = good;
    // The fourth byte of a little-endian number holds the sign bit. Ann's two days, 02 00 00 00,
    // become 02 00 00 80, a negative count. A reader that took this as "no days" would accept the
    // file and later save over it.
    negative[dayCount + 3] = static_cast<char>(negative[dayCount + 3] | 0x80);
    const std::string shared = Slurp(dir_ / "qbd.db");
    // The cases are a negative count, a file of zeros, a file of FF bytes and one extra byte at
    // the end, with the last two kinds of damage to qbd.db being the extra byte and zeros. The
    // extra byte matters because everything before it decodes well: a file counts as read only if
    // nothing is left over.
    const struct {
        const char* file;
        std::string bytes;
    } cases[] = {
        {"Ann.db", negative},
        {"Ann.db", std::string(good.size(), '\0')},
        {"Ann.db", std::string(good.size(), '\xFF')},
        {"Ann.db", good + "x"},
        {"qbd.db", shared + "x"},
        {"qbd.db", std::string(shared.size(), '\0')},
    };
    for (const auto& c : cases) {
        // Puts both files back in good order, so that each round has one damaged file and no trace
        // of the round before.
        Saved();
        Spit(dir_ / c.file, c.bytes);
        CDataStore s = Loaded();
        const auto notices = s.TakeNotices();
        const auto moved = FilesStarting(dir_, std::string(c.file) + ".unreadable-");
        ASSERT_EQ(moved.size(), 1u) << c.file << " " << Hex(c.bytes.substr(0, 8)) << "\n" << Joined(notices);
        EXPECT_EQ(Slurp(moved[0]), c.bytes);
        EXPECT_TRUE(HasNoticeWith(notices, "Could not read " + (dir_ / c.file).generic_string())) << Joined(notices);
        s.SaveChanges();
        EXPECT_EQ(Slurp(moved[0]), c.bytes);
        // The assertion above expects exactly one moved copy, and four of the cases concern
        // Ann.db, so each round has to remove its own.
        fs::remove(moved[0]);
    }
}

TEST_F(UserFilesTest, AFileThatCannotBeMovedAsideIsNeverSavedOver)
{
    Saved();
    Spit(dir_ / "Ann.db", Slurp(dir_ / "Ann.db") + "x");
    // The folder refuses the rename: nothing can move the file aside.
    PlatformFaults().writeError = [](const std::string& path) { return path.ends_with("Ann.db") ? EROFS : 0; };
    // Reading works, because only writing to paths ending in Ann.db is refused. The load therefore
    // finds the extra byte and then fails to rename the file.
    CDataStore s = Loaded();
    ASSERT_TRUE(FilesStarting(dir_, "Ann.db.unreadable-").empty());
    const auto notices = s.TakeNotices();
    EXPECT_TRUE(HasNoticeWith(notices, "nothing is saved over it")) << Joined(notices);
    s.days.push_back(Day(kDay1, 1001, "new"));
    EXPECT_EQ(s.SaveUser(false), 0);
    // The appended x is still the last byte, which shows that the damaged file survived a save
    // that had a new day to write. Having failed to move the file aside, the store has to refuse
    // the save.
    EXPECT_EQ(Slurp(dir_ / "Ann.db").back(), 'x');
}

TEST_F(UserFilesTest, AUserWithoutAFileKeepsOnlyThePreviousDisplaySettings)
{
    Saved();
    CDataStore s = Loaded();
    // A reference, so the checks after LoadUser(1) see the changed profile through it, while ann
    // further down is a copy of the values before the switch.
    CUserProfile& p = s.profile;
    p.weight = 170;
    p.age = 52;
    p.gender = 1;
    p.height = 64;
    p.changeWeight = 1;
    p.planCalories = -500;
    p.planStartWeight = 192;
    p.planEndWeight = 180;
    p.planStart = 1000;
    p.planEnd = 2000;
    p.goals = {2000, 50};
    p.bodyGoals[3] = 34;
    p.pregnancyState = 2;
    p.lifeStage = 17;
    p.recentFoods[0] = 1001;
    p.useMetric = 1;
    p.listBackColour = 0x00112233;
    p.pie1Source = 2;
    p.daysToShow = 90;
    p.historyColumns.widths[1] = 50;
    p.detailNutrients = {208, 203};
    const CUserProfile ann = p;
    s.TakeNotices();
    EXPECT_EQ(s.LoadUser(1), 0);  // Bob has no file yet
    const CUserProfile fresh;
    EXPECT_EQ(p.weight, 0);
    EXPECT_EQ(p.age, fresh.age);
    EXPECT_EQ(p.gender, fresh.gender);
    EXPECT_EQ(p.height, fresh.height);
    EXPECT_EQ(p.lifeStage, fresh.lifeStage);
    EXPECT_EQ(p.changeWeight, 0);
    EXPECT_EQ(p.planCalories, 0);
    EXPECT_EQ(p.planStartWeight, 0);
    EXPECT_EQ(p.planEndWeight, 0);
    // The old plan ran from 1000 to 2000, so a start above 2000 is neither of the old dates.
    EXPECT_GT(p.planStart, 2000);
    EXPECT_TRUE(p.goals.empty());
    EXPECT_EQ(p.bodyGoals, fresh.bodyGoals);
    EXPECT_EQ(p.pregnancyState, 0);
    EXPECT_EQ(p.recentFoods, fresh.recentFoods);
    EXPECT_EQ(p.useMetric, 1);
    EXPECT_EQ(p.listBackColour, ann.listBackColour);
    EXPECT_EQ(p.pie1Source, 2);
    EXPECT_EQ(p.daysToShow, 90);
    EXPECT_EQ(p.historyColumns, ann.historyColumns);
    EXPECT_EQ(p.detailNutrients, ann.detailNutrients);
    // When the user has no file, LoadUser leaves the days in the store as they are: these two are
    // still Ann's. Whoever switches users has to free them first, with SaveUser(true) or FreeDays,
    // or they would be saved as Bob's.
    EXPECT_EQ(s.days.size(), 2u);
    EXPECT_TRUE(s.TakeNotices().empty());

    // A user read from a file is not left with the previous pregnancy state.
    s.profile.pregnancyState = 3;
    EXPECT_EQ(s.LoadUser(0), 1);
    EXPECT_EQ(s.profile.pregnancyState, 0);
}

TEST_F(UserFilesTest, LoadUserOutOfRangeReadsTheFirstUser)
{
    Saved();
    CDataStore s;
    s.dataDir = dir_.string();
    s.LoadAll();
    // There are three names, so index 7 is out of range. It falls back to user 0, and the result
    // is 1 because Ann's file is then read.
    EXPECT_EQ(s.LoadUser(7), 1);
    EXPECT_EQ(s.currentUser, 0);
    EXPECT_EQ(s.days.size(), 2u);
}

TEST_F(UserFilesTest, LoadUserWithoutNamesCreatesTheExampleUser)
{
    CDataStore s;
    s.dataDir = dir_.string();
    // LoadAll is left out on purpose, so the name list is empty and no index can be valid.
    // LoadUser then creates the example user itself, and returns 0 because no file was read for
    // it.
    EXPECT_EQ(s.LoadUser(3), 0);
    EXPECT_EQ(s.userNames, std::vector<std::string>{"Example User"});
    EXPECT_EQ(s.currentUser, 0);
}

TEST_F(UserFilesTest, ActiveUserIndexPastTheNamesBecomesTheFirst)
{
    CDataStore s = Saved();
    s.userNames = {"Ann"};
    s.currentUser = 0;
    ASSERT_EQ(s.SaveShared(false), 1);
    std::string bytes = Slurp(dir_ / "qbd.db");
    // The index is patched into the file by hand, at byte 4 + 1 + 1 + 24 = 30. With one name in
    // the list, 5 points past the end, and the load must settle on user 0 and still read Ann's two
    // days.
    bytes[4 + 1 + 1 + 24] = 5;  // the active user byte
    Spit(dir_ / "qbd.db", bytes);
    CDataStore back = Loaded();
    EXPECT_EQ(back.currentUser, 0);
    EXPECT_EQ(back.days.size(), 2u);
}

// ---- names that cannot be files

TEST_F(UserFilesTest, NameThatIsNoFileNameCausesNoFileOperation)
{
    CDataStore s = Saved();
    const std::string shared = Slurp(dir_ / "qbd.db");
    fs::create_directories(dir_ / "sub");
    Spit(dir_ / "sub" / "x.db", "keep");
    // The names "qbd" and "foods" would lead to the program's own files, "sub/x" to a file in
    // another folder that exists here, ".." out of the name altogether, and CON is a reserved
    // device name on Windows.
    for (const std::string name : {"qbd", "foods", "sub/x", "..", "CON"}) {
        CDataStore t;
        t.dataDir = dir_.string();
        t.userNames = {"Ann", name};
        t.currentUser = 1;
        EXPECT_EQ(t.UserFilePath(name), "") << name;
        EXPECT_EQ(t.LoadUser(1), 0) << name;
        t.days.push_back(Day(kDay1, 1001, "x"));
        // Freeing is asked for, but the save fails, so the day must stay in memory: it exists
        // nowhere else.
        EXPECT_EQ(t.SaveUser(true), 0) << name;
        EXPECT_EQ(t.days.size(), 1u) << name;
        EXPECT_TRUE(HasNoticeWith(t.TakeNotices(), "cannot be a file name")) << name;
        // Makes Ann active again so that the odd name is deleted as an inactive user. It leaves
        // the list, and as it has no path, no file is removed on its account.
        t.currentUser = 0;
        EXPECT_TRUE(t.DeleteUser(1)) << name;
        EXPECT_EQ(t.userNames, std::vector<std::string>{"Ann"}) << name;
    }
    EXPECT_EQ(Slurp(dir_ / "qbd.db"), shared);
    EXPECT_EQ(Slurp(dir_ / "foods.db"), foodBytes_);
    EXPECT_EQ(Slurp(dir_ / "sub" / "x.db"), "keep");
    EXPECT_TRUE(FilesStarting(dir_, "qbd.db.").empty());
}

// ---- failed saves

TEST_F(UserFilesTest, SaveOverAFolderFailsAndKeepsEverything)
{
    CDataStore s = Saved();
    fs::remove(dir_ / "qbd.db");
    // A folder in the place of the file makes the save fail whatever rights the test runs with,
    // root included, because a file cannot be renamed over a folder.
    fs::create_directory(dir_ / "qbd.db");
    EXPECT_EQ(s.SaveShared(true), 0);
    EXPECT_EQ(s.customFoods.size(), 1u);  // not freed
    auto notices = s.TakeNotices();
    EXPECT_TRUE(HasNoticeWith(notices, "Could not save " + (dir_ / "qbd.db").generic_string() + ": "))
        << Joined(notices);

    fs::remove(dir_ / "Ann.db");
    fs::create_directory(dir_ / "Ann.db");
    EXPECT_EQ(s.SaveUser(true), 0);
    EXPECT_EQ(s.days.size(), 2u);  // kept although freeing was asked
    notices = s.TakeNotices();
    EXPECT_TRUE(HasNoticeWith(notices, "Could not save " + (dir_ / "Ann.db").generic_string() + ": "))
        << Joined(notices);
    // A failed save must also clear away the temporary file it may have written before the final
    // step failed.
    EXPECT_TRUE(FilesStarting(dir_, ".fennick-").empty());
}

TEST_F(UserFilesTest, SaveIntoAMissingFolderFails)
{
    CDataStore s = Saved();
    // Nothing creates the folder, so a save must fail with the system's own message instead of
    // making a new data folder in the wrong place.
    s.dataDir = (dir_ / "gone").string();
    EXPECT_EQ(s.SaveShared(false), 0);
    EXPECT_EQ(s.SaveUser(true), 0);
    EXPECT_EQ(s.days.size(), 2u);
    EXPECT_TRUE(HasNoticeWith(s.TakeNotices(), "No such file or directory"));
}

TEST_F(UserFilesTest, SaveIntoAReadOnlyFolderLeavesTheOldFiles)
{
    CDataStore s = Saved();
    const std::string shared = Slurp(dir_ / "qbd.db");
    const std::string ann = Slurp(dir_ / "Ann.db");
    s.days.push_back(Day(kDay2 + 86400, 1001, "unsaved"));
    ++s.nextRoutineId;  // so that qbd.db has something new to write too
    // The folder refuses new files, as a read-only one does (even to root here).
    const std::string folder = dir_.string();
    PlatformFaults().writeError = [folder](const std::string& path) { return path.rfind(folder, 0) == 0 ? EACCES : 0; };
    EXPECT_EQ(s.SaveShared(false), 0);
    EXPECT_EQ(s.SaveUser(true), 0);
    PlatformFaults() = {};
    EXPECT_EQ(s.days.size(), 3u);
    EXPECT_TRUE(HasNoticeWith(s.TakeNotices(), "Permission denied"));
    EXPECT_EQ(Slurp(dir_ / "qbd.db"), shared);
    EXPECT_EQ(Slurp(dir_ / "Ann.db"), ann);
}

TEST_F(UserFilesTest, UnreadableUserFileIsMovedAside)
{
    Saved();
    const std::string ann = (dir_ / "Ann.db").string();
    // Compares the whole path, so qbd.db and foods.db still load and Ann stays the active user.
    // Writing is not disturbed, which is why the rename that moves the file aside succeeds.
    PlatformFaults().readError = [ann](const std::string& path) { return path == ann ? EACCES : 0; };
    CDataStore s = Loaded();
    PlatformFaults() = {};
    EXPECT_TRUE(s.days.empty());
    EXPECT_TRUE(HasNoticeWith(s.TakeNotices(), "Permission denied"));
    EXPECT_EQ(FilesStarting(dir_, "Ann.db.unreadable-").size(), 1u);
}

// ---- deleting users

TEST_F(UserFilesTest, DeletingAUserRemovesTheFile)
{
    CDataStore s = Saved();
    ASSERT_TRUE(fs::exists(dir_ / "Ann.db"));
    // Deletes the active user at index 0. Bob moves up into that index, so currentUser keeps its
    // value but now means another person, and Ann's days must not stay in memory under his name.
    EXPECT_TRUE(s.DeleteUser(0));
    EXPECT_FALSE(fs::exists(dir_ / "Ann.db"));
    EXPECT_EQ(s.userNames, (std::vector<std::string>{"Bob", "Cy"}));
    EXPECT_EQ(s.currentUser, 0);
    EXPECT_TRUE(s.days.empty());  // Bob has no file yet
}

TEST_F(UserFilesTest, DeletingAnotherUserSavesTheActiveOneFirst)
{
    CDataStore s = Saved();
    Spit(dir_ / "Cy.db", EncodeUserFile(CUserProfile(), {Day(kDay1, 1002, "cy")}));
    // Bob becomes active and records a day that no save point has written yet.
    ASSERT_EQ(s.SaveUser(true), 1);
    s.currentUser = 1;
    s.LoadUser(1);
    s.days.push_back(Day(kDay1, 1001, "bob"));

    // Deleting an inactive user runs in this order: save Bob, remove Cy.db, drop the name, then
    // load user 0. Without the first step Bob's unsaved day would be lost when Ann's days replace
    // it.
    EXPECT_TRUE(s.DeleteUser(2));
    EXPECT_FALSE(fs::exists(dir_ / "Cy.db"));
    EXPECT_EQ(s.userNames, (std::vector<std::string>{"Ann", "Bob"}));
    EXPECT_EQ(s.currentUser, 0);
    ASSERT_EQ(s.days.size(), 2u);  // Ann's days
    EXPECT_EQ(s.days[0].journal[0], "first");

    s.currentUser = 1;
    // Ann's days are freed before Bob is loaded, so the single day found afterwards must come from
    // Bob.db and proves that the deletion saved him.
    s.FreeDays();
    ASSERT_EQ(s.LoadUser(1), 1);
    ASSERT_EQ(s.days.size(), 1u);
    EXPECT_EQ(s.days[0].journal[0], "bob");
}

TEST_F(UserFilesTest, NothingIsDeletedWhenTheActiveUserCannotBeSaved)
{
    CDataStore s = Saved();
    Spit(dir_ / "Cy.db", "cy's file");
    fs::remove(dir_ / "Ann.db");
    fs::create_directory(dir_ / "Ann.db");
    // Ann cannot be saved because a folder stands where her file belongs. Going on would load
    // another user over her unsaved days, so the deletion stops before it touches Cy's file or the
    // name list.
    EXPECT_FALSE(s.DeleteUser(2));
    EXPECT_EQ(Slurp(dir_ / "Cy.db"), "cy's file");
    EXPECT_EQ(s.userNames.size(), 3u);
    EXPECT_EQ(s.days.size(), 2u);
    // One message says what failed and that Cy is still there.
    const std::vector<std::string> notices = s.TakeNotices();
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_NE(notices[0].find("\"Cy\" was not deleted"), std::string::npos) << notices[0];
    EXPECT_NE(notices[0].find("Could not save " + (dir_ / "Ann.db").generic_string()), std::string::npos) << notices[0];
    // Three users have indices 0 to 2, so 3 is out of range and is refused.
    EXPECT_FALSE(s.DeleteUser(3));
}

TEST_F(UserFilesTest, AFileThatAnotherListedNameReachesIsKept)
{
    // "Ann" listed twice, and "ANN" where a link stands in for a folder that
    // ignores letter case: deleting any of them leaves Ann's days on disk.
    for (const char* deleted : {"Ann", "ANN"}) {
        SCOPED_TRACE(deleted);
        CDataStore s = Saved();
        s.userNames = {"Ann", "Bob", deleted};
        ASSERT_EQ(s.SaveShared(false), 1);
        std::error_code ignored;
        // In the first round this link is an unrelated extra; in the second it makes ANN.db lead
        // to Ann's file. Where the folder already ignores letter case, ANN.db exists and the link
        // cannot be made, which is fine for the test, so the error is ignored.
        fs::create_symlink("Ann.db", dir_ / "ANN.db", ignored);
        EXPECT_TRUE(s.DeleteUser(2));
        EXPECT_EQ(s.userNames, (std::vector<std::string>{"Ann", "Bob"}));
        ASSERT_TRUE(fs::exists(dir_ / "Ann.db"));
        EXPECT_EQ(s.days.size(), 2u);  // Ann's, saved and read back
        // The last name that reaches it takes the file with it.
        s.userNames = {"Ann", "Bob"};
        EXPECT_TRUE(s.DeleteUser(0));
        EXPECT_FALSE(fs::exists(dir_ / "Ann.db"));
        fs::remove(dir_ / "ANN.db", ignored);
    }
}

TEST_F(UserFilesTest, DeletingTheOnlyUserLeavesTheExampleUser)
{
    CDataStore s = Saved();
    s.userNames = {"Ann"};
    const size_t exercises = s.exercises.size();
    EXPECT_TRUE(s.DeleteUser(0));
    EXPECT_FALSE(fs::exists(dir_ / "Ann.db"));
    EXPECT_EQ(s.userNames, std::vector<std::string>{"Example User"});
    EXPECT_EQ(s.currentUser, 0);
    // The example user brings its 32 exercises along, and they are added to the list already there
    // instead of replacing it.
    EXPECT_EQ(s.exercises.size(), exercises + 32);
}

TEST_F(UserFilesTest, DeletingAUserWithoutAFileIsFine)
{
    CDataStore s = Saved();
    EXPECT_TRUE(s.DeleteUser(1));  // Bob never saved
    EXPECT_EQ(s.userNames, (std::vector<std::string>{"Ann", "Cy"}));
    EXPECT_TRUE(fs::exists(dir_ / "Ann.db"));
    EXPECT_EQ(s.days.size(), 2u);  // Ann saved, then read back as user 0
}

TEST_F(UserFilesTest, TakeNoticesEmptiesTheList)
{
    CDataStore s;
    s.dataDir = (dir_ / "nowhere").string();
    s.LoadAll();
    // The folder does not exist, so both foods.db and qbd.db are missing, yet there is one notice:
    // a missing qbd.db counts as a first start. The second call shows that taking the notices also
    // clears them.
    EXPECT_EQ(s.TakeNotices().size(), 1u);
    EXPECT_TRUE(s.TakeNotices().empty());
}

// ---- truncated files, through the loading path

TEST_F(UserFilesTest, EveryTruncatedFileLoadsOrFailsCleanly)
{
    Saved();
    const std::string shared = Slurp(dir_ / "qbd.db");
    const std::string ann = Slurp(dir_ / "Ann.db");
    for (const auto& [name, full] :
         {std::pair{"qbd.db", shared}, std::pair{"Ann.db", ann}, std::pair{"foods.db", foodBytes_}}) {
        // The decoders meet every cut; here about sixty per file go through loading.
        for (size_t n = 0; n < full.size(); n += std::max<size_t>(1, full.size() / 60)) {
            // All three files are written again in each round, because the previous load may have
            // moved one aside. Then one of them is cut to n bytes, starting with n = 0, the empty
            // file. The step is size / 60 but at least 1: 600 bytes give cuts at 0, 10, 20 and so
            // on to 590.
            Spit(dir_ / "qbd.db", shared);
            Spit(dir_ / "Ann.db", ann);
            Spit(dir_ / "foods.db", foodBytes_);
            Spit(dir_ / name, full.substr(0, n));
            CDataStore s = Loaded();
            EXPECT_FALSE(s.userNames.empty()) << name << " cut to " << n;
            EXPECT_TRUE(HasNoticeWith(s.TakeNotices(), "at byte")) << name << " cut to " << n;
            // Keeps the copies moved aside from piling up over the rounds. For foods.db the loop
            // finds nothing, since that file stays in its place.
            for (const fs::path& p : FilesStarting(dir_, name + std::string(".unreadable-")))
                fs::remove(p);
        }
    }
}

}  // namespace

// ---- what the files survive

namespace {

// The pid of a process that has ended.
pid_t EndedProcessId()
{
    // The child ends at once with _exit, which skips the exit handlers and buffered output it
    // inherited from the test program. waitpid then reaps it; until that happens the id would
    // still belong to a zombie and look like an existing process.
    const pid_t child = ::fork();
    if (child == 0)
        ::_exit(0);
    ::waitpid(child, nullptr, 0);
    return child;
}

// Ends the test program when a read waits for good, instead of hanging the suite.
class Deadline {
public:
    // When the time runs out, SIGALRM ends the process by its default action. A process has one
    // alarm, so a second Deadline would replace the first; the destructor cancels it so that later
    // tests are not cut off.
    explicit Deadline(unsigned seconds) { ::alarm(seconds); }
    ~Deadline() { ::alarm(0); }
};

}  // namespace

TEST_F(UserFilesTest, LoadingRemovesTemporaryFilesOfSavesThatDied)
{
    Saved();
    // Temporary files carry the process id and a number in their names, and the clean-up decides
    // by that id. Names without an id in that place, such as .fennick-notes.tmp, are not its own
    // and have to stay.
    const auto leftover = [](long pid, int n) {
        return ".fennick-" + std::to_string(pid) + "-" + std::to_string(n) + ".tmp";
    };
    const std::string dead = leftover(EndedProcessId(), 1);
    const std::string ours = leftover(::getpid(), 999999);  // an earlier process with this id
    // The parent process certainly exists while the test runs, so its id stands for another
    // program in the middle of a save.
    const std::string running = leftover(::getppid(), 2);   // may be writing right now
    for (const std::string& name : {dead, ours, running, std::string(".fennick-notes.tmp"), std::string("a.tmp")})
        Spit(dir_ / name, "half a file");
    CDataStore s = Loaded();
    EXPECT_FALSE(fs::exists(dir_ / dead));
    EXPECT_FALSE(fs::exists(dir_ / ours));
    EXPECT_TRUE(fs::exists(dir_ / running));
    EXPECT_TRUE(fs::exists(dir_ / ".fennick-notes.tmp"));
    EXPECT_TRUE(fs::exists(dir_ / "a.tmp"));
    EXPECT_EQ(s.days.size(), 2u);
}

TEST_F(UserFilesTest, AnUnreadableSharedFileLeavesTheUsersReferencesAlone)
{
    // The example user with a routine, a custom food and a variable in use.
    CDataStore s = Saved();
    s.userNames = {"Example User"};
    s.fields = {{1, "Reps", kFieldNumber}};
    s.exercises = {CExercise{1, "Squat", {1}}};
    s.routines = {CRoutine{1, 200, "Legs", {1}}};
    CWorkout legs;
    legs.routine = 1;
    legs.sets = {CExerciseSet{1, 0, kDay1, {{1, "10"}}}};
    s.days[0].workouts = {legs};
    s.profile.fitnessColumns.columns[0] = 1;
    ASSERT_EQ(s.SaveShared(false), 1);
    ASSERT_EQ(s.SaveUser(false), 1);
    const std::vector<CDayRecord> days = s.days;
    const std::string shared = Slurp(dir_ / "qbd.db");
    // Cut to 30 bytes, qbd.db cannot be read, so the routine, exercise, field, food and variable
    // that the days refer to are unknown to the store.
    Spit(dir_ / "qbd.db", shared.substr(0, 30));

    CDataStore lost = Loaded();
    EXPECT_FALSE(lost.sharedDefinitionsKnown);
    EXPECT_TRUE(HasNoticeWith(lost.TakeNotices(), "kept as they are"));
    // With the definitions unknown, a reference that resolves to nothing does not prove that it is
    // stale. The days must come through unchanged, and also through ValidateAll and the save that
    // follow, where a normal clean-up would drop such references.
    EXPECT_EQ(lost.days, days);
    lost.ValidateAll();
    // New definitions get ids the days do not refer to already.
    EXPECT_GT(lost.nextRoutineId, 1);
    EXPECT_GT(lost.nextExerciseId, 1);
    EXPECT_GT(lost.nextFieldId, 1);
    ASSERT_EQ(lost.SaveShared(false), 1);
    ASSERT_EQ(lost.SaveUser(false), 1);
    EXPECT_EQ(lost.days, days);

    // The qbd.db of stand-ins that run wrote is readable, but the next start
    // still keeps what it cannot check.
    CDataStore again = Loaded();
    EXPECT_FALSE(again.sharedDefinitionsKnown);
    EXPECT_TRUE(HasNoticeWith(again.TakeNotices(), "restore --shared"));
    ASSERT_EQ(again.SaveShared(false), 1);
    ASSERT_EQ(again.SaveUser(false), 1);
    EXPECT_EQ(again.days, days);

    // With the old qbd.db put back, everything is there again.
    const auto moved = FilesStarting(dir_, "qbd.db.unreadable-");
    ASSERT_EQ(moved.size(), 1u);
    fs::remove(dir_ / "qbd.db");
    fs::rename(moved[0], dir_ / "qbd.db");
    fs::copy_file(dir_ / "qbd.db", dir_ / "qbd.db.copy");
    Spit(dir_ / "qbd.db", shared);
    CDataStore back = Loaded();
    EXPECT_TRUE(back.sharedDefinitionsKnown);
    EXPECT_EQ(back.days, days);
    EXPECT_EQ(back.profile.fitnessColumns.columns[0], 1);
    // The marker file is what carries the unchecked state from one run to the next. Once a load
    // has the real definitions it must be gone, or later starts would go on skipping the checks.
    EXPECT_FALSE(fs::exists(back.UncheckedMarkerPath()));
}

TEST_F(UserFilesTest, ASaveThroughALinkReplacesTheFileItNames)
{
    CDataStore s = Saved();
    const fs::path elsewhere = dir_ / "elsewhere";
    fs::create_directories(elsewhere);
    fs::rename(dir_ / "Ann.db", elsewhere / "Ann.db");
    fs::create_symlink(elsewhere / "Ann.db", dir_ / "Ann.db");

    CDataStore linked = Loaded();
    ASSERT_EQ(linked.days.size(), 2u);
    linked.days[0].journal[0] = "changed";
    ASSERT_EQ(linked.SaveUser(false), 1);
    // Renaming a new file onto the link itself would turn Ann.db into a regular file and leave the
    // target with old data. The link must remain, and no temporary file may be left in either
    // folder.
    EXPECT_TRUE(fs::is_symlink(dir_ / "Ann.db"));
    EXPECT_EQ(Loaded().days[0].journal[0], "changed");
    EXPECT_TRUE(FilesStarting(elsewhere, ".fennick-").empty());
    EXPECT_TRUE(FilesStarting(dir_, ".fennick-").empty());
}

TEST_F(UserFilesTest, ALinkToNothingIsUnreadableAndNeverSavedOver)
{
    Saved();
    const fs::path drive = dir_ / "drive";  // a drive that is not mounted
    for (const char* name : {"Ann.db", "qbd.db"}) {
        const std::string real = Slurp(dir_ / name);
        // Keeps the real content under another name while the link points into a folder that does
        // not exist. The load must tell this dangling link from a missing file, which would count
        // as a new user or a first start.
        fs::rename(dir_ / name, dir_ / "real");
        fs::create_symlink(drive / name, dir_ / name);

        CDataStore s = Loaded();
        const auto notices = s.TakeNotices();
        EXPECT_TRUE(HasNoticeWith(notices, "does not exist")) << Joined(notices);
        EXPECT_TRUE(s.days.empty()) << name;
        EXPECT_TRUE(FilesStarting(dir_, std::string(name) + ".unreadable").empty()) << name;
        // The drive comes back while the program runs: what the store holds is still not the file's content.
        fs::create_directories(drive);
        fs::rename(dir_ / "real", drive / name);
        s.userNames = {"Ann"};
        s.days = {Day(kDay1, 1001, "typed while the drive was gone")};
        // The results are added because the file behind the link must refuse (0) while the other
        // one saves (1). Which of the two calls refuses depends on the round.
        EXPECT_EQ(s.SaveShared(false) + s.SaveUser(false), 1) << name;
        EXPECT_TRUE(HasNoticeWith(s.TakeNotices(), "Did not save " + (dir_ / name).generic_string())) << name;
        EXPECT_TRUE(fs::is_symlink(dir_ / name));
        EXPECT_EQ(Slurp(drive / name), real) << name;

        // Puts the regular file back in place of the link and removes the drive folder, so the
        // second round starts with it absent again.
        fs::remove(dir_ / name);
        fs::rename(drive / name, dir_ / name);
        fs::remove_all(drive);
    }
}

TEST_F(UserFilesTest, SomethingElseThanAFileIsUnreadableWithoutWaiting)
{
    Saved();
    // Opening a named pipe for reading normally waits for a writer, and none ever comes here. If
    // the code under test opened it that way, the alarm would end the run after 20 seconds.
    const Deadline deadline(20);
    for (const char* name : {"Ann.db", "qbd.db"}) {
        fs::remove(dir_ / name);
        ASSERT_EQ(::mkfifo((dir_ / name).c_str(), 0600), 0);
    }
    CDataStore s = Loaded();
    EXPECT_TRUE(HasNoticeWith(s.TakeNotices(), "not a regular file"));
    EXPECT_EQ(s.userNames, std::vector<std::string>{"Example User"});
    std::string bytes, error;
    ASSERT_EQ(::mkfifo((dir_ / "tips.txt").c_str(), 0600), 0);
    EXPECT_EQ(ReadFileBytes((dir_ / "tips.txt").string(), bytes, error), ReadStatus::Failed);
    EXPECT_EQ(OpenRegularFile((dir_ / "tips.txt").string(), error), nullptr);
}

TEST_F(UserFilesTest, SavingWhatIsOnDiskWritesNothing)
{
    CDataStore s = Saved();
    CFileStamp shared, user;
    ASSERT_TRUE(StampOfFile((dir_ / "qbd.db").string(), shared));
    ASSERT_TRUE(StampOfFile((dir_ / "Ann.db").string(), user));
    // The store knows what it last wrote or read, so saving unchanged data leaves the files alone.
    // The stamps taken before and after show it, both for the store that saved and for one that
    // has just loaded.
    EXPECT_TRUE(s.SaveChanges());
    EXPECT_EQ(s.SaveShared(false), 1);
    CDataStore loaded = Loaded();
    EXPECT_TRUE(loaded.SaveChanges());
    CFileStamp now;
    ASSERT_TRUE(StampOfFile((dir_ / "qbd.db").string(), now));
    EXPECT_EQ(now, shared);
    ASSERT_TRUE(StampOfFile((dir_ / "Ann.db").string(), now));
    EXPECT_EQ(now, user);

    // One change, one file written; a file changed behind the store's back is written again.
    loaded.days[1].journal[3] = "later";
    EXPECT_TRUE(loaded.SaveChanges());
    ASSERT_TRUE(StampOfFile((dir_ / "qbd.db").string(), now));
    EXPECT_EQ(now, shared);
    EXPECT_EQ(Loaded().days[1].journal[3], "later");
    // A file only touched holds what was saved: nothing is written, nothing is told.
    fs::last_write_time(dir_ / "qbd.db", fs::last_write_time(dir_ / "qbd.db") + std::chrono::hours(1));
    loaded.days[1].journal[3] = "later still";
    EXPECT_TRUE(loaded.SaveChanges());
    EXPECT_TRUE(loaded.TakeNotices().empty());
    EXPECT_TRUE(FilesStarting(dir_, "qbd (conflict").empty());
    EXPECT_EQ(Loaded().days[1].journal[3], "later still");
}

TEST_F(UserFilesTest, AFileReplacedByAnotherProgramIsNeverWrittenOver)
{
    for (const char* file : {"Ann.db", "qbd.db"}) {
        // The fixture's own steps are called by hand to give the second file a new, empty folder;
        // conflict copies from the first round would otherwise be counted again.
        TearDown();
        SetUp();
        CDataStore s = Saved();
        // A sync tool puts another computer's version in place.
        CDataStore other = Loaded();
        other.userNames.push_back("Dee");
        other.days.push_back(Day(kDay2 + 86400, 1002, "synced"));
        // Builds a valid file that differs from the one s saved. Valid matters: the store must
        // notice that the file is not the one it knows, not that it is damaged.
        const std::string theirs =
            file == std::string("Ann.db") ? EncodeUserFile(other.profile, other.days) : EncodeSharedFile(other);
        Spit(dir_ / file, theirs);

        s.days[0].journal[0] = "typed here";
        // The save succeeds although the file is not written over, because the data goes into a
        // copy named after the file, such as "Ann (conflict ...". Only the file that was replaced
        // gets one.
        EXPECT_TRUE(s.SaveChanges()) << file;
        EXPECT_EQ(Slurp(dir_ / file), theirs) << file;
        const std::string stem = fs::path(file).stem().string();
        const auto copies = FilesStarting(dir_, stem + " (conflict ");
        ASSERT_EQ(copies.size(), 1u) << file;
        const auto notices = s.TakeNotices();
        ASSERT_EQ(notices.size(), 1u) << Joined(notices);
        EXPECT_TRUE(HasNoticeWith(notices, copies[0].generic_string())) << notices[0];

        // Later saves go on into the copy, told once; the file stays theirs.
        s.days[0].journal[0] = "typed later";
        EXPECT_EQ(s.SaveShared(true), 1);
        EXPECT_EQ(s.SaveUser(true), 1);
        EXPECT_TRUE(s.TakeNotices().empty());
        EXPECT_EQ(Slurp(dir_ / file), theirs) << file;
        EXPECT_EQ(FilesStarting(dir_, stem + " (conflict ").size(), 1u);
        if (file == std::string("Ann.db")) {
            CUserProfile profile;
            std::vector<CDayRecord> days;
            const std::string kept = Slurp(copies[0]);
            // The copy is decoded directly, since loading the folder would read Ann.db with the
            // other version in it.
            CArchiveReader in(kept, "copy");
            DecodeUserFile(in, profile, days);
            EXPECT_EQ(days[0].journal[0], "typed later");
        }
    }
}

TEST_F(UserFilesTest, AUserFileMadeElsewhereSinceTheStartIsNeverWrittenOver)
{
    Saved();
    CDataStore s = Loaded();
    s.currentUser = 1;
    s.FreeDays();
    // The result 0 records that Bob had no file at this point. When one turns up before the save,
    // it must be treated like a file replaced by another program, so the new day goes into a
    // conflict copy.
    EXPECT_EQ(s.LoadUser(1), 0);  // Bob has no file yet
    Spit(dir_ / "Bob.db", EncodeUserFile(s.profile, {Day(kDay1, 1001, "bob elsewhere")}));
    s.days.push_back(Day(kDay2, 1001, "bob here"));
    EXPECT_EQ(s.SaveUser(false), 1);
    EXPECT_EQ(Loaded().userNames.size(), 3u);
    EXPECT_EQ(FilesStarting(dir_, "Bob (conflict ").size(), 1u);
    CDataStore bob = Loaded();
    bob.currentUser = 1;
    bob.FreeDays();
    ASSERT_EQ(bob.LoadUser(1), 1);
    EXPECT_EQ(bob.days[0].journal[0], "bob elsewhere");
}

TEST_F(UserFilesTest, TheFirstSaveOfADayKeepsTheFileItReplaces)
{
    CDataStore s = Saved();
    const std::string first = Slurp(dir_ / "Ann.db");
    const fs::path copy = dir_ / "backups" / BackupFileName("Ann.db", Today());
    EXPECT_FALSE(fs::exists(copy));  // the first save replaced nothing
    s.days[0].journal[0] = "second";
    ASSERT_EQ(s.SaveUser(false), 1);
    EXPECT_EQ(Slurp(copy), first);
    s.days[0].journal[0] = "third";
    ASSERT_EQ(s.SaveUser(false), 1);
    EXPECT_EQ(Slurp(copy), first);  // one copy a day
    // Either today holds a backup of qbd.db, or the file on disk still equals what the store would
    // write, which means that no save had to replace it.
    EXPECT_TRUE(fs::exists(dir_ / "backups" / BackupFileName("qbd.db", Today())) ||
                Slurp(dir_ / "qbd.db") == EncodeSharedFile(s));

    // Old copies go by the rule, once fourteen days of copies are newer.
    for (const char* old : {"Ann.2001-01-01.db", "Ann.2001-01-02.db"})
        Spit(dir_ / "backups" / old, "old");
    // Makes one copy for each of the days 1 to kDailyBackups - 1 before today. With the one the
    // next save makes for today there are exactly kDailyBackups recent copies, so the two from
    // 2001 are no longer needed.
    for (int day = 1; day < kDailyBackups; ++day)
        Spit(dir_ / "backups" / BackupFileName("Ann.db", std::chrono::sys_days(Today()) - std::chrono::days(day)),
             "recent");
    // A day's copy is made once, so today's has to go before the next save will make one again.
    fs::remove(copy);
    s.days[0].journal[0] = "fourth";
    ASSERT_EQ(s.SaveUser(false), 1);
    EXPECT_TRUE(fs::exists(copy));
    EXPECT_FALSE(fs::exists(dir_ / "backups" / "Ann.2001-01-01.db"));
    EXPECT_FALSE(fs::exists(dir_ / "backups" / "Ann.2001-01-02.db"));
}

TEST_F(UserFilesTest, AFailedBackupDoesNotStopTheSaveAndIsToldOnce)
{
    CDataStore s = Saved();
    // With a regular file of that name the backup folder cannot be created. A backup is an extra,
    // so the save itself must still succeed, and repeated saves must not repeat the message.
    Spit(dir_ / "backups", "a file where the folder belongs");
    for (const char* text : {"one", "two"}) {
        s.days[0].journal[0] = text;
        ASSERT_EQ(s.SaveUser(false), 1);
        ASSERT_EQ(s.SaveShared(false), 1);
    }
    const auto notices = s.TakeNotices();
    EXPECT_EQ(notices.size(), 1u) << Joined(notices);
    EXPECT_TRUE(HasNoticeWith(notices, "Could not keep a backup"));
    EXPECT_EQ(Loaded().days[0].journal[0], "two");
}

TEST_F(UserFilesTest, OneProcessHoldsAFolderAndACrashFreesIt)
{
    {
        const CFolderLock lock(dir_.string());
        EXPECT_TRUE(lock.Held());
        // Even within one process a second object on the same folder does not get the lock. The
        // block ends before the fork below, so the first lock is released and the child can take
        // it.
        const CFolderLock second(dir_.string());
        EXPECT_EQ(second.GetState(), CFolderLock::State::HeldElsewhere);
    }
    EXPECT_EQ(FolderLockPath(dir_.string()), (dir_ / ".fennick.lock").string());
    // The pipe replaces waiting by time: the parent's read blocks until the child has tried for
    // the lock and sent 1 for held or 0 for not held.
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t holder = ::fork();
    if (holder == 0) {
        const CFolderLock lock(dir_.string());
        const char byte = lock.Held() ? 1 : 0;
        [[maybe_unused]] const ssize_t n = ::write(ready[1], &byte, 1);
        ::pause();
        ::_exit(0);
    }
    char byte = 0;
    ASSERT_EQ(::read(ready[0], &byte, 1), 1);
    EXPECT_EQ(byte, 1);
    EXPECT_EQ(CFolderLock(dir_.string()).GetState(), CFolderLock::State::HeldElsewhere);
    ::kill(holder, SIGKILL);
    ::waitpid(holder, nullptr, 0);
    // SIGKILL leaves the child no chance to run a destructor, so the lock must have been freed by
    // the system. The lock file it left behind does not block the folder.
    EXPECT_TRUE(CFolderLock(dir_.string()).Held());
    ::close(ready[0]);
    ::close(ready[1]);
}

TEST_F(UserFilesTest, ALockFileRemovedOrReplacedIsTakenAgainOrStopsTheSaving)
{
    const std::string lockPath = FolderLockPath(dir_.string());
    // With the umask cleared, the mode seen below is the one the lock asks for. The old value is
    // restored straight away so that the files written later get normal rights.
    const mode_t umask = ::umask(0);
    CFolderLock lock(dir_.string());
    ::umask(umask);
    ASSERT_TRUE(lock.Held());
    // Another account of a shared folder can open it to take the lock.
    EXPECT_EQ(fs::status(lockPath).permissions() & fs::perms::all, fs::perms(0666));

    CDataStore s = Saved();
    // The store is lent a pointer to the lock; lock is declared before s and so outlives it. From
    // here on the store checks the lock when it saves.
    s.folderLock = &lock;
    fs::remove(lockPath);  // removed while the program runs
    s.days[0].journal[0] = "after the removal";
    EXPECT_EQ(s.SaveUser(false), 1) << Joined(s.TakeNotices());
    EXPECT_TRUE(fs::exists(lockPath));
    // The save made a new lock file and locked it. The file with the old lock no longer has a
    // name, so without this another program could have locked a new file beside it.
    EXPECT_EQ(CFolderLock(dir_.string()).GetState(), CFolderLock::State::HeldElsewhere);

    // Replaced by rename while another process holds the new file: saving stops.
    Spit(dir_ / "new.lock", "");
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t other = ::fork();
    if (other == 0) {
        // After this rename the path names another file than the one this process has locked, so
        // the child can lock it although the parent still holds the old one.
        fs::rename(dir_ / "new.lock", lockPath);
        const CFolderLock theirs(dir_.string());
        const char byte = theirs.Held() ? 1 : 0;
        [[maybe_unused]] const ssize_t n = ::write(ready[1], &byte, 1);
        ::pause();
        ::_exit(0);
    }
    char byte = 0;
    ASSERT_EQ(::read(ready[0], &byte, 1), 1);
    ASSERT_EQ(byte, 1);
    const std::string before = Slurp(dir_ / "Ann.db");
    s.days[0].journal[0] = "while another copy holds the folder";
    // The retake that worked after the removal fails now, because the child holds the new file.
    // Saving on would mean two writers in one folder, so the save is refused and the lock's state
    // becomes Lost.
    EXPECT_EQ(s.SaveUser(false), 0);
    EXPECT_TRUE(HasNoticeWith(s.TakeNotices(), "Saving has stopped"));
    EXPECT_EQ(Slurp(dir_ / "Ann.db"), before);
    EXPECT_EQ(lock.GetState(), CFolderLock::State::Lost);
    ::kill(other, SIGKILL);
    ::waitpid(other, nullptr, 0);
    ::close(ready[0]);
    ::close(ready[1]);
}

TEST_F(UserFilesTest, ALockThatCannotBeTakenSaysWhy)
{
    const std::string lockPath = FolderLockPath(dir_.string());
    PlatformFaults().lockError = [] { return ENOLCK; };
    const CFolderLock noLocks(dir_.string());
    EXPECT_EQ(noLocks.GetState(), CFolderLock::State::Failed);
    EXPECT_NE(noLocks.Detail().find("keeps no locks"), std::string::npos) << noLocks.Detail();
    PlatformFaults() = {};

    fs::remove(lockPath);
    Spit(dir_ / "target", "");
    // Locking through a link would create or lock a file in some other place, so a link is refused
    // even though its target exists here. A folder under that name is refused too, each with its
    // own reason in Detail.
    fs::create_symlink(dir_ / "target", lockPath);
    const CFolderLock link(dir_.string());
    EXPECT_EQ(link.GetState(), CFolderLock::State::Failed);
    EXPECT_NE(link.Detail().find("is a link"), std::string::npos) << link.Detail();
    fs::remove(lockPath);
    fs::create_directory(lockPath);
    const CFolderLock folder(dir_.string());
    EXPECT_EQ(folder.GetState(), CFolderLock::State::Failed);
    EXPECT_NE(folder.Detail().find("is a folder"), std::string::npos) << folder.Detail();
}

TEST_F(UserFilesTest, AFileLargerThanAnyJournalIsRefusedUnread)
{
    Saved();
    // Sparse: no disk space, but a size no journal reaches.
    fs::resize_file(dir_ / "Ann.db", kMaxDataFileBytes + 1);
    CDataStore s = Loaded();
    EXPECT_TRUE(s.days.empty());
    const auto notices = s.TakeNotices();
    EXPECT_TRUE(HasNoticeWith(notices, "more than any journal reaches")) << Joined(notices);
    // The size alone makes the file unreadable, without loading its content. Moving it aside is a
    // rename and works at any size.
    EXPECT_EQ(FilesStarting(dir_, "Ann.db.unreadable-").size(), 1u);
}

TEST_F(UserFilesTest, BackupTroublesAreToldOnceAndTouchNothingElsewhere)
{
    // A backups folder that is a link to another folder, and today's backup
    // name taken by a folder: each is told once; the save goes on.
    const fs::path elsewhere = dir_ / "elsewhere";
    fs::create_directory(elsewhere);
    Spit(elsewhere / "Ann.2001-01-01.db", "someone else's");
    for (int kind = 0; kind < 2; ++kind) {
        fs::remove_all(dir_ / "backups");
        CDataStore s = Saved();
        s.TakeNotices();
        // Saved() may itself have kept backups, so the folder is cleared again before the trouble
        // is set up. remove_all deletes a link and not what it points to, so the files in
        // elsewhere stay.
        fs::remove_all(dir_ / "backups");
        if (kind == 0) {
            fs::create_directory_symlink(elsewhere, dir_ / "backups");
        } else {
            fs::create_directories(dir_ / "backups" / BackupFileName("Ann.db", Today()));
            fs::create_directories(dir_ / "backups" / BackupFileName("qbd.db", Today()));
        }
        for (const char* text : {"one", "two"}) {
            s.days[0].journal[0] = text;
            ASSERT_EQ(s.SaveUser(false), 1);
        }
        const auto notices = s.TakeNotices();
        EXPECT_EQ(notices.size(), 1u) << Joined(notices);
        EXPECT_TRUE(HasNoticeWith(notices, kind == 0 ? "is a link or not a folder" : "is not a file"))
            << Joined(notices);
        EXPECT_EQ(Loaded().days[0].journal[0], "two");
        std::vector<std::string> there;
        for (const auto& e : fs::directory_iterator(elsewhere))
            there.push_back(e.path().filename().string());
        // The folder behind the link must hold its one file and nothing more: no backup was
        // written into it, and its old Ann copy was not cleared away under the rule for old
        // backups.
        EXPECT_EQ(there, std::vector<std::string>{"Ann.2001-01-01.db"});
    }
}

TEST_F(UserFilesTest, LoadingRemovesTemporaryFilesOfBackupsThatDied)
{
    Saved();
    fs::create_directories(dir_ / "backups");
    // The process id in this name is larger than Linux gives out, so it counts as a process that
    // has ended. The finished copy beside it has to stay.
    Spit(dir_ / "backups" / ".fennick-999999999-1.tmp", "half a copy");
    Spit(dir_ / "backups" / "Ann.2001-01-01.db", "a copy");
    Loaded();
    EXPECT_FALSE(fs::exists(dir_ / "backups" / ".fennick-999999999-1.tmp"));
    EXPECT_TRUE(fs::exists(dir_ / "backups" / "Ann.2001-01-01.db"));
}

TEST_F(UserFilesTest, AReadOnlyFileIsKeptAsTheUserMadeIt)
{
    CDataStore s = Saved();
    const std::string before = Slurp(dir_ / "Ann.db");
    // A save that renames a new file into place needs rights on the folder, not on the file, so
    // the system would let it replace a read-only file. The store has to check the mode itself,
    // and saves again once writing is allowed.
    fs::permissions(dir_ / "Ann.db", fs::perms(0444));
    s.days[0].journal[0] = "changed";
    EXPECT_EQ(s.SaveUser(false), 0);
    EXPECT_TRUE(HasNoticeWith(s.TakeNotices(), "is read-only"));
    EXPECT_EQ(Slurp(dir_ / "Ann.db"), before);
    EXPECT_EQ(fs::status(dir_ / "Ann.db").permissions() & fs::perms::all, fs::perms(0444));
    fs::permissions(dir_ / "Ann.db", fs::perms(0644));
    EXPECT_EQ(s.SaveUser(false), 1);
}

// Open read-only, or with its lock lost, the folder stays as it is: the
// load's clean-up, an unreadable file and deleting a user, the active one
// included, change nothing in it.
TEST_F(UserFilesTest, AFolderNotHeldIsNeverChanged)
{
    // Describes the folder as names with a digest of each file's content, so a file added, removed
    // or altered shows up in a comparison. The lock file is left out because the lost lock is
    // produced by removing it.
    const auto listing = [this] {
        std::map<std::string, std::string> files;
        for (const auto& entry : fs::recursive_directory_iterator(dir_))
            if (entry.path().filename() != ".fennick.lock")
                files[entry.path().filename().string()] =
                    entry.is_regular_file() ? std::to_string(Digest(Slurp(entry.path()))) : "(folder)";
        return files;
    };
    for (const bool lockLost : {false, true}) {
        SCOPED_TRACE(lockLost ? "lock lost" : "read-only");
        Saved();
        // Each of these three files would make a load change the folder if it were held: an
        // unreadable file to move aside, a dead process's temporary file to delete, and the marker
        // for unchecked definitions.
        Spit(dir_ / "Bob.db", "not a user file");
        Spit(dir_ / (".fennick-" + std::to_string(EndedProcessId()) + "-1.tmp"), "half a file");
        Spit(dir_ / ".fennick-definitions-unchecked", "0 0000000000000000\n");
        CFolderLock lock(dir_.string());
        ASSERT_TRUE(lock.Held());
        CDataStore s;
        s.dataDir = dir_.string();
        if (lockLost) {
            // Removing the file makes the lock invalid and the injected error keeps it from being
            // taken again, so the store finds its lock lost at the first check.
            fs::remove(FolderLockPath(dir_.string()));
            PlatformFaults().lockError = [] { return ENOLCK; };
            s.folderLock = &lock;
        } else {
            s.readOnly = true;
        }
        const auto before = listing();
        s.LoadAll();
        s.LoadUser(1);  // Bob, unreadable
        // LoadUser(1) does not move the active index by itself; callers set currentUser along with
        // it, as other tests do. User 0 below is therefore the active one.
        EXPECT_EQ(s.currentUser, 0);
        EXPECT_FALSE(s.DeleteUser(0));  // Ann, active
        EXPECT_FALSE(s.DeleteUser(1));
        EXPECT_FALSE(s.DeleteUser(2));
        const std::vector<std::string> notices = s.TakeNotices();
        EXPECT_TRUE(HasNoticeWith(notices, "Ann was not deleted")) << Joined(notices);
        EXPECT_TRUE(HasNoticeWith(notices, "Cy was not deleted")) << Joined(notices);
        EXPECT_TRUE(HasNoticeWith(notices, "could not be moved aside")) << Joined(notices);
        EXPECT_EQ(s.userNames.size(), 3u);
        EXPECT_EQ(listing(), before);
        EXPECT_EQ(s.SaveUser(false), 0);
        // The next round needs a working lock at its start, so the fault must not last beyond this
        // one.
        PlatformFaults() = {};
    }
}

TEST_F(UserFilesTest, ALockThatCannotBeTakenLeavesNoLockFileBehind)
{
    const fs::path lockPath = FolderLockPath(dir_.string());
    PlatformFaults().lockError = [] { return ENOLCK; };
    {
        const CFolderLock lock(dir_.string());
        EXPECT_FALSE(lock.Held());
    }
    // Taking the lock creates the file when it is not there, so a failed attempt has to remove
    // what it made. A file that existed before may belong to another program and is kept, as the
    // last check shows.
    EXPECT_FALSE(fs::exists(lockPath));
    // Nor when a lock held is lost: the file removed cannot be taken again.
    PlatformFaults() = {};
    CFolderLock lock(dir_.string());
    ASSERT_TRUE(lock.Held());
    fs::remove(lockPath);
    PlatformFaults().lockError = [] { return ENOLCK; };
    std::string why;
    // StillHeld tries to take the lock again when its file has gone. That attempt fails here, and
    // it too must not leave a new lock file behind.
    EXPECT_FALSE(lock.StillHeld(why));
    EXPECT_FALSE(fs::exists(lockPath));
    // One that was there before stays.
    Spit(lockPath, "");
    EXPECT_FALSE(CFolderLock(dir_.string()).Held());
    EXPECT_TRUE(fs::exists(lockPath));
}

namespace {

// ---- nothing written that did not change

struct CFileState {
    // The time is compared along with the bytes, so a file rewritten with the same content also
    // counts as changed.
    std::string bytes;
    fs::file_time_type modified;
    bool operator==(const CFileState&) const = default;
};

CFileState StateOf(const fs::path& path)
{
    return {Slurp(path), fs::last_write_time(path)};
}

TEST_F(UserFilesTest, SortingTheDaysForAListWritesNothing)
{
    // The example user's file as shipped, and Ann's written newest first.
    const fs::path shipped(FENNICK_SHIPPED_DATA);
    fs::copy_file(shipped / "qbd.db", dir_ / "qbd.db");
    fs::copy_file(shipped / "Example User.db", dir_ / "Example User.db");
    // SetUp has already put its small foods.db here, and copy_file would fail on an existing file
    // without this option.
    fs::copy_file(shipped / "foods.db", dir_ / "foods.db", fs::copy_options::overwrite_existing);
    const fs::path example = dir_ / "Example User.db";
    // Dates the files two days back, so a rewrite during the test gives a clearly different time
    // even where file times are coarse.
    const auto past = fs::last_write_time(example) - std::chrono::hours(48);
    fs::last_write_time(example, past);
    fs::last_write_time(dir_ / "qbd.db", past);
    for (const bool listAscending : {false, true}) {
        SCOPED_TRACE(listAscending);
        const CFileState user = StateOf(example), shared = StateOf(dir_ / "qbd.db");
        {
            CDataStore s = Loaded();
            ASSERT_EQ(s.userNames.at(s.currentUser), "Example User");
            ASSERT_GT(s.days.size(), 2u);
            // A list may show the days in either direction, and sorting reorders them in the
            // store. The order alone must not count as a change, so both directions are tried
            // before saves of both kinds.
            s.SortDays(listAscending);
            EXPECT_TRUE(s.SaveChanges());
            s.SortDays(!listAscending);
            EXPECT_EQ(s.SaveShared(false), 1);
            EXPECT_EQ(s.SaveUser(true), 1);
        }
        EXPECT_TRUE(StateOf(example) == user);
        EXPECT_TRUE(StateOf(dir_ / "qbd.db") == shared);
        // Backups are made when a save replaces a file, so a missing folder confirms once more
        // that nothing was replaced.
        EXPECT_FALSE(fs::exists(dir_ / "backups"));
    }

    // A change is written, in the file's own direction of dates.
    CDataStore s = Loaded();
    // Notes the direction in which the file holds its dates. The steps below bring the store into
    // the opposite order, so the final check can tell the file's own order from the one in memory.
    const bool oldestFirst = s.days.front().date < s.days.back().date;
    s.SortDays(true);
    if ((s.days.front().date < s.days.back().date) == oldestFirst)
        s.SortDays(false);  // the other way round
    ASSERT_NE(s.days.front().date < s.days.back().date, oldestFirst);
    s.days.front().journal[1] = "changed";
    EXPECT_TRUE(s.SaveChanges());
    CDataStore again = Loaded();
    EXPECT_EQ(again.days.front().date < again.days.back().date, oldestFirst);
}

}  // namespace
