#pragma once

// Counts every allocation of the test program, so that a test can check that a path allocates
// nothing: testsupport::Allocations() before and after. Replacing the global operator new affects
// the whole program, so include this header in one file per test program only (a second
// inclusion fails to link); other files of the program read the count through
// tests/support/AllocationCount.h. Define RANGE_COUNT_C_HEAP before including it to count malloc,
// calloc and realloc as well (testsupport::HeapAllocations()); sanitizer builds bring their own
// C heap, so there only operator new is counted and RANGE_C_HEAP_COUNTED stays undefined.

#include <cstdlib>
#include <new>

#include "tests/support/AllocationCount.h"

#if defined(RANGE_COUNT_C_HEAP) && !defined(__SANITIZE_ADDRESS__)
#define RANGE_C_HEAP_COUNTED 1
extern "C" void* __libc_malloc(std::size_t);
extern "C" void* __libc_calloc(std::size_t, std::size_t);
extern "C" void* __libc_realloc(void*, std::size_t);
extern "C" void* malloc(std::size_t size) {
    testsupport::detail::g_HeapAllocations.fetch_add(1, std::memory_order_relaxed);
    return __libc_malloc(size);
}
extern "C" void* calloc(std::size_t count, std::size_t size) {
    testsupport::detail::g_HeapAllocations.fetch_add(1, std::memory_order_relaxed);
    return __libc_calloc(count, size);
}
extern "C" void* realloc(void* p, std::size_t size) {
    testsupport::detail::g_HeapAllocations.fetch_add(1, std::memory_order_relaxed);
    return __libc_realloc(p, size);
}
#endif

// Kept out of line: inlined into a call site, the malloc/free pair reads to the compiler as a
// mismatched new/delete.
[[gnu::noinline]] void* operator new(std::size_t size) {
    testsupport::detail::g_Allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
// The nothrow form too (the standard library's temporary buffers use it): under the address
// sanitizer it would otherwise come from the sanitizer's allocator and be freed by ours.
[[gnu::noinline]] void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    testsupport::detail::g_Allocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size ? size : 1);
}
[[gnu::noinline]] void operator delete(void* p) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
