// SPDX-License-Identifier: GPL-3.0-or-later
// "Check for Updates...": asks the web site for the newest version number and,
// when it is newer and the user agrees, starts the updater beside the program.
#pragma once

#include <QObject>
#include <QString>

class QSettings;
class QWidget;

class CUpdateCheck : public QObject {
    Q_OBJECT
public:
    static constexpr int kDefaultTimeoutMs = 15000;

    CUpdateCheck(QSettings& settings, const QString& programFolder, QWidget* window);

    // How long the download may take before the check gives up.
    void SetTimeout(int milliseconds) { timeoutMs_ = milliseconds; }
    // Runs the whole check; returns when the user has seen its outcome.
    void Run();

    // "aupd", or "aupd.exe" on Windows.
    static QString UpdaterFileName();
    // The updater a program in programFolder starts: the one beside it (a
    // build), else the one in the installed program's library folder.
    static QString UpdaterPath(const QString& programFolder);

signals:
    // The updater runs: the window should close the ordinary way, saving as at every exit.
    void closeRequested();

private:
    void SaveLocalCopy(const QByteArray& content);
    void StartUpdater();

    QSettings& settings_;
    QString programFolder_;
    QWidget* window_;
    int timeoutMs_ = kDefaultTimeoutMs;
};
