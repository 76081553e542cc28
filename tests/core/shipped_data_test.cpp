// SPDX-License-Identifier: GPL-3.0-or-later
// The data files that ship with the program: foods.db, tips.txt and the
// example user's two files, read from the repository's data folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "app/tips.h"
#include "data/datastore.h"
#include "data/dbfiles.h"
#include "data/fileio.h"
#include "data/strings.h"
#include "diet/nutrients.h"
#include "diet/valuebounds.h"
#include "goals/dietgoals.h"

namespace {

// Reads the shipped files with the program's own decoders and checks them against fixed counts,
// known values and each other. The food tests share one store, decoded once for the suite and
// handed out as const. The example user tests copy the food data into a store of their own, then
// decode the shared file and the user file into it, so they are free to change it. A rebuilt data
// file that breaks a reference, a unit name or a stored id fails here.
const std::string kDataDir = FENNICK_SHIPPED_DATA;

// A failed read is reported with the file's name but does not end the test, because a fatal
// assertion can't be used in a function that returns a value.
std::string ReadShipped(const std::string& name)
{
    std::string bytes, error;
    const ReadStatus status = ReadFileBytes(kDataDir + "/" + name, bytes, error);
    EXPECT_EQ(status, ReadStatus::Ok) << name << ": " << error;
    return bytes;
}

// The store as the program has it after reading foods.db.
class ShippedFoods : public ::testing::Test {
protected:
    // Runs once for a suite rather than for each test. The fixture derived from this one forms a
    // suite of its own, so foods.db is decoded again for it.
    static void SetUpTestSuite()
    {
        // The raw bytes are kept beside the decoded store because one test looks for an encoding
        // that decoding replaces.
        bytes_ = new std::string(ReadShipped("foods.db"));
        store_ = new CDataStore;
        CArchiveReader in(*bytes_, "foods.db");
        DecodeFoodDatabase(in, *store_);
        // The reader is gone when this function ends, so what it left unread is noted now for the
        // test of trailing data.
        remainingAfterRead_ = in.Remaining();
        store_->foodDatabaseLoaded = true;
    }
    static void TearDownTestSuite()
    {
        delete store_;
        delete bytes_;
    }

    static const CDataStore& Store() { return *store_; }
    // Throws on an unknown id, which GoogleTest reports as a failure of the running test, so
    // callers can use the reference without a null check.
    static const CFood& Food(int32_t id)
    {
        const CFood* food = store_->FindFood(id);
        if (!food)
            throw std::runtime_error("no food " + std::to_string(id));
        return *food;
    }

    // Static because the suite's set-up is static, and pointers so that nothing is decoded before
    // the suite starts.
    static inline std::string* bytes_ = nullptr;
    static inline CDataStore* store_ = nullptr;
    static inline size_t remainingAfterRead_ = 0;
};

TEST_F(ShippedFoods, HoldsEverySectionOfTheUsdaImportAndNothingAfterIt)
{
    size_t servings = 0;
    for (const CFood& f : Store().foods)
        servings += f.servings.size();
    EXPECT_EQ(Store().foods.size(), 7906u);
    EXPECT_EQ(servings, 13817u);
    EXPECT_EQ(Store().nutrientDefs.size(), 71u);
    EXPECT_EQ(Store().foodGroups.size(), 25u);
    EXPECT_EQ(Store().intakeRefs.size(), 30u);
    // A remainder would mean that the decoder stopped early or that the file carries more than it
    // reads.
    EXPECT_EQ(remainingAfterRead_, 0u);
}

TEST_F(ShippedFoods, SpotValuesMatchTheUsdaTables)
{
    const CFood& butter = Food(1001);
    EXPECT_EQ(butter.name, "Butter, salted");
    EXPECT_EQ(butter.group, 100);
    EXPECT_DOUBLE_EQ(NutrientValue(Store(), butter, nutrient::kEnergy), 717.0);
    // 0.85 has no exact binary form, so the value is narrowed to float before the comparison; 717
    // is exact in either type.
    EXPECT_FLOAT_EQ(static_cast<float>(NutrientValue(Store(), butter, nutrient::kProtein)), 0.85f);
    // Fatal, because the next line indexes the list.
    ASSERT_EQ(butter.servings.size(), 4u);
    EXPECT_EQ(butter.servings[0], (CServing{227.0f, "1 cup"}));

    // An amount other than 1 keeps its fraction and loses a trailing ".0".
    const CFood& salmon = Food(15076);
    EXPECT_EQ(salmon.name, "Fish, salmon, Atlantic, wild, raw");
    EXPECT_EQ(salmon.servings, (std::vector<CServing>{{198.0f, "0.5 fillet"}, {85.0f, "3 oz"}}));

    // The food without any value (a recipe calculator) is not imported.
    EXPECT_EQ(Store().FindFood(23999), nullptr);
}

TEST_F(ShippedFoods, IdsAreUniqueUsdaIdsWithTheHighOnesRenumbered)
{
    std::set<int32_t> ids;
    for (const CFood& f : Store().foods) {
        // Shipped foods must stay below this id. The insert that follows reports false for an id
        // already seen, which is how duplicates are found.
        EXPECT_LT(f.id, kFirstNonUsdaFoodId) << f.name;
        EXPECT_TRUE(ids.insert(f.id).second) << "id " << f.id << " twice";
    }
    // Journals store these ids; the table must never change.
    const std::pair<int32_t, const char*> renumbered[] = {
        {49001, "Frog legs, raw"},
        {49002, "Fish, mackerel, salted"},
        {49003, "Mollusks, scallop, (bay and sea), cooked, steamed"},
        {49004, "Mollusks, snail, raw"},
        {49005, "Turtle, green, raw"},
    };
    // A renumbered food that has vanished fails as well, since Food throws for it.
    for (const auto& [id, name] : renumbered)
        EXPECT_EQ(Food(id).name, name);
}

TEST_F(ShippedFoods, EveryFoodBelongsToAGroupOfTheFile)
{
    // The groups are gathered first, so a food can be checked whatever the order in the file.
    std::set<int32_t> groups;
    for (const CFoodGroup& g : Store().foodGroups) {
        EXPECT_FALSE(g.name.empty());
        groups.insert(g.id);
    }
    for (const CFood& f : Store().foods)
        EXPECT_TRUE(groups.contains(f.group)) << f.id << " " << f.name << " in group " << f.group;
}

TEST_F(ShippedFoods, NutrientDefinitionsCoverTheArithmeticAndNameTheirUnits)
{
    std::set<int32_t> numbers;
    std::set<std::string> names;
    for (const CNutrientDef& d : Store().nutrientDefs) {
        EXPECT_TRUE(numbers.insert(d.number).second) << "number " << d.number << " twice";
        EXPECT_TRUE(names.insert(d.name).second) << d.name << " twice";
        // The unit is part of the name, as in "Selenium (µg)", and has to match the separate unit
        // field byte for byte.
        EXPECT_TRUE(d.name.ends_with(" (" + d.unit + ")")) << d.name << " / " << d.unit;
    }
    for (int n : {203, 204, 205, 208, 291, 306, 307, 324, 601})
        EXPECT_TRUE(numbers.contains(n)) << n;
    // Both ends are included, so this asks for twelve consecutive numbers.
    for (int n = 501; n <= 512; ++n)
        EXPECT_TRUE(numbers.contains(n)) << n;

    // Micrograms are the Windows-1252 byte 0xB5 on disk and UTF-8 in memory.
    EXPECT_EQ(Store().NutrientName(CDataStore::NutrientOrder::Stored, 317), "Selenium (\xC2\xB5g)");
    // Searches the file's bytes, as the store no longer shows how the character was written. The
    // hex escape ends before g, which is no hex digit, so the pattern is three bytes long.
    EXPECT_NE(bytes_->find("\x02\xB5g"), std::string::npos);
    // Slots beyond the definitions stay empty.
    for (const CFood& f : Store().foods)
        for (size_t slot = Store().nutrientDefs.size(); slot < f.nutrients.size(); ++slot)
            ASSERT_EQ(f.nutrients[slot], 0.0f) << f.id;
}

TEST_F(ShippedFoods, EggProteinIsComplete)
{
    const CFood& egg = Food(1123);
    EXPECT_EQ(egg.name, "Egg, whole, raw, fresh");
    EXPECT_DOUBLE_EQ(ProteinQuality(Store(), egg), 1.0);
}

TEST_F(ShippedFoods, ReferenceIntakesByLifeStageGroup)
{
    // The group is the index into both arrays of the reference, and upper is compared with the one
    // named second. A 0 means that there is no value.
    struct Case {
        int number;
        int group;
        float recommended;
        float upper;
    };
    // At 40 IU to the microgram, vitamin D's 600 IU is 15, 800 IU is 20, 400 IU is 10 and the
    // upper 4000 IU is 100.
    const Case cases[] = {
        {203, 6, 56, 0},   // protein, males 19-30
        {291, 12, 25, 0},  // fibre, females 19-30
        {291, 0, 0, 0},    // fibre has no value for infants
        // The current edition: vitamin D in micrograms, 600 IU from 1 to 70,
        // 800 IU from 71, 400 IU for infants; upper 4000 IU.
        {324, 6, 15, 100},
        {324, 7, 15, 100},
        {324, 12, 15, 100},
        {324, 14, 15, 100},
        {324, 9, 20, 100},
        {324, 15, 20, 100},
        {324, 0, 10, 25},
        {324, 2, 15, 63},
        // Calcium: 700 mg at 1-3, 1000 at 4-8 and for men of 51-70.
        {301, 17, 1000, 2500},
        {301, 2, 700, 2500},
        {301, 3, 1000, 2500},
        {301, 8, 1000, 2000},
        {301, 14, 1200, 2000},
        {301, 5, 1300, 3000},
        // Potassium and sodium of 2019; sodium keeps the source's upper intake.
        {306, 6, 3400, 0},
        {306, 9, 3400, 0},
        {306, 12, 2600, 0},
        {306, 17, 2900, 0},
        {306, 2, 2000, 0},
        {307, 6, 1500, 2300},
        {307, 14, 1500, 2300},
        {307, 3, 1000, 1900},
        // Linoleic acid for women: 12 g to 50, 11 g from 51.
        {675, 12, 12, 0},
        {675, 13, 12, 0},
        {675, 14, 11, 0},
        {675, 15, 11, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("nutrient " + std::to_string(c.number) + ", group " + std::to_string(c.group));
        const CIntakeRef* ref = Store().FindIntakeRef(c.number);
        // Fatal, because the reference is dereferenced below; one missing reference therefore ends
        // the whole table.
        ASSERT_NE(ref, nullptr);
        EXPECT_FLOAT_EQ(ref->recommended[c.group], c.recommended);
        EXPECT_FLOAT_EQ(ref->second[c.group], c.upper);
    }
    // Energy comes from the energy equation; amino acids have no reference.
    EXPECT_EQ(Store().FindIntakeRef(nutrient::kEnergy), nullptr);
    EXPECT_EQ(Store().FindIntakeRef(nutrient::kLysine), nullptr);
    // A reference for a nutrient without a definition would have no place in the stored order, and
    // the lookup would return a negative index.
    for (const CIntakeRef& ref : Store().intakeRefs)
        EXPECT_GE(Store().NutrientIndex(CDataStore::NutrientOrder::Stored, ref.number), 0) << ref.number;
}

TEST(ShippedStrings, DatabaseFoodsAreLabelledWithTheRelease)
{
    // The label names the release of the food data, so a foods.db built from another one needs
    // this text changed with it.
    EXPECT_EQ(StringResource(str::kSourceUsda), "Source: USDA SR24 Database");
}

TEST(ShippedTips, EveryLineIsATipACommentOrEmpty)
{
    // Binary mode keeps carriage returns in the line, so that the character check below can catch
    // them.
    std::ifstream in(kDataDir + "/tips.txt", std::ios::binary);
    ASSERT_TRUE(in);
    std::vector<std::string> tips;
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        SCOPED_TRACE("tips.txt line " + std::to_string(number));
        // The one added stands for the newline that getline removed; the line must stay under the
        // limit with it.
        EXPECT_LT(line.size() + 1, kTipPieceLimit);
        // Bytes from 0x80 up fail whether char is signed or not: as negative numbers they miss the
        // lower bound, as large ones the upper. Tabs fail too.
        EXPECT_TRUE(std::all_of(line.begin(), line.end(), [](char c) { return c >= 0x20 && c <= 0x7E; }))
            << "not plain ASCII (or a carriage return)";
        // The newline is put back so that the line is judged as it stands in the file.
        if (IsTipLine(line + "\n"))
            tips.push_back(line);
        else  // an indented tip would silently never show
            EXPECT_TRUE(line.empty() || line[0] == ';') << line;
    }
    EXPECT_GE(tips.size(), 40u);

    // The program reads the same tips, in order, then starts again.
    CTipsFile file;
    ASSERT_TRUE(file.Open(kDataDir + "/tips.txt"));
    // Reads one tip more than there are. With 40 tips the last read has i = 40, and 40 % 40 = 0
    // expects the first tip again.
    for (size_t i = 0; i <= tips.size(); ++i) {
        std::string tip;
        ASSERT_EQ(file.ReadNextTip(tip), CTipsFile::Result::Tip);
        EXPECT_EQ(tip, tips[i % tips.size()]);
    }
}

// The example user as a fresh installation reads it: foods.db, then the
// shipped qbd.db, then "Example User.db".
class ShippedExampleUser : public ShippedFoods {
protected:
    void SetUp() override
    {
        // Copies, because the suite's store is const and these tests run passes that may alter
        // theirs. The index and the nutrient list are built only after the lists they work from
        // are in place.
        store.foods = Store().foods;
        store.nutrientDefs = Store().nutrientDefs;
        store.intakeRefs = Store().intakeRefs;
        store.IndexFoods();
        store.foodDatabaseLoaded = true;
        store.BuildNutrientList();
        const std::string shared = ReadShipped("qbd.db");
        CArchiveReader sharedIn(shared, "qbd.db");
        DecodeSharedFile(sharedIn, store);
        const std::string user = ReadShipped("Example User.db");
        CArchiveReader userIn(user, "Example User.db");
        // The user file fills only the profile and the days; what those refer to comes from the
        // foods and the shared file read before.
        DecodeUserFile(userIn, store.profile, store.days);
        EXPECT_EQ(userIn.Remaining(), 0u);
    }

    CDataStore store;
};

TEST_F(ShippedExampleUser, SharedFileIsTheDefaultsPlusTheRoutinesItUses)
{
    // The expected values come from the program's own defaults, not from constants here. Changing
    // those defaults means shipping a new qbd.db too.
    CDataStore fresh;
    fresh.CreateExampleUser();
    fresh.ValidateAll();
    EXPECT_EQ(store.userNames, std::vector<std::string>{"Example User"});
    EXPECT_EQ(store.currentUser, 0);
    EXPECT_EQ(store.fields, fresh.fields);
    EXPECT_EQ(store.exercises, fresh.exercises);
    EXPECT_EQ(store.nextFieldId, fresh.nextFieldId);
    EXPECT_EQ(store.nextExerciseId, fresh.nextExerciseId);
    EXPECT_TRUE(store.customFoods.empty());
    EXPECT_TRUE(store.variableDefs.empty());
    ASSERT_FALSE(store.routines.empty());
    for (const CRoutine& r : store.routines) {
        // The next id must lie above every id in use, or the next new routine would share one.
        EXPECT_LT(r.id, store.nextRoutineId);
        for (int32_t e : r.exercises)
            EXPECT_NE(store.FindExercise(e), nullptr) << r.name;
    }
}

TEST_F(ShippedExampleUser, DaysReferOnlyToWhatTheInstallationHolds)
{
    ASSERT_GE(store.days.size(), 25u);
    size_t entries = 0, workouts = 0, weights = 0, journals = 0;
    for (const CDayRecord& day : store.days) {
        for (const CMeal& meal : day.meals)
            for (const CFoodEntry& e : meal.entries) {
                ++entries;
                EXPECT_NE(store.FindFood(e.food), nullptr) << e.food;
                EXPECT_GT(e.amount, 0.0f);
            }
        for (const CWorkout& w : day.workouts) {
            ++workouts;
            EXPECT_NE(store.FindRoutine(w.routine), nullptr) << w.routine;
            for (const CExerciseSet& s : w.sets) {
                const CExercise* ex = store.FindExercise(s.exercise);
                // Fatal, because the loop below asks this exercise for its fields.
                ASSERT_NE(ex, nullptr) << s.exercise;
                for (const CFieldValue& v : s.values)
                    EXPECT_GE(ex->FieldIndex(v.field), 0) << ex->name << " field " << v.field;
            }
        }
        weights += day.health.weight > 0 ? 1 : 0;
        for (const std::string& text : day.journal)
            journals += text.empty() ? 0 : 1;
    }
    // Without these counts the checks above would also pass for an example user who has no entries
    // at all.
    EXPECT_GT(entries, 0u);
    EXPECT_GE(workouts, 10u);
    // Whole-number division: 25 days need at least 12 weights.
    EXPECT_GE(weights, store.days.size() / 2);
    EXPECT_GT(journals, 0u);

    // The load's consistency pass finds nothing to remove or fill in.
    const std::vector<CDayRecord> before = store.days;
    // Any difference from the copy would mean that the shipped days break a rule the pass
    // enforces.
    store.ValidateAll();
    EXPECT_EQ(store.days, before);
}

TEST_F(ShippedExampleUser, GoalsAreTheEstimateAtTheWeightItKeeps)
{
    CDietGoalsForm form = OpenDietGoals(store, 0);
    // An empty result means that no error came back, so the form now holds the estimate.
    ASSERT_EQ(EstimateGoals(store, form), std::nullopt);
    ASSERT_EQ(form.shown.size(), store.profile.goals.size());
    for (size_t i = 0; i < form.shown.size(); ++i)
        EXPECT_EQ(store.profile.goals[i], static_cast<float>(form.shown[i].value))
            << store.ListedNutrient(static_cast<int>(i)).name << " at " << store.profile.weight << " lb";
}

TEST_F(ShippedExampleUser, ProfileHasAGoalForEveryListedNutrient)
{
    // Goals are found by their position in the nutrient list, so the two must have the same
    // length.
    EXPECT_EQ(store.profile.goals.size(), store.nutrientList.size());
    EXPECT_GT(store.GetGoal(nutrient::kEnergy), 1000.0f);
    EXPECT_GT(store.GetGoal(nutrient::kProtein), 0.0f);
    EXPECT_EQ(store.profile.changeWeight, 1);
    EXPECT_LT(store.profile.planStart, store.profile.planEnd);
}

}  // namespace

// The bounds on stored values leave room for 100 kg of every shipped food.
TEST_F(ShippedFoods, HundredKilogramsOfAnyFoodStaysWithinTheValueBounds)
{
    // Amounts count portions of 100 g, so 1000 is exactly 100 kg and 1000.5 lies just past the
    // limit. The values have to fit as well: butter's 717 energy becomes 717,000.
    for (const CFood& food : Store().foods) {
        EXPECT_TRUE(IsSaneAmount(Store(), food.id, 1000)) << food.name;
        EXPECT_FALSE(IsSaneAmount(Store(), food.id, 1000.5)) << food.name;
        for (size_t i = 0; i < Store().nutrientDefs.size(); ++i)
            EXPECT_TRUE(IsSaneFoodValue(Store(), static_cast<int>(i), food.nutrients[i] * 1000.0))
                << food.name << ", " << Store().nutrientDefs[i].name;
    }
}
