#pragma once
// A global allocator that counts every allocation, for checks that a steady frame allocates nothing.
#include <cstdint>

namespace AllocationCounter {
uint64_t Count();
}
