// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/appdirs.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include "data/datastore.h"
#include "data/merge.h"
#include "data/wallclock.h"

namespace {
const QString kFoodDatabase = QStringLiteral("foods.db");
const QString kSharedFile = QStringLiteral("qbd.db");
const QString kExampleUserFile = QStringLiteral("Example User.db");

bool IsWritableFolder(const QString& dir)
{
    const QFileInfo info(dir);
    return info.isDir() && info.isWritable();
}

// The shipped data: the program's own folder when it holds the food database
// (a build tree, or an installation in one folder), <prefix>/share/fennick
// beside <prefix>/bin, then the system's application data folders.
QStringList InstalledDataDirs(const QString& executableDir, const QString& writableDir)
{
    QStringList dirs;
    auto add = [&dirs, &writableDir](const QString& dir) {
        const QString clean = QDir::cleanPath(dir);
        if (!clean.isEmpty() && clean != QDir::cleanPath(writableDir) && !dirs.contains(clean))
            dirs << clean;
    };
    if (QFileInfo::exists(QDir(executableDir).filePath(kFoodDatabase)))
        add(executableDir);
    add(QDir(executableDir).filePath(QStringLiteral("../share/fennick")));
    for (const QString& dir : QStandardPaths::standardLocations(QStandardPaths::AppDataLocation))
        add(dir);
    return dirs;
}

void CopyExampleFiles(const CDataFolders& folders)
{
    if (QFileInfo::exists(QDir(folders.dataDir).filePath(kSharedFile)))
        return;
    for (const QString& name : ExampleFileNames()) {
        const QString target = QDir(folders.dataDir).filePath(name);
        if (QFileInfo::exists(target))
            continue;
        for (const QString& dir : folders.installedDirs) {
            const QString source = QDir(dir).filePath(name);
            if (QFileInfo::exists(source)) {
                // The copy keeps the installed file's read-only mode; the
                // user's copy must be writable like any of their files.
                if (QFile::copy(source, target)) {
                    QFile::setPermissions(target, QFile::permissions(target) | QFile::WriteOwner | QFile::ReadOwner);
                    // The example's times read as UTC: its days are moved to
                    // the dates they have here. A copy that cannot be moved
                    // is left as it is; its days show a day off at worst.
                    std::string error;
                    if (name == kExampleUserFile)
                        MoveUserFileToLocalZone(LocalPath(target), error);
                }
                break;
            }
        }
    }
}
}  // namespace

QString CDataFolders::Locate(const QString& fileName) const
{
    const QString own = QDir(dataDir).filePath(fileName);
    if (QFileInfo::exists(own))
        return own;
    for (const QString& dir : installedDirs) {
        const QString path = QDir(dir).filePath(fileName);
        if (QFileInfo::exists(path))
            return path;
    }
    return own;
}

QStringList ExampleFileNames()
{
    return {kExampleUserFile, kSharedFile};
}

CDataFolders PlannedDataFolders(const QString& executableDir, const QString& dataDirOption)
{
    CDataFolders folders;
    if (!dataDirOption.isEmpty()) {
        folders.dataDir = QDir::cleanPath(QDir(dataDirOption).absolutePath());
        folders.installedDirs = InstalledDataDirs(executableDir, folders.dataDir);
        return folders;
    }
    const QString exeDir = QDir::cleanPath(executableDir);
    if (QFileInfo::exists(QDir(exeDir).filePath(kFoodDatabase)) && IsWritableFolder(exeDir)) {
        folders.dataDir = exeDir;
        return folders;
    }
    folders.dataDir = QDir::cleanPath(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
    folders.installedDirs = InstalledDataDirs(exeDir, folders.dataDir);
    return folders;
}

CDataFolders ResolveDataFolders(const QString& executableDir, const QString& dataDirOption)
{
    const CDataFolders folders = PlannedDataFolders(executableDir, dataDirOption);
    // A portable folder (the program's own) is there already and has no
    // installed folder to copy from.
    QDir().mkpath(folders.dataDir);
    if (dataDirOption.isEmpty())
        CopyExampleFiles(folders);
    return folders;
}

void SetStoreFolders(CDataStore& store, const CDataFolders& folders)
{
    store.dataDir = LocalPath(folders.dataDir);
    store.mergeBaseDir = MergeBaseFolder(store.dataDir);
    const QString foods = QFileInfo(folders.Locate(kFoodDatabase)).absolutePath();
    store.foodDatabaseDir = QDir(foods) != QDir(folders.dataDir) ? LocalPath(foods) : std::string();
}

std::string FoodDatabaseFile(const CDataFolders& folders)
{
    CDataStore store;
    SetStoreFolders(store, folders);
    return store.FoodDatabasePath();
}

std::string LocalPath(const QString& path)
{
    return QFile::encodeName(QDir::toNativeSeparators(path)).toStdString();
}
