// SPDX-License-Identifier: GPL-3.0-or-later
// Rules for user names, which become the names of the users' data files.
#pragma once

#include <string>
#include <string_view>

// Whether name + ".db" can be a file of its own in the data folder on Windows
// and Linux: not empty, no path separator, control or reserved character, not
// "." or "..", no trailing dot or blank, no device name (CON, NUL, COM1 ...),
// and not a name whose file would be one of the program's own files.
bool IsUsableUserName(const std::string& name);

// Whether the names of every copy kept of the user's file fit the limit of a
// file name too: the longest, "NAME.db.before-restore-YYYYMMDD-HHMMSS-NN",
// adds 37 bytes. Asked of new names; a name already listed keeps its file.
bool LeavesRoomForCopyNames(const std::string& name);

// Whether name + ".db" is one of the program's own files (qbd.db, foods.db),
// in any letter case.
bool IsReservedUserName(const std::string& name);

// Equal when letters A to Z are not told from a to z.
bool NamesEqualIgnoringCase(std::string_view a, std::string_view b);
// The text without the white space at both ends.
std::string TrimmedName(std::string_view text);

// Whether the folder treats names that differ only in letter case as one
// (as folders shared with Windows or macOS do). Told from a file already in
// it; false when it holds no file whose name has a letter.
bool FolderIgnoresCase(const std::string& folder);

// The name with its first character in upper case (in any script with
// letter case; a digraph such as "dž" in title case), as names are stored.
std::string CapitalizeFirst(const std::string& name);
// Every control character (tab, line break, U+0080 to U+009F, the line and
// paragraph separators) a blank: a pasted name stays on one line.
std::string BlankControlCharacters(const std::string& text);
// The name cut after `maxCharacters` characters (not bytes).
std::string LimitedName(const std::string& name, size_t maxCharacters);
