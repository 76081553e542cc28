// SPDX-License-Identifier: GPL-3.0-or-later
// The area below the meal on the Diet page: two macronutrient pies, or the
// details list of the highlighted food or entry. The page tells it what to
// show; what each pie shows is the active user's display settings.
#pragma once

#include <QWidget>
#include <cstdint>

#include "data/records.h"
#include "diet/macrodisplaysmodel.h"

class CQBDesktopApp;
class CPieChartCtrl;
class CRowsModel;
class QStackedLayout;
class QTreeView;

class CMacroDisplays : public QWidget {
    Q_OBJECT
public:
    explicit CMacroDisplays(CQBDesktopApp& app, QWidget* parent = nullptr);

    // The selected-item graph: a food at food level (0: none highlighted).
    void ShowHighlightedFood(int32_t foodId);
    // The meal graph, from the page's working meal.
    void DrawMealGraph(const CMeal& workingMeal);
    // The day graph of the page date; the grey circle when that date has no day.
    void DrawDayGraph(Time pageDate);
    // The goal graph, from the active user's goals.
    void DrawGoalGraph();

    // The details list for a highlighted food-list row: the values of the
    // amount about to be added (in entry units: 100 g, or items for a custom
    // food).
    void FillDetailsForFood(int32_t foodId, double amount);
    // The details list for a highlighted meal-list row.
    void FillDetailsForEntry(const CFoodEntry& entry);
    // No row highlighted: an empty list.
    void ClearDetails();

    // 0 the two pies, 1 the details list (the profile's dietDisplay).
    void SetMode(int dietDisplay);
    int Mode() const;

    // Slot 0 the left pie, 1 the right one.
    CPieChartCtrl* Pie(int slot) const { return pies_[slot == 0 ? 0 : 1]; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Draw(int source, const CPieContent& pie);
    void ShowDetails(const CDetailsList& list);

    CQBDesktopApp& app_;
    CMacroDisplaysModel model_;
    QStackedLayout* stack_ = nullptr;
    CPieChartCtrl* pies_[pie::kSlotCount] = {};
    QTreeView* details_ = nullptr;
    CRowsModel* detailRows_ = nullptr;
};
