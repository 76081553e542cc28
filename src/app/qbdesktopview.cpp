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
        if (!Page(id))
            InstallPage(id, new PageClass(app_, this));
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

void CQBDesktopView::InstallPage(PageId id, CPage* page)
{
    CPage*& slot = pages_[static_cast<int>(id)];
    if (slot == page)
        return;
    const bool shown = slot && slot->isVisible();
    delete slot;
    slot = page;
    page->setParent(this);
    page->setGeometry(rect());
    page->setVisible(shown);
}

void CQBDesktopView::StorePages()
{
    for (CPage* page : pages_)
        if (page)
            page->Store();
}

void CQBDesktopView::RefreshPages()
{
    for (CPage* page : pages_)
        if (page && page->ReloadsOnRefresh())
            page->Reset();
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
