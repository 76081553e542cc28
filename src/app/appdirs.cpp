// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/appdirs.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "data/datafolders.h"
#include "data/datastore.h"
#include "data/merge.h"
#include "data/wallclock.h"

namespace {
// Turns the folder plan, computed on plain strings by PlanDataFolders, into Qt paths, prepares the
// data folder and hands the result to the store. ResolveDataFolders plans, creates the folder and
// then fills it through CopyExampleFiles; PlannedDataFolders does the first step alone. Locate
// looks in the data folder first, so a user's own foods.db takes precedence over an installed one,
// and SetStoreFolders relies on that search to place the food database.
const QString kFoodDatabase = QStringLiteral("foods.db");
const QString kSharedFile = QStringLiteral("qbd.db");
const QString kExampleUserFile = QStringLiteral("Example User.db");

QStringList FromLocal(const std::vector<std::string>& paths)
{
    QStringList list;
    for (const std::string& p : paths)
        list << QFile::decodeName(QByteArray::fromStdString(p));
    return list;
}

void CopyExampleFiles(const CDataFolders& folders)
{
    if (QFileInfo::exists(QDir(folders.dataDir).filePath(kSharedFile)))
        return;
    for (const QString& name : ExampleFileNames()) {
        const QString target = QDir(folders.dataDir).filePath(name);
        if (QFileInfo::exists(target))
            continue;
        for (const QString& dir : folders.exampleDirs) {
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
                // Stops at the first folder that has the file, even when the copy failed; later
                // folders are not tried.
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
    // The shared file has to stay last because its presence makes CopyExampleFiles return at once.
    // If a start is cut off after the first copy, the next one still finds it missing and copies
    // it.
    return {kExampleUserFile, kSharedFile};
}

CDataFolders PlannedDataFolders(const QString& executableDir, const QString& dataDirOption)
{
    const CFolderPlan plan =
        PlanDataFolders(LocalPath(executableDir), LocalPath(dataDirOption), FolderEnvironmentNow());
    CDataFolders folders;
    folders.dataDir = QFile::decodeName(QByteArray::fromStdString(plan.dataDir));
    folders.installedDirs = FromLocal(plan.shippedDirs);
    folders.exampleDirs = FromLocal(plan.exampleDirs);
    return folders;
}

CDataFolders ResolveDataFolders(const QString& executableDir, const QString& dataDirOption)
{
    const CDataFolders folders = PlannedDataFolders(executableDir, dataDirOption);
    // QFile::copy does not create folders, so this has to come before CopyExampleFiles.
    QDir().mkpath(folders.dataDir);
    CopyExampleFiles(folders);
    return folders;
}

void SetStoreFolders(CDataStore& store, const CDataFolders& folders)
{
    store.dataDir = LocalPath(folders.dataDir);
    store.mergeBaseDir = MergeBaseFolder(store.dataDir);
    const QString foods = QFileInfo(folders.Locate(kFoodDatabase)).absolutePath();
    // An empty string means the database sits in the data folder, which is also the outcome when
    // no foods.db is found, since Locate then returns the data folder's path. QDir compares the
    // folders, so a trailing slash makes no difference.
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
