// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "data/datastore.h"
#include "data/daykey.h"
#include "health/journal.h"
#include "healthtestdata.h"

using healthtest::Listed;
using healthtest::May;

namespace {
// Drives the journal page's model against an in-memory store, checking which day and category the
// typed text ends up in. The model holds the shown text apart from the store: leaving a date or
// category writes the text under the one shown before, and then the text of the new one is shown.
// Load fills the page from the store and must come before a test types or switches. The list of
// previous entries depends on the category shown as well as on the stored days.
constexpr int kPersonal = 0;
constexpr int kDiet = 2;
constexpr int kFitness = 3;
constexpr CDateTextStyle kStyle{};

// The date is reduced to its day key, the form in which the model stores days, so the hour a test
// passes makes no difference. The category is used directly as an index into the day's texts and
// must be a valid one.
CDayRecord Day(Time t, int category, std::string text)
{
    CDayRecord day;
    day.date = DayKey(t);
    day.journal[category] = std::move(text);
    return day;
}

}  // namespace

TEST(JournalModel, TextTypedOnANewDateIsStoredWhenTheDateChanges)
{
    CDataStore store;
    CJournalModel model(store, May(1, 9));
    model.Load();
    EXPECT_EQ(model.Category(), kDiet);
    model.ChangeDate(May(2, 21));  // nothing typed: no day is made
    EXPECT_TRUE(store.days.empty());

    model.SetText("Oatmeal");
    model.ChangeDate(May(3, 12));
    ASSERT_EQ(store.days.size(), 1u);
    // The text belongs to May 2, the date being left, not to May 3, which is shown by now.
    EXPECT_EQ(store.days[0].date, DayKey(May(2, 21)));
    EXPECT_EQ(store.days[0].journal[kDiet], "Oatmeal");
    EXPECT_EQ(model.Text(), "");
    EXPECT_EQ(Listed(model), std::vector<std::string>{"Thursday, May 02, 2024"});
    // May 3 has no entry of its own, so no row of the list is selected.
    EXPECT_EQ(model.SelectedEntry(model.PreviousEntries(kStyle), kStyle), -1);
}

TEST(JournalModel, CategorySwitchStoresUnderTheCategoryShownBefore)
{
    CDataStore store;
    store.days.push_back(Day(May(1, 9), kFitness, "Ran 5 km"));
    CJournalModel model(store, May(2, 21));
    model.Load();
    model.SetText("Less sugar");
    model.ChangeCategory(kFitness);
    ASSERT_EQ(store.days.size(), 2u);
    EXPECT_EQ(store.days[1].journal[kDiet], "Less sugar");
    EXPECT_EQ(store.days[1].journal[kFitness], "");
    // The page date is still May 2, which has no Fitness text; the text from May 1 appears only in
    // the list.
    EXPECT_EQ(model.Text(), "");
    EXPECT_EQ(Listed(model), std::vector<std::string>{"Wednesday, May 01, 2024"});
    // A position that is no category changes nothing.
    model.SetText("typed");
    model.ChangeCategory(7);
    model.ChangeCategory(-1);
    EXPECT_EQ(model.Category(), kFitness);
    EXPECT_EQ(model.Text(), "typed");
}

TEST(JournalModel, ClearedEntryLeavesTheDayAndItsOtherTexts)
{
    CDataStore store;
    store.days.push_back(Day(May(1, 9), kDiet, "Salad"));
    store.days[0].journal[kPersonal] = "Met Ann";
    // A meal and a second category's text show that clearing touches neither the rest of the day
    // nor its other texts.
    store.days[0].meals.push_back(CMeal{May(1, 9), 0, {{100, 1.5f}}});
    CJournalModel model(store, May(1, 9));
    model.Load();
    EXPECT_TRUE(model.CanClear());
    model.Clear();
    EXPECT_FALSE(model.CanClear());
    model.ChangeDate(May(2, 21));
    ASSERT_EQ(store.days.size(), 1u);
    EXPECT_EQ(store.days[0].journal[kDiet], "");
    EXPECT_EQ(store.days[0].journal[kPersonal], "Met Ann");
    EXPECT_EQ(store.days[0].meals.size(), 1u);
    EXPECT_TRUE(Listed(model).empty());
}

TEST(JournalModel, SelectingAPreviousEntryStoresUnderTheDateShownFirst)
{
    CDataStore store;
    store.days.push_back(Day(May(1, 9), kDiet, "First"));
    store.days.push_back(Day(May(2, 21), kDiet, "Second"));
    CJournalModel model(store, May(3, 12));
    model.Load();
    model.SetText("Third");
    model.SelectEntry(DayKey(May(2, 21)));
    ASSERT_EQ(store.days.size(), 3u);
    // The new day is added at the end, so the two days stored before keep their positions.
    EXPECT_EQ(store.days[2].date, DayKey(May(3, 12)));
    EXPECT_EQ(store.days[2].journal[kDiet], "Third");
    EXPECT_EQ(model.PageDate(), DayKey(May(2, 21)));
    EXPECT_EQ(model.Text(), "Second");
    const auto rows = model.PreviousEntries(kStyle);
    EXPECT_EQ(rows.size(), 3u);
    // Newest first, the rows are May 3, May 2 and May 1, so the selected May 2 is row 1.
    EXPECT_EQ(model.SelectedEntry(rows, kStyle), 1);
}

TEST(JournalModel, PreviousEntriesAreNewestFirst)
{
    CDataStore store;
    store.days = {Day(May(2, 9), kDiet, "a"), Day(LocalDateTime(1960, 7, 4, 12, 0, 0), kDiet, "b"),
                  Day(May(9, 9), kDiet, "c"), Day(May(5, 9), kPersonal, "not in Diet")};
    CJournalModel model(store, May(2, 9));
    model.Load();
    EXPECT_EQ(Listed(model),
              (std::vector<std::string>{"Thursday, May 09, 2024", "Thursday, May 02, 2024", "Monday, July 04, 1960"}));
}

TEST(JournalModel, LoadShowsTheActiveUsersDaysOnly)
{
    CDataStore store;
    store.days.push_back(Day(May(1, 9), kDiet, "Ann's text"));
    CJournalModel model(store, May(1, 9));
    model.Load();
    model.SetText("typed, not stored");
    // A change of user replaces the days; the page reloads.
    store.days = {Day(May(1, 9), kDiet, "Bob's text")};
    // Loading must drop the typed text without storing it, or one user's text would land in the
    // other's day, which has the same date.
    model.Load();
    EXPECT_EQ(model.Text(), "Bob's text");
    store.days.clear();
    model.Load();
    EXPECT_EQ(model.Text(), "");
}

TEST(JournalModel, LineBreaksShowPlainAndStoreAsTheyCame)
{
    CDataStore store;
    store.days.push_back(Day(May(1, 9), kDiet, "one\r\ntwo"));
    store.days.push_back(Day(May(2, 21), kDiet, "three\nfour"));
    CJournalModel model(store, May(1, 9));
    model.Load();
    EXPECT_EQ(model.Text(), "one\ntwo");
    model.ChangeDate(May(2, 21));  // shown, not edited: both stay byte for byte
    EXPECT_EQ(model.Text(), "three\nfour");
    model.ChangeDate(May(3, 12));
    EXPECT_EQ(store.days[0].journal[kDiet], "one\r\ntwo");
    EXPECT_EQ(store.days[1].journal[kDiet], "three\nfour");

    model.ChangeDate(May(2, 21));
    // Once edited, the text is stored with every line break as \r\n, including the one that was a
    // plain \n before.
    model.SetText("three\nfour\nfive");
    model.Store();
    EXPECT_EQ(store.days[1].journal[kDiet], "three\r\nfour\r\nfive");
    // An existing \r\n must not gain a second \r.
    EXPECT_EQ(JournalTextForStore("a\r\nb\nc"), "a\r\nb\r\nc");
    // Only the pair \r\n is shortened; a lone \r stays.
    EXPECT_EQ(JournalTextForDisplay("a\r\nb\rc"), "a\nb\rc");
}
