// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/listcolours.h"

#include <algorithm>
#include <cmath>

#include "data/records.h"

namespace {
// Below this contrast ratio (1 for equal colours, 21 for black on white)
// text cannot be told from its background.
constexpr double kLeastContrast = 1.5;

double Channel(int32_t colourRef, int shift)
{
    const double c = ((colourRef >> shift) & 0xFF) / 255.0;
    return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

// Relative luminance of an sRGB colour.
double Luminance(int32_t colourRef)
{
    return 0.2126 * Channel(colourRef, 0) + 0.7152 * Channel(colourRef, 8) + 0.0722 * Channel(colourRef, 16);
}
}  // namespace

CListColours DisplayListColours(int32_t text, int32_t back)
{
    const double a = Luminance(text), b = Luminance(back);
    if ((std::max(a, b) + 0.05) / (std::min(a, b) + 0.05) >= kLeastContrast)
        return {text, back};
    const CUserProfile defaults;
    return {defaults.listTextColour, defaults.listBackColour};
}
