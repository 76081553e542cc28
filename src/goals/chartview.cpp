// SPDX-License-Identifier: GPL-3.0-or-later
#include "goals/chartview.h"

#include <QCategoryAxis>
#include <QChart>
#include <QDateTime>
#include <QDateTimeAxis>
#include <QLegend>
#include <QLineSeries>
#include <QPainter>
#include <QValueAxis>
#include <algorithm>
#include <limits>
#include <map>

namespace {

// Splits 0xRRGGBB by byte: 0xC62828 gives red 198, green 40, blue 40.
QColor ColourOf(ChartColour c)
{
    return QColor((c >> 16) & 0xFF, (c >> 8) & 0xFF, c & 0xFF);
}

// Chart times are in seconds, while Qt's date axes count milliseconds. Points, ranges and ticks
// must all pass through here, or curves and axes would no longer line up.
double Msecs(double seconds)
{
    return seconds * 1000.0;
}

}  // namespace

// Turns "%Y-%m-%d" into "yyyy-MM-dd". Note that the case of M is reversed: %m is the month, which
// is MM in Qt, and %M the minutes, mm. A lone % at the end is copied as it stands.
QString QtDateFormat(const std::string& format)
{
    QString out;
    for (size_t i = 0; i < format.size(); ++i) {
        if (format[i] != '%' || i + 1 == format.size()) {
            out += QChar::fromLatin1(format[i]);
            continue;
        }
        switch (format[++i]) {
        case 'Y': out += QStringLiteral("yyyy"); break;
        case 'm': out += QStringLiteral("MM"); break;
        case 'd': out += QStringLiteral("dd"); break;
        case 'H': out += QStringLiteral("HH"); break;
        case 'I': out += QStringLiteral("hh"); break;
        case 'M': out += QStringLiteral("mm"); break;
        case 'S': out += QStringLiteral("ss"); break;
        // The space sets AM or PM off from the digits before it; trimmed() drops it again when the
        // format starts with %p.
        case 'p': out += QStringLiteral(" AP"); break;
        default: out += QChar::fromLatin1(format[i]); break;
        }
    }
    return out.trimmed();
}

CChartView::CChartView(QWidget* parent) : QChartView(parent)
{
    setObjectName(QStringLiteral("chart"));
    setAccessibleName(tr("Chart"));
    // It takes no keys and draws no focus, so Tab passes it by.
    setFocusPolicy(Qt::NoFocus);
    setRenderHint(QPainter::Antialiasing);
}

// Builds a new QChart from the description each time and swaps it in at the end. The order
// matters: the x range is needed for the x axis, axes and series must be in the chart before they
// are attached to each other, and the y ranges are set last.
void CChartView::Show(const CChart& description)
{
    auto* chart = new QChart;
    chart->setBackgroundBrush(Qt::white);
    chart->setPlotAreaBackgroundBrush(ColourOf(description.innerColour));
    chart->setPlotAreaBackgroundVisible(true);
    chart->legend()->setVisible(description.showLegend);
    chart->legend()->setAlignment(Qt::AlignBottom);
    chart->setMargins(QMargins(4, 4, 4, 4));

    // The x range and its ticks on whole dates come laid out with the
    // description; without them, the range of every point.
    double first = std::numeric_limits<double>::max();
    // Starting with the ends reversed makes first > last the sign that no curve has a point.
    // Hidden curves count towards the x range too, so hiding one does not shift the dates.
    double last = std::numeric_limits<double>::lowest();
    for (const CChartCurve& c : description.Curves())
        for (const CChartPoint& p : c.points) {
            first = std::min(first, static_cast<double>(p.x));
            last = std::max(last, static_cast<double>(p.x));
        }
    const CChartAxis* xDescription = description.GetXAxis(0);
    // With no x axis or no points, an empty chart still replaces the old one, so no stale curves
    // stay on show.
    if (!xDescription || first > last) {
        Replace(chart);
        return;
    }
    // The laid-out span can only widen the range, so a point outside it is still drawn.
    if (description.xLow < description.xHigh) {
        first = std::min(first, static_cast<double>(description.xLow));
        last = std::max(last, static_cast<double>(description.xHigh));
    } else if (first == last) {
        // A single moment has no width to draw on, so it gets half a day (43,200 s) on either
        // side.
        first -= 43200;
        last += 43200;
    }
    QAbstractAxis* x = nullptr;
    if (!description.xTicks.empty()) {
        auto* ticks = new QCategoryAxis;
        ticks->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
        ticks->setRange(Msecs(first), Msecs(last));
        // Each label gets the width of the span that ends at its tick: the
        // first one, at the left end, a span as wide as the next.
        const auto& at = description.xTicks;
        // With only one tick there is no next span to measure, so a day is used.
        const double before = at.size() > 1 ? static_cast<double>(at[1].at - at[0].at) : 86400.0;
        ticks->setStartValue(Msecs(std::min(first, at[0].at - before)));
        // QCategoryAxis ignores a label it already has and a value not above the previous one, so
        // the ticks must be ascending with distinct labels.
        for (const CChartTick& t : description.xTicks)
            ticks->append(QString::fromStdString(t.label), Msecs(t.at));
        x = ticks;
    } else {
        auto* dates = new QDateTimeAxis;
        dates->setFormat(QtDateFormat(xDescription->displayFormat.empty() ? "%m/%d" : xDescription->displayFormat));
        dates->setRange(QDateTime::fromMSecsSinceEpoch(static_cast<qint64>(Msecs(first))),
                        QDateTime::fromMSecsSinceEpoch(static_cast<qint64>(Msecs(last))));
        // About one tick a day, held between 2 and 8: a span of 3 days gets 4 ticks, one of 30
        // days gets 8.
        dates->setTickCount(std::clamp(static_cast<int>((last - first) / 86400) + 1, 2, 8));
        x = dates;
    }
    x->setTitleText(QString::fromStdString(xDescription->label));
    x->setGridLineVisible(xDescription->showGrid);
    chart->addAxis(x, Qt::AlignBottom);

    // One Qt axis for each described y axis that a drawn curve uses.
    std::map<int, QAbstractAxis*> yAxes;
    for (const CChartCurve& c : description.Curves()) {
        // The first drawn curve on an axis creates it and later ones share it. An axis used only
        // by hidden or empty curves is not made at all.
        if (!c.visible || c.points.empty() || yAxes.count(c.yAxis))
            continue;
        // Null when the curve names an axis the description does not have; it then gets a plain
        // value axis on the left with one decimal.
        const CChartAxis* d = description.GetYAxis(c.yAxis);
        QAbstractAxis* axis = nullptr;
        if (d && d->dateTime) {
            auto* t = new QDateTimeAxis;
            t->setFormat(QtDateFormat(d->displayFormat));
            axis = t;
        } else {
            auto* v = new QValueAxis;
            // As many decimals as the step between ticks needs.
            const int decimals = d && d->scaled ? std::clamp(d->scale.decimals, 0, 9) : 1;
            v->setLabelFormat(QStringLiteral("%.") + QString::number(decimals) + QLatin1Char('f'));
            axis = v;
        }
        if (d) {
            axis->setTitleText(QString::fromStdString(d->label));
            axis->setGridLineVisible(d->showGrid);
            axis->setGridLineColor(ColourOf(d->gridColour));
            axis->setLinePenColor(ColourOf(d->colour));
            axis->setLabelsColor(ColourOf(d->colour));
            axis->setVisible(d->visible);
        }
        const bool left = !d || d->placement == AxisPlacement::Left;
        chart->addAxis(axis, left ? Qt::AlignLeft : Qt::AlignRight);
        yAxes[c.yAxis] = axis;
    }

    for (const CChartCurve& c : description.Curves()) {
        // Must skip the same curves as the loop that made the axes; otherwise yAxes[c.yAxis] below
        // would insert a null axis and attach it.
        if (!c.visible || c.points.empty())
            continue;
        auto* series = new QLineSeries;
        series->setName(QString::fromStdString(c.label));
        QPen pen(ColourOf(c.colour));
        pen.setWidthF(2);
        series->setPen(pen);
        // Each point is marked only while there are fewer than 120, before the marks run together.
        series->setPointsVisible(c.points.size() < 120);
        QList<QPointF> points;
        points.reserve(static_cast<qsizetype>(c.points.size()));
        // On an axis of dates or times y is a time as well and needs the same change to
        // milliseconds; a plain value must not be scaled.
        for (const CChartPoint& p : c.points)
            points.append(QPointF(Msecs(p.x), c.yAxis >= 0 && description.GetYAxis(c.yAxis) &&
                                                      description.GetYAxis(c.yAxis)->dateTime
                                                  ? Msecs(p.y)
                                                  : p.y));
        series->replace(points);
        chart->addSeries(series);
        series->attachAxis(x);
        series->attachAxis(yAxes[c.yAxis]);
    }
    // Each y axis spans every point of its curves; value axes round it.
    for (auto& [index, axis] : yAxes) {
        double low = std::numeric_limits<double>::max();
        double high = std::numeric_limits<double>::lowest();
        for (const CChartCurve& c : description.Curves())
            if (c.visible && c.yAxis == index)
                for (const CChartPoint& p : c.points) {
                    low = std::min(low, p.y);
                    high = std::max(high, p.y);
                }
        // Still reversed when no y could be compared: a NaN never replaces low or high. The axis
        // then keeps Qt's own range.
        if (low > high)
            continue;
        const CChartAxis* d = description.GetYAxis(index);
        // A scale worked out beforehand is used unchanged, with the tick count that puts each tick
        // on a step: 0 to 100 by 20 gives 6.
        if (auto* v = qobject_cast<QValueAxis*>(axis); v && d && d->scaled) {
            v->setRange(d->scale.low, d->scale.high);
            v->setTickCount(std::max(d->scale.TickCount(), 2));
        } else if (v) {
            // A flat curve would give a range of no height, so it is widened first;
            // applyNiceNumbers then rounds the range just set and picks the ticks.
            if (low == high) {
                low -= 1;
                high += 1;
            }
            v->setRange(low, high);
            v->applyNiceNumbers();
        } else if (auto* t = qobject_cast<QDateTimeAxis*>(axis)) {
            // The same for times, still in seconds here: half an hour either way.
            if (low == high) {
                low -= 1800;
                high += 1800;
            }
            t->setRange(QDateTime::fromMSecsSinceEpoch(static_cast<qint64>(Msecs(low))),
                        QDateTime::fromMSecsSinceEpoch(static_cast<qint64>(Msecs(high))));
        }
    }
    Replace(chart);
}

void CChartView::resizeEvent(QResizeEvent* event)
{
    QChartView::resizeEvent(event);
    // Qt's view raises its minimum to the chart's and never lowers it, so
    // one crowded chart would keep the page wide until a restart.
    setMinimumSize(0, 0);
}

// setChart takes ownership of the new chart and hands the old one back to the caller, so it is
// deleted here, and only once the view no longer uses it.
void CChartView::Replace(QChart* chart)
{
    QChart* old = this->chart();
    setChart(chart);
    delete old;
}

// Changes only the chart now on view; the next Show takes the legend from its description again.
void CChartView::SetLegendShown(bool shown)
{
    chart()->legend()->setVisible(shown);
}

int CChartView::SeriesCount() const
{
    return static_cast<int>(chart()->series().size());
}

// Draws the live chart itself rather than a copy, so it is resized for the page and put back
// afterwards. The target must have a width above 0, as the layout height is divided by it.
void CChartView::Render(QPainter& painter, const QRectF& target)
{
    // Laid out afresh at a landscape size, then scaled onto the page whole.
    QChart* c = chart();
    const QRectF shown = c->geometry();
    // The layout is 1000 wide with the page's proportions, but its height stays within 400 to 700.
    // A target of 2000 x 3000 would ask for 1500 and gets 700; the scale is then 2, and the chart
    // fills 2000 x 1400 at the top of the target.
    const QSizeF layout(1000, std::clamp(1000 * target.height() / target.width(), 400.0, 700.0));
    c->setGeometry(QRectF(QPointF(0, 0), layout));
    const double scale = std::min(target.width() / layout.width(), target.height() / layout.height());
    const QRectF onPage(target.topLeft(), layout * scale);
    scene()->render(&painter, onPage, QRectF(QPointF(0, 0), layout), Qt::KeepAspectRatio);
    // Gives the chart on screen its former size back; without this it would keep the page layout
    // until something resized it.
    c->setGeometry(shown);
}
