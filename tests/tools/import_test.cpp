// SPDX-License-Identifier: GPL-3.0-or-later
// fennick-tool import on copies of the example user's folder and of the
// ten-year folder the benchmarks use.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "../../bench/benchdata.h"
#include "toolrun.h"

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

namespace {

ToolResult RunTool(const std::vector<std::string>& args)
{
    return RunCommand({}, FENNICK_TOOL, args, 120);
}

using Snapshot = std::map<std::string, std::pair<std::string, fs::file_time_type>>;
// Maps each file name to its bytes and its write time, so equal snapshots mean that no file came,
// went, changed or got a new write time. Subfolders are not entered.
Snapshot Take(const fs::path& dir)
{
    Snapshot s;
    for (const auto& e : fs::directory_iterator(dir))
        // The lock file is the tool's, made once and never written.
        if (e.is_regular_file() && e.path().filename() != ".fennick.lock")
            s[e.path().filename().string()] = {ReadAll(e.path()), fs::last_write_time(e.path())};
    return s;
}

// Each test gets a folder of its own. root/example is a full copy of the shipped data, so imports
// can write there without touching the originals.
class ImportTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        root = FreshTestFolder("fennick-import-");
        fs::create_directories(root / "empty");
        const fs::path shipped(FENNICK_SHIPPED_DATA);
        fs::create_directories(root / "example");
        for (const char* name : {"foods.db", "qbd.db", "Example User.db"})
            fs::copy_file(shipped / name, root / "example" / name);
        fs::copy_file(shipped / "foods.db", root / "empty" / "foods.db");
    }
    void TearDown() override { fs::remove_all(root); }

    // A failed run is only recorded, because ASSERT macros cannot be used in a function that
    // returns a value. The caller gets whatever text was read and goes on.
    std::string Export(const fs::path& dir, const std::string& user, const std::string& name)
    {
        const fs::path out = root / name;
        const ToolResult r =
            RunTool({"export", "--user", user, "--format", "json", "--out", out.string(), "--data-dir", dir.string()});
        EXPECT_EQ(r.status, 0) << r.output;
        return ReadAll(out);
    }
    // Hands back the result unchecked, since some tests expect a refusal. import.json lies outside
    // dir and so does not show in a snapshot of it.
    ToolResult Import(const fs::path& dir, const std::string& user, const std::string& document)
    {
        const fs::path file = root / "import.json";
        WriteAll(file, document);
        return RunTool({"import", "--user", user, file.string(), "--data-dir", dir.string()});
    }

    fs::path root;
};

// Moves a user into a folder that holds only foods.db, so the profile, days and definitions can
// come from nowhere but the document. The second export must then equal the first.
TEST_F(ImportTest, ExportImportExportGivesTheSameDocument)
{
    const struct {
        fs::path dir;
        std::string user;
    } cases[] = {{root / "example", "Example User"}, {BenchData().dir, CBenchData::kUserName}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.user);
        // The second round needs a new folder: copy_file without options throws when the target
        // exists, and the first user's data would still be there.
        fs::remove_all(root / "into");
        fs::create_directories(root / "into");
        fs::copy_file(c.dir / "foods.db", root / "into" / "foods.db");
        const std::string first = Export(c.dir, c.user, "first.json");
        ASSERT_FALSE(first.empty());
        const ToolResult r = Import(root / "into", c.user, first);
        ASSERT_EQ(r.status, 0) << r.output;
        EXPECT_NE(r.output.find("new, 0 merged"), std::string::npos) << r.output;
        EXPECT_TRUE(Export(root / "into", c.user, "second.json") == first);
        const ToolResult check = RunTool({"check", "--data-dir", (root / "into").string()});
        EXPECT_EQ(check.status, 0) << check.output;
    }
}

TEST_F(ImportTest, ADayInBothIsMergedByRecordNeverDoubled)
{
    const fs::path dir = root / "example";
    const Json original = Json::parse(Export(dir, "Example User", "original.json"));
    Json doc = original;
    Json& days = doc["days"];
    ASSERT_GT(days.size(), 3u);
    // One more meal on the first day, another text on the third, a new day.
    Json meal = days[0]["meals"][0];
    // The copied meal gets its own time and kind, so it counts as another record; the day's own
    // date in front keeps it on that day.
    meal["time"] = days[0]["date"].get<std::string>() + "T12:34:00";
    meal["kind"] = 5;
    days[0]["meals"].push_back(meal);
    days[2]["journal"]["Personal"] = "written on the laptop";
    Json added = days[1];
    added["date"] = "2001-02-03";
    days.push_back(added);

    ToolResult r = Import(dir, "Example User", doc.dump(2));
    ASSERT_EQ(r.status, 0) << r.output;
    // Days 0 and 2 differ from the folder and are merged, the 2001 day is new, and the rest are as
    // before: a user with 10 days gives 1 new, 2 merged and 8 already there.
    const std::string counts = "1 new, 2 merged with the days already there, " +
                               std::to_string(original["days"].size() - 2) + " already there";
    EXPECT_NE(r.output.find(counts), std::string::npos) << r.output;
    const Json merged = Json::parse(Export(dir, "Example User", "merged.json"));
    ASSERT_EQ(merged["days"].size(), original["days"].size() + 1);
    // Days come out by date, so the one appended last is first here and each old day moves up by
    // one: original day 0 is at 1, day 2 at 3 and day 3 at 4.
    EXPECT_EQ(merged["days"][0]["date"], "2001-02-03");
    EXPECT_EQ(merged["days"][1]["meals"].size(), original["days"][0]["meals"].size() + 1);
    const std::string text = merged["days"][3]["journal"]["Personal"];
    EXPECT_NE(text.find("written on the laptop"), std::string::npos) << text;
    EXPECT_EQ(merged["days"][4], original["days"][3]);

    // The same file again changes nothing at all.
    const Snapshot before = Take(dir);
    r = Import(dir, "Example User", doc.dump(2));
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_NE(r.output.find("0 new, 0 merged"), std::string::npos) << r.output;
    EXPECT_TRUE(Take(dir) == before);
}

// Each table case spoils one place of a good document and imports it twice, for a user who is
// there and one who is not. Both runs must exit with 1.
TEST_F(ImportTest, AFileOfAnotherShapeIsRefusedNamingThePlace)
{
    const fs::path dir = root / "example";
    const Json doc = Json::parse(Export(dir, "Example User", "doc.json"));
    size_t withWorkout = 0;
    while (withWorkout < doc["days"].size() && doc["days"][withWorkout]["workouts"].empty())
        ++withWorkout;
    ASSERT_LT(withWorkout, doc["days"].size());
    const std::string workout = "days[" + std::to_string(withWorkout) + "].workouts[0]";
    using Change = std::function<void(Json&)>;
    const struct {
        // Text the output must contain. A leading dot marks the tail of a path whose day index is
        // known only at run time; the loop then looks for the head as well, such as
        // days[4].workouts[0].
        const char* says;
        Change change;
    } cases[] = {
        {"the document: is not an export of Fennick", [](Json& d) { d["program"] = "Other"; }},
        {"exportVersion: 3 is a version this Fennick does not read", [](Json& d) { d["exportVersion"] = 3; }},
        {"profile.weight: is missing", [](Json& d) { d["profile"].erase("weight"); }},
        {"days[0].date: \"2024-02-30\" is not a date", [](Json& d) { d["days"][0]["date"] = "2024-02-30"; }},
        {"days[1].meals[0].entries[0].amount: 1e+09 is not between 0 and",
         [](Json& d) { d["days"][1]["meals"][0]["entries"][0]["amount"] = 1e9; }},
        {"days[1].health.weight: -5 is not between 0", [](Json& d) { d["days"][1]["health"]["weight"] = -5; }},
        {"days[1].meals[0].entries[0].food: food 49999 is not in the food database",
         [](Json& d) { d["days"][1]["meals"][0]["entries"][0]["food"] = 49999; }},
        {".routine: routine 999 is not among the document's definitions",
         [withWorkout](Json& d) { d["days"][withWorkout]["workouts"][0]["routine"] = 999; }},
        {"days: is not a list", [](Json& d) { d["days"] = Json::object(); }},
    };
    // One snapshot spans all the refusals, including the broken JSON at the end, so a file written
    // for Someone New would fail the last check too.
    const Snapshot before = Take(dir);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.says);
        Json changed = doc;
        c.change(changed);
        for (const char* user : {"Example User", "Someone New"}) {
            const ToolResult r = Import(dir, user, changed.dump());
            EXPECT_EQ(r.status, 1) << r.output;
            EXPECT_NE(r.output.find("was not imported, and nothing was changed"), std::string::npos) << r.output;
            EXPECT_NE(r.output.find(c.says), std::string::npos) << r.output;
            if (std::string(c.says).front() == '.') {
                EXPECT_NE(r.output.find(workout), std::string::npos) << r.output;
            }
        }
    }
    const ToolResult notJson = Import(dir, "Example User", "{\"program\": ");
    EXPECT_EQ(notJson.status, 1);
    EXPECT_NE(notJson.output.find("the document: is not JSON"), std::string::npos) << notJson.output;
    EXPECT_TRUE(Take(dir) == before);
}

// Undoes the later changes in a current export, then imports the result as a new user into the
// same folder, where its ids still mean the same things.
TEST_F(ImportTest, AFileOfTheFirstVersionStillReads)
{
    // Version 1 named no definitions (its ids are those of the folder it came
    // from), wrote plan dates with a time and counted sets from 0.
    const fs::path dir = root / "example";
    const std::string current = Export(dir, "Example User", "doc.json");
    Json doc = Json::parse(current);
    doc["exportVersion"] = 1;
    doc.erase("definitions");
    // A plan date such as 2024-01-01 becomes 2024-01-01T01:00:00; the import must drop the time
    // again for the texts to match.
    for (const char* key : {"planStart", "planEnd"})
        doc["profile"][key] = doc["profile"][key].get<std::string>() + "T01:00:00";
    for (Json& day : doc["days"])
        for (Json& w : day["workouts"])
            for (Json& s : w["sets"]) {
                // Set 1 becomes setNumber 0. The old value has to be read before its key is
                // erased.
                s["setNumber"] = s["set"].get<int>() - 1;
                s.erase("set");
            }
    const ToolResult r = Import(dir, "Old", doc.dump(2));
    ASSERT_EQ(r.status, 0) << r.output;
    Json again = Json::parse(Export(dir, "Old", "old.json"));
    again["user"] = "Example User";
    // ordered_json keeps the keys in the order of the file, so the dump can be compared with the
    // tool's text directly once the user's name is put back.
    EXPECT_EQ(again.dump(2) + "\n", current);
}

}  // namespace
