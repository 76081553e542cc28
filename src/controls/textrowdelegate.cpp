// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/textrowdelegate.h"

#include <QApplication>
#include <QPainter>
#include <QStyle>

namespace {

// Enough for every row a list shows at once, many times over.
constexpr qsizetype kCachedTexts = 4096;

}  // namespace

// Draws panel, cached text and focus frame itself when the cell is plain and its text fits, and
// otherwise hands the caller's unchanged option to the base class.
void CTextRowDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    const QWidget* widget = opt.widget;
    QStyle* style = widget ? widget->style() : QApplication::style();
    // Any feature beyond a text and the alternate row colour, such as an icon or a check box,
    // rules out the short way.
    const bool plain = (opt.features & ~(QStyleOptionViewItem::HasDisplay | QStyleOptionViewItem::Alternate)) == 0 &&
                       !(opt.state & QStyle::State_Editing) && (opt.displayAlignment & Qt::AlignLeft) &&
                       !opt.text.contains(QLatin1Char('\n'));
    // The text's margins, as the style draws them.
    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
    // With a focus margin of 2, margin is 3 and a cell 100 pixels wide leaves 94 for the text.
    const QRect textRect = opt.rect.adjusted(margin, 0, -margin, 0);
    auto cached = texts_.find(opt.text);
    if (plain && cached == texts_.end()) {
        // The cache is emptied whole when full. That voids its iterators, so cached is set anew
        // from the insert below.
        if (texts_.size() >= kCachedTexts)
            texts_.clear();
        QStaticText text(opt.text);
        text.setTextFormat(Qt::PlainText);
        text.setPerformanceHint(QStaticText::AggressiveCaching);
        text.prepare(QTransform(), opt.font);
        cached = texts_.insert(opt.text, text);
    }
    // plain must be tested first: when it is false, cached may be the end iterator and must not be
    // read.
    if (!plain || cached->size().width() > textRect.width()) {
        QStyledItemDelegate::paint(painter, option, index);  // an elided text, or more than a text
        return;
    }

    style->drawPrimitive(QStyle::PE_PanelItemViewItem, &opt, painter, widget);
    const QPalette::ColorGroup group = !(opt.state & QStyle::State_Enabled)  ? QPalette::Disabled
                                       : !(opt.state & QStyle::State_Active) ? QPalette::Inactive
                                                                             : QPalette::Normal;
    painter->save();
    painter->setFont(opt.font);
    painter->setPen(
        opt.palette.color(group, (opt.state & QStyle::State_Selected) ? QPalette::HighlightedText : QPalette::Text));
    // Placed on whole pixels, as the style aligns its text.
    const int top = textRect.top() + (textRect.height() - static_cast<int>(cached->size().height())) / 2;
    // Intersecting keeps whatever clip the view has already set on the painter.
    painter->setClipRect(textRect, Qt::IntersectClip);
    painter->drawStaticText(QPoint(textRect.left(), top), *cached);
    // Restored before the focus frame, which runs around the whole cell and would be cut off by
    // the text's clip.
    painter->restore();

    if (opt.state & QStyle::State_HasFocus) {
        QStyleOptionFocusRect focus;
        // Only the common base part is copied; the focus option's own background colour is set
        // below.
        focus.QStyleOption::operator=(opt);
        focus.rect = opt.rect;
        focus.state |= QStyle::State_KeyboardFocusChange | QStyle::State_Item;
        focus.backgroundColor =
            opt.palette.color(group, (opt.state & QStyle::State_Selected) ? QPalette::Highlight : QPalette::Window);
        style->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, painter, widget);
    }
}
