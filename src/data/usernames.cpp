#include "data/usernames.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <string_view>

namespace {

constexpr size_t kMaxFileNameBytes = 255;
constexpr std::string_view kUserFileExtension = ".db";

bool IsForbiddenChar(unsigned char c)
{
    return c < 0x20 || c == 0x7F ||
           std::string_view("<>:\"/\\|?*").find(static_cast<char>(c)) != std::string_view::npos;
}

// Windows opens a device instead of a file for these, whatever follows the first dot.
bool IsDeviceName(std::string_view name)
{
    std::string_view stem = name.substr(0, name.find('.'));
    while (!stem.empty() && stem.back() == ' ')
        stem.remove_suffix(1);
    for (std::string_view device : {"CON", "PRN", "AUX", "NUL"})
        if (NamesEqualIgnoringCase(stem, device))
            return true;
    if (stem.size() == 4 && stem[3] >= '1' && stem[3] <= '9')
        return NamesEqualIgnoringCase(stem.substr(0, 3), "COM") || NamesEqualIgnoringCase(stem.substr(0, 3), "LPT");
    return false;
}

}  // namespace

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
    return std::string(text.substr(begin, text.find_last_not_of(kBlanks) - begin + 1));
}

bool IsUsableUserName(const std::string& name)
{
    if (name.empty() || name == "." || name == "..")
        return false;
    if (name.back() == '.' || name.back() == ' ')
        return false;
    if (std::any_of(name.begin(), name.end(), [](char c) { return IsForbiddenChar(static_cast<unsigned char>(c)); }))
        return false;
    if (IsDeviceName(name))
        return false;
    if (IsReservedUserName(name))
        return false;
    return name.size() + kUserFileExtension.size() <= kMaxFileNameBytes;
}

bool LeavesRoomForCopyNames(const std::string& name)
{
    constexpr std::string_view kLongestCopySuffix = ".db.before-restore-20240501-120000-99";
    return name.size() + kLongestCopySuffix.size() <= kMaxFileNameBytes;
}

bool IsReservedUserName(const std::string& name)
{
    // Windows file names ignore case.
    return NamesEqualIgnoringCase(name, "qbd") || NamesEqualIgnoringCase(name, "foods");
}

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
        if (swapped == name)
            continue;
        const std::filesystem::path other = it->path().parent_path() / swapped;
        std::error_code ignored;
        return std::filesystem::equivalent(it->path(), other, ignored);
    }
    return false;
}

std::string CapitalizeFirst(const std::string& name)
{
    std::string result = name;
    if (result.empty())
        return result;
    const auto byte = [&result](size_t i) { return static_cast<unsigned char>(result[i]); };
    if (byte(0) >= 'a' && byte(0) <= 'z') {
        result[0] = static_cast<char>(byte(0) - 'a' + 'A');
        return result;
    }
    if (result.size() < 2)
        return result;
    // Two-byte UTF-8 letters: U+00E0 to U+00FE (but not U+00F7) are C3 A0 to C3 BE.
    const unsigned char lead = byte(0), next = byte(1);
    if (lead == 0xC3 && next >= 0xA0 && next <= 0xBE && next != 0xB7) {
        result[1] = static_cast<char>(next - 0x20);
    } else if (lead == 0xC3 && next == 0xBF) {  // ÿ -> Ÿ (U+0178)
        result.replace(0, 2, "\xC5\xB8");
    } else if (lead == 0xC5 && (next == 0xA1 || next == 0x93 || next == 0xBE)) {  // š œ ž -> Š Œ Ž
        result[1] = static_cast<char>(next - 1);
    }
    return result;
}
