// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "data/archive.h"
#include "data/backups.h"
#include "data/datastore.h"
#include "data/daykey.h"
#include "data/dbfiles.h"
#include "data/fileio.h"

namespace fs = std::filesystem;

namespace {

// Runs SaveChanges against real files after one of them was replaced behind the open store's back,
// and checks the disk, the memory, the notices and the merged status. The fixture saves a folder,
// then loads it into a second store that also has a folder for merge bases. A test then rewrites a
// file, changes the loaded store and saves it. That order matters: the load must come before the
// outside change, so that both sides start from the same version.
constexpr Time kMonday = 1615780740;  // 2021-03-14 23:59 EDT

// A saved folder with one user, and the program open on it.
class SaveMergeTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The process id and the test's name keep runs and tests that share the temp folder apart.
        dir = fs::temp_directory_path() / ("fennick-save-merge-" + std::to_string(::getpid()) + "-" +
                                           testing::UnitTest::GetInstance()->current_test_info()->name());
        // Process ids are reused, so a run that died before TearDown could have left a folder of
        // this name.
        fs::remove_all(dir);
        fs::create_directories(dir / "data");
        CDataStore first;
        first.dataDir = Data();
        first.userNames = {"Ann"};
        first.DayOf(kMonday).health.weight = 150;
        ASSERT_TRUE(first.SaveChanges());
        program.dataDir = Data();
        // Set before loading: the store that wrote the files has no base folder, so the base a
        // test merges against can only come from what this one loads.
        program.mergeBaseDir = (dir / "state").string();
        program.LoadAll();
        ASSERT_EQ(program.LoadUser(0), 1);
        // Taking the notices here lets the tests expect exact counts from the save alone.
        program.TakeNotices();  // no foods.db: none is needed here
    }
    void TearDown() override { fs::remove_all(dir); }

    std::string Data() const { return (dir / "data").string(); }

    // Another computer's version put in place the way a sync tool does it.
    void ChangeAnnElsewhere(const std::function<void(std::vector<CDayRecord>&)>& change)
    {
        std::string bytes, error;
        ASSERT_EQ(ReadFileBytes(Data() + "/Ann.db", bytes, error), ReadStatus::Ok);
        // The profile is written back as it was read, so the days are all that differs from the
        // earlier file.
        CUserProfile profile;
        std::vector<CDayRecord> days;
        CArchiveReader in(bytes, "Ann.db");
        DecodeUserFile(in, profile, days);
        change(days);
        ASSERT_TRUE(WriteFileAtomically(Data() + "/Ann.db", EncodeUserFile(profile, days), error)) << error;
    }

    std::vector<CDayRecord> AnnOnDisk() const
    {
        std::string bytes, error;
        // EXPECT rather than ASSERT, because a fatal assertion returns without a value and needs a
        // void function.
        EXPECT_EQ(ReadFileBytes(Data() + "/Ann.db", bytes, error), ReadStatus::Ok);
        CUserProfile profile;
        std::vector<CDayRecord> days;
        CArchiveReader in(bytes, "Ann.db");
        DecodeUserFile(in, profile, days);
        return days;
    }

    std::vector<std::string> Named(const fs::path& folder, const std::string& part) const
    {
        std::vector<std::string> names;
        // With the error code, a folder that can't be opened gives an empty list instead of an
        // exception.
        std::error_code ec;
        for (const auto& e : fs::directory_iterator(folder, ec))
            if (e.path().filename().string().find(part) != std::string::npos)
                names.push_back(e.path().filename().string());
        return names;
    }

    fs::path dir;
    CDataStore program;
};

TEST_F(SaveMergeTest, AChangeMadeElsewhereIsMergedAtTheNextSaveAndToldInTheStatusLine)
{
    ChangeAnnElsewhere([](std::vector<CDayRecord>& days) {
        CDayRecord tuesday;
        tuesday.date = DayKey(kMonday + 86400);
        tuesday.journal[0] = "written on the laptop";
        days.push_back(tuesday);
    });
    // A different day from the one added elsewhere, so the two changes can't conflict.
    program.DayOf(kMonday + 2 * 86400).health.sleep = 8;
    ASSERT_TRUE(program.SaveChanges());
    for (const std::string& n : program.TakeNotices())
        ADD_FAILURE() << n;
    // One day, not two: the day changed in the program itself isn't counted.
    EXPECT_EQ(program.mergedStatus, "Merged the changes made elsewhere to 1 day");
    const std::vector<CDayRecord> days = AnnOnDisk();
    ASSERT_EQ(days.size(), 3u);
    // The list is not in date order: the program's two days come first, and the day from elsewhere
    // follows them although its date lies between theirs.
    EXPECT_EQ(days[2].journal[0], "written on the laptop");
    EXPECT_EQ(days[1].health.sleep, 8);
    EXPECT_EQ(program.days, days);  // the program goes on with the merge
    EXPECT_TRUE(Named(dir / "data", "conflict").empty());
    EXPECT_EQ(Named(BackupFolder(Data()), "Ann (before merge ").size(), 1u);

    // The merge is the base of the next one: another change merges again.
    program.mergedStatus.clear();
    ChangeAnnElsewhere([](std::vector<CDayRecord>& d) { d[2].journal[1] = "more"; });
    program.DayOf(kMonday).health.pulse = 60;
    ASSERT_TRUE(program.SaveChanges());
    EXPECT_EQ(program.mergedStatus, "Merged the changes made elsewhere to 1 day");
    EXPECT_EQ(AnnOnDisk()[2].journal[1], "more");
    EXPECT_EQ(AnnOnDisk()[0].health.pulse, 60);
}

TEST_F(SaveMergeTest, AConflictIsListedAndBothVersionsAreKept)
{
    // Both sides move away from the saved 150, one to 149 and the other to 151, so neither value
    // can simply be taken as the only change.
    ChangeAnnElsewhere([](std::vector<CDayRecord>& days) { days[0].health.weight = 149; });
    program.DayOf(kMonday).health.weight = 151;
    ASSERT_TRUE(program.SaveChanges());
    const std::vector<std::string> notices = program.TakeNotices();
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_NE(notices[0].find("\n\n3/14/2021, Weight: here 151, there 149; kept this side's\n\n"), std::string::npos)
        << notices[0];
    // No day count here, since the one day changed elsewhere kept this side's value.
    EXPECT_EQ(program.mergedStatus, "Merged the changes made elsewhere");
    EXPECT_EQ(AnnOnDisk()[0].health.weight, 151);
    // The program's version as a conflict copy, the disk's in the backups.
    const std::vector<std::string> copies = Named(dir / "data", "Ann (conflict ");
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_NE(notices[0].find(copies[0]), std::string::npos);
    const std::vector<std::string> before = Named(BackupFolder(Data()), "Ann (before merge ");
    ASSERT_EQ(before.size(), 1u);
    std::string bytes, error;
    ASSERT_EQ(ReadFileBytes(BackupFolder(Data()) + "/" + before[0], bytes, error), ReadStatus::Ok);
    CUserProfile profile;
    std::vector<CDayRecord> days;
    CArchiveReader in(bytes, "backup");
    DecodeUserFile(in, profile, days);
    EXPECT_EQ(days[0].health.weight, 149);
}

TEST_F(SaveMergeTest, WithoutABaseOrWithIdsMadeOnBothSidesTheSaveKeepsItApartAsBefore)
{
    // Their qbd.db gave the next custom food id too: only the tool can renumber.
    CDataStore elsewhere;
    elsewhere.dataDir = Data();
    elsewhere.LoadAll();
    CFood soup;
    // Both stores loaded the same next id, and the stew below is a copy of the soup, so two
    // different foods end up with one id.
    soup.id = elsewhere.nextCustomFoodId++;
    soup.name = "Soup";
    elsewhere.customFoods.push_back(soup);
    std::string error;
    ASSERT_TRUE(WriteFileAtomically(Data() + "/qbd.db", EncodeSharedFile(elsewhere), error));
    CFood stew = soup;
    stew.name = "Stew";
    program.customFoods.push_back(stew);
    ++program.nextCustomFoodId;
    program.SaveChanges();
    const std::vector<std::string> notices = program.TakeNotices();
    ASSERT_EQ(notices.size(), 2u);
    EXPECT_NE(notices[0].find("fennick-tool merge"), std::string::npos) << notices[0];
    const std::vector<std::string> copies = Named(dir / "data", "qbd (conflict ");
    ASSERT_EQ(copies.size(), 1u);
    // The copy keeps the version both started from, for fennick-tool merge.
    std::string base, copyBase;
    ASSERT_EQ(ReadFileBytes((dir / "state" / "qbd.db").string(), base, error), ReadStatus::Ok);
    // The base is stored under the conflict copy's own file name, which is how the two are paired.
    ASSERT_EQ(ReadFileBytes((dir / "state" / copies[0]).string(), copyBase, error), ReadStatus::Ok);
    EXPECT_EQ(copyBase, base);

    // A program that keeps no bases diverts as it always did.
    CDataStore plain;
    plain.dataDir = Data();
    plain.LoadAll();
    plain.LoadUser(0);
    plain.TakeNotices();
    // Sleep here and pulse below are different fields, yet without a base the save still writes a
    // conflict copy and reports no merge.
    ChangeAnnElsewhere([](std::vector<CDayRecord>& d) { d[0].health.sleep = 5; });
    plain.DayOf(kMonday).health.pulse = 70;
    plain.SaveChanges();
    EXPECT_EQ(Named(dir / "data", "Ann (conflict ").size(), 1u);
    EXPECT_TRUE(plain.mergedStatus.empty());
}

}  // namespace
