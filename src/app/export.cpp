// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/export.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <iterator>
#include <set>
#include <system_error>

#include <nlohmann/json.hpp>

#include "data/csvtext.h"
#include "data/daykey.h"
#include "data/healthvalues.h"
#include "data/strings.h"
#include "diet/nutrients.h"
#include "health/health.h"

namespace {

using Json = nlohmann::ordered_json;

// ---- texts of values

std::string IsoDateTime(Time t)
{
    // The fields of a tm need shifting: tm_year counts from 1900 and tm_mon from 0, so 124 and 2
    // print as 2024-03. The text is local time and carries no zone offset.
    const std::tm tm = LocalTime(t);
    char text[64];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d", tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday,
                  tm.tm_hour, tm.tm_min, tm.tm_sec);
    return text;
}

// Only the time of day of a wake-up time means anything.
std::string IsoClock(Time t)
{
    // The date takes ten characters and the T one more, so the clock starts at index 11:
    // "2024-03-05T07:08:09" gives "07:08:09".
    return IsoDateTime(t).substr(11);
}

// The shortest decimal text that reads back as the same float.
std::string FloatText(float v)
{
    char text[32];
    // to_chars writes no terminating zero, so the string is built from the start and the returned
    // end. It also ignores the locale, so the decimal sign is a point everywhere.
    const auto end = std::to_chars(text, text + sizeof text, v).ptr;
    return std::string(text, end);
}

// A value worked out from stored floats (a meal's energy, an entry's grams)
// carries no more digits than a float holds: 56 and 118, not
// 56.00000023841858 and 117.99999.
std::string DoubleText(double v)
{
    // The comparison is negated so that NaN, which fails every comparison, takes this branch too.
    // From a million up, six digits would cut into the whole part: 1234567 would become
    // 1.23457e+06, while the float text keeps 1234567.
    if (!(std::fabs(v) < 1.0e6))
        return FloatText(static_cast<float>(v));
    char text[32];
    // Six significant digits in the general format, which drops trailing zeros: 123.45678 becomes
    // 123.457 and 56.00000023841858 becomes 56.
    const auto end = std::to_chars(text, text + sizeof text, v, std::chars_format::general, 6).ptr;
    return std::string(text, end);
}

// A float as the JSON number people wrote: 0.1f becomes 0.1, not
// 0.100000001, and a whole number has no ".0".
Json FloatJson(float v)
{
    // Going through the text gives the double nearest to the short decimal. Converting the float
    // directly would keep its binary error, and the JSON writer would print all of those digits.
    const double shortest = std::strtod(FloatText(v).c_str(), nullptr);
    // The cast to an integer is undefined for NaN, infinity and values out of range, so those are
    // ruled out first. The bound lies just under 2^53, up to which a double holds every whole
    // number exactly. 5.0f becomes 5, while 0.1f stays a fraction.
    if (std::isfinite(shortest) && std::trunc(shortest) == shortest && std::fabs(shortest) < 9.0e15)
        return static_cast<int64_t>(shortest);
    return shortest;
}

// Works as FloatJson does but starts from the rounded DoubleText, so a computed 117.99999 reads
// back as 118 and is written as an integer.
Json DoubleJson(double v)
{
    const double shortest = std::strtod(DoubleText(v).c_str(), nullptr);
    if (std::isfinite(shortest) && std::trunc(shortest) == shortest && std::fabs(shortest) < 9.0e15)
        return static_cast<int64_t>(shortest);
    return shortest;
}

// Values the person did not record are left out, as the graphs leave them
// out: a measurement of 0, and the wake time and mood of an entry that holds
// nothing else. A wake time at midnight is the one a reset entry carries.
bool WakeTimeRecorded(const CHealthEntry& h)
{
    // Comparing the clock text leaves the date part of the stored time out of the decision.
    return !h.IsEmpty() && IsoClock(h.wakeTime) != "00:00:00";
}

// A mood that differs from that of a freshly made entry counts as recorded even if IsEmpty is
// true. The default mood counts only beside other content.
bool MoodRecorded(const CHealthEntry& h)
{
    return !h.IsEmpty() || h.mood != CHealthEntry{}.mood;
}

// An id that could not be resolved gives a null name rather than a missing key, so the objects
// keep the same shape and the id beside it still identifies the record.
Json NameOrNull(const std::string* name)
{
    return name ? Json(*name) : Json(nullptr);
}

// ---- what the export reads

struct CUserExport {
    // Nothing is copied: source is a reference and days points into source.days. Both must outlive
    // this object, and the day vector must not change while it is in use.
    const CExportSource& source;
    std::vector<const CDayRecord*> days;  // in date order

    explicit CUserExport(const CExportSource& s) : source(s)
    {
        days.reserve(s.days.size());
        // The loop variable has to be a reference, since the address of a copy would dangle after
        // each step.
        for (const CDayRecord& day : s.days)
            days.push_back(&day);
        // Sorting the pointers leaves the caller's vector as it was. The stable sort keeps days
        // with an equal date in their stored order.
        std::stable_sort(days.begin(), days.end(),
                         [](const CDayRecord* a, const CDayRecord* b) { return a->date < b->date; });
    }

    const CDataStore& Store() const { return source.store; }
    const CUserProfile& Profile() const { return source.profile; }
    bool FoodsKnown() const { return source.store.foodDatabaseLoaded; }

    // This lookup and those below return a pointer to the name held by the store, or null when the
    // id is not found. NameOrNull turns the null into a JSON null, Text into an empty CSV field.
    const std::string* FoodName(int32_t id) const
    {
        const CFood* f = Store().FindFood(id);
        return f ? &f->name : nullptr;
    }
    const std::string* VariableName(int32_t id) const
    {
        const CVariableDef* v = Store().FindVariableDef(id);
        return v ? &v->name : nullptr;
    }
    const std::string* RoutineName(int32_t id) const
    {
        const CRoutine* r = Store().FindRoutine(id);
        return r ? &r->name : nullptr;
    }
    const std::string* ExerciseName(int32_t id) const
    {
        const CExercise* e = Store().FindExercise(id);
        return e ? &e->name : nullptr;
    }
    const std::string* FieldName(int32_t id) const
    {
        const CExerciseField* f = Store().FindField(id);
        return f ? &f->name : nullptr;
    }
    const std::string* NutrientName(int32_t number) const
    {
        // The index comes from the stored order because it is used on nutrientDefs, not on the
        // name-sorted list that GoalNutrient reads. A negative index means that no nutrient has
        // this number.
        const int i = Store().NutrientIndex(CDataStore::NutrientOrder::Stored, number);
        return i >= 0 ? &Store().nutrientDefs[i].name : nullptr;
    }
    // Goals are aligned with the name-sorted nutrient list.
    const CNutrientDef* GoalNutrient(size_t position) const
    {
        // A goal past the end of the list gets no definition. Its value is still exported, with
        // the nutrient's number, name and unit left null or empty.
        return position < Store().nutrientList.size() ? &Store().ListedNutrient(static_cast<int>(position)) : nullptr;
    }
    const std::string* MealKindName(int kind) const
    {
        // A kind from kMealKinds up, or one whose text is empty, has no name; the number itself is
        // still exported beside it.
        const std::string& name = StringResource(str::kFirstMealKind + kind);
        return kind < kMealKinds && !name.empty() ? &name : nullptr;
    }
};

// The category texts have consecutive resource ids, in the order of the indexes of a day's
// journal.
const std::string& JournalCategory(int category)
{
    return StringResource(str::kFirstJournalCategory + category);
}

// A number outside the table gives an empty name instead of reading past kMoodNames; the callers
// write the number as well.
const char* MoodName(int mood)
{
    return mood >= 0 && mood < kMoodCount ? kMoodNames[mood] : "";
}

// The meal totals the export carries, in this order.
struct MealTotal {
    const char* key;
    int number;
};
// FillCsv appends the totals in this order under fixed headings, so a change here must be matched
// in the header of CCsvExport::meals. The JSON takes its keys from this table.
constexpr MealTotal kMealTotals[] = {
    {"energy", nutrient::kEnergy},
    {"protein", nutrient::kProtein},
    {"fat", nutrient::kFat},
    {"carbohydrate", nutrient::kCarbohydrate},
};

constexpr const char* kBodyGoalNames[kBodyGoalCount] = {"neck", "shoulders", "chest",    "stomach", "waist",
                                                        "hips", "biceps",    "forearms", "thighs",  "calves"};

// ---- JSON

Json LayoutJson(const CColumnLayout& layout)
{
    return Json{{"columns", layout.columns}, {"widths", layout.widths}};
}

// Builds the lists first and then the object that holds them. Stored ids and numbers are written
// beside the names they resolve to, so an unknown one still leaves its number in the document.
Json ProfileJson(const CUserExport& x)
{
    const CUserProfile& p = x.Profile();
    Json goals = Json::array();
    // A goal is stored without its nutrient number; only its position ties it to a nutrient, so
    // the number is written out here to make each goal readable without the list.
    for (size_t i = 0; i < p.goals.size(); ++i) {
        const CNutrientDef* def = x.GoalNutrient(i);
        goals.push_back(Json{{"nutrient", def ? Json(def->number) : Json(nullptr)},
                             {"name", def ? Json(def->name) : Json(nullptr)},
                             {"unit", def ? Json(def->unit) : Json(nullptr)},
                             {"value", FloatJson(p.goals[i])}});
    }
    Json bodyGoals = Json::object();
    for (int i = 0; i < kBodyGoalCount; ++i)
        bodyGoals[kBodyGoalNames[i]] = FloatJson(p.bodyGoals[i]);
    Json detail = Json::array();
    for (int32_t number : p.detailNutrients)
        detail.push_back(Json{{"nutrient", number}, {"name", NameOrNull(x.NutrientName(number))}});
    Json recent = Json::array();
    // Slots holding 0 are skipped; the other ids keep their order, and one the store does not know
    // is written with a null name.
    for (int32_t id : p.recentFoods)
        if (id != 0)
            recent.push_back(Json{{"food", id}, {"name", NameOrNull(x.FoodName(id))}});

    // Each inner pair starts with a string, which makes the library build an object from the
    // braces. The ordered JSON type then keeps the keys in the order given here. Flags are stored
    // as numbers and become true for anything but 0.
    return Json{
        {"version", p.version},
        {"gender", p.gender},
        {"activityLevel", p.activityLevel},
        {"weight", FloatJson(p.weight)},
        {"lifeStage", p.lifeStage},
        {"age", FloatJson(p.age)},
        {"height", p.height},
        {"useMetric", p.useMetric != 0},
        {"changeWeight", p.changeWeight != 0},
        {"planStartWeight", FloatJson(p.planStartWeight)},
        {"planEndWeight", FloatJson(p.planEndWeight)},
        {"planStart", IsoDate(p.planStart)},
        {"planEnd", IsoDate(p.planEnd)},
        {"planCalories", FloatJson(p.planCalories)},
        {"goals", goals},
        {"bodyGoals", bodyGoals},
        {"detailNutrients", detail},
        {"showYear", p.showYear != 0},
        {"confirmDeletes", p.confirmDeletes != 0},
        {"daysToShow", p.daysToShow},
        {"recentCount", p.recentCount},
        {"recentFoods", recent},
        {"pie1Source", p.pie1Source},
        {"pie2Source", p.pie2Source},
        {"dietDisplay", p.dietDisplay},
        {"listTextColour", p.listTextColour},
        {"listBackColour", p.listBackColour},
        {"historyColumns", LayoutJson(p.historyColumns)},
        {"spareColumns", LayoutJson(p.spareColumns)},
        {"fitnessColumns", LayoutJson(p.fitnessColumns)},
        {"reserved", p.reserved},
        {"tail", p.tail},
    };
}

Json MealJson(const CUserExport& x, const CMeal& meal)
{
    Json entries = Json::array();
    for (const CFoodEntry& e : meal.entries) {
        // Grams and the serving text need the food itself, so they are null when it is not found.
        // The id and the amount come from the entry and are written regardless.
        const bool known = x.Store().FindFood(e.food) != nullptr;
        entries.push_back(Json{
            {"food", e.food},
            {"name", NameOrNull(x.FoodName(e.food))},
            {"amount", FloatJson(e.amount)},
            {"grams", known ? DoubleJson(NutrientValue(x.Store(), e, nutrient::kAmountGrams)) : Json(nullptr)},
            {"serving", known ? Json(EntryServingText(x.Store(), e)) : Json(nullptr)},
        });
    }
    Json json{
        {"time", IsoDateTime(meal.time)}, {"kind", meal.kind}, {"kindName", NameOrNull(x.MealKindName(meal.kind))}};
    // Null, not 0, stands for a total that cannot be worked out because the food database is not
    // loaded, so a reader can tell it from a real zero.
    for (const MealTotal& total : kMealTotals)
        json[total.key] = x.FoodsKnown() ? DoubleJson(NutrientValue(x.Store(), meal, total.number)) : Json(nullptr);
    // Added last so that the totals come before the entries in the ordered object.
    json["entries"] = entries;
    return json;
}

Json HealthJson(const CUserExport& x, const CHealthEntry& h)
{
    Json json = Json::object();
    // What was not recorded leaves its key out altogether, whereas health.csv has to keep the
    // column and leave it empty.
    if (WakeTimeRecorded(h))
        json["wakeTime"] = IsoClock(h.wakeTime);
    if (MoodRecorded(h)) {
        json["mood"] = h.mood;
        json["moodName"] = MoodName(h.mood);
    }
    // The table reaches each value through a pointer to a member of CHealthEntry. Rows without
    // such a pointer are passed over, and the test must come first because a null one cannot be
    // dereferenced.
    for (const CHealthValueDef& v : kHealthValues)
        if (v.member && h.*v.member != 0)
            json[v.key] = FloatJson(h.*v.member);
    Json values = Json::array();
    // Variable values are written even when the number is 0, since each also carries a text and a
    // time.
    for (const CVariableValue& v : h.values)
        values.push_back(Json{{"variable", v.variable},
                              {"name", NameOrNull(x.VariableName(v.variable))},
                              {"number", FloatJson(v.number)},
                              {"text", v.text},
                              {"time", IsoDateTime(v.time)}});
    json["values"] = values;
    return json;
}

Json WorkoutJson(const CUserExport& x, const CWorkout& w)
{
    Json sets = Json::array();
    for (const CExerciseSet& s : w.sets) {
        Json values = Json::array();
        for (const CFieldValue& v : s.values)
            values.push_back(Json{{"field", v.field}, {"name", NameOrNull(x.FieldName(v.field))}, {"value", v.text}});
        sets.push_back(Json{{"exercise", s.exercise},
                            {"name", NameOrNull(x.ExerciseName(s.exercise))},
                            {"set", static_cast<int64_t>(s.setNumber) + 1},
                            {"time", IsoDateTime(s.time)},
                            {"values", values}});
    }
    return Json{{"routine", w.routine},   {"name", NameOrNull(x.RoutineName(w.routine))},
                {"calories", w.calories}, {"time", IsoDateTime(w.time)},
                {"notes", w.notes},       {"sets", sets}};
}

// The definitions the days refer to, so that an import can make those the
// folder it reads into lacks: by id, each once.
Json DefinitionsJson(const CUserExport& x)
{
    // Works in two stages: collect the ids used by the profile and the days, then write the
    // definition of each one found. The sets remove duplicates and yield the ids in ascending
    // order, so the output does not depend on the order of use.
    const CDataStore& store = x.Store();
    std::set<int32_t> foods, variables, routines, exercises, fields;
    for (int32_t id : x.Profile().recentFoods)
        foods.insert(id);
    for (const CDayRecord* day : x.days) {
        for (const CMeal& m : day->meals)
            for (const CFoodEntry& e : m.entries)
                foods.insert(e.food);
        for (const CVariableValue& v : day->health.values)
            variables.insert(v.variable);
        for (const CWorkout& w : day->workouts) {
            routines.insert(w.routine);
            for (const CExerciseSet& s : w.sets) {
                exercises.insert(s.exercise);
                for (const CFieldValue& v : s.values)
                    fields.insert(v.field);
            }
        }
    }
    // A routine brings in its exercises, and the loop after it brings in the fields of all
    // exercises, so this order matters. For a workout without sets, the routine's exercises and
    // their fields are still exported; with the loops swapped, those fields would be missing.
    for (int32_t id : routines)
        if (const CRoutine* r = store.FindRoutine(id))
            exercises.insert(r->exercises.begin(), r->exercises.end());
    for (int32_t id : exercises)
        if (const CExercise* e = store.FindExercise(id))
            fields.insert(e->fields.begin(), e->fields.end());

    Json customFoods = Json::array();
    for (int32_t id : foods) {
        // Only foods with an id from kFirstCustomFoodId up are defined in the document. A lower
        // id, or one no longer in the store, is skipped here, though the entries that use it still
        // carry it.
        const CFood* f = id >= kFirstCustomFoodId ? store.FindFood(id) : nullptr;
        if (!f)
            continue;
        Json nutrients = Json::array();
        // The nutrient amounts carry no numbers of their own; their position in the array is the
        // one they have in the stored food.
        for (float v : f->nutrients)
            nutrients.push_back(FloatJson(v));
        customFoods.push_back(Json{{"food", f->id},
                                   {"name", f->name},
                                   {"grams", FloatJson(f->grams)},
                                   {"group", f->group},
                                   {"nutrients", nutrients}});
    }
    Json variableDefs = Json::array();
    // An id without a definition is left out here and in the loops below, so a reader must expect
    // a day to name an id that has no definition.
    for (int32_t id : variables)
        if (const CVariableDef* v = store.FindVariableDef(id))
            variableDefs.push_back(Json{{"variable", v->id},
                                        {"name", v->name},
                                        {"number", FloatJson(v->number)},
                                        {"text", v->text},
                                        {"numberMode", v->numberMode},
                                        {"textMode", v->textMode},
                                        {"timeMode", v->timeMode}});
    Json routineDefs = Json::array();
    for (int32_t id : routines)
        if (const CRoutine* r = store.FindRoutine(id))
            routineDefs.push_back(
                Json{{"routine", r->id}, {"name", r->name}, {"calories", r->calories}, {"exercises", r->exercises}});
    Json exerciseDefs = Json::array();
    for (int32_t id : exercises)
        if (const CExercise* e = store.FindExercise(id))
            exerciseDefs.push_back(Json{{"exercise", e->id}, {"name", e->name}, {"fields", e->fields}});
    Json fieldDefs = Json::array();
    for (int32_t id : fields)
        if (const CExerciseField* f = store.FindField(id))
            fieldDefs.push_back(Json{{"field", f->id}, {"name", f->name}, {"type", f->type}});
    return Json{{"customFoods", customFoods},
                {"variables", variableDefs},
                {"routines", routineDefs},
                {"exercises", exerciseDefs},
                {"fields", fieldDefs}};
}

// Puts the document together from the parts above. Days come in date order through x.days, while
// meals, workouts and sets keep their stored order.
Json DocumentJson(const CUserExport& x)
{
    Json days = Json::array();
    for (const CDayRecord* d : x.days) {
        const CDayRecord& day = *d;
        Json meals = Json::array();
        for (const CMeal& m : day.meals)
            meals.push_back(MealJson(x, m));
        Json workouts = Json::array();
        for (const CWorkout& w : day.workouts)
            workouts.push_back(WorkoutJson(x, w));
        Json journal = Json::object();
        // Every category gets a key, even when its text is empty; journal.csv leaves the empty
        // ones out.
        for (int c = 0; c < kJournalCategories; ++c)
            journal[JournalCategory(c)] = day.journal[c];
        days.push_back(Json{{"date", IsoDate(day.date)},
                            {"health", HealthJson(x, day.health)},
                            {"meals", meals},
                            {"workouts", workouts},
                            {"journal", journal}});
    }
    return Json{{"program", "Fennick"},      {"exportVersion", kExportVersion},   {"user", x.source.user},
                {"profile", ProfileJson(x)}, {"definitions", DefinitionsJson(x)}, {"days", days}};
}

// ---- CSV

// One table: a header row, then records; fields quoted where they must be.
// The health file's columns: the wake time and the mood, then every other
// value of the entry.
std::vector<std::string> HealthHeader()
{
    // FillCsv builds its health rows in the same order: these four columns, then the entries of
    // kHealthValues that have a member. Both loops must use the same test, or values would land
    // under the wrong headings.
    std::vector<std::string> header = {"date", "wakeTime", "mood", "moodName"};
    for (const CHealthValueDef& v : kHealthValues)
        if (v.member)
            header.push_back(v.key);
    return header;
}

// Gathers a table as one growing text. The constructors write the header as the first row, and Row
// does not compare the number of fields with it, so each caller must pass as many as the header
// has, in the same order.
class CCsvTable {
public:
    explicit CCsvTable(std::initializer_list<const char*> header)
    {
        Row(std::vector<std::string>(header.begin(), header.end()));
    }
    explicit CCsvTable(const std::vector<std::string>& header) { Row(header); }

    void Row(const std::vector<std::string>& fields)
    {
        for (size_t i = 0; i < fields.size(); ++i) {
            // The comma goes before every field but the first, so a row does not end in one.
            if (i)
                text_ += ',';
            Append(fields[i]);
        }
        // CSV records end in CR LF, whatever the platform.
        text_ += "\r\n";
    }
    const std::string& Text() const { return text_; }

private:
    void Append(const std::string& field) { AppendCsvField(text_, field); }

    std::string text_;
};

std::string Text(const std::string* name)
{
    return name ? *name : std::string();
}

std::string Number(int64_t v)
{
    return std::to_string(v);
}

// Holds all the tables of one export, each with its header already written, so a table without
// records still gives a file with its headings. The columns must match the rows that FillCsv adds.
struct CCsvExport {
    CCsvTable profile{"version",        "gender",
                      "activityLevel",  "weight",
                      "lifeStage",      "age",
                      "height",         "useMetric",
                      "changeWeight",   "planStartWeight",
                      "planEndWeight",  "planStart",
                      "planEnd",        "planCalories",
                      "bodyGoalNeck",   "bodyGoalShoulders",
                      "bodyGoalChest",  "bodyGoalStomach",
                      "bodyGoalWaist",  "bodyGoalHips",
                      "bodyGoalBiceps", "bodyGoalForearms",
                      "bodyGoalThighs", "bodyGoalCalves",
                      "showYear",       "confirmDeletes",
                      "daysToShow",     "recentCount"};
    CCsvTable goals{"nutrient", "name", "unit", "value"};
    CCsvTable meals{"date", "meal", "time", "kind", "kindName", "energy", "protein", "fat", "carbohydrate"};
    CCsvTable entries{"date", "meal", "entry", "food", "foodName", "amount", "grams", "serving"};
    // This header is built at run time because its columns depend on kHealthValues.
    CCsvTable health{HealthHeader()};
    CCsvTable variableValues{"date", "variable", "name", "number", "text", "time"};
    CCsvTable workouts{"date", "workout", "routine", "routineName", "calories", "time", "notes"};
    CCsvTable sets{"date", "workout", "position", "exercise", "exerciseName", "set", "time"};
    CCsvTable setValues{"date", "workout", "position", "field", "fieldName", "value"};
    CCsvTable journal{"date", "category", "categoryName", "text"};

    struct File {
        const char* name;
        const CCsvTable* table;
    };
    // The pointers refer to the tables of this object, so the list may only be used while the
    // object lives and stays in place.
    std::vector<File> Files() const
    {
        return {{"profile.csv", &profile},   {"goals.csv", &goals},   {"meals.csv", &meals},
                {"entries.csv", &entries},   {"health.csv", &health}, {"variable_values.csv", &variableValues},
                {"workouts.csv", &workouts}, {"sets.csv", &sets},     {"set_values.csv", &setValues},
                {"journal.csv", &journal}};
    }
};

// Walks the same data as DocumentJson but spreads it over flat tables. Meals and workouts are
// numbered from 1 within a day, so a row of entries.csv finds its meal by date and meal, and a row
// of set_values.csv finds its set by date, workout and position.
void FillCsv(const CUserExport& x, CCsvExport& csv)
{
    const CUserProfile& p = x.Profile();
    // The row follows the profile header column by column: 14 values here, then the body goals,
    // then the last four settings.
    std::vector<std::string> row = {Number(p.version),          Number(p.gender),
                                    Number(p.activityLevel),    FloatText(p.weight),
                                    Number(p.lifeStage),        FloatText(p.age),
                                    Number(p.height),           Number(p.useMetric),
                                    Number(p.changeWeight),     FloatText(p.planStartWeight),
                                    FloatText(p.planEndWeight), IsoDate(p.planStart),
                                    IsoDate(p.planEnd),         FloatText(p.planCalories)};
    for (float g : p.bodyGoals)
        row.push_back(FloatText(g));
    for (int32_t v : {p.showYear, p.confirmDeletes, p.daysToShow, p.recentCount})
        row.push_back(Number(v));
    csv.profile.Row(row);

    for (size_t i = 0; i < p.goals.size(); ++i) {
        const CNutrientDef* def = x.GoalNutrient(i);
        csv.goals.Row(
            {def ? Number(def->number) : "", def ? def->name : "", def ? def->unit : "", FloatText(p.goals[i])});
    }

    for (const CDayRecord* d : x.days) {
        const CDayRecord& day = *d;
        const std::string date = IsoDate(day.date);
        // The number written is the position plus 1: the first meal of each day is meal 1, and the
        // count starts again with the next day.
        for (size_t m = 0; m < day.meals.size(); ++m) {
            const CMeal& meal = day.meals[m];
            const std::string mealNumber = Number(static_cast<int64_t>(m + 1));
            std::vector<std::string> mealRow = {date, mealNumber, IsoDateTime(meal.time), Number(meal.kind),
                                                Text(x.MealKindName(meal.kind))};
            // An empty field marks a total that is unknown for want of the food database; a 0
            // would read as a real amount.
            for (const MealTotal& total : kMealTotals)
                mealRow.push_back(x.FoodsKnown() ? DoubleText(NutrientValue(x.Store(), meal, total.number)) : "");
            csv.meals.Row(mealRow);
            for (size_t e = 0; e < meal.entries.size(); ++e) {
                const CFoodEntry& entry = meal.entries[e];
                const bool known = x.Store().FindFood(entry.food) != nullptr;
                csv.entries.Row({date, mealNumber, Number(static_cast<int64_t>(e + 1)), Number(entry.food),
                                 Text(x.FoodName(entry.food)), FloatText(entry.amount),
                                 known ? DoubleText(NutrientValue(x.Store(), entry, nutrient::kAmountGrams)) : "",
                                 known ? EntryServingText(x.Store(), entry) : ""});
            }
        }

        const CHealthEntry& h = day.health;
        const bool mood = MoodRecorded(h);
        // Each day gets a health row, even one with nothing recorded, which then holds the date
        // and empty fields.
        std::vector<std::string> healthRow = {date, WakeTimeRecorded(h) ? IsoClock(h.wakeTime) : "",
                                              mood ? Number(h.mood) : "", mood ? MoodName(h.mood) : ""};
        // An unrecorded value still needs its empty field. Skipping it would shift the later
        // values one column to the left.
        for (const CHealthValueDef& v : kHealthValues)
            if (v.member)
                healthRow.push_back(h.*v.member != 0 ? FloatText(h.*v.member) : "");
        csv.health.Row(healthRow);
        for (const CVariableValue& v : h.values)
            csv.variableValues.Row({date, Number(v.variable), Text(x.VariableName(v.variable)), FloatText(v.number),
                                    v.text, IsoDateTime(v.time)});

        for (size_t w = 0; w < day.workouts.size(); ++w) {
            const CWorkout& workout = day.workouts[w];
            const std::string workoutNumber = Number(static_cast<int64_t>(w + 1));
            csv.workouts.Row({date, workoutNumber, Number(workout.routine), Text(x.RoutineName(workout.routine)),
                              Number(workout.calories), IsoDateTime(workout.time), workout.notes});
            for (size_t s = 0; s < workout.sets.size(); ++s) {
                const CExerciseSet& set = workout.sets[s];
                // This is the position of the set in the workout, not its stored set number. If
                // the third set is the first of a new exercise and stores 0, its row has position
                // 3 and set 1. The position is what set_values.csv refers to, since the set number
                // may repeat within a workout.
                const std::string setNumber = Number(static_cast<int64_t>(s + 1));
                csv.sets.Row({date, workoutNumber, setNumber, Number(set.exercise), Text(x.ExerciseName(set.exercise)),
                              Number(int64_t{set.setNumber} + 1), IsoDateTime(set.time)});
                for (const CFieldValue& v : set.values)
                    csv.setValues.Row(
                        {date, workoutNumber, setNumber, Number(v.field), Text(x.FieldName(v.field)), v.text});
            }
        }

        // Only categories with text get a row. The category number counts from 0, unlike the meal
        // and workout numbers.
        for (int c = 0; c < kJournalCategories; ++c)
            if (!day.journal[c].empty())
                csv.journal.Row({date, Number(c), JournalCategory(c), day.journal[c]});
    }
}

// Only exactly one takes the singular: 0 gives "0 days" and 1 gives "1 day".
std::string DaysText(size_t days)
{
    return std::to_string(days) + (days == 1 ? " day" : " days");
}

}  // namespace

std::string ExportJson(const CExportSource& source)
{
    // The text is indented by two spaces and keeps non-ASCII characters as UTF-8. With the replace
    // handler, a stored text with broken UTF-8 gets replacement characters; the library's default
    // would throw and no document would be made.
    return DocumentJson(CUserExport(source)).dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
}

std::vector<CExportFile> ExportCsv(const CExportSource& source)
{
    CCsvExport csv;
    // The temporary export view lives until FillCsv returns, which is enough because the tables
    // hold copies of the text.
    FillCsv(CUserExport(source), csv);
    std::vector<CExportFile> files;
    for (const CCsvExport::File& f : csv.Files())
        files.push_back({f.name, f.table->Text()});
    return files;
}

// Builds the whole output in memory before anything is handed over for writing, then turns the
// result into a message for the person.
CExportOutcome WriteExport(const CExportSource& source, ExportFormat format, const std::string& outPath,
                           SpecialFiles special)
{
    CExportOutcome outcome;
    COutputResult result;
    if (format == ExportFormat::Json) {
        result = WriteOutputFile(source.store, outPath, ExportJson(source), special);
    } else {
        std::vector<std::pair<std::string, std::string>> files;
        // The vector returned by ExportCsv lives until the loop ends and nobody else uses it, so
        // its strings can be moved out instead of copied.
        for (CExportFile& f : ExportCsv(source))
            files.emplace_back(std::move(f.name), std::move(f.text));
        result = WriteOutputFolder(source.store, outPath, files);
    }
    // A refusal brings its own complete message, while a failure is wrapped in a text that names
    // the user. In both cases written keeps its initial false.
    switch (result.status) {
    case COutputResult::Status::Refused: outcome.message = result.message; break;
    case COutputResult::Status::Failed:
        outcome.message = StringResource(str::kExportFailed, {source.user, result.message});
        break;
    case COutputResult::Status::Written:
        outcome.written = true;
        outcome.message = StringResource(format == ExportFormat::Json ? str::kExportedJson : str::kExportedCsv,
                                         {DaysText(source.days.size()), source.user, outPath});
        break;
    }
    return outcome;
}
