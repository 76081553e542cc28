// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "data/archive.h"
#include "testbytes.h"

namespace {

// The result starts with the length prefix the writer puts before a text, so expected values in
// these tests are prefix and text together.
std::string Written(std::string_view utf8)
{
    CArchiveWriter out;
    out.WriteText(utf8);
    return out.Bytes();
}

// Bytes left over are a failure even when the text is right, since they show that the prefix was
// read with the wrong size or count.
std::string ReadBack(const std::string& bytes)
{
    CArchiveReader in(bytes, "test.db");
    std::string text = in.ReadText();
    EXPECT_EQ(in.Remaining(), 0u) << "the whole text should be consumed";
    return text;
}

// Message of the CArchiveError that reading a text throws, or "" when none.
template <typename Read>
std::string ErrorOf(const std::string& bytes, Read read)
{
    // The tests expect this name at the start of each message. Only CArchiveError is caught:
    // another exception type escapes and fails the test, while an empty result means that the read
    // succeeded.
    CArchiveReader in(bytes, "qbd.db");
    try {
        read(in);
    } catch (const CArchiveError& e) {
        return e.what();
    }
    return {};
}

// A length below 255 takes one byte. From 255 on an FF comes first, then two bytes, low one first;
// from 65534 on FF FF FF comes first, then four bytes. The two-byte form has to stop at 65533,
// because 65534 in it would be FF FE FF, the very bytes that mark a wide text.
struct LengthCase {
    size_t length;
    std::string prefix;  // the bytes before the text
};

class TextLengthTest : public testing::TestWithParam<LengthCase> {};

TEST_P(TextLengthTest, PrefixIsWrittenAndReadExactly)
{
    const LengthCase& c = GetParam();
    const std::string text(c.length, 'a');
    const std::string bytes = Written(text);
    ASSERT_EQ(bytes.size(), c.prefix.size() + c.length);
    EXPECT_EQ(Hex(bytes.substr(0, c.prefix.size())), Hex(c.prefix));
    // Reads the expected bytes, not the ones just written, so that a writer and a reader with the
    // same mistake cannot agree with each other and pass.
    EXPECT_EQ(ReadBack(c.prefix + text), text);
}

// 70000 is 0x11170, hence 70 11 01 00 after the three FF bytes. Prefixes holding a zero byte are
// built with an explicit size, as a plain literal would end at that byte.
INSTANTIATE_TEST_SUITE_P(Thresholds, TextLengthTest,
                         testing::Values(LengthCase{0, std::string("\x00", 1)}, LengthCase{254, "\xFE"},
                                         LengthCase{255, std::string("\xFF\xFF\x00", 3)},
                                         LengthCase{65533, "\xFF\xFD\xFF"},
                                         LengthCase{65534, std::string("\xFF\xFF\xFF\xFE\xFF\x00\x00", 7)},
                                         LengthCase{70000, std::string("\xFF\xFF\xFF\x70\x11\x01\x00", 7)}));

TEST(ArchiveText, AppleIsSixBytes)
{
    EXPECT_EQ(Hex(Written("Apple")), "05 41 70 70 6C 65");
}

TEST(ArchiveText, EveryWindows1252ByteRoundTrips)
{
    for (int b = 0; b < 256; ++b) {
        const std::string ansi(1, static_cast<char>(b));
        // A text of one byte: the length 1, then the byte itself. Byte 0 is included, so a zero
        // inside a text must not end it.
        const std::string file = std::string("\x01", 1) + ansi;
        const std::string utf8 = ReadBack(file);
        EXPECT_EQ(Hex(Written(utf8)), Hex(file)) << "byte " << b;
        std::string back;
        ASSERT_TRUE(Utf8ToCp1252(utf8, back)) << "byte " << b;
        EXPECT_EQ(back, ansi);
    }
}

TEST(ArchiveText, Windows1252BytesBecomeTheirCharacters)
{
    EXPECT_EQ(Cp1252ToUtf8("\x80"), "\u20AC");
    EXPECT_EQ(Cp1252ToUtf8("\x81"), "\u0081");  // undefined in 1252: kept as the C1 control
    EXPECT_EQ(Cp1252ToUtf8("\x9F"), "\u0178");
    EXPECT_EQ(Cp1252ToUtf8("Caf\xE9"), "Caf\u00E9");
    // Eight characters give the length 8, although their UTF-8 form is longer: the prefix counts
    // the bytes stored in the file.
    EXPECT_EQ(Hex(Written("Caf\u00E9 \u2013 \u20AC")), "08 43 61 66 E9 20 96 20 80");
}

TEST(ArchiveText, CharactersOutside1252HaveNoAnsiForm)
{
    std::string out;
    EXPECT_FALSE(Utf8ToCp1252("\u03A9", out));    // Greek capital omega
    // Byte 85 already stands for the ellipsis in 1252, so this control cannot use it. U+0081 can
    // be stored, because byte 81 has no other character.
    EXPECT_FALSE(Utf8ToCp1252("\u0085", out));    // a C1 control that 1252 gives a character
    EXPECT_FALSE(Utf8ToCp1252("\xC3", out));      // cut-off UTF-8
    EXPECT_FALSE(Utf8ToCp1252("\xC0\xAF", out));  // overlong '/'
}

// Plain ASCII and Windows-1252 texts around the lengths and eight-byte
// boundaries where the reader's and writer's quick ASCII path gives way to
// the general one: one accented letter at various places, or none.
TEST(ArchiveText, AnsiTextsRoundTripWhereverTheirOneAccentSits)
{
    for (const int length : {0, 1, 7, 8, 9, 16, 17, 254, 255, 300}) {
        // -1 means no accent. For the short lengths some of these places coincide or lie past the
        // end; the latter are skipped.
        for (const int accent : {-1, 0, 7, 8, length - 1}) {
            if (accent >= length)
                continue;
            std::string ansi, utf8;
            for (int i = 0; i < length; ++i) {
                const char plain = static_cast<char>('a' + i % 26);
                ansi += i == accent ? '\xE9' : plain;
                utf8 += i == accent ? std::string("\u00E9") : std::string(1, plain);
            }
            // The length counts one byte for the accent, though UTF-8 needs two: 254 characters
            // with an accent still take the one-byte form FE. 300 is 0x12C and becomes FF 2C 01.
            const std::string prefix = length < 255 ? std::string(1, static_cast<char>(length))
                                                    : "\xFF" + std::string(1, static_cast<char>(length & 0xFF)) +
                                                          std::string(1, static_cast<char>(length >> 8));
            const std::string file = prefix + ansi;
            const std::string where = "length " + std::to_string(length) + ", accent at " + std::to_string(accent);
            EXPECT_EQ(Hex(Written(utf8)), Hex(file)) << where;
            EXPECT_EQ(ReadBack(file), utf8) << where;
            // Read over a longer text, the result is the same.
            std::string into(400, 'x');
            CArchiveReader in(file, "test.db");
            in.ReadText(into);
            EXPECT_EQ(into, utf8) << where;
        }
    }
}

struct WideCase {
    const char* name;
    std::string utf8;
    std::string bytes;
};

class WideTextTest : public testing::TestWithParam<WideCase> {};

// Texts 1252 cannot hold are written in the marker form and read back whole.
TEST_P(WideTextTest, WrittenAndReadInMarkerForm)
{
    const WideCase& c = GetParam();
    EXPECT_EQ(Hex(Written(c.utf8)), Hex(c.bytes));
    EXPECT_EQ(ReadBack(c.bytes), c.utf8);
}

// The number after FF FE FF counts UTF-16 units, not characters or bytes: U+1F600 is one character
// but the pair D83D DE00, so its count is 2. One character outside 1252 makes the whole text wide,
// which is why the accented letter beside the omega takes two bytes, E9 00.
INSTANTIATE_TEST_SUITE_P(
    Marker, WideTextTest,
    testing::Values(WideCase{"Omega", "\u03A9", std::string("\xFF\xFE\xFF\x01\xA9\x03", 6)},
                    WideCase{"MixedWithAnsi", "\u00E9\u03A9", std::string("\xFF\xFE\xFF\x02\xE9\x00\xA9\x03", 8)},
                    WideCase{"SurrogatePair", "\U0001F600", std::string("\xFF\xFE\xFF\x02\x3D\xD8\x00\xDE", 8)}),
    [](const testing::TestParamInfo<WideCase>& info) { return info.param.name; });

TEST(ArchiveText, MarkerFormUsesTheLengthThresholdsOnCodeUnits)
{
    for (size_t units : {254u, 255u, 65534u}) {
        std::string utf8;
        for (size_t i = 0; i < units; ++i)
            utf8 += "\u03A9";
        const std::string bytes = Written(utf8);
        std::string prefix = "\xFF\xFE\xFF";
        if (units == 254)
            prefix += "\xFE";
        else if (units == 255)
            prefix += std::string("\xFF\xFF\x00", 3);
        else
            prefix += std::string("\xFF\xFF\xFF\xFE\xFF\x00\x00", 7);
        // An omega is one unit of two bytes, so 255 units take 510 bytes after a prefix of six:
        // the marker's three and the length's three.
        ASSERT_EQ(bytes.size(), prefix.size() + 2 * units) << units;
        EXPECT_EQ(Hex(bytes.substr(0, prefix.size())), Hex(prefix)) << units;
        EXPECT_EQ(ReadBack(bytes), utf8) << units;
    }
}

TEST(ArchiveText, MarkerFormWithAnsiCharactersIsReadAndWrittenBackAsAnsi)
{
    // Reading accepts the wide form even where it is not needed, but writing picks the form from
    // the characters alone: these 10 bytes come back as 4.
    const std::string wide = std::string("\xFF\xFE\xFF\x03", 4) + std::string("C\0a\0f\0", 6);
    EXPECT_EQ(ReadBack(wide), "Caf");
    EXPECT_EQ(Hex(Written("Caf")), "03 43 61 66");
}

TEST(ArchiveText, LoneSurrogatesBecomeReplacementCharacters)
{
    // A high surrogate followed by a letter, then a lone low surrogate.
    const std::string bytes = std::string("\xFF\xFE\xFF\x03", 4) + std::string("\x00\xD8"
                                                                               "A\0"
                                                                               "\x00\xDC",
                                                                               6);
    // The letter after the unpaired high surrogate must survive: only the surrogate is replaced,
    // not the unit that follows it.
    EXPECT_EQ(ReadBack(bytes), "\uFFFDA\uFFFD");
}

TEST(ArchiveNumbers, LittleEndianBothWays)
{
    CArchiveWriter out;
    out.WriteI32(0x01020304);
    out.WriteI32(-2);
    out.WriteU8(0xAB);
    out.WriteF32(2.5f);
    out.WriteTime(86400);
    out.WriteCount(3);
    // 2.5 is 0x40200000 as a float and 86400 is 0x15180. A time and a count take four bytes each,
    // like a plain number.
    EXPECT_EQ(Hex(out.Bytes()), "04 03 02 01 FE FF FF FF AB 00 00 20 40 80 51 01 00 03 00 00 00");

    CArchiveReader in(out.Bytes(), "test.db");
    EXPECT_EQ(in.ReadI32(), 0x01020304);
    EXPECT_EQ(in.ReadI32(), -2);
    EXPECT_EQ(in.ReadU8(), 0xAB);
    EXPECT_EQ(in.ReadF32(), 2.5f);
    EXPECT_EQ(in.ReadTime(), 86400);
    EXPECT_EQ(in.ReadI32(), 3);  // the count itself; no records follow here
    EXPECT_EQ(in.Remaining(), 0u);
}

TEST(ArchiveCount, ZeroOrLessMeansNone)
{
    // A negative count must not turn into a huge unsigned one; it reads as no records, whatever
    // record size is passed.
    const std::string bytes = TestBytes().I32(0).I32(-7).I32(INT32_MIN).Str();
    CArchiveReader in(bytes, "test.db");
    EXPECT_EQ(in.ReadCount(100), 0);
    EXPECT_EQ(in.ReadCount(100), 0);
    EXPECT_EQ(in.ReadCount(100), 0);
}

TEST(ArchiveErrors, NameTheFileAndTheByte)
{
    // Six bytes: the first number takes four, and the second finds only two. The message gives
    // byte 4, where that number starts, not byte 6, where the data ends.
    const std::string shortNumber = TestBytes().I32(5).Raw("ab").Str();
    EXPECT_EQ(ErrorOf(shortNumber, [](CArchiveReader& in) { in.ReadI32(), in.ReadI32(); }),
              "qbd.db: the file ends early at byte 4 (reading a number)");

    // The length's prefix starts at byte 17 and its four-byte number at byte 20; the message names
    // the prefix. The 3 bytes it mentions are those left after the whole prefix.
    const std::string longText =
        TestBytes().Raw(std::string(17, 'x')).Raw("\xFF\xFF\xFF").I32(4000000).Raw("abc").Str();
    EXPECT_EQ(ErrorOf(longText,
                      [](CArchiveReader& in) {
                          for (int i = 0; i < 17; ++i)
                              in.ReadU8();
                          in.ReadText();
                      }),
              "qbd.db: a text length of 4000000 at byte 17 is longer than the rest of the file (3 bytes)");

    // The argument is the least size of a record: 11 records of 10 bytes need 110 of the 100 bytes
    // left, while 11 of 9 need 99 and pass.
    const std::string manyRecords = TestBytes().I32(11).Raw(std::string(100, 0)).Str();
    EXPECT_EQ(ErrorOf(manyRecords, [](CArchiveReader& in) { in.ReadCount(10); }),
              "qbd.db: a count of 11 at byte 0 is more than the rest of the file can hold");
    EXPECT_EQ(ErrorOf(manyRecords, [](CArchiveReader& in) { in.ReadCount(9); }), "");
}

TEST(ArchiveErrors, ReportedOffsetIsWhereTheValueStarts)
{
    // Five wide units need 10 bytes and two are there. The literal is split after \x05 because the
    // letters a and b would otherwise be read as more hex digits of it.
    const std::string bytes = TestBytes()
                                  .U8(1)
                                  .Raw("\xFF\xFE\xFF\x05"
                                       "ab")
                                  .Str();
    CArchiveReader in(bytes, "Ann.db");
    in.ReadU8();
    try {
        in.ReadText();
        FAIL() << "a wide text of 5 units in 2 bytes was accepted";
    } catch (const CArchiveError& e) {
        EXPECT_EQ(e.Offset(), 1u);
        EXPECT_NE(std::string(e.what()).find("Ann.db: a text length of 5 at byte 1"), std::string::npos) << e.what();
    }
}

TEST(ArchiveErrors, EveryTruncatedTextFails)
{
    for (const std::string& full : {Written(std::string(300, 'z')), Written("\u03A9\u03A9"), Written("Apple")}) {
        // Starts at 0, so an empty input counts as cut too: even an empty text needs its length
        // byte. The cuts fall inside the prefix and the marker as well as inside the characters.
        for (size_t n = 0; n < full.size(); ++n) {
            const std::string cut = full.substr(0, n);
            EXPECT_NE(ErrorOf(cut, [](CArchiveReader& in) { in.ReadText(); }), "") << Hex(cut);
            // The overload that fills a caller's string may change it only once the whole text is
            // known to be there.
            std::string kept = "kept";
            EXPECT_NE(ErrorOf(cut, [&kept](CArchiveReader& in) { in.ReadText(kept); }), "") << Hex(cut);
            EXPECT_EQ(kept, "kept") << "a failed read leaves the string alone";
        }
    }
}

}  // namespace
