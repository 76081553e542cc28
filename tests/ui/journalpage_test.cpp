// SPDX-License-Identifier: GPL-3.0-or-later
// The Journal page as a person uses it: what is typed reaches the store, and
// the keyboard works as in any text editor.
#include <QtTest>

#include <QComboBox>
#include <QListView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextDocument>

#include "controls/datetimepickers.h"
#include "data/daykey.h"
#include "data/strings.h"
#include "health/journalpage.h"
#include "pagetestsupport.h"

using pagetest::CPageFixture;

// Each test starts on the Journal page given by init() and works its controls through key presses,
// clicks and setters. It then compares two places: the widgets, and the day record in the store.
// The controls are looked up by object name, so a renamed control breaks these tests.
class JournalPageTest : public QObject {
    Q_OBJECT

private:
    CPageFixture fixture_;
    CJournalPage* page_ = nullptr;

    CQBDesktopApp* app() { return &fixture_.App(); }
    template <typename T>
    T* Find(const char* name) const
    {
        // The search starts at page_, so init() must have set it first.
        return shelltest::Child<T>(page_, name);
    }
    QPlainTextEdit* Text() const { return Find<QPlainTextEdit>("journalText"); }
    CDatePicker* Date() const { return Find<CDatePicker>("journalDate"); }
    const CDayRecord* DayOf(const QDate& date) const { return fixture_.DayOf(date); }
    int Listed() const { return Find<QListView>("previousEntries")->model()->rowCount(); }

private slots:
    void initTestCase() { fixture_.IsolateSettings(); }

    void init()
    {
        fixture_.Start(PageId::Journal);
        page_ = fixture_.App().view->JournalPage();
    }

    void cleanup() { fixture_.Stop(); }

    void typedTextSurvivesASwitchAndARefresh()
    {
        const QDate today = Date()->date();
        QCOMPARE(Find<QComboBox>("journalCategory")->currentText(), QStringLiteral("Diet"));
        QCOMPARE(QApplication::focusWidget(), Text());
        QVERIFY(!Find<QPushButton>("clearEntryButton")->isEnabled());
        QTest::keyClicks(Text(), "Oatmeal");
        QTest::keyClick(Text(), Qt::Key_Return);  // a new line, not the next control
        QTest::keyClicks(Text(), QStringLiteral("then fruit,\u00A0200\u00A0g"));
        QCOMPARE(QApplication::focusWidget(), Text());
        QVERIFY(Find<QPushButton>("clearEntryButton")->isEnabled());

        app()->view->ShowPage(PageId::Fitness);
        app()->RefreshAllPages();
        // DayOf() returns a pointer, so it is checked before the next comparison reads through it.
        QVERIFY(DayOf(today));
        // The non-breaking spaces stay as they were typed.
        QCOMPARE(DayOf(today)->journal[2], std::string("Oatmeal\r\nthen fruit,\u00A0200\u00A0g"));
        app()->view->ShowPage(PageId::Journal);
        // toRawText() is needed because toPlainText() turns non-breaking spaces into ordinary
        // ones. In raw text the line break is U+2029, while the store holds the same break as
        // \r\n.
        QCOMPARE(Text()->document()->toRawText(), QStringLiteral("Oatmeal\u2029then fruit,\u00A0200\u00A0g"));
        QCOMPARE(Listed(), 1);
    }

    void categoryDateAndClear()
    {
        const QDate today = Date()->date();
        QTest::keyClicks(Text(), "Less sugar");
        // The switch must store the text under the category being left. "Less sugar" therefore
        // lands in journal[2], and the editor turns empty because category 3 has no text yet.
        Find<QComboBox>("journalCategory")->setCurrentIndex(3);
        QCOMPARE(DayOf(today)->journal[2], std::string("Less sugar"));
        QCOMPARE(Text()->toPlainText(), QString());
        // The list follows the chosen category: today has an entry under 2, but none under 3.
        QCOMPARE(Listed(), 0);
        QTest::keyClicks(Text(), "Ran 5 km");
        // As with the category, the text goes to the date being left, so today's journal[3] is
        // filled although the page now shows yesterday.
        Date()->setDate(today.addDays(-1));
        QCOMPARE(DayOf(today)->journal[3], std::string("Ran 5 km"));
        QCOMPARE(Listed(), 1);

        // Choosing the listed date shows its text; clearing it asks first.
        auto* list = Find<QListView>("previousEntries");
        list->setCurrentIndex(list->model()->index(0, 0));
        QCOMPARE(Date()->date(), today);
        QCOMPARE(Text()->toPlainText(), QStringLiteral("Ran 5 km"));
        // The answer is set before the click, because the question is asked while the click is
        // handled. A refusal must leave the text alone.
        MessageSeam::setNextConfirmation(false);
        QTest::mouseClick(Find<QPushButton>("clearEntryButton"), Qt::LeftButton);
        QCOMPARE(Text()->toPlainText(), QStringLiteral("Ran 5 km"));
        MessageSeam::setNextConfirmation(true);
        QTest::mouseClick(Find<QPushButton>("clearEntryButton"), Qt::LeftButton);
        QCOMPARE(MessageSeam::shownTexts().last(),
                 QString::fromStdString(StringResource(str::kConfirmDeleteJournalEntry)));
        QCOMPARE(Text()->toPlainText(), QString());
        QVERIFY(!Find<QPushButton>("clearEntryButton")->isEnabled());
        // Clearing empties the editor; Store() then carries the empty text to the record. The day
        // itself remains, and its other category, journal[2], is untouched.
        page_->Store();
        QCOMPARE(DayOf(today)->journal[3], std::string());
        QCOMPARE(DayOf(today)->journal[2], std::string("Less sugar"));
    }

    void keyboardAndNames()
    {
        Date()->setFocus();
        // The key goes to whichever widget holds the focus, so the test follows the focus as a
        // keyboard user would.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), Find<QComboBox>("journalCategory"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), Text());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);  // past the disabled "Clear Entry"
        QCOMPARE(QApplication::focusWidget(), Find<QListView>("previousEntries"));
        QCOMPARE(Text()->accessibleName(), QStringLiteral("Journal text"));
        QCOMPARE(Find<QComboBox>("journalCategory")->accessibleName(), QStringLiteral("Entry"));
        QCOMPARE(Find<QListView>("previousEntries")->accessibleName(), QStringLiteral("Previous Entries"));
        QCOMPARE(Find<QPushButton>("clearEntryButton")->accessibleName(), QStringLiteral("Clear Entry"));
    }
};

QTEST_MAIN(JournalPageTest)
#include "journalpage_test.moc"
