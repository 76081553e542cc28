#include "diet/dietpage.h"

CDietPage::CDietPage(QWidget* parent) : CPage(QStringLiteral("Diet"), parent)
{
    setObjectName(QStringLiteral("dietPage"));
}
