// SPDX-License-Identifier: GPL-3.0-or-later
// What happens to the store when users are created and chosen; the user
// dialogs only collect the answers and show the messages.
#pragma once

#include <string>

class CDataStore;

// A typed name as it would be stored, and why it is refused (a string id) or
// 0 when it can be added.
struct NewUserName {
    std::string name;
    int refusal = 0;
    std::string refusalText;  // what the person is told
};

// First character in upper case; refused when the store is full, when the
// name is taken (compared byte for byte), empty, one of the program's own
// file names, not a file name, or when its file would be another listed
// user's (a folder that ignores letter case).
NewUserName CheckNewUserName(const CDataStore& store, const std::string& typed);

// Appends an accepted name to the user list and returns its index. The new
// user is not made active.
int AddUserName(CDataStore& store, const std::string& name);

enum class SwitchResult {
    Unchanged,  // the user is already active (or there is no such user): nothing written
    Switched,
    NotSaved,  // the active user's file could not be written, so the user stays active
};

// Makes another user active: the shared file and the active user's file are
// written, then the chosen user's file is read. The caller refreshes the pages
// and shows the store's notices.
SwitchResult SwitchUser(CDataStore& store, int index);

// Initial Setup's new user: added, then made active as by SwitchUser. When the
// switch fails the name stays in the list.
SwitchResult CreateActiveUser(CDataStore& store, const std::string& name);
