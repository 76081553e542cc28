// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/shellimages.h"

#include <QIcon>
#include <QPainter>
#include <QPainterPath>
#include <cmath>

namespace {

// Every image is drawn on a 32 by 32 grid and scaled.
constexpr qreal kGrid = 32;

// The width is in grid units and scales with the image: 1.4 is 1.4 pixels at size 32 and 2.8 at
// size 64.
QPen Outline(const QColor& c, qreal width = 1.4)
{
    return QPen(c, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// The point (x, y) is the centre of the head, and scale stretches the figure about it. At (12, 12)
// with scale 1 the body spans x from 4.5 to 19.5 and ends at y 26.
void DrawPerson(QPainter& p, qreal x, qreal y, qreal scale, const QColor& fill)
{
    p.setPen(Outline(fill.darker(160)));
    p.setBrush(fill);
    p.drawEllipse(QPointF(x, y), 4.2 * scale, 4.2 * scale);
    QPainterPath body;
    body.moveTo(x - 7.5 * scale, y + 14 * scale);
    // The curve only leans towards its control points: its top lies 7.25 * scale below the head's
    // centre, clear of the head, whose radius is 4.2 * scale.
    body.cubicTo(x - 7.5 * scale, y + 5 * scale, x + 7.5 * scale, y + 5 * scale, x + 7.5 * scale, y + 14 * scale);
    body.closeSubpath();
    p.drawPath(body);
}

// The paler, smaller person comes first so that the front one overlaps it.
void DrawUsers(QPainter& p)
{
    DrawPerson(p, 20, 9, 0.85, QColor(120, 160, 220));
    DrawPerson(p, 12, 12, 1.0, QColor(70, 120, 200));
}

// Teeth and ring are united into one path before drawing, so that the pen follows the outer edge
// only and no lines show where they meet.
void DrawOptions(QPainter& p)
{
    const QPointF c(16, 16);
    p.setPen(Outline(QColor(70, 70, 80)));
    p.setBrush(QColor(150, 150, 165));
    QPainterPath gear;
    for (int i = 0; i < 8; ++i) {
        const qreal a = i * M_PI / 4;
        QTransform t;
        // The last operation added to a QTransform acts on the point first: the tooth, built
        // around the origin, is turned there and then moved to the centre.
        t.translate(c.x(), c.y());
        t.rotateRadians(a);
        QPainterPath tooth;
        // Reaches from 7 to 13 units off the centre, so the ring of radius 9.5 covers its inner
        // end and 3.5 units stick out.
        tooth.addRect(-2.6, -13, 5.2, 6);
        gear = gear.united(t.map(tooth));
    }
    QPainterPath ring;
    ring.addEllipse(c, 9.5, 9.5);
    gear = gear.united(ring);
    QPainterPath hole;
    hole.addEllipse(c, 4, 4);
    // Subtracting the hole leaves it transparent, where painting it would need a background
    // colour.
    p.drawPath(gear.subtracted(hole));
}

void DrawGoals(QPainter& p)
{
    const QPointF c(15, 17);
    const QColor red(205, 45, 45);
    p.setPen(Outline(red.darker(140), 1));
    // Largest disc first, as each covers the middle of the one before: radii 13, 9.7, 6.4 and 3.1,
    // in red, white, red, white.
    for (int i = 0; i < 4; ++i) {
        p.setBrush(i % 2 ? QColor(Qt::white) : red);
        const qreal r = 13 - 3.3 * i;
        p.drawEllipse(c, r, r);
    }
    p.setPen(Outline(QColor(60, 60, 60), 1.8));
    p.drawLine(QPointF(c.x(), c.y()), QPointF(29, 3));
    p.setPen(Outline(QColor(60, 60, 60), 1.2));
    p.drawLine(QPointF(29, 3), QPointF(25, 3.5));
    p.drawLine(QPointF(29, 3), QPointF(28.5, 7));
}

// Every point is a fraction of the box, so one shape serves both DrawFoodFinder and DrawDiet. The
// pen widths are not, and stay the same for a small apple.
void DrawApple(QPainter& p, const QRectF& box, const QColor& colour)
{
    const qreal w = box.width(), h = box.height(), x = box.left(), y = box.top();
    QPainterPath apple;
    apple.moveTo(x + w * 0.5, y + h * 0.22);
    // The control point at 1.08 lies outside the box, but the curve itself reaches only about 0.95
    // of the width. The last curve below mirrors this one, so change the two together.
    apple.cubicTo(x + w * 0.85, y + h * 0.02, x + w * 1.08, y + h * 0.45, x + w * 0.86, y + h * 0.78);
    apple.cubicTo(x + w * 0.74, y + h * 0.98, x + w * 0.58, y + h * 0.98, x + w * 0.5, y + h * 0.92);
    apple.cubicTo(x + w * 0.42, y + h * 0.98, x + w * 0.26, y + h * 0.98, x + w * 0.14, y + h * 0.78);
    apple.cubicTo(x - w * 0.08, y + h * 0.45, x + w * 0.15, y + h * 0.02, x + w * 0.5, y + h * 0.22);
    p.setPen(Outline(colour.darker(150)));
    p.setBrush(colour);
    p.drawPath(apple);
    p.setPen(Outline(QColor(110, 70, 30), 1.6));
    p.drawLine(QPointF(x + w * 0.5, y + h * 0.22), QPointF(x + w * 0.55, y));
    p.setPen(Outline(QColor(40, 120, 40), 1));
    p.setBrush(QColor(80, 170, 60));
    QPainterPath leaf;
    leaf.moveTo(x + w * 0.55, y + h * 0.1);
    leaf.quadTo(x + w * 0.75, y - h * 0.08, x + w * 0.9, y + h * 0.05);
    leaf.quadTo(x + w * 0.72, y + h * 0.2, x + w * 0.55, y + h * 0.1);
    p.drawPath(leaf);
}

void DrawFoodFinder(QPainter& p)
{
    DrawApple(p, QRectF(3, 4, 18, 20), QColor(215, 55, 50));
    p.setPen(Outline(QColor(50, 50, 60), 2));
    // The alpha of 150 lets the apple drawn before it show through the lens.
    p.setBrush(QColor(200, 225, 255, 150));
    p.drawEllipse(QPointF(19, 17), 7, 7);
    p.setPen(Outline(QColor(50, 50, 60), 3.4));
    p.drawLine(QPointF(24, 22.5), QPointF(29.5, 28.5));
}

void DrawHistory(QPainter& p)
{
    p.setPen(Outline(QColor(90, 90, 100)));
    p.setBrush(Qt::white);
    p.drawRoundedRect(QRectF(5, 3, 22, 26), 2, 2);
    p.setPen(Outline(QColor(70, 110, 190), 1.6));
    for (int i = 0; i < 5; ++i) {
        // Rows fall at y 8, 12.5, 17, 21.5 and 26, inside the sheet, which ends at 29.
        const qreal y = 8 + i * 4.5;
        p.drawLine(QPointF(9, y), QPointF(11, y));
        p.drawLine(QPointF(13.5, y), QPointF(23, y));
    }
}

void DrawHealth(QPainter& p)
{
    QPainterPath heart;
    // Starts at the lower tip, goes up the left side to the dip at (16, 10) and back down the
    // right. The halves mirror each other about x = 16: control point 2 pairs with 30, and 13 with
    // 19.
    heart.moveTo(16, 28);
    heart.cubicTo(2, 18, 2, 6, 9.5, 5.5);
    heart.cubicTo(13, 5.2, 15, 8, 16, 10);
    heart.cubicTo(17, 8, 19, 5.2, 22.5, 5.5);
    heart.cubicTo(30, 6, 30, 18, 16, 28);
    p.setPen(Outline(QColor(150, 20, 30)));
    p.setBrush(QColor(220, 40, 55));
    p.drawPath(heart);
    p.setPen(Outline(Qt::white, 1.6));
    p.setBrush(Qt::NoBrush);
    QPolygonF pulse;
    pulse << QPointF(6, 15) << QPointF(12, 15) << QPointF(14, 11) << QPointF(17, 20) << QPointF(19, 15)
          << QPointF(26, 15);
    p.drawPolyline(pulse);
}

void DrawFitness(QPainter& p)
{
    const QColor iron(75, 75, 85);
    p.setPen(Outline(iron.darker(150), 1));
    p.setBrush(iron.lighter(150));
    p.drawRect(QRectF(8, 14.5, 16, 3));
    p.setBrush(iron);
    // These plates cover x from 3 to 8 and from 24 to 29, so they meet the ends of the bar.
    for (qreal x : {3.0, 24.0}) {
        p.drawRoundedRect(QRectF(x, 9, 5, 14), 1.5, 1.5);
    }
    for (qreal x : {1.0, 29.0})
        p.drawRoundedRect(QRectF(x, 12, 2.5, 8), 1, 1);
}

void DrawDiet(QPainter& p)
{
    DrawApple(p, QRectF(5, 4, 22, 25), QColor(90, 180, 60));
}

void DrawJournal(QPainter& p)
{
    p.setPen(Outline(QColor(90, 50, 20)));
    p.setBrush(QColor(160, 95, 45));
    p.drawRoundedRect(QRectF(6, 3, 20, 26), 2, 2);
    p.setBrush(QColor(250, 245, 230));
    p.setPen(Outline(QColor(150, 130, 100), 1));
    // Starts 3 units in from the cover's left edge, which leaves that strip of brown as the spine.
    p.drawRect(QRectF(9, 3, 17, 26));
    p.setPen(Outline(QColor(120, 120, 140), 1));
    for (int i = 0; i < 4; ++i)
        p.drawLine(QPointF(12, 9 + i * 4.5), QPointF(23, 9 + i * 4.5));
    p.setPen(Outline(QColor(200, 40, 40), 2));
    p.drawLine(QPointF(20, 3), QPointF(20, 12));
}

void DrawGraphs(QPainter& p)
{
    p.setPen(Outline(QColor(60, 60, 70), 1.4));
    p.drawLine(QPointF(4, 4), QPointF(4, 28));
    p.drawLine(QPointF(4, 28), QPointF(29, 28));
    const QColor bars[] = {QColor(70, 130, 200), QColor(90, 170, 70), QColor(230, 160, 40)};
    const qreal heights[] = {10, 17, 13};
    for (int i = 0; i < 3; ++i) {
        p.setPen(Outline(bars[i].darker(140), 1));
        p.setBrush(bars[i]);
        // y grows downwards, so a bar starts at 28 less its height: the one of 17 runs from 11
        // down to the axis at 28.
        p.drawRect(QRectF(7 + i * 7, 28 - heights[i], 5, heights[i]));
    }
    p.setPen(Outline(QColor(200, 40, 40), 1.8));
    p.setBrush(Qt::NoBrush);
    QPolygonF line;
    line << QPointF(6, 20) << QPointF(13, 14) << QPointF(19, 16) << QPointF(28, 6);
    p.drawPolyline(line);
}

}  // namespace

QPixmap ShellPixmap(ShellImage image, int size, qreal devicePixelRatio)
{
    // The size is in logical pixels: 24 at a ratio of 2 gives 48 by 48 real ones. With the ratio
    // set before the painter opens, drawing stays in logical units.
    QPixmap pixmap(QSize(size, size) * devicePixelRatio);
    pixmap.setDevicePixelRatio(devicePixelRatio);
    // A new QPixmap holds undefined pixels until it is filled.
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // kGrid is a qreal, so size 24 gives 0.75; an integer division would give 0.
    p.scale(size / kGrid, size / kGrid);
    switch (image) {
    case ShellImage::Users: DrawUsers(p); break;
    case ShellImage::Options: DrawOptions(p); break;
    case ShellImage::Goals: DrawGoals(p); break;
    case ShellImage::FoodFinder: DrawFoodFinder(p); break;
    case ShellImage::History: DrawHistory(p); break;
    case ShellImage::Health: DrawHealth(p); break;
    case ShellImage::Fitness: DrawFitness(p); break;
    case ShellImage::Diet: DrawDiet(p); break;
    case ShellImage::Journal: DrawJournal(p); break;
    case ShellImage::Graphs: DrawGraphs(p); break;
    }
    return pixmap;
}

QIcon ProgramIcon()
{
    // An installed program has its icon in the theme, as the desktop shows it.
    if (QIcon::hasThemeIcon(QStringLiteral(FENNICK_APP_ID)))
        return QIcon::fromTheme(QStringLiteral(FENNICK_APP_ID));
    QIcon icon;
    // Each size is drawn afresh from the shapes, so that QIcon has a close match to pick instead
    // of stretching a single bitmap.
    for (int size : {16, 24, 32, 48, 64, 128})
        icon.addPixmap(ShellPixmap(ShellImage::Diet, size));
    return icon;
}
