#include <QApplication>
#include <QCommandLineParser>

#include "app/appdirs.h"
#include "app/qbdesktopapp.h"
#include "app/version.h"

int main(int argc, char** argv)
{
    QApplication qapp(argc, argv);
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

    CQBDesktopApp app(ResolveDataFolders(QCoreApplication::applicationDirPath(), parser.value(dataDir)));
    if (!app.InitInstance())
        return 1;
    return qapp.exec();
}
