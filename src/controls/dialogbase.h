// SPDX-License-Identifier: GPL-3.0-or-later
// The base of every dialog: gives it the active user's list colours.
#pragma once

#include <QColor>
#include <QDialog>

class CDialogBase : public QDialog {
    Q_OBJECT
public:
    explicit CDialogBase(QWidget* parent = nullptr);

    // The colours every dialog and list uses, from the active user's profile
    // (Windows colour values 0x00BBGGRR), or the defaults where the two are
    // too alike to read. Set by the application whenever the active user or
    // the options change.
    static void SetListColours(int32_t textColour, int32_t backColour);
    static QColor ListTextColour();
    static QColor ListBackColour();
    static QColor FromColourRef(int32_t colourRef);

protected:
    void ApplyListColours();
};
