// SPDX-License-Identifier: GPL-3.0-or-later
// Custom Foods (define, change and delete custom foods nutrient by nutrient)
// and Save Meal as Custom Food.
#pragma once

#include "controls/dialogbase.h"
#include "diet/customfoods.h"

class QComboBox;
class QLineEdit;
class QPushButton;
class QStandardItemModel;
class QTableView;
class CDataStore;
class CQBDesktopApp;
struct CMeal;

// A name for the meal, and the meal made one custom food on OK.
class CSaveMealDlg : public CDialogBase {
    Q_OBJECT
public:
    CSaveMealDlg(CDataStore& store, const CMeal& meal, QWidget* parent = nullptr);

    // The food OK made, or 0.
    int32_t SavedFood() const { return saved_; }

public slots:
    void accept() override;

private:
    CDataStore& store_;
    const CMeal& meal_;
    QLineEdit* nameEdit_ = nullptr;
    int32_t saved_ = 0;
};

class CCustomFoodsDlg : public CDialogBase {
    Q_OBJECT
public:
    explicit CCustomFoodsDlg(CQBDesktopApp& app, QWidget* parent = nullptr);

    const CCustomFoodsModel& Model() const { return model_; }

private:
    // The name box and the grid as the model shows them.
    void ShowModel();
    std::string NameText() const;
    std::vector<std::string> Values() const;
    // Says which value was too large and puts the person in its cell; false
    // for a commit that was not refused.
    bool Refused(int row);
    void OnChosen(int index);
    void OnNew();
    void OnDelete();
    void OnDone();

    CQBDesktopApp& app_;
    CCustomFoodsModel model_;
    QComboBox* nameCombo_ = nullptr;
    QTableView* grid_ = nullptr;
    QStandardItemModel* cells_ = nullptr;
    std::string typedName_;  // the name box's text before a choice replaced it
};
