// SPDX-License-Identifier: GPL-3.0-or-later
// The main of the core and tool test programs. Their expected times are
// moments in America/New_York, so the program sets that zone itself before
// any test: run directly or under CTest, it gives the same results. The
// tools the tests start inherit it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

int main(int argc, char** argv)
{
    setenv("TZ", "America/New_York", 1);
    tzset();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
