// SPDX-License-Identifier: GPL-3.0-or-later
// The base of the six pages the main window shows one at a time.
#pragma once

#include <QString>
#include <QWidget>

class QLabel;
class QVBoxLayout;
class CQBDesktopApp;

class CPage : public QWidget {
    Q_OBJECT
public:
    CPage(CQBDesktopApp& app, const QString& title, QWidget* parent = nullptr);

    QString Title() const { return title_; }

    // Drops what the page holds and reloads its display from the store.
    void Reset();
    // Writes the edits the page holds into the store.
    void Store();

    // Whether RefreshAllPages reloads the page: true unless a page keeps
    // something of its own that a refresh must not drop.
    virtual bool ReloadsOnRefresh() const { return true; }

    // Work done ahead, once the window is on the screen and the program is
    // idle, so that the person's first use of the page does not wait for it.
    virtual void PrepareWhenIdle() {}

    // The page host calls these when it hides and shows the page: a page
    // stores its edits when hidden and reloads when shown. A page that keeps
    // the person's place across a page switch reloads only what changed.
    void OnPageHidden() { Store(); }
    virtual void OnPageShown() { Reset(); }

signals:
    void wasReset();
    void wasStored();

protected:
    // What a page does on Reset and Store; the base emits the signals after.
    virtual void LoadPage() {}
    virtual void StorePage() {}

    CQBDesktopApp& App() const { return app_; }
    QLabel* titleLabel() const { return titleLabel_; }
    // The page's layout: its title, then whatever the page adds below it.
    QVBoxLayout* PageLayout() const;
    // A page is no place for the focus: what it is given goes on to its
    // first control (pages may name another by a focus proxy).
    void focusInEvent(QFocusEvent* event) override;

private:
    CQBDesktopApp& app_;
    QString title_;
    QLabel* titleLabel_;
};
