// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "app/version.h"

namespace {
// Checks how the number at the start of a version file's text is read, when it counts as newer
// than 131, and how the program names its own version.
TEST(VersionFile, NumberAtTheStartOfTheContent)
{
    struct Case {
        const char* content;
        double number;
        bool newer;
    };
    // A text with no finite number at its start yields 131, which is not newer. The text "0x84" is
    // read as hexadecimal: 8 * 16 + 4 = 132.
    const Case cases[] = {
        {"131", 131, false},   {"131.5", 131.5, true}, {"132\r\n", 132, true}, {" \t\n 140 is out", 140, true},
        {"+132", 132, true},   {"1.32e2", 132, true},  {"0x84", 132, true},    {"130.99", 130.99, false},
        {"abc", 131, false},   {"v132", 131, false},   {"", 131, false},       {"<html>404</html>", 131, false},
        {"+-132", 131, false}, {"inf", 131, false},    {"-INF", 131, false},   {"infinity", 131, false},
        {"nan", 131, false},   {"1e999", 131, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.content);
        EXPECT_DOUBLE_EQ(VersionFileNumber(c.content), c.number);
        EXPECT_EQ(IsNewerVersion(VersionFileNumber(c.content)), c.newer);
    }
    EXPECT_FALSE(IsNewerVersion(HUGE_VAL));
}

TEST(VersionFile, AboutText)
{
    EXPECT_EQ(AboutVersionText(), "Fennick Version 1.31");
}
}  // namespace
