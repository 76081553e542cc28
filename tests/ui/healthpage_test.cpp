// SPDX-License-Identifier: GPL-3.0-or-later
// The Health page and its dialogs as a person uses them: typing, changing the
// date, the buttons, the variables and the keyboard.
#include <QtTest>

#include <QAbstractItemModelTester>
#include <QAccessible>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QToolTip>
#include <QTreeView>

#include "accessibilitysupport.h"
#include "controls/datetimepickers.h"
#include "controls/numberedit.h"
#include "data/daykey.h"
#include "data/strings.h"
#include "health/healthpage.h"
#include "health/measurementsdlg.h"
#include "health/usevariabledlg.h"
#include "health/variabledefdlg.h"
#include "pagetestsupport.h"

using pagetest::CPageFixture;

// Drives the running page through its widgets, then compares what the boxes show with what the
// data store holds. QtTest runs each test slot between init, which starts the application on the
// Health page, and cleanup, which stops it. Entered values wait in the page until a store: a
// change of date, a change of page or a call to Store. Dialogs are looked up as children of the
// page, and message boxes are answered ahead of time through MessageSeam, whose list of shown
// texts grows during a test.
class HealthPageTest : public QObject {
    Q_OBJECT

private:
    CPageFixture fixture_;
    // Borrowed from the view, not owned. It is fetched again for every test, so nothing may hold
    // on to it past cleanup.
    CHealthPage* page_ = nullptr;

    CQBDesktopApp* app() { return &fixture_.App(); }
    CDataStore& Store() { return fixture_.App().store; }
    // The default type makes a bare Find("weight") a number box; any other kind of widget needs
    // its type spelled out.
    template <typename T = CNumberEdit>
    T* Find(const char* name) const
    {
        return shelltest::Child<T>(page_, name);
    }
    // Selecting everything first makes the keys replace the old text instead of adding to it.
    // Keystrokes go through the box's own key handling and any validator, which setText bypasses.
    void Type(const char* box, const QString& text)
    {
        auto* edit = Find<QLineEdit>(box);
        edit->selectAll();
        QTest::keyClicks(edit, text);
    }
    CDatePicker* Date() const { return Find<CDatePicker>("healthDate"); }
    QString Text(const char* box) const { return Find<QLineEdit>(box)->text(); }
    // Null when the store has no record for that date, which a test can use to prove that nothing
    // was stored. Store().DayOf instead gives a record that can be written to.
    const CDayRecord* DayOf(const QDate& date) const { return fixture_.DayOf(date); }

private slots:
    // Runs once, ahead of the first init, so the settings are already set apart when the
    // application starts.
    void initTestCase() { fixture_.IsolateSettings(); }

    void init()
    {
        fixture_.Start(PageId::Health);
        // Must follow Start, since the view belongs to the application that Start brings up.
        page_ = fixture_.App().view->HealthPage();
    }

    void cleanup() { fixture_.Stop(); }

    void typedWeightIsStoredWhenTheDateChanges()
    {
        // Taken from the picker and not from the clock, so the test and the page agree on the date
        // even if midnight passes between them.
        const QDate today = Date()->date();
        QCOMPARE(QApplication::focusWidget(), Find("weight"));
        Type("weight", QStringLiteral("150.5"));
        Type("height", QStringLiteral("5"));
        Type("heightInches", QStringLiteral("10"));
        Find<QComboBox>("mood")->setCurrentIndex(3);
        // Changing the date stores the boxes under the date being left, then loads the new one.
        // Today's record therefore has the values while the boxes already show yesterday's zeros.
        Date()->setDate(today.addDays(-1));
        const CDayRecord* day = DayOf(today);
        QVERIFY(day);
        QCOMPARE(day->health.weight, 150.5f);
        // Feet and inches are kept as one number of inches: 5 * 12 + 10 = 70.
        QCOMPARE(day->health.height, 70.0f);
        QCOMPARE(day->health.mood, uint8_t{3});
        QCOMPARE(Text("weight"), QStringLiteral("0"));
        // One row for today; merely looking at yesterday adds none.
        QCOMPARE(page_->findChild<QListView*>("previousEntries")->model()->rowCount(), 1);

        // Back on that date, a box that is not a number asks for one and keeps
        // what it held; a mood that is none of the five is kept as such.
        Date()->setDate(today);
        QCOMPARE(Text("weight"), QStringLiteral("150.5"));
        // The stored 70 is split again for display, 5 feet and 10 inches.
        QCOMPARE(Text("heightInches"), QStringLiteral("10"));
        // The last character is the letter O, not a zero, so the text is no number.
        Find<QLineEdit>("weight")->setText(QStringLiteral("15O"));
        Find<QComboBox>("mood")->setEditText(QStringLiteral("Grumpy"));
        // Must be queued before the page changes, because leaving the page is what stores and
        // brings up the message.
        MessageSeam::setNextAnswer(QMessageBox::Ok);
        app()->view->ShowPage(PageId::Journal);
        QCOMPARE(MessageSeam::shownTexts(), QStringList{QString::fromStdString(StringResource(str::kEnterANumber))});
        // One bad box does not hold up the rest: the weight stays at 150.5 while the mood from the
        // same store goes through.
        QCOMPARE(DayOf(today)->health.weight, 150.5f);
        // 255 marks a mood outside the list. The word itself is not kept, so on return the box has
        // index -1 and no text.
        QCOMPARE(DayOf(today)->health.mood, uint8_t{255});
        app()->view->ShowPage(PageId::Health);
        QCOMPARE(Find<QComboBox>("mood")->currentIndex(), -1);
        QCOMPARE(Find<QComboBox>("mood")->currentText(), QString());
    }

    void anAutomaticSaveNeverInterruptsTyping()
    {
        const QDate today = Date()->date();
        Type("weight", QStringLiteral("150"));
        // Leaving the page stores 150, which gives the later checks a good value that the bad text
        // must not replace.
        app()->view->ShowPage(PageId::Journal);
        app()->view->ShowPage(PageId::Health);
        Find<QLineEdit>("weight")->setText(QStringLiteral("15O"));
        // Focus is moved off the bad box on purpose: a save that pulled it back to the weight
        // would fail the focus check below.
        Find("sleep")->setFocus();
        MessageSeam::setNextAnswer(QMessageBox::Ok);  // taken only if something asks
        app()->AutoSave();
        QVERIFY(MessageSeam::shownTexts().isEmpty());
        QCOMPARE(QApplication::focusWidget(), Find("sleep"));
        QCOMPARE(DayOf(today)->health.weight, 150.0f);
        // The unfinished text stays in the box as well; the save neither stores it nor puts the
        // old value back.
        QCOMPARE(Text("weight"), QStringLiteral("15O"));
        // A store the person makes still asks.
        app()->view->ShowPage(PageId::Journal);
        // The answer queued before AutoSave was not used up, so it serves this message and no
        // second one is needed.
        QCOMPARE(MessageSeam::shownTexts(), QStringList{QString::fromStdString(StringResource(str::kEnterANumber))});
    }

    void buttonsCalcDeleteAndPreviousValues()
    {
        const QDate today = Date()->date();
        // With no stored entry there is nothing to copy from.
        QVERIFY(!Find<QPushButton>("previousValuesButton")->isEnabled());
        Type("height", QStringLiteral("5"));
        Type("heightInches", QStringLiteral("10"));
        Type("weight", QStringLiteral("150"));
        QTest::mouseClick(Find<QPushButton>("calcButton"), Qt::LeftButton);
        QCOMPARE(Text("bmi"), QStringLiteral("21.6"));
        // A height too small to be one gives no index; the status bar says why.
        Find<QLineEdit>("heightInches")->setText(QStringLiteral("0.0000001"));
        Type("height", QStringLiteral("0"));
        QTest::mouseClick(Find<QPushButton>("calcButton"), Qt::LeftButton);
        // A failed calculation leaves the earlier index in the box.
        QCOMPARE(Text("bmi"), QStringLiteral("21.6"));
        QCOMPARE(app()->mainFrame->StatusText(), QString::fromStdString(StringResource(str::kNoBodyMassIndex)));
        Type("height", QStringLiteral("5"));
        Type("heightInches", QStringLiteral("10"));
        QTest::mouseClick(Find<QPushButton>("calcButton"), Qt::LeftButton);
        // A calculation that succeeds clears the earlier message from the status bar.
        QCOMPARE(app()->mainFrame->StatusText(), QString());
        Date()->setDate(today.addDays(1));
        // The button only fills the box; the index reaches the record when the change of date
        // stores the page.
        QCOMPARE(DayOf(today)->health.bmi, 21.6f);

        QVERIFY(Find<QPushButton>("previousValuesButton")->isEnabled());
        QTest::mouseClick(Find<QPushButton>("previousValuesButton"), Qt::LeftButton);
        QCOMPARE(Text("weight"), QStringLiteral("150"));
        QVERIFY(!DayOf(today.addDays(1)));  // stored only at the next store

        // Leaving tomorrow stores the values copied there. That entry is the one row still listed
        // at the end of this test, after today's has been deleted.
        Date()->setDate(today);
        // A refused question must leave the entry alone, so the refusal is tried before the
        // consent.
        MessageSeam::setNextConfirmation(false);
        QTest::mouseClick(Find<QPushButton>("deleteEntryButton"), Qt::LeftButton);
        QCOMPARE(DayOf(today)->health.weight, 150.0f);
        MessageSeam::setNextConfirmation(true);
        QTest::mouseClick(Find<QPushButton>("deleteEntryButton"), Qt::LeftButton);
        QCOMPARE(MessageSeam::shownTexts().last(),
                 QString::fromStdString(StringResource(str::kConfirmDeleteHealthEntry)));
        // Deleting empties the health part; the day's record itself is still found, which is why
        // it can be dereferenced here.
        QVERIFY(DayOf(today)->health.IsEmpty());
        QCOMPARE(Text("weight"), QStringLiteral("0"));
        QCOMPARE(page_->findChild<QListView*>("previousEntries")->model()->rowCount(), 1);
    }

    void enterMovesOnAndTabFollowsTheForm()
    {
        Find("weight")->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), Find("sleep"));
        // The keypad's Enter has a different key code from Return, so both have to move the focus
        // on.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Enter, Qt::KeypadModifier);
        // A picker is made of several widgets, so the focus may sit on the picker or on a child
        // inside it; either counts. The same goes for the editable mood box below.
        QVERIFY(Find<CTimePicker>("wakeTime")->isAncestorOf(QApplication::focusWidget()) ||
                QApplication::focusWidget() == Find<CTimePicker>("wakeTime"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), Find("pulse"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), Find("systolic"));
        Find("temperature")->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QVERIFY(Find<QComboBox>("mood")->isAncestorOf(QApplication::focusWidget()) ||
                QApplication::focusWidget() == Find<QComboBox>("mood"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), Find<QPushButton>("measurementsButton"));
        // On a button Return no longer moves on, which is how the dialog opens from the keyboard
        // alone.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);  // and presses the button there
        auto* dialog = page_->findChild<CMeasurementsDlg*>();
        QVERIFY(dialog && dialog->isVisible());
        dialog->reject();
        QVERIFY2(accessibility::Problems(page_).isEmpty(), qPrintable(accessibility::Problems(page_)));
    }

    void metricModeShowsCentimetres()
    {
        Type("height", QStringLiteral("5"));
        Type("heightInches", QStringLiteral("10"));
        // Stored while the boxes still mean feet and inches, so the height is 70 before the unit
        // changes and the inches box goes away.
        page_->Store();
        Store().profile.useMetric = 1;
        // The flag is set directly in the profile, so the page has to be told to read it again.
        app()->RefreshAllPages();
        QVERIFY(!Find("heightInches")->isVisible());
        QCOMPARE(Find<QLabel>("heightUnit")->text(), QStringLiteral("cm"));
        QCOMPARE(Find<QLabel>("weightUnit")->text(), QStringLiteral("kg"));
        // The stored number appears as it is: switching the unit changes the labels and boxes, not
        // the value.
        QCOMPARE(Text("height"), QStringLiteral("70"));
        QCOMPARE(Find("height")->accessibleName(), QStringLiteral("Height"));
    }

    void measurementsOnlyOnOk()
    {
        Store().profile.bodyGoals[0] = 15.5f;
        Type("weight", QStringLiteral("150"));
        // Cancel runs first, with the same typing as OK, so the neck must still be 0 after the
        // first pass and 16.25 only after the second.
        for (bool ok : {false, true}) {
            QTest::mouseClick(Find<QPushButton>("measurementsButton"), Qt::LeftButton);
            auto* dialog = page_->findChild<CMeasurementsDlg*>();
            QVERIFY(dialog && dialog->isVisible());
            QVERIFY2(accessibility::Problems(dialog).isEmpty(), qPrintable(accessibility::Problems(dialog)));
            QCOMPARE(dialog->findChild<QLineEdit*>("goal0")->text(), QStringLiteral("15.5"));
            QVERIFY(dialog->findChild<QLineEdit*>("goal0")->isReadOnly());
            auto* neck = dialog->findChild<CNumberEdit*>("measurement0");
            // Asks the dialog for its own focus widget, which does not depend on its window being
            // the active one.
            QCOMPARE(dialog->focusWidget(), neck);
            neck->selectAll();
            QTest::keyClicks(neck, "16.25");
            QTest::keyClick(neck, Qt::Key_Return);  // the next box, not "OK"
            QVERIFY(dialog->isVisible());
            QCOMPARE(dialog->focusWidget(), dialog->findChild<CNumberEdit*>("measurement1"));
            ok ? dialog->accept() : dialog->reject();
            // The closed dialog goes away only once events are processed. Without the wait, the
            // second pass could find the old dialog instead of the new one.
            QTRY_VERIFY(!page_->findChild<CMeasurementsDlg*>());
            QCOMPARE(page_->Model().Working()->neck, ok ? 16.25f : 0.0f);
        }
        // OK changes only the entry the page is working on. The store stays empty until the page
        // stores, and then the weight and the neck go in together.
        QVERIFY(Store().days.empty());
        page_->Store();
        QCOMPARE(Store().days.at(0).health.neck, 16.25f);
        QCOMPARE(Store().profile.bodyGoals[0], 15.5f);
    }

    // Looking at a date keeps its values to the last digit, though the boxes
    // show six.
    void valuesOnlyShownAreStoredBackExactly()
    {
        const QDate today = Date()->date();
        CHealthEntry& entry = Store().DayOf(LocalDateTime(today.year(), today.month(), today.day(), 12, 0, 0)).health;
        // Seven digits, one more than a box shows. Reading the text back would store 123.457 in
        // place of 123.4567.
        entry.weight = entry.height = entry.neck = 123.4567f;
        entry.bmi = 1e-7f;
        app()->RefreshAllPages();
        QCOMPARE(Text("weight"), QStringLiteral("123.457"));
        // Stores by changing the page and then by changing the date, so both ways must leave
        // untouched values alone.
        app()->view->ShowPage(PageId::Journal);
        app()->view->ShowPage(PageId::Health);
        Date()->setDate(today.addDays(-1));
        QCOMPARE(DayOf(today)->health.weight, 123.4567f);
        // The harder case, as the height is split over two boxes: 123.4567 is 10 feet and 3.4567
        // inches, and rounded parts would not add up to it again.
        QCOMPARE(DayOf(today)->health.height, 123.4567f);
        QCOMPARE(DayOf(today)->health.bmi, 1e-7f);
        // A box typed into reads what it holds.
        Date()->setDate(today);
        // Types the very text the box showed, then a different one. No store happens in between,
        // so only 123.45 counts.
        Type("weight", QStringLiteral("123.457"));
        Type("weight", QStringLiteral("123.45"));
        page_->Store();
        QCOMPARE(DayOf(today)->health.weight, 123.45f);
        // Typing in one box does not make the page read the others again.
        QCOMPARE(DayOf(today)->health.height, 123.4567f);
    }

    // "OK" with a box that is no number asks for one and keeps the dialog
    // open, with that box selected.
    void dialogsStayOpenOnABoxThatIsNoNumber()
    {
        // Stores what the page holds before the record is changed directly beneath it.
        page_->Store();
        const QDate today = Date()->date();
        // The neck is never typed into below, so OK must hand back all seven digits although its
        // box shows six.
        Store().DayOf(LocalDateTime(today.year(), today.month(), today.day(), 12, 0, 0)).health.neck = 123.4567f;
        CVariableDef salt;
        salt.id = 1000;
        salt.name = "Salt & Pepper";
        Store().variableDefs.push_back(salt);
        app()->RefreshAllPages();

        QTest::mouseClick(Find<QPushButton>("measurementsButton"), Qt::LeftButton);
        auto* dialog = page_->findChild<CMeasurementsDlg*>();
        QVERIFY(dialog && dialog->isVisible());
        auto* shoulders = dialog->findChild<CNumberEdit*>("measurement1");
        shoulders->setText(QStringLiteral("40 in"));
        MessageSeam::setNextAnswer(QMessageBox::Ok);
        dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
        QCOMPARE(MessageSeam::shownTexts(), QStringList{QString::fromStdString(StringResource(str::kEnterANumber))});
        QVERIFY(dialog->isVisible());
        QCOMPARE(dialog->focusWidget(), shoulders);
        QCOMPARE(shoulders->selectedText(), QStringLiteral("40 in"));
        // The rejected text is still selected, so these keys replace it. A comma is taken as the
        // decimal sign: 40,5 gives 40.5.
        QTest::keyClicks(shoulders, "40,5");
        dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
        QTRY_VERIFY(!page_->findChild<CMeasurementsDlg*>());
        QCOMPARE(page_->Model().Working()->shoulders, 40.5f);
        QCOMPARE(page_->Model().Working()->neck, 123.4567f);

        // The user's "&" shows in the menu as typed, and marks no shortcut.
        QTest::mouseClick(Find<QPushButton>("addVariableButton"), Qt::LeftButton);
        auto* menu = page_->findChild<QMenu*>("variableMenu");
        QCOMPARE(menu->actions().size(), 1);
        // Qt reads a single "&" in an action's text as a shortcut mark and a double one as a plain
        // character; iconText gives the text with that undone.
        QCOMPARE(menu->actions().at(0)->text(), QStringLiteral("Salt && Pepper"));
        QCOMPARE(menu->actions().at(0)->iconText(), QStringLiteral("Salt & Pepper"));
        menu->actions().at(0)->trigger();
        // Triggering an action from code does not close the menu as a click would, so it is hidden
        // by hand.
        menu->hide();
        auto* use = page_->findChild<CUseVariableDlg*>();
        QVERIFY(use && use->isVisible());
        auto* number = use->findChild<CNumberEdit*>("variableNumber");
        number->setText(QStringLiteral("12 g"));
        MessageSeam::setNextAnswer(QMessageBox::Ok);
        use->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
        // The list still has the message from the measurements dialog, so two in all means this
        // dialog asked once.
        QCOMPARE(MessageSeam::shownTexts().size(), 2);
        QVERIFY(use->isVisible());
        QCOMPARE(use->focusWidget(), number);
        QTest::keyClicks(number, "12,5");
        use->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
        QTRY_VERIFY(!page_->findChild<CUseVariableDlg*>());
        QCOMPARE(page_->Model().Working()->values.size(), size_t{1});
        QCOMPARE(page_->Model().Working()->values[0].number, 12.5f);
    }

    // The variables list's columns fit their texts within its width; a text
    // cut short shows whole in a tooltip.
    void variableColumnsFitTheirTexts()
    {
        const QDate today = Date()->date();
        const QString longName = QStringLiteral("Magnesium glycinate with vitamin B6, slow release, after dinner");
        CVariableDef magnesium;
        magnesium.id = 1000;
        magnesium.name = "Magnesium";
        CVariableDef longer = magnesium;
        longer.id = 1001;
        longer.name = longName.toStdString();
        Store().variableDefs = {magnesium, longer};
        CHealthEntry& entry = Store().DayOf(LocalDateTime(today.year(), today.month(), today.day(), 12, 0, 0)).health;
        // The first number is the definition's id, which ties the value to its name; 1001 below
        // does the same for the long one.
        entry.values = {{1000, 400, "mg", 0}};
        app()->RefreshAllPages();
        auto* list = Find<QTreeView>("variablesList");
        // Adds up the four columns, to be compared with the viewport, the part of the list that
        // shows cells.
        const auto widths = [list] {
            int sum = 0;
            for (int c = 0; c < 4; ++c)
                sum += list->columnWidth(c);
            return sum;
        };
        QVERIFY(list->columnWidth(0) > list->fontMetrics().horizontalAdvance(QStringLiteral("Magnesium")));
        QVERIFY(widths() <= list->viewport()->width());

        entry.values.push_back({1001, 2, "with a glass of water", 0});
        app()->RefreshAllPages();
        QVERIFY(widths() <= list->viewport()->width());
        QVERIFY(list->columnWidth(1) >= list->header()->sectionSizeHint(1));  // "Number" keeps its room
        // The name column is the one that gives way, so the long name is cut and has something to
        // show in a tooltip.
        QVERIFY(list->columnWidth(0) < list->fontMetrics().horizontalAdvance(longName));
        const QRect cell = list->visualRect(list->model()->index(1, 0));
        // Sent straight to the viewport, so the test need not wait for the mouse to rest. The
        // cell's rectangle is already in viewport coordinates; only the global position needs
        // mapping.
        QHelpEvent help(QEvent::ToolTip, cell.center(), list->viewport()->mapToGlobal(cell.center()));
        QApplication::sendEvent(list->viewport(), &help);
        QCOMPARE(QToolTip::text(), longName);
        // The tooltip is shared by the whole application and would otherwise stay up into the next
        // test.
        QToolTip::hideText();
    }

    void variablesAreDefinedAddedAndRemoved()
    {
        auto* list = Find<QTreeView>("variablesList");
        // Watches the model for the rest of the test and fails it if the signals for added or
        // removed rows do not match the contents.
        QAbstractItemModelTester tester(list->model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        QVERIFY(!Find<QPushButton>("addVariableButton")->isEnabled());
        Type("weight", QStringLiteral("150"));

        // Define a variable fixed at 500 mg, and one asked every time.
        QTest::mouseClick(Find<QPushButton>("defineVariableButton"), Qt::LeftButton);
        QCOMPARE(Store().days.size(), size_t{1});  // the page stored first
        auto* def = page_->findChild<CVariableDefDlg*>();
        QVERIFY(def && def->isVisible());
        QVERIFY2(accessibility::Problems(def).isEmpty(), qPrintable(accessibility::Problems(def)));
        auto* name = def->findChild<QComboBox*>("variableName");
        QVERIFY(!name->lineEdit()->isReadOnly());  // nothing defined yet: a new one
        // Blanks are no name: "Done" says so and the dialog stays.
        QTest::keyClicks(name->lineEdit(), "   ");
        MessageSeam::setNextAnswer(QMessageBox::Ok);
        QTest::mouseClick(def->findChild<QPushButton*>("doneButton"), Qt::LeftButton);
        QCOMPARE(MessageSeam::shownTexts(),
                 QStringList{QString::fromStdString(StringResource(str::kVariableNeedsName))});
        QVERIFY(def->isVisible());
        // The blanks are left selected, so the next keys replace them.
        QCOMPARE(name->lineEdit()->selectedText(), QStringLiteral("   "));
        QTest::keyClicks(name->lineEdit(), " iron");
        // Locking the number and the text and ignoring the time leaves nothing to ask, so this
        // variable can later be added without a dialog.
        QTest::mouseClick(def->findChild<QRadioButton*>("numberLock"), Qt::LeftButton);
        QTest::mouseClick(def->findChild<QRadioButton*>("textLock"), Qt::LeftButton);
        QTest::mouseClick(def->findChild<QRadioButton*>("timeIgnore"), Qt::LeftButton);
        auto* number = def->findChild<CNumberEdit*>("variableNumber");
        QVERIFY(number->isEnabled());
        number->setText(QStringLiteral("500"));
        def->findChild<QLineEdit*>("variableText")->setText(QStringLiteral("mg"));
        // Keeps the first definition and clears the form for another, all in the same dialog.
        QTest::mouseClick(def->findChild<QPushButton*>("newButton"), Qt::LeftButton);
        QTest::keyClicks(name->lineEdit(), "Coffee");
        // The new definition starts without a locked number, so there is no fixed number to enter.
        QVERIFY(!number->isEnabled());
        QTest::mouseClick(def->findChild<QPushButton*>("doneButton"), Qt::LeftButton);
        QTRY_VERIFY(!page_->findChild<CVariableDefDlg*>());
        QCOMPARE(Store().variableDefs.size(), size_t{2});
        // Typed as " iron": the blank in front is dropped and the first letter made a capital.
        QCOMPARE(Store().variableDefs[0].name, std::string("Iron"));
        QVERIFY(Find<QPushButton>("addVariableButton")->isEnabled());

        // "Add" offers both; Iron goes straight in, Coffee asks.
        QTest::mouseClick(Find<QPushButton>("addVariableButton"), Qt::LeftButton);
        auto* menu = page_->findChild<QMenu*>("variableMenu");
        QCOMPARE(menu->actions().size(), 2);
        menu->actions().at(0)->trigger();
        menu->hide();
        QCOMPARE(list->model()->rowCount(), 1);
        QCOMPARE(list->model()->index(0, 1).data().toString(), QStringLiteral("500"));
        QCOMPARE(list->model()->index(0, 2).data().toString(), QStringLiteral("mg"));
        // The time was ignored in the definition, so its column stays empty.
        QCOMPARE(list->model()->index(0, 3).data().toString(), QString());
        menu->actions().at(1)->trigger();
        auto* use = page_->findChild<CUseVariableDlg*>();
        QVERIFY(use && use->isVisible());
        QVERIFY2(accessibility::Problems(use).isEmpty(), qPrintable(accessibility::Problems(use)));
        QCOMPARE(use->findChild<QLabel*>("variableName")->text(), QStringLiteral("Coffee"));
        QTest::keyClicks(use->findChild<CNumberEdit*>("variableNumber"), "2");
        use->accept();
        QTRY_VERIFY(!page_->findChild<CUseVariableDlg*>());
        QCOMPARE(list->model()->rowCount(), 2);
        QCOMPARE(list->model()->index(1, 1).data().toString(), QStringLiteral("2"));

        // "Remove" asks with its own question and takes the chosen value.
        QVERIFY(!Find<QPushButton>("removeVariableButton")->isEnabled());
        list->setCurrentIndex(list->model()->index(0, 0));
        QVERIFY(Find<QPushButton>("removeVariableButton")->isEnabled());
        MessageSeam::setNextConfirmation(true);
        QTest::mouseClick(Find<QPushButton>("removeVariableButton"), Qt::LeftButton);
        QCOMPARE(MessageSeam::shownTexts().last(),
                 QString::fromStdString(StringResource(str::kConfirmRemoveVariableValue)));
        QCOMPARE(list->model()->rowCount(), 1);
        // Iron was row 0, so Coffee moves up into its place.
        QCOMPARE(list->model()->index(0, 0).data().toString(), QStringLiteral("Coffee"));
        page_->Store();
        QCOMPARE(Store().days[0].health.values.size(), size_t{1});

        // Deleting Coffee's definition says how many dates lose values of it.
        QTest::mouseClick(Find<QPushButton>("defineVariableButton"), Qt::LeftButton);
        def = page_->findChild<CVariableDefDlg*>();
        name = def->findChild<QComboBox*>("variableName");
        QCOMPARE(name->currentText(), QStringLiteral("Coffee"));
        // With definitions present the dialog opens on one of them, and its name is fixed.
        QVERIFY(name->lineEdit()->isReadOnly());
        MessageSeam::setNextConfirmation(true);
        QTest::mouseClick(def->findChild<QPushButton*>("deleteButton"), Qt::LeftButton);
        QVERIFY(MessageSeam::shownTexts().last().contains(QStringLiteral("\"Coffee\"? Its values will be deleted "
                                                                         "from the one date")));
        // The deletion takes effect at once, in the definitions and in the stored days, so the
        // reject below closes the dialog without undoing it.
        QCOMPARE(Store().variableDefs.size(), size_t{1});
        QVERIFY(Store().days[0].health.values.empty());
        def->reject();
        QTRY_VERIFY(!page_->findChild<CVariableDefDlg*>());
        // The page's own list follows too: its last value was Coffee's.
        QCOMPARE(list->model()->rowCount(), 0);
    }
};

QTEST_MAIN(HealthPageTest)
#include "healthpage_test.moc"
