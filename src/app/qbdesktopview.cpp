#include "app/qbdesktopview.h"

#include "diet/dietpage.h"
#include "goals/graphpage.h"
#include "health/fitnesspage.h"
#include "health/healthpage.h"
#include "health/historypage.h"
#include "health/journalpage.h"

CQBDesktopView::CQBDesktopView(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("desktopView"));
    setFocusPolicy(Qt::StrongFocus);
    setMinimumSize(100, 100);
}

void CQBDesktopView::InitialUpdate()
{
    auto create = [this](PageId id, auto*& member) {
        using PageClass = std::remove_pointer_t<std::remove_reference_t<decltype(member)>>;
        if (member)
            return;
        member = new PageClass(this);
        member->hide();
        member->setGeometry(rect());
        pages_[static_cast<int>(id)] = member;
    };
    // The pages' own order of creation: later pages may rely on earlier ones.
    create(PageId::Diet, dietPage);
    create(PageId::Health, healthPage);
    create(PageId::Journal, journalPage);
    create(PageId::History, historyPage);
    create(PageId::Fitness, fitnessPage);
    create(PageId::Graphs, graphsPage);

    currentId_ = PageId::Diet;
    currentPage = Page(PageId::Diet);
    currentPage->show();
    emit pageShown(currentId_);
}

void CQBDesktopView::ShowPage(PageId id)
{
    CPage* chosen = Page(id);
    if (!chosen)
        return;
    if (currentPage) {
        currentPage->hide();
        currentPage->OnPageHidden();
    }
    chosen->show();
    chosen->OnPageShown();
    currentPage = chosen;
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
    if (currentPage)
        currentPage->setFocus();
}
