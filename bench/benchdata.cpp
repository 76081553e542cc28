// SPDX-License-Identifier: GPL-3.0-or-later
#include "benchdata.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <stdexcept>
#include <unistd.h>
#include <vector>

#include "data/datastore.h"
#include "data/datetext.h"
#include "data/dbfiles.h"

namespace fs = std::filesystem;

namespace {

// 78 nutrient numbers, among them every one the arithmetic relies on.
std::vector<int> NutrientNumbers()
{
    std::vector<int> numbers = {203, 204, 205, 207, 208, 221, 255, 262, 263, 268, 269, 291, 301, 303, 304, 305,
                                306, 307, 309, 312, 315, 317, 318, 319, 320, 321, 322, 324, 328, 334, 337, 338,
                                401, 404, 405, 406, 410, 415, 417, 418, 421, 430, 431, 432, 435, 454, 501, 502,
                                503, 504, 505, 506, 507, 508, 509, 510, 511, 512, 513, 514, 515, 516, 517, 518,
                                521, 601, 605, 606, 607, 608, 609, 610, 611, 612, 613, 614, 615, 617};
    // The position of a number in this list serves as its slot in each food's values (208 stands
    // fifth, so slot 4), which ties the list's length and order to kNutrientSlots and to the slot
    // Generate sets by hand.
    if (numbers.size() != kNutrientSlots)
        throw std::logic_error("the benchmark needs exactly 78 nutrient numbers");
    return numbers;
}

// One entry may hold several words, so the word limits given to Phrase count entries: "with salt"
// is a single pick.
const char* const kWords[] = {"Cheese",
                              "cheddar",
                              "raw",
                              "cooked",
                              "boiled",
                              "with salt",
                              "without salt",
                              "Beef",
                              "ground",
                              "lean",
                              "Bread",
                              "whole-wheat",
                              "commercially prepared",
                              "Milk",
                              "reduced fat",
                              "fluid",
                              "Apples",
                              "with skin",
                              "Rice",
                              "white",
                              "long-grain",
                              "enriched",
                              "Chicken",
                              "broilers or fryers",
                              "meat only",
                              "roasted"};

// Takes one draw for the length, both limits included, then one per entry. Entries may repeat, and
// the separator goes only between them, because the text is empty just before the first.
std::string Phrase(std::mt19937& rng, int minWords, int maxWords, const char* separator)
{
    std::uniform_int_distribution<int> count(minWords, maxWords);
    std::uniform_int_distribution<size_t> word(0, std::size(kWords) - 1);
    std::string text;
    for (int i = count(rng); i > 0; --i) {
        if (!text.empty())
            text += separator;
        text += kWords[word(rng)];
    }
    return text;
}

void Write(const fs::path& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // A failed open also leaves the stream in a failed state, so this test reports that case too.
    if (!out)
        throw std::runtime_error("cannot write " + path.string());
}

// Builds the three files in order of dependence: the days refer to ids of the foods and routines
// made before them. All parts draw from one generator, so adding or moving a draw changes every
// random value after it.
void Generate(const fs::path& dir)
{
    // The fixed seed repeats the same data on each run with the same standard library, which keeps
    // timings comparable.
    std::mt19937 rng(20240229);
    std::uniform_real_distribution<float> value(0.0f, 40.0f);

    // ---- foods.db
    std::vector<CNutrientDef> defs;
    for (int n : NutrientNumbers())
        defs.push_back(CNutrientDef{n, n < 300 ? "g" : "mg", "Nutrient " + std::to_string(n)});
    std::vector<CFood> foods(CBenchData::kFoods);
    for (int i = 0; i < CBenchData::kFoods; ++i) {
        CFood& f = foods[i];
        f.id = 1001 + i;
        // Gives 0, 100 up to 2400, the same 25 ids the group list below defines. Food 27, for
        // example, gets id 1028 and group 200.
        f.group = 100 * (i % 25);
        f.name = Phrase(rng, 2, 6, ", ");
        for (float& v : f.nutrients)
            v = value(rng);
        // Replaces the random value in the slot of nutrient 208 with one from 50 up to 450.
        f.nutrients[4] = 50 + 10 * value(rng);  // energy, kcal
        for (int s = 0; s < CBenchData::kServingsPerFood; ++s)
            f.servings.push_back(CServing{25.0f * (s + 1), s == 0 ? "1 cup, chopped" : s == 1 ? "1 oz" : "1 serving"});
    }
    std::vector<CFoodGroup> groups;
    for (int g = 0; g < 25; ++g)
        groups.push_back(CFoodGroup{100 * g, "Food group " + std::to_string(g)});
    std::vector<CIntakeRef> intakes;
    for (int n : NutrientNumbers()) {
        CIntakeRef r;
        r.number = n;
        for (int g = 0; g < kLifeStageGroups; ++g)
            r.recommended[g] = r.second[g] = value(rng);
        intakes.push_back(r);
    }
    Write(dir / "foods.db", EncodeFoodDatabase(foods, defs, groups, intakes));

    // ---- qbd.db: the default exercises, three routines, two variables, custom foods
    CDataStore shared;
    shared.userNames = {"Example User", CBenchData::kUserName};
    // Index 1 is kUserName, whose file is written at the end. LoadTenYears loads the user that
    // currentUser names.
    shared.currentUser = 1;
    shared.AddDefaultExercises();
    for (int r = 0; r < 3; ++r) {
        CRoutine routine;
        routine.id = shared.nextRoutineId++;
        routine.name = "Routine " + std::to_string(r + 1);
        routine.calories = 250 + 50 * r;
        // Routine 0 takes exercises 1 to 4, routine 1 takes 5 to 8 and routine 2 takes 9 to 12.
        // The default exercises must include these ids, because the workout loop dereferences what
        // FindExercise returns.
        for (int e = 0; e < 4; ++e)
            routine.exercises.push_back(1 + 4 * r + e);  // strength exercises: four fields each
        shared.routines.push_back(routine);
    }
    for (const char* name : {"Steps", "Resting mood"}) {
        CVariableDef def;
        def.id = shared.nextVariableId++;
        def.name = name;
        shared.variableDefs.push_back(def);
    }
    for (int i = 0; i < CBenchData::kCustomFoods; ++i) {
        CFood f;
        // The meals below pick ids counted from kFirstCustomFoodId, so this counter has to start
        // there for them to match.
        f.id = shared.nextCustomFoodId++;
        f.name = "My dish " + std::to_string(i);
        f.grams = 300;
        for (float& v : f.nutrients)
            v = value(rng);
        shared.customFoods.push_back(f);
    }
    shared.SortLists();
    Write(dir / "qbd.db", EncodeSharedFile(shared));

    // ---- Pat.db: ten years of days
    CUserProfile profile;
    profile.goals.assign(kNutrientSlots + 6, 10.0f);
    profile.detailNutrients = {203, 204, 205, 208, 291};
    std::uniform_int_distribution<int> foodIndex(0, CBenchData::kFoods - 1);
    std::uniform_int_distribution<int> percent(0, 99);
    std::uniform_real_distribution<float> amount(0.25f, 3.0f);
    const Time firstNoon = 1420131600;  // 2015-01-01 12:00 EST
    std::vector<CDayRecord> days(CBenchData::kDays);
    for (int d = 0; d < CBenchData::kDays; ++d) {
        CDayRecord& day = days[d];
        // Counting from noon leaves room for a one-hour clock change, so steps of 86400 seconds
        // still land on successive dates.
        const Time noon = firstNoon + d * 86400;
        day.date = DayKey(noon);
        day.health.weight = 150 + value(rng) / 10;
        day.health.sleep = 7.5f;
        // The ids 1000 and 1001 are written out and must agree with those nextVariableId gave the
        // two variables above. Only the second value carries a note.
        for (int v = 0; v < CBenchData::kVariableValuesPerDay; ++v)
            day.health.values.push_back(CVariableValue{1000 + v, value(rng), v ? "fine" : "", noon});
        for (int m = 0; m < CBenchData::kMealsPerDay; ++m) {
            CMeal meal;
            // Meals fall four hours apart from four hours before noon: 8:00, 12:00, 16:00 and
            // 20:00 in winter time.
            meal.time = noon - 4 * 3600 + m * 4 * 3600;
            // The four meals get kinds 0, 2, 3 and 4; kind 1 is left out.
            meal.kind = static_cast<uint8_t>(m == 0 ? 0 : m + 1);
            for (int e = 0; e < CBenchData::kEntriesPerMeal; ++e) {
                // True for draws 0 to 4 of 100, about one of a day's 20 entries.
                const bool custom = percent(rng) < 5;
                // The remainder keeps the offset within the 60 custom foods: a draw of 75 gives
                // 15. Braces evaluate left to right, so the food is drawn before the amount and
                // the sequence stays fixed.
                meal.entries.push_back(CFoodEntry{custom ? kFirstCustomFoodId + percent(rng) % CBenchData::kCustomFoods
                                                         : foods[foodIndex(rng)].id,
                                                  amount(rng)});
            }
            day.meals.push_back(std::move(meal));
        }
        CWorkout workout;
        const CRoutine& routine = shared.routines[static_cast<size_t>(d) % shared.routines.size()];
        workout.routine = routine.id;
        workout.calories = routine.calories;
        workout.time = noon + 6 * 3600;
        workout.notes = "Felt strong";
        for (int s = 0; s < CBenchData::kSetsPerWorkout; ++s) {
            // Two sets in a row share an exercise: sets 0 and 1 use the first, 6 and 7 the fourth.
            // More than eight sets per workout would index past the routine's four exercises.
            const CExercise& exercise = *shared.FindExercise(routine.exercises[static_cast<size_t>(s / 2)]);
            CExerciseSet set;
            set.exercise = exercise.id;
            set.time = workout.time + s * 180;
            for (int32_t field : exercise.fields)
                set.values.push_back(CFieldValue{field, std::to_string(5 + s)});
            workout.sets.push_back(std::move(set));
        }
        // The loop leaves the set numbers unassigned, so this comes after the last set is added.
        workout.RenumberSets();
        day.workouts.push_back(std::move(workout));
        day.journal[0] = "Slept well and walked to work. " + Phrase(rng, 8, 20, " ");
        day.journal[2] = "Too much bread again. " + Phrase(rng, 5, 12, " ");
    }
    Write(dir / (std::string(CBenchData::kUserName) + ".db"), EncodeUserFile(profile, days));
}

// Ties the folder's life to an object: the constructor fills it and the destructor deletes it.
struct CBenchFolder {
    CBenchData data;
    CBenchFolder()
    {
        // The process id keeps benchmarks running at the same time out of each other's folders;
        // remove_all then clears leftovers under a reused id.
        const fs::path dir = fs::temp_directory_path() / ("fennick-bench-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        data.dir = dir.string();
        Generate(dir);
    }
    ~CBenchFolder()
    {
        // The error_code overload reports failure without throwing, since an exception leaving a
        // destructor would end the program.
        std::error_code ec;
        fs::remove_all(data.dir, ec);
    }
};

}  // namespace

const CBenchData& BenchData()
{
    // Built by the first call, which therefore bears the cost of generating the files, and
    // destroyed at normal program exit.
    static const CBenchFolder folder;
    return folder.data;
}

std::unique_ptr<CDataStore> LoadTenYears()
{
    auto s = std::make_unique<CDataStore>();
    s->dataDir = BenchData().dir;
    // The order matters: LoadAll runs first, and currentUser is read only once it has succeeded.
    // The day count then rejects a partly loaded file.
    if (s->LoadAll() != 0 || s->LoadUser(s->currentUser) != 1 || s->days.size() != CBenchData::kDays)
        return nullptr;
    return s;
}
