// The Diet page: the meals of a day and their nutrients.
#pragma once

#include "app/page.h"

class CDietPage : public CPage {
    Q_OBJECT
public:
    explicit CDietPage(CQBDesktopApp& app, QWidget* parent = nullptr);
};
