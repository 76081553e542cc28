// The few calls the core needs from the operating system beyond standard C++.
// All of them live in platform_posix.cpp, with the file calls of fileio.h.
#pragma once

#include <cstddef>
#include <ctime>

// The local clock reading of t; false when the C library cannot tell.
bool LocalTimeOf(std::time_t t, std::tm& out);

// Asks the kernel to back n bytes at data with pages now, in one call, rather
// than one fault per page as they are first written. A hint: nothing fails.
void MapPagesForWriting(char* data, size_t n);
