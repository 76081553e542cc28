#include "health/healthpage.h"

#include <QVBoxLayout>

CHealthPage::CHealthPage(CQBDesktopApp& app, QWidget* parent) : CPage(app, QStringLiteral("Health"), parent)
{
    setObjectName(QStringLiteral("healthPage"));
    PageLayout()->addStretch(1);
}
