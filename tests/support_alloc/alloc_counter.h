// Counts heap allocations made through the global operator new of this test binary.
//   AllocationScope scope;  ...frames...;  EXPECT_EQ(scope.Count(), 0);
#pragma once

#include <cstdint>

namespace pindrow::testing {

// Allocations since the program started.
uint64_t AllocationCount();
// The part of them made inside the backend's GL calls (a DriverCallScope): the driver's own.
uint64_t DriverAllocationCount();

// Allocations since this scope was made.
class AllocationScope {
public:
    AllocationScope() : start(AllocationCount()), driverStart(DriverAllocationCount()) {}
    uint64_t Count() const { return AllocationCount() - start; }
    // Those not made inside the graphics driver.
    uint64_t GameCount() const { return Count() - (DriverAllocationCount() - driverStart); }

private:
    uint64_t start;
    uint64_t driverStart;
};

}  // namespace pindrow::testing
