// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/rowslist.h"

#include <QAbstractItemDelegate>
#include <QHeaderView>
#include <QHelpEvent>
#include <QScrollBar>
#include <QTableView>
#include <QToolTip>
#include <QTreeView>
#include <algorithm>
#include <numeric>
#include <vector>

#include "controls/look.h"

namespace {
// Shows a row's whole text as its tooltip where the list cuts it off.
class CElidedTips : public QObject {
public:
    // The view is the parent, so it deletes the filter along with itself, and view_ needs no
    // cleaning up.
    explicit CElidedTips(QAbstractItemView* view) : QObject(view), view_(view) {}

protected:
    bool eventFilter(QObject* /*viewport*/, QEvent* event) override
    {
        if (event->type() != QEvent::ToolTip)
            return false;
        const auto* help = static_cast<QHelpEvent*>(event);
        const QModelIndex index = view_->indexAt(help->pos());
        const QString text = index.isValid() ? index.data(Qt::DisplayRole).toString() : QString();
        // Cut to the viewport, so a cell partly scrolled out of sight counts as cut off even when
        // its column is wide enough for the text.
        const QRect cell = view_->visualRect(index).intersected(view_->viewport()->rect());
        // The delegate's width for the text, padding included.
        const int needed = index.isValid() ? view_->sizeHintForIndex(index).width() : 0;
        if (text.isEmpty() || needed <= cell.width()) {
            // Takes away a tip still showing from a cell the mouse has just left.
            QToolTip::hideText();
            return false;  // the model's own tooltip, if any
        }
        QToolTip::showText(help->globalPos(), text, view_->viewport(), cell);
        return true;
    }

private:
    QAbstractItemView* view_;
};
}  // namespace

void ShowElidedRowTips(QAbstractItemView* view)
{
    // The viewport, not the view, receives the tooltip events, and their positions are then in the
    // coordinates indexAt expects.
    view->viewport()->installEventFilter(new CElidedTips(view));
}

QTreeView* NewRowsList(QAbstractItemModel* model, const QString& objectName, const QString& accessibleName,
                       QWidget* parent)
{
    auto* view = new QTreeView(parent);
    view->setObjectName(objectName);
    view->setAccessibleName(accessibleName);
    view->setRootIsDecorated(false);
    view->setItemsExpandable(false);
    // Rows of one height keep a list of thousands quick to fill and to scroll.
    view->setUniformRowHeights(true);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->header()->setSectionsMovable(false);
    // The view does not take ownership of the model, so the caller must keep it alive for as long
    // as the view uses it.
    view->setModel(model);
    ApplyListColours(view);
    ShowElidedRowTips(view);
    return view;
}

QTreeView* NewTreeList(QAbstractItemModel* model, const QString& objectName, const QString& accessibleName,
                       QWidget* parent)
{
    // Starts from the flat list and turns back on what that switched off for branches; selection,
    // editing, colours and tips stay as set there.
    QTreeView* view = NewRowsList(model, objectName, accessibleName, parent);
    view->setRootIsDecorated(true);
    view->setItemsExpandable(true);
    view->setExpandsOnDoubleClick(true);
    view->header()->setSectionsClickable(true);
    view->header()->setStretchLastSection(false);
    return view;
}

namespace {
// A template because setColumnWidth is declared separately in QTreeView and QTableView, not in
// their common base.
template <typename View>
void SizeNameAndValue(View* view)
{
    const int width = view->width();
    // A width of 400 gives 280 and 100, leaving 20 pixels over. The floor of 40 keeps the first
    // column usable in a very narrow view, where the two may exceed the width.
    view->setColumnWidth(0, std::max(40, width * 3 / 4 - 20));
    view->setColumnWidth(1, width / 4);
}
}  // namespace

void SizeNameValueColumns(QTreeView* view)
{
    SizeNameAndValue(view);
}

void SizeNameValueColumns(QTableView* view)
{
    SizeNameAndValue(view);
}

void FitColumnsToContent(QTreeView* view, int spare)
{
    QHeaderView* header = view->header();
    const int columns = header->count();
    if (columns == 0)
        return;
    std::vector<int> widths(static_cast<size_t>(columns));
    // sizeHintForColumn is protected in QTreeView but public in QAbstractItemView, hence the cast;
    // the same holds for sizeHintForRow below.
    for (int c = 0; c < columns; ++c)
        widths[static_cast<size_t>(c)] =
            std::max(header->sectionSizeHint(c), static_cast<QAbstractItemView*>(view)->sizeHintForColumn(c));
    // The room the columns have, less a scroll bar's width when the rows are
    // about to need one.
    int room = view->viewport()->width();
    const int rows = view->model() ? view->model()->rowCount() : 0;
    // A visible scroll bar has already been taken off the viewport's width. Otherwise the first
    // row's height stands for all rows, which fits views with uniform row heights; only top-level
    // rows are counted.
    if (!view->verticalScrollBar()->isVisible() && rows > 0 &&
        rows * static_cast<QAbstractItemView*>(view)->sizeHintForRow(0) > view->viewport()->height())
        room -= view->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, view);
    const int needed = std::accumulate(widths.begin(), widths.end(), 0);
    if (needed > room) {
        // The widest columns are cut to one width, so that all fit.
        std::vector<int> sorted = widths;
        std::sort(sorted.begin(), sorted.end());
        int left = room;
        size_t i = 0;
        // Goes from the narrowest column up, letting each keep its width while all the remaining
        // ones could be as wide. Widths 50, 80, 300 and 400 in a room of 500: 50 and 80 stay, 370
        // is left for two columns, so the cap is 185 and the sum exactly 500.
        while (i < sorted.size() && sorted[i] * static_cast<int>(sorted.size() - i) <= left)
            left -= sorted[i++];
        // The floor of 24 wins over fitting: ten wide columns in a room of 200 would get 20 each,
        // but get 24 and together need 240.
        const int cap = std::max(24, left / std::max(1, static_cast<int>(sorted.size() - i)));
        for (int& w : widths)
            w = std::min(w, cap);
    } else if (spare >= 0 && spare < columns) {
        // A spare index outside the columns, such as -1, leaves the extra room unassigned.
        widths[static_cast<size_t>(spare)] += room - needed;
    }
    for (int c = 0; c < columns; ++c)
        view->setColumnWidth(c, widths[static_cast<size_t>(c)]);
}

namespace {
// Shows the whole text of a cell whose text the view elides.
class CElidedTooltips : public QObject {
public:
    explicit CElidedTooltips(QTreeView* view) : QObject(view), view_(view) {}

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() != QEvent::ToolTip)
            return false;
        auto* help = static_cast<QHelpEvent*>(event);
        const QModelIndex index = view_->indexAt(help->pos());
        // An invalid index gives an empty text here, so it can be read before the validity test
        // below.
        const QString text = index.data(Qt::DisplayRole).toString();
        const QRect cell = view_->visualRect(index);
        // Allows for the padding on both sides of the text, taken from the style, since
        // horizontalAdvance measures the bare text.
        const int margin = 2 * (view_->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view_) + 1);
        if (index.isValid() && view_->fontMetrics().horizontalAdvance(text) + margin > cell.width())
            QToolTip::showText(help->globalPos(), text, view_->viewport(), cell);
        else
            QToolTip::hideText();
        // Unlike CElidedTips, this ends the tooltip event in either case, so a tooltip supplied by
        // the model does not appear.
        return true;
    }

private:
    QTreeView* view_;
};
}  // namespace

void ShowElidedCellsAsTooltips(QTreeView* view)
{
    view->setTextElideMode(Qt::ElideRight);
    // Qt calls the filter installed last first. On a list from NewRowsList this one therefore
    // handles the tooltip events, and CElidedTips no longer sees them.
    view->viewport()->installEventFilter(new CElidedTooltips(view));
}
