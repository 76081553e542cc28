// Rules for user names, which become the names of the users' data files.
#pragma once

#include <string>

// Whether name + ".db" can be a file of its own in the data folder on Windows
// and Linux: not empty, no path separator, control or reserved character, not
// "." or "..", no trailing dot or blank, no device name (CON, NUL, COM1 ...),
// and not a name whose file would be one of the program's own files.
bool IsUsableUserName(const std::string& name);

// The name with its first character in upper case, as names are stored.
std::string CapitalizeFirst(const std::string& name);
