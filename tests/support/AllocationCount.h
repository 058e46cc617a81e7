#pragma once

// The allocation counts of a test program whose allocator is replaced by
// tests/support/AllocationCounter.h (included in one file of the program). Any file may include
// this one to read them.

#include <atomic>

namespace testsupport {
namespace detail {
inline std::atomic<long> g_Allocations{0};
inline std::atomic<long> g_HeapAllocations{0};
}  // namespace detail

inline long Allocations() { return detail::g_Allocations.load(); }
inline long HeapAllocations() { return detail::g_HeapAllocations.load(); }
}  // namespace testsupport
