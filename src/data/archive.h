// The byte encoding of every data file: little-endian fixed-width numbers and
// length-prefixed texts (Windows-1252 on disk, UTF-8 in memory).
//
//   i32, time   4 bytes, two's complement        f32   4 bytes IEEE 754
//   u8          1 byte                            count i32; 0 or less: none follow
//   text        length < 255:    1 byte length, then the bytes
//               length < 65534:  FF, u16 length, then the bytes
//               otherwise:       FF FF FF, u32 length, then the bytes
//               any of these may be preceded by the marker FF FE FF, in which
//               case the length counts UTF-16LE code units of two bytes each.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <string>
#include <string_view>

#include "data/records.h"

// A file that ends early or holds an impossible value. The message names the
// file and the byte offset where reading stopped.
class CArchiveError : public std::runtime_error {
public:
    CArchiveError(const std::string& message, size_t offset)
        : std::runtime_error(message), offset_(offset) {}
    size_t Offset() const { return offset_; }

private:
    size_t offset_;
};

// Reads values from a byte buffer it does not own. Every read checks the
// bytes that remain; nothing is allocated beyond what they can hold.
class CArchiveReader {
public:
    CArchiveReader(std::string_view bytes, std::string fileName);

    // The fixed-width reads are inline: files hold millions of them.
    int32_t ReadI32()
    {
        int32_t v;
        Copy(&v, 4, "a number");
        return v;
    }
    uint8_t ReadU8()
    {
        Need(1, "a byte");
        return static_cast<uint8_t>(bytes_[pos_++]);
    }
    float ReadF32()
    {
        float v;
        Copy(&v, 4, "a number");
        return v;
    }
    Time ReadTime() { return ReadI32(); }
    std::string ReadText();
    // n values in one step (arrays and id lists).
    void ReadF32s(float* out, size_t n);
    void ReadI32s(int32_t* out, size_t n);
    // A record count; each record takes at least minRecordBytes, so a count the
    // rest of the file cannot hold is an error. Counts of 0 or less give 0.
    int32_t ReadCount(size_t minRecordBytes);

    size_t Offset() const { return pos_; }
    size_t Remaining() const { return bytes_.size() - pos_; }
    const std::string& FileName() const { return fileName_; }
    [[noreturn]] void Fail(const std::string& problem) const;

private:
    void Need(size_t n, const char* what) const
    {
        if (n > Remaining()) [[unlikely]]
            FailAtEnd(what);
    }
    void Copy(void* out, size_t n, const char* what)
    {
        Need(n, what);
        std::memcpy(out, bytes_.data() + pos_, n);
        pos_ += n;
    }
    [[noreturn]] void FailAtEnd(const char* what) const;
    size_t ReadLength(bool* utf16);

    std::string_view bytes_;
    size_t pos_ = 0;
    std::string fileName_;
};

// Collects the bytes of a file in memory.
class CArchiveWriter {
public:
    void WriteI32(int32_t v) { std::memcpy(Grow(4), &v, 4); }
    void WriteU8(uint8_t v) { *Grow(1) = static_cast<char>(v); }
    void WriteF32(float v) { std::memcpy(Grow(4), &v, 4); }
    void WriteTime(Time t) { WriteI32(t); }
    // Windows-1252 when every character fits, else the UTF-16 marker form.
    void WriteText(std::string_view utf8);
    void WriteF32s(const float* v, size_t n);
    void WriteI32s(const int32_t* v, size_t n);
    void WriteBytes(std::string_view bytes);
    void WriteCount(size_t n);
    void Reserve(size_t n);

    const std::string& Bytes() const
    {
        bytes_.resize(used_);
        return bytes_;
    }
    std::string TakeBytes()
    {
        bytes_.resize(used_);
        std::string taken = std::move(bytes_);
        bytes_.clear();
        used_ = 0;
        return taken;
    }

private:
    // Room for n more bytes; the buffer grows by doubling and is cut to
    // what was written when the bytes are taken.
    char* Grow(size_t n)
    {
        if (bytes_.size() - used_ < n) [[unlikely]]
            Expand(n);
        char* at = bytes_.data() + used_;
        used_ += n;
        return at;
    }
    void Expand(size_t n);
    void WriteLength(size_t n);

    mutable std::string bytes_;
    size_t used_ = 0;
};

// Windows-1252 <-> UTF-8. The five bytes 1252 leaves undefined map to U+0081,
// U+008D, U+008F, U+0090 and U+009D so that every byte survives a round trip.
std::string Cp1252ToUtf8(std::string_view bytes);
// False when some character has no Windows-1252 byte; out is then incomplete.
bool Utf8ToCp1252(std::string_view utf8, std::string& out);
