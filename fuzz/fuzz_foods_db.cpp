// SPDX-License-Identifier: GPL-3.0-or-later
// foods.db reader.
#include <cstdint>
#include <cstdlib>

#include "data/datastore.h"
#include "data/dbfiles.h"

namespace {

// Holds the food database decoder to a round trip: input it rejects with CArchiveError is dropped,
// and what it accepts is encoded, decoded into a second store and encoded once more.
std::string Reencoded(const CDataStore& s)
{
    return EncodeFoodDatabase(s.foods, s.nutrientDefs, s.foodGroups, s.intakeRefs);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    CDataStore store;
    try {
        CArchiveReader in(bytes, "foods.db");
        DecodeFoodDatabase(in, store);
    } catch (const CArchiveError&) {
        return 0;
    }
    // What was read, written and read again, writes the same bytes.
    const std::string once = Reencoded(store);
    // This decode runs outside the try block, so a CArchiveError on bytes the encoder has just
    // written escapes and ends the process.
    CDataStore again;
    CArchiveReader in(once, "foods.db");
    DecodeFoodDatabase(in, again);
    if (Reencoded(again) != once || in.Remaining() != 0)
        std::abort();
    return 0;
}
