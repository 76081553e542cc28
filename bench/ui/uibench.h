// SPDX-License-Identifier: GPL-3.0-or-later
// What the window's benchmarks share: the data folder main() prepares, with
// two users and the shipped foods.db, and start-up showing no dialog.
#pragma once

#include "app/appdirs.h"

class QTemporaryDir;

extern QTemporaryDir* g_dataDir;
CDataFolders BenchFolders();
