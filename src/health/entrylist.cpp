// SPDX-License-Identifier: GPL-3.0-or-later
#include "health/entrylist.h"

#include <QStyle>

#include "controls/datetimepickers.h"
#include "controls/keyboard.h"
#include "controls/look.h"
#include "controls/rowsmodel.h"

// Builds a page's date controls: a picker with one fixed setup, and a list whose rows stand for
// keys. SetRows hands new rows to the shared row model and selects one; a selection made by the
// person goes out through entryChosen as that row's key. The filling_ flag separates the two, so
// it must stay set until the programmed selection is finished.
CDatePicker* PageDatePicker(QWidget* parent, const QString& objectName)
{
    auto* picker = new CDatePicker(true, parent);
    picker->setObjectName(objectName);
    picker->setAccessibleName(QObject::tr("Date"));
    // A typed date counts once typed, not at every digit.
    picker->setKeyboardTracking(false);
    picker->setMinimumWidth(LongDateWidth(picker) + picker->style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 24);
    MoveFocusOnEnter(picker);
    return picker;
}

CEntryList::CEntryList(QWidget* parent) : QListView(parent), rows_(new CRowsModel(this))
{
    setObjectName(QStringLiteral("previousEntries"));
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setUniformItemSizes(true);
    setModel(rows_);
    ApplyListColours(this);
    // Wide enough for every date, and no wider.
    setFixedWidth(LongDateWidth(this) + style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 12);
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this, [this](const QItemSelection& chosen) {
        // Skips the changes SetRows causes and those that leave nothing newly selected, such as a
        // cleared selection, for which there is no row to look up.
        if (filling_ || chosen.indexes().isEmpty())
            return;
        const int row = chosen.indexes().first().row();
        emit entryChosen(rows_->Key(row));
    });
}

void CEntryList::SetRows(CListRows rows, int selected)
{
    filling_ = true;
    rows_->SetRows(std::move(rows));
    if (selected >= 0) {
        const QModelIndex index = rows_->index(selected, 0);
        selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
        scrollTo(index);
    }
    filling_ = false;
}
