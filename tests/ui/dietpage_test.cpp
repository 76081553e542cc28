// SPDX-License-Identifier: GPL-3.0-or-later
// The Diet page and its dialogs on the shipped food database, driven with the
// keyboard and through object names, offscreen.
#include <QtTest>

#include <QAbstractItemModelTester>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTableView>
#include <QTreeView>

#include "accessibilitysupport.h"
#include "app/mainframe.h"
#include "app/qbdesktopview.h"
#include "controls/datetimepickers.h"
#include "controls/piechartctrl.h"
#include "controls/rowsmodel.h"
#include "data/datetext.h"
#include "data/daykey.h"
#include "data/strings.h"
#include "diet/configuredisplaysdlg.h"
#include "diet/copymealdlg.h"
#include "diet/customfoodsdlg.h"
#include "diet/dietpage.h"
#include "diet/fooddetailsdlg.h"
#include "diet/macrodisplays.h"
#include "diet/macrodisplaysmodel.h"
#include "shelltestsupport.h"

using namespace shelltest;

namespace {
// The store's id for the food the page lists as "Butter, salted". Tests pick the food by that name
// and check the store by this id, so the two must keep naming the same record.
constexpr int32_t kButterSalted = 1001;

// Reads column 0 of the top-level rows in model order, so a position in the result is also a row
// number, which Highlight() relies on. An empty model gives an empty list.
QStringList Rows(QAbstractItemView* view)
{
    QStringList rows;
    for (int r = 0; r < view->model()->rowCount(); ++r)
        rows << view->model()->index(r, 0).data().toString();
    return rows;
}

// Counts the paint events of the widgets it watches.
class CPaintCounter : public QObject {
public:
    // Filters are installed without taking ownership of the widgets. Counting starts here, so the
    // place where a counter is built decides which paints are seen.
    explicit CPaintCounter(std::initializer_list<QWidget*> widgets)
    {
        for (QWidget* w : widgets)
            w->installEventFilter(this);
    }
    int count = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        // The comparison adds 1 for a paint event and 0 for anything else.
        count += event->type() == QEvent::Paint;
        // Returning false passes the event on, so the widget still paints while it is being
        // counted.
        return false;
    }
};
}  // namespace

// Runs each test against a newly started app: init() builds it over fresh folders and cleanup()
// drops it, so no test depends on what another left in the store. A typical test acts on the
// page's widgets, then compares what the page shows with what the store holds. Where a test
// changes the store directly, it has to refresh or re-show the page before looking at the widgets.
class DietPageTest : public QObject {
    Q_OBJECT

private:
    // Declared before app_, so it is destroyed after it and the folders outlive the app that uses
    // them.
    CTestFolders folders_;
    std::unique_ptr<CQBDesktopApp> app_;
    // Not owned: init() fetches it from the app's view, and it must not be used once cleanup() has
    // dropped the app.
    CDietPage* page_ = nullptr;

    // Searches below the page. Widgets of a dialog are looked up with Child() on the dialog
    // itself.
    template <typename Widget>
    Widget* On(const char* name)
    {
        return Child<Widget>(page_, name);
    }

    // Types into a field and presses Enter there.
    void TypeAndEnter(const char* field, const QString& text)
    {
        auto* edit = On<QLineEdit>(field);
        edit->setFocus();
        // The old text is selected so that the first typed character replaces it. With an empty
        // text nothing is typed, and Enter then acts on what the field already held.
        edit->selectAll();
        QTest::keyClicks(edit, text);
        QTest::keyClick(edit, Qt::Key_Return);
    }
    void Search(const QString& text) { TypeAndEnter("searchEdit", text); }

    // Follows the page's date, so it stops meaning the current day once the date picker is moved.
    // It is null until that date has a record, which several tests use to show that nothing was
    // stored.
    const CDayRecord* Today() const { return app_->store.FindDay(page_->Model().PageDate()); }

private slots:
    // Qt Test calls this once, ahead of the first init(), so the settings are isolated before any
    // app is built.
    void initTestCase() { folders_.IsolateSettings(); }

    void init()
    {
        folders_.Fresh(false);  // the shipped food database
        WriteUsers(folders_.Data(), {"Example User", "Ann"}, 1);
        CDataFolders folders = folders_.Folders();
        // Replaces the list of installed folders with the one path given at build time. The macro
        // must expand to a string literal, as QStringLiteral accepts nothing else.
        folders.installedDirs = {QStringLiteral(FENNICK_SHIPPED_DATA)};
        app_ = std::make_unique<CQBDesktopApp>(folders);
        // A check that fails in init() makes Qt Test skip the test function, so the tests can use
        // page_ without testing it again.
        QVERIFY(app_->InitInstance());
        // The exact size of the shipped database. A change to that data needs the same change here
        // and in listsAreSoundItemModels().
        QCOMPARE(app_->store.foods.size(), size_t{7906});
        page_ = app_->view->DietPage();
        QVERIFY(page_ && page_->isVisible());
        app_->mainFrame->activateWindow();
        // Focus changes and focus events depend on an active window, and many tests below move the
        // focus between lists and fields.
        QVERIFY(QTest::qWaitForWindowActive(app_->mainFrame));
    }

    void cleanup()
    {
        app_.reset();
        // The recorded texts and prepared answers are static state. Tests compare the whole list
        // of shown texts, so leftovers from one test would fail the next.
        MessageSeam::reset();
    }

    void addingAFoodWithTheKeyboardReachesTheMealAndTheStore()
    {
        Search(QStringLiteral("butter, salted"));
        auto* foods = On<QTreeView>("foodList");
        // The field shows capitals while the list keeps the database's spelling, so the search has
        // to match without regard to case.
        QCOMPARE(On<QLineEdit>("searchEdit")->text(), QStringLiteral("BUTTER, SALTED"));
        QVERIFY(Rows(foods).contains(QStringLiteral("Butter, salted")));
        foods->setFocus();
        // Down until the food is highlighted, never past the end of the list.
        for (int row = 0; foods->currentIndex().data().toString() != QStringLiteral("Butter, salted"); ++row) {
            // The counter follows key presses, not the current row. Down on the last row stays
            // there, so without this bound a missing food would loop forever.
            QVERIFY2(row < foods->model()->rowCount(), "the list ended before the food");
            QTest::keyClick(foods, Qt::Key_Down);
        }
        auto* units = On<QComboBox>("unitCombo");
        QVERIFY(units->isEnabled());
        QCOMPARE(units->currentText(), QStringLiteral("1 cup"));
        QTest::keyClick(units, Qt::Key_Down);  // "1 pat"
        TypeAndEnter("amountEdit", QStringLiteral("2"));

        QCOMPARE(Rows(On<QTreeView>("mealList")),
                 QStringList{QStringLiteral("2 x 1 pat (1\" sq, 1/3\" high) - Butter, salted")});
        QVERIFY(Today());
        QCOMPARE(Today()->meals.size(), size_t{1});
        // The unit picked is not stored, just the food and one amount. A pat is 0.05, as the entry
        // in copyingAnEarlierMealAddsItsEntries() shows, so 2 pats become 2 x 0.05 = 0.1.
        QCOMPARE(Today()->meals[0].entries, (std::vector<CFoodEntry>{{kButterSalted, 0.1f}}));
        QCOMPARE(app_->store.profile.recentFoods[0], kButterSalted);
        QVERIFY(On<QPushButton>("saveAsCustomFoodButton")->isEnabled());

        // Delete on the meal list asks first, then removes the entry.
        auto* meal = On<QTreeView>("mealList");
        meal->setFocus();
        QTest::keyClick(meal, Qt::Key_Down);
        QVERIFY(On<QPushButton>("removeButton")->isEnabled());
        // The answer is prepared first because the question is asked and answered while the key
        // press is being handled. Refusing must leave the row in place, and accepting must then
        // remove it.
        MessageSeam::setNextConfirmation(false);
        QTest::keyClick(meal, Qt::Key_Delete);
        QCOMPARE(Rows(meal).size(), 1);
        MessageSeam::setNextConfirmation(true);
        QTest::keyClick(meal, Qt::Key_Delete);
        QVERIFY(Rows(meal).isEmpty());
        // Removing the last entry takes the emptied meal with it, but the day's record stays, so
        // Today() can still be dereferenced here.
        QVERIFY(Today()->meals.empty());
        QCOMPARE(MessageSeam::shownTexts(),
                 (QStringList{Text(str::kConfirmDeleteFoodItem), Text(str::kConfirmDeleteFoodItem)}));
    }

    void anAmountThatIsNoPositiveNumberSaysWhyInTheStatusBar()
    {
        // Typed, and pasted (pasted text is not filtered).
        const std::vector<std::pair<QString, int>> cases = {{QStringLiteral("0"), str::kAmountNotPositive},
                                                            {QStringLiteral("1..5"), str::kAmountNotANumber}};
        // With a food found and ready to add, the amount is the one thing left that can stop the
        // add.
        Search(QStringLiteral("butter, salted"));
        for (const auto& [amount, reason] : cases) {
            auto* edit = On<QLineEdit>("amountEdit");
            // setText() bypasses a line edit's input filtering, so "1..5" arrives with both dots
            // and the page itself has to refuse it.
            edit->setText(amount);
            QTest::keyClick(edit, Qt::Key_Return);
            QCOMPARE(app_->mainFrame->StatusText(), Text(reason));
            // The refused amount stays in the field and is selected, so the next typing replaces
            // it.
            QCOMPARE(On<QLineEdit>("amountEdit")->selectedText(), amount);
        }
        QVERIFY(Rows(On<QTreeView>("mealList")).isEmpty());
        // A refused add must not even create an empty record for the day.
        QVERIFY(!Today());

        // Too large says so; a success then replaces the message.
        auto* edit = On<QLineEdit>("amountEdit");
        // 1e40 is a well-formed number, but it is beyond the largest float, about 3.4e38, and
        // entry amounts are floats.
        edit->setText(QStringLiteral("1e40"));
        QTest::keyClick(edit, Qt::Key_Return);
        QCOMPARE(app_->mainFrame->StatusText(), Text(str::kAmountTooLarge));
        edit->setText(QStringLiteral("1"));
        QTest::keyClick(edit, Qt::Key_Return);
        QCOMPARE(Rows(On<QTreeView>("mealList")).size(), 1);
        QCOMPARE(app_->mainFrame->StatusText(),
                 QString::fromStdString(StringResource(
                     str::kAddedToMeal, {"Breakfast", Rows(On<QTreeView>("mealList"))[0].toStdString()})));
    }

    void aSearchWithoutMatchesSaysSo()
    {
        // Must come before the search, since the message box opens while Enter is still being
        // handled.
        AnswerMessages(QMessageBox::Ok, 1);
        Search(QStringLiteral("no such food at all"));
        QCOMPARE(MessageSeam::shownTexts(), QStringList{QStringLiteral("No matches found in database.")});
        QVERIFY(Rows(On<QTreeView>("foodList")).isEmpty());
        QVERIFY(!On<QPushButton>("addButton")->isEnabled());
        QCOMPARE(On<QLineEdit>("amountEdit")->text(), QStringLiteral("1"));
    }

    // Back on the page, the pies show the meal when first painted, and
    // nothing paints them again afterwards (a timer, a second pass).
    void returningToThePagePaintsItsPiesOnce()
    {
        Search(QStringLiteral("butter, salted"));
        On<QPushButton>("addButton")->click();
        app_->view->ShowPage(PageId::Health);
        // Handles paints still pending from the add and the page switch before the counter exists,
        // so they are not counted.
        QCoreApplication::processEvents();
        auto* displays = page_->findChild<CMacroDisplays*>();
        QVERIFY(displays);
        // Built while the other page is showing, so the count covers the return to this page and
        // nothing earlier.
        const CPaintCounter paints{displays->Pie(0), displays->Pie(1)};

        app_->view->ShowPage(PageId::Diet);
        QVERIFY(displays->Pie(0)->isVisible() && displays->Pie(1)->isVisible());
        QCOMPARE(displays->Pie(1)->Caption(), QStringLiteral("Meal"));
        QVERIFY(!displays->Pie(1)->Slices().empty());
        // Each pie once: the reload and the showing are one paint.
        QTRY_VERIFY(paints.count >= 2);
        // Waiting runs the event loop, which gives a late timer or a second layout pass the chance
        // to paint. The count was allowed to be 2 or more above and must be exactly 2 after this.
        QTest::qWait(300);
        QCOMPARE(paints.count, 2);
    }

    void listsAreSoundItemModels()
    {
        Search(QStringLiteral(""));
        auto* foods = On<QTreeView>("foodList");
        QCOMPARE(foods->model()->rowCount(), 7906 + static_cast<int>(app_->store.customFoods.size()));
        // The testers check a model when built and again on its change signals. They stay alive to
        // the end of the test, so the switch to custom foods below is checked too, and a broken
        // rule is reported as a test failure.
        QAbstractItemModelTester foodTester(foods->model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        QAbstractItemModelTester mealTester(On<QTreeView>("mealList")->model(),
                                            QAbstractItemModelTester::FailureReportingMode::QtTest);
        // The column holds the widest name.
        QVERIFY(foods->columnWidth(0) > foods->viewport()->width() - 20);
        On<QRadioButton>("customFoodsRadio")->click();
        // Searching belongs to the list of all foods: choosing custom foods disables the field and
        // leaves it empty.
        QVERIFY(!On<QLineEdit>("searchEdit")->isEnabled());
        QCOMPARE(On<QLineEdit>("searchEdit")->text(), QString());
    }

    void everyControlHasItsAccessibleName()
    {
        // Pairs of object name and expected accessible name. On() finds a control by the first, so
        // renaming an object breaks its row here as well as the tests that drive it.
        const std::vector<std::pair<const char*, const char*>> names = {
            {"customFoodsRadio", "Custom Foods"},
            {"allFoodsRadio", "All Foods"},
            {"searchEdit", "Search text"},
            {"searchButton", "Search"},
            {"groupCombo", "Food group"},
            {"foodList", "Foods"},
            {"amountEdit", "Amount"},
            {"unitCombo", "Serving unit"},
            {"addButton", "Add >>"},
            {"mealCombo", "Meal name"},
            {"mealDate", "Meal date"},
            {"mealTime", "Meal time"},
            {"mealList", "Meal entries"},
            {"removeButton", "Remove"},
            {"displayButton", "Display..."},
            {"copyMealButton", "Copy a previous meal..."},
        };
        for (const auto& [object, name] : names)
            QCOMPARE(On<QWidget>(object)->accessibleName(), QString::fromLatin1(name));
        // A drop-down is read by its value on Linux: its description says what it is for.
        for (const char* combo : {"groupCombo", "unitCombo", "mealCombo"})
            QCOMPARE(On<QWidget>(combo)->accessibleDescription(), On<QWidget>(combo)->accessibleName());
        // Alt+V is the View menu's.
        QCOMPARE(On<QPushButton>("saveAsCustomFoodButton")->text(), QStringLiteral("Save as custo&m food..."));
    }

    void copyingAnEarlierMealAddsItsEntries()
    {
        const Time today = page_->Model().PageDate();
        CDayRecord earlier;
        // Times count seconds, so 3 * 86400 = 259200 goes back three days. The record is filed
        // under the day's key, while the meal inside keeps the full time.
        earlier.date = DayKey(today - 3 * 86400);
        earlier.meals.push_back(CMeal{today - 3 * 86400, 0, {{kButterSalted, 0.05f}, {1077, 2.44f}}});
        app_->store.days.push_back(earlier);
        // The record went straight into the store, so the pages have to be told to read it again.
        app_->RefreshAllPages();

        On<QPushButton>("copyMealButton")->click();
        // The dialog is already findable when click() returns, so it is opened without a blocking
        // event loop and the test can go on to drive it.
        auto* dialog = VisibleWindow<CCopyMealDlg>();
        QVERIFY(dialog);
        QVERIFY2(accessibility::HiddenTexts(dialog).isEmpty(),
                 qPrintable(accessibility::HiddenTexts(dialog).join(", ")));
        auto* list = Child<QTreeView>(dialog, "earlierMealsList");
        QCOMPARE(list->currentIndex().row(), 0);  // the newest
        const auto* rows = static_cast<const CRowsModel*>(list->model());
        // RowOf() finds a row by its day key, and a negative result means the day is not listed.
        // The cast above depends on the dialog's list using CRowsModel.
        QVERIFY(rows->RowOf(earlier.date) >= 0);
        list->setCurrentIndex(rows->index(rows->RowOf(earlier.date), 0));
        const QStringList entries = Rows(Child<QTreeView>(dialog, "earlierEntriesList"));
        QCOMPARE(entries.size(), 2);
        // The stored 0.05 is turned back into a unit. A single unit is written without a count,
        // whereas two pats read "2 x 1 pat ...".
        QCOMPARE(entries[0], QStringLiteral("1 pat (1\" sq, 1/3\" high) - Butter, salted"));
        QTest::mouseClick(Child<QPushButton>(dialog, "okButton"), Qt::LeftButton);
        QTRY_VERIFY(!VisibleWindow<CCopyMealDlg>());
        const QStringList meal = Rows(On<QTreeView>("mealList"));
        QVERIFY(meal.contains(entries[0]));
        QVERIFY(meal.contains(entries[1]));
        QVERIFY(Today());
    }

    // Highlights a food of the listed results by its name.
    void Highlight(const QString& name)
    {
        auto* foods = On<QTreeView>("foodList");
        const int row = Rows(foods).indexOf(name);
        QVERIFY(row >= 0);
        foods->setCurrentIndex(foods->model()->index(row, 0));
    }

    // Computes the expected slices with a separate model over the same store. Comparing a pie with
    // them shows that it displays the right food, not that the nutrition figures are correct.
    std::vector<CPieSlice> FoodSlices(int32_t food) const
    {
        return CMacroDisplaysModel(app_->store).HighlightedFoodPie(food).slices;
    }

    void aSearchIsLaidOutBeforeItsPaintAndAddLeavesTheFocus()
    {
        auto* foods = On<QTreeView>("foodList");
        QVERIFY(!foods->verticalScrollBar()->isVisible());
        // No event loop between: the scroll bars the rows need are in place
        // when the search returns, so they are painted with the rows.
        Search(QStringLiteral("milk"));
        QVERIFY(foods->verticalScrollBar()->isVisible());
        QVERIFY(foods->verticalScrollBar()->maximum() > 0);

        // A click on "Add >>" adds and leaves the person in the food list.
        Highlight(QStringLiteral("Milk, whole, 3.25% milkfat, with added vitamin D"));
        foods->setFocus();
        const size_t before = page_->Model().WorkingMeal().entries.size();
        auto* add = On<QPushButton>("addButton");
        // A simulated mouse click, unlike the click() used elsewhere, goes through the focus
        // handling of a press. That is what could pull the focus out of the food list.
        QTest::mouseClick(add, Qt::LeftButton);
        QCOMPARE(page_->Model().WorkingMeal().entries.size(), before + 1);
        QVERIFY(foods->hasFocus());
        // Tab still reaches it.
        QCOMPARE(add->focusPolicy(), Qt::TabFocus);
    }

    void piesShowNoStalePictures()
    {
        app_->store.profile.pie1Source = pie::kDay;
        app_->store.profile.pie2Source = pie::kSelectedItem;
        // The sources were changed in the profile behind the page's back, so the page needs a
        // refresh to use them.
        app_->RefreshAllPages();
        auto* displays = On<CMacroDisplays>("macroDisplays");
        CPieChartCtrl* left = displays->Pie(0);
        CPieChartCtrl* right = displays->Pie(1);
        Search(QStringLiteral("butter, salted"));
        Highlight(QStringLiteral("Butter, salted"));
        QCOMPARE(right->Slices(), FoodSlices(kButterSalted));
        On<QPushButton>("addButton")->click();
        QCOMPARE(left->Slices().size(), size_t{3});  // today has a day now

        // A date without a day: its own date over the grey circle, not today's picture.
        const Time earlier = page_->Model().PageDate() - 40 * 86400;
        On<CDatePicker>("mealDate")->setDate(On<CDatePicker>("mealDate")->date().addDays(-40));
        QVERIFY(left->Slices().empty());
        QCOMPARE(left->Caption(),
                 QString::fromStdString(FormatDate(DateTextStyle(app_->store.profile), DayKey(earlier), false, false)));

        // Nothing highlighted: no food on the "Highlighted Food" pie.
        AnswerMessages(QMessageBox::Ok, 1);
        Search(QStringLiteral("no such food at all"));
        // A search without matches leaves nothing highlighted. The slices must go while the
        // caption stays, since the pie's source has not changed.
        QVERIFY(right->Slices().empty());
        QCOMPARE(right->Caption(), QStringLiteral("Highlighted Food"));

        // A slot given another source shows that source at once.
        Search(QStringLiteral("butter, salted"));
        Highlight(QStringLiteral("Butter, salted"));
        On<QPushButton>("displayButton")->click();
        auto* dialog = VisibleWindow<CConfigureDisplaysDlg>();
        QVERIFY(dialog);
        // Graph 1 in the dialog is Pie(0), the left one. Both pies now have the same source, and
        // the page is still on the date without a day, which must not affect a food's pie.
        Child<QRadioButton>(dialog, "graph1SelectedItem")->setChecked(true);
        QTest::mouseClick(Child<QPushButton>(dialog, "okButton"), Qt::LeftButton);
        QTRY_VERIFY(!VisibleWindow<CConfigureDisplaysDlg>());
        QCOMPARE(left->Caption(), QStringLiteral("Highlighted Food"));
        QCOMPARE(left->Slices(), FoodSlices(kButterSalted));
    }

    void aClickOrFocusShowsTheHighlightedRowAgain()
    {
        app_->store.profile.pie1Source = pie::kSelectedItem;
        app_->RefreshAllPages();
        CPieChartCtrl* left = On<CMacroDisplays>("macroDisplays")->Pie(0);
        Search(QStringLiteral("butter, salted"));
        Highlight(QStringLiteral("Butter, salted"));
        On<QPushButton>("addButton")->click();
        Search(QStringLiteral("milk, whole"));
        auto* foods = On<QTreeView>("foodList");
        const int32_t milk = page_->Model().HighlightedFood();
        // The search highlights a food by itself, without a call to Highlight(). An id of 0 counts
        // as no food.
        QVERIFY(milk != kButterSalted && milk != 0);
        QCOMPARE(left->Slices(), FoodSlices(milk));

        auto* meal = On<QTreeView>("mealList");
        meal->setFocus();
        QTest::keyClick(meal, Qt::Key_Down);
        QCOMPARE(left->Slices(), FoodSlices(kButterSalted));

        // Back to the food list: the milk shows again, by focus and by a click on its row.
        foods->setFocus();
        // The milk was still the current row, so no selection change happens here. Gaining the
        // focus must be enough to switch the pie.
        QCOMPARE(left->Slices(), FoodSlices(milk));
        meal->setFocus();
        QCOMPARE(left->Slices(), FoodSlices(kButterSalted));
        // Moves the focus to neither list, so the clicks below start from outside. They land on
        // rows that are already current, and the page has to react although the current row does
        // not change.
        On<QPushButton>("addButton")->setFocus();
        // The column is wider than the list: the click lands near the row's start.
        const auto rowStart = [](QTreeView* list) {
            return list->visualRect(list->currentIndex()).topLeft() + QPoint(8, 4);
        };
        QTest::mouseClick(foods->viewport(), Qt::LeftButton, {}, rowStart(foods));
        QCOMPARE(left->Slices(), FoodSlices(milk));
        QCOMPARE(app_->mainFrame->StatusText(), QString::fromStdString(app_->store.FindFood(milk)->name));
        QTest::mouseClick(meal->viewport(), Qt::LeftButton, {}, rowStart(meal));
        QCOMPARE(left->Slices(), FoodSlices(kButterSalted));
    }

    void aPageSwitchKeepsThePersonsPlace()
    {
        Search(QStringLiteral("milk"));
        Highlight(QStringLiteral("Milk, whole, 3.25% milkfat, with added vitamin D"));
        auto* units = On<QComboBox>("unitCombo");
        units->setCurrentIndex(units->findText(QStringLiteral("1 quart")));
        TypeAndEnter("amountEdit", QStringLiteral("2"));  // adds 2 quarts to Breakfast
        On<QComboBox>("mealCombo")->setCurrentIndex(2);   // Lunch
        // Taken before the switch, so the list can be compared row by row after the return.
        const QStringList results = Rows(On<QTreeView>("foodList"));

        app_->view->ShowPage(PageId::Health);
        app_->view->ShowPage(PageId::Diet);
        QCOMPARE(On<QComboBox>("mealCombo")->currentText(), QStringLiteral("Lunch"));
        QCOMPARE(On<QLineEdit>("searchEdit")->text(), QStringLiteral("MILK"));
        QCOMPARE(Rows(On<QTreeView>("foodList")), results);
        QCOMPARE(On<QTreeView>("foodList")->currentIndex().data().toString(),
                 QStringLiteral("Milk, whole, 3.25% milkfat, with added vitamin D"));
        QCOMPARE(units->currentText(), QStringLiteral("1 quart"));
        QCOMPARE(On<QLineEdit>("amountEdit")->text(), QStringLiteral("2"));
        QVERIFY(On<QPushButton>("addButton")->isEnabled());

        // What another page changed is read again: a meal deleted there is gone here.
        On<QPushButton>("addButton")->click();
        // One row, although two adds were made: the first went to Breakfast, this one to Lunch,
        // and the list shows the chosen meal.
        QCOMPARE(Rows(On<QTreeView>("mealList")).size(), 1);
        app_->view->ShowPage(PageId::Health);
        CDayRecord* today = app_->store.FindDay(page_->Model().PageDate());
        QVERIFY(today);
        // Changed in the store with no refresh on purpose: showing the page again has to be enough
        // to read it anew.
        today->meals.clear();
        app_->view->ShowPage(PageId::Diet);
        QVERIFY(Rows(On<QTreeView>("mealList")).isEmpty());
        QCOMPARE(On<QComboBox>("mealCombo")->currentText(), QStringLiteral("Lunch"));
    }

    void theLongestMealRowIsShownWhole()
    {
        Search(QStringLiteral("with added vitamin a and"));
        On<QPushButton>("addButton")->click();
        auto* meal = On<QTreeView>("mealList");
        // Adding works without Highlight() because the search leaves a food highlighted, and that
        // food's name makes the long row.
        QCOMPARE(Rows(meal).size(), 1);
        // The column holds the text and the cell's padding.
        QVERIFY(meal->columnWidth(0) >= meal->sizeHintForIndex(meal->model()->index(0, 0)).width());
    }

    void foodDetailsOpenFromTheKeyboard()
    {
        Search(QStringLiteral("butter, salted"));
        Highlight(QStringLiteral("Butter, salted"));
        auto* foods = On<QTreeView>("foodList");
        foods->setFocus();
        QTest::keyClick(foods, Qt::Key_I, Qt::ControlModifier);
        auto* details = VisibleWindow<CFoodDetailsDlg>();
        QVERIFY(details);
        QCOMPARE(Child<QLabel>(details, "foodName")->text(), QStringLiteral("Butter, salted"));
        details->close();
        // The first dialog has to be gone before the second is opened, or the later lookup could
        // find the old one and pass without Shift+Enter doing anything.
        QTRY_VERIFY(!VisibleWindow<CFoodDetailsDlg>());

        On<QPushButton>("addButton")->click();
        auto* meal = On<QTreeView>("mealList");
        meal->setFocus();
        QTest::keyClick(meal, Qt::Key_Down);
        QTest::keyClick(meal, Qt::Key_Return, Qt::ShiftModifier);
        QVERIFY(VisibleWindow<CFoodDetailsDlg>());
        QCOMPARE(Rows(meal).size(), 1);  // Shift+Enter added nothing
        VisibleWindow<CFoodDetailsDlg>()->close();
        QCOMPARE(meal->contextMenuPolicy(), Qt::CustomContextMenu);
        QCOMPARE(foods->contextMenuPolicy(), Qt::CustomContextMenu);
    }

    void aCustomFoodValueTooLargeIsRefusedInItsCell()
    {
        On<QPushButton>("defineFoodsButton")->click();
        auto* dialog = VisibleWindow<CCustomFoodsDlg>();
        QVERIFY(dialog);
        QTest::mouseClick(Child<QPushButton>(dialog, "newButton"), Qt::LeftButton);
        QTest::keyClicks(Child<QLineEdit>(dialog, "nameEdit"), QStringLiteral("Feast"));
        auto* grid = Child<QTableView>(dialog, "valueGrid");
        // Writing to the model skips the cell editor and its filter. Forty nines are about 1e40,
        // more than a float can hold.
        grid->model()->setData(grid->model()->index(1, 1), QString(40, u'9'));  // pasted
        AnswerMessages(QMessageBox::Ok, 1);
        QTest::mouseClick(Child<QPushButton>(dialog, "doneButton"), Qt::LeftButton);
        // The message names the value by the label in column 0 of the same row, so the expected
        // text is built from the grid.
        QCOMPARE(MessageSeam::shownTexts(),
                 QStringList{QString::fromStdString(StringResource(
                     str::kCustomFoodValueTooLarge, {grid->model()->index(1, 0).data().toString().toStdString()}))});
        QVERIFY(dialog->isVisible());
        // The refused cell is made current, which takes the person to the value to correct.
        QCOMPARE(grid->currentIndex(), grid->model()->index(1, 1));
        QVERIFY(std::none_of(app_->store.customFoods.begin(), app_->store.customFoods.end(),
                             [](const CFood& f) { return f.name == "Feast"; }));
        dialog->reject();
    }

    void customFoodsDefinedThroughTheGridReachTheStore()
    {
        // Counted first, so the test does not depend on how many custom foods exist at the start.
        const size_t before = app_->store.customFoods.size();
        On<QPushButton>("defineFoodsButton")->click();
        auto* dialog = VisibleWindow<CCustomFoodsDlg>();
        QVERIFY(dialog);
        QVERIFY2(accessibility::HiddenTexts(dialog).isEmpty(),
                 qPrintable(accessibility::HiddenTexts(dialog).join(", ")));
        QTest::mouseClick(Child<QPushButton>(dialog, "newButton"), Qt::LeftButton);
        auto* name = Child<QLineEdit>(dialog, "nameEdit");
        QVERIFY(!name->isReadOnly());
        // The leading spaces and the small letter are deliberate: the food must be stored as
        // "Porridge".
        QTest::keyClicks(name, QStringLiteral("  porridge"));
        auto* grid = Child<QTableView>(dialog, "valueGrid");
        // A value cell is read by its value, described by its row.
        QCOMPARE(grid->model()->index(1, 1).data(Qt::AccessibleDescriptionRole).toString(),
                 grid->model()->index(1, 0).data().toString());
        QVERIFY(!grid->model()->index(1, 1).data(Qt::AccessibleTextRole).isValid());
        // Letters cannot be typed into a value cell.
        grid->setFocus();
        grid->setCurrentIndex(grid->model()->index(0, 1));  // opens the cell's editor
        auto* cell = grid->findChild<QLineEdit*>(QStringLiteral("cellEditor"));
        QVERIFY(cell);
        // The editor drops the "a" and the second dot and keeps the rest: 2, 5, ".", 0, 5 gives
        // 25.05.
        QTest::keyClicks(cell, QStringLiteral("2a5.0.5"));
        QCOMPARE(cell->text(), QStringLiteral("25.05"));
        // Done is clicked with no Enter in the cell first, so the typed value has to be taken over
        // from the editor. The check of grams at the end would fail if it were lost.
        QTest::mouseClick(Child<QPushButton>(dialog, "doneButton"), Qt::LeftButton);
        QTRY_VERIFY(!VisibleWindow<CCustomFoodsDlg>());
        QCOMPARE(app_->store.customFoods.size(), before + 1);
        const auto food = std::find_if(app_->store.customFoods.begin(), app_->store.customFoods.end(),
                                       [](const CFood& f) { return f.name == "Porridge"; });
        QVERIFY(food != app_->store.customFoods.end());
        QCOMPARE(food->grams, 25.05f);
    }
};

// Supplies main() with a QApplication, which widgets need. As the class with Q_OBJECT is declared
// in this .cpp, the generated moc code has to be included after it.
QTEST_MAIN(DietPageTest)
#include "dietpage_test.moc"
