// SPDX-License-Identifier: GPL-3.0-or-later
// The Diet Goals dialog with the planner and body goals, offscreen, through
// object names, on the shipped food database.
#include <QtTest>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>

#include "app/mainframe.h"
#include "app/page.h"
#include "app/qbdesktopview.h"
#include "controls/datetimepickers.h"
#include "controls/editgrid.h"
#include "controls/imagebutton.h"
#include "controls/piechartctrl.h"
#include "diet/dietpage.h"
#include "diet/macrodisplaysmodel.h"
#include "goals/bodygoalsdlg.h"
#include "goals/dietgoals.h"
#include "goals/dietgoalsdlg.h"
#include "goals/dietplannerdlg.h"
#include "shelltestsupport.h"

using namespace shelltest;

// Checks what the goal dialogs write back to the user's profile on OK, Accept and Cancel, and what
// they say when they refuse. Qt runs init() before each test slot and cleanup() after it, so a
// test starts with a new data folder and a new app. Tests through the app open the dialog with
// OpenGoals(), work its widgets with Type() and Click(), then compare Store().profile; others
// build a dialog on the stack over a profile or store of their own. Message boxes go through
// MessageSeam: an answer must be set before the click that raises the box, and the texts shown
// collect there until cleanup() resets it.
class GoalsTest : public QObject {
    Q_OBJECT

private:
    CTestFolders folders_;
    std::unique_ptr<CQBDesktopApp> app_;

    // The reference belongs to the current app, so it is good only between init() and cleanup().
    CDataStore& Store() { return app_->store; }

    // The goals button on the top bar, and the dialog it opens.
    CDietGoalsDlg* OpenGoals()
    {
        // The dialog is open when this click returns, which lets the test go on to work it from
        // outside.
        QTest::mouseClick(Child<CImageButton>(app_->mainFrame, "goalsButton"), Qt::LeftButton);
        auto* dialog = VisibleWindow<CDietGoalsDlg>();
        // Null goes back to the caller, which has to check it with QVERIFY: that macro leaves only
        // the function it stands in, so a check here could not end the test.
        if (!dialog)
            qWarning("the Diet Goals dialog did not open");
        return dialog;
    }

    // Selects the old text first so that the keys replace it. Key events pass through the field's
    // validator and edit signals as real typing does, which setText() would not.
    static void Type(QWidget* dialog, const char* field, const QString& text)
    {
        auto* edit = Child<QLineEdit>(dialog, field);
        edit->selectAll();
        QTest::keyClicks(edit, text);
    }

    // Delivers a real press and release, so a disabled button stays without effect.
    static void Click(QWidget* dialog, const char* button)
    {
        QTest::mouseClick(Child<QPushButton>(dialog, button), Qt::LeftButton);
    }

    // The same by-name index serves as the row in the goal grid and as the position in
    // profile.goals. Tests rely on the two orders being one.
    int Row(int32_t number) { return Store().NutrientIndex(CDataStore::NutrientOrder::ByName, number); }

private slots:
    // Runs once before the first test, so that a QSettings made later, by the app or by a test, is
    // already the isolated one.
    void initTestCase() { folders_.IsolateSettings(); }

    void init()
    {
        // The folder and its users must exist before InitInstance() reads them. The index 1 makes
        // Ann, the second name, the current user, as the dialog's label confirms further down.
        folders_.Fresh(false);
        WriteUsers(folders_.Data(), {"Example User", "Ann"}, 1);
        CDataFolders folders = folders_.Folders();
        // Set before the app is made from these folders, so that the food database is found at
        // start.
        folders.installedDirs = {QStringLiteral(FENNICK_SHIPPED_DATA)};
        app_ = std::make_unique<CQBDesktopApp>(folders);
        QVERIFY(app_->InitInstance());
        // Without the shipped reference intakes the tests on estimates would have nothing to work
        // on, so stop here.
        QVERIFY(!Store().intakeRefs.empty());
        app_->mainFrame->activateWindow();
        // Key clicks and focus need an active window, and activation arrives later through the
        // event loop.
        QVERIFY(QTest::qWaitForWindowActive(app_->mainFrame));
    }

    void cleanup()
    {
        // The app goes first, so that a message shown while it closes is also wiped and no unused
        // answer reaches the next test.
        app_.reset();
        MessageSeam::reset();
    }

    void estimateAndOkStoreTheGoalsAndTheDietPageShowsThem()
    {
        // Set before the goals are stored, so that the reset Diet page draws goals in its left
        // pie.
        Store().profile.pie1Source = pie::kGoals;
        auto* left = Child<CPieChartCtrl>(app_->view->DietPage(), "leftPie");
        QVERIFY(left);
        CDietGoalsDlg* dialog = OpenGoals();
        QVERIFY(dialog);
        QCOMPARE(Child<QLabel>(dialog, "personalInfoLabel")->text(), QStringLiteral("Personal information for Ann"));
        Type(dialog, "ageBox", "40");
        Type(dialog, "weightBox", "180");
        // Feet and inches are two fields but one stored number: 6 ft 0 in becomes 6 * 12 + 0 = 72
        // inches, checked below.
        Type(dialog, "heightBox", "6");
        Type(dialog, "inchesBox", "0");
        Click(dialog, "estimateButton");
        auto* grid = Child<CEditGrid>(dialog, "goalGrid");
        QCOMPARE(grid->RowCount(), int(Store().nutrientList.size()));
        // The same figures as typed above, worked out directly, give the number the dialog must
        // arrive at.
        const double energy = EstimateEnergy({40, 0, 180, 6, 0, 0, 0}, false);
        QCOMPARE(grid->Value(Row(nutrient::kEnergy)), QString::number(energy, 'f', 1));
        // The estimate proposes 10 % protein. Changing it to 20 below shows that an edit made
        // after the estimate wins over it.
        QCOMPARE(grid->Value(Row(nutrient::kPercentProtein)), QStringLiteral("10"));
        grid->SetValue(Row(nutrient::kPercentProtein), QStringLiteral("20"));
        grid->SetValue(Row(nutrient::kPercentCarb), QStringLiteral("50"));
        Click(dialog, "okButton");
        QVERIFY(!VisibleWindow<CDietGoalsDlg>());
        QCOMPARE(MessageSeam::shownTexts(), QStringList());

        const CUserProfile& profile = Store().profile;
        // One goal for each nutrient in the list, so positions from Row() fit both.
        QCOMPARE(profile.goals.size(), Store().nutrientList.size());
        QCOMPARE(Store().GetGoal(nutrient::kEnergy), static_cast<float>(energy));  // kept, not as shown
        QCOMPARE(Store().GetGoal(nutrient::kPercentProtein), 20.0f);
        QCOMPARE(profile.height, uint8_t{72});
        QCOMPARE(profile.age, 40.0f);
        QCOMPARE(profile.lifeStage, uint8_t{7});
        // The Diet page was reset: its goal pie shows 20 % protein, 50 % carbohydrate, 30 % fat.
        QCOMPARE(left->Slices().size(), size_t{3});
        // Sweeps are shares of 360 degrees: 20 % gives 72, 50 % gives 180 and 30 % gives 108,
        // which together close the circle.
        QCOMPARE(left->Slices()[0].sweep, 72);
        QCOMPARE(left->Slices()[1].sweep, 180);
        QCOMPARE(left->Slices()[2].sweep, 108);
    }

    void aGoalOnlyLookedAtIsKeptToTheLastDigit()
    {
        constexpr int32_t kCopper = 312, kManganese = 315;
        std::vector<float>& goals = Store().profile.goals;
        // Every nutrient gets a goal first, so the few set below stand among ordinary ones.
        goals.assign(Store().nutrientList.size(), 10.0f);
        goals[Row(kCopper)] = 0.25f;
        goals[Row(kManganese)] = 0.003f;
        // Shown with one decimal this reads 2000.1. Reading the cell back would store 2000.1 in
        // place of 2000.06, so an untouched cell has to keep its stored number.
        goals[Row(nutrient::kEnergy)] = 2000.06f;
        // A copy, because goals refers to the very vector the dialog writes to.
        const std::vector<float> before = goals;
        CDietGoalsDlg* dialog = OpenGoals();
        QVERIFY(dialog);
        auto* grid = Child<CEditGrid>(dialog, "goalGrid");
        QCOMPARE(grid->Value(Row(kCopper)), QStringLiteral("0.25"));
        QCOMPARE(grid->Value(Row(kManganese)), QStringLiteral("0.003"));
        QCOMPARE(grid->Value(Row(nutrient::kEnergy)), QStringLiteral("2000.1"));
        Click(dialog, "okButton");
        QVERIFY(!VisibleWindow<CDietGoalsDlg>());
        QCOMPARE(MessageSeam::shownTexts(), QStringList());
        // Compared exactly, with no tolerance, since nothing was edited.
        QVERIFY(Store().profile.goals == before);
    }

    void withoutTheFoodDatabaseTheDialogKeepsEveryGoal()
    {
        CDataStore store;  // foods.db unread: only the derived nutrients
        // With no nutrient definitions read, the list is far shorter than the goals the user has
        // stored, so the dialog cannot match goals to rows.
        store.BuildNutrientList();
        store.userNames = {"Ann"};
        // Each value differs from the others (0.5, 1.5, up to 76.5), so a goal lost, moved or
        // overwritten would show in the comparison.
        std::vector<float> goals(77);
        for (size_t i = 0; i < goals.size(); ++i)
            goals[i] = static_cast<float>(i) + 0.5f;
        store.profile.goals = goals;
        QSettings settings;
        CDietGoalsDlg dialog(store, settings);
        // Shown with show() and not exec(), so control returns here; result() can still be read
        // after OK.
        dialog.show();
        auto* note = Child<QLabel>(&dialog, "goalsNote");
        QVERIFY(note->isVisible());
        QCOMPARE(note->text(), Text(str::kGoalsNeedFoods));
        // No rows and no estimate: the dialog offers no way to change goals it cannot name.
        QCOMPARE(Child<CEditGrid>(&dialog, "goalGrid")->RowCount(), 0);
        QVERIFY(!Child<QPushButton>(&dialog, "estimateButton")->isEnabled());
        Type(&dialog, "ageBox", "44");
        Click(&dialog, "okButton");
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(MessageSeam::shownTexts(), QStringList());
        // OK still stores the rest, such as the age, but leaves the goals vector as it was.
        QVERIFY(store.profile.goals == goals);
        QCOMPARE(store.profile.age, 44.0f);
    }

    void anAcceptedPlanRefreshesThePagesThoughDietGoalsIsCancelled()
    {
        CDietGoalsDlg* dialog = OpenGoals();
        QVERIFY(dialog);
        // The program button stays disabled until this choice is made.
        Child<QRadioButton>(dialog, "changeRadio")->click();
        QSignalSpy resets(app_->view->DietPage(), &CPage::wasReset);
        bool planned = false;
        // Queued before the click, so that it runs from the event loop even if the click does not
        // return while the planner is open. If no planner is found, planned stays false and the
        // check below fails.
        QTimer::singleShot(0, this, [&planned] {
            auto* planner = VisibleWindow<CDietPlannerDlg>();
            if (!planner)
                return;
            auto* end = Child<CDatePicker>(planner, "endDate");
            // Counted from the date the planner itself shows, so the span is 70 days whatever day
            // the test runs.
            end->setDate(end->date().addDays(70));
            Type(planner, "startWeight", "200");
            Type(planner, "endWeight", "190");
            Click(planner, "acceptButton");
            planned = true;
        });
        Click(dialog, "setProgramButton");
        QTRY_VERIFY(planned);
        QTRY_VERIFY(!VisibleWindow<CDietPlannerDlg>());
        // 10 pounds at 3500 kcal each over 70 days is 35000 / 70 = 500 a day, negative because
        // weight is to be lost.
        QCOMPARE(Store().profile.planCalories, -500.0f);
        QTRY_VERIFY(resets.count() > 0);
        // Taken once the plan has reached the pages, so that a further reset by Cancel would raise
        // the count.
        const int afterPlan = resets.count();
        Click(dialog, "cancelButton");
        QVERIFY(!VisibleWindow<CDietGoalsDlg>());
        QCOMPARE(resets.count(), afterPlan);  // the pages were shown the plan once
    }

    void theVariablesChoiceBelongsToTheDataFolderAndTheUser()
    {
        QSettings settings;
        // A second real folder that has no choice kept for it.
        const QTemporaryDir other;
        const std::string here = Store().dataDir;
        CDietGoalsDlg::KeepVariables(settings, here, "Ann", 2);
        QCOMPARE(CDietGoalsDlg::KeptVariables(settings, here, "Ann"), 2);
        // A folder or user with no entry reads as 0, the same as after ForgetKeptVariables().
        QCOMPARE(CDietGoalsDlg::KeptVariables(settings, other.path().toStdString(), "Ann"), 0);
        QCOMPARE(CDietGoalsDlg::KeptVariables(settings, here, "Bob"), 0);
        // The same folder written another way is the same folder.
        QCOMPARE(CDietGoalsDlg::KeptVariables(settings, here + "/.", "Ann"), 2);
        CDietGoalsDlg::ForgetKeptVariables(settings, here, "Ann");
        QCOMPARE(CDietGoalsDlg::KeptVariables(settings, here, "Ann"), 0);
    }

    void aGoalThatIsNoNumberIsAskedForWithItsCellSelected()
    {
        CDietGoalsDlg* dialog = OpenGoals();
        QVERIFY(dialog);
        auto* grid = Child<CEditGrid>(dialog, "goalGrid");
        const int row = Row(nutrient::kSodium);
        // Two decimal points make it no number. SetValue() puts it in the cell without typing.
        grid->SetValue(row, QStringLiteral("12.5.1"));
        MessageSeam::setNextAnswer(QMessageBox::Ok);
        Click(dialog, "okButton");
        QCOMPARE(MessageSeam::shownTexts(), QStringList{Text(str::kEnterANumber)});
        QVERIFY(dialog->isVisible());
        QCOMPARE(grid->currentIndex().row(), row);
        // One bad cell stops the whole save: the new user's goals are still empty, not partly
        // filled.
        QVERIFY(Store().profile.goals.empty());
        Click(dialog, "cancelButton");
    }

    void cancelLeavesTheWeightChoiceAndTheVariablesChoiceIsKept()
    {
        Store().profile.changeWeight = 0;
        CDietGoalsDlg* dialog = OpenGoals();
        QVERIFY(dialog);
        auto* setProgram = Child<QPushButton>(dialog, "setProgramButton");
        // With no wish to change weight there is no program to set.
        QVERIFY(!setProgram->isEnabled());
        Child<QRadioButton>(dialog, "changeRadio")->click();
        QVERIFY(setProgram->isEnabled());
        Click(dialog, "cancelButton");
        QCOMPARE(Store().profile.changeWeight, 0);

        // Looked up anew, as the pointer from before Cancel must not be used again.
        dialog = OpenGoals();
        QVERIFY(dialog);
        auto* variables = Child<QComboBox>(dialog, "variablesList");
        // The list applies to women only, so it is disabled until the gender is changed.
        QVERIFY(!variables->isEnabled());
        Child<QComboBox>(dialog, "genderList")->setCurrentIndex(kFemale);
        QVERIFY(variables->isEnabled());
        variables->setCurrentIndex(4);
        Click(dialog, "okButton");
        QCOMPARE(Store().profile.pregnancyState, uint8_t{4});
        // Follows from the 4 chosen in the list; nothing in this test sets the life stage
        // directly.
        QCOMPARE(Store().profile.lifeStage, uint8_t{20});

        // The profile forgets it from one start to the next; the settings keep it.
        Store().profile.pregnancyState = 0;
        dialog = OpenGoals();
        QVERIFY(dialog);
        QCOMPARE(Child<QComboBox>(dialog, "variablesList")->currentIndex(), 4);
        // Changing the gender back drops the kept choice to 0 in the dialog.
        Child<QComboBox>(dialog, "genderList")->setCurrentIndex(0);
        QCOMPARE(Child<QComboBox>(dialog, "variablesList")->currentIndex(), 0);
        Click(dialog, "cancelButton");
    }

    void thePlannerOpensQuietlyAndAcceptsOnlyWhatItCanCalculate()
    {
        CUserProfile profile;  // start and end on the same day, as a new user's
        // A value no default would give, so a planner that overwrote it before Accept would be
        // noticed.
        profile.planCalories = -300;
        const CUserProfile before = profile;
        CDietPlannerDlg planner(profile);
        planner.show();
        QCOMPARE(MessageSeam::shownTexts(), QStringList());
        QCOMPARE(Child<QLabel>(&planner, "planText")->text(), Text(str::kPlanPrompt));
        MessageSeam::setNextAnswer(QMessageBox::Ok);
        Click(&planner, "acceptButton");
        // Equal dates are refused too: a plan of 0 days has no daily change.
        QCOMPARE(MessageSeam::shownTexts(), QStringList{Text(str::kEndBeforeStart)});
        QVERIFY(planner.isVisible());
        QVERIFY(profile == before);

        auto* end = Child<CDatePicker>(&planner, "endDate");
        end->setDate(end->date().addDays(70));
        Type(&planner, "startWeight", "200");
        Type(&planner, "endWeight", "190");
        Click(&planner, "calculateButton");
        // The text gives the size of the change without its sign; the profile below stores it as
        // -500.
        QCOMPARE(Child<QLabel>(&planner, "planText")->text(),
                 QStringLiteral("You wish to diet from 200.0 to 190.0 pounds in 70 days.\n"
                                "This requires a daily change of 500 calories."));
        QCOMPARE(Child<QLabel>(&planner, "difficultyText")->text(), Text(str::kEasyDiet));
        Click(&planner, "acceptButton");
        QVERIFY(!planner.isVisible());
        QCOMPARE(planner.result(), int(QDialog::Accepted));
        QCOMPARE(profile.planCalories, -500.0f);
        QCOMPARE(profile.changeWeight, 1);
    }

    void thePlannerSaysWhenTheWeightsAskTooLargeAChange()
    {
        CUserProfile profile;
        CDietPlannerDlg planner(profile);
        planner.show();
        auto* end = Child<CDatePicker>(&planner, "endDate");
        // One day and 9999999 pounds to lose ask for about 35 billion calories a day, more than a
        // 32-bit integer holds.
        end->setDate(end->date().addDays(1));
        Type(&planner, "startWeight", "9999999");
        Type(&planner, "endWeight", "0");
        MessageSeam::setNextAnswer(QMessageBox::Ok);
        Click(&planner, "calculateButton");
        QCOMPARE(MessageSeam::shownTexts(), QStringList{Text(str::kPlanChangeTooLarge)});
        // Set again, since an answer serves one box and Accept repeats the calculation.
        MessageSeam::setNextAnswer(QMessageBox::Ok);
        Click(&planner, "acceptButton");
        // Texts add up across both clicks, so the second refusal is the last of two.
        QCOMPARE(MessageSeam::shownTexts().size(), 2);
        QCOMPARE(MessageSeam::shownTexts().back(), Text(str::kPlanChangeTooLarge));
        QVERIFY(planner.isVisible());
        QCOMPARE(profile.changeWeight, 0);
        Click(&planner, "cancelButton");
    }

    void bodyGoalsReadEmptyAsNoGoalAndRefuseWhatIsNoNumber()
    {
        CUserProfile profile;
        // The other goals stay 0, which the dialog shows as an empty field.
        profile.bodyGoals[2] = 40;
        CBodyGoalsDlg dialog(profile);
        dialog.show();
        QCOMPARE(Child<QLineEdit>(&dialog, "bodyGoal0")->text(), QString());
        QCOMPARE(Child<QLineEdit>(&dialog, "bodyGoal2")->text(), QStringLiteral("40"));
        // A decimal comma is taken like a point, so this is stored as 12.5.
        Type(&dialog, "bodyGoal0", "12,5");
        Child<QLineEdit>(&dialog, "bodyGoal2")->clear();
        Child<QLineEdit>(&dialog, "bodyGoal9")->setText(QStringLiteral("1.2.3"));  // pasted
        MessageSeam::setNextAnswer(QMessageBox::Ok);
        Click(&dialog, "okButton");
        QVERIFY(dialog.isVisible());
        // Nothing is written while one field is bad: goal 2 keeps its 40 although its field is
        // already cleared.
        QCOMPARE(profile.bodyGoals[2], 40.0f);
        QVERIFY(Child<QLineEdit>(&dialog, "bodyGoal9")->hasSelectedText());
        Child<QLineEdit>(&dialog, "bodyGoal9")->setText(QStringLiteral("15"));
        Click(&dialog, "okButton");
        QVERIFY(!dialog.isVisible());
        QCOMPARE(profile.bodyGoals[0], 12.5f);
        // The cleared field is stored as 0, meaning no goal.
        QCOMPARE(profile.bodyGoals[2], 0.0f);
        QCOMPARE(profile.bodyGoals[9], 15.0f);
    }
};

// Supplies main() with a QApplication. The moc file is included below because the Q_OBJECT class
// is defined in this source file and not in a header.
QTEST_MAIN(GoalsTest)
#include "goals_test.moc"
