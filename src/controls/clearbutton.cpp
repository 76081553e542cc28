// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/clearbutton.h"

#include <QAction>
#include <QIcon>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>

namespace {
// Draws a white cross on a disc and puts it at the trailing end of a line edit as an action that
// shows only while there is text. The edit is the action's parent, so the two go together.
QPixmap ClearPixmap(int size, qreal ratio, const QColor& circle)
{
    // Sized in device pixels: 16 at a ratio of 2 makes 32 by 32, while the drawing below still
    // counts in 16 units.
    QPixmap pixmap(QSize(size, size) * ratio);
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(circle);
    p.drawEllipse(QRectF(1, 1, size - 2, size - 2));
    p.setPen(QPen(Qt::white, size / 8.0, Qt::SolidLine, Qt::RoundCap));
    const qreal a = size * 0.33, b = size * 0.67;
    p.drawLine(QPointF(a, a), QPointF(b, b));
    p.drawLine(QPointF(a, b), QPointF(b, a));
    return pixmap;
}
}  // namespace

void AddClearButton(QLineEdit* edit)
{
    const qreal ratio = edit->devicePixelRatioF();
    const QColor circle = edit->palette().color(QPalette::Text);
    QIcon icon;
    icon.addPixmap(ClearPixmap(16, ratio, QColor(circle.red(), circle.green(), circle.blue(), 150)));
    auto* clear = new QAction(icon, QLineEdit::tr("Clear text"), edit);
    clear->setObjectName(QStringLiteral("clearTextAction"));
    // textChanged tells only of later changes, so text already in the edit is looked at here.
    clear->setVisible(!edit->text().isEmpty());
    edit->addAction(clear, QLineEdit::TrailingPosition);
    QObject::connect(edit, &QLineEdit::textChanged, clear,
                     [clear](const QString& text) { clear->setVisible(!text.isEmpty()); });
    QObject::connect(clear, &QAction::triggered, edit, [edit] {
        if (edit->text().isEmpty())
            return;
        edit->clear();
        // clear() emits textChanged but not textEdited, which listeners that follow only the
        // person's own changes wait for.
        emit edit->textEdited(QString());
    });
}
