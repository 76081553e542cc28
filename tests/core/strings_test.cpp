// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <string>

#include "data/strings.h"

namespace {
TEST(StringTable, ArgumentsFillTheirPlaces)
{
    EXPECT_EQ(StringResource(str::kUserNotDeleted, {"Cy", "Ann"}),
              "\"Cy\" was not deleted: the days of \"Ann\" must be saved before another user becomes active, and they "
              "could not be.");
    // Places are filled by number, whatever their order in the text.
    EXPECT_NE(StringResource(str::kUserNameSharesFile, {"Ann", "Ann.db"}).find("file Ann.db with the user \"Ann\""),
              std::string::npos);
    // A text without places, or too few arguments, keeps what it has.
    EXPECT_EQ(StringResource(str::kProductName, {"x"}), "Fennick");
    EXPECT_NE(StringResource(str::kUserNotDeleted, {"Cy"}).find("\"Cy\" was not deleted: the days of \"%2\""),
              std::string::npos);
    EXPECT_EQ(StringResource(-1, {"x"}), "");
}
}  // namespace
