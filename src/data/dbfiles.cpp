// SPDX-License-Identifier: GPL-3.0-or-later
#include "data/dbfiles.h"

#include <cstddef>
#include <cstring>
#include <utility>

#include "data/datastore.h"

namespace {

// The fewest bytes each kind of record takes, so that a count the rest of the
// file cannot hold fails before anything is allocated for it.
constexpr size_t kTextMin = 1;
constexpr size_t kFoodMin = 4 + 4 + kTextMin + 4 * kNutrientSlots + 4;
constexpr size_t kServingMin = 4 + kTextMin;
constexpr size_t kNutrientDefMin = 4 + kTextMin + kTextMin;
constexpr size_t kFoodGroupMin = 4 + kTextMin;
constexpr size_t kIntakeRefBytes = 4 + 2 * 4 * kLifeStageGroups;
constexpr size_t kCustomFoodMin = 4 + 4 + kTextMin + 4 + 4 * kNutrientSlots;
constexpr size_t kFieldMin = 4 + kTextMin + 4;
constexpr size_t kExerciseMin = 4 + kTextMin + 4;
constexpr size_t kRoutineMin = 4 + 4 + kTextMin + 4;
constexpr size_t kVariableDefMin = 4 + kTextMin + 4 + kTextMin + 4 + 4 + 4 + 4;
constexpr size_t kIdBytes = 4;
constexpr size_t kGoalBytes = 4;
constexpr size_t kDayMin = 4 + 4 + 8 * 4 + 4 + 4 + 1 + 14 * 4 + 4 + 4 + 4 + kJournalCategories * kTextMin;
constexpr size_t kVariableValueMin = 4 + kTextMin + 4 + 4;
constexpr size_t kMealMin = 4 + 1 + 4;
constexpr size_t kFoodEntryBytes = 4 + 4;
constexpr size_t kWorkoutMin = 4 + 4 + 4 + kTextMin + 4;
constexpr size_t kSetMin = 4 + 4 + 4 + 4;
constexpr size_t kFieldValueMin = 4 + kTextMin;

// The user file's tail value exists from this version on.
constexpr int32_t kFirstVersionWithTail = 130;

// Bytes a record usually takes, to size the output buffer in one step.
constexpr size_t kDayGuess = 1024;

template <typename T>
void ReserveMore(std::vector<T>& list, int32_t n)
{
    list.reserve(list.size() + static_cast<size_t>(n));
}

void ReadIdList(CArchiveReader& in, std::vector<int32_t>& ids)
{
    const int32_t n = in.ReadCount(kIdBytes);
    ids.resize(static_cast<size_t>(n));
    in.ReadI32s(ids.data(), ids.size());
}

void WriteIdList(CArchiveWriter& out, const std::vector<int32_t>& ids)
{
    out.WriteCount(ids.size());
    out.WriteI32s(ids.data(), ids.size());
}

void ReadLayout(CArchiveReader& in, CColumnLayout& layout)
{
    in.ReadI32s(layout.columns.data(), layout.columns.size());
    in.ReadI32s(layout.widths.data(), layout.widths.size());
}

void WriteLayout(CArchiveWriter& out, const CColumnLayout& layout)
{
    out.WriteI32s(layout.columns.data(), layout.columns.size());
    out.WriteI32s(layout.widths.data(), layout.widths.size());
}

}  // namespace

// ---- foods.db
//
// Four sections, one after the other; nothing follows the last.
//   foods        count, then per food:
//                  i32 id, i32 group, text name, 78 x f32 nutrients (per 100 g),
//                  count, then per serving: f32 grams, text name
//   nutrients    count, then per definition: i32 number, text unit, text name
//   food groups  count, then per group: i32 id, text name
//   intakes      count, then per row: i32 number,
//                  22 x (f32 recommended, f32 second), one pair per life-stage group
void DecodeFoodDatabase(CArchiveReader& in, CDataStore& into)
{
    const int32_t foodCount = in.ReadCount(kFoodMin);
    into.foods.clear();
    into.foods.resize(static_cast<size_t>(foodCount));
    for (CFood& food : into.foods) {
        food.id = in.ReadI32();
        food.group = in.ReadI32();
        in.ReadText(food.name);
        in.ReadF32s(food.nutrients.data(), food.nutrients.size());
        const int32_t servings = in.ReadCount(kServingMin);
        food.servings.resize(static_cast<size_t>(servings));
        for (CServing& serving : food.servings) {
            serving.grams = in.ReadF32();
            in.ReadText(serving.name);
        }
    }

    const int32_t nutrientCount = in.ReadCount(kNutrientDefMin);
    ReserveMore(into.nutrientDefs, nutrientCount);
    for (int32_t i = 0; i < nutrientCount; ++i) {
        CNutrientDef& def = into.nutrientDefs.emplace_back();
        def.number = in.ReadI32();
        in.ReadText(def.unit);
        in.ReadText(def.name);
    }

    const int32_t groupCount = in.ReadCount(kFoodGroupMin);
    ReserveMore(into.foodGroups, groupCount);
    for (int32_t i = 0; i < groupCount; ++i) {
        CFoodGroup& group = into.foodGroups.emplace_back();
        group.id = in.ReadI32();
        in.ReadText(group.name);
    }

    const int32_t intakeCount = in.ReadCount(kIntakeRefBytes);
    ReserveMore(into.intakeRefs, intakeCount);
    for (int32_t i = 0; i < intakeCount; ++i) {
        CIntakeRef& ref = into.intakeRefs.emplace_back();
        ref.number = in.ReadI32();
        for (int g = 0; g < kLifeStageGroups; ++g) {
            ref.recommended[g] = in.ReadF32();
            ref.second[g] = in.ReadF32();
        }
    }

    into.IndexFoods();
}

std::string EncodeFoodDatabase(const std::vector<CFood>& foods, const std::vector<CNutrientDef>& nutrientDefs,
                               const std::vector<CFoodGroup>& groups, const std::vector<CIntakeRef>& intakeRefs)
{
    CArchiveWriter out;
    out.Reserve(foods.size() * (kFoodMin + 64) + 4096);
    out.WriteCount(foods.size());
    for (const CFood& food : foods) {
        out.WriteI32(food.id);
        out.WriteI32(food.group);
        out.WriteText(food.name);
        out.WriteF32s(food.nutrients.data(), food.nutrients.size());
        out.WriteCount(food.servings.size());
        for (const CServing& serving : food.servings) {
            out.WriteF32(serving.grams);
            out.WriteText(serving.name);
        }
    }
    out.WriteCount(nutrientDefs.size());
    for (const CNutrientDef& def : nutrientDefs) {
        out.WriteI32(def.number);
        out.WriteText(def.unit);
        out.WriteText(def.name);
    }
    out.WriteCount(groups.size());
    for (const CFoodGroup& group : groups) {
        out.WriteI32(group.id);
        out.WriteText(group.name);
    }
    out.WriteCount(intakeRefs.size());
    for (const CIntakeRef& ref : intakeRefs) {
        out.WriteI32(ref.number);
        for (int g = 0; g < kLifeStageGroups; ++g) {
            out.WriteF32(ref.recommended[g]);
            out.WriteF32(ref.second[g]);
        }
    }
    return out.TakeBytes();
}

// ---- qbd.db
//
//   i32 version, text reserved 1, text reserved 2, i32 spare counter,
//   i32 counters: custom food, field, exercise, routine, variable,
//   u8 active user, u8 user count, that many x text user name,
//   custom foods  count, then per food: i32 id, i32 group, text name,
//                   f32 grams, 78 x f32 nutrients (per item; no servings)
//   fields        count, then per field: i32 id, text name, i32 type
//   exercises     count, then per exercise: i32 id, text name, count, that many x i32 field id
//   routines      count, then per routine: i32 id, i32 calories, text name,
//                   count, that many x i32 exercise id
//   variables     count, then per variable: i32 id, text name, f32 number,
//                   text text, time time, i32 numberMode, i32 textMode, i32 timeMode
void DecodeSharedFile(CArchiveReader& in, CDataStore& into)
{
    into.sharedVersion = in.ReadI32();
    in.ReadText(into.reserved[0]);
    in.ReadText(into.reserved[1]);
    into.spareCounter = in.ReadI32();
    into.nextCustomFoodId = in.ReadI32();
    into.nextFieldId = in.ReadI32();
    into.nextExerciseId = in.ReadI32();
    into.nextRoutineId = in.ReadI32();
    into.nextVariableId = in.ReadI32();
    const uint8_t activeUser = in.ReadU8();
    into.userCount = in.ReadU8();
    into.userNames.reserve(into.userNames.size() + into.userCount);
    for (int i = 0; i < into.userCount; ++i)
        into.userNames.push_back(in.ReadText());
    // An index past the names would point at nobody.
    into.currentUser = activeUser < into.userNames.size() ? activeUser : 0;

    const int32_t foodCount = in.ReadCount(kCustomFoodMin);
    ReserveMore(into.customFoods, foodCount);
    for (int32_t i = 0; i < foodCount; ++i) {
        CFood& food = into.customFoods.emplace_back();
        food.id = in.ReadI32();
        food.group = in.ReadI32();
        in.ReadText(food.name);
        food.grams = in.ReadF32();
        in.ReadF32s(food.nutrients.data(), food.nutrients.size());
    }

    const int32_t fieldCount = in.ReadCount(kFieldMin);
    ReserveMore(into.fields, fieldCount);
    for (int32_t i = 0; i < fieldCount; ++i) {
        CExerciseField& field = into.fields.emplace_back();
        field.id = in.ReadI32();
        in.ReadText(field.name);
        field.type = in.ReadI32();
    }

    const int32_t exerciseCount = in.ReadCount(kExerciseMin);
    ReserveMore(into.exercises, exerciseCount);
    for (int32_t i = 0; i < exerciseCount; ++i) {
        CExercise& exercise = into.exercises.emplace_back();
        exercise.id = in.ReadI32();
        in.ReadText(exercise.name);
        ReadIdList(in, exercise.fields);
    }

    const int32_t routineCount = in.ReadCount(kRoutineMin);
    ReserveMore(into.routines, routineCount);
    for (int32_t i = 0; i < routineCount; ++i) {
        CRoutine& routine = into.routines.emplace_back();
        routine.id = in.ReadI32();
        routine.calories = in.ReadI32();
        in.ReadText(routine.name);
        ReadIdList(in, routine.exercises);
    }

    const int32_t variableCount = in.ReadCount(kVariableDefMin);
    ReserveMore(into.variableDefs, variableCount);
    for (int32_t i = 0; i < variableCount; ++i) {
        CVariableDef& def = into.variableDefs.emplace_back();
        def.id = in.ReadI32();
        in.ReadText(def.name);
        def.number = in.ReadF32();
        in.ReadText(def.text);
        def.time = in.ReadTime();
        def.numberMode = in.ReadI32();
        def.textMode = in.ReadI32();
        def.timeMode = in.ReadI32();
    }
    in.ExpectEnd();
}

std::string EncodeSharedFile(const CDataStore& store)
{
    CArchiveWriter out;
    out.Reserve(1024 + store.customFoods.size() * (kCustomFoodMin + 32) + store.exercises.size() * 64);
    out.WriteI32(kFileFormatVersion);
    out.WriteText(store.reserved[0]);
    out.WriteText(store.reserved[1]);
    out.WriteI32(store.spareCounter);
    out.WriteI32(store.nextCustomFoodId);
    out.WriteI32(store.nextFieldId);
    out.WriteI32(store.nextExerciseId);
    out.WriteI32(store.nextRoutineId);
    out.WriteI32(store.nextVariableId);
    out.WriteU8(store.currentUser);
    // The caller keeps the list within what one byte can count.
    out.WriteU8(static_cast<uint8_t>(store.userNames.size()));
    for (const std::string& name : store.userNames)
        out.WriteText(name);

    out.WriteCount(store.customFoods.size());
    for (const CFood& food : store.customFoods) {
        out.WriteI32(food.id);
        out.WriteI32(food.group);
        out.WriteText(food.name);
        out.WriteF32(food.grams);
        out.WriteF32s(food.nutrients.data(), food.nutrients.size());
    }
    out.WriteCount(store.fields.size());
    for (const CExerciseField& field : store.fields) {
        out.WriteI32(field.id);
        out.WriteText(field.name);
        out.WriteI32(field.type);
    }
    out.WriteCount(store.exercises.size());
    for (const CExercise& exercise : store.exercises) {
        out.WriteI32(exercise.id);
        out.WriteText(exercise.name);
        WriteIdList(out, exercise.fields);
    }
    out.WriteCount(store.routines.size());
    for (const CRoutine& routine : store.routines) {
        out.WriteI32(routine.id);
        out.WriteI32(routine.calories);
        out.WriteText(routine.name);
        WriteIdList(out, routine.exercises);
    }
    out.WriteCount(store.variableDefs.size());
    for (const CVariableDef& def : store.variableDefs) {
        out.WriteI32(def.id);
        out.WriteText(def.name);
        out.WriteF32(def.number);
        out.WriteText(def.text);
        out.WriteTime(def.time);
        out.WriteI32(def.numberMode);
        out.WriteI32(def.textMode);
        out.WriteI32(def.timeMode);
    }
    return out.TakeBytes();
}

// ---- a user's file
//
// Profile:
//   i32 version, u8 gender, u8 activityLevel, f32 weight, u8 lifeStage,
//   f32 age, u8 height, i32 changeWeight, f32 planStartWeight,
//   f32 planEndWeight, time planStart, time planEnd, f32 planCalories,
//   10 x f32 bodyGoals, count + that many x f32 goals,
//   i32 showYear, confirmDeletes, reserved, listTextColour, listBackColour,
//   recentCount, useMetric, daysToShow, pie1Source, pie2Source, dietDisplay,
//   count + that many x i32 detailNutrients,
//   3 column layouts (history, spare, fitness), each 10 x i32 columns then 11 x i32 widths,
//   100 x i32 recentFoods,
//   i32 tail, only when version is above 129.
// Days: count, then per day:
//   time date, time wakeTime,
//   f32 height, weight, systolic, diastolic, sleep, pulse, bodyFat, bmi,
//   f32 temperature, f32 vo2Max (in this order), u8 mood,
//   14 x f32 neck, shoulders, chest, stomach, waist, hips, right/left bicep,
//     right/left forearm, right/left thigh, right/left calf,
//   values    count, then per value: i32 variable, text text, f32 number, time time
//   meals     count, then per meal: time time, u8 kind,
//               count, then per entry: i32 food, f32 amount
//   workouts  count, then per workout: i32 routine, i32 calories, time time, text notes,
//               count, then per set: i32 exercise, i32 setNumber, time time,
//                 count, then per value: i32 field, text text
//   4 x text journal, categories 0 to 3
namespace {

// The fixed-width start of a day: date, wake-up time, ten measures, mood and
// fourteen body measurements.
constexpr size_t kDayHeadBytes = 4 + 4 + 10 * 4 + 1 + 14 * 4;
// A workout's routine, calories and time; a set's exercise, number and time.
constexpr size_t kWorkoutHeadBytes = 4 + 4 + 4;
constexpr size_t kSetHeadBytes = 4 + 4 + 4;

// Entries are copied to and from the file as they lie in memory.
static_assert(sizeof(CFoodEntry) == kFoodEntryBytes && offsetof(CFoodEntry, food) == 0 &&
              offsetof(CFoodEntry, amount) == 4);

// Read from a CArchiveReader, or from a CRunReader once the bytes are known to be there.
template <typename In>
void ReadDayHead(In& in, CDayRecord& day)
{
    day.date = in.ReadTime();
    CHealthEntry& h = day.health;
    h.wakeTime = in.ReadTime();
    h.height = in.ReadF32();
    h.weight = in.ReadF32();
    h.systolic = in.ReadF32();
    h.diastolic = in.ReadF32();
    h.sleep = in.ReadF32();
    h.pulse = in.ReadF32();
    h.bodyFat = in.ReadF32();
    h.bmi = in.ReadF32();
    h.temperature = in.ReadF32();
    h.vo2Max = in.ReadF32();
    h.mood = in.ReadU8();
    for (float* m : {&h.neck, &h.shoulders, &h.chest, &h.stomach, &h.waist, &h.hips, &h.rightBicep, &h.leftBicep,
                     &h.rightForearm, &h.leftForearm, &h.rightThigh, &h.leftThigh, &h.rightCalf, &h.leftCalf})
        *m = in.ReadF32();
}

template <typename Out>
void WriteDayHead(Out& out, const CDayRecord& day)
{
    out.WriteTime(day.date);
    const CHealthEntry& h = day.health;
    out.WriteTime(h.wakeTime);
    for (float v :
         {h.height, h.weight, h.systolic, h.diastolic, h.sleep, h.pulse, h.bodyFat, h.bmi, h.temperature, h.vo2Max})
        out.WriteF32(v);
    out.WriteU8(h.mood);
    for (float v : {h.neck, h.shoulders, h.chest, h.stomach, h.waist, h.hips, h.rightBicep, h.leftBicep, h.rightForearm,
                    h.leftForearm, h.rightThigh, h.leftThigh, h.rightCalf, h.leftCalf})
        out.WriteF32(v);
}

// Three fixed-width values in a row, unchecked when the bytes are there.
template <typename A, typename B, typename C>
void ReadThree(CArchiveReader& in, A& a, B& b, C& c)
{
    static_assert(sizeof(A) == 4 && sizeof(B) == 4 && sizeof(C) == 4);
    if (const char* run = in.TryTake(12)) {
        std::memcpy(&a, run, 4);
        std::memcpy(&b, run + 4, 4);
        std::memcpy(&c, run + 8, 4);
    } else {
        a = in.ReadI32();
        b = in.ReadI32();
        c = in.ReadI32();
    }
}

void ReadWorkoutInto(CArchiveReader& in, CWorkout& w)
{
    ReadThree(in, w.routine, w.calories, w.time);
    in.ReadText(w.notes);
    w.sets.resize(static_cast<size_t>(in.ReadCount(kSetMin)));
    for (CExerciseSet& s : w.sets) {
        ReadThree(in, s.exercise, s.setNumber, s.time);
        s.values.resize(static_cast<size_t>(in.ReadCount(kFieldValueMin)));
        for (CFieldValue& v : s.values) {
            v.field = in.ReadI32();
            in.ReadText(v.text);
        }
    }
}

void ReadDay(CArchiveReader& in, CDayRecord& day)
{
    if (const char* run = in.TryTake(kDayHeadBytes)) {
        CRunReader head(run);
        ReadDayHead(head, day);
    } else {
        ReadDayHead(in, day);  // reports where the file ends
    }

    // Records are built whole rather than resized and overwritten: a default
    // value or workout asks the clock for its time.
    std::vector<CVariableValue>& values = day.health.values;
    const int32_t valueCount = in.ReadCount(kVariableValueMin);
    values.reserve(values.size() + static_cast<size_t>(valueCount));
    for (int32_t i = 0; i < valueCount; ++i) {
        const int32_t variable = in.ReadI32();
        CVariableValue& v = values.emplace_back(CVariableValue{variable, 0, {}, 0});
        in.ReadText(v.text);
        v.number = in.ReadF32();
        v.time = in.ReadTime();
    }

    day.meals.resize(static_cast<size_t>(in.ReadCount(kMealMin)));
    for (CMeal& meal : day.meals) {
        meal.time = in.ReadTime();
        meal.kind = in.ReadU8();
        meal.entries.resize(static_cast<size_t>(in.ReadCount(kFoodEntryBytes)));
        in.ReadPacked(meal.entries.data(), meal.entries.size());
    }

    const int32_t workoutCount = in.ReadCount(kWorkoutMin);
    day.workouts.reserve(day.workouts.size() + static_cast<size_t>(workoutCount));
    for (int32_t i = 0; i < workoutCount; ++i)
        ReadWorkoutInto(in, day.workouts.emplace_back(CWorkout{-1, 0, 0, {}, {}}));

    for (std::string& text : day.journal)
        in.ReadText(text);
}

void WriteDay(CArchiveWriter& out, const CDayRecord& day)
{
    CRunWriter head(out.Extend(kDayHeadBytes));
    WriteDayHead(head, day);

    const CHealthEntry& h = day.health;
    out.WriteCount(h.values.size());
    for (const CVariableValue& v : h.values) {
        out.WriteI32(v.variable);
        out.WriteText(v.text);
        out.WriteF32(v.number);
        out.WriteTime(v.time);
    }

    // A meal without entries is not written; the count says how many follow.
    size_t meals = 0;
    for (const CMeal& meal : day.meals)
        meals += meal.entries.empty() ? 0 : 1;
    out.WriteCount(meals);
    for (const CMeal& meal : day.meals) {
        if (meal.entries.empty())
            continue;
        out.WriteTime(meal.time);
        out.WriteU8(meal.kind);
        out.WriteCount(meal.entries.size());
        out.WritePacked(meal.entries.data(), meal.entries.size());
    }

    out.WriteCount(day.workouts.size());
    for (const CWorkout& w : day.workouts)
        WriteWorkout(out, w);

    for (const std::string& text : day.journal)
        out.WriteText(text);
}

}  // namespace

namespace {

void ReadProfile(CArchiveReader& in, CUserProfile& profile)
{
    CUserProfile& p = profile;
    p.version = in.ReadI32();
    p.gender = in.ReadU8();
    p.activityLevel = in.ReadU8();
    p.weight = in.ReadF32();
    p.lifeStage = in.ReadU8();
    p.age = in.ReadF32();
    p.height = in.ReadU8();
    p.changeWeight = in.ReadI32();
    p.planStartWeight = in.ReadF32();
    p.planEndWeight = in.ReadF32();
    p.planStart = in.ReadTime();
    p.planEnd = in.ReadTime();
    p.planCalories = in.ReadF32();
    in.ReadF32s(p.bodyGoals.data(), p.bodyGoals.size());
    p.goals.resize(static_cast<size_t>(in.ReadCount(kGoalBytes)));
    in.ReadF32s(p.goals.data(), p.goals.size());
    p.showYear = in.ReadI32();
    p.confirmDeletes = in.ReadI32();
    p.reserved = in.ReadI32();
    p.listTextColour = in.ReadI32();
    p.listBackColour = in.ReadI32();
    p.recentCount = in.ReadI32();
    p.useMetric = in.ReadI32();
    p.daysToShow = in.ReadI32();
    p.pie1Source = in.ReadI32();
    p.pie2Source = in.ReadI32();
    p.dietDisplay = in.ReadI32();
    ReadIdList(in, p.detailNutrients);
    ReadLayout(in, p.historyColumns);
    ReadLayout(in, p.spareColumns);
    ReadLayout(in, p.fitnessColumns);
    in.ReadI32s(p.recentFoods.data(), p.recentFoods.size());
    if (p.version >= kFirstVersionWithTail)
        p.tail = in.ReadI32();
}

}  // namespace

void DecodeUserFile(CArchiveReader& in, CUserProfile& profile, std::vector<CDayRecord>& days)
{
    ReadProfile(in, profile);
    const int32_t dayCount = in.ReadCount(kDayMin);
    const size_t first = days.size();
    days.resize(first + static_cast<size_t>(dayCount));
    for (size_t i = first; i < days.size(); ++i)
        ReadDay(in, days[i]);
    in.ExpectEnd();
}

void DecodeUserFileByDay(CArchiveReader& in, CUserProfile& profile, const std::function<void(const CDayRecord&)>& onDay)
{
    ReadProfile(in, profile);
    const int32_t dayCount = in.ReadCount(kDayMin);
    for (int32_t i = 0; i < dayCount; ++i) {
        CDayRecord day;
        ReadDay(in, day);
        onDay(day);
    }
    in.ExpectEnd();
}

std::string EncodeUserFile(const CUserProfile& profile, const std::vector<CDayRecord>& days, bool reversed)
{
    CArchiveWriter out;
    out.Reserve(2048 + days.size() * kDayGuess);
    const CUserProfile& p = profile;
    out.WriteI32(kFileFormatVersion);
    out.WriteU8(p.gender);
    out.WriteU8(p.activityLevel);
    out.WriteF32(p.weight);
    out.WriteU8(p.lifeStage);
    out.WriteF32(p.age);
    out.WriteU8(p.height);
    out.WriteI32(p.changeWeight);
    out.WriteF32(p.planStartWeight);
    out.WriteF32(p.planEndWeight);
    out.WriteTime(p.planStart);
    out.WriteTime(p.planEnd);
    out.WriteF32(p.planCalories);
    out.WriteF32s(p.bodyGoals.data(), p.bodyGoals.size());
    out.WriteCount(p.goals.size());
    out.WriteF32s(p.goals.data(), p.goals.size());
    for (int32_t v : {p.showYear, p.confirmDeletes, p.reserved, p.listTextColour, p.listBackColour, p.recentCount,
                      p.useMetric, p.daysToShow, p.pie1Source, p.pie2Source, p.dietDisplay})
        out.WriteI32(v);
    WriteIdList(out, p.detailNutrients);
    WriteLayout(out, p.historyColumns);
    WriteLayout(out, p.spareColumns);
    WriteLayout(out, p.fitnessColumns);
    out.WriteI32s(p.recentFoods.data(), p.recentFoods.size());
    out.WriteI32(p.tail);

    out.WriteCount(days.size());
    if (reversed)
        for (auto day = days.rbegin(); day != days.rend(); ++day)
            WriteDay(out, *day);
    else
        for (const CDayRecord& day : days)
            WriteDay(out, day);
    return out.TakeBytes();
}

void ReadWorkout(CArchiveReader& in, CWorkout& workout)
{
    CWorkout read{-1, 0, 0, {}, {}};
    ReadWorkoutInto(in, read);
    workout = std::move(read);
}

void WriteWorkout(CArchiveWriter& out, const CWorkout& w)
{
    CRunWriter workoutHead(out.Extend(kWorkoutHeadBytes));
    workoutHead.WriteI32(w.routine);
    workoutHead.WriteI32(w.calories);
    workoutHead.WriteTime(w.time);
    out.WriteText(w.notes);
    out.WriteCount(w.sets.size());
    for (const CExerciseSet& s : w.sets) {
        CRunWriter setHead(out.Extend(kSetHeadBytes));
        setHead.WriteI32(s.exercise);
        setHead.WriteI32(s.setNumber);
        setHead.WriteTime(s.time);
        out.WriteCount(s.values.size());
        for (const CFieldValue& v : s.values) {
            out.WriteI32(v.field);
            out.WriteText(v.text);
        }
    }
}
