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
inline constexpr unsigned kAnswerBits = 6;
inline constexpr std::size_t kAnswers = std::size_t{1} << kAnswerBits;
}  // namespace component_cast_detail

// `component` as a T (a base, the type itself or another base of its concrete type), or nullptr;
// the same answer as dynamic_cast. Every object of one concrete type has its T at the same place,
// so the cast is made once per concrete type (64 answers per T and thread are kept, one slot per
// hash of the concrete type: two types that share a slot take turns).
template <class T>
T* ComponentCast(Component* component) {
    using namespace component_cast_detail;
    if (!component) return nullptr;
    thread_local Answer answers[kAnswers];
    const std::type_info* type = &typeid(*component);
    // type_info objects lie a few words apart: a multiplicative hash spreads neighbours over the slots.
    const std::uint64_t hash = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(type)) * 0x9E3779B97F4A7C15ull;
    Answer& answer = answers[hash >> (64 - kAnswerBits)];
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
