// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <functional>

#include "data/datastore.h"
#include "data/dbfiles.h"
#include "testbytes.h"

namespace {

// ---- fixtures assembled field by field from the file layouts

constexpr Time kDate = 1700000000;
// The five times here and above all differ, so a decoder that takes one time field for another
// produces a value the tests reject.
constexpr Time kWake = 1699990000;
constexpr Time kValueTime = 1700001234;
constexpr Time kMealTime = 1700005000;
constexpr Time kWorkoutTime = 1700006000;
constexpr Time kSetTime = 1700006100;

// foods.db: two foods with the same id (the second has two servings and an
// ANSI name), two nutrient definitions, no food groups, one intake row.
std::string FoodDatabaseBytes()
{
    // The file is a run of counted lists: an i32 count, then that many records. Changing a list
    // means changing its count by hand too, since nothing here derives it.
    TestBytes b;
    b.I32(2);
    // A food carries a fixed block of 78 nutrient values with no count in front: here 52, 0.25 and
    // 76 zeros. The closing 0 is the number of servings.
    b.I32(1001).I32(100).ShortText("Apple").F32(52).F32(0.25f).F32s(76, 0).I32(0);
    // The name ends in the single byte E9, which the decoder has to turn into UTF-8. Repeating id
    // 1001 with group 200 instead of 100 lets the test see which of the two FindFood returns.
    b.I32(1001).I32(200).ShortText("Caf\xE9").F32s(78, 1.5f).I32(2);
    b.F32(128).ShortText("1 cup").F32(5).ShortText("1 tsp");
    b.I32(2).I32(208).ShortText("kcal").ShortText("Energy").I32(203).ShortText("g").ShortText("Protein");
    b.I32(0);
    b.I32(1).I32(208);
    // Each group g gets the pair g*10 and g*10+1, stored next to each other. Group 3 gives 30 and
    // 31 and group 21 ends with 211, so both a wrong index and a swap within the pair show up.
    for (int g = 0; g < kLifeStageGroups; ++g)
        b.F32(g * 10.0f).F32(g * 10.0f + 1);
    return b.Str();
}

// qbd.db: counters, three users (one with an ANSI name, the second active),
// one of each definition.
std::string SharedFileBytes()
{
    TestBytes b;
    b.I32(131).ShortText("r1").ShortText("");
    // Apart from the first, each counter is one past the highest id used further down: 70001
    // follows the food 70000, 3 follows fields 1 and 2, 2 follows exercise 1 and routine 1, and
    // 1001 follows variable 1000.
    b.I32(50000).I32(70001).I32(3).I32(2).I32(2).I32(1001);
    // The active user and the user count take one byte each, unlike the i32 counts elsewhere. The
    // active user is a zero-based index, so 1 is the second name.
    b.U8(1).U8(3).ShortText("Ann").ShortText("Zo\xEB").ShortText("Cy");
    // A custom food has the same 78 nutrients (80 and 77 times 0.5), but its grams come before
    // them and no servings count follows.
    b.I32(1).I32(70000).I32(5).ShortText("Toast").F32(30).F32(80).F32s(77, 0.5f);
    b.I32(2).I32(1).ShortText("Reps").I32(0).I32(2).ShortText("Pace").I32(1);
    // The exercise refers to both fields above by id, and the routine on the next line refers to
    // this exercise by id.
    b.I32(1).I32(1).ShortText("Squat").I32(2).I32(1).I32(2);
    b.I32(1).I32(1).I32(250).ShortText("Legs").I32(1).I32(1);
    b.I32(1).I32(1000).ShortText("Mood").F32(3).ShortText("ok").I32(kValueTime).I32(0).I32(1).I32(0);
    return b.Str();
}

// The profile part of a user file, every field a different value.
TestBytes ProfileBytes(int32_t version, bool withTail)
{
    // The caller chooses the version and the tail separately, but they have to match: 131 goes
    // with a tail and 129 without one. Any other pairing shifts the day list that follows by four
    // bytes.
    TestBytes b;
    b.I32(version).U8(1).U8(2).F32(150.5f).U8(9).F32(41.5f).U8(180).I32(1);
    b.F32(160).F32(150).I32(1000000).I32(2000000).F32(-500);
    for (int i = 0; i < kBodyGoalCount; ++i)
        b.F32(10.0f + i);
    // The goals are a counted list, while the body goals before them have a fixed number and so no
    // count.
    b.I32(3).F32(1).F32(2).F32(3);
    b.I32(1).I32(0).I32(7).I32(0x112233).I32(0x445566).I32(50).I32(1).I32(30).I32(2).I32(3).I32(1);
    b.I32(2).I32(203).I32(204);
    // A column layout is 10 column ids followed by 11 widths, 21 values in all, with -1 for an
    // unused place. The two layouts after this one have the same shape.
    b.I32(5).I32(6).I32s(8, -1).I32(100).I32s(10, -1);  // history columns, widths
    b.I32s(10, -1).I32s(11, -1);                        // spare
    b.I32(1).I32(2).I32s(8, -1).I32s(11, -1);           // fitness
    // The recent foods fill 100 fixed places, here one id and 99 zeros, again without a count.
    b.I32(1001).I32s(99, 0);
    if (withTail)
        b.I32(99);
    return b;
}

// One day with something in every list; the health value is "abc", 2.5.
TestBytes DayBytes()
{
    TestBytes b;
    b.I32(kDate).I32(kWake);
    for (int i = 1; i <= 8; ++i)
        b.F32(static_cast<float>(i));
    b.F32(98.5f).F32(45).U8(4);
    // The 14 body measures run from 20 to 33 in file order, so a value tells its position: 26 is
    // the seventh, the right bicep.
    for (int i = 0; i < 14; ++i)
        b.F32(20.0f + i);
    // This text is written as a raw length byte and its letters. The literal is split because a, b
    // and c are hex digits: in one piece, "\x03abc" would be read as a single escape.
    b.I32(1)
        .I32(1000)
        .Raw("\x03"
             "abc")
        .F32(2.5f)
        .I32(kValueTime);
    b.I32(1).I32(kMealTime).U8(2).I32(2).I32(1001).F32(1.5f).I32(70000).F32(2);
    b.I32(1).I32(1).I32(300).I32(kWorkoutTime).ShortText("easy");
    // One set with two field values, the second an empty text. An empty value still counts as a
    // value and has to survive decoding and encoding.
    b.I32(1).I32(1).I32(0).I32(kSetTime).I32(2).I32(1).ShortText("10").I32(2).ShortText("");
    b.ShortText("p").ShortText("").ShortText("diet").ShortText("");
    return b;
}

std::string UserFileBytes()
{
    // The day count sits between the profile and the days, so adding a day to this fixture means
    // raising the 1 as well.
    return ProfileBytes(131, true).I32(1).Raw(DayBytes().Str()).Str();
}

// ---- decoders over a fixture

void DecodeFoods(const std::string& bytes, CDataStore& store)
{
    CArchiveReader in(bytes, "foods.db");
    DecodeFoodDatabase(in, store);
}

// The name given to the reader is what its error messages start with; TextLongerThanTheFileIsNamed
// relies on "qbd.db" here.
void DecodeShared(const std::string& bytes, CDataStore& store)
{
    CArchiveReader in(bytes, "qbd.db");
    DecodeSharedFile(in, store);
}

// Decoding overwrites the profile fields that the file holds and leaves the others alone, while
// days are added to the end of the list. A caller that reuses either object sees what was there
// before.
void DecodeUser(const std::string& bytes, CUserProfile& profile, std::vector<CDayRecord>& days)
{
    CArchiveReader in(bytes, "Ann.db");
    DecodeUserFile(in, profile, days);
}

TEST(FoodDatabaseFile, FieldsInFileOrder)
{
    CDataStore store;
    DecodeFoods(FoodDatabaseBytes(), store);

    ASSERT_EQ(store.foods.size(), 2u);
    const CFood& apple = store.foods[0];
    EXPECT_EQ(apple.id, 1001);
    EXPECT_EQ(apple.group, 100);
    EXPECT_EQ(apple.name, "Apple");
    EXPECT_EQ(apple.nutrients[0], 52);
    // Exact comparison of floats works because the fixture values, such as 0.25, 1.5 and 98.5,
    // have exact binary forms. A value like 0.1f would need the same float literal on both sides.
    EXPECT_EQ(apple.nutrients[1], 0.25f);
    EXPECT_EQ(apple.nutrients[77], 0);
    EXPECT_TRUE(apple.servings.empty());
    const CFood& cafe = store.foods[1];
    EXPECT_EQ(cafe.name, "Caf\u00E9");
    EXPECT_EQ(cafe.nutrients[77], 1.5f);
    ASSERT_EQ(cafe.servings.size(), 2u);
    EXPECT_EQ(cafe.servings[0], (CServing{128, "1 cup"}));
    EXPECT_EQ(cafe.servings[1], (CServing{5, "1 tsp"}));

    ASSERT_EQ(store.nutrientDefs.size(), 2u);
    EXPECT_EQ(store.nutrientDefs[1], (CNutrientDef{203, "g", "Protein"}));
    EXPECT_TRUE(store.foodGroups.empty());
    ASSERT_EQ(store.intakeRefs.size(), 1u);
    EXPECT_EQ(store.intakeRefs[0].number, 208);
    EXPECT_EQ(store.intakeRefs[0].recommended[3], 30);
    EXPECT_EQ(store.intakeRefs[0].second[3], 31);
    EXPECT_EQ(store.intakeRefs[0].second[21], 211);

    // Both foods stay in the list; the id finds the later one.
    ASSERT_NE(store.FindFood(1001), nullptr);
    EXPECT_EQ(store.FindFood(1001)->group, 200);
}

TEST(FoodDatabaseFile, EncodesTheSameBytes)
{
    CDataStore store;
    DecodeFoods(FoodDatabaseBytes(), store);
    // Equal bytes also show that the name decoded to UTF-8 goes back to its single byte E9.
    // Comparing hex text keeps a mismatch readable.
    EXPECT_EQ(Hex(EncodeFoodDatabase(store.foods, store.nutrientDefs, store.foodGroups, store.intakeRefs)),
              Hex(FoodDatabaseBytes()));
}

TEST(FoodDatabaseFile, NothingAfterTheLastSectionIsRead)
{
    CDataStore store;
    // The extra bytes must neither raise an error nor add records.
    DecodeFoods(FoodDatabaseBytes() + "trailing bytes", store);
    EXPECT_EQ(store.intakeRefs.size(), 1u);
}

TEST(SharedFile, FieldsInFileOrder)
{
    CDataStore store;
    DecodeShared(SharedFileBytes(), store);

    EXPECT_EQ(store.sharedVersion, 131);
    EXPECT_EQ(store.reserved[0], "r1");
    EXPECT_EQ(store.reserved[1], "");
    EXPECT_EQ(store.spareCounter, 50000);
    EXPECT_EQ(store.nextCustomFoodId, 70001);
    EXPECT_EQ(store.nextFieldId, 3);
    EXPECT_EQ(store.nextExerciseId, 2);
    EXPECT_EQ(store.nextRoutineId, 2);
    EXPECT_EQ(store.nextVariableId, 1001);
    EXPECT_EQ(store.currentUser, 1);
    EXPECT_EQ(store.userCount, 3);
    EXPECT_EQ(store.userNames, (std::vector<std::string>{"Ann", "Zo\u00EB", "Cy"}));

    ASSERT_EQ(store.customFoods.size(), 1u);
    const CFood& toast = store.customFoods[0];
    EXPECT_EQ(toast.id, 70000);
    EXPECT_EQ(toast.group, 5);
    EXPECT_EQ(toast.name, "Toast");
    EXPECT_EQ(toast.grams, 30);  // grams comes before the nutrients
    EXPECT_EQ(toast.nutrients[0], 80);
    EXPECT_EQ(toast.nutrients[77], 0.5f);
    EXPECT_TRUE(toast.servings.empty());

    EXPECT_EQ(store.fields, (std::vector<CExerciseField>{{1, "Reps", kFieldNumber}, {2, "Pace", kFieldText}}));
    ASSERT_EQ(store.exercises.size(), 1u);
    EXPECT_EQ(store.exercises[0].name, "Squat");
    EXPECT_EQ(store.exercises[0].fields, (std::vector<int32_t>{1, 2}));
    ASSERT_EQ(store.routines.size(), 1u);
    EXPECT_EQ(store.routines[0].calories, 250);
    EXPECT_EQ(store.routines[0].exercises, (std::vector<int32_t>{1}));
    ASSERT_EQ(store.variableDefs.size(), 1u);
    const CVariableDef& mood = store.variableDefs[0];
    EXPECT_EQ(mood.id, 1000);
    EXPECT_EQ(mood.name, "Mood");
    EXPECT_EQ(mood.number, 3);
    EXPECT_EQ(mood.text, "ok");
    EXPECT_EQ(mood.time, kValueTime);
    EXPECT_EQ(mood.numberMode, 0);
    EXPECT_EQ(mood.textMode, 1);
    EXPECT_EQ(mood.timeMode, 0);
}

TEST(SharedFile, EncodesTheSameBytes)
{
    CDataStore store;
    DecodeShared(SharedFileBytes(), store);
    EXPECT_EQ(Hex(EncodeSharedFile(store)), Hex(SharedFileBytes()));
}

TEST(SharedFile, AlwaysWrittenAsVersion131WithTheNamesCounted)
{
    CDataStore store;
    // The version held in memory is ignored on writing: 131 is 0x83, stored low byte first as 83
    // 00 00 00.
    store.sharedVersion = 7;
    store.userCount = 9;  // stale; the list decides
    store.userNames = {"Ann", "Bob"};
    const std::string bytes = EncodeSharedFile(store);
    EXPECT_EQ(Hex(bytes.substr(0, 4)), "83 00 00 00");
    // version, two empty texts, six counters, then active user and user count.
    EXPECT_EQ(static_cast<uint8_t>(bytes[4 + 2 + 24 + 1]), 2);
}

TEST(SharedFile, ActiveUserPastTheNamesBecomesTheFirst)
{
    std::string bytes = SharedFileBytes();
    // The offset adds up the version (4 bytes), "r1" with its length byte (3), the empty text (1)
    // and six i32 counters (24), giving 32. The assertion below stops the test if the fixture's
    // start changes and this sum no longer fits.
    const size_t activeAt = 4 + 3 + 1 + 24;
    ASSERT_EQ(bytes[activeAt], 1);
    // Three names allow the indexes 0 to 2, so 3 is the smallest value out of range. It is
    // corrected to 0 on reading and not treated as a corrupt file.
    bytes[activeAt] = 3;
    CDataStore store;
    DecodeShared(bytes, store);
    EXPECT_EQ(store.currentUser, 0);
}

TEST(UserFile, ProfileFieldsInFileOrder)
{
    CUserProfile p;
    // Both values are set beforehand to show what decoding does to old contents: the pregnancy
    // state has to survive, and the five goals have to give way to the three in the file.
    p.pregnancyState = 3;
    p.goals = {9, 9, 9, 9, 9};
    std::vector<CDayRecord> days;
    DecodeUser(UserFileBytes(), p, days);

    EXPECT_EQ(p.version, 131);
    EXPECT_EQ(p.gender, 1);
    EXPECT_EQ(p.activityLevel, 2);
    EXPECT_EQ(p.weight, 150.5f);
    EXPECT_EQ(p.lifeStage, 9);
    EXPECT_EQ(p.age, 41.5f);
    EXPECT_EQ(p.height, 180);
    EXPECT_EQ(p.changeWeight, 1);
    EXPECT_EQ(p.planStartWeight, 160);
    EXPECT_EQ(p.planEndWeight, 150);
    EXPECT_EQ(p.planStart, 1000000);
    EXPECT_EQ(p.planEnd, 2000000);
    EXPECT_EQ(p.planCalories, -500);
    EXPECT_EQ(p.bodyGoals[0], 10);
    EXPECT_EQ(p.bodyGoals[9], 19);
    EXPECT_EQ(p.goals, (std::vector<float>{1, 2, 3}));  // replaced, not appended
    EXPECT_EQ(p.showYear, 1);
    EXPECT_EQ(p.confirmDeletes, 0);
    EXPECT_EQ(p.reserved, 7);
    EXPECT_EQ(p.listTextColour, 0x112233);
    EXPECT_EQ(p.listBackColour, 0x445566);
    EXPECT_EQ(p.recentCount, 50);
    EXPECT_EQ(p.useMetric, 1);
    EXPECT_EQ(p.daysToShow, 30);
    EXPECT_EQ(p.pie1Source, 2);
    EXPECT_EQ(p.pie2Source, 3);
    EXPECT_EQ(p.dietDisplay, 1);
    EXPECT_EQ(p.detailNutrients, (std::vector<int32_t>{203, 204}));
    EXPECT_EQ(p.historyColumns.columns[1], 6);
    EXPECT_EQ(p.historyColumns.columns[2], -1);
    EXPECT_EQ(p.historyColumns.widths[0], 100);
    // The fixture stores -1 in all 21 places of this layout, which has to equal a
    // default-constructed one.
    EXPECT_EQ(p.spareColumns, CColumnLayout());
    EXPECT_EQ(p.fitnessColumns.columns[1], 2);
    EXPECT_EQ(p.recentFoods[0], 1001);
    EXPECT_EQ(p.recentFoods[99], 0);
    EXPECT_EQ(p.tail, 99);
    EXPECT_EQ(p.pregnancyState, 3);  // not in the file
}

TEST(UserFile, DayFieldsInFileOrder)
{
    CUserProfile p;
    std::vector<CDayRecord> days(1);  // days are appended to what is there
    DecodeUser(UserFileBytes(), p, days);
    ASSERT_EQ(days.size(), 2u);
    const CDayRecord& d = days[1];

    // The date comes back exactly as stored, though it does not lie at 01:00: the decoder does not
    // turn it into a day key.
    EXPECT_EQ(d.date, kDate);
    const CHealthEntry& h = d.health;
    EXPECT_EQ(h.wakeTime, kWake);
    EXPECT_EQ(h.height, 1);
    EXPECT_EQ(h.weight, 2);
    EXPECT_EQ(h.systolic, 3);
    EXPECT_EQ(h.diastolic, 4);
    EXPECT_EQ(h.sleep, 5);
    EXPECT_EQ(h.pulse, 6);
    EXPECT_EQ(h.bodyFat, 7);
    EXPECT_EQ(h.bmi, 8);
    EXPECT_EQ(h.temperature, 98.5f);  // temperature before VO2 max
    EXPECT_EQ(h.vo2Max, 45);
    EXPECT_EQ(h.mood, 4);
    EXPECT_EQ(h.neck, 20);
    EXPECT_EQ(h.hips, 25);
    EXPECT_EQ(h.rightBicep, 26);  // right side first
    EXPECT_EQ(h.leftBicep, 27);
    EXPECT_EQ(h.rightCalf, 32);
    EXPECT_EQ(h.leftCalf, 33);
    ASSERT_EQ(h.values.size(), 1u);
    EXPECT_EQ(h.values[0], (CVariableValue{1000, 2.5f, "abc", kValueTime}));

    ASSERT_EQ(d.meals.size(), 1u);
    EXPECT_EQ(d.meals[0].time, kMealTime);
    EXPECT_EQ(d.meals[0].kind, 2);
    EXPECT_EQ(d.meals[0].entries, (std::vector<CFoodEntry>{{1001, 1.5f}, {70000, 2}}));

    ASSERT_EQ(d.workouts.size(), 1u);
    const CWorkout& w = d.workouts[0];
    EXPECT_EQ(w.routine, 1);
    EXPECT_EQ(w.calories, 300);
    EXPECT_EQ(w.time, kWorkoutTime);
    EXPECT_EQ(w.notes, "easy");
    ASSERT_EQ(w.sets.size(), 1u);
    EXPECT_EQ(w.sets[0].exercise, 1);
    EXPECT_EQ(w.sets[0].setNumber, 0);
    EXPECT_EQ(w.sets[0].time, kSetTime);
    EXPECT_EQ(w.sets[0].values, (std::vector<CFieldValue>{{1, "10"}, {2, ""}}));

    EXPECT_EQ(d.journal, (std::array<std::string, 4>{"p", "", "diet", ""}));
}

TEST(UserFile, EncodesTheSameBytes)
{
    CUserProfile p;
    std::vector<CDayRecord> days;
    DecodeUser(UserFileBytes(), p, days);
    EXPECT_EQ(Hex(EncodeUserFile(p, days)), Hex(UserFileBytes()));
}

TEST(UserFile, HealthValueStoresItsTextBeforeItsNumber)
{
    CDayRecord day;
    day.health.values.push_back(CVariableValue{1000, 2.5f, "abc", kValueTime});
    // The profile and the rest of the day keep their defaults. The test searches for the byte
    // sequence and does not compute its offset, so changes elsewhere in the layout do not disturb
    // it.
    const std::string bytes = EncodeUserFile(CUserProfile(), {day});
    const std::string layout = TestBytes()
                                   .I32(1)
                                   .I32(1000)
                                   .Raw("\x03"
                                        "abc")
                                   .F32(2.5f)
                                   .I32(kValueTime)
                                   .Str();
    EXPECT_NE(bytes.find(layout), std::string::npos) << Hex(bytes);
}

TEST(UserFile, Version129EndsAfterTheRecentFoodsAndKeepsTheTail)
{
    const std::string bytes = ProfileBytes(129, false).I32(1).Raw(DayBytes().Str()).Str();
    CUserProfile p;
    // A version 129 file has no tail, so this value must remain after decoding and then be written
    // out. That accounts for the four extra bytes expected below.
    p.tail = 77;
    std::vector<CDayRecord> days;
    DecodeUser(bytes, p, days);
    EXPECT_EQ(p.version, 129);
    EXPECT_EQ(p.tail, 77);
    ASSERT_EQ(days.size(), 1u);
    EXPECT_EQ(days[0].date, kDate);

    // Written back, it says 131 and carries the tail.
    const std::string written = EncodeUserFile(p, days);
    EXPECT_EQ(written.size(), bytes.size() + 4);
    EXPECT_EQ(Hex(written.substr(0, 4)), "83 00 00 00");
}

TEST(UserFile, MealsWithoutEntriesAreNotWritten)
{
    CDayRecord day;
    day.meals.resize(2);  // both emptied, e.g. by deleting their custom food
    CDayRecord fed;
    fed.meals.resize(2);
    // Only the second meal gets an entry, so the written meal count has to be 1, not 2. A count
    // that included the skipped meal would make the reader take the following bytes for a meal.
    fed.meals[1].entries.push_back({1001, 1});
    const std::string bytes = EncodeUserFile(CUserProfile(), {day, fed});

    std::vector<CDayRecord> back;
    CUserProfile p;
    DecodeUser(bytes, p, back);
    ASSERT_EQ(back.size(), 2u);
    EXPECT_TRUE(back[0].meals.empty());
    ASSERT_EQ(back[1].meals.size(), 1u);
    EXPECT_EQ(back[1].meals[0].entries.size(), 1u);
}

// ---- corrupt input

struct Reader {
    // This becomes the last part of the generated test name, so it has to be unique and may hold
    // only letters, digits and underscores.
    const char* name;
    std::function<std::string()> fixture;
    // Decodes into fresh objects and discards them. The tests care only whether it throws, and
    // fresh objects keep one attempt from affecting the next.
    std::function<void(const std::string&)> decode;
};

const Reader kReaders[] = {
    {"foods", FoodDatabaseBytes,
     [](const std::string& b) {
         CDataStore s;
         DecodeFoods(b, s);
     }},
    {"shared", SharedFileBytes,
     [](const std::string& b) {
         CDataStore s;
         DecodeShared(b, s);
     }},
    {"user", UserFileBytes,
     [](const std::string& b) {
         CUserProfile p;
         std::vector<CDayRecord> d;
         DecodeUser(b, p, d);
     }},
};

class CorruptFileTest : public testing::TestWithParam<Reader> {};

// Every field is required, so every cut fails, inside the bytes it was given.
TEST_P(CorruptFileTest, EveryTruncationFailsCleanly)
{
    const std::string full = GetParam().fixture();
    // The cuts run from the empty file to one byte short of the full one.
    for (size_t n = 0; n < full.size(); ++n) {
        try {
            GetParam().decode(full.substr(0, n));
            // ADD_FAILURE records the failure without leaving the test, so one run reports each
            // length that was wrongly accepted.
            ADD_FAILURE() << "a file cut to " << n << " of " << full.size() << " bytes was read";
        } catch (const CArchiveError& e) {
            // The reported position may not lie past the cut. An exception of another type is not
            // caught here and fails the test.
            EXPECT_LE(e.Offset(), n);
            EXPECT_NE(std::string(e.what()).find(" at byte "), std::string::npos) << e.what();
        }
    }
    // The uncut bytes have to decode, which shows that the failures above came from the cuts and
    // not from a broken fixture.
    EXPECT_NO_THROW(GetParam().decode(full));
}

// Each count and text length of the fixture in turn set to an absurd value:
// refused before anything is allocated for it.
TEST_P(CorruptFileTest, HugeCountsAndLengthsFailWithoutAllocating)
{
    const std::string full = GetParam().fixture();
    int refused = 0;
    // The window moves one byte at a time because texts leave later fields at odd offsets. Writing
    // the bound as at + 4 avoids subtracting from an unsigned size.
    for (size_t at = 0; at + 4 <= full.size(); ++at) {
        std::string bytes = full;
        bytes.replace(at, 4, "\xFF\xFF\xFF\x7F");  // i32 2147483647, or a text prefix FF FFFF and more
        try {
            GetParam().decode(bytes);
        } catch (const CArchiveError&) {
            // Not every position has to be refused: where the window falls on a plain number, such
            // as a weight or an id, the file can still decode. Hence the final check asks only for
            // at least one refusal.
            ++refused;
        } catch (const std::bad_alloc&) {
            FAIL() << "allocated for a value of 2147483647 at byte " << at;
        }
    }
    EXPECT_GT(refused, 0);
}

INSTANTIATE_TEST_SUITE_P(Readers, CorruptFileTest, testing::ValuesIn(kReaders),
                         [](const testing::TestParamInfo<Reader>& info) { return info.param.name; });

TEST(CorruptFile, TextLongerThanTheFileIsNamed)
{
    // The text prefix at byte 4, just after the version, grows from one byte to seven: three FF
    // bytes and the i32 length.
    std::string bytes = SharedFileBytes();
    // The first reserved text's prefix becomes FF FFFF and a 32-bit length of 4000000.
    bytes.replace(4, 1, TestBytes().Raw("\xFF\xFF\xFF").I32(4000000).Str());
    CDataStore store;
    try {
        DecodeShared(bytes, store);
        FAIL();
    } catch (const CArchiveError& e) {
        // Only the first 59 characters are compared, which leaves the end of the message free to
        // change. The position named is byte 4, where the prefix starts, not byte 7, where the
        // 32-bit length does.
        EXPECT_EQ(std::string(e.what()).substr(0, 59), "qbd.db: a text length of 4000000 at byte 4 is longer than t");
    }
}

}  // namespace
