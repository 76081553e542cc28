// SPDX-License-Identifier: GPL-3.0-or-later
// The pie chart control: slices clockwise from the top over a grey circle,
// percentages on the wide ones, an optional legend at the top right and a
// caption at the top left. Dragging with the left button turns the pie.
#pragma once

#include <QPixmap>
#include <QString>
#include <QWidget>
#include <vector>

#include "controls/piechart.h"

class CPieChartCtrl : public QWidget {
    Q_OBJECT
public:
    explicit CPieChartCtrl(QWidget* parent = nullptr);

    void Clear();
    // A percentage's sweep is value × 3.6 degrees, else value is in degrees.
    void AddSlice(const QColor& fill, const QColor& text, double value, const QString& label, bool percent);
    void AddSlice(const CPieSlice& slice);
    void SetCaption(const QString& caption);
    // The right pie has a legend, the left one none.
    void SetLegend(bool on);
    // New slices and caption at once, redrawn once (not at all when they are
    // the ones shown).
    void SetPie(std::vector<CPieSlice> slices, const QString& caption);

    const std::vector<CPieSlice>& Slices() const { return slices_; }
    QString Caption() const { return caption_; }
    bool Legend() const { return legend_; }
    int Rotation() const { return rotation_; }
    // Where the circle is drawn in the control.
    CPieRect Square() const { return square_; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    static constexpr QRgb kCircleGrey = 0xFF808080;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void Relayout();
    void Redraw();
    void Render(QPainter& painter) const;
    void UpdateDescription();

    std::vector<CPieSlice> slices_;
    QString caption_;
    bool legend_ = false;
    int rotation_ = 0;
    CPieRect square_;
    QFont captionFont_;
    QFont labelFont_;
    QPixmap buffer_;  // the picture, painted off-screen and copied in one step
    bool stale_ = true;
    bool dragging_ = false;
    int dragX_ = 0;
};
