// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/tips.h"

#include <chrono>
#include <filesystem>
#include <system_error>

#include "data/archive.h"
#include "data/fileio.h"

namespace {
constexpr const char* kWeekdays[7] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
constexpr const char* kMonths[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                     "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
}  // namespace

bool IsTipLine(std::string_view piece)
{
    if (piece.empty())
        return false;
    const char c = piece.front();
    return c != ' ' && c != '\t' && c != '\n' && c != ';';
}

std::string TimeStampText(std::time_t t)
{
    std::tm tm{};
    if (!localtime_r(&t, &tm))
        return {};
    char text[64];
    std::snprintf(text, sizeof text, "%s %s %02d %02d:%02d:%02d %d", kWeekdays[tm.tm_wday % 7], kMonths[tm.tm_mon % 12],
                  tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec, tm.tm_year + 1900);
    return text;
}

std::optional<std::string> FileTimeStampText(const std::string& path)
{
    std::error_code error;
    const auto written = std::filesystem::last_write_time(path, error);
    if (error)
        return std::nullopt;
    const auto system = std::chrono::file_clock::to_sys(written);
    return TimeStampText(std::chrono::system_clock::to_time_t(
        std::chrono::time_point_cast<std::chrono::system_clock::duration>(system)));
}

CTipsFile::~CTipsFile()
{
    if (file_)
        std::fclose(file_);
}

bool CTipsFile::Open(const std::string& path)
{
    if (file_)
        std::fclose(file_);
    // Binary, so that positions are plain byte offsets; "\r\n" is folded
    // below. A FIFO or a device in its place is refused, never waited on.
    std::string error;
    file_ = OpenRegularFile(path, error);
    return file_ != nullptr;
}

bool CTipsFile::Seek(long position)
{
    return file_ && position >= 0 && std::fseek(file_, position, SEEK_SET) == 0;
}

long CTipsFile::Position() const
{
    return file_ ? std::ftell(file_) : -1;
}

CTipsFile::Piece CTipsFile::ReadPiece(std::string& piece)
{
    piece.clear();
    // A byte order mark is no part of the first tip.
    if (std::ftell(file_) == 0) {
        char mark[3];
        if (std::fread(mark, 1, 3, file_) != 3 || std::string_view(mark, 3) != "\xEF\xBB\xBF")
            std::rewind(file_);
    }
    while (piece.size() < kTipPieceLimit) {
        int c = std::fgetc(file_);
        if (c == EOF)
            break;
        if (c == '\r') {
            const int next = std::fgetc(file_);
            if (next == '\n')
                c = '\n';
            else if (next != EOF)
                std::ungetc(next, file_);
        }
        piece.push_back(static_cast<char>(c));
        if (c == '\n')
            return Piece::Read;
    }
    if (std::ferror(file_))
        return Piece::Error;
    // A UTF-8 character cut at the limit starts the next piece instead, so
    // that neither piece reads as Windows-1252 for want of its bytes.
    const size_t tail = piece.size() == kTipPieceLimit ? IncompleteUtf8Tail(piece) : 0;
    if (tail > 0 && IsValidUtf8(std::string_view(piece).substr(0, piece.size() - tail))) {
        if (std::fseek(file_, -static_cast<long>(tail), SEEK_CUR) != 0)
            return Piece::Error;
        piece.resize(piece.size() - tail);
    }
    return piece.empty() ? Piece::End : Piece::Read;
}

CTipsFile::Result CTipsFile::ReadNextTip(std::string& tip)
{
    if (!file_)
        return Result::ReadError;
    // Once reading has gone back to the start, a second end of file means the
    // whole file was read without finding a tip.
    bool wrapped = false;
    std::string piece;
    for (;;) {
        switch (ReadPiece(piece)) {
        case Piece::Error: return Result::ReadError;
        case Piece::End:
            if (wrapped)
                return Result::NoTips;
            wrapped = true;
            if (std::fseek(file_, 0, SEEK_SET) != 0)
                return Result::ReadError;
            continue;
        case Piece::Read: break;
        }
        if (IsTipLine(piece)) {
            if (piece.back() == '\n')
                piece.pop_back();
            tip = Utf8OrCp1252ToUtf8(piece);
            return Result::Tip;
        }
    }
}
