// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/export.h"
#include "data/datastore.h"

namespace fs = std::filesystem;

namespace {

class ExportTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        root = fs::temp_directory_path() / ("fennick-export-" + std::to_string(::getpid()));
        fs::remove_all(root);
        fs::create_directories(root / "data");
        fs::create_directories(root / "installed");
        fs::create_directories(root / "elsewhere");
        for (const char* name : {"data/qbd.db", "data/Ann.db", "data/notes.txt", "installed/foods.db"})
            std::ofstream(root / name) << name;
        store.dataDir = (root / "data").string();
        store.foodDatabaseDir = (root / "installed").string();
    }
    void TearDown() override { fs::remove_all(root); }

    fs::path root;
    CDataStore store;
};

TEST_F(ExportTest, DataFilesAreNoTarget)
{
    fs::create_symlink(root / "data" / "Ann.db", root / "elsewhere" / "link.json");
    struct Case {
        const char* path;
        bool refused;
    };
    const Case cases[] = {
        {"data/Ann.db", true},         {"data/qbd.db", true},     {"data/../data/Ann.db", true},
        {"installed/foods.db", true},  {"data/Carl.db", true},    {"data/Carl.DB", true},
        {"elsewhere/link.json", true}, {"data/notes.txt", false}, {"data/ann.json", false},
        {"elsewhere/Ann.db", false},   {"data", false},           {"data/missing/x.db", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(IsDataFilePath(store, (root / c.path).string()), c.refused);
    }

    const std::string user = "Ann";
    const CUserProfile profile;
    const std::vector<CDayRecord> days;
    const CExportSource source{store, user, profile, days};
    for (ExportFormat format : {ExportFormat::Json, ExportFormat::Csv}) {
        const CExportOutcome outcome =
            WriteExport(source, format, (root / "data" / "Ann.db").string(), SpecialFiles::Refuse);
        EXPECT_FALSE(outcome.written);
        EXPECT_NE(outcome.message.find("Ann.db is one of Fennick's data files"), std::string::npos) << outcome.message;
    }
    std::ifstream in(root / "data" / "Ann.db");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "data/Ann.db");
}

}  // namespace
