// Code that leaves the upper halves of the vector registers in use (as some of Qt's
// painting and filling does) can make the scalar floating-point code after it many times
// slower on some processors until they are cleared. Threads that map samples right after
// Qt's painting or event handling clear them first; worker threads start clean.
#pragma once

#if defined(__x86_64__)
#include <immintrin.h>

__attribute__((target("avx"))) inline void ClearUpperHalves() { _mm256_zeroupper(); }

inline void ClearVectorState() {
    static const bool hasAvx = __builtin_cpu_supports("avx");
    if (hasAvx) ClearUpperHalves();
}
#else
inline void ClearVectorState() {}
#endif
