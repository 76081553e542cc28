// SPDX-License-Identifier: GPL-3.0-or-later
#include "diet/foodlistmodel.h"

#include <algorithm>
#include <numeric>

#include "data/datastore.h"

// Feeds a view with foods by id alone: the model keeps an ordered list of ids and looks up each
// name in the store when it is asked for. SetFoods replaces the whole list, while FoodId and RowOf
// translate between rows and ids. An id that the store doesn't know keeps its row but shows an
// empty text.
CFoodListModel::CFoodListModel(const CDataStore& store, QObject* parent) : QAbstractListModel(parent), store_(store) {}

// The reset makes attached views drop their current row and selection, so a caller that wants to
// keep them must set them again.
void CFoodListModel::SetFoods(const std::vector<int32_t>& ids)
{
    beginResetModel();
    ids_ = ids;
    endResetModel();
}

int32_t CFoodListModel::FoodId(int row) const
{
    return row >= 0 && static_cast<size_t>(row) < ids_.size() ? ids_[static_cast<size_t>(row)] : 0;
}

// Searches from the top, so a repeated id gives its first row; -1 means the id is not listed.
int CFoodListModel::RowOf(int32_t foodId) const
{
    const auto it = std::find(ids_.begin(), ids_.end(), foodId);
    return it == ids_.end() ? -1 : static_cast<int>(it - ids_.begin());
}

// Length is counted in bytes of the name, which only approximates its drawn width. Unknown foods
// are passed over.
std::vector<int> CFoodListModel::LongestRows(size_t count) const
{
    std::vector<std::pair<size_t, int>> lengths;
    lengths.reserve(ids_.size());
    for (size_t i = 0; i < ids_.size(); ++i)
        if (const CFood* food = store_.FindFood(ids_[i]))
            lengths.emplace_back(food->name.size(), static_cast<int>(i));
    // Asking for more rows than there are would put the middle of partial_sort past the end.
    count = std::min(count, lengths.size());
    std::partial_sort(lengths.begin(), lengths.begin() + static_cast<std::ptrdiff_t>(count), lengths.end(),
                      [](const auto& a, const auto& b) { return a.first > b.first; });
    std::vector<int> rows;
    for (size_t i = 0; i < count; ++i)
        rows.push_back(lengths[i].second);
    return rows;
}

int CFoodListModel::rowCount(const QModelIndex& parent) const
{
    // Rows have no children, as the list is flat.
    return parent.isValid() ? 0 : static_cast<int>(ids_.size());
}

QVariant CFoodListModel::data(const QModelIndex& index, int role) const
{
    // Turns away indexes that are invalid or out of range, so the access to ids_ below stays
    // within bounds.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const int32_t id = ids_[static_cast<size_t>(index.row())];
    switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
    case Qt::ToolTipRole: {
        const CFood* food = store_.FindFood(id);
        return food ? QString::fromStdString(food->name) : QString();
    }
    case IdRole: return id;
    default: return {};
    }
}
