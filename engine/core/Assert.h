#pragma once

// RANGE_ASSERT(condition, "message") checks what only a bug in our own code can break: an engine
// invariant, never designer data or a misuse the documented behaviour tolerates (those are logged
// and get a safe default). Built with RANGE_ASSERTIONS (the debug and asan presets), a failed
// check prints the message, the condition, the file and the line to standard error and aborts;
// otherwise the check compiles to nothing and its condition is not evaluated.

namespace engine::detail {

[[noreturn]] void AssertionFailed(const char* message, const char* condition, const char* file, int line);

}  // namespace engine::detail

#if defined(RANGE_ASSERTIONS)
#define RANGE_ASSERT(condition, message)                     \
    (static_cast<bool>(condition) ? static_cast<void>(0)     \
                                  : ::engine::detail::AssertionFailed(message, #condition, __FILE__, __LINE__))
#else
#define RANGE_ASSERT(condition, message) static_cast<void>(sizeof(static_cast<bool>(condition)))
#endif
