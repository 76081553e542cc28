// SPDX-License-Identifier: GPL-3.0-or-later
// The Journal page without its widgets: one date and one category at a time,
// the text of that day, and the dates that hold a text in the category.
#pragma once

#include <string>
#include <vector>

#include "controls/rows.h"
#include "data/datetext.h"
#include "data/records.h"

class CDataStore;

class CJournalModel {
public:
    // The page date starts at `now`; the category at "Diet".
    explicit CJournalModel(CDataStore& store, Time now = CurrentTime());

    static constexpr int kDefaultCategory = 2;

    Time PageDate() const { return pageDate_; }
    int Category() const { return category_; }
    // The text as the box shows it: plain line breaks.
    const std::string& Text() const { return text_; }
    // Whether "Clear Entry" is offered: the text is not empty.
    bool CanClear() const { return !text_.empty(); }

    // Reads the text of the page date and category from the store; what was
    // typed and not stored is dropped.
    void Load();
    // What the person typed.
    void SetText(std::string text);
    // Writes the text into the page date's day, creating that day only for a
    // text that is not empty. A text left as it was loaded is not rewritten,
    // so the line breaks a file holds (CR LF or LF) stay as they are; an
    // edited text is stored with CR LF.
    void Store();

    // The date picker moved: the text goes under the date shown before, then
    // the new date's text is loaded.
    void ChangeDate(Time date);
    // The text goes under the category shown before, then the new category's
    // is loaded. A position outside 0 to 3 changes nothing.
    void ChangeCategory(int category);
    // A row of PreviousEntries, by its key: as a date change to that day.
    void SelectEntry(Time dayKey);
    // After the person confirmed: the text is emptied, and stored as any edit.
    void Clear() { text_.clear(); }

    // The days, in stored order, whose text in the category is not empty:
    // keyed by day key, shown by long date.
    CListRows PreviousEntries(const CDateTextStyle& style) const;
    // The first of those rows whose long date is the page date's, or -1.
    int SelectedEntry(const CListRows& rows, const CDateTextStyle& style) const;

private:
    CDataStore& store_;
    Time pageDate_;
    int category_ = kDefaultCategory;
    std::string text_;
    std::string loaded_;  // the text as Load showed it, to tell an edit
};

// Line breaks between the files (CR LF) and the text box (LF).
std::string JournalTextForDisplay(const std::string& stored);
std::string JournalTextForStore(const std::string& shown);
