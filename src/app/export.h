// SPDX-License-Identifier: GPL-3.0-or-later
// Taking a user's journal out of the program: the profile and every day as one
// JSON document or as CSV tables, one file per kind of record. The File menu
// and fennick-tool write the same files through these.
#pragma once

#include <string>
#include <vector>

#include "data/datastore.h"
#include "data/outputfile.h"
#include "data/records.h"

enum class ExportFormat { Json, Csv };

// The JSON document's "exportVersion". 2: numbers as their shortest text,
// values not recorded left out, sets counted from 1, plan dates as dates.
constexpr int kExportVersion = 2;

// What is exported: one user's profile and days. Names of foods, routines,
// exercises, fields, variables and nutrients are looked up in store, whose
// nutrient list must be built; meal totals need its food database.
struct CExportSource {
    const CDataStore& store;
    const std::string& user;
    const CUserProfile& profile;
    const std::vector<CDayRecord>& days;  // any order: they are exported by date
};

std::string ExportJson(const CExportSource& source);

struct CExportFile {
    std::string name;  // "profile.csv", "meals.csv", ...
    std::string text;
};
std::vector<CExportFile> ExportCsv(const CExportSource& source);

struct CExportOutcome {
    bool written = false;
    std::string message;  // what was written, or why nothing was
};

// Writes the JSON document to the file outPath, or the CSV tables into the
// folder outPath (created when missing), by the guarded path of every file
// written for the person (data/outputfile.h). Each file replaces its old copy
// only once it is complete; a data file is never a target.
CExportOutcome WriteExport(const CExportSource& source, ExportFormat format, const std::string& outPath,
                           SpecialFiles special);
