// What game objects and components share: the scene that owns them and their slot in its table,
// through which weak handles (Ref<T>) find them.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/core/slot_table.h"

namespace pindrow {

class Scene;

class SceneObject {
public:
    SceneObject() = default;
    // Copies get their own slot when the scene adopts them; nothing of the identity is copied.
    SceneObject(const SceneObject&) {}
    SceneObject& operator=(const SceneObject&) { return *this; }
    virtual ~SceneObject() = default;

    // The owning scene. Valid once the object or component has been added to a scene.
    Scene& GetScene() const { return *scene; }
    // True between a Destroy call and the end-of-frame flush that removes it.
    bool IsDestroyPending() const { return destroyPending; }

private:
    friend class Scene;
    friend class GameObject;
    friend class RefBase;
    friend class CopyRemapper;
    Scene* scene = nullptr;
    // The scene's own handle on its table (objects never outlive their scene): handles made to
    // this object share it, the object itself counts no reference.
    const std::shared_ptr<SlotTable>* table = nullptr;
    uint32_t slotIndex = 0;
    uint32_t slotGeneration = 0;
    bool destroyPending = false;
    // Scene::Copy's note on an original: the copy made of it in copy round `copyRound` (older
    // rounds' notes are stale). Bookkeeping of the copy under way, not state of the original.
    mutable uint64_t copyRound = 0;
    mutable SceneObject* lastCopy = nullptr;
};

}  // namespace pindrow
