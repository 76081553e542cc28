// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <string>

#include "data/csvtext.h"

namespace {

// Feeds single fields to AppendCsvField and one row to AppendCsvRow and compares the exact bytes
// appended. A field opening with =, +, -, @, tab or carriage return gets an apostrophe unless it
// reads as a number such as -2.5, and quoting then goes around the apostrophe.
TEST(CsvText, FormulasAreWrittenAsTextAndNumbersAreLeftAlone)
{
    const struct {
        const char* field;
        const char* written;
    } cases[] = {
        {"=1+1", "'=1+1"},
        {"+fast", "'+fast"},
        {"-Legs", "'-Legs"},
        {"@SUM(A1)", "'@SUM(A1)"},
        {"\tx", "'\tx"},
        {"\rx", "\"'\rx\""},
        {"=A1,B1", "\"'=A1,B1\""},
        {"=\"q\"", "\"'=\"\"q\"\"\""},
        {"-2.5", "-2.5"},
        {"-0", "-0"},
        {"+1", "'+1"},  // not a number as the program writes them
        {"1e-05", "1e-05"},
        {"a=b", "a=b"},
        {"", ""},
        {"Apple, raw", "\"Apple, raw\""},
    };
    for (const auto& c : cases) {
        std::string out;
        AppendCsvField(out, c.field);
        EXPECT_EQ(out, c.written) << c.field;
    }
    // The row separates fields with bare commas and closes with CR LF.
    std::string row;
    AppendCsvRow(row, {"=x", "-3", "y"});
    EXPECT_EQ(row, "'=x,-3,y\r\n");
}

}  // namespace
