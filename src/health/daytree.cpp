// SPDX-License-Identifier: GPL-3.0-or-later
#include "health/daytree.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QTreeView>

#include "controls/rowslist.h"
#include "controls/treerowsmodel.h"
#include "health/daylists.h"

// Joins a tree view to its row model and keeps the column widths in step with the profile's
// layout. Show puts in headers and rows and sizes the columns; in the other direction, a resized
// section is written back through layout_. The applying_ flag separates the two, marking the
// resizes that come from this class. Clicks and keys either open and close a day here or leave as
// signals, and no sorting is done here.
CDayTree::CDayTree(QWidget* parent, const QString& objectName, const QString& accessibleName,
                   std::function<CColumnLayout&()> layout)
    : QObject(parent),
      layout_(std::move(layout)),
      rows_(new CTreeRowsModel(this)),
      view_(NewTreeList(rows_, objectName, accessibleName, parent))
{
    // Enter acts on the row; a day opens with the arrow keys or a click.
    view_->setExpandsOnDoubleClick(false);
    view_->header()->setSortIndicatorShown(true);
    view_->installEventFilter(this);
    // The room left changes with the scroll bars too.
    view_->viewport()->installEventFilter(this);
    // A clickable header moves its arrow to the clicked section by itself, which is why a click
    // elsewhere has to put it back from ascending_.
    connect(view_->header(), &QHeaderView::sectionClicked, this, [this](int section) {
        if (section == 0)
            emit dateClicked();
        else  // other headers sort nothing; the arrow stays on "Date"
            view_->header()->setSortIndicator(0, ascending_ ? Qt::AscendingOrder : Qt::DescendingOrder);
    });
    connect(view_->header(), &QHeaderView::sectionResized, this, [this] {
        // Without this test the computed widths would be stored as if dragged, and a default of -1
        // would turn into a fixed number.
        if (!applying_)
            StoreWidths();
    });
    connect(view_->selectionModel(), &QItemSelectionModel::currentChanged, this, &CDayTree::currentChanged);
    connect(view_, &QTreeView::doubleClicked, this, [this](const QModelIndex& index) {
        CTreeKey key;
        if (!rows_->Key(index, key))
            return;
        // The double-click can land in any column, but a row's children hang from its first one,
        // so that index is the one to expand.
        if (key.Level() == 0)
            view_->setExpanded(index.siblingAtColumn(0), !view_->isExpanded(index.siblingAtColumn(0)));
        else
            emit activated();
    });
}

void CDayTree::SetChildren(std::function<CTreeRows(const CTreeKey&)> children)
{
    rows_->SetChildren(std::move(children));
}

void CDayTree::Show(const std::vector<std::string>& headers, CTreeRows rows, bool ascending)
{
    // Set before the rows are replaced, since new columns can resize sections before ApplyWidths
    // runs.
    applying_ = true;
    QStringList texts;
    for (const std::string& h : headers)
        texts << QString::fromStdString(h);
    ReplaceTreeRows(view_, rows_, std::move(rows), &texts);
    ApplyWidths();
    ascending_ = ascending;
    view_->header()->setSortIndicator(0, ascending ? Qt::AscendingOrder : Qt::DescendingOrder);
    applying_ = false;
}

void CDayTree::ApplyWidths()
{
    // Show calls this with the flag already set. Putting the old value back, and not false, keeps
    // Show's guard up until its end.
    const bool wasApplying = applying_;
    applying_ = true;
    const CColumnLayout& layout = layout_();
    const QFontMetrics metrics = view_->header()->fontMetrics();
    const int minimum = view_->header()->minimumSectionSize();
    int others = 0;
    for (int c = 1; c < rows_->columnCount(); ++c) {
        const QString header = rows_->headerData(c, Qt::Horizontal).toString();
        // A stored width below the header's minimum is raised to it, so that `others` adds up the
        // real widths.
        const int width = std::max(minimum, ColumnWidth(layout, c, metrics.horizontalAdvance(header)));
        view_->setColumnWidth(c, width);
        others += width;
    }
    int date = std::max(minimum, ColumnWidth(layout, 0, 0));
    // With 800 pixels of viewport and 500 for the others, an unsized date column gets 300. With
    // 600 only 100 are left, and it keeps its default of 150.
    if (layout.widths[0] < 0)
        date = std::max(date, view_->viewport()->width() - others);
    view_->setColumnWidth(0, date);
    applying_ = wasApplying;
}

bool CDayTree::Current(CTreeKey& key) const
{
    // The view can have a current index while nothing is selected, so both are checked.
    return view_->selectionModel()->hasSelection() && rows_->Key(view_->currentIndex(), key);
}

void CDayTree::Select(const CTreeKey& key)
{
    const QModelIndex index = rows_->IndexOf(key);
    if (!index.isValid())
        return;
    // A row inside a closed day cannot be seen, so its day is opened before the row is selected
    // and scrolled to.
    if (index.parent().isValid())
        view_->expand(index.parent());
    view_->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    view_->scrollTo(index);
}

void CDayTree::StoreWidths()
{
    std::vector<int> widths;
    // Goes from column 0 up, the order in which StoreColumnWidths fills the layout.
    for (int c = 0; c < rows_->columnCount(); ++c)
        widths.push_back(view_->columnWidth(c));
    StoreColumnWidths(layout_(), widths);
}

bool CDayTree::eventFilter(QObject* watched, QEvent* event)
{
    // Only an unsized date column depends on the room. The event is not consumed, so the viewport
    // still handles its resize.
    if (watched == view_->viewport() && event->type() == QEvent::Resize && layout_().widths[0] < 0)
        ApplyWidths();
    if (watched == view_ && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // The Enter key of the keypad carries KeypadModifier, so that one is let through. Other
        // combinations are left to the view.
        if (key->modifiers() & ~Qt::KeypadModifier)
            return false;
        CTreeKey current;
        switch (key->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            if (!Current(current))
                return false;
            if (current.Level() == 0) {
                const QModelIndex at = view_->currentIndex().siblingAtColumn(0);
                view_->setExpanded(at, !view_->isExpanded(at));
            } else {
                emit activated();
            }
            // Returning true keeps the view from acting on the same key again.
            return true;
        // Sent even when no row is selected; a receiver can ask Current() for the row.
        case Qt::Key_Delete: emit deletePressed(); return true;
        default: break;
        }
    }
    return QObject::eventFilter(watched, event);
}
