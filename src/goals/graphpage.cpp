#include "goals/graphpage.h"

CGraphPage::CGraphPage(QWidget* parent) : CPage(QStringLiteral("Graphs and Reports"), parent)
{
    setObjectName(QStringLiteral("graphsPage"));
}
