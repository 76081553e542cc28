// SPDX-License-Identifier: GPL-3.0-or-later
// The files and folders the core tests work with: a fresh folder of a test's
// own, whole files read and written, the notices of a load in one text.
#pragma once

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

// A new folder below the temporary folder, named by prefix, the process and
// a random number.
inline std::filesystem::path NewTestFolder(const std::string& prefix)
{
    std::random_device seed;
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / (prefix + std::to_string(::getpid()) + "-" + std::to_string(seed()));
    std::filesystem::create_directories(dir);
    return dir;
}

inline std::string Slurp(const std::filesystem::path& p)
{
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

inline void Spit(const std::filesystem::path& p, const std::string& bytes)
{
    std::ofstream(p, std::ios::binary) << bytes;
}

// The notices one a line.
inline std::string Joined(const std::vector<std::string>& notices)
{
    std::string all;
    for (const std::string& n : notices)
        all += n + "\n";
    return all;
}

// Files in the folder whose names start with prefix, sorted.
inline std::vector<std::filesystem::path> FilesStarting(const std::filesystem::path& dir, const std::string& prefix)
{
    std::vector<std::filesystem::path> found;
    for (const auto& entry : std::filesystem::directory_iterator(dir))
        if (entry.path().filename().string().rfind(prefix, 0) == 0)
            found.push_back(entry.path());
    std::sort(found.begin(), found.end());
    return found;
}
