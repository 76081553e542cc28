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

    CDietModel model_;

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
