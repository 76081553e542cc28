// SPDX-License-Identifier: GPL-3.0-or-later
#include "data/archive.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <limits>

#include "data/platform.h"

// Reads and writes a binary archive of little-endian numbers, counts and length-prefixed texts.
// Texts are UTF-8 in memory, and Windows-1252 or UTF-16 in the file. The reader moves pos_ through
// a view of the bytes, compares sizes with what remains, and reports damage through Fail, which
// throws. The writer appends to a growing buffer and uses UTF-16 just for texts that Windows-1252
// cannot hold. Both sides share the length scheme, so ReadLength and WriteLength must change
// together.
static_assert(std::endian::native == std::endian::little, "the archive copies little-endian values as they are");
// ReadArray and WriteF32s copy numbers bit for bit, so a float must have the file's 4-byte IEEE
// form.
static_assert(sizeof(float) == 4 && std::numeric_limits<float>::is_iec559);

namespace {

// Length prefixes: below 255 one byte; below 65534 FF and a u16; else FF FF FF and a u32.
constexpr uint8_t kLongLength = 0xFF;
// Both values stand where a u16 length would, so such lengths end at 65533.
constexpr uint16_t kUtf16Marker = 0xFFFE;
constexpr uint16_t kVeryLongLength = 0xFFFF;
constexpr char32_t kReplacement = 0xFFFD;

// The characters Windows-1252 puts at 0x80 to 0x9F. The five it leaves
// undefined map to the C1 controls of the same value, so any byte round-trips.
constexpr std::array<char16_t, 32> kHighControls = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                                    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                                    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                                    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Outside 0x80 to 0x9F a byte equals its code point: E9 is U+00E9, while 80 becomes U+20AC.
char32_t Cp1252Char(uint8_t b)
{
    return b >= 0x80 && b < 0xA0 ? kHighControls[b - 0x80] : b;
}

// The next character of a UTF-8 text; malformed input, surrogates and
// overlong forms give kReplacement and advance by one byte.
char32_t NextUtf8(std::string_view s, size_t& i)
{
    const auto at = [&](size_t k) { return static_cast<uint8_t>(s[k]); };
    const uint8_t b = at(i);
    if (b < 0x80) {
        ++i;
        return b;
    }
    int extra = 0;
    // `least` is the smallest character that needs this many bytes. C0 80 decodes to 0, below
    // 0x80, and is refused as overlong.
    char32_t c = 0, least = 0;
    if ((b & 0xE0) == 0xC0) {
        extra = 1, c = b & 0x1F, least = 0x80;
    } else if ((b & 0xF0) == 0xE0) {
        extra = 2, c = b & 0x0F, least = 0x800;
    } else if ((b & 0xF8) == 0xF0) {
        extra = 3, c = b & 0x07, least = 0x10000;
    } else {
        ++i;
        return kReplacement;
    }
    // i + extra is the index of the last byte needed. E2 82 alone needs index 2 of a text of size
    // 2, so it is malformed.
    if (i + extra >= s.size()) {
        ++i;
        return kReplacement;
    }
    for (int k = 1; k <= extra; ++k) {
        const uint8_t cont = at(i + k);
        if ((cont & 0xC0) != 0x80) {
            ++i;
            return kReplacement;
        }
        // Each continuation byte adds six bits: E2 82 AC goes from 2 to 0x82 to 0x20AC.
        c = (c << 6) | (cont & 0x3F);
    }
    if (c < least || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
        ++i;
        return kReplacement;
    }
    i += extra + 1;
    return c;
}

// The Windows-1252 byte of a character, or -1 when it has none.
int Cp1252Byte(char32_t c)
{
    // Code points 0x80 to 0x9F are left to the table, which holds just five of them: U+0081 has a
    // byte, U+0080 has none.
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return static_cast<int>(c);
    for (size_t k = 0; k < kHighControls.size(); ++k)
        if (kHighControls[k] == c)
            return static_cast<int>(0x80 + k);
    return -1;
}

std::u16string Utf8ToUtf16(std::string_view utf8)
{
    std::u16string out;
    // Enough for any input: no sequence gives more UTF-16 units than it has bytes.
    out.reserve(utf8.size());
    for (size_t i = 0; i < utf8.size();) {
        const char32_t c = NextUtf8(utf8, i);
        if (c >= 0x10000) {
            // U+1F600 less 0x10000 is 0xF600; its upper ten bits give D83D and its lower ten DE00.
            out += static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10));
            out += static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
        } else {
            out += static_cast<char16_t>(c);
        }
    }
    return out;
}

}  // namespace

// Encodes c without checking it. Callers must replace surrogates beforehand, as ReadTextSlowly
// does, or the result is not valid UTF-8.
void AppendUtf8(std::string& out, char32_t c)
{
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

namespace {

// Appends the UTF-8 form of Windows-1252 bytes. Runs of ASCII, most of any
// text, are found eight bytes at a time and copied whole.
void AppendCp1252AsUtf8(std::string& out, std::string_view bytes)
{
    size_t i = 0;
    while (i < bytes.size()) {
        size_t run = i;
        while (run + 8 <= bytes.size() && IsAsciiText(std::string_view(bytes.data() + run, 8)))
            run += 8;
        // Finishes the run byte by byte, through the last few bytes or the block that held a byte
        // above 0x7F.
        while (run < bytes.size() && static_cast<uint8_t>(bytes[run]) < 0x80)
            ++run;
        out.append(bytes.data() + i, run - i);
        if (run == bytes.size())
            break;
        AppendUtf8(out, Cp1252Char(static_cast<uint8_t>(bytes[run])));
        i = run + 1;
    }
}

}  // namespace

std::string Cp1252ToUtf8(std::string_view bytes)
{
    std::string out;
    // A guess at the size: characters above 0x7F take two or three bytes, and the string grows if
    // there are many.
    out.reserve(bytes.size() + bytes.size() / 2);
    AppendCp1252AsUtf8(out, bytes);
    return out;
}

bool IsValidUtf8(std::string_view bytes)
{
    if (IsAsciiText(bytes))
        return true;
    for (size_t i = 0; i < bytes.size();) {
        const size_t at = i;
        // A malformed sequence gives the replacement character and one byte;
        // the character itself is three.
        if (NextUtf8(bytes, i) == kReplacement && i - at != 3)
            return false;
    }
    return true;
}

// UTF-8 is tried first because any bytes at all can be read as Windows-1252. A lone E9 is not
// valid UTF-8, so it becomes C3 A9.
std::string Utf8OrCp1252ToUtf8(std::string_view bytes)
{
    return IsValidUtf8(bytes) ? std::string(bytes) : Cp1252ToUtf8(bytes);
}

// Counts the bytes at the end that start a character whose rest is still to come. For E2 82 the
// lead is found at k = 2 and needs 3 bytes, so the result is 2; for E2 82 AC it is 0. Three bytes
// back is enough, as an unfinished character has at most three.
size_t IncompleteUtf8Tail(std::string_view text)
{
    for (size_t k = 1; k <= 3 && k <= text.size(); ++k) {
        const uint8_t b = static_cast<uint8_t>(text[text.size() - k]);
        if ((b & 0xC0) == 0x80)
            continue;  // a continuation byte: its lead comes earlier
        const size_t length = (b & 0xE0) == 0xC0 ? 2 : (b & 0xF0) == 0xE0 ? 3 : (b & 0xF8) == 0xF0 ? 4 : 1;
        return length > k ? k : 0;
    }
    return 0;
}

// On false, out holds the characters converted before the one that failed, and is not to be used.
bool Utf8ToCp1252(std::string_view utf8, std::string& out)
{
    out.clear();
    out.reserve(utf8.size());
    for (size_t i = 0; i < utf8.size();) {
        // Malformed UTF-8 reads as U+FFFD, which has no byte either.
        const int b = Cp1252Byte(NextUtf8(utf8, i));
        if (b < 0)
            return false;
        out += static_cast<char>(b);
    }
    return true;
}

// ---- reading

CArchiveReader::CArchiveReader(std::string_view bytes, std::string fileName)
    : bytes_(bytes),
      fileName_(std::move(fileName))
{
}

void CArchiveReader::Fail(const std::string& problem) const
{
    // The error carries pos_, so callers that want it to point at the start of a field set pos_
    // back first.
    throw CArchiveError(fileName_ + ": " + problem, pos_);
}

void CArchiveReader::FailAtEnd(const char* what) const
{
    Fail(std::string("the file ends early at byte ") + std::to_string(pos_) + " (reading " + what + ")");
}

void CArchiveReader::ExpectEnd() const
{
    if (Remaining() != 0)
        Fail(std::to_string(Remaining()) + (Remaining() == 1 ? " byte follows" : " bytes follow") +
             " the last record at byte " + std::to_string(pos_) + ", so the file is damaged");
}

void CArchiveReader::ReadArray(void* out, size_t n, size_t width)
{
    if (n == 0)
        return;  // an empty list may have no storage to copy into
    // Dividing avoids an overflow of n * width. With 10 bytes left and a width of 4, n = 3 is more
    // than 2, so 11 bytes are asked for, one more than there are.
    Need(n > Remaining() / width ? Remaining() + 1 : n * width, "numbers");
    std::memcpy(out, bytes_.data() + pos_, n * width);
    pos_ += n * width;
}

// Reads a count and refuses one that the remaining bytes cannot hold, so a caller does not set
// aside room for a damaged number. Zero and negative counts both give 0.
int32_t CArchiveReader::ReadCountSlowly(size_t minRecordBytes)
{
    const size_t at = pos_;
    const int32_t n = ReadI32();
    if (n <= 0)
        return 0;
    // n is below 2^31 and a record's size small, so the product cannot overflow.
    const uint64_t need = static_cast<uint64_t>(n) * (minRecordBytes == 0 ? 1 : minRecordBytes);
    // A count of 1000 with records of at least 8 bytes needs 8000 more bytes.
    if (need > Remaining()) {
        pos_ = at;
        Fail("a count of " + std::to_string(n) + " at byte " + std::to_string(at) +
             " is more than the rest of the file can hold");
    }
    return n;
}

// The bytes 05 give 5, FF 2C 01 gives 300, and FF FE FF 03 gives 3 with utf16 set. A length above
// 65533 follows FF FF FF as a u32.
size_t CArchiveReader::ReadLength(bool* utf16)
{
    *utf16 = false;
    const uint8_t b = ReadU8();
    if (b < kLongLength)
        return b;
    Need(2, "a text length");
    uint16_t w;
    std::memcpy(&w, bytes_.data() + pos_, 2);
    pos_ += 2;
    if (w == kUtf16Marker) {
        // The length follows again, in the same scheme, counting UTF-16 code units.
        *utf16 = true;
        const uint8_t b2 = ReadU8();
        if (b2 < kLongLength)
            return b2;
        Need(2, "a text length");
        std::memcpy(&w, bytes_.data() + pos_, 2);
        pos_ += 2;
    }
    if (w < kVeryLongLength)
        return w;
    // Made unsigned before it is widened; a length of 2^31 or more would otherwise extend its sign
    // into a huge size.
    return static_cast<uint32_t>(ReadI32());
}

void CArchiveReader::ReadTextSlowly(std::string& out)
{
    const size_t at = pos_;
    bool utf16 = false;
    const size_t length = ReadLength(&utf16);
    const size_t byteCount = utf16 ? length * 2 : length;
    if (byteCount > Remaining()) {
        const size_t end = pos_;
        // The error points at the length prefix, while `end` keeps the place after it for the
        // count of bytes left.
        pos_ = at;
        Fail("a text length of " + std::to_string(length) + " at byte " + std::to_string(at) +
             " is longer than the rest of the file (" + std::to_string(bytes_.size() - end) + " bytes)");
    }
    // Nothing below can fail: out changes only now, and takes the buffer a
    // new text would have.
    const std::string_view raw = bytes_.substr(pos_, byteCount);
    pos_ += byteCount;
    if (!utf16) {
        // ASCII bytes are the same in Windows-1252 and UTF-8, so they need no conversion.
        if (IsAsciiText(raw)) {
            Assign(out, raw);
        } else {
            std::string text;
            text.reserve(raw.size() + raw.size() / 2);
            AppendCp1252AsUtf8(text, raw);
            out = std::move(text);
        }
        return;
    }

    std::string text;
    text.reserve(length);
    // Built from single bytes, low one first, because the text may start at an odd address. AC 20
    // gives 0x20AC.
    const auto unit = [&raw](size_t k) {
        return static_cast<char16_t>(static_cast<uint8_t>(raw[2 * k]) | (static_cast<uint8_t>(raw[2 * k + 1]) << 8));
    };
    for (size_t k = 0; k < length; ++k) {
        const char16_t u = unit(k);
        // A high surrogate joins the low one after it: D83D DE00 gives U+1F600. The check on k
        // keeps the look ahead inside the text.
        if (u >= 0xD800 && u <= 0xDBFF && k + 1 < length) {
            const char16_t low = unit(k + 1);
            if (low >= 0xDC00 && low <= 0xDFFF) {
                AppendUtf8(text, 0x10000 + ((static_cast<char32_t>(u) - 0xD800) << 10) + (low - 0xDC00));
                ++k;
                continue;
            }
        }
        // A surrogate without its partner has no UTF-8 form and becomes U+FFFD.
        AppendUtf8(text, u >= 0xD800 && u <= 0xDFFF ? kReplacement : u);
    }
    out = std::move(text);
}

// ---- writing

void CArchiveWriter::Expand(size_t n)
{
    // The size of bytes_ is the room there is, and used_ the part written. Doubling keeps many
    // small writes cheap, and used_ + n covers a single large one. The buffer may move, so older
    // pointers into it are void.
    bytes_.resize(std::max({bytes_.size() * 2, used_ + n, size_t{256}}));
}

void CArchiveWriter::Reserve(size_t n)
{
    if (bytes_.size() < n) {
        // Reserving first fixes the address whose pages are then mapped; the resize stays within
        // that capacity and does not move the buffer.
        bytes_.reserve(n);
        MapPagesForWriting(bytes_.data(), n);
        bytes_.resize(n);
    }
}

void CArchiveWriter::WriteBytes(std::string_view bytes)
{
    // An empty view may hold a null pointer, which memcpy must not be given even for zero bytes.
    if (!bytes.empty())
        std::memcpy(Grow(bytes.size()), bytes.data(), bytes.size());
}

void CArchiveWriter::WriteF32s(const float* v, size_t n)
{
    if (n != 0)
        std::memcpy(Grow(n * 4), v, n * 4);
}

void CArchiveWriter::WriteI32s(const int32_t* v, size_t n)
{
    if (n != 0)
        std::memcpy(Grow(n * 4), v, n * 4);
}

void CArchiveWriter::FailTooLong()
{
    throw std::length_error("a list too long for the file format");
}

// Writes the shortest prefix that ReadLength takes back: 300 becomes FF 2C 01.
void CArchiveWriter::WriteLength(size_t n)
{
    if (n < kLongLength) {
        WriteU8(static_cast<uint8_t>(n));
        return;
    }
    WriteU8(kLongLength);
    // 65534 and 65535 would read as markers, so from 65534 on the u32 form is used.
    if (n < kUtf16Marker) {
        const uint16_t w = static_cast<uint16_t>(n);
        std::memcpy(Grow(2), &w, 2);
        return;
    }
    if (n >= std::numeric_limits<uint32_t>::max())
        throw std::length_error("a text too long for the file format");
    const uint16_t w = kVeryLongLength;
    std::memcpy(Grow(2), &w, 2);
    WriteI32(static_cast<int32_t>(static_cast<uint32_t>(n)));
}

// Tries plain ASCII, then Windows-1252, then UTF-16. Malformed UTF-8 also ends in the wide form,
// with U+FFFD in place of each bad byte.
void CArchiveWriter::WriteTextSlowly(std::string_view utf8)
{
    if (IsAsciiText(utf8)) {
        WriteLength(utf8.size());
        WriteBytes(utf8);
        return;
    }
    std::string ansi;
    if (Utf8ToCp1252(utf8, ansi)) {
        WriteLength(ansi.size());
        WriteBytes(ansi);
        return;
    }
    // A character Windows-1252 cannot hold: the wide form keeps it.
    const std::u16string wide = Utf8ToUtf16(utf8);
    WriteU8(kLongLength);
    const uint16_t marker = kUtf16Marker;
    std::memcpy(Grow(2), &marker, 2);
    // Counts UTF-16 units, not bytes, as ReadTextSlowly doubles it; a character above U+FFFF
    // counts as two.
    WriteLength(wide.size());
    char* out = Grow(wide.size() * 2);
    for (char16_t u : wide) {
        *out++ = static_cast<char>(u & 0xFF);
        *out++ = static_cast<char>(u >> 8);
    }
}
