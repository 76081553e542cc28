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

#include "app/version.h"
#include "commands.h"
#include "data/datafolders.h"
#include "datafolder.h"

namespace {

// Printed to standard output for help, and to standard error below the problem for a usage error.
// It is plain text that nothing checks against kOptions and CommandOptions, so an option added or
// changed there has to be changed here too.
constexpr const char* kUsage =
    "usage: fennick-tool [--data-dir DIR] check\n"
    "       fennick-tool [--data-dir DIR] export --user NAME --format json|csv [--out PATH]\n"
    "       fennick-tool [--data-dir DIR] repair\n"
    "       fennick-tool [--data-dir DIR] restore --user NAME|--shared [--exact] --date YYYY-MM-DD\n"
    "       fennick-tool [--data-dir DIR] import --user NAME FILE.json\n"
    "       fennick-tool [--data-dir DIR] merge --folder DIR|--user NAME FILE|--shared FILE\n"
    "                                           [--dry-run]\n"
    "       fennick-tool --help | --version\n"
    "\n"
    "  check   reads foods.db, qbd.db and every user's file and reports what they\n"
    "          hold or what cannot be read; changes no file. Exit status 0 only\n"
    "          when everything reads.\n"
    "  export  writes one user's profile and days: JSON as one document (to PATH,\n"
    "          or standard output), CSV as one file per kind of record in the\n"
    "          folder PATH. It needs foods.db for the foods' names and totals.\n"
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
    "          folder's backups/; check lists them. --shared keeps what records\n"
    "          made since rely on (definitions, fields of exercises, exercises of\n"
    "          routines) and leaves users deleted since deleted; --exact\n"
    "          restores it as it is. Either way it first counts, per user, the\n"
    "          records that the restored qbd.db would newly leave out.\n"
    "\n"
    "  import  reads a JSON export into the user NAME: a new user, or merged\n"
    "          day by day into that user's days, keeping the files it replaces.\n"
    "\n"
    "  repair, restore, import and merge refuse while Fennick is open on the\n"
    "  folder;\n"
    "  repair and restore also in a folder that holds neither qbd.db nor backups/.\n"
    "  Options may come before or after the command.\n"
    "\n"
    "  --data-dir DIR  the data folder. By default the one Fennick uses: the\n"
    "                  program's own folder when it holds foods.db and can be\n"
    "                  written (a build), otherwise the per-user folder\n"
    "                  ($XDG_DATA_HOME or ~/.local/share, then ORV Fennick/Fennick).\n"
    "                  foods.db is read from the data folder when it holds one,\n"
    "                  otherwise from the installed <prefix>/share/fennick.\n"
    "  --help          this text; --version the version.\n"
    "\n"
    "  Exit status: 0 done, 1 something could not be read or written, 2 a usage error.\n";

// Every option of any command, and whether a value follows it.
struct COptionRule {
    // Spelled with its leading dashes, as it is compared with the typed word and used as the key
    // in CCommandLine::options.
    const char* name;
    bool takesValue;
};
// The rules are shared by all commands, so an option takes a value everywhere or nowhere. --shared
// is a flag because restore uses it alone; in "merge --shared FILE" the FILE is therefore not its
// value but an operand.
constexpr COptionRule kOptions[] = {
    {"--data-dir", true}, {"--user", true},   {"--format", true}, {"--out", true},      {"--date", true},
    {"--shared", false},  {"--exact", false}, {"--folder", true}, {"--dry-run", false},
};

// The options each command takes.
const std::map<std::string, std::set<std::string>>& CommandOptions()
{
    // Built once, at the first call, and then returned by reference. main relies on that: it
    // compares an iterator from one call with end() from another, which is only valid within the
    // same map.
    static const std::map<std::string, std::set<std::string>> options = {
        {"check", {"--data-dir"}},
        {"export", {"--data-dir", "--user", "--format", "--out"}},
        {"repair", {"--data-dir"}},
        {"restore", {"--data-dir", "--user", "--shared", "--exact", "--date"}},
        {"import", {"--data-dir", "--user"}},
        {"merge", {"--data-dir", "--folder", "--user", "--shared", "--dry-run"}},
    };
    return options;
}

// What ParseCommandLine understood of the words, before main checks whether the options and
// operands suit the command.
struct CCommandLine {
    std::string command;
    // Keyed by the name with its dashes. A flag is stored with an empty value, and "--user=" gives
    // an empty value too, so whether an option was given is asked with count() and not by looking
    // at the value.
    std::map<std::string, std::string> options;
    // The words after the command that are not options (import's and merge's file).
    std::vector<std::string> operands;
    bool help = false;
    bool version = false;
};

// Reads the command and its options in any order; false with the problem
// told when a word is not understood.
bool ParseCommandLine(const std::vector<std::string>& args, CCommandLine& line, std::string& problem)
{
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Only noted here, and the loop goes on, so an unknown option beside --help is still
        // reported as a problem. A "--help" that follows an option needing a value is taken as
        // that value and does not arrive here.
        if (arg == "--help" || arg == "-h") {
            line.help = true;
            continue;
        }
        if (arg == "--version") {
            line.version = true;
            continue;
        }
        // rfind with position 0 tests whether the word begins with "--". Anything else is a plain
        // word, a single-dash word such as "-x" included: the first is the command and later ones
        // are operands, wherever the options stand between them.
        if (arg.rfind("--", 0) != 0) {
            if (line.command.empty())
                line.command = arg;
            else
                line.operands.push_back(arg);
            continue;
        }
        std::string name = arg;
        std::string value;
        // Split at the first equals sign only, so "--out=a=b" gives the name --out and the value
        // "a=b".
        const size_t equals = name.find('=');
        const bool valueGiven = equals != std::string::npos;
        if (valueGiven) {
            value = name.substr(equals + 1);
            name.resize(equals);
        }
        const COptionRule* rule = nullptr;
        for (const COptionRule& o : kOptions)
            if (name == o.name)
                rule = &o;
        if (!rule) {
            problem = "unknown option \"" + name + "\"";
            return false;
        }
        // The next word is taken as the value whatever it looks like, and ++i keeps the loop from
        // reading it again. With "--user Ann check", i moves from 0 to 1 here, and the loop
        // continues with "check" as the command.
        if (rule->takesValue && !valueGiven) {
            if (i + 1 >= args.size()) {
                problem = name + " needs a value";
                return false;
            }
            value = args[++i];
        } else if (!rule->takesValue && valueGiven) {
            problem = name + " takes no value";
            return false;
        }
        // Asked before the value is stored, because the assignment below would silently let the
        // second one win.
        if (line.options.count(name)) {
            problem = name + " is given twice";
            return false;
        }
        line.options[name] = value;
    }
    return true;
}

// The folder this executable lies in.
std::string ProgramFolder(const char* argv0)
{
    // On Linux this link leads to the running executable itself, also when it was started through
    // PATH and argv0 is a bare name. Only when it cannot be read is argv0 used, resolved against
    // the current directory.
    std::error_code ec;
    std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec || self.empty())
        self = std::filesystem::absolute(argv0, ec);
    const std::filesystem::path folder = self.parent_path();
    // An empty folder would not name any directory, so the current one stands in for it.
    return folder.empty() ? std::string(".") : folder.string();
}

int UsageError(const std::string& problem)
{
    // The problem comes first and the whole usage after it, both on standard error, so that
    // redirected output of a command stays free of them.
    std::cerr << "fennick-tool: " << problem << "\n\n" << kUsage;
    return kExitUsage;
}

}  // namespace

int main(int argc, char** argv)
{
    CCommandLine line;
    std::string problem;
    // Starts at argv + 1 to leave out the program's own name.
    if (!ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc), line, problem))
        return UsageError(problem);
    // Answered before the command, its options and the data folder are looked at, so help and
    // version work without a data folder and even beside an unknown command.
    if (line.help || line.command == "help") {
        std::cout << kUsage;
        return kExitOk;
    }
    if (line.version) {
        std::cout << "fennick-tool " << ProgramVersionText() << "\n";
        return kExitOk;
    }
    if (line.command.empty())
        return UsageError("no command given");
    // known stays in use below: its second part is the set of options this command accepts.
    const auto known = CommandOptions().find(line.command);
    if (known == CommandOptions().end())
        return UsageError("unknown command \"" + line.command + "\"");
    const std::string& command = line.command;
    std::map<std::string, std::string>& options = line.options;
    // The parser accepts every option of any command, so "check --user Ann" gets this far and is
    // refused here.
    for (const auto& [name, value] : options)
        if (!known->second.count(name))
            return UsageError("\"" + name + "\" is not an option of " + command);
    // Only import and merge take a word of their own, the file.
    const size_t operandsTaken = command == "import" || command == "merge" ? 1 : 0;
    // operandsTaken is also the index of the first word too many. "check a" has one operand where
    // none is taken and names operands[0]; "import a.json b" has two where one is taken and names
    // operands[1], the "b". A missing file is left to the command's own branch.
    if (line.operands.size() > operandsTaken)
        return UsageError("\"" + line.operands[operandsTaken] + "\" is neither an option nor the only command");

    // An empty text is what PlanDataFolders is given when the option is absent, so an empty value
    // must be refused here or it would pass for no choice at all.
    if (options.count("--data-dir") && options["--data-dir"].empty())
        return UsageError("--data-dir needs a folder");
    // The folders as the program decides them.
    const CFolderPlan folders = PlanDataFolders(
        ProgramFolder(argv[0]), options.count("--data-dir") ? options["--data-dir"] : "", FolderEnvironmentNow());
    const std::string& dataDir = folders.dataDir;
    std::error_code ec;
    // With an error code the test does not throw; a path that cannot be examined counts as no
    // folder.
    if (!std::filesystem::is_directory(dataDir, ec)) {
        std::cerr << "fennick-tool: the data folder " << dataDir << " does not exist";
        if (!folders.chosen)
            std::cerr << " (Fennick makes it when it first starts; --data-dir names another)";
        std::cerr << "\n";
        return kExitTrouble;
    }
    // Has to come before the commands run, since they look up foods.db in the installed folders
    // when the data folder holds none.
    UseShippedFolders(folders.shippedDirs);
    if (command == "check")
        return RunCheck(dataDir, std::cout);
    if (command == "repair")
        return RunRepair(dataDir, std::cout);
    if (command == "restore") {
        CRestoreRequest restore;
        restore.dataDir = dataDir;
        restore.shared = options.count("--shared") > 0;
        restore.exact = options.count("--exact") > 0;
        // Checked before the choice between user and shared, so "--exact" with a user gets the
        // message that fits it.
        if (restore.exact && !restore.shared)
            return UsageError("--exact goes with --shared");
        restore.user = options.count("--user") ? options["--user"] : "";
        // The two sides are equal in exactly the two wrong cases. With --shared and a user both
        // are true, with neither both are false; with just one of them they differ and the command
        // goes on. An empty --user counts as not given.
        if (restore.shared == !restore.user.empty())
            return UsageError("restore needs either --user NAME or --shared");
        // ParseDateText also fills restore.date, so this test is what sets the date and not only a
        // check of it.
        if (!options.count("--date") || !ParseDateText(options["--date"], restore.date))
            return UsageError("restore needs --date YYYY-MM-DD");
        return RunRestore(restore, std::cout);
    }
    if (command == "merge") {
        CMergeRequest merge;
        merge.dataDir = dataDir;
        merge.folder = options.count("--folder") ? options["--folder"] : "";
        merge.shared = options.count("--shared") > 0;
        merge.dryRun = options.count("--dry-run") > 0;
        const bool user = options.count("--user") > 0;
        merge.user = user ? options["--user"] : "";
        merge.file = line.operands.empty() ? "" : line.operands[0];
        // The three bools add up as numbers, and exactly one way of merging must be chosen. The
        // second half wants a FILE exactly when there is no folder. "--folder D" gives a sum of 1
        // with no file and passes; "--shared" alone also gives 1, but its missing file is refused;
        // "--folder D --shared F" gives 2.
        if (merge.shared + user + !merge.folder.empty() != 1 || merge.file.empty() != !merge.folder.empty())
            return UsageError("merge needs one of --folder DIR, --user NAME FILE or --shared FILE");
        // user tells only that the option was there, so "--user= FILE" passes the test above and
        // is caught here.
        if (user && merge.user.empty())
            return UsageError("merge --user needs a user's name");
        return RunMerge(merge, std::cout);
    }
    if (command == "import") {
        CImportRequest import;
        import.dataDir = dataDir;
        import.userGiven = options.count("--user") > 0;
        import.user = import.userGiven ? options["--user"] : "";
        // An empty name is treated like a missing one.
        if (import.user.empty() || line.operands.empty())
            return UsageError("import needs --user NAME and a FILE.json");
        import.file = line.operands[0];
        return RunImport(import, std::cout, std::cerr);
    }

    // Every other command has returned by now, so what is left is export. A command added to
    // CommandOptions needs its own branch above, or it would run as an export.
    CExportRequest request;
    request.dataDir = dataDir;
    if (!options.count("--user") || options["--user"].empty())
        return UsageError("export needs --user NAME");
    request.user = options["--user"];
    // A missing format becomes an empty text and ends in the same usage error as an unknown one;
    // there is no default.
    const std::string format = options.count("--format") ? options["--format"] : "";
    if (format == "json")
        request.format = ExportFormat::Json;
    else if (format == "csv")
        request.format = ExportFormat::Csv;
    else
        return UsageError("export needs --format json or --format csv");
    request.outPath = options.count("--out") ? options["--out"] : "";
    // Only JSON can do without a path, as it is one document that RunExport can send to standard
    // output. CSV is several files and needs a folder to put them in.
    if (request.format == ExportFormat::Csv && request.outPath.empty())
        return UsageError("a CSV export needs --out FOLDER");
    return RunExport(request, std::cout, std::cerr);
}
