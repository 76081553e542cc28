// SPDX-License-Identifier: GPL-3.0-or-later
// fennick-tool: checks, exports and repairs a Fennick data folder from the
// command line, without the program's window.
#include <filesystem>
#include <iostream>
#include <map>
#include <set>
#include <string>
#include <system_error>
#include <vector>

#include "commands.h"

namespace {

constexpr const char* kUsage =
    "usage: fennick-tool check [--data-dir DIR]\n"
    "       fennick-tool export --user NAME --format json|csv [--out PATH] [--data-dir DIR]\n"
    "       fennick-tool merge --folder DIR|--user NAME FILE|--shared FILE [--dry-run]\n"
    "                          [--data-dir DIR]\n"
    "       fennick-tool repair [--data-dir DIR]\n"
    "       fennick-tool restore --user NAME|--shared --date YYYY-MM-DD [--data-dir DIR]\n"
    "\n"
    "  check   reads foods.db, qbd.db and every user's file and reports what they\n"
    "          hold or what cannot be read; changes no file. Exit status 0 only\n"
    "          when everything reads.\n"
    "  export  writes one user's profile and days: JSON as one document (to PATH,\n"
    "          or standard output), CSV as one file per kind of record in the\n"
    "          folder PATH.\n"
    "  merge   merges another computer's copy of the data folder (--folder), or a\n"
    "          conflict copy of a user's file or of qbd.db, into the folder's\n"
    "          files: what one side changed is taken, what both changed is kept\n"
    "          both ways where it can be and listed. Each file replaced is kept\n"
    "          as NAME.before-merge-YYYYMMDD-HHMMSS; --dry-run changes nothing.\n"
    "  repair  runs the consistency pass and rewrites qbd.db and each user's file\n"
    "          as the program saves them, keeping every original beside it as\n"
    "          NAME.before-repair-YYYYMMDD-HHMMSS. foods.db is never written.\n"
    "  restore puts the backup of that date of a user's file (or, with --shared,\n"
    "          of qbd.db) back, keeping the file it replaces as\n"
    "          NAME.before-restore-YYYYMMDD-HHMMSS. Backups are in the data\n"
    "          folder's backups/; check lists them.\n"
    "\n"
    "  merge, repair and restore refuse while Fennick is open on the folder.\n"
    "\n"
    "  --data-dir DIR  the data folder; by default the folder of this program.\n";

// The folder this executable lies in.
std::string ProgramFolder(const char* argv0)
{
    std::error_code ec;
    std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec || self.empty())
        self = std::filesystem::absolute(argv0, ec);
    const std::filesystem::path folder = self.parent_path();
    return folder.empty() ? std::string(".") : folder.string();
}

int UsageError(const std::string& problem)
{
    std::cerr << "fennick-tool: " << problem << "\n\n" << kUsage;
    return kExitUsage;
}

}  // namespace

int main(int argc, char** argv)
{
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty())
        return UsageError("no command given");
    const std::string command = args[0];
    if (command == "help" || command == "--help" || command == "-h") {
        std::cout << kUsage;
        return kExitOk;
    }

    if (command == "merge") {
        CMergeRequest merge;
        merge.dataDir = ProgramFolder(argv[0]);
        if (const std::string problem = ParseMergeArguments(args, merge); !problem.empty())
            return UsageError(problem);
        return RunMerge(merge, std::cout);
    }

    const std::map<std::string, std::set<std::string>> allowed = {
        {"check", {"--data-dir"}},
        {"export", {"--data-dir", "--user", "--format", "--out"}},
        {"repair", {"--data-dir"}},
        {"restore", {"--data-dir", "--user", "--shared", "--date"}},
    };
    const auto known = allowed.find(command);
    if (known == allowed.end())
        return UsageError("unknown command \"" + command + "\"");

    std::map<std::string, std::string> options;
    for (size_t i = 1; i < args.size(); ++i) {
        std::string name = args[i];
        std::string value;
        const size_t equals = name.find('=');
        if (name == "--shared") {
            // a flag without a value
        } else if (name.rfind("--", 0) == 0 && equals != std::string::npos) {
            value = name.substr(equals + 1);
            name.resize(equals);
        } else if (i + 1 < args.size()) {
            value = args[++i];
        } else if (known->second.count(name)) {
            return UsageError(name + " needs a value");
        }
        if (!known->second.count(name))
            return UsageError("\"" + name + "\" is not an option of " + command);
        if (options.count(name))
            return UsageError(name + " is given twice");
        options[name] = value;
    }

    std::string dataDir = options.count("--data-dir") ? options["--data-dir"] : ProgramFolder(argv[0]);
    if (dataDir.empty())
        return UsageError("--data-dir needs a folder");
    std::error_code ec;
    if (!std::filesystem::is_directory(dataDir, ec)) {
        std::cerr << "fennick-tool: the data folder " << dataDir << " does not exist\n";
        return kExitTrouble;
    }

    if (command == "check")
        return RunCheck(dataDir, std::cout);
    if (command == "repair")
        return RunRepair(dataDir, std::cout);
    if (command == "restore") {
        CRestoreRequest restore;
        restore.dataDir = dataDir;
        restore.shared = options.count("--shared") > 0;
        restore.user = options.count("--user") ? options["--user"] : "";
        if (restore.shared == !restore.user.empty())
            return UsageError("restore needs either --user NAME or --shared");
        if (!options.count("--date") || !ParseDateText(options["--date"], restore.date))
            return UsageError("restore needs --date YYYY-MM-DD");
        return RunRestore(restore, std::cout);
    }

    CExportRequest request;
    request.dataDir = dataDir;
    if (!options.count("--user") || options["--user"].empty())
        return UsageError("export needs --user NAME");
    request.user = options["--user"];
    const std::string format = options.count("--format") ? options["--format"] : "";
    if (format == "json")
        request.format = ExportFormat::Json;
    else if (format == "csv")
        request.format = ExportFormat::Csv;
    else
        return UsageError("export needs --format json or --format csv");
    request.outPath = options.count("--out") ? options["--out"] : "";
    if (request.format == ExportFormat::Csv && request.outPath.empty())
        return UsageError("a CSV export needs --out FOLDER");
    return RunExport(request, std::cout, std::cerr);
}
