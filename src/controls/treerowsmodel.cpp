// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/treerowsmodel.h"

#include <QTreeView>
#include <algorithm>

// Serves a tree of rows to Qt views from nodes it owns. Adopt turns the given rows into nodes
// linked to their parents, and indexes carry raw pointers to those nodes, so a node must not move
// while indexes to it are in use. A row may promise a number of children instead of holding them:
// rowCount reports the promise, and Made fetches the rows when an index below the row is first
// asked for. ReplaceTreeRows carries the open rows and the current row across a reset by key,
// since the old indexes do not outlive it.
CTreeRowsModel::CTreeRowsModel(QObject* parent) : QAbstractItemModel(parent) {}

void CTreeRowsModel::SetHeaders(const QStringList& headers)
{
    beginResetModel();
    headers_ = headers;
    columns_ = std::max<int>(1, static_cast<int>(headers_.size()));
    endResetModel();
}

// Moves the texts out of rows and works down through their children. The parent must already be at
// its final address, because its children store it.
void CTreeRowsModel::Adopt(CNode& parent, CTreeRows rows)
{
    parent.children.clear();
    // Sized once, before any address is taken: growing it node by node could move nodes that
    // children already point to.
    parent.children.resize(rows.size());
    for (size_t i = 0; i < rows.size(); ++i) {
        CNode& node = parent.children[i];
        node.key = rows[i].key;
        node.cells = std::move(rows[i].cells);
        node.parent = &parent;
        node.row = static_cast<int>(i);
        // Children given outright win over a promised count, and a negative promise counts as
        // none.
        node.later = rows[i].children.empty() ? std::max(0, rows[i].laterChildren) : 0;
        Adopt(node, std::move(rows[i].children));
    }
}

void CTreeRowsModel::SetRows(CTreeRows rows, const QStringList* headers)
{
    beginResetModel();
    if (headers) {
        headers_ = *headers;
        columns_ = std::max<int>(1, static_cast<int>(headers_.size()));
    }
    Adopt(root_, std::move(rows));
    topRowOf_.clear();
    topRowOf_.reserve(root_.children.size());
    // emplace keeps the first entry, so if two top rows share a key, IndexOf finds the upper one.
    for (const CNode& node : root_.children)
        topRowOf_.emplace(node.key.top, node.row);
    endResetModel();
}

CTreeRowsModel::CNode* CTreeRowsModel::NodeOf(const QModelIndex& index) const
{
    // An invalid index stands for the root, as is usual in Qt, so top rows need no case of their
    // own.
    return index.isValid() ? static_cast<CNode*>(index.internalPointer()) : const_cast<CNode*>(&root_);
}

QModelIndex CTreeRowsModel::IndexOfNode(const CNode* node) const
{
    // The column is 0 because only that column has children, so a parent index must lie there.
    return node && node != &root_ ? createIndex(node->row, 0, const_cast<CNode*>(node)) : QModelIndex();
}

bool CTreeRowsModel::Key(const QModelIndex& index, CTreeKey& key) const
{
    // Another model's index carries a pointer that is no CNode, so it must be turned away before
    // the cast.
    if (!index.isValid() || index.model() != this)
        return false;
    key = NodeOf(index)->key;
    return true;
}

// Const because views reach it through const methods. No row insertion is signalled: rowCount has
// already reported these rows, so their number does not change for the view.
void CTreeRowsModel::Made(const CNode& constNode) const
{
    if (constNode.later == 0)
        return;
    auto& node = const_cast<CNode&>(constNode);
    const int32_t count = node.later;
    // Cleared before the call, so a callback that reads this row through the model does not start
    // a second fetch.
    node.later = 0;
    CTreeRows rows = children_ ? children_(node.key) : CTreeRows();
    // Rows the core no longer gives show empty: the view was told their count.
    for (auto i = static_cast<int32_t>(rows.size()); i < count; ++i) {
        // With 5 promised and 3 given, positions 3 and 4 are filled in: in `first` below a day's
        // row, in `second` below that.
        CTreeKey key = node.key;
        (node.key.Level() == 0 ? key.first : key.second) = i;
        rows.push_back({key, {}, {}, 0});
    }
    // Rows beyond the promised count are dropped, for the same reason.
    rows.resize(static_cast<size_t>(count));
    Adopt(node, std::move(rows));
}

// Finds the day by its key, then goes down one level at a time, fetching promised children on the
// way. The key {7, 2, 1} leads to day 7, its child with first 2, and that row's child with second
// 1.
QModelIndex CTreeRowsModel::IndexOf(const CTreeKey& key) const
{
    const auto top = topRowOf_.find(key.top);
    if (top == topRowOf_.end())
        return {};
    const CNode* node = &root_.children[top->second];
    for (int level = 1; level <= key.Level(); ++level) {
        Made(*node);
        const int32_t position = level == 1 ? key.first : key.second;
        // Compared by the position in the key, not by the row number, as the two need not agree.
        const auto found = std::find_if(node->children.begin(), node->children.end(), [&](const CNode& child) {
            return (level == 1 ? child.key.first : child.key.second) == position;
        });
        if (found == node->children.end())
            return {};
        node = &*found;
    }
    return IndexOfNode(node);
}

QModelIndex CTreeRowsModel::index(int row, int column, const QModelIndex& parent) const
{
    if (column < 0 || column >= columns_ || (parent.isValid() && parent.column() != 0))
        return {};
    const CNode* node = NodeOf(parent);
    Made(*node);
    if (row < 0 || row >= static_cast<int>(node->children.size()))
        return {};
    return createIndex(row, column, const_cast<CNode*>(&node->children[row]));
}

QModelIndex CTreeRowsModel::parent(const QModelIndex& child) const
{
    if (!child.isValid())
        return {};
    return IndexOfNode(NodeOf(child)->parent);
}

int CTreeRowsModel::rowCount(const QModelIndex& parent) const
{
    if (parent.isValid() && parent.column() != 0)
        return 0;
    const CNode* node = NodeOf(parent);
    // Answers from the promise without fetching, so a closed row can show that it opens while its
    // children are still unmade.
    return node->later > 0 ? node->later : static_cast<int>(node->children.size());
}

int CTreeRowsModel::columnCount(const QModelIndex&) const
{
    return columns_;
}

bool CTreeRowsModel::hasChildren(const QModelIndex& parent) const
{
    return rowCount(parent) > 0;
}

QVariant CTreeRowsModel::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid))
        return {};
    const CNode* node = NodeOf(index);
    switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
    case Qt::ToolTipRole:  // a text cut short by its column is read in full
        return index.column() < static_cast<int>(node->cells.size())
                   ? QString::fromStdString(node->cells[index.column()])
                   : QString();
    default: return {};
    }
}

QVariant CTreeRowsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= headers_.size())
        return QAbstractItemModel::headerData(section, orientation, role);
    return headers_[section];
}

void ReplaceTreeRows(QTreeView* view, CTreeRowsModel* model, CTreeRows rows, const QStringList* headers)
{
    // What was open, parents before their children, and the current row.
    std::vector<CTreeKey> open;
    // Goes down only through open rows, so it fetches nothing for closed ones; a row left open
    // beneath a closed one is not remembered. A std::function, because the lambda calls itself.
    const std::function<void(const QModelIndex&)> collect = [&](const QModelIndex& parent) {
        const int count = model->rowCount(parent);
        for (int r = 0; r < count; ++r) {
            const QModelIndex at = model->index(r, 0, parent);
            if (!view->isExpanded(at))
                continue;
            CTreeKey key;
            if (model->Key(at, key))
                open.push_back(key);
            collect(at);
        }
    };
    collect(QModelIndex());
    CTreeKey current;
    // A current row without any selection is not kept, since restoring it below also selects it.
    const bool hadCurrent =
        view->selectionModel() && view->selectionModel()->hasSelection() && model->Key(view->currentIndex(), current);

    model->SetRows(std::move(rows), headers);

    for (const CTreeKey& key : open) {
        // A row whose key is gone gives an invalid index and is passed over.
        const QModelIndex at = model->IndexOf(key);
        if (at.isValid())
            view->expand(at);
    }
    if (hadCurrent) {
        const QModelIndex at = model->IndexOf(current);
        if (at.isValid()) {
            // The selection model is known to exist here, because hadCurrent required it.
            view->selectionModel()->setCurrentIndex(at,
                                                    QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
            view->scrollTo(at);
        }
    }
}
