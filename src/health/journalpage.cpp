#include "health/journalpage.h"

CJournalPage::CJournalPage(QWidget* parent) : CPage(QStringLiteral("Journal"), parent)
{
    setObjectName(QStringLiteral("journalPage"));
}
