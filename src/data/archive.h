// SPDX-License-Identifier: GPL-3.0-or-later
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
#include <type_traits>

#include "data/records.h"

// A file that ends early or holds an impossible value. The message names the
// file and the byte offset where reading stopped.
class CArchiveError : public std::runtime_error {
public:
    CArchiveError(const std::string& message, size_t offset) : std::runtime_error(message), offset_(offset) {}
    size_t Offset() const { return offset_; }

private:
    size_t offset_;
};

// True when no byte has the high bit set. Eight bytes at a time: almost
// every text in the files is plain ASCII.
inline bool IsAsciiText(std::string_view s)
{
    const char* p = s.data();
    size_t n = s.size();
    for (; n >= 8; p += 8, n -= 8) {
        uint64_t word;
        std::memcpy(&word, p, 8);
        if (word & 0x8080808080808080ull)
            return false;
    }
    for (; n > 0; ++p, --n)
        if (static_cast<unsigned char>(*p) >= 0x80)
            return false;
    return true;
}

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
    std::string ReadText()
    {
        std::string text;
        ReadText(text);
        return text;
    }
    // The same into an existing string, which keeps its buffer; out is
    // untouched when the read fails. Short ASCII texts take the inline path.
    void ReadText(std::string& out)
    {
        const size_t rest = Remaining();
        if (rest != 0) {
            const size_t n = static_cast<uint8_t>(bytes_[pos_]);
            if (n < kOneByteLengths && n < rest) {
                const char* text = bytes_.data() + pos_ + 1;
                if (IsAsciiText(std::string_view(text, n))) {
                    Assign(out, std::string_view(text, n));
                    pos_ += 1 + n;
                    return;
                }
            }
        }
        ReadTextSlowly(out);
    }
    // n values in one step (arrays and id lists).
    void ReadF32s(float* out, size_t n) { ReadArray(out, n, 4); }
    void ReadI32s(int32_t* out, size_t n) { ReadArray(out, n, 4); }
    // n records whose layout in memory is their layout in the file: fixed-width
    // little-endian fields without padding.
    template <typename T>
    void ReadPacked(T* out, size_t n)
    {
        static_assert(std::is_trivially_copyable_v<T>);
        ReadArray(out, n, sizeof(T));
    }
    // A record count; each record takes at least minRecordBytes, so a count the
    // rest of the file cannot hold is an error. Counts of 0 or less give 0.
    int32_t ReadCount(size_t minRecordBytes)
    {
        const size_t rest = Remaining();
        if (rest >= 4) {
            int32_t n;
            std::memcpy(&n, bytes_.data() + pos_, 4);
            // n is below 2^31 and a record's size small, so the product cannot overflow.
            if (n <= 0 || static_cast<uint64_t>(n) * (minRecordBytes == 0 ? 1 : minRecordBytes) <= rest - 4) {
                pos_ += 4;
                return n <= 0 ? 0 : n;
            }
        }
        return ReadCountSlowly(minRecordBytes);
    }
    // The next n bytes, for a run of fixed-width values read without further
    // checks (CRunReader); nullptr, with nothing read, when fewer remain.
    const char* TryTake(size_t n)
    {
        if (n > Remaining())
            return nullptr;
        const char* at = bytes_.data() + pos_;
        pos_ += n;
        return at;
    }

    size_t Offset() const { return pos_; }
    size_t Remaining() const { return bytes_.size() - pos_; }
    // Fails when bytes follow the last record: a count that a damaged file
    // turned negative reads as "none" and would leave the rest unread.
    void ExpectEnd() const;
    const std::string& FileName() const { return fileName_; }
    [[noreturn]] void Fail(const std::string& problem) const;

private:
    static constexpr size_t kOneByteLengths = 0xFF;  // a first length byte below this is the whole length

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
    // A text that outgrows out gets a buffer of its own size, not the
    // doubled one that assign would give: the store holds many thousands.
    // (clear and append do less checking than assign.)
    static void Assign(std::string& out, std::string_view text)
    {
        if (text.size() <= out.capacity()) {
            out.clear();
            out.append(text.data(), text.size());
        } else {
            out = std::string(text);
        }
    }
    void ReadArray(void* out, size_t n, size_t width);
    [[noreturn]] void FailAtEnd(const char* what) const;
    size_t ReadLength(bool* utf16);
    void ReadTextSlowly(std::string& out);
    int32_t ReadCountSlowly(size_t minRecordBytes);

    std::string_view bytes_;
    size_t pos_ = 0;
    std::string fileName_;
};

// Fixed-width values from bytes a reader has already checked and handed out
// (CArchiveReader::TryTake), with the reader's names so that one template
// can read from either.
class CRunReader {
public:
    explicit CRunReader(const char* at) : at_(at) {}
    int32_t ReadI32()
    {
        int32_t v;
        std::memcpy(&v, at_, 4);
        at_ += 4;
        return v;
    }
    uint8_t ReadU8() { return static_cast<uint8_t>(*at_++); }
    float ReadF32()
    {
        float v;
        std::memcpy(&v, at_, 4);
        at_ += 4;
        return v;
    }
    Time ReadTime() { return ReadI32(); }

private:
    const char* at_;
};

// Collects the bytes of a file in memory.
class CArchiveWriter {
public:
    void WriteI32(int32_t v) { std::memcpy(Grow(4), &v, 4); }
    void WriteU8(uint8_t v) { *Grow(1) = static_cast<char>(v); }
    void WriteF32(float v) { std::memcpy(Grow(4), &v, 4); }
    void WriteTime(Time t) { WriteI32(t); }
    // Windows-1252 when every character fits, else the UTF-16 marker form.
    // Short ASCII texts, nearly all of them, take the inline path.
    void WriteText(std::string_view utf8)
    {
        if (utf8.size() < kOneByteLengths && IsAsciiText(utf8)) {
            char* at = Grow(1 + utf8.size());
            *at = static_cast<char>(utf8.size());
            std::memcpy(at + 1, utf8.data(), utf8.size());
            return;
        }
        WriteTextSlowly(utf8);
    }
    void WriteF32s(const float* v, size_t n);
    void WriteI32s(const int32_t* v, size_t n);
    // The counterpart of CArchiveReader::ReadPacked.
    template <typename T>
    void WritePacked(const T* v, size_t n)
    {
        static_assert(std::is_trivially_copyable_v<T>);
        if (n != 0)
            std::memcpy(Grow(n * sizeof(T)), v, n * sizeof(T));
    }
    void WriteBytes(std::string_view bytes);
    void WriteCount(size_t n)
    {
        if (n > static_cast<size_t>(INT32_MAX)) [[unlikely]]
            FailTooLong();
        WriteI32(static_cast<int32_t>(n));
    }
    // Room for a run of n bytes of fixed-width values, filled by the caller
    // (CRunWriter) in one step.
    char* Extend(size_t n) { return Grow(n); }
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
    static constexpr size_t kOneByteLengths = 0xFF;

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
    void WriteTextSlowly(std::string_view utf8);
    [[noreturn]] static void FailTooLong();

    mutable std::string bytes_;
    size_t used_ = 0;
};

// Fills a run of bytes from CArchiveWriter::Extend with fixed-width values.
class CRunWriter {
public:
    explicit CRunWriter(char* at) : at_(at) {}
    void WriteI32(int32_t v)
    {
        std::memcpy(at_, &v, 4);
        at_ += 4;
    }
    void WriteU8(uint8_t v) { *at_++ = static_cast<char>(v); }
    void WriteF32(float v)
    {
        std::memcpy(at_, &v, 4);
        at_ += 4;
    }
    void WriteTime(Time t) { WriteI32(t); }

private:
    char* at_;
};

// Windows-1252 <-> UTF-8. The five bytes 1252 leaves undefined map to U+0081,
// U+008D, U+008F, U+0090 and U+009D so that every byte survives a round trip.
// Appends the UTF-8 bytes of one code point.
void AppendUtf8(std::string& out, char32_t c);
std::string Cp1252ToUtf8(std::string_view bytes);
// False when some character has no Windows-1252 byte; out is then incomplete.
bool Utf8ToCp1252(std::string_view utf8, std::string& out);
// Whether the bytes are well-formed UTF-8 (no overlong forms or surrogates).
bool IsValidUtf8(std::string_view bytes);
// Text from a file that may come from either kind of copy: the bytes as they
// are when they are valid UTF-8, read as Windows-1252 otherwise.
std::string Utf8OrCp1252ToUtf8(std::string_view bytes);
// How many bytes at the end of text begin a UTF-8 character that the text
// does not finish (0 to 3); 0 when the text ends on a whole character.
size_t IncompleteUtf8Tail(std::string_view text);
