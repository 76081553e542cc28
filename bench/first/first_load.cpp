// SPDX-License-Identifier: GPL-3.0-or-later
// The load as at program start: LoadAll and LoadUser in a process that has
// done nothing else, so every page the store takes is new to it. Writes the
// benchmark data, then runs itself afresh for each timed load:
//   fennick_first_load [RUNS]
// and prints each run's time and page faults, then the median.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "../benchdata.h"
#include "data/datastore.h"

namespace {

long MinorFaults()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt;
}

// The child: one load, its time in milliseconds and its page faults on stdout.
int LoadOnce(const char* dir)
{
    const long faultsBefore = MinorFaults();
    const auto start = std::chrono::steady_clock::now();
    auto* store = new CDataStore;  // kept, as a running program keeps it
    store->dataDir = dir;
    const bool read = store->LoadAll() == 0 && store->LoadUser(store->currentUser) == 1;
    const auto end = std::chrono::steady_clock::now();
    if (!read || store->days.size() != CBenchData::kDays) {
        std::fprintf(stderr, "the benchmark data did not load\n");
        return 1;
    }
    std::printf("%.2f %ld\n", std::chrono::duration<double, std::milli>(end - start).count(),
                MinorFaults() - faultsBefore);
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc == 3 && std::strcmp(argv[1], "--load") == 0)
        return LoadOnce(argv[2]);

    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    const std::string dir = BenchData().dir;
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        int pipeFds[2];
        if (pipe(pipeFds) != 0)
            return 1;
        const pid_t child = fork();
        if (child == 0) {
            dup2(pipeFds[1], STDOUT_FILENO);
            close(pipeFds[0]);
            execl("/proc/self/exe", argv[0], "--load", dir.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        close(pipeFds[1]);
        char line[128] = {};
        const ssize_t n = read(pipeFds[0], line, sizeof line - 1);
        close(pipeFds[0]);
        int status = 0;
        waitpid(child, &status, 0);
        double ms = 0;
        long faults = 0;
        if (n <= 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0 ||
            std::sscanf(line, "%lf %ld", &ms, &faults) != 2) {
            std::fprintf(stderr, "run %d failed\n", i + 1);
            return 1;
        }
        std::printf("run %d: %.1f ms, %ld page faults\n", i + 1, ms, faults);
        times.push_back(ms);
    }
    std::sort(times.begin(), times.end());
    std::printf("median of %d: %.1f ms\n", runs, times[times.size() / 2]);
    return 0;
}
