// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/dialogbase.h"

#include <QPalette>

#include "controls/listcolours.h"

namespace {
int32_t g_textColour = 0;
int32_t g_backColour = 0x00E3DDDA;
}  // namespace

CDialogBase::CDialogBase(QWidget* parent) : QDialog(parent)
{
    ApplyListColours();
}

void CDialogBase::SetListColours(int32_t textColour, int32_t backColour)
{
    const CListColours shown = DisplayListColours(textColour, backColour);
    g_textColour = shown.text;
    g_backColour = shown.back;
}

QColor CDialogBase::FromColourRef(int32_t colourRef)
{
    return QColor(colourRef & 0xFF, (colourRef >> 8) & 0xFF, (colourRef >> 16) & 0xFF);
}

QColor CDialogBase::ListTextColour()
{
    return FromColourRef(g_textColour);
}

QColor CDialogBase::ListBackColour()
{
    return FromColourRef(g_backColour);
}

void CDialogBase::ApplyListColours()
{
    QPalette p = palette();
    // The disabled group keeps the style's colours, so that a disabled
    // control looks disabled.
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        p.setColor(group, QPalette::Window, ListBackColour());
        p.setColor(group, QPalette::Button, ListBackColour());
        p.setColor(group, QPalette::WindowText, ListTextColour());
        p.setColor(group, QPalette::ButtonText, ListTextColour());
    }
    setPalette(p);
    setAutoFillBackground(true);
}
