// SPDX-License-Identifier: GPL-3.0-or-later
// The goal report: each nutrient's average daily intake over a range of
// dates against the daily goal, and the weight change the energy balance
// gives.
#pragma once

#include <string>

#include "controls/rows.h"
#include "data/records.h"

class CDataStore;

struct CGoalReport {
    enum class Status { Filled, NoMeals, NoGoals, NoEnergy };
    Status status = Status::NoMeals;
    // One row per entry of the name-sorted nutrient list, keyed by its
    // position: name, average, goal and net.
    CListRows rows;
    int days = 0;  // dates with meals in the range
};

// Dates are counted by local calendar date, both ends included.
CGoalReport FillGoalReport(const CDataStore& store, Time from, Time to);

// Why a report is empty, for the message line; empty text when it is filled.
std::string GoalReportMessage(CGoalReport::Status status);
