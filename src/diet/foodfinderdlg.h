// SPDX-License-Identifier: GPL-3.0-or-later
// The Food Finder: every database food ranked by two nutrients, each wanted
// high or low. Shows the ranking only; changes no data.
#pragma once

#include "controls/dialogbase.h"
#include "diet/foodfinder.h"

class CDataStore;
class CRowsModel;
class QComboBox;
class QPushButton;
class QRadioButton;
class QTreeView;

class CFoodFinderDlg : public CDialogBase {
    Q_OBJECT
public:
    explicit CFoodFinderDlg(const CDataStore& store, QWidget* parent = nullptr);

    // "Find": ranks the foods by the criteria shown and lists them.
    void Find();
    QTreeView* ResultList() const { return results_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    CFinderCriterion Criterion(int criterion) const;
    void ShowDetails(const QModelIndex& index);

    const CDataStore& store_;
    CFoodFinderModel model_;
    QRadioButton* high_[2] = {};
    QRadioButton* low_[2] = {};
    QComboBox* nutrients_[2] = {};
    QPushButton* find_ = nullptr;
    CRowsModel* rows_ = nullptr;
    QTreeView* results_ = nullptr;
};
