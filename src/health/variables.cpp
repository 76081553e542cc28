// SPDX-License-Identifier: GPL-3.0-or-later
#include "health/variables.h"

#include <algorithm>
#include <cctype>

#include "data/datastore.h"
#include "data/idcounters.h"
#include "data/strings.h"
#include "data/usernames.h"

// Holds the rules of both variable dialogs without any widget. UseVariableForm and
// UseVariableValue frame the entry of one value: a mode of 1 means the part is asked for, and
// otherwise the definition's own part is used. CVariableDefModel edits the store's definitions
// through a single form: SetForm takes the controls' contents, StoreShown writes them to the
// store, and ShowSelected loads what comes next. Definitions are matched by trimmed name, while
// the drop-down's items carry ids.
CUseVariableForm UseVariableForm(const CVariableDef& def)
{
    return {def.name, def.number, def.text, def.time, def.numberMode == 1, def.textMode == 1, def.timeMode == 1};
}

CVariableValue UseVariableValue(const CVariableDef& def, float number, const std::string& text, Time time)
{
    return {def.id, def.numberMode == 1 ? number : def.number, def.textMode == 1 ? text : def.text,
            def.timeMode == 1 ? time : def.time};
}

namespace {

// Alphabetical as a person reads a list; names that differ only in case keep
// the byte order (std::string compares bytes as unsigned).
bool ListedBefore(const CChoice& a, const CChoice& b)
{
    // The cast to unsigned char is needed because tolower is undefined for negative values, which
    // bytes above 127 have where char is signed.
    const auto folded = [](std::string s) {
        for (char& c : s)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return s;
    };
    const std::string fa = folded(a.text), fb = folded(b.text);
    // "alpha", "Beta" and "beta" are listed in that order: the folded names decide first, and
    // between the last two the byte 'B' (66) comes before 'b' (98).
    return fa != fb ? fa < fb : a.text < b.text;
}

}  // namespace

CVariableDefModel::CVariableDefModel(CDataStore& store) : store_(store) {}

void CVariableDefModel::FillItems()
{
    items_.clear();
    for (const CVariableDef& def : store_.variableDefs)
        items_.push_back({def.id, def.name});
    std::stable_sort(items_.begin(), items_.end(), ListedBefore);
}

std::ptrdiff_t CVariableDefModel::PositionNamed(const std::string& typed) const
{
    // Blanks around a name never make it another; names stored before they
    // were trimmed match too.
    const std::string name = TrimmedName(typed);
    const auto& defs = store_.variableDefs;
    // The comparison minds case, and the first match wins: " Weight " finds "Weight", but "weight"
    // doesn't.
    const auto it = std::find_if(defs.begin(), defs.end(),
                                 [&name](const CVariableDef& def) { return TrimmedName(def.name) == name; });
    // An empty name matches nothing, even if a stored name consists of blanks.
    return name.empty() || it == defs.end() ? -1 : it - defs.begin();
}

bool CVariableDefModel::BlankName() const
{
    return !form_.name.empty() && TrimmedName(form_.name).empty();
}

void CVariableDefModel::Open()
{
    FillItems();
    newMode_ = false;
    selected_ = items_.empty() ? -1 : items_.front().id;
    ShowSelected();
    // New() stores the shown form first, so this relies on the form's name being empty here, as it
    // is at the first opening and after Delete().
    if (items_.empty())
        New();
}

void CVariableDefModel::ShowSelected()
{
    // Without a selection the values are reset but the name is left alone; New() clears that
    // itself.
    if (selected_ == -1) {
        form_.numberEveryTime = form_.textEveryTime = form_.timeEveryTime = true;
        form_.number = 0;
        form_.text.clear();
        form_.time = CurrentTime();
    } else if (const CVariableDef* def = store_.FindVariableDef(selected_)) {
        form_ = {def->name, def->numberMode == 1, def->textMode == 1, def->timeMode == 1, def->number, def->text,
                 def->time};
    }
    UpdateEnabling();
}

void CVariableDefModel::UpdateEnabling()
{
    // The time is left as it is, since the form has no box for it.
    if (form_.numberEveryTime)
        form_.number = 0;
    if (form_.textEveryTime)
        form_.text.clear();
}

bool CVariableDefModel::StoreShown()
{
    refusal_.clear();
    // The lookup uses the name in the form it would be stored in, so a duplicate is found as it
    // would appear in the list.
    const std::string name = CapitalizeFirst(TrimmedName(form_.name));
    const std::ptrdiff_t position = PositionNamed(name);
    // A new definition never takes over the one of its name.
    if (newMode_ && position >= 0) {
        refusal_ = StringResource(str::kNameInUse, {name});
        return false;
    }
    newMode_ = false;
    // No name means nothing to store. This counts as success, so that "Done" or another choice can
    // go on.
    if (name.empty()) {
        ShowSelected();
        return true;
    }
    CVariableDef created;
    // The pointer into the vector stays valid because the list grows only in the other case, where
    // def points at the local definition.
    CVariableDef* def = position < 0 ? nullptr : &store_.variableDefs[static_cast<size_t>(position)];
    if (!def) {
        std::string refusal;
        // An id is taken only for a new definition, and before anything is added, so a failure
        // leaves the list unchanged.
        if (!TakeNextId(store_, IdKind::Variable, created.id, &refusal)) {
            refusal_ = refusal;
            return false;
        }
        created.name = name;
        def = &created;
    }
    def->numberMode = form_.numberEveryTime ? 1 : 0;
    def->textMode = form_.textEveryTime ? 1 : 0;
    def->timeMode = form_.timeEveryTime ? 1 : 0;
    def->number = form_.number;
    def->text = form_.text;
    def->time = form_.time;
    if (def == &created) {
        store_.variableDefs.push_back(created);
        const CChoice item{created.id, created.name};
        // Inserted at its sorted place, so the list needn't be rebuilt.
        items_.insert(std::upper_bound(items_.begin(), items_.end(), item, ListedBefore), item);
    }
    // Shows the selected definition's name as it is listed. While a new one is named, selected_ is
    // -1 and nothing matches.
    if (auto it = std::find_if(items_.begin(), items_.end(), [this](const CChoice& c) { return c.id == selected_; });
        it != items_.end())
        form_.name = it->text;
    return true;
}

bool CVariableDefModel::Select(int32_t id)
{
    if (!StoreShown())
        return false;
    selected_ = id;
    ShowSelected();
    return true;
}

bool CVariableDefModel::New()
{
    if (!StoreShown())
        return false;
    // Set only after StoreShown, which needs the old mode for its duplicate check and then clears
    // it.
    newMode_ = true;
    form_ = CVariableForm{};
    form_.time = CurrentTime();
    selected_ = -1;
    ShowSelected();
    return true;
}

std::string CVariableDefModel::DeleteQuestion() const
{
    const std::ptrdiff_t position = PositionNamed(form_.name);
    if (position < 0)
        return {};
    const CVariableDef* def = &store_.variableDefs[static_cast<size_t>(position)];
    const int32_t id = def->id;
    // Counts days, not values: three values on one day and one on another make two dates.
    const auto holds = [id](const CDayRecord& day) {
        return std::any_of(day.health.values.begin(), day.health.values.end(),
                           [id](const CVariableValue& v) { return v.variable == id; });
    };
    const auto dates = std::count_if(store_.days.begin(), store_.days.end(), holds);
    std::string question = dates == 0 ? StringResource(str::kConfirmDeleteUnusedVariable, {def->name})
                           : dates == 1
                               ? StringResource(str::kConfirmDeleteVariableOfOneDate, {def->name})
                               : StringResource(str::kConfirmDeleteVariableOfDates, {def->name, std::to_string(dates)});
    if (store_.userNames.size() > 1)
        question += " " + StringResource(str::kOtherUsersValuesGoToo);
    return question;
}

void CVariableDefModel::Delete()
{
    const std::ptrdiff_t position = PositionNamed(form_.name);
    if (position < 0)
        return;
    // The purge is given no id, so the definition has to be gone from the list before it runs.
    store_.variableDefs.erase(store_.variableDefs.begin() + position);
    store_.PurgeVariableValues();
    // If this was the last definition, Open() calls New(), which stores the shown form; with its
    // name still there, the deleted definition would be created again.
    form_.name.clear();
    Open();
}
