#include "health/journalpage.h"

#include <QVBoxLayout>

CJournalPage::CJournalPage(CQBDesktopApp& app, QWidget* parent) : CPage(app, QStringLiteral("Journal"), parent)
{
    setObjectName(QStringLiteral("journalPage"));
    PageLayout()->addStretch(1);
}
