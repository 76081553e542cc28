// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/version.h"

#include <charconv>
#include <cmath>
#include <system_error>

namespace {
bool IsCSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool StartsWithHexPrefix(std::string_view s)
{
    return s.size() > 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X');
}
}  // namespace

double VersionFileNumber(std::string_view content)
{
    // from_chars rather than sscanf: the Qt program sets the C locale from
    // the environment, and "131.5" must not read as 131 under a comma locale.
    std::size_t i = 0;
    while (i < content.size() && IsCSpace(content[i]))
        ++i;
    bool negative = false;
    if (i < content.size() && (content[i] == '+' || content[i] == '-')) {
        negative = content[i] == '-';
        ++i;
    }
    std::string_view rest = content.substr(i);
    if (rest.empty() || rest[0] == '+' || rest[0] == '-')
        return kProgramVersionNumber;

    double value = 0;
    std::from_chars_result result{};
    if (StartsWithHexPrefix(rest)) {
        result = std::from_chars(rest.data() + 2, rest.data() + rest.size(), value, std::chars_format::hex);
        if (result.ec == std::errc::invalid_argument) {
            value = 0;  // "0x" followed by no hex digit: the 0 alone is the number
            result.ec = std::errc{};
        }
    } else {
        result = std::from_chars(rest.data(), rest.data() + rest.size(), value);
    }
    // "inf" and "nan" read as numbers but name no version.
    if (result.ec != std::errc{} || !std::isfinite(value))
        return kProgramVersionNumber;
    return negative ? -value : value;
}

bool IsNewerVersion(double versionFileNumber)
{
    return std::isfinite(versionFileNumber) && versionFileNumber > kProgramVersionNumber;
}

std::string ProgramVersionText()
{
    char digits[32];
    const auto result = std::to_chars(digits, digits + sizeof digits, kProgramVersion, std::chars_format::fixed, 2);
    return std::string(digits, result.ptr);
}

std::string AboutVersionText()
{
    return "Fennick Version " + ProgramVersionText();
}
