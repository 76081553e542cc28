#include "app/qbdesktopview.h"

#include "diet/dietpage.h"
#include "goals/graphpage.h"
#include "health/fitnesspage.h"
#include "health/healthpage.h"
#include "health/historypage.h"
#include "health/journalpage.h"

CQBDesktopView::CQBDesktopView(CQBDesktopApp& app, QWidget* parent) : QWidget(parent), app_(app)
{
    setObjectName(QStringLiteral("desktopView"));
    setFocusPolicy(Qt::StrongFocus);
    setMinimumSize(100, 100);
}

template <typename PageClass>
PageClass* CQBDesktopView::Typed(PageId page) const
{
    return static_cast<PageClass*>(Page(page));
}

CDietPage* CQBDesktopView::DietPage() const
{
    return Typed<CDietPage>(PageId::Diet);
}

CHealthPage* CQBDesktopView::HealthPage() const
{
    return Typed<CHealthPage>(PageId::Health);
}

CHistoryPage* CQBDesktopView::HistoryPage() const
{
    return Typed<CHistoryPage>(PageId::History);
}

CJournalPage* CQBDesktopView::JournalPage() const
{
    return Typed<CJournalPage>(PageId::Journal);
}

CFitnessPage* CQBDesktopView::FitnessPage() const
{
    return Typed<CFitnessPage>(PageId::Fitness);
}

CGraphPage* CQBDesktopView::GraphPage() const
{
    return Typed<CGraphPage>(PageId::Graphs);
}

void CQBDesktopView::InitialUpdate()
{
    auto create = [this]<typename PageClass>(PageId id) {
        CPage*& slot = pages_[static_cast<int>(id)];
        if (slot)
            return;
        slot = new PageClass(app_, this);
        slot->hide();
        slot->setGeometry(rect());
    };
    // The pages' own order of creation: later pages may rely on earlier ones.
    create.operator()<CDietPage>(PageId::Diet);
    create.operator()<CHealthPage>(PageId::Health);
    create.operator()<CJournalPage>(PageId::Journal);
    create.operator()<CHistoryPage>(PageId::History);
    create.operator()<CFitnessPage>(PageId::Fitness);
    create.operator()<CGraphPage>(PageId::Graphs);

    currentId_ = PageId::Diet;
    CurrentPage()->show();
    CurrentPage()->Reset();
    emit pageShown(currentId_);
}

void CQBDesktopView::ShowPage(PageId id)
{
    CPage* chosen = Page(id);
    if (!chosen)
        return;
    if (CPage* shown = CurrentPage()) {
        shown->hide();
        shown->OnPageHidden();
    }
    chosen->show();
    chosen->OnPageShown();
    currentId_ = id;
    chosen->setFocus();
    emit pageShown(id);
}

void CQBDesktopView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    for (CPage* page : pages_)
        if (page)
            page->setGeometry(rect());
}

void CQBDesktopView::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    if (CPage* page = CurrentPage())
        page->setFocus();
}
