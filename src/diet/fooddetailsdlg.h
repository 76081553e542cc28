// Food Details: everything known about one food, with the quality of its
// protein. Changes no data.
#pragma once

#include <cstdint>

#include "controls/dialogbase.h"

class CDataStore;
class QLabel;
class QTreeView;

class QChartView;
class QBarSeries;

class CFoodDetailsDlg : public CDialogBase {
    Q_OBJECT
public:
    CFoodDetailsDlg(const CDataStore& store, int32_t foodId, QWidget* parent = nullptr);

    QBarSeries* ComparisonSeries() const { return series_; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QTreeView* nutrients_ = nullptr;
    QChartView* chart_ = nullptr;
    QBarSeries* series_ = nullptr;
};
