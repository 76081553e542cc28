// SPDX-License-Identifier: GPL-3.0-or-later
#include "data/records.h"

#include <algorithm>
#include <ctime>
#include <unordered_map>

#include "data/daykey.h"
#include "data/platform.h"

// Supplies the behaviour behind the plain records: default times, the settings a new profile
// inherits, and small lookups and updates on exercises, sets, workouts and days. The two time
// functions also serve as default member values in the header, so merely creating a profile,
// workout or health entry calls into this code. Exercise fields are held as an ordered list of
// ids, and the methods that add, remove and find them share that list.
Time CurrentTime()
{
    return static_cast<Time>(ClockNow());
}

Time MidnightTime()
{
    // Worked out once: every default health entry asks, and the zone is fixed
    // for the life of the process.
    static const Time midnight = LocalDateTime(2000, 1, 1, 0, 0, 0);  // only the time of day matters
    return midnight;
}

// Starts from the defaults and copies settings one by one, so a field added to the profile stays
// at its default unless it is also copied here.
CUserProfile NewUserProfile(const CUserProfile& previous)
{
    CUserProfile fresh;
    fresh.detailNutrients = previous.detailNutrients;
    fresh.showYear = previous.showYear;
    fresh.confirmDeletes = previous.confirmDeletes;
    fresh.historyColumns = previous.historyColumns;
    fresh.spareColumns = previous.spareColumns;
    fresh.fitnessColumns = previous.fitnessColumns;
    fresh.pie1Source = previous.pie1Source;
    fresh.pie2Source = previous.pie2Source;
    fresh.dietDisplay = previous.dietDisplay;
    fresh.listTextColour = previous.listTextColour;
    fresh.listBackColour = previous.listBackColour;
    fresh.recentCount = previous.recentCount;
    fresh.useMetric = previous.useMetric;
    fresh.daysToShow = previous.daysToShow;
    fresh.weight = 0;
    return fresh;
}

void CHealthEntry::Reset()
{
    *this = CHealthEntry{};
}

// A new measurement must join this list, or an entry holding nothing else would count as empty.
// One variable value is enough to make the entry non-empty, even if its number is 0.
bool CHealthEntry::IsEmpty() const
{
    const float measured[] = {height,       weight,      systolic,   diastolic,   sleep,      pulse,
                              bodyFat,      bmi,         vo2Max,     temperature, neck,       shoulders,
                              chest,        stomach,     waist,      hips,        rightBicep, leftBicep,
                              rightForearm, leftForearm, rightThigh, leftThigh,   rightCalf,  leftCalf};
    return values.empty() && std::all_of(std::begin(measured), std::end(measured), [](float v) { return v == 0; });
}

// An id already listed keeps its place in the display order.
void CExercise::AddField(int32_t fieldId)
{
    if (FieldIndex(fieldId) < 0)
        fields.push_back(fieldId);
}

void CExercise::RemoveField(int32_t fieldId)
{
    auto it = std::find(fields.begin(), fields.end(), fieldId);
    if (it != fields.end())
        fields.erase(it);
}

int CExercise::FieldIndex(int32_t fieldId) const
{
    auto it = std::find(fields.begin(), fields.end(), fieldId);
    return it == fields.end() ? -1 : static_cast<int>(it - fields.begin());
}

const std::string& CExerciseSet::ValueOf(int32_t fieldId) const
{
    // Static because the result is a reference, which must still be valid after the call returns.
    static const std::string none;
    for (const CFieldValue& v : values)
        if (v.field == fieldId)
            return v.text;
    return none;
}

void CWorkout::RenumberSets()
{
    // One pass, counting as it goes: a workout of many sets stays quick.
    std::unordered_map<int32_t, int32_t> earlier;
    // A first lookup creates the count at 0, so sets of exercises 4, 9, 4 are numbered 0, 0, 1.
    for (CExerciseSet& s : sets)
        s.setNumber = earlier[s.exercise]++;
}

double CDayRecord::ExerciseCalories() const
{
    double sum = 0;
    for (const CWorkout& w : workouts)
        sum += w.calories;
    return sum;
}
