// SPDX-License-Identifier: GPL-3.0-or-later
// qbd.db reader.
#include <cstdint>
#include <cstdlib>

#include "data/datastore.h"
#include "data/dbfiles.h"

// Decodes arbitrary bytes as the shared file, checks the current user index of what was accepted,
// then holds the encoder and decoder to a stable round trip.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    CDataStore store;
    try {
        CArchiveReader in(bytes, "qbd.db");
        DecodeSharedFile(in, store);
    } catch (const CArchiveError&) {
        return 0;
    }
    // Zero passes even with no names at all; with two names, 1 passes and 2 aborts.
    if (store.currentUser != 0 && store.currentUser >= store.userNames.size())
        std::abort();
    // What was read, written and read again, writes the same bytes.
    const std::string once = EncodeSharedFile(store);
    CDataStore again;
    CArchiveReader in(once, "qbd.db");
    DecodeSharedFile(in, again);
    if (EncodeSharedFile(again) != once || in.Remaining() != 0)
        std::abort();
    return 0;
}
