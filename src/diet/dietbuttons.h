// The push buttons of the Diet page and its dialogs: named for tests and
// screen readers, and never default buttons of their own.
#pragma once

#include <QPushButton>

#include "controls/labels.h"

inline QPushButton* MakeDietButton(QWidget* parent, const QString& caption, const QString& name)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    button->setAccessibleName(AccessibleText(caption));
    button->setAutoDefault(false);
    return button;
}
