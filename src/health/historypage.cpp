#include "health/historypage.h"

CHistoryPage::CHistoryPage(QWidget* parent) : CPage(QStringLiteral("History"), parent)
{
    setObjectName(QStringLiteral("historyPage"));
}
