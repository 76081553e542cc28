// SPDX-License-Identifier: GPL-3.0-or-later
// The Muscle Chart: a body model seen from the front or the back, with the
// muscle groups numbered, and the exercises that train each group.
#pragma once

#include <array>

#include "controls/dialogbase.h"
#include "health/exercisedefs.h"

class QPushButton;

// The drawing of the body with the numbered groups of one view.
class CBodyModel : public QWidget {
    Q_OBJECT
public:
    explicit CBodyModel(QWidget* parent = nullptr);

    bool Back() const { return back_; }
    void SetBack(bool back);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool back_ = false;
};

class CMuscleChartDlg : public CDialogBase {
    Q_OBJECT
public:
    explicit CMuscleChartDlg(QWidget* parent = nullptr);

    bool BackView() const { return body_->Back(); }

private:
    void ShowView();
    void OnRotate();
    void OnGroup(int group);

    CBodyModel* body_ = nullptr;
    std::array<QPushButton*, kMuscleGroupCount> groups_{};
};
