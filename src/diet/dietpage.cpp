#include "diet/dietpage.h"

#include <QVBoxLayout>

CDietPage::CDietPage(CQBDesktopApp& app, QWidget* parent) : CPage(app, QStringLiteral("Diet"), parent)
{
    setObjectName(QStringLiteral("dietPage"));
    PageLayout()->addStretch(1);
}
