// SPDX-License-Identifier: GPL-3.0-or-later
// Copy a Previous Meal: the earlier days that have a meal of the name shown,
// newest first, with what each held; OK copies the chosen one.
#pragma once

#include "controls/dialogbase.h"
#include "data/datetext.h"
#include "data/records.h"

class QLabel;
class QPushButton;
class QTreeView;
class CDietModel;
class CRowsModel;

class CCopyMealDlg : public CDialogBase {
    Q_OBJECT
public:
    CCopyMealDlg(const CDietModel& model, const CDateTextStyle& style, QWidget* parent = nullptr);

    // The day key of the meal chosen, or 0.
    Time ChosenDay() const;

private:
    void ShowEntries();

    const CDietModel& model_;
    QTreeView* meals_ = nullptr;
    CRowsModel* mealRows_ = nullptr;
    QTreeView* entries_ = nullptr;
    CRowsModel* entryRows_ = nullptr;
    QPushButton* okButton_ = nullptr;
};
