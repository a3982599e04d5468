// The bits of a long double in the tests: the bytes that hold its value (NaN payloads
// included), not its padding, for each format the program is built for.
#pragma once

#include <bit>
#include <cfloat>
#include <cstddef>
#include <cstdint>
#include <cstring>

static_assert(std::endian::native == std::endian::little, "the bytes below are laid out little-endian");

#if LDBL_MANT_DIG == 64  // x87 80-bit extended (x86): 10 bytes, 6 of padding
inline constexpr std::size_t ExtendedBytes = 10;
#elif LDBL_MANT_DIG == 113  // IEEE binary128 (arm64): all 16 bytes
inline constexpr std::size_t ExtendedBytes = 16;
#elif LDBL_MANT_DIG == 53  // long double is double
inline constexpr std::size_t ExtendedBytes = 8;
#else
#error "the value bytes of this long double format are not known: add them here"
#endif

inline bool SameBits(long double a, long double b) { return std::memcmp(&a, &b, ExtendedBytes) == 0; }

// A long double of arbitrary bits: top (sign and the 15-bit exponent, the top 16 bits of
// both wide formats) and the significand's bits from the top down, from significand and
// then from more. In the 80-bit format significand is the whole significand (its top bit
// the explicit integer bit: unnormals and pseudo-NaNs included) and more is not used.
inline long double ExtendedFromBits(std::uint16_t top, std::uint64_t significand, std::uint64_t more) {
    long double x = 0;
    if constexpr (ExtendedBytes == 10) {
        std::memcpy(&x, &significand, 8);
        std::memcpy(reinterpret_cast<char*>(&x) + 8, &top, 2);
    } else if constexpr (ExtendedBytes == 16) {
        const std::uint64_t high = (std::uint64_t{top} << 48U) | (significand >> 16U);
        const std::uint64_t low = (significand << 48U) | (more >> 16U);
        std::memcpy(&x, &low, 8);
        std::memcpy(reinterpret_cast<char*>(&x) + 8, &high, 8);
    } else {
        // double: the sign, the top 11 bits of the exponent field, 52 significand bits.
        const std::uint64_t bits = (std::uint64_t{top & 0x8000U} << 48U) |
                                   (std::uint64_t{top & 0x7FFU} << 52U) | (significand >> 12U);
        std::memcpy(&x, &bits, 8);
    }
    return x;
}
