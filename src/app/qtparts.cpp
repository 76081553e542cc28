// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/qtparts.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLibrary>

#include "data/fileio.h"
#include "data/strings.h"

// Loads a Qt module at run time and hands out the one interface object it exports. QtParts calls
// LoadQtParts once, over two absolute paths, and keeps the outcome, pointer or reason, for the
// rest of the process. LoadQtParts tries the paths in order and, for each, checks the file, then
// the interface version, and only then calls the entry function. NewNoChartLine turns such a
// reason into a label.
QString QtPartsFileName()
{
    return QStringLiteral(FENNICK_QTPARTS_FILE);
}

CQtParts* LoadQtParts(const QStringList& paths, QString* whyNot)
{
    // Each path that fails overwrites this, so the message gives the reason of the last one; a
    // path with no file leaves it as it was.
    QString errors;
    for (const QString& path : paths) {
        if (!QFileInfo::exists(path))
            continue;
        // A FIFO or a device would block the loader, a folder fail in it.
        if (KindOfFile(path.toStdString(), true) != FileKind::Regular) {
            errors = QString::fromStdString(StringResource(str::kQtPartsNotRegularFile));
            continue;
        }
        // Destroying a QLibrary does not unload the module, so the pointer returned below outlives
        // this local.
        QLibrary library(path);
        // A module of another build has other interfaces: calling them would crash.
        const auto version = reinterpret_cast<QtPartsInterfaceEntry>(library.resolve(kQtPartsInterfaceName));
        if (!version) {
            errors = library.isLoaded() ? QString::fromStdString(StringResource(str::kQtPartsNoInterface))
                                        : library.errorString();
            continue;
        }
        // With kQtPartsInterface at 2, a module that answers 1 or 3 is passed over and the next
        // path is tried.
        if (const int built = version(); built != kQtPartsInterface) {
            errors = QString::fromStdString(StringResource(str::kQtPartsOtherInterface,
                                                           {std::to_string(built), std::to_string(kQtPartsInterface)}));
            continue;
        }
        auto entry = reinterpret_cast<QtPartsEntry>(library.resolve(kQtPartsEntryName));
        if (CQtParts* parts = entry ? entry() : nullptr)
            return parts;
        errors = library.errorString();
    }
    if (errors.isEmpty())
        errors = QCoreApplication::translate("QtParts", "no such file");
    if (whyNot)
        *whyNot = QString::fromStdString(
            StringResource(str::kQtPartsMissing, {QtPartsFileName().toStdString(), errors.toStdString()}));
    return nullptr;
}

CQtParts* QtParts(QString* whyNot)
{
    struct Loaded {
        CQtParts* parts = nullptr;
        QString why;
    };
    // The reason is kept beside the null pointer so that every later caller can be told it, not
    // just the first.
    static const Loaded loaded = [] {
        // Only the program's own folders, by absolute path: never a search
        // of the library path or of the current folder.
        const QDir exe(QCoreApplication::applicationDirPath());
        Loaded result;
        result.parts = LoadQtParts(
            {exe.filePath(QtPartsFileName()),
             QDir::cleanPath(exe.filePath(QStringLiteral(FENNICK_QTPARTS_INSTALLED_DIR "/") + QtPartsFileName()))},
            &result.why);
        return result;
    }();
    if (!loaded.parts && whyNot)
        *whyNot = loaded.why;
    return loaded.parts;
}

QWidget* NewNoChartLine(const QString& whyNot, const QString& objectName, QWidget* parent)
{
    auto* why = new QLabel(whyNot, parent);
    why->setObjectName(objectName);
    why->setWordWrap(true);
    why->setAlignment(Qt::AlignCenter);
    return why;
}
