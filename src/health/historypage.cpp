#include "health/historypage.h"

CHistoryPage::CHistoryPage(CQBDesktopApp& app, QWidget* parent) : CPage(app, QStringLiteral("History"), parent)
{
    setObjectName(QStringLiteral("historyPage"));
}
