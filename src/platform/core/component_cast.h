// ComponentCast<T>: the answer of dynamic_cast<T*> for a component, remembered per concrete type:
// a miss of dynamic_cast compares type names along the hierarchy, and component look-ups walk
// whole trees of components that are mostly not a T. Leans on the component base alone.
#pragma once

#include <cstddef>
#include <cstdint>
#include <typeinfo>

#include "platform/core/component.h"

namespace pindrow {

namespace component_cast_detail {
// Where a T sits inside an object of one concrete type, or kNotA when that type is not a T.
struct Answer {
    const std::type_info* type = nullptr;
    std::ptrdiff_t offset = 0;
};
inline constexpr std::ptrdiff_t kNotA = PTRDIFF_MIN;
inline constexpr std::size_t kAnswers = 16;
}  // namespace component_cast_detail

// `component` as a T (a base, the type itself or another base of its concrete type), or nullptr;
// the same answer as dynamic_cast. Every object of one concrete type has its T at the same place,
// so the cast is made once per concrete type (a few answers per T and thread are kept).
template <class T>
T* ComponentCast(Component* component) {
    using namespace component_cast_detail;
    if (!component) return nullptr;
    thread_local Answer answers[kAnswers];
    const std::type_info* type = &typeid(*component);
    Answer& answer = answers[(reinterpret_cast<std::uintptr_t>(type) >> 4) % kAnswers];
    char* at = reinterpret_cast<char*>(component);
    if (answer.type != type) {
        T* found = dynamic_cast<T*>(component);
        answer.type = type;
        answer.offset = found ? reinterpret_cast<char*>(found) - at : kNotA;
        return found;
    }
    return answer.offset == kNotA ? nullptr : reinterpret_cast<T*>(at + answer.offset);
}

}  // namespace pindrow
