// SPDX-License-Identifier: GPL-3.0-or-later
// What the shell's tests share: a data folder of their own, settings that
// never touch the real user's, and message boxes answered without a screen.
#pragma once

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <string>
#include <vector>

#include "app/appdirs.h"
#include "app/qbdesktopapp.h"
#include "controls/messages.h"
#include "data/archive.h"
#include "data/datastore.h"
#include "data/dbfiles.h"
#include "data/strings.h"

namespace shelltest {

// A string of the string table, as the widgets show it.
inline QString Text(int id)
{
    return QString::fromStdString(StringResource(id));
}

// Settings go to a folder of the test's own; call before any QSettings exists.
inline void IsolateSettings(const QString& folder)
{
    QStandardPaths::setTestModeEnabled(true);
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, folder);
}

inline void SetSetting(const QString& key, const QVariant& value)
{
    QSettings settings(QStringLiteral("ORV Fennick"), QStringLiteral("Fennick"));
    settings.setValue(key, value);
    settings.sync();
}

inline void ClearSettings()
{
    QSettings settings(QStringLiteral("ORV Fennick"), QStringLiteral("Fennick"));
    settings.clear();
    settings.sync();
}

// Every box is answered with OK (or the answers a test queues first) and recorded.
inline void AnswerMessages(QMessageBox::StandardButton answer = QMessageBox::Ok, int count = 50)
{
    for (int i = 0; i < count; ++i)
        MessageSeam::setNextAnswer(answer);
}

inline void WriteBytes(const QString& path, const std::string& bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes.data(), static_cast<qint64>(bytes.size()));
}

// An empty but readable food database: enough to start without a notice.
inline void WriteFoodDatabase(const QString& folder)
{
    WriteBytes(QDir(folder).filePath(QStringLiteral("foods.db")), EncodeFoodDatabase({}, {}, {}, {}));
}

// A qbd.db that lists these users, the given one active.
inline void WriteUsers(const QString& folder, const std::vector<std::string>& names, int active = 0)
{
    CDataStore store;
    store.dataDir = QFile::encodeName(folder).toStdString();
    store.userNames = names;
    store.currentUser = static_cast<uint8_t>(active);
    QVERIFY(store.SaveShared(false) == 1);
}

// The folder's files as the program loads them at start.
inline CDataStore ReadBack(const QString& folder)
{
    CDataStore store;
    store.dataDir = QFile::encodeName(folder).toStdString();
    store.LoadAll();
    store.LoadUser(store.currentUser);
    return store;
}

// The days of the user file at path, as the program decodes them; the test
// fails when the file does not open.
inline void ReadUserFileDays(const QString& path, std::vector<CDayRecord>& days)
{
    QFile copy(path);
    QVERIFY(copy.open(QIODevice::ReadOnly));
    const QByteArray bytes = copy.readAll();
    CUserProfile profile;
    CArchiveReader in(std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())), "copy");
    DecodeUserFile(in, profile, days);
}

inline CDataFolders FoldersFor(const QString& folder)
{
    CDataFolders folders;
    folders.dataDir = folder;
    return folders;
}

// What every test of the program starts from: settings of the test program's
// own and, for each test, cleared settings with the tip of the day off, a
// fresh data folder and no queued answers.
class CTestFolders {
public:
    // Once per test program (initTestCase), before any setting is read.
    void IsolateSettings()
    {
        QVERIFY(settingsDir_.isValid());
        shelltest::IsolateSettings(settingsDir_.path());
        // The drafts and emergency copies of the program's state folder too.
        qputenv("XDG_STATE_HOME", QFile::encodeName(StateHome()));
    }

    // Once per test (init): the folder holds an empty food database unless
    // `foods` is false.
    void Fresh(bool foods = true, bool tipAtStartup = false)
    {
        ClearSettings();
        if (!tipAtStartup)
            SetSetting(QStringLiteral("Tip/StartUp"), 1);
        dataDir_ = std::make_unique<QTemporaryDir>();
        QVERIFY(dataDir_->isValid());
        if (foods)
            WriteFoodDatabase(Data());
        MessageSeam::reset();
    }

    QString Data() const { return dataDir_->path(); }
    // What XDG_STATE_HOME names for the test program.
    QString StateHome() const { return settingsDir_.path() + QStringLiteral("/state"); }
    QString File(const char* name) const { return QDir(Data()).filePath(QString::fromLatin1(name)); }
    CDataFolders Folders() const { return FoldersFor(Data()); }

private:
    QTemporaryDir settingsDir_;
    std::unique_ptr<QTemporaryDir> dataDir_;
};

inline QStringList FilesIn(const QString& folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
}

// A child widget by its object name; says which one is missing.
template <typename Widget>
Widget* Child(QWidget* parent, const char* name)
{
    auto* widget = parent->findChild<Widget*>(QString::fromLatin1(name));
    if (!widget)
        qWarning("no widget %s", name);
    return widget;
}

template <typename Widget>
Widget* VisibleWindow()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* typed = qobject_cast<Widget*>(w); typed && typed->isVisible())
            return typed;
    return nullptr;
}

// The store's notices (and every other box) the test saw, as one text.
inline QString ShownMessages()
{
    return MessageSeam::shownTexts().join(QStringLiteral("\n"));
}

}  // namespace shelltest
