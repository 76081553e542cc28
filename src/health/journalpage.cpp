#include "health/journalpage.h"

CJournalPage::CJournalPage(CQBDesktopApp& app, QWidget* parent) : CPage(app, QStringLiteral("Journal"), parent)
{
    setObjectName(QStringLiteral("journalPage"));
}
