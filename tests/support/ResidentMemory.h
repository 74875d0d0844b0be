#pragma once
// The bytes of this process's memory that are in RAM, as the kernel counts them: what a test or a
// benchmark of the heap given back to the system looks at.
#include <cstdint>
#include <cstdio>
#include <unistd.h>

namespace residentmemory {

inline int64_t ResidentBytes() {
    long pages = 0;
    long resident = 0;
    if (std::FILE* statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2)
            resident = 0;
        std::fclose(statm);
    }
    return static_cast<int64_t>(resident) * ::sysconf(_SC_PAGESIZE);
}

} // namespace residentmemory
