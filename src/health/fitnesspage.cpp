#include "health/fitnesspage.h"

CFitnessPage::CFitnessPage(QWidget* parent) : CPage(QStringLiteral("Fitness"), parent)
{
    setObjectName(QStringLiteral("fitnessPage"));
}
