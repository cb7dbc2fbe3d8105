// Counts heap allocations made through the global operator new of this test binary.
//   AllocationScope scope;  ...frames...;  EXPECT_EQ(scope.Count(), 0);
#pragma once

#include <cstdint>

namespace pindrow::testing {

// Allocations since the program started.
uint64_t AllocationCount();

// Allocations since this scope was made.
class AllocationScope {
public:
    AllocationScope() : start(AllocationCount()) {}
    uint64_t Count() const { return AllocationCount() - start; }

private:
    uint64_t start;
};

}  // namespace pindrow::testing
