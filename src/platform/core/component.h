// Component: the base of every behaviour attached to a game object. The scene calls its hooks in
// the frame order of frame_order.h; a component overrides only the hooks it uses (as public
// members) and derives through Behaviour<T> (behaviour.h), which tells the scene which ones.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/object_pool.h"
#include "platform/core/ref.h"
#include "platform/core/routine.h"
#include "platform/core/scene_object.h"

namespace pindrow {

class GameObject;
class Transform;
class Scene;
class Log;
class Random;
struct FrameTime;
class Collider;
struct Collision;
struct ControllerHit;

// A family of component types that hot loops pick out without dynamic_cast, which compares type
// names on a miss: the family's base class declares `static const ComponentFamily kFamily` and
// returns it from Family(); FamilyCast<Base> then tests one pointer.
struct ComponentFamily {
    const char* name;
};

// Hooks a component type overrides; the scene ticks only the types that have them.
enum HookBits : uint32_t {
    kHookPhysicsStep = 1u << 0,
    kHookFrame = 1u << 1,
    kHookLateFrame = 1u << 2,
    kHookContacts = 1u << 3,
};

class Component : public SceneObject {
public:
    Component() = default;
    // A copy keeps the enabled flag and every field of the derived type, nothing of the identity.
    Component(const Component& other) : SceneObject(other), enabled(other.enabled) {}
    Component& operator=(const Component&) = delete;
    ~Component() override = default;
    // Components of every type live in the object pool (see ObjectPool); a type aligned beyond
    // operator new's alignment goes to the heap.
    static void* operator new(std::size_t bytes) { return ObjectPool::Allocate(bytes); }
    static void operator delete(void* block, std::size_t bytes) noexcept { ObjectPool::Free(block, bytes); }
    static void* operator new(std::size_t bytes, std::align_val_t align) { return ::operator new(bytes, align); }
    static void operator delete(void* block, std::size_t bytes, std::align_val_t align) noexcept {
        ::operator delete(block, bytes, align);
    }

    // Lifecycle hooks; see frame_order.h for when each runs.
    virtual void OnCreate() {}
    virtual void OnEnable() {}
    virtual void OnStart() {}
    virtual void OnPhysicsStep() {}
    virtual void OnFrame() {}
    virtual void OnLateFrame() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    // Contact hooks, called by the physics world after a step for every enabled component of
    // each object involved.
    virtual void OnTriggerEntry(Collider& other) { (void)other; }
    virtual void OnCollisionEntry(const Collision& collision) { (void)collision; }
    virtual void OnControllerHit(const ControllerHit& hit) { (void)hit; }

    // Declares the component's Ref fields (visitor(field) for each) so copies can remap them.
    virtual void VisitRefs(RefVisitor& visitor) { (void)visitor; }

    // The object this component is attached to. Valid for the component's whole life.
    GameObject& GetObject() const { return *owner; }
    Transform& GetTransform() const;

    bool IsEnabled() const { return enabled; }
    // Enables or disables; runs OnEnable/OnDisable at once when the object is active.
    void SetEnabled(bool value);
    // Enabled, on an object active in the hierarchy, and created.
    bool IsActiveAndEnabled() const;
    // True once OnStart has run.
    bool HasStarted() const { return started; }

    // Starts a routine owned by this component's object: it runs now until its first wait.
    // Refused (with a warning) when the object is inactive. The handle may be ignored.
    RoutineHandle StartRoutine(Routine routine);
    // Stops one routine of this component (a finished or foreign handle is ignored).
    void StopRoutine(RoutineHandle handle);
    // Stops every routine this component started.
    void StopAllRoutines();

    // Shortcuts into the scene.
    const FrameTime& Time() const;
    // The pool the frames of this component's routines come from (see routine.h); nullptr while
    // the component is not attached.
    RoutineFramePool* RoutineFrames() const;
    Random& Rng() const;
    Log& GetLog() const;

    // Looks up components on this object (first match, or nullptr).
    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;

    // The family this component's type belongs to, or nullptr (see ComponentFamily).
    virtual const ComponentFamily* Family() const { return nullptr; }

    // Which hooks the concrete type overrides (kHook* bits).
    virtual uint32_t HookMask() const = 0;
    // A copy of the concrete component, not yet attached anywhere.
    virtual std::unique_ptr<Component> Clone() const = 0;
    // Name of the concrete type, for messages.
    virtual std::string_view TypeName() const = 0;

private:
    friend class Scene;
    friend class GameObject;
    GameObject* owner = nullptr;
    bool enabled = true;
    bool created = false;
    bool live = false;  // OnEnable ran and OnDisable has not
    bool started = false;
    bool startQueued = false;
    uint32_t startSlot = 0;  // place in the scene's pending starts while startQueued
    int32_t hookIndex[3] = {-1, -1, -1};
};

// `component` as a T when it belongs to T's family (T declares kFamily), else nullptr.
template <class T>
T* FamilyCast(Component* component) {
    return component && component->Family() == &T::kFamily ? static_cast<T*>(component) : nullptr;
}

}  // namespace pindrow
