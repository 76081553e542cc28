// SPDX-License-Identifier: GPL-3.0-or-later
// Writes valid files for the fuzz targets to start from:
//   fuzz_seeds OUTPUT_DIR [SHIPPED_DATA_DIR]
// OUTPUT_DIR/foods_db, shared_file, user_file and workout_draft receive small
// files made here and, when the shipped data folder is given, its example
// files (and the first foods of its food database, which whole would be too
// slow to mutate).
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "data/datastore.h"
#include "data/dbfiles.h"
#include "data/fileio.h"
#include "health/workoutdraft.h"

namespace fs = std::filesystem;

namespace {

// Builds one small store by hand and encodes it into seed files, with one subfolder of the output
// folder per fuzz target. SmallStore supplies records that refer to one another by id, main
// encodes the parts each target decodes and adds a three-file input for the merge, and Write puts
// each result on disk. With a second argument, Copy takes over shipped files byte for byte, while
// the food database is decoded, cut short and encoded again.
void Write(const fs::path& dir, const std::string& name, const std::string& bytes)
{
    fs::create_directories(dir);
    std::ofstream(dir / name, std::ios::binary) << bytes;
}

CDataStore SmallStore()
{
    CDataStore s;
    for (int i = 0; i < 3; ++i) {
        CFood f;
        f.id = 1000 + i;
        // Gives groups 0, 100 and 200; only the last two are in foodGroups below, so the first
        // food belongs to no listed group.
        f.group = 100 * i;
        f.name = i == 1 ? "Caf\u00E9 au lait" : i == 2 ? "\u03A9 bar" : "Apple";
        f.nutrients[0] = 52.0f + i;
        f.nutrients[77] = 0.5f;
        // The first food is given no servings, so the seed holds foods both with and without them.
        if (i > 0)
            f.servings = {{128, "1 cup"}, {5, "1 tsp"}};
        s.foods.push_back(f);
    }
    s.nutrientDefs = {{208, "kcal", "Energy"}, {203, "g", "Protein"}, {204, "g", "Total lipid (fat)"}};
    s.foodGroups = {{100, "Fruits"}, {200, "Dairy"}};
    CIntakeRef ref;
    ref.number = 208;
    ref.recommended.fill(2000);
    s.intakeRefs = {ref};

    s.reserved[0] = "r";
    s.userNames = {"Ann", "Zo\u00EB", "\u5F20\u4F1F"};
    s.currentUser = 1;
    CFood toast;
    // Takes the id and moves the counter past it, so the next custom food would get a different
    // one. The meals below refer to this id.
    toast.id = s.nextCustomFoodId++;
    toast.name = "Toast";
    toast.grams = 30;
    s.customFoods = {toast};
    s.AddDefaultExercises();
    CRoutine legs;
    legs.id = s.nextRoutineId++;
    legs.name = "Legs";
    legs.exercises = {1, 2, 19};
    s.routines = {legs};
    CVariableDef mood;
    mood.id = s.nextVariableId++;
    mood.name = "Mood";
    mood.text = "ok";
    s.variableDefs = {mood};

    s.profile.goals = {1, 2, 3};
    s.profile.detailNutrients = {203, 204};
    s.profile.recentFoods[0] = 1001;
    for (int d = 0; d < 3; ++d) {
        CDayRecord day;
        // The days are 86400 seconds apart; each day's meal falls one hour and its workout two
        // hours after the day's own time.
        day.date = 1700038800 + 86400 * d;
        day.health.weight = 150 + d;
        day.health.values.push_back({mood.id, 2.5f, "abc", day.date});
        CMeal meal;
        meal.time = day.date + 3600;
        meal.kind = static_cast<uint8_t>(d);
        meal.entries = {{1001, 1.5f}, {toast.id, 2}};
        day.meals.push_back(meal);
        CWorkout w;
        w.routine = legs.id;
        w.time = day.date + 7200;
        w.notes = "easy";
        CExerciseSet set;
        set.exercise = 1;
        set.time = w.time;
        set.values = {{1, "10"}, {2, "135"}, {3, ""}, {4, "\u2713 good"}};
        w.sets = {set, set};
        // Both sets are copies of one, so they are numbered only once they are in the list.
        w.RenumberSets();
        day.workouts.push_back(w);
        day.journal = {"personal", "", "diet", "\U0001F600"};
        s.days.push_back(day);
    }
    return s;
}

// Returns false and writes nothing when the source can't be read. main ignores the result, so a
// shipped folder lacking a file just yields fewer seeds.
bool Copy(const fs::path& from, const fs::path& dir, const std::string& name)
{
    std::string bytes, error;
    if (ReadFileBytes(from.string(), bytes, error) != ReadStatus::Ok)
        return false;
    Write(dir, name, bytes);
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: fuzz_seeds OUTPUT_DIR [SHIPPED_DATA_DIR]\n");
        return 2;
    }
    const fs::path out = argv[1];
    const CDataStore s = SmallStore();
    Write(out / "foods_db", "small.db", EncodeFoodDatabase(s.foods, s.nutrientDefs, s.foodGroups, s.intakeRefs));
    Write(out / "foods_db", "empty-sections.db", std::string(16, '\0'));
    Write(out / "shared_file", "small.db", EncodeSharedFile(s));
    Write(out / "user_file", "small.db", EncodeUserFile(s.profile, s.days));
    Write(out / "user_file", "no-days.db", EncodeUserFile(s.profile, {}));
    // The merge's input: the lengths of the base and this side, then the three files.
    {
        const std::string base = EncodeUserFile(s.profile, s.days);
        // One side drops the last day and the other edits the first day's journal, so from three
        // days mine keeps two and theirs keeps three with changed text.
        std::vector<CDayRecord> fewer = s.days, more = s.days;
        if (!fewer.empty())
            fewer.pop_back();
        if (!more.empty())
            more.front().journal[0] += " and more";
        const std::string mine = EncodeUserFile(s.profile, fewer), theirs = EncodeUserFile(s.profile, more);
        // The third file needs no length, since the merge target takes everything after the first
        // two.
        const uint32_t lengths[2] = {static_cast<uint32_t>(base.size()), static_cast<uint32_t>(mine.size())};
        Write(out / "merge", "small.bin",
              std::string(reinterpret_cast<const char*>(lengths), sizeof lengths) + base + mine + theirs);
    }
    CWorkoutDraft draft;
    // There is no break, so the last day with a workout wins: here the third.
    for (const CDayRecord& day : s.days)
        if (!day.workouts.empty())
            draft.workout = day.workouts.front();
    draft.routineName = "Legs";
    draft.place = {s.days.empty() ? 0 : s.days.front().date, 0};
    draft.currentSet = draft.workout.sets.empty() ? -1 : 0;
    draft.written = draft.workout.time;
    Write(out / "workout_draft", "small.draft", EncodeWorkoutDraft(draft));

    if (argc > 2) {
        const fs::path shipped = argv[2];
        Copy(shipped / "qbd.db", out / "shared_file", "shipped.db");
        Copy(shipped / "Example User.db", out / "user_file", "shipped.db");
        std::string bytes, error;
        if (ReadFileBytes((shipped / "foods.db").string(), bytes, error) == ReadStatus::Ok) {
            CDataStore foods;
            CArchiveReader in(bytes, "foods.db");
            DecodeFoodDatabase(in, foods);
            // The min keeps resize from growing the list: 12 foods stay 12 instead of being padded
            // with blank ones to 20.
            foods.foods.resize(std::min<size_t>(foods.foods.size(), 20));
            Write(out / "foods_db", "shipped-start.db",
                  EncodeFoodDatabase(foods.foods, foods.nutrientDefs, foods.foodGroups, foods.intakeRefs));
        }
    }
    return 0;
}
