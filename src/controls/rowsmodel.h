// SPDX-License-Identifier: GPL-3.0-or-later
// The thin Qt side of a list whose rows come from a core model: it shows the
// rows' texts and gives back their keys, and holds no rule of its own.
#pragma once

#include <QAbstractTableModel>
#include <QStringList>

#include "controls/rows.h"

class CRowsModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit CRowsModel(QObject* parent = nullptr);

    void SetHeaders(const QStringList& headers);
    void SetRows(CListRows rows);
    // The key of a row, or `none` for a row that does not exist.
    int64_t Key(int row, int64_t none = -1) const;
    // The first row with this key, or -1.
    int RowOf(int64_t key) const;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // The role that gives a row's key.
    static constexpr int KeyRole = Qt::UserRole + 1;

private:
    QStringList headers_;
    CListRows rows_;
    int columns_ = 1;
};
