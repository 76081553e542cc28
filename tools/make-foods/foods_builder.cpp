// SPDX-License-Identifier: GPL-3.0-or-later
#include "foods_builder.h"

#include "intake_revisions.h"

#include <algorithm>
#include <iterator>
#include <set>

namespace {

// The nutrient definitions of foods.db, in slot order. The order is part of
// every user's data (custom foods store their values by slot), so entries are
// only ever appended, never moved. It follows the source's grouping: general,
// minerals, vitamins, lipids, then the amino acids by USDA number. Names carry
// their unit because every nutrient list shows the name alone.
struct NutrientChoice {
    // Must be one of the numbers the source lists for sourceName, or the build stops. Reference
    // intakes are filed under this number, not under the slot.
    int32_t number;
    // Compared with the source's unit character for character, so food amounts are stored without
    // any conversion.
    const char* unit;
    const char* name;
    const char* sourceName;  // the name the SR24 food files use
};

// The index in this table is the slot: Energy is 0, Protein 1, Caffeine 8, Calcium 11.
// BuildFoodDatabase walks the table from the top and gives each entry the next slot.
constexpr NutrientChoice kNutrients[] = {
    {208, "kcal", "Energy (kcal)", "Energy"},
    {203, "g", "Protein (g)", "Protein"},
    {205, "g", "Carbs (g)", "Carbs"},
    {291, "g", "Fiber (g)", "Fiber"},
    {209, "g", "Starch (g)", "Starch"},
    {269, "g", "Sugars (g)", "Sugars"},
    {204, "g", "Fat (g)", "Fat"},
    {221, "g", "Alcohol (g)", "Alcohol"},
    {262, "mg", "Caffeine (mg)", "Caffeine"},
    {255, "g", "Water (g)", "Water"},
    {207, "g", "Ash (g)", "Ash"},

    {301, "mg", "Calcium (mg)", "Calcium"},
    {312, "mg", "Copper (mg)", "Copper"},
    {313, "µg", "Fluoride (µg)", "Fluoride"},
    {303, "mg", "Iron (mg)", "Iron"},
    {304, "mg", "Magnesium (mg)", "Magnesium"},
    {315, "mg", "Manganese (mg)", "Manganese"},
    {305, "mg", "Phosphorus (mg)", "Phosphorus"},
    {306, "mg", "Potassium (mg)", "Potassium"},
    {317, "µg", "Selenium (µg)", "Selenium"},
    {307, "mg", "Sodium (mg)", "Sodium"},
    {309, "mg", "Zinc (mg)", "Zinc"},

    {318, "IU", "Vitamin A (IU)", "Vitamin A"},
    {319, "µg", "Retinol (µg)", "Retinol"},
    {322, "µg", "Alpha-Carotene (µg)", "Alpha-carotene"},
    {321, "µg", "Beta-Carotene (µg)", "Beta-carotene"},
    {334, "µg", "Beta-Cryptoxanthin (µg)", "Beta-cryptoxanthin"},
    {337, "µg", "Lycopene (µg)", "Lycopene"},
    {338, "µg", "Lutein + Zeaxanthin (µg)", "Lutein+Zeaxanthin"},
    {417, "µg", "Folate (µg)", "Folate"},
    {404, "mg", "Vitamin B1, Thiamine (mg)", "B1 (Thiamine)"},
    {405, "mg", "Vitamin B2, Riboflavin (mg)", "B2 (Riboflavin)"},
    {406, "mg", "Vitamin B3, Niacin (mg)", "B3 (Niacin)"},
    {410, "mg", "Vitamin B5, Pantothenic Acid (mg)", "B5 (Pantothenic Acid)"},
    {415, "mg", "Vitamin B6, Pyridoxine (mg)", "B6 (Pyridoxine)"},
    {418, "µg", "Vitamin B12, Cobalamin (µg)", "B12 (Cyanocobalamin)"},
    {401, "mg", "Vitamin C (mg)", "Vitamin C"},
    {324, "IU", "Vitamin D (IU)", "Vitamin D"},
    {323, "mg", "Vitamin E (mg)", "Vitamin E"},
    {341, "mg", "Beta-Tocopherol (mg)", "Beta Tocopherol"},
    {343, "mg", "Delta-Tocopherol (mg)", "Delta Tocopherol"},
    {342, "mg", "Gamma-Tocopherol (mg)", "Gamma Tocopherol"},
    {430, "µg", "Vitamin K (µg)", "Vitamin K"},
    {421, "mg", "Choline (mg)", "Choline"},

    {606, "g", "Saturated Fat (g)", "Saturated"},
    {645, "g", "Monounsaturated Fat (g)", "Monounsaturated"},
    {646, "g", "Polyunsaturated Fat (g)", "Polyunsaturated"},
    // The food values are totals over several USDA numbers; these carry the
    // number of the main member (alpha-linolenic, linoleic acid), whose
    // adequate intakes are the reference values.
    {851, "g", "Omega-3 Fatty Acids (g)", "Omega-3"},
    {675, "g", "Omega-6 Fatty Acids (g)", "Omega-6"},
    {605, "g", "Trans Fat (g)", "Trans-Fats"},
    {601, "mg", "Cholesterol (mg)", "Cholesterol"},
    {636, "mg", "Phytosterols (mg)", "Phytosterol"},

    {501, "g", "Tryptophan (g)", "TRP"},
    {502, "g", "Threonine (g)", "THR"},
    {503, "g", "Isoleucine (g)", "ILE"},
    {504, "g", "Leucine (g)", "LEU"},
    {505, "g", "Lysine (g)", "LYS"},
    {506, "g", "Methionine (g)", "MET"},
    {507, "g", "Cystine (g)", "CYS"},
    {508, "g", "Phenylalanine (g)", "PHE"},
    {509, "g", "Tyrosine (g)", "TYR"},
    {510, "g", "Valine (g)", "VAL"},
    {511, "g", "Arginine (g)", "ARG"},
    {512, "g", "Histidine (g)", "HIS"},
    {513, "g", "Alanine (g)", "ALA"},
    {514, "g", "Aspartic Acid (g)", "ASP"},
    {515, "g", "Glutamic Acid (g)", "GLU"},
    {516, "g", "Glycine (g)", "GLY"},
    {517, "g", "Proline (g)", "PRO"},
    {518, "g", "Serine (g)", "SER"},
    {521, "g", "Hydroxyproline (g)", "HYP"},
};
// Food values are written to food.nutrients by slot without a further bounds check, so the table
// must fit the slots a food has.
static_assert(std::size(kNutrients) <= kNutrientSlots);

struct GroupChoice {
    int32_t id;  // SR28's four-digit code as an integer
    const char* name;
};

// A food whose group id is not in this list stops the build, so each group that the fallback
// tables below or the SR28 codes can yield needs an entry here.
constexpr GroupChoice kGroups[] = {
    {100, "Dairy and Egg Products"},
    {200, "Spices and Herbs"},
    {300, "Baby Foods"},
    {400, "Fats and Oils"},
    {500, "Poultry Products"},
    {600, "Soups, Sauces, and Gravies"},
    {700, "Sausages and Luncheon Meats"},
    {800, "Breakfast Cereals"},
    {900, "Fruits and Fruit Juices"},
    {1000, "Pork Products"},
    {1100, "Vegetables and Vegetable Products"},
    {1200, "Nut and Seed Products"},
    {1300, "Beef Products"},
    {1400, "Beverages"},
    {1500, "Finfish and Shellfish Products"},
    {1600, "Legumes and Legume Products"},
    {1700, "Lamb, Veal, and Game Products"},
    {1800, "Baked Products"},
    {1900, "Sweets"},
    {2000, "Cereal Grains and Pasta"},
    {2100, "Fast Foods"},
    {2200, "Meals, Entrees, and Side Dishes"},
    {2500, "Snacks"},
    {3500, "American Indian/Alaska Native Foods"},
    {3600, "Restaurant Foods"},
};

// Journals store food ids, so this table never changes.
constexpr std::pair<int32_t, int32_t> kRenumbered[] = {
    {80200, 49001},  // Frog legs, raw
    {83110, 49002},  // Fish, mackerel, salted
    {90240, 49003},  // Mollusks, scallop, (bay and sea), cooked, steamed
    {90560, 49004},  // Mollusks, snail, raw
    {93600, 49005},  // Turtle, green, raw
};

// SR24 foods that SR28 dropped and whose NDB prefix names no group.
constexpr std::pair<int32_t, int32_t> kGroupOfDroppedFood[] = {
    {42100, 800},  {42130, 700},  {42149, 900},  {42181, 1400}, {42182, 1400}, {42184, 800},
    {42188, 700},  {42241, 700},  {42262, 700},  {43129, 1600}, {43136, 1600}, {43306, 800},
    {43343, 1400}, {43350, 1100}, {43388, 1400}, {43510, 800},  {43584, 800},  {43599, 400},
};

// NDB prefixes beyond 01 to 22 (which are the group code / 100 themselves).
constexpr std::pair<int32_t, int32_t> kGroupOfPrefix[] = {
    {23, 1300}, {25, 2500}, {27, 600}, {31, 1100}, {35, 3500}, {36, 3600},
};

// Life-stage groups by the rows of the reference intakes. A negative bound
// stands for "absent" (the oldest band has no upper age).
struct LifeStageBand {
    // Compared as exact text with the source row. Rows below age 9 use "all"; from 9 on the sexes
    // have separate rows.
    const char* gender;
    const char* status;
    // Ages are in years; 0.5 is half a year.
    double minAge;
    double maxAge;
    // Index into the recommended and second arrays of CIntakeRef, so each band needs its own
    // number.
    int group;
};

// Rows are matched by equal bounds, not by whether an age falls inside them. A source row of 1-3
// finds group 2, while a row of 1-4 finds nothing and the build stops.
constexpr LifeStageBand kBands[] = {
    {"all", "", 0, 0.5, 0},
    {"all", "", 0.5, 1, 1},
    {"all", "", 1, 3, 2},
    {"all", "", 4, 8, 3},
    {"male", "", 9, 13, 4},
    {"male", "", 14, 18, 5},
    {"male", "", 19, 30, 6},
    {"male", "", 31, 50, 7},
    {"male", "", 51, 70, 8},
    {"male", "", 71, -1, 9},
    {"female", "", 9, 13, 10},
    {"female", "", 14, 18, 11},
    {"female", "", 19, 30, 12},
    {"female", "", 31, 50, 13},
    {"female", "", 51, 70, 14},
    {"female", "", 71, -1, 15},
    {"female", "pregnant", 14, 18, 16},
    {"female", "pregnant", 19, 30, 17},
    {"female", "pregnant", 31, 50, 18},
    {"female", "lactating", 14, 18, 19},
    {"female", "lactating", 19, 30, 20},
    {"female", "lactating", 31, 50, 21},
};

// The goal estimate multiplies the vitamin D reference by 40 to get IU, so
// the reference is kept in micrograms.
constexpr int32_t kVitaminD = 324;
// Source amounts are divided by this: 600 IU is kept as 15 micrograms, and multiplying by 40 gives
// the 600 back.
constexpr float kIuPerMicrogramVitaminD = 40.0f;

// An empty bound becomes -1, the value kBands uses for a missing upper age. An empty lower age
// also becomes -1 and then matches no band, because every minAge there is 0 or more.
double AgeOf(const std::string& text)
{
    if (text.empty())
        return -1;
    return ParseFloat(text, "age");
}

// The nutrient numbers a source nutrient lists ("621,629,631").
std::set<int32_t> UsdaNumbers(const std::string& list)
{
    // An empty list gives an empty set, which makes the number check in BuildFoodDatabase fail.
    std::set<int32_t> numbers;
    size_t start = 0;
    while (start < list.size()) {
        size_t comma = list.find(',', start);
        // The last number has no comma after it, so the end of the text stands in for one. For
        // "621,629,631" the pieces start at 0, 4 and 8, and start then becomes 12, past the length
        // of 11, which ends the loop.
        if (comma == std::string::npos)
            comma = list.size();
        // std::stoi throws std::invalid_argument for a piece without digits, such as the gap in
        // "621,,629".
        numbers.insert(std::stoi(list.substr(start, comma - start)));
        start = comma + 1;
    }
    return numbers;
}

// Spreads the rows of one source nutrient over the life-stage groups. Groups without a row keep
// what a new CIntakeRef holds. A row that fits no group is an error, since skipping it would lose
// a reference value silently.
CIntakeRef IntakeRefFor(int32_t number, const SourceNutrient& source)
{
    CIntakeRef ref;
    ref.number = number;
    std::set<int> seen;
    for (const SourceIntake& row : source.intakes) {
        const int g = LifeStageGroupFor(row);
        if (g < 0)
            throw CSourceError("reference intake of " + source.name + " for an unknown life stage (" + row.gender +
                               " " + row.status + " " + row.minAge + "-" + row.maxAge + ")");
        // insert reports false when the group was already seen. Without this check the later row
        // would overwrite the earlier one.
        if (!seen.insert(g).second)
            throw CSourceError("two reference intakes of " + source.name + " for life-stage group " +
                               std::to_string(g));
        // A missing amount is stored as 0, so from here on it can't be told from a source value of
        // 0. The upper limit is treated the same way.
        float recommended = row.amount.value_or(0.0f);
        float upper = row.upperLimit.value_or(0.0f);
        // Both values have to be converted, or the recommendation and the upper limit would be in
        // different units.
        if (number == kVitaminD) {
            recommended /= kIuPerMicrogramVitaminD;
            upper /= kIuPerMicrogramVitaminD;
        }
        ref.recommended[g] = recommended;
        ref.second[g] = upper;
    }
    return ref;
}

}  // namespace

// Numbers that aren't in kRenumbered pass through unchanged: 83110 becomes 49002, 1001 stays 1001.
int32_t FoodIdForNdb(int32_t ndb)
{
    for (auto [from, to] : kRenumbered)
        if (from == ndb)
            return to;
    return ndb;
}

// Tries the sources from the most specific to the most general: the SR28 code, the table of
// dropped foods, then the NDB prefix. Expects the original NDB number, not the result of
// FoodIdForNdb, because the tables are keyed by it.
int32_t FoodGroupFor(int32_t ndb, const std::map<int32_t, int32_t>& sr28Codes)
{
    if (auto it = sr28Codes.find(ndb); it != sr28Codes.end())
        return it->second;
    for (auto [food, group] : kGroupOfDroppedFood)
        if (food == ndb)
            return group;
    // Integer division drops the last three digits: 11090 gives prefix 11 and so group 1100. A
    // number such as 42100 gives 42, which no prefix rule covers, hence the table above.
    const int32_t prefix = ndb / 1000;
    if (prefix >= 1 && prefix <= 22)
        return prefix * 100;
    for (auto [p, group] : kGroupOfPrefix)
        if (p == prefix)
            return group;
    // 0 is not an id in kGroups, so BuildFoodDatabase turns it into an error.
    return 0;
}

std::string ServingName(const SourceMeasure& m)
{
    std::string amount = m.amount;
    // Whole amounts lose their decimal: "1.0" with "cup" becomes "1 cup", while "0.5" stays as it
    // is. The length test keeps a bare ".0" from becoming empty.
    if (amount.size() > 2 && amount.ends_with(".0"))
        amount.resize(amount.size() - 2);
    return amount + " " + m.description;
}

// Returns the group of the band that equals the row in all four fields, or -1. The caller must
// test for -1 before using the result as an index.
int LifeStageGroupFor(const SourceIntake& row)
{
    const double minAge = AgeOf(row.minAge);
    const double maxAge = AgeOf(row.maxAge);
    // Comparing floating-point values with == works here because whole years and 0.5 are
    // represented exactly. A male row from 71 with no upper age compares as 71 and -1 and gives
    // group 9.
    for (const LifeStageBand& band : kBands)
        if (row.gender == band.gender && row.status == band.status && minAge == band.minAge && maxAge == band.maxAge)
            return band.group;
    return -1;
}

// Nutrients come first because they define the slots that food values are written to, and groups
// come before foods so that each food's group can be checked. Contradictions in the source throw
// CSourceError; entries that are merely left out are recorded in the notes.
FoodDatabaseContent BuildFoodDatabase(const std::vector<SourceFood>& foods,
                                      const std::vector<SourceNutrient>& nutrients,
                                      const std::map<int32_t, int32_t>& sr28Codes)
{
    FoodDatabaseContent out;

    // Nutrient definitions, checked against the source's numbers and units.
    std::map<std::string, int> slotOfSourceName;
    // Looping over the table rather than the source keeps the slots independent of the order in
    // which the source lists its nutrients.
    for (const NutrientChoice& n : kNutrients) {
        auto source = std::find_if(nutrients.begin(), nutrients.end(),
                                   [&](const SourceNutrient& s) { return s.name == n.sourceName; });
        if (source == nutrients.end())
            throw CSourceError(std::string("nutrients.xml has no ") + n.sourceName);
        if (!UsdaNumbers(source->usda).contains(n.number))
            throw CSourceError(std::string(n.sourceName) + " does not carry USDA number " + std::to_string(n.number));
        if (source->unit != n.unit)
            throw CSourceError(std::string(n.sourceName) + " is in " + source->unit + ", not " + n.unit);
        // The size before the push_back is the index the new definition will get, so this line has
        // to stay ahead of it.
        slotOfSourceName[n.sourceName] = static_cast<int>(out.nutrientDefs.size());
        out.nutrientDefs.push_back(CNutrientDef{n.number, n.unit, n.name});
        // Nutrients without reference rows get no entry, so intakeRefs can be shorter than
        // nutrientDefs and its positions are not slots.
        if (!source->intakes.empty())
            out.intakeRefs.push_back(IntakeRefFor(n.number, *source));
    }
    // The source's edition of the reference intakes, brought to the current one.
    const size_t revised = ReviseIntakeRefs(out.intakeRefs).size();
    out.notes.push_back(std::to_string(revised) + " reference intake values brought to the current edition");
    for (const SourceNutrient& s : nutrients)
        if (!slotOfSourceName.contains(s.name))
            out.notes.push_back("nutrient left out (no USDA number, no food values): " + s.name);

    std::set<int32_t> groupIds;
    for (const GroupChoice& g : kGroups) {
        out.groups.push_back(CFoodGroup{g.id, g.name});
        groupIds.insert(g.id);
    }

    int fromSr28 = 0;
    for (const SourceFood& source : foods) {
        // Skipped before the id and group checks, so a food without values can't stop the build
        // over either of them.
        if (source.nutrients.empty()) {
            out.notes.push_back("food left out (no nutrient values): " + std::to_string(source.ndb) + " " +
                                source.name);
            continue;
        }
        CFood food;
        // Renumbering has to precede the limit check: 93600 passes as 49005, while an unlisted
        // number that high is refused.
        food.id = FoodIdForNdb(source.ndb);
        if (food.id >= kFirstNonUsdaFoodId)
            throw CSourceError("food " + std::to_string(source.ndb) + " needs an id below 50000");
        // Takes source.ndb, not food.id: a renumbered id such as 49001 has prefix 49, which
        // belongs to no group.
        food.group = FoodGroupFor(source.ndb, sr28Codes);
        if (!groupIds.contains(food.group))
            throw CSourceError("food " + std::to_string(source.ndb) + " has no known group");
        fromSr28 += sr28Codes.contains(source.ndb) ? 1 : 0;
        food.name = source.name;
        // Slots already written for this food. The stored value can't show this, since 0 may be a
        // real amount.
        std::set<int> filled;
        for (const auto& [name, amount] : source.nutrients) {
            auto slot = slotOfSourceName.find(name);
            if (slot == slotOfSourceName.end())
                throw CSourceError("food " + std::to_string(source.ndb) + " has unknown nutrient " + name);
            if (!filled.insert(slot->second).second)
                throw CSourceError("food " + std::to_string(source.ndb) + " lists " + name + " twice");
            // Slots the source doesn't mention keep the value a new CFood starts with.
            food.nutrients[slot->second] = amount;
        }
        for (const SourceMeasure& m : source.measures)
            food.servings.push_back(CServing{m.grams, ServingName(m)});
        out.foods.push_back(std::move(food));
    }

    // Sorting puts equal ids side by side, so comparing neighbours is enough to find every
    // duplicate. This also catches a renumbered food that collides with one already using that id.
    std::sort(out.foods.begin(), out.foods.end(), [](const CFood& a, const CFood& b) { return a.id < b.id; });
    for (size_t i = 1; i < out.foods.size(); ++i)
        if (out.foods[i].id == out.foods[i - 1].id)
            throw CSourceError("two foods with id " + std::to_string(out.foods[i].id));

    // fromSr28 counts only foods that were kept, at most once each, so the subtraction can't go
    // below zero.
    out.notes.push_back(std::to_string(fromSr28) + " foods take their group from SR28, " +
                        std::to_string(out.foods.size() - fromSr28) + " from the fallback tables");
    return out;
}
