// SPDX-License-Identifier: GPL-3.0-or-later
// Where the program keeps its files: the data folder it writes, and the
// installed folders its read-only files come from.
#pragma once

#include <QString>
#include <QStringList>
#include <string>

class CDataStore;

struct CDataFolders {
    // qbd.db and the users' files live here.
    QString dataDir;
    // Searched after dataDir for foods.db, tips.txt and the example files.
    QStringList installedDirs;
    // Where a fresh dataDir's example files come from (CFolderPlan).
    QStringList exampleDirs;

    // The first of dataDir and installedDirs that holds fileName; dataDir's
    // path when none does.
    QString Locate(const QString& fileName) const;
};

// A path as the core's file calls take it: the platform's separators and the
// file system's encoding.
std::string LocalPath(const QString& path);

// The example files a fresh user folder starts with.
QStringList ExampleFileNames();

// Decides the data folder as PlanDataFolders (data/datafolders.h) does, and
// makes it when missing. A data folder that holds no qbd.db yet (a first
// start, a fresh --data-dir) gets the shipped example files; nothing there
// is ever overwritten.
CDataFolders ResolveDataFolders(const QString& executableDir, const QString& dataDirOption);
// The folders ResolveDataFolders decides, without making or copying
// anything: what the program may look at before it settles them.
CDataFolders PlannedDataFolders(const QString& executableDir, const QString& dataDirOption);

// Points the store at the folders: dataDir, and the food database's own
// folder when Locate finds it elsewhere.
void SetStoreFolders(CDataStore& store, const CDataFolders& folders);
// The food database a store pointed at the folders reads.
std::string FoodDatabaseFile(const CDataFolders& folders);
