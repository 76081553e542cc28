// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "controls/listcolours.h"
#include "data/records.h"

namespace {
// Runs pairs of text and background colours through DisplayListColours and checks that a readable
// pair comes back unchanged, while an unreadable one is replaced as a whole by a new user
// profile's default pair.
TEST(ListColours, TextThatCannotBeReadFallsBackToTheDefaults)
{
    const CListColours defaults{CUserProfile().listTextColour, CUserProfile().listBackColour};
    struct Case {
        int32_t text, back;
        bool kept;
    };
    const Case cases[] = {
        {0x00000000, 0x00E3DDDA, true},  {0x00FFFFFF, 0x00000000, true},  {0x00808080, 0x00FFFFFF, true},
        {0x00800000, 0x00FFFFFF, true},  {0x00FFFFFF, 0x00FFFFFF, false}, {0x00000000, 0x00000000, false},
        {0x00400000, 0x00000000, false}, {0x0000FFFF, 0x00FFFFFF, false}, {0x00E3DDDA, 0x00E0DAD7, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.text << " on " << c.back);
        // Equality is not the only reason to fall back: 0x00E3DDDA and 0x00E0DAD7 differ by 3 in
        // each colour byte.
        EXPECT_EQ(DisplayListColours(c.text, c.back), (c.kept ? CListColours{c.text, c.back} : defaults));
    }
}
}  // namespace
