// The Graphs page: graphs of goals, plan progress and recorded values, and the report.
#pragma once

#include "app/page.h"

class CGraphPage : public CPage {
    Q_OBJECT
public:
    explicit CGraphPage(CQBDesktopApp& app, QWidget* parent = nullptr);

    // The chosen curves and dates stay across a refresh.
    bool ReloadsOnRefresh() const override { return false; }
};
