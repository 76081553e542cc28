// SPDX-License-Identifier: GPL-3.0-or-later
// The one way every file the person asks for is written (an export, a PDF, a
// graph's CSV): never into the data folder or its backups, by any path, never
// over one of the store's .db files, never over a link or a special file it
// would replace, and never waiting on a FIFO nobody reads.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "data/datastore.h"

// What a FIFO or a character device at the path gets: the program's window
// refuses it (a write could wait on its reader); the tool, which may wait,
// writes it as a stream.
enum class SpecialFiles { Refuse, WriteAsStream };

struct COutputResult {
    enum class Status { Written, Refused, Failed };
    Status status = Status::Failed;
    // Refused: the whole sentence to show. Failed: the reason alone, for the
    // caller's sentence. Written: empty.
    std::string message;
    bool Written() const { return status == Status::Written; }
};

// Whether writing outPath would replace one of the .db files of the store's
// folders (by any path to it: a link, another letter case) or put a new .db
// file there, which the program would then read as a user's file.
bool IsDataFilePath(const CDataStore& store, const std::string& outPath);

// Whether path may be written as one file: Written when it may.
COutputResult CheckOutputFile(const CDataStore& store, const std::string& path, SpecialFiles special);

// Writes bytes to path after CheckOutputFile: a regular file is replaced only
// once the new one is complete; a stream is written as it comes.
COutputResult WriteOutputFile(const CDataStore& store, const std::string& path, const std::string& bytes,
                              SpecialFiles special);

// Writes files (a name and its bytes each) into folder, created when missing;
// a link or special file among them is refused before anything is written.
COutputResult WriteOutputFolder(const CDataStore& store, const std::string& folder,
                                const std::vector<std::pair<std::string, std::string>>& files);
