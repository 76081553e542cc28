// SPDX-License-Identifier: GPL-3.0-or-later
// What a set's value cell stores, by its field's type: a duration as a
// person means it, a number or nothing, any text.
#include <gtest/gtest.h>

#include "data/records.h"
#include "health/fieldvalues.h"

// The number of parts decides the meaning: one is minutes, two are hours and minutes, three add
// seconds. So "90" carries over to 01:30:00, while "1:60" is refused, as a part after a colon must
// stay below 60. Hours go up to 99. Blank input is accepted and stores an empty text, which is not
// the same as a refusal.
TEST(FieldValues, ADurationIsReadAsAPersonMeansIt)
{
    const struct {
        const char* typed;
        const char* stored;  // nullptr: refused
    } cases[] = {
        {"1:30", "01:30:00"},
        {"1:02:03", "01:02:03"},
        {"0:01:30", "00:01:30"},
        {"12:05:59", "12:05:59"},
        {"90", "01:30:00"},
        {"5", "00:05:00"},
        {"0", "00:00:00"},
        {" 1:5 ", "01:05:00"},
        {"", ""},
        {"   ", ""},
        {"99:59:59", "99:59:59"},
        {"130", nullptr},
        {"99:99:99", nullptr},
        {"1:60", nullptr},
        {"1:30:60", nullptr},
        {"100:00:00", nullptr},
        {"1::30", nullptr},
        {":30", nullptr},
        {"1:2:3:4", nullptr},
        {"1.5", nullptr},
        {"1 30", nullptr},
        {"-1:00", nullptr},
    };
    for (const auto& c : cases) {
        const std::optional<std::string> stored = StoredDuration(c.typed);
        // A null expectation means refusal. The assertion stops the test before an empty optional
        // is dereferenced.
        if (c.stored) {
            ASSERT_TRUE(stored) << '"' << c.typed << '"';
            EXPECT_EQ(*stored, c.stored) << '"' << c.typed << '"';
        } else {
            EXPECT_FALSE(stored) << '"' << c.typed << "\" gave " << stored.value_or("");
        }
    }
}

// Numbers lose the blanks around them and must be numeric as a whole, so "12\"" fails despite its
// digits. Text is stored untouched, blanks included, and a time follows the duration rules.
TEST(FieldValues, ANumberFieldHoldsANumberOrNothing)
{
    EXPECT_EQ(StoredFieldValue(kFieldNumber, " 12.5 "), "12.5");
    EXPECT_EQ(StoredFieldValue(kFieldNumber, ""), "");
    for (const char* typed : {"\"?", "?", "12\"", "1.2.3", "ten"})
        EXPECT_FALSE(StoredFieldValue(kFieldNumber, typed)) << typed;
    EXPECT_EQ(StoredFieldValue(kFieldText, " \"? "), " \"? ");
    EXPECT_EQ(StoredFieldValue(kFieldTime, "1:30"), "01:30:00");
    // rfind with position 0 matches only at the very start, so this asks whether the message
    // begins with the text. The typed characters appear in quotes, which explains the doubled one
    // in front.
    EXPECT_EQ(FieldValueProblem(kFieldNumber, "Level", "\"?").rfind("\"\"?\" is no number for Level.", 0), 0u);
}
