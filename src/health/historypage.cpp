#include "health/historypage.h"

#include <QVBoxLayout>

CHistoryPage::CHistoryPage(CQBDesktopApp& app, QWidget* parent) : CPage(app, QStringLiteral("History"), parent)
{
    setObjectName(QStringLiteral("historyPage"));
    PageLayout()->addStretch(1);
}
