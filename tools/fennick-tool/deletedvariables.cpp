// SPDX-License-Identifier: GPL-3.0-or-later
#include "deletedvariables.h"

#include <algorithm>

// Finds the variable values whose definition is gone, to count them for a report or erase them
// from days in memory. Both hold back while the definitions are not known, because an empty list
// would make every value look deleted.
bool DefinitionsKnown(const CFolderContents& folder)
{
    if (folder.shared.state == CFileOutcome::State::Missing)
        return true;  // the program starts with the example user's definitions
    return folder.shared.Read() && !folder.store.IsStandInSharedFile(folder.shared.bytes);
}

size_t DeletedVariableValues(const CDataStore& store, bool definitionsKnown, const CDayRecord& day)
{
    if (!definitionsKnown)
        return 0;
    const auto& values = day.health.values;
    return static_cast<size_t>(std::count_if(values.begin(), values.end(), [&](const CVariableValue& v) {
        return store.FindVariableDef(v.variable) == nullptr;
    }));
}

size_t DropDeletedVariableValues(const CFolderContents& folder, std::vector<CDayRecord>& days)
{
    if (!DefinitionsKnown(folder))
        return 0;
    size_t dropped = 0;
    // Only the value lists shrink; a day left with no values stays in place.
    for (CDayRecord& day : days)
        dropped += std::erase_if(day.health.values, [&](const CVariableValue& v) {
            return folder.store.FindVariableDef(v.variable) == nullptr;
        });
    return dropped;
}
