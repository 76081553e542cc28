// SPDX-License-Identifier: GPL-3.0-or-later
// fennick-make-foods: builds foods.db from the USDA sources that
// tools/fetch-usda-sources unpacks. The same sources always give the same
// bytes, so the committed data/foods.db can be checked with --compare.
//
//   fennick-make-foods [--sources DIR] --output FILE    write the database
//   fennick-make-foods [--sources DIR] --compare FILE   exit 0 when FILE holds
//                                                      exactly those bytes
//   fennick-make-foods --revise FILE                   bring the reference
//                                                      intakes of FILE to the
//                                                      current edition, in place
//
// --revise needs no sources: it changes only the rows the revision table
// sets, as the build from the sources does, and leaves every other byte.
// DIR defaults to $FENNICK_USDA_SOURCES, else $XDG_CACHE_HOME/fennick-usda,
// else ~/.cache/fennick-usda. Without the sources --compare exits 77 (skipped).
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <string>
#include <vector>

#include "data/archive.h"
#include "data/datastore.h"
#include "data/dbfiles.h"
#include "data/fileio.h"
#include "foods_builder.h"
#include "intake_revisions.h"
#include "usda_sources.h"

namespace {

constexpr int kExitSkipped = 77;

std::string DefaultSourcesDir()
{
    if (const char* dir = std::getenv("FENNICK_USDA_SOURCES"); dir && *dir)
        return dir;
    if (const char* cache = std::getenv("XDG_CACHE_HOME"); cache && *cache)
        return std::string(cache) + "/fennick-usda";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::string(home) + "/.cache/fennick-usda";
    return ".cache/fennick-usda";
}

bool SourcesPresent(const std::string& dir)
{
    namespace fs = std::filesystem;
    return fs::exists(dir + "/sr24/foods.index") && fs::exists(dir + "/nutrients.xml") &&
           fs::exists(dir + "/FOOD_DES.txt");
}

int Usage()
{
    std::fprintf(stderr, "usage: fennick-make-foods [--sources DIR] (--output FILE | --compare FILE)\n"
                         "       fennick-make-foods --revise FILE\n");
    return 2;
}

// Rewrites the reference intakes of a foods.db in place; everything else is
// written back as it was read, which is checked before anything changes.
int ReviseFile(const std::string& path)
{
    std::string bytes, error;
    if (ReadFileBytes(path, bytes, error) != ReadStatus::Ok) {
        std::fprintf(stderr, "fennick-make-foods: cannot read %s %s\n", path.c_str(), error.c_str());
        return 1;
    }
    try {
        CDataStore content;
        CArchiveReader in(bytes, path);
        DecodeFoodDatabase(in, content);
        const auto encode = [&content] {
            return EncodeFoodDatabase(content.foods, content.nutrientDefs, content.foodGroups, content.intakeRefs);
        };
        if (in.Remaining() != 0 || encode() != bytes) {
            std::fprintf(stderr, "fennick-make-foods: %s does not read back byte for byte\n", path.c_str());
            return 1;
        }
        const std::vector<std::string> notes = ReviseIntakeRefs(content.intakeRefs);
        for (const std::string& note : notes)
            std::printf("note: %s\n", note.c_str());
        if (notes.empty()) {
            std::printf("%s is up to date\n", path.c_str());
            return 0;
        }
        if (!WriteFileAtomically(path, encode(), error)) {
            std::fprintf(stderr, "fennick-make-foods: cannot write %s: %s\n", path.c_str(), error.c_str());
            return 1;
        }
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "fennick-make-foods: %s\n", e.what());
        return 1;
    }
}

}  // namespace

int main(int argc, char** argv)
{
    std::string sources = DefaultSourcesDir();
    std::string output, compare;
    if (argc == 3 && std::string(argv[1]) == "--revise")
        return ReviseFile(argv[2]);
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (i + 1 >= argc)
            return Usage();
        if (arg == "--sources")
            sources = argv[++i];
        else if (arg == "--output")
            output = argv[++i];
        else if (arg == "--compare")
            compare = argv[++i];
        else
            return Usage();
    }
    if (output.empty() == compare.empty())
        return Usage();

    if (!SourcesPresent(sources)) {
        std::fprintf(stderr, "fennick-make-foods: no USDA sources in %s (run tools/fetch-usda-sources)\n",
                     sources.c_str());
        return compare.empty() ? 1 : kExitSkipped;
    }

    try {
        std::vector<SourceFood> foods;
        for (const std::string& id : ReadFoodIndex(sources + "/sr24/foods.index"))
            foods.push_back(ReadFoodFile(sources + "/sr24/" + id + ".xml"));
        const FoodDatabaseContent content = BuildFoodDatabase(foods, ReadNutrientsFile(sources + "/nutrients.xml"),
                                                              ReadFoodGroupCodes(sources + "/FOOD_DES.txt"));
        const std::string bytes =
            EncodeFoodDatabase(content.foods, content.nutrientDefs, content.groups, content.intakeRefs);

        size_t servings = 0;
        for (const CFood& f : content.foods)
            servings += f.servings.size();
        for (const std::string& note : content.notes)
            std::printf("note: %s\n", note.c_str());
        std::printf("%zu foods, %zu servings, %zu nutrient definitions, %zu groups, %zu intake rows, %zu bytes\n",
                    content.foods.size(), servings, content.nutrientDefs.size(), content.groups.size(),
                    content.intakeRefs.size(), bytes.size());

        std::string error;
        if (!compare.empty()) {
            std::string existing;
            if (ReadFileBytes(compare, existing, error) != ReadStatus::Ok) {
                std::fprintf(stderr, "fennick-make-foods: cannot read %s %s\n", compare.c_str(), error.c_str());
                return 1;
            }
            if (existing != bytes) {
                std::fprintf(stderr, "fennick-make-foods: %s differs from what the sources give\n", compare.c_str());
                return 1;
            }
            std::printf("%s is up to date\n", compare.c_str());
            return 0;
        }
        if (!WriteFileAtomically(output, bytes, error)) {
            std::fprintf(stderr, "fennick-make-foods: cannot write %s: %s\n", output.c_str(), error.c_str());
            return 1;
        }
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "fennick-make-foods: %s\n", e.what());
        return 1;
    }
}
