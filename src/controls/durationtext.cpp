// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/durationtext.h"

#include <vector>

#include "controls/numbertext.h"

namespace {
// One or two digits; none for anything else.
std::optional<int> TwoDigits(std::string_view part)
{
    if (part.empty() || part.size() > 2)
        return std::nullopt;
    int value = 0;
    for (char c : part) {
        if (c < '0' || c > '9')
            return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return value;
}
}  // namespace

std::optional<std::string> StoredDuration(std::string_view typed)
{
    const std::string_view text = TrimBlanks(typed);
    // Empty text is an accepted answer, unlike the nullopt that refuses the input.
    if (text.empty())
        return std::string();
    std::vector<std::string_view> parts;
    size_t start = 0;
    // Runs one step past the end so that the last part is stored as well. Two colons in a row or
    // one at either end make an empty part, which TwoDigits() refuses.
    for (size_t i = 0; i <= text.size(); ++i)
        if (i == text.size() || text[i] == ':') {
            parts.push_back(text.substr(start, i - start));
            start = i + 1;
        }
    if (parts.size() > 3)
        return std::nullopt;
    std::vector<int> values;
    for (std::string_view part : parts) {
        const std::optional<int> value = TwoDigits(part);
        if (!value)
            return std::nullopt;
        values.push_back(*value);
    }
    int hours = 0;
    int minutes = 0;
    int seconds = 0;
    if (values.size() == 1) {
        // A number alone may pass 59: "90" becomes 1 hour and 30 minutes, and "99", the highest, 1
        // hour and 39.
        hours = values[0] / 60;
        minutes = values[0] % 60;
    } else {
        hours = values[0];
        minutes = values[1];
        seconds = values.size() == 3 ? values[2] : 0;
        // Hours need no check here, as two digits cannot pass 99.
        if (minutes > 59 || seconds > 59)
            return std::nullopt;
    }
    // Right only for 0 to 99, which holds for all three numbers by now: 7 gives "07".
    const auto two = [](int n) {
        return std::string{static_cast<char>('0' + n / 10), static_cast<char>('0' + n % 10)};
    };
    return two(hours) + ":" + two(minutes) + ":" + two(seconds);
}
