// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "data/usernames.h"

namespace {

// One row of the table below: a candidate name and the verdict expected from IsUsableUserName. The
// single parameterised test compares the two, so a new rule needs just another row.
struct NameCase {
    // Held as std::string, not as a C string, because one row has a zero byte in the middle that a
    // C string would end at.
    std::string name;
    bool usable;
};

class UserNameTest : public testing::TestWithParam<NameCase> {};

TEST_P(UserNameTest, DecidesWhetherTheNameCanBeAFile)
{
    // The quotes make an empty name or a trailing blank visible in a failure message.
    EXPECT_EQ(IsUsableUserName(GetParam().name), GetParam().usable) << '"' << GetParam().name << '"';
}

// Many rows pair a refusal with its nearest accepted neighbour. "COM1" and "com9" are devices,
// "COM0" and "COM10" are not. "CON .txt" is refused because the part before the first dot is "CON"
// once its blank is ignored, while "Con Air" has more than a blank after the word. "qbd" is
// refused but "qbd.db" is accepted, since its file would be "qbd.db.db". For the length, 252 + 3
// bytes is exactly 255 and 253 + 3 is one too many.
INSTANTIATE_TEST_SUITE_P(Rules, UserNameTest,
                         testing::Values(
                             // ordinary names
                             NameCase{"Ann", true}, NameCase{"Example User", true}, NameCase{"Zo\u00EB", true},
                             NameCase{"J. R. Doe", true}, NameCase{"Con Air", true}, NameCase{"COM10", true},
                             NameCase{"COM0", true}, NameCase{"LPT", true}, NameCase{"Console", true},
                             NameCase{"qbd.db", true}, NameCase{"foodsdb", true}, NameCase{".hidden", true},
                             // empty, dots and trailing characters
                             NameCase{"", false}, NameCase{".", false}, NameCase{"..", false}, NameCase{"Ann.", false},
                             NameCase{"Ann ", false},
                             // separators and characters Windows forbids
                             NameCase{"a/b", false}, NameCase{"..\\x", false}, NameCase{"../qbd", false},
                             NameCase{"a:b", false}, NameCase{"a*", false}, NameCase{"a?", false},
                             NameCase{"\"a\"", false}, NameCase{"<a>", false}, NameCase{"a|b", false},
                             // control characters
                             NameCase{std::string("a\0b", 3), false}, NameCase{"a\tb", false}, NameCase{"a\nb", false},
                             NameCase{"a\x1F", false}, NameCase{"a\x7F", false},
                             // device names, whatever the case and what follows the first dot
                             NameCase{"CON", false}, NameCase{"con", false}, NameCase{"Nul.x", false},
                             NameCase{"aux", false}, NameCase{"PRN", false}, NameCase{"COM1", false},
                             NameCase{"com9", false}, NameCase{"LPT1", false}, NameCase{"Lpt9.a.b", false},
                             NameCase{"CON .txt", false},
                             // the program's own files
                             NameCase{"qbd", false}, NameCase{"QBD", false}, NameCase{"Foods", false},
                             // name + ".db" at most 255 bytes
                             NameCase{std::string(252, 'a'), true}, NameCase{std::string(253, 'a'), false}));

// Counted in characters, both names would be far below the limit (126 and 127), so this fails if
// the check ever stops counting bytes.
TEST(UserName, LengthLimitCountsBytesNotCharacters)
{
    std::string name;
    for (int i = 0; i < 126; ++i)
        name += "\u00E9";  // two bytes each: 252
    EXPECT_TRUE(IsUsableUserName(name));
    // One more byte makes 253, and 256 with ".db".
    EXPECT_FALSE(IsUsableUserName(name + "a"));
}

// What is typed and what CapitalizeFirst must return for it, both in UTF-8.
struct CapitalCase {
    std::string typed;
    std::string stored;
};

class CapitalizeTest : public testing::TestWithParam<CapitalCase> {};

TEST_P(CapitalizeTest, FirstCharacterOnly)
{
    EXPECT_EQ(CapitalizeFirst(GetParam().typed), GetParam().stored);
}

// The rows guard against shortcuts. "aNN" becomes "ANN", so the rest of the name is not lowered.
// U+00F7 is a division sign among the Latin-1 small letters, so subtracting 0x20 across that range
// would turn it into a multiplication sign. U+00FF has its capital outside Latin-1, at U+0178.
// U+0131 becomes "I", one byte instead of two, so the result can be shorter than the input. U+00DF
// and U+00B5 stay as they are, and so does a lone lead byte, "\xC3", which is no complete
// character.
INSTANTIATE_TEST_SUITE_P(Letters, CapitalizeTest,
                         testing::Values(CapitalCase{"ann", "Ann"}, CapitalCase{"ANN", "ANN"},
                                         CapitalCase{"aNN", "ANN"}, CapitalCase{"", ""}, CapitalCase{"1st", "1st"},
                                         CapitalCase{"z", "Z"}, CapitalCase{"\u00E9lise", "\u00C9lise"},
                                         CapitalCase{"\u00E0", "\u00C0"}, CapitalCase{"\u00FEorn", "\u00DEorn"},
                                         CapitalCase{"\u00F7x", "\u00F7x"}, CapitalCase{"\u00FFves", "\u0178ves"},
                                         CapitalCase{"\u0161ara", "\u0160ara"}, CapitalCase{"\u0153uvre", "\u0152uvre"},
                                         CapitalCase{"\u017Eana", "\u017Dana"}, CapitalCase{"\u00DFa", "\u00DFa"},
                                         CapitalCase{"\u00B5m", "\u00B5m"}, CapitalCase{"\u00C9lise", "\u00C9lise"},
                                         // Any script with letter case; digraphs in title case.
                                         CapitalCase{"\u0449\u0438", "\u0429\u0438"},  // щи
                                         CapitalCase{"\u0451\u0436", "\u0401\u0436"},  // ёж
                                         CapitalCase{"\u03C9\u03BC", "\u03A9\u03BC"},
                                         CapitalCase{"\u03AC\u03BB", "\u0386\u03BB"}, CapitalCase{"\u0586", "\u0556"},
                                         CapitalCase{"\u0101", "\u0100"}, CapitalCase{"\u013E", "\u013D"},
                                         CapitalCase{"\u01C6a", "\u01C5a"}, CapitalCase{"\u0131", "I"},
                                         CapitalCase{"\u1EA1", "\u1EA0"}, CapitalCase{"\uFF41", "\uFF21"},
                                         CapitalCase{"\U00010428", "\U00010400"},
                                         CapitalCase{"\u10D0", "\u10D0"},  // Georgian has no capitals in names
                                         CapitalCase{"\u4E2D", "\u4E2D"}, CapitalCase{"\xC3", "\xC3"}));

}  // namespace
