// SPDX-License-Identifier: GPL-3.0-or-later
// Tips of the day: one tip a line in a text file, read in turn from a byte
// position that the program keeps between runs.
#pragma once

#include <cstddef>
#include <cstdio>
#include <ctime>
#include <optional>
#include <string>
#include <string_view>

// Shown when a tips file holds nothing but skipped lines.
inline constexpr const char* kNoTipsText = "This tips file holds no tips.";
// Lines are read in pieces of at most this many characters, line feed included.
constexpr std::size_t kTipPieceLimit = 999;

// A piece of the file is a tip unless it starts with a blank, a tab, a line
// feed or ';' (blank and comment lines).
bool IsTipLine(std::string_view piece);

// "Tue Mar 02 14:05:09 2004": local time, English names, day of month with
// two digits; it tells whether the tips file was replaced since the last run.
std::string TimeStampText(std::time_t t);
// The file's modification time as TimeStampText; nothing when it cannot be read.
std::optional<std::string> FileTimeStampText(const std::string& path);

class CTipsFile {
public:
    enum class Result { Tip, NoTips, ReadError };

    CTipsFile() = default;
    ~CTipsFile();
    CTipsFile(const CTipsFile&) = delete;
    CTipsFile& operator=(const CTipsFile&) = delete;

    bool Open(const std::string& path);
    bool IsOpen() const { return file_ != nullptr; }
    bool Seek(long position);
    // Where the next tip is read; -1 when no file is open.
    long Position() const;
    // The next tip line, its line end removed, in UTF-8 (a line that is not
    // valid UTF-8 is read as Windows-1252). At the end of the file reading
    // goes on from the start; a file without a tip line gives NoTips.
    Result ReadNextTip(std::string& tip);

private:
    enum class Piece { Read, End, Error };
    Piece ReadPiece(std::string& piece);

    std::FILE* file_ = nullptr;
};
