// SPDX-License-Identifier: GPL-3.0-or-later
// The updater that "Check for Updates..." starts once Fennick is closing: it
// opens the download page of the Fennick web site in the desktop's browser,
// where the newest version waits, and ends.
#include <QDesktopServices>
#include <QGuiApplication>
#include <QSettings>
#include <QTextStream>

#include "app/weblinks.h"

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    // The program's own settings, so that the same web site is used.
    QCoreApplication::setOrganizationName(QStringLiteral("ORV Fennick"));
    QCoreApplication::setApplicationName(QStringLiteral("Fennick"));
    QSettings settings;
    const QUrl page = DownloadPageUrl(settings);
    if (QDesktopServices::openUrl(page))
        return 0;
    QTextStream(stderr) << "aupd: could not open " << page.toString() << " in a browser\n";
    return 1;
}
