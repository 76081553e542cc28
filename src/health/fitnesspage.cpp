#include "health/fitnesspage.h"

#include <QVBoxLayout>

CFitnessPage::CFitnessPage(CQBDesktopApp& app, QWidget* parent) : CPage(app, QStringLiteral("Fitness"), parent)
{
    setObjectName(QStringLiteral("fitnessPage"));
    PageLayout()->addStretch(1);
}
