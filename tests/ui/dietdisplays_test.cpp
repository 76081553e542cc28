// SPDX-License-Identifier: GPL-3.0-or-later
// The pies, the displays below the meal, Configure Displays, Food Details and
// the Food Finder, offscreen, through object names.
#include <QtTest>

#include <QAbstractItemModelTester>
#include <QAccessible>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QListView>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeView>

#include "../core/dietstore.h"
#include "accessibilitysupport.h"
#include "app/mainframe.h"
#include "controls/imagebutton.h"
#include "controls/piechartctrl.h"
#include "data/daykey.h"
#include "diet/configuredisplaysdlg.h"
#include "diet/fooddetailsdlg.h"
#include "diet/foodfinderdlg.h"
#include "diet/macrodisplays.h"
#include "shelltestsupport.h"

using namespace shelltest;
using namespace nutrient;

namespace {

// The bars of the protein chart the module drew.
QBarSeries* ComparisonSeries(const QWidget& dialog)
{
    // Gives null when the dialog has no chart view of that name, when its chart holds no series
    // yet, and when the first series is not a bar series.
    auto* view = dialog.findChild<QChartView*>(QStringLiteral("proteinChart"));
    return view && !view->chart()->series().isEmpty() ? qobject_cast<QBarSeries*>(view->chart()->series().at(0))
                                                      : nullptr;
}

// Set as the window colour of the pies under test. It matches none of the slice colours nor the
// grey, so one pixel tells bare widget from painted circle.
const QColor kBackground(10, 200, 30);
const QColor kBlue(0, 0, 255);
const QColor kGreen(0, 255, 0);
const QColor kRed(255, 0, 0);
const QColor kGrey(128, 128, 128);

// The colour at `fraction` of the radius, `angle` degrees clockwise from the top.
QColor ColourAt(const QImage& image, const CPieChartCtrl& pie, double angle, double fraction)
{
    // A fraction of 0 is the centre and 1 the rim. The widget's coordinates serve as image pixels
    // without scaling, which holds at a device pixel ratio of 1.
    const CPiePoint p = PointOnCircle(pie.Square(), angle, fraction);
    return image.pixelColor(qRound(p.x), qRound(p.y));
}

// Reads the display texts of the top-level rows only, from top to bottom, so one comparison checks
// both the content and the order of a list.
QStringList Column(const QAbstractItemModel* model, int column)
{
    QStringList texts;
    for (int row = 0; row < model->rowCount(); ++row)
        texts << model->index(row, column).data().toString();
    return texts;
}

// A radio button takes clicks on its circle and text only.
void ClickRadio(QRadioButton* radio)
{
    // Six pixels from the left edge lands on the circle. The middle of a wide radio button could
    // fall in the empty space after its text, where a click does nothing.
    QTest::mouseClick(radio, Qt::LeftButton, {}, QPoint(6, radio->height() / 2));
}

}  // namespace

// Qt Test runs the private slots: initTestCase once, then init and cleanup around each test. The
// foods are built once in fixture_ and copied into a new app for each test, so a test may change
// the store or the profile without the next one seeing it.
class DietDisplaysTest : public QObject {
    Q_OBJECT

private:
    CTestFolders folders_;  // each test's own data folder: the app saves at exit
    // Holds an app only between init and cleanup. Being declared after folders_, it would also be
    // destroyed before them.
    std::unique_ptr<CQBDesktopApp> app_;
    // Filled in initTestCase and only read afterwards; the tests work on the copies in the app's
    // store.
    diettest::DietStore fixture_;

    // Usable only while app_ holds an app, that is from init to cleanup.
    CDataStore& Store() { return app_->store; }

    // Builds a pie that is never shown: grab() paints it all the same. At 200 by 150 the widget is
    // wider than its circle, so a strip of background stays free on the right.
    std::unique_ptr<CPieChartCtrl> Pie(std::vector<CPieSlice> slices, const QString& caption = QString())
    {
        auto pie = std::make_unique<CPieChartCtrl>();
        QPalette palette = pie->palette();
        palette.setColor(QPalette::Window, kBackground);
        pie->setPalette(palette);
        pie->resize(200, 150);
        pie->SetPie(std::move(slices), caption);
        return pie;
    }

private slots:
    void initTestCase()
    {
        // Comes before any app is made, so that no test reads or writes the settings of the person
        // running it.
        folders_.IsolateSettings();
        // The amounts are chosen for the checks below. Butter's 80 of fat at 9 kcal a gram make
        // its whole 720 kcal, and it has no carbohydrate at all.
        fixture_.AddFood(1, "Butter", {{kEnergy, 720}, {kFat, 80}, {kProtein, 1}, {kSodium, 0.6f}});
        fixture_.AddFood(2, "Bread", {{kEnergy, 250}, {kProtein, 10}, {kCarbohydrate, 45}, {kFat, 3}});
        // Only two amino acids are given: 0.3 g of tryptophan in 30 g of protein is 10 mg per
        // gram, the height expected of the first bar in Food Details.
        fixture_.AddFood(3, "Tuna", {{kEnergy, 130}, {kProtein, 30}, {kTryptophan, 0.3f}, {kLysine, 2.5f}});
        // The protein is tiny but not zero: Food Details is expected to draw no bars and give no
        // completeness for it.
        fixture_.AddFood(4, "Cola", {{kEnergy, 40}, {kCarbohydrate, 10}, {kProtein, 0.05f}});
    }

    void init()
    {
        // The order matters: the folder is renewed, the message answers are set and the users are
        // written before the app is built on that folder.
        folders_.Fresh();
        AnswerMessages();
        WriteUsers(folders_.Data(), {"Ann", "Bob"});
        app_ = std::make_unique<CQBDesktopApp>(folders_.Folders());
        // The displays' own foods and nutrients in place of the empty database.
        const CUserProfile profile = Store().profile;
        // Only the nutrients and the foods are replaced, field by field; the rest of the store
        // stays as the app made it.
        Store().nutrientDefs = fixture_.store.nutrientDefs;
        Store().nutrientList = fixture_.store.nutrientList;
        Store().foods = fixture_.store.foods;
        // Has to follow the replacement of the foods, so that the index is made from the new list
        // and not from the one the app loaded.
        Store().IndexFoods();
        // Whatever the steps above do to the profile, each test starts from the one the app came
        // up with.
        Store().profile = profile;
    }

    void cleanup()
    {
        // The app goes before the message seam is reset, so a message shown while it shuts down is
        // cleared too and cannot leak into the next test.
        app_.reset();
        MessageSeam::reset();
    }

    void pieIsPaintedClockwiseFromTheTop()
    {
        // A quarter protein, a half carbohydrate, a quarter fat.
        auto pie = Pie(MacroPie({25, 50, 25}, "Meal").slices, QStringLiteral("Meal"));
        // The slices span 0 to 90, 90 to 270 and 270 to 360 degrees. The samples are taken well
        // inside them, away from blended edge pixels, and the large one is sampled twice.
        QImage image = pie->grab().toImage();
        QCOMPARE(ColourAt(image, *pie, 45, 0.4), kBlue);
        QCOMPARE(ColourAt(image, *pie, 135, 0.4), kGreen);
        QCOMPARE(ColourAt(image, *pie, 225, 0.4), kGreen);
        QCOMPARE(ColourAt(image, *pie, 315, 0.4), kRed);
        QCOMPARE(image.pixelColor(pie->width() - 3, pie->height() - 3), kBackground);  // the right margin
        QCOMPARE(pie->cursor().shape(), Qt::CrossCursor);
        QVERIFY(pie->accessibleDescription().contains(QStringLiteral("Protein 25%")));

        // Dragging 90 pixels to the right turns it a quarter.
        QTest::mousePress(pie.get(), Qt::LeftButton, {}, QPoint(20, 70));
        // Only the horizontal way counts: 20 to 80 to 110 is 60 + 30 = 90 pixels, one degree each.
        // The height changes as well, from 70 to 75 to 40, to show that it adds nothing.
        QTest::mouseMove(pie.get(), QPoint(80, 75));
        QTest::mouseMove(pie.get(), QPoint(110, 40));
        QTest::mouseRelease(pie.get(), Qt::LeftButton, {}, QPoint(110, 40));
        QCOMPARE(pie->Rotation(), 90);
        image = pie->grab().toImage();
        // Each slice has moved 90 degrees clockwise: fat now covers 0 to 90, protein 90 to 180 and
        // carbohydrate 180 to 360.
        QCOMPARE(ColourAt(image, *pie, 45, 0.4), kRed);
        QCOMPARE(ColourAt(image, *pie, 135, 0.4), kBlue);
        QCOMPARE(ColourAt(image, *pie, 315, 0.4), kGreen);
        // Moving without the button held turns nothing.
        QTest::mouseMove(pie.get(), QPoint(10, 40));
        QCOMPARE(pie->Rotation(), 90);
    }

    void emptyPieIsTheGreyCircleAndAFullOneLeavesAGap()
    {
        auto empty = Pie({}, QStringLiteral("Goal"));
        QImage image = empty->grab().toImage();
        // Three points a third of a turn apart, so a slice painted over part of the circle would
        // most likely show.
        for (double angle : {0.0, 120.0, 240.0})
            QCOMPARE(ColourAt(image, *empty, angle, 0.5), kGrey);
        QVERIFY(empty->Square().y > 0);  // the caption keeps room at the top

        // Only fat: one slice of 359 degrees, and the grey shows through the last degree.
        auto fat = Pie(MacroPie({0, 0, 100}, "Meal").slices);
        QCOMPARE(fat->Square(), (CPieRect{0, 0, 150, 150}));  // no caption: the whole height
        // Enlarged so that the gap can be sampled. With a radius of 300, one degree at 0.95 of it
        // is about 5 pixels wide; at the old radius of 75 it would be little more than one.
        fat->resize(650, 600);
        image = fat->grab().toImage();
        for (double angle : {10.0, 90.0, 180.0, 270.0, 350.0})
            QCOMPARE(ColourAt(image, *fat, angle, 0.3), kRed);
        // The middle of the gap between 359 and 360 degrees, close to the rim where it is widest.
        QCOMPARE(ColourAt(image, *fat, 359.5, 0.95), kGrey);
    }

    void legendBoxesAreOnTheRightPieOnly()
    {
        auto pie = Pie(MacroPie({25, 50, 25}, "").slices);
        QImage image = pie->grab().toImage();
        // The same pixel is read before and after SetLegend, so the change of colour can come only
        // from the legend box.
        QCOMPARE(image.pixelColor(pie->width() - 6, 6), kBackground);
        pie->SetLegend(true);
        image = pie->grab().toImage();
        QCOMPARE(image.pixelColor(pie->width() - 6, 6), kBlue);  // inside the first box, "Protein"
    }

    void displaysDrawEachSourceOnItsPies()
    {
        CMacroDisplays displays(*app_);
        displays.resize(400, 160);
        CPieChartCtrl* left = Child<CPieChartCtrl>(&displays, "leftPie");
        CPieChartCtrl* right = Child<CPieChartCtrl>(&displays, "rightPie");
        QVERIFY(left && right);
        QCOMPARE(left->accessibleName(), QStringLiteral("Left pie"));
        QCOMPARE(right->accessibleName(), QStringLiteral("Right pie"));
        // The legend is switched on for the right pie alone; the two share one set of colours.
        QVERIFY(!left->Legend() && right->Legend());

        // A new user: the highlighted food on the left, none yet; the meal on the right.
        QCOMPARE(left->Caption(), QStringLiteral("Highlighted Food"));
        QVERIFY(left->Slices().empty());
        // Reaches only the pie whose source is the highlighted food, which is why the right one is
        // still empty three lines on.
        displays.ShowHighlightedFood(2);
        QCOMPARE(left->Caption(), QStringLiteral("Highlighted Food"));
        QCOMPARE(left->Slices().size(), size_t{3});
        QVERIFY(right->Slices().empty());
        CMeal meal;
        displays.DrawMealGraph(meal);
        QCOMPARE(right->Caption(), QStringLiteral("Meal"));
        QVERIFY(right->Slices().empty());  // an empty meal: the grey circle
        // Butter has no carbohydrate, yet three slices are expected: a nutrient of zero keeps its
        // slice.
        meal.entries = {{1, 1}};
        displays.DrawMealGraph(meal);
        QCOMPARE(right->Slices().size(), size_t{3});
        displays.DrawGoalGraph();  // shown on no pie
        QCOMPARE(right->Caption(), QStringLiteral("Meal"));

        // A date without a day shows the grey circle under its date, not the
        // picture of the slot's last source.
        Store().profile.pie1Source = pie::kDay;
        // Day and month differ, so that the switch from 11/9 to 9/11 under metric units can be
        // seen.
        const Time noon = LocalDateTime(2024, 11, 9, 12, 0, 0);
        displays.DrawDayGraph(noon);
        QCOMPARE(left->Caption(), QStringLiteral("11/9"));
        QVERIFY(left->Slices().empty());
        CDayRecord day;
        // Days are stored under their key, not under a time of day; with the raw noon value the
        // record would not be keyed like the others.
        day.date = DayKey(noon);
        day.meals.push_back(meal);
        Store().days.push_back(day);
        displays.DrawDayGraph(noon);
        QCOMPARE(left->Caption(), QStringLiteral("11/9"));
        // The day holds just the one meal drawn on the right, so both pies must have equal slices.
        QCOMPARE(left->Slices(), right->Slices());
        Store().profile.useMetric = 1;
        displays.DrawDayGraph(noon);
        QCOMPARE(left->Caption(), QStringLiteral("9/11"));
    }

    void displaysSwitchToTheDetailsList()
    {
        // Set before the displays are built, since they come up in the mode and with the nutrients
        // the profile holds at that point.
        Store().profile.detailNutrients = {kSodium, kPercentFat};
        Store().profile.dietDisplay = 1;
        CMacroDisplays displays(*app_);
        displays.resize(400, 160);
        displays.show();
        QTreeView* details = Child<QTreeView>(&displays, "detailsList");
        QVERIFY(details);
        QCOMPARE(details->accessibleName(), QStringLiteral("Details"));
        // Stays attached until the end of the test, so a wrong signal or index during the fills
        // and the clearing below is reported as a failure.
        QAbstractItemModelTester tester(details->model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        QVERIFY(details->isVisible() && !displays.Pie(0)->isVisible() && !displays.Pie(1)->isVisible());

        displays.FillDetailsForFood(1, 2.5);
        QCOMPARE(details->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Butter"));
        QCOMPARE(Column(details->model(), 0), (QStringList{"Sodium", "% Fat"}));
        // Sodium grows with the amount, 0.6 x 2.5 = 1.5. The share of fat does not: 80 x 9 of 720
        // kcal is 100 % for any amount.
        QCOMPARE(Column(details->model(), 1), (QStringList{"1.5", "100.0"}));
        displays.FillDetailsForEntry(CFoodEntry{2, 2});
        QCOMPARE(details->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Bread"));
        displays.ClearDetails();
        QCOMPARE(details->model()->rowCount(), 0);

        displays.SetMode(0);
        QVERIFY(!details->isVisible() && displays.Pie(0)->isVisible() && displays.Pie(1)->isVisible());
        QCOMPARE(displays.Mode(), 0);
    }

    void detailsListShownLaterFillsItsWidth()
    {
        // Filled while the pies show, the list has had no width of its own yet.
        Store().profile.detailNutrients = {kEnergy, kProtein};
        Store().profile.dietDisplay = 0;
        CMacroDisplays displays(*app_);
        displays.resize(340, 180);
        displays.show();
        QVERIFY(QTest::qWaitForWindowExposed(&displays));
        // Filling before SetMode is the point of the test: columns sized at this moment would be
        // fitted to a list not yet laid out.
        displays.FillDetailsForFood(1, 1);
        displays.SetMode(1);
        QTreeView* details = Child<QTreeView>(&displays, "detailsList");
        QVERIFY(details);
        // The new layout arrives through the event loop, so the width is waited for before the
        // columns are measured.
        QTRY_COMPARE(details->width(), 340);
        QVERIFY(details->columnWidth(0) >= details->fontMetrics().horizontalAdvance(QStringLiteral("Energy (kcal)")));
        // The columns together must fit without sideways scrolling, and the names get at least
        // half, here 170 of 340 pixels.
        QVERIFY(details->columnWidth(0) + details->columnWidth(1) <= details->width());
        QVERIFY(details->columnWidth(0) >= details->width() / 2);
    }

    void configureDisplaysWritesOnOkOnly()
    {
        Store().profile.detailNutrients = {kSodium};
        // Cancel comes first on purpose. The second round expects the first round's starting state
        // again, with Sodium alone in the list and the same radio buttons checked, so it fails if
        // Cancel wrote anything.
        for (bool ok : {false, true}) {
            CConfigureDisplaysDlg dialog(Store());
            dialog.show();
            QVERIFY2(accessibility::HiddenTexts(&dialog).isEmpty(),
                     qPrintable(accessibility::HiddenTexts(&dialog).join(", ")));
            QVERIFY(Child<QRadioButton>(&dialog, "graph1SelectedItem")->isChecked());
            QVERIFY(Child<QRadioButton>(&dialog, "graph2Meal")->isChecked());
            QListView* list = Child<QListView>(&dialog, "detailNutrients");
            auto* remove = Child<QPushButton>(&dialog, "removeNutrient");
            auto* up = Child<QPushButton>(&dialog, "moveNutrientUp");
            auto* down = Child<QPushButton>(&dialog, "moveNutrientDown");
            // Nothing is selected when the dialog opens, so there is no row to remove or move.
            QVERIFY(!remove->isEnabled() && !up->isEnabled() && !down->isEnabled());

            // "Add" pops the menu of every nutrient; a choice goes to the end, twice if chosen twice.
            for (int i = 0; i < 2; ++i) {
                QTest::mouseClick(Child<QPushButton>(&dialog, "addNutrient"), Qt::LeftButton);
                QMenu* menu = dialog.NutrientMenu();
                QTRY_VERIFY(menu->isVisible());
                QCOMPARE(menu->actions().size(), qsizetype(Store().nutrientDefs.size()));
                QCOMPARE(menu->actions().first()->text(), QStringLiteral("% Carb"));
                QAction* energy = nullptr;
                // The action is found by the nutrient id in its data, not by its text.
                for (QAction* a : menu->actions())
                    if (a->data().toInt() == kEnergy)
                        energy = a;
                QVERIFY(energy);
                energy->trigger();
                // trigger() runs the action but leaves the popup open, so it is closed by hand
                // before the next click on "Add".
                menu->close();
            }
            QCOMPARE(Column(list->model(), 0), (QStringList{"Sodium", "Energy", "Energy"}));
            // The row added last is the selected one. It stands at the end, so it can go up but
            // not down.
            QVERIFY(remove->isEnabled() && up->isEnabled() && !down->isEnabled());
            QTest::mouseClick(up, Qt::LeftButton);
            QTest::mouseClick(up, Qt::LeftButton);
            QVERIFY(!up->isEnabled() && down->isEnabled());
            // The selection travels with the row: the last Energy goes from row 2 to 1 to 0,
            // passing its twin and then Sodium.
            QCOMPARE(Column(list->model(), 0), (QStringList{"Energy", "Sodium", "Energy"}));
            list->setFocus();
            QTest::keyClick(list, Qt::Key_Delete);
            // Delete takes the selected row, not the nutrient: the other Energy stays.
            QCOMPARE(Column(list->model(), 0), (QStringList{"Sodium", "Energy"}));

            ClickRadio(Child<QRadioButton>(&dialog, "graph1DailyGoals"));
            ClickRadio(Child<QRadioButton>(&dialog, "graph2Day"));
            QTest::mouseClick(Child<QPushButton>(&dialog, ok ? "okButton" : "cancelButton"), Qt::LeftButton);
            QVERIFY(!dialog.isVisible());
        }
        // Written by the OK round alone.
        QCOMPARE(Store().profile.detailNutrients, (std::vector<int32_t>{kSodium, kEnergy}));
        QCOMPARE(Store().profile.pie1Source, pie::kGoals);
        QCOMPARE(Store().profile.pie2Source, pie::kDay);
    }

    void configureDisplaysTakesChoicesMadeThroughTheToggleAction()
    {
        CConfigureDisplaysDlg dialog(Store());
        dialog.show();
        for (const char* name : {"graph1Day", "graph2DailyGoals"}) {
            // This is the way a screen reader operates the button, without a mouse. Toggling emits
            // toggled() but not clicked(), so a dialog that listened for clicks only would miss
            // the choice.
            QAccessibleInterface* radio = QAccessible::queryAccessibleInterface(Child<QRadioButton>(&dialog, name));
            QVERIFY(radio && radio->actionInterface());
            QVERIFY(radio->actionInterface()->actionNames().contains(QAccessibleActionInterface::toggleAction()));
            radio->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
            QVERIFY(Child<QRadioButton>(&dialog, name)->isChecked());
        }
        QTest::mouseClick(Child<QPushButton>(&dialog, "okButton"), Qt::LeftButton);
        QCOMPARE(Store().profile.pie1Source, pie::kDay);
        QCOMPARE(Store().profile.pie2Source, pie::kGoals);
    }

    void foodDetailsShowTheProfileAndTheComparison()
    {
        CFoodDetailsDlg tuna(Store(), 3);
        tuna.show();
        QVERIFY2(accessibility::HiddenTexts(&tuna).isEmpty(), qPrintable(accessibility::HiddenTexts(&tuna).join(", ")));
        QCOMPARE(tuna.windowTitle(), QStringLiteral("Food Details"));
        QCOMPARE(Child<QLabel>(&tuna, "foodName")->text(), QStringLiteral("Tuna"));
        QCOMPARE(Child<QLabel>(&tuna, "foodSource")->text(), QStringLiteral("Source: USDA SR24 Database"));
        QCOMPARE(Child<QLabel>(&tuna, "completeness")->text(),
                 QStringLiteral("This food's protein is 0.0 % complete."));
        QTreeView* list = Child<QTreeView>(&tuna, "nutrientList");
        // There is a row for every nutrient defined, including those for which Tuna has no amount.
        QCOMPARE(list->model()->rowCount(), int(Store().nutrientDefs.size()));
        QCOMPARE(list->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Nutrient"));
        QAbstractItemModelTester tester(list->model(), QAbstractItemModelTester::FailureReportingMode::QtTest);

        QBarSeries* series = ComparisonSeries(tuna);
        QCOMPARE(series->count(), 2);
        QCOMPARE(series->barSets()[0]->label(), QStringLiteral("Food"));
        QCOMPARE(series->barSets()[1]->label(), QStringLiteral("Ideal Protein"));
        QCOMPARE(series->barSets()[0]->color(), kRed);
        QCOMPARE(series->barSets()[1]->color(), QColor(0, 255, 255));
        QCOMPARE(series->barSets()[0]->count(), 9);
        // 0.3 g is 300 mg, and 300 / 30 g of protein = 10.
        QCOMPARE(series->barSets()[0]->at(0), 10.0);  // tryptophan, mg per g of protein
        QCOMPARE(series->barSets()[1]->at(0), 7.0);

        CFoodDetailsDlg cola(Store(), 4);
        // The series and its sets are still there for a food with next to no protein; they just
        // hold no bars. The label is likewise present but blank.
        QCOMPARE(ComparisonSeries(cola)->barSets()[0]->count(), 0);
        QCOMPARE(Child<QLabel>(&cola, "completeness")->text(), QString());
    }

    void foodFinderRanksAndLists()
    {
        CFoodFinderDlg dialog(Store());
        dialog.show();
        QVERIFY2(accessibility::HiddenTexts(&dialog).isEmpty(),
                 qPrintable(accessibility::HiddenTexts(&dialog).join(", ")));
        auto* first = Child<QComboBox>(&dialog, "nutrient1");
        auto* second = Child<QComboBox>(&dialog, "nutrient2");
        QCOMPARE(first->currentText(), QStringLiteral("% Carb"));
        QCOMPARE(second->currentText(), QStringLiteral("% Fat"));
        QVERIFY(Child<QRadioButton>(&dialog, "high1")->isChecked());
        QVERIFY(Child<QRadioButton>(&dialog, "low2")->isChecked());
        QTreeView* results = dialog.ResultList();
        // Opening the dialog searches for nothing; the list fills on the first find.
        QCOMPARE(results->model()->rowCount(), 0);
        QAbstractItemModelTester tester(results->model(), QAbstractItemModelTester::FailureReportingMode::QtTest);

        first->setCurrentIndex(first->findText(QStringLiteral("Protein")));
        second->setCurrentIndex(second->findText(QStringLiteral("Fat")));
        QTest::keyClick(first, Qt::Key_Return);  // Enter finds
        // High protein and low fat count together. On protein alone Butter (1) would come before
        // Cola (0.05), but its 80 of fat puts it last. Tuna has no fat amount and is listed all
        // the same.
        QCOMPARE(Column(results->model(), 0), (QStringList{"Tuna", "Bread", "Cola", "Butter"}));
        QCOMPARE(results->model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Protein"));
        QCOMPARE(results->model()->headerData(2, Qt::Horizontal).toString(), QStringLiteral("Fat"));
        QCOMPARE(Column(results->model(), 1).first(), QStringLiteral("30.00"));
        QCOMPARE(results->columnWidth(0), 320);
        QCOMPARE(results->columnWidth(1), 112);

        ClickRadio(Child<QRadioButton>(&dialog, "high2"));
        QTest::mouseClick(Child<QPushButton>(&dialog, "findButton"), Qt::LeftButton);
        // With both nutrients wanted high, Butter's 80 of fat outweighs Tuna's 30 of protein.
        QCOMPARE(Column(results->model(), 0).first(), QStringLiteral("Butter"));

        // Enter or a double-click on a found food shows its details.
        results->setFocus();
        // The second row is used, so that details always taken from the first row would be
        // noticed.
        results->setCurrentIndex(results->model()->index(1, 0));
        QTest::keyClick(results, Qt::Key_Return);
        CFoodDetailsDlg* details = nullptr;
        // The assignment sits inside the condition so that each retry looks again, and the pointer
        // is set once the window is up.
        QTRY_VERIFY((details = VisibleWindow<CFoodDetailsDlg>()) != nullptr);
        QCOMPARE(Child<QLabel>(details, "foodName")->text(), Column(results->model(), 0)[1]);
        // Enter also finds in this dialog, as shown above; on the list it must open the details
        // and leave the results and the current row alone.
        QCOMPARE(results->currentIndex().row(), 1);  // not found anew
        details->close();
    }

    void topBarOpensTheFoodFinder()
    {
        // Written before InitInstance so that the value is in place when the app starts up.
        SetSetting(QStringLiteral("Tip/StartUp"), 1);
        QVERIFY(app_->InitInstance());
        // The main frame is used only after InitInstance has succeeded.
        QTest::mouseClick(Child<CImageButton>(app_->mainFrame, "foodFinderButton"), Qt::LeftButton);
        CFoodFinderDlg* finder = nullptr;
        QTRY_VERIFY((finder = VisibleWindow<CFoodFinderDlg>()) != nullptr);
        QCOMPARE(finder->windowTitle(), QStringLiteral("Food Finder"));
        finder->close();
    }
};

// The class with Q_OBJECT is defined in this source file and not in a header, so its moc output
// has to be included here, after the class.
QTEST_MAIN(DietDisplaysTest)
#include "dietdisplays_test.moc"
