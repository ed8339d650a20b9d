#pragma once

// The process's memory, for the benchmarks: what it holds now and the most
// it has held, in bytes of resident memory (under Wine, those of the Linux
// process, which Wine reports as the working set).
#include <cstddef>

#ifdef _WIN32
#include <windows.h>
// After windows.h, which it needs.
#include <psapi.h>
#else
#include <sys/resource.h>
#include <unistd.h>

#include <fstream>
#endif

struct TProcessMemory {
    std::size_t Now = 0;
    std::size_t Peak = 0;
};

inline TProcessMemory ProcessMemory()
{
#ifdef _WIN32
    PROCESS_MEMORY_COUNTERS counters{};
    counters.cb = sizeof counters;
    if (!GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters))
        return {};
    return {counters.WorkingSetSize, counters.PeakWorkingSetSize};
#else
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::size_t pages = 0;
    std::size_t resident = 0;
    std::ifstream("/proc/self/statm") >> pages >> resident;
    return {resident * static_cast<std::size_t>(sysconf(_SC_PAGESIZE)), static_cast<std::size_t>(usage.ru_maxrss) * 1024};
#endif
}
