// The scene's table of live objects and components, addressed by index + generation so that
// handles (Ref<T>) can tell a live target from a destroyed one without owning it.
#pragma once

#include <cstdint>
#include <vector>

namespace pindrow {

class SceneObject;

class SlotTable {
public:
    // Takes a free slot for `target` and returns its index; its generation is Generation(index).
    uint32_t Acquire(SceneObject* target);
    // Marks the slot dead (every handle to it becomes dead) and makes it reusable.
    void Release(uint32_t index);
    // Marks every slot dead; used when the scene is torn down.
    void ReleaseAll();

    uint32_t Generation(uint32_t index) const { return slots[index].generation; }
    // The live target at index with that generation, or nullptr.
    SceneObject* Target(uint32_t index, uint32_t generation) const {
        if (index >= slots.size()) return nullptr;
        const Slot& s = slots[index];
        return s.generation == generation ? s.target : nullptr;
    }

private:
    struct Slot {
        SceneObject* target = nullptr;
        uint32_t generation = 1;
    };
    std::vector<Slot> slots;
    std::vector<uint32_t> freeList;
};

}  // namespace pindrow
