// Scene: owns every game object and component, the systems that plug into the frame loop, the
// clock, the random source, the log and the layer names; runs one frame per Tick in the order of
// frame_order.h. Templates live in an inactive asset container and are copied with Copy.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/clock.h"
#include "platform/core/component_cast.h"
#include "platform/core/frame_time.h"
#include "platform/core/game_object.h"
#include "platform/core/layers.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/routine_scheduler.h"
#include "platform/core/scene_system.h"
#include "platform/core/slot_table.h"

namespace pindrow {

class Scene {
public:
    // A scene with the given random seed and clock (a ManualClock when none is given).
    explicit Scene(uint64_t seed = 1, std::unique_ptr<Clock> clock = nullptr);
    // Runs the disable and destroy hooks of everything still alive, then removes the systems.
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    // --- Objects -------------------------------------------------------------------------
    // A new empty object, a root or a child of `parent`.
    GameObject& CreateObject(std::string name, GameObject* parent = nullptr);
    // A new template root in the asset container: inactive, never ticked, copied with Copy.
    GameObject& CreateTemplate(std::string name);
    // The asset container that holds the templates.
    GameObject& Assets() { return *assets; }
    // Deep-copies `original` (a template or a live tree) with its components. References inside
    // the copied tree point into the copy; others stay. Without a parent the copy is a root at the
    // original's world placement; with one it keeps the original's local placement under it.
    // The copy's hooks run when it lands active.
    GameObject& Copy(const GameObject& original, GameObject* parent = nullptr);
    // As Copy, then places the copy's root at a world position and rotation.
    GameObject& Copy(const GameObject& original, glm::vec3 position, glm::quat rotation, GameObject* parent = nullptr);
    // Queues the object (and everything below it) or the component for removal at the end of the
    // frame. Destroying what is already queued or gone is misuse.
    void Destroy(GameObject& object);
    void Destroy(Component& component);
    void Destroy(const Ref<GameObject>& object);
    // Keeps the root of `object`'s tree alive across LoadScene.
    void KeepAcrossLoads(GameObject& object);
    // At the end of this frame removes every root not kept across loads, then calls `build`.
    void LoadScene(std::function<void(Scene&)> build);

    // The first object active in the hierarchy with that tag / name (creation order), or nullptr.
    GameObject* FindWithTag(std::string_view tag) const;
    GameObject* Find(std::string_view name) const;
    // Components of type T on objects active in the hierarchy, in object creation order.
    template <class T>
    std::vector<T*> FindObjectsOfType() const {
        std::vector<T*> out;
        for (std::size_t i = NextActive(0); i < objects.size(); i = NextActive(i + 1)) {
            for (const auto& c : objects[i]->components) {
                if (auto* t = ComponentCast<T>(c.get())) out.push_back(t);
            }
        }
        return out;
    }
    template <class T>
    T* FindObjectOfType() const {
        for (std::size_t i = NextActive(0); i < objects.size(); i = NextActive(i + 1)) {
            if (T* t = objects[i]->GetComponent<T>()) return t;
        }
        return nullptr;
    }
    // Every object alive (creation order). Do not create objects while the range is alive.
    GuardedRange<std::unique_ptr<GameObject>> Objects() { return {objects, objectWalkers}; }
    // The objects active in the hierarchy, in creation order: the same objects as Objects() with
    // the inactive ones left out, found without reading them (the templates and whatever rests
    // inactive cost a byte each). Do not create objects while the range is alive.
    class ActiveRange {
    public:
        class Iterator {
        public:
            GameObject* operator*() const { return scene->objects[index].get(); }
            Iterator& operator++() {
                index = scene->NextActive(index + 1);
                return *this;
            }
            bool operator!=(const Iterator& other) const { return index != other.index; }

        private:
            friend class ActiveRange;
            Iterator(const Scene* scene, std::size_t index) : scene(scene), index(index) {}
            const Scene* scene;
            std::size_t index;
        };
        explicit ActiveRange(Scene& scene) : scene(&scene) { ++scene.objectWalkers; }
        ActiveRange(const ActiveRange&) = delete;
        ActiveRange& operator=(const ActiveRange&) = delete;
        ~ActiveRange() { --scene->objectWalkers; }
        Iterator begin() const { return {scene, scene->NextActive(0)}; }
        Iterator end() const { return {scene, scene->objects.size()}; }

    private:
        Scene* scene;
    };
    ActiveRange ActiveObjects() { return ActiveRange(*this); }
    // Objects alive, the asset container and its templates included.
    int ObjectCount() const { return liveObjects; }
    // Removed objects whose memory is not yet freed: removal takes an object out of the scene at
    // once (hooks run, handles turn empty), and its memory is freed over the following frames,
    // at least kFreedPerFrame objects a frame and never less than 1/kGraveyardFrames of what waits.
    int PendingFrees() const { return static_cast<int>(graveyard.size() - graveyardFreed); }
    static constexpr std::size_t kFreedPerFrame = 512;
    static constexpr std::size_t kGraveyardFrames = 4;
    // Changes whenever the tree's shape changes (an object created, reparented or removed, a root
    // as well as a child), so a walk that caches the tree's shape knows when to look again.
    uint64_t HierarchyVersion() const { return hierarchyVersion; }
    // Objects and components queued by Destroy for the end of this frame.
    std::size_t PendingDestroys() const { return pendingDestroy.size(); }

    // --- Frame loop ------------------------------------------------------------------------
    // Runs one frame of `frameSeconds` real seconds (see frame_order.h).
    void Tick(float frameSeconds);
    // The game quits or goes to the background: systems write what they buffer.
    void Suspend();
    // A request to pause for debugging: honoured (DebugPaused() turns true) only in
    // development builds; release builds log it and carry on.
    void RequestDebugPause();
    bool DebugPaused() const { return debugPaused; }
    void ResumeFromDebugPause() { debugPaused = false; }

    // --- Systems -----------------------------------------------------------------------------
    // Adds a system; systems are called in the order they were added and removed in reverse.
    template <class T, class... Args>
    T& AddSystem(Args&&... args) {
        auto system = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *system;
        systems.push_back(std::move(system));
        systemLookups.clear();  // a type that had no system may have one now
        return ref;
    }
    // Adds a system made before (on another thread, say, while the scene was being built); not null.
    template <class T>
    T& AddSystem(std::unique_ptr<T> system) {
        T& ref = *system;
        systems.push_back(std::move(system));
        systemLookups.clear();
        return ref;
    }
    // The first system of type T, or nullptr. Each type is looked up once (until a system is
    // added); later calls compare a few pointers, so per-frame callers pay no dynamic_cast.
    template <class T>
    T* GetSystem() const {
        const void* key = &systemKey<T>;
        for (const SystemLookup& l : systemLookups) {
            if (l.key == key) return static_cast<T*>(l.found);
        }
        T* found = nullptr;
        for (const auto& s : systems) {
            if ((found = dynamic_cast<T*>(s.get()))) break;
        }
        systemLookups.push_back(SystemLookup{key, found});
        return found;
    }

    RoutineScheduler& Routines() { return routines; }
    Clock& GetClock() { return *clock; }

    FrameTime time;
    Random random;
    Log log;
    LayerNames layers;

private:
    friend class GameObject;
    friend class Component;
    enum HookList { kListPhysics = 0, kListFrame = 1, kListLate = 2 };
    struct SystemLookup {
        const void* key = nullptr;
        void* found = nullptr;
    };
    // One address per system type: the key of its lookup.
    template <class T>
    static inline const char systemKey = 0;

    GameObject& NewObject(std::string name, GameObject* parent);
    void Register(GameObject& object);
    void Register(Component& component);
    void AttachComponent(GameObject& object, std::unique_ptr<Component> component, bool runHooks);
    void SetObjectActive(GameObject& object, bool value);
    // Sets an object's activeInHierarchy and its byte in activeFlags, which walks read (an
    // object already removed, reached through a stale pointer, has no byte to set).
    void SetActiveInHierarchy(GameObject& object, bool value) {
        object.activeInHierarchy = value;
        const std::size_t at = object.objectIndex;
        if (at < objects.size() && objects[at].get() == &object) activeFlags[at] = value ? 1 : 0;
    }
    // The first index from `from` on whose object is active in the hierarchy, or objects.size().
    std::size_t NextActive(std::size_t from) const;
    void SetObjectParent(GameObject& object, GameObject* parent, bool keepWorldPlacement);
    void SetComponentEnabled(Component& component, bool value);
    void Activate(GameObject& object);
    void Deactivate(GameObject& object);
    void EnableComponent(Component& component);
    void DisableComponent(Component& component);
    void AddToHookLists(Component& component);
    void RemoveFromHookLists(Component& component);
    void CompactHookList(int list);
    void RunHookList(int list, void (Component::*hook)());
    void RunStarts();
    void RunPhysicsSteps();
    void FlushDestroyed();
    void FreeGraveyardSlice();
    void DestroyObjectNow(GameObject& object, std::vector<GameObject*>& tree);
    void DestroyComponentNow(Component& component);
    void ForgetPendingStart(Component& component);
    void RunSceneLoad();
    GameObject& CopyTree(const GameObject& source, GameObject* parent);
    void NoteCopy(const SceneObject& original, SceneObject& copy);

    std::shared_ptr<SlotTable> table;
    std::unique_ptr<Clock> clock;
    double clockStart = 0.0;
    RoutineScheduler routines;
    std::vector<std::unique_ptr<SceneSystem>> systems;
    mutable std::vector<SystemLookup> systemLookups;
    std::vector<std::unique_ptr<GameObject>> objects;
    std::vector<uint8_t> activeFlags;  // per object in `objects`: 1 when active in the hierarchy
    int liveObjects = 0;
    uint64_t hierarchyVersion = 0;
    bool objectsNeedCompact = false;
    std::size_t firstObjectHole = std::numeric_limits<std::size_t>::max();
    int objectWalkers = 0;
    GameObject* assets = nullptr;
    GameObject* staging = nullptr;
    std::array<std::vector<Component*>, 3> hookLists;
    std::array<bool, 3> hookListDirty{};
    std::array<int, 3> hookListWalkers{};
    std::vector<Component*> pendingStart;
    // What Destroy queued, and whether it is an object or a component (known at the call).
    struct PendingRemoval {
        Ref<SceneObject> target;
        bool isObject = false;
    };
    std::vector<PendingRemoval> pendingDestroy;
    std::vector<PendingRemoval> destroyBatch;
    std::vector<GameObject*> removalTree;  // DestroyObjectNow's scratch, kept with its capacity
    // Copy's scratch, kept with its capacity: the round under way (each original notes its copy
    // and the round it was made in) and the components copied, in order.
    uint64_t copyRound = 0;
    std::vector<Component*> copiedComponents;
    // Removed objects, oldest first; those before graveyardFreed are already freed.
    std::vector<std::unique_ptr<GameObject>> graveyard;
    std::size_t graveyardFreed = 0;
    std::function<void(Scene&)> pendingLoad;
    double physicsAccumulator = 0.0;
    bool debugPaused = false;
    bool tearingDown = false;
};

}  // namespace pindrow
