// SPDX-License-Identifier: GPL-3.0-or-later
// Cells and rows of the CSV files the program and the tool write.
#pragma once

#include <string>
#include <string_view>
#include <vector>

// Appends one cell: quoted where a comma, a quote or a line break needs it,
// and a text a spreadsheet would run as a formula (starting with =, +, -, @,
// a tab or a carriage return) led by an apostrophe, so that it shows as the
// text it is. A cell that is a number is left alone.
void AppendCsvField(std::string& out, std::string_view field);

// Appends the cells and the line end (CR LF).
void AppendCsvRow(std::string& out, const std::vector<std::string>& fields);
