// SPDX-License-Identifier: GPL-3.0-or-later
// What a fresh installation starts with: the example user and the starter
// exercise fields and exercises.
#include "data/datastore.h"
#include "data/idcounters.h"

#include <vector>

namespace {
struct FieldDefault {
    const char* name;
    int32_t type;
};

constexpr FieldDefault kDefaultFields[] = {
    {"Reps", kFieldNumber},   {"Weight", kFieldNumber},  {"Pace", kFieldText},
    {"Comment", kFieldText},  {"Time", kFieldTime},      {"Level", kFieldNumber},
    {"Location", kFieldText}, {"Max. HR", kFieldNumber}, {"Ave. HR", kFieldNumber},
};

constexpr const char* kStrengthExercises[] = {
    "Bench Press",     "Incline Press",
    "Shoulder Press",  "Lateral Raises",
    "Incline Situps",  "Incline Crunch's",
    "Lying Leg Raise", "Incline Leg Raise",
    "Deadlift",        "DB Row",
    "Rear Delt Raise", "Overhead DB Tricep Press",
    "Tricep Kickback", "Shrugs",
    "Lunge",           "Alt. DB Curl",
    "Preacher Curl",   "Reverse Wrist Curl",
    "Squat",           "Alt. Calf Raise",
};

constexpr const char* kCardioExercises[] = {
    "Running",
    "Treadmill",
    "Rowing",
    "Row Machine",
    "Cycling",
    "Cycling Machine",
    "Stair Climbing",
    "Stair Machine",
    "Elliptacle",
    "Downhill Skiing",
    "Cross-Country Skiing",
    "Ski Machine",
};

// Field positions (1-based) that each kind of exercise logs.
constexpr int kStrengthFirst = 1, kStrengthLast = 4;
constexpr int kCardioFirst = 3, kCardioLast = 9;
}  // namespace

void CDataStore::CreateExampleUser()
{
    currentUser = 0;
    userCount = 1;
    userNames.push_back("Example User");
    AddDefaultExercises();
}

void CDataStore::AddDefaultExercises()
{
    // The exercises log the fields made here, even when older fields (from a
    // previous set of defaults) stand before them in the list.
    std::vector<int32_t> made;
    // Counters at their end make nothing more (never an id twice).
    for (const FieldDefault& f : kDefaultFields) {
        int32_t id = 0;
        if (!TakeNextId(*this, IdKind::Field, id))
            return;
        made.push_back(id);
        fields.push_back(CExerciseField{id, f.name, f.type});
    }

    auto addExercise = [this, &made](const char* name, int first, int last) {
        CExercise ex;
        if (!TakeNextId(*this, IdKind::Exercise, ex.id))
            return;
        ex.name = name;
        for (int pos = first; pos <= last; ++pos)
            ex.AddField(made[pos - 1]);
        exercises.push_back(std::move(ex));
    };
    for (const char* name : kStrengthExercises)
        addExercise(name, kStrengthFirst, kStrengthLast);
    for (const char* name : kCardioExercises)
        addExercise(name, kCardioFirst, kCardioLast);
}
