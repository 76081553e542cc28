// SPDX-License-Identifier: GPL-3.0-or-later
#include "data/datafolders.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "data/backups.h"
#include "data/platform.h"

namespace fs = std::filesystem;

namespace {

// Works out which folders hold the program's files and turns that into a plan that file lookups
// then walk. The environment is read into a struct first, so planning depends only on its
// arguments and on what the disk holds. Folders are normalised before they enter the plan, because
// duplicates are found by comparing the path texts. The machine's state folder and the folder key
// stand apart from the plan.
constexpr const char* kFoodDatabase = "foods.db";
// The organisation's and the program's names, as the settings use them.
constexpr const char* kVendorFolder = "ORV Fennick/Fennick";

std::string Env(const char* name)
{
    const char* value = std::getenv(name);
    return value ? value : "";
}

// An absolute, lexically clean path without a trailing separator.
std::string Clean(const std::string& path)
{
    std::error_code ec;
    fs::path p = fs::absolute(path, ec);
    if (ec)
        p = path;
    std::string text = p.lexically_normal().string();
    // Normalising keeps a trailing separator, so "/a/b/" and "/a/b" would compare as different;
    // the size test leaves the root "/" whole.
    while (text.size() > 1 && text.back() == '/')
        text.pop_back();
    return text;
}

bool Exists(const std::string& path)
{
    // With the error code, a folder that cannot be examined counts as not holding the file instead
    // of throwing.
    std::error_code ec;
    return fs::exists(path, ec);
}

}  // namespace

CFolderEnvironment FolderEnvironmentNow()
{
    return {Env("HOME"), Env("XDG_DATA_HOME"), Env("XDG_DATA_DIRS")};
}

std::string CFolderPlan::Locate(const std::string& fileName) const
{
    const std::string own = (fs::path(dataDir) / fileName).string();
    if (Exists(own))
        return own;
    for (const std::string& dir : shippedDirs) {
        const std::string path = (fs::path(dir) / fileName).string();
        if (Exists(path))
            return path;
    }
    // The caller gets a usable path even when nothing was found, so a result does not prove that
    // the file exists.
    return own;
}

std::string PerUserDataFolder(const CFolderEnvironment& env)
{
    // A relative $XDG_DATA_HOME is invalid and ignored, as the standard says.
    std::string base = env.xdgDataHome;
    if (base.empty() || base.front() != '/')
        base = (fs::path(env.home.empty() ? std::string("/") : env.home) / ".local/share").string();
    return Clean((fs::path(base) / kVendorFolder).string());
}

CFolderPlan PlanDataFolders(const std::string& programDir, const std::string& dataDirOption,
                            const CFolderEnvironment& env)
{
    const std::string program = Clean(programDir);
    const bool programHoldsFoods = Exists((fs::path(program) / kFoodDatabase).string());
    CFolderPlan plan;
    if (!dataDirOption.empty()) {
        plan.dataDir = Clean(dataDirOption);
        plan.chosen = true;
    } else if (programHoldsFoods && FolderIsWritable(program)) {
        plan.dataDir = program;
        // The shipped list stays empty here, so Locate looks in this one folder only.
        return plan;  // everything is there already
    } else {
        plan.dataDir = PerUserDataFolder(env);
    }

    // The first mention of a folder fixes its place in the search order and whether it supplies
    // examples; later mentions are dropped, as is the data folder itself.
    auto add = [&plan](const std::string& dir, bool example) {
        const std::string clean = Clean(dir);
        if (clean == plan.dataDir)
            return;
        for (const std::string& known : plan.shippedDirs)
            if (known == clean)
                return;
        plan.shippedDirs.push_back(clean);
        if (example)
            plan.exampleDirs.push_back(clean);
    };
    if (programHoldsFoods)
        add(program, false);
    // For a program in /usr/bin this normalises to /usr/share/fennick.
    add((fs::path(program) / "../share/fennick").string(), true);
    const std::string systemDirs = env.xdgDataDirs.empty() ? "/usr/local/share:/usr/share" : env.xdgDataDirs;
    size_t start = 0;
    // The last entry sets end to the size and start to one past it, which ends the loop. "/a::b"
    // yields "/a", an empty entry and "b", of which only "/a" is absolute and gets added.
    while (start <= systemDirs.size()) {
        size_t end = systemDirs.find(':', start);
        if (end == std::string::npos)
            end = systemDirs.size();
        const std::string dir = systemDirs.substr(start, end - start);
        if (!dir.empty() && dir.front() == '/')
            add((fs::path(dir) / kVendorFolder).string(), true);
        start = end + 1;
    }
    return plan;
}

bool LooksLikeDataFolder(const std::string& dir)
{
    std::error_code ec;
    return fs::is_regular_file(fs::path(dir) / "qbd.db", ec) || fs::is_directory(BackupFolder(dir), ec);
}

std::string MachineStateFolder()
{
    fs::path state;
    if (const std::string xdg = Env("XDG_STATE_HOME"); !xdg.empty() && fs::path(xdg).is_absolute())
        state = xdg;
    else if (const std::string home = Env("HOME"); !home.empty())
        state = fs::path(home) / ".local" / "state";
    else
        return {};
    return (state / kVendorFolder).generic_string();
}

std::string DataFolderKey(const std::string& dataDir)
{
    std::error_code ec;
    fs::path folder = fs::absolute(dataDir, ec);
    // Resolves links in the part of the path that exists, so a folder reached through a link gets
    // the same key; on failure the absolute path is hashed instead.
    const fs::path canonical = fs::weakly_canonical(folder, ec);
    if (!ec)
        folder = canonical;
    std::string text = folder.lexically_normal().generic_string();
    while (text.size() > 1 && text.back() == '/')
        text.pop_back();
    uint64_t hash = 14695981039346656037ull;
    // The exclusive-or comes before the multiplication, which wraps at 64 bits; changing the order
    // or either constant would give every folder a different key.
    for (unsigned char b : text)
        hash = (hash ^ b) * 1099511628211ull;
    char hex[24];
    // Zero padding makes each key exactly 16 digits, which fit the buffer with their terminator.
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(hash));
    return hex;
}
