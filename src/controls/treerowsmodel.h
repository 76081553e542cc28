// SPDX-License-Identifier: GPL-3.0-or-later
// The thin Qt side of a tree whose rows come from a core model: it shows the
// rows' texts, asks for a row's children the first time they are needed, and
// gives back the rows' keys. It holds no rule of its own.
#pragma once

#include <QAbstractItemModel>
#include <QStringList>
#include <functional>
#include <unordered_map>

#include "controls/treerows.h"

class QTreeView;

class CTreeRowsModel : public QAbstractItemModel {
    Q_OBJECT
public:
    // Gives the children of a row whose children come later; the model keeps
    // to the count it was promised, whatever comes.
    using Children = std::function<CTreeRows(const CTreeKey&)>;

    explicit CTreeRowsModel(QObject* parent = nullptr);

    void SetHeaders(const QStringList& headers);
    void SetChildren(Children children) { children_ = std::move(children); }
    // The rows, and new headers when given, in one reset.
    void SetRows(CTreeRows rows, const QStringList* headers = nullptr);

    // The key of the row of an index; nothing (no row) for an invalid index.
    bool Key(const QModelIndex& index, CTreeKey& key) const;
    // The index of the row with this key; invalid when no row has it.
    QModelIndex IndexOf(const CTreeKey& key) const;

    QModelIndex index(int row, int column, const QModelIndex& parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    bool hasChildren(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    struct CNode {
        CTreeKey key;
        std::vector<std::string> cells;
        std::vector<CNode> children;  // never resized once made: indexes point into it
        CNode* parent = nullptr;
        int row = 0;
        int32_t later = 0;  // children still to be made
    };
    static void Adopt(CNode& parent, CTreeRows rows);
    // Makes the node's children if they come later.
    void Made(const CNode& node) const;
    CNode* NodeOf(const QModelIndex& index) const;
    QModelIndex IndexOfNode(const CNode* node) const;

    QStringList headers_;
    int columns_ = 1;
    Children children_;
    mutable CNode root_;
    std::unordered_map<int64_t, int> topRowOf_;
};

// Replaces the rows shown in `view` by `rows`, keeping open the rows that
// were open and the current row, where rows of the same keys still exist;
// the headers too when given.
void ReplaceTreeRows(QTreeView* view, CTreeRowsModel* model, CTreeRows rows, const QStringList* headers = nullptr);
