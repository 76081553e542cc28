// SPDX-License-Identifier: GPL-3.0-or-later
// A user's file reader.
#include <cstdint>
#include <cstdlib>

#include "data/dbfiles.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    CUserProfile profile;
    std::vector<CDayRecord> days;
    try {
        CArchiveReader in(bytes, "Ann.db");
        DecodeUserFile(in, profile, days);
    } catch (const CArchiveError&) {
        return 0;
    }
    // What was read, written and read again, writes the same bytes.
    const std::string once = EncodeUserFile(profile, days);
    CUserProfile profileAgain;
    std::vector<CDayRecord> daysAgain;
    CArchiveReader in(once, "Ann.db");
    DecodeUserFile(in, profileAgain, daysAgain);
    if (EncodeUserFile(profileAgain, daysAgain) != once || in.Remaining() != 0)
        std::abort();
    return 0;
}
