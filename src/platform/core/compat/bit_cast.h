// BitCast: the bits of one trivially copyable value read as another type of the same size, as
// std::bit_cast does, also with standard libraries that lack it (the browser build's libc++).
#pragma once

#include <type_traits>

namespace pindrow {

template <typename To, typename From>
    requires(sizeof(To) == sizeof(From) && std::is_trivially_copyable_v<To> && std::is_trivially_copyable_v<From>)
constexpr To BitCast(const From& from) noexcept {
    return __builtin_bit_cast(To, from);
}

}  // namespace pindrow
