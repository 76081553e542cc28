// SPDX-License-Identifier: GPL-3.0-or-later
// Draws a chart description with Qt Charts: one shared date axis, a y axis
// of its own for each curve, alternating sides; and prints it on one page.
// Part of the module of Qt's optional parts (app/qtparts.h).
#pragma once

#include <QChartView>

#include "app/qtparts.h"
#include "goals/chart.h"

class QPainter;

class CChartView : public QChartView, public CChartSurface {
    Q_OBJECT
public:
    explicit CChartView(QWidget* parent = nullptr);

    QWidget* Widget() override { return this; }
    void Show(const CChart& chart) override;
    void SetLegendShown(bool shown) override;
    int SeriesCount() const override;
    void Render(QPainter& painter, const QRectF& target) override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void Replace(QChart* chart);
};

// strftime-like "%m/%d" as QDateTime's "MM/dd".
QString QtDateFormat(const std::string& format);
