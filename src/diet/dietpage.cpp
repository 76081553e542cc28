#include "diet/dietpage.h"

CDietPage::CDietPage(CQBDesktopApp& app, QWidget* parent) : CPage(app, QStringLiteral("Diet"), parent)
{
    setObjectName(QStringLiteral("dietPage"));
}
