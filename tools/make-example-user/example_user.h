// SPDX-License-Identifier: GPL-3.0-or-later
// The example user a fresh installation starts with: about four weeks of
// meals, health entries, workouts and journal texts ending on a given day.
#pragma once

#include <stdexcept>

#include "data/datastore.h"

class CExampleError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// store holds the food database (and its nutrient list) and nothing else.
// Afterwards it holds what a fresh installation's qbd.db and
// "Example User.db" hold: the example user with the default fields and
// exercises, two strength routines, a profile with goals and a diet plan,
// and the days up to the local date of today. Throws CExampleError when a
// food or exercise it needs is missing.
void BuildExampleUser(CDataStore& store, Time today);
