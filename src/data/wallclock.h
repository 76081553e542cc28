// SPDX-License-Identifier: GPL-3.0-or-later
// Moving a journal to another zone by its clock readings: the example user
// ships with its times read as UTC, and a copy of it is moved to the local
// zone, so that its days fall on the same dates wherever it is first copied.
#pragma once

#include <string>
#include <vector>

#include "data/records.h"

// The time whose UTC clock reads what t's local clock reads.
Time UtcReadingOfLocal(Time t);
// The time whose local clock reads what t's UTC clock reads.
Time LocalReadingOfUtc(Time t);

// Every time value of the profile and the days, day keys too, through `move`.
void MoveClockReadings(CUserProfile& profile, std::vector<CDayRecord>& days, Time (*move)(Time));

// Moves the user file at `path` into the local zone when it was written with
// UTC readings (every day key reads 01:00 in UTC); a file keyed in another
// zone is left as it is. False, with the reason, when it cannot be read or
// written.
bool MoveUserFileToLocalZone(const std::string& path, std::string& error);
