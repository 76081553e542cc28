// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/users.h"
#include "data/backups.h"
#include "data/datastore.h"
#include "data/strings.h"

namespace fs = std::filesystem;

namespace {

// A store working in a fresh folder of its own.
class UsersTest : public ::testing::Test {
protected:
    // Gives the test its own folder and points the store at it, so that files left by one test
    // cannot change what another one finds.
    void SetUp() override
    {
        // mkdtemp overwrites the six X in place, so it needs a writable buffer, and the folder's
        // real name can be read from pattern only after the call.
        std::string pattern = (fs::temp_directory_path() / "fennick-users-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        store.dataDir = dir.string();
    }
    void TearDown() override { fs::remove_all(dir); }

    // Lists the top level only: a subfolder such as "backups" shows up as one name, without its
    // contents.
    std::vector<std::string> FilesInFolder() const
    {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(dir))
            names.push_back(entry.path().filename().string());
        // The order of a directory iteration is unspecified; sorting lets the tests compare with a
        // fixed list.
        std::sort(names.begin(), names.end());
        return names;
    }

    // Makes a day that can be recognised by its text after it has been written to a file and read
    // back.
    static CDayRecord DayWithJournal(Time date, const std::string& text)
    {
        CDayRecord day;
        day.date = date;
        day.journal[0] = text;
        return day;
    }

    fs::path dir;
    CDataStore store;
};

constexpr Time kMay1 = 1714539600;  // 2024-05-01 01:00 in New York

}  // namespace

// CheckNewUserName capitalizes the first letter before it compares, so "ann" collides with "Ann",
// while "ANN" differs from it in two bytes and is accepted. The capitalized name is returned even
// when it is refused.
TEST_F(UsersTest, NewNamesAreCapitalizedAndComparedByteForByte)
{
    store.userNames = {"Ann", "Example User"};
    struct Case {
        const char* typed;
        const char* stored;
        // Zero for an accepted name, otherwise the id of the string that explains the refusal.
        int refusal;
    };
    // IsUsableUserName turns down both "qbd" and "a/b", but the user must be told different
    // reasons. Reserved names are matched whatever their case, and as whole names, so "qbd2"
    // passes.
    const Case cases[] = {
        {"ann", "Ann", str::kUserNameTaken},
        {"Ann", "Ann", str::kUserNameTaken},
        {"ANN", "ANN", 0},
        {"anne", "Anne", 0},
        {"bob", "Bob", 0},
        {"", "", str::kUserNameEmpty},
        {"qbd", "Qbd", str::kUserNameReserved},
        {"FOODS", "FOODS", str::kUserNameReserved},
        {"qbd2", "Qbd2", 0},
        {"a/b", "A/b", str::kUserNameNotAFileName},
        {"a\\b", "A\\b", str::kUserNameNotAFileName},
        {"x:y", "X:y", str::kUserNameNotAFileName},
        {"ann.", "Ann.", str::kUserNameNotAFileName},
        {"nul", "Nul", str::kUserNameNotAFileName},
        {"..", "..", str::kUserNameNotAFileName},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        const NewUserName checked = CheckNewUserName(store, c.typed);
        EXPECT_EQ(checked.name, c.stored);
        EXPECT_EQ(checked.refusal, c.refusal);
        // A text goes with a refusal and with nothing else, so callers may test either one.
        EXPECT_EQ(checked.refusalText.empty(), c.refusal == 0);
    }
}

// The limit for new names is tighter than that of IsUsableUserName. The longest suffix,
// ".db.before-restore-20240501-120000-99", has 37 characters, and 218 + 37 = 255. A name of 250
// would still fit with ".db" alone, yet it is refused.
TEST_F(UsersTest, ANewNameLeavesRoomForTheNamesOfItsCopies)
{
    const std::string longest(218, 'a'), tooLong(219, 'a');
    EXPECT_EQ(CheckNewUserName(store, longest).refusal, 0);
    EXPECT_EQ(CheckNewUserName(store, tooLong).refusal, str::kUserNameTooLong);
    EXPECT_EQ(CheckNewUserName(store, std::string(250, 'a')).refusal, str::kUserNameTooLong);

    // The longest new name gets its backups and the copies of a restore.
    const std::string name = CheckNewUserName(store, longest).name;
    // The stored name is the one CheckNewUserName returned, with a capital first letter, because
    // the file names are built from it.
    store.userNames = {name};
    store.days = {DayWithJournal(kMay1, "one")};
    // The first save finds no file to copy. The second one replaces a file, and that is what makes
    // the backup looked for below.
    ASSERT_EQ(store.SaveUser(false), 1);
    store.days[0].journal[0] = "two";
    ASSERT_EQ(store.SaveUser(false), 1);
    // No notice means that neither save had trouble to report, such as a copy that could not be
    // made.
    EXPECT_TRUE(store.TakeNotices().empty());
    EXPECT_TRUE(fs::exists(fs::path(BackupFolder(dir.string())) / BackupFileName(name + ".db", Today())));
    EXPECT_LE(name.size() + std::string(".db.before-restore-20240501-120000-99").size(), 255u);
}

TEST_F(UsersTest, NameWhoseFileBelongsToAnotherUserIsRefused)
{
    // Links stand in for a folder that ignores letter case: "ANN.db" is Ann's
    // file, and the folder's own files show the folder to ignore case.
    store.userNames = {"Ann", "Bob"};
    std::ofstream(dir / "Ann.db") << "Ann's days";
    // While "ANN.db" does not exist, the names differ and no file is shared, so the name is free.
    EXPECT_EQ(CheckNewUserName(store, "ANN").refusal, 0);
    // The link's target is relative to its own folder. Both names now lead to one file, which a
    // comparison of names alone would not reveal.
    fs::create_symlink("Ann.db", dir / "ANN.db");
    const NewUserName sharing = CheckNewUserName(store, "ANN");
    EXPECT_EQ(sharing.refusal, str::kUserNameSharesFile);
    // The message has to name both the other user and the file, or the refusal of a name that is
    // not in the list would be puzzling.
    EXPECT_NE(sharing.refusalText.find("\"Ann\""), std::string::npos) << sharing.refusalText;
    EXPECT_NE(sharing.refusalText.find("Ann.db"), std::string::npos) << sharing.refusalText;

    // Bob has no file yet; where case is ignored, "BOB" would write his.
    EXPECT_EQ(CheckNewUserName(store, "BOB").refusal, 0);
    // With the link for Ann gone, the shared file must be what shows that case is ignored:
    // "qbd.db" and "QBD.DB" now reach the same file.
    fs::remove(dir / "ANN.db");
    std::ofstream(dir / "qbd.db") << "shared";
    fs::create_symlink("qbd.db", dir / "QBD.DB");
    EXPECT_EQ(CheckNewUserName(store, "BOB").refusal, str::kUserNameSharesFile);
    // "Bobby" differs from "Bob" in more than case, so it stays free in the same folder.
    EXPECT_EQ(CheckNewUserName(store, "Bobby").refusal, 0);
}

// With 254 users there is room for one more; at 255 the next is refused. Checking a name does not
// add it, so AddUserName has to be called in between.
TEST_F(UsersTest, AtMostTwoHundredFiftyFiveUsers)
{
    for (int i = 0; i < 254; ++i)
        store.userNames.push_back("User " + std::to_string(i));
    EXPECT_EQ(CheckNewUserName(store, "last").refusal, 0);
    AddUserName(store, "Last");
    EXPECT_EQ(CheckNewUserName(store, "one more").refusal, str::kTooManyUsers);
}

TEST_F(UsersTest, AddedUserIsAppendedButNotActive)
{
    store.userNames = {"Example User"};
    store.days.push_back(DayWithJournal(kMay1, "kept"));
    // The result is the new user's index, not a count: with one user before, it is 1.
    EXPECT_EQ(AddUserName(store, "Ann"), 1);
    EXPECT_EQ(store.userNames, (std::vector<std::string>{"Example User", "Ann"}));
    EXPECT_EQ(store.currentUser, 0);
    EXPECT_EQ(store.days.size(), 1u);
    // Adding changes the list in memory and leaves saving to the caller.
    EXPECT_TRUE(FilesInFolder().empty());
}

// The active index and those just outside the list, -1 and 2 for two users, are turned away before
// anything is saved, so a stray selection costs neither a write nor the loaded days.
TEST_F(UsersTest, ChoosingTheActiveUserWritesNothing)
{
    store.userNames = {"Ann", "Bob"};
    store.currentUser = 1;
    store.days.push_back(DayWithJournal(kMay1, "Bob's day"));
    EXPECT_EQ(SwitchUser(store, 1), SwitchResult::Unchanged);
    EXPECT_EQ(SwitchUser(store, -1), SwitchResult::Unchanged);
    EXPECT_EQ(SwitchUser(store, 2), SwitchResult::Unchanged);
    EXPECT_TRUE(FilesInFolder().empty());
    EXPECT_EQ(store.currentUser, 1);
    EXPECT_EQ(store.days.size(), 1u);
}

// Follows a switch there and back. The store holds the days of one user at a time, so the active
// user's days must reach the disk before the other's replace them.
TEST_F(UsersTest, SwitchingWritesBothFilesAndReadsTheOtherUser)
{
    store.userNames = {"Ann", "Bob"};
    store.currentUser = 0;
    store.days.push_back(DayWithJournal(kMay1, "Ann's day"));
    store.profile.weight = 140;

    ASSERT_EQ(SwitchUser(store, 1), SwitchResult::Switched);
    EXPECT_EQ(store.currentUser, 1);
    // Bob has no file yet: no days, and nothing of Ann but her display settings.
    EXPECT_TRUE(store.days.empty());
    // Ann's 140 must not remain: the next save would write it into Bob's file.
    EXPECT_EQ(store.profile.weight, 0);
    // Reading a user who has no file does not create one, so "Bob.db" is still absent.
    EXPECT_EQ(FilesInFolder(), (std::vector<std::string>{"Ann.db", "qbd.db"}));

    store.days.push_back(DayWithJournal(kMay1 + 86400, "Bob's day"));
    // Memory held Bob's day until now, so Ann's day can come only from her file.
    ASSERT_EQ(SwitchUser(store, 0), SwitchResult::Switched);
    ASSERT_EQ(store.days.size(), 1u);
    EXPECT_EQ(store.days[0].journal[0], "Ann's day");
    // Replacing Ann's file and qbd.db kept the day's copies of them.
    EXPECT_EQ(FilesInFolder(), (std::vector<std::string>{"Ann.db", "Bob.db", "backups", "qbd.db"}));
}

TEST_F(UsersTest, SwitchDoesNotHappenWhenTheActiveUsersFileCannotBeWritten)
{
    store.userNames = {"Ann", "Bob"};
    store.days.push_back(DayWithJournal(kMay1, "Ann's day"));
    // A folder where Ann's file belongs makes every write of it fail.
    fs::create_directory(dir / "Ann.db");

    // The save comes first and its failure ends the switch. Had the switch gone on, loading Bob
    // would have thrown away days that exist nowhere else.
    EXPECT_EQ(SwitchUser(store, 1), SwitchResult::NotSaved);
    EXPECT_EQ(store.currentUser, 0);
    ASSERT_EQ(store.days.size(), 1u);
    EXPECT_EQ(store.days[0].journal[0], "Ann's day");
}

// An unusable name is treated differently from a failed write: waiting for a save that can never
// succeed would leave the user stuck, so the switch goes ahead and the days are given up.
TEST_F(UsersTest, AUserWhoseNameCannotBeAFileDoesNotTrapTheProgram)
{
    // Such a name can only come from an older user database; its days have
    // nowhere to go, so switching away and deleting others still work.
    store.userNames = {"Ann", "Bob", "Cy:d"};
    store.currentUser = 2;
    store.days.push_back(DayWithJournal(kMay1, "unsaveable"));
    EXPECT_EQ(SwitchUser(store, 0), SwitchResult::Switched);
    EXPECT_EQ(store.currentUser, 0);
    EXPECT_TRUE(store.days.empty());

    // Puts the unusable user back as the active one, because DeleteUser also saves the active user
    // when it deletes another.
    store.currentUser = 2;
    EXPECT_TRUE(store.DeleteUser(1));
    // Removing index 1 moves "Cy:d" from 2 to 1; user 0 is made active, so no old index is left in
    // use.
    EXPECT_EQ(store.userNames, (std::vector<std::string>{"Ann", "Cy:d"}));
    EXPECT_EQ(store.currentUser, 0);
    // A colon is legal in a POSIX file name, so the missing file shows that the name rule, not the
    // file system, kept it from being written.
    EXPECT_EQ(FilesInFolder(), (std::vector<std::string>{"qbd.db"}));
}

TEST_F(UsersTest, InitialSetupUserBecomesActiveAndIsSavedInTheSharedFile)
{
    store.CreateExampleUser();
    store.days.push_back(DayWithJournal(kMay1, "example"));

    // Empties both layouts first, so the columns found afterwards must have been set by
    // CreateActiveUser.
    store.profile.historyColumns = CColumnLayout{};
    store.profile.fitnessColumns = CColumnLayout{};
    ASSERT_EQ(CreateActiveUser(store, "Ann"), SwitchResult::Switched);
    EXPECT_EQ(store.currentUser, 1);
    EXPECT_TRUE(store.days.empty());
    // Her lists show the example user's columns, not only their dates.
    EXPECT_EQ(store.profile.historyColumns.columns[0], nutrient::kEnergy);
    EXPECT_EQ(store.profile.historyColumns.columns[5], nutrient::kPercentFat);
    // A column of -1 ends a layout: six nutrients here, and three fields in the fitness list
    // below.
    EXPECT_EQ(store.profile.historyColumns.columns[6], -1);
    EXPECT_EQ(store.FieldName(store.profile.fitnessColumns.columns[0]), "Reps");
    EXPECT_EQ(store.FieldName(store.profile.fitnessColumns.columns[2]), "Comment");
    EXPECT_EQ(store.profile.fitnessColumns.columns[3], -1);

    // A second store starts from the disk alone and shows that the new user was saved, not just
    // added in memory.
    CDataStore reread;
    reread.dataDir = store.dataDir;
    reread.LoadAll();
    EXPECT_EQ(reread.userNames, (std::vector<std::string>{"Example User", "Ann"}));
    // The switch to Ann saved the example user's day under that user's own name.
    EXPECT_TRUE(fs::exists(dir / "Example User.db"));
}

TEST_F(UsersTest, AddingBackAUserWhoseFileIsStillThereBringsBackTheDays)
{
    // As after an unreadable qbd.db was moved aside: Bob's file remains,
    // but the new list of users does not name him.
    store.userNames = {"Ann", "Bob"};
    store.currentUser = 1;
    store.days.push_back(DayWithJournal(kMay1, "Bob's day"));
    ASSERT_EQ(SwitchUser(store, 0), SwitchResult::Switched);
    // Takes Bob out of the list in memory only; "Bob.db" stays, and the active index 0 is still
    // valid.
    store.userNames = {"Ann"};

    // An existing file is read, not replaced by an empty one, so the days survive being dropped
    // from the list.
    ASSERT_EQ(CreateActiveUser(store, "Bob"), SwitchResult::Switched);
    EXPECT_EQ(store.userNames, (std::vector<std::string>{"Ann", "Bob"}));
    ASSERT_EQ(store.days.size(), 1u);
    EXPECT_EQ(store.days[0].journal[0], "Bob's day");
}

TEST_F(UsersTest, DeletingAnotherUserSavesTheActiveOneAndMakesUserZeroActive)
{
    store.userNames = {"Ann", "Bob", "Cy"};
    store.currentUser = 1;
    store.days.push_back(DayWithJournal(kMay1, "Bob's day"));
    // The content is no real user file. Deleting needs only that it exists.
    std::ofstream(dir / "Cy.db") << "x";

    store.DeleteUser(2);
    EXPECT_EQ(store.userNames, (std::vector<std::string>{"Ann", "Bob"}));
    EXPECT_EQ(store.currentUser, 0);
    EXPECT_FALSE(fs::exists(dir / "Cy.db"));

    CDataStore bob;
    // The first store now holds user 0, so Bob's file is read through another one. Its list is
    // filled by hand, as LoadUser finds the file by the name at the given index.
    bob.dataDir = store.dataDir;
    bob.userNames = {"Ann", "Bob"};
    ASSERT_EQ(bob.LoadUser(1), 1);
    ASSERT_EQ(bob.days.size(), 1u);
    EXPECT_EQ(bob.days[0].journal[0], "Bob's day");
}

TEST_F(UsersTest, DeletingTheActiveUserDiscardsItsDays)
{
    store.userNames = {"Ann", "Bob"};
    store.currentUser = 1;
    store.days.push_back(DayWithJournal(kMay1, "Bob's day"));

    store.DeleteUser(1);
    EXPECT_EQ(store.userNames, (std::vector<std::string>{"Ann"}));
    EXPECT_EQ(store.currentUser, 0);
    EXPECT_TRUE(store.days.empty());
    // Bob had no file before, so this also shows that his days were not saved on the way out,
    // unlike those of an active user who is kept.
    EXPECT_FALSE(fs::exists(dir / "Bob.db"));
}

TEST_F(UsersTest, DeletingTheOnlyUserLeavesTheExampleUserWithASecondSetOfDefaults)
{
    store.userNames = {"Ann"};
    store.AddDefaultExercises();
    // The counts are taken before the deletion, so the test does not depend on how many defaults
    // there are.
    const size_t fields = store.fields.size();
    const size_t exercises = store.exercises.size();

    store.DeleteUser(0);
    EXPECT_EQ(store.userNames, (std::vector<std::string>{"Example User"}));
    EXPECT_EQ(store.currentUser, 0);
    // The defaults are added again without a check for those already there, hence twice the
    // number.
    EXPECT_EQ(store.fields.size(), 2 * fields);
    EXPECT_EQ(store.exercises.size(), 2 * exercises);
}
