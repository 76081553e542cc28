// SPDX-License-Identifier: GPL-3.0-or-later
// The few calls the core needs from the operating system beyond standard C++.
// All of them live in platform_posix.cpp, with the file calls of fileio.h.
#pragma once

#include <cstddef>
#include <ctime>
#include <functional>
#include <string>

// The local clock reading of t; false when the C library cannot tell.
bool LocalTimeOf(std::time_t t, std::tm& out);

// The time now: the clock's, or PlatformFaults().clock's in a test.
std::time_t ClockNow();

// Asks the kernel to back n bytes at data with pages now, in one call, rather
// than one fault per page as they are first written. A hint: nothing fails.
void MapPagesForWriting(char* data, size_t n);

// Stand-ins that tests set for the clock and for failures they cannot cause
// for real (the tests may run as root, whom permissions do not stop). Each
// empty function means the real call; the program never sets them.
struct CPlatformFaults {
    std::function<std::time_t()> clock;
    // An errno with which writing, or moving aside, the file at this path
    // fails, or 0.
    std::function<int(const std::string& path)> writeError;
    // An errno with which opening the existing file at this path for
    // reading fails, or 0.
    std::function<int(const std::string& path)> readError;
    // An errno with which taking the folder lock fails, or 0.
    std::function<int()> lockError;
    // Whether the file at this path counts as not writable for this account.
    std::function<bool(const std::string& path)> readOnly;
};
CPlatformFaults& PlatformFaults();
