// Ref<T>: a weak handle to a game object or component. It never owns its target, answers whether
// the target is still alive, and goes dead when the target is removed at the end-of-frame flush.
// Dereferencing a dead handle is misuse: development builds abort, release builds throw.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "platform/core/check.h"
#include "platform/core/scene_object.h"

namespace pindrow {

// The untyped part of every Ref: the table and the slot it points at.
class RefBase {
public:
    // True when the handle was set and its target has not been removed.
    bool Alive() const { return Target() != nullptr; }
    explicit operator bool() const { return Alive(); }
    // True when the handle was never set (or was reset); a dead handle is not empty.
    bool IsEmpty() const { return table == nullptr; }
    void Reset() { *this = RefBase(); }
    // True when this handle points at exactly `object` (alive).
    bool Refers(const SceneObject* object) const { return object && Target() == object; }

    friend bool operator==(const RefBase& a, const RefBase& b) {
        return a.table == b.table && a.index == b.index && a.generation == b.generation;
    }

protected:
    RefBase() = default;
    explicit RefBase(const SceneObject* target) {
        if (target && target->table) {
            table = *target->table;
            index = target->slotIndex;
            generation = target->slotGeneration;
        }
    }
    SceneObject* Target() const { return table ? table->Target(index, generation) : nullptr; }
    [[noreturn]] static void DeadDereference(std::string_view typeName);

private:
    friend class CopyRemapper;
    std::shared_ptr<SlotTable> table;
    uint32_t index = 0;
    uint32_t generation = 0;
};

template <class T>
class Ref : public RefBase {
public:
    Ref() = default;
    Ref(T* target) : RefBase(target) {}  // NOLINT: a pointer converts to a handle
    Ref(T& target) : RefBase(&target) {}  // NOLINT: so does a reference
    template <class U>
        requires std::is_convertible_v<U*, T*>
    Ref(const Ref<U>& other) : RefBase(other) {}  // NOLINT: upcast

    // The target, or nullptr when empty or dead. Never dangles.
    T* Get() const {
        static_assert(std::is_base_of_v<SceneObject, T>, "Ref<T> points at a GameObject or a Component");
        return static_cast<T*>(Target());
    }
    // The target; misuse when empty or dead.
    T& operator*() const { return *Checked(); }
    T* operator->() const { return Checked(); }

    // The same handle as a Ref<U> when the target is a U (checked with dynamic_cast), else empty.
    template <class U>
    Ref<U> As() const {
        return Ref<U>(dynamic_cast<U*>(Get()));
    }

private:
    T* Checked() const {
        T* t = Get();
        if (!t) DeadDereference(typeid(T).name());
        return t;
    }
};

// Walks the Ref fields of a component so that a copy can point them into the copied tree.
class RefVisitor {
public:
    virtual ~RefVisitor() = default;
    virtual void Visit(RefBase& ref) = 0;

    template <class T>
    void operator()(Ref<T>& ref) { Visit(ref); }
    template <class T>
    void operator()(std::vector<Ref<T>>& refs) {
        for (auto& r : refs) Visit(r);
    }
    template <class T, std::size_t N>
    void operator()(std::array<Ref<T>, N>& refs) {
        for (auto& r : refs) Visit(r);
    }
};

}  // namespace pindrow
