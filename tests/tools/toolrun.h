// SPDX-License-Identifier: GPL-3.0-or-later
// Running fennick-tool (or another program) from a test, and the folders
// and files the tool tests work with.
#pragma once

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

struct ToolResult {
    int status = -1;
    std::string output;
};

// arg as one word of a shell command.
inline std::string Quote(const std::string& arg)
{
    std::string quoted = "'";
    for (char c : arg)
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

// Runs program with args under `timeout` (so a tool that waits for good
// fails the test instead of hanging it), after prefix when there is one
// (say "env NAME=value"). The output holds the errors too unless
// withStderr is false; the status is -1 when the program did not exit.
inline ToolResult RunCommand(const std::string& prefix, const std::string& program,
                             const std::vector<std::string>& args, int timeoutSeconds, bool withStderr = true)
{
    std::string command = prefix.empty() ? std::string() : prefix + " ";
    command += "timeout " + std::to_string(timeoutSeconds) + " " + Quote(program);
    for (const std::string& a : args)
        command += " " + Quote(a);
    command += withStderr ? " 2>&1" : " 2>/dev/null";
    ToolResult result;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        return result;
    char buffer[4096];
    size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0)
        result.output.append(buffer, n);
    const int status = pclose(pipe);
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

// A folder of the running test's own below the temporary folder, named by
// prefix, the process and the test; whatever an earlier run left there is
// removed (the caller makes the folder).
inline std::filesystem::path FreshTestFolder(const std::string& prefix)
{
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() /
        (prefix + std::to_string(::getpid()) + "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir);
    return dir;
}

inline std::string ReadAll(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

inline void WriteAll(const std::filesystem::path& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}
