#include <QApplication>
#include <QCommandLineParser>

#include "app/appdirs.h"
#include "app/qbdesktopapp.h"
#include "app/terminate.h"
#include "app/version.h"
#include "data/fileio.h"

int main(int argc, char** argv)
{
    QApplication qapp(argc, argv);
    // A logout or shutdown from here on ends the program the ordinary way.
    InstallTerminateHandler();
    QCoreApplication::setOrganizationName(QStringLiteral("ORV Fennick"));
    QCoreApplication::setApplicationName(QStringLiteral("Fennick"));
    QCoreApplication::setApplicationVersion(QString::number(kProgramVersion, 'f', 2));
    QGuiApplication::setDesktopFileName(QStringLiteral("fennick"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Fennick, a health and fitness journal"));
    parser.addHelpOption();
    parser.addVersionOption();
    const QCommandLineOption dataDir(QStringLiteral("data-dir"),
                                     QStringLiteral("Keep the users' files in <dir> and read the food "
                                                    "database from there when it holds one."),
                                     QStringLiteral("dir"));
    parser.addOption(dataDir);
    parser.process(qapp);

    const CDataFolders folders = ResolveDataFolders(QCoreApplication::applicationDirPath(), parser.value(dataDir));
    // Held until the program ends: a second copy on the folder would undo this one's saves.
    const std::unique_ptr<CFolderLock> lock = LockDataFolder(folders.dataDir);
    if (!lock)
        return 1;
    CQBDesktopApp app(folders);
    UseFolderLock(app.store, *lock);
    if (!app.InitInstance())
        return app.Terminating() ? 0 : 1;
    return qapp.exec();
}
