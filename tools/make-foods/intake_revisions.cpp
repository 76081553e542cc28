// SPDX-License-Identifier: GPL-3.0-or-later
#include "intake_revisions.h"

#include <array>
#include <cstdio>

#include "usda_sources.h"

namespace {

using GroupValues = std::array<float, kLifeStageGroups>;

// The groups in order: infants 0-0.5 and 0.5-1, children 1-3 and 4-8, males
// 9-13, 14-18, 19-30, 31-50, 51-70, 71+, females the same, pregnancy 14-18,
// 19-30, 31-50, lactation the same.
struct Revision {
    int32_t number;
    const char* what;
    bool upper;  // the tolerable upper intake rather than the recommended value
    GroupValues values;
};

constexpr Revision kRevisions[] = {
    // Dietary Reference Intakes for Calcium and Vitamin D (2011).
    {301, "calcium (mg), 2011", false, {200,  260,  700,  1000, 1300, 1300, 1000, 1000, 1000, 1200, 1300,
                                        1300, 1000, 1000, 1200, 1200, 1300, 1000, 1000, 1300, 1000, 1000}},
    {301, "calcium upper intake (mg), 2011", true, {1000, 1500, 2500, 2500, 3000, 3000, 2500, 2500, 2000, 2000, 3000,
                                                    3000, 2500, 2500, 2000, 2000, 3000, 2500, 2500, 3000, 2500, 2500}},
    // In micrograms: 400 IU for infants, 600 IU from 1 to 70, 800 IU from 71.
    {324, "vitamin D (ug), 2011", false, {10, 10, 15, 15, 15, 15, 15, 15, 15, 20, 15,
                                          15, 15, 15, 15, 20, 15, 15, 15, 15, 15, 15}},
    {324, "vitamin D upper intake (ug), 2011", true, {25,  38,  63,  75,  100, 100, 100, 100, 100, 100, 100,
                                                      100, 100, 100, 100, 100, 100, 100, 100, 100, 100, 100}},
    // Dietary Reference Intakes for Sodium and Potassium (2019).
    {306, "potassium (mg), 2019", false, {400,  860,  2000, 2300, 2500, 3000, 3400, 3400, 3400, 3400, 2300,
                                          2300, 2600, 2600, 2600, 2600, 2600, 2900, 2900, 2500, 2800, 2800}},
    {307, "sodium (mg), 2019", false, {110,  370,  800,  1000, 1200, 1500, 1500, 1500, 1500, 1500, 1200,
                                       1500, 1500, 1500, 1500, 1500, 1500, 1500, 1500, 1500, 1500, 1500}},
};

// Single values the source gives wrongly: linoleic acid for women, 12 g from
// 19 to 50 and 11 g from 51.
struct Correction {
    int32_t number;
    int group;
    float value;
};
constexpr Correction kCorrections[] = {
    {675, 12, 12},
    {675, 14, 11},
};

std::string Note(int32_t number, const char* what, int group, float from, float to)
{
    char text[160];
    std::snprintf(text, sizeof text, "intake %d (%s), group %d: %g -> %g", number, what, group, from, to);
    return text;
}

CIntakeRef* Find(std::vector<CIntakeRef>& refs, int32_t number)
{
    for (CIntakeRef& ref : refs)
        if (ref.number == number)
            return &ref;
    throw CSourceError("no reference intake row of nutrient " + std::to_string(number) + " to revise");
}

}  // namespace

std::vector<std::string> ReviseIntakeRefs(std::vector<CIntakeRef>& refs)
{
    std::vector<std::string> notes;
    const auto set = [&notes](float& slot, float value, int32_t number, const char* what, int group) {
        if (slot != value)
            notes.push_back(Note(number, what, group, slot, value));
        slot = value;
    };
    for (const Revision& r : kRevisions) {
        CIntakeRef* ref = Find(refs, r.number);
        for (int g = 0; g < kLifeStageGroups; ++g)
            set(r.upper ? ref->second[g] : ref->recommended[g], r.values[g], r.number, r.what, g);
    }
    for (const Correction& c : kCorrections)
        set(Find(refs, c.number)->recommended[c.group], c.value, c.number, "linoleic acid (g)", c.group);
    return notes;
}
