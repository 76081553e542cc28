// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "controls/numbertext.h"

// Pins down how number fields treat text from keystroke to stored value. A typed character is
// first ignored or checked against the text already there and its selection, with a comma standing
// in for the point. Finished text is then read either whole, where bad input gives no value, or as
// a leading number, where bad input gives 0. Going the other way, values are formatted for
// display, and text left unedited gives back the exact value behind it.
TEST(NumberText, TypedCharactersThatFieldsIgnore)
{
    // The cast keeps a char from being sign-extended when it widens to a code point.
    for (char c : std::string("`~!@#$%^&*()_+|=\\qazQAZ[]{};':-/<> mM"))
        EXPECT_TRUE(IsIgnoredNumberCharacter(static_cast<unsigned char>(c))) << c;
    for (char c : std::string("0123456789.,"))
        EXPECT_FALSE(IsIgnoredNumberCharacter(static_cast<unsigned char>(c))) << c;
    // Only the characters of the list are ignored: others type as usual.
    EXPECT_FALSE(IsIgnoredNumberCharacter(U'"'));
    EXPECT_FALSE(IsIgnoredNumberCharacter(U'\u00e9'));
}

TEST(NumberText, OnePointAtMost)
{
    // The second argument is the selected text, which the typed character would replace.
    EXPECT_TRUE(AcceptsTypedCharacter("12", "", U'.'));
    EXPECT_FALSE(AcceptsTypedCharacter("1.2", "", U'.'));
    // Typing over a selection that holds the point may bring it back.
    EXPECT_TRUE(AcceptsTypedCharacter("1.2", ".2", U'.'));
    EXPECT_TRUE(AcceptsTypedCharacter("1.2", "", U'7'));
    // A minus can't be typed even into an empty field, although ParseNumberText reads "-3".
    EXPECT_FALSE(AcceptsTypedCharacter("", "", U'-'));
}

// A keypad that writes "," for its decimal key types the decimal point.
TEST(NumberText, CommaIsTheDecimalPoint)
{
    // A comma and a point count as the same separator: "7,2" refuses a further point, but
    // selecting ",2" frees the place for a new one.
    const struct {
        const char* text;
        const char* selected;
        char32_t typed;
        bool accepted;
    } cases[] = {
        {"72", "", U',', true},    {"72.", "", U',', false}, {"72,", "", U',', false}, {"7,2", "", U'.', false},
        {"7,2", ",2", U',', true}, {"7.2", ".", U',', true}, {"", "", U',', true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(AcceptsTypedCharacter(c.text, c.selected, c.typed), c.accepted)
            << '"' << c.text << "\" typing " << static_cast<char>(c.typed);
    EXPECT_EQ(TypedNumberCharacter(U','), U'.');
    EXPECT_EQ(TypedNumberCharacter(U'7'), U'7');
    EXPECT_EQ(WithPointForComma("72,5"), "72.5");

    // A comma is read as the point only when it is the sole separator. "1,2,3" therefore leads
    // with 1, stopping at the first comma, whereas "1.2.3" leads with 1.2.
    const struct {
        const char* text;
        std::optional<double> number;
        double leading;
    } read[] = {
        {"72,5", 72.5, 72.5},
        {" 1,5 ", 1.5, 1.5},
        {",5", 0.5, 0.5},
        {"5,", 5.0, 5},
        {"1,2,3", std::nullopt, 1},
        {"1,234.5", std::nullopt, 1},
        {"12,5g", std::nullopt, 12.5},
    };
    for (const auto& c : read) {
        EXPECT_EQ(ParseNumberText(c.text), c.number) << '"' << c.text << '"';
        EXPECT_DOUBLE_EQ(LeadingNumber(c.text), c.leading) << '"' << c.text << '"';
    }
}

TEST(NumberText, WholeTextAsANumber)
{
    // Blank text is a valid 0, distinct from nullopt for unreadable text. Infinity, NaN and the
    // overflowing "1e999" are refused too, so a value that is returned is finite.
    const struct {
        const char* text;
        std::optional<double> number;
    } cases[] = {
        {"", 0.0},
        {"   ", 0.0},
        {"70", 70.0},
        {" 70.5 ", 70.5},
        {".5", 0.5},
        {"5.", 5.0},
        {"+3", 3.0},
        {"-3", -3.0},
        {"1e3", 1000.0},
        {"12abc", std::nullopt},
        {"abc", std::nullopt},
        {"1.2.3", std::nullopt},
        {"inf", std::nullopt},
        {"nan", std::nullopt},
        {"1e999", std::nullopt},
        {"5 5", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ParseNumberText(c.text), c.number) << '"' << c.text << '"';
}

TEST(NumberText, LongestLeadingDecimalNumber)
{
    // Unlike the whole-text reading, this one takes neither sign nor exponent: "-3" gives 0 and
    // "3e5" stops at 3.
    const struct {
        const char* text;
        double number;
    } cases[] = {
        {"", 0},  {"abc", 0},       {"12.5g", 12.5}, {"1.2.3", 1.2}, {".5", 0.5}, {"5.", 5},
        {".", 0}, {" 42 kcal", 42}, {"-3", 0},       {"007", 7},     {"3e5", 3},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(LeadingNumber(c.text), c.number) << '"' << c.text << '"';
}

TEST(NumberText, ShortestGeneralForm)
{
    EXPECT_EQ(FormatNumber(0), "0");
    EXPECT_EQ(FormatNumber(-0.0), "0");
    EXPECT_EQ(FormatNumber(70), "70");
    EXPECT_EQ(FormatNumber(70.5f), "70.5");
    EXPECT_EQ(FormatNumber(21.6198), "21.6198");
    // Six significant digits are the default, counted across the point; 1234567 has seven, so it
    // turns to exponent form.
    EXPECT_EQ(FormatNumber(12.3456789), "12.3457");
    EXPECT_EQ(FormatNumber(12.3456789, 5), "12.346");
    EXPECT_EQ(FormatNumber(1234567), "1.23457e+06");
}

// A value only shown reads back exactly, though its text has fewer digits.
TEST(NumberText, UntouchedFieldKeepsTheValueItShows)
{
    for (const double value : {double{123.4567f}, double{1e-7f}, 1.0 / 3, 71.99, 0.0}) {
        const CShownNumber shown{FormatNumber(value), value};
        // Exact equality matters here: 1.0 / 3 shows as "0.333333", and parsing that text would
        // lose the remaining digits.
        EXPECT_EQ(ReadFieldNumber(shown.text, shown), value) << shown.text;
    }
    const CShownNumber shown{FormatNumber(123.4567), 123.4567};
    EXPECT_EQ(shown.text, "123.457");
    // Once edited, the text is what counts.
    EXPECT_EQ(ReadFieldNumber("123.45", shown), 123.45);
    EXPECT_EQ(ReadFieldNumber("123,5", shown), 123.5);
    EXPECT_EQ(ReadFieldNumber("12x", shown), std::nullopt);
}

TEST(NumberText, FixedDecimalsShowNoNegativeZero)
{
    // The sign goes only when the rounded result is zero: -0.04 gives "0.0", while -0.05, stored
    // slightly beyond the tie, rounds to "-0.1".
    const struct {
        double value;
        int decimals;
        const char* shown;
    } cases[] = {
        {-0.04, 1, "0.0"}, {-0.0, 1, "0.0"}, {-0.4, 0, "0"},      {-0.05, 1, "-0.1"},
        {-1.5, 1, "-1.5"}, {0.04, 1, "0.0"}, {-0.001, 2, "0.00"}, {-10.0, 1, "-10.0"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatFixed(c.value, c.decimals), c.shown) << c.value;
}
