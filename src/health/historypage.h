// The history list: meals and their nutrients, day by day.
#pragma once

#include "app/page.h"

class CHistoryPage : public CPage {
    Q_OBJECT
public:
    explicit CHistoryPage(CQBDesktopApp& app, QWidget* parent = nullptr);
};
