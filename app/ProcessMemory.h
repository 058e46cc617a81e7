#pragma once

#include <cstddef>

// The process's resident memory in bytes (Linux: /proc/self/statm), 0 when it cannot be read.
size_t ResidentBytes();
