// The bits of one trivially copyable value as another of the same size. The standard
// library of the WebAssembly toolchain lacks std::bit_cast; both compilers have the
// builtin it rests on.
#pragma once

#include <bit>
#include <type_traits>

template <class To, class From>
constexpr To BitCast(const From& from) noexcept {
    static_assert(sizeof(To) == sizeof(From) && std::is_trivially_copyable_v<To> &&
                  std::is_trivially_copyable_v<From>);
#if defined(__cpp_lib_bit_cast)
    return std::bit_cast<To>(from);
#else
    return __builtin_bit_cast(To, from);
#endif
}
