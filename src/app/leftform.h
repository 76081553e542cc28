// SPDX-License-Identifier: GPL-3.0-or-later
// The navigation pane: six page buttons, of which the shown page's is pressed.
#pragma once

#include <QWidget>
#include <array>

#include "app/pageid.h"

class CImageButton;

class CLeftForm : public QWidget {
    Q_OBJECT
public:
    explicit CLeftForm(QWidget* parent = nullptr);

    // Draws that page's button pressed and the five others released.
    void SetPressed(PageId page);
    CImageButton* Button(PageId page) const { return buttons_[static_cast<int>(page)]; }

    QSize sizeHint() const override;

signals:
    void pageChosen(PageId page);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::array<CImageButton*, kPageCount> buttons_{};
    bool settingPressed_ = false;  // a check state set here, not by the person
};
