// SPDX-License-Identifier: GPL-3.0-or-later
#include "data/fooddatabase.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>

#include "data/dbfiles.h"
#include "data/fileio.h"
#include "data/platform.h"
#include "testfiles.h"

namespace fs = std::filesystem;

namespace {

// A food whose name and first nutrient differ from one id to the next, so a mix-up between foods
// shows in a comparison. A quarter of these small ids is exact in a float, so equality holds after
// a trip through the file.
CFood Food(int32_t id, const std::string& name)
{
    CFood food;
    food.id = id;
    food.group = 1;
    food.name = name;
    food.nutrients[0] = static_cast<float>(id) / 4;
    food.servings = {{128, "1 cup"}};
    return food;
}

// Two data folders of their own, each with a foods.db of its own foods.
class FoodDatabasePreloadTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The random number beside the process id gives each test its own folder, even when one
        // process runs several.
        std::random_device seed;
        top_ = fs::temp_directory_path() /
               ("fennick-preload-" + std::to_string(::getpid()) + "-" + std::to_string(seed()));
        WriteFolders();
    }

    // The folders afresh.
    void WriteFolders() const
    {
        // Everything is removed first because the cases below delete, cut, enlarge or replace
        // foods.db, and none may see what the one before it did.
        fs::remove_all(top_);
        fs::create_directories(Dir());
        fs::create_directories(OtherDir());
        CIntakeRef fibre;
        fibre.number = 291;
        fibre.recommended.fill(25);
        // A negative id lives outside the dense part of the id index.
        Spit(Dir() / "foods.db", EncodeFoodDatabase({Food(1001, "Apple"), Food(-5, "Odd"), Food(1002, "Pear")},
                                                    {{208, "kcal", "Energy"}}, {{1, "Fruits"}}, {fibre}));
        Spit(OtherDir() / "foods.db", EncodeFoodDatabase({Food(2001, "Leek")}, {}, {}, {}));
    }

    void TearDown() override
    {
        // The injected faults outlive a test, so they are cleared even when an assertion ended it
        // early. The removal below takes an error code and so does not throw from here.
        PlatformFaults() = {};
        std::error_code ec;
        fs::remove_all(top_, ec);
    }

    fs::path Dir() const { return top_ / "data"; }
    fs::path OtherDir() const { return top_ / "other"; }

    // A store over Dir(), loaded with the preload when one is given.
    struct CLoad {
        CDataStore store;
        // Neither of the results the tests expect, 0 and 1, so a load that never ran cannot pass
        // for one.
        int result = -1;
        std::vector<std::string> notices;
    };
    // Without a preload the store reads foods.db itself, which gives the reference that the
    // preloaded stores are compared with. The folder has to be set before LoadAll, and the notices
    // are taken after it, since loading is what produces them.
    CLoad Load(CFoodDatabasePreload* preload = nullptr) const
    {
        CLoad load;
        load.store.dataDir = Dir().string();
        load.result = load.store.LoadAll(preload);
        load.notices = load.store.TakeNotices();
        return load;
    }

    fs::path top_;
};

// Compares the lists and also the lookup by id, which has an index of its own that could be wrong
// while the lists agree. The ids 2001 and 7 are not in Dir(), so there both sides should find
// nothing and give "-".
void ExpectSameFoods(const CDataStore& a, const CDataStore& b)
{
    EXPECT_EQ(a.foodDatabaseLoaded, b.foodDatabaseLoaded);
    EXPECT_EQ(a.foods, b.foods);
    EXPECT_EQ(a.nutrientDefs, b.nutrientDefs);
    EXPECT_EQ(a.foodGroups, b.foodGroups);
    EXPECT_EQ(a.intakeRefs, b.intakeRefs);
    for (int32_t id : {1001, 1002, -5, 2001, 7})
        EXPECT_EQ(a.FindFood(id) ? a.FindFood(id)->name : "-", b.FindFood(id) ? b.FindFood(id)->name : "-")
            << "food " << id;
}

// Loads each state of the file twice, by the store alone and through a preload, and expects the
// same result, notices and foods. A failure met ahead of time must therefore reach the user in the
// same words as one met during the load.
TEST_F(FoodDatabasePreloadTest, APreloadOfTheStoresFoodDatabaseLoadsWhatTheStoresOwnReadDoes)
{
    // The fault below is matched by comparing path texts, so this spelling has to be the one the
    // reader uses.
    const std::string path = (Dir() / "foods.db").generic_string();
    struct Case {
        const char* name;
        std::function<void()> make;
        int result;
        std::string notice;  // a part of the one notice expected
    } cases[] = {
        {"good", [] {}, 0, ""},
        {"missing", [&] { fs::remove(path); }, 1, " is missing, so no food can be looked up"},
        {"damaged", [&] { fs::resize_file(path, fs::file_size(path) - 3); }, 1,
         "The food database cannot be read: " + path + ": a count of 1 at byte "},
        {"unreadable",
         [&] { PlatformFaults().readError = [path](const std::string& p) { return p == path ? EACCES : 0; }; }, 1,
         "Could not read the food database " + path + ": Permission denied"},
        {"a link to nothing",
         [&] {
             // A link cannot be created over an existing file, so the good one goes first.
             fs::remove(path);
             fs::create_symlink(top_ / "unplugged" / "foods.db", path);
         },
         1, "which does not exist"},
        // Sparse: no disk space, but a size no journal reaches.
        {"too large", [&] { fs::resize_file(path, kMaxDataFileBytes + 1); }, 1, "more than any journal reaches"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteFolders();
        c.make();
        const CLoad own = Load();
        // Declared outside the block so that it outlives the preload: the checks below then also
        // show that the loaded store needs nothing the preload owned.
        CLoad preloaded;
        {
            CFoodDatabasePreload preload(path);
            preloaded = Load(&preload);
        }
        PlatformFaults() = {};  // once the preload's thread is gone
        EXPECT_EQ(own.result, c.result);
        EXPECT_EQ(preloaded.result, c.result);
        EXPECT_EQ(preloaded.notices, own.notices);
        if (c.notice.empty()) {
            EXPECT_TRUE(own.notices.empty()) << testing::PrintToString(own.notices);
            ASSERT_NE(preloaded.store.FindFood(-5), nullptr);
            EXPECT_EQ(preloaded.store.FindFood(-5)->name, "Odd");
            // The lookup has to point into this store's own list, not at a food left behind in the
            // preload.
            EXPECT_EQ(preloaded.store.FindFood(1002), &preloaded.store.foods[2]);
        } else
            EXPECT_TRUE(own.notices.size() == 1 && own.notices[0].find(c.notice) != std::string::npos)
                << testing::PrintToString(own.notices);
        ExpectSameFoods(preloaded.store, own.store);
    }
}

TEST_F(FoodDatabasePreloadTest, APreloadOfAnotherFileIsLeftAndTheStoreReadsItsOwn)
{
    const CLoad own = Load();
    // Makes sure there is something to compare; two empty stores would agree as well.
    ASSERT_EQ(own.store.foods.size(), 3u);
    // One path leads to a good file with other foods, the other to no file at all. Neither the
    // wrong foods nor the failed read may show in the store or its notices.
    for (const fs::path& elsewhere : {OtherDir() / "foods.db", top_ / "nowhere" / "foods.db"}) {
        SCOPED_TRACE(elsewhere);
        CFoodDatabasePreload preload(elsewhere.generic_string());
        const CLoad preloaded = Load(&preload);
        EXPECT_EQ(preloaded.result, 0);
        EXPECT_TRUE(preloaded.notices.empty());
        ExpectSameFoods(preloaded.store, own.store);
    }
}

// Take hands the result over, so a second call for the same path gets nothing. A store that is
// offered the emptied preload still ends up with its three foods and does not load an empty list.
TEST_F(FoodDatabasePreloadTest, APreloadIsTakenOnce)
{
    CFoodDatabasePreload preload((Dir() / "foods.db").generic_string());
    EXPECT_TRUE(preload.Take(preload.Path()).has_value());
    EXPECT_FALSE(preload.Take(preload.Path()).has_value());
    // The store then reads for itself.
    const CLoad load = Load(&preload);
    EXPECT_EQ(load.store.foods.size(), 3u);
}

}  // namespace
