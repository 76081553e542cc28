// SPDX-License-Identifier: GPL-3.0-or-later
#include "example_user.h"

#include <cmath>
#include <ctime>
#include <random>
#include <string>
#include <vector>

#include "data/datetext.h"
#include "goals/dietgoals.h"

namespace {

// The days run from index 0, which is 27 days before today, to index 27, which is today. Four
// whole weeks hold each weekday four times, so they give 12 workout days, six for each of the two
// routines.
constexpr int kDays = 28;

// ---- the person
constexpr float kAge = 35;
constexpr uint8_t kHeightInches = 70;
constexpr float kStartWeight = 192.0f;    // pounds, on the first day
// Over the 27 steps from the first day to today the trend falls by 3.78 pounds, from 192 to
// 188.22.
constexpr float kPoundsPerDay = 0.14f;    // about a pound a week
constexpr float kPlanEndWeight = 180.0f;  // twelve weeks at a pound a week
constexpr int kPlanDays = 84;
constexpr float kPlanCalories = -500;  // 3500 kcal per pound, a pound a week
constexpr uint8_t kLifeStageMale31To50 = 7;

// ---- the menus: a food, the start of one of its serving names and how many
// of that serving; no serving name means grams.
struct Portion {
    int32_t food;
    // Matched as a prefix against the serving names in their stored order, and the first hit wins,
    // so it must be long enough to tell similar servings apart.
    const char* serving;
    float count;
};
using Menu = std::vector<Portion>;

// The number of menus feeds the random pick, so adding or removing one changes the meals chosen on
// other days too. A food or serving that the database lacks makes the build throw once a menu with
// it is picked.
const std::vector<Menu> kBreakfasts = {
    {{8180, "1 cup", 1}, {9040, "1 medium", 1}, {1079, "1 cup", 1}, {14209, "1 cup", 1}},
    {{1132, "1 large", 2}, {18075, "1 slice", 2}, {1001, "1 pat", 1}, {9206, "1 cup", 1}, {14209, "1 cup", 1}},
    {{1117, "1 container", 1}, {9050, "1 cup", 1}, {8637, "0.75 cup", 1}, {14209, "1 cup", 1}},
    {{18075, "1 slice", 2}, {16398, "2 tbsp", 1}, {9040, "1 medium", 1}, {1079, "1 cup", 1}},
};

const std::vector<Menu> kLunches = {
    {{18075, "1 slice", 2},
     {5220, nullptr, 85},
     {1009, "1 slice", 1},
     {11251, "1 leaf outer", 2},
     {11529, "1 slice, medium", 2},
     {9003, "1 medium", 1}},
    {{15121, "1 can", 1},
     {11251, "1 cup shredded", 2},
     {11529, "1 medium whole", 1},
     {4636, "1 tbsp", 2},
     {18041, "1 pita, large", 1}},
    {{16070, "1 cup", 1}, {20037, "1 cup", 1}, {11457, "1 cup", 1}, {4053, "1 tsp", 1}, {9003, "1 medium", 1}},
    {{16158, "1 tbsp", 4},
     {18041, "1 pita, large", 1},
     {11124, "1 medium", 2},
     {1009, "1 oz", 1},
     {9316, "1 cup, halves", 1}},
};

const std::vector<Menu> kDinners = {
    {{15237, "0.5 fillet", 1}, {20037, "1 cup", 1}, {11091, "0.5 cup", 2}, {4053, "1 tsp", 1}},
    {{5064, "1 cup", 1},
     {20421, "1 cup", 1},
     {11529, "1 cup, chopped", 1},
     {4053, "1 tablespoon", 1},
     {1028, "1 oz", 1}},
    {{23568, "1 patty", 1},
     {16015, "1 cup", 1},
     {18364, "1 tortilla (approx 7-8", 2},
     {1009, "1 oz", 1},
     {11529, "1 medium whole", 1},
     {11251, "1 cup shredded", 1}},
    {{20421, "1 cup", 2},
     {23568, "1 serving (3 oz)", 1},
     {11457, "1 cup", 2},
     {4053, "1 tablespoon", 1},
     {1028, "1 oz", 1}},
};

// Now and then something more with lunch or after dinner.
const std::vector<Portion> kExtras = {
    {19015, "1 bar", 1}, {9003, "1 medium", 1}, {16398, "2 tbsp", 1}, {1079, "1 cup", 1}, {9040, "1 medium", 1},
};

// ---- the workouts: Monday, Wednesday and Friday, the routines in turn.
struct Lift {
    // Must equal the name of an exercise in the store exactly; ExerciseId throws otherwise.
    const char* exercise;
    float startWeight;  // pounds
};
struct RoutinePlan {
    const char* name;
    int32_t calories;
    std::vector<Lift> lifts;
};

// The position in this list is also used as the index into store.routines and timesDone.
// BuildExampleUser alternates with % 2 and keeps two counters, so a third routine needs changes
// there as well.
const std::vector<RoutinePlan> kRoutines = {
    {"Upper Body", 280, {{"Bench Press", 135}, {"Shoulder Press", 75}, {"DB Row", 50}, {"Alt. DB Curl", 25}}},
    {"Lower Body", 330, {{"Squat", 155}, {"Deadlift", 185}, {"Lunge", 40}, {"Alt. Calf Raise", 90}}},
};
constexpr int kSetsPerLift = 3;

// Each pair is the index into the day's journal and its text. The texts are used in this order,
// one every third day: days 1, 4, 7 and so on up to 25, which takes all nine.
const std::vector<std::pair<int, const char*>> kJournalTexts = {
    {2, "Started logging everything today. Breakfast and lunch were easy; dinner took a while to find in the "
        "database."},
    {3, "First week of the new routine. Bench felt heavy on the last set."},
    {0, "Slept badly, long day. Went for a walk after dinner instead of snacking."},
    {2, "Weekend: ate out at lunch, kept dinner light."},
    {3, "Added five pounds to the bench press and still got all the reps."},
    {1, "Busy week at work; packed lunches every day so I would not skip them."},
    {2, "Down almost three pounds since I started. Fibre is up thanks to the lentils and beans."},
    {3, "Squats are getting smoother. Rest days help more than I expected."},
    {0, "Measured the waist again: half an inch less than at the start."},
};

// The fixed seed makes the draws repeat from run to run. Each draw moves the sequence on, so
// adding, dropping or reordering one changes what follows it. Workouts draw too, so the weekday on
// which today falls also has an effect.
struct Rng {
    std::mt19937 engine{131};
    // A uniform value in [lo, hi]; fixed arithmetic so every platform agrees.
    double Between(double lo, double hi) { return lo + (hi - lo) * (engine() / 4294967295.0); }
    // Dividing by 2^32 keeps the quotient below 1, so a p of 1 is certain to succeed and a p of 0
    // cannot.
    bool Chance(double p) { return engine() / 4294967296.0 < p; }
    // n must not be 0, since the remainder would then be undefined.
    size_t Pick(size_t n) { return engine() % n; }
};

// The local time on the date `daysBack` days before today at hh:mm.
Time LocalTime(Time today, int daysBack, int hour, int minute)
{
    const std::time_t t = today;
    std::tm tm{};
    localtime_r(&t, &tm);
    // The day of the month may drop to zero or below, as mktime normalises it: 3 March less 5 days
    // is day -2, which becomes 26 February in a common year. A negative daysBack goes forward in
    // the same way.
    tm.tm_mday -= daysBack;
    tm.tm_hour = hour;
    tm.tm_min = minute;
    tm.tm_sec = 0;
    // Lets mktime work out whether summer time holds on the target date. Keeping today's flag
    // would shift the hour for dates on the other side of a clock change.
    tm.tm_isdst = -1;
    return static_cast<Time>(std::mktime(&tm));
}

int WeekdayOf(Time t)
{
    const std::time_t tt = t;
    std::tm tm{};
    localtime_r(&tt, &tm);
    return tm.tm_wday;
}

float Round(float v, float step)
{
    return std::round(v / step) * step;
}

// Amounts are stored in units of 100 grams: 85 grams become 0.85, and two servings of 28 grams
// become 0.56. An unknown food or serving throws, so that a menu is never quietly short of an
// item.
CFoodEntry EntryFor(CDataStore& store, const Portion& p)
{
    const CFood* food = store.FindFood(p.food);
    if (!food)
        throw CExampleError("the food database has no food " + std::to_string(p.food));
    store.AddRecentFood(p.food);
    if (!p.serving)
        return CFoodEntry{p.food, p.count * 0.01f};
    const std::string prefix = p.serving;
    for (const CServing& s : food->servings)
        if (s.name.starts_with(prefix))
            return CFoodEntry{p.food, p.count * s.grams * 0.01f};
    throw CExampleError("food " + std::to_string(p.food) + " has no serving \"" + prefix + "\"");
}

CMeal MealFor(CDataStore& store, uint8_t kind, Time time, const Menu& menu)
{
    CMeal meal;
    meal.kind = kind;
    meal.time = time;
    for (const Portion& p : menu)
        meal.entries.push_back(EntryFor(store, p));
    return meal;
}

// One of the extras that the meal does not hold yet.
void AddExtra(CDataStore& store, CMeal& meal, Rng& rng)
{
    // If the drawn extra is already in the meal, nothing is added and no other is drawn, so extras
    // turn up somewhat less often than the caller's odds suggest.
    const Portion& extra = kExtras[rng.Pick(kExtras.size())];
    for (const CFoodEntry& e : meal.entries)
        if (e.food == extra.food)
            return;
    meal.entries.push_back(EntryFor(store, extra));
}

// Looking ids up by name keeps the tables above free of the store's numbering. The name must match
// exactly.
int32_t ExerciseId(const CDataStore& store, const std::string& name)
{
    for (const CExercise& e : store.exercises)
        if (e.name == name)
            return e.id;
    throw CExampleError("no exercise named " + name);
}

int32_t FieldId(const CDataStore& store, const std::string& name)
{
    for (const CExerciseField& f : store.fields)
        if (f.name == name)
            return f.id;
    throw CExampleError("no exercise field named " + name);
}

// The goals "Estimate >>" of Diet Goals gives this profile, at the weight it
// ends with, stored as its OK stores them.
void SetGoals(CDataStore& store)
{
    CDietGoalsForm form = OpenDietGoals(store, 0);
    // Both calls return something true on failure. The estimate has to fill the form before it is
    // stored, and a failed estimate skips the storing.
    if (EstimateGoals(store, form) || StoreDietGoals(store, form))
        throw CExampleError("the example's personal data give no estimate");
}

void SetProfile(CDataStore& store, Time firstDay)
{
    CUserProfile& p = store.profile;
    p.gender = 0;
    p.activityLevel = 0;
    p.age = kAge;
    p.height = kHeightInches;
    p.weight = kStartWeight;
    p.lifeStage = kLifeStageMale31To50;
    p.changeWeight = 1;
    p.planStartWeight = kStartWeight;
    p.planEndWeight = kPlanEndWeight;
    p.planStart = firstDay;
    // The negative count moves forward, so the plan ends 84 days after the first day.
    p.planEnd = DayKey(LocalTime(firstDay, -kPlanDays, 12, 0));
    p.planCalories = kPlanCalories;
    // neck, shoulders, chest, stomach, waist, hips, biceps, forearms, thighs, calves
    p.bodyGoals = {15.5f, 48, 42, 33, 34, 38, 15, 12, 23, 15.5f};
    p.detailNutrients = {nutrient::kEnergy, nutrient::kProtein, nutrient::kFat,        nutrient::kCarbohydrate,
                         nutrient::kFibre,  nutrient::kSodium,  nutrient::kCholesterol};
    const int32_t historyColumns[] = {nutrient::kEnergy,  nutrient::kFat,   nutrient::kCarbohydrate,
                                      nutrient::kProtein, nutrient::kFibre, nutrient::kPercentFat};
    for (size_t i = 0; i < std::size(historyColumns); ++i)
        p.historyColumns.columns[i] = historyColumns[i];
    // The fields are looked up by name, so they must already be in the store when the profile is
    // set.
    p.fitnessColumns.columns[0] = FieldId(store, "Reps");
    p.fitnessColumns.columns[1] = FieldId(store, "Weight");
    p.fitnessColumns.columns[2] = FieldId(store, "Comment");
}

void AddRoutines(CDataStore& store)
{
    for (const RoutinePlan& plan : kRoutines) {
        CRoutine r;
        // Takes the next free id and advances the counter, so that a routine made later does not
        // get the same one.
        r.id = store.nextRoutineId++;
        r.name = plan.name;
        r.calories = plan.calories;
        for (const Lift& lift : plan.lifts)
            r.exercises.push_back(ExerciseId(store, lift.exercise));
        store.routines.push_back(std::move(r));
    }
}

// The n-th time a routine is done: two more reps over three sessions, then
// five pounds more and back to eight reps.
CWorkout WorkoutFor(const CDataStore& store, size_t routineIndex, int n, Time start, Rng& rng)
{
    const RoutinePlan& plan = kRoutines[routineIndex];
    const int32_t reps = FieldId(store, "Reps");
    const int32_t weight = FieldId(store, "Weight");
    const int32_t comment = FieldId(store, "Comment");
    CWorkout w;
    // Relies on AddRoutines having appended the routines in table order to a list that was empty
    // before.
    w.routine = store.routines[routineIndex].id;
    w.calories = plan.calories;
    w.time = start;
    Time t = start;
    for (const Lift& lift : plan.lifts) {
        // ExerciseId has just found this id in store.exercises or thrown, which is why the pointer
        // is used without a null check.
        const CExercise* exercise = store.FindExercise(ExerciseId(store, lift.exercise));
        for (int set = 0; set < kSetsPerLift; ++set) {
            // On the fifth session n is 4, so there are 8 + 1 = 9 reps at 5 pounds above the start
            // weight. The last set loses one rep with a chance of 0.4; the other sets make no
            // draw.
            const int setReps = 8 + n % 3 - (set == kSetsPerLift - 1 && rng.Chance(0.4) ? 1 : 0);
            const int setWeight = static_cast<int>(lift.startWeight) + 5 * (n / 3);
            CExerciseSet s;
            s.exercise = exercise->id;
            s.time = t;
            // Sets start three minutes apart across all lifts, so the twelfth begins 33 minutes
            // after the workout.
            t += 180;
            // Like the Do Routine dialog, a value for every field of the exercise.
            for (int32_t field : exercise->fields) {
                std::string text;
                if (field == reps)
                    text = std::to_string(setReps);
                else if (field == weight)
                    text = std::to_string(setWeight);
                else if (field == comment && set == kSetsPerLift - 1 && n % 3 == 2)
                    text = "ready for more weight";
                // A field that is none of the three, or a comment with nothing to say, is stored
                // with empty text. The remark falls on n = 2 and n = 5, the sessions that complete
                // a step of three.
                s.values.push_back(CFieldValue{field, std::move(text)});
            }
            w.sets.push_back(std::move(s));
        }
    }
    // Runs after the last set has been appended, so that the numbering covers them all.
    w.RenumberSets();
    if (n == 0)
        w.notes = "First time through this routine; weights picked to leave a rep or two in reserve.";
    return w;
}

CHealthEntry HealthFor(int day, Time wake, float weight, Rng& rng)
{
    CHealthEntry h;
    h.wakeTime = wake;
    h.height = kHeightInches;
    h.weight = weight;
    // The height product is computed as an int, so 70 * 70 = 4900 does not overflow the byte. At
    // 192 pounds this gives 27.62, rounded to 27.6.
    h.bmi = Round(weight / (kHeightInches * kHeightInches) * 705.0f, 0.1f);
    h.bodyFat = Round(24.5f - 0.04f * static_cast<float>(day), 0.1f);
    h.sleep = Round(static_cast<float>(rng.Between(6.0, 8.25)), 0.25f);
    h.pulse = static_cast<float>(std::round(rng.Between(60, 68)));
    h.systolic = static_cast<float>(std::round(rng.Between(116, 126)));
    h.diastolic = static_cast<float>(std::round(rng.Between(74, 82)));
    h.mood = static_cast<uint8_t>(2 + rng.Pick(3));
    // Measured on the first day and then once a week; the other days carry
    // the last measurement forward, as "Previous Values" does.
    const float week = static_cast<float>(day / 7);
    h.neck = 16.0f;
    h.shoulders = 47.0f;
    // The week number comes from an integer division, so the girths change in steps: days 0 to 6
    // use 42.5 and day 7 is the first with 42.25.
    h.chest = 42.5f - 0.25f * week;
    h.stomach = 37.5f - 0.25f * week;
    h.waist = 36.5f - 0.25f * week;
    h.hips = 40.5f - 0.25f * week;
    h.rightBicep = 14.0f;
    h.leftBicep = 13.75f;
    h.rightForearm = 11.5f;
    h.leftForearm = 11.5f;
    h.rightThigh = 23.5f;
    h.leftThigh = 23.5f;
    h.rightCalf = 15.0f;
    h.leftCalf = 15.0f;
    return h;
}

}  // namespace

// The order matters: routines need the exercises in the store, workouts need the routines, and the
// goals need the final weight.
void BuildExampleUser(CDataStore& store, Time today)
{
    store.CreateExampleUser();
    AddRoutines(store);

    Rng rng;
    // Starting from noon keeps the moment well inside the intended day before DayKey reduces it.
    const Time firstDay = DayKey(LocalTime(today, kDays - 1, 12, 0));
    SetProfile(store, firstDay);

    int routineTurn = 0;
    int timesDone[2] = {0, 0};
    size_t journalNext = 0;
    for (int day = 0; day < kDays; ++day) {
        const int back = kDays - 1 - day;
        CDayRecord rec;
        rec.date = DayKey(LocalTime(today, back, 12, 0));

        // Each pick is a statement of its own, which fixes the order of the draws; within one
        // argument list the language leaves that order open.
        const size_t b = rng.Pick(kBreakfasts.size());
        const size_t l = rng.Pick(kLunches.size());
        const size_t d = rng.Pick(kDinners.size());
        CMeal breakfast =
            MealFor(store, 0, LocalTime(today, back, 7, 15 + static_cast<int>(rng.Pick(30))), kBreakfasts[b]);
        CMeal lunch = MealFor(store, 2, LocalTime(today, back, 12, static_cast<int>(rng.Pick(45))), kLunches[l]);
        CMeal dinner = MealFor(store, 3, LocalTime(today, back, 18, 15 + static_cast<int>(rng.Pick(40))), kDinners[d]);
        if (rng.Chance(0.5))
            AddExtra(store, lunch, rng);
        if (rng.Chance(0.3))
            AddExtra(store, dinner, rng);
        rec.meals = {std::move(breakfast), std::move(lunch), std::move(dinner)};

        // A weight most mornings: the trend plus a little water.
        const float trend = kStartWeight - kPoundsPerDay * static_cast<float>(day);
        const float weight = Round(trend + static_cast<float>(rng.Between(-0.6, 0.6)), 0.2f);
        // The first and last days get a health entry without a draw. The last one must have it,
        // because its weight becomes the profile's weight below.
        if (day == 0 || back == 0 || !rng.Chance(1.0 / 7))
            rec.health = HealthFor(day, LocalTime(today, back, 6, 30 + static_cast<int>(rng.Pick(40))), weight, rng);

        const int weekday = WeekdayOf(rec.date);
        if (weekday == 1 || weekday == 3 || weekday == 5) {
            // The turn advances per workout and not per week, so a routine falls on different
            // weekdays from one week to the next. timesDone supplies the session number that sets
            // reps and weight.
            const size_t r = static_cast<size_t>(routineTurn++ % 2);
            rec.workouts.push_back(WorkoutFor(store, r, timesDone[r]++, LocalTime(today, back, 17, 30), rng));
        }

        if (day % 3 == 1 && journalNext < kJournalTexts.size()) {
            const auto& [category, text] = kJournalTexts[journalNext++];
            rec.journal[category] = text;
        }
        store.days.push_back(std::move(rec));
    }
    // Must come before SetGoals, so that the estimate starts from the latest weight and not from
    // that of the first day.
    store.profile.weight = store.days.back().health.weight;
    SetGoals(store);

    // The program checks the same on loading; anything dropped here would be
    // an example that refers to something a fresh installation lacks.
    const std::vector<CDayRecord> before = store.days;
    store.ValidateAll();
    // The comparison covers the days alone; a change the pass made to the profile or the routines
    // would not be noticed here.
    if (store.days != before)
        throw CExampleError("the consistency pass changed the example days");
}
