// Slot reuse: a released slot bumps its generation, so old handles never see the new tenant.
#include "platform/core/slot_table.h"

namespace pindrow {

uint32_t SlotTable::Acquire(SceneObject* target) {
    if (!freeList.empty()) {
        uint32_t index = freeList.back();
        freeList.pop_back();
        slots[index].target = target;
        return index;
    }
    slots.push_back(Slot{target, 1});
    // The free list never holds more indices than there are slots: grown with them here, where
    // objects are made, releasing a slot (removal during play) allocates nothing.
    if (freeList.capacity() < slots.capacity()) freeList.reserve(slots.capacity());
    return static_cast<uint32_t>(slots.size() - 1);
}

void SlotTable::Release(uint32_t index) {
    Slot& s = slots[index];
    s.target = nullptr;
    ++s.generation;
    freeList.push_back(index);
}

void SlotTable::ReleaseAll() {
    for (uint32_t i = 0; i < slots.size(); ++i) {
        if (slots[i].target) Release(i);
    }
}

}  // namespace pindrow
