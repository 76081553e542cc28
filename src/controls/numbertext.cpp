// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/numbertext.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

namespace {
// The characters the number fields ignore. The comma is not among them: a
// keyboard whose keypad writes one means the decimal point by it.
constexpr std::string_view kIgnored =
    "`~!@#$%^&*()_+|=\\qwertyuiop[]asdfghjkl;'zxcvbnm-/QWERTYUIOP{}ASDFGHJKL:/\\ZXCVBNM<>/ ";

bool IsSeparator(char c)
{
    return c == '.' || c == ',';
}

// The text with a comma written as the point, when it holds one separator at
// most; otherwise as it stands (and so no number).
std::string PointForComma(std::string_view text)
{
    std::string read(text);
    if (std::count_if(read.begin(), read.end(), IsSeparator) <= 1)
        std::replace(read.begin(), read.end(), ',', '.');
    return read;
}

bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}
}  // namespace

std::string_view TrimBlanks(std::string_view text)
{
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

bool IsIgnoredNumberCharacter(char32_t c)
{
    return c < 0x80 && kIgnored.find(static_cast<char>(c)) != std::string_view::npos;
}

char32_t TypedNumberCharacter(char32_t c)
{
    return c == U',' ? U'.' : c;
}

bool AcceptsTypedCharacter(std::string_view text, std::string_view selected, char32_t c)
{
    c = TypedNumberCharacter(c);
    if (IsIgnoredNumberCharacter(c))
        return false;
    if (c == U'.') {
        const auto separators = [](std::string_view t) { return std::count_if(t.begin(), t.end(), IsSeparator); };
        return separators(text) - separators(selected) < 1;
    }
    return true;
}

std::string WithPointForComma(std::string_view text)
{
    std::string shown(text);
    std::replace(shown.begin(), shown.end(), ',', '.');
    return shown;
}

std::optional<double> ParseNumberText(std::string_view typed)
{
    const std::string read = PointForComma(typed);
    std::string_view text = TrimBlanks(read);
    if (text.empty())
        return 0.0;
    if (text.front() == '+')
        text.remove_prefix(1);
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::optional<double> ReadFieldNumber(std::string_view text, const CShownNumber& shown)
{
    if (text == shown.text)
        return shown.value;
    return ParseNumberText(text);
}

double LeadingNumber(std::string_view typed)
{
    const std::string read = PointForComma(typed);
    std::string_view text = read;
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
    size_t n = 0;
    bool point = false;
    bool digit = false;
    for (; n < text.size(); ++n) {
        const char c = text[n];
        if (c >= '0' && c <= '9')
            digit = true;
        else if (c == '.' && !point)
            point = true;
        else
            break;
    }
    if (!digit)
        return 0;
    double value = 0;
    std::from_chars(text.data(), text.data() + n, value, std::chars_format::fixed);
    return std::isfinite(value) ? value : 0;
}

std::string FormatNumber(double value, int digits)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.*g", digits, value == 0 ? 0.0 : value);
    return text;
}

std::string FormatFixed(double value, int decimals)
{
    char text[400];  // room for the largest double written out whole
    const auto written = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, decimals);
    std::string shown(text, written.ptr);
    // A small negative value rounds to zero, which has no sign: never "-0.0".
    if (!shown.empty() && shown.front() == '-' && shown.find_first_of("123456789") == std::string::npos)
        shown.erase(0, 1);
    return shown;
}

bool IsTooLargeNumberText(std::string_view text)
{
    text = TrimBlanks(text);
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Out of range is also a number too close to 0, written with a negative exponent.
    const bool tiny = text.find("e-") != std::string_view::npos || text.find("E-") != std::string_view::npos;
    return error == std::errc::result_out_of_range && end == text.data() + text.size() && !tiny;
}
