#include "goals/graphpage.h"

CGraphPage::CGraphPage(CQBDesktopApp& app, QWidget* parent) : CPage(app, QStringLiteral("Graphs and Reports"), parent)
{
    setObjectName(QStringLiteral("graphsPage"));
}
