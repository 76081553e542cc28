// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/updatecheck.h"

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProgressDialog>
#include <QSaveFile>
#include <QTimer>

#include "app/qtparts.h"
#include "app/version.h"
#include "app/weblinks.h"
#include "controls/messages.h"
#include "data/strings.h"

CUpdateCheck::CUpdateCheck(QSettings& settings, const QString& programFolder, QWidget* window)
    : settings_(settings),
      programFolder_(programFolder),
      window_(window)
{
}

QString CUpdateCheck::UpdaterFileName()
{
#ifdef Q_OS_WIN
    return QStringLiteral("aupd.exe");
#else
    return QStringLiteral("aupd");
#endif
}

QString CUpdateCheck::UpdaterPath(const QString& programFolder)
{
    const QString beside = QDir(programFolder).absoluteFilePath(UpdaterFileName());
    const QString installed = QDir::cleanPath(
        QDir(programFolder).absoluteFilePath(QStringLiteral(FENNICK_QTPARTS_INSTALLED_DIR "/") + UpdaterFileName()));
    return !QFileInfo::exists(beside) && QFileInfo::exists(installed) ? installed : beside;
}

void CUpdateCheck::Run()
{
    QString noNetwork;
    CQtParts* parts = QtParts(&noNetwork);
    if (!parts) {
        ShowMessageText(noNetwork, window_);
        return;
    }
    QEventLoop loop;
    const std::unique_ptr<CDownload> reply =
        parts->Get(VersionFileUrl(settings_), QStringLiteral("Check Session"), [&loop] { loop.quit(); });

    // The download runs in a modal progress dialog, so the window keeps
    // painting and the user can give up.
    QProgressDialog progress(tr("Checking for a newer version of Fennick..."), tr("Cancel"), 0, 0, window_);
    progress.setObjectName(QStringLiteral("updateProgress"));
    progress.setWindowTitle(tr("Check for Updates"));
    progress.setWindowModality(Qt::ApplicationModal);
    progress.setMinimumDuration(0);
    progress.setAutoClose(false);
    progress.setAutoReset(false);

    bool cancelled = false;
    bool timedOut = false;
    QTimer timer;
    timer.setSingleShot(true);
    connect(&timer, &QTimer::timeout, &loop, [&] {
        timedOut = true;
        reply->Abort();
    });
    // Cancel, the Escape key and the close box all give up.
    const auto giveUp = [&] {
        cancelled = true;
        reply->Abort();
    };
    connect(&progress, &QProgressDialog::canceled, &loop, giveUp);
    connect(&progress, &QDialog::rejected, &loop, giveUp);
    progress.show();
    timer.start(timeoutMs_);
    if (!reply->IsFinished())
        loop.exec();
    timer.stop();
    progress.hide();

    if (cancelled)
        return;
    if (timedOut) {
        ShowMessage(str::kUpdateCheckTimedOut, window_);
        return;
    }
    const int status = reply->HttpStatus();
    const bool errorPage = status >= 400;
    if (reply->Failed() && !errorPage) {
        ShowMessageText(
            QString::fromStdString(StringResource(str::kUpdateCheckFailed, {reply->ErrorString().toStdString()})),
            window_);
        return;
    }
    const QByteArray content = reply->Content();
    SaveLocalCopy(content);

    // An error page is no version file, even when it starts with a number
    // such as "404 Not Found".
    const double number =
        errorPage ? kProgramVersionNumber : VersionFileNumber(std::string_view(content.constData(), content.size()));
    if (!IsNewerVersion(number)) {
        ShowMessage(str::kLatestVersion, window_);
        return;
    }
    const auto answer =
        AskYesNo(tr("New Version Available"),
                 tr("A newer version of Fennick is available.  Do you wish to update this software now?"), window_);
    if (answer == QMessageBox::Yes)
        StartUpdater();
}

void CUpdateCheck::SaveLocalCopy(const QByteArray& content)
{
    // A copy for the user to look at; the number is read from the download
    // itself, so a copy that cannot be written hides no update.
    QSaveFile copy(QDir(QDir::tempPath()).filePath(QStringLiteral("version.txt")));
    if (copy.open(QIODevice::WriteOnly)) {
        copy.write(content);
        copy.commit();
    }
}

void CUpdateCheck::StartUpdater()
{
    // Only this one file is ever started or deleted.
    const QString updater = UpdaterPath(programFolder_);
    if (QProcess::startDetached(updater, {}, programFolder_)) {
        emit closeRequested();
        return;
    }
    QFile::remove(updater);
    ShowMessage(str::kUpdateProcessFailed, window_);
}
