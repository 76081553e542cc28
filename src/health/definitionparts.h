// SPDX-License-Identifier: GPL-3.0-or-later
// What the three definition dialogs share: the name drop-down and renaming.
#pragma once

#include <QString>

#include "controls/dialogbase.h"
#include "health/exercisedefs.h"

class QComboBox;
class QLineEdit;

// The name drop-down: every record's name, typed only when a new record is
// named.
QComboBox* DefinitionNameBox(QWidget* parent, const char* objectName);

// Asks for another name for a stored definition.
class CRenameDlg : public CDialogBase {
    Q_OBJECT
public:
    CRenameDlg(const QString& currentName, QWidget* parent = nullptr);

    QString NewName() const;

private:
    QLineEdit* name_ = nullptr;
};

// The answer to a rename the model refused or made: the message a name in
// use gets, shown over `owner`. True when the definition has the new name.
bool ReportRename(RenameResult result, const QString& typed, QWidget* owner);
