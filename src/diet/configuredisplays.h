// SPDX-License-Identifier: GPL-3.0-or-later
// Configure Displays without its widgets: what each pie shows and the
// ordered nutrients of the details list, until OK writes them.
#pragma once

#include <cstdint>
#include <vector>

#include "controls/choice.h"
#include "controls/rows.h"

class CDataStore;
struct CUserProfile;

struct CDetailButtons {
    bool remove = false;
    bool up = false;
    bool down = false;
    bool operator==(const CDetailButtons&) const = default;
};

class CConfigureDisplaysModel {
public:
    // Starts from the active user's settings.
    explicit CConfigureDisplaysModel(const CDataStore& store);

    // Slot 0 the left pie, 1 the right one; sources as pie:: says.
    int Source(int slot) const { return sources_[slot == 0 ? 0 : 1]; }
    void SetSource(int slot, int source);

    // The details-list nutrients by name (an unknown number shows no name),
    // keyed by position: a nutrient may be listed twice.
    CListRows Rows() const;
    const std::vector<int32_t>& Numbers() const { return numbers_; }
    // The pop-up menu of "Add": every nutrient in the name-sorted list.
    CChoices MenuChoices() const;

    // Each returns the row highlighted afterwards (-1 for none).
    int Add(int32_t number);  // at the end, even when already listed
    int Remove(int row);      // the row that takes its place, else the one before
    int MoveUp(int row);
    int MoveDown(int row);
    // Which buttons act on the highlighted row (-1: none).
    CDetailButtons Buttons(int row) const;

    // OK: the details list and both sources into the profile.
    void Apply(CUserProfile& profile) const;

private:
    bool IsRow(int row) const { return row >= 0 && row < static_cast<int>(numbers_.size()); }

    const CDataStore& store_;
    int sources_[2];
    std::vector<int32_t> numbers_;
};
