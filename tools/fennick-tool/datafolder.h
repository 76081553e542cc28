// SPDX-License-Identifier: GPL-3.0-or-later
// Read-only access to a data folder: every file is read whole and decoded in
// memory, so nothing in the folder is renamed, moved aside or written.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "data/datastore.h"

// What became of one file.
struct CFileOutcome {
    enum class State { Read, Missing, Unreadable };
    State state = State::Missing;
    std::string problem;  // why it is unreadable
    std::string bytes;    // the file as read (qbd.db only)
    uint64_t digest = 0;  // of the bytes read, and their number
    size_t size = 0;
    size_t unusedBytes = 0;  // bytes after the last record
    bool Read() const { return state == State::Read; }
};

class CArchiveReader;

// Reads a file whole and hands it to decode; a file decode rejects (it throws)
// is unreadable. The bytes are dropped unless keepBytes is set.
CFileOutcome ReadAndDecode(const std::string& path, const std::function<void(CArchiveReader&)>& decode,
                           bool keepBytes = true);

// The installed folders in which ReadFolder looks for foods.db when the data
// folder holds none (CFolderPlan::shippedDirs); main sets them once.
void UseShippedFolders(std::vector<std::string> dirs);

// foods.db, then qbd.db, into a fresh store whose dataDir is dir. A file that
// cannot be decoded leaves its part of the store empty (as after a missing file).
struct CFolderContents {
    CDataStore store;
    CFileOutcome foods;
    CFileOutcome shared;
};
void ReadFolder(const std::string& dir, CFolderContents& into);

// One user's file; profile and days hold its contents only when it was read.
// The outcome keeps the file's size and digest, not its bytes.
CFileOutcome ReadUserFile(const CDataStore& store, const std::string& userName, CUserProfile& profile,
                          std::vector<CDayRecord>& days);
// The same a day at a time, holding one day only.
CFileOutcome ReadUserFileByDay(const CDataStore& store, const std::string& userName, CUserProfile& profile,
                               const std::function<void(const CDayRecord&)>& onDay);

// The file name of a path, for messages.
std::string BaseName(const std::string& path);

// "YYYYMMDD-HHMMSS", local time now.
std::string StampNow();
// path.LABEL-STAMP, or with -2, -3 ... when that exists already; empty text
// when the folder cannot be looked at.
std::string KeptCopyPath(const std::string& path, const std::string& label, const std::string& stamp);

// Whether a command that writes may work in dataDir: only in a data folder
// (LooksLikeDataFolder), so that its lock file lands nowhere else; prints
// why not.
bool MayWriteIn(const std::string& dataDir, std::ostream& out);

// Takes the data folder's lock for a command that writes; prints why not and
// returns false when the program (or another command) holds it.
class CFolderLock;
bool LockForWriting(const CFolderLock& lock, const std::string& dataDir, std::ostream& out);
