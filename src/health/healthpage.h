// SPDX-License-Identifier: GPL-3.0-or-later
// The Health page: the health entry and body measurements of a day, with the
// user variables recorded on it.
#pragma once

#include <array>

#include "app/page.h"
#include "health/health.h"

class QComboBox;
class QLabel;
class QMenu;
class QPushButton;
class QTreeView;
class CDatePicker;
class CEntryList;
class CNumberEdit;
class CRowsModel;
class CTimePicker;

class CHealthPage : public CPage {
    Q_OBJECT
public:
    explicit CHealthPage(CQBDesktopApp& app, QWidget* parent = nullptr);

    const CHealthModel& Model() const { return model_; }

protected:
    void LoadPage() override;
    void StorePage() override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void BuildFields(QWidget* box);
    void BuildVariables(QWidget* group);
    // The boxes into the model's fields; a box that is no number keeps the
    // value it had, after the request for a number.
    void ReadControls();
    void ShowFields();
    void ShowAll();
    void FillPreviousEntries();
    void FillVariables();
    // The variables list's columns fit their texts within its width.
    void FitVariableColumns();
    void UpdateRemoveButton();

    void OnDateChanged();
    void OnPreviousEntrySelected(qint64 dayKey);
    void OnCalc();
    void OnPreviousValues();
    void OnDeleteEntry();
    void OnMeasurements();
    void OnAddVariable();
    void OnVariableChosen(int32_t variableId);
    void OnRemoveVariable();
    void OnDefineVariable();

    CHealthModel model_;

    CDatePicker* date_ = nullptr;
    CNumberEdit* height_ = nullptr;
    QLabel* heightUnit_ = nullptr;
    CNumberEdit* inches_ = nullptr;
    QLabel* inchesUnit_ = nullptr;
    // The plain number boxes, by the position of their value in kHealthValues.
    std::array<CNumberEdit*, kFirstMeasurementValue> boxes_{};
    QPushButton* calc_ = nullptr;
    QLabel* weightUnit_ = nullptr;
    CTimePicker* wakeTime_ = nullptr;
    QComboBox* mood_ = nullptr;
    QPushButton* measurements_ = nullptr;
    QPushButton* previousValues_ = nullptr;
    QPushButton* deleteEntry_ = nullptr;
    CEntryList* previous_ = nullptr;
    QTreeView* variables_ = nullptr;
    CRowsModel* variableRows_ = nullptr;
    QPushButton* addVariable_ = nullptr;
    QPushButton* removeVariable_ = nullptr;
    QPushButton* defineVariable_ = nullptr;
    QMenu* variableMenu_ = nullptr;
};
