// The Fitness page: the workouts of the active user.
#pragma once

#include "app/page.h"

class CFitnessPage : public CPage {
    Q_OBJECT
public:
    explicit CFitnessPage(CQBDesktopApp& app, QWidget* parent = nullptr);
};
