// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/combo.h"

#include <QSignalBlocker>

void FillCombo(QComboBox* combo, const CChoices& choices, int32_t selectId)
{
    const QSignalBlocker blocker(combo);
    combo->clear();
    for (const CChoice& choice : choices)
        combo->addItem(QString::fromStdString(choice.text), choice.id);
    combo->setCurrentIndex(combo->findData(selectId));
}

int32_t SelectedId(const QComboBox* combo, int32_t none)
{
    const QVariant id = combo->currentData();
    return id.isValid() ? id.toInt() : none;
}

bool SelectId(QComboBox* combo, int32_t id)
{
    const QSignalBlocker blocker(combo);
    combo->setCurrentIndex(combo->findData(id));
    return combo->currentIndex() >= 0;
}

void BoundPopup(QComboBox* combo, int rows)
{
    combo->setMaxVisibleItems(rows);
    // A style whose drop-downs open as menus over the box shows every item;
    // this property turns that off for this box alone.
    combo->setStyleSheet(combo->styleSheet() + QStringLiteral(" QComboBox { combobox-popup: 0; }"));
}
