#include "health/fitnesspage.h"

CFitnessPage::CFitnessPage(CQBDesktopApp& app, QWidget* parent) : CPage(app, QStringLiteral("Fitness"), parent)
{
    setObjectName(QStringLiteral("fitnessPage"));
}
