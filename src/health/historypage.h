// SPDX-License-Identifier: GPL-3.0-or-later
// The history list: meals and their nutrients, day by day.
#pragma once

#include "app/page.h"
#include "health/history.h"

class QPushButton;
class CDayTree;

class CHistoryPage : public CPage {
    Q_OBJECT
public:
    explicit CHistoryPage(CQBDesktopApp& app, QWidget* parent = nullptr);

    // The page lists the days as at this time (0: the clock's, as always
    // outside the benchmarks).
    void ListAsOf(Time now) { listAsOf_ = now; }
    const CHistoryModel& Model() const { return model_; }

protected:
    void LoadPage() override;

private:
    void Rebuild();
    void UpdateSelection();
    void OnDelete();
    void OnColumns();
    void OnDetails();
    void OnDateClicked();

    CHistoryModel model_;
    CDayTree* tree_ = nullptr;
    Time listAsOf_ = 0;
    QPushButton* delete_ = nullptr;
    QPushButton* columns_ = nullptr;
};
