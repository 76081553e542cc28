// SPDX-License-Identifier: GPL-3.0-or-later
#include <QApplication>
#include <QCommandLineParser>
#include <QFileInfo>
#include <cstdio>
#include <memory>

#include "app/appdirs.h"
#include "app/qbdesktopapp.h"
#include "app/terminate.h"
#include "app/version.h"
#include "data/fileio.h"
#include "data/fooddatabase.h"

namespace {

struct COptions {
    QCommandLineOption help, version, dataDir;
};

COptions AddOptions(QCommandLineParser& parser)
{
    // -platform and the like are single words, as Qt reads them.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.setApplicationDescription(QStringLiteral("Fennick, a health and fitness journal"));
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption version = parser.addVersionOption();
    const QCommandLineOption dataDir(QStringLiteral("data-dir"),
                                     QStringLiteral("Keep the users' files in <dir> and read the food "
                                                    "database from there when it holds one."),
                                     QStringLiteral("dir"));
    parser.addOption(dataDir);
    return {help, version, dataDir};
}

// The options QApplication takes out of the command line itself, so that the
// command line can be judged before it is made: with a value, then without.
void AddQtOptions(QCommandLineParser& parser)
{
    for (const char* name :
         {"platform", "platformpluginpath", "platformtheme", "plugin", "qwindowgeometry", "qwindowicon", "qwindowtitle",
          "session", "display", "geometry", "style", "stylesheet", "name", "title", "visual", "qmljsdebugger"}) {
        QCommandLineOption option(QString::fromLatin1(name), QString(), QStringLiteral("value"));
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }
    for (const char* name : {"reverse", "widgetcount", "nograb", "dograb", "sync"}) {
        QCommandLineOption option(QString::fromLatin1(name));
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }
}

QStringList ArgumentsOf(int argc, char** argv)
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    return arguments;
}

// What is wrong with a parsed command line, or nothing: the program takes
// no file or other word of its own.
QString CommandLineProblem(const QCommandLineParser& parser, bool parsed)
{
    if (!parsed)
        return parser.errorText();
    if (!parser.positionalArguments().isEmpty())
        return QCoreApplication::translate("main", "Unexpected argument '%1'.")
            .arg(parser.positionalArguments().first());
    return {};
}

int CommandLineError(const QString& problem)
{
    std::fprintf(stderr, "fennick: %s\n%s\n", qPrintable(problem),
                 qPrintable(QCoreApplication::translate("main", "Try 'fennick --help' for the options.")));
    return 2;
}

// Answers --help and --version, and refuses a command line it does not
// understand (exit status 2), before anything needs a display: build
// machines and manual page generators have none. -1: go on and start.
int HandleCommandLineFirst(int argc, char** argv)
{
    QCommandLineParser parser;
    const COptions options = AddOptions(parser);
    AddQtOptions(parser);
    const bool parsed = parser.parse(ArgumentsOf(argc, argv));
    // --help-all is Qt's: the same here, as Qt's own options are hidden.
    const bool help = parser.isSet(options.help) || parser.optionNames().contains(QStringLiteral("help-all"));
    if (help || parser.isSet(options.version)) {
        // Only for the help text's program name; it needs no display.
        QCoreApplication core(argc, argv);
        const QString text =
            help ? parser.helpText() : QStringLiteral("Fennick %1\n").arg(QString::fromStdString(ProgramVersionText()));
        std::fputs(qPrintable(text), stdout);
        return 0;
    }
    const QString problem = CommandLineProblem(parser, parsed);
    return problem.isEmpty() ? -1 : CommandLineError(problem);
}

// Starts reading the food database on a thread of its own, from the folders
// as they will be settled once Qt is up: constructing the application object
// (the display connection, the platform plugin) takes longer than the read.
// Nothing when they cannot be told yet; the load
// then reads the file itself, as it does when the folders come out otherwise.
std::unique_ptr<CFoodDatabasePreload> PreloadFoodDatabase(int argc, char** argv)
{
    QCommandLineParser parser;
    const COptions options = AddOptions(parser);
    AddQtOptions(parser);
    if (!parser.parse(ArgumentsOf(argc, argv)) || parser.isSet(options.help) || parser.isSet(options.version))
        return nullptr;
    // Where QCoreApplication::applicationDirPath() looks on Linux.
    const QString executable = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
    if (executable.isEmpty())
        return nullptr;
    const CDataFolders folders = PlannedDataFolders(QFileInfo(executable).path(), parser.value(options.dataDir));
    return std::make_unique<CFoodDatabasePreload>(FoodDatabaseFile(folders));
}

}  // namespace

int main(int argc, char** argv)
{
    // Before anything looks up the per-user folders, which are named by them.
    QCoreApplication::setOrganizationName(QStringLiteral("ORV Fennick"));
    QCoreApplication::setApplicationName(QStringLiteral("Fennick"));
    QCoreApplication::setApplicationVersion(QString::fromStdString(ProgramVersionText()));
    if (const int status = HandleCommandLineFirst(argc, argv); status >= 0)
        return status;
    // Ahead of the folder lock below: the food database is only ever read, so
    // reading it before the folder is held changes nothing.
    const std::unique_ptr<CFoodDatabasePreload> foodPreload = PreloadFoodDatabase(argc, argv);
    QApplication qapp(argc, argv);
    // A start that ends below must find no thread running; the read is done
    // by now anyway.
    if (foodPreload)
        foodPreload->Wait();
    // A logout or shutdown from here on ends the program the ordinary way.
    InstallTerminateHandler();
    // The desktop file, the icon and the software centres' metadata share this name.
    QGuiApplication::setDesktopFileName(QStringLiteral(FENNICK_APP_ID));

    // Qt has taken its own options out by now.
    QCommandLineParser parser;
    const COptions options = AddOptions(parser);
    if (const QString problem = CommandLineProblem(parser, parser.parse(QCoreApplication::arguments()));
        !problem.isEmpty())
        return CommandLineError(problem);

    const CDataFolders folders =
        ResolveDataFolders(QCoreApplication::applicationDirPath(), parser.value(options.dataDir));
    // Held until the program ends: a second copy on the folder would undo this one's saves.
    const std::unique_ptr<CFolderLock> lock = LockDataFolder(folders.dataDir);
    if (!lock)
        return 1;
    CQBDesktopApp app(folders, foodPreload.get(), lock.get());
    if (!app.InitInstance())
        return app.Terminating() ? 0 : 1;
    return qapp.exec();
}
