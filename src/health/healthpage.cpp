#include "health/healthpage.h"

CHealthPage::CHealthPage(QWidget* parent) : CPage(QStringLiteral("Health"), parent)
{
    setObjectName(QStringLiteral("healthPage"));
}
