// SPDX-License-Identifier: GPL-3.0-or-later
// The update check against a small HTTP server on the loopback address.
#include <QtTest>

#include <QApplication>
#include <QProgressDialog>
#include <QPushButton>
#include <QSettings>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>

#include <memory>

#include "app/updatecheck.h"
#include "controls/messages.h"
#include "data/strings.h"
#include "shelltestsupport.h"

using shelltest::Text;

namespace {

// Runs the real update check over loopback HTTP and judges it by what it leaves behind: the box
// texts, the request line, the number of close requests and the files on disk. A test first sets
// the server's reply and, where it matters, writes an updater script; RunCheck then queues the box
// answers, runs one check and returns the texts shown. The check finds the server through the
// Web/Site setting, so the server must be listening before its port is written there. Settings,
// server and program folder are made anew for each test, while the two temporary folders last for
// the whole program.
const QString kOffer = "A newer version of Fennick is available.  Do you wish to update this software now?";

// Answers every request with one canned response, or never answers at all.
class CTestWebServer : public QObject {
public:
    CTestWebServer()
    {
        // No port is given, so the system picks a free one and Port() means something only after
        // this call.
        QVERIFY(server_.listen(QHostAddress::LocalHost));
        connect(&server_, &QTcpServer::newConnection, this, [this] {
            // Takes every connection waiting, as more than one may be pending when the signal is
            // handled.
            while (QTcpSocket* socket = server_.nextPendingConnection()) {
                connect(socket, &QTcpSocket::readyRead, socket, [this, socket] { Serve(socket); });
                // The socket is deleted later, not at once, because it is still emitting its own
                // signal here.
                connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            }
        });
    }

    // Statuses below 400 get the reason OK and the others Not Found, so 404 starts the reply with
    // "HTTP/1.1 404 Not Found". It also ends an earlier StaySilent.
    void Respond(int status, const QByteArray& body)
    {
        silent_ = false;
        response_ = "HTTP/1.1 " + QByteArray::number(status) + (status < 400 ? " OK" : " Not Found") +
                    "\r\nContent-Type: text/plain\r\nContent-Length: " + QByteArray::number(body.size()) +
                    "\r\nConnection: close\r\n\r\n" + body;
    }
    // The connection is still accepted and the request read; only the reply is held back, so a
    // check can end just by its timeout or by Cancel.
    void StaySilent() { silent_ = true; }

    quint16 Port() const { return server_.serverPort(); }
    QByteArray RequestLine() const { return request_.left(request_.indexOf("\r\n")); }

private:
    void Serve(QTcpSocket* socket)
    {
        // A request may arrive in pieces, so they are gathered until the blank line that ends the
        // headers. RequestLine reads the same buffer, which is never emptied; a new server for
        // each test keeps requests apart.
        request_ += socket->readAll();
        if (silent_ || !request_.contains("\r\n\r\n"))
            return;
        socket->write(response_);
        // Qt sends the bytes still waiting before it closes the connection, so the reply is not
        // cut short.
        socket->disconnectFromHost();
    }

    QTcpServer server_;
    QByteArray response_;
    QByteArray request_;
    bool silent_ = false;
};
}  // namespace

// Presses the progress box's "Cancel" once the box is shown.
class CCancelOnShow : public QObject {
public:
    bool pressed = false;

protected:
    // Installed on the application, it sees the events of every object and picks out the progress
    // box by type. It returns false so that the box still gets its own show event.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* progress = qobject_cast<QProgressDialog*>(watched);
        if (progress && event->type() == QEvent::Show && !pressed) {
            pressed = true;
            // The click is queued so that it comes after the show event has been handled. With the
            // box as context, the call is dropped if the box is deleted first.
            QMetaObject::invokeMethod(
                progress, [progress] { QTest::mouseClick(progress->findChild<QPushButton*>(), Qt::LeftButton); },
                Qt::QueuedConnection);
        }
        return false;
    }
};

class UpdateCheckTest : public QObject {
    Q_OBJECT

private:
    QTemporaryDir dir_;
    QTemporaryDir temp_;
    std::unique_ptr<QSettings> settings_;
    std::unique_ptr<CTestWebServer> web_;
    QString programFolder_;

    void UseSite(quint16 port) { settings_->setValue("Web/Site", QString("http://127.0.0.1:%1/").arg(port)); }

    // Runs a check with the given answers queued for its message boxes and
    // returns the texts it showed. A spare answer keeps an unexpected box
    // from waiting for a click.
    QStringList RunCheck(QList<QMessageBox::StandardButton> answers = {}, int timeoutMs = 10000,
                         int* closeRequests = nullptr)
    {
        MessageSeam::reset();
        for (auto a : answers)
            MessageSeam::setNextAnswer(a);
        MessageSeam::setNextAnswer(QMessageBox::Ok);
        CUpdateCheck check(*settings_, programFolder_, nullptr);
        check.SetTimeout(timeoutMs);
        QSignalSpy closes(&check, &CUpdateCheck::closeRequested);
        // The close count and the texts are read right after this, so the tests rely on Run
        // returning only when the check is over.
        check.Run();
        if (closeRequests)
            *closeRequests = closes.count();
        const QStringList shown = MessageSeam::shownTexts();
        MessageSeam::reset();
        return shown;
    }

    // The permissions decide whether the updater can be started: without ExeOwner the start fails,
    // whatever the content.
    void WriteUpdater(const QByteArray& content, QFile::Permissions permissions)
    {
        QFile updater(QDir(programFolder_).filePath(CUpdateCheck::UpdaterFileName()));
        QVERIFY(updater.open(QIODevice::WriteOnly));
        updater.write(content);
        updater.close();
        QVERIFY(updater.setPermissions(permissions));
    }

private slots:
    void initTestCase()
    {
        QVERIFY(dir_.isValid());
        QVERIFY(temp_.isValid());
        // The check's copy of the version file goes to our own temporary folder.
        qputenv("TMPDIR", temp_.path().toLocal8Bit());
        QCOMPARE(QDir::tempPath(), temp_.path());
    }

    void init()
    {
        // Removed before QSettings opens it, so no value of the last test is read back; cleanup
        // has by then destroyed the old object, which writes its pending changes.
        QFile::remove(dir_.filePath("settings.ini"));
        settings_ = std::make_unique<QSettings>(dir_.filePath("settings.ini"), QSettings::IniFormat);
        web_ = std::make_unique<CTestWebServer>();
        UseSite(web_->Port());
        programFolder_ = dir_.filePath("program");
        QDir(programFolder_).removeRecursively();
        QVERIFY(QDir().mkpath(programFolder_));
    }

    void cleanup()
    {
        web_.reset();
        settings_.reset();
    }

    void noNewerVersion_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("same version") << 200 << QByteArray("131\r\n");
        QTest::newRow("older version") << 200 << QByteArray("130.9");
        QTest::newRow("no number") << 200 << QByteArray("abc");
        QTest::newRow("empty file") << 200 << QByteArray();
        QTest::newRow("error page") << 404 << QByteArray("<html><body>Not Found</body></html>");
        // 404 is greater than 131, so this row passes only if the status is heeded and not just
        // the number in the body.
        QTest::newRow("error page starting with a number") << 404 << QByteArray("404 Not Found");
    }

    void noNewerVersion()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        web_->Respond(status, body);
        QCOMPARE(RunCheck(), QStringList{Text(str::kLatestVersion)});
        QCOMPARE(web_->RequestLine(), QByteArray("GET /fennick/version.txt HTTP/1.1"));
        // The download is kept as a copy in the temporary folder.
        QFile copy(QDir(temp_.path()).filePath("version.txt"));
        QVERIFY(copy.open(QIODevice::ReadOnly));
        // The rows share one temporary folder, so each download must fully replace the last: the
        // empty file comes after "abc" and must leave an empty copy. Error pages are kept too.
        QCOMPARE(copy.readAll(), body);
    }

    void installedUpdaterLivesInTheProgramsLibraryFolder()
    {
        // As installed: bin/fennick and lib/fennick/aupd; nothing beside the program.
        const QString bin = dir_.filePath("prefix/bin");
        QVERIFY(QDir().mkpath(bin));
        const QString libDir = QDir::cleanPath(QDir(bin).filePath(QStringLiteral(FENNICK_INSTALLED_LIB_FROM_BIN)));
        QVERIFY(QDir().mkpath(libDir));
        const QString installed = QDir(libDir).filePath(CUpdateCheck::UpdaterFileName());
        // With neither file there, the path beside the program is the answer.
        QCOMPARE(CUpdateCheck::UpdaterPath(bin), QDir(bin).filePath(CUpdateCheck::UpdaterFileName()));
        // Creates an empty file, closed again at the end of the statement; being there is enough
        // for UpdaterPath.
        QFile(installed).open(QIODevice::WriteOnly);
        QCOMPARE(CUpdateCheck::UpdaterPath(bin), installed);
        // A build keeps it beside the program, and that one comes first.
        QFile(QDir(bin).filePath(CUpdateCheck::UpdaterFileName())).open(QIODevice::WriteOnly);
        QCOMPARE(CUpdateCheck::UpdaterPath(bin), QDir(bin).filePath(CUpdateCheck::UpdaterFileName()));
        QDir(dir_.filePath("prefix")).removeRecursively();
    }

    void newerVersionDeclined()
    {
        web_->Respond(200, "131.5");
        WriteUpdater("#!/bin/sh\ntouch updater-ran\n", QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        // Starts at -1 so that a 0 afterwards can only have come from RunCheck.
        int closes = -1;
        QCOMPARE(RunCheck({QMessageBox::No}, 10000, &closes), QStringList{kOffer});
        // The program asks to close only once the updater has started.
        QCOMPARE(closes, 0);
        QVERIFY(!QFile::exists(QDir(programFolder_).filePath("updater-ran")));
    }

    void newerVersionAcceptedStartsTheUpdater()
    {
        web_->Respond(200, "132");
        WriteUpdater("#!/bin/sh\ntouch updater-ran\n", QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        int closes = -1;
        QCOMPARE(RunCheck({QMessageBox::Yes}, 10000, &closes), QStringList{kOffer});
        QCOMPARE(closes, 1);
        // The updater is a process of its own and may still be running when the check returns,
        // hence the wait. Its script touches a relative name, so the file appears here only if it
        // was started in the program folder.
        QTRY_VERIFY(QFile::exists(QDir(programFolder_).filePath("updater-ran")));
    }

    void updaterThatCannotStartIsRemovedAlone()
    {
        web_->Respond(200, "132");
        WriteUpdater("not a program", QFile::ReadOwner | QFile::WriteOwner);
        QFile keep(QDir(programFolder_).filePath("foods.db"));
        QVERIFY(keep.open(QIODevice::WriteOnly));
        keep.close();
        int closes = -1;
        // Yes answers the offer and the spare OK answers the failure box.
        QCOMPARE(RunCheck({QMessageBox::Yes}, 10000, &closes), (QStringList{kOffer, Text(str::kUpdateProcessFailed)}));
        QCOMPARE(closes, 0);
        QVERIFY(!QFile::exists(QDir(programFolder_).filePath(CUpdateCheck::UpdaterFileName())));
        QCOMPARE(QDir(programFolder_).entryList(QDir::Files), QStringList{"foods.db"});
    }

    void missingUpdaterReportsFailure()
    {
        web_->Respond(200, "132");
        QCOMPARE(RunCheck({QMessageBox::Yes}), (QStringList{kOffer, Text(str::kUpdateProcessFailed)}));
    }

    void silentServerGivesUp()
    {
        web_->StaySilent();
        QElapsedTimer clock;
        clock.start();
        QCOMPARE(RunCheck({}, 300), QStringList{Text(str::kUpdateCheckTimedOut)});
        // The limit lies between the 300 ms asked for and the default of 10000 ms, so a check that
        // ignored SetTimeout would fail here.
        QVERIFY(clock.elapsed() < 5000);
    }

    void cancelEndsTheCheckSilently()
    {
        web_->StaySilent();
        // "Cancel" is pressed as soon as the progress box shows.
        CCancelOnShow cancel;
        qApp->installEventFilter(&cancel);
        QCOMPARE(RunCheck(), QStringList{});
        qApp->removeEventFilter(&cancel);
        QVERIFY(cancel.pressed);
    }

    void noServerShowsTheNetworkError()
    {
        quint16 closedPort = 0;
        {
            QTcpServer probe;
            QVERIFY(probe.listen(QHostAddress::LocalHost));
            // Once the probe is gone nothing listens on its port, so a connection there is
            // refused.
            closedPort = probe.serverPort();
        }
        UseSite(closedPort);
        const QStringList shown = RunCheck();
        QCOMPARE(shown.size(), 1);
        QVERIFY2(shown[0].startsWith("The check for updates failed: "), qPrintable(shown[0]));
        QVERIFY2(shown[0].contains("refused", Qt::CaseInsensitive), qPrintable(shown[0]));
    }
};

QTEST_MAIN(UpdateCheckTest)
#include "updatecheck_test.moc"
