#include "app/users.h"

#include <algorithm>

#include "data/strings.h"
#include "data/datastore.h"
#include "data/usernames.h"

NewUserName CheckNewUserName(const CDataStore& store, const std::string& typed)
{
    NewUserName result{CapitalizeFirst(typed), 0};
    const auto& names = store.userNames;
    if (names.size() >= static_cast<size_t>(kMaxUsers))
        result.refusal = str::kTooManyUsers;
    else if (std::find(names.begin(), names.end(), result.name) != names.end())
        result.refusal = str::kUserNameTaken;
    else if (!IsUsableUserName(result.name))
        result.refusal = str::kUserNameNotAFileName;
    return result;
}

int AddUserName(CDataStore& store, const std::string& name)
{
    store.userNames.push_back(name);
    return static_cast<int>(store.userNames.size()) - 1;
}

SwitchResult SwitchUser(CDataStore& store, int index)
{
    if (index < 0 || static_cast<size_t>(index) >= store.userNames.size() || index == store.currentUser)
        return SwitchResult::Unchanged;
    // A shared file that cannot be written is reported by the store; the
    // switch goes on, as the user's own days are what would be lost.
    store.SaveShared(false);
    // Reading the other user's days into a store that still holds unsaved
    // days would either drop them or mix the two users' journals.
    if (!store.SaveUser(true)) {
        // A user whose name cannot be a file name never had a file; refusing
        // would keep the program with that user for good.
        if (IsUsableUserName(store.userNames[store.currentUser]))
            return SwitchResult::NotSaved;
        store.FreeDays();
    }
    store.currentUser = static_cast<uint8_t>(index);
    store.LoadUser(index);
    return SwitchResult::Switched;
}

SwitchResult CreateActiveUser(CDataStore& store, const std::string& name)
{
    return SwitchUser(store, AddUserName(store, name));
}
