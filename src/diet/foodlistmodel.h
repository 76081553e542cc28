// SPDX-License-Identifier: GPL-3.0-or-later
// The thin Qt side of the Diet page's food list: the foods a search found,
// by id, with their names read from the store as rows are painted, so a list
// of every food costs no copy of its names.
#pragma once

#include <QAbstractListModel>
#include <cstdint>
#include <vector>

class CDataStore;

class CFoodListModel : public QAbstractListModel {
    Q_OBJECT
public:
    CFoodListModel(const CDataStore& store, QObject* parent = nullptr);

    void SetFoods(const std::vector<int32_t>& ids);
    // The food id of a row, or 0.
    int32_t FoodId(int row) const;
    int RowOf(int32_t foodId) const;
    // Up to `count` rows with the longest names, to measure the widest.
    std::vector<int> LongestRows(size_t count) const;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    static constexpr int IdRole = Qt::UserRole + 1;

private:
    const CDataStore& store_;
    std::vector<int32_t> ids_;
};
