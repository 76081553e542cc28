// SPDX-License-Identifier: GPL-3.0-or-later
// Runs the built fennick-tool on small data folders made here.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "data/archive.h"
#include "data/backups.h"
#include "data/datastore.h"
#include "data/datetext.h"
#include "data/dbfiles.h"
#include "data/fileio.h"
#include "health/workoutdraft.h"
#include "toolrun.h"

namespace fs = std::filesystem;

namespace {

// Runs fennick-tool as a process of its own on small data folders and judges it by its exit
// status, its output and the files it leaves. SetUp writes the folder with the program's own
// encoders and plants some flaws; With adds the folder to a command line, and RunTool runs a copy
// of the tool. Snapshots from Take, made before and after a command, show that it changed nothing.
// The tests expect status 0 for success, 1 for a request that cannot be met or data that cannot be
// read, and 2 for wrong usage.
constexpr Time kMarch14 = 1615780740;  // 2021-03-14 23:59 EDT
// The clocks went forward early on March 14, before either time, so 86400 seconds later it is
// 23:59 again.
constexpr Time kMarch15 = kMarch14 + 86400;

// A copy of the tool in a folder of its own, so that no shipped foods.db
// lies beside it or in an installed folder (the built one has the build's
// beside it); removed when the tests end.
class CToolCopy {
public:
    // The process id in the name keeps test programs that run side by side apart; with one shared
    // folder, the first to end would remove the tool under the others.
    CToolCopy() : dir_(fs::temp_directory_path() / ("fennick-tool-copy-" + std::to_string(::getpid())))
    {
        fs::create_directories(dir_ / "bin");
        // Overwriting lets the copy succeed where a killed run with the same process id left its
        // folder behind.
        fs::copy_file(FENNICK_TOOL, Path(), fs::copy_options::overwrite_existing);
    }
    ~CToolCopy() { fs::remove_all(dir_); }
    std::string Path() const { return (dir_ / "bin" / "fennick-tool").string(); }

private:
    fs::path dir_;
};

// Runs program with args, with the environment's HOME and XDG folders set
// as env gives them (no system folders unless env names some).
ToolResult RunProgram(const std::string& program, const std::vector<std::string>& args,
                      const std::vector<std::string>& env = {}, bool withStderr = true)
{
    // The variables are set for the tool alone and not for the test program. XDG_DATA_DIRS comes
    // first, so an entry of the same name in env comes later and wins.
    std::string prefix = "env XDG_DATA_DIRS=/nonexistent";
    for (const std::string& e : env)
        prefix += " " + Quote(e);
    return RunCommand(prefix, program, args, 60, withStderr);
}

// Tests that parse the output pass false for withStderr, so that messages on standard error do not
// mix with the document.
ToolResult RunTool(const std::vector<std::string>& args, bool withStderr = true)
{
    // Static, so that the copy is made at the first call, shared by later ones and removed by its
    // destructor when the test program exits normally.
    static const CToolCopy tool;
    return RunProgram(tool.Path(), args, {}, withStderr);
}

// Every file of a folder with its bytes and modification time.
struct Snapshot {
    std::map<std::string, std::pair<std::string, fs::file_time_type>> files;
    // Names, bytes and times are compared together, so a file written again with the same bytes
    // can still show as a change by its time.
    bool operator==(const Snapshot&) const = default;
};

// Looks at one level only. What lies in backups needs a snapshot of its own.
Snapshot Take(const fs::path& dir)
{
    Snapshot s;
    for (const auto& e : fs::directory_iterator(dir))
        s.files[e.path().filename().string()] = {ReadAll(e.path()), fs::last_write_time(e.path())};
    return s;
}

// Searching backwards from position 0 can match only at the start of the name. An empty prefix
// gives the names of all entries, in the order in which the folder lists them.
std::vector<std::string> FilesStartingWith(const fs::path& dir, const std::string& prefix)
{
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir))
        if (e.path().filename().string().rfind(prefix, 0) == 0)
            names.push_back(e.path().filename().string());
    return names;
}

// A food's values run parallel to the definitions: the value goes to the index of the definition
// with this number, not to the number itself. A number without a definition changes nothing.
void SetNutrient(const std::vector<CNutrientDef>& defs, CFood& food, int number, float value)
{
    for (size_t i = 0; i < defs.size(); ++i)
        if (defs[i].number == number)
            food.nutrients[i] = value;
}

// A data folder with two foods, a custom food (and a stray duplicate of it),
// one routine, a user variable and the users Ann, Bob (active) and a name
// that cannot be a file name. Ann's file holds two days, one entry of a food
// that is gone and one value of a variable that is gone.
class FennickToolTest : public ::testing::Test {
protected:
    // The figures set here come back as expected values in many tests, so a change to a food, an
    // entry or a record has to be followed there.
    void SetUp() override
    {
        dir = FreshTestFolder("fennick-tool-test-");
        fs::create_directories(dir);

        using namespace nutrient;
        // The order of this list fixes the index at which each value of a food is stored. Energy
        // comes first and is therefore nutrients[0].
        const std::vector<CNutrientDef> defs = {{kEnergy, "kcal", "Energy"},
                                                {kProtein, "g", "Protein"},
                                                {kFat, "g", "Total lipid (fat)"},
                                                {kCarbohydrate, "g", "Carbohydrate, by difference"},
                                                {kFibre, "g", "Fiber, total dietary"}};
        CFood apple;
        apple.id = 10;
        apple.name = "Apple, raw";
        apple.servings = {{100, "1 cup"}};
        SetNutrient(defs, apple, kEnergy, 52);
        // Values such as 0.25 and 0.5 are exact in a float, so the totals of the export carry no
        // rounding: 1.5 * 0.25 is 0.375.
        SetNutrient(defs, apple, kProtein, 0.25f);
        SetNutrient(defs, apple, kFat, 0.5f);
        SetNutrient(defs, apple, kCarbohydrate, 14);
        CFood bread;
        bread.id = 20;
        bread.name = "Bread, rye";
        // The amount of an entry multiplies these values directly: 0.5 of the bread gives 0.5 *
        // 250 = 125 in the export.
        SetNutrient(defs, bread, kEnergy, 250);
        SetNutrient(defs, bread, kProtein, 8);
        // One food group and an empty list of reference intakes, as check counts them.
        WriteAll(dir / "foods.db", EncodeFoodDatabase({apple, bread}, defs, {{9, "Fruits"}}, {}));

        CDataStore shared;
        shared.userNames = {"Ann", "Bob", "a/b"};
        shared.currentUser = 1;
        CFood soup;
        soup.id = 70000;
        soup.name = "Soup";
        soup.grams = 350;
        SetNutrient(defs, soup, kEnergy, 120);
        SetNutrient(defs, soup, kProtein, 6);
        // Only the name changes; the id stays 70000. Repair keeps the first food with an id, here
        // Soup, and drops this one.
        CFood strayCopy = soup;
        strayCopy.name = "Soup (copy)";
        shared.customFoods = {soup, strayCopy};
        shared.nextCustomFoodId = 70001;
        shared.fields = {{1, "Reps", kFieldNumber}, {2, "Weight", kFieldNumber}};
        shared.exercises = {CExercise{1, "Squat", {1, 2}}};
        shared.routines = {CRoutine{1, 300, "Legs", {1}}};
        CVariableDef steps;
        steps.id = 1000;
        steps.name = "Steps";
        shared.variableDefs = {steps};
        // Each counter stands one past the highest id defined: 2 gives 3 for the fields, 1 gives 2
        // for the exercises and routines, and 1000 gives 1001 for the variables.
        shared.nextFieldId = 3;
        shared.nextExerciseId = 2;
        shared.nextRoutineId = 2;
        shared.nextVariableId = 1001;
        WriteAll(dir / "qbd.db", EncodeSharedFile(shared));

        CUserProfile ann;
        ann.weight = 61.5f;
        ann.useMetric = 1;
        CDayRecord first;
        first.date = DayKey(kMarch14);
        CMeal breakfast;
        // Fifteen hours before 23:59 is 08:59 on the same day, the time that the exports show.
        breakfast.time = kMarch14 - 15 * 3600;
        breakfast.kind = 0;
        breakfast.entries = {{10, 1.5f}, {70000, 2}, {30, 1}};  // food 30 is gone
        first.meals = {breakfast};
        first.health.weight = 61.5f;
        // Variable 1000 is Steps. No variable 1001 is defined, so the second value is the one that
        // check counts and repair drops.
        first.health.values = {CVariableValue{1000, 8000, "walk", kMarch14}, CVariableValue{1001, 1, "", kMarch14}};
        CWorkout legs;
        legs.routine = 1;
        legs.calories = 300;
        legs.time = kMarch14 - 5 * 3600;
        legs.notes = "heavy";
        // Each value pairs a field's id with its text: 1 is Reps and 2 is Weight. The second set
        // follows two minutes after the first.
        legs.sets = {CExerciseSet{1, 0, legs.time, {{1, "10"}, {2, "80"}}},
                     CExerciseSet{1, 1, legs.time + 120, {{1, "8"}, {2, "85"}}}};
        first.workouts = {legs};
        // A comma, quotes and a line break in one text try the quoting of both export formats.
        first.journal[0] = "Felt good, \"really\"\nsecond line";
        CDayRecord second;
        second.date = DayKey(kMarch15);
        CMeal lunch;
        lunch.time = kMarch15 - 10 * 3600;
        lunch.kind = 2;
        lunch.entries = {{20, 0.5f}};
        second.meals = {lunch};
        // Stored newest first: the export lists days by date.
        WriteAll(dir / "Ann.db", EncodeUserFile(ann, {second, first}));

        // Bob's day refers to no food, routine or variable, so repair finds nothing to change in
        // his file.
        CDayRecord bobsDay;
        bobsDay.date = DayKey(kMarch14);
        bobsDay.journal[3] = "rest day";
        WriteAll(dir / "Bob.db", EncodeUserFile(CUserProfile{}, {bobsDay}));
    }

    void TearDown() override
    {
        fs::remove_all(dir);
        // Few tests make this folder; remove_all takes a missing path without an error.
        fs::remove_all(Outside());
    }

    // Beside the data folder: exports never go into it.
    fs::path Outside() const { return dir.string() + "-out"; }

    // Puts the folder behind the command's own options. The list is taken by value, so the
    // caller's stays as it was.
    std::vector<std::string> With(std::vector<std::string> args) const
    {
        args.push_back("--data-dir");
        args.push_back(dir.string());
        return args;
    }

    fs::path dir;
};

// The flaws planted by SetUp are told but leave the status at 0, since the program drops such
// records by itself at the next load.
TEST_F(FennickToolTest, CheckReportsWhatEachFileHoldsAndChangesNothing)
{
    // An hour back, so that a rewrite would show in the times at once.
    for (const auto& e : fs::directory_iterator(dir))
        fs::last_write_time(e.path(), fs::last_write_time(e.path()) - std::chrono::hours(1));
    const Snapshot before = Take(dir);
    const ToolResult r = RunTool(With({"check"}));
    EXPECT_EQ(r.status, 0) << r.output;
    // Each text is looked for on its own, so the order of the lines does not matter here.
    for (const char* expected : {"foods.db: 2 foods, 5 nutrient definitions, 1 food group, 0 reference intakes",
                                 "qbd.db: 3 users, 2 custom foods, 2 exercise fields, 1 exercise, 1 routine",
                                 "user \"Ann\": 2 days (2 meals, 1 workout)", "user \"Bob\" (active): 1 day",
                                 "user \"a/b\": the name cannot be a file name",
                                 "user \"Ann\": 1 value refers to a deleted variable; the program drops it",
                                 "everything reads; 1 value of a deleted variable waits to be dropped"})
        EXPECT_NE(r.output.find(expected), std::string::npos) << expected << "\n" << r.output;
    EXPECT_EQ(Take(dir), before);
}

// Bob's file lacks its last 3 bytes and Ann's is empty. An empty file counts as unreadable and not
// as a user without days, and one bad file does not end the check of the others.
TEST_F(FennickToolTest, CheckNamesWhatCannotBeReadAndStillChangesNothing)
{
    const std::string bob = ReadAll(dir / "Bob.db");
    WriteAll(dir / "Bob.db", bob.substr(0, bob.size() - 3));
    WriteAll(dir / "Ann.db", "");
    const Snapshot before = Take(dir);
    const ToolResult r = RunTool(With({"check"}));
    EXPECT_EQ(r.status, 1) << r.output;
    EXPECT_NE(r.output.find("user \"Bob\" (active): unreadable: "), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("Bob.db"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("user \"Ann\": unreadable: "), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("2 files are missing or unreadable"), std::string::npos) << r.output;
    EXPECT_EQ(Take(dir), before);  // nothing moved aside, nothing written

    // Both users' files are still broken, so the status would be 1 anyway; the message is what
    // shows that the missing foods.db was noticed.
    fs::remove(dir / "foods.db");
    const ToolResult noFoods = RunTool(With({"check"}));
    EXPECT_EQ(noFoods.status, 1);
    EXPECT_NE(noFoods.output.find("foods.db: missing"), std::string::npos) << noFoods.output;
}

// A draft that reads is worth a line and keeps the status at 0; one that does not read makes it 1.
// Check moves or deletes neither.
TEST_F(FennickToolTest, CheckTellsOfAnUnfinishedWorkoutAndLeavesItAlone)
{
    CWorkoutDraft draft;
    draft.workout.routine = 1;
    draft.workout.time = LocalDateTime(2024, 3, 16, 18, 0, 0);
    draft.workout.sets = {CExerciseSet{1, 0, draft.workout.time, {}}};
    draft.routineName = "Legs";
    draft.written = LocalDateTime(2024, 3, 16, 18, 45, 0);
    WriteAll(dir / ".Ann.workout-draft", EncodeWorkoutDraft(draft));
    const Snapshot before = Take(dir);
    ToolResult r = RunTool(With({"check"}));
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_NE(r.output.find("user \"Ann\": an unfinished workout of Legs (1 set) recorded until 3/16/2024 6:45 PM "
                            "waits in .Ann.workout-draft; the program offers it back"),
              std::string::npos)
        << r.output;
    EXPECT_EQ(Take(dir), before);
    // Repair rewrites the users' files, never the draft.
    EXPECT_EQ(RunTool(With({"repair"})).status, 0);
    EXPECT_EQ(ReadAll(dir / ".Ann.workout-draft"), EncodeWorkoutDraft(draft));

    WriteAll(dir / ".Ann.workout-draft", "half a draft");
    r = RunTool(With({"check"}));
    EXPECT_EQ(r.status, 1) << r.output;
    EXPECT_NE(r.output.find("user \"Ann\": the unfinished workout in .Ann.workout-draft cannot be read"),
              std::string::npos)
        << r.output;
    EXPECT_TRUE(fs::exists(dir / ".Ann.workout-draft"));
}

// Parts of these files could still be decoded. A check content with a part would call a journal
// whole that has lost days.
TEST_F(FennickToolTest, CheckFailsOnAFileThatReadsOnlyInPart)
{
    const std::string ann = ReadAll(dir / "Ann.db");
    // A file without days ends in its day count of 4 bytes, so its size less 4 is the offset of
    // the count. This holds for Ann's file too as long as the profile takes the same number of
    // bytes in both.
    const size_t dayCount = EncodeUserFile(CUserProfile{}, {}).size() - 4;
    std::string negative = ann;
    // The lowest byte of the count comes first, so byte 3 holds the sign: Ann's 2 days, 02 00 00
    // 00, become 02 00 00 80, which is negative.
    negative[dayCount + 3] = static_cast<char>(negative[dayCount + 3] | 0x80);  // one flipped bit
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"a negative day count", negative},
        {"zeros", std::string(ann.size(), '\0')},
        {"0xFF bytes", std::string(ann.size(), '\xFF')},
        {"bytes after the last day", ann + "junk"},
    };
    for (const auto& c : cases) {
        WriteAll(dir / "Ann.db", c.bytes);
        const ToolResult r = RunTool(With({"check"}));
        EXPECT_EQ(r.status, 1) << c.what << "\n" << r.output;
        EXPECT_NE(r.output.find("user \"Ann\": unreadable: "), std::string::npos) << c.what << "\n" << r.output;
    }
    // A sparse file of a size no journal reaches is refused, not read.
    fs::resize_file(dir / "Ann.db", kMaxDataFileBytes + 1);
    const ToolResult huge = RunTool(With({"check"}));
    EXPECT_EQ(huge.status, 1) << huge.output;
    EXPECT_NE(huge.output.find("more than any journal reaches"), std::string::npos) << huge.output;
}

// The output goes through a JSON parser, so spacing and the order of keys play no part in the
// checks.
TEST_F(FennickToolTest, ExportJsonHoldsNamesTotalsAndEveryRecord)
{
    const ToolResult r = RunTool(With({"export", "--user", "Ann", "--format", "json"}), false);
    ASSERT_EQ(r.status, 0) << r.output;
    const nlohmann::json doc = nlohmann::json::parse(r.output);
    EXPECT_EQ(doc["user"], "Ann");
    EXPECT_EQ(doc["profile"]["weight"], 61.5);
    EXPECT_EQ(doc["profile"]["useMetric"], true);
    ASSERT_EQ(doc["days"].size(), 2u);

    // Ann's file holds March 15 first. The export sorts by date, which makes March 14 day 0.
    const nlohmann::json& day = doc["days"][0];
    EXPECT_EQ(day["date"], "2021-03-14");
    const nlohmann::json& meal = day["meals"][0];
    EXPECT_EQ(meal["kindName"], "Breakfast");
    EXPECT_EQ(meal["time"], "2021-03-14T08:59:00");
    // The apple gives 1.5 * 52 = 78 and the soup 2 * 120 = 240, together 318. The entry of food 30
    // has no values to add.
    EXPECT_DOUBLE_EQ(meal["energy"].get<double>(), 1.5 * 52 + 2 * 120);
    EXPECT_DOUBLE_EQ(meal["protein"].get<double>(), 1.5 * 0.25 + 2 * 6);
    // Fat and carbohydrate come from the apple alone, 1.5 * 0.5 = 0.75 and 1.5 * 14 = 21, as SetUp
    // gives the soup neither.
    EXPECT_DOUBLE_EQ(meal["fat"].get<double>(), 0.75);
    EXPECT_DOUBLE_EQ(meal["carbohydrate"].get<double>(), 21);
    ASSERT_EQ(meal["entries"].size(), 3u);
    EXPECT_EQ(meal["entries"][0]["name"], "Apple, raw");
    EXPECT_EQ(meal["entries"][0]["amount"], 1.5);
    // Grams are the amount times the weight of one: 1.5 * 100 for the apple's cup and 2 * 350 for
    // the soup.
    EXPECT_EQ(meal["entries"][0]["grams"], 150.0);
    EXPECT_EQ(meal["entries"][1]["name"], "Soup");
    EXPECT_EQ(meal["entries"][1]["grams"], 700.0);
    // A custom food's serving is its count of items, as the meal list shows it.
    EXPECT_EQ(meal["entries"][0]["serving"], "150.00g");
    EXPECT_EQ(meal["entries"][1]["serving"], "2.00 x Soup");
    EXPECT_TRUE(meal["entries"][2]["name"].is_null());  // the food is gone; its entry is kept

    const nlohmann::json& health = day["health"];
    EXPECT_EQ(health["weight"], 61.5);
    // The value of the deleted variable is left out, as the program drops it.
    ASSERT_EQ(health["values"].size(), 1u);
    EXPECT_EQ(health["values"][0]["name"], "Steps");
    EXPECT_EQ(health["values"][0]["number"], 8000.0);
    EXPECT_EQ(health["values"][0]["text"], "walk");

    const nlohmann::json& workout = day["workouts"][0];
    EXPECT_EQ(workout["name"], "Legs");
    EXPECT_EQ(workout["notes"], "heavy");
    ASSERT_EQ(workout["sets"].size(), 2u);
    EXPECT_EQ(workout["sets"][1]["name"], "Squat");
    EXPECT_EQ(workout["sets"][1]["set"], 2);  // as the program shows it: stored from 0
    EXPECT_EQ(workout["sets"][1]["values"][1]["name"], "Weight");
    EXPECT_EQ(workout["sets"][1]["values"][1]["value"], "85");

    EXPECT_EQ(day["journal"]["Personal"], "Felt good, \"really\"\nsecond line");
    EXPECT_EQ(doc["days"][1]["meals"][0]["entries"][0]["name"], "Bread, rye");
    EXPECT_DOUBLE_EQ(doc["days"][1]["meals"][0]["energy"].get<double>(), 125);

    // To a file, the same document.
    fs::create_directories(Outside());
    const fs::path out = Outside() / "ann.json";
    EXPECT_EQ(RunTool(With({"export", "--user", "Ann", "--format", "json", "--out", out.string()})).status, 0);
    EXPECT_EQ(nlohmann::json::parse(ReadAll(out)), doc);
}

// The CSV export spreads a journal over nine files. Their rows belong together by the date and by
// the number of the meal or workout within the day.
TEST_F(FennickToolTest, ExportCsvWritesOneFilePerKindWithHeaders)
{
    const fs::path out = Outside() / "ann-csv";
    const ToolResult r = RunTool(With({"export", "--user", "Ann", "--format", "csv", "--out", out.string()}));
    ASSERT_EQ(r.status, 0) << r.output;
    const std::map<std::string, std::string> headers = {
        {"profile.csv", "version,gender,"},
        {"meals.csv", "date,meal,time,kind,kindName,energy,protein,fat,carbohydrate\r\n"},
        {"entries.csv", "date,meal,entry,food,foodName,amount,grams,serving\r\n"},
        {"health.csv", "date,wakeTime,mood,"},
        {"variable_values.csv", "date,variable,name,number,text,time\r\n"},
        {"workouts.csv", "date,workout,routine,routineName,calories,time,notes\r\n"},
        {"sets.csv", "date,workout,position,exercise,exerciseName,set,time\r\n"},
        {"set_values.csv", "date,workout,position,field,fieldName,value\r\n"},
        {"journal.csv", "date,category,categoryName,text\r\n"},
    };
    for (const auto& [file, header] : headers) {
        const std::string text = ReadAll(out / file);
        // Some headers are given by their first columns only, so as many characters are compared
        // as the expected text has.
        EXPECT_EQ(text.substr(0, header.size()), header) << file;
    }
    // The whole file is compared: one row for Steps and none for the value of variable 1001, as in
    // the JSON export.
    EXPECT_EQ(ReadAll(out / "variable_values.csv"),
              "date,variable,name,number,text,time\r\n2021-03-14,1000,Steps,8000,walk,2021-03-14T23:59:00\r\n");
    const std::string entries = ReadAll(out / "entries.csv");
    // The apple's name holds a comma and therefore stands in quotes.
    EXPECT_NE(entries.find("2021-03-14,1,1,10,\"Apple, raw\",1.5,150,150.00g\r\n"), std::string::npos) << entries;
    // For the missing food 30 the name, the grams and the serving are empty, while its id and the
    // amount 1 are kept.
    EXPECT_NE(entries.find("2021-03-14,1,3,30,,1,,\r\n"), std::string::npos) << entries;
    EXPECT_NE(ReadAll(out / "meals.csv").find("2021-03-14,1,2021-03-14T08:59:00,0,Breakfast,318,12.375,0.75,21"),
              std::string::npos);
    // Quotes inside a quoted field are doubled. The line break of the text stays a bare line feed,
    // while the rows end in a carriage return and a line feed.
    EXPECT_EQ(
        ReadAll(out / "journal.csv"),
        "date,category,categoryName,text\r\n2021-03-14,0,Personal,\"Felt good, \"\"really\"\"\nsecond line\"\r\n");
}

// Status 1 answers a well-formed request that cannot be met, such as an unknown user; status 2
// answers wrong or lacking options.
TEST_F(FennickToolTest, ExportRefusesWhatItCannotDo)
{
    EXPECT_EQ(RunTool(With({"export", "--user", "Nobody", "--format", "json"})).status, 1);
    EXPECT_EQ(RunTool(With({"export", "--user", "a/b", "--format", "json"})).status, 1);
    EXPECT_EQ(RunTool(With({"export", "--user", "Ann", "--format", "xml"})).status, 2);
    EXPECT_EQ(RunTool(With({"export", "--user", "Ann", "--format", "csv"})).status, 2);  // CSV needs a folder
    EXPECT_EQ(RunTool(With({"export", "--format", "json"})).status, 2);
    // The folder's own files are never replaced by an export, by any path.
    const Snapshot before = Take(dir);
    // Bob.db is reached through an extra "." in the path, so comparing the spelling with the
    // folder's own paths would not be enough.
    for (const fs::path& target : {dir / "Ann.db", dir / "qbd.db", dir / "foods.db", dir / "." / "Bob.db"})
        for (const char* format : {"json", "csv"}) {
            const ToolResult r =
                RunTool(With({"export", "--user", "Ann", "--format", format, "--out", target.string()}));
            EXPECT_EQ(r.status, 1) << target << " " << format;
            EXPECT_NE(r.output.find("is one of Fennick's data files"), std::string::npos) << r.output;
        }
    EXPECT_EQ(Take(dir), before);
    EXPECT_EQ(RunTool(With({"check", "--user", "Ann"})).status, 2);
    EXPECT_EQ(RunTool({"frobnicate"}).status, 2);
    EXPECT_EQ(RunTool({"check", "--data-dir", (dir / "nowhere").string()}).status, 1);
}

// The whole data folder is closed to exports, not just the files in use: a backup, a kept copy,
// the lock file, a new name and a folder are refused alike.
TEST_F(FennickToolTest, ExportNeverWritesIntoTheDataFolderOrOverSpecialFiles)
{
    fs::create_directories(dir / "backups");
    WriteAll(dir / "backups" / "Ann.2024-05-01.db", "backup");
    WriteAll(dir / "Ann.db.before-restore-20240501-120000", "kept");
    WriteAll(dir / ".fennick.lock", "");
    const Snapshot before = Take(dir), backups = Take(dir / "backups");
    for (const fs::path& target : {dir / "backups" / "Ann.2024-05-01.db", dir / "Ann.db.before-restore-20240501-120000",
                                   dir / ".fennick.lock", dir / "ann.json", dir / "backups"}) {
        const ToolResult r = RunTool(With({"export", "--user", "Ann", "--format", "json", "--out", target.string()}));
        EXPECT_EQ(r.status, 1) << target << "\n" << r.output;
    }
    EXPECT_EQ(RunTool(With({"export", "--user", "Ann", "--format", "csv", "--out", (dir / "csv").string()})).status, 1);
    EXPECT_EQ(Take(dir), before);
    EXPECT_EQ(Take(dir / "backups"), backups);

    // A link among the CSV files is not followed.
    const fs::path out = Outside();
    fs::create_directories(out);
    // The link bears the name of one of the CSV files and leads to Ann's journal, which an export
    // that followed it would overwrite.
    fs::create_symlink(dir / "Ann.db", out / "journal.csv");
    const ToolResult csv = RunTool(With({"export", "--user", "Ann", "--format", "csv", "--out", out.string()}));
    EXPECT_EQ(csv.status, 1) << csv.output;
    EXPECT_NE(csv.output.find("journal.csv is not a file that an export may replace"), std::string::npos) << csv.output;
    EXPECT_EQ(Take(dir), before);

    // A FIFO is written as a stream, not replaced by a file.
    const fs::path fifo = out / "pipe";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    std::string got;
    // Opening a FIFO for writing waits until someone reads it, so the reader runs in a thread of
    // its own before the tool starts. It is joined before got is looked at, since the thread fills
    // that string.
    std::thread reader([&] { got = ReadAll(fifo); });
    const ToolResult streamed = RunTool(With({"export", "--user", "Ann", "--format", "json", "--out", fifo.string()}));
    reader.join();
    EXPECT_EQ(streamed.status, 0) << streamed.output;
    EXPECT_TRUE(fs::is_fifo(fifo));
    EXPECT_NE(got.find("\"user\": \"Ann\""), std::string::npos) << got.substr(0, 200);

    // A full standard output is told.
    const std::string command = Quote(FENNICK_TOOL) + " export --user Ann --format json --data-dir " +
                                Quote(dir.string()) + " >/dev/full 2>" +
                                Quote((dir.parent_path() / "err.txt").string());
    // /dev/full can be opened but answers each write as a full disk does. The redirections need a
    // shell, so the command goes through std::system and not through RunTool.
    const int status = std::system(command.c_str());
    EXPECT_EQ(WEXITSTATUS(status), 1);
    EXPECT_NE(ReadAll(dir.parent_path() / "err.txt").find("could not write the export to standard output"),
              std::string::npos);
    // This file lies beside the data folder, where TearDown does not remove it.
    fs::remove(dir.parent_path() / "err.txt");
}

// Repair writes only the files that its pass changes and first keeps the old bytes of each beside
// it. Here these are qbd.db, for the second soup, and Ann.db; Bob.db and foods.db must stay as
// they are.
TEST_F(FennickToolTest, RepairRewritesWhatThePassChangesAndKeepsTheOriginals)
{
    const std::string foods = ReadAll(dir / "foods.db");
    // The time is kept as well, since equal bytes alone would not show that the file was written
    // again.
    const auto foodsTime = fs::last_write_time(dir / "foods.db");
    const std::string sharedBefore = ReadAll(dir / "qbd.db");
    const std::string annBefore = ReadAll(dir / "Ann.db");
    const std::string bobBefore = ReadAll(dir / "Bob.db");

    const ToolResult r = RunTool(With({"repair"}));
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_NE(r.output.find("user \"a/b\": the name cannot be a file name; skipped"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("user \"Bob\": already consistent"), std::string::npos) << r.output;

    // The originals sit beside the rewritten files; Bob's needed nothing.
    const auto sharedCopies = FilesStartingWith(dir, "qbd.db.before-repair-");
    const auto annCopies = FilesStartingWith(dir, "Ann.db.before-repair-");
    ASSERT_EQ(sharedCopies.size(), 1u);
    ASSERT_EQ(annCopies.size(), 1u);
    EXPECT_EQ(ReadAll(dir / sharedCopies[0]), sharedBefore);
    EXPECT_EQ(ReadAll(dir / annCopies[0]), annBefore);
    // The prefix ends in a dot, so it passes over Bob.db itself and would match only a copy kept
    // of it.
    EXPECT_TRUE(FilesStartingWith(dir, "Bob.db.").empty());
    EXPECT_EQ(ReadAll(dir / "Bob.db"), bobBefore);
    EXPECT_EQ(ReadAll(dir / "foods.db"), foods);
    EXPECT_EQ(fs::last_write_time(dir / "foods.db"), foodsTime);

    CDataStore shared;
    // Decoded directly and not through LoadAll, so that the checks see what the file holds and not
    // what a load makes of it.
    const std::string sharedAfter = ReadAll(dir / "qbd.db");
    CArchiveReader sharedIn(sharedAfter, "qbd.db");
    DecodeSharedFile(sharedIn, shared);
    EXPECT_EQ(shared.currentUser, 1);  // Bob stays the active user
    EXPECT_EQ(shared.userNames, (std::vector<std::string>{"Ann", "Bob", "a/b"}));
    ASSERT_EQ(shared.customFoods.size(), 1u);
    EXPECT_EQ(shared.customFoods[0].name, "Soup");

    CUserProfile profile;
    std::vector<CDayRecord> days;
    const std::string annAfter = ReadAll(dir / "Ann.db");
    CArchiveReader annIn(annAfter, "Ann.db");
    DecodeUserFile(annIn, profile, days);
    ASSERT_EQ(days.size(), 2u);
    // Repair keeps the stored order, newest day first, so March 14 is at index 1.
    const CDayRecord& first = days[1];
    ASSERT_EQ(first.meals.size(), 1u);
    // The entry of food 30 is gone and the other two keep their order. Below, the value of
    // variable 1001 is gone too, while the workout stays because its routine and exercise exist.
    EXPECT_EQ(first.meals[0].entries, (std::vector<CFoodEntry>{{10, 1.5f}, {70000, 2}}));
    ASSERT_EQ(first.health.values.size(), 1u);
    EXPECT_EQ(first.health.values[0].variable, 1000);
    EXPECT_EQ(first.workouts.size(), 1u);
    EXPECT_EQ(profile.weight, 61.5f);

    // A second repair finds nothing to do and keeps no further copies.
    const ToolResult again = RunTool(With({"repair"}));
    EXPECT_EQ(again.status, 0) << again.output;
    EXPECT_EQ(FilesStartingWith(dir, "qbd.db.before-repair-").size(), 1u);
    EXPECT_EQ(FilesStartingWith(dir, "Ann.db.before-repair-").size(), 1u);
}

// An unreadable user file is left without a copy and makes the status 1, but does not keep the
// others from being repaired. An unreadable qbd.db stops everything, as its definitions decide
// which records refer to something.
TEST_F(FennickToolTest, RepairLeavesAnUnreadableUserFileAlone)
{
    const std::string broken = ReadAll(dir / "Ann.db").substr(0, 40);
    WriteAll(dir / "Ann.db", broken);
    const ToolResult r = RunTool(With({"repair"}));
    EXPECT_EQ(r.status, 1) << r.output;
    EXPECT_NE(r.output.find("user \"Ann\": unreadable, left alone"), std::string::npos) << r.output;
    EXPECT_EQ(ReadAll(dir / "Ann.db"), broken);
    EXPECT_TRUE(FilesStartingWith(dir, "Ann.db.").empty());
    EXPECT_EQ(FilesStartingWith(dir, "qbd.db.before-repair-").size(), 1u);  // the others are still repaired

    // Without a readable qbd.db nothing is touched at all.
    WriteAll(dir / "qbd.db", "\x83");
    const Snapshot before = Take(dir);
    EXPECT_EQ(RunTool(With({"repair"})).status, 1);
    EXPECT_EQ(Take(dir), before);
}

// Runs the tool as a process whose id is known before it starts, so that
// files made for that id wait for it; output goes to a file.
ToolResult RunToolAs(const std::vector<std::string>& args, const fs::path& outputFile,
                     const std::function<void(pid_t)>& beforeStart)
{
    // The pipe holds the child back: it waits in read until the parent has passed its id to
    // beforeStart and sent one byte. The tool then replaces the child through execv and keeps that
    // id.
    int go[2];
    if (::pipe(go) != 0)
        return {};
    const pid_t child = ::fork();
    if (child == 0) {
        char byte;
        ::close(go[1]);
        // No byte but the end of the pipe means that the parent never gave the word. The child has
        // closed its own writing end first, or that end would never come.
        if (::read(go[0], &byte, 1) != 1)
            ::_exit(127);
        std::vector<std::string> all = {FENNICK_TOOL};
        all.insert(all.end(), args.begin(), args.end());
        // The pointers lead into the strings of all, so that list may not change once they are
        // taken. execv needs a null pointer as the last one.
        std::vector<char*> argv;
        for (std::string& a : all)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        // Redirected before execv, so that what the tool prints on standard output lands in the
        // file. Standard error is not caught.
        if (!std::freopen(outputFile.c_str(), "w", stdout))
            ::_exit(127);
        ::execv(FENNICK_TOOL, argv.data());
        ::_exit(127);
    }
    ::close(go[0]);
    beforeStart(child);
    const char byte = 1;
    // A failed write needs no handling of its own: the child then reads no byte and exits with
    // 127, which the caller sees as the status.
    [[maybe_unused]] const ssize_t n = ::write(go[1], &byte, 1);
    ::close(go[1]);
    int status = 0;
    ::waitpid(child, &status, 0);
    // A tool ended by a signal has no exit status, and -1 stands in for it.
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadAll(outputFile)};
}

// Temporary files are named by process id and a running number. With the first eight names taken
// in both folders, repair has to go on to a free one, and it clears the data folder of the files
// left behind.
TEST_F(FennickToolTest, RepairPassesOverTemporaryFilesLeftUnderItsOwnProcessId)
{
    // Saves of an earlier process with the same id were killed half way,
    // in the data folder and in the backups folder.
    fs::create_directories(dir / "backups");
    const ToolResult r = RunToolAs(With({"repair"}), dir / "out.txt", [&](pid_t pid) {
        for (const fs::path& folder : {dir, dir / "backups"})
            for (int n = 1; n <= 8; ++n)
                WriteAll(folder / (".fennick-" + std::to_string(pid) + "-" + std::to_string(n) + ".tmp"), "half");
    });
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_NE(r.output.find("qbd.db: rewritten"), std::string::npos) << r.output;
    EXPECT_TRUE(FilesStartingWith(dir, ".fennick-").empty());
    // The backup of qbd.db was written in spite of the half files in that folder.
    EXPECT_EQ(FilesStartingWith(dir / "backups", "qbd.").size(), 1u);
}

// Opening a FIFO that nobody writes to waits without end. The tool has to see that the path is no
// regular file and say so instead of hanging.
TEST_F(FennickToolTest, SomethingElseThanAFileIsUnreadableAndNeverWaitedFor)
{
    // SetUp makes no tips.txt, so there is nothing to remove for it; it shows that an optional
    // file of the wrong kind does not hold the tool up either.
    for (const char* name : {"Ann.db", "tips.txt"}) {
        fs::remove(dir / name);
        ASSERT_EQ(::mkfifo((dir / name).c_str(), 0600), 0);
    }
    const ToolResult check = RunTool(With({"check"}));
    EXPECT_EQ(check.status, 1) << check.output;
    EXPECT_NE(check.output.find("user \"Ann\": unreadable: not a regular file"), std::string::npos) << check.output;
    const ToolResult repair = RunTool(With({"repair"}));
    EXPECT_EQ(repair.status, 1) << repair.output;
    EXPECT_NE(repair.output.find("user \"Ann\": unreadable, left alone"), std::string::npos) << repair.output;

    // With qbd.db itself a FIFO, both commands must still come to an end, now with 1.
    fs::remove(dir / "qbd.db");
    ASSERT_EQ(::mkfifo((dir / "qbd.db").c_str(), 0600), 0);
    EXPECT_EQ(RunTool(With({"check"})).status, 1);
    EXPECT_EQ(RunTool(With({"repair"})).status, 1);
}

// Commands that write refuse with 1 while another holder has the folder's lock; commands that only
// read carry on.
TEST_F(FennickToolTest, WritingCommandsRefuseWhileTheFolderIsHeld)
{
    {
        // The lock lasts to the end of this block. Its destructor frees the folder, which lets the
        // repair after the block succeed.
        const CFolderLock program(dir.string());
        ASSERT_TRUE(program.Held());
        // Taken once the lock is held, so that a lock file made by taking it is part of the
        // picture.
        const Snapshot before = Take(dir);
        // There is no backup to restore and no folder to merge here, yet the answer expected is
        // that of the lock, so the lock has to be looked at first.
        for (const std::vector<std::string>& args : {std::vector<std::string>{"repair"},
                                                     {"restore", "--user", "Ann", "--date", "2024-05-01"},
                                                     {"merge", "--folder", Outside().string()}}) {
            const ToolResult r = RunTool(With(args));
            EXPECT_EQ(r.status, 1) << r.output;
            EXPECT_NE(r.output.find("Fennick is open on the data folder " + dir.string()), std::string::npos)
                << r.output;
        }
        EXPECT_EQ(Take(dir), before);
        // Reading needs no lock.
        EXPECT_EQ(RunTool(With({"check"})).status, 0);
        EXPECT_EQ(RunTool(With({"export", "--user", "Ann", "--format", "json"}), false).status, 0);
    }
    EXPECT_EQ(RunTool(With({"repair"})).status, 0);
}

// The backup takes the place of Ann's file byte for byte. The file replaced is kept twice, beside
// it under a .before-restore- name and as the backup of today.
TEST_F(FennickToolTest, RestorePutsABackBackAndKeepsTheCurrentFile)
{
    const std::string current = ReadAll(dir / "Ann.db");
    fs::create_directories(dir / "backups");
    CDayRecord day;
    day.date = DayKey(kMarch14);
    day.journal[0] = "the old days";
    const std::string old = EncodeUserFile(CUserProfile{}, {day});
    WriteAll(dir / "backups" / "Ann.2024-05-01.db", old);
    WriteAll(dir / "backups" / "Ann.2024-04-01.db", "not a user file");
    WriteAll(dir / "backups" / "qbd.2024-05-01.db", ReadAll(dir / "qbd.db"));

    // Backups are listed under their file with the newest date first. The one of April 1 is listed
    // too, although it holds no user file.
    const ToolResult check = RunTool(With({"check"}));
    EXPECT_NE(check.output.find("  Ann.db: 2024-05-01, 2024-04-01\n  qbd.db: 2024-05-01\n"), std::string::npos)
        << check.output;

    const ToolResult none = RunTool(With({"restore", "--user", "Ann", "--date", "2024-03-01"}));
    EXPECT_EQ(none.status, 1);
    EXPECT_NE(none.output.find("there are backups of 2024-05-01, 2024-04-01"), std::string::npos) << none.output;
    // There is a backup of this date, but it does not read as a user file, so it is refused before
    // Ann.db is touched.
    EXPECT_EQ(RunTool(With({"restore", "--user", "Ann", "--date", "2024-04-01"})).status, 1);
    EXPECT_EQ(ReadAll(dir / "Ann.db"), current);
    // Naming both a user and the shared file, or a date that is none, is wrong usage and gives 2,
    // unlike a missing backup.
    EXPECT_EQ(RunTool(With({"restore", "--user", "Ann", "--shared", "--date", "2024-04-01"})).status, 2);
    EXPECT_EQ(RunTool(With({"restore", "--user", "Ann", "--date", "yesterday"})).status, 2);

    const ToolResult r = RunTool(With({"restore", "--user", "Ann", "--date", "2024-05-01"}));
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_EQ(ReadAll(dir / "Ann.db"), old);
    const auto kept = FilesStartingWith(dir, "Ann.db.before-restore-");
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(ReadAll(dir / kept[0]), current);
    EXPECT_EQ(ReadAll(dir / "backups" / BackupFileName("Ann.db", Today())), current);
    EXPECT_NE(r.output.find("kept as " + kept[0]), std::string::npos) << r.output;
    EXPECT_EQ(RunTool(With({"restore", "--shared", "--date", "2024-05-01"})).status, 0);
}

// Putting the old qbd.db back as it was would leave the records made since without their
// definitions. Restore therefore carries over the newer routine, food and user, and the counters.
TEST_F(FennickToolTest, RestoringTheSharedFileKeepsWhatWasMadeSince)
{
    // The backup's day knew routine 1 only; since then Bob recorded a
    // workout of routine 2 and an entry of a new custom food, and Dee came.
    fs::create_directories(dir / "backups");
    WriteAll(dir / "backups" / "qbd.2024-05-01.db", ReadAll(dir / "qbd.db"));
    // The backup is copied before this point; from here on the present qbd.db moves ahead of it.
    CDataStore now;
    now.dataDir = dir.string();
    now.LoadAll();
    now.routines.push_back(CRoutine{2, 200, "Arms", {1}});
    now.nextRoutineId = 3;
    CFood stew;
    stew.id = 70001;
    stew.name = "Stew";
    now.customFoods.push_back(stew);
    now.nextCustomFoodId = 70002;
    now.userNames.push_back("Dee");
    WriteAll(dir / "qbd.db", EncodeSharedFile(now));
    CDayRecord bobsDay;
    bobsDay.date = DayKey(kMarch15);
    bobsDay.workouts = {CWorkout{2, 200, kMarch15, {}, "arms"}};
    CMeal meal;
    meal.entries = {{70001, 1}};
    bobsDay.meals = {meal};
    WriteAll(dir / "Bob.db", EncodeUserFile(CUserProfile{}, {bobsDay}));

    const ToolResult r = RunTool(With({"restore", "--shared", "--date", "2024-05-01"}));
    ASSERT_EQ(r.status, 0) << r.output;
    CDataStore after;
    after.dataDir = dir.string();
    after.LoadAll();
    EXPECT_NE(after.FindRoutine(2), nullptr);
    EXPECT_NE(after.FindFood(70001), nullptr);
    // Had the counters fallen back to the backup's 2 and 70001, the next routine and food made
    // would get ids already in use.
    EXPECT_EQ(after.nextRoutineId, 3);
    EXPECT_EQ(after.nextCustomFoodId, 70002);
    EXPECT_EQ(after.userNames.back(), "Dee");
    // Loading a user leaves out records that refer to nothing, so Bob's workout and entry are
    // found here only because their definitions came through the restore.
    ASSERT_EQ(after.LoadUser(1), 1);
    ASSERT_EQ(after.days.size(), 1u);
    EXPECT_EQ(after.days[0].workouts.size(), 1u);
    ASSERT_EQ(after.days[0].meals.size(), 1u);
    EXPECT_EQ(after.days[0].meals[0].entries.size(), 1u);
}

// A backup must decode to its last byte and as the kind asked for, or a restore would replace a
// good file by one that cannot be read.
TEST_F(FennickToolTest, RestoreTakesOnlyABackupThatReadsWholeAsItsKind)
{
    fs::create_directories(dir / "backups");
    const std::string ann = ReadAll(dir / "Ann.db"), shared = ReadAll(dir / "qbd.db");
    WriteAll(dir / "backups" / "qbd.2024-05-01.db", ann);  // a user's file as qbd.db
    WriteAll(dir / "backups" / "Ann.2024-05-01.db", ann + "garbage");
    EXPECT_EQ(RunTool(With({"restore", "--shared", "--date", "2024-05-01"})).status, 1);
    EXPECT_EQ(RunTool(With({"restore", "--user", "Ann", "--date", "2024-05-01"})).status, 1);
    EXPECT_EQ(ReadAll(dir / "qbd.db"), shared);
    EXPECT_EQ(ReadAll(dir / "Ann.db"), ann);
}

}  // namespace

// Saving with sharedDefinitionsKnown false leaves a marker file. Check tells of it, and repair
// removes it, after which the definitions in qbd.db count as the real ones.
TEST_F(FennickToolTest, StandInDefinitionsAreToldByCheckAndEndedByRepair)
{
    // A run that could not read qbd.db wrote this one with stand-ins.
    CDataStore standIn;
    standIn.dataDir = dir.string();
    standIn.userNames = {"Ann"};
    standIn.sharedDefinitionsKnown = false;
    ASSERT_EQ(standIn.SaveShared(false), 1);
    ASSERT_TRUE(fs::exists(standIn.UncheckedMarkerPath()));

    const ToolResult check = RunTool(With({"check"}));
    EXPECT_NE(check.output.find("written while the copy before it could not be read"), std::string::npos)
        << check.output;
    // Stand-ins cannot tell a deleted variable: its values are kept and
    // exported, as the program keeps them.
    EXPECT_EQ(check.output.find("deleted variable"), std::string::npos) << check.output;
    const ToolResult json = RunTool(With({"export", "--user", "Ann", "--format", "json"}), false);
    ASSERT_EQ(json.status, 0) << json.output;
    // Both of Ann's values are there, also that of variable 1001, which an export with known
    // definitions leaves out.
    EXPECT_EQ(nlohmann::json::parse(json.output)["days"][0]["health"]["values"].size(), 2u);
    // Check and export only read, so the marker must outlast them.
    EXPECT_TRUE(fs::exists(standIn.UncheckedMarkerPath()));

    const ToolResult repair = RunTool(With({"repair"}));
    EXPECT_EQ(repair.status, 0) << repair.output;
    EXPECT_NE(repair.output.find("definitions now stand"), std::string::npos) << repair.output;
    EXPECT_FALSE(fs::exists(standIn.UncheckedMarkerPath()));
}

// An infinite nutrient value and an amount far out of range make check fail, although each file
// decodes. Repair leaves them out and names each one.
TEST_F(FennickToolTest, ValuesNotFiniteOrBeyondAHundredKilogramsAreToldAndLeftOut)
{
    CDataStore shared;
    {
        const std::string bytes = ReadAll(dir / "qbd.db");
        CArchiveReader in(bytes, "qbd.db");
        DecodeSharedFile(in, shared);
    }
    // The cake starts as a copy of the soup, so it needs an id of its own and the counter moved
    // past that id.
    CFood cake = shared.customFoods[0];
    cake.id = 70001;
    cake.name = "Cake";
    // Index 0 is energy, the first definition in foods.db, which is why the messages say "Energy
    // inf".
    cake.nutrients[0] = std::numeric_limits<float>::infinity();
    shared.customFoods.push_back(cake);
    shared.nextCustomFoodId = 70002;
    WriteAll(dir / "qbd.db", EncodeSharedFile(shared));
    CDayRecord day;
    day.date = DayKey(kMarch14);
    CMeal meal;
    meal.time = kMarch14 - 15 * 3600;
    // The three entries fare differently: the apple's amount is out of bounds and goes, the bread
    // stays, and the cake's entry goes because its food is left out.
    meal.entries = {{10, 3e30f}, {20, 1}, {70001, 1}};
    day.meals = {meal};
    WriteAll(dir / "Bob.db", EncodeUserFile(CUserProfile{}, {day}));

    const Snapshot before = Take(dir);
    const ToolResult check = RunTool(With({"check"}));
    EXPECT_NE(check.status, 0) << check.output;
    for (const char* expected :
         {"beyond the bounds of a stored value: custom food 70001 \"Cake\": Energy inf",
          "beyond the bounds of a stored value: 2021-03-14: entry of food 10 \"Apple, raw\", amount 3e+30",
          "2 values are not finite or beyond what 100 kg of food holds"})
        EXPECT_NE(check.output.find(expected), std::string::npos) << expected << "\n" << check.output;
    EXPECT_EQ(check.output.find("everything reads"), std::string::npos) << check.output;
    EXPECT_EQ(Take(dir), before);

    const ToolResult repair = RunTool(With({"repair"}));
    EXPECT_EQ(repair.status, 0) << repair.output;
    for (const char* expected : {"qbd.db: custom food 70001 \"Cake\": Energy inf: left out",
                                 "user \"Bob\": 2021-03-14: entry of food 10 \"Apple, raw\", amount 3e+30: left out"})
        EXPECT_NE(repair.output.find(expected), std::string::npos) << expected << "\n" << repair.output;
    CUserProfile profile;
    std::vector<CDayRecord> days;
    const std::string bob = ReadAll(dir / "Bob.db");
    CArchiveReader in(bob, "Bob.db");
    DecodeUserFile(in, profile, days);
    ASSERT_EQ(days.size(), 1u);
    ASSERT_EQ(days[0].meals.size(), 1u);
    EXPECT_EQ(days[0].meals[0].entries, (std::vector<CFoodEntry>{{20, 1}}));  // the cake's entry went with it
    const ToolResult again = RunTool(With({"check"}));
    EXPECT_NE(again.output.find("everything reads"), std::string::npos) << again.output;
}

// Options may stand on either side of the command and may be joined to their value by an equals
// sign. Output equal to that of the plain form shows that nothing else changes.
TEST_F(FennickToolTest, OptionsComeBeforeOrAfterTheCommand)
{
    const std::string folder = dir.string();
    const ToolResult reference = RunTool({"check", "--data-dir", folder});
    ASSERT_EQ(reference.status, 0) << reference.output;
    const std::vector<std::vector<std::string>> sameCheck = {
        {"--data-dir", folder, "check"}, {"--data-dir=" + folder, "check"}, {"check", "--data-dir=" + folder}};
    for (const auto& args : sameCheck) {
        const ToolResult r = RunTool(args);
        EXPECT_EQ(r.status, 0) << args[0] << "\n" << r.output;
        EXPECT_EQ(r.output, reference.output) << args[0];
    }
    // The option --user comes before the command it belongs to, so whether it is allowed can be
    // settled only once the command is known.
    const ToolResult exported = RunTool({"--data-dir", folder, "--user", "Ann", "export", "--format", "json"}, false);
    ASSERT_EQ(exported.status, 0) << exported.output;
    EXPECT_EQ(nlohmann::json::parse(exported.output)["user"], "Ann");

    // Each line must give 2 and the usage text. Among them are a value for --shared, which takes
    // none, --data-dir given twice, and --data-dir at the end without a folder.
    const std::vector<std::vector<std::string>> usageErrors = {
        {"--data-dir", folder, "check", "again"},  // a second command
        {"--data-dir", folder, "--bogus", "check"},
        {"--data-dir", folder, "--shared=yes", "restore", "--date", "2024-05-01"},
        {"--data-dir", folder, "--data-dir", folder, "check"},
        {"--user", "Ann", "--data-dir", folder, "check"},  // not an option of check
        {"--data-dir", folder},                            // no command
        {"check", "--data-dir"},
    };
    for (const auto& args : usageErrors) {
        const ToolResult r = RunTool(args);
        EXPECT_EQ(r.status, 2) << args.back() << "\n" << r.output;
        EXPECT_NE(r.output.find("usage: fennick-tool"), std::string::npos) << r.output;
    }
    // Help that was asked for is a success: the status is 0 and the usage text opens the output.
    for (const std::vector<std::string>& args : {std::vector<std::string>{"--help"}, {"check", "--help"}, {"help"}}) {
        const ToolResult r = RunTool(args);
        EXPECT_EQ(r.status, 0) << r.output;
        EXPECT_EQ(r.output.rfind("usage: fennick-tool", 0), 0u) << r.output;
    }
    const ToolResult version = RunTool({"--version"});
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.output, "fennick-tool 1.31\n");
}

// An installed tool (<prefix>/bin) finds the person's folder and the
// installed foods.db as the program does, and leaves nothing in bin/.
TEST_F(FennickToolTest, InstalledToolFindsThePersonsFolderAndTheInstalledFoods)
{
    const fs::path prefix = Outside() / "usr";
    const fs::path home = Outside() / "home";
    fs::create_directories(prefix / "bin");
    fs::create_directories(prefix / "share" / "fennick");
    fs::create_directories(home);
    const std::string tool = (prefix / "bin" / "fennick-tool").string();
    fs::copy_file(FENNICK_TOOL, tool);
    // Moved and not copied, so that the installed foods.db is the only one the tool can find.
    fs::rename(dir / "foods.db", prefix / "share" / "fennick" / "foods.db");
    // XDG_DATA_HOME is emptied so that a value from the tester's own surroundings cannot lead the
    // tool elsewhere; the folder is then looked for under .local/share in HOME.
    const std::vector<std::string> env = {"HOME=" + home.string(), "XDG_DATA_HOME="};
    const fs::path perUser = home / ".local" / "share" / "ORV Fennick" / "Fennick";

    // No per-user folder yet: said, and nothing is made anywhere.
    for (const char* command : {"check", "repair"}) {
        const ToolResult r = RunProgram(tool, {command}, env);
        EXPECT_EQ(r.status, 1) << r.output;
        EXPECT_NE(r.output.find("the data folder " + perUser.string() + " does not exist"), std::string::npos)
            << r.output;
    }
    EXPECT_FALSE(fs::exists(home / ".local"));

    // The parent has to exist for the rename, which then moves the whole data folder to the place
    // where the tool looks for it.
    fs::create_directories(perUser.parent_path());
    fs::rename(dir, perUser);
    // The empty list makes the tool find the folder through HOME, the other names it. Either way
    // the foods have to come from the prefix.
    for (const std::vector<std::string>& where : {std::vector<std::string>{}, {"--data-dir", perUser.string()}}) {
        std::vector<std::string> check = where;
        check.push_back("check");
        const ToolResult r = RunProgram(tool, check, env);
        EXPECT_EQ(r.status, 0) << r.output;
        EXPECT_NE(r.output.find("foods.db: 2 foods"), std::string::npos) << r.output;
        std::vector<std::string> exportArgs = where;
        for (const char* a : {"export", "--user", "Ann", "--format", "json"})
            exportArgs.push_back(a);
        const ToolResult json = RunProgram(tool, exportArgs, env, false);
        ASSERT_EQ(json.status, 0) << json.output;
        const nlohmann::json meal = nlohmann::json::parse(json.output)["days"][0]["meals"][0];
        EXPECT_EQ(meal["entries"][0]["name"], "Apple, raw");
        // The total of 318 can be reached only with the apple's values from the installed
        // foods.db.
        EXPECT_DOUBLE_EQ(meal["energy"].get<double>(), 1.5 * 52 + 2 * 120);
    }

    // A folder that is not a data folder gets no lock file from a command that writes.
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"repair"}, {"restore", "--shared", "--date", "2024-05-01"}}) {
        // The tool's own bin folder exists but holds no data files, which makes it a folder named
        // by mistake.
        std::vector<std::string> inBin = {"--data-dir", (prefix / "bin").string()};
        inBin.insert(inBin.end(), args.begin(), args.end());
        const ToolResult r = RunProgram(tool, inBin, env);
        EXPECT_EQ(r.status, 1) << r.output;
        EXPECT_NE(r.output.find("is not a Fennick data folder"), std::string::npos) << r.output;
    }
    // The empty prefix lists all that bin holds, so a lock file or any other trace beside the tool
    // would fail here.
    EXPECT_EQ(FilesStartingWith(prefix / "bin", ""), std::vector<std::string>{"fennick-tool"});
    fs::rename(perUser, dir);  // for TearDown
}

// An export without the foods would lack their names and totals, so it is refused before the
// output file or folder is made. The test relies on RunTool's copy, which has no foods.db near it.
TEST_F(FennickToolTest, ExportWithoutTheFoodDatabaseRefusesAndWritesNothing)
{
    fs::remove(dir / "foods.db");
    for (const char* format : {"json", "csv"}) {
        const fs::path out = Outside() / format;
        const ToolResult r = RunTool(With({"export", "--user", "Ann", "--format", format, "--out", out.string()}));
        EXPECT_EQ(r.status, 1) << r.output;
        EXPECT_NE(r.output.find("an export needs it for the foods' names"), std::string::npos) << r.output;
        EXPECT_FALSE(fs::exists(out)) << format;
    }
}

// Check foretells what the next load leaves out, counted for each user. Such records are no error,
// so the status stays 0.
TEST_F(FennickToolTest, CheckSaysWhatTheNextLoadLeavesOutOfEachUser)
{
    // Bob's workouts: one of a routine that is gone, one of Legs with a set
    // of an exercise that is gone (after a set that stays).
    CDayRecord bobsDay;
    bobsDay.date = DayKey(kMarch15);
    bobsDay.workouts = {CWorkout{9, 0, kMarch15, {}, "gone"}, CWorkout{1, 0, kMarch15 + 60, {}, "legs"}};
    // Exercise 1 exists and 7 does not, so the workout of Legs is kept and only its second set is
    // counted as left out.
    bobsDay.workouts[1].sets = {CExerciseSet{1, 0, kMarch15, {{1, "5"}}}, CExerciseSet{7, 1, kMarch15, {}}};
    WriteAll(dir / "Bob.db", EncodeUserFile(CUserProfile{}, {bobsDay}));
    // A draft of a routine that is gone is moved aside, not offered.
    CWorkoutDraft draft;
    draft.workout.routine = 9;
    draft.routineName = "Swim";
    draft.written = LocalDateTime(2024, 3, 16, 18, 45, 0);
    WriteAll(dir / ".Bob.workout-draft", EncodeWorkoutDraft(draft));
    const Snapshot before = Take(dir);

    const ToolResult r = RunTool(With({"check"}));
    EXPECT_EQ(r.status, 0) << r.output;
    // The 3 records of the last line are Ann's food entry, Bob's workout of routine 9 and his set
    // of exercise 7. Ann's value of the deleted variable is counted apart.
    for (const char* expected :
         {"user \"Ann\": the program leaves out 1 food entry when it next opens the user",
          "user \"Bob\": the program leaves out 1 workout and 1 exercise set when it next opens the user",
          "user \"Bob\": an unfinished workout of Swim (0 sets) recorded until 3/16/2024 6:45 PM waits in "
          ".Bob.workout-draft; its routine no longer exists, so the program moves the draft aside",
          "everything reads; 1 value of a deleted variable waits to be dropped when their users next open their "
          "journals; 3 records that refer to nothing wait as well"})
        EXPECT_NE(r.output.find(expected), std::string::npos) << expected << "\n" << r.output;
    EXPECT_EQ(Take(dir), before);
}

// By default a restored qbd.db is fitted to the present: fields that records rely on stay, and a
// user deleted since is not brought back. With --exact the backup is taken as it is, and the tool
// says what will be left out.
TEST_F(FennickToolTest, RestoringTheSharedFileKeepsTheFieldsRecordsRelyOnAndNoDeletedUser)
{
    // The backup lists Cy too, deleted since (no file); since then Squat
    // gained the field Tempo, and Bob recorded a value of it.
    CDataStore backup;
    backup.dataDir = dir.string();
    backup.LoadAll();
    backup.userNames.push_back("Cy");
    fs::create_directories(dir / "backups");
    WriteAll(dir / "backups" / "qbd.2024-05-01.db", EncodeSharedFile(backup));
    CDataStore now;
    now.dataDir = dir.string();
    now.LoadAll();
    now.fields.push_back({3, "Tempo", kFieldText});
    now.nextFieldId = 4;
    // Tempo is both defined as a field and listed by Squat. The restore has to carry over both, as
    // Bob's value hangs on the exercise as well as on the field.
    now.exercises[0].fields.push_back(3);
    WriteAll(dir / "qbd.db", EncodeSharedFile(now));
    // Kept so that the second restore can start from the same file, which the first one replaces.
    const std::string current = ReadAll(dir / "qbd.db");
    CDayRecord bobsDay;
    bobsDay.date = DayKey(kMarch15);
    bobsDay.workouts = {CWorkout{1, 0, kMarch15, {}, ""}};
    bobsDay.workouts[0].sets = {CExerciseSet{1, 0, kMarch15, {{1, "5"}, {2, "60"}, {3, "slow"}}}};
    WriteAll(dir / "Bob.db", EncodeUserFile(CUserProfile{}, {bobsDay}));

    // Loads the folder again at each call, so the checks see what the last restore wrote.
    const auto restoredShared = [&] {
        CDataStore after;
        after.dataDir = dir.string();
        after.LoadAll();
        return after;
    };
    ToolResult r = RunTool(With({"restore", "--shared", "--date", "2024-05-01"}));
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_NE(r.output.find("1 field or exercise that records made since rely on stays"), std::string::npos)
        << r.output;
    EXPECT_NE(r.output.find("1 user deleted since stays deleted"), std::string::npos) << r.output;
    // Nothing is lost this time, so the warning that --exact gives must not appear.
    EXPECT_EQ(r.output.find("leaves out"), std::string::npos) << r.output;
    CDataStore after = restoredShared();
    EXPECT_EQ(after.FindExercise(1)->fields, (std::vector<int32_t>{1, 2, 3}));
    EXPECT_EQ(after.userNames, (std::vector<std::string>{"Ann", "Bob", "a/b"}));

    // As backed up, the value is counted before anything is written.
    WriteAll(dir / "qbd.db", current);
    r = RunTool(With({"restore", "--shared", "--exact", "--date", "2024-05-01"}));
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_NE(r.output.find("user \"Bob\": with the restored qbd.db the program leaves out 1 field value"),
              std::string::npos)
        << r.output;
    after = restoredShared();
    EXPECT_EQ(after.FindExercise(1)->fields, (std::vector<int32_t>{1, 2}));
    // Ann, Bob, "a/b" and Cy, who is back because the backup lists the name.
    EXPECT_EQ(after.userNames.size(), 4u);
    // The option --exact belongs to the shared file; together with --user it is wrong usage.
    EXPECT_EQ(RunTool(With({"restore", "--user", "Ann", "--exact", "--date", "2024-05-01"})).status, 2);
}
