// SPDX-License-Identifier: GPL-3.0-or-later
// Values of variables whose definition was deleted while their user's file was
// not open: the program drops them when it next opens that user, and the
// tool treats them the same way.
#pragma once

#include <cstddef>
#include <vector>

#include "data/datastore.h"
#include "data/records.h"
#include "datafolder.h"

// Whether the folder's definitions can tell a deleted variable: not when
// qbd.db could not be read, nor when it was written with stand-ins while its
// predecessor could not be read (the program then keeps every value too).
bool DefinitionsKnown(const CFolderContents& folder);

// How many of the day's variable values refer to no definition in store;
// none unless the definitions are known (DefinitionsKnown).
size_t DeletedVariableValues(const CDataStore& store, bool definitionsKnown, const CDayRecord& day);
// Leaves those values out of the days; how many went.
size_t DropDeletedVariableValues(const CFolderContents& folder, std::vector<CDayRecord>& days);
