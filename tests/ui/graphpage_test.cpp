// SPDX-License-Identifier: GPL-3.0-or-later
// The Graphs page as a person uses it: the three modes, the curves, the
// report, printing to PDF and a change of user.
#include <sys/stat.h>

#include <QtTest>
#include <sys/stat.h>

#include <QChartView>
#include <QCheckBox>
#include <QDateEdit>
#include <QDialog>
#include <QLabel>
#include <QLegend>
#include <QLineEdit>
#include <QLineSeries>
#include <QMenuBar>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeView>
#include <QValueAxis>

#include "accessibilitysupport.h"
#include "app/mainframe.h"
#include "app/qtparts.h"
#include "app/users.h"
#include "data/datetext.h"
#include "data/daykey.h"
#include "data/strings.h"
#include "goals/dietplannerdlg.h"
#include "goals/graphpage.h"
#include "goals/listprinter.h"
#include "pagetestsupport.h"

using pagetest::CPageFixture;
using shelltest::Child;

namespace {

// Checks the Graphs page of a running app against what it shows and what it writes. A test puts
// days, goals or a plan straight into the store, then sets the mode or the date range, and reads
// the chart, the report list or the message line. Output is checked from outside: PDF files go
// through the pdfinfo and pdftotext programs, and CSV files are read back as bytes. As in any
// QTest class, init() and cleanup() surround each test, but the output folder is shared by them
// all, so file names must not clash.
constexpr int32_t kFood = 1001;

// The full 78 nutrients of a food database, energy among them, and a week of
// 2000 kcal a day in May 2024 with goals for every nutrient.
void FillWeek(CDataStore& store)
{
    // Energy comes first so that it takes slot 0 of a food's nutrient array, the slot set to 100
    // below.
    store.nutrientDefs = {{208, "kcal", "Energy"}};
    // Starts at 1 because slot 0 is energy. The numbers run 301, 302 and on, in mg, until each
    // slot has a definition.
    for (int n = 1; n < kNutrientSlots; ++n)
        store.nutrientDefs.push_back({300 + n, "mg", "Nutrient " + std::to_string(300 + n)});
    // The list is built from the definitions, so the old one is emptied and the build comes after
    // them.
    store.nutrientList.clear();
    store.BuildNutrientList();
    CFood food;
    food.id = kFood;
    food.name = "Porridge";
    food.nutrients.fill(1);
    food.nutrients[0] = 100;
    store.foods = {food};
    // The index has to match the new foods before a meal's food number can be looked up.
    store.IndexFoods();
    store.days.clear();
    for (int d = 1; d <= 7; ++d) {
        // The days were just cleared, so this makes the day as well as returning it. The reference
        // is used up before the next call adds another day.
        CDayRecord& day = store.DayOf(LocalDateTime(2024, 5, d, 8, 0, 0));
        CMeal meal;
        meal.time = LocalDateTime(2024, 5, d, 8, 0, 0);
        // 20 units of a food with 100 kcal each give the 2000 kcal a day.
        meal.entries = {{kFood, 20}};
        day.meals = {meal};
    }
    store.profile.goals.assign(store.nutrientList.size(), 10.0f);
    // Goals lie in by-name order, not in the order of the definitions, so the position is looked
    // up. A goal of 2500 against 2000 eaten leaves 500 kcal a day short, which the report turns
    // into a weight.
    store.profile.goals[store.NutrientIndex(CDataStore::NutrientOrder::ByName, 208)] = 2500;
}

// Returns what the program prints on standard output, or an empty string if it could not start or
// took more than 30 seconds. The callers look for text in the result, so an empty one fails their
// checks.
QString Run(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(30000))
        return QString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

// Both programs are needed: pdfinfo for the page count and title, pdftotext for the words on a
// page.
bool HavePoppler()
{
    return !QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty() &&
           !QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty();
}

// Reads the number from the "Pages:" line of pdfinfo. Gives -1 when there is no such line, also
// when the program gave nothing, so a broken file never matches an expected count.
int PdfPages(const QString& path)
{
    const QString info = Run(QStringLiteral("pdfinfo"), {path});
    const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(info);
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

// Pages count from 1. First and last page are set to the same number to get one page alone, and
// the final "-" sends the text to standard output. The layout option keeps columns side by side,
// padded with spaces.
QString PdfPageText(const QString& path, int page)
{
    return Run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), QStringLiteral("-f"), QString::number(page),
                                             QStringLiteral("-l"), QString::number(page), path, QStringLiteral("-")});
}

// The Qt Charts view the page shows.
QChartView* ChartOf(const CGraphPage* page)
{
    // Gives null if the widget is not a QChartView.
    return qobject_cast<QChartView*>(page->ChartView()->Widget());
}

// Names come in the order in which the chart holds its series, which lets a test find a series by
// its position.
QStringList SeriesNames(QChartView* view)
{
    QStringList names;
    for (QAbstractSeries* s : view->chart()->series())
        names << s->name();
    return names;
}

}  // namespace

// Each private slot below initTestCase(), init() and cleanup() is one test. Qt finds them by name
// through the Q_OBJECT data, so a new test needs no registration.
class GraphPageTest : public QObject {
    Q_OBJECT

private:
    CPageFixture fixture_;
    // Belongs to the app in fixture_, so it is set in init() and cleared before the app stops.
    CGraphPage* page_ = nullptr;
    // Lives as long as the test object and is removed with it, together with the files the tests
    // leave there.
    QTemporaryDir out_;

    CDataStore& Store() { return fixture_.App().store; }
    QString Out(const char* name) const { return QDir(out_.path()).filePath(QString::fromLatin1(name)); }
    // As a person picks the dates.
    void PickRange(const QDate& from, const QDate& to)
    {
        // Each setDate() sends its own change signal, so for a moment the page sees the new end
        // with the old start. Look at the page only after both.
        Child<QDateEdit>(page_, "toDate")->setDate(to);
        Child<QDateEdit>(page_, "fromDate")->setDate(from);
    }

private slots:
    void initTestCase() { fixture_.IsolateSettings(); }

    void init()
    {
        // Starts the app with the Graphs page in front, so the first focus and mode are those a
        // user meets.
        fixture_.Start(PageId::Graphs);
        page_ = fixture_.App().view->GraphPage();
        QVERIFY(page_);
    }

    void cleanup()
    {
        // Cleared before Stop(), so no test can reach a page of the app that has gone.
        page_ = nullptr;
        fixture_.Stop();
    }

    void theChartsModuleComesFromBesideTheProgramOnly()
    {
        // The module has to lie in the program's own folder under its standard file name; this is
        // what QtParts() loads in the next check.
        QVERIFY(QFileInfo::exists(QDir(QCoreApplication::applicationDirPath()).filePath(QtPartsFileName())));
        QVERIFY(QtParts());
        // A file that is missing, or is no library, is said with its reason.
        QFile notALibrary(Out("fennick_qtparts.so"));
        // Written and closed before the load, so that the loader finds the text on disk and not an
        // empty file.
        QVERIFY(notALibrary.open(QIODevice::WriteOnly));
        notALibrary.write("not a library");
        notALibrary.close();
        for (const QString& path : {Out("missing.so"), notALibrary.fileName()}) {
            QString why;
            QVERIFY(!LoadQtParts({path}, &why));
            // Both failures must name the module and say that it is not available, so that the
            // user learns which file is the matter.
            QVERIFY2(why.contains(QtPartsFileName()) && why.contains(QStringLiteral("not available")), qPrintable(why));
        }
        // A module of another build is refused before any of its parts is
        // asked for; a FIFO in its place is refused without waiting on it.
        const QString fifo = Out("fifo_qtparts.so");
        // Opening a FIFO to read waits until someone writes to it, so a loader that simply opened
        // it would hang this test.
        QCOMPARE(::mkfifo(fifo.toLocal8Bit().constData(), 0600), 0);
        // Each path goes with the reason the message must contain. The other build reports an
        // interface number one above this program's, hence the + 1.
        const struct {
            QString path, reason;
        } refused[] = {
            {QStringLiteral(FENNICK_OTHER_QTPARTS),
             QStringLiteral("built for another version of Fennick (its interface is %1, this program needs %2)")
                 .arg(kQtPartsInterface + 1)
                 .arg(kQtPartsInterface)},
            {fifo, QStringLiteral("it is not a regular file")},
        };
        for (const auto& r : refused) {
            QString why;
            QVERIFY(!LoadQtParts({r.path}, &why));
            QVERIFY2(why.contains(r.reason) && why.contains(QStringLiteral("not available")), qPrintable(why));
        }
    }

    void opensInAdvancedGraphingWithTheLegendShown()
    {
        // Advanced is the mode the page starts in; no test code has chosen it.
        QVERIFY(Child<QRadioButton>(page_, "advancedMode")->isChecked());
        QVERIFY(Child<QCheckBox>(page_, "showLegend")->isChecked());
        QVERIFY(Child<QCheckBox>(page_, "showLegend")->isEnabled());
        // The message line is read by the text it shows, not by a name over it.
        QVERIFY(Child<QLabel>(page_, "messageLine")->accessibleName().isEmpty());
        QCOMPARE(Child<QTreeView>(page_, "goalReport")->accessibleName(), QStringLiteral("Goal report"));
        QCOMPARE(page_->ChartView()->Widget()->accessibleName(), QStringLiteral("Chart"));
        QCOMPARE(Child<QWidget>(page_, "fromDate")->accessibleName(), QStringLiteral("From"));
        // Nothing recorded yet: the range is empty and says so.
        QVERIFY(!Child<QPushButton>(page_, "printButton")->isEnabled());
        // Repeated for each mode, since a mode shows some controls and hides others.
        QVERIFY2(accessibility::Problems(page_).isEmpty(), qPrintable(accessibility::Problems(page_)));
        page_->SetMode(GraphMode::NutrientGoals);
        QVERIFY2(accessibility::Problems(page_).isEmpty(), qPrintable(accessibility::Problems(page_)));
        page_->SetMode(GraphMode::DietPlan);
        QVERIFY2(accessibility::Problems(page_).isEmpty(), qPrintable(accessibility::Problems(page_)));
    }

    void theFocusIsAlwaysOnAControlOneCanSee()
    {
        // Shown, the page gives the focus to its first control, not to itself.
        QWidget* focus = QApplication::focusWidget();
        // The focus must lie on something inside the page; the page itself would show no sign of
        // it.
        QVERIFY(focus && focus != page_ && page_->isAncestorOf(focus));
        QWidget* from = Child<QWidget>(page_, "fromDate");
        QVERIFY(focus == from || from->isAncestorOf(focus));
        // The chart takes no keys and draws no focus: Tab passes it by.
        QVERIFY(!(page_->ChartView()->Widget()->focusPolicy() & Qt::TabFocus));
        // Shift+Tab leaves the page for the buttons on the left, not back
        // into the page by way of the view.
        QTest::keyClick(focus, Qt::Key_Tab, Qt::ShiftModifier);
        // One step back from the first control leads to the button that opened this page.
        QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("graphsButton"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        focus = QApplication::focusWidget();
        // The focus may sit on an inner part of the date field, so a child of it counts too.
        QVERIFY(focus == from || from->isAncestorOf(focus));
    }

    void nutrientGoalsReportsAndPrintsEveryPageWhole()
    {
        // Missing tools fail the test and do not skip it, so the printed output never goes
        // unchecked unnoticed.
        QVERIFY2(HavePoppler(), "pdftotext and pdfinfo (poppler-utils, scripts/setup) are needed");
        FillWeek(Store());
        page_->SetMode(GraphMode::NutrientGoals);
        PickRange(QDate(2024, 5, 1), QDate(2024, 5, 7));
        auto* list = Child<QTreeView>(page_, "goalReport");
        QVERIFY(list->isVisible());
        // Six more rows than the 78 nutrients FillWeek() defines.
        QCOMPARE(list->model()->rowCount(), 84);
        QVERIFY(!page_->ChartView()->Widget()->isVisible());
        QVERIFY(Child<QLabel>(page_, "reportFootnote")->isVisible());
        // The report has no curves, so there is no legend to switch.
        QVERIFY(!Child<QCheckBox>(page_, "showLegend")->isEnabled());
        auto* print = Child<QPushButton>(page_, "printButton");
        QVERIFY(print->isEnabled());

        // A4 holds fewer rows than the report has.
        CPdfTarget pdf(false);
        // Fixed, so that the page count below does not depend on the paper the system prefers.
        pdf.Device().setPageSize(QPageSize(QPageSize::A4));
        QVERIFY(page_->PrintTo(pdf));
        {
            // The block closes the file at its end, so that all bytes are on disk before pdfinfo
            // opens it.
            QFile file(Out("report.pdf"));
            QVERIFY(file.open(QIODevice::WriteOnly));
            QCOMPARE(file.write(pdf.Bytes()), pdf.Bytes().size());
        }
        QCOMPARE(PdfPages(Out("report.pdf")), 2);
        const QString info = Run(QStringLiteral("pdfinfo"), {Out("report.pdf")});
        QVERIFY2(info.contains(QStringLiteral("Fennick Nutritional Analysis for Ann")), qPrintable(info));
        // Title, period, column headings, footnote and page number must be repeated on the second
        // page, not just stand on the first.
        for (int p = 1; p <= 2; ++p) {
            const QString text = PdfPageText(Out("report.pdf"), p);
            QVERIFY2(text.contains(QStringLiteral("Fennick Nutritional Analysis for Ann")), qPrintable(text));
            QVERIFY(text.contains(QStringLiteral("Period of Wednesday, May 01, 2024 to Tuesday, May 07, 2024")));
            for (const char* heading : {"Nutrient", "Avg", "Daily Goal", "Net"})
                QVERIFY2(text.contains(QString::fromLatin1(heading)), heading);
            QVERIFY(text.contains(QStringLiteral("* Weight loss is estimated based on 3500 kcal per lb. or 0.45kg")));
            QVERIFY(text.contains(QStringLiteral("Page %1 of 2").arg(p)));
        }
        // 500 kcal short on 7 days is 3500 kcal, one pound by the footnote's rule, and negative
        // because weight is lost.
        QVERIFY(PdfPageText(Out("report.pdf"), 1).contains(QStringLiteral("-1.0 lbs *")));

        // Save as PDF gives the same document.
        QVERIFY(page_->SaveAsPdf(Out("saved.pdf")));
        // The page size is not chosen here, so the number of pages may differ from the A4 one.
        QVERIFY(PdfPages(Out("saved.pdf")) >= 1);
        QVERIFY(page_->ExportCsvTo(Out("report.csv")));
        QFile csv(Out("report.csv"));
        QVERIFY(csv.open(QIODevice::ReadOnly));
        const QByteArray text = csv.readAll();
        QVERIFY(text.startsWith("Nutrient,Avg,Daily Goal,Net\r\n"));
        // A text a spreadsheet would take for a formula is marked as text.
        QVERIFY(text.contains("\r\nEnergy,2000.0,2500.0,'-1.0 lbs *\r\n"));
    }

    void savesNeverGoIntoTheDataFolderOrOverSpecialFiles()
    {
        FillWeek(Store());
        page_->SetMode(GraphMode::NutrientGoals);
        PickRange(QDate(2024, 5, 1), QDate(2024, 5, 7));
        const QDir data(QString::fromStdString(Store().dataDir));
        QVERIFY(data.mkpath(QStringLiteral("backups")));
        {
            // The file holds its own name as content, so that overwriting it would be seen at the
            // end.
            QFile backup(data.filePath(QStringLiteral("backups/Ann.2024-05-01.db")));
            QVERIFY(backup.open(QIODevice::WriteOnly));
            backup.write("backups/Ann.2024-05-01.db");
        }
        // Gives the word "missing" for a file that cannot be opened, so it is not mistaken for an
        // empty one.
        const auto bytesOf = [&data](const char* name) {
            QFile file(data.filePath(QString::fromLatin1(name)));
            return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("missing");
        };
        const QByteArray shared = bytesOf("qbd.db");
        QVERIFY(shared != "missing");
        // The link lies outside the data folder but leads to a file in it, so a check of the given
        // path alone would let it through.
        QVERIFY(QFile::link(data.filePath(QStringLiteral("qbd.db")), Out("link.csv")));
        QVERIFY(::mkfifo(Out("pipe.pdf").toLocal8Bit().constData(), 0600) == 0);
        struct Case {
            QString path;
            const char* says;
        };
        // Covers files that exist and files that do not: Carl.db and report.csv are refused though
        // nothing is there yet. The link is judged by the file it leads to, the FIFO and /dev/null
        // by their kind.
        const Case cases[] = {
            {data.filePath(QStringLiteral("qbd.db")), "is one of Fennick's data files"},
            {data.filePath(QStringLiteral("Carl.db")), "is one of Fennick's data files"},
            {Out("link.csv"), "is one of Fennick's data files"},
            {data.filePath(QStringLiteral("backups/Ann.2024-05-01.db")), "is in Fennick's data folder"},
            {data.filePath(QStringLiteral(".fennick.lock")), "is in Fennick's data folder"},
            {data.filePath(QStringLiteral("report.csv")), "is in Fennick's data folder"},
            {Out("pipe.pdf"), "is a FIFO or a device"},
            {QStringLiteral("/dev/null"), "is a FIFO or a device"},
        };
        // Each path is tried as a PDF and as a CSV, 16 saves in all, so neither way of saving can
        // skip the check.
        for (const Case& c : cases)
            for (const bool pdf : {true, false}) {
                // Texts collect across saves, so they are cleared for each try to prove that it
                // raised exactly one message.
                MessageSeam::reset();
                MessageSeam::setNextAnswer(QMessageBox::Ok);
                QVERIFY2(!(pdf ? page_->SaveAsPdf(c.path) : page_->ExportCsvTo(c.path)), qPrintable(c.path));
                QCOMPARE(MessageSeam::shownTexts().size(), 1);
                QVERIFY2(MessageSeam::shownTexts().first().contains(QString::fromLatin1(c.says)),
                         qPrintable(MessageSeam::shownTexts().first()));
            }
        // A refusal must come before the file is opened for writing, as opening it would already
        // empty it.
        QCOMPARE(bytesOf("qbd.db"), shared);
        QCOMPARE(bytesOf("backups/Ann.2024-05-01.db"), QByteArray("backups/Ann.2024-05-01.db"));
        // Nor may a refused save leave a new file behind.
        for (const char* name : {"report.csv", "Carl.db"})
            QVERIFY2(!QFile::exists(data.filePath(QString::fromLatin1(name))), name);
        // Still no regular file, so the FIFO was not replaced by the report.
        QVERIFY(QFileInfo(Out("pipe.pdf")).isFile() == false);
        MessageSeam::reset();
    }

    void anEmptyReportSaysWhyAndCannotPrint()
    {
        FillWeek(Store());
        // The meals stay, so the missing goals are the one reason left for an empty report.
        Store().profile.goals.clear();
        page_->SetMode(GraphMode::NutrientGoals);
        PickRange(QDate(2024, 5, 1), QDate(2024, 5, 7));
        auto* message = Child<QLabel>(page_, "messageLine");
        QVERIFY(message->isVisible());
        QCOMPARE(message->text(), QString::fromStdString(StringResource(str::kNoGoalsForReport)));
        QVERIFY(!Child<QTreeView>(page_, "goalReport")->isVisible());
        QVERIFY(!Child<QPushButton>(page_, "printButton")->isEnabled());
        QVERIFY(!Child<QPushButton>(page_, "savePdfButton")->isEnabled());
        // The reason stands on the page itself; no message box interrupts the user.
        QVERIFY(MessageSeam::shownTexts().isEmpty());
    }

    void aOneDayReportShowsOrSaysItsOwnReason()
    {
        FillWeek(Store());
        page_->SetMode(GraphMode::NutrientGoals);
        auto* message = Child<QLabel>(page_, "messageLine");
        auto* list = Child<QTreeView>(page_, "goalReport");
        // Start and end on the same day is a valid range of one day, not an empty one.
        PickRange(QDate(2024, 5, 3), QDate(2024, 5, 3));
        QVERIFY(list->isVisible());
        QVERIFY(!message->isVisible());
        // The week filled above ends on May 7, so this day has no meals.
        PickRange(QDate(2024, 5, 9), QDate(2024, 5, 9));
        QVERIFY(message->isVisible());
        QCOMPARE(message->text(), QString::fromStdString(StringResource(str::kReportNoMeals)));
        // The end now lies before May 9, the start. The message must change to this reason and not
        // stay with the missing meals.
        Child<QDateEdit>(page_, "toDate")->setDate(QDate(2024, 5, 8));
        QCOMPARE(message->text(), QString::fromStdString(StringResource(str::kReportRangeReversed)));
        QVERIFY(!Child<QPushButton>(page_, "printButton")->isEnabled());
    }

    void anAcceptedPlanGivesThePlanLineAndTheWeightCurve()
    {
        // Fourteen weights, from 200.0 down by 0.2 a day to 197.4, give the trend something to
        // follow.
        for (int d = 0; d < 14; ++d)
            Store().DayOf(LocalDateTime(2024, 5, 1 + d, 7, 0, 0)).health.weight = 200.0f - 0.2f * d;
        {
            CDietPlannerDlg planner(Store().profile, page_);
            planner.show();
            // From May 1 to July 10 is 70 days.
            Child<QDateEdit>(&planner, "startDate")->setDate(QDate(2024, 5, 1));
            Child<QDateEdit>(&planner, "endDate")->setDate(QDate(2024, 7, 10));
            // The field starts with a number in it, so it is selected first and the typed text
            // replaces it.
            for (const auto& [field, text] : {std::pair{"startWeight", "200"}, std::pair{"endWeight", "190"}}) {
                auto* edit = Child<QLineEdit>(&planner, field);
                edit->selectAll();
                QTest::keyClicks(edit, QString::fromLatin1(text));
            }
            QTest::mouseClick(Child<QPushButton>(&planner, "acceptButton"), Qt::LeftButton);
            QCOMPARE(planner.result(), int(QDialog::Accepted));
        }
        QCOMPARE(Store().profile.changeWeight, 1);
        // Chosen after the plan is accepted, so the chart is drawn from the new plan.
        page_->SetMode(GraphMode::DietPlan);
        QChartView* chart = ChartOf(page_);
        QVERIFY(chart->isVisible());
        QCOMPARE(SeriesNames(chart),
                 (QStringList{QStringLiteral("Weight"), QStringLiteral("Plan"), QStringLiteral("Trend")}));
        // Position 1 is the plan, by the order of names just checked.
        auto* plan = qobject_cast<QLineSeries*>(chart->chart()->series().at(1));
        QVERIFY(plan);
        // Two points are enough: the plan is a straight line from the first weight to the last.
        QCOMPARE(plan->count(), 2);
        QCOMPARE(plan->at(0).y(), 200.0);
        QCOMPARE(plan->at(1).y(), 190.0);
        // Weight, plan and trend share the one weight axis.
        QCOMPARE(chart->chart()->axes(Qt::Vertical).size(), 1);
        // In this mode the range is not the user's to pick.
        QVERIFY(!Child<QWidget>(page_, "fromDate")->isEnabled());
        QVERIFY(Child<QLabel>(page_, "trendLine")->isVisible());
        QVERIFY(chart->chart()->legend()->isVisible());
        Child<QCheckBox>(page_, "showLegend")->click();
        QVERIFY(!chart->chart()->legend()->isVisible());
        // Clicked a second time so that the legend is shown again in the PDF saved below.
        Child<QCheckBox>(page_, "showLegend")->click();

        QVERIFY2(HavePoppler(), "pdftotext and pdfinfo (poppler-utils, scripts/setup) are needed");
        QVERIFY(page_->SaveAsPdf(Out("chart.pdf")));
        QCOMPARE(PdfPages(Out("chart.pdf")), 1);
        // The page says whose chart it is and of which dates.
        const QString user = QString::fromStdString(Store().userNames.at(Store().currentUser));
        QVERIFY2(PdfPageText(Out("chart.pdf"), 1).contains(user + QStringLiteral(": ")), qPrintable(user));
    }

    void aChangeOfUserLeavesNoCurve()
    {
        // Ann gets weights so that a curve exists before the switch; without it the checks after
        // would prove nothing.
        Store().DayOf(LocalDateTime(2024, 5, 2, 7, 0, 0)).health.weight = 180;
        Store().DayOf(LocalDateTime(2024, 5, 3, 7, 0, 0)).health.weight = 181;
        PickRange(QDate(2024, 5, 1), QDate(2024, 5, 7));
        page_->AddHealthCurve(0);
        QCOMPARE(page_->ChartView()->SeriesCount(), 1);
        QVERIFY(page_->ChartView()->Widget()->isVisible());
        QVERIFY(Child<QPushButton>(page_, "printButton")->isEnabled());

        QCOMPARE(SwitchUser(Store(), 1), SwitchResult::Switched);
        // Switching changes the store; the pages are then told to read it again.
        fixture_.App().RefreshAllPages();
        QCOMPARE(page_->Model().ShownCurves(), 0);
        // Either is right: a hidden chart, or a visible one without series.
        QVERIFY(!page_->ChartView()->Widget()->isVisible() || page_->ChartView()->SeriesCount() == 0);
        QVERIFY(!Child<QPushButton>(page_, "printButton")->isEnabled());
        QCOMPARE(page_->Model().To(), page_->Model().From());  // Bob has no days: both now
    }

    void theExerciseFieldsDialogChoosesTheFieldAndSet()
    {
        // One text and one number field, so that the dialog has a choice to make: a text such as
        // "easy" cannot be drawn.
        Store().fields = {{1, "Text", kFieldText}, {2, "Reps", kFieldNumber}};
        Store().exercises = {{7, "Squat", {1, 2}}};
        for (int d = 2; d <= 3; ++d) {
            CWorkout w;
            w.time = LocalDateTime(2024, 5, d, 18, 0, 0);
            CExerciseSet set;
            set.exercise = 7;
            // The repetitions come to 12 and 13 on the two days.
            set.values = {{1, "easy"}, {2, QByteArray::number(10 + d).toStdString()}};
            w.sets = {set};
            Store().DayOf(w.time).workouts = {w};
        }
        PickRange(QDate(2024, 5, 1), QDate(2024, 5, 7));
        QVERIFY(Child<QPushButton>(page_, "fitnessButton")->isEnabled());
        page_->ChooseExerciseCurve(7);
        // The dialog is a child of the page and is already open when the call above returns.
        auto* dialog = page_->findChild<QDialog*>(QStringLiteral("exerciseFieldDialog"));
        QVERIFY(dialog);
        QTest::mouseClick(Child<QPushButton>(dialog, "okButton"), Qt::LeftButton);
        QCOMPARE(page_->Model().ShownCurves(), 1);
        // OK was pressed without touching the fields, so the dialog offers the number field by
        // itself. The curve is named after the exercise and the field.
        QCOMPARE(SeriesNames(ChartOf(page_)), QStringList{QStringLiteral("Squat - Reps")});
    }

    void withoutAPrinterPrintOffersAPdf()
    {
        // With a printer, the button would open the print dialog, which this test does not answer.
        if (QtParts()->HasPrinters())
            QSKIP("a printer is set up here: Print shows the print dialog");
        Store().DayOf(LocalDateTime(2024, 5, 2, 7, 0, 0)).health.weight = 180;
        PickRange(QDate(2024, 5, 1), QDate(2024, 5, 7));
        page_->AddHealthCurve(0);
        // No ends it at the question, before a file would have to be chosen.
        MessageSeam::setNextAnswer(QMessageBox::No);
        QTest::mouseClick(Child<QPushButton>(page_, "printButton"), Qt::LeftButton);
        QCOMPARE(MessageSeam::shownTexts(),
                 QStringList{QString::fromStdString(StringResource(str::kNoPrinterSavePdf))});
    }

    void aTypedDateCountsOnceTypingIsDone()
    {
        PickRange(QDate(2024, 5, 1), QDate(2024, 5, 7));
        auto* from = Child<QDateEdit>(page_, "fromDate");
        from->setFocus();
        // With the year selected, the digits replace it and leave day and month alone.
        from->setSelectedSection(QDateTimeEdit::YearSection);
        QTest::keyClicks(from, QStringLiteral("2023"));
        // After the digits the model still holds 2024, so the half-typed years on the way (2, 20,
        // 202) never become a range. Day numbers are compared because the time of day does not
        // matter.
        QCOMPARE(LocalDayNumber(page_->Model().From()), LocalDayNumber(LocalDateTime(2024, 5, 1, 12, 0, 0)));
        // Return finishes the entry; only now does the model take 2023.
        QTest::keyClick(from, Qt::Key_Return);
        QCOMPARE(LocalDayNumber(page_->Model().From()), LocalDayNumber(LocalDateTime(2023, 5, 1, 12, 0, 0)));
    }

    void aFullChartSaysSoAndNeverOutgrowsThePage()
    {
        FillWeek(Store());
        for (int d = 1; d <= 7; ++d) {
            CHealthEntry& h = Store().DayOf(LocalDateTime(2024, 5, d, 8, 0, 0)).health;
            // Weights run from 181 to 187, the range that the axis check at the end relies on.
            h.weight = 180.0f + d;
            h.pulse = 60.0f + d;
            h.neck = h.chest = h.waist = h.hips = h.stomach = h.shoulders = 30.0f + d;
        }
        PickRange(QDate(2024, 5, 1), QDate(2024, 5, 7));
        // Taken before any curve is added, as the width the page has to keep.
        const int pageWidth = page_->width();
        // Six lengths share one axis; energy and a nutrient in mg make three more.
        for (int index : {11, 12, 13, 14, 15, 16})
            page_->AddHealthCurve(index);
        page_->AddNutrientCurve(208);
        page_->AddNutrientCurve(301);
        page_->AddHealthCurve(0);
        // Six lengths, two nutrients and the weight make nine curves, which is the limit.
        QCOMPARE(page_->Model().ShownCurves(), kMaxChartCurves);
        // Lengths, kcal, mg and pounds: one axis for each unit.
        QCOMPARE(ChartOf(page_)->chart()->axes(Qt::Vertical).size(), 4);
        MessageSeam::setNextAnswer(QMessageBox::Ok);
        // One curve too many. It must be refused with a message that names the limit, and the nine
        // already shown must stay.
        page_->AddHealthCurve(6);
        QCOMPARE(MessageSeam::shownTexts(), QStringList{QString::fromStdString(StringResource(
                                                str::kTooManyCurves, {std::to_string(kMaxChartCurves)}))});
        QCOMPARE(page_->ChartView()->SeriesCount(), kMaxChartCurves);
        // Layout changes wait in the event queue, so they are carried out before the width is
        // read.
        QApplication::processEvents();
        QCOMPARE(page_->width(), pageWidth);
        QVERIFY(page_->ChartView()->Widget()->width() <= pageWidth);
        // After Clear nothing of the full chart holds the page wide.
        Child<QPushButton>(page_, "clearButton")->click();
        page_->AddHealthCurve(0);
        QApplication::processEvents();
        QVERIFY(page_->ChartView()->Widget()->minimumWidth() <= pageWidth);
        QVERIFY(page_->minimumSizeHint().width() <= pageWidth);
        // The value axis takes the decimals its step needs: 181 to 187 in whole pounds.
        auto* axis = qobject_cast<QValueAxis*>(ChartOf(page_)->chart()->axes(Qt::Vertical).at(0));
        QVERIFY(axis);
        // No decimals, since the steps of this axis are whole numbers.
        QCOMPARE(axis->labelFormat(), QStringLiteral("%.0f"));
    }

    void aPrintedPlanKeepsItsDatesWholeAndCarriesTheForecast()
    {
        QVERIFY2(HavePoppler(), "pdftotext and pdfinfo (poppler-utils, scripts/setup) are needed");
        // Everything is counted from now, because the forecast depends on the current day.
        const Time today = CurrentTime();
        // The first weight lies 13 days back and the last is today's, falling from 200.0 to 196.1
        // by 0.3 a day.
        for (int d = 0; d < 14; ++d)
            Store().DayOf(today - (13 - d) * 86400).health.weight = 200.0f - 0.3f * d;
        CUserProfile& p = Store().profile;
        p.changeWeight = 1;
        p.planStart = today - 20 * 86400;
        // At 0.3 a day the 46.1 pounds from 196.1 to 150 take about 154 days, so the forecast date
        // falls before the plan's end.
        p.planEnd = today + 200 * 86400;
        p.planStartWeight = 200;
        p.planEndWeight = 150;
        // Far too wide for the title line, so something there has to be shortened.
        const std::string longName(120, 'W');
        Store().userNames.at(Store().currentUser) = longName;
        page_->SetMode(GraphMode::DietPlan);
        // Read from the page, so that the PDF and the CSV are compared with what the user sees.
        const QString trend = Child<QLabel>(page_, "trendLine")->text();
        QVERIFY2(trend.contains(QStringLiteral(" reaches 150.0 lbs on ")), qPrintable(trend));
        QVERIFY(page_->SaveAsPdf(Out("plan.pdf")));
        QCOMPARE(PdfPages(Out("plan.pdf")), 1);
        // Runs of spaces and line breaks become one space, because pdftotext pads the text to keep
        // its layout.
        const QString text = PdfPageText(Out("plan.pdf"), 1).simplified();
        const CDateTextStyle style = DateTextStyle(p);
        // Formatted in the user's own date style, as the page does; both dates must be found
        // uncut.
        for (Time t : {p.planStart, p.planEnd}) {
            const QString date = QString::fromStdString(FormatDate(style, t, true, true));
            QVERIFY2(text.contains(date), qPrintable(date + QStringLiteral(" in ") + text));
        }
        // The start of the name is still there, so it was shortened and not dropped.
        QVERIFY(text.contains(QStringLiteral("WWWWWWWWWW")));
        QVERIFY(!text.contains(QString::fromStdString(longName)));  // it gave way
        QVERIFY2(text.contains(trend.simplified()), qPrintable(text));
        // The CSV carries it too.
        QVERIFY(page_->ExportCsvTo(Out("plan.csv")));
        QFile csv(Out("plan.csv"));
        QVERIFY(csv.open(QIODevice::ReadOnly));
        QVERIFY(csv.readAll().contains(trend.toUtf8()));
    }

    void aFailedPdfNamesTheFileAndWhy()
    {
        Store().DayOf(LocalDateTime(2024, 5, 2, 7, 0, 0)).health.weight = 180;
        PickRange(QDate(2024, 5, 1), QDate(2024, 5, 7));
        page_->AddHealthCurve(0);
        // The folder does not exist, so the file cannot be created.
        const QString path = Out("no such folder/chart.pdf");
        MessageSeam::setNextAnswer(QMessageBox::Ok);
        QVERIFY(!page_->SaveAsPdf(path));
        const QStringList shown = MessageSeam::shownTexts();
        QCOMPARE(shown.size(), 1);
        // The message opens with the full path and then gives the system's reason, checked next.
        QVERIFY2(shown[0].startsWith(path + QStringLiteral(" could not be written: ")), qPrintable(shown[0]));
        QVERIFY2(shown[0].contains(QStringLiteral("No such file or directory")), qPrintable(shown[0]));
        // The failed save must not make the folder or the file.
        QVERIFY(!QFileInfo::exists(path));
    }

    void thePrintDialogTurnsTheChartAndOffersNoPageRange()
    {
        // Once for a chart, which is one page, and once for a report, which can have several.
        for (bool chart : {true, false}) {
            bool seen = false, pageRange = false;
            QPageLayout::Orientation orientation = QPageLayout::Portrait;
            // Queued before ChoosePrinter(), which does not return while its dialog is open, so
            // this runs inside that dialog's event loop.
            QTimer::singleShot(0, this, [&] {
                auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
                if (!dialog)
                    return;
                seen = true;
                orientation = dialog->printer()->pageLayout().orientation();
                pageRange = dialog->testOption(QAbstractPrintDialog::PrintPageRange);
                // Closes the dialog; without it ChoosePrinter() would wait forever. A rejected
                // dialog gives no printer back.
                dialog->reject();
            });
            QVERIFY(!QtParts()->ChoosePrinter(page_, !chart, chart));
            // Guards the two checks below, whose variables would otherwise still hold their
            // starting values.
            QVERIFY(seen);
            QCOMPARE(orientation, chart ? QPageLayout::Landscape : QPageLayout::Portrait);
            // A page range makes sense for the report alone.
            QCOMPARE(pageRange, !chart);
        }
    }

    void noAltLetterOfThePageOpensAMenuInstead()
    {
        // The menu bar's letters reach the menus first, so the page must not use them.
        QStringList menuLetters;
        // The mnemonic is the letter after "&" in the menu's text, given as a shortcut such as
        // Alt+H.
        for (QAction* menu : fixture_.App().mainFrame->menuBar()->actions())
            menuLetters << QKeySequence::mnemonic(menu->text()).toString();
        // Proves that letters were found at all; with an empty list the loop below would pass
        // whatever the page used.
        QVERIFY(menuLetters.contains(QStringLiteral("Alt+H")));
        for (GraphMode mode : {GraphMode::Advanced, GraphMode::NutrientGoals}) {
            page_->SetMode(mode);
            // Nor may two controls of the page share a letter, as it could not tell which one was
            // meant.
            QCOMPARE(pagetest::SharedMnemonics(page_), QStringList());
            for (QAbstractButton* button : page_->findChildren<QAbstractButton*>()) {
                const QString letter = QKeySequence::mnemonic(button->text()).toString();
                // A button without a letter cannot clash, so an empty one passes.
                QVERIFY2(letter.isEmpty() || !menuLetters.contains(letter), qPrintable(button->text()));
            }
        }
        // The spoken name is the bare word, without the "&" or other marks of the button's text.
        QCOMPARE(Child<QPushButton>(page_, "healthButton")->accessibleName(), QStringLiteral("Health"));
    }

    void aCurveWithoutDataSaysSoAndAddsNothing()
    {
        // There is a day in the range and it has a weight, but nothing for the curve asked for
        // below.
        Store().DayOf(LocalDateTime(2024, 5, 2, 7, 0, 0)).health.weight = 180;
        PickRange(QDate(2024, 5, 1), QDate(2024, 5, 7));
        MessageSeam::setNextAnswer(QMessageBox::Ok);
        page_->AddHealthCurve(6);
        QCOMPARE(MessageSeam::shownTexts(),
                 QStringList{QString::fromStdString(StringResource(str::kNotEnoughGraphData))});
        // The refused curve must not stay in the model as an empty one.
        QCOMPARE(page_->Model().ShownCurves(), 0);
    }
};

// Supplies main() with a QApplication, which widgets need; the moc file for the class above is
// included after it.
QTEST_MAIN(GraphPageTest)
#include "graphpage_test.moc"
