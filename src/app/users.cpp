// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/users.h"

#include <algorithm>

#include "data/datastore.h"
#include "data/strings.h"
#include "data/usernames.h"

NewUserName CheckNewUserName(const CDataStore& store, const std::string& typed)
{
    NewUserName result;
    result.name = CapitalizeFirst(typed);
    const auto& names = store.userNames;
    if (names.size() >= static_cast<size_t>(kMaxUsers))
        result.refusal = str::kTooManyUsers;
    else if (std::find(names.begin(), names.end(), result.name) != names.end())
        result.refusal = str::kUserNameTaken;
    else if (result.name.empty())
        result.refusal = str::kUserNameEmpty;
    else if (IsReservedUserName(result.name))
        result.refusal = str::kUserNameReserved;
    else if (!IsUsableUserName(result.name))
        result.refusal = str::kUserNameNotAFileName;
    else if (!LeavesRoomForCopyNames(result.name))
        result.refusal = str::kUserNameTooLong;
    else if (const int other = store.UserSharingFile(result.name); other >= 0) {
        const std::string& owner = names[static_cast<size_t>(other)];
        result.refusal = str::kUserNameSharesFile;
        result.refusalText = StringResource(result.refusal, {owner, owner + ".db"});
    }
    if (result.refusal != 0 && result.refusalText.empty())
        result.refusalText = StringResource(result.refusal);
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

namespace {
// A list with no column chosen shows only its dates: a new user starts with
// the example user's columns instead.
void GiveDefaultColumns(CDataStore& store)
{
    CUserProfile& p = store.profile;
    if (p.historyColumns.columns[0] == -1) {
        const int32_t history[] = {nutrient::kEnergy,  nutrient::kFat,   nutrient::kCarbohydrate,
                                   nutrient::kProtein, nutrient::kFibre, nutrient::kPercentFat};
        p.historyColumns = CColumnLayout{};
        std::copy(std::begin(history), std::end(history), p.historyColumns.columns.begin());
    }
    if (p.fitnessColumns.columns[0] == -1) {
        p.fitnessColumns = CColumnLayout{};
        size_t next = 0;
        for (const char* name : {"Reps", "Weight", "Comment"})
            for (const CExerciseField& f : store.fields)
                if (f.name == name)
                    p.fitnessColumns.columns[next++] = f.id;
    }
}
}  // namespace

SwitchResult CreateActiveUser(CDataStore& store, const std::string& name)
{
    const SwitchResult result = SwitchUser(store, AddUserName(store, name));
    if (result == SwitchResult::Switched)
        GiveDefaultColumns(store);
    return result;
}
