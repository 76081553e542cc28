// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "app/export.h"
#include "data/datastore.h"
#include "data/daykey.h"
#include "scopedzone.h"

namespace fs = std::filesystem;

namespace {

// Builds a fresh folder tree for each test: a data folder, a folder for the installed food
// database and an unrelated one. The process id in the root's name keeps test processes that run
// at the same time out of each other's files, and SetUp clears the root first, so that what an
// aborted run left behind cannot count as input.
class ExportTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        root = fs::temp_directory_path() / ("fennick-export-" + std::to_string(::getpid()));
        fs::remove_all(root);
        fs::create_directories(root / "data");
        fs::create_directories(root / "installed");
        fs::create_directories(root / "elsewhere");
        // Each file holds its own relative name as its text, so a later read tells whether
        // anything has written over it.
        for (const char* name : {"data/qbd.db", "data/Ann.db", "data/notes.txt", "installed/foods.db"})
            std::ofstream(root / name) << name;
        // These are the two folders whose database files are off limits; "elsewhere" belongs to
        // neither.
        store.dataDir = (root / "data").string();
        store.foodDatabaseDir = (root / "installed").string();
    }
    void TearDown() override { fs::remove_all(root); }

    fs::path root;
    CDataStore store;
};

TEST_F(ExportTest, DataFilesAreNoTarget)
{
    // The link's own name ends in .json and lies outside both folders, so it can be refused only
    // by following it to Ann.db.
    fs::create_symlink(root / "data" / "Ann.db", root / "elsewhere" / "link.json");
    struct Case {
        const char* path;
        bool refused;
    };
    // Refused is any .db name directly in either folder, in any letter case and after ".." is
    // resolved. The file need not exist: no Carl.db is ever created here. Another extension,
    // another folder, the folder itself and a path through a subfolder that does not exist all
    // pass.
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
        // The target is checked in both formats, and the message has to name the file that was
        // protected.
        const CExportOutcome outcome =
            WriteExport(source, format, (root / "data" / "Ann.db").string(), SpecialFiles::Refuse);
        EXPECT_FALSE(outcome.written);
        EXPECT_NE(outcome.message.find("Ann.db is one of Fennick's data files"), std::string::npos) << outcome.message;
    }
    // Opening a file for output would already have emptied it, so finding the text from SetUp
    // shows that the refusal comes before the target is touched.
    std::ifstream in(root / "data" / "Ann.db");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "data/Ann.db");
}

// A store of one food, one variable named like a formula, a day with a meal,
// a weight and a workout of two sets, and a day with only a journal text.
struct CExportFixture {
    CDataStore store;
    CUserProfile profile;
    std::vector<CDayRecord> days;
    std::string user = "Ann";

    // The texts that begin with "=", "-", "@" and "+" are spread over names, notes, a value's text
    // and the journal, so that several CSV files have to mark them.
    CExportFixture()
    {
        store.nutrientDefs = {{208, "kcal", "Energy"}};
        // The list is built from the definitions, so they have to be set first; the same goes for
        // the foods and their index below.
        store.BuildNutrientList();
        CFood oats;
        oats.id = 1001;
        oats.name = "Oats";
        // Slot 0 belongs to energy, the only nutrient defined. An amount of 1 stands for 100 g, so
        // the first day's meal gives 0.56 * 100 + 4.975 * 100 = 553.5 kcal.
        oats.nutrients[0] = 100;
        store.foods = {oats};
        store.IndexFoods();
        store.foodDatabaseLoaded = true;
        CVariableDef formula;
        formula.id = 7;
        formula.name = "=1+1";
        store.variableDefs = {formula};
        CRoutine legs;
        legs.id = 3;
        legs.name = "-Legs";
        store.routines = {legs};
        CExercise squat;
        squat.id = 4;
        squat.name = "Squat";
        store.exercises = {squat};
        profile.planStart = DayKey(LocalDateTime(2026, 11, 21, 12, 0, 0));
        profile.planEnd = DayKey(LocalDateTime(2027, 1, 2, 12, 0, 0));
        // No float is exactly 188.4; the nearest is about 188.399994, which is what would be
        // printed if it were widened to double on the way out.
        profile.weight = 188.4f;

        CDayRecord day;
        day.date = DayKey(LocalDateTime(2024, 5, 1, 12, 0, 0));
        CMeal meal;
        meal.time = LocalDateTime(2024, 5, 1, 8, 0, 0);
        meal.entries = {{1001, 0.56f}, {1001, 4.975f}};
        day.meals = {meal};
        day.health.weight = 188.4f;
        // Only the time of day counts here: the export gives 06:30:00 and nothing of the date in
        // 2000.
        day.health.wakeTime = LocalDateTime(2000, 1, 1, 6, 30, 0);
        day.health.values = {{7, 2.5f, "@SUM(A1)", LocalDateTime(2024, 5, 1, 9, 0, 0)}};
        CWorkout workout;
        workout.routine = 3;
        workout.time = LocalDateTime(2024, 5, 1, 18, 0, 0);
        workout.notes = "+fast";
        // Sets are numbered from 0 in the store and from 1 in the export, where these two become 1
        // and 2.
        for (int32_t number : {0, 1}) {
            CExerciseSet set;
            set.exercise = 4;
            set.setNumber = number;
            set.time = workout.time;
            workout.sets.push_back(set);
        }
        // The list takes a copy, so the workout needs both its sets before this line.
        day.workouts = {workout};
        days.push_back(day);

        // Nothing is set in this day's health, which is what the expectations of missing keys and
        // empty cells rest on.
        CDayRecord quiet;
        quiet.date = DayKey(LocalDateTime(2024, 5, 2, 12, 0, 0));
        quiet.journal[0] = "-2 and a thought";
        CMeal snack;
        snack.time = LocalDateTime(2024, 5, 2, 16, 0, 0);
        snack.entries = {{1001, 1.18f}};  // 117.99999237 g worked out in double
        quiet.meals = {snack};
        days.push_back(quiet);
    }
    CExportSource Source() const { return {store, user, profile, days}; }
    // Runs the whole CSV export and picks one file by name. An unknown name gives a text instead
    // of an empty string, so the comparison that fails shows which file was not there.
    std::string Csv(const std::string& name) const
    {
        for (const CExportFile& f : ExportCsv(Source()))
            if (f.name == name)
                return f.text;
        return "missing " + name;
    }
};

std::string Line(const std::string& text, size_t n)
{
    size_t start = 0;
    for (size_t i = 0; i < n && start != std::string::npos; ++i)
        start = text.find("\r\n", start) + 2;
    return text.substr(start, text.find("\r\n", start) - start);
}

TEST(ExportTextTest, ValuesReadAsTheProgramShowsThem)
{
    const CExportFixture x;
    const nlohmann::json doc = nlohmann::json::parse(ExportJson(x.Source()));
    EXPECT_EQ(doc["exportVersion"], 2);
    // The raw text is searched as well as the parsed document, because only the text shows how a
    // number is spelled.
    const std::string json = ExportJson(x.Source());
    // The shortest text of the stored float, never the noise of a double.
    for (const char* expected : {"\"grams\": 56,", "\"energy\": 553.5,", "\"weight\": 188.4,", "\"grams\": 118,",
                                 "\"planStart\": \"2026-11-21\"", "\"planEnd\": \"2027-01-02\"", "\"set\": 2,"})
        EXPECT_NE(json.find(expected), std::string::npos) << expected;
    // The stored numbers 0 and 1 come out as 1 and 2, under "set" and not under the name of the
    // field.
    const nlohmann::json& sets = doc["days"][0]["workouts"][0]["sets"];
    EXPECT_EQ(sets[0]["set"], 1);
    EXPECT_EQ(sets[1]["set"], 2);
    EXPECT_FALSE(sets[0].contains("setNumber"));
    // What was not recorded is left out.
    const nlohmann::json& recorded = doc["days"][0]["health"];
    EXPECT_EQ(recorded["wakeTime"], "06:30:00");
    EXPECT_FALSE(recorded.contains("bodyFat"));
    // The mood is left out too, although it has a default that the first day does export.
    const nlohmann::json& quiet = doc["days"][1]["health"];
    for (const char* key : {"wakeTime", "mood", "moodName", "weight", "sleep", "neck"})
        EXPECT_FALSE(quiet.contains(key)) << key;

    const struct {
        const char* file;
        size_t line;
        const char* text;
    } rows[] = {
        {"entries.csv", 1, "2024-05-01,1,1,1001,Oats,0.56,56,"},
        {"entries.csv", 3, "2024-05-02,1,1,1001,Oats,1.18,118,"},
        {"meals.csv", 1, "2024-05-01,1,2024-05-01T08:00:00,0,Breakfast,553.5"},
        {"profile.csv", 1, "131,0,0,188.4"},
        {"sets.csv", 0, "date,workout,position,exercise,exerciseName,set,time"},
        {"sets.csv", 1, "2024-05-01,1,1,4,Squat,1,2024-05-01T18:00:00"},
        {"sets.csv", 2, "2024-05-01,1,2,4,Squat,2,2024-05-01T18:00:00"},
        // Texts that a spreadsheet would run are marked as text; numbers stay.
        {"variable_values.csv", 1, "2024-05-01,7,'=1+1,2.5,'@SUM(A1),2024-05-01T09:00:00"},
        {"workouts.csv", 1, "2024-05-01,1,3,'-Legs,0,2024-05-01T18:00:00,'+fast"},
        {"journal.csv", 1, "2024-05-02,0,Personal,'-2 and a thought"},
        // A day with only a journal text records no health value at all.
        {"health.csv", 2, "2024-05-02,,,,,,,,,,,,,,,,,,,,,,,,,,"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(std::string(r.file) + " line " + std::to_string(r.line));
        const std::string line = Line(x.Csv(r.file), r.line);
        EXPECT_EQ(line.substr(0, std::string(r.text).size()), r.text) << line;
    }
    const std::string health = Line(x.Csv("health.csv"), 1);
    // The 33 characters run through the two empty cells after the weight. The fixture sets no
    // mood, so "2,OK" is the default, written because this day has other health values.
    EXPECT_EQ(health.substr(0, 33), "2024-05-01,06:30:00,2,OK,188.4,,,") << health;
    const std::string plan = Line(x.Csv("profile.csv"), 1);
    EXPECT_NE(plan.find(",2026-11-21,2027-01-02,"), std::string::npos) << plan;
}

TEST(ExportTextTest, AnUnrecordedWakeTimeIsLeftOutInEveryZone)
{
    // A journal-only day written in one zone and exported in another.
    CExportFixture x;
    {
        // The block puts the zone back before the loop sets its own. Midnight in Tokyo is 10:00 of
        // the day before in New York, 16:00 in Berlin and 04:00 in Auckland, so an export that
        // looked only at the local hour would show a wake time nobody entered.
        ScopedTimeZone tokyo("Asia/Tokyo");
        x.days[1].health.Reset();
        x.days[1].health.wakeTime = LocalDateTime(2000, 1, 1, 0, 0, 0);
    }
    for (const char* zone : {"America/New_York", "Europe/Berlin", "Pacific/Auckland"}) {
        ScopedTimeZone here(zone);
        const nlohmann::json doc = nlohmann::json::parse(ExportJson(x.Source()));
        EXPECT_FALSE(doc["days"][1]["health"].contains("wakeTime")) << zone;
        // The 13 characters are the date and the commas around an empty wake time and an empty
        // mood.
        EXPECT_EQ(Line(x.Csv("health.csv"), 2).substr(0, 13), "2024-05-02,,,") << zone;
    }
}

}  // namespace
