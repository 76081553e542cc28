// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "data/datastore.h"
#include "data/daykey.h"
#include "data/strings.h"
#include "health/variables.h"
#include "healthtestdata.h"

using healthtest::Type;
using healthtest::Variable;

namespace {

// Reduces the choices to their texts, in list order, so that a whole list can be compared at once.
std::vector<std::string> Names(const CChoices& items)
{
    std::vector<std::string> names;
    for (const CChoice& c : items)
        names.push_back(c.text);
    return names;
}

}  // namespace

// A mode of 1 means that the value is asked for at each use, 0 that it is fixed in the definition.
// UseVariableForm decides which boxes are enabled, and UseVariableValue applies the same modes
// again when it builds the value.
TEST(UseVariable, AsksForWhatTheDefinitionLeavesOpen)
{
    const Time lunch = LocalDateTime(2024, 5, 1, 12, 40, 0);
    CVariableDef def = Variable(1000, "Aspirin", 1);
    const CUseVariableForm open = UseVariableForm(def);
    EXPECT_TRUE(open.numberEnabled && open.textEnabled && open.timeEnabled);
    EXPECT_EQ(open.number, 0);
    EXPECT_EQ(open.text, "");
    EXPECT_EQ(open.name, "Aspirin");
    EXPECT_EQ(UseVariableValue(def, 2, "after lunch", lunch), (CVariableValue{1000, 2, "after lunch", lunch}));

    // A value that is not asked for is the definition's, whatever its box holds.
    def = Variable(1000, "Aspirin", 0, 500, "mg");
    // The time has a mode of its own: number and text are fixed here while the time is still asked
    // for.
    def.timeMode = 1;
    const CUseVariableForm locked = UseVariableForm(def);
    EXPECT_FALSE(locked.numberEnabled || locked.textEnabled);
    EXPECT_TRUE(locked.timeEnabled);
    // The 2 and "typed" stand for what the boxes hold; 500 and "mg" win because their modes are 0.
    // Only the time is taken from the caller.
    EXPECT_EQ(UseVariableValue(def, 2, "typed", lunch), (CVariableValue{1000, 500, "mg", lunch}));
    def.timeMode = 0;
    EXPECT_EQ(UseVariableValue(def, 2, "typed", lunch).time, def.time);
}

// One model creates a definition, then a second model on the same store tries to create it again.
// The refusal must leave the definition, the id counter and the half-filled form as they were.
TEST(VariableDefinitions, ANewNameIsCapitalisedAndTypingItAgainIsRefused)
{
    CDataStore store;
    CVariableDefModel model(store);
    model.Open();  // nothing defined yet: a new definition is named at once
    EXPECT_TRUE(model.NewMode());
    Type(model, [](CVariableForm& f) {
        f.name = "vitamin c";
        f.numberEveryTime = false;
        f.number = 500;
    });
    model.Done();
    ASSERT_EQ(store.variableDefs.size(), 1u);
    // Refers into the vector, so it is good only until a definition is added or removed.
    const CVariableDef& created = store.variableDefs[0];
    // Just the first letter is raised; the "c" stays small.
    EXPECT_EQ(created.name, "Vitamin c");
    EXPECT_EQ(created.id, 1000);
    EXPECT_EQ(store.nextVariableId, 1001);
    EXPECT_EQ(created.numberMode, 0);
    EXPECT_EQ(created.number, 500);
    // The text was not touched in the form, so it keeps the default of being asked for every time.
    EXPECT_EQ(created.textMode, 1);

    CVariableDefModel again(store);
    again.Open();
    EXPECT_FALSE(again.NewMode());
    EXPECT_EQ(again.Form().name, "Vitamin c");
    // Without this the form would still be editing the stored definition, and its own name would
    // be no clash.
    again.New();
    Type(again, [](CVariableForm& f) {
        f.name = "Vitamin c";
        f.textEveryTime = false;
        f.text = "mg";
    });
    // The definition of that name is not taken over: it keeps its values.
    EXPECT_FALSE(again.Done());
    EXPECT_EQ(again.Refusal(), StringResource(str::kNameInUse, {"Vitamin c"}));
    // Choosing another definition first stores the one being typed, so the same clash blocks it
    // and the form stays in new mode.
    EXPECT_FALSE(again.Select(1000));
    EXPECT_TRUE(again.NewMode());
    ASSERT_EQ(store.variableDefs.size(), 1u);
    EXPECT_EQ(store.variableDefs[0].text, "");
    EXPECT_EQ(store.variableDefs[0].textMode, 1);
    EXPECT_EQ(store.variableDefs[0].number, 500);
    // A refused name uses up no id.
    EXPECT_EQ(store.nextVariableId, 1001);
}

// Blanks around a name are no part of it: they neither make a second
// definition nor pass for a name.
TEST(VariableDefinitions, NamesAreTrimmedAndMatchedTrimmed)
{
    const struct {
        const char* typed;
        // Set for blanks alone. An empty name is not a blank one, though Done stores nothing for
        // either and succeeds.
        bool blank;
        const char* stored;  // nullptr: nothing new is stored
        size_t definitions;
        bool refused;  // the name is that of the stored definition
    } cases[] = {
        {" vitamin c", false, nullptr, 1, true},
        {"Vitamin c  ", false, nullptr, 1, true},
        {"\tVitamin c\t", false, nullptr, 1, true},
        {"   ", true, nullptr, 1, false},
        {"", false, nullptr, 1, false},
        {"  zinc ", false, "Zinc", 2, false},
    };
    // A fresh store for each row, so that "Zinc" stored by one could not change the count in
    // another.
    for (const auto& c : cases) {
        CDataStore store;
        store.variableDefs = {Variable(1000, "Vitamin c", 1)};
        // The counter must be past the id used above, or a new definition would get the same one.
        store.nextVariableId = 1001;
        CVariableDefModel model(store);
        model.Open();
        model.New();
        Type(model, [&c](CVariableForm& f) {
            f.name = c.typed;
            f.numberEveryTime = false;
            // A marker: the stored definition has 0, so a 7 found there would mean that it was
            // overwritten.
            f.number = 7;
        });
        EXPECT_EQ(model.BlankName(), c.blank) << '"' << c.typed << '"';
        EXPECT_EQ(model.Done(), !c.refused) << '"' << c.typed << '"';
        ASSERT_EQ(store.variableDefs.size(), c.definitions) << '"' << c.typed << '"';
        if (c.stored) {
            EXPECT_EQ(store.variableDefs.back().name, c.stored);
            EXPECT_EQ(store.variableDefs.back().number, 7);
        } else {
            EXPECT_EQ(store.variableDefs[0].number, 0) << '"' << c.typed << '"';
        }
    }

    // A name stored with blanks before names were trimmed is found by its
    // trimmed name, and can be deleted by it.
    CDataStore store;
    store.variableDefs = {Variable(1000, " Iron", 1)};
    CVariableDefModel model(store);
    model.Open();
    model.New();
    // Done capitalizes what is typed before comparing, so "iron" meets " Iron" once both are
    // trimmed.
    Type(model, [](CVariableForm& f) { f.name = "iron"; });
    EXPECT_FALSE(model.Done());
    EXPECT_EQ(store.variableDefs.size(), 1u);
    Type(model, [](CVariableForm& f) { f.name = "Iron "; });
    // An empty question would mean that no definition was found. Deleting trims but does not
    // capitalize, so the name is typed with its capital here.
    EXPECT_NE(model.DeleteQuestion(), "");
    model.Delete();
    EXPECT_TRUE(store.variableDefs.empty());
}

TEST(VariableDefinitions, TheShownDefinitionIsStoredBeforeAnotherIsShown)
{
    CDataStore store;
    // The ids and the storage order both differ from the order of names, so the list below can be
    // right only if it is sorted by name.
    store.variableDefs = {Variable(1001, "zinc", 1), Variable(1000, "Iron", 1), Variable(1002, "Aspirin", 0, 81, "mg")};
    CVariableDefModel model(store);
    model.Open();
    EXPECT_EQ(Names(model.Items()), (std::vector<std::string>{"Aspirin", "Iron", "zinc"}));
    // Open shows the first definition of the sorted list, which is the last one in the store.
    EXPECT_EQ(model.Selected(), 1002);
    EXPECT_EQ(model.Form().number, 81);
    EXPECT_TRUE(model.NumberEnabled() && model.TextEnabled());

    // Choosing "Edit every time" drops the fixed number and text.
    Type(model, [](CVariableForm& f) {
        f.numberEveryTime = f.textEveryTime = true;
        f.timeEveryTime = true;
    });
    // The form is changed directly, so this call is what disables the boxes and clears their
    // values.
    model.UpdateEnabling();
    EXPECT_FALSE(model.NumberEnabled() || model.TextEnabled());
    EXPECT_EQ(model.Form().number, 0);
    EXPECT_EQ(model.Form().text, "");
    // Leaving Aspirin stores it at its old place, index 2; the sorting affects the list shown, not
    // the store.
    model.Select(1000);
    EXPECT_EQ(store.variableDefs[2].numberMode, 1);
    EXPECT_EQ(store.variableDefs[2].number, 0);
    EXPECT_EQ(store.variableDefs[2].timeMode, 1);
    EXPECT_EQ(model.Form().name, "Iron");

    // Closed without "Done", an edit of the shown definition is dropped.
    Type(model, [](CVariableForm& f) { f.timeEveryTime = false; });
    EXPECT_EQ(store.variableDefs[1].timeMode, 1);
}

TEST(VariableDefinitions, DeletingAsksWithTheNameAndTheDatesThatLoseValues)
{
    CDataStore store;
    store.userNames = {"Ann"};
    store.variableDefs = {Variable(1000, "Iron", 1), Variable(1001, "Zinc", 1)};
    store.days.resize(3);
    // Two adjacent values of Iron on the first date, one on the third.
    store.days[0].health.values = {{1001, 1, "", 0}, {1000, 2, "", 0}, {1000, 3, "", 0}};
    store.days[2].health.values = {{1000, 4, "", 0}};
    CVariableDefModel model(store);
    model.Open();
    // Dates are counted, not values: three values of Iron lie on two dates.
    EXPECT_EQ(model.DeleteQuestion(), "Are you sure you want to delete the variable \"Iron\"? Its values will be "
                                      "deleted from the 2 dates of yours that hold them.");
    // Another user's days are not loaded, so the question adds a general warning and leaves the
    // count to the active user's dates.
    store.userNames.push_back("Bob");
    EXPECT_TRUE(model.DeleteQuestion().ends_with(" " + StringResource(str::kOtherUsersValuesGoToo)));

    model.Delete();
    EXPECT_EQ(store.variableDefs.size(), 1u);
    EXPECT_EQ(store.days[0].health.values, (std::vector<CVariableValue>{{1001, 1, "", 0}}));
    EXPECT_TRUE(store.days[2].health.values.empty());
    EXPECT_FALSE(model.NewMode());
    // After a deletion the form moves to a definition that remains, not to an empty form.
    EXPECT_EQ(model.Selected(), 1001);
    EXPECT_EQ(model.Form().name, "Zinc");
    store.userNames.pop_back();
    // One date has its own wording, with "holds them" in place of "hold them".
    EXPECT_EQ(model.DeleteQuestion(), "Are you sure you want to delete the variable \"Zinc\"? Its values will be "
                                      "deleted from the one date of yours that holds them.");

    // The last one gone, the dialog names a new definition.
    model.Delete();
    EXPECT_TRUE(store.variableDefs.empty());
    EXPECT_TRUE(model.NewMode());
    EXPECT_EQ(model.Form().name, "");
    EXPECT_EQ(model.Selected(), -1);
    EXPECT_TRUE(model.Items().empty());
    EXPECT_TRUE(store.days[0].health.values.empty());

    // A name no definition has: nothing to ask, nothing deleted.
    store.variableDefs = {Variable(1005, "Fish oil", 1)};
    // Deleting compares letter case exactly, unlike Done, so a small "f" finds nothing and cannot
    // delete by accident.
    Type(model, [](CVariableForm& f) { f.name = "fish oil"; });
    EXPECT_EQ(model.DeleteQuestion(), "");
    model.Delete();
    EXPECT_EQ(store.variableDefs.size(), 1u);
    Type(model, [](CVariableForm& f) { f.name = "Fish oil"; });
    // With no date affected, the question says so instead of giving a count of zero.
    EXPECT_EQ(model.DeleteQuestion(),
              "Are you sure you want to delete the variable \"Fish oil\"? None of your dates holds a value of it.");
}
