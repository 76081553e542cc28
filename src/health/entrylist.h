// SPDX-License-Identifier: GPL-3.0-or-later
// The date controls of the Health and Journal pages: the page date's picker
// and the "Previous Entries" list, one date a row.
#pragma once

#include <QListView>

#include "controls/rows.h"

class CDatePicker;
class CRowsModel;

// The page date's picker: the long date, wide enough for every date, taken
// once typing is done, and Enter moving on.
CDatePicker* PageDatePicker(QWidget* parent, const QString& objectName);

class CEntryList : public QListView {
    Q_OBJECT
public:
    explicit CEntryList(QWidget* parent = nullptr);

    // Shows the rows with this one selected (none for -1); emits nothing.
    void SetRows(CListRows rows, int selected);

signals:
    // The person chose a row.
    void entryChosen(qint64 key);

private:
    CRowsModel* rows_;
    bool filling_ = false;
};
