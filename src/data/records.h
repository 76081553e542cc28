// SPDX-License-Identifier: GPL-3.0-or-later
// The plain records everything the program knows is made of. Records refer to
// one another by numeric id only; each list owns its records by value.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

// Seconds since 1970-01-01 00:00:00 UTC, shown in local time.
using Time = int32_t;

Time CurrentTime();

constexpr int kNutrientSlots = 78;
constexpr int kLifeStageGroups = 22;
constexpr int kRecentFoodSlots = 100;
constexpr int kBodyGoalCount = 10;
constexpr int kJournalCategories = 4;
constexpr int32_t kFirstCustomFoodId = 70000;
// Database foods below this id are labelled as coming from the USDA data.
constexpr int32_t kFirstNonUsdaFoodId = 50000;
constexpr int32_t kFileFormatVersion = 131;

// Nutrient numbers the arithmetic relies on.
namespace nutrient {
constexpr int kProtein = 203;
constexpr int kFat = 204;
constexpr int kCarbohydrate = 205;
constexpr int kEnergy = 208;
constexpr int kFibre = 291;
constexpr int kPotassium = 306;
constexpr int kSodium = 307;
constexpr int kVitaminD = 324;
constexpr int kCholesterol = 601;
constexpr int kTryptophan = 501;
constexpr int kThreonine = 502;
constexpr int kIsoleucine = 503;
constexpr int kLeucine = 504;
constexpr int kLysine = 505;
constexpr int kMethionine = 506;
constexpr int kPhenylalanine = 508;
constexpr int kValine = 510;
constexpr int kHistidine = 512;
// Derived nutrients, computed on request and never stored.
constexpr int kPercentFat = 100;
constexpr int kPercentCarb = 101;
constexpr int kPercentProtein = 102;
constexpr int kPoints = 103;
constexpr int kAmountGrams = 104;
constexpr int kNetCarbs = 105;
constexpr int kFirstDerived = 100;
constexpr int kLastDerived = 105;
constexpr bool IsDerived(int number)
{
    return number >= kFirstDerived && number <= kLastDerived;
}
// Protein quality (food level) or complete protein in grams (entry and above).
constexpr int kProteinQuality = 1000;
}  // namespace nutrient

struct CNutrientDef {
    int32_t number = 0;
    std::string unit;
    std::string name;
    bool operator==(const CNutrientDef&) const = default;
};

struct CFoodGroup {
    int32_t id = 0;
    std::string name;
    bool operator==(const CFoodGroup&) const = default;
};

struct CIntakeRef {
    int32_t number = 0;
    std::array<float, kLifeStageGroups> recommended{};
    std::array<float, kLifeStageGroups> second{};  // tolerable upper intake; kept, not used
    bool operator==(const CIntakeRef&) const = default;
};

struct CServing {
    float grams = 0;
    std::string name;
    bool operator==(const CServing&) const = default;
};

// A database food (id below 70000, values per 100 g) or a custom food (values per item).
struct CFood {
    int32_t id = 0;
    int32_t group = 0;
    std::string name;
    std::array<float, kNutrientSlots> nutrients{};
    std::vector<CServing> servings;  // database foods only
    float grams = 0;                 // custom foods only: weight of one item

    bool IsCustom() const { return id >= kFirstCustomFoodId; }
    bool operator==(const CFood&) const = default;
};

struct CFoodEntry {
    int32_t food = 0;
    float amount = 0;  // 100-gram units for database foods, items for custom foods
    bool operator==(const CFoodEntry&) const = default;
};

constexpr int kMealKinds = 10;

struct CMeal {
    Time time = 0;
    uint8_t kind = 0;  // 0 to 9, named by strings 500 + kind
    std::vector<CFoodEntry> entries;
    bool operator==(const CMeal&) const = default;
};

struct CVariableValue {
    int32_t variable = 0;
    float number = 0;
    std::string text;
    Time time = CurrentTime();
    bool operator==(const CVariableValue&) const = default;
};

// The local midnight a reset health entry carries as its wake-up time; only
// the time of day of that field is ever used.
Time MidnightTime();

struct CHealthEntry {
    Time wakeTime = MidnightTime();
    float height = 0;
    float weight = 0;
    float systolic = 0;
    float diastolic = 0;
    float sleep = 0;
    float pulse = 0;
    float bodyFat = 0;
    float bmi = 0;
    float vo2Max = 0;
    float temperature = 0;
    uint8_t mood = 2;
    float neck = 0;
    float shoulders = 0;
    float chest = 0;
    float stomach = 0;
    float waist = 0;
    float hips = 0;
    float rightBicep = 0;
    float leftBicep = 0;
    float rightForearm = 0;
    float leftForearm = 0;
    float rightThigh = 0;
    float leftThigh = 0;
    float rightCalf = 0;
    float leftCalf = 0;
    std::vector<CVariableValue> values;

    void Reset();
    // Nothing but mood and wake-up time recorded.
    bool IsEmpty() const;
    bool operator==(const CHealthEntry&) const = default;
};

struct CVariableDef {
    int32_t id = 0;
    std::string name;
    float number = 0;
    std::string text;
    Time time = CurrentTime();
    int32_t numberMode = 1;  // 0 "Lock Value", 1 "Edit every time"
    int32_t textMode = 1;    // 0 "Lock Value", 1 "Edit every time"
    int32_t timeMode = 1;    // 0 "Ignore", 1 "Edit every time"
    bool operator==(const CVariableDef&) const = default;
};

enum FieldType : int32_t { kFieldNumber = 0, kFieldText = 1, kFieldTime = 2 };

struct CExerciseField {
    int32_t id = 0;
    std::string name;
    int32_t type = kFieldNumber;
    bool operator==(const CExerciseField&) const = default;
};

struct CExercise {
    int32_t id = -1;
    std::string name;
    std::vector<int32_t> fields;  // display order, no duplicates

    void AddField(int32_t fieldId);
    void RemoveField(int32_t fieldId);
    int FieldIndex(int32_t fieldId) const;
    bool operator==(const CExercise&) const = default;
};

struct CRoutine {
    int32_t id = 1;
    int32_t calories = 0;
    std::string name;
    std::vector<int32_t> exercises;
    bool operator==(const CRoutine&) const = default;
};

struct CFieldValue {
    int32_t field = 0;
    std::string text;
    bool operator==(const CFieldValue&) const = default;
};

struct CExerciseSet {
    int32_t exercise = -1;
    int32_t setNumber = 0;
    Time time = 0;
    std::vector<CFieldValue> values;

    // The set's text for a field; empty when the set has none.
    const std::string& ValueOf(int32_t fieldId) const;
    bool operator==(const CExerciseSet&) const = default;
};

struct CWorkout {
    int32_t routine = -1;
    int32_t calories = 0;
    Time time = CurrentTime();
    std::vector<CExerciseSet> sets;
    std::string notes;

    // Each set's number becomes the count of earlier sets of the same exercise.
    void RenumberSets();
    bool operator==(const CWorkout&) const = default;
};

struct CDayRecord {
    Time date = 0;  // the day key: local date at 01:00:00
    CHealthEntry health;
    std::vector<CMeal> meals;
    std::vector<CWorkout> workouts;
    std::array<std::string, kJournalCategories> journal;

    double ExerciseCalories() const;
    bool operator==(const CDayRecord&) const = default;
};

constexpr int kLayoutColumns = 10;

struct CColumnLayout {
    std::array<int32_t, kLayoutColumns> columns;
    std::array<int32_t, kLayoutColumns + 1> widths;
    CColumnLayout()
    {
        columns.fill(-1);
        widths.fill(-1);
    }
    bool operator==(const CColumnLayout&) const = default;
};

struct CUserProfile {
    int32_t version = kFileFormatVersion;
    uint8_t gender = 0;         // 0 male, 1 female
    uint8_t activityLevel = 0;  // 0 to 3
    float weight = 0;
    uint8_t lifeStage = 7;
    float age = 30.0f;
    uint8_t height = 70;  // whole inches, or centimetres in metric
    int32_t changeWeight = 0;
    float planStartWeight = 0;
    float planEndWeight = 0;
    Time planStart = CurrentTime();
    Time planEnd = CurrentTime();
    float planCalories = 0;
    std::vector<float> goals;  // index-aligned with the name-sorted nutrient list
    std::array<float, kBodyGoalCount> bodyGoals{};
    std::vector<int32_t> detailNutrients;
    int32_t showYear = 0;
    int32_t confirmDeletes = 1;
    CColumnLayout historyColumns;
    CColumnLayout spareColumns;
    CColumnLayout fitnessColumns;
    int32_t pie1Source = 0;
    int32_t pie2Source = 1;
    int32_t dietDisplay = 0;
    int32_t reserved = 0;
    int32_t listTextColour = 0;
    int32_t listBackColour = 0x00E3DDDA;  // 0x00BBGGRR
    int32_t recentCount = 99;
    std::array<int32_t, kRecentFoodSlots> recentFoods{};
    int32_t useMetric = 0;
    int32_t daysToShow = 60;
    int32_t tail = 0;
    // In memory only; never written to the user's file.
    uint8_t pregnancyState = 0;
    bool operator==(const CUserProfile&) const = default;
};

// The profile a user without a file starts with: the previous user's display
// settings (lists, columns, colours, charts, units and the other options), and
// nothing of that person: no personal data, goals, plan, body goals,
// pregnancy state or recent foods.
CUserProfile NewUserProfile(const CUserProfile& previous);

constexpr int kMinDaysToShow = 1;
constexpr int kMaxDaysToShow = 1067;
