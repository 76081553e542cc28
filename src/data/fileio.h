// Whole-file reads and crash-safe writes for the data files.
#pragma once

#include <string>

enum class ReadStatus { Ok, Missing, Failed };

// Reads the whole file. Missing means there is no such file; Failed means it
// exists but could not be read (error says why).
ReadStatus ReadFileBytes(const std::string& path, std::string& bytes, std::string& error);

// Writes a temporary file beside path, flushes it to disk and renames it over
// path. On failure path is untouched and error says why.
bool WriteFileAtomically(const std::string& path, const std::string& bytes, std::string& error);

// Renames an unreadable file to path + ".unreadable-YYYYMMDD-HHMMSS" (with a
// counter when that exists) so that no later save replaces it. Returns the
// new path, or empty text with error set.
std::string MoveAside(const std::string& path, std::string& error);

// Removes a file (never a folder). False with error set when it could not.
bool RemoveFile(const std::string& path, std::string& error);
