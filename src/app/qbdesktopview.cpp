// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/qbdesktopview.h"

#include <QCoreApplication>
#include <QTimer>
#include <iterator>

#include "diet/dietpage.h"
#include "goals/graphpage.h"
#include "health/fitnesspage.h"
#include "health/healthpage.h"
#include "health/historypage.h"
#include "health/journalpage.h"

namespace {
template <typename PageClass>
CPage* Make(CQBDesktopApp& app, QWidget* parent)
{
    return new PageClass(app, parent);
}

struct CPageMaker {
    PageId id;
    CPage* (*make)(CQBDesktopApp&, QWidget*);
};

// Every page the view holds, in the order the idle program builds them.
constexpr CPageMaker kPageMakers[] = {
    {PageId::Diet, &Make<CDietPage>},       {PageId::Health, &Make<CHealthPage>},
    {PageId::Journal, &Make<CJournalPage>}, {PageId::History, &Make<CHistoryPage>},
    {PageId::Fitness, &Make<CFitnessPage>}, {PageId::Graphs, &Make<CGraphPage>},
};
static_assert(std::size(kPageMakers) == kPageCount);
}  // namespace

CQBDesktopView::CQBDesktopView(CQBDesktopApp& app, QWidget* parent) : QWidget(parent), app_(app)
{
    setObjectName(QStringLiteral("desktopView"));
    // The focus it is given goes to the page; Tab goes straight there too.
    setFocusPolicy(Qt::NoFocus);
    setMinimumSize(100, 100);
}

template <typename PageClass>
PageClass* CQBDesktopView::Typed(PageId page)
{
    return static_cast<PageClass*>(Page(page));
}

CDietPage* CQBDesktopView::DietPage()
{
    return Typed<CDietPage>(PageId::Diet);
}

CHealthPage* CQBDesktopView::HealthPage()
{
    return Typed<CHealthPage>(PageId::Health);
}

CHistoryPage* CQBDesktopView::HistoryPage()
{
    return Typed<CHistoryPage>(PageId::History);
}

CJournalPage* CQBDesktopView::JournalPage()
{
    return Typed<CJournalPage>(PageId::Journal);
}

CFitnessPage* CQBDesktopView::FitnessPage()
{
    return Typed<CFitnessPage>(PageId::Fitness);
}

CGraphPage* CQBDesktopView::GraphPage()
{
    return Typed<CGraphPage>(PageId::Graphs);
}

CPage* CQBDesktopView::Page(PageId id)
{
    if (CPage* page = BuiltPage(id))
        return page;
    for (const CPageMaker& maker : kPageMakers)
        if (maker.id == id)
            InstallPage(id, maker.make(app_, this));
    return BuiltPage(id);
}

void CQBDesktopView::InitialUpdate()
{
    currentId_ = PageId::Diet;
    Page(currentId_)->show();
    CurrentPage()->Reset();
    emit pageShown(currentId_);
}

void CQBDesktopView::BuildWhenIdle()
{
    if (idleStarted_)
        return;
    idleStarted_ = true;
    QTimer::singleShot(0, this, &CQBDesktopView::IdleStep);
}

void CQBDesktopView::IdleStep()
{
    // One piece of work a step, so that what the person does comes between.
    auto next = [this] { QTimer::singleShot(0, this, &CQBDesktopView::IdleStep); };
    for (const CPageMaker& maker : kPageMakers) {
        const auto slot = static_cast<size_t>(maker.id);
        if (pages_[slot] && !prepared_[slot]) {
            prepared_[slot] = true;
            pages_[slot]->PrepareWhenIdle();
            return next();
        }
    }
    for (const CPageMaker& maker : kPageMakers)
        if (!BuiltPage(maker.id)) {
            Page(maker.id);
            return next();
        }
}

void CQBDesktopView::InstallPage(PageId id, CPage* page)
{
    CPage*& slot = pages_[static_cast<int>(id)];
    if (slot == page)
        return;
    const bool shown = slot && slot->isVisible();
    delete slot;
    slot = page;
    prepared_[static_cast<size_t>(id)] = false;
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
    CPage* chosen = Page(id);  // built now when it was not
    if (!chosen)
        return;
    if (CPage* shown = CurrentPage()) {
        shown->hide();
        shown->OnPageHidden();
    }
    chosen->show();
    chosen->OnPageShown();
    // Each control of the page shown asks for its paint by a posted event;
    // taken now, they join the paint of what the reload changed instead of
    // painting the whole page a second time after it.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateLater);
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
