// SPDX-License-Identifier: GPL-3.0-or-later
// The Graphs page: graphs of goals, plan progress and recorded values, and
// the nutrient goals report, for the active user.
#pragma once

#include <QString>
#include <string>

#include "app/page.h"
#include "goals/graph.h"

class QCheckBox;
class QLabel;
class QMenu;
class QPushButton;
class QRadioButton;
class QTreeView;
class CChartSurface;
class CPrintTarget;
class CDatePicker;
class CRowsModel;

class CGraphPage : public CPage {
    Q_OBJECT
public:
    explicit CGraphPage(CQBDesktopApp& app, QWidget* parent = nullptr);

    // A refresh keeps the chosen curves and dates, unless it follows a
    // change of user (they start again for the new user); the report and the
    // plan are worked out again, as the goals or the plan may have changed.
    bool ReloadsOnRefresh() const override;

    const CGraphModel& Model() const { return model_; }
    // nullptr when the charts cannot be loaded; a line in its place says why.
    CChartSurface* ChartView() const { return chart_; }

    void SetMode(GraphMode mode);
    // What the menus' items do.
    void AddNutrientCurve(int number);
    void AddHealthCurve(int index);
    void AddExerciseCurve(int32_t exercise, int32_t field, int setNumber);
    // An exercise of the "Fitness" menu: the Exercise Fields dialog asks
    // which field and set, and OK adds the curve.
    void ChooseExerciseCurve(int32_t exercise);

    // Prints what is shown onto a target the caller has set up; false, with
    // the reason in a box, when nothing was printed.
    // failedText: what to say when the document cannot be started.
    bool PrintTo(CPrintTarget& target);
    bool SaveAsPdf(const QString& path);
    bool ExportCsvTo(const QString& path);

protected:
    void LoadPage() override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ShowAll();
    // Lays the chart out for its width and shows it.
    void ShowChart();
    int DateTickRoom() const;
    void ShowReport();
    void SizeReportColumns();
    void ShowResult(CGraphModel::AddResult result);
    QString UserKey() const;
    // Writes a saved PDF or CSV where the person chose; false, with the
    // reason in a box, when it may not go there or could not be written.
    bool WriteForPerson(const QString& path, const std::string& bytes);

    void OnDateChanged();
    void OnNutrientMenu();
    void OnHealthMenu();
    void OnFitnessMenu();
    void OnPrint();
    void OnSaveAsPdf();
    void OnExportCsv();

    CGraphModel model_;
    QString userKey_;
    CGoalReport report_;
    int dateTicks_ = 0;  // what the shown chart was laid out for

    CDatePicker* from_ = nullptr;
    CDatePicker* to_ = nullptr;
    QPushButton* nutrient_ = nullptr;
    QPushButton* health_ = nullptr;
    QPushButton* fitness_ = nullptr;
    QPushButton* clear_ = nullptr;
    QPushButton* print_ = nullptr;
    QPushButton* savePdf_ = nullptr;
    QPushButton* exportCsv_ = nullptr;
    QRadioButton* goalsMode_ = nullptr;
    QRadioButton* planMode_ = nullptr;
    QRadioButton* advancedMode_ = nullptr;
    QCheckBox* legend_ = nullptr;
    CChartSurface* chart_ = nullptr;
    QWidget* chartArea_ = nullptr;  // the chart, or the line saying why there is none
    QTreeView* reportList_ = nullptr;
    CRowsModel* reportRows_ = nullptr;
    QLabel* message_ = nullptr;
    QLabel* footnote_ = nullptr;
    QLabel* trend_ = nullptr;
    QMenu* nutrientMenu_ = nullptr;
    QMenu* healthMenu_ = nullptr;
    QMenu* fitnessMenu_ = nullptr;
};
