// Draws a chart description with Qt Charts: one shared date axis, a y axis
// of its own for each curve, alternating sides; and prints it on one page.
#pragma once

#include <QChartView>

#include "goals/chart.h"

class QPainter;

class CChartView : public QChartView {
    Q_OBJECT
public:
    explicit CChartView(QWidget* parent = nullptr);

    // Rebuilds what is drawn from the description.
    void Show(const CChart& chart);
    void SetLegendShown(bool shown);
    // The series drawn, in curve order (hidden curves are not drawn).
    int SeriesCount() const;

    // Draws the chart filling `target` of the painter's device.
    void Render(QPainter& painter, const QRectF& target);

private:
    void Replace(QChart* chart);
};

// strftime-like "%m/%d" as QDateTime's "MM/dd".
QString QtDateFormat(const std::string& format);
