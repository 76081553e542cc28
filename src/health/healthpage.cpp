#include "health/healthpage.h"

CHealthPage::CHealthPage(CQBDesktopApp& app, QWidget* parent) : CPage(app, QStringLiteral("Health"), parent)
{
    setObjectName(QStringLiteral("healthPage"));
}
