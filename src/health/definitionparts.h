// SPDX-License-Identifier: GPL-3.0-or-later
// What the three definition dialogs share: the name drop-down and renaming.
#pragma once

#include <QString>
#include <functional>
#include <string>

#include "controls/dialogbase.h"
#include "health/exercisedefs.h"

class QComboBox;
class QLineEdit;

// The name drop-down: every record's name, typed only when a new record is
// named.
QComboBox* DefinitionNameBox(QWidget* parent, const char* objectName);

// Asks for another name for a stored definition. "OK" gives the name to
// `rename`; a name in use is told and the dialog stays open with the name
// selected, so that what was typed can be changed.
class CRenameDlg : public CDialogBase {
    Q_OBJECT
public:
    using Rename = std::function<RenameResult(const std::string&)>;
    CRenameDlg(const QString& currentName, Rename rename, QWidget* parent = nullptr);

    QString NewName() const;
    // After "OK": whether the definition has the new name.
    bool Renamed() const { return result_ == RenameResult::Renamed; }

    void accept() override;

private:
    QLineEdit* name_ = nullptr;
    Rename rename_;
    RenameResult result_ = RenameResult::Nothing;
};

// The answer to a rename the model refused or made: the message a name in
// use gets, shown over `owner`. True when the definition has the new name.
bool ReportRename(RenameResult result, const QString& typed, QWidget* owner);
// A store the model refused (a name in use, an exercise with no field):
// says why over `owner` and gives the name back to the person to change.
void ReportRefusal(const std::string& refusal, QComboBox* name, QWidget* owner);
