// Counts heap allocations made by the whole program (operator new is replaced in this
// executable), so the frame loop can report allocations per frame. No dependencies.
#pragma once

#include <cstdint>

namespace pindrow {

// Allocations through operator new since the program started.
uint64_t AllocationCount();
// False in sanitizer builds, where the count stays 0.
bool AllocationsCounted();

}  // namespace pindrow
