// SPDX-License-Identifier: GPL-3.0-or-later
// What the UI tests ask of every window for screen readers: every control a
// person can reach has a name to say, and no label's name hides the text it
// shows.
#pragma once

#include <QAccessible>
#include <QDialogButtonBox>
#include <QLabel>
#include <QStringList>
#include <QTextDocumentFragment>
#include <QWidget>

#include "controls/labels.h"

namespace accessibility {

inline QString NameOf(QWidget* w)
{
    QAccessibleInterface* control = QAccessible::queryAccessibleInterface(w);
    return control ? control->text(QAccessible::Name) : QString();
}

// The reachable controls with no name. The line edit inside a drop-down or
// picker goes by the name of its control.
inline QStringList Unnamed(QWidget* window)
{
    QStringList unnamed;
    for (QWidget* w : window->findChildren<QWidget*>()) {
        // A button box only holds the buttons it lays out.
        if (w->focusPolicy() == Qt::NoFocus || !w->isVisibleTo(window) || w->focusProxy() ||
            qobject_cast<QDialogButtonBox*>(w))
            continue;
        QWidget* parent = w->parentWidget();
        const bool inner = parent && (parent->focusProxy() == w || w->objectName().startsWith(QLatin1String("qt_")));
        if (NameOf(w).isEmpty() && !(inner && !NameOf(parent).isEmpty()))
            unnamed << QStringLiteral("%1 (%2)").arg(w->objectName(),
                                                     QString::fromLatin1(w->metaObject()->className()));
    }
    return unnamed;
}

// The labels shown whose name is not the text they show: a screen reader
// would say the name and never the text (a tip, a message, a sentence).
inline QStringList HiddenTexts(QWidget* window)
{
    QStringList hidden;
    for (QLabel* label : window->findChildren<QLabel*>()) {
        if (!label->isVisibleTo(window) || label->text().isEmpty())
            continue;
        QString shown = label->text();
        if (label->textFormat() == Qt::RichText || (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(shown)))
            shown = QTextDocumentFragment::fromHtml(shown).toPlainText();
        if (AccessibleText(NameOf(label)) != AccessibleText(shown))
            hidden << QStringLiteral("%1 (\"%2\" named \"%3\")")
                          .arg(label->objectName(), label->text().left(40), NameOf(label));
    }
    return hidden;
}

// Both, for a QVERIFY2 message: empty when the window reads well.
inline QString Problems(QWidget* window)
{
    QStringList problems;
    const QStringList unnamed = Unnamed(window);
    const QStringList hidden = HiddenTexts(window);
    if (!unnamed.isEmpty())
        problems << QStringLiteral("unnamed: ") + unnamed.join(QStringLiteral(", "));
    if (!hidden.isEmpty())
        problems << QStringLiteral("text hidden by its name: ") + hidden.join(QStringLiteral(", "));
    return problems.join(QStringLiteral("; "));
}

}  // namespace accessibility
