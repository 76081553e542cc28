// Values of variables whose definition was deleted while their user's file was
// not open: the program drops them when it next opens that user, and the
// tool treats them the same way.
#pragma once

#include <cstddef>
#include <vector>

#include "data/datastore.h"
#include "data/records.h"

// How many of the day's variable values refer to no definition in store;
// none while the definitions are stand-ins, which cannot tell a deleted
// variable from a lost one.
size_t DeletedVariableValues(const CDataStore& store, const CDayRecord& day);
// Leaves those values out of the days; how many went.
size_t DropDeletedVariableValues(const CDataStore& store, std::vector<CDayRecord>& days);
