// GameObject: a node of the scene with a name, a tag, a layer (0–31), an active flag, a parent,
// children, a transform and an ordered list of components. Objects are created, copied and
// destroyed through their Scene, which owns them.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/component_cast.h"
#include "platform/core/object_pool.h"
#include "platform/core/pool_allocator.h"
#include "platform/core/scene_object.h"
#include "platform/core/transform.h"

namespace pindrow {

class GameObject;

// Iteration over a list that must not change while it is walked. Changing it (reparenting a
// child, adding a component, creating objects) while a range is alive is reported as misuse.
template <class Item, class List = std::vector<Item>>
class GuardedRange {
public:
    GuardedRange(const List& items, int& walkers) : items(&items), walkers(&walkers) { ++*this->walkers; }
    GuardedRange(const GuardedRange&) = delete;
    GuardedRange& operator=(const GuardedRange&) = delete;
    ~GuardedRange() { --*walkers; }
    auto begin() const { return items->begin(); }
    auto end() const { return items->end(); }
    std::size_t size() const { return items->size(); }

private:
    const List* items;
    int* walkers;
};

class GameObject : public SceneObject {
public:
    // The lists an object keeps, their storage drawn from the object pool.
    using ChildList = std::vector<GameObject*, PoolAllocator<GameObject*>>;
    using ComponentList = std::vector<std::unique_ptr<Component>, PoolAllocator<std::unique_ptr<Component>>>;

    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;
    ~GameObject() override;
    // Objects live in the object pool (see ObjectPool), not on the general heap.
    static void* operator new(std::size_t bytes) { return ObjectPool::Allocate(bytes); }
    static void operator delete(void* block, std::size_t bytes) noexcept { ObjectPool::Free(block, bytes); }

    const std::string& Name() const { return name; }
    void SetName(std::string value) { name = std::move(value); }
    // The tag; "" when untagged.
    const std::string& Tag() const { return tag; }
    void SetTag(std::string value) { tag = std::move(value); }
    bool CompareTag(std::string_view value) const { return tag == value; }
    // The layer, 0–31 (see Scene::layers for names).
    int Layer() const { return layer; }
    // Sets the layer; a number outside 0–31 is misuse and leaves the layer as it was.
    void SetLayer(int value);

    // The object's own flag, and whether it and all its parents are active.
    bool ActiveSelf() const { return activeSelf; }
    bool ActiveInHierarchy() const { return activeInHierarchy; }
    // Activates or deactivates; enable/disable hooks below run inside this call.
    void SetActive(bool value);

    GameObject* Parent() const { return parent; }
    // Moves under `newParent` (nullptr: a root). With keepWorldPlacement the world position,
    // rotation and scale stay; otherwise the local ones do.
    void SetParent(GameObject* newParent, bool keepWorldPlacement = true);
    // The direct children, in order. Do not reparent them while the range is alive.
    GuardedRange<GameObject*, ChildList> Children() { return {LiveChildren(), walkers}; }
    int ChildCount() const { return static_cast<int>(LiveChildren().size()); }
    GameObject& Child(int index) const { return *LiveChildren().at(static_cast<std::size_t>(index)); }
    // The first direct child named `childName`, or a path "a/b/c" below this object; or nullptr.
    GameObject* FindChild(std::string_view path) const;
    // True when `other` is this object or one of its descendants.
    bool IsSelfOrDescendant(const GameObject& other) const;

    Transform& GetTransform() { return transform; }
    const Transform& GetTransform() const { return transform; }

    // Adds a component; its creation and enable hooks run now when the object is active.
    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *component;
        Adopt(std::move(component), true);
        return ref;
    }

    // The first component of type T on this object, or nullptr.
    template <class T>
    T* GetComponent() const {
        for (const auto& c : components) {
            if (auto* t = ComponentCast<T>(c.get())) return t;
        }
        return nullptr;
    }
    // The first component of T's family on this object (see ComponentFamily), or nullptr: the
    // same answer as GetComponent<T> for a family base, without dynamic_cast.
    template <class T>
    T* GetFamilyComponent() const {
        for (const auto& c : components) {
            if (T* t = FamilyCast<T>(c.get())) return t;
        }
        return nullptr;
    }
    // The first T on this object or below it (depth first), skipping inactive objects unless asked.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (GameObject* child : LiveChildren()) {
            if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
        }
        return nullptr;
    }
    // Every T on this object and below it, depth first, appended to `out`.
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy) return;
        for (const auto& c : components) {
            if (auto* t = ComponentCast<T>(c.get())) out.push_back(t);
        }
        for (GameObject* child : LiveChildren()) child->GetComponentsInChildren<T>(out, includeInactive);
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        GetComponentsInChildren<T>(out, includeInactive);
        return out;
    }
    // The first T on this object or one of its parents, or nullptr.
    template <class T>
    T* GetComponentInParent() const {
        for (const GameObject* o = this; o; o = o->parent) {
            if (T* t = o->GetComponent<T>()) return t;
        }
        return nullptr;
    }

    // The components, in the order they were added. Do not add components while walking them.
    GuardedRange<std::unique_ptr<Component>, ComponentList> Components() { return {components, walkers}; }
    int ComponentCount() const { return static_cast<int>(components.size()); }
    Component& ComponentAt(int index) const { return *components.at(static_cast<std::size_t>(index)); }

private:
    friend class Scene;
    friend class Transform;
    explicit GameObject(std::string name) : name(std::move(name)) {}
    void Adopt(std::unique_ptr<Component> component, bool runHooks);
    // The children without the places of those that left (see RemoveChild).
    const ChildList& LiveChildren() const {
        if (childHoles > 0) CompactChildren();
        return children;
    }
    void AddChild(GameObject& child);
    // Leaves a hole in the child's place, closed at the next look at the children, so that
    // taking many children away costs what is taken and not the length of the list each time.
    void RemoveChild(GameObject& child);
    void CompactChildren() const;

    std::string name;
    std::string tag;
    int layer = 0;
    bool activeSelf = true;
    bool activeInHierarchy = false;
    bool keepAcrossLoads = false;
    GameObject* parent = nullptr;
    // May hold nullptr holes while childHoles > 0; read it through LiveChildren().
    mutable ChildList children;
    mutable int childHoles = 0;
    std::size_t siblingIndex = 0;  // place in the parent's children
    std::size_t objectIndex = 0;   // place in the scene's object list
    ComponentList components;
    Transform transform{*this};
    int walkers = 0;
};

template <class T>
T* Component::GetComponent() const {
    return owner->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return owner->GetComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent() const {
    return owner->GetComponentInParent<T>();
}

}  // namespace pindrow
