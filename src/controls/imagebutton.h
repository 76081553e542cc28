// SPDX-License-Identifier: GPL-3.0-or-later
// A flat button that shows an image (and optionally a caption under it),
// drawn raised when the mouse is over it and sunken when pressed or checked.
// Screen readers know it by its caption, or by its tooltip when it has none.
#pragma once

#include <QAbstractButton>
#include <QPixmap>

class CImageButton : public QAbstractButton {
    Q_OBJECT
public:
    CImageButton(const QPixmap& image, const QString& caption, QWidget* parent = nullptr);

    QSize sizeHint() const override;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    QPixmap image_;
    bool hovered_ = false;
};
