// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/import.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <map>
#include <utility>

#include <nlohmann/json.hpp>

#include "app/export.h"
#include "app/importmerge.h"
#include "data/daykey.h"
#include "data/strings.h"
#include "diet/customfoods.h"
#include "diet/valuebounds.h"

namespace {

using Json = nlohmann::json;

// A problem at a place of the document; nothing is changed.
struct CImportError {
    // A path into the document, such as days[3].date, and what is wrong there. Refuse throws the
    // pair, and ImportJson joins it into "place: problem" for the outcome's message.
    std::string place, problem;
};

// Being noreturn, it lets the readers below use a value straight after checking it, with no other
// branch. What has been read so far sits in a CImport, so the throw drops it and the store stays
// untouched.
[[noreturn]] void Refuse(const std::string& place, const std::string& problem)
{
    throw CImportError{place, problem};
}

// An empty place means the top of the document: the key "days" then gives "days", not ".days".
std::string At(const std::string& place, const char* key)
{
    return place.empty() ? key : place + "." + key;
}

// The index counts from 0, so the fourth day is "days[3]".
std::string At(const std::string& place, size_t index)
{
    return place + "[" + std::to_string(index) + "]";
}

// The result points into the document and lives as long as that does. A member that is there but
// null passes here and is refused by the type check of whichever reader takes it next.
const Json& Member(const Json& object, const std::string& place, const char* key)
{
    if (!object.is_object())
        Refuse(place, "is not an object");
    const auto it = object.find(key);
    if (it == object.end())
        Refuse(At(place, key), "is missing");
    return *it;
}

// find gives end() for a value that is no object, so a wrong shape looks like an absent member
// here. ReadHealth still refuses such a value, because it asks Member for "values" of the same
// object.
const Json* Optional(const Json& object, const char* key)
{
    const auto it = object.find(key);
    return it == object.end() || it->is_null() ? nullptr : &*it;
}

const Json& Array(const Json& value, const std::string& place)
{
    if (!value.is_array())
        Refuse(place, "is not a list");
    return value;
}

// Both bounds are allowed values, and whole numbers are taken as well as fractions. The test for a
// finite value is separate because NaN compares false with both bounds and would otherwise pass.
double Number(const Json& value, const std::string& place, double low, double high)
{
    if (!value.is_number())
        Refuse(place, "is not a number");
    const double v = value.get<double>();
    if (!std::isfinite(v) || v < low || v > high) {
        // Room enough: %g writes at most 13 characters for a number such as -1.79769e+308, so
        // three of them and the words between stay well below 96.
        char text[96];
        std::snprintf(text, sizeof text, "%g is not between %g and %g", v, low, high);
        Refuse(place, text);
    }
    return v;
}

// The range is checked on the double, before the narrowing, so with bounds a float can hold the
// cast cannot overflow.
float Float(const Json& value, const std::string& place, double low, double high)
{
    return static_cast<float>(Number(value, place, low, high));
}

// Takes numbers written as integers; 3.0 is stored as a floating value by the parser and is
// refused. The bounds are inclusive, and callers rely on them to make their narrowing casts
// lossless.
int64_t Integer(const Json& value, const std::string& place, int64_t low, int64_t high)
{
    if (!value.is_number_integer())
        Refuse(place, "is not a whole number");
    // Unsigned values above INT64_MAX are pinned to it, since a plain conversion would wrap:
    // 18446744073709551615 would turn into -1 and could pass a range that allows negatives.
    // Pinned, it is above the high bound of every caller here and is refused.
    const int64_t v =
        value.is_number_unsigned() && value.get<uint64_t>() > uint64_t(INT64_MAX) ? INT64_MAX : value.get<int64_t>();
    if (v < low || v > high)
        Refuse(place, std::to_string(v) + " is not between " + std::to_string(low) + " and " + std::to_string(high));
    return v;
}

int32_t Int32(const Json& value, const std::string& place)
{
    return static_cast<int32_t>(Integer(value, place, INT32_MIN, INT32_MAX));
}

bool Bool(const Json& value, const std::string& place)
{
    if (!value.is_boolean())
        Refuse(place, "is not true or false");
    return value.get<bool>();
}

std::string Text(const Json& value, const std::string& place)
{
    if (!value.is_string())
        Refuse(place, "is not a text");
    return value.get<std::string>();
}

// "YYYY-MM-DD", "YYYY-MM-DDTHH:MM:SS" or "HH:MM:SS".
Time ParsedTime(const Json& value, const std::string& place, const char* format, bool date, bool clock)
{
    const std::string text = Text(value, place);
    // These defaults stand in for the parts a format lacks: a date alone gets midnight, and a
    // clock alone gets 1 January 2000, which also satisfies the range check below.
    int y = 2000, mo = 1, d = 1, h = 0, mi = 0, s = 0;
    // Catches anything after the expected text. "2024-05-06x" fills four conversions where three
    // are wanted, so the comparison of got with wanted refuses it, just as it refuses a text that
    // ends too early.
    char end = 0;
    const int wanted = (date ? 3 : 0) + (clock ? 3 : 0);
    int got = 0;
    if (date && clock)
        got = std::sscanf(text.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%c", &y, &mo, &d, &h, &mi, &s, &end);
    else if (date)
        got = std::sscanf(text.c_str(), "%4d-%2d-%2d%c", &y, &mo, &d, &end);
    else
        got = std::sscanf(text.c_str(), "%2d:%2d:%2d%c", &h, &mi, &s, &end);
    if (got != wanted || mo < 1 || mo > 12 || d < 1 || d > 31 || h > 23 || mi > 59 || s > 59 || h < 0 || mi < 0 ||
        s < 0 || y < 1902 || y > 2037)
        Refuse(place, "\"" + text + "\" is not a " + format);
    // A day that its month lacks, such as 30 February, passes the range check above. Reading the
    // time back shows it, because the day or month then differs from what was written. A clock
    // alone skips this test, its date being the default.
    const Time t = LocalDateTime(y, mo, d, h, mi, s);
    const std::tm tm = LocalTime(t);
    if (date && (tm.tm_mday != d || tm.tm_mon + 1 != mo))
        Refuse(place, "\"" + text + "\" is not a " + format);
    return t;
}

Time DateTime(const Json& v, const std::string& place)
{
    return ParsedTime(v, place, "date and time (YYYY-MM-DDTHH:MM:SS)", true, true);
}

Time Date(const Json& v, const std::string& place)
{
    // The text gives local midnight. Twelve hours more hand DayKey a moment in the middle of the
    // day, where a clock change of an hour cannot push it onto a neighbouring date.
    return DayKey(ParsedTime(v, place, "date (YYYY-MM-DD)", true, false) + 12 * 3600);
}

Time Clock(const Json& v, const std::string& place)
{
    // The parsed time lies on the default date, so just its hour, minute and second are kept and
    // counted from MidnightTime. 07:30:00 adds 7 * 3600 + 30 * 60 = 27000 seconds.
    const Time t = ParsedTime(v, place, "time of day (HH:MM:SS)", false, true);
    const std::tm tm = LocalTime(t);
    return MidnightTime() + tm.tm_hour * 3600 + tm.tm_min * 60 + tm.tm_sec;
}

// Values a person could type: never negative, never absurd.
constexpr double kMaxValue = 1.0e6;

// ---- definitions: the document's ids to the store's

template <typename T>
bool IdTaken(const std::vector<T>& list, int32_t id)
{
    // A plain scan of the list, which therefore need not be sorted by id.
    return std::any_of(list.begin(), list.end(), [id](const T& item) { return item.id == id; });
}

// The document's id when neither the store nor what is being made holds it,
// and no lower than where new ids start; else the next of the counter.
template <typename T>
int32_t NewId(const std::vector<T>& held, const std::vector<T>& made, int32_t fileId, int32_t first, int32_t& counter)
{
    // INT32_MAX itself is turned down because the line below adds one to the id.
    if (fileId >= first && fileId < INT32_MAX && !IdTaken(held, fileId) && !IdTaken(made, fileId)) {
        // Lifts the counter past the id just taken. With the counter at 5 and a free document id
        // of 9, the result is 9 and the counter moves to 10; an id of 3 would leave it at 5.
        counter = std::max(counter, fileId + 1);
        return fileId;
    }
    // The counter may stand on an id that is in use, in the store or among the definitions made
    // earlier in this import, so both lists are searched again after each step.
    while (IdTaken(held, counter) || IdTaken(made, counter)) {
        if (counter == INT32_MAX)
            Refuse("definitions", "no id is left for a new definition");
        ++counter;
    }
    return counter++;
}

// Compares names exactly, including case, and gives the first match or null. The pointer goes into
// the list and is good until the list grows; Adopt is done with it before it adds anything.
template <typename T>
const T* ByName(const std::vector<T>& list, const std::string& name)
{
    const auto it = std::find_if(list.begin(), list.end(), [&](const T& item) { return item.name == name; });
    return it == list.end() ? nullptr : &*it;
}

// For each kind, the document's id leads to the id used in the store after the import. The kinds
// have separate maps because the same number can stand for a food in one and a routine in another.
struct CIdMaps {
    std::map<int32_t, int32_t> foods, variables, routines, exercises, fields;
};

// A map holds just what has been read so far, so a reference to a definition that comes later in
// the reading order is refused like one to nothing at all.
int32_t Mapped(const std::map<int32_t, int32_t>& map, int32_t id, const std::string& place, const char* what)
{
    const auto it = map.find(id);
    if (it == map.end())
        Refuse(place, std::string(what) + " " + std::to_string(id) + " is not among the document's definitions");
    return it->second;
}

// What the import adds to the store once all of it has been read.
struct CImport {
    // Set from the document before the definitions are read. The readers ask it where the two
    // forms differ: the plan's dates in ReadProfile and the numbering of sets in ReadWorkout.
    int version = 2;
    CUserProfile profile;
    std::vector<CDayRecord> days;
    // This list and the four below hold just the definitions the store lacks. A definition matched
    // to an existing one leaves its trace in ids alone.
    std::vector<CFood> customFoods;
    std::vector<CExerciseField> fields;
    std::vector<CExercise> exercises;
    std::vector<CRoutine> routines;
    std::vector<CVariableDef> variables;
    // Working copies of the store's counters. They advance here while ids are handed out, so a
    // refusal halfway uses up no ids in the store.
    int32_t nextCustomFoodId = 0, nextFieldId = 0, nextExerciseId = 0, nextRoutineId = 0, nextVariableId = 0;
    CIdMaps ids;
};

// Maps the document's id to the definition of the same name that the store
// or the import already holds, or else adds def to made under a new id.
template <typename T>
void Adopt(const std::vector<T>& held, std::vector<T>& made, T def, int32_t id, int32_t first, int32_t& counter,
           std::map<int32_t, int32_t>& ids)
{
    // The store's definition wins, and the rest of the document's one is dropped. If the document
    // calls "Weight" field 7 and the store has it as field 2, then 7 maps to 2, and sets that name
    // field 7 are stored under 2.
    if (const T* h = ByName(held, def.name)) {
        ids[id] = h->id;
    } else if (const T* m = ByName(made, def.name)) {
        // Two definitions of one name within the document end up as one: the first is made, and
        // the id of the second leads to it.
        ids[id] = m->id;
    } else {
        def.id = NewId(held, made, id, first, counter);
        ids[id] = def.id;
        made.push_back(std::move(def));
    }
}

// The order of the sections matters. Exercises refer to fields and routines to exercises, and each
// reference goes through the map that the earlier section filled. Reading exercises first would
// refuse every one that has a field.
void ReadDefinitions(const CDataStore& store, const Json& defs, CImport& x)
{
    const std::string place = "definitions";
    x.nextCustomFoodId = store.nextCustomFoodId;
    x.nextFieldId = store.nextFieldId;
    x.nextExerciseId = store.nextExerciseId;
    x.nextRoutineId = store.nextRoutineId;
    x.nextVariableId = store.nextVariableId;

    const std::string fieldsPlace = At(place, "fields");
    const Json& fields = Array(Member(defs, place, "fields"), fieldsPlace);
    for (size_t i = 0; i < fields.size(); ++i) {
        const std::string at = At(fieldsPlace, i);
        const int32_t id = Int32(Member(fields[i], at, "field"), At(at, "field"));
        CExerciseField f;
        f.name = Text(Member(fields[i], at, "name"), At(at, "name"));
        f.type = static_cast<int32_t>(Integer(Member(fields[i], at, "type"), At(at, "type"), kFieldNumber, kFieldTime));
        Adopt(store.fields, x.fields, std::move(f), id, 1, x.nextFieldId, x.ids.fields);
    }

    const std::string exercisesPlace = At(place, "exercises");
    const Json& exercises = Array(Member(defs, place, "exercises"), exercisesPlace);
    for (size_t i = 0; i < exercises.size(); ++i) {
        const std::string at = At(exercisesPlace, i);
        const int32_t id = Int32(Member(exercises[i], at, "exercise"), At(at, "exercise"));
        CExercise e;
        e.name = Text(Member(exercises[i], at, "name"), At(at, "name"));
        const std::string fieldsAt = At(at, "fields");
        const Json& list = Array(Member(exercises[i], at, "fields"), fieldsAt);
        // The ids are translated before the exercise goes to Adopt, so an exercise that is added
        // refers to the store's fields and not to the document's numbers.
        for (size_t k = 0; k < list.size(); ++k)
            e.AddField(Mapped(x.ids.fields, Int32(list[k], At(fieldsAt, k)), At(fieldsAt, k), "field"));
        Adopt(store.exercises, x.exercises, std::move(e), id, 1, x.nextExerciseId, x.ids.exercises);
    }

    const std::string routinesPlace = At(place, "routines");
    const Json& routines = Array(Member(defs, place, "routines"), routinesPlace);
    for (size_t i = 0; i < routines.size(); ++i) {
        const std::string at = At(routinesPlace, i);
        const int32_t id = Int32(Member(routines[i], at, "routine"), At(at, "routine"));
        CRoutine r;
        r.name = Text(Member(routines[i], at, "name"), At(at, "name"));
        r.calories = static_cast<int32_t>(Integer(Member(routines[i], at, "calories"), At(at, "calories"), 0, 1000000));
        const std::string listAt = At(at, "exercises");
        const Json& list = Array(Member(routines[i], at, "exercises"), listAt);
        for (size_t k = 0; k < list.size(); ++k)
            r.exercises.push_back(Mapped(x.ids.exercises, Int32(list[k], At(listAt, k)), At(listAt, k), "exercise"));
        Adopt(store.routines, x.routines, std::move(r), id, 1, x.nextRoutineId, x.ids.routines);
    }

    const std::string variablesPlace = At(place, "variables");
    const Json& variables = Array(Member(defs, place, "variables"), variablesPlace);
    for (size_t i = 0; i < variables.size(); ++i) {
        const std::string at = At(variablesPlace, i);
        const Json& v = variables[i];
        const int32_t id = Int32(Member(v, at, "variable"), At(at, "variable"));
        CVariableDef d;
        d.name = Text(Member(v, at, "name"), At(at, "name"));
        // The number of a variable may be negative, unlike most amounts in the document.
        d.number = Float(Member(v, at, "number"), At(at, "number"), -kMaxValue, kMaxValue);
        d.text = Text(Member(v, at, "text"), At(at, "text"));
        d.numberMode = static_cast<int32_t>(Integer(Member(v, at, "numberMode"), At(at, "numberMode"), 0, 1));
        d.textMode = static_cast<int32_t>(Integer(Member(v, at, "textMode"), At(at, "textMode"), 0, 1));
        d.timeMode = static_cast<int32_t>(Integer(Member(v, at, "timeMode"), At(at, "timeMode"), 0, 1));
        // A variable keeps its document id from 1000 upward. If no name matches, a free 1005 stays
        // 1005, while 12 is replaced by the next id of the counter.
        Adopt(store.variableDefs, x.variables, std::move(d), id, 1000, x.nextVariableId, x.ids.variables);
    }

    const std::string foodsPlace = At(place, "customFoods");
    const Json& foods = Array(Member(defs, place, "customFoods"), foodsPlace);
    for (size_t i = 0; i < foods.size(); ++i) {
        const std::string at = At(foodsPlace, i);
        const Json& f = foods[i];
        const int32_t id = Int32(Member(f, at, "food"), At(at, "food"));
        CFood food;
        food.name = Text(Member(f, at, "name"), At(at, "name"));
        // The size counts bytes of UTF-8, so a name with accented letters reaches the limit with
        // fewer characters than a plain one.
        if (food.name.empty() || food.name.size() > kMaxCustomFoodName)
            Refuse(At(at, "name"), "a custom food's name has 1 to " + std::to_string(kMaxCustomFoodName) + " bytes");
        food.grams = Float(Member(f, at, "grams"), At(at, "grams"), 0, kMaxEntryGrams);
        food.group = Int32(Member(f, at, "group"), At(at, "group"));
        const std::string nutrientsAt = At(at, "nutrients");
        const Json& values = Array(Member(f, at, "nutrients"), nutrientsAt);
        // The count must match exactly, because the loop below uses the document's positions as
        // indexes into the food's own nutrients.
        if (values.size() != food.nutrients.size())
            Refuse(nutrientsAt,
                   "holds " + std::to_string(values.size()) + " values, not " + std::to_string(food.nutrients.size()));
        for (size_t k = 0; k < values.size(); ++k) {
            // The wide upper bound just keeps the value within what a float can hold; whether it
            // is plausible for this nutrient is decided by IsSaneFoodValue on the next line.
            food.nutrients[k] = Float(values[k], At(nutrientsAt, k), 0, std::numeric_limits<float>::max());
            if (!IsSaneFoodValue(store, static_cast<int>(k), food.nutrients[k]))
                Refuse(At(nutrientsAt, k), "is beyond what 100 kg of food holds");
        }
        // A name alone does not make two custom foods the same: the grams and all nutrients must
        // be equal too, while the group is not compared. "Soup" with 50 kcal and "Soup" with 60
        // thus become two foods.
        const auto same = [&food](const CFood& other) {
            return other.name == food.name && other.grams == food.grams && other.nutrients == food.nutrients;
        };
        const auto held = std::find_if(store.customFoods.begin(), store.customFoods.end(), same);
        const auto made = std::find_if(x.customFoods.begin(), x.customFoods.end(), same);
        if (held != store.customFoods.end()) {
            x.ids.foods[id] = held->id;
        } else if (made != x.customFoods.end()) {
            x.ids.foods[id] = made->id;
        } else {
            // Document ids below kFirstCustomFoodId are not kept. FoodId and ReadProfile tell
            // custom foods from those of the database by that same bound.
            food.id = NewId(store.customFoods, x.customFoods, id, kFirstCustomFoodId, x.nextCustomFoodId);
            x.ids.foods[id] = food.id;
            x.customFoods.push_back(food);
        }
    }
}

// Ids from kFirstCustomFoodId up go through the document's definitions and may change. Lower ones
// are ids of the food database and stay as they are; with no database loaded there is nothing to
// check them against, and they are accepted.
int32_t FoodId(const CDataStore& store, const CImport& x, int32_t id, const std::string& place)
{
    if (id >= kFirstCustomFoodId)
        return Mapped(x.ids.foods, id, place, "custom food");
    if (store.foodDatabaseLoaded && !store.FindFood(id))
        Refuse(place, "food " + std::to_string(id) + " is not in the food database");
    return id;
}

CColumnLayout Layout(const Json& value, const std::string& place)
{
    CColumnLayout layout;
    const Json& columns = Array(Member(value, place, "columns"), At(place, "columns"));
    const Json& widths = Array(Member(value, place, "widths"), At(place, "widths"));
    // Both sizes are checked before the loops below, which write to the layout at the document's
    // indexes.
    if (columns.size() != layout.columns.size() || widths.size() != layout.widths.size())
        Refuse(place, "does not hold " + std::to_string(layout.columns.size()) + " columns and " +
                          std::to_string(layout.widths.size()) + " widths");
    for (size_t i = 0; i < columns.size(); ++i)
        layout.columns[i] = Int32(columns[i], At(At(place, "columns"), i));
    for (size_t i = 0; i < widths.size(); ++i)
        layout.widths[i] = Int32(widths[i], At(At(place, "widths"), i));
    return layout;
}

// The position of a key is the index of its value in the profile's bodyGoals, so changing the
// order here would move values to other parts of the body.
constexpr const char* kBodyGoalKeys[kBodyGoalCount] = {"neck", "shoulders", "chest",    "stomach", "waist",
                                                       "hips", "biceps",    "forearms", "thighs",  "calves"};

// Runs for an existing user as well, though ImportJson then does not use the result: a faulty
// profile refuses the whole import in both cases. It needs the food ids from ReadDefinitions for
// the recently used foods.
void ReadProfile(const CDataStore& store, const Json& p, CImport& x)
{
    const std::string at = "profile";
    CUserProfile& profile = x.profile;
    const auto member = [&](const char* key) -> const Json& { return Member(p, at, key); };
    const auto place = [&](const char* key) { return At(at, key); };
    // The caller's high must not exceed 255, or the cast to eight bits would lose part of the
    // value.
    const auto small = [&](const char* key, int64_t high) {
        return static_cast<uint8_t>(Integer(member(key), place(key), 0, high));
    };
    const auto number = [&](const char* key, double low) { return Float(member(key), place(key), low, kMaxValue); };
    const auto int32 = [&](const char* key) { return Int32(member(key), place(key)); };
    const auto flag = [&](const char* key) { return Bool(member(key), place(key)) ? 1 : 0; };
    // Version 2 writes the plan's days as dates, which Date turns into day keys. Version 1 wrote
    // them with a time of day, and that is kept as read.
    const auto day = [&](const char* key) {
        return x.version >= 2 ? Date(member(key), place(key)) : DateTime(member(key), place(key));
    };
    profile.gender = small("gender", 1);
    profile.activityLevel = small("activityLevel", 3);
    profile.weight = number("weight", 0);
    profile.lifeStage = small("lifeStage", 255);
    profile.age = number("age", 0);
    profile.height = small("height", 255);
    profile.useMetric = flag("useMetric");
    profile.changeWeight = flag("changeWeight");
    profile.planStartWeight = number("planStartWeight", 0);
    profile.planEndWeight = number("planEndWeight", 0);
    profile.planStart = day("planStart");
    profile.planEnd = day("planEnd");
    profile.planCalories = number("planCalories", -kMaxValue);
    const Json& goals = Array(member("goals"), place("goals"));
    // Drops whatever a fresh profile starts with, so that the list holds exactly the document's
    // goals in their order.
    profile.goals.clear();
    for (size_t i = 0; i < goals.size(); ++i)
        profile.goals.push_back(
            Float(Member(goals[i], At(place("goals"), i), "value"), At(At(place("goals"), i), "value"), 0, kMaxValue));
    const Json& bodyGoals = member("bodyGoals");
    for (int i = 0; i < kBodyGoalCount; ++i)
        profile.bodyGoals[i] = Float(Member(bodyGoals, place("bodyGoals"), kBodyGoalKeys[i]),
                                     At(place("bodyGoals"), kBodyGoalKeys[i]), 0, kMaxValue);
    const Json& detail = Array(member("detailNutrients"), place("detailNutrients"));
    profile.detailNutrients.clear();
    for (size_t i = 0; i < detail.size(); ++i) {
        const std::string dAt = At(place("detailNutrients"), i);
        profile.detailNutrients.push_back(Int32(Member(detail[i], dAt, "nutrient"), At(dAt, "nutrient")));
    }
    profile.showYear = flag("showYear");
    profile.confirmDeletes = flag("confirmDeletes");
    profile.daysToShow = static_cast<int32_t>(Integer(member("daysToShow"), place("daysToShow"), 0, INT32_MAX));
    profile.recentCount = int32("recentCount");
    // The recently used foods name what is still there; the others go.
    const Json& recent = Array(member("recentFoods"), place("recentFoods"));
    // Slots that get no food stay 0. As slot moves on just when a food is stored, those that are
    // left out make no gaps: of 12, a missing food and 40, the result is 12, 40, 0 and so on.
    profile.recentFoods.fill(0);
    size_t slot = 0;
    // Reading stops once the slots are full, so surplus entries are ignored and not checked.
    for (size_t i = 0; i < recent.size() && slot < profile.recentFoods.size(); ++i) {
        const std::string rAt = At(place("recentFoods"), i);
        const int32_t id = Int32(Member(recent[i], rAt, "food"), At(rAt, "food"));
        if (id >= kFirstCustomFoodId) {
            // Looked up directly and not through Mapped, which would refuse the whole document
            // over a food that is gone.
            const auto it = x.ids.foods.find(id);
            if (it != x.ids.foods.end())
                profile.recentFoods[slot++] = it->second;
        } else if (!store.foodDatabaseLoaded || store.FindFood(id)) {
            profile.recentFoods[slot++] = id;
        }
    }
    profile.pie1Source = int32("pie1Source");
    profile.pie2Source = int32("pie2Source");
    profile.dietDisplay = int32("dietDisplay");
    profile.listTextColour = int32("listTextColour");
    profile.listBackColour = int32("listBackColour");
    profile.historyColumns = Layout(member("historyColumns"), place("historyColumns"));
    profile.spareColumns = Layout(member("spareColumns"), place("spareColumns"));
    profile.fitnessColumns = Layout(member("fitnessColumns"), place("fitnessColumns"));
    profile.reserved = int32("reserved");
    profile.tail = int32("tail");
}

// The measurements, the wake time and the mood may be absent or null, and the entry then keeps its
// initial value. The list of variable values must be there, even if empty.
void ReadHealth(const Json& h, const std::string& at, CImport& x, CHealthEntry& entry)
{
    if (const Json* wake = Optional(h, "wakeTime"))
        entry.wakeTime = Clock(*wake, At(at, "wakeTime"));
    if (const Json* mood = Optional(h, "mood"))
        entry.mood = static_cast<uint8_t>(Integer(*mood, At(at, "mood"), 0, 255));
    // The keys come from the same table that the merge walks. Each is paired with a pointer to a
    // member of CHealthEntry, through which the value is stored here.
    for (const CHealthMeasurement& v : HealthMeasurements())
        if (const Json* value = Optional(h, v.key))
            entry.*v.member = Float(*value, At(at, v.key), 0, kMaxValue);
    const std::string valuesAt = At(at, "values");
    const Json& values = Array(Member(h, at, "values"), valuesAt);
    for (size_t i = 0; i < values.size(); ++i) {
        const std::string vAt = At(valuesAt, i);
        CVariableValue value;
        // Stored under the store's id, so that a later merge can compare this value with those the
        // day already has.
        value.variable = Mapped(x.ids.variables, Int32(Member(values[i], vAt, "variable"), At(vAt, "variable")),
                                At(vAt, "variable"), "variable");
        value.number = Float(Member(values[i], vAt, "number"), At(vAt, "number"), -kMaxValue, kMaxValue);
        value.text = Text(Member(values[i], vAt, "text"), At(vAt, "text"));
        value.time = DateTime(Member(values[i], vAt, "time"), At(vAt, "time"));
        entry.values.push_back(std::move(value));
    }
}

void ReadMeal(const CDataStore& store, const Json& m, const std::string& at, CImport& x, CMeal& meal)
{
    meal.time = DateTime(Member(m, at, "time"), At(at, "time"));
    meal.kind = static_cast<uint8_t>(Integer(Member(m, at, "kind"), At(at, "kind"), 0, kMealKinds - 1));
    const std::string entriesAt = At(at, "entries");
    const Json& entries = Array(Member(m, at, "entries"), entriesAt);
    for (size_t i = 0; i < entries.size(); ++i) {
        const std::string eAt = At(entriesAt, i);
        CFoodEntry entry;
        entry.food = FoodId(store, x, Int32(Member(entries[i], eAt, "food"), At(eAt, "food")), At(eAt, "food"));
        // The limit depends on how the amount is counted: custom foods by the item, foods of the
        // database in units of 100 grams, which is why the limit in grams is divided by 100. An
        // amount of 2.5 is 250 grams of a database food.
        const double most = entry.food >= kFirstCustomFoodId ? kMaxEntryItems : kMaxEntryGrams / 100;
        entry.amount = Float(Member(entries[i], eAt, "amount"), At(eAt, "amount"), 0, most);
        meal.entries.push_back(entry);
    }
}

void ReadWorkout(const Json& w, const std::string& at, CImport& x, CWorkout& workout)
{
    workout.routine =
        Mapped(x.ids.routines, Int32(Member(w, at, "routine"), At(at, "routine")), At(at, "routine"), "routine");
    workout.calories = static_cast<int32_t>(Integer(Member(w, at, "calories"), At(at, "calories"), 0, 1000000));
    workout.time = DateTime(Member(w, at, "time"), At(at, "time"));
    workout.notes = Text(Member(w, at, "notes"), At(at, "notes"));
    const std::string setsAt = At(at, "sets");
    const Json& sets = Array(Member(w, at, "sets"), setsAt);
    for (size_t i = 0; i < sets.size(); ++i) {
        const std::string sAt = At(setsAt, i);
        CExerciseSet set;
        set.exercise = Mapped(x.ids.exercises, Int32(Member(sets[i], sAt, "exercise"), At(sAt, "exercise")),
                              At(sAt, "exercise"), "exercise");
        // The store counts sets from 0. Version 2 writes them from 1 as "set", so 1 becomes 0, and
        // the lower bound of 1 keeps the result from going below zero. Version 1 wrote the store's
        // own number as "setNumber".
        set.setNumber =
            x.version >= 2
                ? static_cast<int32_t>(Integer(Member(sets[i], sAt, "set"), At(sAt, "set"), 1, INT32_MAX) - 1)
                : static_cast<int32_t>(Integer(Member(sets[i], sAt, "setNumber"), At(sAt, "setNumber"), 0, INT32_MAX));
        set.time = DateTime(Member(sets[i], sAt, "time"), At(sAt, "time"));
        const std::string valuesAt = At(sAt, "values");
        const Json& values = Array(Member(sets[i], sAt, "values"), valuesAt);
        for (size_t k = 0; k < values.size(); ++k) {
            const std::string vAt = At(valuesAt, k);
            CFieldValue value;
            value.field = Mapped(x.ids.fields, Int32(Member(values[k], vAt, "field"), At(vAt, "field")),
                                 At(vAt, "field"), "field");
            // Read as text whatever the type of the field, so a bare JSON number is refused here.
            value.text = Text(Member(values[k], vAt, "value"), At(vAt, "value"));
            set.values.push_back(std::move(value));
        }
        workout.sets.push_back(std::move(set));
    }
}

// Needs the maps that ReadDefinitions filled, or that ImportJson filled for version 1. Days are
// collected in the document's order, and a date that occurs twice is not refused here.
void ReadDays(const CDataStore& store, const Json& days, CImport& x)
{
    for (size_t i = 0; i < days.size(); ++i) {
        const std::string at = At("days", i);
        const Json& d = days[i];
        CDayRecord day;
        day.date = Date(Member(d, at, "date"), At(at, "date"));
        ReadHealth(Member(d, at, "health"), At(at, "health"), x, day.health);
        const std::string mealsAt = At(at, "meals");
        const Json& meals = Array(Member(d, at, "meals"), mealsAt);
        for (size_t k = 0; k < meals.size(); ++k) {
            CMeal meal;
            ReadMeal(store, meals[k], At(mealsAt, k), x, meal);
            day.meals.push_back(std::move(meal));
        }
        const std::string workoutsAt = At(at, "workouts");
        const Json& workouts = Array(Member(d, at, "workouts"), workoutsAt);
        for (size_t k = 0; k < workouts.size(); ++k) {
            CWorkout workout;
            ReadWorkout(workouts[k], At(workoutsAt, k), x, workout);
            day.workouts.push_back(std::move(workout));
        }
        const Json& journal = Member(d, at, "journal");
        if (!journal.is_object())
            Refuse(At(at, "journal"), "is not an object");
        // The journal is an object whose keys are category names. They are compared with the
        // program's string resources, and the position of the match is the index into day.journal.
        // Categories the document leaves out stay empty.
        for (const auto& [category, text] : journal.items()) {
            int c = 0;
            while (c < kJournalCategories && StringResource(str::kFirstJournalCategory + c) != category)
                ++c;
            // Without this check an unknown name would write one place past the last category.
            if (c == kJournalCategories)
                Refuse(At(At(at, "journal"), category.c_str()), "is no journal category");
            day.journal[c] = Text(text, At(At(at, "journal"), category.c_str()));
        }
        x.days.push_back(std::move(day));
    }
}

std::string DaysText(size_t days)
{
    return std::to_string(days) + (days == 1 ? " day" : " days");
}

template <typename T>
void Append(std::vector<T>& into, std::vector<T>& made)
{
    // Moves the elements, so made keeps its length but its contents are no longer of use.
    into.insert(into.end(), std::make_move_iterator(made.begin()), std::make_move_iterator(made.end()));
}

}  // namespace

// Works in two phases: everything is read and checked into x, and only then is the store changed.
// Whatever can refuse the document belongs in the first phase, inside the try block, or a refusal
// would leave the store half changed.
CImportOutcome ImportJson(CDataStore& store, const std::string& document, bool newUser)
{
    CImportOutcome outcome;
    CImport x;
    try {
        Json doc;
        try {
            doc = Json::parse(document);
        } catch (const Json::parse_error& e) {
            // Turns the parser's exception into the one that the outer handler catches, so that
            // broken JSON is reported like any other refusal.
            Refuse("the document", std::string("is not JSON (") + e.what() + ")");
        }
        // A missing "program" yields null, which differs from the name and is refused too. The
        // test for an object comes first because value throws on other types.
        if (!doc.is_object() || doc.value("program", Json()) != "Fennick")
            Refuse("the document", "is not an export of Fennick");
        const Json& version = Member(doc, "", "exportVersion");
        // The type is tested first, since get throws an exception of the library's own for a text,
        // and the handler below catches CImportError alone.
        if (!version.is_number_integer() || version.get<int64_t>() < 1 || version.get<int64_t>() > kExportVersion)
            Refuse("exportVersion", version.dump() + " is a version this Fennick does not read (it reads 1 to " +
                                        std::to_string(kExportVersion) + ")");
        x.version = static_cast<int>(version.get<int64_t>());
        if (x.version >= 2) {
            ReadDefinitions(store, Member(doc, "", "definitions"), x);
        } else {
            // Version 1 carried no definitions: its references go by name to
            // those the folder holds.
            CDataStore empty;
            // All five lists have to be there, though empty, because ReadDefinitions refuses a
            // document that lacks one.
            Json defs = {{"customFoods", Json::array()},
                         {"variables", Json::array()},
                         {"routines", Json::array()},
                         {"exercises", Json::array()},
                         {"fields", Json::array()}};
            ReadDefinitions(empty, defs, x);
            // Each id the store holds maps to itself, so a reference in version 1 is resolved by
            // its number: exercise 4 stays 4 if the store has it, and Mapped refuses it if not.
            for (const CVariableDef& v : store.variableDefs)
                x.ids.variables[v.id] = v.id;
            for (const CRoutine& r : store.routines)
                x.ids.routines[r.id] = r.id;
            for (const CExercise& e : store.exercises)
                x.ids.exercises[e.id] = e.id;
            for (const CExerciseField& f : store.fields)
                x.ids.fields[f.id] = f.id;
            for (const CFood& f : store.customFoods)
                x.ids.foods[f.id] = f.id;
            // ReadDefinitions took the counters from the empty store, so those of the real one are
            // put in their place.
            x.nextCustomFoodId = store.nextCustomFoodId;
            x.nextFieldId = store.nextFieldId;
            x.nextExerciseId = store.nextExerciseId;
            x.nextRoutineId = store.nextRoutineId;
            x.nextVariableId = store.nextVariableId;
        }
        // The profile and the days come after the definitions because both translate ids through
        // x.ids.
        ReadProfile(store, Member(doc, "", "profile"), x);
        ReadDays(store, Array(Member(doc, "", "days"), "days"), x);
    } catch (const CImportError& e) {
        outcome.message = e.place + ": " + e.problem;
        return outcome;
    }

    // All of it read: nothing below can be refused.
    Append(store.customFoods, x.customFoods);
    Append(store.fields, x.fields);
    Append(store.exercises, x.exercises);
    Append(store.routines, x.routines);
    Append(store.variableDefs, x.variables);
    // Taking the larger value means that a counter can move forward here but not back, so no id is
    // handed out twice.
    store.nextCustomFoodId = std::max(store.nextCustomFoodId, x.nextCustomFoodId);
    store.nextFieldId = std::max(store.nextFieldId, x.nextFieldId);
    store.nextExerciseId = std::max(store.nextExerciseId, x.nextExerciseId);
    store.nextRoutineId = std::max(store.nextRoutineId, x.nextRoutineId);
    store.nextVariableId = std::max(store.nextVariableId, x.nextVariableId);
    store.SortLists();
    // An existing user keeps the profile already in the store.
    if (newUser)
        store.profile = x.profile;
    for (CDayRecord& day : x.days) {
        // Looked up afresh for each day, since adding a day to the store may move the others and
        // leave an older pointer dangling.
        CDayRecord* held = store.FindDay(day.date);
        if (!held) {
            store.days.push_back(std::move(day));
            ++outcome.newDays;
            continue;
        }
        CImportMergeCounts counts;
        MergeImportedDay(*held, day, IsoDate(day.date), counts);
        // A day whose values differ from the store's but add nothing counts as unchanged; the
        // differences are still listed in kept.
        if (counts.recordsAdded == 0)
            ++outcome.unchangedDays;
        else
            ++outcome.mergedDays;
        Append(outcome.kept, counts.kept);
    }
    outcome.imported = true;
    outcome.message = DaysText(outcome.newDays + outcome.mergedDays + outcome.unchangedDays);
    return outcome;
}
