// The Journal page: the four journal texts of a day.
#pragma once

#include "app/page.h"

class CJournalPage : public CPage {
    Q_OBJECT
public:
    explicit CJournalPage(CQBDesktopApp& app, QWidget* parent = nullptr);
};
