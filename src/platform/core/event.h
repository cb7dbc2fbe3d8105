// Event<Args...>: a list of delegates bound to an object and one of its member functions.
//   OnLevelWin.Subscribe<&CharacterManager::Win>(this);   OnLevelWin.Raise();
// Listeners run in subscription order; subscribing twice runs twice; unsubscribing removes the
// last equal subscription. A raise calls the list as it was when the raise began: a change while
// a raise holds the list replaces it as a whole (copy on write), so listeners may subscribe or
// unsubscribe during a raise; with no raise under way the list changes in place and keeps its
// capacity, so subscribing again after unsubscribing does not allocate. A list replaced during a
// raise is kept once the raise lets go of it and takes the next copy, so changes during raises
// allocate nothing either once the event has seen as many raises at a time as it will see.
#pragma once

#include <memory>
#include <type_traits>
#include <vector>

#include "platform/core/ref.h"

namespace pindrow {

template <class... Args>
class Delegate {
public:
    // A delegate calling `(object->*Method)(args...)`.
    template <auto Method, class T>
    static Delegate Bind(T* object) {
        Delegate d;
        d.target = object;
        d.thunk = &Thunk<Method, T>;
        d.key = &Key<Method>::value;
        if constexpr (std::is_base_of_v<SceneObject, T>) d.life = Ref<T>(object);
        return d;
    }

    // Calls the bound operation; a delegate whose scene object has been removed does nothing.
    void operator()(Args... args) const {
        if (!life.IsEmpty() && !life.Alive()) return;
        thunk(target, args...);
    }

    // Same object and same operation.
    friend bool operator==(const Delegate& a, const Delegate& b) { return a.target == b.target && a.key == b.key; }

private:
    template <auto Method>
    struct Key {
        static inline char value = 0;  // one distinct address per operation
    };
    template <auto Method, class T>
    static void Thunk(void* object, Args... args) {
        (static_cast<T*>(object)->*Method)(args...);
    }
    struct LifeRef : RefBase {
        LifeRef() = default;
        template <class T>
        LifeRef(Ref<T> r) : RefBase(r) {}  // NOLINT
    };

    void* target = nullptr;
    void (*thunk)(void*, Args...) = nullptr;
    const char* key = nullptr;
    LifeRef life;
};

template <class... Args>
class Event {
public:
    using DelegateType = Delegate<Args...>;

    template <auto Method, class T>
    void Subscribe(T* object) { Subscribe(DelegateType::template Bind<Method>(object)); }
    template <auto Method, class T>
    void Unsubscribe(T* object) { Unsubscribe(DelegateType::template Bind<Method>(object)); }

    // Appends a listener (a duplicate runs twice).
    void Subscribe(const DelegateType& d) { Writable().push_back(d); }

    // Removes the last subscription equal to `d`; nothing when there is none.
    void Unsubscribe(const DelegateType& d) {
        if (!listeners) return;
        for (auto it = listeners->rbegin(); it != listeners->rend(); ++it) {
            if (*it == d) {
                const auto index = listeners->rend() - it - 1;
                List& list = Writable();
                list.erase(list.begin() + index);
                return;
            }
        }
    }

    // Calls every listener subscribed when the raise began, in order.
    void Raise(Args... args) const {
        std::shared_ptr<const List> snapshot = listeners;
        if (!snapshot) return;
        for (const DelegateType& d : *snapshot) d(args...);
    }

    // Makes room for `count` listeners, so that subscribing up to that many allocates nothing,
    // and readies a spare list as large, so that neither does the first change during a raise.
    void Reserve(int count) {
        if (count <= 0) return;
        const auto size = static_cast<std::size_t>(count);
        Writable().reserve(size);
        for (const std::shared_ptr<List>& spare : spares) {
            if (spare.use_count() == 1 && spare->capacity() >= size) return;
        }
        auto spare = std::make_shared<List>();
        spare->reserve(size);
        spares.push_back(std::move(spare));
    }

    int Count() const { return listeners ? static_cast<int>(listeners->size()) : 0; }
    void Clear() {
        if (listeners) spares.push_back(std::move(listeners));
    }

    Event() = default;
    // A copy shares the list until either event changes it; the spare lists stay with each event.
    Event(const Event& other) : listeners(other.listeners) {}
    Event& operator=(const Event& other) {
        if (this != &other) {
            if (listeners) spares.push_back(std::move(listeners));
            listeners = other.listeners;
        }
        return *this;
    }
    Event(Event&&) noexcept = default;
    Event& operator=(Event&&) noexcept = default;
    ~Event() = default;

private:
    using List = std::vector<DelegateType>;

    // The list to change: the current one when nothing else holds it (no raise under way, no
    // copied event sharing it), otherwise a copy into a spare list that replaces it.
    List& Writable() {
        if (!listeners) {
            listeners = TakeSpare();
        } else if (listeners.use_count() > 1) {
            std::shared_ptr<List> next = TakeSpare();
            next->reserve(listeners->capacity());
            next->assign(listeners->begin(), listeners->end());
            spares.push_back(std::move(listeners));
            listeners = std::move(next);
        }
        return *listeners;
    }

    // An empty list that nothing else holds: a spare no raise holds any more (it keeps its
    // capacity), or a new one.
    std::shared_ptr<List> TakeSpare() {
        for (std::size_t i = 0; i < spares.size(); ++i) {
            if (spares[i].use_count() != 1) continue;
            std::shared_ptr<List> spare = std::move(spares[i]);
            spares[i] = std::move(spares.back());
            spares.pop_back();
            spare->clear();
            return spare;
        }
        return std::make_shared<List>();
    }

    std::shared_ptr<List> listeners;
    // Lists replaced while a raise or a copied event held them; reused once nothing else does.
    std::vector<std::shared_ptr<List>> spares;
};

}  // namespace pindrow
