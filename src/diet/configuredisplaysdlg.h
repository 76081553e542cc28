// SPDX-License-Identifier: GPL-3.0-or-later
// Configure Displays: what each pie shows and which nutrients the details
// list holds.
#pragma once

#include "controls/dialogbase.h"
#include "diet/configuredisplays.h"

class CDataStore;
class CRowsModel;
class QButtonGroup;
class QListView;
class QMenu;
class QPushButton;

class CConfigureDisplaysDlg : public CDialogBase {
    Q_OBJECT
public:
    // OK writes the settings into the store's active profile.
    explicit CConfigureDisplaysDlg(CDataStore& store, QWidget* parent = nullptr);

    // The pop-up menu "Add" shows: every nutrient by name.
    QMenu* NutrientMenu() const { return menu_; }

    void accept() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ShowAddMenu();
    void ShowRows(int highlighted);
    int HighlightedRow() const;
    void UpdateButtons();

    CDataStore& store_;
    CConfigureDisplaysModel model_;
    QButtonGroup* sources_[2] = {};
    CRowsModel* rows_ = nullptr;
    QListView* list_ = nullptr;
    QMenu* menu_ = nullptr;
    QPushButton* add_ = nullptr;
    QPushButton* remove_ = nullptr;
    QPushButton* up_ = nullptr;
    QPushButton* down_ = nullptr;
};
