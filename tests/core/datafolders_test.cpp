// SPDX-License-Identifier: GPL-3.0-or-later
// Where the program and fennick-tool keep and find their files.
#include "data/datafolders.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "data/backups.h"

namespace fs = std::filesystem;

namespace {

class DataFoldersTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        root = fs::temp_directory_path() / ("fennick-folders-test-" + std::to_string(::getpid()));
        fs::remove_all(root);
        for (const char* sub : {"build/bin", "build/share/fennick", "usr/bin", "usr/share/fennick", "home", "sys"})
            fs::create_directories(root / sub);
        Touch("build/bin/foods.db");
        Touch("usr/share/fennick/foods.db");
        env.home = Path("home");
        env.xdgDataDirs = Path("sys");
    }
    void TearDown() override { fs::remove_all(root); }

    std::string Path(const std::string& sub) const { return (root / sub).string(); }
    void Touch(const std::string& sub) const { std::ofstream(root / sub) << "x"; }

    fs::path root;
    CFolderEnvironment env;
};

TEST_F(DataFoldersTest, EachWayOfRunningGetsItsFolders)
{
    const std::string perUser = Path("home/.local/share/ORV Fennick/Fennick");
    struct Case {
        const char* name;
        std::string program, option;
        std::string dataDir, foods;
        std::vector<std::string> examples;
    };
    const std::vector<Case> cases = {
        // A build runs in place: its bin/ holds foods.db and can be written.
        {"build folder", Path("build/bin"), "", Path("build/bin"), Path("build/bin/foods.db"), {}},
        // Installed: the person's folder, and the installed foods.db.
        {"installed",
         Path("usr/bin"),
         "",
         perUser,
         Path("usr/share/fennick/foods.db"),
         {Path("usr/share/fennick"), Path("sys/ORV Fennick/Fennick")}},
        {"installed, --data-dir",
         Path("usr/bin"),
         Path("chosen/"),
         Path("chosen"),
         Path("usr/share/fennick/foods.db"),
         {Path("usr/share/fennick"), Path("sys/ORV Fennick/Fennick")}},
        // A build's --data-dir reads the build's foods.db; its example comes
        // from the pristine pair, never from bin/, whose qbd.db may be a person's.
        {"build folder, --data-dir",
         Path("build/bin"),
         Path("usr/../chosen"),
         Path("chosen"),
         Path("build/bin/foods.db"),
         {Path("build/share/fennick"), Path("sys/ORV Fennick/Fennick")}},
    };
    for (const Case& c : cases) {
        const CFolderPlan plan = PlanDataFolders(c.program, c.option, env);
        EXPECT_EQ(plan.dataDir, c.dataDir) << c.name;
        EXPECT_EQ(plan.chosen, !c.option.empty()) << c.name;
        EXPECT_EQ(plan.Locate("foods.db"), c.foods) << c.name;
        EXPECT_EQ(plan.exampleDirs, c.examples) << c.name;
        // Nothing is made by deciding.
        EXPECT_FALSE(fs::exists(plan.dataDir) && plan.dataDir != c.program) << c.name;
    }

    // The person's folder, once it exists, holds what is found first.
    fs::create_directories(perUser);
    std::ofstream(fs::path(perUser) / "foods.db") << "own";
    EXPECT_EQ(PlanDataFolders(Path("usr/bin"), "", env).Locate("foods.db"), perUser + "/foods.db");
    EXPECT_EQ(PlanDataFolders(Path("usr/bin"), "", env).Locate("tips.txt"), perUser + "/tips.txt");
}

TEST_F(DataFoldersTest, PerUserFolderFollowsTheEnvironment)
{
    const struct {
        std::string xdgDataHome, expected;
    } cases[] = {
        {"", Path("home/.local/share/ORV Fennick/Fennick")},
        {Path("xdg"), Path("xdg/ORV Fennick/Fennick")},
        {"relative/dir", Path("home/.local/share/ORV Fennick/Fennick")},  // not absolute: ignored
    };
    for (const auto& c : cases) {
        CFolderEnvironment e = env;
        e.xdgDataHome = c.xdgDataHome;
        EXPECT_EQ(PerUserDataFolder(e), c.expected) << c.xdgDataHome;
    }
    // Without $XDG_DATA_DIRS the standard's system folders are searched.
    CFolderEnvironment e = env;
    e.xdgDataDirs.clear();
    const CFolderPlan plan = PlanDataFolders(Path("usr/bin"), "", e);
    EXPECT_EQ(plan.shippedDirs,
              (std::vector<std::string>{Path("usr/share/fennick"), "/usr/local/share/ORV Fennick/Fennick",
                                        "/usr/share/ORV Fennick/Fennick"}));
}

TEST_F(DataFoldersTest, OnlyAFolderWithFennicksFilesIsADataFolder)
{
    EXPECT_FALSE(LooksLikeDataFolder(Path("usr/bin")));
    EXPECT_FALSE(LooksLikeDataFolder(Path("build/bin")));  // foods.db alone is shipped data
    Touch("usr/bin/qbd.db");
    EXPECT_TRUE(LooksLikeDataFolder(Path("usr/bin")));
    fs::create_directories(BackupFolder(Path("home")));
    EXPECT_TRUE(LooksLikeDataFolder(Path("home")));
}

}  // namespace
