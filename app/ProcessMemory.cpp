/*
 * Reads the second number of statm, a count of resident pages, and multiplies it by the system's
 * page size to get bytes.
 */
#include "app/ProcessMemory.h"

#include <unistd.h>

#include <cstdio>

size_t ResidentBytes() {
    std::FILE* statm = std::fopen("/proc/self/statm", "r");
    if (!statm) return 0;
    unsigned long size = 0, resident = 0;
    const int read = std::fscanf(statm, "%lu %lu", &size, &resident);
    std::fclose(statm);
    const long page = sysconf(_SC_PAGESIZE);
    return read == 2 && page > 0 ? static_cast<size_t>(resident) * static_cast<size_t>(page) : 0;
}
