// SPDX-License-Identifier: GPL-3.0-or-later
// Exercise definitions without their widgets: the Define Fields, Define
// Exercises and Define Routines dialogs working on the store's lists, the
// Muscle Chart's table and the Exercise Fields chooser.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "controls/choice.h"
#include "data/records.h"

class CDataStore;

// What a rename asks of a definition dialog's model.
enum class RenameResult { Renamed, Unchanged, Taken, Nothing };

// ---- Define Fields

struct CFieldForm {
    std::string name;
    int32_t type = kFieldNumber;
    bool operator==(const CFieldForm&) const = default;
};

// One field shown at a time; it is stored into the store's list before
// another is shown, before "New" and on "Done".
class CDefineFieldsModel {
public:
    explicit CDefineFieldsModel(CDataStore& store);

    // The drop-down filled and its first field shown.
    void Open();
    const CChoices& Items() const { return items_; }
    int32_t Selected() const { return selected_; }
    bool NewMode() const { return newMode_; }
    const CFieldForm& Form() const { return form_; }
    // What the controls hold now; given before every operation.
    void SetForm(const CFieldForm& form) { form_ = form; }

    bool DeleteEnabled() const { return newMode_ || selected_ != -1; }
    bool TypeEnabled() const { return newMode_ || selected_ != -1; }
    bool NameEditable() const { return newMode_; }

    // These store the shown field first. A name typed after "New" that
    // another field has is refused: they then change nothing and give false,
    // and Refusal() says why.
    bool Select(int32_t id);
    bool New();
    // The question "Delete" asks: the field, what recorded values go with it
    // and the exercises left without a field; empty when no field has the
    // name, and "Delete" only resets the display.
    std::string DeleteQuestion() const;
    // After the person confirmed (or when there was no question).
    void Delete();
    // "Done": the shown field is stored and the exercises lose the fields
    // that are gone.
    bool Done();
    // Why the last store was refused.
    const std::string& Refusal() const { return refusal_; }
    // Gives the shown stored field another name; refused when another field
    // has it.
    RenameResult Rename(const std::string& typed);

private:
    void ShowSelected();
    bool StoreShown();
    void FillItems();

    CDataStore& store_;
    CChoices items_;
    int32_t selected_ = -1;
    bool newMode_ = false;
    CFieldForm form_;
    std::string refusal_;
};

// ---- Define Exercises

// A row of the field list: a field and whether the shown exercise records it.
struct CFieldRow {
    int32_t field = 0;
    std::string name;
    bool ticked = false;
    bool operator==(const CFieldRow&) const = default;
};

class CDefineExercisesModel {
public:
    explicit CDefineExercisesModel(CDataStore& store);

    void Open();
    const CChoices& Items() const { return items_; }
    int32_t Selected() const { return selected_; }
    const std::string& Name() const { return name_; }
    // The name typed after "New".
    void SetName(const std::string& name) { name_ = name; }
    bool NameEditable() const { return nameEditable_; }
    bool DeleteEnabled() const { return deleteEnabled_; }
    const std::vector<CFieldRow>& Rows() const { return rows_; }
    void SetTicked(int row, bool ticked);

    // The question unticking a row asks when the shown exercise has values
    // of that field recorded; empty when nothing recorded would go.
    std::string UntickQuestion(int row) const;

    // These store the shown exercise first. An existing exercise with every
    // box cleared, a name typed after "New" that another exercise has, and a
    // new name with no box ticked are not stored: they then change nothing
    // and give false, and Refusal() says why.
    bool Select(int32_t id);
    bool New();
    bool Done();
    // The message for that refusal.
    const std::string& Refusal() const { return refusal_; }
    std::string EmptyExerciseMessage() const;

    std::string DeleteQuestion() const;
    // After the person confirmed; nothing when no exercise has the name.
    void Delete();
    RenameResult Rename(const std::string& typed);

private:
    void ShowSelected();
    bool StoreShown();
    void FillItems();
    CExercise* Named(const std::string& name);

    CDataStore& store_;
    CChoices items_;
    int32_t selected_ = -1;
    std::string name_;
    bool nameEditable_ = false;
    bool deleteEnabled_ = false;
    bool autoStore_ = false;
    std::vector<CFieldRow> rows_;
    std::string refusal_;
};

// ---- Define Routines

struct CRoutineForm {
    std::string name;
    double calories = 0;
    bool operator==(const CRoutineForm&) const = default;
};

// Whether a "Calories:" value can be stored (its fraction is dropped).
bool CaloriesInRange(double calories);

class CDefineRoutinesModel {
public:
    explicit CDefineRoutinesModel(CDataStore& store);

    void Open();
    const CChoices& Items() const { return items_; }
    int32_t Selected() const { return selected_; }
    bool NewMode() const { return newMode_; }
    const CRoutineForm& Form() const { return form_; }
    // Calories must be CaloriesInRange.
    void SetForm(const CRoutineForm& form) { form_ = form; }
    // "Defined Exercises:": every exercise, sorted by name.
    CChoices Defined() const;
    // "Routine Contents:" as shown: the exercises in order, an exercise as
    // often as the routine has it.
    const CChoices& Contents() const { return contents_; }

    bool ContentsEnabled() const { return newMode_ || selected_ != -1; }
    bool DeleteEnabled() const { return newMode_ || selected_ != -1; }
    bool NameEditable() const { return newMode_; }

    // "Add >>" appends; the others act on a position of the contents and
    // give the position then selected (-1 for none).
    void Add(int32_t exerciseId);
    int Remove(int position);
    int Up(int position);
    int Down(int position);

    // These store the shown routine first; a name typed after "New" that
    // another routine has is refused (false, and Refusal() says why).
    bool Select(int32_t id);
    bool New();
    std::string DeleteQuestion() const;
    void Delete();
    bool Ok() { return StoreShown(); }
    const std::string& Refusal() const { return refusal_; }
    RenameResult Rename(const std::string& typed);

private:
    void ShowSelected();
    bool StoreShown();
    void FillItems();

    CDataStore& store_;
    CChoices items_;
    int32_t selected_ = -1;
    bool newMode_ = false;
    CRoutineForm form_;
    CChoices contents_;
    std::string refusal_;
};

// ---- Muscle Chart

// A button of the chart in its two views; an empty caption hides it.
struct CMuscleGroup {
    const char* frontCaption;
    int frontText;  // string id, 0 for none
    const char* backCaption;
    int backText;
};
constexpr int kMuscleGroupCount = 11;
extern const std::array<CMuscleGroup, kMuscleGroupCount> kMuscleGroups;

// ---- Exercise Fields

// The fields of an exercise that can be graphed (Number and Time), sorted by
// name, with the set number to graph.
class CExerciseFieldModel {
public:
    CExerciseFieldModel(const CDataStore& store, int32_t exerciseId);

    const CChoices& Choices() const { return choices_; }
    // The field first selected, -1 when there is none.
    int32_t FirstField() const { return choices_.empty() ? -1 : choices_.front().id; }
    static constexpr int kFirstSetNumber = 1;

private:
    CChoices choices_;
};

// ---- shared by the dialogs

// How many of the active user's sets, workouts and dates a deletion reaches.
struct CRecordedCount {
    int64_t sets = 0;
    int64_t workouts = 0;
    int64_t dates = 0;
};
// "5 sets", "1 workout", "3 dates".
std::string CountText(int64_t count, int oneId, int manyId);
