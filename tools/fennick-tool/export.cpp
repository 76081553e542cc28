// SPDX-License-Identifier: GPL-3.0-or-later
// fennick-tool export: one user's profile and days as JSON or CSV, through
// the program's own export.
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ostream>
#include <string>
#include <vector>

#include "app/export.h"
#include "commands.h"
#include "data/strings.h"
#include "data/usernames.h"
#include "datafolder.h"
#include "deletedvariables.h"

namespace {

// ---- reading the user

struct CUserFiles {
    CFolderContents folder;
    CUserProfile profile;
    std::vector<CDayRecord> days;
};

// Fills x for request.user; false with the reason in problem when it cannot.
bool ReadUser(const CExportRequest& request, CUserFiles& x, std::ostream& err, std::string& problem)
{
    ReadFolder(request.dataDir, x.folder);
    CDataStore& store = x.folder.store;
    store.BuildNutrientList();
    // Without it every entry would go out without its food's name and every
    // meal without its totals: nothing is written instead.
    if (!x.folder.foods.Read()) {
        problem = "foods.db " +
                  (x.folder.foods.state == CFileOutcome::State::Missing
                       ? "is in neither the data folder nor an installed folder (" + store.FoodDatabasePath() + ")"
                       : "cannot be read (" + x.folder.foods.problem + ")") +
                  "; an export needs it for the foods' names and the meal totals. Nothing was written.";
        return false;
    }

    const CFileOutcome& shared = x.folder.shared;
    if (shared.state == CFileOutcome::State::Missing)
        store.CreateExampleUser();  // as the program starts without qbd.db
    const bool listed =
        std::find(store.userNames.begin(), store.userNames.end(), request.user) != store.userNames.end();
    if (shared.state == CFileOutcome::State::Unreadable) {
        // The user's own file may still be fine; take out what can be.
        err << "fennick-tool: warning: qbd.db cannot be read (" << shared.problem
            << "); routine, exercise, field, variable and custom food names are left empty\n";
    } else if (!listed) {
        problem = "there is no user named \"" + request.user + "\"";
        for (size_t i = 0; i < store.userNames.size(); ++i)
            problem += (i ? ", \"" : " (users: \"") + store.userNames[i] + "\"";
        if (!store.userNames.empty())
            problem += ")";
        return false;
    }
    if (!IsUsableUserName(request.user)) {
        problem = "the user name \"" + request.user + "\" cannot be a file name, so the user has no file";
        return false;
    }

    const CFileOutcome file = ReadUserFile(store, request.user, x.profile, x.days);
    if (file.state == CFileOutcome::State::Missing) {
        problem = "the user \"" + request.user + "\" has no data file yet (" + store.UserFilePath(request.user) + ")";
        return false;
    }
    if (!file.Read()) {
        problem = file.problem;
        return false;
    }
    // As the program would show the user's days once it opens them.
    DropDeletedVariableValues(x.folder, x.days);
    return true;
}

// A full or closed standard output is told, not taken for a written export.
int WriteToStandardOutput(const std::string& text, std::ostream& out, std::ostream& err)
{
    errno = 0;
    out << text;
    out.flush();
    if (out)
        return kExitOk;
    const std::string why = errno != 0 ? std::strerror(errno) : "it is closed or full";
    err << "fennick-tool: " << StringResource(str::kExportStreamFailed, {why}) << "\n";
    return kExitTrouble;
}

}  // namespace

int RunExport(const CExportRequest& request, std::ostream& out, std::ostream& err)
{
    CUserFiles x;
    std::string problem;
    if (!ReadUser(request, x, err, problem)) {
        err << "fennick-tool: " << problem << "\n";
        return kExitTrouble;
    }
    const CExportSource source{x.folder.store, request.user, x.profile, x.days};
    if (request.format == ExportFormat::Json && request.outPath.empty())
        return WriteToStandardOutput(ExportJson(source), out, err);
    const CExportOutcome outcome = WriteExport(source, request.format, request.outPath, SpecialFiles::WriteAsStream);
    if (!outcome.written) {
        err << "fennick-tool: " << outcome.message << "\n";
        return kExitTrouble;
    }
    out << outcome.message << "\n";
    return kExitOk;
}
