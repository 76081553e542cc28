// SPDX-License-Identifier: GPL-3.0-or-later
// What the page tests share: the program started on a data folder of the
// test's own, with two users and no days, showing one page.
#pragma once

#include <QAbstractButton>
#include <QAccessible>
#include <QComboBox>
#include <QDate>
#include <QDialogButtonBox>
#include <QKeySequence>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include "app/mainframe.h"
#include "app/qbdesktopview.h"
#include "data/daykey.h"
#include "shelltestsupport.h"

namespace pagetest {

class CPageFixture {
public:
    // Once per test program, before any setting is read.
    void IsolateSettings() { folders_.IsolateSettings(); }

    // Once per test: a fresh folder, the program started, the page shown.
    void Start(PageId page)
    {
        folders_.Fresh();
        shelltest::WriteUsers(folders_.Data(), {"Ann", "Bob"});
        app_ = std::make_unique<CQBDesktopApp>(folders_.Folders());
        QVERIFY(app_->InitInstance());
        QVERIFY(QTest::qWaitForWindowExposed(app_->mainFrame));
        app_->view->ShowPage(page);
        QVERIFY(app_->view->Page(page)->isVisible());
    }

    void Stop()
    {
        app_.reset();
        MessageSeam::reset();
    }

    CQBDesktopApp& App() const { return *app_; }
    // The day of a date in the store, or nullptr.
    const CDayRecord* DayOf(const QDate& date) const
    {
        return app_->store.FindDay(LocalDateTime(date.year(), date.month(), date.day(), 12, 0, 0));
    }

private:
    shelltest::CTestFolders folders_;
    std::unique_ptr<CQBDesktopApp> app_;
};

// The controls a person can reach that have no name a screen reader can say.
// The line edit of a drop-down goes by the drop-down's name.
inline QStringList Unnamed(QWidget* window)
{
    QStringList unnamed;
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (w->focusPolicy() == Qt::NoFocus || !w->isVisibleTo(window) || w->focusProxy() ||
            w->objectName().startsWith(QLatin1String("qt_")) || qobject_cast<QDialogButtonBox*>(w))
            continue;
        QAccessibleInterface* control = QAccessible::queryAccessibleInterface(w);
        const QWidget* parent = w->parentWidget();
        const bool inner = parent && (parent->focusProxy() == w || qobject_cast<const QComboBox*>(parent));
        if ((!control || control->text(QAccessible::Name).isEmpty()) && !inner)
            unnamed << QStringLiteral("%1 (%2)").arg(w->objectName(),
                                                     QString::fromLatin1(w->metaObject()->className()));
    }
    return unnamed;
}

// The text whose Alt letter reaches w: a button's, or a label's that has a
// buddy; empty for any other control.
inline QString MnemonicText(QWidget* w)
{
    if (auto* button = qobject_cast<QAbstractButton*>(w))
        return button->text();
    if (auto* label = qobject_cast<QLabel*>(w); label && label->buddy())
        return label->text();
    return {};
}

// The Alt letters that two visible buttons or labels of a window share.
inline QStringList SharedMnemonics(QWidget* window)
{
    QMap<QString, QStringList> owners;
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (!w->isVisibleTo(window))
            continue;
        const QString text = MnemonicText(w);
        const QKeySequence key = QKeySequence::mnemonic(text);
        if (!key.isEmpty())
            owners[key.toString()] << text;
    }
    QStringList shared;
    for (auto it = owners.cbegin(); it != owners.cend(); ++it)
        if (it.value().size() > 1)
            shared << it.value().join(QStringLiteral(" / "));
    return shared;
}

}  // namespace pagetest
