// SPDX-License-Identifier: GPL-3.0-or-later
// Reading the food database, also ahead of the store's load: on a thread of
// its own while the program starts.
#pragma once

#include <future>
#include <optional>
#include <string>

#include "data/datastore.h"

// foods.db as read from one path: its tables, or what the person is told.
struct CFoodDatabaseRead {
    std::string path;
    bool loaded = false;
    // When loaded: foods with their id index, nutrientDefs, foodGroups and
    // intakeRefs. Nothing else in it is set.
    CDataStore tables;
    // When not: why no food can be looked up.
    std::string notice;
};

// Reads and decodes the food database at path. A file that is missing, or
// cannot be read or decoded, gives its notice; anything else thrown goes on
// to the caller, as it does from the store's load.
CFoodDatabaseRead ReadFoodDatabase(const std::string& path);

// The read of one food database, started on a thread of its own when this is
// made. It writes nothing but its own result, reads no shared state but
// PlatformFaults(), and never the locale or the environment (see
// ReadFileBytesQuietly), so the main thread may meanwhile start the toolkit.
// The store's load takes it, or reads for itself.
class CFoodDatabasePreload {
public:
    explicit CFoodDatabasePreload(std::string path);
    // Waits for the thread.
    ~CFoodDatabasePreload() = default;
    CFoodDatabasePreload(const CFoodDatabasePreload&) = delete;
    CFoodDatabasePreload& operator=(const CFoodDatabasePreload&) = delete;

    const std::string& Path() const { return path_; }
    // Returns once the read is done.
    void Wait() const;
    // Once only: waits, then gives the read when it was of exactly this path
    // and came to an end the load can use (what it threw is thrown here).
    // Nothing when it was of another path, when its file could not be read
    // (the caller reads it again itself, for the reason), when it
    // is taken already, or when no thread could be started.
    std::optional<CFoodDatabaseRead> Take(const std::string& path);

private:
    std::string path_;
    // Nothing in it when the file could not be read.
    std::future<std::optional<CFoodDatabaseRead>> read_;
};
