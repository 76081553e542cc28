// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/imagebutton.h"

#include <QEvent>
#include <QPainter>
#include <QStyleOption>

#include "controls/labels.h"

namespace {
// Paints a button from a pixmap and an optional caption, leaving pressed, checked and focus states
// to QAbstractButton and keeping only the hover flag itself. The enter and leave handlers set that
// flag and ask for a repaint, and paintEvent combines it with the other states. sizeHint and
// paintEvent add up image, gap and caption height in the same way, so a change to one belongs in
// the other too.
constexpr int kPadding = 4;
constexpr int kCaptionGap = 2;
}  // namespace

CImageButton::CImageButton(const QPixmap& image, const QString& caption, QWidget* parent)
    : QAbstractButton(parent),
      image_(image)
{
    setText(caption);
    setAccessibleName(AccessibleText(caption));
    setCursor(Qt::PointingHandCursor);
    // Tab reaches the button, but a click leaves the focus where it was.
    setFocusPolicy(Qt::TabFocus);
    setAttribute(Qt::WA_Hover);
}

QSize CImageButton::sizeHint() const
{
    // Measured in layout units, not raw pixels: an image 64 pixels wide with a device pixel ratio
    // of 2 counts as 32.
    const QSize imageSize = image_.deviceIndependentSize().toSize();
    int width = imageSize.width();
    int height = imageSize.height();
    if (!text().isEmpty()) {
        const QFontMetrics fm(font());
        width = std::max(width, fm.horizontalAdvance(text()));
        height += kCaptionGap + fm.height();
    }
    // A 32 by 32 image over a caption 50 wide and 15 high asks for 50 + 8 = 58 by 32 + 2 + 15 + 8
    // = 57.
    return {width + 2 * kPadding, height + 2 * kPadding};
}

bool CImageButton::event(QEvent* event)
{
    // Qt sends this event after the tooltip is stored, so toolTip() already gives the new text. A
    // caption, when there is one, stays the name.
    if (event->type() == QEvent::ToolTipChange && text().isEmpty())
        setAccessibleName(toolTip());
    return QAbstractButton::event(event);
}

void CImageButton::enterEvent(QEnterEvent* event)
{
    hovered_ = true;
    update();
    QAbstractButton::enterEvent(event);
}

void CImageButton::leaveEvent(QEvent* event)
{
    hovered_ = false;
    update();
    QAbstractButton::leaveEvent(event);
}

void CImageButton::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const bool sunken = isDown() || isChecked();
    // The half-pixel inset puts the one-pixel pen on pixel centres; on whole coordinates
    // antialiasing would smear each line over two pixels.
    const QRectF frame = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    if (sunken || hovered_) {
        const QColor base = palette().color(QPalette::Button);
        p.setPen(sunken ? base.darker(160) : base.darker(125));
        p.setBrush(sunken ? base.darker(112) : base.lighter(112));
        p.drawRoundedRect(frame, 4, 4);
    }
    if (hasFocus()) {
        p.setPen(QPen(palette().color(QPalette::Highlight), 1, Qt::DotLine));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(frame.adjusted(2, 2, -2, -2), 3, 3);
    }

    const QSize imageSize = image_.deviceIndependentSize().toSize();
    const QFontMetrics fm(font());
    const int captionHeight = text().isEmpty() ? 0 : kCaptionGap + fm.height();
    const int shift = sunken ? 1 : 0;
    // Image and caption are centred as one block: at height 57 with a 32 high image and a 17 high
    // caption part, top is 4, or 5 when sunken.
    const int top = (height() - imageSize.height() - captionHeight) / 2 + shift;
    const QPoint imageAt((width() - imageSize.width()) / 2 + shift, top);
    if (isEnabled()) {
        p.drawPixmap(imageAt, image_);
    } else {
        p.setOpacity(0.4);
        p.drawPixmap(imageAt, image_);
        // Full opacity again, because the caption is greyed by its disabled palette colour and
        // would otherwise fade twice.
        p.setOpacity(1);
    }
    if (!text().isEmpty()) {
        p.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText));
        const QRect captionRect(shift, top + imageSize.height() + kCaptionGap, width(), fm.height());
        p.drawText(captionRect, Qt::AlignHCenter | Qt::AlignTop, text());
    }
}
