// The values a health entry records, in one table: the Health page, the
// Measurements dialog, the export and the graphs all list them from here.
#pragma once

#include <array>

#include "data/records.h"

// How a value is shown and converted: weights and lengths follow the "Use
// Metric" option, the wake time is a time of day, the rest are plain numbers.
enum class HealthUnit { Plain, Weight, Length, TimeOfDay };

struct CHealthValueDef {
    int index;                    // position in kHealthValues; its name is string 2000 + index
    const char* key;              // the export's name of the value
    float CHealthEntry::*member;  // nullptr for the wake time, a Time
    HealthUnit unit;
};

constexpr int kHealthValueCount = 25;
constexpr int kWakeTimeValue = 5;
// The fourteen body measurements are the last values, in the order the
// Measurements dialog shows them: six single ones, then left and right of
// each limb.
constexpr int kFirstMeasurementValue = 11;

extern const std::array<CHealthValueDef, kHealthValueCount> kHealthValues;

// A value of an entry as a number: the wake time as seconds after its local
// midnight.
double HealthValueOf(const CHealthEntry& entry, int index);
