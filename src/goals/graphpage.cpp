// SPDX-License-Identifier: GPL-3.0-or-later
#include "goals/graphpage.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStyle>
#include <QTreeView>
#include <QVBoxLayout>
#include <algorithm>

#include "app/appdirs.h"
#include "app/qbdesktopapp.h"
#include "app/qtparts.h"
#include "controls/datetimepickers.h"
#include "controls/labels.h"
#include "controls/messages.h"
#include "controls/rowslist.h"
#include "controls/rowsmodel.h"
#include "data/datetext.h"
#include "data/healthvalues.h"
#include "data/outputfile.h"
#include "data/strings.h"
#include "goals/listprinter.h"
#include "health/exercisefielddlg.h"

namespace {

QString Text(int id)
{
    return QString::fromStdString(StringResource(id));
}

QString Text(const std::string& text)
{
    return QString::fromStdString(text);
}

// A wait cursor for the length of a scope.
class CWaitCursor {
public:
    // Qt keeps override cursors on a stack, so instances may nest, as when SetMode holds one and
    // calls ShowReport, which makes its own. The normal cursor returns once the outermost one
    // ends.
    CWaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~CWaitCursor() { QApplication::restoreOverrideCursor(); }
    // A copy would call restoreOverrideCursor a second time for a single set, so copying is ruled
    // out.
    CWaitCursor(const CWaitCursor&) = delete;
    CWaitCursor& operator=(const CWaitCursor&) = delete;
};

CDatePicker* RangePicker(QWidget* parent, const char* name)
{
    auto* picker = new CDatePicker(false, parent);
    picker->setObjectName(QString::fromLatin1(name));
    // The range changes once the date is typed, not at every digit.
    picker->setKeyboardTracking(false);
    return picker;
}

}  // namespace

// Builds the widgets, lays them out, and only then connects signals and calls ShowAll, which
// copies the model's state into them. The base class is constructed before the members, so
// UserKey() can already be called in the initializer list.
CGraphPage::CGraphPage(CQBDesktopApp& app, QWidget* parent)
    : CPage(app, QStringLiteral("Graphs and Reports"), parent),
      model_(app.store),
      userKey_(UserKey())
{
    setObjectName(QStringLiteral("graphsPage"));

    from_ = RangePicker(this, "fromDate");
    to_ = RangePicker(this, "toDate");
    auto* fromLabel = new QLabel(tr("From:"), this);
    LabelControl(fromLabel, from_);
    auto* toLabel = new QLabel(tr("To:"), this);
    LabelControl(toLabel, to_);

    nutrient_ = NamedButton(this, tr("&Nutrient"), QStringLiteral("nutrientButton"), true);
    health_ = NamedButton(this, tr("Heal&th"), QStringLiteral("healthButton"), true);
    fitness_ = NamedButton(this, tr("F&itness"), QStringLiteral("fitnessButton"), true);
    clear_ = NamedButton(this, tr("&Clear"), QStringLiteral("clearButton"), true);
    print_ = NamedButton(this, tr("&Print"), QStringLiteral("printButton"), true);
    savePdf_ = NamedButton(this, tr("Save as P&DF..."), QStringLiteral("savePdfButton"), true);
    exportCsv_ = NamedButton(this, tr("&Export CSV..."), QStringLiteral("exportCsvButton"), true);

    goalsMode_ = NamedRadio(this, tr("Nutrient &Goals"), QStringLiteral("nutrientGoalsMode"));
    planMode_ = NamedRadio(this, tr("Diet Plan &and Progress"), QStringLiteral("dietPlanMode"));
    advancedMode_ = NamedRadio(this, tr("Advanced G&raphing"), QStringLiteral("advancedMode"));
    auto* modes = new QButtonGroup(this);
    modes->addButton(goalsMode_);
    modes->addButton(planMode_);
    modes->addButton(advancedMode_);
    // Matches the mode a new model starts in. It is set before the toggled signals are connected,
    // so it does not run SetMode.
    advancedMode_->setChecked(true);
    legend_ = new QCheckBox(tr("Show &Legend"), this);
    legend_->setObjectName(QStringLiteral("showLegend"));
    legend_->setAccessibleName(AccessibleText(legend_->text()));
    legend_->setChecked(true);

    QString noCharts;
    // Without the Qt parts chart_ stays unset, and a line with the reason in noCharts takes the
    // chart's place in the layout. Code that uses chart_ therefore has to test it first, while
    // chartArea_ is there in both cases.
    if (CQtParts* parts = QtParts(&noCharts)) {
        chart_ = parts->NewChartView(this);
        chartArea_ = chart_->Widget();
    } else {
        chartArea_ = NewNoChartLine(noCharts, QStringLiteral("chart"), this);
    }
    // The chart area can change size apart from the page, for instance when it is first shown, so
    // the page's own resizeEvent is not enough to notice it.
    chartArea_->installEventFilter(this);
    reportRows_ = new CRowsModel(this);
    // The order of these four headings is the column order that SizeReportColumns relies on.
    reportRows_->SetHeaders({Text(str::kReportNutrientColumn), Text(str::kReportAverageColumn),
                             Text(str::kReportGoalColumn), Text(str::kReportNetColumn)});
    reportList_ = NewRowsList(reportRows_, QStringLiteral("goalReport"), tr("Goal report"), this);
    // SizeReportColumns sets the width of all four columns itself; a stretched last section would
    // override its share for the last one.
    reportList_->header()->setStretchLastSection(false);
    message_ = new QLabel(this);
    message_->setObjectName(QStringLiteral("messageLine"));
    message_->setWordWrap(true);
    message_->setAlignment(Qt::AlignCenter);
    message_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    footnote_ = new QLabel(Text(str::kGraphFootnote), this);
    footnote_->setObjectName(QStringLiteral("reportFootnote"));
    trend_ = new QLabel(this);
    trend_->setObjectName(QStringLiteral("trendLine"));
    trend_->setWordWrap(true);

    auto* top = new QHBoxLayout;
    top->addWidget(fromLabel);
    top->addWidget(from_);
    top->addWidget(toLabel);
    top->addWidget(to_);
    top->addSpacing(8);
    top->addWidget(nutrient_);
    top->addWidget(health_);
    top->addWidget(fitness_);
    top->addWidget(clear_);
    top->addStretch(1);
    auto* second = new QHBoxLayout;
    second->addWidget(goalsMode_);
    second->addWidget(planMode_);
    second->addWidget(advancedMode_);
    second->addStretch(1);
    second->addWidget(legend_);
    auto* third = new QHBoxLayout;
    third->addStretch(1);
    third->addWidget(print_);
    third->addWidget(savePdf_);
    third->addWidget(exportCsv_);
    PageLayout()->addLayout(top);
    PageLayout()->addLayout(second);
    // The chart area, the report list and the message line have the same stretch. Hidden widgets
    // take no room in a layout, so whichever ShowAll leaves visible fills the middle of the page.
    PageLayout()->addWidget(chartArea_, 1);
    PageLayout()->addWidget(reportList_, 1);
    PageLayout()->addWidget(message_, 1);
    PageLayout()->addWidget(footnote_);
    PageLayout()->addWidget(trend_);
    PageLayout()->addLayout(third);

    connect(from_, &QDateEdit::dateChanged, this, &CGraphPage::OnDateChanged);
    connect(to_, &QDateEdit::dateChanged, this, &CGraphPage::OnDateChanged);
    connect(nutrient_, &QPushButton::clicked, this, &CGraphPage::OnNutrientMenu);
    connect(health_, &QPushButton::clicked, this, &CGraphPage::OnHealthMenu);
    connect(fitness_, &QPushButton::clicked, this, &CGraphPage::OnFitnessMenu);
    connect(clear_, &QPushButton::clicked, this, [this] {
        // The model does not notify the page of changes, so each call that alters it is followed
        // by ShowAll.
        model_.ClearGraph();
        ShowAll();
    });
    connect(print_, &QPushButton::clicked, this, &CGraphPage::OnPrint);
    connect(savePdf_, &QPushButton::clicked, this, &CGraphPage::OnSaveAsPdf);
    connect(exportCsv_, &QPushButton::clicked, this, &CGraphPage::OnExportCsv);
    // A change of mode toggles two buttons, one off and one on. Reacting only to the one that goes
    // on makes each change run once.
    connect(goalsMode_, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            SetMode(GraphMode::NutrientGoals);
    });
    connect(planMode_, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            SetMode(GraphMode::DietPlan);
    });
    connect(advancedMode_, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            SetMode(GraphMode::Advanced);
    });
    connect(legend_, &QCheckBox::toggled, this, [this](bool on) {
        // Stored in the model's chart as well, so that the next drawing or printing of it agrees
        // with what SetLegendShown does to the view now.
        model_.Chart().showLegend = on;
        if (chart_)
            chart_->SetLegendShown(on);
    });

    ShowAll();
}

// Joins the user's index and name, so index 1 with the name "guest" gives "1/guest". The index
// alone would miss another user taking the same place in the list. An index beyond the list gives
// an empty name instead of reading past its end.
QString CGraphPage::UserKey() const
{
    const CDataStore& store = App().store;
    const QString name = store.currentUser < store.userNames.size()
                             ? QString::fromStdString(store.userNames[store.currentUser])
                             : QString();
    return QString::number(store.currentUser) + QLatin1Char('/') + name;
}

// The report and the plan's chart are worked out from stored data, so they must be loaded again on
// a refresh. In Advanced, LoadPage rebuilds no curves for the same user, so a reload is needed
// only when the user is another one.
bool CGraphPage::ReloadsOnRefresh() const
{
    return UserKey() != userKey_ || model_.Mode() != GraphMode::Advanced;
}

void CGraphPage::LoadPage()
{
    // Comes before any rebuilding below, because the trend's forecast counts from this day.
    model_.SetToday(CurrentTime());
    const QString key = UserKey();
    if (key != userKey_) {
        // Another person's page: nothing of the last one stays.
        userKey_ = key;
        // Resetting also shows the current mode afresh, which is why the plan is set again only in
        // the other branch.
        model_.ResetForUser();
    } else if (model_.Mode() == GraphMode::DietPlan) {
        model_.SetMode(GraphMode::DietPlan);  // the plan may have changed
    }
    // ShowAll reads report_.status, so the report has to be filled before it, also after a change
    // of user.
    if (model_.Mode() == GraphMode::NutrientGoals)
        ShowReport();
    ShowAll();
}

// Works in two passes when called from code. SetMode(DietPlan) with Advanced checked only checks
// the plan's button; the toggled signal then calls SetMode again, and this time the button is
// checked and the model changes. A click on a button enters directly at the second pass.
void CGraphPage::SetMode(GraphMode mode)
{
    QRadioButton* radio = mode == GraphMode::NutrientGoals ? goalsMode_
                          : mode == GraphMode::DietPlan    ? planMode_
                                                           : advancedMode_;
    if (!radio->isChecked()) {
        radio->setChecked(true);  // comes back here through its signal
        // The nested call has done all the work by now; going on would rebuild the model twice.
        return;
    }
    const CWaitCursor wait;
    model_.SetToday(CurrentTime());
    model_.SetMode(mode);
    if (mode == GraphMode::NutrientGoals)
        ShowReport();
    ShowAll();
}

// Fills report_ and the rows but leaves visibility alone. Callers follow it with ShowAll, which
// decides from report_.status whether the list or a message appears.
void CGraphPage::ShowReport()
{
    const CWaitCursor wait;
    report_ = model_.Report();
    reportRows_->SetRows(report_.rows);
}

// Brings every control in line with the model after any change. It computes no curves or report
// itself, so the model and, in Nutrient Goals, report_ must be up to date before the call.
void CGraphPage::ShowAll()
{
    const CDateTextStyle style = DateTextStyle(App().store.profile);
    from_->SetStyle(style);
    to_->SetStyle(style);
    // The model's dates are shown, not the chosen ones, so in Diet Plan and Progress the fields
    // read the plan's dates when a plan is in force.
    from_->SetTime(model_.From());
    to_->SetTime(model_.To());

    const CGraphControls c = model_.Controls();
    nutrient_->setEnabled(c.curveMenus);
    health_->setEnabled(c.curveMenus);
    clear_->setEnabled(c.curveMenus);
    fitness_->setEnabled(c.fitnessMenu);
    from_->setEnabled(c.dates);
    to_->setEnabled(c.dates);
    legend_->setEnabled(c.legend);

    // The model's own message goes first; the report's status supplies one only when the model has
    // none.
    std::string message = model_.Message();
    if (c.report && message.empty())
        message = GoalReportMessage(report_.status);
    const bool reportShown = c.report && report_.status == CGoalReport::Status::Filled;
    // The check box decides, whatever the model's chart holds, and it must be copied before
    // ShowChart draws.
    model_.Chart().showLegend = legend_->isChecked();
    if (c.chart && chart_)
        ShowChart();
    chartArea_->setVisible(c.chart);
    reportList_->setVisible(reportShown);
    footnote_->setVisible(c.report);
    message_->setText(Text(message));
    // The line appears only when neither the chart nor the report is visible, since it takes their
    // place.
    message_->setVisible(!message.empty() && !c.chart && !reportShown);
    trend_->setText(Text(model_.TrendText()));
    trend_->setVisible(model_.Mode() == GraphMode::DietPlan && !model_.TrendText().empty());

    // A report must be filled, and a chart needs at least one curve beside the hidden date axis.
    // Print, PDF and CSV share this one condition.
    const bool printable = c.report ? reportShown : c.chart && model_.ShownCurves() > 0;
    print_->setEnabled(printable);
    savePdf_->setEnabled(printable);
    exportCsv_->setEnabled(printable);
    if (reportShown)
        SizeReportColumns();
}

void CGraphPage::resizeEvent(QResizeEvent* event)
{
    CPage::resizeEvent(event);
    SizeReportColumns();
    // Laying out again is worth it only when the number of dates that fit has changed. dateTicks_
    // holds the number used last, so small steps of a resize cost nothing.
    if (chart_ && chartArea_->isVisible() && DateTickRoom() != dateTicks_)
        ShowChart();
}

bool CGraphPage::eventFilter(QObject* watched, QEvent* event)
{
    // The chart gets its width once it is shown: its dates are laid out again.
    if (watched == chartArea_ && event->type() == QEvent::Resize && chart_ && chartArea_->isVisible() &&
        DateTickRoom() != dateTicks_)
        ShowChart();
    // The event is only observed here and still goes to the base class, so the chart area gets its
    // resize as usual.
    return CPage::eventFilter(watched, event);
}

// With a label 80 wide, a chart 800 wide and one value axis, the axis takes 5 * 80 / 6 = 66, and
// (800 - 66) / 80 gives 9 dates. Three value axes take 200 and leave room for 7.
int CGraphPage::DateTickRoom() const
{
    // The plot's width (the chart's less its value axes) over that of a date
    // label, "12/31/2024", with room either side: the chart's margins and a
    // label with its year must fit the span before its tick.
    const int width = chartArea_->width() > 0 ? chartArea_->width() : this->width();
    const int axes = std::max(model_.Chart().YAxisCount() - 1, 1);
    const int label = fontMetrics().horizontalAdvance(QStringLiteral("00/00/0000     "));
    // The lower bound keeps two dates even where the axes leave little or negative room; the upper
    // bound stops a wide window from crowding the axis.
    return std::clamp((width - axes * 5 * label / 6) / label, 2, 12);
}

// Callers make sure that chart_ is set. The tick count is recorded first, because both resize
// handlers compare against it to tell whether the drawing is out of date.
void CGraphPage::ShowChart()
{
    dateTicks_ = DateTickRoom();
    LayOutChart(model_.Chart(), DateTextStyle(App().store.profile), dateTicks_);
    chart_->Show(model_.Chart());
}

void CGraphPage::SizeReportColumns()
{
    // A quarter each, the names a quarter wider, room left for a scroll bar.
    const int a = reportList_->viewport()->width() / 4;
    const int q = static_cast<int>(a * 0.25);
    const int bar = reportList_->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    reportList_->setColumnWidth(0, a + q);
    reportList_->setColumnWidth(1, a - q / 2);
    reportList_->setColumnWidth(2, a - q / 2 - bar);
    reportList_->setColumnWidth(3, a);
}

// Either field sends both dates. A new range drops the curves in the model, and the report depends
// on the range too, so it is filled again before ShowAll.
void CGraphPage::OnDateChanged()
{
    const CWaitCursor wait;
    model_.SetRange(from_->Value(model_.From()), to_->Value(model_.To()));
    if (model_.Mode() == GraphMode::NutrientGoals)
        ShowReport();
    ShowAll();
}

// Added needs no message, and BadRange gets no box because the model's message line already tells
// of an invalid range. ShowAll runs in every case, so the buttons and the chart match the model
// again.
void CGraphPage::ShowResult(CGraphModel::AddResult result)
{
    if (result == CGraphModel::AddResult::NoData)
        App().ShowMessage(str::kNotEnoughGraphData, this);
    else if (result == CGraphModel::AddResult::TooManyCurves)
        ShowMessageText(Text(StringResource(str::kTooManyCurves, {std::to_string(kMaxChartCurves)})), this);
    else if (result == CGraphModel::AddResult::TooManyAxes)
        ShowMessageText(Text(StringResource(str::kTooManyAxes, {std::to_string(kMaxChartAxes)})), this);
    ShowAll();
}

void CGraphPage::AddNutrientCurve(int number)
{
    const CWaitCursor wait;
    ShowResult(model_.AddNutrientCurve(number));
}

void CGraphPage::AddHealthCurve(int index)
{
    const CWaitCursor wait;
    ShowResult(model_.AddHealthCurve(index));
}

void CGraphPage::AddExerciseCurve(int32_t exercise, int32_t field, int setNumber)
{
    const CWaitCursor wait;
    ShowResult(model_.AddExerciseCurve(exercise, field, setNumber));
}

namespace {
QPoint BelowButton(const QPushButton* button)
{
    // The button's lower left corner in screen coordinates, which is what QMenu::exec expects.
    return button->mapToGlobal(QPoint(0, button->height()));
}
}  // namespace

void CGraphPage::OnNutrientMenu()
{
    QMenu menu(this);
    menu.setObjectName(QStringLiteral("nutrientMenu"));
    // Each action carries the nutrient's number, not its place in the menu, since the number is
    // what the model looks up.
    for (const CNutrientDef& def : App().store.nutrientDefs)
        menu.addAction(CaptionText(def.name))->setData(def.number);
    // exec returns null when the menu is dismissed, and then no curve is added. The chosen action
    // belongs to the menu, so it is read while the menu still exists.
    if (QAction* chosen = menu.exec(BelowButton(nutrient_)))
        AddNutrientCurve(chosen->data().toInt());
}

void CGraphPage::OnHealthMenu()
{
    QMenu menu(this);
    menu.setObjectName(QStringLiteral("healthMenu"));
    // The names are found by adding the value's index to the first string id, so those strings
    // must stay consecutive and in index order.
    for (const CHealthValueDef& value : kHealthValues)
        menu.addAction(Text(str::kFirstHealthVariable + value.index))->setData(value.index);
    const std::vector<CVariableDef>& variables = App().store.variableDefs;
    if (!variables.empty()) {
        menu.addSeparator();
        // Variables share one range of numbers with the recordable values: a variable with id 3 is
        // passed on as 1003, which cannot collide with 0 to 24.
        for (const CVariableDef& def : variables)
            menu.addAction(CaptionText(def.name))->setData(kFirstVariableCurve + def.id);
    }
    if (QAction* chosen = menu.exec(BelowButton(health_)))
        AddHealthCurve(chosen->data().toInt());
}

void CGraphPage::OnFitnessMenu()
{
    QMenu menu(this);
    menu.setObjectName(QStringLiteral("fitnessMenu"));
    for (const CExercise& exercise : App().store.exercises)
        menu.addAction(CaptionText(exercise.name))->setData(exercise.id);
    if (QAction* chosen = menu.exec(BelowButton(fitness_)))
        ChooseExerciseCurve(chosen->data().toInt());
}

void CGraphPage::ChooseExerciseCurve(int32_t exercise)
{
    // Guards against an id that is not in the store, so the dialog is opened only for an exercise
    // that exists.
    if (!App().store.FindExercise(exercise))
        return;
    auto* dialog = new CExerciseFieldDlg(App().store, exercise, this);
    // The dialog runs on after this method returns and deletes itself once closed. Qt defers that
    // deletion to the event loop, so the accepted handler can still read the field and set number
    // from it.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog, &QDialog::accepted, this, [this, dialog, exercise] {
        // A negative field id means that no field was chosen, and nothing is added.
        if (dialog->FieldId() >= 0)
            AddExerciseCurve(exercise, dialog->FieldId(), dialog->SetNumber());
    });
    dialog->open();
}

// ---- printing and exporting

namespace {
// The printed chart is laid out 1,000 points wide: room for this many dates.
constexpr int kPrintedDateTicks = 10;

}  // namespace

// Prints the report's list in Nutrient Goals and the chart in the other modes, onto a printer or
// into a PDF alike. Returns true only when the job was printed; every other result is first told
// to the person here, so callers need no message of their own.
bool CGraphPage::PrintTo(CPrintTarget& target)
{
    CPrintJob::Result result;
    const CDataStore& store = App().store;
    const CDateTextStyle style = DateTextStyle(store.profile);
    const std::string user =
        store.currentUser < store.userNames.size() ? store.userNames[store.currentUser] : std::string();
    if (model_.Mode() == GraphMode::NutrientGoals) {
        CListPrinter job(reportList_);
        job.heading = Text(StringResource(str::kReportTitle, {user, FormatDate(style, model_.From(), true, true),
                                                              FormatDate(style, model_.To(), true, true)}));
        // The heading may have several lines, while the title takes just the first: section 0 to 0
        // is the text before the first line break.
        job.title = job.heading.section(QLatin1Char('\n'), 0, 0);
        job.footnote = Text(str::kReportFootnote);
        job.pageFormat = Text(str::kPageOfPages);
        result = job.Print(target);
    } else {
        // Whose chart, and of which dates, above it: a printed page travels
        // alone. A long name gives way, never the dates.
        const std::string from = FormatDate(style, model_.From(), true, true);
        const std::string to = FormatDate(style, model_.To(), true, true);
        const QString trend = model_.Mode() == GraphMode::DietPlan ? Text(model_.TrendText()) : QString();
        CPagePrinter job([this, user, from, to, trend](QPainter& painter, const QRectF& page) {
            const QFont font(QStringLiteral("Arial"), 12, QFont::Bold);
            painter.setFont(font);
            // Measured for the painter's own device, because a printer's resolution differs from
            // the screen's and screen metrics would give wrong widths.
            const QFontMetricsF metrics(font, painter.device());
            const qreal line = metrics.height();
            // The heading without a name shows how much width the dates and fixed words need. On a
            // page 1000 wide with 400 for these, the name is cut to 600; the lower limit of 0
            // covers a page too narrow even for the rest.
            const QString rest = Text(StringResource(str::kChartHeading, {std::string(), from, to}));
            const QString name = metrics.elidedText(Text(user), Qt::ElideRight,
                                                    std::max(page.width() - metrics.horizontalAdvance(rest), 0.0));
            const QString heading = Text(StringResource(str::kChartHeading, {name.toStdString(), from, to}));
            painter.drawText(QRectF(page.left(), page.top(), page.width(), line), Qt::AlignHCenter | Qt::AlignTop,
                             heading);
            // The chart starts one and a half line heights down, which leaves half a line free
            // below the heading.
            QRectF chartBox = page.adjusted(0, line * 1.5, 0, 0);
            if (!trend.isEmpty()) {
                // The forecast under the chart, as the page shows it.
                const QFont noteFont(QStringLiteral("Arial"), 10);
                painter.setFont(noteFont);
                // Only measures the wrapped text, so that its height is known before the chart's
                // box is fixed.
                const QRectF note = painter.boundingRect(QRectF(page.left(), 0, page.width(), page.height()),
                                                         Qt::TextWordWrap | Qt::AlignLeft, trend);
                // With the page's bottom at 800, a note 40 high and a line of 20, the chart ends
                // at 750 and the note begins at 760.
                chartBox.setBottom(page.bottom() - note.height() - line * 0.5);
                painter.drawText(QRectF(page.left(), page.bottom() - note.height(), page.width(), note.height()),
                                 Qt::TextWordWrap | Qt::AlignLeft, trend);
            }
            // Laid out for the page's width, then again for the screen's.
            LayOutChart(model_.Chart(), DateTextStyle(App().store.profile), kPrintedDateTicks);
            chart_->Show(model_.Chart());
            chart_->Render(painter, chartBox);
            // The screen and the page share one chart and one view, so without this the page on
            // screen would keep the printed layout.
            ShowChart();
        });
        job.title = Text(StringResource(str::kChartHeading, {user, from, to}));
        // The drawing code above uses chart_ without a test; this condition keeps it from running
        // when there is no chart view or no curve.
        result = model_.ShownCurves() > 0 && chart_ ? job.Print(target) : CPrintJob::Result::NothingToPrint;
    }
    switch (result) {
    case CPrintJob::Result::Printed: return true;
    case CPrintJob::Result::NothingToPrint: ShowMessage(str::kNothingToPrint, this); break;
    case CPrintJob::Result::PageTooSmall: ShowMessage(str::kPageTooSmall, this); break;
    case CPrintJob::Result::Failed: ShowMessage(str::kPrintFailed, this); break;
    }
    return false;
}

bool CGraphPage::SaveAsPdf(const QString& path)
{
    // Laid out in memory, then written as every file for the person is.
    CPdfTarget pdf(model_.Mode() != GraphMode::NutrientGoals);
    // Nothing is written unless the whole document was made, so a failed job leaves a file already
    // at that path as it was.
    if (!PrintTo(pdf))
        return false;
    return WriteForPerson(path, pdf.Bytes().toStdString());
}

bool CGraphPage::ExportCsvTo(const QString& path)
{
    return WriteForPerson(path, model_.ExportCsv());
}

// Shared end of both the PDF and the CSV export. True means the file was written. A refusal brings
// its own full message, while a failure brings only a reason, which is set into a sentence with
// the path.
bool CGraphPage::WriteForPerson(const QString& path, const std::string& bytes)
{
    const COutputResult result = WriteOutputFile(App().store, LocalPath(path), bytes, SpecialFiles::Refuse);
    switch (result.status) {
    case COutputResult::Status::Written: return true;
    case COutputResult::Status::Refused: ShowMessageText(Text(result.message), this); break;
    case COutputResult::Status::Failed:
        ShowMessageText(Text(StringResource(str::kFileNotWritten, {path.toStdString(), result.message})), this);
        break;
    }
    return false;
}

void CGraphPage::OnPrint()
{
    CQtParts* parts = QtParts();
    // With no printing parts or no printer installed, the person is offered a PDF instead, and the
    // method ends there whatever the answer.
    if (!parts || !parts->HasPrinters()) {
        if (AskYesNo(Text(str::kProductName), Text(str::kNoPrinterSavePdf), this) == QMessageBox::Yes)
            OnSaveAsPdf();
        return;
    }
    // A null target prints nothing. The target is owned by this statement and lives until PrintTo
    // has returned.
    if (const std::unique_ptr<CPrintTarget> printer = parts->ChoosePrinter(
            this, model_.Mode() == GraphMode::NutrientGoals, model_.Mode() != GraphMode::NutrientGoals))
        PrintTo(*printer);
}

void CGraphPage::OnSaveAsPdf()
{
    const QString path = QFileDialog::getSaveFileName(this, tr("Save as PDF"), QString(), tr("PDF files (*.pdf)"));
    // The path is empty when the dialog was cancelled. The result of saving can be ignored, since
    // any failure has been shown by then.
    if (!path.isEmpty())
        SaveAsPdf(path);
}

void CGraphPage::OnExportCsv()
{
    const QString path = QFileDialog::getSaveFileName(this, tr("Export CSV"), QString(), tr("CSV files (*.csv)"));
    if (!path.isEmpty())
        ExportCsvTo(path);
}
