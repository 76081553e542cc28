// SPDX-License-Identifier: GPL-3.0-or-later
#include "data/healthvalues.h"

#include "data/daykey.h"

namespace {
using U = HealthUnit;
using E = CHealthEntry;
}  // namespace

// HealthValueOf finds a row by its position, so each row's index must equal its place here and the
// order must match HealthValueIndex: neck, the first measurement, stands at 11. A row left out at
// the end would still compile, as a zeroed entry with a null member, and would be read as a wake
// time.
const std::array<CHealthValueDef, kHealthValueCount> kHealthValues = {{
    {0, "weight", &E::weight, U::Weight},
    {1, "height", &E::height, U::Length},
    {2, "bodyFat", &E::bodyFat, U::Plain},
    {3, "bmi", &E::bmi, U::Plain},
    {4, "sleep", &E::sleep, U::Plain},
    {5, "wakeTime", nullptr, U::TimeOfDay},
    {6, "pulse", &E::pulse, U::Plain},
    {7, "systolic", &E::systolic, U::Plain},
    {8, "diastolic", &E::diastolic, U::Plain},
    {9, "vo2Max", &E::vo2Max, U::Plain},
    {10, "temperature", &E::temperature, U::Plain},
    {11, "neck", &E::neck, U::Length},
    {12, "shoulders", &E::shoulders, U::Length},
    {13, "chest", &E::chest, U::Length},
    {14, "stomach", &E::stomach, U::Length},
    {15, "waist", &E::waist, U::Length},
    {16, "hips", &E::hips, U::Length},
    {17, "leftBicep", &E::leftBicep, U::Length},
    {18, "rightBicep", &E::rightBicep, U::Length},
    {19, "leftForearm", &E::leftForearm, U::Length},
    {20, "rightForearm", &E::rightForearm, U::Length},
    {21, "leftThigh", &E::leftThigh, U::Length},
    {22, "rightThigh", &E::rightThigh, U::Length},
    {23, "leftCalf", &E::leftCalf, U::Length},
    {24, "rightCalf", &E::rightCalf, U::Length},
}};

double HealthValueOf(const CHealthEntry& entry, int index)
{
    // Any index outside 0 to 24 gives 0 instead of reading past the table.
    if (index < 0 || index >= kHealthValueCount)
        return 0;
    const CHealthValueDef& v = kHealthValues[index];
    if (v.member)
        return entry.*v.member;
    // The clock reading, not the time elapsed since midnight: 07:30:15 gives 25200 + 1800 + 15 =
    // 27015, even on a day when the clocks change.
    const std::tm t = LocalTime(entry.wakeTime);
    return t.tm_hour * 3600.0 + t.tm_min * 60.0 + t.tm_sec;
}
