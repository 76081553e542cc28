// SPDX-License-Identifier: GPL-3.0-or-later
// Paints rows of plain text the way the style does, from a cache of laid-out
// texts: a list painted again (a search, a change of focus) shapes none of
// the texts it showed before. Anything else a row may hold (an icon, a check
// box, a text too wide for its cell) is left to the standard painting.
#pragma once

#include <QHash>
#include <QStaticText>
#include <QStyledItemDelegate>

class CTextRowDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    mutable QHash<QString, QStaticText> texts_;
};
