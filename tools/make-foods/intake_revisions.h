// SPDX-License-Identifier: GPL-3.0-or-later
// The reference intakes published after the edition nutrients.xml carries,
// applied to its rows: the 2011 revision of calcium and vitamin D, the 2019
// revision of sodium and potassium, and two values the source gives wrongly.
#pragma once

#include <string>
#include <vector>

#include "data/records.h"

// Sets every revised value of the rows (the recommended value and, where the
// revision changed it, the tolerable upper intake); values are absolute, so
// revising rows twice changes nothing more. Returns one note per value changed.
std::vector<std::string> ReviseIntakeRefs(std::vector<CIntakeRef>& refs);
