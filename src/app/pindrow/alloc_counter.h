// Counts heap allocations made by the whole program (operator new is replaced in this
// executable), so the frame loop can report allocations per frame, and apart from them those the
// graphics driver makes inside the backend's GL calls (see DriverCallScope).
#pragma once

#include <cstdint>

namespace pindrow {

// Allocations through operator new since the program started.
uint64_t AllocationCount();
// The part of AllocationCount made inside a DriverCallScope: the driver's, not the game's.
uint64_t DriverAllocationCount();
// False in sanitizer builds, where the count stays 0.
bool AllocationsCounted();

}  // namespace pindrow
