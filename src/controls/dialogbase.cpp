#include "controls/dialogbase.h"

#include <QPalette>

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
    g_textColour = textColour;
    g_backColour = backColour;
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
    p.setColor(QPalette::Window, ListBackColour());
    p.setColor(QPalette::Button, ListBackColour());
    p.setColor(QPalette::WindowText, ListTextColour());
    p.setColor(QPalette::ButtonText, ListTextColour());
    setPalette(p);
    setAutoFillBackground(true);
}
