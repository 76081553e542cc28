// SPDX-License-Identifier: GPL-3.0-or-later
#include <QApplication>
#include <QCommandLineParser>
#include <QFileInfo>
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

// Starts reading the food database on a thread of its own, from the folders
// as they will be settled once Qt is up: constructing the application object
// (the display connection, the platform plugin) takes longer than the read.
// Nothing when they cannot be told yet (an option of Qt's, --help); the load
// then reads the file itself, as it does when the folders come out otherwise.
std::unique_ptr<CFoodDatabasePreload> PreloadFoodDatabase(int argc, char** argv)
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    QCommandLineParser parser;
    const COptions options = AddOptions(parser);
    if (!parser.parse(arguments) || parser.isSet(options.help) || parser.isSet(options.version))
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
    // Ahead of the folder lock below: the food database is only ever read, so
    // reading it before the folder is held changes nothing.
    const std::unique_ptr<CFoodDatabasePreload> foodPreload = PreloadFoodDatabase(argc, argv);
    QApplication qapp(argc, argv);
    // The parser may end the program by exit(), which must find no thread
    // running; the read is done by now anyway.
    if (foodPreload)
        foodPreload->Wait();
    // A logout or shutdown from here on ends the program the ordinary way.
    InstallTerminateHandler();
    QCoreApplication::setApplicationVersion(QString::number(kProgramVersion, 'f', 2));
    QGuiApplication::setDesktopFileName(QStringLiteral("fennick"));

    QCommandLineParser parser;
    const COptions options = AddOptions(parser);
    parser.process(qapp);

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
