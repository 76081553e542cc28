// SPDX-License-Identifier: GPL-3.0-or-later
// The list colours of a profile as the program shows them.
#pragma once

#include <cstdint>

struct CListColours {
    int32_t text = 0;  // Windows colour values 0x00BBGGRR
    int32_t back = 0;
    bool operator==(const CListColours&) const = default;
};

// The colours as stored, unless text and background are too alike to read
// (white on white): then the profile's default colours.
CListColours DisplayListColours(int32_t text, int32_t back);
