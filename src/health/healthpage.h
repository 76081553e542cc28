// The Health page: the health entry and body measurements of a day.
#pragma once

#include "app/page.h"

class CHealthPage : public CPage {
    Q_OBJECT
public:
    explicit CHealthPage(CQBDesktopApp& app, QWidget* parent = nullptr);
};
