// SPDX-License-Identifier: GPL-3.0-or-later
// fennick-make-example-user: writes "Example User.db" with four weeks of
// days ending today, and the qbd.db that goes with it (the example user, the
// default exercise fields and exercises, and the two routines its workouts
// use).
//
//   fennick-make-example-user --foods FOODS_DB --output-dir DIR [--keep-shared] [--keep-edited] [--zone-free]
//
// With --keep-shared an existing DIR/qbd.db is left alone: once the program
// has run it holds the users' list and their definitions. With --keep-edited
// an "Example User.db" that the program has changed since this tool last
// wrote it is left alone too: somebody may be keeping a journal in it. With
// --zone-free its times are written as UTC readings of the local clock, for
// the program to move into the zone where it copies the file.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

#include "data/dbfiles.h"
#include "data/fileio.h"
#include "data/wallclock.h"
#include "example_user.h"

namespace {

int Usage()
{
    std::fprintf(stderr, "usage: fennick-make-example-user --foods FOODS_DB --output-dir DIR [--keep-shared] "
                         "[--keep-edited] [--zone-free]\n");
    return 2;
}

bool Write(const std::string& path, const std::string& bytes)
{
    std::string error;
    if (WriteFileAtomically(path, bytes, error))
        return true;
    std::fprintf(stderr, "fennick-make-example-user: cannot write %s: %s\n", path.c_str(), error.c_str());
    return false;
}

// FNV-1a: enough to tell our own bytes from a file the program saved since.
std::string Fingerprint(const std::string& bytes)
{
    uint64_t h = 14695981039346656037ull;
    for (unsigned char c : bytes)
        h = (h ^ c) * 1099511628211ull;
    return std::to_string(bytes.size()) + " " + std::to_string(h);
}

// True when path holds something other than what the stamp says we wrote.
bool EditedSinceWritten(const std::string& path, const std::string& stampPath)
{
    std::string bytes, stamp, error;
    if (ReadFileBytes(path, bytes, error) != ReadStatus::Ok)
        return false;  // nothing there to keep
    if (ReadFileBytes(stampPath, stamp, error) != ReadStatus::Ok)
        return true;  // not ours to replace
    return Fingerprint(bytes) != stamp;
}

}  // namespace

int main(int argc, char** argv)
{
    std::string foodsPath, outputDir;
    bool keepShared = false;
    bool keepEdited = false;
    bool zoneFree = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--keep-shared")
            keepShared = true;
        else if (arg == "--keep-edited")
            keepEdited = true;
        else if (arg == "--zone-free")
            zoneFree = true;
        else if (arg == "--foods" && i + 1 < argc)
            foodsPath = argv[++i];
        else if (arg == "--output-dir" && i + 1 < argc)
            outputDir = argv[++i];
        else
            return Usage();
    }
    if (foodsPath.empty() || outputDir.empty())
        return Usage();

    try {
        std::string bytes, error;
        if (ReadFileBytes(foodsPath, bytes, error) != ReadStatus::Ok) {
            std::fprintf(stderr, "fennick-make-example-user: cannot read %s %s\n", foodsPath.c_str(), error.c_str());
            return 1;
        }
        CDataStore store;
        CArchiveReader in(bytes, foodsPath);
        DecodeFoodDatabase(in, store);
        store.foodDatabaseLoaded = true;
        store.BuildNutrientList();

        BuildExampleUser(store, CurrentTime());
        if (zoneFree)
            MoveClockReadings(store.profile, store.days, UtcReadingOfLocal);

        std::filesystem::create_directories(outputDir);
        const std::string userPath = outputDir + "/Example User.db";
        const std::string stampPath = outputDir + "/.example-user.stamp";
        if (keepEdited && EditedSinceWritten(userPath, stampPath)) {
            std::printf("fennick-make-example-user: %s has been changed since it was written; left as it is\n",
                        userPath.c_str());
        } else {
            const std::string userBytes = EncodeUserFile(store.profile, store.days);
            if (!Write(userPath, userBytes) || (keepEdited && !Write(stampPath, Fingerprint(userBytes))))
                return 1;
        }
        const std::string sharedPath = outputDir + "/qbd.db";
        if (!(keepShared && std::filesystem::exists(sharedPath)) && !Write(sharedPath, EncodeSharedFile(store)))
            return 1;
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "fennick-make-example-user: %s\n", e.what());
        return 1;
    }
}
