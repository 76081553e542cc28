// SPDX-License-Identifier: GPL-3.0-or-later
// The one way files the person asks for are written: where they may go, and
// what they never replace.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "data/datastore.h"
#include "data/fileio.h"
#include "data/outputfile.h"

namespace fs = std::filesystem;

namespace {

// Checks where exports may be written, by comparing the status and message each writer returns
// with what is on disk afterwards. Every test gets a fresh folder tree: a data folder, an
// installed food folder, and an elsewhere folder holding links, a FIFO and an old file. The store
// only has to know the first two paths, since no database is loaded. A refusal counts as correct
// only if the target is left as it was, so the tests look at files as well as results.
std::string ReadAll(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class OutputFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The process id keeps parallel runs apart. Removing the tree first clears what an aborted
        // run with the same id left behind.
        root = fs::temp_directory_path() / ("fennick-output-" + std::to_string(::getpid()));
        fs::remove_all(root);
        for (const char* folder : {"data/backups", "installed", "elsewhere"})
            fs::create_directories(root / folder);
        // Each file holds its own relative path as content, so a later read shows at once whether
        // it was overwritten.
        for (const char* name : {"data/qbd.db", "data/Ann.db", "data/.fennick.lock", "data/backups/Ann.2024-05-01.db",
                                 "installed/foods.db", "elsewhere/old.pdf"})
            std::ofstream(root / name) << name;
        // The link has a harmless name in a harmless folder; only following it shows that the
        // target is a database.
        fs::create_symlink(root / "data" / "Ann.db", root / "elsewhere" / "to-ann.pdf");
        fs::create_symlink(root / "data" / "backups", root / "elsewhere" / "to-backups");
        // A link reaches a device without creating a device node, which would need privileges.
        fs::create_symlink("/dev/null", root / "elsewhere" / "to-null.csv");
        EXPECT_EQ(::mkfifo((root / "elsewhere" / "pipe.pdf").c_str(), 0600), 0);
        store.dataDir = (root / "data").string();
        store.foodDatabaseDir = (root / "installed").string();
    }
    void TearDown() override { fs::remove_all(root); }

    fs::path root;
    CDataStore store;
};

TEST_F(OutputFileTest, RefusesTheDataFolderLinksIntoItAndSpecialFiles)
{
    using Status = COutputResult::Status;
    struct Case {
        const char* path;
        Status status;
        const char* says;
    };
    // A .db name directly in the data folder gets the data file message, whatever its case and
    // even if no such file exists, as with Carl.DB. Other names in there, and databases in
    // backups, get the folder message.
    const Case cases[] = {
        {"data/Ann.db", Status::Refused, "is one of Fennick's data files"},
        {"data/Carl.DB", Status::Refused, "is one of Fennick's data files"},
        {"installed/foods.db", Status::Refused, "is one of Fennick's data files"},
        {"elsewhere/to-ann.pdf", Status::Refused, "is one of Fennick's data files"},
        {"data/.fennick.lock", Status::Refused, "is in Fennick's data folder"},
        {"data/backups/Ann.2024-05-01.db", Status::Refused, "is in Fennick's data folder"},
        {"data/report.csv", Status::Refused, "is in Fennick's data folder"},
        {"elsewhere/to-backups/chart.pdf", Status::Refused, "is in Fennick's data folder"},
        // Never waits on a FIFO nobody reads, never replaces a device.
        {"elsewhere/pipe.pdf", Status::Refused, "is a FIFO or a device"},
        {"elsewhere/to-null.csv", Status::Refused, "is a FIFO or a device"},
        {"elsewhere", Status::Refused, "is not a file that an export may replace"},
        {"elsewhere/old.pdf", Status::Written, ""},
        {"elsewhere/new.pdf", Status::Written, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        const fs::path path = root / c.path;
        // is_regular_file follows links, so to-ann.pdf is read through to Ann.db and compared
        // again afterwards. The test also keeps ReadAll away from the FIFO, where opening for
        // reading would block.
        const std::string before = fs::is_regular_file(path) ? ReadAll(path) : std::string();
        const COutputResult result = WriteOutputFile(store, path.string(), "%PDF written", SpecialFiles::Refuse);
        EXPECT_EQ(result.status, c.status) << result.message;
        EXPECT_NE(result.message.find(c.says), std::string::npos) << result.message;
        if (c.status == Status::Written) {
            // Equality also proves that nothing of the old content remains: old.pdf held 17 bytes
            // and the new text has 12.
            EXPECT_EQ(ReadAll(path), "%PDF written");
        } else if (fs::is_regular_file(path)) {
            EXPECT_EQ(ReadAll(path), before);
        }
    }
    // A writer that renames a finished file over the target would have replaced these nodes, which
    // the status alone would not tell.
    EXPECT_TRUE(fs::is_fifo(root / "elsewhere" / "pipe.pdf"));
    EXPECT_TRUE(fs::is_symlink(root / "elsewhere" / "to-null.csv"));
    // The loop compares only regular files, so targets that must not come into being are checked
    // here, the second one where the to-backups link really leads.
    EXPECT_FALSE(fs::exists(root / "data" / "report.csv"));
    EXPECT_FALSE(fs::exists(root / "data" / "backups" / "chart.pdf"));
}

TEST_F(OutputFileTest, AStreamForTheToolIsNeverWaitedOnWithoutAReader)
{
    // The tool writes a FIFO as a stream; one nobody reads fails at once
    // when waiting is not allowed.
    std::string error;
    // An ordinary open for writing would hang the test here until a reader came.
    EXPECT_FALSE(WriteToStream((root / "elsewhere" / "pipe.pdf").string(), "x", error, false));
    EXPECT_EQ(error, "nobody reads from it");
    // The same path is refused in the test above; only the SpecialFiles argument makes it
    // writable.
    const COutputResult devNull =
        WriteOutputFile(store, (root / "elsewhere" / "to-null.csv").string(), "x", SpecialFiles::WriteAsStream);
    EXPECT_TRUE(devNull.Written()) << devNull.message;
}

TEST_F(OutputFileTest, AFolderOfFilesKeepsTheSameRules)
{
    const std::vector<std::pair<std::string, std::string>> files = {{"a.csv", "1"}, {"b.csv", "2"}};
    EXPECT_EQ(WriteOutputFolder(store, (root / "data" / "csv").string(), files).status, COutputResult::Status::Refused);
    EXPECT_FALSE(fs::exists(root / "data" / "csv"));
    EXPECT_EQ(WriteOutputFolder(store, (root / "elsewhere" / "to-backups").string(), files).status,
              COutputResult::Status::Refused);
    // A link among the files is refused before any is written.
    fs::create_directories(root / "out");
    // The link stands at the second name in the list, so a missing a.csv afterwards shows that all
    // names are checked before the first write.
    fs::create_symlink(root / "data" / "Ann.db", root / "out" / "b.csv");
    const COutputResult linked = WriteOutputFolder(store, (root / "out").string(), files);
    EXPECT_EQ(linked.status, COutputResult::Status::Refused);
    EXPECT_NE(linked.message.find("b.csv is not a file"), std::string::npos) << linked.message;
    EXPECT_FALSE(fs::exists(root / "out" / "a.csv"));
    EXPECT_EQ(ReadAll(root / "data" / "Ann.db"), "data/Ann.db");
    // With the link gone the same call succeeds, so an existing folder was not the reason for the
    // refusal.
    fs::remove(root / "out" / "b.csv");
    EXPECT_TRUE(WriteOutputFolder(store, (root / "out").string(), files).Written());
    EXPECT_EQ(ReadAll(root / "out" / "b.csv"), "2");
}

}  // namespace
