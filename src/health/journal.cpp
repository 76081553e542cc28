// SPDX-License-Identifier: GPL-3.0-or-later
#include "health/journal.h"

#include "data/datastore.h"
#include "data/daykey.h"
#include "health/dayrows.h"

// Holds the text of one date and category between the store and the text box, converting line
// breaks on the way in and out. A change of date or category runs Store, then moves, then runs
// Load; moving first would file the text under the wrong place. Store compares the text with the
// one last loaded to tell whether there is anything to write.
std::string JournalTextForDisplay(const std::string& stored)
{
    std::string shown;
    shown.reserve(stored.size());
    for (size_t i = 0; i < stored.size(); ++i) {
        // "a\r\nb" becomes "a\nb"; a CR without an LF after it is kept.
        if (stored[i] == '\r' && i + 1 < stored.size() && stored[i + 1] == '\n')
            continue;
        shown += stored[i];
    }
    return shown;
}

std::string JournalTextForStore(const std::string& shown)
{
    std::string stored;
    stored.reserve(shown.size() + shown.size() / 16);
    for (size_t i = 0; i < shown.size(); ++i) {
        // An LF that already follows a CR gets no second one, so "a\r\nb" passes through
        // unchanged.
        if (shown[i] == '\n' && (i == 0 || shown[i - 1] != '\r'))
            stored += '\r';
        stored += shown[i];
    }
    return stored;
}

CJournalModel::CJournalModel(CDataStore& store, Time now) : store_(store), pageDate_(now) {}

void CJournalModel::Load()
{
    const CDayRecord* day = store_.FindDay(pageDate_);
    text_ = day ? JournalTextForDisplay(day->journal[category_]) : std::string();
    loaded_ = text_;
}

void CJournalModel::SetText(std::string text)
{
    text_ = std::move(text);
}

void CJournalModel::Store()
{
    if (text_ == loaded_)
        return;
    // An empty text is still written to an existing day, which is how a cleared entry is erased.
    if (!text_.empty() || store_.FindDay(pageDate_))
        store_.DayOf(pageDate_).journal[category_] = JournalTextForStore(text_);
    // A second Store without further typing then does nothing.
    loaded_ = text_;
}

void CJournalModel::ChangeDate(Time date)
{
    Store();
    pageDate_ = date;
    Load();
}

void CJournalModel::ChangeCategory(int category)
{
    if (category < 0 || category >= kJournalCategories)
        return;
    Store();
    category_ = category;
    Load();
}

void CJournalModel::SelectEntry(Time dayKey)
{
    ChangeDate(dayKey);
}

CListRows CJournalModel::PreviousEntries(const CDateTextStyle& style) const
{
    const int category = category_;
    return DayRows(store_.days, style, [category](const CDayRecord& day) { return !day.journal[category].empty(); });
}

int CJournalModel::SelectedEntry(const CListRows& rows, const CDateTextStyle& style) const
{
    return RowOfDate(rows, pageDate_, style);
}
