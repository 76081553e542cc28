// SPDX-License-Identifier: GPL-3.0-or-later
// Writes the benchmarks' ten-year data folder (foods.db, qbd.db and the user's
// file) to DIR, so that the program itself can be started on it:
// fennick_ten_years DIR (docs/performance.md).
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "../benchdata.h"

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s DIR\n", argv[0]);
        return 2;
    }
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::create_directories(argv[1], ec);
    fs::copy(BenchData().dir, argv[1], fs::copy_options::recursive | fs::copy_options::overwrite_existing, ec);
    if (ec) {
        std::fprintf(stderr, "%s: %s\n", argv[1], ec.message().c_str());
        return 1;
    }
    return 0;
}
