// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/rowsmodel.h"

#include <algorithm>

// Serves a flat table of text rows to Qt views. Headings and rows are each replaced whole inside a
// model reset, so indexes a view held before are void afterwards. Views then read counts, texts
// and headings through the overrides, while callers turn a row into its key and back with Key and
// RowOf.
CRowsModel::CRowsModel(QObject* parent) : QAbstractTableModel(parent) {}

void CRowsModel::SetHeaders(const QStringList& headers)
{
    beginResetModel();
    headers_ = headers;
    // At least one column remains when there are no headings, so the first cell of each row still
    // shows.
    columns_ = std::max<int>(1, static_cast<int>(headers_.size()));
    endResetModel();
}

void CRowsModel::SetRows(CListRows rows)
{
    beginResetModel();
    rows_ = std::move(rows);
    endResetModel();
}

int64_t CRowsModel::Key(int row, int64_t none) const
{
    return row >= 0 && row < static_cast<int>(rows_.size()) ? rows_[row].key : none;
}

int CRowsModel::RowOf(int64_t key) const
{
    for (size_t i = 0; i < rows_.size(); ++i)
        if (rows_[i].key == key)
            return static_cast<int>(i);
    return -1;
}

int CRowsModel::rowCount(const QModelIndex& parent) const
{
    // A valid parent is a cell of this table, and cells have no rows below them.
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int CRowsModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : columns_;
}

QVariant CRowsModel::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const CListRow& row = rows_[index.row()];
    switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
        // A row may hold fewer cells than there are columns; the missing ones read as empty text.
        return index.column() < static_cast<int>(row.cells.size()) ? QString::fromStdString(row.cells[index.column()])
                                                                   : QString();
    case KeyRole: return QVariant::fromValue<qlonglong>(row.key);
    default: return {};
    }
}

QVariant CRowsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= headers_.size())
        return QAbstractTableModel::headerData(section, orientation, role);
    return headers_[section];
}
