// SPDX-License-Identifier: GPL-3.0-or-later
// Every page's Alt letters reach its own controls: none is taken by the menu
// bar, whose menus Alt opens first.
#include <QtTest>

#include <QMenuBar>

#include "app/mainframe.h"
#include "app/page.h"
#include "pagetestsupport.h"

using pagetest::CPageFixture;

// Collects the menu bar's Alt letters once, then shows each page in turn and lists every visible
// control whose letter is among them. The list must end empty; a failure prints the page and the
// text of each clash.
class PageKeysTest : public QObject {
    Q_OBJECT

private:
    CPageFixture fixture_;

private slots:
    void initTestCase() { fixture_.IsolateSettings(); }
    void cleanup() { fixture_.Stop(); }

    void noPageSharesALetterWithTheMenuBar()
    {
        fixture_.Start(PageId::Diet);
        CMainFrame* frame = fixture_.App().mainFrame;
        QSet<QString> menus;
        for (QAction* menu : frame->menuBar()->actions())
            menus << QKeySequence::mnemonic(menu->text()).toString();
        // Checking the set itself keeps the test from passing because no menu letters were found.
        QCOMPARE(menus, (QSet<QString>{QStringLiteral("Alt+F"), QStringLiteral("Alt+V"), QStringLiteral("Alt+H")}));
        QStringList shared;
        for (const PageId id :
             {PageId::History, PageId::Health, PageId::Fitness, PageId::Diet, PageId::Journal, PageId::Graphs}) {
            fixture_.App().view->ShowPage(id);
            CPage* page = fixture_.App().view->Page(id);
            for (QWidget* w : page->findChildren<QWidget*>()) {
                // Controls hidden on the page are passed over, as their letters do nothing.
                if (!w->isVisibleTo(page))
                    continue;
                const QString text = pagetest::MnemonicText(w);
                // Text without a letter gives an empty string, which is not in the set.
                if (menus.contains(QKeySequence::mnemonic(text).toString()))
                    shared << page->objectName() + ": " + text;
            }
        }
        QCOMPARE(shared, QStringList());
    }
};

QTEST_MAIN(PageKeysTest)
#include "pagekeys_test.moc"
