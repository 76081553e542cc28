// SPDX-License-Identifier: GPL-3.0-or-later
#include "data/usernames.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <string_view>
#include <utility>

#include "data/archive.h"

namespace {

// Decides which user names can serve as file names, and reshapes text for use as a name or on a
// single line. IsUsableUserName is the central check: it runs the character, device name and
// reserved name tests, then measures the name with its extension. CapitalizeFirst decodes the
// first code point, looks it up in a sorted table and encodes the result again. No state is kept
// between calls, and only FolderIgnoresCase touches the disk. Checks do not trim: " ann" passes
// with its leading space, so trimming has to come before checking.
constexpr size_t kMaxFileNameBytes = 255;
constexpr std::string_view kUserFileExtension = ".db";

// The unsigned parameter matters: UTF-8 bytes from 0x80 up count as large values and pass, while
// as negative chars they would fall below 0x20 and be refused.
bool IsForbiddenChar(unsigned char c)
{
    return c < 0x20 || c == 0x7F ||
           std::string_view("<>:\"/\\|?*").find(static_cast<char>(c)) != std::string_view::npos;
}

// Windows opens a device instead of a file for these, whatever follows the first dot.
bool IsDeviceName(std::string_view name)
{
    // Without a dot, find gives npos and the stem is the whole name. "con .txt" gives "con ",
    // which the loop below cuts to "con".
    std::string_view stem = name.substr(0, name.find('.'));
    while (!stem.empty() && stem.back() == ' ')
        stem.remove_suffix(1);
    for (std::string_view device : {"CON", "PRN", "AUX", "NUL"})
        if (NamesEqualIgnoringCase(stem, device))
            return true;
    // The exact length keeps longer names free: "com1" is a device, "com10" and "com0" are not.
    if (stem.size() == 4 && stem[3] >= '1' && stem[3] <= '9')
        return NamesEqualIgnoringCase(stem.substr(0, 3), "COM") || NamesEqualIgnoringCase(stem.substr(0, 3), "LPT");
    return false;
}

}  // namespace

// Folds only A to Z, whatever the locale, so "ANN" equals "ann" but accented capitals and small
// letters stay different. The size test must come first, because std::equal reads as many bytes
// from b as a has.
bool NamesEqualIgnoringCase(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
               return lower(x) == lower(y);
           });
}

std::string TrimmedName(std::string_view text)
{
    constexpr std::string_view kBlanks = " \t\r\n\f\v";
    const size_t begin = text.find_first_not_of(kBlanks);
    if (begin == std::string_view::npos)
        return {};
    // A non-blank character is known to exist here, so find_last_not_of cannot return npos. For "
    // ann " begin is 1, the last is 3, and 3 characters are kept.
    return std::string(text.substr(begin, text.find_last_not_of(kBlanks) - begin + 1));
}

bool IsUsableUserName(const std::string& name)
{
    // The empty test guards the back() calls below, which are undefined on an empty string.
    if (name.empty() || name == "." || name == "..")
        return false;
    // Windows drops trailing dots and spaces from a path component, so "ann." and "ann" could end
    // up as one entry.
    if (name.back() == '.' || name.back() == ' ')
        return false;
    if (std::any_of(name.begin(), name.end(), [](char c) { return IsForbiddenChar(static_cast<unsigned char>(c)); }))
        return false;
    if (IsDeviceName(name))
        return false;
    if (IsReservedUserName(name))
        return false;
    // The limit is in bytes, not characters: with the 3-byte extension a name may take 252 bytes,
    // fewer letters if they are accented.
    return name.size() + kUserFileExtension.size() <= kMaxFileNameBytes;
}

// Stricter than the length test in IsUsableUserName: the suffix takes 37 bytes, which leaves 218
// for the name.
bool LeavesRoomForCopyNames(const std::string& name)
{
    // Only the length of this sample counts. It must stay at least as long as any suffix really
    // appended.
    constexpr std::string_view kLongestCopySuffix = ".db.before-restore-20240501-120000-99";
    return name.size() + kLongestCopySuffix.size() <= kMaxFileNameBytes;
}

// Compares the whole name, so "Foods" is reserved and "foods2" is not.
bool IsReservedUserName(const std::string& name)
{
    // Windows file names ignore case.
    return NamesEqualIgnoringCase(name, "qbd") || NamesEqualIgnoringCase(name, "foods");
}

// Probes an existing entry without writing anything: it swaps the case of the name and asks
// whether both spellings reach the same file. An empty or unreadable folder, or one without a
// usable entry, gives false.
bool FolderIgnoresCase(const std::string& folder)
{
    std::error_code error;
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        const std::string name = it->path().filename().string();
        std::string swapped = name;
        for (char& c : swapped)
            c = c >= 'a' && c <= 'z'   ? static_cast<char>(c - 'a' + 'A')
                : c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a')
                                       : c;
        // A name without ASCII letters, such as "123", is the same after swapping and proves
        // nothing, so the next entry is tried.
        if (swapped == name)
            continue;
        const std::filesystem::path other = it->path().parent_path() / swapped;
        std::error_code ignored;
        // The first name with a letter settles the answer. Where case matters, the swapped name
        // usually does not exist; the error overload then returns false instead of throwing.
        return std::filesystem::equivalent(it->path(), other, ignored);
    }
    return false;
}

namespace {

// A run of lower-case letters and what their capitals are: `delta` away, or
// with `pairs`, each capital directly before its small letter, starting at
// `first`.
struct CaseRun {
    char32_t first;
    char32_t last;
    // Signed, because a capital may lie above its small letter: 0xFF goes to 0x178, which is +121.
    // Ignored when `pairs` is set.
    int32_t delta;
    bool pairs;
};

// The simple capitals (or, for the digraphs, the title case) of every
// script with letter case: Latin, Greek, Coptic, Cyrillic, Armenian,
// Cherokee, Glagolitic, Deseret, Osage, Old Hungarian, Warang Citi,
// Medefaidrin, Adlam and the full-width forms. Sorted by `first`. The micro
// sign stays: it is a symbol ("µg"), not the Greek letter.
constexpr CaseRun kCaseRuns[] = {
    {0x61, 0x7A, -32, false},
    {0xE0, 0xF6, -32, false},
    {0xF8, 0xFE, -32, false},
    {0xFF, 0xFF, 0x178 - 0xFF, false},
    {0x100, 0x12F, 0, true},
    {0x131, 0x131, 0x49 - 0x131, false},
    {0x132, 0x137, 0, true},
    {0x139, 0x148, 0, true},
    {0x14A, 0x177, 0, true},
    {0x179, 0x17E, 0, true},
    {0x17F, 0x17F, 0x53 - 0x17F, false},
    {0x180, 0x180, 0x243 - 0x180, false},
    {0x182, 0x185, 0, true},
    {0x188, 0x188, -1, false},
    {0x18C, 0x18C, -1, false},
    {0x192, 0x192, -1, false},
    {0x199, 0x199, -1, false},
    {0x1A0, 0x1A5, 0, true},
    {0x1A8, 0x1A8, -1, false},
    {0x1AD, 0x1AD, -1, false},
    {0x1B0, 0x1B0, -1, false},
    {0x1B3, 0x1B6, 0, true},
    {0x1B9, 0x1B9, -1, false},
    {0x1BD, 0x1BD, -1, false},
    {0x1C4, 0x1C4, 1, false},
    {0x1C6, 0x1C6, -1, false},
    {0x1C7, 0x1C7, 1, false},
    {0x1C9, 0x1C9, -1, false},
    {0x1CA, 0x1CA, 1, false},
    {0x1CC, 0x1CC, -1, false},
    {0x1CD, 0x1DC, 0, true},
    {0x1DD, 0x1DD, 0x18E - 0x1DD, false},
    {0x1DE, 0x1EF, 0, true},
    {0x1F1, 0x1F1, 1, false},
    {0x1F3, 0x1F3, -1, false},
    {0x1F4, 0x1F5, 0, true},
    {0x1F8, 0x21F, 0, true},
    {0x222, 0x233, 0, true},
    {0x23B, 0x23C, 0, true},
    {0x241, 0x242, 0, true},
    {0x246, 0x24F, 0, true},
    {0x370, 0x373, 0, true},
    {0x376, 0x377, 0, true},
    {0x37B, 0x37D, 0x3FD - 0x37B, false},
    {0x3AC, 0x3AC, 0x386 - 0x3AC, false},
    {0x3AD, 0x3AF, 0x388 - 0x3AD, false},
    {0x3B1, 0x3C1, -32, false},
    {0x3C2, 0x3C2, 0x3A3 - 0x3C2, false},
    {0x3C3, 0x3CB, -32, false},
    {0x3CC, 0x3CC, 0x38C - 0x3CC, false},
    {0x3CD, 0x3CE, 0x38E - 0x3CD, false},
    {0x3D8, 0x3EF, 0, true},
    {0x3F7, 0x3F8, 0, true},
    {0x3FA, 0x3FB, 0, true},
    {0x430, 0x44F, -32, false},
    {0x450, 0x45F, -80, false},
    {0x460, 0x481, 0, true},
    {0x48A, 0x4BF, 0, true},
    {0x4C1, 0x4CE, 0, true},
    {0x4CF, 0x4CF, 0x4C0 - 0x4CF, false},
    {0x4D0, 0x52F, 0, true},
    {0x561, 0x586, -48, false},
    {0x13F8, 0x13FD, -8, false},
    {0x1E00, 0x1E95, 0, true},
    {0x1EA0, 0x1EFF, 0, true},
    {0x1F00, 0x1F07, 8, false},
    {0x1F10, 0x1F15, 8, false},
    {0x1F20, 0x1F27, 8, false},
    {0x1F30, 0x1F37, 8, false},
    {0x1F40, 0x1F45, 8, false},
    {0x1F51, 0x1F51, 8, false},
    {0x1F53, 0x1F53, 8, false},
    {0x1F55, 0x1F55, 8, false},
    {0x1F57, 0x1F57, 8, false},
    {0x1F60, 0x1F67, 8, false},
    {0x1F70, 0x1F71, 0x1FBA - 0x1F70, false},
    {0x1FB0, 0x1FB1, 8, false},
    {0x1FD0, 0x1FD1, 8, false},
    {0x1FE0, 0x1FE1, 8, false},
    {0x2170, 0x217F, -16, false},
    {0x24D0, 0x24E9, -26, false},
    {0x2C30, 0x2C5F, -48, false},
    {0x2C80, 0x2CE3, 0, true},
    {0xA640, 0xA66D, 0, true},
    {0xA680, 0xA69B, 0, true},
    {0xA722, 0xA72F, 0, true},
    {0xA732, 0xA76F, 0, true},
    {0xA779, 0xA77C, 0, true},
    {0xA77E, 0xA787, 0, true},
    {0xA790, 0xA793, 0, true},
    {0xA796, 0xA7A9, 0, true},
    {0xAB70, 0xABBF, 0x13A0 - 0xAB70, false},
    {0xFF41, 0xFF5A, -32, false},
    {0x10428, 0x1044F, -40, false},
    {0x104D8, 0x104FB, -40, false},
    {0x10CC0, 0x10CF2, -64, false},
    {0x118C0, 0x118DF, -32, false},
    {0x16E60, 0x16E7F, -32, false},
    {0x1E922, 0x1E943, -34, false},
};

// Returns c itself when no run covers it, so digits, capitals outside the runs and uncased scripts
// pass through.
char32_t Capital(char32_t c)
{
    for (const CaseRun& run : kCaseRuns) {
        // Relies on the table being sorted: 0xF7 lies past the run ending at 0xF6 and before the
        // one at 0xF8, so the search stops there. An entry out of order could be missed.
        if (c < run.first)
            break;
        if (c > run.last)
            continue;
        if (!run.pairs)
            return static_cast<char32_t>(static_cast<int32_t>(c) + run.delta);
        // Parity counts from `first`, since some runs start on an odd value: in the run from
        // 0x139, 0x13A is at distance 1 and becomes 0x139, while 0x139 stays.
        return (c - run.first) % 2 == 1 ? c - 1 : c;  // the capital comes first
    }
    return c;
}

// The first code point of UTF-8 text and its length in bytes; 0 bytes for
// text that does not start with a whole, well-formed one.
std::pair<char32_t, size_t> FirstCodePoint(const std::string& text)
{
    const auto byte = [&text](size_t i) { return static_cast<unsigned char>(text[i]); };
    if (text.empty())
        return {0, 0};
    const unsigned char lead = byte(0);
    const size_t length = lead < 0x80           ? 1
                          : (lead >> 5) == 0x6  ? 2
                          : (lead >> 4) == 0xE  ? 3
                          : (lead >> 3) == 0x1E ? 4
                                                : 0;
    if (length == 0 || text.size() < length)
        return {0, 0};
    // The shift leaves just the payload bits of the lead byte: 0x1F for two bytes, 0x0F for three,
    // 0x07 for four. For C3 A9 that gives 3, then 3 << 6 | 0x29 = 0xE9.
    char32_t c = length == 1 ? lead : lead & (0x7F >> length);
    for (size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0) != 0x80)
            return {0, 0};
        c = (c << 6) | (byte(i) & 0x3F);
    }
    return {c, length};
}

}  // namespace

std::string CapitalizeFirst(const std::string& name)
{
    const auto [first, length] = FirstCodePoint(name);
    // Empty or malformed text comes back untouched.
    if (length == 0)
        return name;
    const char32_t capital = Capital(first);
    if (capital == first)
        return name;
    std::string result;
    AppendUtf8(result, capital);
    // The rest is cut by the old length, as the capital may need a different number of bytes:
    // 0x131 takes two, its capital "I" one.
    return result + name.substr(length);
}

// Each control character or separator becomes one space, however many bytes it had, so the result
// can be shorter than the input. Tabs and newlines are included, and CR LF gives two spaces.
std::string BlankControlCharacters(const std::string& text)
{
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        // Past the end the value is 0, which matches none of the sequences below, so a truncated
        // one is copied as it is.
        const auto next = i + 1 < text.size() ? static_cast<unsigned char>(text[i + 1]) : 0;
        const auto third = i + 2 < text.size() ? static_cast<unsigned char>(text[i + 2]) : 0;
        if (c < 0x20 || c == 0x7F) {
            out += ' ';
        } else if (c == 0xC2 && next >= 0x80 && next <= 0x9F) {  // U+0080 to U+009F
            out += ' ';
            ++i;
        } else if (c == 0xE2 && next == 0x80 && (third == 0xA8 || third == 0xA9)) {  // line, paragraph separator
            out += ' ';
            i += 2;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

// Counts code points, not bytes, so the cut never splits a UTF-8 sequence. A combining accent
// counts as a character of its own.
std::string LimitedName(const std::string& name, size_t maxCharacters)
{
    size_t characters = 0;
    for (size_t i = 0; i < name.size(); ++i) {
        if ((static_cast<unsigned char>(name[i]) & 0xC0) == 0x80)
            continue;  // inside a character
        // Compares before counting, so the cut falls where the first surplus character begins.
        // With a limit of 2, "äbc" is cut at byte 3, giving "äb".
        if (characters++ == maxCharacters)
            return name.substr(0, i);
    }
    return name;
}
