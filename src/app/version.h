// SPDX-License-Identifier: GPL-3.0-or-later
// The program's own version and how the web site's version file is read.
#pragma once

#include <string>
#include <string_view>

constexpr double kProgramVersion = 1.31;
// The version as the web site's version file writes it: 131 for 1.31.
constexpr int kProgramVersionNumber = 131;

// The decimal number at the start of a version file's content, after leading
// white space (as C's "%lf" reads it); kProgramVersionNumber when there is none.
double VersionFileNumber(std::string_view content);
bool IsNewerVersion(double versionFileNumber);

// "1.31", whatever the C locale says about decimal points.
std::string ProgramVersionText();
// "Fennick Version 1.31", whatever the C locale says about decimal points.
std::string AboutVersionText();
