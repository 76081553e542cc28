// The "Previous Entries" list of the Health and Journal pages: one date a
// row, the page date's row selected.
#pragma once

#include <QListView>

#include "controls/rows.h"

class CRowsModel;
class QDateEdit;

// The width the longest long date takes in this widget's font.
int LongDateWidth(const QWidget* widget);
// A long-form date picker wide enough for every date.
void FitLongDates(QDateEdit* picker);

class CEntryList : public QListView {
    Q_OBJECT
public:
    explicit CEntryList(QWidget* parent = nullptr);

    // Shows the rows with this one selected (none for -1); emits nothing.
    void SetRows(CListRows rows, int selected);
    const CRowsModel* Rows() const { return rows_; }

signals:
    // The person chose a row.
    void entryChosen(int row, qint64 key);

private:
    CRowsModel* rows_;
    bool filling_ = false;
};
