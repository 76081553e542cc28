// SPDX-License-Identifier: GPL-3.0-or-later
// Diet Goals: the active user's personal data, the choice between keeping and
// changing weight, the goal of every nutrient and the way to the planner and
// the body goals.
#pragma once

#include "controls/dialogbase.h"
#include "goals/dietgoals.h"

class CDataStore;
class CEditGrid;
class CNumberEdit;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSettings;

class CDietGoalsDlg : public CDialogBase {
    Q_OBJECT
public:
    // The Variables choice is kept per data folder and user in `settings`:
    // the profile does not keep it from one start to the next.
    CDietGoalsDlg(CDataStore& store, QSettings& settings, QWidget* parent = nullptr);

    // The Variables choice kept for a user of a data folder (0 when none was).
    static int KeptVariables(QSettings& settings, const std::string& dataDir, const std::string& userName);
    static void KeepVariables(QSettings& settings, const std::string& dataDir, const std::string& userName,
                              int variables);
    // A deleted user's choice goes with them, so a new user of that name
    // starts at "None".
    static void ForgetKeptVariables(QSettings& settings, const std::string& dataDir, const std::string& userName);

signals:
    // A plan or body goals were accepted: they are in force at once, whatever
    // this dialog ends with.
    void planOrBodyGoalsAccepted();

public slots:
    void accept() override;

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    CDietGoalsForm Form();
    // The field or goal cell the problem names gets the focus, after its message.
    void Show(const CDietGoalsProblem& problem);
    // Which controls are enabled and shown, and the unit labels.
    void ApplyControlRules();
    void OnEstimate();
    void OnSetProgram();
    void OnSetBodyGoals();

    CDataStore& store_;
    QSettings& settings_;
    std::string userName_;
    bool metric_;
    CNumberEdit* age_;
    CNumberEdit* weight_;
    CNumberEdit* height_;
    CNumberEdit* inches_;
    QLabel* weightUnit_;
    QLabel* heightUnit_;
    QLabel* inchesUnit_;
    QComboBox* gender_;
    QComboBox* activity_;
    QComboBox* variables_;
    QRadioButton* maintain_;
    QRadioButton* change_;
    QPushButton* setProgram_;
    CEditGrid* grid_;
    // What each goal row showed when it was filled, so that a goal only
    // looked at is stored to the last digit.
    std::vector<CShownNumber> shown_;
    bool goalsKnown_ = true;
};
