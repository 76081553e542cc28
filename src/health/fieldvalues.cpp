// SPDX-License-Identifier: GPL-3.0-or-later
#include "health/fieldvalues.h"

#include "controls/numbertext.h"
#include "data/records.h"
#include "data/strings.h"

namespace {
std::string_view Trimmed(std::string_view text)
{
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    while (!text.empty() && blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && blank(text.back()))
        text.remove_suffix(1);
    return text;
}
}  // namespace

std::optional<std::string> StoredFieldValue(int32_t type, std::string_view typed)
{
    switch (type) {
    case kFieldTime: return StoredDuration(typed);
    case kFieldNumber: {
        const std::string_view text = Trimmed(typed);
        if (text.empty())
            return std::string();
        if (!ParseNumberText(text))
            return std::nullopt;
        return std::string(text);
    }
    default: return std::string(typed);
    }
}

std::string FieldValueProblem(int32_t type, const std::string& fieldName, const std::string& typed)
{
    return StringResource(type == kFieldTime ? str::kNotADuration : str::kNotAFieldNumber, {typed, fieldName});
}
