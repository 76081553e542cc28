// SPDX-License-Identifier: GPL-3.0-or-later
#include "health/fieldvalues.h"

#include "controls/numbertext.h"
#include "data/records.h"
#include "data/strings.h"

// Decides by field type what typed text is stored as, and words the refusal when it cannot be
// stored.
std::optional<std::string> StoredFieldValue(int32_t type, std::string_view typed)
{
    switch (type) {
    case kFieldTime: return StoredDuration(typed);
    case kFieldNumber: {
        const std::string_view text = TrimBlanks(typed);
        if (text.empty())
            return std::string();
        // The parse is only a test: the trimmed text itself is kept, so "1.50" does not become
        // "1.5".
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
