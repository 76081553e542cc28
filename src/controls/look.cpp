// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/look.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QPalette>
#include <QStyle>
#include <QStyleFactory>

#include "controls/dialogbase.h"

namespace {
// Marks the lists that take the user's colours, so a change of user reaches
// the lists already made.
constexpr const char* kListColoursProperty = "fennickListColours";
}  // namespace

void ApplyLook(int32_t listTextColour, int32_t listBackColour)
{
    static bool styled = false;
    if (!styled) {
        // Fusion looks the same everywhere and honours the palette fully.
        if (QStyle* fusion = QStyleFactory::create(QStringLiteral("Fusion")))
            QApplication::setStyle(fusion);
        styled = true;
    }
    CDialogBase::SetListColours(listTextColour, listBackColour);
    const QColor text = CDialogBase::ListTextColour();
    const QColor back = CDialogBase::ListBackColour();

    QPalette p = QApplication::style()->standardPalette();
    p.setColor(QPalette::Window, back);
    p.setColor(QPalette::Button, back);
    p.setColor(QPalette::WindowText, text);
    p.setColor(QPalette::ButtonText, text);
    p.setColor(QPalette::AlternateBase, back.lighter(106));
    p.setColor(QPalette::ToolTipBase, QColor(255, 255, 225));
    p.setColor(QPalette::ToolTipText, Qt::black);
    // Disabled text half way between text and background: greyed on light
    // and dark backgrounds alike.
    const QColor greyed((text.red() + back.red()) / 2, (text.green() + back.green()) / 2,
                        (text.blue() + back.blue()) / 2);
    p.setColor(QPalette::Disabled, QPalette::WindowText, greyed);
    p.setColor(QPalette::Disabled, QPalette::ButtonText, greyed);
    QApplication::setPalette(p);

    for (QWidget* widget : QApplication::allWidgets())
        if (auto* view = qobject_cast<QAbstractItemView*>(widget);
            view && view->property(kListColoursProperty).toBool())
            ApplyListColours(view);
}

void ApplyListColours(QAbstractItemView* view)
{
    QPalette p = view->palette();
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        p.setColor(group, QPalette::Base, CDialogBase::ListBackColour());
        p.setColor(group, QPalette::Text, CDialogBase::ListTextColour());
    }
    view->setPalette(p);
    view->setProperty(kListColoursProperty, true);
}
