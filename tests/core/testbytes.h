// SPDX-License-Identifier: GPL-3.0-or-later
// Assembles file bytes by hand for the file-format tests, independently of
// the program's own writer: numbers little-endian, texts with the prefix the
// test spells out.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

class TestBytes {
public:
    TestBytes& U8(uint8_t v)
    {
        s_ += static_cast<char>(v);
        return *this;
    }
    TestBytes& I32(int32_t v)
    {
        const uint32_t u = static_cast<uint32_t>(v);
        for (int shift = 0; shift < 32; shift += 8)
            U8(static_cast<uint8_t>(u >> shift));
        return *this;
    }
    TestBytes& F32(float v)
    {
        int32_t bits;
        std::memcpy(&bits, &v, 4);
        return I32(bits);
    }
    // n times the same number.
    TestBytes& I32s(int n, int32_t v)
    {
        for (int i = 0; i < n; ++i)
            I32(v);
        return *this;
    }
    TestBytes& F32s(int n, float v)
    {
        for (int i = 0; i < n; ++i)
            F32(v);
        return *this;
    }
    TestBytes& Raw(std::string_view bytes)
    {
        s_ += bytes;
        return *this;
    }
    // A text shorter than 255 bytes: one length byte, then the bytes.
    TestBytes& ShortText(std::string_view bytes) { return U8(static_cast<uint8_t>(bytes.size())).Raw(bytes); }

    const std::string& Str() const { return s_; }
    size_t Size() const { return s_.size(); }

private:
    std::string s_;
};

// Hex of a byte string, for readable failure messages.
inline std::string Hex(std::string_view bytes)
{
    static const char* digits = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : bytes) {
        if (!out.empty())
            out += ' ';
        out += digits[c >> 4];
        out += digits[c & 15];
    }
    return out;
}
