// SPDX-License-Identifier: GPL-3.0-or-later
// Options, Tip of the Day and About.
#include <QtTest>

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSettings>
#include <QTemporaryDir>

#include <memory>

#include "accessibilitysupport.h"
#include "app/aboutdlg.h"
#include "app/optionsdlg.h"
#include "app/tipdlg.h"
#include "controls/look.h"
#include "controls/messages.h"
#include "data/records.h"
#include "data/strings.h"
#include "shelltestsupport.h"

using shelltest::Text;

// Each test builds a dialog on a settings file in a temporary folder, works its controls by object
// name, and then reads the labels, the settings or the user profile. The settings start empty for
// every test and data row, but the tips file stays from one to the next, so a test that needs one
// writes it first. Where a dialog stands in an inner block, the checks after the block see what is
// stored once it has been destroyed.
class ShellDialogsTest : public QObject {
    Q_OBJECT

private:
    QTemporaryDir dir_;
    std::unique_ptr<QSettings> settings_;
    QString tipsPath_;

    // Replaces the whole tips file. A valid modified time is put on it afterwards, which lets a
    // test choose whether the dialog takes the file for the same one or a newer one.
    void WriteTips(const QByteArray& content, const QDateTime& modified = {})
    {
        QFile file(tipsPath_);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(content);
        file.close();
        if (modified.isValid()) {
            // setFileTime needs an open file, and writing would move the time again, so the file
            // is reopened once its content is on disk. ReadWrite keeps that content.
            QVERIFY(file.open(QIODevice::ReadWrite));
            QVERIFY(file.setFileTime(modified, QFileDevice::FileModificationTime));
        }
    }

    static QString TipShown(CTipDlg& dlg) { return dlg.findChild<QLabel*>("tipText")->text(); }
    static void NextTip(CTipDlg& dlg) { QTest::mouseClick(dlg.findChild<QPushButton*>("nextTip"), Qt::LeftButton); }

private slots:
    void initTestCase()
    {
        QVERIFY(dir_.isValid());
        QStandardPaths::setTestModeEnabled(true);
        tipsPath_ = dir_.filePath("tips.txt");
    }

    void init()
    {
        // cleanup has already destroyed the last QSettings, which writes its values out when it
        // goes. Were it still alive here, old values could come back into the new file.
        QFile::remove(dir_.filePath("settings.ini"));
        settings_ = std::make_unique<QSettings>(dir_.filePath("settings.ini"), QSettings::IniFormat);
        MessageSeam::reset();
    }

    void cleanup() { settings_.reset(); }

    void tipsSkipCommentAndIndentedLines()
    {
        // Lines that begin with a semicolon or a space are no tips, so two of the four remain.
        // After the second, Next goes round to the first.
        WriteTips("; the tips of Fennick\n indented note\nFirst real tip\nSecond tip\n");
        CTipDlg dlg(tipsPath_, *settings_);
        QCOMPARE(TipShown(dlg), QString("First real tip"));
        NextTip(dlg);
        QCOMPARE(TipShown(dlg), QString("Second tip"));
        // A screen reader reads the tip itself, not a name put over it.
        QCOMPARE(accessibility::NameOf(dlg.findChild<QLabel*>("tipText")), QString("Second tip"));
        QVERIFY2(accessibility::Problems(&dlg).isEmpty(), qPrintable(accessibility::Problems(&dlg)));
        NextTip(dlg);
        QCOMPARE(TipShown(dlg), QString("First real tip"));
    }

    void tipsContinueWhereTheLastRunStopped()
    {
        WriteTips("one\ntwo\nthree\n", QDateTime(QDate(2004, 3, 2), QTime(14, 5, 9)));
        {
            CTipDlg dlg(tipsPath_, *settings_);
            QCOMPARE(TipShown(dlg), QString("one"));
            NextTip(dlg);
        }
        // The place kept is the start of the next tip, in bytes: "one" and "two" take 4 each with
        // their line ends, so 8 is where "three" begins.
        QCOMPARE(settings_->value("Tip/FilePos").toInt(), 8);
        QCOMPARE(settings_->value("Tip/TimeStamp").toString(), QString("Tue Mar 02 14:05:09 2004"));
        {
            // The file's time still matches the stored stamp, so the stored place is used.
            CTipDlg dlg(tipsPath_, *settings_);
            QCOMPARE(TipShown(dlg), QString("three"));
        }
        // A newer file starts again at its first tip.
        WriteTips("new one\nnew two\nnew three\n", QDateTime(QDate(2004, 3, 3), QTime(9, 0, 0)));
        // The stamp differs now, so the old place is dropped instead of being applied to other
        // text, where it could fall in the middle of a line.
        CTipDlg dlg(tipsPath_, *settings_);
        QCOMPARE(TipShown(dlg), QString("new one"));
        QCOMPARE(settings_->value("Tip/TimeStamp").toString(), QString("Wed Mar 03 09:00:00 2004"));
    }

    void longTipCanBeReadToTheEnd()
    {
        QByteArray longTip;
        // The sentence is 40 bytes long, so the loop stops after 24 of them, at 960. END marks the
        // last words, which show that nothing was cut off.
        while (longTip.size() < 950)
            longTip += "Drink a glass of water with every meal. ";
        longTip += "END";
        WriteTips("Short tip\n" + longTip + "\n");
        CTipDlg dlg(tipsPath_, *settings_);
        // The heights checked below exist only after layout, so the dialog has to be really on
        // screen.
        dlg.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dlg));
        NextTip(dlg);
        auto* label = dlg.findChild<QLabel*>("tipText");
        QVERIFY(TipShown(dlg).endsWith("END"));
        // The new text changes the label's size, and the layout follows only when events are
        // processed.
        QCoreApplication::processEvents();
        // The whole text is laid out, and what the box does not show can be scrolled to.
        QVERIFY2(label->height() >= label->heightForWidth(label->width()),
                 qPrintable(QString("%1 < %2").arg(label->height()).arg(label->heightForWidth(label->width()))));
        auto* box = dlg.findChild<QScrollArea*>("tipBox");
        // The furthest scroll position plus the visible height must reach the label's end: a label
        // of 400 pixels in a view of 150 needs a maximum of 250.
        QCOMPARE(box->verticalScrollBar()->maximum() + box->viewport()->height(), label->height());
    }

    void tipsFileWithoutTipsShowsOurText()
    {
        // A comment, an empty line and a line of spaces: the file can be read but has nothing to
        // show. That is no error, so no message box appears and only Next is disabled.
        WriteTips("; nothing but comments\n\n   \n");
        CTipDlg dlg(tipsPath_, *settings_);
        QCOMPARE(TipShown(dlg), QString("This tips file holds no tips."));
        QVERIFY(!dlg.findChild<QPushButton*>("nextTip")->isEnabled());
        QVERIFY(MessageSeam::shownTexts().isEmpty());
    }

    void disabledButtonsLookDisabledInEveryColourScheme_data()
    {
        QTest::addColumn<int>("text");
        QTest::addColumn<int>("back");
        QTest::newRow("default") << 0 << 0x00E3DDDA;
        QTest::newRow("white on black") << 0x00FFFFFF << 0;
        // Text and background are the same here, so the colours cannot be used just as given: the
        // checks below still want text that differs from what is behind it.
        QTest::newRow("white on white") << 0x00FFFFFF << 0x00FFFFFF;
    }

    void disabledButtonsLookDisabledInEveryColourScheme()
    {
        QFETCH(int, text);
        QFETCH(int, back);
        // The look has to be set before the dialog is built, and it outlasts the dialog, so the
        // last line of the test puts the default row's colours back.
        ApplyLook(text, back);
        // A file without tips gives a disabled Next beside an enabled Close, so one dialog shows
        // both states.
        WriteTips("; nothing but comments\n");
        CTipDlg dlg(tipsPath_, *settings_);
        auto* next = dlg.findChild<QPushButton*>("nextTip");
        auto* close = dlg.findChild<QPushButton*>("close");
        QVERIFY(!next->isEnabled() && close->isEnabled());
        // Disabled text must differ from enabled text, to look disabled, and from its own button
        // face, to be readable at all.
        const QColor disabledText = next->palette().color(QPalette::Disabled, QPalette::ButtonText);
        const QColor enabledText = close->palette().color(QPalette::Active, QPalette::ButtonText);
        QVERIFY2(disabledText != enabledText, qPrintable(disabledText.name()));
        QVERIFY2(disabledText != next->palette().color(QPalette::Disabled, QPalette::Button),
                 qPrintable(disabledText.name()));
        // Text stays readable on the dialog's own background.
        QVERIFY(dlg.palette().color(QPalette::WindowText) != dlg.palette().color(QPalette::Window));
        ApplyLook(0, 0x00E3DDDA);
    }

    void missingTipsFileChangesNoSetting()
    {
        {
            CTipDlg dlg(dir_.filePath("absent.txt"), *settings_);
            QCOMPARE(TipShown(dlg), Text(str::kTipsFileMissing));
            QVERIFY(!dlg.findChild<QPushButton*>("nextTip")->isEnabled());
            QVERIFY(dlg.ShowAtStartup());
        }
        // Checked after the dialog is gone: neither a place nor a time stamp was stored for a file
        // that is not there.
        QVERIFY(settings_->allKeys().isEmpty());
    }

    void unreadablePlaceReportsTroubleAndStillOpens()
    {
        WriteTips("one\n");
        // The stamp must match the file. With another one the dialog would take the file as new
        // and start at the top, and the bad place of -5 would never be tried.
        settings_->setValue("Tip/TimeStamp", QString::fromStdString(*FileTimeStampText(tipsPath_.toStdString())));
        settings_->setValue("Tip/FilePos", -5);
        // The message comes up while the dialog is being constructed, so its answer has to be
        // ready beforehand.
        MessageSeam::setNextAnswer(QMessageBox::Ok);
        {
            CTipDlg dlg(tipsPath_, *settings_);
            QCOMPARE(MessageSeam::shownTexts(), QStringList{Text(str::kTipsFileTrouble)});
            dlg.open();
            QVERIFY(dlg.isVisible());
        }
        // The place written back is the start of the file.
        QCOMPARE(settings_->value("Tip/FilePos").toInt(), 0);
    }

    // The stored value works in reverse: absent, 0 or negative shows the tips, and a positive
    // number turns them off. Closing writes plain 0 or 1 from the check box, so a stored 7 with
    // the box left clear becomes 1, and -1 with it checked becomes 0.
    void startUpSettingFromTheTipDialog_data()
    {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<bool>("shownAtStartup");
        QTest::addColumn<bool>("checkOnClose");
        QTest::addColumn<int>("written");
        QTest::newRow("absent, cleared") << QVariant() << true << false << 1;
        QTest::newRow("0, kept") << QVariant(0) << true << true << 0;
        QTest::newRow("1, checked") << QVariant(1) << false << true << 0;
        QTest::newRow("7, kept") << QVariant(7) << false << false << 1;
        QTest::newRow("-1 shows") << QVariant(-1) << true << true << 0;
    }

    void startUpSettingFromTheTipDialog()
    {
        QFETCH(QVariant, stored);
        QFETCH(bool, shownAtStartup);
        QFETCH(bool, checkOnClose);
        QFETCH(int, written);
        WriteTips("tip\n");
        // An invalid QVariant stands for a missing key; storing it would create the key.
        if (stored.isValid())
            settings_->setValue("Tip/StartUp", stored);
        CTipDlg dlg(tipsPath_, *settings_);
        QCOMPARE(dlg.ShowAtStartup(), shownAtStartup);
        auto* box = dlg.findChild<QCheckBox*>("showTipsOnStartUp");
        QCOMPARE(box->isChecked(), shownAtStartup);
        box->setChecked(checkOnClose);
        dlg.open();
        QTest::mouseClick(dlg.findChild<QPushButton*>("close"), Qt::LeftButton);
        // Close accepts the dialog, and the check box is saved that way.
        QCOMPARE(dlg.result(), int(QDialog::Accepted));
        QCOMPARE(settings_->value("Tip/StartUp").toInt(), written);
    }

    // Items count from 0 and days from 1, so item 59 reads 60 and item 1066 reads 1067.
    void daysListRunsFromOneTo1067_data()
    {
        QTest::addColumn<int>("item");
        QTest::addColumn<int>("days");
        QTest::newRow("first") << 0 << 1;
        QTest::newRow("default") << 59 << 60;
        QTest::newRow("last") << 1066 << 1067;
    }

    void daysListRunsFromOneTo1067()
    {
        QFETCH(int, item);
        QFETCH(int, days);
        CUserProfile profile;
        COptionsDlg dlg(profile, *settings_);
        auto* list = dlg.findChild<QComboBox*>("daysToShow");
        QCOMPARE(list->count(), 1067);
        // A new profile selects item 59, which is 60 days. This holds in each row, before the
        // row's own item is picked.
        QCOMPARE(list->currentIndex(), 59);
        QCOMPARE(list->itemText(item), QString::number(days));
        list->setCurrentIndex(item);
        dlg.accept();
        QCOMPARE(profile.daysToShow, days);
    }

    void optionsOkWritesEverySetting()
    {
        CUserProfile profile;
        // Both values start as the opposite of what is set below, so a setting that OK failed to
        // write would show.
        profile.confirmDeletes = 1;
        profile.useMetric = 0;
        COptionsDlg dlg(profile, *settings_);
        QVERIFY2(accessibility::Problems(&dlg).isEmpty(), qPrintable(accessibility::Problems(&dlg)));
        QVERIFY(dlg.findChild<QCheckBox*>("showTipsOnStartUp")->isChecked());
        dlg.findChild<QCheckBox*>("confirmDeletes")->setChecked(false);
        dlg.findChild<QCheckBox*>("useMetric")->setChecked(true);
        dlg.findChild<QCheckBox*>("showTipsOnStartUp")->setChecked(false);
        dlg.accept();
        QCOMPARE(profile.confirmDeletes, 0);
        QCOMPARE(profile.useMetric, 1);
        // The box was cleared, and cleared is stored as 1.
        QCOMPARE(settings_->value("Tip/StartUp").toInt(), 1);
        QCOMPARE(dlg.result(), int(QDialog::Accepted));
    }

    void optionsCancelChangesNothing()
    {
        CUserProfile profile;
        profile.daysToShow = 30;
        settings_->setValue("Tip/StartUp", 0);
        // A copy to compare with, since the dialog works on the profile it was given.
        const CUserProfile before = profile;
        COptionsDlg dlg(profile, *settings_);
        dlg.findChild<QCheckBox*>("confirmDeletes")->setChecked(false);
        dlg.findChild<QCheckBox*>("useMetric")->setChecked(true);
        dlg.findChild<QCheckBox*>("showTipsOnStartUp")->setChecked(false);
        dlg.findChild<QComboBox*>("daysToShow")->setCurrentIndex(1066);
        dlg.reject();
        QVERIFY(profile == before);
        // Had the cleared box been saved, this would be 1.
        QCOMPARE(settings_->value("Tip/StartUp").toInt(), 0);
    }

    // Both dialogs share the Tip/StartUp key. Options turns the tips off, the tip dialog turns
    // them on again, and new dialogs of both kinds must then agree.
    void tipsAtStartUpOffInOptionsAndBackFromTheTipDialog()
    {
        WriteTips("tip\n");
        CUserProfile profile;
        {
            COptionsDlg options(profile, *settings_);
            options.findChild<QCheckBox*>("showTipsOnStartUp")->setChecked(false);
            options.accept();
        }
        {
            CTipDlg atStartUp(tipsPath_, *settings_);
            QVERIFY(!atStartUp.ShowAtStartup());
            // "Show Tips" in the Help menu opens it anyway.
            atStartUp.findChild<QCheckBox*>("showTipsOnStartUp")->setChecked(true);
            atStartUp.accept();
        }
        CTipDlg nextStartUp(tipsPath_, *settings_);
        QVERIFY(nextStartUp.ShowAtStartup());
        COptionsDlg options(profile, *settings_);
        QVERIFY(options.findChild<QCheckBox*>("showTipsOnStartUp")->isChecked());
    }

    void aboutShowsVersionAndDataFolder()
    {
        CAboutDlg dlg(dir_.path());
        QVERIFY2(accessibility::Problems(&dlg).isEmpty(), qPrintable(accessibility::Problems(&dlg)));
        QCOMPARE(dlg.windowTitle(), QString("About Fennick"));
        QCOMPARE(dlg.findChild<QLabel*>("versionText")->text(), QString("Fennick Version 1.31"));
        // The folder is shown with the platform's own separators, so the expected path is
        // converted before it is compared.
        QVERIFY(dlg.findChild<QLabel*>("dataFolder")->text().contains(QDir::toNativeSeparators(dir_.path())));
        // The editions of the data the goal estimates come from.
        const QString editions = dlg.findChild<QLabel*>("dataEditions")->text();
        QVERIFY2(editions.contains("Release 24") && editions.contains("2011") && editions.contains("2019"),
                 qPrintable(editions));
    }
};

QTEST_MAIN(ShellDialogsTest)
#include "shelldialogs_test.moc"
