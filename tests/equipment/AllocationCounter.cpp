// The allocation counter of the tests_equipment program: it replaces the global allocator, so it
// is included here once; tests read the counts through tests/support/AllocationCount.h.
#include "tests/support/AllocationCounter.h"
