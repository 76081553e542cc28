// SPDX-License-Identifier: GPL-3.0-or-later
// The three kinds of data file: foods.db (read only), qbd.db (shared by all
// users) and one file per user. Decoders throw CArchiveError on a truncated
// or corrupt file; encoders produce the exact bytes the program saves.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "data/archive.h"
#include "data/records.h"

class CDataStore;

// foods.db: foods, nutrient definitions, food groups, reference intakes.
// Fills into.foods (and its id index), nutrientDefs, foodGroups, intakeRefs.
void DecodeFoodDatabase(CArchiveReader& in, CDataStore& into);
std::string EncodeFoodDatabase(const std::vector<CFood>& foods, const std::vector<CNutrientDef>& nutrientDefs,
                               const std::vector<CFoodGroup>& groups, const std::vector<CIntakeRef>& intakeRefs);

// qbd.db: header, counters, user names, custom foods, fields, exercises,
// routines and user variables, appended to into's lists.
void DecodeSharedFile(CArchiveReader& in, CDataStore& into);
std::string EncodeSharedFile(const CDataStore& store);

// A user's file: the profile (overwritten field by field; the tail only when
// the file's version is above 129), then the days, appended.
void DecodeUserFile(CArchiveReader& in, CUserProfile& profile, std::vector<CDayRecord>& days);
// The same, a day at a time: each day is handed over and dropped, so that
// only one is held (for what looks at each day once).
void DecodeUserFileByDay(CArchiveReader& in, CUserProfile& profile,
                         const std::function<void(const CDayRecord&)>& onDay);
// The days are written in the order held, or last to first when reversed.
std::string EncodeUserFile(const CUserProfile& profile, const std::vector<CDayRecord>& days, bool reversed = false);

// One workout as the user's file holds it, for files of a single workout
// (the draft of one being recorded). The read leaves workout as it was when
// it fails.
void ReadWorkout(CArchiveReader& in, CWorkout& workout);
void WriteWorkout(CArchiveWriter& out, const CWorkout& workout);
