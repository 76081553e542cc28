#include "deletedvariables.h"

#include <algorithm>

namespace {
bool IsDeleted(const CDataStore& store, const CVariableValue& value)
{
    return store.sharedDefinitionsKnown && store.FindVariableDef(value.variable) == nullptr;
}
}  // namespace

size_t DeletedVariableValues(const CDataStore& store, const CDayRecord& day)
{
    const auto& values = day.health.values;
    return static_cast<size_t>(
        std::count_if(values.begin(), values.end(), [&](const CVariableValue& v) { return IsDeleted(store, v); }));
}

size_t DropDeletedVariableValues(const CDataStore& store, std::vector<CDayRecord>& days)
{
    size_t dropped = 0;
    for (CDayRecord& day : days)
        dropped += std::erase_if(day.health.values, [&](const CVariableValue& v) { return IsDeleted(store, v); });
    return dropped;
}
