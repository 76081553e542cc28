// SPDX-License-Identifier: GPL-3.0-or-later
// The page host: owns the six pages, each built once (the Diet page at the
// start, the others when first shown or when the program is idle), and shows
// one at a time.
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

    // Builds the Diet page, handed the application, and shows it; the other
    // pages wait until they are first wanted.
    void InitialUpdate();
    // Once the window is on the screen: one step at a time, whenever the
    // program is idle, the pages built lets their idle work run, and the
    // pages not built yet are built.
    void BuildWhenIdle();

    // The page rules, for every page the view holds: each stores its edits
    // (before automatic saves, dialogs that may refresh, a user change and
    // closing), and each that reloads on a refresh reloads. A page not built
    // yet holds nothing and is passed over.
    void StorePages();
    void RefreshPages();

    // Puts a page in a slot, in place of the page there (which goes); the
    // rules above then hold for it.
    void InstallPage(PageId id, CPage* page);

    // Hides the page shown (it stores its edits) and shows the chosen one (it
    // reloads), even when it is the page already shown.
    void ShowPage(PageId page);

    // The page, built first when it was not.
    CPage* Page(PageId page);
    // The page when it is built, else nullptr.
    CPage* BuiltPage(PageId page) const { return pages_[static_cast<int>(page)]; }
    CPage* CurrentPage() const { return BuiltPage(currentId_); }
    PageId CurrentPageId() const { return currentId_; }

    CDietPage* DietPage();
    CHealthPage* HealthPage();
    CHistoryPage* HistoryPage();
    CJournalPage* JournalPage();
    CFitnessPage* FitnessPage();
    CGraphPage* GraphPage();

signals:
    void pageShown(PageId page);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;

private:
    template <typename PageClass>
    PageClass* Typed(PageId page);
    void IdleStep();

    CQBDesktopApp& app_;
    std::array<CPage*, kPageCount> pages_{};
    std::array<bool, kPageCount> prepared_{};  // its idle work has run
    bool idleStarted_ = false;
    PageId currentId_ = PageId::Diet;
};
