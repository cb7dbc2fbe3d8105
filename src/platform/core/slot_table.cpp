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
