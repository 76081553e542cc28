// SPDX-License-Identifier: GPL-3.0-or-later
// The merge of two versions of a user's file from a base. The input is three
// files: two lengths (u32, little-endian) for the base and this side, then
// the other side. Whatever the three hold, the merge ends, its result reads
// back whole, and a merge with itself or with its base changes nothing.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "data/datastore.h"
#include "data/dbfiles.h"
#include "data/merge.h"

namespace {

bool Decode(std::string_view bytes, CUserData& into)
{
    try {
        CArchiveReader in(bytes, "Ann.db");
        DecodeUserFile(in, into.profile, into.days);
        return true;
    } catch (const CArchiveError&) {
        return false;
    }
}

std::string Encode(const CUserData& user)
{
    return EncodeUserFile(user.profile, user.days);
}

std::string Merged(const CUserData* base, const CUserData& mine, const CUserData& theirs)
{
    static const CDataStore names;
    CUserData result;
    CMergeReport report;
    MergeUser(base, mine, theirs, {"other", 0}, names, result, report);
    return Encode(result);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 8)
        return 0;
    uint32_t lengths[2];
    std::memcpy(lengths, data, sizeof lengths);
    const std::string_view rest(reinterpret_cast<const char*>(data) + 8, size - 8);
    if (lengths[0] > rest.size() || lengths[1] > rest.size() - lengths[0])
        return 0;
    CUserData base, mine, theirs;
    const bool haveBase = Decode(rest.substr(0, lengths[0]), base);
    if (!Decode(rest.substr(lengths[0], lengths[1]), mine) || !Decode(rest.substr(lengths[0] + lengths[1]), theirs))
        return 0;

    const std::string result = Merged(haveBase ? &base : nullptr, mine, theirs);
    CUserData again;
    CArchiveReader in(result, "merged.db");
    DecodeUserFile(in, again.profile, again.days);
    if (in.Remaining() != 0 || Encode(again) != result)
        std::abort();
    const std::string mineBytes = Encode(mine);
    if (Merged(haveBase ? &base : nullptr, mine, mine) != mineBytes)
        std::abort();
    if (haveBase && Merged(&base, mine, base) != mineBytes)
        std::abort();
    return 0;
}
