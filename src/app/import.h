// SPDX-License-Identifier: GPL-3.0-or-later
// Taking Fennick's own JSON export back in: into a new user, or merged day by
// day into the days of an existing one. The File menu and fennick-tool read
// the same documents through this.
#pragma once

#include <string>
#include <vector>

#include "data/datastore.h"

struct CImportOutcome {
    bool imported = false;
    // What was read, or why nothing was: the place in the document and the
    // problem ("days[3].meals[0].entries[1].amount: ...").
    std::string message;
    size_t newDays = 0, mergedDays = 0, unchangedDays = 0;
    std::vector<std::string> kept;  // values both held differently; the journal's stayed
};

// Reads document (the text of an export, version 1 or 2) into store, whose
// days and profile are those of the user it goes into (none for a new user:
// the profile then comes from the document). Foods are matched by their
// database id, custom foods by name and values, exercises, fields, routines
// and variables by name; those missing are made (with the document's id
// when it is free). A document of another shape or version, a value beyond
// what typing allows or a reference to nothing is refused, and then store
// is left exactly as it was.
CImportOutcome ImportJson(CDataStore& store, const std::string& document, bool newUser);
