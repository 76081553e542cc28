// SPDX-License-Identifier: GPL-3.0-or-later
// The three-way merge of two versions of qbd.db or of a user's file that grew
// apart from one base (two computers sharing a synced data folder): what one
// side changed is taken, what both changed alike is taken once, and what both
// changed differently is kept both ways where the record can hold both and
// is listed either way, so that nothing is chosen silently or lost.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "data/records.h"

class CDataStore;

// One place where both sides changed the same thing differently (or one
// deleted what the other changed).
struct CMergeConflict {
    Time date = 0;       // the day's key; 0 for the shared definitions and the profile
    std::string record;  // which record: "Lunch at 12:30", "Weight", "custom food Oat bar"
    std::string mine;    // this side's value ("(deleted)" when it deleted it)
    std::string theirs;  // the other side's value
    std::string kept;    // what the result holds
};

struct CMergeReport {
    std::vector<CMergeConflict> conflicts;
    // Days of the result that took something of the other side, in order.
    std::vector<Time> daysTaken;
    // Lines on the shared definitions: taken from the other side, renumbered.
    std::vector<std::string> sharedTaken;
    bool profileTaken = false;
    bool Changed() const { return !daysTaken.empty() || !sharedTaken.empty() || profileTaken || !conflicts.empty(); }
};

// The other side's ids that the merge gave a new number (made on both sides
// at once), per kind; every reference in that side's user files follows.
struct CIdRenumbering {
    std::map<int32_t, int32_t> foods, fields, exercises, routines, variables;
    bool Empty() const
    {
        return foods.empty() && fields.empty() && exercises.empty() && routines.empty() && variables.empty();
    }
};

// What a journal text kept both ways names the other side by.
struct CMergeSides {
    std::string theirsName;  // the other computer's file or folder
    Time theirsTime = 0;     // when its version was written
};

// qbd.db: users by name, definitions by id and name, counters the larger.
// result's shared part is replaced (its foods and days are left alone);
// base may be nullptr (no common version known: a two-way merge). The
// other side's new records whose ids this side gave too are renumbered past
// both counters, and renumbered says how.
void MergeShared(const CDataStore* base, const CDataStore& mine, const CDataStore& theirs, CDataStore& result,
                 CIdRenumbering& renumbered, CMergeReport& report);

// Puts back in result the definitions that the merged days still refer to
// but a merge dropped (deleted on one side), taken from the first of
// sources that holds them, with the definitions those list; each is listed
// as a conflict. Ids not defined anywhere are left to the consistency pass.
void KeepReferencedDefinitions(const std::vector<const CDataStore*>& sources,
                               const std::vector<const std::vector<CDayRecord>*>& days, CDataStore& result,
                               CMergeReport& report);

// Copies qbd.db's part of a store (header, counters, users, definitions).
void CopySharedPart(const CDataStore& from, CDataStore& to);

// Rewrites every reference of a user's file to the renumbered ids.
void RenumberReferences(const CIdRenumbering& ids, CUserProfile& profile, std::vector<CDayRecord>& days);

struct CUserData {
    CUserProfile profile;
    std::vector<CDayRecord> days;
};

// A user's file: days by date, then by record. names (the merged
// definitions) name routines and foods in the report; theirs must already
// use the merged ids (RenumberReferences).
void MergeUser(const CUserData* base, const CUserData& mine, const CUserData& theirs, const CMergeSides& sides,
               const CDataStore& names, CUserData& result, CMergeReport& report);

// Whose file a conflict copy is, by the names Fennick and the sync tools give
// them: "Ann (conflict 2024-05-01 093000).db", "Ann.sync-conflict-20240501-
// 093000-ABCDEFG.db", "Ann (conflicted copy 2024-05-01).db",
// "Ann_conflict-20240501-093000.db" all give "Ann" ("qbd" for qbd.db's).
// False for any other name.
bool ConflictCopyOwner(const std::string& fileName, std::string& owner);

// Where the versions of a data folder's files that this computer last read
// or wrote are kept as the bases of the next merges: a folder of the
// per-user state folder ($XDG_STATE_HOME, or ~/.local/state) named after the
// data folder's path, so that a sync tool never carries one computer's base
// to another. Empty text when there is no home folder.
std::string MergeBaseFolder(const std::string& dataDir);
// The base of the file named fileName, kept in baseFolder.
std::string MergeBasePath(const std::string& baseFolder, const std::string& fileName);
// Keeps bytes as the base of the file named fileName, unless the base holds
// them already; the versions before it stay as NAME.db.1 (the last) to
// NAME.db.3, so that a merge of two folders finds the last version both
// held. False with error set when it could not be written.
constexpr int kMergeBaseHistory = 4;
bool KeepMergeBase(const std::string& baseFolder, const std::string& fileName, const std::string& bytes,
                   std::string& error);
