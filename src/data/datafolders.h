// SPDX-License-Identifier: GPL-3.0-or-later
// Where Fennick keeps its files. The program and fennick-tool both decide the
// folders here, so the tool finds what the program writes.
#pragma once

#include <string>
#include <vector>

// What the per-user and system folders are made from: $HOME,
// $XDG_DATA_HOME and $XDG_DATA_DIRS.
struct CFolderEnvironment {
    std::string home;
    std::string xdgDataHome;
    std::string xdgDataDirs;
};
CFolderEnvironment FolderEnvironmentNow();

struct CFolderPlan {
    // qbd.db, the users' files, their backups and the folder lock.
    std::string dataDir;
    // Searched after dataDir for foods.db and tips.txt, first to last.
    std::vector<std::string> shippedDirs;
    // Where a fresh data folder's example files are copied from: the shipped
    // folders but the program's own, whose qbd.db may be a person's.
    std::vector<std::string> exampleDirs;
    // dataDir was named by --data-dir.
    bool chosen = false;

    // The first of dataDir and shippedDirs that holds fileName; the path in
    // dataDir when none does.
    std::string Locate(const std::string& fileName) const;
};

// The per-user data folder: $XDG_DATA_HOME (or ~/.local/share) with
// "ORV Fennick/Fennick" under it.
std::string PerUserDataFolder(const CFolderEnvironment& env);

// This machine's own folder, never synced with the data folder (drafts of
// workouts, merge bases, emergency copies): $XDG_STATE_HOME (or
// ~/.local/state) with "ORV Fennick/Fennick" under it; empty without a home.
std::string MachineStateFolder();
// A name for a data folder that is the same on every run and build: the
// FNV-1a hash of its absolute, canonical path, in hex.
std::string DataFolderKey(const std::string& dataDir);

// Decides the folders, without making or copying anything:
// - dataDirOption (--data-dir) when given;
// - otherwise the program's folder when it holds foods.db and can be
//   written (a build folder, or a portable installation in one folder);
// - otherwise the per-user data folder.
// The shipped files come from the program's folder when it holds foods.db,
// then <prefix>/share/fennick beside <prefix>/bin, then each of
// $XDG_DATA_DIRS with "ORV Fennick/Fennick" under it.
CFolderPlan PlanDataFolders(const std::string& programDir, const std::string& dataDirOption,
                            const CFolderEnvironment& env);

// Whether dir holds what a data folder holds (qbd.db, or a backups folder):
// commands that write take the folder's lock only there, and so leave no
// file in a folder that is not one (a program's bin folder).
bool LooksLikeDataFolder(const std::string& dir);
