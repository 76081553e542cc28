#include "goals/graphpage.h"

#include <QVBoxLayout>

CGraphPage::CGraphPage(CQBDesktopApp& app, QWidget* parent) : CPage(app, QStringLiteral("Graphs and Reports"), parent)
{
    setObjectName(QStringLiteral("graphsPage"));
    PageLayout()->addStretch(1);
}
