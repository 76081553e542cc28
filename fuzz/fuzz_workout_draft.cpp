// SPDX-License-Identifier: GPL-3.0-or-later
// The reader of a workout's draft, which the next start reads after a crash.
#include <cstdint>
#include <cstdlib>

#include "data/archive.h"
#include "health/workoutdraft.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    CWorkoutDraft draft;
    try {
        draft = DecodeWorkoutDraft(bytes, ".Ann.workout-draft");
    } catch (const CArchiveError&) {
        return 0;
    }
    // What was read, written and read again, writes the same bytes.
    const std::string once = EncodeWorkoutDraft(draft);
    if (EncodeWorkoutDraft(DecodeWorkoutDraft(once, ".Ann.workout-draft")) != once)
        std::abort();
    return 0;
}
