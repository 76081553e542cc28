// SPDX-License-Identifier: GPL-3.0-or-later
// Writes a data folder whose user file is mostly short field values (sets of
// many fields holding one or two characters each), the case where decoded
// records outweigh the file most: fennick_short_values DIR MEGABYTES.
// fennick-tool check and repair are then measured on it (docs/performance.md).
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "data/datastore.h"
#include "data/dbfiles.h"

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s DIR MEGABYTES\n", argv[0]);
        return 2;
    }
    const std::filesystem::path dir = argv[1];
    const double megabytes = std::atof(argv[2]);
    std::filesystem::create_directories(dir);

    CDataStore shared;
    shared.userNames = {"Pat"};
    for (int f = 0; f < 20; ++f)
        shared.fields.push_back(CExerciseField{shared.nextFieldId++, "Field " + std::to_string(f), kFieldText});
    CExercise ex{shared.nextExerciseId++, "Circuit", {}};
    for (const CExerciseField& f : shared.fields)
        ex.fields.push_back(f.id);
    shared.exercises = {ex};
    shared.routines = {CRoutine{shared.nextRoutineId++, 300, "Circuit", {ex.id}}};
    const std::string sharedBytes = EncodeSharedFile(shared);
    std::ofstream(dir / "qbd.db", std::ios::binary)
        .write(sharedBytes.data(), static_cast<std::streamsize>(sharedBytes.size()));

    // A set of 20 values of one character is 4 + 4 + 4 + 4 + 20 * 6 = 136 bytes.
    const size_t sets = static_cast<size_t>(megabytes * 1e6 / 136);
    const size_t setsPerDay = 100;
    std::vector<CDayRecord> days(sets / setsPerDay + 1);
    for (size_t d = 0; d < days.size(); ++d) {
        days[d].date = static_cast<Time>(1420099200 + d * 86400);
        CWorkout w;
        w.routine = 1;
        w.time = days[d].date + 3600;
        for (size_t s = 0; s < setsPerDay; ++s) {
            CExerciseSet set;
            set.exercise = ex.id;
            set.setNumber = static_cast<int32_t>(s);
            for (int32_t field : ex.fields)
                set.values.push_back(CFieldValue{field, std::to_string(s % 10)});
            w.sets.push_back(std::move(set));
        }
        days[d].workouts.push_back(std::move(w));
    }
    // One value of a variable that does not exist, so that repair has a change to make.
    days[0].health.values.push_back(CVariableValue{4242, 1, "", days[0].date});
    const std::string userBytes = EncodeUserFile(CUserProfile{}, days);
    std::ofstream(dir / "Pat.db", std::ios::binary)
        .write(userBytes.data(), static_cast<std::streamsize>(userBytes.size()));
    std::printf("Pat.db: %zu bytes\n", userBytes.size());
    return 0;
}
