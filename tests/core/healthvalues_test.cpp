// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "data/daykey.h"
#include "data/healthvalues.h"
#include "data/strings.h"

// Checks that the table of health values, the name strings and the entry's float members stay in
// step: row i must carry index i, have a name at the same offset from the first name string, and
// share neither key nor member with another row. A second case reads values out of an entry
// through the same indexes.
TEST(HealthValues, EachValueHasItsPlaceItsNameAndOneMember)
{
    std::set<std::string> keys;
    int members = 0;
    for (int i = 0; i < kHealthValueCount; ++i) {
        const CHealthValueDef& v = kHealthValues[i];
        EXPECT_EQ(v.index, i);
        EXPECT_FALSE(StringResource(str::kFirstHealthVariable + i).empty()) << i;
        EXPECT_TRUE(keys.insert(v.key).second) << v.key;
        members += v.member != nullptr;
        // Looking back at the earlier rows compares each pair once; a null member is not compared.
        for (int j = 0; j < i; ++j) {
            EXPECT_FALSE(v.member && v.member == kHealthValues[j].member) << v.key;
        }
    }
    // Every float of the entry, none twice; only the wake time has no member.
    EXPECT_EQ(members, 24);
    EXPECT_EQ(kHealthValues[kWakeTimeValue].member, nullptr);
    EXPECT_EQ(StringResource(str::kFirstHealthVariable + kWakeTimeValue), "Wake Time");
    EXPECT_EQ(StringResource(str::kFirstHealthVariable + kFirstMeasurementValue), "Neck");
    EXPECT_EQ(StringResource(str::kFirstHealthVariable + kHealthValueCount - 1), "Right Calf");
    EXPECT_EQ(kHealthValues[kHealthValueCount - 1].member, &CHealthEntry::rightCalf);
}

TEST(HealthValues, TheWakeTimeIsItsTimeOfDay)
{
    CHealthEntry entry;
    entry.weight = 150.5f;
    entry.wakeTime = LocalDateTime(2000, 1, 1, 7, 30, 15);
    EXPECT_EQ(HealthValueOf(entry, kWeightValue), 150.5);
    // Seconds since midnight, here 27015; the date in the stored time must not count.
    EXPECT_EQ(HealthValueOf(entry, kWakeTimeValue), 7 * 3600 + 30 * 60 + 15);
    // The count is one past the last index and must read as 0.
    EXPECT_EQ(HealthValueOf(entry, kHealthValueCount), 0);
}
