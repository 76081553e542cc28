// The page host: owns the six pages, created once, and shows one at a time.
#pragma once

#include <QWidget>
#include <array>

#include "app/pageid.h"

class CQBDesktopApp;
class CPage;
class CDietPage;
class CHealthPage;
class CHistoryPage;
class CJournalPage;
class CFitnessPage;
class CGraphPage;

class CQBDesktopView : public QWidget {
    Q_OBJECT
public:
    CQBDesktopView(CQBDesktopApp& app, QWidget* parent = nullptr);

    // Creates the pages that do not exist yet, each handed the application,
    // and shows the Diet page.
    void InitialUpdate();

    // The page rules, for every page the view holds: each stores its edits
    // (before automatic saves, dialogs that may refresh, a user change and
    // closing), and each that reloads on a refresh reloads.
    void StorePages();
    void RefreshPages();

    // Puts a page in a slot, in place of the page there (which goes); the
    // rules above then hold for it.
    void InstallPage(PageId id, CPage* page);

    // Hides the page shown (it stores its edits) and shows the chosen one (it
    // reloads), even when it is the page already shown.
    void ShowPage(PageId page);

    CPage* Page(PageId page) const { return pages_[static_cast<int>(page)]; }
    CPage* CurrentPage() const { return Page(currentId_); }
    PageId CurrentPageId() const { return currentId_; }

    CDietPage* DietPage() const;
    CHealthPage* HealthPage() const;
    CHistoryPage* HistoryPage() const;
    CJournalPage* JournalPage() const;
    CFitnessPage* FitnessPage() const;
    CGraphPage* GraphPage() const;

signals:
    void pageShown(PageId page);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;

private:
    template <typename PageClass>
    PageClass* Typed(PageId page) const;

    CQBDesktopApp& app_;
    std::array<CPage*, kPageCount> pages_{};
    PageId currentId_ = PageId::Diet;
};
