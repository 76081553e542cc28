// The Diet page and its dialogs on the shipped food database, driven with the
// keyboard and through object names, offscreen.
#include <QtTest>

#include <QAbstractItemModelTester>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTreeView>

#include "app/mainframe.h"
#include "app/qbdesktopview.h"
#include "controls/rowsmodel.h"
#include "data/daykey.h"
#include "data/strings.h"
#include "diet/copymealdlg.h"
#include "diet/customfoodsdlg.h"
#include "diet/dietpage.h"
#include "shelltestsupport.h"

using namespace shelltest;

namespace {
constexpr int32_t kButterSalted = 1001;

QStringList Rows(QAbstractItemView* view)
{
    QStringList rows;
    for (int r = 0; r < view->model()->rowCount(); ++r)
        rows << view->model()->index(r, 0).data().toString();
    return rows;
}
}  // namespace

class DietPageTest : public QObject {
    Q_OBJECT

private:
    CTestFolders folders_;
    std::unique_ptr<CQBDesktopApp> app_;
    CDietPage* page_ = nullptr;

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
        edit->selectAll();
        QTest::keyClicks(edit, text);
        QTest::keyClick(edit, Qt::Key_Return);
    }
    void Search(const QString& text) { TypeAndEnter("searchEdit", text); }

    const CDayRecord* Today() const { return app_->store.FindDay(page_->Model().PageDate()); }

private slots:
    void initTestCase() { folders_.IsolateSettings(); }

    void init()
    {
        folders_.Fresh(false);  // the shipped food database
        WriteUsers(folders_.Data(), {"Example User", "Ann"}, 1);
        CDataFolders folders = folders_.Folders();
        folders.installedDirs = {QStringLiteral(FENNICK_SHIPPED_DATA)};
        app_ = std::make_unique<CQBDesktopApp>(folders);
        QVERIFY(app_->InitInstance());
        QCOMPARE(app_->store.foods.size(), size_t{7906});
        page_ = app_->view->DietPage();
        QVERIFY(page_ && page_->isVisible());
        app_->mainFrame->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(app_->mainFrame));
    }

    void cleanup()
    {
        app_.reset();
        MessageSeam::reset();
    }

    void addingAFoodWithTheKeyboardReachesTheMealAndTheStore()
    {
        Search(QStringLiteral("butter, salted"));
        auto* foods = On<QTreeView>("foodList");
        QCOMPARE(On<QLineEdit>("searchEdit")->text(), QStringLiteral("BUTTER, SALTED"));
        QVERIFY(Rows(foods).contains(QStringLiteral("Butter, salted")));
        foods->setFocus();
        // Down until the food is highlighted, never past the end of the list.
        for (int row = 0; foods->currentIndex().data().toString() != QStringLiteral("Butter, salted"); ++row) {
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
        QCOMPARE(Today()->meals[0].entries, (std::vector<CFoodEntry>{{kButterSalted, 0.1f}}));
        QCOMPARE(app_->store.profile.recentFoods[0], kButterSalted);
        QVERIFY(On<QPushButton>("saveAsCustomFoodButton")->isEnabled());

        // Delete on the meal list asks first, then removes the entry.
        auto* meal = On<QTreeView>("mealList");
        meal->setFocus();
        QTest::keyClick(meal, Qt::Key_Down);
        QVERIFY(On<QPushButton>("removeButton")->isEnabled());
        MessageSeam::setNextConfirmation(false);
        QTest::keyClick(meal, Qt::Key_Delete);
        QCOMPARE(Rows(meal).size(), 1);
        MessageSeam::setNextConfirmation(true);
        QTest::keyClick(meal, Qt::Key_Delete);
        QVERIFY(Rows(meal).isEmpty());
        QVERIFY(Today()->meals.empty());
        QCOMPARE(MessageSeam::shownTexts(),
                 (QStringList{Text(str::kConfirmDeleteFoodItem), Text(str::kConfirmDeleteFoodItem)}));
    }

    void anAmountThatIsNoPositiveNumberSaysWhyInTheStatusBar()
    {
        // Typed, and pasted (pasted text is not filtered).
        const std::vector<std::pair<QString, int>> cases = {{QStringLiteral("0"), str::kAmountNotPositive},
                                                            {QStringLiteral("1..5"), str::kAmountNotANumber}};
        Search(QStringLiteral("butter, salted"));
        for (const auto& [amount, reason] : cases) {
            auto* edit = On<QLineEdit>("amountEdit");
            edit->setText(amount);
            QTest::keyClick(edit, Qt::Key_Return);
            QCOMPARE(app_->mainFrame->StatusText(), Text(reason));
            QCOMPARE(On<QLineEdit>("amountEdit")->selectedText(), amount);
        }
        QVERIFY(Rows(On<QTreeView>("mealList")).isEmpty());
        QVERIFY(!Today());
    }

    void aSearchWithoutMatchesSaysSo()
    {
        AnswerMessages(QMessageBox::Ok, 1);
        Search(QStringLiteral("no such food at all"));
        QCOMPARE(MessageSeam::shownTexts(), QStringList{QStringLiteral("No matches found in database.")});
        QVERIFY(Rows(On<QTreeView>("foodList")).isEmpty());
        QVERIFY(!On<QPushButton>("addButton")->isEnabled());
        QCOMPARE(On<QLineEdit>("amountEdit")->text(), QStringLiteral("1"));
    }

    void listsAreSoundItemModels()
    {
        Search(QStringLiteral(""));
        auto* foods = On<QTreeView>("foodList");
        QCOMPARE(foods->model()->rowCount(), 7906 + static_cast<int>(app_->store.customFoods.size()));
        QAbstractItemModelTester foodTester(foods->model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        QAbstractItemModelTester mealTester(On<QTreeView>("mealList")->model(),
                                            QAbstractItemModelTester::FailureReportingMode::QtTest);
        // The column holds the widest name.
        QVERIFY(foods->columnWidth(0) > foods->viewport()->width() - 20);
        On<QRadioButton>("customFoodsRadio")->click();
        QVERIFY(!On<QLineEdit>("searchEdit")->isEnabled());
        QCOMPARE(On<QLineEdit>("searchEdit")->text(), QString());
    }

    void everyControlHasItsAccessibleName()
    {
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
    }

    void copyingAnEarlierMealAddsItsEntries()
    {
        const Time today = page_->Model().PageDate();
        CDayRecord earlier;
        earlier.date = DayKey(today - 3 * 86400);
        earlier.meals.push_back(CMeal{today - 3 * 86400, 0, {{kButterSalted, 0.05f}, {1077, 2.44f}}});
        app_->store.days.push_back(earlier);
        app_->RefreshAllPages();

        On<QPushButton>("copyMealButton")->click();
        auto* dialog = VisibleWindow<CCopyMealDlg>();
        QVERIFY(dialog);
        auto* list = Child<QTreeView>(dialog, "earlierMealsList");
        QCOMPARE(list->currentIndex().row(), 0);  // the newest
        const auto* rows = static_cast<const CRowsModel*>(list->model());
        QVERIFY(rows->RowOf(earlier.date) >= 0);
        list->setCurrentIndex(rows->index(rows->RowOf(earlier.date), 0));
        const QStringList entries = Rows(Child<QTreeView>(dialog, "earlierEntriesList"));
        QCOMPARE(entries.size(), 2);
        QCOMPARE(entries[0], QStringLiteral("1 pat (1\" sq, 1/3\" high) - Butter, salted"));
        QTest::mouseClick(Child<QPushButton>(dialog, "okButton"), Qt::LeftButton);
        QTRY_VERIFY(!VisibleWindow<CCopyMealDlg>());
        const QStringList meal = Rows(On<QTreeView>("mealList"));
        QVERIFY(meal.contains(entries[0]));
        QVERIFY(meal.contains(entries[1]));
        QVERIFY(Today());
    }

    void customFoodsDefinedThroughTheGridReachTheStore()
    {
        const size_t before = app_->store.customFoods.size();
        On<QPushButton>("defineFoodsButton")->click();
        auto* dialog = VisibleWindow<CCustomFoodsDlg>();
        QVERIFY(dialog);
        QTest::mouseClick(Child<QPushButton>(dialog, "newButton"), Qt::LeftButton);
        auto* name = Child<QLineEdit>(dialog, "nameEdit");
        QVERIFY(!name->isReadOnly());
        QTest::keyClicks(name, QStringLiteral("  porridge"));
        auto* grid = Child<QTableView>(dialog, "valueGrid");
        // Letters cannot be typed into a value cell.
        grid->setFocus();
        grid->setCurrentIndex(grid->model()->index(0, 1));  // opens the cell's editor
        auto* cell = grid->findChild<QLineEdit*>(QStringLiteral("cellEditor"));
        QVERIFY(cell);
        QTest::keyClicks(cell, QStringLiteral("2a5.0.5"));
        QCOMPARE(cell->text(), QStringLiteral("25.05"));
        QTest::mouseClick(Child<QPushButton>(dialog, "doneButton"), Qt::LeftButton);
        QTRY_VERIFY(!VisibleWindow<CCustomFoodsDlg>());
        QCOMPARE(app_->store.customFoods.size(), before + 1);
        const auto food = std::find_if(app_->store.customFoods.begin(), app_->store.customFoods.end(),
                                       [](const CFood& f) { return f.name == "Porridge"; });
        QVERIFY(food != app_->store.customFoods.end());
        QCOMPARE(food->grams, 25.05f);
    }
};

QTEST_MAIN(DietPageTest)
#include "dietpage_test.moc"
