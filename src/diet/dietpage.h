// SPDX-License-Identifier: GPL-3.0-or-later
// The Diet page: find a food on the left, add it to the meal of a name, date
// and time on the right, and see the meal's macronutrients below it.
#pragma once

#include "app/page.h"
#include "diet/dietmodel.h"

class QAbstractButton;
class QComboBox;
class QLabel;
class QLineEdit;
class QModelIndex;
class QPoint;
class QPushButton;
class QRadioButton;
class QToolButton;
class QTreeView;
class CDatePicker;
class CFoodListModel;
class CMacroDisplays;
class CNumberEdit;
class CRowsModel;
class CTimePicker;

class CDietPage : public CPage {
    Q_OBJECT
public:
    explicit CDietPage(CQBDesktopApp& app, QWidget* parent = nullptr);

    const CDietModel& Model() const { return model_; }

    // Back from another page: the person's place (meal, search, results,
    // highlighted rows) stays; only what changed is read again.
    void OnPageShown() override;
    void PrepareWhenIdle() override;

protected:
    void LoadPage() override;
    void StorePage() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildControls();
    void LayOut();
    void Connect();
    void SetTabOrder();

    // Reads what the person typed into the model.
    void ReadControls();
    void ShowMeal();
    void RefreshFoodList();
    void RefreshMealList();
    void RedrawGraphs();
    void UpdateControls();
    void ShowUnits();
    void ShowFoodDisplays();
    void ShowSelection();
    void ReshowHighlightedRow(QTreeView* list);

    void OnFoodSource();
    void OnSearch();
    void OnFoodHighlighted(const QModelIndex& current);
    void OnUnitChanged();
    void OnSpin(int step);
    void OnAdd();
    void OnRemove();
    void OnEntryHighlighted(const QModelIndex& current);
    void OnMealName();
    void OnDateChanged();
    void OnTimeChanged();
    void OnDisplayMode();
    void OnConfigureDisplays();
    void OnSaveAsCustomFood();
    void OnDefineFoods();
    void OnCopyMeal();
    void ShowFoodDetails(int32_t foodId);
    // The food of a row of the food list or the meal list, or 0.
    int32_t FoodOfRow(QTreeView* list, const QModelIndex& index) const;
    void OnListMenu(QTreeView* list, const QPoint& at);

    CDietModel model_;
    // Whether the meal row, not the food row, was chosen last for the
    // "Selected Item" displays.
    bool selectionInMeal_ = false;
    // Whether the page was loaded: then a page switch keeps its place.
    bool loaded_ = false;

    QRadioButton* customFoods_ = nullptr;
    QRadioButton* recentFoods_ = nullptr;
    QRadioButton* allFoods_ = nullptr;
    QLineEdit* searchEdit_ = nullptr;
    QPushButton* searchButton_ = nullptr;
    QComboBox* groupCombo_ = nullptr;
    QTreeView* foodList_ = nullptr;
    CFoodListModel* foods_ = nullptr;
    CNumberEdit* amountEdit_ = nullptr;
    QToolButton* spinUp_ = nullptr;
    QToolButton* spinDown_ = nullptr;
    QLabel* timesLabel_ = nullptr;
    QComboBox* unitCombo_ = nullptr;
    QPushButton* addButton_ = nullptr;
    QComboBox* mealCombo_ = nullptr;
    CDatePicker* datePicker_ = nullptr;
    CTimePicker* timePicker_ = nullptr;
    QTreeView* mealList_ = nullptr;
    CRowsModel* entries_ = nullptr;
    QPushButton* copyMealButton_ = nullptr;
    QPushButton* saveCustomButton_ = nullptr;
    QPushButton* defineFoodsButton_ = nullptr;
    QPushButton* removeButton_ = nullptr;
    CMacroDisplays* displays_ = nullptr;
    QRadioButton* graphsRadio_ = nullptr;
    QRadioButton* detailsRadio_ = nullptr;
    QPushButton* displayButton_ = nullptr;
};
