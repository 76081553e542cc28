// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/piechartctrl.h"

#include <QMouseEvent>
#include <QPainter>
#include <cmath>
#include <qdrawutil.h>

namespace {

// Fonts are asked for by the height of their character cell (ascent and
// descent); Arial's cell is 2288/2048 of its em.
QFont ArialOfCellHeight(int cellHeight)
{
    QFont font(QStringLiteral("Arial"));
    font.setStyleHint(QFont::SansSerif);
    font.setWeight(QFont::Normal);
    // setPixelSize sets the em, not the cell, so the height is scaled down first: a cell of 15
    // gives 13 pixels, one of 13 gives 12.
    font.setPixelSize(static_cast<int>(std::lround(cellHeight * 2048.0 / 2288.0)));
    return font;
}

constexpr int kCaptionCellHeight = 15;
constexpr int kLabelCellHeight = 13;

QColor ToColor(CRgb c)
{
    return QColor(c.red, c.green, c.blue);
}

CRgb ToRgb(const QColor& c)
{
    return CRgb{static_cast<uint8_t>(c.red()), static_cast<uint8_t>(c.green()), static_cast<uint8_t>(c.blue())};
}

QRectF CircleRect(const CPieRect& square)
{
    // Inside the square, so the one-pixel outline stays within it.
    return QRectF(square.x + 0.5, square.y + 0.5, square.width - 1.0, square.height - 1.0);
}

}  // namespace

CPieChartCtrl::CPieChartCtrl(QWidget* parent)
    : QWidget(parent),
      captionFont_(ArialOfCellHeight(kCaptionCellHeight)),
      labelFont_(ArialOfCellHeight(kLabelCellHeight))
{
    setCursor(Qt::CrossCursor);
    // Qt no longer clears the background before a paint, so paintEvent must cover the whole
    // widget. It does, because Render begins by filling the full rectangle.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    Relayout();
    UpdateDescription();
}

void CPieChartCtrl::Clear()
{
    slices_.clear();
    Redraw();
}

void CPieChartCtrl::AddSlice(const QColor& fill, const QColor& text, double value, const QString& label, bool percent)
{
    // The label is kept as UTF-8, which fromStdString expects when the text is drawn. The alpha of
    // both colours is dropped on the way to CRgb.
    AddSlice(MakeSlice(ToRgb(fill), ToRgb(text), value, label.toStdString(), percent));
}

void CPieChartCtrl::AddSlice(const CPieSlice& slice)
{
    slices_.push_back(slice);
    Redraw();
}

void CPieChartCtrl::SetCaption(const QString& caption)
{
    caption_ = caption;
    Relayout();
    Redraw();
}

void CPieChartCtrl::SetLegend(bool on)
{
    legend_ = on;
    Redraw();
}

void CPieChartCtrl::SetPie(std::vector<CPieSlice> slices, const QString& caption)
{
    // The comparison has to come before the move below, which empties the argument. The rotation
    // is left alone, so a pie the user has turned stays turned when its data change.
    if (slices == slices_ && caption == caption_)
        return;  // the same picture: nothing to paint again
    slices_ = std::move(slices);
    caption_ = caption;
    Relayout();
    Redraw();
}

QSize CPieChartCtrl::sizeHint() const
{
    return QSize(170, 140);
}

QSize CPieChartCtrl::minimumSizeHint() const
{
    return QSize(kPieRightMargin + 40, 60);
}

// Depends on the widget's size, the caption font and whether there is a caption, so it must run
// after a change to any of these. It does not mark the buffer stale; the callers do that.
void CPieChartCtrl::Relayout()
{
    const int captionHeight = caption_.isEmpty() ? 0 : QFontMetrics(captionFont_).height();
    square_ = PieSquare(width(), height(), captionHeight);
}

// Paints nothing itself: it marks the buffer stale and asks for a paint event, so several AddSlice
// calls in a row normally cost one rendering.
void CPieChartCtrl::Redraw()
{
    stale_ = true;
    UpdateDescription();
    update();
}

void CPieChartCtrl::UpdateDescription()
{
    // What the picture says, for screen readers.
    QStringList parts;
    // Uses SlicePercent rather than SlicePercentText, so a labelled slice too narrow to carry its
    // percentage in the picture is still read out with it. The legend setting plays no part.
    for (const CPieSlice& slice : slices_)
        if (!slice.label.empty())
            parts << QString::fromStdString(slice.label + " " + SlicePercent(slice.sweep));
    const QString content = parts.isEmpty() ? tr("nothing to show") : parts.join(QStringLiteral(", "));
    setAccessibleDescription(caption_.isEmpty() ? content : caption_ + QStringLiteral(": ") + content);
}

void CPieChartCtrl::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    Relayout();
    // The description does not depend on the size, so marking the picture is enough here.
    stale_ = true;
}

void CPieChartCtrl::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // The buffer holds the window and text colours of the old palette until it is rendered again.
    if (event->type() == QEvent::PaletteChange)
        Redraw();
}

void CPieChartCtrl::paintEvent(QPaintEvent*)
{
    const qreal ratio = devicePixelRatioF();
    // The buffer is measured in device pixels, so this also catches a changed scale: a 200 by 100
    // widget needs 300 by 150 at ratio 1.5, even when nothing was marked stale.
    if (stale_ || buffer_.size() != size() * ratio) {
        buffer_ = QPixmap(size() * ratio);
        // Set before the painter is opened, so that Render can draw in the widget's own
        // coordinates at any scale. That painter ends with this block, before the buffer is copied
        // to the screen.
        buffer_.setDevicePixelRatio(ratio);
        QPainter off(&buffer_);
        Render(off);
        stale_ = false;
    }
    QPainter painter(this);
    painter.drawPixmap(0, 0, buffer_);
}

// Paints from back to front: background, grey circle, the slices in order with their legend lines
// and percentages, the outline, the caption. It relies on Relayout having brought square_ up to
// date.
void CPieChartCtrl::Render(QPainter& p) const
{
    p.fillRect(rect(), palette().color(QPalette::Window));
    p.setRenderHint(QPainter::Antialiasing);
    const QColor windowText = palette().color(QPalette::WindowText);
    const QPen outline(Qt::black, 1);
    const QRectF circle = CircleRect(square_);
    // PieSquare gives an empty square when there is no room; CircleRect would make a negative
    // width of it. The legend and the caption are still drawn then.
    const bool hasPie = square_.width > 0;

    if (hasPie) {
        p.setPen(outline);
        // The grey stays visible wherever the sweeps leave the circle open: slices of 90 and 120
        // degrees leave 150 degrees of it.
        p.setBrush(QColor::fromRgb(kCircleGrey));
        p.drawEllipse(circle);
    }

    const int lineHeight = QFontMetrics(labelFont_).height();
    p.setFont(labelFont_);
    const std::vector<CPieWedge> wedges = PieWedges(rotation_, slices_);
    int legendLine = 0;
    for (size_t i = 0; i < slices_.size(); ++i) {
        const CPieSlice& slice = slices_[i];
        const CPieWedge& wedge = wedges[i];
        if (hasPie && WedgeIsDrawn(square_, wedge)) {
            p.setPen(outline);
            p.setBrush(ToColor(slice.fill));
            // Qt counts sixteenths of a degree anticlockwise from three o'clock.
            p.drawPie(circle, (90 - wedge.start) * 16, -wedge.sweep * 16);
        }
        // Does not ask whether the wedge was drawn: a labelled slice with sweep 0 still gets its
        // legend line. A slice without a label takes no line, hence a counter apart from i.
        if (legend_ && !slice.label.empty()) {
            const CPieRect box = LegendBox(width(), lineHeight, legendLine);
            const QBrush fill(ToColor(slice.fill));
            // Smoothing would blur the panel's one-pixel edges; it is switched back on for the
            // texts and the next wedge.
            p.setRenderHint(QPainter::Antialiasing, false);
            qDrawWinPanel(&p, box.x, box.y, box.width, box.height, palette(), true, &fill);
            p.setRenderHint(QPainter::Antialiasing);
            p.setPen(windowText);
            p.drawText(QRect(0, box.y, LegendTextRight(width(), lineHeight), lineHeight),
                       Qt::AlignRight | Qt::AlignVCenter, QString::fromStdString(slice.label));
            ++legendLine;
        }
        const std::string percent = SlicePercentText(slice.sweep);
        if (hasPie && !percent.empty()) {
            const CPiePoint centre = PercentCentre(square_, wedge);
            p.setPen(ToColor(slice.text));
            // The rectangle is only a frame around the centre point, wider and higher than the
            // text, so that AlignCenter puts the middle of the text on that point.
            const QRectF around(centre.x - 50, centre.y - lineHeight, 100, 2.0 * lineHeight);
            p.drawText(around, Qt::AlignCenter, QString::fromStdString(percent));
        }
    }

    // The wedges have painted over the first outline, so the circle is traced once more, without a
    // fill that would hide them.
    if (hasPie) {
        p.setPen(outline);
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(circle);
    }
    if (!caption_.isEmpty()) {
        p.setFont(captionFont_);
        p.setPen(windowText);
        // drawText with a point takes the baseline, so the ascent is added to put the top of the
        // text one pixel below the edge.
        p.drawText(QPoint(1, 1 + QFontMetrics(captionFont_).ascent()), caption_);
    }
}

void CPieChartCtrl::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return QWidget::mousePressEvent(event);
    // While the button is held, the moves come here wherever the mouse goes.
    dragging_ = true;
    dragX_ = qRound(event->position().x());
}

void CPieChartCtrl::mouseMoveEvent(QMouseEvent* event)
{
    if (!dragging_)
        return QWidget::mouseMoveEvent(event);
    const int x = qRound(event->position().x());
    if (x == dragX_)
        return;
    // Only the distance since the last handled move is added, which is why dragX_ follows the
    // mouse. From rotation 350, a move from x 100 to 115 gives 5.
    rotation_ = RotatedBy(rotation_, x - dragX_);
    dragX_ = x;
    stale_ = true;
    // Redraw is not used, since turning the pie changes nothing in the description.
    update();
}

void CPieChartCtrl::mouseReleaseEvent(QMouseEvent* event)
{
    // Releasing another button during a drag does not end it.
    if (event->button() == Qt::LeftButton)
        dragging_ = false;
    QWidget::mouseReleaseEvent(event);
}
