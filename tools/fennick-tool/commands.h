// SPDX-License-Identifier: GPL-3.0-or-later
// The commands of fennick-tool. Each returns the process exit status:
// 0 success, 1 something could not be read or written, 2 a usage error.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "app/export.h"
#include "data/backups.h"

constexpr int kExitOk = 0;
constexpr int kExitTrouble = 1;
constexpr int kExitUsage = 2;

// Reads every file of the folder and reports what it holds; writes nothing.
int RunCheck(const std::string& dataDir, std::ostream& out);

struct CExportRequest {
    std::string dataDir;
    std::string user;
    ExportFormat format = ExportFormat::Json;
    std::string outPath;  // empty: JSON to standard output
};
int RunExport(const CExportRequest& request, std::ostream& out, std::ostream& err);

// Runs the consistency pass and rewrites qbd.db and the users' files the way
// the program saves them, keeping each original beside it.
int RunRepair(const std::string& dataDir, std::ostream& out);

// Puts the backup of a date back in place of a user's file (or of qbd.db),
// keeping the file it replaces.
struct CRestoreRequest {
    std::string dataDir;
    std::string user;     // whose file
    bool shared = false;  // qbd.db instead
    // qbd.db exactly as backed up, even where records made since rely on
    // what it lacks (they are counted first).
    bool exact = false;
    BackupDate date;
};
int RunRestore(const CRestoreRequest& request, std::ostream& out);

// Reads a JSON export into a user of the folder (import.cpp).
struct CImportRequest {
    std::string dataDir;
    std::string user;
    bool userGiven = false;
    std::string file;
};
int RunImport(const CImportRequest& request, std::ostream& out, std::ostream& err);

// Merges another computer's copy of the data folder (its qbd.db and every
// user's file), or one conflict copy of a user's file or of qbd.db, into the
// folder's files; with dryRun only says what it would merge.
struct CMergeRequest {
    std::string dataDir;
    std::string folder;  // --folder DIR
    std::string user;    // --user NAME FILE
    std::string file;    // the conflict copy (--user or --shared)
    bool shared = false;
    bool dryRun = false;
};
int RunMerge(const CMergeRequest& request, std::ostream& out);
class CDataStore;
// check's lines on the conflict copies in the folder and how to merge each.
void ReportConflictCopies(const std::string& dataDir, const CDataStore& store, std::ostream& out);
