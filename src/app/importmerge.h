// SPDX-License-Identifier: GPL-3.0-or-later
// The import's merge of a day read from an export into the day the journal
// holds, record by record: nothing already there is doubled or replaced.
// Small and self-contained for now; the merge of two computers' files may
// later take it over.
#pragma once

#include <string>
#include <vector>

#include "data/records.h"

struct CImportMergeCounts {
    size_t recordsAdded = 0;
    // A value both hold, differently: the journal's is kept; one line each.
    std::vector<std::string> kept;
};

// Meals by kind and time (their entries by food and amount), health values
// one by one (a value of 0 takes the imported one), variable values by
// variable and time, workouts by routine and time (their sets by exercise,
// number and time), journal texts by category (an imported text the journal
// does not hold yet is added after it).
void MergeImportedDay(CDayRecord& into, const CDayRecord& from, const std::string& dateText,
                      CImportMergeCounts& counts);

// The health entry's measurements by the export's names (the values of
// data/healthvalues.h that are numbers).
struct CHealthMeasurement {
    const char* key;
    float CHealthEntry::*member;
};
std::vector<CHealthMeasurement> HealthMeasurements();
