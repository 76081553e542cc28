// SPDX-License-Identifier: GPL-3.0-or-later
// The rules of the program's number fields, without the widgets: which typed
// characters they ignore, how their text reads as a number, how a number shows.
#pragma once

#include <optional>
#include <string>
#include <string_view>

// True when a number field ignores this typed character: letters, most
// punctuation (the minus sign among them) and the blank.
bool IsIgnoredNumberCharacter(char32_t c);
// What a typed character puts in a number field: a comma is the decimal
// point, as the keypad of many keyboards writes it.
char32_t TypedNumberCharacter(char32_t c);
// True when typing c into a field that holds `text` (with `selected` about to
// be replaced) inserts it: an ignored character never does, and a decimal
// point ("." or ",") only while the field keeps no other.
bool AcceptsTypedCharacter(std::string_view text, std::string_view selected, char32_t c);
// A field's text as it shows: every comma written as a point.
std::string WithPointForComma(std::string_view text);

// The text without the blanks (spaces and tabs) around it.
std::string_view TrimBlanks(std::string_view text);

// The whole text as a number: blanks around it are allowed, empty text is 0,
// one comma reads as the decimal point; anything else, or a number that is
// not finite, is no number.
std::optional<double> ParseNumberText(std::string_view text);
// What a number field last showed: its text and the value behind it.
struct CShownNumber {
    std::string text;
    double value = 0;
};
// A field's text as a number, as ParseNumberText reads it; a text still as
// the field showed it gives the value shown, to the last digit, so a value
// only looked at is kept exactly.
std::optional<double> ReadFieldNumber(std::string_view text, const CShownNumber& shown);
// The longest leading decimal number (digits with at most one point, which
// may be a comma), after leading blanks; 0 when the text does not start with
// one.
double LeadingNumber(std::string_view text);

// The shortest general form with up to `digits` significant digits ("%g"):
// 0 shows as "0", 70.5 as "70.5", 1234567 as "1.23457e+06".
std::string FormatNumber(double value, int digits = 6);
// A fixed number of decimals, with a point whatever the locale ("%.1f").
std::string FormatFixed(double value, int decimals);  // never a negative zero

// True when the text is written as a number but is too large for any value
// (1e400, or 400 digits), which says "too large" rather than "not a number".
bool IsTooLargeNumberText(std::string_view text);
