// SPDX-License-Identifier: GPL-3.0-or-later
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

// Positions of the values the Health page shows in boxes of its own. The
// fourteen body measurements follow, in the order the Measurements dialog
// shows them: six single ones, then left and right of each limb.
enum HealthValueIndex : int {
    kWeightValue,
    kHeightValue,
    kBodyFatValue,
    kBmiValue,
    kSleepValue,
    kWakeTimeValue,
    kPulseValue,
    kSystolicValue,
    kDiastolicValue,
    kVo2MaxValue,
    kTemperatureValue,
    kFirstMeasurementValue,
};
constexpr int kHealthValueCount = 25;

extern const std::array<CHealthValueDef, kHealthValueCount> kHealthValues;

// A value of an entry as a number: the wake time as seconds after its local
// midnight.
double HealthValueOf(const CHealthEntry& entry, int index);
