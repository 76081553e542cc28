// SPDX-License-Identifier: GPL-3.0-or-later
// User variables without their widgets: what the Use Variable dialog asks and
// yields, and the Add/Define Variable dialog working on the store's
// definitions.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "controls/choice.h"
#include "data/records.h"

class CDataStore;

// The Use Variable dialog as it opens: the definition's values, each box
// enabled only when the definition asks for it every time.
struct CUseVariableForm {
    std::string name;
    float number = 0;
    std::string text;
    Time time = 0;
    bool numberEnabled = false;
    bool textEnabled = false;
    bool timeEnabled = false;
};
CUseVariableForm UseVariableForm(const CVariableDef& def);
// "OK": the value from what the boxes hold; a box that is not asked for gives
// the definition's own value.
CVariableValue UseVariableValue(const CVariableDef& def, float number, const std::string& text, Time time);

// What the definition dialog's controls hold.
struct CVariableForm {
    std::string name;
    bool numberEveryTime = true;  // else "Lock Value"
    bool textEveryTime = true;    // else "Lock Value"
    bool timeEveryTime = true;    // else "Ignore"
    float number = 0;
    std::string text;
    Time time = 0;
    bool operator==(const CVariableForm&) const = default;
};

// The Add/Define Variable dialog: one definition shown at a time, stored into
// the store's list before anything else is shown, and on "Done".
class CVariableDefModel {
public:
    explicit CVariableDefModel(CDataStore& store);

    // The drop-down: every definition's name with its id, sorted by name
    // without regard to case; the first selected. With no definition at all
    // the dialog starts a new one.
    void Open();

    const CChoices& Items() const { return items_; }
    // The id of the selected item, or -1.
    int32_t Selected() const { return selected_; }
    // A new definition is being named: the name can be typed.
    bool NewMode() const { return newMode_; }
    const CVariableForm& Form() const { return form_; }
    // What the controls hold now; given before every operation.
    void SetForm(const CVariableForm& form) { form_ = form; }
    // The number box is for a fixed number, the text box for a fixed text.
    bool NumberEnabled() const { return !form_.numberEveryTime; }
    bool TextEnabled() const { return !form_.textEveryTime; }

    // After one of the six choices was clicked: a value asked every time
    // keeps no number or text of its own.
    void UpdateEnabling();
    // Another item was chosen in the drop-down. These store the shown
    // definition first; a name typed after "New" that another definition
    // has is refused: they then change nothing and give false.
    bool Select(int32_t id);
    bool New();
    // Why the last store was refused.
    const std::string& Refusal() const { return refusal_; }
    // The typed name is blanks only: no name, which "Done" and "New" refuse
    // with a message rather than drop unseen.
    bool BlankName() const;
    // The question "Delete" asks, naming the variable and how many of the
    // active user's dates hold values of it; empty when the name is empty or
    // no definition has it, and there is nothing to delete.
    std::string DeleteQuestion() const;
    // After the person confirmed: the definition goes, with its values on
    // every date.
    void Delete();
    // "Done": the shown definition is stored.
    bool Done() { return StoreShown(); }

private:
    void ShowSelected();
    bool StoreShown();
    void FillItems();
    // Where the definition of this name is in the store's list, blanks
    // around either name aside; -1 when none has it.
    std::ptrdiff_t PositionNamed(const std::string& typed) const;

    CDataStore& store_;
    CChoices items_;
    int32_t selected_ = -1;
    bool newMode_ = false;
    CVariableForm form_;
    std::string refusal_;
};
