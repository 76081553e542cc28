// SPDX-License-Identifier: GPL-3.0-or-later
#include "goals/bodygoals.h"

#include "controls/numbertext.h"

// Carries the body goals between a profile's numbers and the texts of the dialog's fields. Labels,
// texts and goals share one index, so a change of order must be made in all of them.
const std::array<const char*, kBodyGoalCount> kBodyGoalLabels = {
    "Neck:", "Shoulders:", "Chest:", "Stomach:", "Waist:", "Hips:", "Biceps:", "Forearms:", "Thighs:", "Calves:",
};

std::optional<double> ReadGoalNumber(std::string_view text)
{
    const std::optional<double> value = ParseNumberText(text);
    // Both limits are allowed values themselves: 0 and kLargestGoalNumber pass.
    if (!value || *value < 0 || *value > kLargestGoalNumber)
        return std::nullopt;
    return *value == 0 ? 0.0 : *value;  // no "-0"
}

CBodyGoalTexts BodyGoalTexts(const CUserProfile& profile)
{
    CBodyGoalTexts texts;
    for (int i = 0; i < kBodyGoalCount; ++i)
        texts[i] = profile.bodyGoals[i] != 0 ? FormatNumber(profile.bodyGoals[i]) : std::string();
    return texts;
}

std::optional<int> StoreBodyGoals(CUserProfile& profile, const CBodyGoalTexts& texts)
{
    // Collected apart from the profile, so a bad text at index 3 leaves goals 0 to 2 unstored as
    // well.
    std::array<float, kBodyGoalCount> goals{};
    for (int i = 0; i < kBodyGoalCount; ++i) {
        const std::optional<double> value = ReadGoalNumber(texts[i]);
        if (!value)
            return i;
        goals[i] = static_cast<float>(*value);
    }
    profile.bodyGoals = goals;
    return std::nullopt;
}
